// ecj's try-with-resources layout. For try (R1 r1 = i1; ...; Rn rn = in) { B }
// ecj emits, with P (the primary exception) and T two locals of its own:
//
//   P = null; T = null; i1; r1 = ..; ...; in; rn = ..;
//   B, with before every exit a copy: if (rn != null) rn.close(); ...
//       if (r1 != null) r1.close();
//   A:   astore P; if (rn != null) rn.close(); throw P;
//   Bk (k = n-1 .. 1): astore T; merge; if (rk != null) rk.close(); throw P;
//   M:   astore T; merge; throw P;
//
// where merge is: if (P == null) P = T; else if (P != T) P.addSuppressed(T).
// With several resources ecj writes the copy at the end of the body as a
// chain threaded through the handlers: Cn before A, Ck (k = n-1 .. 1) right
// before Bk, each Ck: if (rk != null) rk.close(); goto past its handler,
// and C1's goto leaves the statement (the jump that follows the statement).
// A protects the body but for the copies, Bk everything after rk's store
// but for the copies of r1..rk, M everything from i1 on; the handlers of
// later resources lie in the ranges of earlier ones. This is the meaning of
// the statement itself: the resource try is rebuilt from its declarations
// and the body alone.
#include "core/structuring/EcjResources.h"

#include <algorithm>
#include <memory>

#include "core/classfile/ClassFile.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Comparison.h"
#include "core/instruction/InstructionListUtil.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FinallyParts.h"
#include "core/structuring/Structuring.h"
#include "core/structuring/StatementPredicates.h"

