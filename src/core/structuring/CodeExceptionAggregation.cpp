// The exception table turned into one region per try statement: entries
// grouped by handler, catch-all handlers joined to the region they finish,
// each region classified by the compiler's layout of its finally code and
// given the offset at which the whole construct ends.
#include "core/structuring/Structuring.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/FastCompareInstructionVisitor.h"
#include "core/instruction/InstructionListUtil.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/LocalVariableUseVisitor.h"
#include "core/structuring/FastAggregatedCodeException.h"
#include "core/structuring/FastCodeException.h"
#include "core/structuring/StatementPredicates.h"
#include "core/util/Exception.h"
#include "core/util/Limits.h"

namespace {

// Entries sharing a handler offset become one aggregate (table order);
// a malformed entry or more handlers than a method may have fail it.
void GroupCodeExceptionsByHandler(Method* method, PtrList<Instruction>& statements,
                                  PtrList<class FastAggregatedCodeException>& aggregates);
// Widens a catch aggregate's range over the further ranges of its handler
// that follow it, when only jumps out of the try lie between them.
void JoinRangesSplitByJumps(PtrList<Instruction>& statements, class FastAggregatedCodeException* aggregate);
// The catch-all of monitorenter ... monitorexit on one lock slot.
bool IsSynchronizedRegion(PtrList<Instruction>& statements,
                          class FastAggregatedCodeException* aggregate);
FastCodeException* NewFastCodeException(PtrList<Instruction>& statements,
                                        class FastAggregatedCodeException* aggregate);
// Where the construct of a handler ends, from the statement before it;
// -1 when that statement does not tell.
int FindTryAfterOffset(PtrList<Instruction>& statements, int handlerOffset);
// Joins a catch-all aggregate to the region whose finally it is.
bool MergeAsFinally(PtrList<Instruction>& statements, PtrList<FastCodeException>& output,
                    class FastAggregatedCodeException* aggregate);
// Whether the catch-all aggregate protects a loop around the try/catch
// region instead of finishing it (see the definition).
bool ProtectsLoopAround(PtrList<Instruction>& statements, const FastCodeException* e,
                        FastAggregatedCodeException* aggregate);
bool LoopBetween(PtrList<Instruction>& statements, PtrList<FastAggregatedCodeException>& aggregates,
                 const FastCodeException* withCatches, const FastCodeException* withFinally);
// qsort order over pointers to catch pointers: handler ascending.
int CompareFastCodeExceptionCatches(const void* a, const void* b);
// Every switch's absolute targets, sorted, from the last switch back.
void CollectSwitchTargets(PtrList<Instruction>& statements, PtrList<Array<int>>& targets);
// Sets the region's pattern type (0 when none matches). The finally
// handler's aggregate (null when unknown) tells which jumps it protects.
void ClassifyTryPattern(PtrList<Instruction>& statements, FastCodeException* e,
                        class FastAggregatedCodeException* finallyHandler);
bool HasJsrBeyondFinally(PtrList<Instruction>& statements, FastCodeException* e);
FinallyLayout ClassifyExceptionStore(PtrList<Instruction>& statements, FastCodeException* e,
                                     Instruction* value, int tryToIndex);
// Fails a region whose finally handler stores the exception and never
// rethrows it before the region's end.
void CheckFinallyRethrows(PtrList<Instruction>& statements, FastCodeException* e);
void ComputeAfterOffset(Method* method, PtrList<Instruction>& statements,
                        PtrList<Array<int>>& switchTargets, PtrList<FastCodeException>& output,
                        FastCodeException* e, unsigned int position);
// Each returns the end lowered by what the named structure shows.
int LimitByOuterJumps(PtrList<Instruction>& statements, FastCodeException* e, int low, int end,
                      bool endKnown = false);
int LimitByLineNumbers(PtrList<Instruction>& statements, FastCodeException* e, int end);
int LimitBySwitchCases(PtrList<Array<int>>& switchTargets, int tryFrom, int maxOffset, int end);
int LimitByEnclosingTries(PtrList<FastCodeException>& output, int tryFrom, int maxOffset, int end);

[[noreturn]] void ThrowUndefinedType()
{
    throw new Exception(wxT("Undefined type catch"));
}

// S[i]; a position outside the list raises OutOfBoundException.
Instruction* Item(const PtrList<Instruction>& list, long long index)
{
    if (index < 0 || index >= static_cast<long long>(list.count) || list.items[index] == nullptr)
        ThrowIndexOutOfBounds();
    return list.items[index];
}

int IndexOf(const PtrList<Instruction>& list, int offset)
{
    return InstructionListUtil::GetIndexForOffset(list, offset);
}

Instruction* StatementAt(const PtrList<Instruction>& list, int offset)
{
    return InstructionListUtil::GetInstructionForOffset(list, offset);
}

using StatementPredicates::Is;

bool IsReturn(const Instruction* statement)
{
    return Is(statement, Opcodes::RETURN) || Is(statement, Opcodes::VALUERETURN);
}

using StatementPredicates::IsALoadOf;
using StatementPredicates::IsConditionalBranch;
using StatementPredicates::IsExceptionStore;

// The target of a jump or jsr. Every target was checked against the code
// before the structuring starts; one that does not fit an offset is refused.
int TargetOf(Instruction* jump)
{
    long long target = As<BranchInstruction>(jump)->GetTarget();
    if (target < INT_MIN || target > INT_MAX)
        ThrowIndexOutOfBounds();
    return static_cast<int>(target);
}

// Switch targets were checked against the code before the structuring; the
// clamp only keeps a hand-made list from overflowing.
int ClampToInt(long long value)
{
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

int BranchOf(Instruction* jump)
{
    return As<BranchInstruction>(jump)->branch;
}

// The value an astore stores or a pop discards; null for anything else.
Instruction* StoredOrPopped(Instruction* statement)
{
    if (Is(statement, Opcodes::ASTORE))
        return As<StoreInstruction>(statement)->valueref;
    if (Is(statement, Opcodes::POP))
        return As<Pop>(statement)->objectref;
    return nullptr;
}

// The first athrow of an aload of `slot` after index `from`: the rethrow of
// a finally handler that stored its exception there. The list's count when
// there is none.
int FindRethrow(const PtrList<Instruction>& list, int from, unsigned int slot)
{
    int count = static_cast<int>(list.count);
    for (int j = from + 1; j < count; j++) {
        Instruction* statement = list.items[j];
        if (Is(statement, Opcodes::ATHROW) && IsALoadOf(As<AThrow>(statement)->value, slot))
            return j;
    }
    return count;
}

// The finally code followed by its inline copy: the handler stores the
// exception, runs the code, rethrows, and the statement after the rethrow
// starts the same code again on the same line.
bool HasCopyAfterRethrow(const PtrList<Instruction>& list, int F, Instruction* first)
{
    Instruction* handler = Item(list, F);
    if (!Is(handler, Opcodes::ASTORE))
        return false;
    int j = FindRethrow(list, F, As<StoreInstruction>(handler)->index);
    if (j + 1 >= static_cast<int>(list.count))
        return false;
    Instruction* next = list.items[j + 1];
    return next != nullptr && next->opcode == first->opcode && first->lineNumber != 0 &&
           first->lineNumber == next->lineNumber;
}

// The handler at F stores the exception and rethrows it, and the statement
// after the rethrow is not the handler's first statement again: no copy of
// the finally code follows the handler (javac's layout).
bool NothingCopiedAfterRethrow(const PtrList<Instruction>& list, int F)
{
    int n = static_cast<int>(list.count);
    if (F < 0 || F + 1 >= n || !Is(list.items[F], Opcodes::ASTORE) || !IsExceptionStore(list.items[F]))
        return false;
    int j = FindRethrow(list, F, As<StoreInstruction>(list.items[F])->index);
    if (j + 1 >= n)
        return j < n;
    if (list.items[j + 1] == nullptr || list.items[F + 1] == nullptr)
        return false;
    FastCompareInstructionVisitor visitor(CompareInstructionVisitor::EXACT);
    return !visitor.Compare(list.items[j + 1], list.items[F + 1]);
}

// The try's exit goto lies inside a range of the finally handler (ecj's
// layout): the normal path then runs a copy of the finally code at the
// goto's target, just after the handler's rethrow. Without a range there
// (javac), the copy precedes the goto.
bool ExitCopyFollowsRethrow(const PtrList<Instruction>& list, FastAggregatedCodeException* finallyHandler,
                            Instruction* exitGoto)
{
    if (finallyHandler == nullptr || !Is(exitGoto, Opcodes::GOTO) || BranchOf(exitGoto) <= 0)
        return false;
    if (!finallyHandler->Covers(exitGoto->offset))
        return false;
    int target = IndexOf(list, TargetOf(exitGoto));
    return target > 0 && Is(list.items[target - 1], Opcodes::ATHROW) && !Is(list.items[target], Opcodes::JSR);
}

// A forward jump of the try body that the finally handler protects and that
// lands right after the handler's rethrow, on a copy of the finally code:
// ecj's normal path (a fall-through turned into a jump over the handler).
bool JumpIntoCopyAfterRethrow(const PtrList<Instruction>& list, FastAggregatedCodeException* finallyHandler,
                              const FastCodeException* e, int F)
{
    int n = static_cast<int>(list.count);
    if (finallyHandler == nullptr || F < 1 || F + 1 >= n || !Is(list.items[F], Opcodes::ASTORE))
        return false;
    int j = FindRethrow(list, F, As<StoreInstruction>(list.items[F])->index);
    if (j + 1 >= n || list.items[j + 1]->opcode != list.items[F + 1]->opcode)
        return false;
    // A statement holds the offset of its last instruction; a jump lands on
    // its first: anything after the rethrow up to the copy's offset.
    int rethrow = list.items[j]->offset;
    int copy = list.items[j + 1]->offset;
    int start = IndexOf(list, e->tryFromOffset);
    for (int i = start < 0 ? F : start; i < F; i++) {
        Instruction* statement = list.items[i];
        if (!Is(statement, Opcodes::GOTO) && !IsConditionalBranch(statement))
            continue;
        int target = TargetOf(statement);
        if (BranchOf(statement) > 0 && target > rethrow && target <= copy && finallyHandler->Covers(statement->offset))
            return true;
    }
    return false;
}

// Index of the first statement of the first handler block: the first catch,
// or the finally handler when there is no catch; -1 when not found.
int FirstHandlerIndex(const PtrList<Instruction>& list, const FastCodeException* e)
{
    int offset = e->catches.count > 0 ? e->catches.items[0]->fromOffset : e->finallyFromOffset;
    return offset < 0 ? -1 : IndexOf(list, offset);
}

// After the classification every region must describe a try statement that
// the builders can cut out: a protected range before its end, handlers after
// its start and before its end, the finally handler last, and spans that
// nest like statements, no deeper than the structuring goes.
void CheckRegionsNest(PtrList<FastCodeException>& output)
{
    for (unsigned int i = 0; i < output.count; i++) {
        const FastCodeException* e = output.items[i];
        if (!(e->tryFromOffset < e->tryToOffset && e->tryToOffset < e->afterOffset &&
              e->maxOffset < e->afterOffset))
            ThrowUndefinedType();
        int previous = e->tryFromOffset;
        for (unsigned int c = 0; c < e->catches.count; c++) {
            int handler = e->catches.items[c]->fromOffset;
            if (handler <= previous)
                ThrowUndefinedType();
            previous = handler;
        }
        if (e->finallyFromOffset != -1 && (e->finallyFromOffset <= previous || e->finallyFromOffset != e->maxOffset))
            ThrowUndefinedType();
        if (e->finallyFromOffset == -1 && e->maxOffset != previous)
            ThrowUndefinedType();
    }

    // Outer spans first: start ascending, end descending.
    std::unique_ptr<FastCodeException*[]> order(new FastCodeException*[output.count]);
    std::copy(output.items, output.items + output.count, order.get());
    auto outerFirst = [](const FastCodeException* a, const FastCodeException* b) {
        if (a->tryFromOffset != b->tryFromOffset)
            return a->tryFromOffset < b->tryFromOffset;
        return a->afterOffset > b->afterOffset;
    };
    std::stable_sort(order.get(), order.get() + output.count, outerFirst);
    List<FastCodeException*> open(16);
    for (unsigned int i = 0; i < output.count; i++) {
        FastCodeException* e = order[i];
        while (open.count > 0 && open.items[open.count - 1]->afterOffset <= e->tryFromOffset)
            open.count--;
        if (open.count > 0 && e->afterOffset > open.items[open.count - 1]->afterOffset)
            ThrowUndefinedType();
        if (open.count >= DepthLimit::MAX_STATEMENT_NESTING)
            ThrowUndefinedType();
        open.Add(e);
    }
}

bool LessByRegionOrder(const FastCodeException* a, const FastCodeException* b)
{
    return Structuring::CompareFastCodeExceptions(&a, &b) < 0;
}

bool LessByHandler(const FastCodeExceptionCatch* a, const FastCodeExceptionCatch* b)
{
    return CompareFastCodeExceptionCatches(&a, &b) < 0;
}

// Handler offset -> aggregate, for the per-region look-ups after grouping.
class HandlerTable {
public:
    HandlerTable(unsigned int codeLength, PtrList<FastAggregatedCodeException>& aggregates)
        : slots(new int[codeLength == 0 ? 1 : codeLength]), size(codeLength), aggregates(aggregates)
    {
        std::fill(slots.get(), slots.get() + (codeLength == 0 ? 1 : codeLength), -1);
        for (unsigned int i = 0; i < aggregates.count; i++)
            slots[aggregates.items[i]->handlerPc] = static_cast<int>(i);
    }

    FastAggregatedCodeException* Find(int handler) const
    {
        if (handler < 0 || static_cast<unsigned int>(handler) >= size || slots[handler] < 0)
            return nullptr;
        return aggregates.items[slots[handler]];
    }

private:
    std::unique_ptr<int[]> slots;
    unsigned int size;
    PtrList<FastAggregatedCodeException>& aggregates;
};

} // namespace

void Structuring::AggregateCodeExceptions(Method* method, PtrList<Instruction>& statements,
                                          PtrList<FastCodeException>& output)
{
    PtrArray<CodeException>* table = method->codeExceptions;
    if (table == nullptr || table->size == 0)
        return;

    PtrList<FastAggregatedCodeException> aggregates(std::min(table->size, Limits::MAX_EXCEPTION_HANDLERS));
    GroupCodeExceptionsByHandler(method, statements, aggregates);
    if (aggregates.count == 0)
        ThrowIndexOutOfBounds();

    output.Add(NewFastCodeException(statements, aggregates.items[0]));
    for (unsigned int i = 1; i < aggregates.count; i++) {
        FastAggregatedCodeException* aggregate = aggregates.items[i];
        if (!MergeAsFinally(statements, output, aggregate))
            output.Add(NewFastCodeException(statements, aggregate));
    }

    // Regions equal in every key keep their table order.
    std::stable_sort(output.items, output.items + output.count, LessByRegionOrder);

    for (unsigned int k = output.count; k >= 2; k--) {
        FastCodeException* s = output.items[k - 1];
        FastCodeException* p = output.items[k - 2];
        if (s->tryFromOffset != p->tryFromOffset || s->tryToOffset != p->tryToOffset ||
            s->synchronized != p->synchronized)
            continue;
        if (!(s->afterOffset == -1 || p->maxOffset < s->afterOffset))
            continue;
        if (!(p->afterOffset == -1 || s->maxOffset < p->afterOffset))
            continue;
        if (LoopBetween(statements, aggregates, p, s) || LoopBetween(statements, aggregates, s, p))
            continue;
        s->catches.MoveAllTo(p->catches);
        std::stable_sort(p->catches.items, p->catches.items + p->catches.count, LessByHandler);
        if (p->nbrFinally == 0) {
            p->finallyFromOffset = s->finallyFromOffset;
            p->nbrFinally = s->nbrFinally;
        }
        p->maxOffset = std::max(p->maxOffset, s->maxOffset);
        if (p->afterOffset == -1)
            p->afterOffset = s->afterOffset;
        else if (s->afterOffset != -1)
            p->afterOffset = std::min(p->afterOffset, s->afterOffset);
        delete output.Remove(k - 1);
    }

    PtrList<Array<int>> switchTargets(10);
    CollectSwitchTargets(statements, switchTargets);

    HandlerTable handlers(method->code != nullptr ? method->code->size : 0, aggregates);
    for (unsigned int position = output.count; position-- > 0;) {
        FastCodeException* e = output.items[position];
        FastAggregatedCodeException* finallyHandler = handlers.Find(e->finallyFromOffset);
        if (finallyHandler != nullptr && finallyHandler->catchType == 0) {
            for (unsigned int r = 0; r < finallyHandler->ranges.count; r++) {
                e->finallyRanges.Add(finallyHandler->ranges.items[r]->startPc);
                e->finallyRanges.Add(finallyHandler->ranges.items[r]->endPc);
            }
        }
        for (unsigned int c = 0; c < e->catches.count; c++) {
            FastAggregatedCodeException* handler = handlers.Find(e->catches.items[c]->fromOffset);
            for (unsigned int r = 0; handler != nullptr && r < handler->ranges.count; r++) {
                e->catchRanges.Add(handler->ranges.items[r]->startPc);
                e->catchRanges.Add(handler->ranges.items[r]->endPc);
            }
        }
        ClassifyTryPattern(statements, e, finallyHandler);
        if (e->type == LAYOUT_UNCLASSIFIED)
            ThrowUndefinedType();
        ComputeAfterOffset(method, statements, switchTargets, output, e, position);
        if (e->afterOffset == -1 && statements.count > 0) {
            Instruction* last = Item(statements, statements.count - 1);
            e->afterOffset = IsReturn(last) ? last->offset : last->offset + 1;
        }
        CheckFinallyRethrows(statements, e);
    }

    std::stable_sort(output.items, output.items + output.count, LessByRegionOrder);
    CheckRegionsNest(output);
}

// ---- Grouping ----

namespace {

void GroupCodeExceptionsByHandler(Method* method, PtrList<Instruction>& statements,
                                  PtrList<FastAggregatedCodeException>& aggregates)
{
    PtrArray<CodeException>* table = method->codeExceptions;
    unsigned int codeLength = method->code != nullptr ? method->code->size : 0;
    if (table == nullptr)
        return;

    // Entries a JVM would refuse fail the method: an empty or reversed
    // range, a range past the code, a handler outside it.
    for (unsigned int i = 0; i < table->size; i++) {
        const CodeException* entry = table->items[i];
        if (entry == nullptr || entry->startPc < 0 || entry->startPc >= entry->endPc ||
            static_cast<unsigned int>(entry->endPc) > codeLength || entry->handlerPc < 0 ||
            static_cast<unsigned int>(entry->handlerPc) >= codeLength)
            ThrowUndefinedType();
    }

    std::unique_ptr<int[]> byHandler(new int[codeLength]);
    std::fill(byHandler.get(), byHandler.get() + codeLength, -1);
    for (unsigned int i = 0; i < table->size; i++) {
        CodeException* entry = table->items[i];
        int slot = byHandler[entry->handlerPc];
        if (slot < 0) {
            // A crafted table of thousands of handlers fails its method
            // instead of holding the caller.
            if (aggregates.count >= Limits::MAX_EXCEPTION_HANDLERS)
                throw new Exception(
                    wxString::Format(wxT("More than %u exception handlers"), Limits::MAX_EXCEPTION_HANDLERS));
            byHandler[entry->handlerPc] = static_cast<int>(aggregates.count);
            aggregates.Add(new FastAggregatedCodeException(entry));
            continue;
        }
        FastAggregatedCodeException* group = aggregates.items[slot];
        group->ranges.Add(entry);
        if (group->catchType == 0)
            group->nbrFinally++;
        else if (group->IsNewCatchType(entry->catchType))
            group->AddCatchType(entry->catchType);
    }

    for (unsigned int i = aggregates.count; i-- > 0;) {
        FastAggregatedCodeException* group = aggregates.items[i];
        if (group->catchType == 0)
            group->synchronized = IsSynchronizedRegion(statements, group) ? 1 : 0;
        else
            JoinRangesSplitByJumps(statements, group);
    }
}

// The lowest offset in a statement's tree.
int LowestOffset(Instruction* statement)
{
    int lowest = statement->offset;
    TreeWalk walk(statement);
    TreeWalk::Entry entry;
    auto all = [](const ChildSlot&) { return true; };
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr)
            continue;
        lowest = std::min(lowest, current->offset);
        walk.PushChildren(entry, all);
    }
    return lowest;
}

