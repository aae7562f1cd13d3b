/*
 * Frees the converted operand and reports the target signature set at construction.
 */
#include "core/instruction/ConvertInstruction.h"

ConvertInstruction::~ConvertInstruction()
{
    DeleteTree(value);
}

wxString ConvertInstruction::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return signature;
}
