#ifndef ZQ_CORE_STRUCTURING_JUMPINDEX_H
#define ZQ_CORE_STRUCTURING_JUMPINDEX_H

#include <algorithm>

#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/StatementPredicates.h"
#include "core/util/List.h"

// The jumps of a flat statement list, for the steps that ask which jumps
// enter a stretch of it: kinds of jump statements, and an index of jumps by
// target so that such a question costs no scan of the whole list.
namespace JumpIndex {

using StatementPredicates::IsConditionalBranch;
using StatementPredicates::IsConditionalJump;
using StatementPredicates::IsGoto;
using StatementPredicates::IsJump;
using StatementPredicates::TargetOf;

inline int BranchOf(Instruction* node)
{
    return As<BranchInstruction>(node)->branch;
}

// The jumps of a statement list by target: each jump's target and the
// offset of the statement it comes from (its source), sorted by target and
// then by source, so that the entries into a stretch of the list, the
// sources of the jumps to one offset, or whether anything jumps to an offset
// cost a search instead of a scan of the list. A Coverage says which jumps
// the index records; targets outside [low, high] (and outside the int range)
// are left out. A jump that a step folds away can be marked gone.
class Jumps {
public:
    struct Jump {
        long long target;
        int source;
        bool gone;
    };

    // Which jumps besides the list's own gotos and conditional branches the
    // index records.
    struct Coverage {
        // The cases and default of the jump tables not yet built into
        // switches; the table is their source.
        bool tables;
        // The jumps in the bodies of the statements already built (loops,
        // ifs, switches, try and synchronized blocks).
        bool bodies;
        // The exit of each built statement that has one (its branch is not
        // 1); the statement is its source.
        bool exits;
        // The jumps that break, continue and label statements wrap.
        bool wrapped;
    };
    // The list's own jumps alone: where a run of conditions is entered.
    static constexpr Coverage LIST = {false, false, false, false};
    // The loop builders': every jump of the list and of its built
    // statements, a built statement leaving by its exit.
    static constexpr Coverage LOOPS = {true, true, true, false};
    // Everything that lands on a statement: whether it may be dropped.
    static constexpr Coverage LANDINGS = {true, true, false, true};

    Jumps(PtrList<Instruction>& list, const Coverage& coverage, long long low = 0, long long high = 0x7fffffffLL);

    const Jump* begin() const { return jumps.items; }
    const Jump* end() const { return jumps.items + jumps.count; }
    // The first jump whose target is at least `target`.
    const Jump* LowerBound(long long target) const
    {
        return std::lower_bound(begin(), end(), target, [](const Jump& j, long long v) { return j.target < v; });
    }
    // The first jump whose target is above `target`.
    const Jump* UpperBound(long long target) const
    {
        return std::upper_bound(begin(), end(), target, [](long long v, const Jump& j) { return v < j.target; });
    }

    // Whether a jump lands on the target.
    bool Contains(long long target) const
    {
        const Jump* at = LowerBound(target);
        return at != end() && at->target == target;
    }

    // The highest target in (above, atMost] of a live jump whose source lies
    // outside [runLow, runHigh]; `above` when there is none.
    long long HighestEntry(long long above, long long atMost, int runLow, int runHigh) const
    {
        for (const Jump* at = UpperBound(atMost); at-- > begin();) {
            if (at->target <= above)
                break;
            if (at->gone || (at->source >= runLow && at->source <= runHigh))
                continue;
            return at->target;
        }
        return above;
    }

    // Marks the jumps from `source` with that target gone.
    void Remove(int source, long long target)
    {
        Jump key{target, source, false};
        Jump* at = std::lower_bound(jumps.items, jumps.items + jumps.count, key, &Before);
        for (; at < jumps.items + jumps.count && at->target == target && at->source == source; at++)
            at->gone = true;
    }

private:
    List<Jump> jumps;

    static bool Before(const Jump& a, const Jump& b)
    {
        return a.target < b.target || (a.target == b.target && a.source < b.source);
    }
};

// A jump target as an offset, and the branch from `offset` to it; both
// throw when the value leaves the int range (no 64 KB method's does).
int ToOffset(long long target);
int BranchFrom(int offset, long long target);

} // namespace JumpIndex

#endif
