#ifndef ZQ_CORE_STRUCTURING_DUPSTOREFOLDING_H
#define ZQ_CORE_STRUCTURING_DUPSTOREFOLDING_H

#include "core/instruction/Instruction.h"
#include "core/util/List.h"

// Deletes the DupStore that the DupLoad in `slot` reads, found among the
// statements before `index` (from the nearest), after putting the store's
// value in the load's place; the store's slot in the list is left empty
// (null) for Compact. False, with nothing changed, when the store is not
// there. Shared by the statement reconstructors and the compound
// assignments.
bool RemoveDupStoreOf(PtrList<Instruction>& list, unsigned int index, Instruction*& slot);

#endif
