// Early exits of a loop test that skip the goto after the loop.
#include "core/structuring/LoopExitJumps.h"

#include "core/structuring/StatementPredicates.h"

using StatementPredicates::IsConditionalBranch;
using StatementPredicates::IsGoto;
using StatementPredicates::TargetOf;

void LoopExitJumps::RetargetThroughFollowingGoto(PtrList<Instruction>& list)
{
    for (unsigned int g = 1; g < list.count; g++) {
        Instruction* jump = list.items[g];
        Instruction* closing = list.items[g - 1];
        if (!IsGoto(jump) || !IsConditionalBranch(closing))
            continue;
        long long target = TargetOf(jump);
        if (target <= jump->offset)
            continue;
        // A forward closing test ends the condition of an if whose branch
        // starts with the goto: every test of the run goes to the goto's
        // target or past the branch where the closing one goes (a || b),
        // else the run is another shape and stays as it is.
        long long past = TargetOf(closing);
        if (past >= closing->offset) {
            bool onlyTwoTargets = past > jump->offset;
            for (unsigned int k = g - 1; onlyTwoTargets && k-- > 0 && IsConditionalBranch(list.items[k]);) {
                long long to = TargetOf(list.items[k]);
                onlyTwoTargets = to == target || to == past;
            }
            if (!onlyTwoTargets)
                continue;
        }
        // The tests of the run that ends with the closing one.
        for (unsigned int k = g - 1; k-- > 0 && IsConditionalBranch(list.items[k]);) {
            BranchInstruction* test = As<BranchInstruction>(list.items[k]);
            if (test->GetTarget() == target)
                test->branch = jump->offset - test->offset;
        }
    }
}
