/*
 * Destructors that delete each wrapper's owned statement tree, and a label's type, which is its
 * wrapped statement's.
 */
#include "core/structuring/FastInstruction.h"

FastDeclaration::~FastDeclaration()
{
    DeleteTree(instruction);
}

FastInstruction::~FastInstruction()
{
    DeleteTree(instruction);
}

FastLabel::~FastLabel()
{
    DeleteTree(instruction);
}

wxString FastLabel::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    // A label that wraps nothing has no type.
    return instruction == nullptr ? wxString() : instruction->GetReturnedSignature(constants, localVariables);
}
