// Try and synchronized statements built from the aggregated exception table.
#include "core/structuring/Structuring.h"

#include <algorithm>
#include <memory>

#include "core/classfile/ClassFile.h"
#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Comparison.h"
#include "core/instruction/InstructionListUtil.h"
#include "core/instruction/InstructionUtil.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/EcjResources.h"
#include "core/structuring/FastCodeException.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/StatementPredicates.h"
#include "core/util/Exception.h"
#include "core/structuring/FinallyParts.h"

namespace {

// A synchronized block whose protected code is only its own monitorexit
// at index `first`.
void BuildEmptySynchronized(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                            LocalVariables* localVariables, FastCodeException* exception,
                            unsigned int first);
// Takes the monitorenter at the index and the statements that stored its
// lock out of the list; returns the lock expression.
Instruction* TakeMonitor(PtrList<Instruction>& list, unsigned int index);

using StatementPredicates::Is;
using StatementPredicates::TargetOf;

// Index of the first statement at or after the offset; the list's end when
// there is none (-1 from the lookup).
unsigned int IndexOrEnd(PtrList<Instruction>& list, int offset)
{
    int index = InstructionListUtil::GetIndexForOffset(list, offset);
    return index < 0 ? list.count : static_cast<unsigned int>(index);
}

int BranchFor(int offset, int exit)
{
    return exit == -1 ? 1 : static_cast<int>(static_cast<long long>(exit) - offset);
}

int SmallerExit(int a, int b)
{
    if (a == -1)
        return b;
    if (b == -1)
        return a;
    return a < b ? a : b;
}

// Moves [from, to) of the list into a new owned list.
std::unique_ptr<PtrList<Instruction>> TakeRange(PtrList<Instruction>& list, unsigned int from, unsigned int to)
{
    std::unique_ptr<PtrList<Instruction>> taken(new PtrList<Instruction>(to - from));
    list.MoveRange(*taken, from, to);
    return taken;
}

// The catch variable's load: the first exception load in the block, by
// statement order.
ExceptionLoad* FindCatchVariable(PtrList<Instruction>& block)
{
    for (unsigned int i = 0; i < block.count; i++) {
        Instruction* load = FindInstructionWithOpcode(block.items[i], Opcodes::EXCEPTIONLOAD);
        if (load != nullptr)
            return As<ExceptionLoad>(load);
    }
    throw new Exception(wxT("Unexpected instruction"));
}

// The monitor exits of a synchronized block take its lock from the slot.
bool IsMonitorExitOf(Instruction* statement, unsigned int slot)
{
    if (!Is(statement, Opcodes::MONITOREXIT))
        return false;
    return StatementPredicates::IsLoadOf(As<MonitorExit>(statement)->objectref, Opcodes::ALOAD, slot);
}

// The slot a store or an assignment to a local variable writes.
unsigned int StoredSlot(Instruction* store)
{
    return As<StoreInstruction>(store)->index;
}

// Whether every catch of the try ends by throwing: then nothing but the
// try body's normal end reaches the code after the statement.
bool CatchesAllThrow(FastTry* fastTry)
{
    for (unsigned int c = 0; c < fastTry->catches.count; c++) {
        PtrList<Instruction>& body = fastTry->catches.items[c]->instructions;
        if (body.count == 0 || !Is(body.items[body.count - 1], Opcodes::ATHROW))
            return false;
    }
    return fastTry->catches.count > 0;
}

// The offset of the first instruction a statement evaluates: the lowest
// offset in its tree (a statement's own offset is that of its last
// instruction).
int FirstEvaluatedOffset(Instruction* statement)
{
    int lowest = statement->offset;
    TreeWalk walk(statement);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr)
            continue;
        if (current->offset < lowest)
            lowest = current->offset;
        walk.PushChildren(entry);
    }
    return lowest;
}

// try { S; C } catch (...) { ...; throw t; } with C past the protected range
// -> try { S } catch (...) { ...; throw t; } C: javac's try-with-resources
// closes the resource after the protected code, before the exit. The tail
// moves only when all of it is past the range: javac's range for
// `return f();` ends before the return instruction, but the call is inside.
// Returns the number of statements placed in the list at `at`.
unsigned int MoveUnprotectedTail(FastTry* fastTry, int protectedEnd, int removedExit, int afterOffset,
                                 PtrList<Instruction>& list, unsigned int at)
{
    PtrList<Instruction>& body = fastTry->instructions;
    unsigned int first = body.count;
    while (first > 1 && body.items[first - 1]->offset >= protectedEnd)
        first--;
    if (first == body.count || !CatchesAllThrow(fastTry))
        return 0;
    // A statement that starts inside the range and ends past it (the range
    // may also stop before each return of a try whose ranges are split):
    // the range's end does not bound the protected code, nothing moves.
    for (unsigned int i = first; i < body.count; i++) {
        if (FirstEvaluatedOffset(body.items[i]) < protectedEnd)
            return 0;
    }
    for (unsigned int i = first; i < body.count; i++) {
        unsigned short op = body.items[i]->opcode;
        // Only straight code moves, ended at most by the method's exit.
        bool exit = op == Opcodes::RETURN || op == Opcodes::VALUERETURN || op == Opcodes::ATHROW;
        if (op == Opcodes::GOTO || op == Opcodes::JSR || op == Opcodes::RET || (exit && i + 1 != body.count))
            return 0;
    }
    // A jump of the code that stays in the try to the tail past its first
    // instruction, or to the removed exit goto (javac's jump over a finally
    // copy and return that stand there): the tail does not run on every way
    // out of the try, nothing moves.
    long long tailLow = FirstEvaluatedOffset(body.items[first]);
    long long tailHigh = std::max<long long>(removedExit, body.items[body.count - 1]->offset);
    for (unsigned int i = 0; i < first; i++) {
        TreeWalk walk(body.items[i]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* current = *entry.slot;
            if (current == nullptr)
                continue;
            if (StatementPredicates::IsJump(current->opcode)) {
                long long target = As<BranchInstruction>(current)->GetTarget();
                if (target > tailLow && target <= tailHigh)
                    return 0;
            }
            walk.PushChildren(entry);
        }
    }
    // A jump over the closing to the removed exit goto now goes where that
    // goto went.
    for (unsigned int i = first; i < body.count; i++) {
        Instruction* statement = body.items[i];
        unsigned short op = statement->opcode;
        bool conditional = op == Opcodes::IF || op == Opcodes::IFCMP || op == Opcodes::IFXNULL ||
                           op == Opcodes::COMPLEXCONDITIONALBRANCH;
        if (!conditional || removedExit < 0 || TargetOf(statement) != removedExit)
            continue;
        if (afterOffset < 0)
            return 0;
        BranchInstruction* jump = As<BranchInstruction>(statement);
        jump->branch = static_cast<int>(static_cast<long long>(afterOffset) - jump->offset);
    }
    unsigned int moved = body.count - first;
    PtrList<Instruction> tail(moved);
    body.MoveRange(tail, first, body.count);
    list.SetCapacity(list.count + moved);
    for (unsigned int k = 0; k < moved; k++)
        list.Insert(at + k, tail.items[k]);
    tail.count = 0;
    return moved;
}

