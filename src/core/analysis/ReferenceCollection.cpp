#include "core/analysis/ReferenceCollection.h"

// Filled in with the reference collection; until then no imports are chosen
// and every class of another package is written qualified.

void ReferenceCollection::CollectReferences(ReferenceMap*, ClassFile*) {}
void ReferenceCollection::ResolveImportConflicts(ReferenceMap*, ClassFile*) {}
