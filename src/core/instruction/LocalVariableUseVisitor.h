#ifndef ZQ_CORE_INSTRUCTION_LOCALVARIABLEUSEVISITOR_H
#define ZQ_CORE_INSTRUCTION_LOCALVARIABLEUSEVISITOR_H

#include "core/instruction/Instruction.h"
#include "core/util/List.h"

class LocalVariables;

// Tells whether a tree loads, stores or increments (iinc) a local variable
// whose scope starts at or after a given offset (the variable of such an
// access is the last one of its slot that starts at or before the node's
// offset). An iinc uses its variable as a load and a store do: a try that
// ends before it would leave the variable out of scope.
//
// Departures from the common walk: an array store is searched in its index
// and value only, a conditional expression in its two values, an assert not
// at all, a while, do-while or if-then statement in its test only, a for
// loop in its init and inc only.
class LocalVariableUseVisitor {
public:
    static bool Visit(LocalVariables* localVariables, int offset, Instruction* node);

    // True when Visit is true for any element, tried from the last.
    static bool VisitList(LocalVariables* localVariables, int offset, PtrList<Instruction>& list);
};

#endif
