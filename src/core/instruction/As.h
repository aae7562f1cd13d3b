#ifndef ZQ_CORE_INSTRUCTION_AS_H
#define ZQ_CORE_INSTRUCTION_AS_H

#include <atomic>
#include <cstdint>
#include <typeinfo>

#include "core/instruction/Instruction.h"
#include "core/util/Exception.h"

// The node as the class its opcode stands for. Opcodes and classes agree in
// every tree the program builds; a node that does not is reported as an
// instruction the caller cannot handle instead of being miscast.
//
// The cast runs for every node of every pass, and the full cast walks the
// class hierarchy: a node of exactly the class asked for, or of a class below
// it that a full cast accepted before, is told by the identity of its type
// alone (an identity that differs only sends the node to the full cast,
// which decides as before). The classes accepted are remembered in a few
// places per class asked for, chosen by the type's address.
template <typename T>
struct AsKnownSubclasses {
    static const unsigned int PLACES = 32;
    static std::atomic<const std::type_info*> types[PLACES];
    // Classes the full cast refused (for AsIf only).
    static std::atomic<const std::type_info*> refused[PLACES];

    static unsigned int PlaceOf(const std::type_info* type)
    {
        return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(type) >> 4) % PLACES;
    }
};

template <typename T>
std::atomic<const std::type_info*> AsKnownSubclasses<T>::types[AsKnownSubclasses<T>::PLACES];

template <typename T>
std::atomic<const std::type_info*> AsKnownSubclasses<T>::refused[AsKnownSubclasses<T>::PLACES];

template <typename T>
T* As(Instruction* instruction)
{
    const std::type_info* type = nullptr;
    if (instruction != nullptr) {
        type = &typeid(*instruction);
        if (type == &typeid(T) ||
            type == AsKnownSubclasses<T>::types[AsKnownSubclasses<T>::PlaceOf(type)].load(std::memory_order_relaxed))
            return static_cast<T*>(instruction);
    }
    T* node = dynamic_cast<T*>(instruction);
    if (node == nullptr)
        throw new UnexpectedInstructionException();
    AsKnownSubclasses<T>::types[AsKnownSubclasses<T>::PlaceOf(type)].store(type, std::memory_order_relaxed);
    return node;
}

// The node as T when its class is T or below it, else null: dynamic_cast,
// with the classes accepted and refused before told by their type's
// identity alone.
template <typename T>
T* AsIf(Instruction* instruction)
{
    if (instruction == nullptr)
        return nullptr;
    const std::type_info* type = &typeid(*instruction);
    unsigned int place = AsKnownSubclasses<T>::PlaceOf(type);
    if (type == &typeid(T) || type == AsKnownSubclasses<T>::types[place].load(std::memory_order_relaxed))
        return static_cast<T*>(instruction);
    if (type == AsKnownSubclasses<T>::refused[place].load(std::memory_order_relaxed))
        return nullptr;
    T* node = dynamic_cast<T*>(instruction);
    (node != nullptr ? AsKnownSubclasses<T>::types : AsKnownSubclasses<T>::refused)[place].store(
        type, std::memory_order_relaxed);
    return node;
}

template <typename T>
const T* As(const Instruction* instruction)
{
    return As<T>(const_cast<Instruction*>(instruction));
}

#endif
