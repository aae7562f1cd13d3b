#ifndef ZQ_CORE_INSTRUCTION_CONDITIONALBRANCHINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_CONDITIONALBRANCHINSTRUCTION_H

#include "core/instruction/BranchInstruction.h"

// Conditional jump: `cmp` is a comparison code (Comparison.h) or, for a
// joined condition, its logical operator. Never created on its own.
class ConditionalBranchInstruction : public BranchInstruction {
public:
    unsigned char cmp;

    ConditionalBranchInstruction(unsigned short opcode, int offset, unsigned short lineNumber, int branch,
                                 unsigned char cmp)
        : BranchInstruction(opcode, offset, lineNumber, branch), cmp(cmp)
    {
    }
};

// IF (260): `value` compared with zero; IFXNULL (262): `value` compared with
// null. `value` is owned.
class IfInstruction : public ConditionalBranchInstruction {
public:
    Instruction* value;

    IfInstruction(unsigned short opcode, int offset, unsigned short lineNumber, int branch, unsigned char cmp,
                  Instruction* value)
        : ConditionalBranchInstruction(opcode, offset, lineNumber, branch, cmp), value(value)
    {
    }
    ~IfInstruction() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
    unsigned char GetPriority() const override;
};

// IFCMP (261): `value1` compared with `value2`, both owned.
class IfCmp : public ConditionalBranchInstruction {
public:
    Instruction* value1;
    Instruction* value2;

    IfCmp(unsigned short opcode, int offset, unsigned short lineNumber, int branch, unsigned char cmp,
          Instruction* value1, Instruction* value2)
        : ConditionalBranchInstruction(opcode, offset, lineNumber, branch, cmp), value1(value1), value2(value2)
    {
    }
    ~IfCmp() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
    unsigned char GetPriority() const override;
};

// COMPLEXCONDITIONALBRANCH (284): member conditions (owned, in source order)
// joined by the logical operator in `cmp` (LOGICAL_AND, LOGICAL_OR, or 1 while
// undecided). It jumps where its last member jumps, when the whole holds.
class ComplexConditionalBranchInstruction : public ConditionalBranchInstruction {
public:
    PtrList<Instruction> branches;

    ComplexConditionalBranchInstruction(unsigned short opcode, int offset, unsigned short lineNumber, int branch,
                                        unsigned char cmp)
        : ConditionalBranchInstruction(opcode, offset, lineNumber, branch, cmp)
    {
    }
    ~ComplexConditionalBranchInstruction() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
    unsigned char GetPriority() const override;
};

#endif
