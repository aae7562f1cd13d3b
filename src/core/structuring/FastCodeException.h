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

// The compiler's layout of a try statement's finally code (or of a
// synchronized block's exits), as the classification recognises it from the
// statements around the handlers; it decides how the finally copies are
// taken out and where the construct ends. B is the try body, C a catch body,
// Fin the finally code inline, F a subroutine, t the stored exception. The
// subroutine layouts (jsr/ret) come from javac or ecj targeting 1.4 or older.
enum FinallyLayout : unsigned char {
    // Not classified yet, or no layout matched (the method fails).
    LAYOUT_UNCLASSIFIED = 0,
    // javac and ecj, try/catch without finally: B; goto after | catch: C.
    LAYOUT_CATCHES_ONLY = 1,
    // javac 1.4 subroutine: B; jsr F; goto after | astore t; jsr F; athrow t
    // (also its synchronized block, whose monitorexit sits in the subroutine).
    LAYOUT_JSR_BEFORE_EXIT_GOTO = 2,
    // Subroutine (javac or ecj for 1.4 or older): B; goto L | astore t;
    // jsr F; athrow t; L: jsr F; goto after.
    LAYOUT_JSR_AT_JOINED_EXIT = 3,
    // Subroutine (javac or ecj for 1.4 or older) after a try ending in
    // throw: astore t; jsr F; athrow t; F: astore r; Fin; ret r.
    LAYOUT_JSR_AFTER_THROWING_TRY = 4,
    // javac's synchronized block: B; monitorexit; goto after | astore t;
    // monitorexit; athrow t (no copy to take out).
    LAYOUT_MONITOR_EXIT = 5,
    // Synchronized block of a subroutine compiler (1.4 or older) whose exit
    // is a ret: astore l; monitorenter; B; ret-shaped exit (no copy to take
    // out).
    LAYOUT_MONITOR_RET = 6,
    // javac 1.4 subroutine with catches: each catch ends in jsr F;
    // goto after, or jsr F; return.
    LAYOUT_CATCHES_JSR = 7,
    // try/catch/finally whose exits all end at the one finally copy (no
    // current javac or ecj form): B; goto X | catch: C; goto X | astore t;
    // Fin; athrow t; X: the copy's last statement.
    LAYOUT_CATCHES_AT_COPY = 8,
    // Subroutine (javac 1.4, ecj -1.4 with a return in the try): jsr F
    // before every exit, F possibly compiled inside a catch.
    LAYOUT_JSR_BEFORE_EVERY_EXIT = 9,
    // javac 1.4.2 and later (and ecj): B; Fin; goto after | catch: C; Fin;
    // goto after | astore t; Fin; athrow t.
    LAYOUT_INLINE_COPIES = 10,
    // javac and ecj, a try that ends in throw: no normal exit; the copies
    // stand before the returns and the jumps that leave it.
    LAYOUT_TRY_ENDS_IN_THROW = 11,
    // ecj -1.4 subroutine: F reached by a backward jsr from the try's
    // shared exit: B; goto L | astore t; jsr F; athrow t; F: ...; L: jsr F.
    LAYOUT_BACKWARD_JSR = 12,
    // ecj: B; goto L | astore t; Fin; athrow t; L: Fin; after (also the pop
    // of a finally that cannot complete normally).
    LAYOUT_COPY_AFTER_RETHROW = 13,
    // ecj with catches: B; goto L | catch: C; Fin; goto after | astore t;
    // Fin; athrow t; L: Fin; after.
    LAYOUT_CATCHES_COPY_AFTER_RETHROW = 14,
    // javac, a finally that cannot complete normally: B; Fin | catch: C;
    // Fin | astore t; Fin, with no rethrow. Every copy ends in the finally
    // code's own return or throw, and stands for the exit it replaced.
    LAYOUT_INLINE_ABRUPT = 15,
    // ecj's try-with-resources, its handlers and closing copies already
    // taken out (a FastResourceCodeException): init; store r; ...; B.
    LAYOUT_ECJ_RESOURCES = 16,
};

// One try statement of the source as the exception table describes it: the
// protected range, its catches (owned), its finally handler, where the whole
// construct ends, the compiler's layout of the finally code (`type`;
// LAYOUT_UNCLASSIFIED until classified) and whether it is a synchronized
// block.
class FastCodeException {
public:
    int tryFromOffset;
    int tryToOffset;
    PtrList<FastCodeExceptionCatch> catches;
    int finallyFromOffset;
    int nbrFinally;
    int maxOffset;
    int afterOffset;
    FinallyLayout type;
    unsigned char synchronized;
    // The offsets of the closing calls of enclosing try-with-resources that
    // the finally removal left between a removed copy and its exit: they
    // run after the finally code there, so the method holds only when the
    // resource try is rebuilt and takes them out.
    List<int> crossedClosings;
    // The ranges [start, end) of the finally handler's table entries: the
    // compilers leave a jump out of the try, with the finally copy before
    // it, outside them. Empty without a finally handler.
    List<int> finallyRanges;
    // The ranges [start, end) of the table entries of its catch handlers:
    // javac leaves its own copies of a resource's closing outside them,
    // while a closing the source writes in the body stays inside.
    List<int> catchRanges;

    FastCodeException(int tryFromOffset, int tryToOffset, int maxOffset, unsigned char synchronized)
        : tryFromOffset(tryFromOffset), tryToOffset(tryToOffset), finallyFromOffset(-1), nbrFinally(0),
          maxOffset(maxOffset), afterOffset(-1), type(LAYOUT_UNCLASSIFIED), synchronized(synchronized)
    {
    }
    FastCodeException(const FastCodeException&) = delete;
    FastCodeException& operator=(const FastCodeException&) = delete;
    virtual ~FastCodeException() {}
};

#endif
