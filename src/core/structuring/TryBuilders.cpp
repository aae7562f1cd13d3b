// Try and synchronized statements built from the aggregated exception table.
#include "core/structuring/Structuring.h"

// Not built yet: protected code and handlers stay inline.
void Structuring::BuildTry(ReferenceMap*, ClassFile*, PtrList<Instruction>&, LocalVariables*, FastCodeException*, int)
{
}

void Structuring::BuildSynchronized(ReferenceMap*, ClassFile*, PtrList<Instruction>&, LocalVariables*,
                                    FastCodeException*)
{
}