// try { ...; throw x; } catch (E e) { H; T }, where T no longer names the
// catch variable: the try's body has no exit and the one catch is the only
// way on, so T runs after the statement either way and moves behind it (a
// following try whose catch variable has the same name would otherwise nest
// in this catch). Only when the head H jumps nowhere but into itself and T
// jumps nowhere back. Returns the number of statements placed in the list
// at `at`; sets `tailStart` to an offset between H and T.
unsigned int MoveCatchTailOut(LocalVariables* localVariables, PtrList<Instruction>& body, FastCatch* fastCatch,
                              int tryFrom, PtrList<Instruction>& list, unsigned int at, int& tailStart)
{
    PtrList<Instruction>& block = fastCatch->instructions;
    if (localVariables == nullptr || body.count == 0 || block.count < 3)
        return 0;
    if (!Is(body.items[body.count - 1], Opcodes::ATHROW) ||
        Structuring::FindExitOffset(body, body.count, tryFrom, body.items[body.count - 1]->offset) != -1)
        return 0;
    // The catch variable's range ends at its last use: the statements from
    // there on do not name it.
    int handler = block.items[0]->offset;
    LocalVariable* variable = localVariables->FindStartingBefore(static_cast<int>(fastCatch->localVarIndex), handler);
    if (variable == nullptr || !variable->exceptionFlag || variable->length <= 0)
        return 0;
    long long scopeEnd = static_cast<long long>(variable->startPc) + variable->length;
    // The head ends with the statement of the last use, at scopeEnd - 1.
    unsigned int first = 2;
    while (first < block.count && block.items[first - 1]->offset < scopeEnd - 1)
        first++;
    if (first >= block.count)
        return 0;
    // The head's jumps land in the head.
    int headLast = block.items[first - 1]->offset;
    if (Structuring::FindExitOffset(block, first, handler, headLast) != -1)
        return 0;
    PtrList<Instruction> tail(block.count - first);
    block.MoveRange(tail, first, block.count);
    bool back = Structuring::FindExitOffset(tail, tail.count, headLast, 0x7fffffff) != -1;
    if (back) {
        tail.MoveRange(block, 0, tail.count);
        return 0;
    }
    unsigned int moved = tail.count;
    list.SetCapacity(list.count + moved);
    for (unsigned int k = 0; k < moved; k++)
        list.Insert(at + k, tail.items[k]);
    tail.count = 0;
    fastCatch->toOffset = headLast + 1;
    tailStart = headLast + 1;
    return moved;
}

// ---- try-with-resources ----

Instruction* WithoutCast(Instruction* value)
{
    return Is(value, Opcodes::CHECKCAST) ? As<CheckCast>(value)->objectref : value;
}

// A load of the reference in the slot; the local typing may have cast it.
bool IsReferenceLoadOf(Instruction* value, unsigned int slot)
{
    value = WithoutCast(value);
    return Is(value, Opcodes::ALOAD) && As<LoadInstruction>(value)->index == slot;
}

// An instance invocation of the method `name` with `descriptor`, whatever
// its class, with `count` arguments.
bool Invokes(ConstantPool& pool, Instruction* statement, const wxChar* name, const wxChar* descriptor,
             unsigned int count)
{
    if (!Is(statement, Opcodes::INVOKEVIRTUAL) && !Is(statement, Opcodes::INVOKEINTERFACE))
        return false;
    InvokeNoStaticInstruction* call = As<InvokeNoStaticInstruction>(statement);
    if (call->args.count != count)
        return false;
    ConstantMethodref* method = pool.GetConstantMethodref(call->index);
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(method->nameAndTypeIndex);
    return pool.GetConstantUtf8(nameAndType->nameIndex) == name &&
           pool.GetConstantUtf8(nameAndType->descriptorIndex) == descriptor;
}

// r.close() on the resource in the slot.
bool IsCloseOf(ConstantPool& pool, Instruction* statement, unsigned int slot)
{
    return Invokes(pool, statement, wxT("close"), wxT("()V"), 0) &&
           IsReferenceLoadOf(As<InvokeNoStaticInstruction>(statement)->objectref, slot);
}

// The slot of the resource that r.close() closes; -1 for any other statement.
int ClosedSlot(ConstantPool& pool, Instruction* statement)
{
    if (!Invokes(pool, statement, wxT("close"), wxT("()V"), 0))
        return -1;
    Instruction* receiver = WithoutCast(As<InvokeNoStaticInstruction>(statement)->objectref);
    return Is(receiver, Opcodes::ALOAD) ? static_cast<int>(As<LoadInstruction>(receiver)->index) : -1;
}

// if (r == null) goto target, on the resource in the slot.
bool IsNullTestOf(Instruction* statement, unsigned int slot)
{
    if (!Is(statement, Opcodes::IFXNULL))
        return false;
    IfInstruction* test = As<IfInstruction>(statement);
    return test->cmp == CMP_EQ && IsReferenceLoadOf(test->value, slot);
}

bool CatchesThrowable(ConstantPool& pool, FastCatch* handler)
{
    return handler->otherExceptionTypeIndexes.count == 0 &&
           pool.GetConstantClassName(handler->exceptionTypeIndex) == wxT("java/lang/Throwable");
}

// javac's handler of a resource (javac 9 and later):
//   catch (Throwable t) { [if (r == null) goto R;]
//       try { r.close(); } catch (Throwable x) { t.addSuppressed(x); }
//       R: throw t; }
// The resource's slot, the class its close() was compiled against and
// whether the handler tests it for null; false when the try is not that.
bool MatchResourceHandler(ConstantPool& pool, FastTry* fastTry, unsigned int& slot, unsigned int& closeClass,
                          bool& nullTest)
{
    if (fastTry->catches.count != 1 || fastTry->finallyInstructions != nullptr || fastTry->resources.count != 0)
        return false;
    FastCatch* handler = fastTry->catches.items[0];
    PtrList<Instruction>& block = handler->instructions;
    if (!CatchesThrowable(pool, handler) || block.count < 2 || block.count > 3)
        return false;
    unsigned int thrown = handler->localVarIndex;
    Instruction* rethrow = block.items[block.count - 1];
    if (!Is(rethrow, Opcodes::ATHROW) || !IsReferenceLoadOf(As<AThrow>(rethrow)->value, thrown))
        return false;
    Instruction* inner = block.items[block.count - 2];
    if (!Is(inner, Opcodes::TRY))
        return false;
    FastTry* closing = As<FastTry>(inner);
    if (closing->catches.count != 1 || closing->finallyInstructions != nullptr || closing->resources.count != 0 ||
        closing->instructions.count != 1)
        return false;
    int closed = ClosedSlot(pool, closing->instructions.items[0]);
    if (closed < 0)
        return false;
    FastCatch* suppress = closing->catches.items[0];
    if (!CatchesThrowable(pool, suppress) || suppress->instructions.count != 1)
        return false;
    Instruction* add = suppress->instructions.items[0];
    if (!Invokes(pool, add, wxT("addSuppressed"), wxT("(Ljava/lang/Throwable;)V"), 1))
        return false;
    InvokeNoStaticInstruction* call = As<InvokeNoStaticInstruction>(add);
    if (!IsReferenceLoadOf(call->objectref, thrown) ||
        !IsReferenceLoadOf(call->args.items[0], suppress->localVarIndex) || suppress->localVarIndex == thrown)
        return false;
    slot = static_cast<unsigned int>(closed);
    closeClass = pool.GetConstantMethodref(As<InvokeNoStaticInstruction>(closing->instructions.items[0])->index)->classIndex;
    nullTest = block.count == 3;
    if (nullTest) {
        Instruction* test = block.items[0];
        if (!IsNullTestOf(test, slot))
            return false;
        long long target = TargetOf(test);
        if (target <= closing->instructions.items[0]->offset || target > rethrow->offset)
            return false;
    }
    return slot != thrown;
}

