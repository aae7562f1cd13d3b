#ifndef ZQ_CORE_STRUCTURING_FASTTRY_H
#define ZQ_CORE_STRUCTURING_FASTTRY_H

#include "core/structuring/FastList.h"

// One catch block of a try statement (a plain record, not an instruction).
// Owns its body and its list of further caught classes.
class FastCatch {
public:
    // Offset of the last statement of the block.
    int offset;
    // Offset of the caught-exception load in the block; the catch variable
    // is the last local variable of the slot whose scope starts at or before it.
    int exceptionOffset;
    // Constant-pool index of the caught class.
    unsigned int exceptionTypeIndex;
    // Further classes caught by the same handler (a multi-catch).
    List<unsigned int> otherExceptionTypeIndexes;
    // The catch variable's slot.
    unsigned int localVarIndex;
    // Where the block ends: the next catch, the finally block, or the try
    // statement's after offset.
    int toOffset;
    PtrList<Instruction> instructions;

    FastCatch(int offset, int exceptionOffset, unsigned int exceptionTypeIndex, unsigned int localVarIndex,
              int toOffset)
        : offset(offset), exceptionOffset(exceptionOffset), exceptionTypeIndex(exceptionTypeIndex),
          localVarIndex(localVarIndex), toOffset(toOffset)
    {
    }
    FastCatch(const FastCatch&) = delete;
    FastCatch& operator=(const FastCatch&) = delete;
    virtual ~FastCatch();
};

// TRY (318): try (resources) { instructions } catch ... finally ... .
// `resources` are the declarations of a try-with-resources header in source
// order (empty for a plain try); `catches` in source order (may be empty
// when there is a finally block or resources); `finallyInstructions` is null
// without a finally block. All owned.
class FastTry : public FastList {
public:
    PtrList<Instruction> resources;
    PtrList<FastCatch> catches;
    PtrList<Instruction>* finallyInstructions;
    // Where the finally code runs on to when it completes: the handler's
    // rethrow, which the finally list no longer holds; -1 when not known.
    int finallyEnd;
    // The offset of the finally block's handler in the exception table, -1
    // without a finally block.
    int finallyHandler;
    // The try body's first instruction when the body holds a continue to it
    // (a loop's continue point) that the finally removal took out with its
    // copy, -1 otherwise; the body then holds no loop back to that place.
    int continuesToStart;

    FastTry(unsigned short opcode, int offset, unsigned short lineNumber, int branch)
        : FastList(opcode, offset, lineNumber, branch), finallyInstructions(nullptr), finallyEnd(-1),
          finallyHandler(-1), continuesToStart(-1)
    {
    }
    ~FastTry() override;

    // Replaces the finally block by the given statements: they move into a
    // new owned list (the given list is left empty) and the previous finally
    // list is deleted. Passing the current finally list keeps it as it is.
    void SetFinallyInstructions(PtrList<Instruction>& list);
};

#endif
