#include "core/instruction/FastCompareInstructionVisitor.h"

#include "core/instruction/Opcodes.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastTry.h"

bool FastCompareInstructionVisitor::CompareNodes(Instruction* a, Instruction* b, PendingPairs& children)
{
    if (a->opcode == Opcodes::SYNCHRONIZED) {
        FastSynchronized* x = static_cast<FastSynchronized*>(a);
        FastSynchronized* y = static_cast<FastSynchronized*>(b);
        if (x->instructions.count != y->instructions.count)
            return false;
        children.Add(x->monitor, y->monitor);
        children.AddLists(x->instructions, y->instructions);
        return true;
    }
    if (a->opcode != Opcodes::TRY)
        return CompareInstructionVisitor::CompareNodes(a, b, children);

    FastTry* x = static_cast<FastTry*>(a);
    FastTry* y = static_cast<FastTry*>(b);
    if (x->catches.count != y->catches.count || x->instructions.count != y->instructions.count)
        return false;
    // Finally bodies both absent, or both present and equal.
    if ((x->finallyInstructions == nullptr) != (y->finallyInstructions == nullptr))
        return false;
    if (x->finallyInstructions != nullptr) {
        if (x->finallyInstructions->count != y->finallyInstructions->count)
            return false;
        children.AddLists(*x->finallyInstructions, *y->finallyInstructions);
    }
    for (unsigned int i = x->catches.count; i-- > 0;) {
        FastCatch* catchX = x->catches.Get(i);
        FastCatch* catchY = y->catches.Get(i);
        if (catchX == nullptr || catchY == nullptr) {
            if (catchX != catchY)
                return false;
            continue;
        }
        if (catchX->exceptionTypeIndex != catchY->exceptionTypeIndex ||
            catchX->instructions.count != catchY->instructions.count ||
            !CompareUnsignedLists(catchX->otherExceptionTypeIndexes, catchY->otherExceptionTypeIndexes))
            return false;
        children.AddLists(catchX->instructions, catchY->instructions);
    }
    children.AddLists(x->instructions, y->instructions);
    return true;
}
