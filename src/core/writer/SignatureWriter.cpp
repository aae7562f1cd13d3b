#include "core/writer/SignatureWriter.h"

#include <algorithm>
#include <memory>

#include "core/analysis/ReferenceMap.h"
#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/Method.h"
#include "core/printer/BasePrinter.h"
#include "core/printer/BufferPrinter.h"
#include "core/util/Exception.h"
#include "core/util/KeywordSet.h"
#include "core/util/StringConstants.h"
#include "core/util/TextUtil.h"
#include "core/writer/SourceWriter.h"

namespace {

// The character at i, or 0 past the end.
inline wxChar At(const wxString& text, unsigned int end, unsigned int i)
{
    return i < end ? static_cast<wxChar>(text[i]) : wxChar(0);
}

unsigned int Clamp(const wxString& text, unsigned int end)
{
    return end > text.length() ? static_cast<unsigned int>(text.length()) : end;
}

// Index of the first of the two characters at or after i, or end.
unsigned int FindEither(const wxString& text, unsigned int end, unsigned int i, wxChar a, wxChar b)
{
    while (i < end && text[i] != a && text[i] != b)
        i++;
    return i;
}

} // namespace

const wxString* SignatureWriter::BaseTypeKeyword(wxChar c)
{
    switch (c) {
    case 'B': return &StringConstants::KEYWORD_BYTE;
    case 'C': return &StringConstants::KEYWORD_CHAR;
    case 'D': return &StringConstants::KEYWORD_DOUBLE;
    case 'F': return &StringConstants::KEYWORD_FLOAT;
    case 'I': return &StringConstants::KEYWORD_INT;
    case 'J': return &StringConstants::KEYWORD_LONG;
    case 'S': return &StringConstants::KEYWORD_SHORT;
    case 'V': return &StringConstants::KEYWORD_VOID;
    case 'Z': return &StringConstants::KEYWORD_BOOLEAN;
    // The program's own int-like letters.
    case 'X': return &StringConstants::KEYWORD_INT;
    case 'Y': return &StringConstants::KEYWORD_INT;
    default: return nullptr;
    }
}

namespace {

// Deletes a buffer printer when it goes out of scope.
typedef std::unique_ptr<BufferPrinter> BufferHolder;

// Index after one type, without printing: used to count parameters. Never
// recursive; a character that begins no type counts as one.
//
// TypeSignatureUtil::SkipSignature is not used here on purpose: it refuses
// type arguments nested deeper than its bound, while counting must succeed on
// any text (the header writer reports deep nesting itself, with the whole
// text), and it reads an "L[" array class name only after a '[' and leaves
// its closing ';' outside the type, where WriteType takes "L[" anywhere in
// the prefix and steps over that ';', as this walk does.
unsigned int SkipType(const wxString& text, unsigned int end, unsigned int i)
{
    // Prefix: array dimensions, wildcard signs, and "L[" array class names
    // whose closing ";" follows the element type.
    unsigned int wrappedArrays = 0;
    while (i < end) {
        wxChar c = text[i];
        if (c == '[' || c == '+' || c == '-') {
            i++;
        } else if (c == 'L' && At(text, end, i + 1) == '[') {
            wrappedArrays++;
            i += 2;
        } else {
            break;
        }
    }
    if (i < end) {
        wxChar c = text[i];
        if (c == 'T') {
            unsigned int semicolon = FindEither(text, end, i, ';', ';');
            i = semicolon < end ? semicolon + 1 : end;
        } else if (c != 'L') {
            i++;
        } else {
            // A class type, with nested type arguments and inner segments.
            unsigned int depth = 0;
            for (i++; i < end; i++) {
                wxChar d = text[i];
                if (d == '<') {
                    depth++;
                } else if (d == '>') {
                    if (depth > 0)
                        depth--;
                } else if (d == ';' && depth == 0) {
                    i++;
                    break;
                }
            }
        }
    }
    for (; wrappedArrays > 0; wrappedArrays--)
        if (At(text, end, i) == ';')
            i++;
    return i;
}

// The name of a class as written in a type. In the class's own header a
// member class of the class is qualified by the class's name: the header is
// outside the body, where the member's simple name is not in scope.
wxString TypeDisplayName(ReferenceMap* references, ClassFile* classFile, const wxString& internalName, bool inHeader)
{
    wxString name = SourceWriter::GetDisplayName(references, classFile, internalName);
    if (!inHeader || classFile->GetInnerClassFile(internalName) == nullptr)
        return name;
    // A member of a class of the unnamed package is already named from its
    // top-level class (Outer.Sub.Member), which is in scope in any header.
    if (internalName.Find(wxT('/')) == wxNOT_FOUND && name == TextUtil::ReplaceChar(internalName, wxT('$'), wxT('.')))
        return name;
    return SourceWriter::GetDisplayName(references, classFile, classFile->thisClassName) + StringConstants::DOT + name;
}

} // namespace

