// For and for-each loops: the loop statement made in place of its init, as
// a for-each when the compiler's iterator or array pattern is complete.
#include "core/structuring/Structuring.h"

#include "core/classfile/ClassFile.h"
#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/LoopParts.h"
#include "core/structuring/StatementPredicates.h"

using LoopParts::Held;

namespace {

bool MatchIterableForEach(ClassFile* classFile, Method* method, Instruction* init, Instruction* test,
                          PtrList<Instruction>& body);
int MatchArrayForEach(ClassFile* classFile, PtrList<Instruction>& list, unsigned int initIndex,
                      Instruction* test, Instruction* inc, PtrList<Instruction>& body);
bool MatchArrayForEachAssignedCopy(Instruction* lengthStore, Instruction* init, Instruction* test,
                                   Instruction* inc, Instruction* first);
bool MatchArrayForEachStoredCopy(Instruction* copyStore, Instruction* lengthStore, Instruction* init,
                                 Instruction* test, Instruction* inc, Instruction* first);
bool MatchArrayForEachIndexFirst(Instruction* copyStore, Instruction* indexStore, Instruction* init,
                                 Instruction* test, Instruction* inc, Instruction* first);
Instruction* MakeForEachVariable(Instruction* store);

} // namespace

// ---- Shared with the loop builders ----

void LoopParts::AddBodies(Instruction* statement, List<PtrList<Instruction>*>& work)
{
    if (!ChildSlots::IsStatement(statement->opcode))
        return;
    ChildSlots::ForEachBody(statement, [&work](PtrList<Instruction>& body, ChildRole) {
        work.Add(&body);
        return true;
    });
}

void LoopParts::SetContinueOf(Instruction* loop, int low, int high)
{
    switch (loop->opcode) {
    case Opcodes::WHILE:
    case Opcodes::DOWHILE:
    case Opcodes::INFINITELOOP:
    case Opcodes::FOR:
    case Opcodes::FOREACH: {
        FastList* node = As<FastList>(loop);
        node->continueLow = low;
        node->continueHigh = high;
        break;
    }
    default:
        break;
    }
}

namespace {

using StatementPredicates::BranchTo;
using StatementPredicates::IsLoadOf;
using StatementPredicates::IsSlotAccess;

// Whether the tree loads, stores or increments the local slot anywhere.
bool UsesSlot(Instruction* node, unsigned int slot)
{
    if (node == nullptr)
        return false;
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr)
            continue;
        if (IsSlotAccess(current->opcode) && As<IndexInstruction>(current)->index == slot)
            return true;
        walk.PushChildren(entry);
    }
    return false;
}

// The plain store to the slot that the statement is (a declaration's
// store included), or null.
StoreInstruction* StoreTo(Instruction* statement, unsigned int slot)
{
    if (statement != nullptr && statement->opcode == Opcodes::DECLARATION)
        statement = As<FastDeclaration>(statement)->instruction;
    if (statement == nullptr)
        return nullptr;
    unsigned short opcode = statement->opcode;
    if (opcode != Opcodes::ISTORE && opcode != Opcodes::ASTORE && opcode != Opcodes::STORE)
        return nullptr;
    StoreInstruction* store = As<StoreInstruction>(statement);
    return store->index == slot ? store : nullptr;
}