namespace {

using StatementPredicates::Is;
using StatementPredicates::TargetOf;

Instruction* WithoutCast(Instruction* value)
{
    return Is(value, Opcodes::CHECKCAST) ? As<CheckCast>(value)->objectref : value;
}

bool IsLoadOf(Instruction* value, unsigned int slot)
{
    value = WithoutCast(value);
    return Is(value, Opcodes::ALOAD) && As<LoadInstruction>(value)->index == slot;
}

bool IsStoreOf(Instruction* statement, unsigned int slot)
{
    return Is(statement, Opcodes::ASTORE) && As<StoreInstruction>(statement)->index == slot;
}

// astore slot (v) with v an exception load; sets the slot.
bool IsExceptionStore(Instruction* statement, unsigned int& slot)
{
    if (!Is(statement, Opcodes::ASTORE) || !Is(As<StoreInstruction>(statement)->valueref, Opcodes::EXCEPTIONLOAD))
        return false;
    slot = As<StoreInstruction>(statement)->index;
    return true;
}

bool IsNullStore(Instruction* statement, unsigned int slot)
{
    return IsStoreOf(statement, slot) && Is(As<StoreInstruction>(statement)->valueref, Opcodes::ACONST_NULL);
}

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

// The slot r of r.close(); -1 for any other statement.
int ClosedSlot(ConstantPool& pool, Instruction* statement)
{
    if (!Invokes(pool, statement, wxT("close"), wxT("()V"), 0))
        return -1;
    Instruction* receiver = WithoutCast(As<InvokeNoStaticInstruction>(statement)->objectref);
    return Is(receiver, Opcodes::ALOAD) ? static_cast<int>(As<LoadInstruction>(receiver)->index) : -1;
}

// if (value ==/!= null) goto, on the slot.
bool IsNullTest(Instruction* statement, unsigned char cmp, unsigned int slot)
{
    if (!Is(statement, Opcodes::IFXNULL))
        return false;
    IfInstruction* test = As<IfInstruction>(statement);
    return test->cmp == cmp && IsLoadOf(test->value, slot);
}

// Whether a jump to the target lands on statements[i]: past the statement
// before it, at most at its own offset (a statement's offset is that of its
// last instruction).
bool LandsOn(PtrList<Instruction>& list, long long target, unsigned int i)
{
    return i > 0 && i < list.count && target > list.items[i - 1]->offset && target <= list.items[i]->offset;
}

// if (r == null) goto next; r.close(); next: at statements[i], i + 1; sets
// r's slot.
bool IsClosing(ConstantPool& pool, PtrList<Instruction>& list, unsigned int i, unsigned int& slot)
{
    if (i + 1 >= list.count)
        return false;
    int closed = ClosedSlot(pool, list.items[i + 1]);
    if (closed < 0 || !IsNullTest(list.items[i], CMP_EQ, static_cast<unsigned int>(closed)))
        return false;
    slot = static_cast<unsigned int>(closed);
    return true;
}

// The merge at statements[i .. i + 5]: if (P != null) goto X; P = T;
// goto Y; X: if (P == T) goto Y; P.addSuppressed(T); Y:
bool IsMerge(ConstantPool& pool, PtrList<Instruction>& list, unsigned int i, unsigned int primary, unsigned int temp)
{
    if (i + 6 > list.count)
        return false;
    Instruction* test = list.items[i];
    Instruction* store = list.items[i + 1];
    Instruction* skip = list.items[i + 2];
    Instruction* same = list.items[i + 3];
    Instruction* add = list.items[i + 4];
    if (!IsNullTest(test, CMP_NE, primary) || !LandsOn(list, TargetOf(test), i + 3))
        return false;
    if (!IsStoreOf(store, primary) || !IsLoadOf(As<StoreInstruction>(store)->valueref, temp))
        return false;
    if (!Is(skip, Opcodes::GOTO) || !LandsOn(list, TargetOf(skip), i + 5))
        return false;
    if (!Is(same, Opcodes::IFCMP) || As<IfCmp>(same)->cmp != CMP_EQ || !LandsOn(list, TargetOf(same), i + 5) ||
        !IsLoadOf(As<IfCmp>(same)->value1, primary) || !IsLoadOf(As<IfCmp>(same)->value2, temp))
        return false;
    if (!Invokes(pool, add, wxT("addSuppressed"), wxT("(Ljava/lang/Throwable;)V"), 1))
        return false;
    InvokeNoStaticInstruction* call = As<InvokeNoStaticInstruction>(add);
    return IsLoadOf(call->objectref, primary) && IsLoadOf(call->args.items[0], temp);
}

bool IsRethrowOf(Instruction* statement, unsigned int slot)
{
    return Is(statement, Opcodes::ATHROW) && IsLoadOf(As<AThrow>(statement)->value, slot);
}

// Whether any node of the statement reads or writes the slot.
bool UsesSlot(Instruction* statement, unsigned int slot)
{
    TreeWalk walk(statement);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr)
            continue;
        unsigned short op = current->opcode;
        if ((op == Opcodes::ALOAD || op == Opcodes::ASTORE || op == Opcodes::LOAD || op == Opcodes::STORE ||
             op == Opcodes::EXCEPTIONLOAD) &&
            As<IndexInstruction>(current)->index == slot)
            return true;
        walk.PushChildren(entry);
    }
    return false;
}

bool IsExitStatement(Instruction* statement, int low, int high)
{
    if (Is(statement, Opcodes::RETURN) || Is(statement, Opcodes::VALUERETURN))
        return true;
    if (!Is(statement, Opcodes::GOTO))
        return false;
    long long target = TargetOf(statement);
    return target < low || target >= high;
}

// One statement of ecj's layout as it is being matched.
struct Unit {
    unsigned int primary;
    unsigned int temp;
    // Statement indices: the stores of P and T, the first handler (A), the
    // merge-only handler (M) and the end of M.
    unsigned int primaryStore;
    unsigned int handlerA;
    unsigned int handlerM;
    unsigned int end;
    // Resources in source order: their slots, the indices of their stores,
    // the offsets of their handlers (A for the last, Bk for the others).
    std::vector<unsigned int> slots;
    std::vector<unsigned int> stores;
    std::vector<int> handlers;
    std::vector<unsigned int> closeClasses;
    // The statements of the copies (first index of each copy, 2n long).
    std::vector<unsigned int> copies;
    // The copy at the end of the body when it is chained through the
    // handlers: the index of Cn's null test (Cn is three statements long),
    // the first index of each Ck (k = 1 .. n-1) and where C1's goto leads.
    int tail = -1;
    std::vector<unsigned int> chain;
    long long exitTarget = -1;
    // The statements between an exit's copy and the exit that no handler
    // of the unit protects: the finally code of an enclosing try, which ecj
    // runs after the closing.
    std::vector<unsigned int> enclosingCode;
};

