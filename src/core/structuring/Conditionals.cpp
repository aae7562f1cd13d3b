// If statements, boolean returns, jumps turned into breaks and continues,
// declarations and the final return.
#include "core/structuring/Structuring.h"

// Not built yet: each step leaves the list as it is.
void Structuring::ReconstructBooleanReturns(PtrList<Instruction>&) {}

void Structuring::AnalyzeIfs(ClassFile*, Method*, PtrList<Instruction>&, LocalVariables*, LabelMap*, int, int, int,
                             int, int, int)
{
}

void Structuring::RemoveGotosToNext(PtrList<Instruction>&) {}

void Structuring::AddDeclarations(PtrList<Instruction>&, LocalVariables*, int) {}

void Structuring::RemoveForwardGotosAtEnd(PtrList<Instruction>&, int) {}

void Structuring::ReplaceJumps(Method*, PtrList<Instruction>&, LabelMap*, int, int, int, int, int, int) {}

void Structuring::InlineSingleUseDupStores(PtrList<Instruction>&) {}

void Structuring::RemoveFinalReturn(PtrList<Instruction>&, unsigned int) {}
