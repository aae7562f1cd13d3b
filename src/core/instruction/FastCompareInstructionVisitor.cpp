#include "core/instruction/FastCompareInstructionVisitor.h"

#include "core/instruction/Opcodes.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"

bool FastCompareInstructionVisitor::Compare(Instruction* a, Instruction* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->opcode != b->opcode)
        return false;
    if (a->opcode == Opcodes::SYNCHRONIZED) {
        DepthGuard guard(*this);
        FastSynchronized* x = static_cast<FastSynchronized*>(a);
        FastSynchronized* y = static_cast<FastSynchronized*>(b);
        return Compare(x->monitor, y->monitor) && CompareLists(x->instructions, y->instructions);
    }
    if (a->opcode != Opcodes::TRY)
        return CompareInstructionVisitor::Compare(a, b);

    DepthGuard guard(*this);
    FastTry* x = static_cast<FastTry*>(a);
    FastTry* y = static_cast<FastTry*>(b);
    if (x->catches.count != y->catches.count)
        return false;
    if (x->finallyInstructions == nullptr || y->finallyInstructions == nullptr) {
        if (x->finallyInstructions != y->finallyInstructions)
            return false;
    } else if (!CompareLists(*x->finallyInstructions, *y->finallyInstructions)) {
        return false;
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
            !CompareLists(catchX->instructions, catchY->instructions) ||
            !CompareUnsignedLists(catchX->otherExceptionTypeIndexes, catchY->otherExceptionTypeIndexes))
            return false;
    }
    return CompareLists(x->instructions, y->instructions);
}
