#ifndef ZQ_CORE_INSTRUCTION_TERNARYOPERATOR_H
#define ZQ_CORE_INSTRUCTION_TERNARYOPERATOR_H

#include "core/instruction/Instruction.h"

// TERNARYOPSTORE (280): the value (owned `objectref`) left on the stack by
// the first branch of a conditional expression; `secondValueOffset` is the
// offset of the instruction that yields the other branch's value.
class TernaryOpStore : public Instruction {
public:
    Instruction* objectref;
    int secondValueOffset;

    TernaryOpStore(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* objectref,
                   int secondValueOffset)
        : Instruction(opcode, offset, lineNumber), objectref(objectref), secondValueOffset(secondValueOffset)
    {
    }
    ~TernaryOpStore() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// TERNARYOPERATOR (281): test ? value1 : value2, all three owned.
class TernaryOperator : public Instruction {
public:
    Instruction* test;
    Instruction* value1;
    Instruction* value2;

    TernaryOperator(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* test,
                    Instruction* value1, Instruction* value2)
        : Instruction(opcode, offset, lineNumber), test(test), value1(value1), value2(value2)
    {
    }
    ~TernaryOperator() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
    unsigned char GetPriority() const override;
};

#endif
