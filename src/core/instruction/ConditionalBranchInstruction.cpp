/*
 * Destroys and types the conditional branch nodes: each one frees the operand trees or members it
 * owns and reports SIGNATURE_Z as its value type. Its priority is chosen from its comparison code
 * or from its logical operator.
 */
#include "core/instruction/ConditionalBranchInstruction.h"

#include "core/instruction/Comparison.h"
#include "core/instruction/Priority.h"
#include "core/util/StringConstants.h"

namespace {

// == and != bind looser than the ordering comparisons.
unsigned char PriorityForCode(unsigned char cmp)
{
    // For example, code 0 (==) or 7 (!=) gives equality priority, and codes 1, 2, 5 and 6 give
    // relational priority.
    return (cmp == CMP_EQ || cmp == CMP_NE) ? Priority::EQUALITY : Priority::RELATIONAL;
}

} // namespace

IfInstruction::~IfInstruction()
{
    DeleteTree(value);
}

wxString IfInstruction::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return StringConstants::SIGNATURE_Z;
}

unsigned char IfInstruction::GetPriority() const
{
    return PriorityForCode(cmp);
}

IfCmp::~IfCmp()
{
    DeleteTree(value1);
    DeleteTree(value2);
}

wxString IfCmp::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return StringConstants::SIGNATURE_Z;
}

unsigned char IfCmp::GetPriority() const
{
    return PriorityForCode(cmp);
}

ComplexConditionalBranchInstruction::~ComplexConditionalBranchInstruction()
{
    DeleteAll(branches);
}

wxString ComplexConditionalBranchInstruction::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return StringConstants::SIGNATURE_Z;
}

unsigned char ComplexConditionalBranchInstruction::GetPriority() const
{
    // Only LOGICAL_AND gives the && priority; LOGICAL_OR and the undecided 1 both take the ||
    // priority, matching how any non-AND value is written.
    return cmp == LOGICAL_AND ? Priority::CONDITIONAL_AND : Priority::CONDITIONAL_OR;
}