// if (r == null) goto G; r.close(); goto G at statements[i .. i + 2]; sets
// r's slot and G.
bool IsChainedClosing(ConstantPool& pool, PtrList<Instruction>& list, unsigned int i, unsigned int& slot,
                      long long& target)
{
    if (i + 2 >= list.count || !IsClosing(pool, list, i, slot) || !Is(list.items[i + 2], Opcodes::GOTO))
        return false;
    target = TargetOf(list.items[i + 2]);
    return TargetOf(list.items[i]) == target;
}

// The handlers backwards from M at statement index m.
bool MatchHandlers(ConstantPool& pool, PtrList<Instruction>& list, unsigned int m, Unit& unit)
{
    if (m + 7 > list.count || !IsExceptionStore(list.items[m], unit.temp))
        return false;
    Instruction* test = list.items[m + 1];
    if (!Is(test, Opcodes::IFXNULL))
        return false;
    Instruction* primary = WithoutCast(As<IfInstruction>(test)->value);
    if (!Is(primary, Opcodes::ALOAD))
        return false;
    unit.primary = As<LoadInstruction>(primary)->index;
    if (unit.primary == unit.temp || !IsMerge(pool, list, m + 1, unit.primary, unit.temp) ||
        !IsRethrowOf(list.items[m + 6], unit.primary))
        return false;
    unit.handlerM = m;
    unit.end = m + 7;
    // Bk: astore T; merge; if (rk == null) goto Z; rk.close(); Z: throw P.
    std::vector<unsigned int> order;
    std::vector<int> offsets;
    std::vector<unsigned int> classes;
    unsigned int at = m;
    for (;;) {
        unsigned int slot = 0;
        unsigned int temp = 0;
        if (at >= 9 && IsExceptionStore(list.items[at - 9], temp) && temp == unit.temp &&
            IsMerge(pool, list, at - 8, unit.primary, unit.temp) && IsClosing(pool, list, at - 3, slot) &&
            LandsOn(list, TargetOf(list.items[at - 3]), at - 1) && IsRethrowOf(list.items[at - 1], unit.primary)) {
            order.push_back(slot);
            offsets.push_back(list.items[at - 9]->offset);
            classes.push_back(pool.GetConstantMethodref(As<InvokeNoStaticInstruction>(list.items[at - 2])->index)->classIndex);
            // The chained copy of the same resource right before Bk: C1's
            // goto leaves the statement, each later Ck's lands on C(k-1).
            unsigned int chained = 0;
            long long target = -1;
            bool isChain = at >= 12 && IsChainedClosing(pool, list, at - 12, chained, target) && chained == slot;
            at -= 9;
            // Either every Bk has its Ck or none has.
            if (order.size() > 1 && isChain == unit.chain.empty())
                return false;
            if (isChain) {
                if (unit.chain.empty())
                    unit.exitTarget = target;
                else if (!LandsOn(list, target, unit.chain.back()))
                    return false;
                unit.chain.push_back(at - 3);
                at -= 3;
            }
            continue;
        }
        break;
    }
    // A: astore P; if (rn == null) goto Z; rn.close(); Z: throw P.
    unsigned int stored = 0;
    unsigned int slot = 0;
    if (at < 4 || !IsExceptionStore(list.items[at - 4], stored) || stored != unit.primary ||
        !IsClosing(pool, list, at - 3, slot) || !LandsOn(list, TargetOf(list.items[at - 3]), at - 1) ||
        !IsRethrowOf(list.items[at - 1], unit.primary))
        return false;
    // Walking back from M met B1, B2, ...; A closes the last resource.
    order.push_back(slot);
    offsets.push_back(list.items[at - 4]->offset);
    classes.push_back(pool.GetConstantMethodref(As<InvokeNoStaticInstruction>(list.items[at - 2])->index)->classIndex);
    unit.handlerA = at - 4;
    // Cn before A: its goto lands on C(n-1), right after A.
    if (!unit.chain.empty()) {
        unsigned int chained = 0;
        long long target = -1;
        if (at < 7 || !IsChainedClosing(pool, list, at - 7, chained, target) || chained != slot ||
            !LandsOn(list, target, unit.chain.back()))
            return false;
        unit.tail = static_cast<int>(at - 7);
    }
    unit.slots = order;
    unit.handlers = offsets;
    unit.closeClasses = classes;
    for (unsigned int s : unit.slots) {
        if (s == unit.primary || s == unit.temp)
            return false;
    }
    for (size_t i = 0; i < unit.slots.size(); i++)
        for (size_t j = i + 1; j < unit.slots.size(); j++)
            if (unit.slots[i] == unit.slots[j])
                return false;
    return true;
}