bool IsExitStatement(const Instruction* statement)
{
    return Is(statement, Opcodes::RETURN) || Is(statement, Opcodes::VALUERETURN) || Is(statement, Opcodes::GOTO);
}

bool IsJumpStatement(const Instruction* statement)
{
    unsigned short op = statement->opcode;
    return op == Opcodes::GOTO || op == Opcodes::IF || op == Opcodes::IFCMP || op == Opcodes::IFXNULL ||
           op == Opcodes::COMPLEXCONDITIONALBRANCH;
}

// Whether the list's last statement never completes normally: a return,
// a throw, a jump, a synchronized statement whose block ends so, or a try
// statement whose finally block ends so or, with a finally block that may
// complete, whose try block and catches all end so. Conservative: anything
// else may complete.
bool EndsAbruptly(PtrList<Instruction>& list)
{
    PtrList<Instruction>* current = &list;
    for (unsigned int depth = 0; depth < 64; depth++) {
        if (current->count == 0)
            return false;
        Instruction* last = current->items[current->count - 1];
        if (IsExitStatement(last) || Is(last, Opcodes::ATHROW))
            return true;
        if (Is(last, Opcodes::SYNCHRONIZED)) {
            current = &As<FastSynchronized>(last)->instructions;
            continue;
        }
        if (!Is(last, Opcodes::TRY))
            return false;
        FastTry* inner = As<FastTry>(last);
        // A finally block that ends abruptly ends the statement so; one that
        // completes normally goes on with how its try and catches ended.
        if (inner->finallyInstructions != nullptr && EndsAbruptly(*inner->finallyInstructions))
            return true;
        for (unsigned int c = 0; c < inner->catches.count; c++) {
            if (!EndsAbruptly(inner->catches.items[c]->instructions))
                return false;
        }
        current = &inner->instructions;
    }
    return false;
}

// The resource whose closing copies are looked for: its slot, whether its
// copies test it for null, and the try's range [from, after).
struct ResourceCopies {
    ConstantPool& pool;
    unsigned int slot;
    bool nullTest;
    int from;
    int after;
    // The list the try is built in: the finally code of an enclosing try
    // not built yet may stand between a closing and its exit.
    PtrList<Instruction>* enclosing;
    // The handler's protected ranges (start/end pairs): javac's copies of
    // the closing lie outside them, a closing the body itself calls inside.
    const List<int>* protectedRanges;
};

// Whether one of the ranges (start/end pairs) holds the offset.
bool InRanges(const List<int>* ranges, int offset)
{
    for (unsigned int r = 0; ranges != nullptr && r + 1 < ranges->count; r += 2) {
        if (ranges->items[r] <= offset && offset < ranges->items[r + 1])
            return true;
    }
    return false;
}

// The copy of the closing before the exit at `exit` (the list's count for
// the end of a body that completes normally): r.close(), after
// `if (r == null) goto X` when the handler tests for null, with X where the
// exit leads. Copies of other resources' closings (enclosing resource
// tries not rebuilt yet) may stand between. Sets the indices of the copy's
// first statement and of its closing; false when the copy is missing or
// differs, or when a jump enters it past its test.
bool FindClosingBefore(const ResourceCopies& copies, PtrList<Instruction>& list, unsigned int exit,
                       unsigned int& first, unsigned int& close)
{
    unsigned int k = exit;
    // javac: r.close(); Fin; return, Fin the copy of an enclosing finally
    // (which that try's rebuild takes out, or the method fails).
    if (exit < list.count) {
        int gap = FinallyParts::EnclosingCopyBefore(copies.enclosing, list, k);
        if (gap > 0)
            k -= static_cast<unsigned int>(gap);
    }
    while (k > 0 && !IsCloseOf(copies.pool, list.items[k - 1], copies.slot)) {
        // Another resource's closing, with or without its null test.
        int other = ClosedSlot(copies.pool, list.items[k - 1]);
        if (other < 0)
            return false;
        k--;
        if (k > 0 && IsNullTestOf(list.items[k - 1], static_cast<unsigned int>(other)))
            k--;
    }
    if (k == 0)
        return false;
    close = k - 1;
    first = close;
    // The nearest closing is the body's own: the copy is missing.
    if (InRanges(copies.protectedRanges, list.items[close]->offset))
        return false;
    if (!copies.nullTest)
        return true;
    int closeOffset = list.items[close]->offset;
    if (close == 0 || !IsNullTestOf(list.items[close - 1], copies.slot))
        return false;
    first = close - 1;
    long long target = TargetOf(list.items[first]);
    bool fits;
    if (exit == list.count)
        fits = target == copies.after;
    else if (Is(list.items[exit], Opcodes::GOTO))
        fits = target == TargetOf(list.items[exit]) || (target > closeOffset && target <= list.items[exit]->offset);
    else
        fits = target > closeOffset && target <= list.items[exit]->offset;
    if (!fits)
        return false;
    int testOffset = list.items[first]->offset;
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (IsJumpStatement(statement) && TargetOf(statement) > testOffset && TargetOf(statement) <= closeOffset)
            return false;
    }
    return true;
}

// Deletes the copy [first, close] found before an exit; what jumped to the
// copy's start lands on the exit that followed it (past the end of the
// body, it already lands there).
void RemoveClosing(PtrList<Instruction>& list, unsigned int first, unsigned int close, bool trailing, int from)
{
    int low = first > 0 ? list.items[first - 1]->offset : from - 1;
    int closeOffset = list.items[close]->offset;
    Instruction::DeleteTree(list.Remove(close));
    if (first != close)
        Instruction::DeleteTree(list.Remove(first));
    if (!trailing)
        FinallyParts::RetargetJumps(list, low, closeOffset, closeOffset + 1);
}

