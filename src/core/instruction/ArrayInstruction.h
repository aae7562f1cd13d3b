/*
 * Declares the tree nodes for array length, array reads and array writes. ArrayInstruction holds
 * the array operand, ArrayLoadInstruction adds an index and an element descriptor, and
 * ArrayStoreInstruction derives from the load and adds the stored value, so a store's array and
 * index are the load's own fields. AALoad and AAStore pass an empty signature and override
 * GetReturnedSignature to take the element type from the array's type. Each level's destructor
 * deletes only the child that level adds, and the chained base destructors free the rest.
 */
#ifndef ZQ_CORE_INSTRUCTION_ARRAYINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_ARRAYINSTRUCTION_H

#include "core/instruction/Instruction.h"
#include "core/instruction/Opcodes.h"

// Node on an array: `arrayref` (owned) is the array. Never created on its own.
class ArrayInstruction : public Instruction {
public:
    // Owned by the node and deleted through DeleteTree in ~ArrayInstruction, so subclasses must
    // not delete it again.
    Instruction* arrayref;

    ArrayInstruction(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* arrayref)
        : Instruction(opcode, offset, lineNumber), arrayref(arrayref)
    {
    }
    ~ArrayInstruction() override;
};

// arraylength (190).
class ArrayLength : public ArrayInstruction {
public:
    // Its GetReturnedSignature always answers the int descriptor, whatever the array is.
    ArrayLength(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* arrayref)
        : ArrayInstruction(opcode, offset, lineNumber, arrayref)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// ARRAYLOAD (271): arrayref[indexref]; `signature` is the element type.
class ArrayLoadInstruction : public ArrayInstruction {
public:
    // Element descriptor given at construction; it is left empty for AALoad and AAStore, whose
    // type is derived from the array instead.
    wxString signature;
    // Owned and deleted in ~ArrayLoadInstruction; a store's index lives here too.
    Instruction* indexref;

    ArrayLoadInstruction(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* arrayref,
                         Instruction* indexref, const wxString& signature)
        : ArrayInstruction(opcode, offset, lineNumber, arrayref), signature(signature), indexref(indexref)
    {
    }
    ~ArrayLoadInstruction() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// aaload (271): the element type is read from the array's type.
class AALoad : public ArrayLoadInstruction {
public:
    AALoad(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* arrayref, Instruction* indexref)
        : ArrayLoadInstruction(opcode, offset, lineNumber, arrayref, indexref, wxString())
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// ARRAYSTORE (272): arrayref[indexref] = valueref, with the element type in
// `signature`; aastore keeps 83 (see AAStore).
class ArrayStoreInstruction : public ArrayLoadInstruction {
public:
    // Owned; ~ArrayStoreInstruction deletes only this, and the base destructors then free indexref
    // and arrayref.
    Instruction* valueref;

    // aastore (83) with an empty signature.
    ArrayStoreInstruction(int offset, unsigned short lineNumber, Instruction* arrayref, Instruction* indexref,
                          Instruction* valueref)
        : ArrayLoadInstruction(Opcodes::AASTORE, offset, lineNumber, arrayref, indexref, wxString()), valueref(valueref)
    {
    }
    // General constructor for typed stores, with the opcode and the element descriptor given by
    // the caller.
    ArrayStoreInstruction(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* arrayref,
                          Instruction* indexref, Instruction* valueref, const wxString& signature)
        : ArrayLoadInstruction(opcode, offset, lineNumber, arrayref, indexref, signature), valueref(valueref)
    {
    }
    ~ArrayStoreInstruction() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// aastore (83): the element type is read from the array's type.
class AAStore : public ArrayStoreInstruction {
public:
    // Uses the opcode-less base constructor, so the node gets AASTORE; the next constructor takes
    // any opcode with an empty signature.
    AAStore(int offset, unsigned short lineNumber, Instruction* arrayref, Instruction* indexref,
            Instruction* valueref)
        : ArrayStoreInstruction(offset, lineNumber, arrayref, indexref, valueref)
    {
    }
    AAStore(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* arrayref,
            Instruction* indexref, Instruction* valueref)
        : ArrayStoreInstruction(opcode, offset, lineNumber, arrayref, indexref, valueref, wxString())
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

#endif
