#ifndef ZQ_CORE_STRUCTURING_FASTAGGREGATEDCODEEXCEPTION_H
#define ZQ_CORE_STRUCTURING_FASTAGGREGATEDCODEEXCEPTION_H

#include <algorithm>
#include <climits>
#include <memory>

#include "core/classfile/Attribute.h"
#include "core/util/List.h"
#include "core/util/NumericToValueMap.h"

// The exception-table entries of one method that share a handler offset:
// the first entry's range, handler and caught class, the further classes the
// later entries name (each once), how many entries lead to a handler that
// catches everything, and whether that handler is the compiler's handler of
// a synchronized block. Working data of the exception-table aggregation; the
// table entries it points to belong to the method.
class FastAggregatedCodeException : public CodeException {
public:
    List<unsigned int> otherCatchTypes;
    int nbrFinally;
    unsigned char synchronized;
    // Every table entry with this handler, in table order (not owned).
    List<CodeException*> ranges;

    explicit FastAggregatedCodeException(CodeException* entry)
        : CodeException(entry->index, entry->startPc, entry->endPc, entry->handlerPc, entry->catchType),
          nbrFinally(entry->catchType == 0 ? 1 : 0), synchronized(0)
    {
        ranges.Add(entry);
    }
    FastAggregatedCodeException(const FastAggregatedCodeException&) = delete;
    FastAggregatedCodeException& operator=(const FastAggregatedCodeException&) = delete;
    virtual ~FastAggregatedCodeException() {}

    // True when `type` is neither the first entry's class nor one of the
    // further classes already taken; a lookup, not a rescan of the list, so
    // that a handler named by every entry of a large table stays linear.
    bool IsNewCatchType(unsigned int type)
    {
        if (type == catchType)
            return false;
        return knownTypes == nullptr || knownTypes->Get(type) == nullptr;
    }

    // Appends a class that IsNewCatchType accepted.
    void AddCatchType(unsigned int type)
    {
        if (knownTypes == nullptr)
            knownTypes.reset(new NumericToValueMap<unsigned int, unsigned char>(1024));
        knownTypes->Put(type, 1);
        otherCatchTypes.Add(type);
    }

    // True when one of the entries' ranges [startPc, endPc) holds `offset`:
    // a binary search over the ranges sorted by start once, so that asking
    // for many jumps of a large table stays cheap.
    bool Covers(int offset)
    {
        if (sortedStarts.count != ranges.count)
            SortRanges();
        unsigned int lo = 0;
        unsigned int hi = sortedStarts.count;
        while (lo < hi) {
            unsigned int mid = lo + (hi - lo) / 2;
            if (sortedStarts.items[mid] <= offset)
                lo = mid + 1;
            else
                hi = mid;
        }
        // lo ranges start at or before the offset; the furthest end among
        // them decides.
        return lo > 0 && reachedEnds.items[lo - 1] > offset;
    }

private:
    std::unique_ptr<NumericToValueMap<unsigned int, unsigned char>> knownTypes;
    // The ranges' starts in ascending order, and for each position the
    // furthest end of the ranges up to it.
    List<int> sortedStarts;
    List<int> reachedEnds;

    void SortRanges()
    {
        List<CodeException*> order(ranges.count);
        for (unsigned int i = 0; i < ranges.count; i++)
            order.Add(ranges.items[i]);
        std::sort(order.items, order.items + order.count,
                  [](const CodeException* a, const CodeException* b) { return a->startPc < b->startPc; });
        sortedStarts.count = 0;
        reachedEnds.count = 0;
        int furthest = INT_MIN;
        for (unsigned int i = 0; i < order.count; i++) {
            furthest = std::max(furthest, order.items[i]->endPc);
            sortedStarts.Add(order.items[i]->startPc);
            reachedEnds.Add(furthest);
        }
    }
};

#endif
