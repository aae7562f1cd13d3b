#ifndef ZQ_CORE_INSTRUCTION_STOREINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_STOREINSTRUCTION_H

#include "core/instruction/IndexInstruction.h"

// Store into a local variable; `index` is the slot, `valueref` the stored
// value (owned). STORE (269) for lstore, fstore and dstore with the stored
// signature "J", "F" or "D"; also 54 with "I" for a wide istore.
class StoreInstruction : public IndexInstruction {
public:
    wxString signature;
    Instruction* valueref;

    StoreInstruction(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
                     const wxString& signature, Instruction* valueref)
        : IndexInstruction(opcode, offset, lineNumber, index), signature(signature), valueref(valueref)
    {
    }
    ~StoreInstruction() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// istore (54): typed by its value.
class IStore : public StoreInstruction {
public:
    IStore(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index, Instruction* valueref)
        : StoreInstruction(opcode, offset, lineNumber, index, wxString(), valueref)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// astore (58): typed by its value.
class AStore : public StoreInstruction {
public:
    AStore(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index, Instruction* valueref)
        : StoreInstruction(opcode, offset, lineNumber, index, wxString(), valueref)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

#endif
