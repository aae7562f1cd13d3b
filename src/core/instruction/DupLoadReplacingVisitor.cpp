#include "core/instruction/DupLoadReplacingVisitor.h"

#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"

bool DupLoadReplacingVisitor::ReplaceChild(Instruction* node, Instruction*& child)
{
    if (child == nullptr || child->opcode != Opcodes::DUPLOAD)
        return false;
    if (static_cast<DupLoad*>(child)->dupStore != dupStore)
        return false;
    Instruction* old = child;
    child = newInstruction;
    parent = node;
    delete old;
    return true;
}

void DupLoadReplacingVisitor::Visit(Instruction* node)
{
    Visit(node, 0);
}

void DupLoadReplacingVisitor::Visit(Instruction* node, unsigned int depth)
{
    if (node == nullptr || parent != nullptr || node->opcode == Opcodes::ASSERT)
        return;
    depth = DepthLimit::Enter(depth);
    // Try the slot, else descend into it; false stops the walk.
    auto tryOperand = [this, node, depth](Instruction*& child) {
        if (child == nullptr)
            return true;
        if (ReplaceChild(node, child))
            return false;
        Visit(child, depth);
        return parent == nullptr;
    };
    auto descend = [this, depth](Instruction*& child) {
        Visit(child, depth);
        return parent == nullptr;
    };
    auto onSlot = [&](const ChildSlot& slot) {
        if (slot.kind == ChildSlot::FIELD)
            return tryOperand(*slot.field);
        if (slot.operands)
            return ChildSlots::ForEachElement(slot, tryOperand);
        return ChildSlots::ForEachElement(slot, descend);
    };
    ChildSlots::ForEach(node, onSlot);
}

void DupLoadReplacingVisitor::VisitList(PtrList<Instruction>& list)
{
    for (unsigned int i = list.count; i-- > 0 && parent == nullptr;)
        Visit(list.Get(i), 0);
}

Instruction* DupLoadReplacingVisitor::VisitRange(PtrList<Instruction>& list, unsigned int from, DupStore* dupStore,
                                                 Instruction* newInstruction)
{
    DupLoadReplacingVisitor visitor(dupStore, newInstruction);
    for (unsigned int i = from; i < list.count && visitor.parent == nullptr; i++)
        visitor.Visit(list.Get(i), 0);
    return visitor.parent;
}