// The copies of the resource's closing before every exit of the body that
// leaves the try (returns, jumps out, the end of a body that completes
// normally), in nested try and synchronized bodies too. With `apply` false
// only checks that every exit has its copy and returns how many there are
// (-1 when one is missing or a conditional jump leaves); with `apply` true
// takes them out (the check passed before).
int RemoveClosings(const ResourceCopies& copies, PtrList<Instruction>& body, LocalVariables* localVariables,
                   bool apply)
{
    int found = 0;
    List<PtrList<Instruction>*> pending(8);
    pending.Add(&body);
    while (pending.count > 0) {
        PtrList<Instruction>& current = *pending.items[--pending.count];
        unsigned int first = 0;
        unsigned int close = 0;
        unsigned int start = current.count;
        if (&current == &body && !EndsAbruptly(current)) {
            if (!FindClosingBefore(copies, current, current.count, first, close))
                return -1;
            found++;
            if (apply)
                RemoveClosing(current, first, close, true, copies.from);
            start = first;
        }
        bool removed = false;
        for (unsigned int i = start; i-- > 0;) {
            Instruction* statement = current.items[i];
            if (Is(statement, Opcodes::TRY)) {
                FastTry* inner = As<FastTry>(statement);
                pending.Add(&inner->instructions);
                for (unsigned int c = 0; c < inner->catches.count; c++)
                    pending.Add(&inner->catches.items[c]->instructions);
                if (inner->finallyInstructions != nullptr)
                    pending.Add(inner->finallyInstructions);
                continue;
            }
            if (Is(statement, Opcodes::SYNCHRONIZED)) {
                pending.Add(&As<FastSynchronized>(statement)->instructions);
                continue;
            }
            bool leaves = IsJumpStatement(statement) && (TargetOf(statement) < copies.from ||
                                                         (copies.after >= 0 && TargetOf(statement) >= copies.after));
            // A conditional jump out has no room for the copy.
            if (leaves && !Is(statement, Opcodes::GOTO))
                return -1;
            if (!Is(statement, Opcodes::RETURN) && !Is(statement, Opcodes::VALUERETURN) && !leaves)
                continue;
            if (!FindClosingBefore(copies, current, i, first, close))
                return -1;
            found++;
            if (apply) {
                RemoveClosing(current, first, close, false, copies.from);
                removed = true;
            }
            // On below the copy.
            i = first;
        }
        // x = e; return x, the copy gone from between.
        if (removed)
            FinallyParts::RemoveJsrsAndReturnTemporaries(current, localVariables, 0);
    }
    return found;
}

// The closings of the resource in the statements, nested ones too, but for
// those in the protected ranges (the body's own, which stay); -1 when a
// statement stores to its slot.
int CountClosings(ConstantPool& pool, PtrList<Instruction>& body, unsigned int slot,
                  const List<int>* protectedRanges = nullptr)
{
    int count = 0;
    for (unsigned int i = 0; i < body.count; i++) {
        TreeWalk walk(body.items[i]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* current = *entry.slot;
            if (current == nullptr)
                continue;
            if ((Is(current, Opcodes::ASTORE) || Is(current, Opcodes::STORE)) && StoredSlot(current) == slot)
                return -1;
            if (IsCloseOf(pool, current, slot) && !InRanges(protectedRanges, current->offset))
                count++;
            walk.PushChildren(entry);
        }
    }
    return count;
}

// javac's try-with-resources (javac 9 and later):
//   r = init; try { B } catch (Throwable t) { <r closed, suppressing> throw t; }
// with a copy of r's closing before every exit of B -> try (R r = init) { B }.
// False, the try left as it is (the closing written out, which means the
// same), when any part does not fit: a resource that is not a new object
// closed without a null test, an exit without its copy, a closing that
// stands before no exit, a store to the resource. `at` is where the try
// goes in the list; the resource's store before it moves into the try.
bool RebuildResourceTry(ClassFile* classFile, PtrList<Instruction>& list, unsigned int at, FastTry* fastTry,
                        FastCodeException* exception, LocalVariables* localVariables)
{
    if (classFile == nullptr || localVariables == nullptr || at == 0 || at > list.count)
        return false;
    ConstantPool& pool = classFile->constants;
    unsigned int slot = 0;
    unsigned int closeClass = 0;
    bool nullTest = false;
    if (!MatchResourceHandler(pool, fastTry, slot, closeClass, nullTest))
        return false;
    Instruction* store = list.items[at - 1];
    if (!Is(store, Opcodes::ASTORE) || StoredSlot(store) != slot)
        return false;
    // javac tests the resource for null unless it is a new object.
    if (!nullTest && !Is(As<StoreInstruction>(store)->valueref, Opcodes::INVOKENEW))
        return false;
    LocalVariable* entry = localVariables->Find(static_cast<int>(slot), store->offset);
    if (entry == nullptr)
        return false;
    ResourceCopies copies = {pool, slot, nullTest, exception->tryFromOffset, exception->afterOffset, &list,
                             &exception->catchRanges};
    int found = RemoveClosings(copies, fastTry->instructions, localVariables, false);
    if (found < 0 || CountClosings(pool, fastTry->instructions, slot, &exception->catchRanges) != found)
        return false;
    if (RemoveClosings(copies, fastTry->instructions, localVariables, true) != found)
        throw new UnexpectedInstructionException();

    // Without a variable table the local typing may leave the resource an
    // Object, which a resource declaration does not accept: it takes the
    // type its closing was compiled against, the declared one.
    // Only a variable that ends with the try is retyped.
    if (entry->signatureIndex > 0 && exception->afterOffset >= 0 &&
        static_cast<long long>(entry->startPc) + entry->length <= exception->afterOffset &&
        pool.GetConstantUtf8(static_cast<unsigned int>(entry->signatureIndex)) == wxT("Ljava/lang/Object;")) {
        const wxString& name = pool.GetConstantClassName(closeClass);
        if (name.IsEmpty() || name[0] == wxT('['))
            throw new UnexpectedInstructionException();
        entry->signatureIndex = static_cast<int>(pool.AddConstantUtf8(wxT("L") + name + wxT(";")));
    }
    delete fastTry->catches.Remove(0);
    entry->declarationFlag = 1;
    list.Remove(at - 1);
    fastTry->resources.Add(
        new FastDeclaration(Opcodes::DECLARATION, store->offset, store->lineNumber, slot, store));
    return true;
}

// javac's resource handler around a body that still closes the resource:
// javac leaves each closing out of the protected ranges, so the try written
// around it would catch what the closing throws and close again. The rebuild
// did not take them out: the method fails rather than print that.
bool ClosingLeftInBody(ClassFile* classFile, FastTry* fastTry)
{
    if (classFile == nullptr)
        return false;
    unsigned int slot = 0;
    unsigned int closeClass = 0;
    bool nullTest = false;
    if (!MatchResourceHandler(classFile->constants, fastTry, slot, closeClass, nullTest))
        return false;
    return CountClosings(classFile->constants, fastTry->instructions, slot) > 0;
}

// try { try (R r = i) { B } } catch ... finally ... -> try (R r = i) { B }
// catch ... finally ...; likewise try (Q q = j) { try (R r = i) { B } } ->
// try (Q q = j; R r = i) { B }: the same statements by definition.
void AbsorbResourceTry(FastTry* outer)
{
    if (outer->instructions.count != 1 || !Is(outer->instructions.items[0], Opcodes::TRY))
        return;
    FastTry* inner = As<FastTry>(outer->instructions.items[0]);
    if (inner->resources.count == 0 || inner->catches.count != 0 || inner->finallyInstructions != nullptr)
        return;
    if (outer->resources.count == 0 && outer->catches.count == 0 && outer->finallyInstructions == nullptr)
        return;
    outer->instructions.Remove(0);
    inner->resources.MoveAllTo(outer->resources);
    inner->instructions.MoveAllTo(outer->instructions);
    Instruction::DeleteTree(inner);
}

