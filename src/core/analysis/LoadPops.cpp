// Discarded plain loads.
#include "core/analysis/ClassAnalysis.h"

#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"

namespace {

bool IsPlainLoad(const Instruction* node)
{
    if (node == nullptr)
        return false;
    switch (node->opcode) {
    case Opcodes::ILOAD:
    case Opcodes::ALOAD:
    case Opcodes::LOAD:
    case Opcodes::GETSTATIC:
    case Opcodes::GETFIELD:
    case Opcodes::OUTERCLASSTHIS:
        return true;
    default:
        return false;
    }
}

} // namespace

// pop(x), pop(this.f), pop(C.f)  (a value read and thrown away)
//   -> nothing; pops of calls, assignments and arithmetic stay
void ClassAnalysis::RemovePopsOfLoads(PtrList<Instruction>& statements)
{
    // The pops' slots are emptied and the gaps closed once, so that a method
    // made of such pops costs linear time.
    CompactOnExit<Instruction> compact(statements);
    for (unsigned int i = 0; i < statements.count; i++) {
        Instruction* statement = statements.items[i];
        if (statement != nullptr && statement->opcode == Opcodes::POP && IsPlainLoad(As<Pop>(statement)->objectref)) {
            statements.items[i] = nullptr;
            Instruction::DeleteTree(statement);
        }
    }
}
