// The value written by a store node.
#include "core/extra/Extras.h"
#include "core/instruction/InstructionUtil.h"

Instruction* InstructionUtilExtras::GetStoredValue(const Instruction* node)
{
    Instruction** slot = GetStoredValueSlot(const_cast<Instruction*>(node));
    return slot != nullptr ? *slot : nullptr;
}
