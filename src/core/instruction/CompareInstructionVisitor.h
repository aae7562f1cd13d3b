#ifndef ZQ_CORE_INSTRUCTION_COMPAREINSTRUCTIONVISITOR_H
#define ZQ_CORE_INSTRUCTION_COMPAREINSTRUCTIONVISITOR_H

#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instruction.h"
#include "core/util/Array.h"
#include "core/util/List.h"

// Equality of two instruction trees by opcode and by a fixed choice of
// operands per opcode. The loose comparison leaves out local-variable
// slots, the jump targets of single conditions and the pool indexes of
// several leaves (getstatic, putstatic, ldc, new, field writes and
// invocations), so that two copies of the same code (a finally block inlined
// at each exit) compare equal. The exact comparison also compares those
// slots and pool indexes, the store a DupLoad reads, and the children of the
// nodes the loose one compares by opcode alone: two trees equal under it are
// the same code. Jump targets are compared by neither beyond the loose rules.
// Structured statements are never equal here.
//
// The trees are compared pair of nodes by pair of nodes, depth first, with
// the pairs still to compare kept on the heap: a comparison costs no stack
// however deep the trees. Every pair, at every depth, goes through the
// virtual CompareNodes, so a subclass that extends the rules applies them
// everywhere; the children of a pair are paired through ChildSlots, slot by
// slot in walk order. Two missing children are equal; a missing child never
// equals a present one. Nodes deeper than DepthLimit::MAX_TREE_DEPTH throw.
class CompareInstructionVisitor {
public:
    enum Strictness : unsigned char { LOOSE, EXACT };

    explicit CompareInstructionVisitor(Strictness strictness = LOOSE) : strictness(strictness) {}
    virtual ~CompareInstructionVisitor() {}

    // Whether two trees are the same code: equal under the exact rules.
    static bool CompareExact(Instruction* a, Instruction* b);

    virtual bool Compare(Instruction* a, Instruction* b);

    // Equal counts and Compare true for every pair of the same index, tried
    // from the last index.
    bool CompareLists(PtrList<Instruction>& list, PtrList<Instruction>& other);

    // Compare(list[index + i], other[i]) for i from 0 to count - 1; true for
    // count 0. An index outside either list throws OutOfBoundException.
    bool CompareRange(PtrList<Instruction>& list, PtrList<Instruction>& other, unsigned int index,
                      unsigned int count);

protected:
    // What two nodes of the same opcode hold besides their children.
    enum NodeMatch : unsigned char {
        DIFFERENT,
        // Equal, whatever their children.
        SAME_NODE,
        // Equal when their children are, slot by slot.
        SAME_IF_CHILDREN_SAME
    };

    // Compares what two nodes of the same opcode hold besides their child
    // nodes, and says whether their children count.
    virtual NodeMatch CompareNodes(Instruction* a, Instruction* b);

    static NodeMatch NodeOnly(bool same) { return same ? SAME_NODE : DIFFERENT; }
    static NodeMatch WithChildren(bool same) { return same ? SAME_IF_CHILDREN_SAME : DIFFERENT; }

    const Strictness strictness;

private:
    struct Pair {
        Instruction* a;
        Instruction* b;
        unsigned int depth;
    };

    // The pending pairs of one comparison and the child slots of the node at
    // hand.
    struct Work {
        Work() : pairs(16) {}
        List<Pair> pairs;
        List<ChildSlot> slots;
    };

    // Queues the child pairs of two nodes of the same opcode, so that they
    // come out in walk order; false when their slots do not pair up (lists of
    // other lengths).
    static bool AddChildren(Instruction* a, Instruction* b, unsigned int depth, Work& work);
};

// Two lists of unsigned ints with the same count and equal values, compared
// from the last.
bool CompareUnsignedLists(const List<unsigned int>& list, const List<unsigned int>& other);

#endif
