// Loops: while, do-while, endless and for loops rebuilt from backward jumps.
#include "core/structuring/Structuring.h"

#include <algorithm>
#include <memory>

#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/InstructionListUtil.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/JumpIndex.h"
#include "core/structuring/LoopParts.h"
#include "core/structuring/StatementPredicates.h"
#include "core/util/Exception.h"

namespace {

// The builders answer the index of the loop they made (the walk goes on
// before it), or -1 when their pattern does not apply. `targets` holds
// the list's jumps by target (coverage JumpIndex::Jumps::LOOPS), made
// on demand when null, so that the builders find the jumps into a range
// without scanning the list.
int BuildLoopClosedByBranch(const Structuring::MethodState& state, const ListContext& where,
                            const JumpIndex::Jumps* targets, PtrList<Instruction>& list,
                            unsigned int index);
int BuildLoopClosedByGoto(const Structuring::MethodState& state, const ListContext& where,
                          const JumpIndex::Jumps* targets, PtrList<Instruction>& list, unsigned int index,
                          int loopStart, int loopEnd);
int BuildLoopWithTopExit(const Structuring::MethodState& state, const ListContext& where,
                         const JumpIndex::Jumps* targets, PtrList<Instruction>& list, unsigned int index);
int BuildLoopFromBranchAndGoto(const Structuring::MethodState& state, const ListContext& where,
                               const JumpIndex::Jumps* targets, PtrList<Instruction>& list,
                               unsigned int index);
int BuildLoopRestartingTry(const Structuring::MethodState& state, const ListContext& where,
                           PtrList<Instruction>& list, unsigned int index);

using LoopParts::Held;

using StatementPredicates::BranchTo;
using StatementPredicates::IsConditionalJump;
using StatementPredicates::IsJump;

bool IsBlock(unsigned short opcode)
{
    return opcode == Opcodes::TRY || opcode == Opcodes::SYNCHRONIZED;
}

bool IsRawSwitch(unsigned short opcode)
{
    return opcode == Opcodes::TABLESWITCH || opcode == Opcodes::LOOKUPSWITCH;
}

long long TargetOf(Instruction* statement)
{
    return As<BranchInstruction>(statement)->GetTarget();
}

// Whether the default or a case of the jump table lands beyond `limit`.
bool SwitchReachesBeyond(Instruction* statement, long long limit)
{
    Switch* node = As<Switch>(statement);
    long long base = node->offset;
    if (base + node->defaultOffset > limit)
        return true;
    for (unsigned int k = 0; k < node->offsets.size; k++) {
        if (base + node->offsets.items[k] > limit)
            return true;
    }
    return false;
}

// Whether the default or a case of the jump table lands in (low, high].
bool SwitchReachesInto(Instruction* statement, long long low, long long high)
{
    Switch* node = As<Switch>(statement);
    long long base = node->offset;
    auto inside = [&](long long target) { return low < target && target <= high; };
    if (inside(base + node->defaultOffset))
        return true;
    for (unsigned int k = 0; k < node->offsets.size; k++) {
        if (inside(base + node->offsets.items[k]))
            return true;
    }
    return false;
}

// The index of the first statement below `end` whose offset is at least
// `offset`; `end` when there is none.
unsigned int FirstAtOrAfter(const PtrList<Instruction>& list, long long offset, unsigned int end)
{
    if (offset > 0x7fffffffLL)
        return end;
    int index = InstructionListUtil::GetIndexForOffset(list, offset < 0 ? -1 : static_cast<int>(offset));
    if (index < 0 || static_cast<unsigned int>(index) > end)
        return end;
    return static_cast<unsigned int>(index);
}

// Whether the offsets of the list rise (equal neighbours allowed) and no
// slot is empty.
bool OffsetsRise(const PtrList<Instruction>& list)
{
    for (unsigned int i = 0; i < list.count; i++) {
        if (list.items[i] == nullptr || (i > 0 && list.items[i]->offset < list.items[i - 1]->offset))
            return false;
    }
    return true;
}

// FirstAtOrAfter for a list whose offsets rise (OffsetsRise): the same
// index, found by going down from `end` in doubling steps and then by
// halves, so that a statement a few places below `end` costs a few probes
// rather than a search over the whole list.
unsigned int FirstAtOrAfterInRising(const PtrList<Instruction>& list, long long offset, unsigned int end)
{
    if (offset > 0x7fffffffLL)
        return end;
    long long wanted = offset < 0 ? -1 : offset;
    unsigned int limit = end < list.count ? end : list.count;
    // The first index below `limit` at or after the offset lies in
    // [low, high]; `high` is `limit` when there is none.
    unsigned int high = limit;
    unsigned int low = 0;
    for (unsigned int step = 1; high >= step; step *= 2) {
        unsigned int probe = high - step;
        if (list.items[probe]->offset < wanted) {
            low = probe + 1;
            break;
        }
        high = probe;
        if (step > 0x7fffffffu)
            break;
    }
    while (low < high) {
        unsigned int middle = low + (high - low) / 2;
        if (list.items[middle]->offset < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return low == limit ? end : low;
}

int OffsetBefore(const PtrList<Instruction>& list, unsigned int index, int otherwise)
{
    return index > 0 ? list.items[index - 1]->offset : otherwise;
}

Instruction* NewGoto(int offset, long long target)
{
    return new Goto(Opcodes::GOTO, offset, 0, static_cast<int>(target - offset));
}

bool HasRawSwitch(const PtrList<Instruction>& list)
{
    for (unsigned int i = 0; i < list.count; i++) {
        if (IsRawSwitch(list.items[i]->opcode))
            return true;
    }
    return false;
}

// Redirects the back jump at `index` (see NormalizeBackJump); `next` is the
// statement after it, null at the end. A goto that goes right after the
// jump is handed back in `after` for the caller to place; one that goes
// before the loop's body is inserted, and then the answer is true. `rising`:
// the offsets of the list rise (OffsetsRise), so that the searches may go
// down from the jump.
bool Normalize(PtrList<Instruction>& list, int beforeOffset, unsigned int index, Instruction* jump, bool switches,
               const Instruction* next, Held& after, bool rising)
{
    auto firstAtOrAfter = [&list, rising](long long offset, unsigned int end) {
        return rising ? FirstAtOrAfterInRising(list, offset, end) : FirstAtOrAfter(list, offset, end);
    };
    if (index >= list.count || list.items[index] != jump || !IsJump(jump->opcode))
        return false;
    BranchInstruction* back = As<BranchInstruction>(jump);
    long long target = back->GetTarget();
    if (back->branch >= 0 || target <= beforeOffset)
        return false;
    // s: the statement that starts at the target, the test of a loop whose
    // body lies before it.
    unsigned int s = firstAtOrAfter(target, index);
    if (s >= index || !IsConditionalJump(list.items[s]->opcode))
        return false;
    BranchInstruction* test = As<BranchInstruction>(list.items[s]);
    long long testTarget = test->GetTarget();
    if (test->branch >= 0 || testTarget <= beforeOffset)
        return false;
    unsigned int s2 = firstAtOrAfter(testTarget, s);
    if (s2 >= s)
        return false;
    // A jump table inside the region that leaves it keeps the shape as it is.
    if (switches) {
        for (unsigned int k = s + 1; k < index; k++) {
            if (IsRawSwitch(list.items[k]->opcode) && SwitchReachesBeyond(list.items[k], jump->offset))
                return false;
        }
        for (unsigned int k = 0; k < s; k++) {
            if (IsRawSwitch(list.items[k]->opcode) && SwitchReachesBeyond(list.items[k], test->offset))
                return false;
        }
    }

    if (jump->opcode == Opcodes::GOTO) {
        // goto T  ->  goto T; T': goto T2, with the test jumping to T'.
        int newOffset = jump->offset + 1;
        if (next != nullptr && next->offset <= newOffset)
            return false;
        after.reset(NewGoto(newOffset, testTarget));
        test->branch = newOffset - test->offset;
        return false;
    }
    Instruction* start = list.items[s2];
    if (start->opcode == Opcodes::GOTO && TargetOf(start) == testTarget) {
        back->branch = static_cast<int>(testTarget - jump->offset);
        return false;
    }
    // if (c) goto T  ->  T2-1: goto T before the body, the jump going there;
    // only where that offset lies strictly between two statements.
    // The goto sits after the statement before the body, which must not run
    // on into it: that statement is the jump that enters the loop at its test.
    long long newOffset = testTarget - 1;
    if (s2 == 0 || list.items[s2 - 1]->offset >= newOffset || list.items[s2 - 1]->opcode != Opcodes::GOTO)
        return false;
    Held inserted(NewGoto(static_cast<int>(newOffset), target));
    list.Insert(s2, inserted.get());
    inserted.release();
    back->branch = static_cast<int>(newOffset - jump->offset);
    return true;
}

// Normalises the back jumps of the list, from the last to the first. In a
// list whose offsets rise the statements the walk has passed wait on a stack
// (the nearest last), so that a goto placed after a jump costs nothing
// however long the list is, and one placed before a loop's body moves only
// the statements from there to the jump: the searches by halves then find
// the same statements in the part before the walk as in the whole list. Any
// other list is normalised in place.
void NormalizeBackJumps(PtrList<Instruction>& list, int beforeOffset, bool switches)
{
    bool rising = true;
    for (unsigned int i = 1; i < list.count && rising; i++)
        rising = list.items[i]->offset >= list.items[i - 1]->offset;
    if (!rising) {
        for (unsigned int i = list.count; i-- > 0;) {
            Instruction* statement = list.items[i];
            if (!IsJump(statement->opcode))
                continue;
            Held after;
            Instruction* next = i + 1 < list.count ? list.items[i + 1] : nullptr;
            bool moved = Normalize(list, beforeOffset, i, statement, switches, next, after, false);
            if (after) {
                list.Insert(i + 1, after.get());
                after.release();
            }
            // A goto inserted before the body moved the jump up by one: the
            // walk goes on at the same position, which now holds the
            // statement before the jump.
            if (moved)
                i++;
        }
        return;
    }
    PtrList<Instruction> passed(list.count);
    auto putBack = [&]() {
        while (passed.count > 0)
            list.Add(passed.Remove(passed.count - 1));
    };
    try {
        while (list.count > 0) {
            Instruction* statement = list.items[list.count - 1];
            if (IsJump(statement->opcode)) {
                Held after;
                Instruction* next = passed.count > 0 ? passed.items[passed.count - 1] : nullptr;
                Normalize(list, beforeOffset, list.count - 1, statement, switches, next, after, true);
                if (after) {
                    passed.Add(after.get());
                    after.release();
                }
            }
            // The jump is still the last statement before the walk, also
            // when a goto went before its loop's body.
            passed.Add(list.Remove(list.count - 1));
        }
    } catch (...) {
        putBack();
        throw;
    }
    putBack();
}

// The statements a for header can hold; anything else is no candidate.
Instruction* HeaderCandidate(Instruction* statement)
{
    if (statement == nullptr)
        return nullptr;
    switch (statement->opcode) {
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
    case Opcodes::PUTSTATIC:
    case Opcodes::PUTFIELD:
    case Opcodes::ARRAYSTORE:
    case Opcodes::AASTORE:
    case Opcodes::ASSIGNMENT:
    case Opcodes::IINC:
    case Opcodes::PREINCREMENT:
    case Opcodes::POSTINCREMENT:
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKESTATIC:
    case Opcodes::INVOKEINTERFACE:
    case Opcodes::INVOKENEW:
        return statement;
    default:
        return nullptr;
    }
}

// The init candidate joins a loop only when nothing jumps in between it and
// the loop start, or it would not run on every entry: no jump lands in
// (init, loopStart] but the closing jump and the body's jumps to the loop
// start itself (its continues).
Instruction* InitCandidate(const JumpIndex::Jumps& targets, PtrList<Instruction>& list, unsigned int index,
                           long long loopStart, int closingOffset)
{
    Instruction* init = index < list.count ? HeaderCandidate(list.items[index]) : nullptr;
    if (init == nullptr)
        return nullptr;
    for (const JumpIndex::Jumps::Jump* at = targets.LowerBound(static_cast<long long>(init->offset) + 1);
         at != targets.end() && at->target <= loopStart; at++) {
        int source = at->source;
        if (source == closingOffset)
            continue;
        if (at->target == loopStart && source >= loopStart && source < closingOffset)
            continue;
        return nullptr;
    }
    return init;
}

// Whether a jump from outside the loop [loopStart, testOffset] lands on the
// test, in (low, testOffset], besides the entry jump at entrySource.
bool EntersTestPastInit(const JumpIndex::Jumps& targets, long long low, int testOffset, long long loopStart,
                        int entrySource)
{
    for (const JumpIndex::Jumps::Jump* at = targets.LowerBound(low + 1);
         at != targets.end() && at->target <= testOffset; at++) {
        if (at->source == entrySource)
            continue;
        if (at->source >= loopStart && at->source <= testOffset)
            continue;
        return true;
    }
    return false;
}

// The entry jump of a loop: the nearest statement before `end` (a jump or a
// block) that lands in (low, high]; -1 when there is none.
int FindEntry(const JumpIndex::Jumps& targets, PtrList<Instruction>& list, unsigned int end, long long low,
              long long high, long long limit)
{
    int best = -1;
    typedef JumpIndex::Jumps::Jump Jump;
    for (const Jump* first = targets.LowerBound(low + 1); first != targets.end() && first->target <= high;) {
        // The jumps to one target, by ascending source.
        const Jump* last = targets.UpperBound(first->target);
        // The last source below the limit that still stands before the body.
        const Jump* past =
            std::lower_bound(first, last, limit, [](const Jump& j, long long v) { return j.source < v; });
        for (const Jump* at = past; at-- > first;) {
            int index = InstructionListUtil::GetIndexForOffset(list, at->source);
            if (index < 0 || index <= best)
                break;
            if (static_cast<unsigned int>(index) >= end)
                continue;
            Instruction* candidate = list.items[index];
            if (candidate->offset != at->source || (!IsJump(candidate->opcode) && !IsBlock(candidate->opcode)))
                continue;
            long long candidateTarget = TargetOf(candidate);
            if (low < candidateTarget && candidateTarget <= high) {
                best = index;
                break;
            }
        }
        first = last;
    }
    return best;
}

void SetContinue(FastList* loop, int low, int high)
{
    loop->continueLow = low;
    loop->continueHigh = high;
}

// The largest offset of a statement in the tree: a try carries the end of
// its protected range, and its handlers come after it.
// A return or a throw: the statement cannot complete normally.
bool IsExitStatement(const Instruction* statement)
{
    unsigned short op = statement->opcode;
    return op == Opcodes::RETURN || op == Opcodes::VALUERETURN || op == Opcodes::ATHROW;
}

// Whether a statement of [from, to) of the list, or a statement nested in
// them, jumps to a target in (low, high]. A switch not yet built counts when
// it reaches past low.
bool JumpsIntoRange(PtrList<Instruction>& list, unsigned int from, unsigned int to, int low, int high)
{
    struct Range {
        PtrList<Instruction>* list;
        unsigned int from;
        unsigned int to;
    };
    List<Range> work(8);
    work.Add(Range{&list, from, to});
    while (work.count > 0) {
        Range range = work.Remove(work.count - 1);
        for (unsigned int i = range.from; i < range.to; i++) {
            Instruction* statement = range.list->items[i];
            if (statement == nullptr)
                continue;
            unsigned short op = statement->opcode;
            if (IsJump(op)) {
                long long target = TargetOf(statement);
                if (target > low && target <= high)
                    return true;
            } else if (IsRawSwitch(op)) {
                if (SwitchReachesBeyond(statement, low))
                    return true;
            } else if (op == Opcodes::TRY || op == Opcodes::SYNCHRONIZED ||
                       (op >= Opcodes::WHILE && op <= Opcodes::FOREACH)) {
                // Blocks and loops: their bodies are searched.
                ChildSlots::ForEachBody(statement, [&work](PtrList<Instruction>& body, ChildRole) {
                    work.Add(Range{&body, 0, body.count});
                    return true;
                });
            } else if (op >= Opcodes::WHILE && op <= Opcodes::LABEL) {
                // Any other built statement: its jumps are not looked at.
                return true;
            }
        }
    }
    return false;
}

int LastOffsetIn(Instruction* statement)
{
    int last = statement->offset;
    List<PtrList<Instruction>*> work(4);
    LoopParts::AddBodies(statement, work);
    while (work.count > 0) {
        PtrList<Instruction>* body = work.Remove(work.count - 1);
        for (unsigned int i = 0; i < body->count; i++) {
            Instruction* inner = body->items[i];
            if (inner == nullptr)
                continue;
            last = std::max(last, inner->offset);
            LoopParts::AddBodies(inner, work);
        }
    }
    return last;
}

// Whether a jump of the body, or of a block in it, lands on `target`.
bool JumpsTo(PtrList<Instruction>& body, long long target)
{
    List<PtrList<Instruction>*> work(4);
    work.Add(&body);
    while (work.count > 0) {
        PtrList<Instruction>* current = work.Remove(work.count - 1);
        for (unsigned int i = 0; i < current->count; i++) {
            Instruction* statement = current->items[i];
            if (statement == nullptr)
                continue;
            if (IsJump(statement->opcode) && TargetOf(statement) == target)
                return true;
            LoopParts::AddBodies(statement, work);
        }
    }
    return false;
}

// The offset right after a conditional jump whose bytecode still jumps
// where the statement does (no goto after it was folded into it); -1 when
// that is not certain.
long long FallThroughOf(Method* method, Instruction* jump)
{
    unsigned short kind = jump->opcode;
    if (method == nullptr || method->code == nullptr ||
        (kind != Opcodes::IF && kind != Opcodes::IFCMP && kind != Opcodes::IFXNULL))
        return -1;
    const Array<unsigned char>& code = *method->code;
    long long at = jump->offset;
    if (at < 0 || at + 2 >= static_cast<long long>(code.size))
        return -1;
    unsigned char op = code.items[at];
    if (!((op >= Opcodes::IFEQ && op <= Opcodes::IF_ACMPNE) || op == Opcodes::IFNULL || op == Opcodes::IFNONNULL))
        return -1;
    long long raw = static_cast<short>((code.items[at + 1] << 8) | code.items[at + 2]);
    if (at + raw != TargetOf(jump))
        return -1;
    return at + 3;
}

// Analyses the loop's body once the loop sits in the list (so that a throw
// leaves every statement owned by the list).
void AnalyzeBody(const Structuring::MethodState& state, PtrList<Instruction>& body, const ListContext& inner)
{
    if (body.count == 0)
        return;
    Structuring::AnalyzeList(state, body, inner);
}

// Puts the loop at `position` in the list: over `replaced` (deleted) when
// given, else inserted; then moves the body into it.
void PlaceLoop(PtrList<Instruction>& list, unsigned int position, Instruction* replaced, FastList* loop,
               PtrList<Instruction>& body)
{
    Held holder(loop);
    if (replaced != nullptr) {
        list.items[position] = holder.release();
        Instruction::DeleteTree(replaced);
    } else {
        list.Insert(position, loop);
        holder.release();
    }
    body.MoveAllTo(loop->instructions);
}

// The builders' index of the list's jumps: the walk's, or one made for
// this call.
class TargetsFor {
public:
    TargetsFor(const JumpIndex::Jumps* given, PtrList<Instruction>& list) : targets(given)
    {
        if (targets == nullptr) {
            local.reset(new JumpIndex::Jumps(list, JumpIndex::Jumps::LOOPS));
            targets = local.get();
        }
    }
    const JumpIndex::Jumps& operator*() const { return *targets; }

private:
    std::unique_ptr<JumpIndex::Jumps> local;
    const JumpIndex::Jumps* targets;
};

// The smallest target of a jump of the list's statements [from, to), or of
// a block nested in them, that lands in (where.beforeOffset, limit) and
// continues no enclosing loop; -1 when there is none. `certain` turns false
// when a statement there may hold such a jump that is not looked at (a loop
// already built, a jump table, another built statement). `work` is the
// caller's scratch list for the nested blocks, so that a region grown step
// by step allocates it once.
long long EarliestTargetBelow(PtrList<Instruction>& list, unsigned int from, unsigned int to,
                              const ListContext& where, long long limit, bool& certain,
                              List<PtrList<Instruction>*>& work)
{
    long long earliest = -1;
    work.Clear();
    auto scan = [&](PtrList<Instruction>& body, unsigned int low, unsigned int high) {
        for (unsigned int k = low; k < high && certain; k++) {
            Instruction* statement = body.items[k];
            if (statement == nullptr)
                continue;
            unsigned short op = statement->opcode;
            if (IsJump(op)) {
                long long target = TargetOf(statement);
                if (target > where.beforeOffset && target < limit && !where.Continues(target) &&
                    (earliest < 0 || target < earliest))
                    earliest = target;
            } else if (IsRawSwitch(op)) {
                if (SwitchReachesInto(statement, where.beforeOffset, limit - 1))
                    certain = false;
            } else if (IsBlock(op)) {
                ChildSlots::ForEachBody(statement, [&work](PtrList<Instruction>& nested, ChildRole) {
                    work.Add(&nested);
                    return true;
                });
            } else if (ChildSlots::IsStatement(op)) {
                certain = false;
            }
        }
    };
    scan(list, from, to);
    while (work.count > 0 && certain) {
        PtrList<Instruction>* body = work.Remove(work.count - 1);
        scan(*body, 0, body->count);
    }
    return earliest;
}

// Whether the statement starts at the target: no node of its tree has an
// offset below it (the statement's own offset is its last instruction's).
bool StartsAt(Instruction* statement, long long target)
{
    TreeWalk walk(statement);
    TreeWalk::Entry node;
    auto all = [](const ChildSlot&) { return true; };
    while (walk.Pop(node)) {
        Instruction* current = *node.slot;
        if (current == nullptr)
            continue;
        if (current->offset >= 0 && current->offset < target)
            return false;
        walk.PushChildren(node, all);
    }
    return true;
}

// An enclosing loop with no back jump of its own, closed only by the jumps
// of the loops it holds to its start (the labelled continues of an inner
// endless loop, or an inner loop's exit to the outer loop's test):
//   T: a; L: b; if (c) goto T; d; goto L; next
//   -> T: a; L: b; if (c) goto T; d; goto L; goto T; next
// The region ends with the back jump at `index` when it is a goto, or with
// the statement after a conditional one when that cannot complete normally
// (ecj's `if (c) goto L; return x;`). The added goto comes right after it:
// nothing runs on into it, so the list means the same, and it closes the
// loop from T, which is built first with the inner loop in its body. T is
// the earliest statement that the jumps of the region reach, the region
// growing from the inner loop's start while they reach further up; no jump
// from outside the region may land inside it past T. Answers the index of
// the added goto, 0 when nothing changed.
unsigned int CloseEnclosingLoop(PtrList<Instruction>& list, const ListContext& where, unsigned int index)
{
    Instruction* jump = list.items[index];
    unsigned int last = index;
    if (jump->opcode != Opcodes::GOTO) {
        if (index + 1 >= list.count)
            return 0;
        Instruction* tail = list.items[index + 1];
        if (!IsExitStatement(tail) && tail->opcode != Opcodes::GOTO)
            return 0;
        last = index + 1;
    }
    unsigned int start = FirstAtOrAfter(list, TargetOf(jump), index);
    if (start >= index)
        return 0;
    unsigned int head = start;
    long long loopStart = TargetOf(jump);
    bool certain = true;
    // Once the region has grown by a sixteenth of the list, and when the
    // offsets of the list rise, the next statements are searched for down
    // from the head (the same statements as by halves over the whole list):
    // a region that grows statement by statement over a long list then
    // costs a few probes a step. The list does not change while it grows.
    unsigned int steps = 0;
    enum { UNKNOWN, RISING, OTHER } order = UNKNOWN;
    List<PtrList<Instruction>*> work(8);
    // Each step scans only the statements the region gained: a target of
    // the earlier ones lies at or past the new head.
    for (unsigned int to = last + 1;;) {
        long long target = EarliestTargetBelow(list, head, to, where, loopStart, certain, work);
        if (!certain)
            return 0;
        if (target < 0)
            break;
        // Only a jump to the start of a statement of this list closes a loop
        // here.
        if (order == UNKNOWN && ++steps > list.count / 16)
            order = OffsetsRise(list) ? RISING : OTHER;
        unsigned int found = order == RISING ? FirstAtOrAfterInRising(list, target, head)
                                             : FirstAtOrAfter(list, target, head);
        if (found >= head || !StartsAt(list.items[found], target))
            return 0;
        to = head;
        head = found;
        loopStart = target;
    }
    if (head == start)
        return 0;
    // A goto, return or throw right after the region that a jump from it
    // lands on (an inner loop's exit: `for (...) { ... continue outer; }
    // break;`) belongs to the enclosing loop's body, before the added goto:
    // left out, the inner loop, whose exit lies past the added goto, would
    // take that goto into its own body. One that only the enclosing loop's
    // own test at its start reaches is where that loop exits to and stays
    // after it (`while (c) { while (d) { ... } } return;` with the inner
    // loop's exit jumping to c), unless it starts right at the offset the
    // added goto takes (the region ends in a one-byte return): the test's
    // jump would then land on the added goto.
    Instruction* top = list.items[head];
    unsigned int inner = IsJump(top->opcode) && top->opcode != Opcodes::GOTO ? head + 1 : head;
    while (last + 1 < list.count) {
        Instruction* after = list.items[last + 1];
        if (!IsExitStatement(after) && after->opcode != Opcodes::GOTO)
            break;
        int end = list.items[last]->offset;
        if (!JumpsIntoRange(list, inner, last + 1, end, after->offset) &&
            !(inner > head && JumpsIntoRange(list, head, inner, end, after->offset) && !StartsAt(after, end + 2)))
            break;
        last++;
    }
    int high = list.items[last]->offset;
    int newOffset = high + 1;
    Instruction* next = last + 1 < list.count ? list.items[last + 1] : nullptr;
    // At the end of a loop's body whose own closing goto was added right
    // after the same statement (an outer loop closed the same way), the new
    // goto shares that offset: nothing jumps there, and the body runs on to
    // it as to its loop's end.
    if ((next != nullptr && next->offset <= newOffset) ||
        (next == nullptr && where.afterOffset >= 0 && where.afterOffset < newOffset) ||
        (next == nullptr && where.afterOffset == newOffset && !where.EndsAtLoopEnd()))
        return 0;
    int low = static_cast<int>(loopStart);
    if (JumpsIntoRange(list, 0, head, low, high) || JumpsIntoRange(list, last + 1, list.count, low, high))
        return 0;
    Held closing(NewGoto(newOffset, loopStart));
    list.Insert(last + 1, closing.get());
    closing.release();
    return last + 1;
}

} // namespace

// ---- The step ----

// Back jumps, from the last statement to the first:
//   body...; if (c) goto body  /  goto test; body...; test: if (c) goto body
//   -> do { body } while (c);  /  while (c) { body }  /  for (...) { body }
void Structuring::AnalyzeLoops(const MethodState& state, PtrList<Instruction>& list, const ListContext& where)
{
    int beforeOffset = where.beforeOffset;
    // The list without the null slots a failed step may have left.
    Compact(list);
    NormalizeBackJumps(list, beforeOffset, HasRawSwitch(list));

    // Built once per list after the normalisation: a builder that changes
    // jumps only removes or redirects ones that no later query of the same
    // list can meet, and a stale source only makes a query more careful.
    JumpIndex::Jumps targets(list, JumpIndex::Jumps::LOOPS);
    for (unsigned int i = list.count; i-- > 0;) {
        if (i >= list.count)
            continue;
        Instruction* statement = list.items[i];
        unsigned short opcode = statement->opcode;
        int next = -1;
        if (IsJump(opcode)) {
            BranchInstruction* jump = As<BranchInstruction>(statement);
            long long target = jump->GetTarget();
            if (jump->branch > 0 || target <= beforeOffset || where.Continues(target))
                continue;
            if (unsigned int added = CloseEnclosingLoop(list, where, i)) {
                // The walk goes on at the added goto.
                i = added + 1;
                continue;
            }
            next = BuildLoopWithTopExit(state, where, &targets, list, i);
            if (next < 0 && opcode == Opcodes::GOTO)
                next = BuildLoopClosedByGoto(state, where, &targets, list, i, static_cast<int>(target),
                                             statement->offset);
            if (next < 0 && opcode != Opcodes::GOTO)
                next = BuildLoopFromBranchAndGoto(state, where, &targets, list, i);
            if (next < 0 && opcode != Opcodes::GOTO)
                next = BuildLoopClosedByBranch(state, where, &targets, list, i);
        } else if (IsBlock(opcode)) {
            // A try or synchronized block whose exit jumps back closes a loop.
            FastList* block = As<FastList>(statement);
            long long exit = block->GetTarget();
            if (block->instructions.count == 0 || exit <= beforeOffset || where.Continues(exit))
                continue;
            if (exit > OffsetBefore(list, i, beforeOffset)) {
                next = BuildLoopRestartingTry(state, where, list, i);
            } else {
                // The body runs on into the block's own jump back, which has
                // no offset of its own: a jump to the statement after the
                // block leaves the loop (a break), so no offset ends the body.
                int loopEnd = -1;
                block->branch = 1;
                next = BuildLoopClosedByGoto(state, where, &targets, list, i, static_cast<int>(exit), loopEnd);
            }
        }
        // The walk only moves down.
        if (next >= 0 && static_cast<unsigned int>(next) < i)
            i = static_cast<unsigned int>(next);
    }
}

namespace {

// Whether the built block's last statement leaves it unconditionally: a
// return, throw, break or continue.
bool EndsByLeaving(PtrList<Instruction>& block)
{
    if (block.count == 0 || block.items[block.count - 1] == nullptr)
        return false;
    unsigned short op = block.items[block.count - 1]->opcode;
    return IsExitStatement(block.items[block.count - 1]) || op == Opcodes::BREAK || op == Opcodes::CONTINUE ||
           op == Opcodes::BREAKLABEL || op == Opcodes::CONTINUELABEL;
}

// ecj: while (true) { try { B } catch (E e) { C; continue; } finally { F } }
// where the try only leaves the loop or runs on to the statement after it:
// the loop's one back jump is a catch's jump to the try's first
// instruction, and the try's normal completion (its exit gotos went with
// the finally copies) reaches the statement after it, which is then a
// break. The loop holds the try and that break (a goto to the next
// statement, at the offset after the try's last statement: a jump there
// lands on the break, which leads where it led); its continues are the
// jumps to the try's first instruction, and its end lies one further, so
// that the try does not end the body (a continue at the end of its catch
// stays). Only with a catch block holding that jump and no jump of the
// try body or finally block to the try's start (a loop of its own there).
// The index of the loop; -1 when the shape does not hold.
int BuildLoopRestartingTry(const Structuring::MethodState& state, const ListContext& where,
                           PtrList<Instruction>& list, unsigned int index)
{
    Instruction* statement = list.items[index];
    if (statement->opcode != Opcodes::TRY || index + 1 >= list.count)
        return -1;
    int before = OffsetBefore(list, index, where.beforeOffset);
    FastTry* fastTry = As<FastTry>(statement);
    PtrList<Instruction>& body = fastTry->instructions;
    long long start = fastTry->GetTarget();
    if (fastTry->catches.count == 0 || body.count == 0 || start <= before || start > body.items[0]->offset)
        return -1;
    int first = body.items[0]->offset;
    if (JumpsIntoRange(body, 0, body.count, before, first))
        return -1;
    if (fastTry->finallyInstructions != nullptr &&
        JumpsIntoRange(*fastTry->finallyInstructions, 0, fastTry->finallyInstructions->count, before, first))
        return -1;
    bool restarts = false;
    for (unsigned int c = 0; c < fastTry->catches.count && !restarts; c++)
        restarts = JumpsTo(fastTry->catches.items[c]->instructions, start);
    int last = LastOffsetIn(statement);
    int following = list.items[index + 1]->offset;
    if (!restarts || last + 2 >= following)
        return -1;
    int loopStart = static_cast<int>(start);
    int end = last + 2;
    PtrList<Instruction> loopBody(2);
    // The try's own jumps to the next statement name its start: the break
    // takes the same target, so that they all leave the same loop. The
    // list keeps owning the try until the loop takes it.
    loopBody.Add(statement);
    int exit;
    try {
        exit = Structuring::FindLoopExit(state.method, loopBody, last, following, list.items[list.count - 1]->offset);
    } catch (...) {
        loopBody.count = 0;
        throw;
    }
    loopBody.count = 0;
    if (exit <= last || exit > following)
        exit = following;
    Held leave(NewGoto(last + 1, exit));
    loopBody.Add(leave.get());
    leave.release();
    fastTry->branch = 1;
    FastList* loop = new FastList(Opcodes::INFINITELOOP, last + 1, 0, BranchTo(exit, last + 1));
    SetContinue(loop, before, loopStart);
    list.items[index] = loop;
    loopBody.Insert(0, statement);
    loopBody.MoveAllTo(loop->instructions);
    AnalyzeBody(state, loop->instructions, where.LoopBody(before, loopStart, end, before, end, exit));
    // A try whose blocks all end by leaving it never reaches the break,
    // which would not compile: it goes.
    PtrList<Instruction>& built = loop->instructions;
    if (built.count >= 2 && built.items[built.count - 1]->opcode == Opcodes::BREAK &&
        built.items[built.count - 1]->offset == last + 1 && built.items[built.count - 2] == statement) {
        bool leaves = EndsByLeaving(fastTry->instructions);
        for (unsigned int c = 0; c < fastTry->catches.count && leaves; c++)
            leaves = EndsByLeaving(fastTry->catches.items[c]->instructions);
        if (leaves)
            Instruction::DeleteTree(built.Remove(built.count - 1));
    }
    return static_cast<int>(index);
}

} // namespace

bool Structuring::NormalizeBackJump(PtrList<Instruction>& list, int beforeOffset, unsigned int index,
                                    Instruction* jump)
{
    Held after;
    Instruction* next = index + 1 < list.count ? list.items[index + 1] : nullptr;
    bool moved = Normalize(list, beforeOffset, index, jump, HasRawSwitch(list), next, after, false);
    if (after) {
        list.Insert(index + 1, after.get());
        after.release();
    }
    return moved;
}

// ---- Loops closed by a conditional jump ----

namespace {

// ecj's test that starts by incrementing a local it then reads (`while
// (++i < n)`, `for (...; --i >= 0;)`): the entry goto and the body's
// continues land on the iinc, which stands alone as the body's last
// statement. It becomes the test's first operand:
//   goto T; body; T: iinc i k; if (i < n) goto body  ->  while ((i += k) < n) { body }
// Only when the iinc is what the entry goto reaches, the test's first
// operand loads that local, and no jump lands between the iinc and the
// test (it would skip the increment).
bool FoldTestIncrement(PtrList<Instruction>& list, unsigned int position, PtrList<Instruction>& body,
                       Instruction* test)
{
    if (body.count < 2 || position == 0 || position > list.count)
        return false;
    Instruction* last = body.items[body.count - 1];
    Instruction* entry = list.items[position - 1];
    if (last == nullptr || entry == nullptr || last->opcode != Opcodes::IINC || entry->opcode != Opcodes::GOTO ||
        TargetOf(entry) != last->offset)
        return false;
    Instruction** operand = nullptr;
    if (test->opcode == Opcodes::IF)
        operand = &As<IfInstruction>(test)->value;
    else if (test->opcode == Opcodes::IFCMP)
        operand = &As<IfCmp>(test)->value1;
    else
        return false;
    IInc* increment = As<IInc>(last);
    if (*operand == nullptr || (*operand)->opcode != Opcodes::ILOAD ||
        As<IndexInstruction>(*operand)->index != increment->index)
        return false;
    if (JumpsIntoRange(body, 0, body.count, last->offset, test->offset) ||
        JumpsIntoRange(list, 0, list.count, last->offset, test->offset))
        return false;
    *operand = new IncInstruction(Opcodes::PREINCREMENT, increment->offset, increment->lineNumber, *operand,
                                  increment->count);
    Instruction::DeleteTree(body.Remove(body.count - 1));
    return true;
}

// body...; if (c) goto body      -> do { body } while (c);
// goto test; body...; test: if (c) goto body -> while (c) { body } or a for
int BuildLoopClosedByBranch(const Structuring::MethodState& state, const ListContext& where,
                            const JumpIndex::Jumps* jumps, PtrList<Instruction>& list, unsigned int index)
{
    Instruction* q = list.Get(index);
    TargetsFor targets(jumps, list);
    long long loopStart = TargetOf(q);
    int lastBefore = OffsetBefore(list, index, where.beforeOffset);
    int next = index + 1 < list.count ? list.items[index + 1]->offset : where.afterOffset;
    unsigned int start = FirstAtOrAfter(list, loopStart, index);
    int before = OffsetBefore(list, start, where.beforeOffset);
    PtrList<Instruction> body(index - start);
    if (start < index)
        list.MoveRange(body, start, index);
    unsigned int position = start;
    int qOffset = q->offset;
    int listEnd = list.count > 0 ? list.items[list.count - 1]->offset : -1;
    int exit = Structuring::FindLoopExit(state.method, body, qOffset, next, listEnd);
    // The closing test falls through to the next statement, which the text
    // runs after the loop: a jump from the body past it (while (true) { ...
    // break; ... if (c) return; }) is no break of this loop, as the tail it
    // skips would run. The loop ends at that statement and the jump stays,
    // to leave an enclosing labelled block.
    int pastTail = -1;
    if (exit > next && next >= 0 && !Structuring::IsGotoChainTo(state.method, next, exit)) {
        pastTail = exit;
        exit = next;
    }
    int branch = BranchTo(exit, qOffset);

    // A folded increment joins the test: the continue interval reaches it.
    if (FoldTestIncrement(list, position, body, q))
        lastBefore = body.items[body.count - 1]->offset;

    // The entry jump: the nearest jump before the body that lands on the
    // test.
    long long entryLow = body.count > 0 ? body.items[body.count - 1]->offset : qOffset;
    int entry = FindEntry(*targets, list, position, entryLow, qOffset, loopStart);

    // A jump from before the loop into the middle of its body (ecj's for
    // loop whose test is two tests, entered at the first of them) makes no
    // do-while: that would run the body before the test. The method fails.
    if (entry < 0 && body.count > 1 && FindEntry(*targets, list, position, loopStart, entryLow, loopStart) >= 0)
        throw new UnexpectedInstructionException();

    if (entry < 0) {
        if (body.count == 0) {
            FastTestList* loop = new FastTestList(Opcodes::WHILE, qOffset, q->lineNumber, 1, nullptr);
            list.items[position] = loop;
            loop->test = q;
            SetContinue(loop, lastBefore, qOffset);
            return static_cast<int>(position);
        }
        long long fallThrough = JumpsTo(body, loopStart) ? FallThroughOf(state.method, q) : -1;
        if (fallThrough > qOffset && fallThrough <= next) {
            // A jump back to the body's start skips the test, which no
            // continue of a do-while does (ecj's while (true) that ends in
            // if (c) break):
            //   do { ...; goto start; ... } while (c) -> while (true) { ...; if (!c) break; }
            // The test becomes the body's last statement once the rest is
            // analysed: a jump to the end of the body would run it.
            int loopExit = static_cast<int>(fallThrough);
            int firstOffset = body.items[0]->offset;
            FastList* endless = new FastList(Opcodes::INFINITELOOP, qOffset, 0, BranchTo(loopExit, qOffset));
            list.items[position] = endless;
            Held test(q);
            SetContinue(endless, before, firstOffset);
            body.MoveAllTo(endless->instructions);
            AnalyzeBody(state, endless->instructions,
                        where.LoopBody(before, firstOffset, -1, before, qOffset, loopExit));
            Structuring::InvertCondition(q);
            As<BranchInstruction>(q)->branch = loopExit - qOffset;
            Held exitTest(new FastInstruction(Opcodes::IFBREAK, qOffset, q->lineNumber, q));
            test.release();
            endless->instructions.Add(exitTest.get());
            exitTest.release();
            return static_cast<int>(position);
        }
        unsigned int tailEnd = position + 1;
        while (tailEnd < list.count && list.items[tailEnd]->offset < pastTail)
            tailEnd++;
        if (pastTail >= 0 && body.count > 0 && tailEnd > position + 1 && tailEnd < list.count &&
            IsExitStatement(list.items[tailEnd - 1]) &&
            !JumpsIntoRange(list, position + 1, tailEnd, qOffset, list.items[tailEnd - 1]->offset) &&
            !JumpsIntoRange(body, 0, body.count, qOffset, list.items[tailEnd - 1]->offset)) {
            // do { ...; if (a) goto X; ... } while (c); T; X:  with T unable
            // to complete and reached only from the test ->
            //   while (true) { ...; if (a) break; ...; if (c) continue; T }
            int firstOffset = body.items[0]->offset;
            FastList* endless = new FastList(Opcodes::INFINITELOOP, qOffset, 0, BranchTo(pastTail, qOffset));
            list.items[position] = endless;
            body.MoveAllTo(endless->instructions);
            endless->instructions.Add(q);
            list.MoveRange(endless->instructions, position + 1, tailEnd);
            SetContinue(endless, before, firstOffset);
            PtrList<Instruction>& inside = endless->instructions;
            AnalyzeBody(state, inside,
                        where.LoopBody(before, firstOffset, -1, before, inside.items[inside.count - 1]->offset,
                                       pastTail));
            return static_cast<int>(position);
        }
        FastTestList* loop = new FastTestList(Opcodes::DOWHILE, qOffset, 0, branch, nullptr);
        list.items[position] = loop;
        loop->test = q;
        SetContinue(loop, lastBefore, qOffset);
        body.MoveAllTo(loop->instructions);
        AnalyzeBody(state, loop->instructions, where.LoopBody(lastBefore, qOffset, qOffset, before, qOffset, exit));
        return static_cast<int>(position);
    }

    Instruction* entryJump = list.items[entry];
    int entryOffset = entryJump->offset;
    if (entryJump->opcode == Opcodes::GOTO) {
        // The statement right before the body cannot fall into it: a goto.
        // When that goto enters the loop at its test it is the entry and
        // goes; a goto elsewhere (a continue of an enclosing loop, after
        // which the other entries jump to the test) stays.
        if (position == 0 || list.items[position - 1]->opcode != Opcodes::GOTO)
            throw new Exception(wxT("Loop entered by a jump that is not a goto"));
        long long beforeTarget = TargetOf(list.items[position - 1]);
        if (entryLow < beforeTarget && beforeTarget <= qOffset) {
            Instruction::DeleteTree(list.Remove(position - 1));
            position--;
        }
    }
    Instruction* init = position > 0 ? InitCandidate(*targets, list, position - 1, loopStart, qOffset) : nullptr;
    // The loop is entered at its test: a jump from outside the loop to the
    // test other than the entry goto enters it without running the init
    // (ecj: if (c) { ...; i = 1; } for (; i < n; i++) ...).
    if (init != nullptr && EntersTestPastInit(*targets, entryLow, qOffset, loopStart, entryOffset))
        init = nullptr;
    Instruction* inc = body.count > 0 ? body.items[body.count - 1] : nullptr;
    Instruction* other = body.count > 1 ? body.items[body.count - 2] : nullptr;
    if (inc != nullptr &&
        !InstructionListUtil::CheckNoJumpToInterval(body, 0, static_cast<int>(body.count), inc->offset, qOffset))
        inc = other = nullptr;
    inc = HeaderCandidate(inc);

    int kind = Structuring::ClassifyLoop(init, q, other, inc);
    if (kind == 6 && body.count < 2)
        kind = 2;
    if (kind == 3 || kind == 7) {
        // The init stays in place and becomes the for statement; the test
        // and the increment leave the list and the body.
        Held test(list.Remove(position));
        Held increment;
        int low = lastBefore;
        int high = qOffset;
        if (kind == 7) {
            increment.reset(body.Remove(body.count - 1));
            low = body.count > 0 ? body.items[body.count - 1]->offset : before;
            high = increment->offset;
        }
        AnalyzeBody(state, body, where.LoopBody(low, high, high, entryOffset, high, exit));
        unsigned int at = position - 1;
        unsigned int built = kind == 3
                                 ? LoopParts::BuildForWithoutIncrement(state.classFile, state.method, list, at,
                                                                         test.release(), body, exit)
                                 : LoopParts::BuildForWithIncrement(state.classFile, state.method, list, at,
                                                                      test.release(), increment.release(), body,
                                                                      exit);
        LoopParts::SetContinueOf(list.items[built], low, high);
        return static_cast<int>(built);
    }
    if (kind == 6) {
        Held increment(body.Remove(body.count - 1));
        int low = body.items[body.count - 1]->offset;
        int high = increment->offset;
        FastFor* loop = new FastFor(Opcodes::FOR, qOffset, q->lineNumber, branch, nullptr, nullptr, nullptr);
        list.items[position] = loop;
        loop->test = q;
        loop->inc = increment.release();
        SetContinue(loop, low, high);
        body.MoveAllTo(loop->instructions);
        AnalyzeBody(state, loop->instructions, where.LoopBody(low, high, high, entryOffset, high, exit));
        return static_cast<int>(position);
    }
    FastTestList* loop = new FastTestList(Opcodes::WHILE, qOffset, q->lineNumber, branch, nullptr);
    list.items[position] = loop;
    loop->test = q;
    SetContinue(loop, lastBefore, qOffset);
    body.MoveAllTo(loop->instructions);
    AnalyzeBody(state, loop->instructions, where.LoopBody(lastBefore, qOffset, qOffset, entryOffset, qOffset, exit));
    return static_cast<int>(position);
}

} // namespace

// ---- Loops closed by a goto or a block ----

namespace {

// T: [if (!c) goto exit;] body...; [inc;] goto T
//   -> while (true) { body } / while (c) { body } / for (init; c; inc) { body }
int BuildLoopClosedByGoto(const Structuring::MethodState& state, const ListContext& where,
                          const JumpIndex::Jumps* jumps, PtrList<Instruction>& list, unsigned int index,
                          int loopStart, int loopEnd)
{
    Instruction* closing = list.Get(index);
    TargetsFor targets(jumps, list);
    bool block = IsBlock(closing->opcode);
    int closingOffset = closing->offset;
    if (index == 0) {
        if (block)
            return 0;
        // Nothing before the goto in the list: it jumps to itself.
        FastList* loop = new FastList(Opcodes::INFINITELOOP, closingOffset, 0, 0);
        list.items[0] = loop;
        Instruction::DeleteTree(closing);
        return 0;
    }
    unsigned int end = block ? index + 1 : index;
    unsigned int start = FirstAtOrAfter(list, loopStart, end);
    // The loop is entered at its start. A goto right before it that jumps
    // into its body instead (ecj enters a while loop at its test: goto T;
    // B: ...; T: if (c) goto B; an endless loop that begins with such a
    // while loop closes to T, so the loop read from B is entered at T)
    // would run the statements from the start first: the method fails.
    if (!block && start > 0 && start < end && list.items[start - 1]->opcode == Opcodes::GOTO) {
        long long target = TargetOf(list.items[start - 1]);
        if (loopStart < target && target < closingOffset)
            throw new UnexpectedInstructionException();
    }
    int before = OffsetBefore(list, start, where.beforeOffset);
    PtrList<Instruction> body(end - start);
    if (start < end)
        list.MoveRange(body, start, end);
    unsigned int position = start;
    // A closing block is part of the body, and the loop is inserted where
    // the body was. The closing goto leaves the list: the loop takes its
    // slot (PlaceLoop), so that the statements after it move once, not
    // twice; a for statement made in the init's place drops it first.
    Instruction* closingGoto = block ? nullptr : list.items[position];
    auto dropGoto = [&]() {
        if (closingGoto != nullptr)
            Instruction::DeleteTree(list.Remove(position));
        closingGoto = nullptr;
    };
    // The statement after the loop, past the goto's slot.
    unsigned int after = closingGoto != nullptr ? position + 1 : position;

    if (body.count == 0) {
        FastList* loop = new FastList(Opcodes::INFINITELOOP, closingOffset, 0, 0);
        PlaceLoop(list, position, closingGoto, loop, body);
        return static_cast<int>(position);
    }

    int next = after < list.count ? list.items[after]->offset : where.afterOffset;
    // The list's last statement but the goto.
    int listEnd = -1;
    if (after < list.count)
        listEnd = list.items[list.count - 1]->offset;
    else if (position > 0)
        listEnd = list.items[position - 1]->offset;
    int exit = Structuring::FindLoopExit(state.method, body, block ? LastOffsetIn(closing) : closingOffset, next,
                                         listEnd);
    int branch = BranchTo(exit, closingOffset);
    Instruction* first = body.items[0];
    Instruction* test =
        IsConditionalJump(first->opcode) && LoopParts::IsLoopExit(state.method, exit, TargetOf(first)) ? first
                                                                                                          : nullptr;
    // A loop with no exit of its own that ends its enclosing loop's body
    // (nothing after it, the body running on to that loop's end) is left
    // there by a test that continues the enclosing loop:
    //   T: ...; L: if (c) goto T; body; goto L  ->  while (!c) { body }
    if (test == nullptr && exit < 0 && after >= list.count && IsConditionalJump(first->opcode) &&
        where.loopEndOffset >= 0 && where.EndsAtLoopEnd() && where.Continues(TargetOf(first)))
        test = first;
    Instruction* inc = body.items[body.count - 1];
    Instruction* other = body.count > 1 ? body.items[body.count - 2] : nullptr;
    if (other == test)
        other = nullptr;
    if (inc == test)
        inc = nullptr;
    if (inc != nullptr &&
        (!InstructionListUtil::CheckNoJumpToInterval(body, 0, static_cast<int>(body.count), inc->offset,
                                                     closingOffset) ||
         !InstructionListUtil::CheckNoJumpToInterval(body, 0, static_cast<int>(body.count), before, loopStart)))
        inc = other = nullptr;
    inc = HeaderCandidate(inc);
    Instruction* init = position > 0 ? InitCandidate(*targets, list, position - 1, loopStart, closingOffset) : nullptr;

    int kind = Structuring::ClassifyLoop(init, test, other, inc);
    if (kind == 6 && body.count == 2) {
        // Test and one statement: a while.
        kind = 2;
    }
    switch (kind) {
    case 2: {
        Held condition(body.Remove(0));
        Structuring::InvertCondition(condition.get());
        FastTestList* loop =
            new FastTestList(Opcodes::WHILE, closingOffset, condition->lineNumber, branch, nullptr);
        int testOffset = condition->offset;
        loop->test = condition.release();
        SetContinue(loop, before, testOffset);
        PlaceLoop(list, position, closingGoto, loop, body);
        AnalyzeBody(state, loop->instructions, where.LoopBody(before, testOffset, loopEnd, testOffset, loopEnd, exit));
        return static_cast<int>(position);
    }
    case 3:
    case 7: {
        dropGoto();
        Held condition(body.Remove(0));
        Structuring::InvertCondition(condition.get());
        int testOffset = condition->offset;
        Held increment;
        int low = init->offset;
        int high = testOffset;
        if (kind == 7) {
            increment.reset(body.Remove(body.count - 1));
            low = body.count > 0 ? body.items[body.count - 1]->offset : testOffset;
            high = increment->offset;
        }
        AnalyzeBody(state, body, where.LoopBody(low, high, kind == 7 ? high : loopEnd, testOffset, loopEnd, exit));
        unsigned int at = position - 1;
        unsigned int built = kind == 3
                                 ? LoopParts::BuildForWithoutIncrement(state.classFile, state.method, list, at,
                                                                         condition.release(), body, exit)
                                 : LoopParts::BuildForWithIncrement(state.classFile, state.method, list, at,
                                                                      condition.release(), increment.release(), body,
                                                                      exit);
        LoopParts::SetContinueOf(list.items[built], low, high);
        return static_cast<int>(built);
    }
    case 4:
    case 5: {
        Held increment(body.Remove(body.count - 1));
        int low = body.count > 0 ? body.items[body.count - 1]->offset : before;
        int high = increment->offset;
        FastFor* loop =
            new FastFor(Opcodes::FOR, closingOffset, increment->lineNumber, branch, nullptr, nullptr, nullptr);
        loop->inc = increment.release();
        SetContinue(loop, low, high);
        if (kind == 5) {
            // The init moves into the head; the for takes its place.
            dropGoto();
            position--;
            loop->init = list.items[position];
            list.items[position] = loop;
            body.MoveAllTo(loop->instructions);
        } else {
            PlaceLoop(list, position, closingGoto, loop, body);
        }
        AnalyzeBody(state, loop->instructions, where.LoopBody(low, high, high, before, loopEnd, exit));
        return static_cast<int>(position);
    }
    case 6: {
        Held condition(body.Remove(0));
        Structuring::InvertCondition(condition.get());
        int testOffset = condition->offset;
        Held increment(body.Remove(body.count - 1));
        int low = body.items[body.count - 1]->offset;
        int high = increment->offset;
        FastFor* loop =
            new FastFor(Opcodes::FOR, closingOffset, increment->lineNumber, branch, nullptr, nullptr, nullptr);
        loop->test = condition.release();
        loop->inc = increment.release();
        SetContinue(loop, low, high);
        PlaceLoop(list, position, closingGoto, loop, body);
        AnalyzeBody(state, loop->instructions, where.LoopBody(low, high, high, testOffset, loopEnd, exit));
        return static_cast<int>(position);
    }
    default: {
        int firstOffset = body.items[0]->offset;
        FastList* loop = new FastList(Opcodes::INFINITELOOP, closingOffset, 0, branch);
        SetContinue(loop, before, firstOffset);
        PlaceLoop(list, position, closingGoto, loop, body);
        AnalyzeBody(state, loop->instructions, where.LoopBody(before, firstOffset, loopEnd, before, loopEnd, exit));
        return static_cast<int>(position);
    }
    }
}

// T: if (c) goto m; body...; goto T; more...; m:
//   -> the statements up to m closed by a new goto to T, built as above.
int BuildLoopWithTopExit(const Structuring::MethodState& state, const ListContext& where,
                         const JumpIndex::Jumps* jumps, PtrList<Instruction>& list, unsigned int index)
{
    Instruction* jump = list.Get(index);
    long long loopStart = TargetOf(jump);
    if (index + 1 >= list.count || loopStart > 0x7fffffffLL)
        return -1;
    unsigned int head = FirstAtOrAfter(list, loopStart, index);
    if (head >= index)
        return -1;
    Instruction* top = list.items[head];
    if (!IsJump(top->opcode) && !IsBlock(top->opcode))
        return -1;
    long long exit = TargetOf(top);
    if (exit <= list.items[index + 1]->offset)
        return -1;
    unsigned int count = list.count;
    unsigned int end = FirstAtOrAfter(list, exit, count);
    if (end == count && exit > where.afterOffset)
        return -1;
    // The new closing goto comes after the last statement before the exit:
    // that statement must not run on into the exit, or the loop would
    // change what the method does.
    Instruction* last = list.items[end - 1];
    unsigned short lastOpcode = last->opcode;
    if (lastOpcode != Opcodes::GOTO && lastOpcode != Opcodes::RETURN && lastOpcode != Opcodes::VALUERETURN &&
        lastOpcode != Opcodes::ATHROW)
        return -1;
    int high = last->offset;
    // The loop is entered at its head only: a jump from outside into the
    // body past the head (ecj's entry goto to the closing test of a for
    // loop whose test exits elsewhere) would be run from the head instead.
    int low = static_cast<int>(loopStart);
    if (!InstructionListUtil::CheckNoJumpToInterval(list, 0, static_cast<int>(head), low, high) ||
        !InstructionListUtil::CheckNoJumpToInterval(list, static_cast<int>(end), static_cast<int>(count), low,
                                                    high))
        return -1;
    // A jump table that lands in the statements after the loop's goto (the
    // cases after the one that holds the loop, whose break javac sends to
    // the same place as the loop's exit) keeps them out of the loop.
    for (unsigned int k = 0; k < count; k++) {
        if ((k < head || k >= end) && IsRawSwitch(list.items[k]->opcode) &&
            SwitchReachesInto(list.items[k], jump->offset, high))
            return -1;
    }
    Held closing(NewGoto(high, loopStart));
    list.Insert(end, closing.get());
    closing.release();
    return BuildLoopClosedByGoto(state, where, jumps, list, end, static_cast<int>(loopStart), static_cast<int>(exit));
}

// body...; if (c) goto body; goto m  (m at or before the next statement)
//   -> body...; if (c) goto T'; goto m; T': goto body, built as a closed loop.
int BuildLoopFromBranchAndGoto(const Structuring::MethodState& state, const ListContext& where,
                               const JumpIndex::Jumps* jumps, PtrList<Instruction>& list,
                               unsigned int index)
{
    Instruction* q = list.Get(index);
    if (index + 1 >= list.count)
        return -1;
    Instruction* g = list.items[index + 1];
    if (g->opcode != Opcodes::GOTO || As<BranchInstruction>(g)->branch <= 0)
        return -1;
    long long exit = TargetOf(g);
    bool last = index + 2 >= list.count;
    int next = last ? where.afterOffset : list.items[index + 2]->offset;
    if (exit > next)
        return -1;
    int newOffset = g->offset + 1;
    if (!last && next <= newOffset)
        return -1;
    long long loopStart = TargetOf(q);
    // A loop entered by a jump past its start (ecj's while and for loops
    // enter at the test: goto test; body; test: if (c) goto body; goto m)
    // must not run its body before that first entry: the jump from outside
    // is the loop's entry, which the loop closed by the branch reads.
    TargetsFor targets(jumps, list);
    for (const JumpIndex::Jumps::Jump* at = (*targets).LowerBound(loopStart + 1);
         at != (*targets).end() && at->target <= q->offset; at++) {
        if (!at->gone && (at->source < loopStart || at->source > q->offset))
            return -1;
    }
    Held closing(NewGoto(newOffset, loopStart));
    list.Insert(index + 2, closing.get());
    closing.release();
    As<BranchInstruction>(q)->branch = newOffset - q->offset;
    // The body runs on into the new closing goto: a jump to `m` stays a
    // break, not one to the body's end.
    return BuildLoopClosedByGoto(state, where, jumps, list, index + 2, static_cast<int>(loopStart), newOffset);
}

} // namespace

// ---- Kinds ----

int Structuring::ClassifyLoop(Instruction* init, Instruction* test, Instruction* other, Instruction* inc)
{
    // An assignment stands for the variable it assigns.
    if (init != nullptr && init->opcode == Opcodes::ASSIGNMENT)
        init = As<BinaryOperatorInstruction>(init)->value1;
    if (inc != nullptr && inc->opcode == Opcodes::ASSIGNMENT)
        inc = As<BinaryOperatorInstruction>(inc)->value1;
    auto line = [](Instruction* statement) { return statement->lineNumber; };

    if (init != nullptr && test != nullptr) {
        if (inc == nullptr)
            return line(init) != 0 && line(init) == line(test) ? 3 : 2;
        if (line(init) == 0)
            return IsSameVariable(init, inc) ? 7 : 2;
        bool sharesTest = line(init) == line(test);
        if (other != nullptr) {
            if (line(inc) >= line(other))
                return sharesTest ? 3 : 2;
            if (sharesTest || IsSameVariable(init, inc))
                return 7;
            return 6;
        }
        if (sharesTest)
            return line(inc) == line(init) ? 7 : 3;
        return line(test) == line(inc) ? 6 : 2;
    }
    if (init != nullptr) {
        if (inc == nullptr)
            return 0;
        if (line(init) == 0)
            return IsSameVariable(init, inc) ? 5 : 0;
        if (line(init) == line(inc))
            return 5;
        if (other == nullptr)
            return 0;
        return line(inc) < line(other) ? 4 : 0;
    }
    if (test != nullptr) {
        if (inc == nullptr)
            return 2;
        return line(test) != 0 && line(test) == line(inc) ? 6 : 2;
    }
    return inc != nullptr && other != nullptr && line(inc) < line(other) ? 4 : 0;
}

bool Structuring::IsSameVariable(Instruction* a, Instruction* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    // Locals are compared with locals and fields with fields: a slot and a
    // pool index may carry the same number.
    auto isLocal = [](unsigned short opcode) {
        return opcode == Opcodes::ALOAD || opcode == Opcodes::ASTORE || opcode == Opcodes::LOAD ||
               opcode == Opcodes::STORE;
    };
    auto isField = [](unsigned short opcode) {
        return opcode >= Opcodes::GETSTATIC && opcode <= Opcodes::PUTFIELD;
    };
    if (isLocal(a->opcode))
        return isLocal(b->opcode) && As<IndexInstruction>(a)->index == As<IndexInstruction>(b)->index;
    if (isField(a->opcode))
        return isField(b->opcode) && As<IndexInstruction>(a)->index == As<IndexInstruction>(b)->index;
    if (a->opcode == Opcodes::ISTORE)
        return (b->opcode == Opcodes::ISTORE || b->opcode == Opcodes::IINC) &&
               As<IndexInstruction>(a)->index == As<IndexInstruction>(b)->index;
    return false;
}
