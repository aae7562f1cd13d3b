#include "core/instruction/ArrayInstruction.h"

#include "core/instruction/SignatureRules.h"
#include "core/util/StringConstants.h"

namespace {

// The element type of an array-typed value: its descriptor without the
// leading "["; empty when the value is not known to be an array, and
// without pool or local variables.
wxString ElementSignature(Instruction* arrayref, ConstantPool* constants, LocalVariables* localVariables)
{
    if (constants == nullptr || localVariables == nullptr)
        return wxString();
    wxString arraySignature = SignatureRules::OfChild(arrayref, constants, localVariables);
    if (arraySignature.empty() || arraySignature[0] != wxT('['))
        return wxString();
    return arraySignature.Mid(1);
}

} // namespace

ArrayInstruction::~ArrayInstruction()
{
    DeleteTree(arrayref);
}

wxString ArrayLength::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return StringConstants::SIGNATURE_I;
}

ArrayLoadInstruction::~ArrayLoadInstruction()
{
    DeleteTree(indexref);
}

// baload reads byte[] and boolean[] alike: an element of a boolean[] is a
// boolean (tested as a condition, stored into a boolean).
wxString ArrayLoadInstruction::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    if (signature == StringConstants::SIGNATURE_B &&
        ElementSignature(arrayref, constants, localVariables) == StringConstants::SIGNATURE_Z)
        return StringConstants::SIGNATURE_Z;
    return signature;
}

wxString AALoad::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    return ElementSignature(arrayref, constants, localVariables);
}

ArrayStoreInstruction::~ArrayStoreInstruction()
{
    DeleteTree(valueref);
}

wxString ArrayStoreInstruction::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return signature;
}

wxString AAStore::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    return ElementSignature(arrayref, constants, localVariables);
}
