#ifndef ZQ_CORE_ANALYSIS_SLOTWEBS_H
#define ZQ_CORE_ANALYSIS_SLOTWEBS_H

#include <vector>

#include "core/util/Array.h"

class CodeException;

// The variables a method's code keeps in each local slot. A compiler reuses
// a slot for a later variable once the earlier one is dead (sibling loops,
// sibling blocks, the hidden array, length and index of a for-each); a
// store whose value no load of an earlier store can still see starts a new
// variable. The stores and loads of a slot are grouped into webs: a load
// joins every store that reaches it. Webs whose code ranges overlap are
// merged, so that the webs of a slot follow each other in pc order and a pc
// range can stand for each (the form the local variable entries take).
class SlotWebs {
public:
    // Two accesses of one slot known to be one variable: a store whose
    // value reads the slot (x = x + 1, s += t) keeps the variable.
    struct Join {
        int slot;
        int offset;
        int other;
    };

    // Groups the accesses of every slot from `firstSlot` on. Returns false,
    // and knows no web, when the code cannot be walked (a subroutine, a
    // truncated instruction, a method too large to analyse here).
    bool Build(const Array<unsigned char>& code, const PtrArray<CodeException>* handlers, int firstSlot,
               const std::vector<Join>& joins);

    // The web of the load, store or iinc of `slot` at `offset`: a number
    // unique within the slot, rising with pc; -1 when unknown.
    int WebAt(int slot, int offset) const;

private:
    struct Access {
        int offset;
        int web;
    };
    // Per slot, its accesses by rising offset.
    std::vector<std::vector<Access>> accesses;
};

#endif
