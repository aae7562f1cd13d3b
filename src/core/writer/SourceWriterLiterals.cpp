// Constant-pool constants and annotation constants written as Java literals.
#include <cmath>
#include <cstdint>
#include <cstring>

#include <wx/string.h>

#include "core/classfile/Annotation.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/Constant.h"
#include "core/printer/BasePrinter.h"
#include "core/util/StringConstants.h"
#include "core/util/TextUtil.h"
#include "core/writer/SourceWriter.h"

namespace {

// Prints "(", numerator, " / ", denominator, ")": the Java form of an
// infinity or of NaN.
void WriteDivision(BasePrinter* printer, unsigned short line, const wxChar* numerator, const wxChar* denominator)
{
    // The numerator and denominator go through PrintNumericConstant, so the printer styles them as
    // numbers; only the parentheses and the slash are plain text.
    printer->Print(line, StringConstants::OPEN_PARENTHESIS);
    printer->PrintNumericConstant(line, wxString(numerator));
    printer->Print(line, wxT(" / "));
    printer->PrintNumericConstant(line, wxString(denominator));
    printer->Print(line, StringConstants::CLOSE_PARENTHESIS);
}

void WriteUnformattable(BasePrinter* printer, unsigned short line)
{
    printer->StartOfError();
    printer->Print(line, wxT("???"));
    printer->EndOfError();
}

// The UTF-16 high surrogate range: the first code unit of a pair that encodes a code point above
// U+FFFF.
bool IsHighSurrogate(unsigned long c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

// The UTF-16 low surrogate range: the second code unit of such a pair.
bool IsLowSurrogate(unsigned long c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Replaces each surrogate code unit of a quoted literal that is not half of
// a high-low pair by its \uXXXX escape. Quoting adds only ASCII, so the
// pairs of the quoted text are those of the value. Where a character is 32
// bits wide, text holds a character beyond U+FFFF whole and a surrogate is
// never half of a pair.
wxString EscapeUnpairedSurrogates(const wxString& quoted)
{
    static const wxChar hex[] = wxT("0123456789ABCDEF");
    wxString result;
    result.reserve(quoted.length());
    size_t length = quoted.length();
    for (size_t i = 0; i < length; i++) {
        // Widening through wxUChar keeps a wide character from sign-extending, so c is the plain
        // code unit, e.g. 0xDC00.
        unsigned long c = static_cast<unsigned long>(static_cast<wxUChar>(quoted[i]));
        if (!IsHighSurrogate(c) && !IsLowSurrogate(c)) {
            result += quoted[i];
            continue;
        }
        // Only with a 16-bit wxChar can a valid pair exist. A high unit followed by a low one is
        // copied unchanged, and the extra i++ consumes both units.
        if (sizeof(wxChar) == 2 && IsHighSurrogate(c) && i + 1 < length
            && IsLowSurrogate(static_cast<unsigned long>(static_cast<wxUChar>(quoted[i + 1])))) {
            result += quoted[i];
            result += quoted[i + 1];
            i++;
            continue;
        }
        result += wxT("\\u");
        for (int shift = 12; shift >= 0; shift -= 4)
            result += hex[(c >> shift) & 0xF];
    }
    return result;
}

} // namespace

wxString SourceWriter::QuoteStringLiteral(const wxString& text)
{
    // Quoting runs first so the escaping sees the final text. The escaping changes only code units
    // in 0xD800 to 0xDFFF.
    return EscapeUnpairedSurrogates(TextUtil::QuoteStringLiteral(text));
}

// A char past ASCII (or DEL) is written as a \u escape: the source then
// reads the same in any encoding, and no control character stands bare.
wxString SourceWriter::QuoteCharLiteral(wxChar c)
{
    unsigned long code = static_cast<unsigned long>(static_cast<wxUChar>(c));
    if (code >= 0x7F && code <= 0xFFFF)
        return wxString::Format(wxT("'\\u%04lX'"), code);
    return EscapeUnpairedSurrogates(TextUtil::QuoteCharLiteral(c));
}

void SourceWriter::WriteConstantValue(BasePrinter* printer, unsigned short line, ClassFile* classFile,
                                      Constant* constant, wxChar typeLetter)
{
    // A null constant writes nothing.
    if (constant == nullptr)
        return;
    switch (constant->tag) {
    case Constant::TAG_INTEGER: {
        int value = static_cast<ConstantInteger*>(constant)->value;
        // The constant pool has no char, boolean, byte or short constants; all of them are stored
        // as Integer. The type letter from the descriptor therefore picks the Java form.
        if (typeLetter == wxT('C')) {
            // Only the low 16 bits are kept, e.g. 65 gives 'A' and 0x10041 also gives 'A'.
            wxChar c = static_cast<wxChar>(static_cast<unsigned int>(value) & 0xFFFF);
            printer->PrintStringConstant(line, QuoteCharLiteral(c), classFile->thisClassName);
        } else if (typeLetter == wxT('Z')) {
            // Any nonzero value prints true.
            printer->PrintKeyword(line, value != 0 ? StringConstants::KEYWORD_TRUE : StringConstants::KEYWORD_FALSE);
        } else {
            // Any other type letter, including the 0 passed by callers that have none, prints
            // plain decimal.
            printer->PrintNumericConstant(line, TextUtil::DecimalText(value));
        }
        return;
    }
    case Constant::TAG_LONG:
        // The L suffix keeps a value outside int range a valid long literal.
        printer->PrintNumericConstant(line, TextUtil::DecimalText(static_cast<ConstantLong*>(constant)->value, wxT(""), wxT("L")));
        return;
    case Constant::TAG_FLOAT:
        WriteFloatConstant(printer, line, static_cast<ConstantFloat*>(constant)->value);
        return;
    case Constant::TAG_DOUBLE:
        WriteDoubleConstant(printer, line, static_cast<ConstantDouble*>(constant)->value);
        return;
    case Constant::TAG_STRING: {
        unsigned int index = static_cast<ConstantString*>(constant)->stringIndex;
        // A String constant holds the index of a Utf8 entry. The text is looked up there and then
        // quoted.
        const wxString& text = classFile->constants.GetConstantUtf8(index);
        printer->PrintStringConstant(line, QuoteStringLiteral(text), classFile->thisClassName);
        return;
    }
    // Any other tag, such as Class, prints nothing.
    default:
        return;
    }
}

void SourceWriter::WriteConstantValueInHex(BasePrinter* printer, unsigned short line, ClassFile* classFile,
                                           Constant* constant)
{
    if (constant == nullptr)
        return;
    if (constant->tag == Constant::TAG_INTEGER) {
        // Casting to unsigned shows the raw 32-bit pattern, so -1 prints as 0xFFFFFFFF.
        unsigned int value = static_cast<unsigned int>(static_cast<ConstantInteger*>(constant)->value);
        printer->PrintNumericConstant(line, wxString::Format(wxT("0x%X"), value));
        return;
    }
    if (constant->tag == Constant::TAG_LONG) {
        unsigned long long value = static_cast<unsigned long long>(static_cast<ConstantLong*>(constant)->value);
        // The same for long, with the L suffix: -1 prints as 0xFFFFFFFFFFFFFFFFL.
        printer->PrintNumericConstant(line, wxString::Format(wxT("0x%llXL"), value));
        return;
    }
    // Any other tag falls back to the decimal or quoted form, with no type letter.
    WriteConstantValue(printer, line, classFile, constant, 0);
}

void SourceWriter::WriteFloatConstant(BasePrinter* printer, unsigned short line, uint32_t bits)
{
    // Special values are matched on the raw IEEE 754 bits, so no arithmetic is done on the value
    // before it is printed.
    switch (bits) {
    // The smallest positive float, which is subnormal: Float.MIN_VALUE.
    case 0x00000001u:
        printer->PrintNumericConstant(line, wxString(wxT("1.4E-45F")));
        return;
    // The largest finite float, Float.MAX_VALUE.
    case 0x7F7FFFFFu:
        printer->PrintNumericConstant(line, wxString(wxT("3.4028235E+38F")));
        return;
    // Positive infinity prints as (1.0F / 0.0F); negative infinity, handled next, prints as (-1.0F
    // / 0.0F).
    case 0x7F800000u:
        WriteDivision(printer, line, wxT("1.0F"), wxT("0.0F"));
        return;
    case 0xFF800000u:
        WriteDivision(printer, line, wxT("-1.0F"), wxT("0.0F"));
        return;
    default:
        break;
    }
    // Every NaN, whatever its bits, is the one Java expression.
    if ((bits & 0x7F800000u) == 0x7F800000u) {
        WriteDivision(printer, line, wxT("0.0F"), wxT("0.0F"));
        return;
    }
    wxString text;
    // FormatFloatText fills text and returns false when it cannot. In that case the error marker
    // is printed instead.
    if (!FormatFloatText(bits, text)) {
        WriteUnformattable(printer, line);
        return;
    }
    printer->PrintNumericConstant(line, text);
}

void SourceWriter::WriteDoubleConstant(BasePrinter* printer, unsigned short line, uint64_t bits)
{
    // The same special cases as the float writer, using the 64-bit patterns of Double.MIN_VALUE,
    // Double.MAX_VALUE and the two infinities.
    switch (bits) {
    case 0x0000000000000001ull:
        printer->PrintNumericConstant(line, wxString(wxT("4.9E-324D")));
        return;
    case 0x7FEFFFFFFFFFFFFFull:
        printer->PrintNumericConstant(line, wxString(wxT("1.7976931348623157E+308D")));
        return;
    case 0x7FF0000000000000ull:
        WriteDivision(printer, line, wxT("1.0D"), wxT("0.0D"));
        return;
    case 0xFFF0000000000000ull:
        WriteDivision(printer, line, wxT("-1.0D"), wxT("0.0D"));
        return;
    default:
        break;
    }
    // When all exponent bits are set and neither infinity matched above, the value is a NaN,
    // whatever its payload bits.
    if ((bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull) {
        WriteDivision(printer, line, wxT("0.0D"), wxT("0.0D"));
        return;
    }
    wxString text;
    if (!FormatDoubleText(bits, text)) {
        WriteUnformattable(printer, line);
        return;
    }
    printer->PrintNumericConstant(line, text);
}

void SourceWriter::WriteElementValuePrimitiveType(BasePrinter* printer, unsigned short line, ClassFile* classFile,
                                                  ElementValuePrimitiveType* elementValue)
{
    ConstantPool& constants = classFile->constants;
    unsigned int index = elementValue->constValueIndex;
    // An 's' element value points straight at a Utf8 entry, not at a String constant, so it skips
    // GetConstantValue.
    if (elementValue->type == 's') {
        printer->PrintStringConstant(line, QuoteStringLiteral(constants.GetConstantUtf8(index)),
                                     classFile->thisClassName);
        return;
    }
    // An empty slot shows nothing; an index outside the pool throws.
    if (index < constants.constants.count && constants.constants.items[index] == nullptr)
        return;
    // Throws unless the index names an Integer, Float, Long, Double or String.
    Constant* constant = constants.GetConstantValue(index);
    WriteConstantValue(printer, line, classFile, constant, static_cast<wxChar>(elementValue->type));
}
