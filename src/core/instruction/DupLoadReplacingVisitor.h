#ifndef ZQ_CORE_INSTRUCTION_DUPLOADREPLACINGVISITOR_H
#define ZQ_CORE_INSTRUCTION_DUPLOADREPLACINGVISITOR_H

#include "core/instruction/Instruction.h"
#include "core/util/List.h"

class DupStore;

// Replaces the first load of a duplicated value found in a tree by another
// expression: the load is deleted, the replacement takes its slot, and the
// walk stops. Built on the stack for one use.
//
// Single child fields and the elements of invocation arguments and
// multianewarray dimensions are tried before being descended into; the
// elements of initialiser values, condition members and statement lists are
// only descended into. An assert is not entered. The nodes handed in
// themselves are never replaced.
class DupLoadReplacingVisitor {
public:
    // The store whose load is replaced.
    DupStore* dupStore;
    // The replacement; the tree owns it once it is put in place.
    Instruction* newInstruction;
    // The node in which the replacement was made; null until then.
    Instruction* parent;

    DupLoadReplacingVisitor(DupStore* dupStore, Instruction* newInstruction)
        : dupStore(dupStore), newInstruction(newInstruction), parent(nullptr)
    {
    }

    void Visit(Instruction* node);

    // Visit on each element, from the last to the first, until a replacement
    // is made.
    void VisitList(PtrList<Instruction>& list);

    // Visits list[from], list[from + 1] ... until a replacement is made;
    // returns the node in which it was made, or null (then the replacement
    // still belongs to the caller).
    static Instruction* VisitRange(PtrList<Instruction>& list, unsigned int from, DupStore* dupStore,
                                   Instruction* newInstruction);

    // When the slot holds a load of the store: deletes it, puts the
    // replacement in its place, records the parent and answers true.
    bool ReplaceChild(Instruction* parent, Instruction*& child);

private:
    void Visit(Instruction* node, unsigned int depth);
};

#endif
