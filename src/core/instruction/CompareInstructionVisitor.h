#ifndef ZQ_CORE_INSTRUCTION_COMPAREINSTRUCTIONVISITOR_H
#define ZQ_CORE_INSTRUCTION_COMPAREINSTRUCTIONVISITOR_H

#include "core/instruction/Instruction.h"
#include "core/util/Array.h"
#include "core/util/List.h"

// Equality of two instruction trees by opcode and by a fixed choice of
// operands per opcode: local-variable slots, the jump targets of single
// conditions and the pool indexes of several leaves (getstatic, putstatic,
// ldc, new, field writes and invocations) are not compared, so that two
// copies of the same code (a finally block inlined at each exit) compare
// equal. Structured statements are never equal here.
//
// The trees are compared pair of nodes by pair of nodes, depth first in the
// order of the rules, with the pairs still to compare kept on the heap: a
// comparison costs no stack however deep the trees. Every pair, at every
// depth, goes through the virtual CompareNodes, so a subclass that extends
// the rules applies them everywhere. Two missing children are equal; a
// missing child never equals a present one. Nodes deeper than
// DepthLimit::MAX_TREE_DEPTH throw.
class CompareInstructionVisitor {
public:
    virtual bool Compare(Instruction* a, Instruction* b);

    // Equal counts and Compare true for every pair of the same index, tried
    // from the last index.
    bool CompareLists(PtrList<Instruction>& list, PtrList<Instruction>& other);

    // Compare(list[index + i], other[i]) for i from 0 to count - 1; true for
    // count 0. An index outside either list throws OutOfBoundException.
    bool CompareRange(PtrList<Instruction>& list, PtrList<Instruction>& other, unsigned int index,
                      unsigned int count);

protected:
    // The child pairs of the pair being compared, queued in the order they
    // are to be compared, each compared with its whole subtree before the
    // next.
    class PendingPairs {
    public:
        void Add(Instruction* a, Instruction* b);
        // Every pair of the same index, from the last index.
        void AddLists(PtrList<Instruction>& list, PtrList<Instruction>& other);
        void AddArrays(PtrArray<Instruction>& array, PtrArray<Instruction>& other);

    private:
        friend class CompareInstructionVisitor;
        struct Pair {
            Instruction* a;
            Instruction* b;
            unsigned int depth;
        };

        PendingPairs() : pairs(16), childDepth(0), first(0) {}
        void Begin(unsigned int depth);
        void End();

        List<Pair> pairs;
        unsigned int childDepth;
        unsigned int first;
    };

    // Compares what two nodes of the same opcode hold besides their child
    // nodes and queues their child pairs; false when they differ.
    virtual bool CompareNodes(Instruction* a, Instruction* b, PendingPairs& children);
};

// Two lists of unsigned ints with the same count and equal values, compared
// from the last.
bool CompareUnsignedLists(const List<unsigned int>& list, const List<unsigned int>& other);

#endif
