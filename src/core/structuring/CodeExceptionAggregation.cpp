// The exception table turned into one region per try statement.
#include "core/structuring/Structuring.h"

#include "core/structuring/FastCodeException.h"

// Not built yet: no region is found, so no try statement is built.
void Structuring::AggregateCodeExceptions(Method*, PtrList<Instruction>&, PtrList<FastCodeException>&) {}

int Structuring::CompareFastCodeExceptions(const void* a, const void* b)
{
    const FastCodeException* first = *static_cast<const FastCodeException* const*>(a);
    const FastCodeException* second = *static_cast<const FastCodeException* const*>(b);
    if (first->tryFromOffset != second->tryFromOffset)
        return first->tryFromOffset < second->tryFromOffset ? -1 : 1;
    if (first->maxOffset != second->maxOffset)
        return first->maxOffset > second->maxOffset ? -1 : 1;
    if (first->tryToOffset != second->tryToOffset)
        return first->tryToOffset > second->tryToOffset ? -1 : 1;
    return 0;
}