unsigned int SignatureWriter::WriteSignature(BasePrinter* printer, unsigned short line, ReferenceMap* references,
                                             ClassFile* classFile, const wxString& text, unsigned int end,
                                             unsigned int start)
{
    return WriteType(printer, line, references, classFile, text, Clamp(text, end), start, 0);
}

void SignatureWriter::WriteSignature(BasePrinter* printer, unsigned short line, ReferenceMap* references,
                                     ClassFile* classFile, const wxString& text)
{
    WriteType(printer, line, references, classFile, text, static_cast<unsigned int>(text.length()), 0, 0);
}

unsigned int SignatureWriter::WriteType(BasePrinter* printer, unsigned short line, ReferenceMap* references,
                                        ClassFile* classFile, const wxString& text, unsigned int end,
                                        unsigned int start, unsigned int depth, bool inHeader)
{
    if (depth > kMaxDepth)
        throw new SignatureFormatException(text);
    unsigned int i = start;

    // Array prefix: each "[" is one dimension; "L[" (an array class name in
    // "L...;" form) is one more, and its closing ";" is passed over at the end.
    unsigned int dimensions = 0;
    unsigned int wrappedArrays = 0;
    for (;;) {
        wxChar c = At(text, end, i);
        if (c == '[') {
            dimensions++;
            i++;
        } else if (c == 'L' && At(text, end, i + 1) == '[') {
            dimensions++;
            wrappedArrays++;
            i += 2;
        } else {
            break;
        }
    }

    bool segment = false;
    for (;;) {
        if (i >= end)
            break;
        wxChar c = text[i];
        if (!segment && c == '*') {
            printer->Print(line, StringConstants::QUESTION_MARK);
            i++;
        } else if (!segment && (c == '+' || c == '-')) {
            printer->Print(line, wxT("? "));
            printer->PrintKeyword(line, c == '+' ? StringConstants::KEYWORD_EXTENDS : StringConstants::KEYWORD_SUPER);
            printer->Print(line, StringConstants::SPACE);
            i = WriteType(printer, line, references, classFile, text, end, i + 1, depth + 1, inHeader);
        } else if (c == 'L' || c == '.') {
            unsigned int nameEnd = FindEither(text, end, i + 1, ';', '<');
            wxString name = text.Mid(i + 1, nameEnd - i - 1);
            if (c == 'L') {
                printer->PrintTypeReference(line, name, TypeDisplayName(references, classFile, name, inHeader),
                                            classFile->thisClassName);
            } else {
                printer->Print(line, SourceWriter::GetDisplayName(references, classFile, name));
            }
            i = nameEnd;
            if (At(text, end, i) == '<') {
                printer->Print(line, StringConstants::LESS);
                i++;
                bool first = true;
                while (i < end && text[i] != '>') {
                    if (!first)
                        printer->Print(line, wxT(", "));
                    first = false;
                    i = WriteType(printer, line, references, classFile, text, end, i, depth + 1, inHeader);
                }
                printer->Print(line, StringConstants::GREATER);
                if (i < end)
                    i++;
            }
            if (At(text, end, i) == ';')
                i++;
        } else if (!segment && BaseTypeKeyword(c) != nullptr) {
            printer->PrintKeyword(line, *BaseTypeKeyword(c));
            i++;
        } else if (!segment && c == 'T') {
            unsigned int nameEnd = FindEither(text, end, i + 1, ';', ';');
            printer->Print(line, text.Mid(i + 1, nameEnd - i - 1));
            i = nameEnd < end ? nameEnd + 1 : end;
        } else {
            // Not the start of a type: nothing is printed and the character
            // is stepped over, so that the callers' loops end.
            i++;
        }
        // An inner class of a parameterised class continues the type.
        if (At(text, end, i) == '.') {
            printer->Print(line, StringConstants::DOT);
            segment = true;
            continue;
        }
        break;
    }

    for (; wrappedArrays > 0; wrappedArrays--)
        if (At(text, end, i) == ';')
            i++;
    if (dimensions > 0) {
        wxString brackets;
        for (unsigned int d = 0; d < dimensions; d++)
            brackets += wxT("[]");
        printer->Print(line, brackets);
    }
    return i;
}

