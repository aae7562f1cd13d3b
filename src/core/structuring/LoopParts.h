#ifndef ZQ_CORE_STRUCTURING_LOOPPARTS_H
#define ZQ_CORE_STRUCTURING_LOOPPARTS_H

#include <memory>

#include "core/instruction/Instruction.h"
#include "core/util/List.h"

// Helpers shared by the loop builders and the for builders.
namespace LoopParts {

struct TreeDeleter {
    void operator()(Instruction* node) const { Instruction::DeleteTree(node); }
};

// A statement taken out of a list and not yet placed anywhere: deleted with
// its tree when the builder leaves early.
typedef std::unique_ptr<Instruction, TreeDeleter> Held;

// Adds every statement list that the structured statement holds.
void AddBodies(Instruction* statement, List<PtrList<Instruction>*>& work);

// Keeps the continue interval on a loop (nothing for other statements).
void SetContinueOf(Instruction* loop, int low, int high);

} // namespace LoopParts

#endif
