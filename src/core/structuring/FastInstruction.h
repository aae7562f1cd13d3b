#ifndef ZQ_CORE_STRUCTURING_FASTINSTRUCTION_H
#define ZQ_CORE_STRUCTURING_FASTINSTRUCTION_H

#include "core/instruction/Instruction.h"

// DECLARATION (317): declaration of the local variable in slot `index`;
// `instruction` is the store that gives it its first value (istore, astore
// or the generic store), null for a bare declaration. Owned.
class FastDeclaration : public Instruction {
public:
    unsigned int index;
    Instruction* instruction;

    FastDeclaration(unsigned short opcode, int offset, unsigned short lineNumber, unsigned int index,
                    Instruction* instruction)
        : Instruction(opcode, offset, lineNumber), index(index), instruction(instruction)
    {
    }
    ~FastDeclaration() override;
};

// IFCONTINUE (308), IFBREAK (309), IFBREAKLABEL (310): wrap the conditional
// branch they replace; CONTINUE (311), BREAK (312): wrap nothing;
// BREAKLABEL (313): wraps the goto whose target names the label (a plain
// break when nothing is wrapped); CONTINUELABEL (321): continue to the label
// of the enclosing loop that the wrapped jump continues (a goto, or a
// conditional branch written as "if (condition) continue label;").
// `instruction` is owned.
class FastInstruction : public Instruction {
public:
    Instruction* instruction;
    // A labelled break's label number when it is not the wrapped jump's
    // target (the break names the label a loop has for its continues); -1
    // otherwise.
    long long label = -1;

    FastInstruction(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* instruction)
        : Instruction(opcode, offset, lineNumber), instruction(instruction)
    {
    }
    ~FastInstruction() override;
};

// LABEL (320): a label before the wrapped statement (owned). Its offset is
// the labelled jump target and the label's number; its line is the wrapped
// statement's. Typed like the wrapped statement.
class FastLabel : public Instruction {
public:
    Instruction* instruction;

    FastLabel(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* instruction)
        : Instruction(opcode, offset, lineNumber), instruction(instruction)
    {
    }
    ~FastLabel() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;
};

#endif