unsigned int SignatureWriter::WriteTypeParameters(BasePrinter* printer, unsigned short line,
                                                  ReferenceMap* references, ClassFile* classFile,
                                                  const wxString& text, unsigned int length)
{
    return WriteTypeParameterList(printer, line, references, classFile, text, length, false);
}

unsigned int SignatureWriter::WriteTypeParameterList(BasePrinter* printer, unsigned short line,
                                                     ReferenceMap* references, ClassFile* classFile,
                                                     const wxString& text, unsigned int length, bool inHeader)
{
    length = Clamp(text, length);
    if (length == 0 || text[0] != '<')
        return 0;
    BufferHolder bound(printer->NewBufferPrinter());
    printer->Print(line, StringConstants::LESS);
    unsigned int i = 1;
    while (i < length && text[i] != '>') {
        unsigned int colon = FindEither(text, length, i, ':', ':');
        printer->Print(line, text.Mid(i, colon - i));
        i = colon + 1;
        if (At(text, length, i) == ':')
            i++; // interface bound without class bound
        // The bounds: a class or interface bound, then further interface
        // bounds each after a ":", written as an intersection "A & B".
        unsigned int boundCount = 0;
        bool onlyObject = false;
        bound->Clear();
        while (i < length) {
            if (boundCount > 0)
                bound->Print(line, wxT(" & "));
            unsigned int boundStart = i;
            i = WriteType(bound.get(), line, references, classFile, text, length, i, 1, inHeader);
            onlyObject = boundCount == 0 && IsJavaLangObject(text, boundStart, i);
            boundCount++;
            if (At(text, length, i) != ':')
                break;
            i++;
            onlyObject = false;
        }
        if (boundCount > 0 && !(boundCount == 1 && onlyObject)) {
            printer->Print(line, StringConstants::SPACE);
            printer->PrintKeyword(line, StringConstants::KEYWORD_EXTENDS);
            printer->Print(line, StringConstants::SPACE);
            printer->Print(bound.get());
        }
        if (i < length && text[i] != '>')
            printer->Print(line, wxT(", "));
    }
    printer->Print(line, StringConstants::GREATER);
    return i < length ? i + 1 : length;
}

bool SignatureWriter::IsJavaLangObject(const wxString& text, unsigned int from, unsigned int to)
{
    const wxString& object = StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT;
    if (to < from || to - from != object.length() || to > text.length())
        return false;
    return text.compare(from, to - from, object) == 0;
}

void SignatureWriter::WriteClassSignature(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                          const wxString& signature)
{
    unsigned int length = static_cast<unsigned int>(signature.length());
    printer->PrintTypeDeclaration(0, classFile->thisClassName, classFile->GetSimpleClassName());
    unsigned int i = WriteTypeParameterList(printer, 0, references, classFile, signature, length, true);

    BufferHolder superType(printer->NewBufferPrinter());
    unsigned int superStart = i;
    i = WriteType(superType.get(), 0, references, classFile, signature, length, i, 0, true);
    bool isEnum = (classFile->accessFlags & Base::ACC_ENUM) != 0;
    bool isInterface = (classFile->accessFlags & Base::ACC_INTERFACE) != 0;
    if (!isEnum && !superType->IsEmpty() && !IsJavaLangObject(signature, superStart, i)) {
        printer->StartOfExtendsClause();
        printer->PrintKeyword(0, StringConstants::KEYWORD_EXTENDS);
        printer->Print(0, StringConstants::SPACE);
        printer->Print(superType.get());
        printer->EndOfExtendsClause();
    }

    if (i < length) {
        if (isInterface) {
            printer->StartOfExtendsClause();
            printer->PrintKeyword(0, StringConstants::KEYWORD_EXTENDS);
        } else {
            printer->StartOfImplementsClause();
            printer->PrintKeyword(0, StringConstants::KEYWORD_IMPLEMENTS);
        }
        printer->Print(0, StringConstants::SPACE);
        bool first = true;
        while (i < length) {
            if (!first)
                printer->Print(0, wxT(", "));
            first = false;
            i = WriteType(printer, 0, references, classFile, signature, length, i, 0, true);
        }
        if (isInterface)
            printer->EndOfExtendsClause();
        else
            printer->EndOfImplementsClause();
    }
}

