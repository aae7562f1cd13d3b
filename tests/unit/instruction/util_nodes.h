/*
 * Builders for instruction nodes used by the walker and comparison tests, plus two helpers that
 * run a callable and report on an Exception it throws by pointer. Each builder allocates a node
 * with new, gives it the fixed opcode for its kind and a length of 1, and returns a raw pointer;
 * Owned can hold such a node so that it is deleted at scope end. ThrownMessage and
 * ThrowsUnexpected both delete whatever Exception pointer they catch, so a test never leaks one.
 */
#ifndef ZQ_TESTS_UNIT_INSTRUCTION_UTIL_NODES_H
#define ZQ_TESTS_UNIT_INSTRUCTION_UTIL_NODES_H

// Small constructors of instruction nodes for the walker and comparison tests.

#include <functional>
#include <memory>
#include <string>

#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "support/util/SmallStack.h"
#include "core/util/Exception.h"

#include <gtest/gtest.h>

namespace nodes {

// Holds a built node and deletes it when it goes out of scope.
typedef std::unique_ptr<Instruction> Owned;

inline Instruction* IntConst(int value, int offset = 0)
{
    return new IConst(Opcodes::ICONST, offset, 1, value);
}

inline Instruction* ILoadOf(unsigned int slot, int offset = 0)
{
    return new ILoad(Opcodes::ILOAD, offset, 1, slot);
}

inline Instruction* ALoadOf(unsigned int slot, int offset = 0)
{
    return new ALoad(Opcodes::ALOAD, offset, 1, slot);
}

inline Instruction* IStoreOf(unsigned int slot, Instruction* value, int offset = 0)
{
    return new IStore(Opcodes::ISTORE, offset, 1, slot, value);
}

inline Instruction* GotoTo(int offset, int branch)
{
    return new Goto(Opcodes::GOTO, offset, 1, branch);
}

// With no arguments given, the condition compares with CMP_EQ and branches to 10.
inline IfInstruction* IfOf(Instruction* value, int offset = 0, int branch = 10, unsigned char cmp = CMP_EQ)
{
    return new IfInstruction(Opcodes::IF, offset, 1, branch, cmp, value);
}

inline Instruction* Add(Instruction* a, Instruction* b, int offset = 0)
{
    return new BinaryOperatorInstruction(offset, 1, 4, wxT("I"), wxT("+"), a, b);
}

inline Instruction* ReturnOf(Instruction* value, int offset = 0)
{
    return new ReturnInstruction(Opcodes::VALUERETURN, offset, 1, value);
}

inline InvokeInstruction* StaticCall(unsigned int index, std::initializer_list<Instruction*> args, int offset = 0)
{
    // Arguments are added in the order of the initializer list, so the first listed becomes the
    // call's first argument.
    InvokeInstruction* call = new Invokestatic(Opcodes::INVOKESTATIC, offset, 1, index);
    for (Instruction* arg : args)
        call->args.Add(arg);
    return call;
}

inline void AddAll(PtrList<Instruction>& list, std::initializer_list<Instruction*> items)
{
    for (Instruction* item : items)
        list.Add(item);
}

// Message of the Exception thrown as a pointer by f, "<no throw>" when none;
// the exception is deleted.
template <typename F>
std::string ThrownMessage(F f)
{
    // Only Exception pointers are caught here; an exception of any other type passes out of this
    // helper.
    try {
        f();
    } catch (Exception* e) {
        std::string message(e->message.utf8_str());
        // The message is copied into a std::string before delete, since it is a member of the
        // object being freed.
        delete e;
        return message;
    }
    return "<no throw>";
}

// Whether f throws an UnexpectedInstructionException (deleted).
template <typename F>
bool ThrowsUnexpected(F f)
{
    // The specific handler comes first, so it is tried before the general Exception* handler.
    try {
        f();
    } catch (UnexpectedInstructionException* e) {
        delete e;
        return true;
    } catch (Exception* e) {
        // Any other Exception is deleted and counts as false; exceptions of other types propagate.
        delete e;
    }
    return false;
}

} // namespace nodes

#endif