// A goto, or a return whose value (if any) lies before `gapStart`: the
// statement adds nothing but the exit instruction to the gap.
bool IsBareExit(Instruction* statement, int gapStart)
{
    if (Is(statement, Opcodes::GOTO))
        return statement->offset == LowestOffset(statement);
    if (Is(statement, Opcodes::RETURN))
        return true;
    if (!Is(statement, Opcodes::VALUERETURN))
        return false;
    Instruction* value = As<ReturnInstruction>(statement)->valueref;
    return value != nullptr && value->offset < gapStart && LowestOffset(value) < gapStart;
}

// javac leaves each break, continue and return that leaves a try out of the
// try's protected ranges: the ranges of the handler stop before the jump (or
// return instruction) and go on after it. Such a gap holds nothing that can
// throw, so the try covers it as well: the aggregate's range runs on over
// each following range whose gap holds only gotos and returns whose value was
// computed before the gap. A gap with anything else in it (the copy of a
// finally block, code of its own), or ranges that touch or partly overlap,
// end the widening there; a goto of a gap that lands inside the widened
// range past its start is no exit, and then the range stays as it was.
void JoinRangesSplitByJumps(PtrList<Instruction>& statements, FastAggregatedCodeException* aggregate)
{
    if (aggregate->ranges.count < 2)
        return;
    List<CodeException*> order(aggregate->ranges.count);
    for (unsigned int i = 0; i < aggregate->ranges.count; i++)
        order.Add(aggregate->ranges.items[i]);
    std::sort(order.items, order.items + order.count,
              [](const CodeException* a, const CodeException* b) { return a->startPc < b->startPc; });
    unsigned int r = 0;
    while (r < order.count && order.items[r]->startPc != aggregate->startPc)
        r++;
    int end = aggregate->endPc;
    int count = static_cast<int>(statements.count);
    std::vector<Instruction*> exits;
    for (r++; r < order.count; r++) {
        const CodeException* next = order.items[r];
        // The same range again (one entry per class of a multi-catch).
        if (next->startPc < end && next->endPc <= end)
            continue;
        if (next->startPc <= end)
            break;
        // The gap: whole statements from `end` up to the next range's start.
        int k = IndexOf(statements, end);
        if (k < 0 || statements.items[k]->offset != end)
            break;
        unsigned int first = static_cast<unsigned int>(exits.size());
        bool bare = true;
        for (; k < count && statements.items[k]->offset < next->startPc; k++) {
            if (!IsBareExit(statements.items[k], end))
                bare = false;
            exits.push_back(statements.items[k]);
        }
        if (!bare || k >= count || LowestOffset(statements.items[k]) < next->startPc) {
            exits.resize(first);
            break;
        }
        end = next->endPc;
    }
    for (Instruction* exit : exits) {
        if (!Is(exit, Opcodes::GOTO))
            continue;
        int target = TargetOf(exit);
        if (target > aggregate->startPc && target < end)
            return;
    }
    aggregate->endPc = end;
}

