#ifndef ZQ_CORE_INSTRUCTION_OPERATORINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_OPERATORINSTRUCTION_H

#include "core/instruction/Instruction.h"
#include "core/instruction/Opcodes.h"

// BINARYOPERATOR (267): value1 operator value2, both owned. Also the "<"
// node built for lcmp and the float and double compares (priority 6,
// signature "Z"). The priority is stored per node.
class BinaryOperatorInstruction : public Instruction {
public:
    unsigned char priority;
    wxString signature;
    wxString operator_;
    Instruction* value1;
    Instruction* value2;

    // Any opcode, empty signature (the int logical operators and the passes).
    BinaryOperatorInstruction(unsigned short opcode, int offset, unsigned short lineNumber, unsigned char priority,
                              const wxString& operatorText, Instruction* value1, Instruction* value2)
        : Instruction(opcode, offset, lineNumber), priority(priority), operator_(operatorText), value1(value1),
          value2(value2)
    {
    }
    // BINARYOPERATOR with its result type.
    BinaryOperatorInstruction(int offset, unsigned short lineNumber, unsigned char priority,
                              const wxString& signature, const wxString& operatorText, Instruction* value1,
                              Instruction* value2)
        : Instruction(Opcodes::BINARYOPERATOR, offset, lineNumber), priority(priority), signature(signature), operator_(operatorText),
          value1(value1), value2(value2)
    {
    }
    ~BinaryOperatorInstruction() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
    unsigned char GetPriority() const override { return priority; }
};

// iand, ior, ixor (267): typed by its operands, so that boolean operands keep
// their type; an int-constant operand defers to the other one.
class IBinaryOperatorInstruction : public BinaryOperatorInstruction {
public:
    IBinaryOperatorInstruction(unsigned short opcode, int offset, unsigned short lineNumber, unsigned char priority,
                               const wxString& operatorText, Instruction* value1, Instruction* value2)
        : BinaryOperatorInstruction(opcode, offset, lineNumber, priority, operatorText, value1, value2)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// ASSIGNMENT (265): value1 (the target) operator value2. The operator is "="
// with priority 14, or for a compound assignment the binary operator's text
// followed by "=" with that operator's priority.
class AssignmentInstruction : public BinaryOperatorInstruction {
public:
    AssignmentInstruction(unsigned short opcode, int offset, unsigned short lineNumber, unsigned char priority,
                          const wxString& operatorText, Instruction* value1, Instruction* value2)
        : BinaryOperatorInstruction(opcode, offset, lineNumber, priority, operatorText, value1, value2)
    {
    }

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

// UNARYOPERATOR (266): negation of `value` (owned); priority 2, operator "-".
class UnaryOperatorInstruction : public Instruction {
public:
    unsigned char priority;
    wxString signature;
    wxString operator_;
    Instruction* value;

    UnaryOperatorInstruction(int offset, unsigned short lineNumber, const wxString& signature, Instruction* value);
    ~UnaryOperatorInstruction() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
    unsigned char GetPriority() const override { return priority; }
};

#endif
