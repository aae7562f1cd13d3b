#include "core/instruction/OffsetReplacingVisitor.h"

#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Opcodes.h"

namespace {

bool IsEntered(unsigned short opcode)
{
    if (opcode == Opcodes::ARRAYLOAD)
        return false;
    if (!ChildSlots::IsStatement(opcode))
        return true;
    return opcode == Opcodes::IFTHEN || opcode == Opcodes::DECLARATION || opcode == Opcodes::TRY ||
           opcode == Opcodes::SYNCHRONIZED;
}

} // namespace

void OffsetReplacingVisitor::Visit(Instruction* node)
{
    Visit(node, 0);
}

void OffsetReplacingVisitor::Visit(Instruction* node, unsigned int depth)
{
    if (node == nullptr || oldInstruction != nullptr || !IsEntered(node->opcode))
        return;
    depth = DepthLimit::Enter(depth);
    auto tryOperand = [this, depth](Instruction*& child) {
        if (child == nullptr)
            return true;
        if (child->offset == offset) {
            oldInstruction = child;
            child = newInstruction;
            return false;
        }
        Visit(child, depth);
        return oldInstruction == nullptr;
    };
    auto descend = [this, depth](Instruction*& child) {
        Visit(child, depth);
        return oldInstruction == nullptr;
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
