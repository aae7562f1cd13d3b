/*
 * Walks a tree one node at a time with TreeWalk and stops at the first slot access whose resolved
 * variable starts at or after the given offset. IsSearched filters the child slots each node
 * pushes, keyed by that node's opcode. VisitList runs Visit on every element of a statement list.
 */
#include "core/instruction/LocalVariableUseVisitor.h"

#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/StatementPredicates.h"

namespace {

// Whether the walk looks into this child slot of the node.
bool IsSearched(unsigned short opcode, ChildRole role)
{
    switch (opcode) {
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE:
        return role == ROLE_INDEXREF || role == ROLE_VALUEREF;
    case Opcodes::TERNARYOPERATOR:
        return role == ROLE_VALUE1 || role == ROLE_VALUE2;
    case Opcodes::WHILE:
    case Opcodes::DOWHILE:
    case Opcodes::IFTHEN:
        return role == ROLE_TEST;
    case Opcodes::FOR:
        return role == ROLE_INIT || role == ROLE_INC;
    default:
        return true;
    }
}

} // namespace

bool LocalVariableUseVisitor::Visit(LocalVariables* localVariables, int offset, Instruction* node)
{
    // Without local variables no access can resolve, so the answer is false and nothing is walked.
    if (localVariables == nullptr)
        return false;
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        // Empty child slots are skipped. An assert is skipped before the access test, so neither
        // it nor anything beneath it counts.
        if (current == nullptr || current->opcode == Opcodes::ASSERT)
            continue;
        unsigned short opcode = current->opcode;
        if (StatementPredicates::IsSlotAccess(opcode)) {
            IndexInstruction* access = As<IndexInstruction>(current);
            // The variable is resolved at the access's own offset, not at `offset`. Example: slot
            // 2 has entries starting at 10 and 30, and the access is at 40; the entry starting at
            // 30 is chosen. With `offset` 30, 30 >= 30 gives true.
            LocalVariable* variable =
                localVariables->FindStartingBefore(static_cast<int>(access->index), access->offset);
            if (variable != nullptr && variable->startPc >= offset)
                return true;
        }
        // The filter is judged against the opcode of the node whose children are pushed, not the
        // child's own opcode.
        auto accept = [opcode](const ChildSlot& slot) { return IsSearched(opcode, slot.role); };
        walk.PushChildren(entry, accept);
    }
    return false;
}

bool LocalVariableUseVisitor::VisitList(LocalVariables* localVariables, int offset, PtrList<Instruction>& list)
{
    // The `i-- > 0` form does nothing on an empty list and never wraps below zero.
    for (unsigned int i = list.count; i-- > 0;) {
        if (Visit(localVariables, offset, list.Get(i)))
            return true;
    }
    return false;
}