// The stores P = null; T = null right before the first statement that M
// protects, then each resource's store in order before A.
bool MatchStores(PtrArray<CodeException>* table, PtrList<Instruction>& list, Unit& unit, int& low)
{
    unsigned int n = static_cast<unsigned int>(unit.slots.size());
    int handlerM = list.items[unit.handlerM]->offset;
    low = -1;
    for (unsigned int e = 0; e < table->size; e++) {
        CodeException* entry = table->items[e];
        if (entry->handlerPc == handlerM && (low < 0 || entry->startPc < low))
            low = entry->startPc;
    }
    int index = InstructionListUtil::GetIndexForOffset(list, low);
    if (low < 0 || index < 2 || static_cast<unsigned int>(index) >= unit.handlerA)
        return false;
    unsigned int k = static_cast<unsigned int>(index);
    if (!IsNullStore(list.items[k - 1], unit.temp) || !IsNullStore(list.items[k - 2], unit.primary) ||
        list.items[k - 1]->offset >= low)
        return false;
    unit.primaryStore = k - 2;
    unsigned int i = k;
    for (unsigned int r = 0; r < n; r++) {
        while (i < unit.handlerA && !IsStoreOf(list.items[i], unit.slots[r]))
            i++;
        if (i >= unit.handlerA)
            return false;
        unit.stores.push_back(i);
        i++;
    }
    return true;
}

// Whether an entry of the handler covers any node of the statement.
bool CoversAnyNode(PtrArray<CodeException>* table, int handler, Instruction* statement)
{
    TreeWalk walk(statement);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        walk.PushChildren(entry);
        for (unsigned int e = 0; e < table->size; e++) {
            CodeException* range = table->items[e];
            if (range->handlerPc == handler && range->startPc <= node->offset && node->offset < range->endPc)
                return true;
        }
    }
    return false;
}

