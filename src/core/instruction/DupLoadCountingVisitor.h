#ifndef ZQ_CORE_INSTRUCTION_DUPLOADCOUNTINGVISITOR_H
#define ZQ_CORE_INSTRUCTION_DUPLOADCOUNTINGVISITOR_H

#include "core/instruction/Instruction.h"

class DupStore;

// Counts the loads of one duplicated value in a tree (the node itself
// included). An assert is not entered. Built on the stack for one use.
class DupLoadCountingVisitor {
public:
    DupStore* dupStore;
    int counter;

    explicit DupLoadCountingVisitor(DupStore* dupStore) : dupStore(dupStore), counter(0) {}

    void Visit(Instruction* node);

private:
    void Visit(Instruction* node, unsigned int depth);
};

#endif
