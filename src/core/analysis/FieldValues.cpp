// Field names shared by several fields, field initial values and the
// clean-up of constructors and trailing returns.
#include "core/analysis/ClassAnalysis.h"

// Not built yet: fields keep their names and no initial values, and
// constructors and returns stay as built.
void ClassAnalysis::RenameDuplicateFields(ClassFile*) {}
void ClassAnalysis::RenameDuplicateFieldReferences(ClassFile*) {}
void ClassAnalysis::ReconstructStaticFieldValues(ClassFile*) {}
void ClassAnalysis::ReconstructInstanceFieldValues(ClassFile*) {}
void ClassAnalysis::CleanUpConstructor(ClassFile*, Method*) {}
void ClassAnalysis::NormalizeReturnLineNumbers(PtrList<Instruction>&, unsigned short) {}
void ClassAnalysis::RemoveTrailingReturn(Method*) {}
