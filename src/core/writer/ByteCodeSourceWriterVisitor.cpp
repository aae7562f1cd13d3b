#include "core/writer/ByteCodeSourceWriterVisitor.h"

#include "core/instruction/Instruction.h"

// The per-opcode expression writer comes with the expression writer; until
// then an expression prints nothing and ends on its own line.
unsigned short ByteCodeSourceWriterVisitor::Visit(Instruction* instruction)
{
    return instruction != nullptr ? instruction->lineNumber : 0;
}