// monitorenter(lock); protected code; monitorexit(lock) ... handler: the
// catch-all that releases the lock of a synchronized block.
bool IsSynchronizedRegion(PtrList<Instruction>& statements, FastAggregatedCodeException* aggregate)
{
    int k = IndexOf(statements, aggregate->startPc);
    if (k == -1)
        return false;
    if (Is(statements.items[k], Opcodes::MONITOREXIT))
        return true;
    if (k < 1 || !Is(statements.items[k - 1], Opcodes::MONITORENTER))
        return false;

    Instruction* lock = As<MonitorEnter>(statements.items[k - 1])->objectref;
    unsigned int slot;
    if (Is(lock, Opcodes::ALOAD)) {
        if (k < 2 || !Is(statements.items[k - 2], Opcodes::ASTORE))
            return false;
        slot = As<StoreInstruction>(statements.items[k - 2])->index;
    } else if (Is(lock, Opcodes::ASSIGNMENT)) {
        Instruction* target = As<BinaryOperatorInstruction>(lock)->value1;
        if (!Is(target, Opcodes::ASTORE))
            return false;
        slot = As<StoreInstruction>(target)->index;
    } else {
        return false;
    }

    int handler = IndexOf(statements, aggregate->handlerPc);
    if (handler == -1)
        return false;
    bool otherExit = false;
    for (unsigned int i = static_cast<unsigned int>(handler); i < statements.count; i++) {
        Instruction* statement = statements.items[i];
        if (IsReturn(statement) || Is(statement, Opcodes::ATHROW))
            return false;
        if (Is(statement, Opcodes::MONITOREXIT)) {
            if (IsALoadOf(As<MonitorExit>(statement)->objectref, slot))
                return true;
            otherExit = true;
        }
    }
    return !otherExit;
}

FastCodeException* NewFastCodeException(PtrList<Instruction>& statements,
                                        FastAggregatedCodeException* aggregate)
{
    std::unique_ptr<FastCodeException> e(new FastCodeException(aggregate->startPc, aggregate->endPc,
                                                               aggregate->handlerPc, aggregate->synchronized));
    if (aggregate->catchType != 0) {
        FastCodeExceptionCatch* fastCatch = new FastCodeExceptionCatch(aggregate->catchType, aggregate->handlerPc);
        e->catches.Add(fastCatch);
        aggregate->otherCatchTypes.MoveAllTo(fastCatch->otherTypes);
    } else {
        e->finallyFromOffset = aggregate->handlerPc;
        e->nbrFinally += aggregate->nbrFinally;
    }
    e->afterOffset = FindTryAfterOffset(statements, aggregate->handlerPc);
    return e.release();
}

// The end of a construct as the statement before its handler shows it: the
// target of the try's exit goto, or of the jsr found there.
int FindTryAfterOffset(PtrList<Instruction>& statements, int handlerOffset)
{
    int i = IndexOf(statements, handlerOffset);
    if (i == -1)
        return handlerOffset;
    Instruction* before = Item(statements, i - 1);

    if (Is(before, Opcodes::GOTO)) {
        if (BranchOf(before) < 0)
            return -1;
        int target = TargetOf(before);
        int k = IndexOf(statements, target);
        if (k == 0)
            return -1;
        // A target past the last statement ends the construct there.
        if (k == -1 || !Is(statements.items[k], Opcodes::JSR))
            return target;
        Instruction* jsr = statements.items[k];
        return BranchOf(jsr) > 0 ? TargetOf(jsr) : target + 1;
    }

    if (Is(before, Opcodes::RET)) {
        // goto; astore t; jsr; athrow: the handler of a jsr finally.
        for (int j = i - 2; j >= 3; j--) {
            if (Is(statements.items[j], Opcodes::ATHROW) && Is(statements.items[j - 1], Opcodes::JSR) &&
                Is(statements.items[j - 2], Opcodes::ASTORE) && Is(statements.items[j - 3], Opcodes::GOTO))
                return TargetOf(statements.items[j - 3]);
        }
        return -1;
    }
    return -1;
}

// try { while (true) { try { B } catch (E e) { C } } } finally { Fin }: the
// catch-all covers the try range and the catch block like the finally of
// that try/catch would, but the catch block ends in a jump back into the
// try range that the catch-all still protects. The exit of a try or catch
// block of a try/finally never lies in a range of its own finally handler
// when it jumps back (javac and ecj leave the copy and the jump outside),
// so the jump is a loop's back edge inside an enclosing try/finally.
bool ProtectsLoopAround(PtrList<Instruction>& statements, const FastCodeException* e,
                        FastAggregatedCodeException* aggregate)
{
    for (unsigned int c = 0; c < e->catches.count; c++) {
        int end = c + 1 < e->catches.count ? e->catches.items[c + 1]->fromOffset : aggregate->handlerPc;
        int k = IndexOf(statements, end);
        if (k < 1)
            continue;
        Instruction* last = statements.items[k - 1];
        if (!Is(last, Opcodes::GOTO))
            continue;
        int target = TargetOf(last);
        if (target >= e->tryFromOffset && target < e->catches.items[c]->fromOffset && aggregate->Covers(last->offset))
            return true;
    }
    return false;
}

// Whether `withCatches` (catches, no finally) and `withFinally` (a finally,
// no catch) must stay two regions: the finally's handler protects a loop
// around the try/catch (see ProtectsLoopAround).
bool LoopBetween(PtrList<Instruction>& statements, PtrList<FastAggregatedCodeException>& aggregates,
                 const FastCodeException* withCatches, const FastCodeException* withFinally)
{
    if (withCatches->catches.count == 0 || withCatches->finallyFromOffset != -1 ||
        withFinally->catches.count != 0 || withFinally->finallyFromOffset == -1)
        return false;
    for (unsigned int i = 0; i < aggregates.count; i++) {
        FastAggregatedCodeException* aggregate = aggregates.items[i];
        if (aggregate->catchType == 0 && aggregate->handlerPc == withFinally->finallyFromOffset)
            return ProtectsLoopAround(statements, withCatches, aggregate);
    }
    return false;
}

bool MergeAsFinally(PtrList<Instruction>& statements, PtrList<FastCodeException>& output,
                    FastAggregatedCodeException* aggregate)
{
    if (aggregate->catchType != 0 || aggregate->synchronized)
        return false;
    // Of two regions that start together the wider one encloses the other's
    // try statement; a finally of the inner one would have its handler
    // inside the outer try range, which is no candidate then. So when both
    // qualify the finally is the outer one's (ecj's inner try/catch whose
    // exits jump straight to the copy after the rethrow qualifies too).
    FastCodeException* owner = nullptr;
    for (unsigned int i = 0; i < output.count; i++) {
        FastCodeException* e = output.items[i];
        if (e->finallyFromOffset != -1 || aggregate->startPc != e->tryFromOffset ||
            aggregate->endPc < e->tryToOffset || aggregate->handlerPc <= e->maxOffset)
            continue;
        if (ProtectsLoopAround(statements, e, aggregate))
            continue;
        if (e->afterOffset != -1 && (aggregate->endPc >= e->afterOffset || aggregate->handlerPc >= e->afterOffset))
            continue;
        if (owner == nullptr || e->tryToOffset > owner->tryToOffset)
            owner = e;
    }
    if (owner == nullptr)
        return false;
    owner->maxOffset = aggregate->handlerPc;
    owner->finallyFromOffset = aggregate->handlerPc;
    owner->nbrFinally += aggregate->nbrFinally;
    return true;
}

} // namespace

int Structuring::CompareFastCodeExceptions(const void* a, const void* b)
{
    const FastCodeException* first = *static_cast<const FastCodeException* const*>(a);
    const FastCodeException* second = *static_cast<const FastCodeException* const*>(b);
    if (first->tryFromOffset != second->tryFromOffset)
        return first->tryFromOffset < second->tryFromOffset ? -1 : 1;
    if (first->maxOffset != second->maxOffset)
        return first->maxOffset > second->maxOffset ? -1 : 1;
    if (first->tryToOffset != second->tryToOffset)
        return first->tryToOffset > second->tryToOffset ? -1 : 1;
    return 0;
}

