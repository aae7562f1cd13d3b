#ifndef ZQ_CORE_STRUCTURING_FINALLYPARTS_H
#define ZQ_CORE_STRUCTURING_FINALLYPARTS_H

#include "core/instruction/Instruction.h"
#include "core/util/List.h"

class FastCodeException;
class FastTry;
class LocalVariables;

// Steps shared by the finally removal and the try builders.
namespace FinallyParts {

// Removes the compiler's finally machinery from a try statement just built,
// by the region's layout type. `chainedTarget` is the target of a goto
// standing at the region's after offset (-1 when none); `enclosing` the list
// the try is built in (null when none).
void RemoveFinallyInstructions(LocalVariables* localVariables, FastCodeException* exception, FastTry* fastTry,
                               int returnOffset, int chainedTarget, PtrList<Instruction>* enclosing);

// Removes every jsr but the first statement; returns the target of the one
// nearest the start (-1 when none), then merges returned temporaries.
int RemoveJsrsAndReturnTemporaries(PtrList<Instruction>& list, LocalVariables* localVariables, unsigned short line);

// Jumps of the list (conditional ones and gotos) to (low, high] go to
// `target`.
void RetargetJumps(PtrList<Instruction>& list, int low, int high, int target);

// The length of the code of a catch-all handler of `enclosing` (the
// finally of an enclosing try not built yet: astore t; code; athrow t) that
// stands, copied exactly, right before `end` in the statements; -1 when
// none does or `enclosing` is null.
int EnclosingCopyBefore(PtrList<Instruction>* enclosing, PtrList<Instruction>& statements, unsigned int end);

} // namespace FinallyParts

#endif
