// Continue jumps wrapped as if-continue statements, and the region order
// under its second name.
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/Structuring.h"

int Structuring::CompareFastCodeExceptionRegions(const void* a, const void* b)
{
    return CompareFastCodeExceptions(a, b);
}

// if (c) goto t, with t in (low, high]   ->   if (c) continue;
// unless the next statement follows on the next line or is a return.
void Structuring::WrapContinueJumps(PtrList<Instruction>& list, int low, int high)
{
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement == nullptr)
            continue;
        switch (statement->opcode) {
        case Opcodes::IF:
        case Opcodes::IFCMP:
        case Opcodes::IFXNULL:
        case Opcodes::COMPLEXCONDITIONALBRANCH:
            break;
        default:
            continue;
        }
        long long target = As<BranchInstruction>(statement)->GetTarget();
        if (target <= low || target > high)
            continue;
        Instruction* next = i + 1 < list.count ? list.items[i + 1] : nullptr;
        if (next != nullptr
            && ((statement->lineNumber != 0 && next->lineNumber == statement->lineNumber + 1)
                || next->opcode == Opcodes::RETURN || next->opcode == Opcodes::VALUERETURN))
            continue;
        FastInstruction* wrapper =
            new FastInstruction(Opcodes::IFCONTINUE, statement->offset, statement->lineNumber, statement);
        list.items[i] = wrapper;
    }
}
