/*
 * Puts a replacement in the slot of the first load of a given store found in a tree and deletes
 * that load. The walk runs iteratively through TreeWalk. ReplaceChild makes the swap and sets
 * parent, and a non-null parent stops Visit, VisitList and VisitRange.
 */
#include "core/instruction/DupLoadReplacingVisitor.h"

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"

bool DupLoadReplacingVisitor::ReplaceChild(Instruction* node, Instruction*& child)
{
    // Only a non-null DUPLOAD that reads this visitor's store matches; any other slot is left
    // untouched.
    if (child == nullptr || child->opcode != Opcodes::DUPLOAD)
        return false;
    if (As<DupLoad>(child)->dupStore != dupStore)
        return false;
    Instruction* old = child;
    // The slot is rewritten before the old load is deleted, and deleting it unlinks it from its
    // store's list of loads.
    child = newInstruction;
    parent = node;
    delete old;
    return true;
}

void DupLoadReplacingVisitor::Visit(Instruction* node)
{
    // A visitor that has already replaced a load does nothing more, so it makes at most one
    // replacement.
    if (node == nullptr || parent != nullptr)
        return;
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        // Fields and operand elements are tried before they are entered;
        // the node handed in and statement-list elements never are.
        if (entry.operand && ReplaceChild(entry.parent, *entry.slot))
            return;
        Instruction* current = *entry.slot;
        if (current == nullptr || current->opcode == Opcodes::ASSERT)
            continue;
        walk.PushChildren(entry);
    }
}

void DupLoadReplacingVisitor::VisitList(PtrList<Instruction>& list)
{
    // The elements are visited from last to first, for example indexes 2, 1 and then 0 for a list
    // of three.
    for (unsigned int i = list.count; i-- > 0 && parent == nullptr;)
        Visit(list.Get(i));
}

Instruction* DupLoadReplacingVisitor::VisitRange(PtrList<Instruction>& list, unsigned int from, DupStore* dupStore,
                                                 Instruction* newInstruction)
{
    DupLoadReplacingVisitor visitor(dupStore, newInstruction);
    // The elements are visited upward from `from`; when `from` is at or past count, nothing is
    // visited and null is returned.
    for (unsigned int i = from; i < list.count && visitor.parent == nullptr; i++)
        visitor.Visit(list.Get(i));
    return visitor.parent;
}
