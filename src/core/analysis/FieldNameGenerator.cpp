/*
 * Turns a field name and its type descriptor or signature into one identifier made of words.
 * GenerateName writes the fixed prefix and the name, then hands the descriptor to WriteSignature.
 * WriteSignature walks it one character position at a time and writes a word for each type. It
 * calls itself for wildcard bounds and type arguments, raising the depth each time, and returns
 * where it stopped so the caller can go on. WriteClassName writes each class name with the '/'
 * separators removed.
 */
#include "core/analysis/FieldNameGenerator.h"

#include <wx/string.h>
#include <wx/wxcrt.h>

#include "core/analysis/TypeSignatureUtil.h"
#include "core/util/TextBuffer.h"

wxString FieldNameGenerator::GenerateName(const wxString& name, const wxString& descriptor)
{
    TextBuffer buffer(64);
    buffer.Append(wxString(wxT("zqField_")));
    buffer.Append(name);
    buffer.Append(wxString(wxT("_of_type")));
    // Descriptor "[[I" with name "a" traces to "zqField_a_of_type_Array2dOfInt"; the returned
    // position is not used.
    WriteSignature(buffer, descriptor.wx_str(), static_cast<unsigned int>(descriptor.length()), 0);
    return buffer.ToString();
}

unsigned int FieldNameGenerator::WriteSignature(TextBuffer& buffer, const wxChar* characters, unsigned int count,
                                                unsigned int position, unsigned int depth)
{
    // Past the nesting bound the rest of the text is left unwritten.
    if (depth > TypeSignatureUtil::MAX_NESTING)
        return count;
    do {
        // A '_' comes before every type, and before each '.' segment too: "Lp/A<TT;>.B;" becomes
        // "_PA_of_T_B".
        buffer.Append(wxChar('_'));
        if (position < count && characters[position] == '[') {
            unsigned int dimensions = 0;
            while (position < count && characters[position] == '[') {
                dimensions++;
                position++;
            }
            buffer.Append(wxString(wxT("Array")));
            // A single dimension writes just "ArrayOf"; the count appears only from two dimensions
            // up.
            if (dimensions >= 2) {
                buffer.Append(static_cast<int>(dimensions));
                buffer.Append(wxChar('d'));
            }
            buffer.Append(wxString(wxT("Of")));
        }
        // Text that ends after the '[' characters leaves "ArrayOf" with no element type.
        if (position >= count)
            return position;
        wxChar c = characters[position];
        switch (c) {
        case 'B':
            buffer.Append(wxString(wxT("Byte")));
            position++;
            break;
        case 'C':
            buffer.Append(wxString(wxT("Char")));
            position++;
            break;
        case 'D':
            buffer.Append(wxString(wxT("Double")));
            position++;
            break;
        case 'F':
            buffer.Append(wxString(wxT("Float")));
            position++;
            break;
        case 'I':
            buffer.Append(wxString(wxT("Int")));
            position++;
            break;
        case 'J':
            buffer.Append(wxString(wxT("Long")));
            position++;
            break;
        case 'S':
            buffer.Append(wxString(wxT("Short")));
            position++;
            break;
        case 'V':
            buffer.Append(wxString(wxT("Void")));
            position++;
            break;
        case 'Z':
            buffer.Append(wxString(wxT("Boolean")));
            position++;
            break;
        // All three of these characters write the same single 'X'.
        case 'X':
        case 'Y':
        case '*':
            buffer.Append(wxChar('X'));
            position++;
            break;
        case '+':
            buffer.Append(wxString(wxT("_extends_")));
            // The bound after the '+' is written one nesting level deeper.
            position = WriteSignature(buffer, characters, count, position + 1, depth + 1);
            break;
        case '-':
            buffer.Append(wxString(wxT("_super_")));
            position = WriteSignature(buffer, characters, count, position + 1, depth + 1);
            break;
        case 'L':
        case '.': {
            unsigned int start = ++position;
            // The scan also stops at '<', so that the type arguments are read after the class
            // name.
            while (position < count && characters[position] != ';' && characters[position] != '<')
                position++;
            WriteClassName(buffer, characters + start, position - start);
            if (position < count && characters[position] == '<') {
                buffer.Append(wxString(wxT("_of")));
                position++;
                while (position < count && characters[position] != '>') {
                    unsigned int next = WriteSignature(buffer, characters, count, position, depth + 1);
                    // A type argument that begins no type would be read
                    // again and again: the list ends there.
                    if (next == position)
                        return position;
                    position = next;
                    // Arguments are joined with "_and"; nothing is added after the last one,
                    // before the '>'.
                    if (position < count && characters[position] != '>')
                        buffer.Append(wxString(wxT("_and")));
                }
                // This skips the '>' only; the ';' or '.' after it is handled below.
                if (position < count)
                    position++;
            }
            if (position < count && characters[position] == ';')
                position++;
            break;
        }
        case 'T':
            position++;
            // A type variable's name is copied as it stands, without changing its case.
            while (position < count && characters[position] != ';')
                buffer.Append(characters[position++]);
            if (position < count)
                position++;
            break;
        default:
            // An unknown character is not consumed. A type-argument loop that gets back the same
            // position stops there.
            return position;
        }
    } while (position < count && characters[position] == '.');
    return position;
}

void FieldNameGenerator::WriteClassName(TextBuffer& buffer, const wxChar* characters, unsigned int count)
{
    bool partStart = true;
    for (unsigned int i = 0; i < count; i++) {
        wxChar c = characters[i];
        if (c == '/') {
            partStart = true;
            // The '/' itself is dropped, and the next character is upper-cased.
            continue;
        }
        buffer.Append(partStart ? static_cast<wxChar>(wxToupper(c)) : c);
        partStart = false;
    }
}
