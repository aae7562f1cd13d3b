#ifndef ZQ_CORE_INSTRUCTION_INSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_INSTRUCTION_H

#include <wx/string.h>

#include "core/util/Array.h"
#include "core/util/List.h"

class ConstantPool;
class LocalVariables;

// Root of a method's expression and statement trees. A node stands for one
// JVM instruction (it keeps the JVM opcode) or for a construct rebuilt from
// several instructions (one of the program's own opcode numbers, see
// Opcodes.h). Every node owns its child nodes and deletes them with itself.
//
// Trees built from a 64 KB method can be tens of thousands of levels deep,
// so destructors never delete a child directly: they hand it to DeleteTree,
// which deletes nested nodes from a work list instead of the call stack.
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

    // Deletes a node (null is ignored) with everything it owns, using a work
    // list rather than recursion: a node deleted while another deletion runs
    // on this thread is queued and deleted by the outermost call before it
    // returns. Same effect as `delete node`, which destructors route here.
    static void DeleteTree(Instruction* node);

    // Empties an owning list (last element first), deleting each element
    // through DeleteTree.
    static void DeleteAll(PtrList<Instruction>& list);
    static void DeleteAll(PtrArray<Instruction>& array);
};

#endif
