/*
 * Walks an instruction tree with TreeWalk to find one node. Visit offers each slot to
 * ReplaceChild, which swaps in the replacement for the first matching getstatic read. FindDupLoad
 * looks for a DupLoad of a given DupStore. In both walks, each popped entry's children are pushed
 * only when that node may be entered.
 */
#include "core/analysis/GetStaticReplacingVisitor.h"

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"

bool GetStaticReplacingVisitor::ReplaceChild(Instruction* node, Instruction*& child)
{
    if (child == nullptr || child->opcode != Opcodes::GETSTATIC || As<GetStatic>(child)->index != index)
        return false;
    Instruction* old = child;
    child = newInstruction;
    parent = node;
    // The old read is freed only after its slot holds the replacement, so the tree never points at
    // freed memory.
    Instruction::DeleteTree(old);
    return true;
}

void GetStaticReplacingVisitor::Visit(Instruction* node)
{
    // A set parent means a replacement was already made, so a visitor replaces at most once.
    if (node == nullptr || parent != nullptr)
        return;
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        // The root entry has no parent, so the node handed in is entered but never replaced.
        if (entry.parent != nullptr && entry.parent->opcode != Opcodes::COMPLEXCONDITIONALBRANCH &&
            ReplaceChild(entry.parent, *entry.slot))
            return;
        Instruction* current = *entry.slot;
        // A statement's own slot is still offered for replacement above; only its children are
        // left unentered.
        if (current == nullptr || ChildSlots::IsStatement(current->opcode))
            continue;
        walk.PushChildren(entry);
    }
}

Instruction* FindDupLoad(Instruction* node, DupStore* dupStore)
{
    if (node == nullptr)
        return nullptr;
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr)
            continue;
        unsigned short opcode = current->opcode;
        if (opcode == Opcodes::DUPLOAD) {
            if (As<DupLoad>(current)->dupStore == dupStore)
                return current;
            // The DupLoad of another store is treated as a leaf: its store's value is not
            // followed.
            continue;
        }
        if (opcode == Opcodes::TERNARYOPERATOR || ChildSlots::IsStatement(opcode))
            continue;
        if (opcode == Opcodes::AASTORE || opcode == Opcodes::ARRAYSTORE) {
            auto arrayOnly = [](const ChildSlot& slot) { return slot.role == ROLE_ARRAYREF; };
            walk.PushChildren(entry, arrayOnly);
            continue;
        }
        walk.PushChildren(entry);
    }
    return nullptr;
}
