// Forward gotos that the structure makes redundant: a goto to the statement
// that follows it, and a final goto to the end of the list's region.
#include "core/structuring/Structuring.h"

#include "core/instruction/Instructions.h"
#include "core/structuring/JumpIndex.h"

using namespace JumpIndex;

namespace {

// Removes the gotos that jump forward no further than the statement that
// followed them; with `afterOffset` set, also a final one that jumps no
// further than the end of the list's region.
void RemoveForwardGotos(PtrList<Instruction>& list, bool atEnd, int afterOffset)
{
    if (list.count == 0)
        return;
    bool removed = false;
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (!IsGoto(statement) || BranchOf(statement) <= 0)
            continue;
        long long target = TargetOf(statement);
        bool drop;
        if (i + 1 < list.count)
            drop = target <= list.items[i + 1]->offset;
        else
            drop = atEnd && afterOffset != -1 && target <= afterOffset;
        if (drop) {
            list.items[i] = nullptr;
            delete statement;
            removed = true;
        }
    }
    if (removed)
        Compact(list);
}

} // namespace

// goto L; L: s  -> s
void Structuring::RemoveGotosToNext(PtrList<Instruction>& list)
{
    RemoveForwardGotos(list, false, -1);
}

// s; goto E (E the end of the region)  -> s
void Structuring::RemoveForwardGotosAtEnd(PtrList<Instruction>& list, int afterOffset)
{
    RemoveForwardGotos(list, true, afterOffset);
}