// Whether the statements of the list from `from` on may read the value the
// slot holds when the list is entered: a use comes before a store of a new
// value. A store ends the list's part of the question; a structured
// statement before it reads the value where its heads use the slot or one
// of its bodies, each entered at its start, reads it by the same rule (a
// catch block starts with the store of its exception, a later loop's
// header may give the slot its new variable first). The statements after a
// structured statement are looked at whatever it stores: another path may
// pass it by.
bool MayReadEntryValue(unsigned int slot, PtrList<Instruction>& list, unsigned int from, unsigned int depth)
{
    if (depth >= DepthLimit::MAX_STATEMENT_NESTING)
        return true;
    for (unsigned int i = from; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement == nullptr)
            continue;
        StoreInstruction* store = StoreTo(statement, slot);
        if (store != nullptr && !UsesSlot(store->valueref, slot))
            return false;
        if (statement->opcode == Opcodes::FOR) {
            store = StoreTo(As<FastFor>(statement)->init, slot);
            if (store != nullptr && !UsesSlot(store->valueref, slot))
                return false;
        }
        if (statement->opcode == Opcodes::FOREACH) {
            FastForEach* loop = As<FastForEach>(statement);
            Instruction* variable = loop->variable;
            bool ofSlot = false;
            if (variable != nullptr && variable->opcode == Opcodes::DECLARATION)
                ofSlot = As<FastDeclaration>(variable)->index == slot;
            else if (variable != nullptr && IsSlotAccess(variable->opcode))
                ofSlot = As<IndexInstruction>(variable)->index == slot;
            if (ofSlot && !UsesSlot(loop->values, slot))
                return false;
        }
        if (!ChildSlots::IsStatement(statement->opcode)) {
            if (UsesSlot(statement, slot))
                return true;
            continue;
        }
        bool reads = false;
        auto onSlot = [&](const ChildSlot& child) {
            if (ChildSlots::IsBody(child))
                reads = MayReadEntryValue(slot, *child.list, 0, depth + 1);
            else if (child.kind == ChildSlot::FIELD)
                reads = UsesSlot(*child.field, slot);
            else
                reads = true; // no other kind of child holds a statement's parts
            return !reads;
        };
        ChildSlots::ForEach(statement, onSlot, ChildSlots::SOURCE_ORDER);
        if (reads)
            return true;
    }
    return false;
}

// A for-each drops the variables the compiler made for it; it is only
// built when nothing else uses them: not the body past its first statement,
// not the statements after the loop before a store gives the slot a new
// value.
bool SlotDropsCleanly(unsigned int slot, PtrList<Instruction>& body, PtrList<Instruction>& list,
                      unsigned int after)
{
    for (unsigned int i = 1; i < body.count; i++) {
        if (UsesSlot(body.items[i], slot))
            return false;
    }
    return !MayReadEntryValue(slot, list, after, 0);
}

// Removes the entry of the variable that the store starts, when one starts
// exactly there.
void DropEntry(LocalVariables* localVariables, Instruction* store)
{
    unsigned int slot = As<IndexInstruction>(store)->index;
    LocalVariable* entry = localVariables->FindStartingBefore(static_cast<int>(slot), store->offset);
    if (entry != nullptr && entry->startPc == store->offset)
        localVariables->Remove(static_cast<int>(slot), store->offset);
}

// Name and descriptor of the method an invocation calls.
bool Calls(ClassFile* classFile, Instruction* node, const wxChar* name, const wxChar* descriptor)
{
    if (node == nullptr ||
        (node->opcode != Opcodes::INVOKEINTERFACE && node->opcode != Opcodes::INVOKEVIRTUAL))
        return false;
    ConstantPool& pool = classFile->constants;
    ConstantMethodref* method = pool.GetConstantMethodref(As<IndexInstruction>(node)->index);
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(method->nameAndTypeIndex);
    return pool.GetConstantUtf8(nameAndType->nameIndex) == name &&
           pool.GetConstantUtf8(nameAndType->descriptorIndex) == descriptor;
}

// The store of the loop variable at the top of the body, inside its
// declaration when it has one.
StoreInstruction* VariableStore(Instruction* first)
{
    if (first == nullptr)
        return nullptr;
    if (first->opcode == Opcodes::DECLARATION)
        first = As<FastDeclaration>(first)->instruction;
    if (first == nullptr)
        return nullptr;
    unsigned short opcode = first->opcode;
    if (opcode != Opcodes::ISTORE && opcode != Opcodes::ASTORE && opcode != Opcodes::STORE)
        return nullptr;
    return As<StoreInstruction>(first);
}

