// Runs of conditional jumps joined into && and || conditions.
#include "core/structuring/Structuring.h"

#include "core/instruction/Comparison.h"

void Structuring::InvertCondition(Instruction* condition)
{
    Comparison::InvertCondition(condition);
}

// Not built yet: every conditional jump stays on its own.
void Structuring::AggregateConditionalBranches(PtrList<Instruction>&) {}

int Structuring::FindConditionEnd(PtrList<Instruction>&, int start)
{
    return start;
}
