#include "core/instruction/DupLoadCountingVisitor.h"

#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"

void DupLoadCountingVisitor::Visit(Instruction* node)
{
    Visit(node, 0);
}

void DupLoadCountingVisitor::Visit(Instruction* node, unsigned int depth)
{
    if (node == nullptr)
        return;
    depth = DepthLimit::Enter(depth);
    if (node->opcode == Opcodes::DUPLOAD) {
        if (static_cast<DupLoad*>(node)->dupStore == dupStore)
            counter++;
        return;
    }
    if (node->opcode == Opcodes::ASSERT)
        return;
    auto onElement = [this, depth](Instruction*& child) {
        Visit(child, depth);
        return true;
    };
    auto onSlot = [&](const ChildSlot& slot) {
        if (slot.kind == ChildSlot::FIELD)
            return onElement(*slot.field);
        return ChildSlots::ForEachElement(slot, onElement);
    };
    ChildSlots::ForEach(node, onSlot);
}
