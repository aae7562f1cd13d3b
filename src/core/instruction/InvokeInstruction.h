#ifndef ZQ_CORE_INSTRUCTION_INVOKEINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_INVOKEINSTRUCTION_H

#include <wx/arrstr.h>

#include "core/instruction/IndexInstruction.h"

// Method call: `index` names a Methodref or InterfaceMethodref, `args` holds
// the arguments in source order (owned). The type is the returned descriptor
// cached in that constant by the analysis. `typeArgumentsIndex`, when not
// 0, is the Utf8 of the explicit type arguments of a generic method's call,
// their signatures one after the other ("Ljava/lang/String;TV;"). Never
// created on its own.
class InvokeInstruction : public IndexInstruction {
public:
    PtrList<Instruction> args;
    unsigned int typeArgumentsIndex;

    InvokeInstruction(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : IndexInstruction(opcode, offset, lineNumber, index), typeArgumentsIndex(0)
    {
    }
    ~InvokeInstruction() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;

    // The parameter descriptors cached in the method constant at `index`
    // (owned by the pool); null without pool. An index beyond the pool throws
    // OutOfBoundException, as does an entry that is not a method constant.
    wxArrayString* GetParameterSignatures(ConstantPool* constants);
};

// Call on a receiver, `objectref` (owned). Never created on its own.
class InvokeNoStaticInstruction : public InvokeInstruction {
public:
    Instruction* objectref;

    InvokeNoStaticInstruction(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
                              Instruction* objectref)
        : InvokeInstruction(opcode, offset, lineNumber, index), objectref(objectref)
    {
    }
    ~InvokeNoStaticInstruction() override;
};

// invokevirtual (182).
class Invokevirtual : public InvokeNoStaticInstruction {
public:
    Invokevirtual(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
                  Instruction* objectref)
        : InvokeNoStaticInstruction(opcode, offset, lineNumber, index, objectref)
    {
    }
};

// invokespecial (183).
class Invokespecial : public InvokeNoStaticInstruction {
public:
    Invokespecial(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
                  Instruction* objectref)
        : InvokeNoStaticInstruction(opcode, offset, lineNumber, index, objectref)
    {
    }
};

// invokeinterface (185).
class Invokeinterface : public InvokeNoStaticInstruction {
public:
    Invokeinterface(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
                    Instruction* objectref)
        : InvokeNoStaticInstruction(opcode, offset, lineNumber, index, objectref)
    {
    }
};

// invokestatic (184).
class Invokestatic : public InvokeInstruction {
public:
    Invokestatic(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : InvokeInstruction(opcode, offset, lineNumber, index)
    {
    }
};

// INVOKENEW (274): object creation with its constructor call; `index` names
// the constructor's Methodref, `args` are the constructor arguments.
class InvokeNew : public InvokeInstruction {
public:
    InvokeNew(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : InvokeInstruction(opcode, offset, lineNumber, index)
    {
    }
};

#endif
