#ifndef ZQ_CORE_INSTRUCTION_INDEXINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_INDEXINSTRUCTION_H

#include "core/instruction/Instruction.h"

// Node whose `index` is a constant-pool index or a local-variable slot,
// depending on the subclass. Never created on its own.
class IndexInstruction : public Instruction {
public:
    unsigned int index;

    IndexInstruction(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : Instruction(opcode, offset, lineNumber), index(index)
    {
    }
};

#endif
