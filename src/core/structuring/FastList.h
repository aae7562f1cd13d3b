#ifndef ZQ_CORE_STRUCTURING_FASTLIST_H
#define ZQ_CORE_STRUCTURING_FASTLIST_H

#include "core/instruction/BranchInstruction.h"

// Structured statement with a body: INFINITELOOP (303) on its own, and the
// base of every loop, if, try and synchronized statement. `instructions` is
// the body in offset order (owned). The inherited `branch` is where control
// goes when the statement is left, relative to its offset (1 when no jump
// leaves it).
class FastList : public BranchInstruction {
public:
    PtrList<Instruction> instructions;
    // Loops only: the interval (continueLow, continueHigh] of jump targets
    // that continue this loop, kept so that a jump from a nested loop to it
    // can be written as a labelled continue; -1 for none.
    int continueLow = -1;
    int continueHigh = -1;

    FastList(unsigned short opcode, int offset, unsigned short lineNumber, int branch)
        : BranchInstruction(opcode, offset, lineNumber, branch)
    {
    }
    ~FastList() override;
};

// WHILE (301), DOWHILE (302), IFTHEN (306): a body under a condition.
// `test` (owned) is already oriented so that, written unchanged, it is the
// Java condition of the statement.
class FastTestList : public FastList {
public:
    Instruction* test;

    FastTestList(unsigned short opcode, int offset, unsigned short lineNumber, int branch, Instruction* test)
        : FastList(opcode, offset, lineNumber, branch), test(test)
    {
    }
    ~FastTestList() override;
};

// IFTHENELSE (307): `elseInstructions` is the else branch (owned).
class FastTest2Lists : public FastTestList {
public:
    PtrList<Instruction> elseInstructions;

    FastTest2Lists(unsigned short opcode, int offset, unsigned short lineNumber, int branch, Instruction* test)
        : FastTestList(opcode, offset, lineNumber, branch, test)
    {
    }
    ~FastTest2Lists() override;
};

// FOR (304): for (init; test; inc). Each of the three may be null; all owned.
class FastFor : public FastTestList {
public:
    Instruction* init;
    Instruction* inc;

    FastFor(unsigned short opcode, int offset, unsigned short lineNumber, int branch, Instruction* test,
            Instruction* init, Instruction* inc)
        : FastTestList(opcode, offset, lineNumber, branch, test), init(init), inc(inc)
    {
    }
    ~FastFor() override;
};

// FOREACH (305): for (variable : values). `variable` is the loop variable
// as a load or a declaration, `values` the array or Iterable; both owned.
class FastForEach : public FastList {
public:
    Instruction* variable;
    Instruction* values;

    FastForEach(unsigned short opcode, int offset, unsigned short lineNumber, int branch, Instruction* variable,
                Instruction* values)
        : FastList(opcode, offset, lineNumber, branch), variable(variable), values(values)
    {
    }
    ~FastForEach() override;
};

// SYNCHRONIZED (319): synchronized (monitor) { instructions }; `monitor` owned.
class FastSynchronized : public FastList {
public:
    Instruction* monitor;

    FastSynchronized(unsigned short opcode, int offset, unsigned short lineNumber, int branch, Instruction* monitor)
        : FastList(opcode, offset, lineNumber, branch), monitor(monitor)
    {
    }
    ~FastSynchronized() override;
};

#endif
