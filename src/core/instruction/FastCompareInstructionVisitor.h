#ifndef ZQ_CORE_INSTRUCTION_FASTCOMPAREINSTRUCTIONVISITOR_H
#define ZQ_CORE_INSTRUCTION_FASTCOMPAREINSTRUCTIONVISITOR_H

#include "core/instruction/CompareInstructionVisitor.h"

// The tree comparison extended to try and synchronized statements, for code
// that compares blocks once they are partly structured (a finally block
// copied at each exit of a try that is itself inside the finally code).
//
// synchronized: monitors equal, bodies equal. A declaration: the same slot
// (exactly), equal wrapped stores. try: as many catches; finally
// bodies both absent or both present and equal; for each catch, the same
// caught class, equal bodies and the same further caught classes; equal try
// bodies. Every other node as the base comparison, loose or exact.
class FastCompareInstructionVisitor : public CompareInstructionVisitor {
public:
    explicit FastCompareInstructionVisitor(Strictness strictness = LOOSE) : CompareInstructionVisitor(strictness) {}

protected:
    NodeMatch CompareNodes(Instruction* a, Instruction* b) override;
};

#endif