// The exits of the body and the copy before each; false when an exit has
// no copy, a jump leaves the body by a condition, or a jump lands inside a
// copy. Between a copy and its exit may stand statements that the unit's
// merge-only handler does not protect (an enclosing try's finally code):
// the copy stands before them.
bool MatchCopies(ConstantPool& pool, PtrArray<CodeException>* table, PtrList<Instruction>& list, Unit& unit,
                 int low, int high)
{
    int handlerM = list.items[unit.handlerM]->offset;
    unsigned int n = static_cast<unsigned int>(unit.slots.size());
    unsigned int bodyFirst = unit.stores.back() + 1;
    std::vector<char> inCopy(list.count, 0);
    int unitStart = list.items[unit.primaryStore]->offset;
    int unitEnd = list.items[unit.end - 1]->offset;
    unsigned int tail = unit.tail >= 0 ? static_cast<unsigned int>(unit.tail) : list.count;
    if (unit.tail >= 0) {
        // The chained copy closes the last resource after the body's last
        // statement; the statement is left where C1's goto leads.
        int before = unit.primaryStore > 0 ? list.items[unit.primaryStore - 1]->offset : -1;
        if (tail < bodyFirst || (unit.exitTarget > before && unit.exitTarget <= unitEnd))
            return false;
        inCopy[tail] = inCopy[tail + 1] = inCopy[tail + 2] = 1;
    }
    for (unsigned int i = unit.primaryStore + 2; i < unit.handlerA; i++) {
        Instruction* statement = list.items[i];
        if (!IsExitStatement(statement, low, high) || i == tail + 2)
            continue;
        unsigned int before = i;
        while (before > bodyFirst && !inCopy[before - 1] && !CoversAnyNode(table, handlerM, list.items[before - 1]))
            before--;
        if (before < bodyFirst + 2 * n)
            return false;
        for (unsigned int g = before; g < i; g++)
            unit.enclosingCode.push_back(g);
        unsigned int start = before - 2 * n;
        for (unsigned int c = 0; c < n; c++) {
            unsigned int at = start + 2 * c;
            unsigned int slot = 0;
            if (!IsClosing(pool, list, at, slot) || slot != unit.slots[n - 1 - c] || inCopy[at])
                return false;
            long long target = TargetOf(list.items[at]);
            bool fits = LandsOn(list, target, at + 2);
            if (c + 1 == n && Is(statement, Opcodes::GOTO) && target == TargetOf(statement))
                fits = true;
            if (!fits)
                return false;
            inCopy[at] = inCopy[at + 1] = 1;
            unit.copies.push_back(at);
        }
    }
    // The last statement of the body never falls into A.
    Instruction* last = list.items[unit.handlerA - 1];
    if (!IsExitStatement(last, low, high) && !Is(last, Opcodes::ATHROW))
        return false;
    for (unsigned int i = unit.primaryStore + 2; i < unit.handlerA; i++) {
        Instruction* statement = list.items[i];
        for (size_t r = 0; r < unit.slots.size(); r++) {
            if (IsStoreOf(statement, unit.slots[r]) && i != unit.stores[r])
                return false;
        }
        if (UsesSlot(statement, unit.primary) || UsesSlot(statement, unit.temp))
            return false;
        if (inCopy[i] || !StatementPredicates::IsJump(statement) || Is(statement, Opcodes::GOTO))
            continue;
        long long target = TargetOf(statement);
        if (target < low || target >= high)
            return false;
    }
    // No jump anywhere lands inside a copy (after its first statement), in
    // the handlers, or into the unit from outside it; but the chained copy
    // jumps over A.
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (!StatementPredicates::IsJump(statement))
            continue;
        long long target = TargetOf(statement);
        bool inside = i >= unit.primaryStore && i < unit.end;
        if (!inside && target > unitStart && target <= unitEnd)
            return false;
        for (unsigned int c : unit.copies) {
            if (target > list.items[c]->offset && target <= list.items[c + 1]->offset)
                return false;
        }
        if (unit.tail >= 0 && target > list.items[tail]->offset && target <= list.items[tail + 2]->offset)
            return false;
        if (i < unit.handlerA && target > list.items[unit.handlerA - 1]->offset && target <= unitEnd &&
            i >= unit.primaryStore && i != tail && i != tail + 2)
            return false;
    }
    return true;
}

bool IsConstantOrLocal(Instruction* node)
{
    unsigned short op = node->opcode;
    return op == Opcodes::ACONST_NULL || (op >= Opcodes::BIPUSH && op <= Opcodes::ALOAD) ||
           (op >= Opcodes::ICONST && op <= Opcodes::DCONST) || op == Opcodes::LOAD;
}

// Whether an entry of the handler covers the offset.
bool Covered(PtrArray<CodeException>* table, int handler, int offset)
{
    for (unsigned int e = 0; e < table->size; e++) {
        CodeException* entry = table->items[e];
        if (entry->handlerPc == handler && entry->startPc <= offset && offset < entry->endPc)
            return true;
    }
    return false;
}

