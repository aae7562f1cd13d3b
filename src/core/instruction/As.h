#ifndef ZQ_CORE_INSTRUCTION_AS_H
#define ZQ_CORE_INSTRUCTION_AS_H

#include "core/instruction/Instruction.h"
#include "core/util/Exception.h"

// The node as the class its opcode stands for. Opcodes and classes agree in
// every tree the program builds; a node that does not is reported as an
// instruction the caller cannot handle instead of being miscast.
template <typename T>
T* As(Instruction* instruction)
{
    T* node = dynamic_cast<T*>(instruction);
    if (node == nullptr)
        throw new UnexpectedInstructionException();
    return node;
}

template <typename T>
const T* As(const Instruction* instruction)
{
    const T* node = dynamic_cast<const T*>(instruction);
    if (node == nullptr)
        throw new UnexpectedInstructionException();
    return node;
}

#endif
