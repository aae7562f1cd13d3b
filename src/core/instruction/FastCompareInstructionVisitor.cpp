#include "core/instruction/FastCompareInstructionVisitor.h"

#include "core/instruction/As.h"
#include "core/instruction/Opcodes.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastTry.h"

CompareInstructionVisitor::NodeMatch FastCompareInstructionVisitor::CompareNodes(Instruction* a, Instruction* b)
{
    // A synchronized block holds nothing but its children.
    if (a->opcode == Opcodes::SYNCHRONIZED)
        return SAME_IF_CHILDREN_SAME;
    // A declaration (a resource of a try-with-resources) names its slot
    // besides the store it wraps.
    if (a->opcode == Opcodes::DECLARATION)
        return WithChildren(strictness != EXACT || As<FastDeclaration>(a)->index == As<FastDeclaration>(b)->index);
    if (a->opcode != Opcodes::TRY)
        return CompareInstructionVisitor::CompareNodes(a, b);

    // The bodies are children; what the catches hold besides them is not.
    FastTry* x = As<FastTry>(a);
    FastTry* y = As<FastTry>(b);
    if (x->catches.count != y->catches.count || x->resources.count != y->resources.count)
        return DIFFERENT;
    // Finally bodies both absent, or both present.
    if ((x->finallyInstructions == nullptr) != (y->finallyInstructions == nullptr))
        return DIFFERENT;
    for (unsigned int i = x->catches.count; i-- > 0;) {
        FastCatch* catchX = x->catches.Get(i);
        FastCatch* catchY = y->catches.Get(i);
        if (catchX == nullptr || catchY == nullptr) {
            if (catchX != catchY)
                return DIFFERENT;
            continue;
        }
        if (catchX->exceptionTypeIndex != catchY->exceptionTypeIndex ||
            !CompareUnsignedLists(catchX->otherExceptionTypeIndexes, catchY->otherExceptionTypeIndexes))
            return DIFFERENT;
    }
    return SAME_IF_CHILDREN_SAME;
}
