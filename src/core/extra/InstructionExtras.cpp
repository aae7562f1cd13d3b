// The value written by a store node.
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/InstructionUtil.h"

Instruction* GetStoredValue(const Instruction* node)
{
    if (node == nullptr)
        return nullptr;
    Instruction* instruction = const_cast<Instruction*>(node);
    switch (node->opcode) {
    case Opcodes::STORE:
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
        return As<StoreInstruction>(instruction)->valueref;
    case Opcodes::ARRAYSTORE:
    case Opcodes::AASTORE:
        return As<ArrayStoreInstruction>(instruction)->valueref;
    case Opcodes::PUTSTATIC:
        return As<PutStatic>(instruction)->valueref;
    case Opcodes::PUTFIELD:
        return As<PutField>(instruction)->valueref;
    default:
        return nullptr;
    }
}