// Every node of the unit is protected by exactly the handlers the layout
// gives it; the unit's entries stay inside the unit and catch anything.
bool MatchRanges(PtrArray<CodeException>* table, PtrList<Instruction>& list, Unit& unit, int low, int high)
{
    unsigned int n = static_cast<unsigned int>(unit.slots.size());
    int handlerM = list.items[unit.handlerM]->offset;
    std::vector<int> handlers(unit.handlers);
    handlers.push_back(handlerM);
    for (unsigned int e = 0; e < table->size; e++) {
        CodeException* entry = table->items[e];
        for (size_t h = 0; h < handlers.size(); h++) {
            if (entry->handlerPc != handlers[h])
                continue;
            if (entry->catchType != 0 || entry->startPc < low || entry->endPc > handlers[h])
                return false;
        }
    }
    // Copy statements: the resource each closes (index into slots).
    std::vector<int> copyOf(list.count, -1);
    for (size_t c = 0; c < unit.copies.size(); c++) {
        unsigned int at = unit.copies[c];
        int r = static_cast<int>(n - 1 - (c % n));
        copyOf[at] = copyOf[at + 1] = r;
    }
    // The chained copy: Cn at the end of the body, Ck before Bk, each with
    // its goto.
    if (unit.tail >= 0) {
        for (unsigned int k = 0; k < 3; k++)
            copyOf[static_cast<unsigned int>(unit.tail) + k] = static_cast<int>(n - 1);
        for (size_t c = 0; c < unit.chain.size(); c++)
            for (unsigned int k = 0; k < 3; k++)
                copyOf[unit.chain[c] + k] = static_cast<int>(c);
    }
    std::vector<char> enclosing(list.count, 0);
    for (unsigned int g : unit.enclosingCode)
        enclosing[g] = 1;
    for (unsigned int i = unit.primaryStore + 2; i < unit.end; i++) {
        Instruction* statement = list.items[i];
        // An enclosing try's code between a copy and its exit: no handler
        // of the unit protects any of it.
        if (enclosing[i]) {
            for (size_t h = 0; h < handlers.size(); h++)
                if (CoversAnyNode(table, handlers[h], statement))
                    return false;
            continue;
        }
        bool exit = i < unit.handlerA && IsExitStatement(statement, low, high);
        TreeWalk walk(statement);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            walk.PushChildren(entry);
            if ((exit && node == statement) || Is(node, Opcodes::EXCEPTIONLOAD))
                continue;
            // ecj evaluates a constant or a local's value returned after
            // the copies: the same value either way. Anything else there
            // would run after the closing.
            if (exit && node->offset > list.items[i - 1]->offset) {
                if (!IsConstantOrLocal(node))
                    return false;
                continue;
            }
            int offset = node->offset;
            for (unsigned int r = 0; r < n; r++) {
                // The handler of resource r covers what follows its store
                // but for the copies of r and the resources before it, up to
                // its own code; M everything up to its own code.
                bool want;
                if (i < unit.handlerA || copyOf[i] >= 0)
                    want = offset > list.items[unit.stores[r]]->offset && !(copyOf[i] >= 0 && copyOf[i] <= static_cast<int>(r));
                else
                    want = offset < unit.handlers[r];
                if (Covered(table, unit.handlers[r], offset) != want)
                    return false;
            }
            if (Covered(table, handlerM, offset) != (offset < handlerM))
                return false;
        }
    }
    return true;
}

} // namespace