namespace {

int CompareFastCodeExceptionCatches(const void* a, const void* b)
{
    const FastCodeExceptionCatch* first = *static_cast<const FastCodeExceptionCatch* const*>(a);
    const FastCodeExceptionCatch* second = *static_cast<const FastCodeExceptionCatch* const*>(b);
    if (first->fromOffset != second->fromOffset)
        return first->fromOffset < second->fromOffset ? -1 : 1;
    return 0;
}

void CollectSwitchTargets(PtrList<Instruction>& statements, PtrList<Array<int>>& targets)
{
    for (unsigned int i = statements.count; i-- > 0;) {
        Instruction* statement = statements.items[i];
        if (!Is(statement, Opcodes::TABLESWITCH) && !Is(statement, Opcodes::LOOKUPSWITCH))
            continue;
        Switch* node = As<Switch>(statement);
        std::unique_ptr<Array<int>> sorted(new Array<int>(node->offsets.size + 1));
        long long base = node->offset;
        for (unsigned int k = 0; k < node->offsets.size; k++)
            sorted->items[k] = ClampToInt(base + node->offsets.items[k]);
        sorted->items[node->offsets.size] = ClampToInt(base + node->defaultOffset);
        std::sort(sorted->items, sorted->items + sorted->size);
        targets.Add(sorted.release());
    }
}

} // namespace

// ---- Classification ----

namespace {

// One finally entry and catches: the statement before the first catch (the
// try body's exit) tells the layout.
FinallyLayout ClassifyOneEntryWithCatches(PtrList<Instruction>& statements, FastCodeException* e,
                                          FastAggregatedCodeException* finallyHandler, int F)
{
    int H = IndexOf(statements, e->catches.items[0]->fromOffset);
    if (H == -1)
        return LAYOUT_UNCLASSIFIED;
    Instruction* before = Item(statements, H - 1);
    if (Is(before, Opcodes::GOTO)) {
        if (Is(Item(statements, H - 2), Opcodes::JSR))
            return LAYOUT_JSR_BEFORE_EVERY_EXIT;
        int x = IndexOf(statements, TargetOf(before));
        if (Is(Item(statements, x), Opcodes::JSR))
            return LAYOUT_CATCHES_JSR;
        if (Is(Item(statements, x - 1), Opcodes::ATHROW))
            // The copy after the rethrow belongs to the try only when the
            // exit goto is protected by the finally handler.
            return ExitCopyFollowsRethrow(statements, finallyHandler, before) ? LAYOUT_CATCHES_COPY_AFTER_RETHROW
                                                                              : LAYOUT_INLINE_COPIES;
        return LAYOUT_CATCHES_AT_COPY;
    }
    if (Is(before, Opcodes::RET))
        return LAYOUT_CATCHES_JSR;
    if (Is(Item(statements, H - 2), Opcodes::JSR))
        return LAYOUT_JSR_BEFORE_EVERY_EXIT;
    if (Is(before, Opcodes::ATHROW))
        // javac joins the finally ranges of a try ending in throw and its
        // catches into one entry; the copies are inline. ecj's try ending in
        // a nested synchronized block or try statement jumps from there to
        // the copy after the rethrow.
        return JumpIntoCopyAfterRethrow(statements, finallyHandler, e, F) ? LAYOUT_CATCHES_COPY_AFTER_RETHROW
                                                                          : LAYOUT_INLINE_COPIES;
    return LAYOUT_UNCLASSIFIED;
}

// One finally entry, no catch: the statement before the finally handler
// (the try body's exit) tells the layout.
FinallyLayout ClassifyOneEntry(PtrList<Instruction>& statements, FastCodeException* e,
                               FastAggregatedCodeException* finallyHandler, int F)
{
    if (F == -1)
        return LAYOUT_UNCLASSIFIED;
    Instruction* before = Item(statements, F - 1);
    if (Is(before, Opcodes::GOTO)) {
        if (HasJsrBeyondFinally(statements, e))
            return LAYOUT_JSR_BEFORE_EXIT_GOTO;
        if (Is(Item(statements, F - 2), Opcodes::MONITOREXIT))
            return LAYOUT_MONITOR_EXIT;
        if (Is(StatementAt(statements, TargetOf(before)), Opcodes::JSR))
            return LAYOUT_JSR_AT_JOINED_EXIT;
        return (ExitCopyFollowsRethrow(statements, finallyHandler, before) ||
                JumpIntoCopyAfterRethrow(statements, finallyHandler, e, F))
                   ? LAYOUT_COPY_AFTER_RETHROW
                   : LAYOUT_INLINE_COPIES;
    }
    if (Is(before, Opcodes::RET))
        return LAYOUT_MONITOR_RET;
    if (IsReturn(before)) {
        if (HasJsrBeyondFinally(statements, e))
            return LAYOUT_JSR_BEFORE_EXIT_GOTO;
        if (Is(Item(statements, F - 2), Opcodes::MONITOREXIT))
            return LAYOUT_MONITOR_EXIT;
        return (HasCopyAfterRethrow(statements, F, Item(statements, F + 1)) ||
                JumpIntoCopyAfterRethrow(statements, finallyHandler, e, F))
                   ? LAYOUT_COPY_AFTER_RETHROW
                   : LAYOUT_INLINE_COPIES;
    }
    if (Is(before, Opcodes::ATHROW)) {
        if (Is(Item(statements, F + 1), Opcodes::JSR))
            return LAYOUT_JSR_AFTER_THROWING_TRY;
        if (Is(Item(statements, F), Opcodes::MONITOREXIT))
            return LAYOUT_JSR_BEFORE_EXIT_GOTO;
        // ecj: a try ending in a nested synchronized block or try statement
        // whose exit jumps to the copy after the rethrow completes normally
        // through that jump.
        return JumpIntoCopyAfterRethrow(statements, finallyHandler, e, F) ? LAYOUT_COPY_AFTER_RETHROW
                                                                          : LAYOUT_TRY_ENDS_IN_THROW;
    }
    return LAYOUT_UNCLASSIFIED;
}

// Several finally entries (the try's exits cut the protected range), no
// catch: the statement at the end of the protected range tells the layout.
FinallyLayout ClassifySplitEntries(PtrList<Instruction>& statements, FastCodeException* e,
                                   FastAggregatedCodeException* finallyHandler, int F, int T, bool copyAfterRethrow)
{
    Instruction* x = Item(statements, T);
    FinallyLayout type;
    if (Is(x, Opcodes::GOTO)) {
        Instruction* y = StatementAt(statements, TargetOf(x));
        if (y == nullptr)
            return LAYOUT_UNCLASSIFIED;
        if (Is(y, Opcodes::JSR) && BranchOf(y) < 0)
            type = LAYOUT_BACKWARD_JSR;
        else
            type = (T > 0 && Is(statements.items[T - 1], Opcodes::JSR)) ? LAYOUT_JSR_BEFORE_EVERY_EXIT
                                                                        : LAYOUT_INLINE_COPIES;
    } else if (IsReturn(x)) {
        type = (T > 0 && Is(statements.items[T - 1], Opcodes::JSR)) ? LAYOUT_JSR_BEFORE_EVERY_EXIT
                                                                    : LAYOUT_INLINE_COPIES;
    } else if (Is(x, Opcodes::ATHROW)) {
        type = LAYOUT_BACKWARD_JSR;
    } else if (Is(x, Opcodes::JSR)) {
        type = LAYOUT_JSR_BEFORE_EVERY_EXIT;
    } else if (Is(x, Opcodes::ASTORE) || Is(x, Opcodes::POP)) {
        type = ClassifyExceptionStore(statements, e, StoredOrPopped(x), T);
    } else {
        type = LAYOUT_INLINE_COPIES;
    }
    // ecj protects its exit goto; the copy at its target joins the try.
    if (type == LAYOUT_INLINE_COPIES && IsExceptionStore(Item(statements, F)) &&
        (copyAfterRethrow || JumpIntoCopyAfterRethrow(statements, finallyHandler, e, F)))
        type = LAYOUT_COPY_AFTER_RETHROW;
    return type;
}

// The common target of the exit gotos before the catches and before the
// finally handler. `known` is false when no such goto exists; `disagree`
// is true when two of them leave for different places.
struct CatchesExit {
    bool known = false;
    bool disagree = false;
    int target = -1;
};

CatchesExit FindCatchesExit(PtrList<Instruction>& statements, const FastCodeException* e, int F)
{
    CatchesExit exit;
    for (unsigned int c = e->catches.count; c-- > 0;) {
        int H2 = IndexOf(statements, e->catches.items[c]->fromOffset);
        if (H2 == -1)
            continue;
        Instruction* before = Item(statements, H2 - 1);
        if (!Is(before, Opcodes::GOTO) || BranchOf(before) <= 0)
            continue;
        int target = TargetOf(before);
        if (!exit.known) {
            exit.known = true;
            exit.target = target;
        } else if (target != exit.target) {
            exit.disagree = true;
        }
    }
    Instruction* before = Item(statements, F - 1);
    if (exit.disagree)
        return exit;
    if (Is(before, Opcodes::GOTO) && BranchOf(before) > 0) {
        if (exit.known && TargetOf(before) != exit.target) {
            exit.disagree = true;
            return exit;
        }
        if (!exit.known) {
            exit.known = true;
            exit.target = TargetOf(before);
        }
    }
    return exit;
}

// Several finally entries and catches: every catch must leave for the same
// place as the others (else ecj's copy after the rethrow); then the
// statement at the end of the protected range tells the layout.
FinallyLayout ClassifySplitEntriesWithCatches(PtrList<Instruction>& statements, FastCodeException* e,
                                              FastAggregatedCodeException* finallyHandler, int F, int T,
                                              bool copyAfterRethrow)
{
    // Exits that disagree are ecj's when a copy of the finally code follows
    // the handler's rethrow; javac's try body and catch blocks leave for
    // different places too when a catch ends in break or continue, and its
    // copies then stand before each exit.
    CatchesExit exit = FindCatchesExit(statements, e, F);
    if (exit.disagree && !NothingCopiedAfterRethrow(statements, F))
        return LAYOUT_CATCHES_COPY_AFTER_RETHROW;

    Instruction* x = Item(statements, T);
    FinallyLayout type;
    if (Is(x, Opcodes::ATHROW)) {
        type = LAYOUT_BACKWARD_JSR;
    } else if (Is(x, Opcodes::JSR)) {
        type = LAYOUT_JSR_BEFORE_EVERY_EXIT;
    } else if (Is(x, Opcodes::GOTO)) {
        Instruction* y = StatementAt(statements, TargetOf(x));
        if (y == nullptr)
            return LAYOUT_UNCLASSIFIED;
        if (Is(y, Opcodes::JSR) && BranchOf(y) < 0)
            type = LAYOUT_BACKWARD_JSR;
        else
            type = (T > 0 && Is(statements.items[T - 1], Opcodes::JSR)) ? LAYOUT_JSR_BEFORE_EVERY_EXIT
                                                                        : LAYOUT_INLINE_COPIES;
    } else if (IsReturn(x)) {
        Instruction* y = exit.known ? StatementAt(statements, exit.target) : nullptr;
        if (Is(y, Opcodes::JSR) && BranchOf(y) < 0)
            type = LAYOUT_BACKWARD_JSR;
        else
            type = (T > 0 && Is(statements.items[T - 1], Opcodes::JSR)) ? LAYOUT_JSR_BEFORE_EVERY_EXIT
                                                                        : LAYOUT_INLINE_COPIES;
    } else if (Is(x, Opcodes::ASTORE) || Is(x, Opcodes::POP)) {
        type = ClassifyExceptionStore(statements, e, StoredOrPopped(x), T);
        // A try ending in throw has no exit goto before its first catch;
        // the catches' common exit still tells a backward jsr (ecj -1.4).
        Instruction* y = exit.known ? StatementAt(statements, exit.target) : nullptr;
        if (type == LAYOUT_INLINE_COPIES && Is(y, Opcodes::JSR) && BranchOf(y) < 0)
            type = LAYOUT_BACKWARD_JSR;
    } else {
        Instruction* first = Item(statements, F + 1);
        type = (Is(first, Opcodes::ASTORE) && HasCopyAfterRethrow(statements, F, first))
                   ? LAYOUT_CATCHES_COPY_AFTER_RETHROW
                   : LAYOUT_INLINE_COPIES;
    }
    // ecj: the try body's normal exit may also be a jump to the copy after
    // the rethrow that skips its last statements (a return there).
    if (type == LAYOUT_INLINE_COPIES && Is(Item(statements, F), Opcodes::ASTORE) &&
        (copyAfterRethrow || JumpIntoCopyAfterRethrow(statements, finallyHandler, e, F)))
        type = LAYOUT_CATCHES_COPY_AFTER_RETHROW;
    return type;
}

// The finally layout of a region from the statements around its handlers
// (FinallyLayout lists them); LAYOUT_UNCLASSIFIED when none matches.
void ClassifyTryPattern(PtrList<Instruction>& statements, FastCodeException* e,
                        FastAggregatedCodeException* finallyHandler)
{
    e->type = LAYOUT_UNCLASSIFIED;
    if (e->nbrFinally == 0) {
        e->type = LAYOUT_CATCHES_ONLY;
        return;
    }
    int F = e->finallyFromOffset < 0 ? -1 : IndexOf(statements, e->finallyFromOffset);
    int T = IndexOf(statements, e->tryToOffset);
    bool withCatches = e->catches.count > 0;

    // ecj drops the exception of a finally that cannot complete normally
    // and runs the one finally code after the pop; every exit of the try
    // and its catches jumps there.
    if (F != -1 && e->synchronized == 0 && Is(statements.items[F], Opcodes::POP) &&
        IsExceptionStore(statements.items[F])) {
        e->type = LAYOUT_COPY_AFTER_RETHROW;
        return;
    }

    if (e->nbrFinally == 1) {
        e->type = withCatches ? ClassifyOneEntryWithCatches(statements, e, finallyHandler, F)
                              : ClassifyOneEntry(statements, e, finallyHandler, F);
        return;
    }

    if (T == -1 || F == -1)
        return;

    // The exit of the try body and its copy after the rethrow (ecj).
    Instruction* exitGoto = F > 0 ? statements.items[F - 1] : nullptr;
    int H = FirstHandlerIndex(statements, e);
    if (withCatches && H > 0)
        exitGoto = statements.items[H - 1];
    bool copyAfterRethrow = ExitCopyFollowsRethrow(statements, finallyHandler, exitGoto);

    e->type = withCatches
                  ? ClassifySplitEntriesWithCatches(statements, e, finallyHandler, F, T, copyAfterRethrow)
                  : ClassifySplitEntries(statements, e, finallyHandler, F, T, copyAfterRethrow);
}

bool HasJsrBeyondFinally(PtrList<Instruction>& statements, FastCodeException* e)
{
    int i = IndexOf(statements, e->tryToOffset);
    if (i == -1)
        return false;
    for (; i >= 0 && statements.items[i]->offset > e->tryFromOffset; i--) {
        Instruction* statement = statements.items[i];
        if (Is(statement, Opcodes::JSR) && TargetOf(statement) > e->finallyFromOffset)
            return true;
    }
    return false;
}

FinallyLayout ClassifyExceptionStore(PtrList<Instruction>& statements, FastCodeException*,
                                     Instruction* value, int T)
{
    if (!Is(value, Opcodes::EXCEPTIONLOAD))
        return LAYOUT_INLINE_COPIES;
    Instruction* before = Item(statements, T - 1);
    if (!Is(before, Opcodes::GOTO))
        return LAYOUT_INLINE_COPIES;
    return Is(StatementAt(statements, TargetOf(before)), Opcodes::JSR) ? LAYOUT_BACKWARD_JSR : LAYOUT_INLINE_COPIES;
}

// A finally handler that stores its exception must rethrow it inside the
// region; one that never does (javac's finally that cannot complete
// normally) has no copy to take out, and guessing would lose its code.
void CheckFinallyRethrows(PtrList<Instruction>& statements, FastCodeException* e)
{
    if (e->finallyFromOffset == -1)
        return;
    int F = IndexOf(statements, e->finallyFromOffset);
    if (F == -1)
        return;
    Instruction* handler = statements.items[F];
    if (!Is(handler, Opcodes::ASTORE) || !IsExceptionStore(handler))
        return;
    int end = IndexOf(statements, e->afterOffset);
    if (end == -1)
        end = static_cast<int>(statements.count);
    if (FindRethrow(statements, F, As<StoreInstruction>(handler)->index) < end)
        return;
    // javac's inline copies of a finally that cannot complete normally: no
    // rethrow; the removal checks that every copy is where it can stand.
    // The finally code runs forward only (ifs, no loop or switch): it ends
    // at the first return, throw or jump out (break, continue) after which
    // no jump seen so far lands, but for jumps to that same exit (the ifs'
    // own breaks or continues); the handler drops the exception.
    if ((e->type == LAYOUT_INLINE_COPIES || e->type == LAYOUT_TRY_ENDS_IN_THROW) && e->synchronized == 0) {
        std::vector<long long> landings;
        auto closedAt = [&](long long offset, long long exit) {
            for (long long landing : landings)
                if (landing > offset && landing != exit)
                    return false;
            return true;
        };
        for (unsigned int i = static_cast<unsigned int>(F) + 1; i < statements.count; i++) {
            Instruction* statement = statements.items[i];
            if (Is(statement, Opcodes::TABLESWITCH) || Is(statement, Opcodes::LOOKUPSWITCH) ||
                Is(statement, Opcodes::JSR) || Is(statement, Opcodes::RET))
                break;
            if (IsConditionalBranch(statement)) {
                long long target = TargetOf(statement);
                if (target <= statement->offset)
                    break;
                landings.push_back(target);
                continue;
            }
            // A jump back into the construct is not forward code.
            if (Is(statement, Opcodes::GOTO)) {
                long long target = TargetOf(statement);
                if (target <= statement->offset && target >= e->tryFromOffset)
                    break;
                if (closedAt(statement->offset, target)) {
                    e->type = LAYOUT_INLINE_ABRUPT;
                    e->afterOffset = statement->offset + 1;
                    return;
                }
                landings.push_back(target);
                continue;
            }
            // A return or throw inside an if of the finally code: not read.
            if (IsReturn(statement) || Is(statement, Opcodes::ATHROW)) {
                if (!closedAt(statement->offset, -1))
                    break;
                e->type = LAYOUT_INLINE_ABRUPT;
                e->afterOffset = statement->offset + 1;
                return;
            }
        }
    }
    ThrowUndefinedType();
}

} // namespace

