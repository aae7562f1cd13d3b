// Class literals compiled as a cached Class.forName lookup.
#include "core/analysis/ClassAnalysis.h"

// Not built yet: the lookups stay as built.
void ClassAnalysis::ReconstructDotClassCachedFirst(ReferenceMap*, ClassFile*, PtrList<Instruction>&) {}
void ClassAnalysis::ReconstructDotClassCallFirst(ReferenceMap*, ClassFile*, PtrList<Instruction>&) {}