// A resource declared without a variable table may be typed Object, which
// a resource declaration does not accept: it takes the type its closing was
// compiled against. Only a variable that ends with the try is retyped.
void TypeResource(ConstantPool& pool, LocalVariable* entry, unsigned int closeClass, int afterOffset)
{
    if (entry->signatureIndex > 0 && afterOffset >= 0 &&
        static_cast<long long>(entry->startPc) + entry->length <= afterOffset &&
        pool.GetConstantUtf8(static_cast<unsigned int>(entry->signatureIndex)) == wxT("Ljava/lang/Object;")) {
        const wxString& name = pool.GetConstantClassName(closeClass);
        if (name.IsEmpty() || name[0] == wxT('['))
            throw new UnexpectedInstructionException();
        entry->signatureIndex = static_cast<int>(pool.AddConstantUtf8(wxT("L") + name + wxT(";")));
    }
}

// ecj's try-with-resources, its handlers and copies already gone (see
// EcjResources): i1; r1 = ..; ...; rn = ..; B -> try (R1 r1 = ..; ...) { B }.
// The declarations must come out as one store each, in order: anything else
// fails the method.
void BuildEcjResourceTry(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                         LocalVariables* localVariables, FastCodeException* exception)
{
    FastResourceCodeException* region = static_cast<FastResourceCodeException*>(exception);
    if (classFile == nullptr || localVariables == nullptr)
        throw new UnexpectedInstructionException();
    int start = InstructionListUtil::GetIndexForOffset(list, exception->tryFromOffset);
    unsigned int end = IndexOrEnd(list, exception->tryToOffset);
    if (start < 0 || static_cast<unsigned int>(start) >= end)
        ThrowIndexOutOfBounds();
    unsigned int at = static_cast<unsigned int>(start);
    std::unique_ptr<PtrList<Instruction>> body = TakeRange(list, at, end);
    // The statement stands at its body's last offset: its handlers are gone,
    // so the first handler's offset lies past it and would put it on the far
    // side of an enclosing block that ends there (a catch ending with it).
    int offset = body->items[body->count - 1]->offset;
    int exit = Structuring::FindExitOffset(*body, body->count, exception->tryFromOffset, exception->afterOffset);
    std::unique_ptr<FastTry> fastTry(
        new FastTry(Opcodes::TRY, offset, body->items[0]->lineNumber, BranchFor(offset, exit)));
    body->MoveAllTo(fastTry->instructions);
    Structuring::ReconstructStatements(references, classFile, fastTry->instructions, localVariables);
    PtrList<Instruction>& statements = fastTry->instructions;
    unsigned int n = region->slots.count;
    if (statements.count < n)
        throw new UnexpectedInstructionException();
    ConstantPool& pool = classFile->constants;
    for (unsigned int r = 0; r < n; r++) {
        Instruction* store = statements.items[r];
        if (!Is(store, Opcodes::ASTORE) || StoredSlot(store) != region->slots.items[r])
            throw new UnexpectedInstructionException();
        LocalVariable* entry = localVariables->Find(static_cast<int>(region->slots.items[r]), store->offset);
        if (entry == nullptr)
            throw new UnexpectedInstructionException();
        TypeResource(pool, entry, region->closeClasses.items[r], exception->afterOffset);
        entry->declarationFlag = 1;
    }
    for (unsigned int r = 0; r < n; r++) {
        Instruction* store = statements.Remove(0);
        fastTry->resources.Add(
            new FastDeclaration(Opcodes::DECLARATION, store->offset, store->lineNumber, StoredSlot(store), store));
    }
    list.Insert(at, fastTry.get());
    fastTry.release();
}

} // namespace

// Protected code, handlers, finally handler -> try { } catch () { } finally { }.
void Structuring::BuildTry(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                           LocalVariables* localVariables, FastCodeException* exception, int returnOffset)
{
    if (exception->type == LAYOUT_ECJ_RESOURCES) {
        BuildEcjResourceTry(references, classFile, list, localVariables, exception);
        return;
    }
    unsigned int end = exception->afterOffset < 0 ? list.count : IndexOrEnd(list, exception->afterOffset);
    int tryOffset = exception->tryToOffset;
    int protectedEnd = exception->tryToOffset;

    std::unique_ptr<PtrList<Instruction>> finallyList;
    int boundary = exception->afterOffset;
    if (exception->finallyFromOffset > 0) {
        unsigned int from = IndexOrEnd(list, exception->finallyFromOffset);
        if (from >= end)
            throw new Exception(wxT("Unexpected structure for finally block"));
        finallyList = TakeRange(list, from, end);
        end = from;
        boundary = finallyList->items[0]->offset;
    }

    // Built from the last; each block ends where the one after it starts.
    PtrList<FastCatch> catches(exception->catches.count);
    int exit = -1;
    for (unsigned int c = exception->catches.count; c-- > 0;) {
        FastCodeExceptionCatch* entry = exception->catches.items[c];
        entry->toOffset = boundary;
        unsigned int from = IndexOrEnd(list, entry->fromOffset);
        if (from >= end)
            throw new Exception(wxT("Empty catch block"));
        std::unique_ptr<PtrList<Instruction>> block = TakeRange(list, from, end);
        end = from;
        exit = SmallerExit(exit, FindExitOffset(*block, block->count, exception->tryFromOffset,
                                                exception->afterOffset));
        ExceptionLoad* load = FindCatchVariable(*block);
        std::unique_ptr<FastCatch> fastCatch(new FastCatch(block->items[block->count - 1]->offset, load->offset,
                                                           entry->type, load->index, boundary));
        entry->otherTypes.MoveAllTo(fastCatch->otherExceptionTypeIndexes);
        block->MoveAllTo(fastCatch->instructions);
        boundary = fastCatch->instructions.items[0]->offset;
        catches.Add(fastCatch.release());
    }
    catches.Reverse();
    exception->tryToOffset = boundary;

    int start = InstructionListUtil::GetIndexForOffset(list, exception->tryFromOffset);
    if (start < 0 || static_cast<unsigned int>(start) >= end)
        ThrowIndexOutOfBounds();
    unsigned int at = static_cast<unsigned int>(start);
    std::unique_ptr<PtrList<Instruction>> body = TakeRange(list, at, end);
    exit = SmallerExit(exit, FindExitOffset(*body, body->count, exception->tryFromOffset, exception->afterOffset));
    if (!finallyList && catches.count == 1) {
        int tailStart = -1;
        if (MoveCatchTailOut(localVariables, *body, catches.items[0], exception->tryFromOffset, list, at,
                             tailStart) > 0) {
            exception->afterOffset = tailStart;
            PtrList<Instruction>& head = catches.items[0]->instructions;
            exit = SmallerExit(FindExitOffset(head, head.count, exception->tryFromOffset, tailStart),
                               FindExitOffset(*body, body->count, exception->tryFromOffset, tailStart));
        }
    }

    std::unique_ptr<FastTry> fastTry(
        new FastTry(Opcodes::TRY, tryOffset, body->items[0]->lineNumber, BranchFor(tryOffset, exit)));
    body->MoveAllTo(fastTry->instructions);
    catches.MoveAllTo(fastTry->catches);
    if (finallyList) {
        fastTry->SetFinallyInstructions(*finallyList);
        fastTry->finallyHandler = exception->finallyFromOffset;
    }

    // A goto right after the construct: the compiler's exit jumps may lead
    // straight to its target.
    int chainedTarget = -1;
    if (at < list.count && Is(list.items[at], Opcodes::GOTO) && list.items[at]->offset == exception->afterOffset)
        chainedTarget = static_cast<int>(TargetOf(list.items[at]));
    int bodyEnd = exception->tryToOffset;
    FinallyParts::RemoveFinallyInstructions(localVariables, exception, fastTry.get(), returnOffset, chainedTarget, &list);

    bool resources = exception->type == LAYOUT_CATCHES_ONLY && !finallyList &&
                     RebuildResourceTry(classFile, list, at, fastTry.get(), exception, localVariables);
    if (resources)
        at--;
    // javac's try-with-resources closes the resource after the protected
    // code, before the exit jump: that closing runs after the try.
    if (!resources && exception->type == LAYOUT_CATCHES_ONLY && fastTry->instructions.count > 1) {
        int removedExit = exception->tryToOffset != bodyEnd ? exception->tryToOffset : -1;
        MoveUnprotectedTail(fastTry.get(), protectedEnd, removedExit, exception->afterOffset, list, at);
    }
    if (!resources && exception->type == LAYOUT_CATCHES_ONLY && ClosingLeftInBody(classFile, fastTry.get()))
        throw new UnexpectedInstructionException();

    ChildSlots::ForEachBody(fastTry.get(), [&](PtrList<Instruction>& block, ChildRole) {
        ReconstructStatements(references, classFile, block, localVariables);
        return true;
    });
    AbsorbResourceTry(fastTry.get());

    list.Insert(at, fastTry.get());
    fastTry.release();
}

