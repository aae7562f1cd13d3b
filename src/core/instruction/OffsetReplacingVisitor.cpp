/*
 * Searches a tree without recursion for the first operand node that carries `offset`. It swaps in
 * the replacement through the parent's slot, keeps the removed node, and stops. IsEntered decides
 * whose children are pushed.
 */
#include "core/instruction/OffsetReplacingVisitor.h"

#include "core/instruction/ChildSlots.h"
#include "core/instruction/InstructionUtil.h"
#include "core/instruction/Opcodes.h"

namespace {

bool IsEntered(unsigned short opcode, bool enterArrayLoads)
{
    // Array loads are tested before the statement check, so the flag alone decides them.
    if (opcode == Opcodes::ARRAYLOAD)
        return enterArrayLoads;
    if (!ChildSlots::IsStatement(opcode))
        return true;
    return opcode == Opcodes::IFTHEN || opcode == Opcodes::DECLARATION || opcode == Opcodes::TRY ||
           opcode == Opcodes::SYNCHRONIZED;
}

} // namespace

void OffsetReplacingVisitor::Visit(Instruction* node)
{
    // After one replacement, later calls do nothing, so at most one node is ever swapped.
    if (node == nullptr || oldInstruction != nullptr)
        return;
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr)
            continue;
        // Fields and operand elements are tested; the node handed in and
        // the elements of other lists are only entered.
        if (entry.operand && current->offset == offset && !IsAddedCast(current)) {
            // A node that IsAddedCast accepts is never swapped, even with a matching offset.
            oldInstruction = current;
            *entry.slot = newInstruction;
            return;
        }
        if (IsEntered(current->opcode, enterArrayLoads))
            walk.PushChildren(entry);
    }
}
