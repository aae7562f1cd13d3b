#ifndef ZQ_CORE_INSTRUCTION_CONSTINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_CONSTINSTRUCTION_H

#include "core/instruction/Instruction.h"

// Node that carries a constant value. Never created on its own.
class ConstInstruction : public Instruction {
public:
    int value;

    ConstInstruction(unsigned short opcode, int offset, unsigned short lineNumber, int value)
        : Instruction(opcode, offset, lineNumber), value(value)
    {
    }
};

// aconst_null (1).
class AConstNull : public Instruction {
public:
    AConstNull(unsigned short opcode, int offset, unsigned short lineNumber)
        : Instruction(opcode, offset, lineNumber)
    {
    }
};

// Int constant: ICONST (256) for iconst_m1..iconst_5 and constants made by
// the passes; BIPush (16) and SIPush (17) are made through the same
// constructor. The stored signature is chosen from the value: the narrowest
// Java type that holds it, with "X" for 0 and 1 (may be boolean) and "Y" for
// 2 to 127 (may be char or byte).
class IConst : public ConstInstruction {
public:
    wxString signature;

    IConst(unsigned short opcode, int offset, unsigned short lineNumber, int value);

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;

    // The signature the constructor gives a value.
    static wxString SignatureForValue(int value);
};

// bipush (16).
class BIPush : public IConst {
public:
    BIPush(unsigned short opcode, int offset, unsigned short lineNumber, int value)
        : IConst(opcode, offset, lineNumber, value)
    {
    }
};

// sipush (17).
class SIPush : public IConst {
public:
    SIPush(unsigned short opcode, int offset, unsigned short lineNumber, int value)
        : IConst(opcode, offset, lineNumber, value)
    {
    }
};

// LCONST (257): long 0 or 1.
class LConst : public ConstInstruction {
public:
    LConst(unsigned short opcode, int offset, unsigned short lineNumber, int value)
        : ConstInstruction(opcode, offset, lineNumber, value)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// FCONST (258): float 0, 1 or 2.
class FConst : public ConstInstruction {
public:
    FConst(unsigned short opcode, int offset, unsigned short lineNumber, int value)
        : ConstInstruction(opcode, offset, lineNumber, value)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// DCONST (259): double 0 or 1.
class DConst : public ConstInstruction {
public:
    DConst(unsigned short opcode, int offset, unsigned short lineNumber, int value)
        : ConstInstruction(opcode, offset, lineNumber, value)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

#endif