namespace {

// LAYOUT_JSR_BEFORE_EXIT_GOTO, javac 1.4: body; jsr S; goto after |
// astore t; jsr S; athrow t; S: astore r; monitorexit (lock); ret r.
void BuildSubroutineSynchronized(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                                 LocalVariables* localVariables, FastCodeException* exception, unsigned int first)
{
    int from = exception->tryFromOffset;
    int after = exception->afterOffset;
    unsigned int handler = IndexOrEnd(list, exception->finallyFromOffset);
    if (handler + 2 >= list.count || handler <= first)
        ThrowIndexOutOfBounds();
    int subroutine = list.items[handler + 2]->offset;
    for (unsigned int i = handler; i-- > first + 1;) {
        if (!Is(list.items[i], Opcodes::JSR))
            continue;
        bool last = TargetOf(list.items[i]) == subroutine;
        Instruction::DeleteTree(list.Remove(i));
        handler--;
        if (last)
            break;
    }
    unsigned int end = after < 0 ? list.count : IndexOrEnd(list, after);
    if (end < handler)
        ThrowIndexOutOfBounds();
    for (unsigned int i = end; i-- > handler;)
        Instruction::DeleteTree(list.Remove(i));
    std::unique_ptr<PtrList<Instruction>> body;
    int offset = -1;
    if (handler > first) {
        body = TakeRange(list, first, handler);
        offset = body->items[body->count - 1]->offset;
    } else {
        body.reset(new PtrList<Instruction>());
    }
    int exit = Structuring::FindExitOffset(*body, body->count, from, after);
    Structuring::ReconstructStatements(references, classFile, *body, localVariables);
    if (first < 2)
        throw new UnexpectedInstructionException();
    MonitorEnter* enter = As<MonitorEnter>(list.Get(first - 1));
    if (!Is(enter->objectref, Opcodes::ALOAD))
        throw new UnexpectedInstructionException();
    unsigned int slot = As<LoadInstruction>(enter->objectref)->index;
    Instruction* store = list.Get(first - 2);
    if (!Is(store, Opcodes::ASTORE) || StoredSlot(store) != slot)
        throw new UnexpectedInstructionException();
    unsigned short line = enter->lineNumber;
    localVariables->Remove(static_cast<int>(slot), enter->offset);
    std::unique_ptr<FastSynchronized> node(
        new FastSynchronized(Opcodes::SYNCHRONIZED, offset, line, BranchFor(offset, exit), nullptr));
    body->MoveAllTo(node->instructions);
    Instruction::DeleteTree(list.Remove(first - 1));
    StoreInstruction* lockStore = As<StoreInstruction>(list.Get(first - 2));
    node->monitor = lockStore->valueref;
    lockStore->valueref = nullptr;
    list.Set(first - 2, node.release());
    Instruction::DeleteTree(lockStore);
}

// LAYOUT_MONITOR_RET: astore l (lock); monitorenter; body; ret-shaped exit.
void BuildRetSynchronized(PtrList<Instruction>& list, LocalVariables* localVariables, FastCodeException* exception,
                          unsigned int first)
{
    if (first < 2)
        throw new UnexpectedInstructionException();
    MonitorEnter* enter = As<MonitorEnter>(list.Get(first - 1));
    StoreInstruction* store = As<StoreInstruction>(list.Get(first - 2));
    Instruction* bodyStatement = list.Get(first);
    std::unique_ptr<PtrList<Instruction>> body = TakeRange(list, first, first + 1);
    int exit = Structuring::FindExitOffset(*body, body->count, exception->tryFromOffset, exception->afterOffset);
    std::unique_ptr<FastSynchronized> node(new FastSynchronized(Opcodes::SYNCHRONIZED, bodyStatement->offset,
                                                                enter->lineNumber,
                                                                BranchFor(bodyStatement->offset, exit), nullptr));
    localVariables->Remove(static_cast<int>(store->index), enter->offset);
    body->MoveAllTo(node->instructions);
    node->monitor = store->valueref;
    store->valueref = nullptr;
    Instruction::DeleteTree(list.Remove(first - 1));
    list.Set(first - 2, node.release());
    Instruction::DeleteTree(store);
}

// The handler code of an inline synchronized block, [handler, end) of the
// list (its store and rethrow, the handler's own monitorexit), deleted.
// Sets `slot` to the slot the handler stores its exception in and returns
// whether it does.
bool DropSynchronizedHandler(PtrList<Instruction>& list, unsigned int handler, unsigned int end, unsigned int& slot)
{
    bool slotKnown = false;
    for (unsigned int i = end; i-- > handler;) {
        Instruction* statement = list.items[i];
        if (Is(statement, Opcodes::ASTORE) && Is(As<StoreInstruction>(statement)->valueref, Opcodes::EXCEPTIONLOAD)) {
            slotKnown = true;
            slot = StoredSlot(statement);
        }
        Instruction::DeleteTree(list.Remove(i));
    }
    return slotKnown;
}

// The slot that holds the lock of the monitorenter at `first - 1`; false
// when the lock is not kept in a local.
bool FindLockSlot(PtrList<Instruction>& list, unsigned int first, MonitorEnter* enter, unsigned int& slot)
{
    Instruction* lock = enter->objectref;
    if (Is(lock, Opcodes::ALOAD)) {
        slot = As<LoadInstruction>(lock)->index;
        return true;
    }
    if (Is(lock, Opcodes::DUPLOAD)) {
        if (first < 2)
            throw new UnexpectedInstructionException();
        slot = StoredSlot(list.Get(first - 2));
        return true;
    }
    if (Is(lock, Opcodes::ASSIGNMENT)) {
        Instruction* target = As<AssignmentInstruction>(lock)->value1;
        if (Is(target, Opcodes::ASTORE)) {
            slot = StoredSlot(target);
            return true;
        }
    }
    return false;
}

// javac reuses the handler's slot for a later throw: only the handler's own
// rethrow, the list's last statement past the handler's start, goes.
void DropHandlerRethrow(PtrList<Instruction>& list, FastCodeException* exception, unsigned int first,
                        bool handlerSlotKnown, unsigned int handlerSlot)
{
    if (list.count == 0)
        return;
    int after = exception->afterOffset;
    Instruction* tail = list.items[list.count - 1];
    if (!Is(tail, Opcodes::ATHROW) || tail->offset < exception->finallyFromOffset ||
        (after >= 0 && tail->offset >= after))
        return;
    Instruction* thrown = As<AThrow>(tail)->value;
    // The local typing may have cast the caught value to Throwable.
    if (Is(thrown, Opcodes::CHECKCAST))
        thrown = As<CheckCast>(thrown)->objectref;
    bool rethrow =
        (handlerSlotKnown && Is(thrown, Opcodes::ALOAD) && As<LoadInstruction>(thrown)->index == handlerSlot) ||
        (Is(thrown, Opcodes::EXCEPTIONLOAD) && As<ExceptionLoad>(thrown)->signatureIndex == 0);
    if (rethrow && list.count - 1 >= first)
        Instruction::DeleteTree(list.Remove(list.count - 1));
}

// Where a goto standing at `offset` leads, or `offset` itself when no goto
// stands there.
long long ChainedTarget(PtrList<Instruction>& list, int offset)
{
    int index = InstructionListUtil::GetIndexForOffset(list, offset);
    if (index < 0 || list.items[index]->offset != offset || !Is(list.items[index], Opcodes::GOTO))
        return offset;
    return TargetOf(list.items[index]);
}

// LAYOUT_MONITOR_EXIT and the other inline layouts: body; monitorexit;
// goto after | astore t; monitorexit; athrow t, with a monitorexit before
// every exit of the body.
void BuildInlineSynchronized(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                             LocalVariables* localVariables, FastCodeException* exception, unsigned int first)
{
    int from = exception->tryFromOffset;
    int after = exception->afterOffset;
    // The region's end, then the handler code dropped.
    unsigned int end = after < 0 ? list.count : IndexOrEnd(list, after);
    if (end == 0)
        ThrowIndexOutOfBounds();
    int offset = list.Get(end - 1)->offset;
    unsigned int handler = IndexOrEnd(list, exception->finallyFromOffset);
    if (handler < first || handler > end)
        throw new UnexpectedInstructionException();
    unsigned int handlerSlot = 0;
    bool handlerSlotKnown = DropSynchronizedHandler(list, handler, end, handlerSlot);
    // ecj's handler keeps the caught exception on the stack (monitorexit;
    // athrow): when the region ends at that athrow, it throws the handler's
    // own exception and goes with the handler.
    if (handler < list.count && after >= 0) {
        Instruction* statement = list.items[handler];
        if (Is(statement, Opcodes::ATHROW) && statement->offset == after) {
            Instruction* thrown = As<AThrow>(statement)->value;
            if (Is(thrown, Opcodes::EXCEPTIONLOAD) && thrown->offset == exception->finallyFromOffset)
                Instruction::DeleteTree(list.Remove(handler));
        }
    }
    std::unique_ptr<PtrList<Instruction>> body = TakeRange(list, first, handler);
    if (first == 0)
        throw new UnexpectedInstructionException();
    MonitorEnter* enter = As<MonitorEnter>(list.Get(first - 1));
    unsigned short line = enter->lineNumber;
    unsigned int lockSlot = 0;
    bool lockKnown = FindLockSlot(list, first, enter, lockSlot);

    // The body's final jump when it leads elsewhere than right after the
    // statement (ecj's break or continue after a synchronized block in a
    // copied finally): it runs after the monitor is released, so it follows
    // the statement.
    std::unique_ptr<Instruction> leaving;
    if (body->count > 0) {
        Instruction* last = body->items[body->count - 1];
        unsigned int searched = body->count;
        // The exit jump over the handler goes; a jump back into the body is
        // a loop's back edge and stays.
        long long target = Is(last, Opcodes::GOTO) ? TargetOf(last) : -1;
        bool backEdge = target >= from && target < exception->finallyFromOffset;
        // The normal exit `lock load; monitorexit; goto after`: a jump of the
        // body to that monitorexit (a loop's break) releases the lock and
        // goes on after the block, as a jump to `after` does once the exit
        // is gone.
        long long release = -1;
        if (Is(last, Opcodes::GOTO) && !backEdge && after >= 0 && target == after && lockKnown &&
            body->count >= 2 && IsMonitorExitOf(body->items[body->count - 2], lockSlot))
            release = As<MonitorExit>(body->items[body->count - 2])->objectref->offset;
        if (release >= 0) {
            for (unsigned int i = 0; i + 2 < body->count; i++) {
                Instruction* statement = body->items[i];
                if (StatementPredicates::IsJump(statement) && TargetOf(statement) == release)
                    As<BranchInstruction>(statement)->branch = after - statement->offset;
            }
        }
        if (Is(last, Opcodes::GOTO) && !backEdge) {
            if (after >= 0 && target > after && target != ChainedTarget(list, after))
                leaving.reset(body->Remove(body->count - 1));
            else
                Instruction::DeleteTree(body->Remove(body->count - 1));
            searched = body->count;
        } else if (Is(last, Opcodes::VALUERETURN)) {
            searched = body->count - 1;
        }
        if (lockKnown)
            Structuring::RemoveMonitorExits(*body, searched, lockSlot);
        DropHandlerRethrow(list, exception, first, handlerSlotKnown, handlerSlot);
    }
    if (lockKnown)
        localVariables->Remove(static_cast<int>(lockSlot), enter->offset);

    int exit = Structuring::FindExitOffset(*body, body->count, from, after);
    std::unique_ptr<FastSynchronized> node(
        new FastSynchronized(Opcodes::SYNCHRONIZED, offset, line, BranchFor(offset, exit), nullptr));
    body->MoveAllTo(node->instructions);
    Structuring::ReconstructStatements(references, classFile, node->instructions, localVariables);
    unsigned int before = list.count;
    node->monitor = TakeMonitor(list, first - 1);
    unsigned int place = first - (before - list.count);
    list.Insert(place, node.get());
    node.release();
    if (leaving)
        list.Insert(place + 1, leaving.release());
}

} // namespace

