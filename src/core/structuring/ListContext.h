#ifndef ZQ_CORE_STRUCTURING_LISTCONTEXT_H
#define ZQ_CORE_STRUCTURING_LISTCONTEXT_H

// Where a statement list sits in its method: the bytecode offsets that the
// list analysis compares jump targets with, -1 for none. The method's own
// list knows only its final plain return; every body the analysis builds is
// analysed with its parent's context narrowed to it (a block between two
// statements, a switch group with its own break, a loop body with its own
// continue interval, closing jump and break).
struct ListContext {
    // The continue interval (continueLow, continueHigh] of the innermost
    // loop: a jump into it continues that loop.
    int continueLow;
    int continueHigh;
    // The innermost loop's closing jump (its last instruction).
    int loopEndOffset;
    // The statement before the list's region, and the first statement after
    // it (where the list runs on to).
    int beforeOffset;
    int afterOffset;
    // The target of a plain break: the exit of the innermost loop or switch.
    int breakOffset;
    // The method's final plain return.
    int returnOffset;

    // The method's statement list: nothing encloses it.
    static ListContext Method(int returnOffset) { return ListContext{-1, -1, -1, -1, -1, -1, returnOffset}; }

    // A block of this list's region between the statement at `before` and
    // the one at `after`: the same loop and break.
    ListContext Between(int before, int after) const
    {
        ListContext inner = *this;
        inner.beforeOffset = before;
        inner.afterOffset = after;
        return inner;
    }

    // A switch case group between `before` and `after`, whose break leaves
    // to `exit`: the enclosing loop's continues stay as they are.
    ListContext CaseGroup(int before, int after, int exit) const
    {
        ListContext inner = Between(before, after);
        inner.breakOffset = exit;
        return inner;
    }

    // The body of a loop between `before` and `after`: a jump into (low,
    // high] continues it, `end` is its closing jump (-1 for none) and
    // `exit` the target of its breaks. Only the final return is kept.
    ListContext LoopBody(int low, int high, int end, int before, int after, int exit) const
    {
        return ListContext{low, high, end, before, after, exit, returnOffset};
    }

    // Whether a jump to the target continues the innermost loop.
    bool Continues(long long target) const { return continueLow < target && target <= continueHigh; }

    // Whether the list runs on into its loop's closing jump (also when
    // neither is known), so that a continue at its end is implicit.
    bool EndsAtLoopEnd() const { return afterOffset == loopEndOffset; }
};

#endif