unsigned int EcjResources::Extract(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                                   PtrList<FastCodeException>& regions, std::vector<char>& used)
{
    PtrArray<CodeException>* table = method->codeExceptions;
    if (classFile == nullptr || table == nullptr || table->size == 0)
        return 0;
    ConstantPool& pool = classFile->constants;
    unsigned int found = 0;
    // From the last: an enclosing statement's handlers follow those of the
    // statements in its body, and its copies stand nearest to the exits.
    for (unsigned int m = statements.count; m-- > 0;) {
        Instruction* start = statements.items[m];
        unsigned int temp = 0;
        if (!IsExceptionStore(start, temp))
            continue;
        bool handler = false;
        for (unsigned int e = 0; e < table->size; e++)
            handler = handler || (!used[e] && table->items[e]->handlerPc == start->offset);
        if (!handler)
            continue;
        Unit unit;
        int low = -1;
        if (!MatchHandlers(pool, statements, m, unit) || !MatchStores(table, statements, unit, low))
            continue;
        int high = statements.items[unit.handlerA]->offset;
        if (!MatchCopies(pool, table, statements, unit, low, high) || !MatchRanges(table, statements, unit, low, high))
            continue;
        // Another entry handled inside the unit's handlers, or a range
        // that ends among them, is not ecj's layout.
        int first = statements.items[unit.handlerA]->offset;
        int last = statements.items[unit.end - 1]->offset;
        std::vector<int> handlers(unit.handlers);
        handlers.push_back(statements.items[unit.handlerM]->offset);
        bool foreign = false;
        for (unsigned int e = 0; e < table->size; e++) {
            CodeException* entry = table->items[e];
            bool own = false;
            for (int h : handlers)
                own = own || entry->handlerPc == h;
            if (own)
                continue;
            // An enclosing try protects the whole handler code, and the
            // unit from its first statement on by another of its entries.
            bool overlaps = entry->startPc <= last && entry->endPc > first;
            bool encloses = entry->startPc <= first && entry->endPc > last &&
                            Covered(table, entry->handlerPc, statements.items[unit.primaryStore]->offset);
            if ((entry->handlerPc >= first && entry->handlerPc <= last) || (overlaps && !encloses))
                foreign = true;
        }
        if (foreign)
            continue;

        for (unsigned int e = 0; e < table->size; e++) {
            for (int h : handlers)
                if (table->items[e]->handlerPc == h)
                    used[e] = 1;
        }
        std::unique_ptr<FastResourceCodeException> region(new FastResourceCodeException(low, first, first));
        region->type = LAYOUT_ECJ_RESOURCES;
        region->afterOffset = last + 1;
        for (size_t r = 0; r < unit.slots.size(); r++) {
            region->slots.Add(unit.slots[r]);
            region->closeClasses.Add(unit.closeClasses[r]);
        }
        // The handlers, the copies (jumps to a copy land on what follows
        // it) and the stores of P and T go.
        for (unsigned int i = unit.end; i-- > unit.handlerA;)
            Instruction::DeleteTree(statements.Remove(i));
        // Of the chained copy the goto stays, now straight to where C1's
        // goto led.
        if (unit.tail >= 0) {
            unsigned int at = static_cast<unsigned int>(unit.tail);
            BranchInstruction* leave = As<BranchInstruction>(statements.items[at + 2]);
            leave->branch = static_cast<int>(unit.exitTarget - leave->offset);
            int lowOffset = statements.items[at - 1]->offset;
            int closeOffset = statements.items[at + 1]->offset;
            Instruction::DeleteTree(statements.Remove(at + 1));
            Instruction::DeleteTree(statements.Remove(at));
            FinallyParts::RetargetJumps(statements, lowOffset, closeOffset, closeOffset + 1);
        }
        std::vector<unsigned int> copies(unit.copies);
        std::sort(copies.begin(), copies.end());
        for (size_t c = copies.size(); c-- > 0;) {
            unsigned int at = copies[c];
            int lowOffset = statements.items[at - 1]->offset;
            int closeOffset = statements.items[at + 1]->offset;
            Instruction::DeleteTree(statements.Remove(at + 1));
            Instruction::DeleteTree(statements.Remove(at));
            FinallyParts::RetargetJumps(statements, lowOffset, closeOffset, closeOffset + 1);
        }
        Instruction::DeleteTree(statements.Remove(unit.primaryStore + 1));
        Instruction::DeleteTree(statements.Remove(unit.primaryStore));
        regions.Add(region.release());
        found++;
        // The statements moved: search again from the end (the unit's
        // entries are used, its handlers gone).
        m = statements.count;
    }
    return found;
}