// ---- The end of a construct ----

namespace {

// The first ret after index F: the end of a jsr subroutine.
void EndAfterFirstRet(const PtrList<Instruction>& statements, FastCodeException* e, int F)
{
    for (unsigned int i = static_cast<unsigned int>(F) + 1; i < statements.count; i++) {
        if (!Is(statements.items[i], Opcodes::RET))
            continue;
        e->afterOffset =
            i + 1 < statements.count ? statements.items[i + 1]->offset : statements.items[i]->offset + 1;
        return;
    }
}

// The jsr that an exit goto of the construct reaches belongs to it: the
// region ends right after it, so that no normal-path jsr stays outside. The
// exits looked at: the try's (before the first handler) and the last
// catch's (before the finally handler).
void EndAfterExitJsr(const PtrList<Instruction>& statements, FastCodeException* e, int F)
{
    int H = FirstHandlerIndex(statements, e);
    for (int before : {H - 1, F - 1}) {
        if (before < 0 || !Is(statements.items[before], Opcodes::GOTO) || BranchOf(statements.items[before]) <= 0)
            continue;
        int k = IndexOf(statements, TargetOf(statements.items[before]));
        if (k == -1 || !Is(statements.items[k], Opcodes::JSR))
            continue;
        int end = k + 1 < static_cast<int>(statements.count) ? statements.items[k + 1]->offset
                                                             : statements.items[k]->offset + 1;
        if (e->afterOffset == -1 || e->afterOffset <= statements.items[k]->offset)
            e->afterOffset = end;
        return;
    }
}

// A jsr to the handler's subroutine right at the end found so far is the
// normal path's call of the finally code: the region ends after it.
void EndAfterNormalJsr(const PtrList<Instruction>& statements, FastCodeException* e, int F)
{
    int n = static_cast<int>(statements.count);
    if (e->afterOffset == -1 || F < 0 || F + 1 >= n || !Is(statements.items[F + 1], Opcodes::JSR))
        return;
    int k = IndexOf(statements, e->afterOffset);
    if (k == -1 || !Is(statements.items[k], Opcodes::JSR) ||
        TargetOf(statements.items[k]) != TargetOf(statements.items[F + 1]))
        return;
    e->afterOffset = k + 1 < n ? statements.items[k + 1]->offset : statements.items[k]->offset + 1;
}

// pop; L: Fin: the finally code of a handler that drops its exception
// cannot complete normally, and no statement marks where it ends. It is
// taken only as straight code up to its first return, throw or goto, and
// only when nothing but the exit gotos of the try and its catches (the
// statements right before the handlers) jumps into it: then every path
// through that code starts at L, and the code after its end is none of
// its business. The result is the offset after the code, -1 when the
// code is not so.
int DiscardingFinallyEnd(const PtrList<Instruction>& statements, const FastCodeException* e, int F)
{
    int n = static_cast<int>(statements.count);
    int last = -1;
    for (int i = F + 1; i < n && last < 0; i++) {
        Instruction* statement = statements.items[i];
        if (statement == nullptr)
            ThrowIndexOutOfBounds();
        switch (statement->opcode) {
        case Opcodes::RETURN:
        case Opcodes::VALUERETURN:
        case Opcodes::ATHROW:
        case Opcodes::GOTO:
            last = i;
            break;
        case Opcodes::IF:
        case Opcodes::IFCMP:
        case Opcodes::IFXNULL:
        case Opcodes::COMPLEXCONDITIONALBRANCH:
        case Opcodes::TABLESWITCH:
        case Opcodes::LOOKUPSWITCH:
        case Opcodes::JSR:
        case Opcodes::RET:
        case Opcodes::MONITORENTER:
        case Opcodes::MONITOREXIT:
            return -1;
        default:
            // Another handler's start: the code runs into a region of its own.
            if (IsExceptionStore(statement))
                return -1;
            break;
        }
    }
    if (last < 0)
        return -1;
    long long start = static_cast<long long>(e->finallyFromOffset) + 1;
    long long end = statements.items[last]->offset;
    // The statements right before the handlers: the exits that may jump to
    // the code's start.
    NumericToValueMap<int, unsigned char> handlers(16);
    handlers.Put(e->finallyFromOffset, 1);
    for (unsigned int c = 0; c < e->catches.count; c++)
        handlers.Put(e->catches.items[c]->fromOffset, 1);
    auto isExit = [&](int index) {
        return index + 1 < n && statements.items[index + 1] != nullptr &&
               handlers.Get(statements.items[index + 1]->offset) != nullptr;
    };
    for (int i = 0; i < n; i++) {
        Instruction* statement = statements.items[i];
        if (statement == nullptr || i == last)
            continue;
        unsigned short op = statement->opcode;
        if (op == Opcodes::TABLESWITCH || op == Opcodes::LOOKUPSWITCH) {
            Switch* node = As<Switch>(statement);
            long long base = node->offset;
            bool inside = base + node->defaultOffset >= start && base + node->defaultOffset <= end;
            for (unsigned int k = 0; !inside && k < node->offsets.size; k++)
                inside = base + node->offsets.items[k] >= start && base + node->offsets.items[k] <= end;
            if (inside)
                return -1;
            continue;
        }
        if (op != Opcodes::GOTO && op != Opcodes::JSR && !IsConditionalBranch(statement) &&
            op != Opcodes::COMPLEXCONDITIONALBRANCH)
            continue;
        long long target = As<BranchInstruction>(statement)->GetTarget();
        if (target < start || target > end)
            continue;
        if (op != Opcodes::GOTO || target != start || !isExit(i))
            return -1;
    }
    return statements.items[last]->offset + 1;
}

// B; goto L | catch: C; goto L | pop; L: ... when the straight code at L
// does not end by itself (ecj's finally { Fin; continue; } whose Fin runs on
// into the loop's increment, or finally { Fin; break; } into the code after
// the loop): every exception of B and of the catches is dropped and their
// normal ends go to L as well, so the construct is B, its catches and the
// handler alone, and L is the code after it. Only when each block before a
// handler ends in its goto to L, the handler's ranges cover all of the
// blocks, they hold no return, monitor or subroutine and no jump out but
// those gotos, and nothing else jumps into them past the try's start or to
// a handler. The result is the offset after the pop, -1 when the code is
// not so.
int DiscardedHandlerEnd(const PtrList<Instruction>& statements, const FastCodeException* e, int F)
{
    int n = static_cast<int>(statements.count);
    if (F < 1 || F + 1 >= n)
        return -1;
    Instruction* handler = statements.items[F];
    if (handler == nullptr || statements.items[F + 1] == nullptr)
        return -1;
    long long start = static_cast<long long>(handler->offset) + 1;
    // The handlers' indexes; the statement before each is its block's
    // exit goto to L.
    std::vector<int> exits;
    NumericToValueMap<int, unsigned char> handlers(16);
    handlers.Put(handler->offset, 1);
    for (unsigned int c = 0; c < e->catches.count; c++)
        handlers.Put(e->catches.items[c]->fromOffset, 1);
    for (int i = 1; i <= F; i++) {
        Instruction* statement = statements.items[i];
        if (statement == nullptr || handlers.Get(statement->offset) == nullptr)
            continue;
        Instruction* exit = statements.items[i - 1];
        if (exit == nullptr || !Is(exit, Opcodes::GOTO) || TargetOf(exit) != start)
            return -1;
        exits.push_back(i - 1);
    }
    if (exits.size() != e->catches.count + 1)
        return -1;
    long long from = e->tryFromOffset;
    long long exitOffset = statements.items[F - 1]->offset;
    // The handler's ranges cover [from, the last exit) without a gap but
    // for the exit gotos (a goto throws nothing).
    std::vector<std::pair<int, int>> ranges;
    for (unsigned int r = 0; r + 1 < e->finallyRanges.count; r += 2)
        ranges.emplace_back(e->finallyRanges.items[r], e->finallyRanges.items[r + 1]);
    std::sort(ranges.begin(), ranges.end());
    long long covered = from;
    for (bool grew = true; grew && covered < exitOffset;) {
        grew = false;
        for (const auto& range : ranges) {
            if (range.first <= covered && range.second > covered) {
                covered = range.second;
                grew = true;
            }
        }
        for (int x : exits) {
            if (statements.items[x]->offset == covered && x + 1 <= F) {
                covered = statements.items[x + 1]->offset;
                grew = true;
            }
        }
    }
    if (covered < exitOffset)
        return -1;
    auto inBlocks = [&](long long target) { return target >= from && target <= exitOffset; };
    for (int i = 0; i < n; i++) {
        Instruction* statement = statements.items[i];
        if (statement == nullptr || std::find(exits.begin(), exits.end(), i) != exits.end())
            continue;
        bool inside = statement->offset >= from && statement->offset < exitOffset;
        unsigned short op = statement->opcode;
        if (inside && (op == Opcodes::RETURN || op == Opcodes::VALUERETURN || op == Opcodes::JSR ||
                       op == Opcodes::RET || op == Opcodes::MONITORENTER || op == Opcodes::MONITOREXIT))
            return -1;
        // A jump from outside may reach the blocks only at the try's start
        // (a loop's back jump); none but the table reaches a handler.
        auto allowed = [&](long long target) {
            if (target >= 0 && target <= INT_MAX && handlers.Get(static_cast<int>(target)) != nullptr)
                return false;
            return inside ? inBlocks(target) : !(inBlocks(target) && target != from);
        };
        if (op == Opcodes::TABLESWITCH || op == Opcodes::LOOKUPSWITCH) {
            Switch* node = As<Switch>(statement);
            long long base = node->offset;
            if (!allowed(base + node->defaultOffset))
                return -1;
            for (unsigned int k = 0; k < node->offsets.size; k++) {
                if (!allowed(base + node->offsets.items[k]))
                    return -1;
            }
            continue;
        }
        if (op != Opcodes::GOTO && op != Opcodes::JSR && !IsConditionalBranch(statement) &&
            op != Opcodes::COMPLEXCONDITIONALBRANCH)
            continue;
        if (!allowed(As<BranchInstruction>(statement)->GetTarget()))
            return -1;
    }
    return handler->offset + 1;
}

// LAYOUT_JSR_BEFORE_EXIT_GOTO: the ret that closes the handler's own
// subroutine, counting the subroutines that open on the way (a statement
// some jsr reaches opens a level).
void EndAtSubroutineRet(const PtrList<Instruction>& statements, FastCodeException* e, int F)
{
    int n = static_cast<int>(statements.count);
    if (F == 0 || n == 0)
        return;
    int size = Item(statements, n - 1)->offset + 1;
    if (size <= 0)
        return;
    std::unique_ptr<unsigned char[]> marks(new unsigned char[size]());
    int depth = 0;
    for (int i = F + 1; i < n; i++) {
        Instruction* statement = statements.items[i];
        if (statement->offset >= 0 && statement->offset < size && marks[statement->offset])
            depth++;
        if (Is(statement, Opcodes::JSR)) {
            int target = TargetOf(statement);
            if (target >= 0 && target < size)
                marks[target] = 1;
        } else if (Is(statement, Opcodes::RET)) {
            if (depth < 2) {
                e->afterOffset = statement->offset + 1;
                return;
            }
            depth--;
        }
    }
}

// LAYOUT_JSR_AT_JOINED_EXIT: the goto after the joined exit's jsr leads to
// the construct's end.
void EndAtJoinedExitGoto(const PtrList<Instruction>& statements, FastCodeException* e)
{
    int n = static_cast<int>(statements.count);
    int k = e->afterOffset != -1 ? IndexOf(statements, e->afterOffset) : -1;
    if (k != -1 && k + 1 < n && Is(statements.items[k + 1], Opcodes::GOTO))
        e->afterOffset = TargetOf(statements.items[k + 1]);
}

// LAYOUT_CATCHES_JSR: past the end found so far, the first ret that no
// jsr seen on the way accounts for closes the finally subroutine.
void EndAtCatchesSubroutineRet(const PtrList<Instruction>& statements, FastCodeException* e)
{
    int n = static_cast<int>(statements.count);
    int k = e->afterOffset != -1 ? IndexOf(statements, e->afterOffset) : -1;
    if (k == -1)
        return;
    NumericToValueMap<int, unsigned char> targets(128);
    unsigned int rets = 0;
    for (int i = k + 1; i < n; i++) {
        Instruction* statement = statements.items[i];
        if (Is(statement, Opcodes::JSR)) {
            targets.Put(TargetOf(statement), 1);
        } else if (Is(statement, Opcodes::RET)) {
            if (rets == targets.count) {
                e->afterOffset = statement->offset + 1;
                return;
            }
            rets++;
        }
    }
}

// LAYOUT_CATCHES_AT_COPY: the end found so far is the one copy's last
// statement; the construct ends after it.
void EndAfterCopy(const PtrList<Instruction>& statements, FastCodeException* e)
{
    Instruction* statement = e->afterOffset != -1 ? StatementAt(statements, e->afterOffset) : nullptr;
    if (statement != nullptr)
        e->afterOffset = statement->offset + 1;
}

// LAYOUT_BACKWARD_JSR: the region ends right after the jsr of the normal
// path: when the end found so far is that jsr, move past it; when it
// already lies after it, keep it.
void EndAfterBackwardJsr(const PtrList<Instruction>& statements, FastCodeException* e, int F)
{
    int n = static_cast<int>(statements.count);
    int k = e->afterOffset != -1 ? IndexOf(statements, e->afterOffset) : -1;
    if (k != -1 && Is(statements.items[k], Opcodes::JSR))
        e->afterOffset = k + 1 < n ? statements.items[k + 1]->offset : statements.items[k]->offset + 1;
    EndAfterExitJsr(statements, e, F);
}

// LAYOUT_COPY_AFTER_RETHROW: the copy after the rethrow is as long as the
// handler's code, and the construct ends after it; a handler that pops its
// exception ends after its straight code.
void EndAfterCopyAfterRethrow(const PtrList<Instruction>& statements, FastCodeException* e, int F)
{
    int n = static_cast<int>(statements.count);
    if (F == -1)
        return;
    Instruction* handler = statements.items[F];
    if (Is(handler, Opcodes::ASTORE)) {
        long long j = FindRethrow(statements, F, As<StoreInstruction>(handler)->index);
        long long after = 2 * j - F;
        if (after < n)
            e->afterOffset = statements.items[after]->offset;
    } else if (Is(handler, Opcodes::POP)) {
        int end = DiscardingFinallyEnd(statements, e, F);
        if (end < 0)
            end = DiscardedHandlerEnd(statements, e, F);
        if (end < 0)
            ThrowUndefinedType();
        e->afterOffset = end;
    }
}

// LAYOUT_CATCHES_COPY_AFTER_RETHROW: after the copy that follows the
// rethrow; when a goto stands there and a second copy follows up to its
// target, the end is found as for the inline layouts from past that copy.
void EndAfterCatchesCopyAfterRethrow(PtrList<Instruction>& statements, PtrList<FastCodeException>& output,
                                     FastCodeException* e, int F)
{
    int n = static_cast<int>(statements.count);
    if (F == -1 || !Is(statements.items[F], Opcodes::ASTORE))
        return;
    long long j = FindRethrow(statements, F, As<StoreInstruction>(statements.items[F])->index);
    long long length = j - F - 1;
    long long u = j + 1 + length;
    if (u >= n)
        return;
    int o = statements.items[u]->offset;
    if (Is(statements.items[u], Opcodes::GOTO)) {
        int t = TargetOf(statements.items[u]);
        long long u2 = u + length + 1;
        if (u2 < n && statements.items[u2 - 1]->offset < t && statements.items[u2]->offset >= t) {
            o = LimitByOuterJumps(statements, e, e->finallyFromOffset, statements.items[u2]->offset);
            if (!e->synchronized)
                o = LimitByLineNumbers(statements, e, o);
            o = LimitByEnclosingTries(output, e->tryFromOffset, e->finallyFromOffset, o);
        }
    }
    e->afterOffset = o;
}

// Whether the statement reads a value that the dup family saved at or after
// `offset` (an array of varargs filled by statements of its own before the
// call that takes it): the statement belongs with those statements.
bool ReadsValueSavedSince(Instruction* statement, int offset)
{
    TreeWalk walk(statement);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        if (node->opcode == Opcodes::DUPLOAD) {
            DupStore* saved = As<DupLoad>(node)->dupStore;
            if (saved != nullptr && saved->offset >= offset)
                return true;
        }
        walk.PushChildren(entry);
    }
    return false;
}

