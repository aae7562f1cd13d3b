#ifndef ZQ_CORE_INSTRUCTION_CHECKCAST_H
#define ZQ_CORE_INSTRUCTION_CHECKCAST_H

#include "core/instruction/IndexInstruction.h"

// checkcast (192): `objectref` (owned) cast to the Class at `index`.
// `genericIndex`, when not 0, is the Utf8 of a generic type signature whose
// erasure is that class: the cast is written with it.
class CheckCast : public IndexInstruction {
public:
    Instruction* objectref;
    unsigned int genericIndex;

    CheckCast(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
              Instruction* objectref)
        : IndexInstruction(opcode, offset, lineNumber, index), objectref(objectref), genericIndex(0)
    {
    }
    ~CheckCast() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
    unsigned char GetPriority() const override;
};

// instanceof (193): tests `objectref` (owned) against the Class at `index`.
class InstanceOf : public IndexInstruction {
public:
    Instruction* objectref;

    InstanceOf(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
               Instruction* objectref)
        : IndexInstruction(opcode, offset, lineNumber, index), objectref(objectref)
    {
    }
    ~InstanceOf() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
    unsigned char GetPriority() const override;
};

#endif
