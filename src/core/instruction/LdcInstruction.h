#ifndef ZQ_CORE_INSTRUCTION_LDCINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_LDCINSTRUCTION_H

#include "core/instruction/IndexInstruction.h"

// Load of a constant-pool constant. Never created on its own.
class LdcInstruction : public IndexInstruction {
public:
    LdcInstruction(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : IndexInstruction(opcode, offset, lineNumber, index)
    {
    }
};

// ldc and ldc_w (both 18): `index` names an Integer, Float, String or Class
// constant; the type follows the constant's kind.
class Ldc : public LdcInstruction {
public:
    Ldc(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : LdcInstruction(opcode, offset, lineNumber, index)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// ldc2_w (20): `index` names a Long or Double constant.
class Ldc2W : public LdcInstruction {
public:
    Ldc2W(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : LdcInstruction(opcode, offset, lineNumber, index)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

#endif