// The lowest offset of a statement's instructions: where its code starts.
int FirstOffsetOf(Instruction* statement)
{
    int first = statement->offset;
    TreeWalk walk(statement);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        first = std::min(first, node->offset);
        walk.PushChildren(entry);
    }
    return first;
}

// Whether a switch has a case or default in (low, high].
bool SwitchTargetsInterval(PtrList<Array<int>>& switchTargets, int low, int high)
{
    for (unsigned int s = 0; s < switchTargets.count; s++) {
        const Array<int>* targets = switchTargets.items[s];
        for (unsigned int i = 0; i < targets->size; i++)
            if (low < targets->items[i] && targets->items[i] <= high)
                return true;
    }
    return false;
}

// Whether the method's last statement, at index m, is reached from the last
// catch block alone: the try block ends in a jump back (the try statement
// ends a loop's body), each earlier catch block ends without falling into
// the next, and no other jump or switch case lands between the last
// handler's start and that statement. Moved after the try statement, it
// would follow a loop whose only exits are returns and throws.
bool ReachedOnlyFromLastCatch(PtrList<Instruction>& statements, PtrList<Array<int>>& switchTargets,
                              const FastCodeException* e, int m)
{
    unsigned int catches = e->catches.count;
    if (catches == 0 || e->finallyFromOffset != -1)
        return false;
    for (unsigned int c = 0; c < catches; c++) {
        int k = IndexOf(statements, e->catches.items[c]->fromOffset);
        if (k <= 0 || k >= m)
            return false;
        Instruction* before = statements.items[k - 1];
        bool jumpsBack = Is(before, Opcodes::GOTO) && BranchOf(before) < 0;
        if (c == 0 ? !jumpsBack : !(jumpsBack || IsReturn(before) || Is(before, Opcodes::ATHROW)))
            return false;
    }
    int last = IndexOf(statements, e->catches.items[catches - 1]->fromOffset);
    int low = statements.items[last]->offset;
    int high = statements.items[m]->offset;
    return InstructionListUtil::CheckNoJumpToInterval(statements, 0, last, low, high) &&
           !SwitchTargetsInterval(switchTargets, low, high);
}