// monitorenter (lock); body; monitorexit (lock) | handler -> synchronized (lock) { body },
// by the region's layout.
void Structuring::BuildSynchronized(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                                    LocalVariables* localVariables, FastCodeException* exception)
{
    int found = InstructionListUtil::GetIndexForOffset(list, exception->tryFromOffset);
    if (found < 0)
        ThrowIndexOutOfBounds();
    unsigned int first = static_cast<unsigned int>(found);
    if (exception->type == LAYOUT_JSR_BEFORE_EXIT_GOTO)
        BuildSubroutineSynchronized(references, classFile, list, localVariables, exception, first);
    else if (exception->type == LAYOUT_MONITOR_RET)
        BuildRetSynchronized(list, localVariables, exception, first);
    else if (Is(list.Get(first), Opcodes::MONITOREXIT))
        BuildEmptySynchronized(references, classFile, list, localVariables, exception, first);
    else
        BuildInlineSynchronized(references, classFile, list, localVariables, exception, first);
}

namespace {

// The protected code is the block's own monitorexit:
// lock store; monitorenter; monitorexit; [S | goto after]; astore t;
// monitorexit; athrow t -> synchronized (lock) { [S] }.
void BuildEmptySynchronized(ReferenceMap* references, ClassFile* classFile,
                            PtrList<Instruction>& list, LocalVariables* localVariables,
                            FastCodeException* exception, unsigned int first)
{
    // Only the layout whose monitorenter stands right before the exit is
    // known here; any other leaves the method to its listing.
    if (first == 0 || !Is(list.Get(first - 1), Opcodes::MONITORENTER))
        throw new UnexpectedInstructionException();
    MonitorEnter* enter = As<MonitorEnter>(list.Get(first - 1));
    unsigned short line = list.Get(first)->lineNumber;
    Instruction* lock = enter->objectref;
    int lockSlot = -1;
    int lockOffset = -1;
    if (Is(lock, Opcodes::ASSIGNMENT)) {
        Instruction* target = As<AssignmentInstruction>(lock)->value1;
        if (Is(target, Opcodes::ASTORE)) {
            lockSlot = static_cast<int>(StoredSlot(target));
            lockOffset = target->offset;
        }
    } else if (Is(lock, Opcodes::ALOAD) && first >= 2) {
        lockSlot = static_cast<int>(As<LoadInstruction>(lock)->index);
        lockOffset = list.Get(first - 2)->offset;
    } else if (Is(lock, Opcodes::DUPLOAD) && first >= 2) {
        lockSlot = static_cast<int>(StoredSlot(list.Get(first - 2)));
        lockOffset = list.Get(first - 2)->offset;
    }
    if (!IsMonitorExitOf(list.Get(first), static_cast<unsigned int>(lockSlot)))
        throw new UnexpectedInstructionException();

    unsigned int before = list.count;
    std::unique_ptr<Instruction> monitor(TakeMonitor(list, first - 1));
    unsigned int at = first - (before - list.count);
    Instruction::DeleteTree(list.Remove(at));
    if (lockSlot >= 0)
        localVariables->Remove(lockSlot, lockOffset);

    std::unique_ptr<PtrList<Instruction>> body(new PtrList<Instruction>(1));
    Instruction* next = list.Get(at);
    if (Is(next, Opcodes::GOTO) && TargetOf(next) == exception->afterOffset)
        Instruction::DeleteTree(list.Remove(at));
    else
        body->Add(list.Remove(at));
    Instruction* store = list.Get(at);
    if (Is(store, Opcodes::ASTORE))
        Instruction::DeleteTree(list.Remove(at));
    if (!IsMonitorExitOf(list.Get(at), static_cast<unsigned int>(lockSlot)))
        throw new UnexpectedInstructionException();
    int offset = list.Get(at)->offset;
    Instruction::DeleteTree(list.Remove(at));
    if (!Is(list.Get(at), Opcodes::ATHROW))
        throw new UnexpectedInstructionException();

    std::unique_ptr<FastSynchronized> node(
        new FastSynchronized(Opcodes::SYNCHRONIZED, offset, line, 1, monitor.release()));
    body->MoveAllTo(node->instructions);
    Structuring::ReconstructStatements(references, classFile, node->instructions, localVariables);
    Instruction* rethrow = list.Set(at, node.release());
    Instruction::DeleteTree(rethrow);
}

// astore l (lock); monitorenter (aload l) -> lock, likewise through a
// DupStore or an assignment; the statements it used are deleted.
Instruction* TakeMonitor(PtrList<Instruction>& list, unsigned int index)
{
    MonitorEnter* enter = As<MonitorEnter>(list.Get(index));
    Instruction* lock = enter->objectref;
    Instruction* monitor = nullptr;
    if (Is(lock, Opcodes::ALOAD)) {
        if (index < 1)
            throw new UnexpectedInstructionException();
        Instruction* store = list.Get(index - 1);
        if (!Is(store, Opcodes::ASTORE) || StoredSlot(store) != As<LoadInstruction>(lock)->index)
            throw new UnexpectedInstructionException();
        StoreInstruction* lockStore = As<StoreInstruction>(store);
        monitor = lockStore->valueref;
        lockStore->valueref = nullptr;
        Instruction::DeleteTree(list.Remove(index));
        Instruction::DeleteTree(list.Remove(index - 1));
        return monitor;
    }
    if (Is(lock, Opcodes::DUPLOAD)) {
        // DupStore (lock); astore l (DupLoad); monitorenter (DupLoad)
        if (index < 2)
            throw new UnexpectedInstructionException();
        DupLoad* load = As<DupLoad>(lock);
        Instruction* store = list.Get(index - 1);
        DupStore* dupStore = As<DupStore>(list.Get(index - 2));
        if (load->dupStore != dupStore || !Is(store, Opcodes::ASTORE))
            throw new UnexpectedInstructionException();
        Instruction* stored = As<StoreInstruction>(store)->valueref;
        if (!Is(stored, Opcodes::DUPLOAD) || As<DupLoad>(stored)->dupStore != dupStore)
            throw new UnexpectedInstructionException();
        monitor = dupStore->objectref;
        dupStore->objectref = nullptr;
        Instruction::DeleteTree(list.Remove(index));
        Instruction::DeleteTree(list.Remove(index - 1));
        Instruction::DeleteTree(list.Remove(index - 2));
        return monitor;
    }
    if (Is(lock, Opcodes::ASSIGNMENT)) {
        AssignmentInstruction* assignment = As<AssignmentInstruction>(lock);
        monitor = assignment->value2;
        assignment->value2 = nullptr;
        Instruction::DeleteTree(list.Remove(index));
        return monitor;
    }
    // No lock expression: a synchronized block without one cannot be written.
    throw new UnexpectedInstructionException();
}

} // namespace

// monitorexit (aload slot) among the first `count` statements and in every
// try and synchronized body below them -> removed.
void Structuring::RemoveMonitorExits(PtrList<Instruction>& list, unsigned int count, unsigned int slot)
{
    struct Scope {
        PtrList<Instruction>* list;
        unsigned int count;
    };
    List<Scope> pending(8);
    pending.Add(Scope{&list, count < list.count ? count : list.count});
    while (pending.count > 0) {
        Scope scope = pending.items[--pending.count];
        PtrList<Instruction>& current = *scope.list;
        for (unsigned int i = scope.count; i-- > 0;) {
            Instruction* statement = current.items[i];
            if (IsMonitorExitOf(statement, slot)) {
                Instruction::DeleteTree(current.Remove(i));
            } else if (Is(statement, Opcodes::TRY) || Is(statement, Opcodes::SYNCHRONIZED)) {
                // Try and synchronized blocks only: they are built before the
                // loops, switches and ifs, so no other statement holds a body
                // yet.
                ChildSlots::ForEachBody(statement, [&pending](PtrList<Instruction>& body, ChildRole) {
                    pending.Add(Scope{&body, body.count});
                    return true;
                });
            }
        }
    }
}