bool IsIntStore(Instruction* node)
{
    return node != nullptr && node->opcode == Opcodes::ISTORE;
}

bool IsZeroIndexInit(Instruction* init)
{
    if (!IsIntStore(init))
        return false;
    Instruction* value = As<StoreInstruction>(init)->valueref;
    if (value == nullptr || value->opcode != Opcodes::ICONST)
        return false;
    // 0 as the int it is ("X" until the analysis has typed it).
    IConst* constant = As<IConst>(value);
    return constant->value == 0 && (constant->signature == wxT("I") || constant->signature == wxT("X"));
}

// Common to the three array patterns: i < len as the test, i++ as the
// increment, and the loop variable stored from a[i].
bool MatchesArrayLoop(unsigned int index, unsigned int length, unsigned int copy, Instruction* test,
                      Instruction* inc, Instruction* first)
{
    if (test == nullptr || test->opcode != Opcodes::IFCMP)
        return false;
    IfCmp* compare = As<IfCmp>(test);
    if (compare->cmp != CMP_LT || !IsLoadOf(compare->value1, Opcodes::ILOAD, index) ||
        !IsLoadOf(compare->value2, Opcodes::ILOAD, length))
        return false;
    if (inc == nullptr || inc->opcode != Opcodes::IINC)
        return false;
    IInc* increment = As<IInc>(inc);
    if (increment->index != index || increment->count != 1)
        return false;
    StoreInstruction* store = VariableStore(first);
    if (store == nullptr || store->valueref == nullptr || store->valueref->opcode != Opcodes::ARRAYLOAD)
        return false;
    ArrayLoadInstruction* element = As<ArrayLoadInstruction>(store->valueref);
    return IsLoadOf(element->arrayref, Opcodes::ALOAD, copy) && IsLoadOf(element->indexref, Opcodes::ILOAD, index);
}

unsigned int SlotOf(Instruction* store)
{
    return As<IndexInstruction>(store)->index;
}

} // namespace

// ---- For loops without increment ----

// it = c.iterator(); while (it.hasNext()) { T x = (T) it.next(); ... }
//   -> for (T x : c) { ... }; otherwise for (init; test;) { ... }
unsigned int LoopParts::BuildForWithoutIncrement(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                                                   unsigned int initIndex, Instruction* test,
                                                   PtrList<Instruction>& body, int exitOffset)
{
    Held heldTest(test);
    Instruction* init = list.Get(initIndex);
    int offset = init->offset > test->offset ? init->offset : test->offset;
    int branch = BranchTo(exitOffset, offset);
    if (MatchIterableForEach(classFile, method, init, test, body) &&
        SlotDropsCleanly(SlotOf(init), body, list, initIndex + 1)) {
        StoreInstruction* store = As<StoreInstruction>(init);
        InvokeNoStaticInstruction* call = As<InvokeNoStaticInstruction>(store->valueref);
        Held variable(MakeForEachVariable(body.Remove(0)));
        Held values(call->objectref);
        call->objectref = nullptr;
        DropEntry(&method->localVariables, init);
        FastForEach* loop = new FastForEach(Opcodes::FOREACH, offset, init->lineNumber, branch, variable.get(),
                                            values.get());
        variable.release();
        values.release();
        list.items[initIndex] = loop;
        Instruction::DeleteTree(init);
        body.MoveAllTo(loop->instructions);
        return initIndex;
    }
    FastFor* loop = new FastFor(Opcodes::FOR, offset, init->lineNumber, branch, test, init, nullptr);
    heldTest.release();
    list.items[initIndex] = loop;
    body.MoveAllTo(loop->instructions);
    return initIndex;
}