// A goto or if among the first `count` statements jumps to `target`.
bool JumpedToBefore(const PtrList<Instruction>& statements, int count, int target)
{
    for (int i = 0; i < count && i < static_cast<int>(statements.count); i++) {
        Instruction* statement = statements.items[i];
        if ((Is(statement, Opcodes::GOTO) || IsConditionalBranch(statement)) && TargetOf(statement) == target)
            return true;
    }
    return false;
}

// For each offset, the index of the last goto or if of the list that jumps
// there (-1 when none), built on first use.
class LastJumps {
public:
    explicit LastJumps(const PtrList<Instruction>& statements) : statements(statements) {}

    // The jump at index `m` goes back to `target`, and no later jump does:
    // the back jump of the loop whose head is `target`.
    bool IsLoopEnd(int m, int target)
    {
        if (byTarget.empty()) {
            int size = statements.count > 0 ? std::max(1, statements.items[statements.count - 1]->offset + 1) : 1;
            byTarget.assign(static_cast<size_t>(size), -1);
            for (unsigned int i = 0; i < statements.count; i++) {
                Instruction* statement = statements.items[i];
                if (!Is(statement, Opcodes::GOTO) && !IsConditionalBranch(statement))
                    continue;
                int t = TargetOf(statement);
                if (t >= 0 && t < size)
                    byTarget[static_cast<size_t>(t)] = static_cast<int>(i);
            }
        }
        return target >= 0 && static_cast<size_t>(target) < byTarget.size() &&
               byTarget[static_cast<size_t>(target)] == m;
    }

private:
    const PtrList<Instruction>& statements;
    std::vector<int> byTarget;
};

