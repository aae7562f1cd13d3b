// The value written by a store node.
#include "core/extra/InstructionExtras.h"

Instruction* GetStoredValue(const Instruction* node)
{
    Instruction** slot = GetStoredValueSlot(const_cast<Instruction*>(node));
    return slot != nullptr ? *slot : nullptr;
}
