#ifndef ZQ_CORE_INSTRUCTION_INSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_INSTRUCTION_H

#include <wx/string.h>

class ConstantPool;
class LocalVariables;

// Root of a method's expression and statement trees. A node stands for one
// JVM instruction (it keeps the JVM opcode) or for a construct rebuilt from
// several instructions (one of the program's own opcode numbers). Every node
// owns its child nodes and deletes them with itself.
class Instruction {
public:
    unsigned short opcode;
    unsigned short lineNumber;
    int offset;

    Instruction(unsigned short opcode, int offset, unsigned short lineNumber)
        : opcode(opcode), lineNumber(lineNumber), offset(offset)
    {
    }
    Instruction(const Instruction&) = delete;
    Instruction& operator=(const Instruction&) = delete;

    virtual ~Instruction() {}

    // Type descriptor of the value the node yields; empty when it yields
    // nothing or its type cannot be determined. Either argument may be null.
    virtual wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
    {
        (void)constants;
        (void)localVariables;
        return wxString();
    }

    // Operator priority as an expression, 0 to 14, smaller binding tighter.
    virtual unsigned char GetPriority() const { return 0; }
};

#endif
