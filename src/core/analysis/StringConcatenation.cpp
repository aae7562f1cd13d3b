// String concatenation compiled as StringBuilder or StringBuffer chains.
#include "core/analysis/ClassAnalysis.h"

// Not built yet: the append chains stay as built.
void ClassAnalysis::ReconstructStringConcatenation(ConstantPool*, Instruction*) {}