namespace {

bool MatchIterableForEach(ClassFile* classFile, Method* method, Instruction* init, Instruction* test,
                          PtrList<Instruction>& body)
{
    if (classFile->majorVersion <= 48 || body.count == 0 || init == nullptr || test == nullptr)
        return false;
    Instruction* first = body.items[0];
    if (first->lineNumber != test->lineNumber || init->opcode != Opcodes::ASTORE)
        return false;
    StoreInstruction* iteratorStore = As<StoreInstruction>(init);
    unsigned int slot = iteratorStore->index;
    if (!Calls(classFile, iteratorStore->valueref, wxT("iterator"), wxT("()Ljava/util/Iterator;")))
        return false;
    LocalVariable* entry = method->localVariables.FindStartingBefore(static_cast<int>(slot), init->offset);
    if (entry == nullptr || entry->signatureIndex <= 0)
        return false;
    // while (it.hasNext()): the condition holds while elements remain.
    if (test->opcode != Opcodes::IF || As<IfInstruction>(test)->cmp != CMP_NE)
        return false;
    Instruction* hasNext = As<IfInstruction>(test)->value;
    if (!Calls(classFile, hasNext, wxT("hasNext"), wxT("()Z")) || hasNext->opcode != Opcodes::INVOKEINTERFACE ||
        !IsLoadOf(As<InvokeNoStaticInstruction>(hasNext)->objectref, Opcodes::ALOAD, slot))
        return false;
    if (first->opcode != Opcodes::DECLARATION)
        return false;
    Instruction* store = As<FastDeclaration>(first)->instruction;
    if (store == nullptr || store->opcode != Opcodes::ASTORE)
        return false;
    Instruction* value = As<StoreInstruction>(store)->valueref;
    // A loop variable of type Object takes next() without a cast.
    if (value != nullptr && value->opcode == Opcodes::CHECKCAST)
        value = As<CheckCast>(value)->objectref;
    return value != nullptr && value->opcode == Opcodes::INVOKEINTERFACE &&
           Calls(classFile, value, wxT("next"), wxT("()Ljava/lang/Object;")) &&
           IsLoadOf(As<InvokeNoStaticInstruction>(value)->objectref, Opcodes::ALOAD, slot);
}

} // namespace

// ---- For loops with increment ----

