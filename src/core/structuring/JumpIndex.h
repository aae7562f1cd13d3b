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

// A conditional branch of its own (if, ifcmp, ifxnull), not a joined
// condition.
inline bool IsBranch(const Instruction* node)
{
    return StatementPredicates::IsConditionalBranch(node);
}

using StatementPredicates::IsGoto;
using StatementPredicates::IsJump;

inline long long TargetOf(Instruction* node)
{
    return As<BranchInstruction>(node)->GetTarget();
}

inline int BranchOf(Instruction* node)
{
    return As<BranchInstruction>(node)->branch;
}

// The jumps of a list sorted by target, so that the entries into a run are
// found without scanning the whole list for every run. A jump that is folded
// into a condition is marked gone.
class EntryIndex {
public:
    struct Jump {
        long long target;
        int source;
        bool gone;
    };

    // Every jump of the list whose target lies in [low, high].
    EntryIndex(PtrList<Instruction>& list, long long low, long long high) : jumps(16)
    {
        for (unsigned int i = 0; i < list.count; i++) {
            Instruction* statement = list.items[i];
            if (!IsJump(statement))
                continue;
            long long target = TargetOf(statement);
            if (target >= low && target <= high)
                jumps.Add(Jump{target, statement->offset, false});
        }
        std::sort(jumps.items, jumps.items + jumps.count, [](const Jump& a, const Jump& b) {
            return a.target < b.target || (a.target == b.target && a.source < b.source);
        });
    }

    // The highest target in (above, atMost] of a live jump whose source lies
    // outside [runLow, runHigh]; `above` when there is none.
    long long HighestEntry(long long above, long long atMost, int runLow, int runHigh) const
    {
        unsigned int end = UpperBound(atMost);
        for (unsigned int i = end; i-- > 0;) {
            const Jump& jump = jumps.items[i];
            if (jump.target <= above)
                break;
            if (jump.gone || (jump.source >= runLow && jump.source <= runHigh))
                continue;
            return jump.target;
        }
        return above;
    }

    // Marks the jumps from `source` with that target gone.
    void Remove(int source, long long target)
    {
        Jump key{target, source, false};
        Jump* at = std::lower_bound(jumps.items, jumps.items + jumps.count, key, [](const Jump& a, const Jump& b) {
            return a.target < b.target || (a.target == b.target && a.source < b.source);
        });
        for (; at < jumps.items + jumps.count && at->target == target && at->source == source; at++)
            at->gone = true;
    }

private:
    List<Jump> jumps;

    // Index of the first jump whose target is above `value`.
    unsigned int UpperBound(long long value) const
    {
        const Jump* end = std::upper_bound(jumps.items, jumps.items + jumps.count, value,
                                           [](long long v, const Jump& j) { return v < j.target; });
        return static_cast<unsigned int>(end - jumps.items);
    }
};

} // namespace JumpIndex

#endif
