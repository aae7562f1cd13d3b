#ifndef ZQ_CORE_STRUCTURING_LOOPEXITJUMPS_H
#define ZQ_CORE_STRUCTURING_LOOPEXITJUMPS_H

#include "core/instruction/Instruction.h"
#include "core/util/List.h"

namespace LoopExitJumps {

// A run of tests followed by a forward goto:
//   if (a) goto T; ...; if (b) goto body; G: goto T
//   -> if (a) goto G; ...; if (b) goto body; G: goto T
// ecj sends the early exits of a loop test joined with && or || straight to
// where the jump after the loop goes (the next loop's test, the end of an if
// statement). Through G they leave the loop where its last test falls out,
// and the tests join into one condition. The same for an if whose branch
// starts with a goto (ecj's entry jump of a while loop, which the first
// operand of || skips: if (a) goto T; if (!b) goto else; G: goto T).
// A jump to a goto goes where the goto goes, so the meaning stays.
void RetargetThroughFollowingGoto(PtrList<Instruction>& list);

} // namespace LoopExitJumps

#endif
