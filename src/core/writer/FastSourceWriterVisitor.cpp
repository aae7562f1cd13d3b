#include "core/writer/FastSourceWriterVisitor.h"

// Conditions and declarations come with the expression writer; until then
// every instruction goes to the base writer.
unsigned short FastSourceWriterVisitor::Visit(Instruction* instruction)
{
    return ByteCodeSourceWriterVisitor::Visit(instruction);
}