unsigned int SignatureWriter::CountParameters(const wxString& typeText)
{
    unsigned int length = static_cast<unsigned int>(typeText.length());
    unsigned int i = 0;
    while (i < length && typeText[i] != '(')
        i++;
    if (i >= length)
        return 0;
    i++;
    unsigned int count = 0;
    while (i < length && typeText[i] != ')') {
        i = SkipType(typeText, length, i);
        count++;
    }
    return count;
}

unsigned int SignatureWriter::GetThrowsIndex(const wxString& typeText)
{
    unsigned int length = static_cast<unsigned int>(typeText.length());
    unsigned int i = 0;
    while (i < length && typeText[i] != '(')
        i++;
    if (i >= length)
        return length;
    i++;
    while (i < length && typeText[i] != ')')
        i = SkipType(typeText, length, i);
    if (i >= length)
        return length;
    i = SkipType(typeText, length, i + 1);
    // A "^" must be followed by a type.
    return At(typeText, length, i) == '^' && i + 1 < length ? i : length;
}

namespace {

// The annotations of the parameter at `position` (counting every parameter
// of the type text) from one parameter-annotation list. javac lists only the
// declared parameters, so a shorter list belongs to the last parameters; a
// position outside the list has none.
PtrArray<Annotation>* ParameterAnnotationsAt(PtrArray<ParameterAnnotations>* list, unsigned int position,
                                             unsigned int parameterCount)
{
    if (list == nullptr)
        return nullptr;
    unsigned int size = list->size;
    unsigned int shift = size < parameterCount ? parameterCount - size : 0;
    if (position < shift)
        return nullptr;
    unsigned int index = position - shift;
    if (index >= size || list->items[index] == nullptr)
        return nullptr;
    return &list->items[index]->annotations;
}

} // namespace

