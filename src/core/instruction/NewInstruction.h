#ifndef ZQ_CORE_INSTRUCTION_NEWINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_NEWINSTRUCTION_H

#include "core/instruction/IndexInstruction.h"

// new (187): `index` names the Class.
class New : public IndexInstruction {
public:
    New(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : IndexInstruction(opcode, offset, lineNumber, index)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// newarray (188): primitive array of JVM type code `atype` (4 boolean to
// 11 long) and length `dimension` (owned).
class NewArray : public Instruction {
public:
    unsigned char atype;
    Instruction* dimension;

    NewArray(unsigned short opcode, int offset, unsigned short lineNumber, unsigned char atype,
             Instruction* dimension)
        : Instruction(opcode, offset, lineNumber), atype(atype), dimension(dimension)
    {
    }
    ~NewArray() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// anewarray (189): array of the Class at `index`, length `dimension` (owned).
class ANewArray : public IndexInstruction {
public:
    Instruction* dimension;

    ANewArray(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
              Instruction* dimension)
        : IndexInstruction(opcode, offset, lineNumber, index), dimension(dimension)
    {
    }
    ~ANewArray() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// multianewarray (197): `index` names the array Class; `dimensions` holds
// the dimension expressions (owned), the last dimension first.
class MultiANewArray : public IndexInstruction {
public:
    PtrArray<Instruction> dimensions;

    MultiANewArray(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : IndexInstruction(opcode, offset, lineNumber, index)
    {
    }
    ~MultiANewArray() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// INITARRAY (282), an initialiser without new, and NEWINITARRAY (283), an
// array creation with initialiser: `newArray` is the creation, `values` the
// initial values in order (both owned).
class InitArrayInstruction : public Instruction {
public:
    Instruction* newArray;
    PtrList<Instruction> values;

    InitArrayInstruction(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* newArray)
        : Instruction(opcode, offset, lineNumber), newArray(newArray)
    {
    }
    ~InitArrayInstruction() override;
};

#endif
