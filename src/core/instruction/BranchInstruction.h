#ifndef ZQ_CORE_INSTRUCTION_BRANCHINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_BRANCHINSTRUCTION_H

#include "core/instruction/IndexInstruction.h"

// Node with a jump: `branch` is relative to the node's own `offset`, so the
// target is offset + branch. Structured statements keep in it where control
// goes when the statement is left. Never created on its own.
class BranchInstruction : public Instruction {
public:
    int branch;

    BranchInstruction(unsigned short opcode, int offset, unsigned short lineNumber, int branch)
        : Instruction(opcode, offset, lineNumber), branch(branch)
    {
    }

    // offset + branch in 64 bits, so a hostile branch cannot wrap around.
    long long GetTarget() const { return static_cast<long long>(offset) + branch; }
};

// goto and goto_w (both 167).
class Goto : public BranchInstruction {
public:
    Goto(unsigned short opcode, int offset, unsigned short lineNumber, int branch)
        : BranchInstruction(opcode, offset, lineNumber, branch)
    {
    }
};

// jsr and jsr_w (both 168).
class Jsr : public BranchInstruction {
public:
    Jsr(unsigned short opcode, int offset, unsigned short lineNumber, int branch)
        : BranchInstruction(opcode, offset, lineNumber, branch)
    {
    }
};

// ret (169): `index` is the slot holding the return address.
class Ret : public IndexInstruction {
public:
    Ret(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : IndexInstruction(opcode, offset, lineNumber, index)
    {
    }
};

#endif
