#ifndef ZQ_CORE_INSTRUCTION_COMPAREINSTRUCTIONVISITOR_H
#define ZQ_CORE_INSTRUCTION_COMPAREINSTRUCTIONVISITOR_H

#include "core/instruction/Instruction.h"
#include "core/util/List.h"

// Equality of two instruction trees by opcode and by a fixed choice of
// operands per opcode: local-variable slots, the jump targets of single
// conditions and the pool indexes of several leaves (getstatic, putstatic,
// ldc, new, field writes and invocations) are not compared, so that two
// copies of the same code (a finally block inlined at each exit) compare
// equal. Structured statements are never equal here.
//
// Compare is virtual and every recursive comparison goes through it, so an
// override applies at every depth. Two missing children are equal; a missing
// child never equals a present one. Recursion deeper than
// DepthLimit::MAX_TREE_DEPTH throws.
class CompareInstructionVisitor {
public:
    CompareInstructionVisitor() : depth(0) {}

    virtual bool Compare(Instruction* a, Instruction* b);

    // Equal counts and Compare true for every pair of the same index, tried
    // from the last index.
    bool CompareLists(PtrList<Instruction>& list, PtrList<Instruction>& other);

    // Compare(list[index + i], other[i]) for i from 0 to count - 1; true for
    // count 0. An index outside either list throws OutOfBoundException.
    bool CompareRange(PtrList<Instruction>& list, PtrList<Instruction>& other, unsigned int index,
                      unsigned int count);

protected:
    // Counts the nesting of Compare calls; past the bound it throws.
    class DepthGuard {
    public:
        explicit DepthGuard(CompareInstructionVisitor& visitor);
        ~DepthGuard() { visitor.depth--; }

    private:
        CompareInstructionVisitor& visitor;
    };

    unsigned int depth;

private:
    bool CompareNode(Instruction* a, Instruction* b);
};

// Two lists of unsigned ints with the same count and equal values, compared
// from the last.
bool CompareUnsignedLists(const List<unsigned int>& list, const List<unsigned int>& other);

#endif
