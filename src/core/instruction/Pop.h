#ifndef ZQ_CORE_INSTRUCTION_POP_H
#define ZQ_CORE_INSTRUCTION_POP_H

#include "core/instruction/Instruction.h"

// pop and pop2 (both 87): statement that discards `objectref` (owned).
class Pop : public Instruction {
public:
    Instruction* objectref;

    Pop(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* objectref)
        : Instruction(opcode, offset, lineNumber), objectref(objectref)
    {
    }
    ~Pop() override;
};

#endif
