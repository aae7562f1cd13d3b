#ifndef ZQ_CORE_INSTRUCTION_INSTRUCTIONS_H
#define ZQ_CORE_INSTRUCTION_INSTRUCTIONS_H

// Every instruction node class, the opcode numbers, the comparison codes and
// the priority scale, for the code that builds or walks whole trees.
#include "core/instruction/ArrayInstruction.h"
#include "core/instruction/BranchInstruction.h"
#include "core/instruction/CheckCast.h"
#include "core/instruction/Comparison.h"
#include "core/instruction/ConditionalBranchInstruction.h"
#include "core/instruction/ConstInstruction.h"
#include "core/instruction/ConvertInstruction.h"
#include "core/instruction/DupStore.h"
#include "core/instruction/FieldInstruction.h"
#include "core/instruction/IncInstruction.h"
#include "core/instruction/IndexInstruction.h"
#include "core/instruction/Instruction.h"
#include "core/instruction/InvokeInstruction.h"
#include "core/instruction/LdcInstruction.h"
#include "core/instruction/LoadInstruction.h"
#include "core/instruction/NewInstruction.h"
#include "core/instruction/Opcodes.h"
#include "core/instruction/OperatorInstruction.h"
#include "core/instruction/Pop.h"
#include "core/instruction/Priority.h"
#include "core/instruction/ReturnInstruction.h"
#include "core/instruction/StoreInstruction.h"
#include "core/instruction/Switch.h"
#include "core/instruction/TernaryOperator.h"

#endif
