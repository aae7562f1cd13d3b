// Try and synchronized statements built from the aggregated exception table.
#include "core/structuring/Structuring.h"

#include <memory>

#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/instruction/InstructionListUtil.h"
#include "core/instruction/InstructionUtil.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastCodeException.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastTry.h"
#include "core/util/Exception.h"

namespace {

bool Is(const Instruction* statement, unsigned short opcode)
{
    return statement != nullptr && statement->opcode == opcode;
}

long long TargetOf(Instruction* jump)
{
    BranchInstruction* branch = As<BranchInstruction>(jump);
    return static_cast<long long>(branch->offset) + branch->branch;
}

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
    Instruction* value = As<MonitorExit>(statement)->objectref;
    return Is(value, Opcodes::ALOAD) && As<LoadInstruction>(value)->index == slot;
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

// try { S; C } catch (...) { ...; throw t; } with C past the protected range
// -> try { S } catch (...) { ...; throw t; } C: javac's try-with-resources
// closes the resource after the protected code, before the exit. Returns the
// number of statements placed in the list at `at`.
unsigned int MoveUnprotectedTail(FastTry* fastTry, int protectedEnd, int removedExit, int afterOffset,
                                 PtrList<Instruction>& list, unsigned int at)
{
    PtrList<Instruction>& body = fastTry->instructions;
    unsigned int first = body.count;
    while (first > 1 && body.items[first - 1]->offset >= protectedEnd)
        first--;
    if (first == body.count || !CatchesAllThrow(fastTry))
        return 0;
    for (unsigned int i = first; i < body.count; i++) {
        unsigned short op = body.items[i]->opcode;
        // Only straight code moves, ended at most by the method's exit.
        bool exit = op == Opcodes::RETURN || op == Opcodes::VALUERETURN || op == Opcodes::ATHROW;
        if (op == Opcodes::GOTO || op == Opcodes::JSR || op == Opcodes::RET || (exit && i + 1 != body.count))
            return 0;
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

} // namespace

// Protected code, handlers, finally handler -> try { } catch () { } finally { }.
void Structuring::BuildTry(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                           LocalVariables* localVariables, FastCodeException* exception, int returnOffset)
{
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
    if (finallyList)
        fastTry->SetFinallyInstructions(*finallyList);

    // A goto right after the construct: the compiler's exit jumps may lead
    // straight to its target.
    int chainedTarget = -1;
    if (at < list.count && Is(list.items[at], Opcodes::GOTO) && list.items[at]->offset == exception->afterOffset)
        chainedTarget = static_cast<int>(TargetOf(list.items[at]));
    int bodyEnd = exception->tryToOffset;
    RemoveFinallyInstructions(localVariables, exception, fastTry.get(), returnOffset, chainedTarget, &list);

    // javac's try-with-resources closes the resource after the protected
    // code, before the exit jump: that closing runs after the try.
    if (exception->type == LAYOUT_CATCHES_ONLY && fastTry->instructions.count > 1) {
        int removedExit = exception->tryToOffset != bodyEnd ? exception->tryToOffset : -1;
        MoveUnprotectedTail(fastTry.get(), protectedEnd, removedExit, exception->afterOffset, list, at);
    }

    ReconstructStatements(references, classFile, fastTry->instructions, localVariables);
    for (unsigned int c = 0; c < fastTry->catches.count; c++)
        ReconstructStatements(references, classFile, fastTry->catches.items[c]->instructions, localVariables);
    if (fastTry->finallyInstructions != nullptr)
        ReconstructStatements(references, classFile, *fastTry->finallyInstructions, localVariables);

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

    if (body->count > 0) {
        Instruction* last = body->items[body->count - 1];
        unsigned int searched = body->count;
        // The exit jump over the handler (or on to where that leads) goes; a
        // jump back into the body is a loop's back edge and stays.
        long long target = Is(last, Opcodes::GOTO) ? TargetOf(last) : -1;
        bool backEdge = target >= from && target < exception->finallyFromOffset;
        if (Is(last, Opcodes::GOTO) && !backEdge) {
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
    node->monitor = Structuring::TakeMonitor(list, first - 1);
    unsigned int place = first - (before - list.count);
    list.Insert(place, node.get());
    node.release();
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

// The protected code is the block's own monitorexit:
// lock store; monitorenter; monitorexit; [S | goto after]; astore t;
// monitorexit; athrow t -> synchronized (lock) { [S] }.
void Structuring::BuildEmptySynchronized(ReferenceMap* references, ClassFile* classFile,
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
    ReconstructStatements(references, classFile, node->instructions, localVariables);
    Instruction* rethrow = list.Set(at, node.release());
    Instruction::DeleteTree(rethrow);
}

// astore l (lock); monitorenter (aload l) -> lock, likewise through a
// DupStore or an assignment; the statements it used are deleted.
Instruction* Structuring::TakeMonitor(PtrList<Instruction>& list, unsigned int index)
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
            } else if (Is(statement, Opcodes::TRY)) {
                FastTry* inner = As<FastTry>(statement);
                pending.Add(Scope{&inner->instructions, inner->instructions.count});
                for (unsigned int c = inner->catches.count; c-- > 0;) {
                    PtrList<Instruction>& body = inner->catches.items[c]->instructions;
                    pending.Add(Scope{&body, body.count});
                }
                if (inner->finallyInstructions != nullptr)
                    pending.Add(Scope{inner->finallyInstructions, inner->finallyInstructions->count});
            } else if (Is(statement, Opcodes::SYNCHRONIZED)) {
                PtrList<Instruction>& body = As<FastSynchronized>(statement)->instructions;
                pending.Add(Scope{&body, body.count});
            }
        }
    }
}
