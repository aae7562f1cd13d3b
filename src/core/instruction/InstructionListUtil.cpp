/*
 * Binary-search lookups by bytecode offset in a statement list, plus a scan for jumps into an
 * offset range; the lookups depend on the list being sorted by ascending offset.
 */
#include "core/instruction/InstructionListUtil.h"

#include "core/instruction/As.h"
#include "core/instruction/BranchInstruction.h"
#include "core/instruction/Opcodes.h"

int InstructionListUtil::GetIndexForOffset(const PtrList<Instruction>& list, int offset)
{
    int count = static_cast<int>(list.count);
    if (count == 0)
        return -1;
    if (list.Get(0)->offset >= offset)
        return 0;
    if (count == 1)
        return -1;
    if (list.Get(count - 1)->offset < offset)
        return -1;

    // Here list[0] lies below the target and list[count - 1] does not, so
    // the search ends on the first statement at or above the target.
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        if (list.Get(mid)->offset < offset) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            // mid is the answer only once the entry below it is still under the target: with
            // offsets 0, 3, 7, 9 and target 5, mid 1 moves lo to 2, then mid 2 (offset 7) sees
            // offset 3 below it and returns 2.
            if (hi < 0 || list.Get(hi)->offset < offset)
                return mid;
        }
    }
    return -1;
}

Instruction* InstructionListUtil::GetInstructionForOffset(const PtrList<Instruction>& list, int offset)
{
    int index = GetIndexForOffset(list, offset);
    return index < 0 ? nullptr : list.Get(index);
}

bool InstructionListUtil::CheckNoJumpToInterval(const PtrList<Instruction>& list, int from, int to, int low,
                                                int high)
{
    // A negative start would become a huge unsigned index in Get, so it is rejected first; a
    // negative or empty backward range returns true without a check.
    if (from < 0 && from < to)
        ThrowIndexOutOfBounds();
    for (int index = from; index < to; index++) {
        Instruction* instruction = list.Get(static_cast<unsigned int>(index));
        if (instruction == nullptr)
            continue;
        unsigned short opcode = instruction->opcode;
        // Only goto and the conditional branches, whose opcodes lie in the IF to IFXNULL range,
        // carry a target to test.
        if (opcode != Opcodes::GOTO && (opcode < Opcodes::IF || opcode > Opcodes::IFXNULL))
            continue;
        long long target = As<BranchInstruction>(instruction)->GetTarget();
        if (low < target && target <= high)
            return false;
    }
    return true;
}
