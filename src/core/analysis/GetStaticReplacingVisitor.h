#ifndef ZQ_CORE_ANALYSIS_GETSTATICREPLACINGVISITOR_H
#define ZQ_CORE_ANALYSIS_GETSTATICREPLACINGVISITOR_H

#include "core/instruction/Instruction.h"

class DupStore;

// Replaces the first read of one static field found in a tree by another
// expression: the read is deleted, the replacement takes its slot, and the
// walk stops. Made fresh for each use.
//   getstatic #f  ->  replacement
// The node handed in is never replaced itself; members of a joined
// condition are entered but not replaced; structured statements are not
// entered.
class GetStaticReplacingVisitor {
public:
    // The Fieldref index of the read to replace.
    unsigned int index;
    // The replacement; the tree owns it once it is put in place.
    Instruction* newInstruction;
    // The node in which the replacement was made; null until then.
    Instruction* parent;

    GetStaticReplacingVisitor(unsigned int index, Instruction* newInstruction)
        : index(index), newInstruction(newInstruction), parent(nullptr)
    {
    }

    void Visit(Instruction* node);

    // When the slot holds a getstatic of the index: deletes it, puts the
    // replacement in its place, records the parent and answers true.
    bool ReplaceChild(Instruction* parent, Instruction*& child);
};

// The load of the store's duplicated value inside the tree (the node itself
// included), depth first; null when there is none. Conditional expressions,
// structured statements and the index and value of an array store are not
// searched: a value computed there is not certain to be the one the store
// saved when the enclosing expression is evaluated.
Instruction* FindDupLoad(Instruction* node, DupStore* dupStore);

#endif