// The inline layouts (LAYOUT_CATCHES_ONLY, LAYOUT_MONITOR_EXIT,
// LAYOUT_MONITOR_RET, LAYOUT_INLINE_COPIES, LAYOUT_TRY_ENDS_IN_THROW): the
// first statement that the protected code and its handlers do not flow
// into. The end is first lowered by the four limits, then the statements
// from the last handler on are followed: forward jumps carry the scan, a
// jump or exit past the limit ends the construct there.
void EndAtFirstUnreachedStatement(Method* method, PtrList<Instruction>& statements,
                                  PtrList<Array<int>>& switchTargets, PtrList<FastCodeException>& output,
                                  FastCodeException* e, unsigned int position)
{
    int n = static_cast<int>(statements.count);
    if (n == 0)
        return;
    int end = e->afterOffset != -1 ? e->afterOffset : statements.items[n - 1]->offset + 1;
    int x = LimitByOuterJumps(statements, e, e->maxOffset, end, e->afterOffset != -1);
    if (!e->synchronized)
        x = LimitByLineNumbers(statements, e, x);
    x = LimitBySwitchCases(switchTargets, e->tryFromOffset, e->maxOffset, x);
    int limit = LimitByEnclosingTries(output, e->tryFromOffset, e->maxOffset, x);
    e->afterOffset = limit;

    unsigned int next = position + 1;
    while (next < output.count && output.items[next]->tryFromOffset <= e->maxOffset)
        next++;
    int nextStart = next < output.count ? output.items[next]->tryFromOffset : INT_MAX;

    int from = IndexOf(statements, e->tryFromOffset);
    int to = IndexOf(statements, e->maxOffset);
    int m = to;
    if (m == -1)
        return;
    // The furthest target of the forward jumps the scan followed.
    int furthest = -1;
    LastJumps lastJumps(statements);
    // The construct ends with the jump back to the head of a loop around
    // it, at index b; a statement of the loop's own line just before it (a
    // for loop's update) stays out.
    auto endAtBackJump = [&](int b) {
        Instruction* jump = statements.items[b];
        Instruction* previous = b > 0 ? statements.items[b - 1] : nullptr;
        if (previous != nullptr && jump->lineNumber != 0 && previous->lineNumber == jump->lineNumber)
            e->afterOffset = IsExceptionStore(previous) ? jump->offset : previous->offset;
        else
            e->afterOffset = jump->offset;
    };
    // Every step moves m forward: the scan is linear in the statements.
    while (m < n) {
        Instruction* statement = statements.items[m];
        if (statement->offset >= limit)
            return;
        if (nextStart < statement->offset) {
            // Skip the later regions that start here: their ends are theirs.
            int skipTo = INT_MIN;
            while (next < output.count && output.items[next]->tryFromOffset == nextStart) {
                skipTo = std::max(skipTo, output.items[next]->afterOffset);
                next++;
            }
            nextStart = next < output.count ? output.items[next]->tryFromOffset : INT_MAX;
            if (skipTo > statement->offset) {
                int k = IndexOf(statements, skipTo);
                if (k == -1)
                    return;
                m = std::max(m, k);
            }
            continue;
        }

        unsigned short opcode = statement->opcode;
        if (opcode == Opcodes::GOTO || IsConditionalBranch(statement)) {
            bool conditional = opcode != Opcodes::GOTO;
            if (conditional) {
                int last = Structuring::FindConditionEnd(statements, m);
                for (int j = m; j < last; j++) {
                    int inner = TargetOf(statements.items[j]);
                    if (inner < limit)
                        furthest = std::max(furthest, inner);
                }
                if (last > m) {
                    m = last;
                    statement = Item(statements, m);
                }
            }
            int target = TargetOf(statement);
            // A loop's back jump that the forward jump passes, when code
            // before the handler jumps to the same place too: the loop holds
            // the whole try statement, which ends with the back jump, and
            // the place past it is the loop's exit (a break of the handler).
            // Reached from the handler alone, the code there may be the
            // handler's own rest (catch { if (c) continue; throw e; }): the
            // scan goes on as before. The back jump must stand before the
            // limit: code past it belongs to the loop or an enclosing try.
            if (target > statement->offset) {
                for (int b = m + 1; b < n && statements.items[b]->offset < target && statements.items[b]->offset < limit;
                     b++) {
                    Instruction* passed = statements.items[b];
                    if ((Is(passed, Opcodes::GOTO) || IsConditionalBranch(passed)) &&
                        TargetOf(passed) <= e->tryFromOffset && lastJumps.IsLoopEnd(b, TargetOf(passed))) {
                        if (!JumpedToBefore(statements, to, target))
                            break;
                        endAtBackJump(b);
                        return;
                    }
                }
            }
            if (target > statement->offset && target >= limit) {
                if (conditional && target == limit)
                    return;
                int low = m > 0 ? statements.items[m - 1]->offset : 0;
                bool noJump = InstructionListUtil::CheckNoJumpToInterval(statements, from, to, low, statement->offset);
                e->afterOffset = noJump ? statement->offset + 1 : statement->offset;
                return;
            }
            if (target > statement->offset) {
                int k = IndexOf(statements, target);
                if (k == -1)
                    return;
                furthest = std::max(furthest, target);
                m = std::max(m, k - 1);
            } else if (target <= e->tryFromOffset && furthest <= statement->offset) {
                // A jump back to the loop's head ends the construct unless
                // an earlier jump of the handler lands past it: it is then
                // a continue inside the catch block, whose code goes on.
                endAtBackJump(m);
                return;
            }
        } else if (opcode == Opcodes::TABLESWITCH || opcode == Opcodes::LOOKUPSWITCH) {
            Switch* node = As<Switch>(statement);
            long long largest = node->defaultOffset;
            for (unsigned int k = 0; k < node->offsets.size; k++)
                largest = std::max<long long>(largest, node->offsets.items[k]);
            largest += node->offset;
            // Only forward: a switch whose cases all lie behind it is passed.
            if (largest < limit && largest > statement->offset) {
                int k = IndexOf(statements, static_cast<int>(largest));
                if (k == -1)
                    return;
                m = std::max(m, k - 1);
            }
        } else if (IsReturn(statement) || opcode == Opcodes::ATHROW) {
            if (m == n - 1) {
                // The method's last statement stays in the handler when it
                // names the handler's variables or reads a value saved
                // there, or when the handler's code jumps into its middle,
                // past its first instruction (a value on the stack: the
                // last value of a ?: that the handler starts), and no code
                // before the handler reaches it; also when the last catch
                // block alone reaches it.
                int low = m > 0 ? statements.items[m - 1]->offset : 0;
                bool handlerOnly = !InstructionListUtil::CheckNoJumpToInterval(statements, to, m,
                                                                             FirstOffsetOf(statement),
                                                                             statement->offset) &&
                                   InstructionListUtil::CheckNoJumpToInterval(statements, 0, to, low,
                                                                              statement->offset) &&
                                   !SwitchTargetsInterval(switchTargets, low, statement->offset);
                e->afterOffset = (LocalVariableUseVisitor::Visit(&method->localVariables, e->maxOffset, statement) ||
                                  ReadsValueSavedSince(statement, e->maxOffset) || handlerOnly ||
                                  ReachedOnlyFromLastCatch(statements, switchTargets, e, m))
                                     ? statement->offset + 1
                                     : statement->offset;
            } else {
                int low = m > 0 ? statements.items[m - 1]->offset : 0;
                bool noJump = InstructionListUtil::CheckNoJumpToInterval(statements, from, to, low, statement->offset);
                e->afterOffset = noJump ? statement->offset + 1 : statement->offset;
            }
            return;
        }
        m++;
    }
}

// The end of the construct, by its layout.
void ComputeAfterOffset(Method* method, PtrList<Instruction>& statements,
                        PtrList<Array<int>>& switchTargets, PtrList<FastCodeException>& output,
                        FastCodeException* e, unsigned int position)
{
    int F = e->finallyFromOffset < 0 ? -1 : IndexOf(statements, e->finallyFromOffset);
    switch (e->type) {
    case LAYOUT_JSR_BEFORE_EXIT_GOTO:
        EndAtSubroutineRet(statements, e, F);
        return;
    case LAYOUT_JSR_AT_JOINED_EXIT:
        EndAtJoinedExitGoto(statements, e);
        return;
    case LAYOUT_JSR_AFTER_THROWING_TRY:
        if (F != 0)
            EndAfterFirstRet(statements, e, F);
        EndAfterNormalJsr(statements, e, F);
        return;
    case LAYOUT_JSR_BEFORE_EVERY_EXIT:
        if (F != 0)
            EndAfterFirstRet(statements, e, F);
        EndAfterNormalJsr(statements, e, F);
        EndAfterExitJsr(statements, e, F);
        return;
    case LAYOUT_CATCHES_JSR:
        EndAtCatchesSubroutineRet(statements, e);
        return;
    case LAYOUT_CATCHES_AT_COPY:
        EndAfterCopy(statements, e);
        return;
    case LAYOUT_BACKWARD_JSR:
        EndAfterBackwardJsr(statements, e, F);
        return;
    case LAYOUT_COPY_AFTER_RETHROW:
        EndAfterCopyAfterRethrow(statements, e, F);
        return;
    case LAYOUT_CATCHES_COPY_AFTER_RETHROW:
        EndAfterCatchesCopyAfterRethrow(statements, output, e, F);
        return;
    case LAYOUT_UNCLASSIFIED:
    case LAYOUT_CATCHES_ONLY:
    case LAYOUT_MONITOR_EXIT:
    case LAYOUT_MONITOR_RET:
    case LAYOUT_INLINE_COPIES:
    case LAYOUT_TRY_ENDS_IN_THROW:
    case LAYOUT_INLINE_ABRUPT:
    case LAYOUT_ECJ_RESOURCES:
        break;
    }
    EndAtFirstUnreachedStatement(method, statements, switchTargets, output, e, position);
}

} // namespace

// ---- The four limits ----

namespace {

int LimitByOuterJumps(PtrList<Instruction>& statements, FastCodeException* e, int low, int end, bool endKnown)
{
    auto examine = [&](Instruction* statement) {
        unsigned short opcode = statement->opcode;
        if (opcode != Opcodes::GOTO && !IsConditionalBranch(statement))
            return;
        int target = TargetOf(statement);
        if (target > low && target < end)
            end = target;
    };
    int start = IndexOf(statements, e->tryFromOffset);
    if (start > 0) {
        for (int i = start; i-- > 0;)
            examine(statements.items[i]);
    }
    // A jump of the try body past the handlers leaves the statement: ecj
    // ends a body whose last statement is if (c) throw x; with no jump of
    // its own, and the if's jump past the catches is where they end.
    if (start >= 0) {
        for (unsigned int i = static_cast<unsigned int>(start);
             i < statements.count && statements.items[i]->offset < e->tryToOffset; i++)
            examine(statements.items[i]);
    }
    // The jumps of the code after the construct. Where the end is known, a
    // statement wholly before it (its last instruction, whose offset it
    // has, lies before the end) is the construct's own: the back jump of a
    // loop that a catch block holds does not end the catch at its head.
    for (unsigned int i = statements.count; i-- > 0;) {
        Instruction* statement = statements.items[i];
        if (endKnown && statement->offset < end)
            break;
        examine(statement);
        if (statement->offset <= end)
            break;
    }
    return end;
}

int LimitByLineNumbers(PtrList<Instruction>& statements, FastCodeException* e, int end)
{
    int n = static_cast<int>(statements.count);
    int start = IndexOf(statements, e->tryFromOffset);
    if (start == -1)
        return end;
    int line = 0;
    for (int i = start; i < n; i++) {
        Instruction* statement = statements.items[i];
        if (statement->lineNumber != 0) {
            line = statement->lineNumber;
            break;
        }
        if (statement->offset >= end)
            return end;
    }
    if (line == 0)
        return end;
    // javac gives the handlers it generates (try-with-resources) the try's
    // own line, below the body's: they still belong to the construct.
    auto lowerTo = [&](int handlerOffset) {
        Instruction* handler = StatementAt(statements, handlerOffset);
        if (handler != nullptr && handler->lineNumber != 0 && handler->lineNumber < line)
            line = handler->lineNumber;
    };
    for (unsigned int c = 0; c < e->catches.count; c++)
        lowerTo(e->catches.items[c]->fromOffset);
    if (e->finallyFromOffset != -1)
        lowerTo(e->finallyFromOffset);

    int k = IndexOf(statements, end);
    // An end past the last statement walks back from the last one.
    int i = k == -1 ? n - 1 : k - 1;
    for (; i >= 0 && statements.items[i]->offset > e->maxOffset; i--) {
        Instruction* statement = statements.items[i];
        if (statement->lineNumber == 0 || statement->lineNumber < line)
            end = statement->offset;
        else
            break;
    }
    return end;
}

int LimitBySwitchCases(PtrList<Array<int>>& switchTargets, int tryFrom, int maxOffset, int end)
{
    for (unsigned int s = switchTargets.count; s-- > 0;) {
        const Array<int>* targets = switchTargets.items[s];
        for (unsigned int i = targets->size; i-- > 1;) {
            int f = targets->items[i - 1];
            int g = targets->items[i];
            if (f != -1 && f <= tryFrom && maxOffset < g && (end == -1 || g < end))
                end = g;
        }
    }
    return end;
}

int LimitByEnclosingTries(PtrList<FastCodeException>& output, int tryFrom, int maxOffset, int end)
{
    auto inside = [&](int from, int to) {
        if (from <= tryFrom && maxOffset < to && (end == -1 || to < end))
            end = to;
    };
    for (unsigned int r = 0; r < output.count; r++) {
        const FastCodeException* region = output.items[r];
        int catches = static_cast<int>(region->catches.count);
        int firstHandler = catches > 0 ? region->catches.items[0]->fromOffset : region->finallyFromOffset;
        inside(region->tryFromOffset, firstHandler);
        for (int c = 0; c < catches; c++) {
            int from = region->catches.items[c]->fromOffset;
            if (c + 1 < catches)
                inside(from, region->catches.items[c + 1]->fromOffset);
            else if (region->finallyFromOffset != -1)
                inside(from, region->finallyFromOffset);
        }
    }
    return end;
}

} // namespace
