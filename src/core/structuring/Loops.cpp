// Loops: while, do-while, endless and for loops rebuilt from backward jumps.
#include "core/structuring/Structuring.h"

// Not built yet: every loop stays as its flat statements and backward jumps.
void Structuring::AnalyzeLoops(ClassFile*, Method*, PtrList<Instruction>&, LocalVariables*, LabelMap*, int, int, int,
                               int, int)
{
}
