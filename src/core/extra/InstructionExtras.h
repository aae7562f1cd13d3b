#ifndef ZQ_CORE_EXTRA_INSTRUCTIONEXTRAS_H
#define ZQ_CORE_EXTRA_INSTRUCTIONEXTRAS_H

#include "core/instruction/InstructionUtil.h"

// Mac flavour only: the value a store writes; null for any other node.
Instruction* GetStoredValue(const Instruction* node);

#endif