// a$ = arr; len$ = a$.length; for (i$ = 0; i$ < len$; i$++) { T x = a$[i$]; ... }
//   -> for (T x : arr) { ... }; otherwise for (init; test; inc) { ... }
unsigned int LoopParts::BuildForWithIncrement(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                                                unsigned int initIndex, Instruction* test, Instruction* inc,
                                                PtrList<Instruction>& body, int exitOffset)
{
    Held heldTest(test);
    Held heldInc(inc);
    Instruction* init = list.Get(initIndex);
    int offset = init->offset;
    if (test->offset > offset)
        offset = test->offset;
    if (inc->offset > offset)
        offset = inc->offset;
    int branch = BranchTo(exitOffset, offset);
    int pattern = MatchArrayForEach(classFile, list, initIndex, test, inc, body);

    if (pattern != 0) {
        // The variables the pattern drops: copy, length and index.
        Instruction* before1 = list.items[initIndex - 1];
        Instruction* before2 = pattern == 1 ? nullptr : list.items[initIndex - 2];
        unsigned int index = As<IInc>(inc)->index;
        unsigned int slots[3];
        unsigned int count = 0;
        slots[count++] = index;
        if (pattern == 1) {
            slots[count++] = SlotOf(before1);
            ArrayLength* length = As<ArrayLength>(As<StoreInstruction>(before1)->valueref);
            slots[count++] = SlotOf(As<BinaryOperatorInstruction>(length->arrayref)->value1);
        } else {
            slots[count++] = SlotOf(pattern == 2 ? before1 : init);
            slots[count++] = SlotOf(before2);
        }
        bool clean = true;
        for (unsigned int k = 0; k < count && clean; k++)
            clean = SlotDropsCleanly(slots[k], body, list, initIndex + 1);
        if (!clean)
            pattern = 0;
    }
    if (pattern == 0) {
        FastFor* loop = new FastFor(Opcodes::FOR, offset, init->lineNumber, branch, test, init, inc);
        heldTest.release();
        heldInc.release();
        list.items[initIndex] = loop;
        body.MoveAllTo(loop->instructions);
        return initIndex;
    }

    LocalVariables* localVariables = &method->localVariables;
    Held variable(MakeForEachVariable(body.Remove(0)));
    Held values;
    unsigned int first;
    if (pattern == 1) {
        // len = (a = arr).length; i = 0
        first = initIndex - 1;
        Instruction* lengthStore = list.items[first];
        ArrayLength* length = As<ArrayLength>(As<StoreInstruction>(lengthStore)->valueref);
        BinaryOperatorInstruction* assignment = As<BinaryOperatorInstruction>(length->arrayref);
        values.reset(assignment->value2);
        assignment->value2 = nullptr;
        DropEntry(localVariables, lengthStore);
        DropEntry(localVariables, init);
        DropEntry(localVariables, assignment->value1);
    } else {
        // a = arr; len = a.length; i = 0  or  a = arr; i = 0; len = a.length
        first = initIndex - 2;
        Instruction* copyStore = list.items[first];
        StoreInstruction* copy = As<StoreInstruction>(copyStore);
        values.reset(copy->valueref);
        copy->valueref = nullptr;
        DropEntry(localVariables, list.items[initIndex - 1]);
        DropEntry(localVariables, init);
        DropEntry(localVariables, copyStore);
    }
    unsigned short line = variable->lineNumber;
    FastForEach* loop = new FastForEach(Opcodes::FOREACH, offset, line, branch, variable.get(), values.get());
    variable.release();
    values.release();
    // The FOREACH takes the first removed store's place; the rest up to the
    // init leave the list and are deleted.
    Instruction* replaced = list.items[first];
    list.items[first] = loop;
    Instruction::DeleteTree(replaced);
    for (unsigned int k = initIndex; k > first; k--)
        Instruction::DeleteTree(list.Remove(k));
    body.MoveAllTo(loop->instructions);
    return first;
}

