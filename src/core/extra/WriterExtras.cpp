// Forwarding entry points of the statement writer and the plain display text
// of a method or a field.
#include <wx/arrstr.h>

#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/Base.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/Field.h"
#include "core/classfile/Method.h"
#include "core/util/Exception.h"
#include "core/util/KeywordSet.h"
#include "core/util/StringConstants.h"
#include "core/util/TextBuffer.h"
#include "core/writer/SignatureWriter.h"
#include "core/writer/SourceWriter.h"

namespace {

// One descriptor type as the source shows it: a base type keyword or the
// class's display name, then "[]" per dimension.
void AppendDisplayType(TextBuffer& buffer, ClassFile* classFile, const wxString& type)
{
    // e.g. "[[I" has 2 dimensions and element "I", shown as "int[][]"; an object element is shown
    // by its class's display name followed by the same "[]" pairs.
    unsigned int dimensions = TypeSignatureUtil::CountArrayDimensions(type);
    wxString element = TypeSignatureUtil::StripArrayDimensions(type);
    // Only a one-character element is looked up as a base type; if no keyword is found it falls
    // back to the display name.
    const wxString* keyword = element.length() == 1 ? SignatureWriter::BaseTypeKeyword(element[0]) : nullptr;
    if (keyword != nullptr)
        buffer.Append(*keyword);
    else
        buffer.Append(SourceWriter::GetDisplayName(nullptr, classFile, TypeSignatureUtil::GetElementInternalName(type)));
    for (unsigned int i = 0; i < dimensions; i++)
        buffer.Append(wxT("[]"));
}

void AppendMemberName(TextBuffer& buffer, const wxString& name, const wxString& prefix)
{
    // A name found in keywordSet is shown with the prefix in front; every other name is shown as
    // it is.
    if (keywordSet.words.Find(name) != nullptr)
        buffer.Append(prefix);
    buffer.Append(name);
}

} // namespace

void SourceWriter::WriteSingleIfThen(BasePrinter* printer, FastSourceWriterVisitor* visitor,
                                     ReferenceMap* references, ClassFile* classFile, Method* method,
                                     Instruction* statement)
{
    WriteIfThen(printer, visitor, references, classFile, method, statement, true);
}

void SourceWriter::WriteIfThenElseChain(BasePrinter* printer, FastSourceWriterVisitor* visitor,
                                        ReferenceMap* references, ClassFile* classFile, Method* method,
                                        Instruction* statement)
{
    // The if-else writer applies the single-statement test of the whole chain.
    WriteIfThenElse(printer, visitor, references, classFile, method, statement);
}

void SourceWriter::WriteMethodDisplayText(TextBuffer& buffer, ClassFile* classFile, Method* method,
                                          const wxString& descriptor)
{
    // A descriptor with no '(' is not a method descriptor and is refused before any text is
    // appended.
    if (descriptor.Find(wxT('(')) == wxNOT_FOUND)
        throw SignatureFormatException(descriptor);
    const wxString& name = classFile->constants.GetConstantUtf8(method->nameIndex);
    // A constructor is shown by its class's display name instead of its pool name.
    bool constructor = name == StringConstants::INIT;
    if (constructor)
        buffer.Append(GetDisplayName(nullptr, classFile, classFile->thisClassName));
    else
        AppendMemberName(buffer, name, StringConstants::METHOD_NAME_PREFIX);

    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, descriptor);
    // The constructor of a non-static inner class takes the outer instance
    // first; the source does not show it.
    size_t first = 0;
    // e.g. a non-static inner class with descriptor "(LOuter;I)V" yields parameters [LOuter;, I];
    // first becomes 1, so only "(int)" is shown. Static classes, top-level classes and empty lists
    // keep every parameter.
    if (constructor && classFile->outerClass != nullptr && (classFile->accessFlags & Base::ACC_STATIC) == 0
        && !parameters.IsEmpty())
        first = 1;
    buffer.Append(wxT('('));
    for (size_t i = first; i < parameters.GetCount(); i++) {
        // The separator goes before every shown parameter except the first.
        if (i > first)
            buffer.Append(wxT(", "));
        AppendDisplayType(buffer, classFile, parameters[i]);
    }
    buffer.Append(wxT(')'));
    // Constructors end at ')'; other methods get " : " and the return type, e.g. "size() : int".
    if (constructor)
        return;
    buffer.Append(wxT(" : "));
    AppendDisplayType(buffer, classFile, TypeSignatureUtil::GetReturnedSignature(descriptor));
}

void SourceWriter::WriteFieldDisplayText(TextBuffer& buffer, ClassFile* classFile, Field* field,
                                         const wxString& descriptor)
{
    // e.g. a field named count with descriptor "I" is shown as "count : int".
    AppendMemberName(buffer, classFile->constants.GetConstantUtf8(field->nameIndex),
                     StringConstants::FIELD_NAME_PREFIX);
    buffer.Append(wxT(" : "));
    AppendDisplayType(buffer, classFile, descriptor);
}
