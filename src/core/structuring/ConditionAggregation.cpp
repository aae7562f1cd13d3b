// Runs of conditional jumps joined into && and || conditions.
#include "core/structuring/Structuring.h"

// Not built yet: every conditional jump stays on its own.
void Structuring::AggregateConditionalBranches(PtrList<Instruction>&) {}
