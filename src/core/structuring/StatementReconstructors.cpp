// Statement patterns rebuilt before the list analysis: empty synchronized
// blocks, class literals, inverted branches, assertions, conditional
// expressions, array initialisers, compound assignments and constant
// duplicated values.
#include "core/structuring/Structuring.h"

// Not built yet: each pass leaves the list as it is.
void Structuring::ReconstructEmptySynchronized(LocalVariables*, PtrList<Instruction>&) {}

void Structuring::ReconstructDotClassForNameWithDup(ReferenceMap*, ClassFile*, PtrList<Instruction>&) {}

void Structuring::ReconstructDotClassForName(ReferenceMap*, ClassFile*, PtrList<Instruction>&) {}

void Structuring::InvertBranchesOverGotos(PtrList<Instruction>&) {}

void Structuring::ReconstructAssertions(ClassFile*, PtrList<Instruction>&) {}

void Structuring::ReconstructTernaryOperators(PtrList<Instruction>&) {}

void Structuring::ReconstructInitArrays(PtrList<Instruction>&) {}

void Structuring::ReconstructCompoundAssignments(PtrList<Instruction>&) {}

void Structuring::InlineConstantDupStores(PtrList<Instruction>&) {}
