#ifndef ZQ_CORE_INSTRUCTION_LOADINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_LOADINSTRUCTION_H

#include "core/instruction/IndexInstruction.h"

// Load of a local variable; `index` is the slot. LOAD (268) for lload,
// fload and dload with the stored signature "J", "F" or "D"; also 21 with
// "I" for a wide iload.
class LoadInstruction : public IndexInstruction {
public:
    wxString signature;

    LoadInstruction(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
                    const wxString& signature)
        : IndexInstruction(opcode, offset, lineNumber, index), signature(signature)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// iload (21): typed by the local-variable entry in scope at the node's
// offset, unless that entry's type is still undecided.
class ILoad : public LoadInstruction {
public:
    ILoad(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : LoadInstruction(opcode, offset, lineNumber, index, wxString())
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// aload (25): typed like ILoad, falling back to java/lang/Object.
class ALoad : public LoadInstruction {
public:
    ALoad(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index)
        : LoadInstruction(opcode, offset, lineNumber, index, wxString())
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// EXCEPTIONLOAD (270): the caught exception at the start of a handler.
// `signatureIndex` is the Utf8 index of "L" + catch class + ";" (0 for a
// handler that catches everything); `index` is the catch variable's slot,
// 0xFFFFFFFF until the local-variable analysis settles it.
class ExceptionLoad : public IndexInstruction {
public:
    unsigned int signatureIndex;

    ExceptionLoad(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
                  unsigned int signatureIndex)
        : IndexInstruction(opcode, offset, lineNumber, index), signatureIndex(signatureIndex)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// RETURNADDRESSLOAD (279): the return address pushed at a jsr target.
class ReturnAddressLoad : public Instruction {
public:
    ReturnAddressLoad(unsigned short opcode, int offset, unsigned short lineNumber)
        : Instruction(opcode, offset, lineNumber)
    {
    }
};

#endif
