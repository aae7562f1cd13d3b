/*
 * Declares the statement nodes for returning with or without a value, throwing, entering and
 * leaving a monitor, and asserting. Every class except Return holds raw pointers to child trees it
 * owns, and the matching destructors delete them, so a caller hands a child to one node only and
 * must not free it afterwards. Only AThrow overrides GetReturnedSignature, giving the thrown
 * value's type.
 */
#ifndef ZQ_CORE_INSTRUCTION_RETURNINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_RETURNINSTRUCTION_H

#include "core/instruction/Instruction.h"

// return (177).
class Return : public Instruction {
public:
    // Return holds no child, so it needs no destructor of its own.
    Return(unsigned short opcode, int offset, unsigned short lineNumber) : Instruction(opcode, offset, lineNumber) {}
};

// VALUERETURN (273): ireturn to areturn of `valueref` (owned).
class ReturnInstruction : public Instruction {
public:
    Instruction* valueref;

    // The opcode is stored as given, so the caller supplies VALUERETURN or another number.
    ReturnInstruction(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* valueref)
        : Instruction(opcode, offset, lineNumber), valueref(valueref)
    {
    }
    ~ReturnInstruction() override;
};

// athrow (191) of `value` (owned).
class AThrow : public Instruction {
public:
    // The thrown expression, also the source of the node's type.
    Instruction* value;

    AThrow(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* value)
        : Instruction(opcode, offset, lineNumber), value(value)
    {
    }
    ~AThrow() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// monitorenter (194) on `objectref` (owned).
class MonitorEnter : public Instruction {
public:
    Instruction* objectref;

    MonitorEnter(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* objectref)
        : Instruction(opcode, offset, lineNumber), objectref(objectref)
    {
    }
    ~MonitorEnter() override;
};

// monitorexit (195) on `objectref` (owned).
class MonitorExit : public Instruction {
public:
    Instruction* objectref;

    MonitorExit(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* objectref)
        : Instruction(opcode, offset, lineNumber), objectref(objectref)
    {
    }
    ~MonitorExit() override;
};

// ASSERT (286): assert test : msg; both owned, `msg` null when absent.
class AssertInstruction : public Instruction {
public:
    Instruction* test;
    Instruction* msg;

    AssertInstruction(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* test,
                      Instruction* msg)
        : Instruction(opcode, offset, lineNumber), test(test), msg(msg)
    {
    }
    ~AssertInstruction() override;
};

#endif