namespace {

int MatchArrayForEach(ClassFile* classFile, PtrList<Instruction>& list, unsigned int initIndex,
                      Instruction* test, Instruction* inc, PtrList<Instruction>& body)
{
    if (classFile->majorVersion <= 48 || initIndex == 0 || initIndex >= list.count || body.count == 0)
        return 0;
    Instruction* init = list.items[initIndex];
    Instruction* first = body.items[0];
    Instruction* before = list.items[initIndex - 1];
    if (test == nullptr || first->lineNumber != test->lineNumber || before->lineNumber != test->lineNumber ||
        !IsIntStore(before))
        return 0;
    Instruction* value = As<StoreInstruction>(before)->valueref;
    if (value == nullptr)
        return 0;
    if (value->opcode == Opcodes::ARRAYLENGTH) {
        Instruction* array = As<ArrayLength>(value)->arrayref;
        if (array != nullptr && array->opcode == Opcodes::ASSIGNMENT)
            return MatchArrayForEachAssignedCopy(before, init, test, inc, first) ? 1 : 0;
        if (initIndex < 2)
            return 0;
        return MatchArrayForEachStoredCopy(list.items[initIndex - 2], before, init, test, inc, first) ? 2 : 0;
    }
    if (value->opcode == Opcodes::ICONST && initIndex >= 2) {
        Instruction* copyStore = list.items[initIndex - 2];
        if (copyStore->lineNumber != test->lineNumber)
            return 0;
        return MatchArrayForEachIndexFirst(copyStore, before, init, test, inc, first) ? 3 : 0;
    }
    return 0;
}

// len = (a = arr).length; i = 0;
bool MatchArrayForEachAssignedCopy(Instruction* lengthStore, Instruction* init, Instruction* test,
                                   Instruction* inc, Instruction* first)
{
    if (!IsIntStore(lengthStore) || !IsZeroIndexInit(init))
        return false;
    Instruction* value = As<StoreInstruction>(lengthStore)->valueref;
    if (value == nullptr || value->opcode != Opcodes::ARRAYLENGTH)
        return false;
    Instruction* array = As<ArrayLength>(value)->arrayref;
    if (array == nullptr || array->opcode != Opcodes::ASSIGNMENT)
        return false;
    BinaryOperatorInstruction* assignment = As<BinaryOperatorInstruction>(array);
    if (assignment->operator_ != wxT("=") || assignment->value1 == nullptr ||
        assignment->value1->opcode != Opcodes::ASTORE || assignment->value2 == nullptr)
        return false;
    return MatchesArrayLoop(SlotOf(init), SlotOf(lengthStore), SlotOf(assignment->value1), test, inc, first);
}

// a = arr; len = a.length; i = 0;
bool MatchArrayForEachStoredCopy(Instruction* copyStore, Instruction* lengthStore, Instruction* init,
                                 Instruction* test, Instruction* inc, Instruction* first)
{
    if (copyStore == nullptr || copyStore->opcode != Opcodes::ASTORE || !IsIntStore(lengthStore) ||
        !IsZeroIndexInit(init) || As<StoreInstruction>(copyStore)->valueref == nullptr)
        return false;
    unsigned int copy = SlotOf(copyStore);
    Instruction* value = As<StoreInstruction>(lengthStore)->valueref;
    if (value == nullptr || value->opcode != Opcodes::ARRAYLENGTH ||
        !IsLoadOf(As<ArrayLength>(value)->arrayref, Opcodes::ALOAD, copy))
        return false;
    return MatchesArrayLoop(SlotOf(init), SlotOf(lengthStore), copy, test, inc, first);
}

// a = arr; i = 0; len = a.length;
bool MatchArrayForEachIndexFirst(Instruction* copyStore, Instruction* indexStore, Instruction* init,
                                 Instruction* test, Instruction* inc, Instruction* first)
{
    if (copyStore == nullptr || copyStore->opcode != Opcodes::ASTORE || !IsZeroIndexInit(indexStore) ||
        !IsIntStore(init) || As<StoreInstruction>(copyStore)->valueref == nullptr)
        return false;
    if (first == nullptr || first->opcode != Opcodes::DECLARATION)
        return false;
    unsigned int copy = SlotOf(copyStore);
    Instruction* value = As<StoreInstruction>(init)->valueref;
    if (value == nullptr || value->opcode != Opcodes::ARRAYLENGTH ||
        !IsLoadOf(As<ArrayLength>(value)->arrayref, Opcodes::ALOAD, copy))
        return false;
    return MatchesArrayLoop(SlotOf(indexStore), SlotOf(init), copy, test, inc, first);
}

} // namespace

// ---- The loop variable ----

namespace {

// istore/astore/store of a slot -> the matching load of it; a declaration
// loses its store and is the variable itself.
Instruction* MakeForEachVariable(Instruction* store)
{
    if (store == nullptr)
        return nullptr;
    Held held(store);
    Instruction* variable = nullptr;
    switch (store->opcode) {
    case Opcodes::ISTORE:
        variable = new ILoad(Opcodes::ILOAD, store->offset, store->lineNumber, SlotOf(store));
        break;
    case Opcodes::ASTORE:
        variable = new ALoad(Opcodes::ALOAD, store->offset, store->lineNumber, SlotOf(store));
        break;
    case Opcodes::STORE:
        variable = new LoadInstruction(Opcodes::LOAD, store->offset, store->lineNumber, SlotOf(store),
                                       As<StoreInstruction>(store)->signature);
        break;
    case Opcodes::DECLARATION: {
        FastDeclaration* declaration = As<FastDeclaration>(store);
        Instruction::DeleteTree(declaration->instruction);
        declaration->instruction = nullptr;
        return held.release();
    }
    default:
        return held.release();
    }
    return variable;
}

} // namespace
