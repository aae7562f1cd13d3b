#ifndef ZQ_CORE_INSTRUCTION_AS_H
#define ZQ_CORE_INSTRUCTION_AS_H

#include <atomic>
#include <typeinfo>

#include "core/instruction/Instruction.h"
#include "core/util/Exception.h"

// The node as the class its opcode stands for. Opcodes and classes agree in
// every tree the program builds; a node that does not is reported as an
// instruction the caller cannot handle instead of being miscast.
//
// The cast runs for every node of every pass, and the full cast walks the
// class hierarchy: a node of exactly the class asked for, or of the last
// class below it that a full cast accepted, is told by the identity of its
// type alone (an identity that differs only sends the node to the full
// cast, which decides as before).
template <typename T>
struct AsKnownSubclass {
    static std::atomic<const std::type_info*> type;
};

template <typename T>
std::atomic<const std::type_info*> AsKnownSubclass<T>::type{nullptr};

template <typename T>
T* As(Instruction* instruction)
{
    if (instruction != nullptr) {
        const std::type_info* type = &typeid(*instruction);
        if (type == &typeid(T) || type == AsKnownSubclass<T>::type.load(std::memory_order_relaxed))
            return static_cast<T*>(instruction);
    }
    T* node = dynamic_cast<T*>(instruction);
    if (node == nullptr)
        throw new UnexpectedInstructionException();
    AsKnownSubclass<T>::type.store(&typeid(*instruction), std::memory_order_relaxed);
    return node;
}

template <typename T>
const T* As(const Instruction* instruction)
{
    return As<T>(const_cast<Instruction*>(instruction));
}

#endif
