#ifndef ZQ_CORE_INSTRUCTION_FIELDINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_FIELDINSTRUCTION_H

#include "core/instruction/IndexInstruction.h"

// getstatic (178); OUTERCLASSTHIS (285) for the enclosing instance. `index`
// names a Fieldref; the type is the field's descriptor.
class GetStatic : public IndexInstruction {
public:
    GetStatic(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : IndexInstruction(opcode, offset, lineNumber, index)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// putstatic (179): stores `valueref` (owned).
class PutStatic : public GetStatic {
public:
    Instruction* valueref;

    PutStatic(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
              Instruction* valueref)
        : GetStatic(opcode, offset, lineNumber, index), valueref(valueref)
    {
    }
    ~PutStatic() override;
};

// getfield (180): reads the field of `objectref` (owned).
class GetField : public IndexInstruction {
public:
    Instruction* objectref;

    GetField(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
             Instruction* objectref)
        : IndexInstruction(opcode, offset, lineNumber, index), objectref(objectref)
    {
    }
    ~GetField() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// putfield (181): stores `valueref` (owned) into the field of `objectref`.
class PutField : public GetField {
public:
    Instruction* valueref;

    PutField(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
             Instruction* objectref, Instruction* valueref)
        : GetField(opcode, offset, lineNumber, index, objectref), valueref(valueref)
    {
    }
    ~PutField() override;
};

#endif