void SignatureWriter::WriteMethodSignature(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                           Method* method, const wxString& typeText, bool isDescriptor)
{
    ConstantPool& constants = classFile->constants;
    unsigned int length = static_cast<unsigned int>(typeText.length());
    unsigned int i = WriteTypeParameters(printer, 0, references, classFile, typeText, length);
    if (i > 0)
        printer->Print(0, StringConstants::SPACE);
    if (i >= length || typeText[i] != '(')
        throw new SignatureFormatException(typeText);

    const wxString& name = constants.GetConstantUtf8(method->nameIndex);
    const wxString& descriptor = constants.GetConstantUtf8(method->descriptorIndex);
    bool isConstructor = name == StringConstants::INIT;
    bool isStatic = (method->accessFlags & Base::ACC_STATIC) != 0;

    // Hidden parameters: the name and ordinal of an enum constructor, the
    // outer instance of an inner class's constructor. A Signature text does
    // not list them, so nothing is skipped there, but the slots of the shown
    // parameters start after them.
    unsigned int skipped = 0;
    unsigned int slot = isStatic ? 0 : 1;
    // A declared local class's constructors also take the captured values
    // last; a Signature text lists neither them nor the enclosing instance.
    unsigned int parameterCount = CountParameters(typeText);
    unsigned int shownEnd = parameterCount;
    if (isConstructor && classFile->localDeclarationBefore != nullptr) {
        if (isDescriptor) {
            skipped = classFile->localOuterParameter;
            shownEnd -= std::min<unsigned int>(shownEnd, classFile->localCapturedParameters);
        } else {
            slot += classFile->localOuterParameter;
        }
    } else if (isConstructor) {
        if ((classFile->accessFlags & Base::ACC_ENUM) != 0) {
            if (isDescriptor)
                skipped = 2;
            else
                slot += 2;
        } else if (classFile->outerClass != nullptr && (classFile->accessFlags & Base::ACC_STATIC) == 0) {
            if (isDescriptor) {
                skipped = 1;
                // ecj's captured values of a member class of an anonymous
                // or local class come last.
                shownEnd -= std::min<unsigned int>(shownEnd, classFile->memberCapturedParameters);
            } else {
                slot += 1;
            }
        }
    }

    BufferHolder parameters(printer->NewBufferPrinter());
    BufferHolder type(printer->NewBufferPrinter());
    LocalVariables& localVariables = method->localVariables;
    unsigned int position = 0;
    bool firstShown = true;
    i++;
    while (i < length && typeText[i] != ')') {
        unsigned int typeStart = i;
        type->Clear();
        i = WriteType(type.get(), 0, references, classFile, typeText, length, i, 0);
        wxChar first = typeText[typeStart];
        // The last parameter of a varargs method is written "T..." so that
        // callers may pass the elements one by one.
        bool varargs = (method->accessFlags & Base::ACC_VARARGS) != 0 && first == '[' && At(typeText, length, i) == ')';
        if (varargs) {
            type->Clear();
            WriteType(type.get(), 0, references, classFile, typeText, length, typeStart + 1, 0);
            type->Print(0, wxT("..."));
        }
        if (position >= skipped && position < shownEnd) {
            if (!firstShown)
                parameters->Print(0, wxT(", "));
            firstShown = false;
            PtrArray<Annotation>* invisible =
                ParameterAnnotationsAt(method->invisibleParameterAnnotations, position, parameterCount);
            if (invisible != nullptr)
                SourceWriter::WriteParameterAnnotations(parameters.get(), references, classFile, *invisible);
            PtrArray<Annotation>* visible =
                ParameterAnnotationsAt(method->visibleParameterAnnotations, position, parameterCount);
            if (visible != nullptr)
                SourceWriter::WriteParameterAnnotations(parameters.get(), references, classFile, *visible);
            LocalVariable* variable = nullptr;
            if (localVariables.entries.count > 0)
                variable = localVariables.FindStartingBefore(static_cast<int>(slot), 0);
            if (variable != nullptr && variable->finalFlag) {
                parameters->PrintKeyword(0, StringConstants::KEYWORD_FINAL);
                parameters->Print(0, StringConstants::SPACE);
            }
            parameters->Print(type.get());
            if (variable != nullptr) {
                parameters->Print(0, StringConstants::SPACE);
                if (variable->nameIndex == -1) {
                    parameters->StartOfError();
                    parameters->Print(0, wxT("???"));
                    parameters->EndOfError();
                } else {
                    parameters->Print(0, constants.GetConstantUtf8(static_cast<unsigned int>(variable->nameIndex)));
                }
            } else {
                parameters->Print(0, wxString::Format(wxT(" arg%u"), slot));
            }
        }
        slot += (first == 'D' || first == 'J') ? 2 : 1;
        position++;
    }

    if (isConstructor) {
        printer->PrintConstructorDeclaration(0, classFile->thisClassName, classFile->GetSimpleClassName(),
                                             descriptor);
    } else {
        WriteType(printer, 0, references, classFile, typeText, length, i < length ? i + 1 : length, 0);
        printer->Print(0, StringConstants::SPACE);
        if (keywordSet.words.Find(name) != nullptr)
            printer->Print(0, StringConstants::METHOD_NAME_PREFIX);
        if (isStatic)
            printer->PrintStaticMethodDeclaration(0, classFile->thisClassName, name, descriptor);
        else
            printer->PrintMethodDeclaration(0, classFile->thisClassName, name, descriptor);
    }
    printer->Print(0, StringConstants::OPEN_PARENTHESIS);
    printer->Print(parameters.get());
    printer->Print(0, StringConstants::CLOSE_PARENTHESIS);
}
