/*
 * Frees the stored value and answers the stored type: the fixed signature of a plain
 * StoreInstruction, the value's own type for istore and astore, empty when that value is null.
 */
#include "core/instruction/StoreInstruction.h"

#include "core/instruction/SignatureRules.h"

StoreInstruction::~StoreInstruction()
{
    DeleteTree(valueref);
}

wxString StoreInstruction::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return signature;
}

wxString IStore::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    return SignatureRules::OfChild(valueref, constants, localVariables);
}

wxString AStore::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    return SignatureRules::OfChild(valueref, constants, localVariables);
}
