// Duplicated values left after structuring, declared as local variables.
#include "core/analysis/ClassAnalysis.h"

// Not built yet: the duplicated values stay as temporaries.
void ClassAnalysis::DeclareRemainingDupStores(ConstantPool*, LocalVariables*, unsigned int, PtrList<Instruction>&) {}
