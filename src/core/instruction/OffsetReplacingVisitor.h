#ifndef ZQ_CORE_INSTRUCTION_OFFSETREPLACINGVISITOR_H
#define ZQ_CORE_INSTRUCTION_OFFSETREPLACINGVISITOR_H

#include "core/instruction/Instruction.h"

// Replaces the first node of a tree that carries a given offset by another
// node and hands the old one back (not deleted). Built on the stack for one
// use.
//
// Single child fields and the elements of invocation arguments and
// multianewarray dimensions are tested; initialiser values, condition
// members and statement lists are only descended into. Array loads are not
// entered; of the statements only if-then (test, body), declarations, try
// (body, finally, catches) and synchronized blocks (monitor, body) are.
// With `enterArrayLoads`, array loads are entered too (the second value of a
// conditional expression may be an array index).
class OffsetReplacingVisitor {
public:
    int offset;
    // The replacement; the tree owns it once it is put in place.
    Instruction* newInstruction;
    // The node taken out; null until then. It belongs to the caller.
    Instruction* oldInstruction;
    bool enterArrayLoads;

    OffsetReplacingVisitor(int offset, Instruction* newInstruction, bool enterArrayLoads = false)
        : offset(offset), newInstruction(newInstruction), oldInstruction(nullptr), enterArrayLoads(enterArrayLoads)
    {
    }

    void Visit(Instruction* node);
};

#endif
