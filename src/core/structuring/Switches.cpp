// Switch statements rebuilt from tableswitch and lookupswitch.
#include "core/structuring/Structuring.h"

// Not built yet: a switch stays a flat jump table.
void Structuring::AnalyzeSwitches(ClassFile*, Method*, PtrList<Instruction>&, LocalVariables*, LabelMap*, int, int,
                                  int, int, int)
{
}
