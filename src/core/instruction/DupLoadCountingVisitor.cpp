/*
 * Counts the loads of one store by walking a tree iteratively with TreeWalk, without entering
 * loads or asserts.
 */
#include "core/instruction/DupLoadCountingVisitor.h"

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"

void DupLoadCountingVisitor::Visit(Instruction* node)
{
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        // Null slots are skipped, and an assert's subtree is left out of the count.
        if (current == nullptr || current->opcode == Opcodes::ASSERT)
            continue;
        // A load is counted only when it reads this store, and its own subtree is never entered.
        if (current->opcode == Opcodes::DUPLOAD) {
            if (As<DupLoad>(current)->dupStore == dupStore)
                counter++;
            continue;
        }
        walk.PushChildren(entry);
    }
}
