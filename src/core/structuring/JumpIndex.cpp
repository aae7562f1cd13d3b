// The collection of a list's jumps by target.
#include "core/structuring/JumpIndex.h"

#include "core/instruction/ChildSlots.h"
#include "core/util/Exception.h"

namespace JumpIndex {

namespace {

// The walk over a list and, as its coverage asks, the bodies and wrapped
// jumps of its statements; nested lists wait on a work list, so nesting
// costs no stack.
class Collector {
public:
    Collector(const Jumps::Coverage& coverage, long long low, long long high, List<Jumps::Jump>& jumps)
        : coverage(coverage), low(low), high(high), jumps(jumps), work(8)
    {
    }

    void Run(PtrList<Instruction>& list)
    {
        // Lists wait on a stack and are taken from its end, so a nested body is collected after
        // the list that found it; the order does not matter because the constructor sorts the
        // result.
        work.Add(&list);
        while (work.count > 0) {
            PtrList<Instruction>* current = work.Remove(work.count - 1);
            for (unsigned int i = 0; i < current->count; i++)
                Collect(current->items[i]);
        }
    }

private:
    const Jumps::Coverage& coverage;
    long long low;
    long long high;
    List<Jumps::Jump>& jumps;
    List<PtrList<Instruction>*> work;

    // Targets outside the clamped [low, high] are dropped here, and every entry starts live (gone
    // false).
    void Add(long long target, int source)
    {
        if (target >= low && target <= high)
            jumps.Add(Jumps::Jump{target, source, false});
    }

    void Collect(Instruction* statement)
    {
        if (statement == nullptr)
            return;
        // A plain jump records its own target and has no children to walk.
        if (IsJump(statement)) {
            Add(TargetOf(statement), statement->offset);
            return;
        }
        if (statement->opcode == Opcodes::TABLESWITCH || statement->opcode == Opcodes::LOOKUPSWITCH) {
            if (!coverage.tables)
                return;
            Switch* node = As<Switch>(statement);
            // Switch targets are relative to the table's own offset and are added in long long so
            // the sum cannot overflow: offset 100 with default 40 gives target 140.
            Add(static_cast<long long>(node->offset) + node->defaultOffset, node->offset);
            for (unsigned int k = 0; k < node->offsets.size; k++)
                Add(static_cast<long long>(node->offset) + node->offsets.items[k], node->offset);
            return;
        }
        // With no coverage beyond tables, or for a statement that is not structured, nothing more
        // is recorded.
        if ((!coverage.bodies && !coverage.exits && !coverage.wrapped) || !ChildSlots::IsStatement(statement->opcode))
            return;
        if (coverage.exits) {
            BranchInstruction* exit = dynamic_cast<BranchInstruction*>(statement);
            // A branch of 1 marks a built statement without an exit, so only other branches add
            // their target.
            if (exit != nullptr && exit->branch != 1)
                Add(exit->GetTarget(), statement->offset);
        }
        auto onSlot = [&](const ChildSlot& slot) {
            if (ChildSlots::IsBody(slot)) {
                if (coverage.bodies)
                    work.Add(slot.list);
            } else if (slot.kind == ChildSlot::FIELD && slot.role == ROLE_WRAPPED && *slot.field != nullptr) {
                // Wrapped jumps are collected at once rather than queued, since they are single
                // fields and not lists.
                if (coverage.wrapped)
                    Collect(*slot.field);
            }
            return true;
        };
        ChildSlots::ForEach(statement, onSlot);
    }
};

} // namespace

Jumps::Jumps(PtrList<Instruction>& list, const Coverage& coverage, long long low, long long high) : jumps(16)
{
    // Clamping to the int range keeps Add from admitting targets that ToOffset would reject.
    if (low < 0)
        low = 0;
    if (high > 0x7fffffffLL)
        high = 0x7fffffffLL;
    Collector(coverage, low, high, jumps).Run(list);
    // Sorting by target, then source, is what LowerBound, UpperBound and Remove rely on.
    std::sort(jumps.items, jumps.items + jumps.count, &Before);
}

int ToOffset(long long target)
{
    if (target < 0 || target > 0x7fffffffLL)
        throw new Exception(wxT("Jump target outside the code"));
    return static_cast<int>(target);
}

int BranchFrom(int offset, long long target)
{
    // The difference is taken in long long: offset 10 and target 4 give branch -6.
    long long branch = target - offset;
    if (branch < -0x80000000LL || branch > 0x7fffffffLL)
        throw new Exception(wxT("Jump target outside the code"));
    return static_cast<int>(branch);
}

} // namespace JumpIndex
