// Casts of int constants passed as byte, char or short, and char constants
// passed to String.indexOf and lastIndexOf.
#include "core/analysis/ClassAnalysis.h"

// Not built yet: arguments stay as built.
void ClassAnalysis::AddCastsToConstantArguments(ConstantPool*, Instruction*) {}
void ClassAnalysis::AddCastsToConstantArgumentsInList(ConstantPool*, PtrList<Instruction>&) {}
void ClassAnalysis::RetypeIndexOfCharArguments(ConstantPool*, Instruction*) {}
