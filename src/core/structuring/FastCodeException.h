#ifndef ZQ_CORE_STRUCTURING_FASTCODEEXCEPTION_H
#define ZQ_CORE_STRUCTURING_FASTCODEEXCEPTION_H

#include "core/util/List.h"

// One catch clause of a try region found in the exception table (a plain
// record): the caught class, the further classes of the same handler, the
// handler offset and, once known, where the block ends (-1 until then).
class FastCodeExceptionCatch {
public:
    unsigned int type;
    List<unsigned int> otherTypes;
    int fromOffset;
    int toOffset;

    FastCodeExceptionCatch(unsigned int type, int fromOffset) : type(type), fromOffset(fromOffset), toOffset(-1) {}
    FastCodeExceptionCatch(const FastCodeExceptionCatch&) = delete;
    FastCodeExceptionCatch& operator=(const FastCodeExceptionCatch&) = delete;
};

// One try statement of the source as the exception table describes it: the
// protected range, its catches (owned), its finally handler, where the whole
// construct ends, the compiler's layout of the finally code (`type`, 1 to
// 14; 0 while unclassified) and whether it is a synchronized block.
class FastCodeException {
public:
    int tryFromOffset;
    int tryToOffset;
    PtrList<FastCodeExceptionCatch> catches;
    int finallyFromOffset;
    int nbrFinally;
    int maxOffset;
    int afterOffset;
    unsigned char type;
    unsigned char synchronized;

    FastCodeException(int tryFromOffset, int tryToOffset, int maxOffset, unsigned char synchronized)
        : tryFromOffset(tryFromOffset), tryToOffset(tryToOffset), finallyFromOffset(-1), nbrFinally(0),
          maxOffset(maxOffset), afterOffset(-1), type(0), synchronized(synchronized)
    {
    }
    FastCodeException(const FastCodeException&) = delete;
    FastCodeException& operator=(const FastCodeException&) = delete;
    virtual ~FastCodeException() {}
};

#endif
