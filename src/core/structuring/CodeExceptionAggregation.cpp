// The exception table turned into one region per try statement.
#include "core/structuring/Structuring.h"

// Not built yet: no region is found, so no try statement is built.
void Structuring::AggregateCodeExceptions(Method*, PtrList<Instruction>&, PtrList<FastCodeException>&) {}
