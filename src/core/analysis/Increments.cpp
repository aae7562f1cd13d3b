// Object creation, increments and assignments used as values.
#include "core/analysis/ClassAnalysis.h"

// Not built yet: each pass leaves the statements as they are.
void ClassAnalysis::ReconstructInvokeNewExpressions(ClassFile*, Method*, PtrList<Instruction>&) {}
void ClassAnalysis::ReconstructInvokeNewStatements(ClassFile*, Method*, PtrList<Instruction>&) {}
void ClassAnalysis::ReconstructPreIncrements(PtrList<Instruction>&) {}
void ClassAnalysis::ReconstructPostIncrements(PtrList<Instruction>&) {}
void ClassAnalysis::RemoveDupStoreOfThis(PtrList<Instruction>&) {}
void ClassAnalysis::ReconstructAssignmentExpressions(PtrList<Instruction>&) {}
