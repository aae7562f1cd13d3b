#ifndef ZQ_CORE_STRUCTURING_STATEMENTPREDICATES_H
#define ZQ_CORE_STRUCTURING_STATEMENTPREDICATES_H

#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/Opcodes.h"

// Kinds of statements and nodes that the structuring steps and the analysis
// ask about: jumps, loads of a slot or of a duplicated value, the stores that
// start a handler. One meaning per name; a step that wants a narrower or a
// wider kind says so where it asks.
namespace StatementPredicates {

// ---- Any statement ----

// A statement of that opcode; never an emptied slot.
inline bool Is(const Instruction* statement, unsigned short opcode)
{
    return statement != nullptr && statement->opcode == opcode;
}

// ---- Jumps ----

// if, ifcmp, ifxnull: one comparison and a jump, as the bytecode has it.
inline bool IsConditionalBranch(unsigned short opcode)
{
    return opcode == Opcodes::IF || opcode == Opcodes::IFCMP || opcode == Opcodes::IFXNULL;
}

inline bool IsConditionalBranch(const Instruction* node)
{
    return node != nullptr && IsConditionalBranch(node->opcode);
}

// A conditional branch or a condition already joined from several of them
// (&&, ||): any statement that jumps or falls through on a test.
inline bool IsConditionalJump(unsigned short opcode)
{
    return IsConditionalBranch(opcode) || opcode == Opcodes::COMPLEXCONDITIONALBRANCH;
}

inline bool IsConditionalJump(const Instruction* node)
{
    return node != nullptr && IsConditionalJump(node->opcode);
}

inline bool IsGoto(const Instruction* node)
{
    return node != nullptr && node->opcode == Opcodes::GOTO;
}

// Any statement whose target leaves it: a goto or a conditional jump. Jump
// tables (tableswitch, lookupswitch) and jsr are not jumps here.
inline bool IsJump(unsigned short opcode)
{
    return opcode == Opcodes::GOTO || IsConditionalJump(opcode);
}

inline bool IsJump(const Instruction* node)
{
    return node != nullptr && IsJump(node->opcode);
}

// The absolute target of a jump or jsr.
inline long long TargetOf(Instruction* jump)
{
    return As<BranchInstruction>(jump)->GetTarget();
}

// The branch a built statement keeps for its exit: the distance from its own
// offset to the exit, or 1 (the next instruction) when it has none.
inline int BranchTo(int exitOffset, int offset)
{
    return exitOffset < 0 ? 1 : exitOffset - offset;
}

// ---- Local variable slots ----

// The instructions that name a local variable slot themselves: the loads,
// the stores and iinc. An iinc reads and writes its variable, so it needs
// the variable in scope and keeps the slot in use just as a load or a store
// does. The increments made from it (PREINCREMENT, POSTINCREMENT) hold a
// load and are found through it.
inline bool IsSlotAccess(unsigned short opcode)
{
    switch (opcode) {
    case Opcodes::ILOAD:
    case Opcodes::ALOAD:
    case Opcodes::LOAD:
    case Opcodes::IINC:
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
        return true;
    default:
        return false;
    }
}

// A load of that kind (ILOAD, ALOAD or LOAD) of the slot.
inline bool IsLoadOf(const Instruction* node, unsigned short opcode, unsigned int slot)
{
    return node != nullptr && node->opcode == opcode && As<IndexInstruction>(node)->index == slot;
}

// An aload of the slot; the analysis may have cast it (a caught exception
// kept in a slot typed Object is thrown as `(Throwable) t`).
inline bool IsALoadOf(Instruction* value, unsigned int slot)
{
    if (value != nullptr && value->opcode == Opcodes::CHECKCAST)
        value = As<CheckCast>(value)->objectref;
    return IsLoadOf(value, Opcodes::ALOAD, slot);
}

// ---- Duplicated values ----

// A load of the value that `store` duplicated; never true without a store.
inline bool IsLoadOf(const Instruction* node, const DupStore* store)
{
    return node != nullptr && node->opcode == Opcodes::DUPLOAD && store != nullptr &&
           As<DupLoad>(node)->dupStore == store;
}

// ---- Handlers ----

// The astore or pop of the caught exception that starts a handler.
inline bool IsExceptionStore(const Instruction* statement)
{
    if (statement == nullptr)
        return false;
    const Instruction* value = nullptr;
    if (statement->opcode == Opcodes::ASTORE)
        value = As<StoreInstruction>(statement)->valueref;
    else if (statement->opcode == Opcodes::POP)
        value = As<Pop>(statement)->objectref;
    return value != nullptr && value->opcode == Opcodes::EXCEPTIONLOAD;
}

} // namespace StatementPredicates

#endif
