#ifndef ZQ_CORE_INSTRUCTION_INCINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_INCINSTRUCTION_H

#include "core/instruction/IndexInstruction.h"

// iinc (132) as a statement: `index` is the slot, `count` the increment.
class IInc : public IndexInstruction {
public:
    int count;

    IInc(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index, int count)
        : IndexInstruction(opcode, offset, lineNumber, index), count(count)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
    unsigned char GetPriority() const override;
};

// PREINCREMENT (277) or POSTINCREMENT (278) expression: `value` (owned) is
// the load or field read that is incremented by `count`.
class IncInstruction : public Instruction {
public:
    Instruction* value;
    int count;

    IncInstruction(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* value, int count)
        : Instruction(opcode, offset, lineNumber), value(value), count(count)
    {
    }
    ~IncInstruction() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
    unsigned char GetPriority() const override;
};

#endif
