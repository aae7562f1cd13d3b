#include "core/instruction/IncInstruction.h"

#include "core/instruction/Priority.h"
#include "core/instruction/SignatureRules.h"

namespace {

// ++ and -- bind like the other unary operators; any other count is written
// as a compound assignment.
unsigned char PriorityForCount(int count)
{
    return (count == 1 || count == -1) ? Priority::UNARY : Priority::ASSIGNMENT;
}

} // namespace

// Typed like an iload of the same slot.
wxString IInc::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    return SignatureRules::OfLocalVariable(constants, localVariables, index, offset);
}

unsigned char IInc::GetPriority() const
{
    return PriorityForCount(count);
}

IncInstruction::~IncInstruction()
{
    DeleteTree(value);
}

wxString IncInstruction::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    return SignatureRules::OfChild(value, constants, localVariables);
}

unsigned char IncInstruction::GetPriority() const
{
    return PriorityForCount(count);
}
