// Assignments used as values, and the duplicated `this`.
#include "core/analysis/ClassAnalysis.h"

#include <utility>

#include "core/analysis/DupLoadStatements.h"
#include "core/analysis/GetStaticReplacingVisitor.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/CompareInstructionVisitor.h"
#include "core/instruction/InstructionUtil.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/StatementPredicates.h"

namespace {

Instruction* CreateCompoundAssignment(Instruction* store, class DupStore* dupStore);

// An expression that reads without changing anything: evaluating it once or
// twice gives the same value and the same effects. Calls, creations,
// increments and assignments are not.
bool IsPlainRead(Instruction* root)
{
    if (root == nullptr)
        return false;
    TreeWalk walk(root);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        switch (node->opcode) {
        case Opcodes::ACONST_NULL:
        case Opcodes::BIPUSH:
        case Opcodes::SIPUSH:
        case Opcodes::LDC:
        case Opcodes::LDC2_W:
        case Opcodes::ICONST:
        case Opcodes::LCONST:
        case Opcodes::FCONST:
        case Opcodes::DCONST:
        case Opcodes::ILOAD:
        case Opcodes::ALOAD:
        case Opcodes::LOAD:
        case Opcodes::GETSTATIC:
        case Opcodes::OUTERCLASSTHIS:
        case Opcodes::DUPLOAD:
        case Opcodes::GETFIELD:
        case Opcodes::ARRAYLOAD:
        case Opcodes::ARRAYLENGTH:
        case Opcodes::CHECKCAST:
        case Opcodes::CONVERT:
        case Opcodes::WIDENINGCONVERT:
        case Opcodes::UNARYOPERATOR:
        case Opcodes::BINARYOPERATOR:
            walk.PushChildren(entry);
            break;
        default:
            return false;
        }
    }
    return true;
}

// The same object, array or index on both sides, evaluated without effects.
bool SameOperand(Instruction* a, Instruction* b)
{
    return IsPlainRead(a) && IsPlainRead(b) && CompareInstructionVisitor::CompareExact(a, b);
}

bool SameIndex(Instruction* a, Instruction* b)
{
    return As<IndexInstruction>(a)->index == As<IndexInstruction>(b)->index;
}

// The operators that have a compound assignment form.
bool HasCompoundForm(const wxString& text)
{
    static const wxChar* const operators[] = {wxT("+"),  wxT("-"),  wxT("*"), wxT("/"), wxT("%"), wxT("<<"),
                                              wxT(">>"), wxT(">>>"), wxT("&"), wxT("|"), wxT("^")};
    for (const wxChar* op : operators) {
        if (text == op)
            return true;
    }
    return false;
}

using StatementPredicates::IsLoadOf;

} // namespace

Instruction* ClassAnalysis::GetStoredValue(Instruction* store)
{
    Instruction** slot = GetStoredValueSlot(store);
    return slot != nullptr ? *slot : nullptr;
}

bool ClassAnalysis::IsReadOfStoreTarget(Instruction* read, Instruction* store)
{
    if (read == nullptr || store == nullptr)
        return false;
    switch (store->opcode) {
    case Opcodes::ISTORE:
        return read->opcode == Opcodes::ILOAD && SameIndex(read, store);
    case Opcodes::ASTORE:
        return read->opcode == Opcodes::ALOAD && SameIndex(read, store);
    case Opcodes::STORE:
        return read->opcode == Opcodes::LOAD && SameIndex(read, store);
    case Opcodes::PUTSTATIC:
        return read->opcode == Opcodes::GETSTATIC && SameIndex(read, store);
    case Opcodes::PUTFIELD:
        return read->opcode == Opcodes::GETFIELD && SameIndex(read, store) &&
               SameOperand(As<GetField>(read)->objectref, As<PutField>(store)->objectref);
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE: {
        if (read->opcode != Opcodes::ARRAYLOAD)
            return false;
        ArrayLoadInstruction* element = As<ArrayLoadInstruction>(read);
        ArrayStoreInstruction* target = As<ArrayStoreInstruction>(store);
        return SameOperand(element->arrayref, target->arrayref) && SameOperand(element->indexref, target->indexref);
    }
    default:
        return false;
    }
}

Instruction* ClassAnalysis::CreateAssignment(Instruction* store, DupStore* dupStore)
{
    Instruction* value = dupStore->objectref;
    if (value != nullptr && value->opcode == Opcodes::BINARYOPERATOR) {
        BinaryOperatorInstruction* operation = As<BinaryOperatorInstruction>(value);
        if (operation->value1 != nullptr && operation->value1->lineNumber == store->lineNumber &&
            operation->value2 != nullptr && HasCompoundForm(operation->operator_) &&
            IsReadOfStoreTarget(operation->value1, store))
            return CreateCompoundAssignment(store, dupStore);
    }
    // The assignment binds as loosely as any: `z = (y = 3) + 2` keeps its
    // parentheses.
    AssignmentInstruction* assignment =
        new AssignmentInstruction(Opcodes::ASSIGNMENT, dupStore->offset, dupStore->lineNumber, Priority::ASSIGNMENT,
                                  wxT("="), store, value);
    dupStore->objectref = nullptr;
    return assignment;
}

namespace {

Instruction* CreateCompoundAssignment(Instruction* store, DupStore* dupStore)
{
    BinaryOperatorInstruction* operation = As<BinaryOperatorInstruction>(dupStore->objectref);
    // `z = (y *= 3) + 2`: the compound assignment binds as loosely as a plain
    // one, whatever its operator.
    AssignmentInstruction* assignment =
        new AssignmentInstruction(Opcodes::ASSIGNMENT, dupStore->offset, dupStore->lineNumber, Priority::ASSIGNMENT,
                                  operation->operator_ + wxT("="), store, operation->value2);
    operation->value2 = nullptr;
    return assignment;
}

} // namespace

Instruction* ClassAnalysis::CreateLoadOfStoreTarget(Instruction* store)
{
    if (store == nullptr)
        return nullptr;
    int offset = store->offset;
    unsigned short line = store->lineNumber;
    switch (store->opcode) {
    case Opcodes::ISTORE:
        return new ILoad(Opcodes::ILOAD, offset, line, As<StoreInstruction>(store)->index);
    case Opcodes::ASTORE:
        return new ALoad(Opcodes::ALOAD, offset, line, As<StoreInstruction>(store)->index);
    case Opcodes::STORE: {
        StoreInstruction* local = As<StoreInstruction>(store);
        return new LoadInstruction(Opcodes::LOAD, offset, line, local->index, local->signature);
    }
    case Opcodes::PUTSTATIC:
        return new GetStatic(Opcodes::GETSTATIC, offset, line, As<PutStatic>(store)->index);
    case Opcodes::PUTFIELD: {
        PutField* put = As<PutField>(store);
        if (put->objectref == nullptr || put->objectref->opcode != Opcodes::ALOAD)
            return nullptr;
        ALoad* object = As<ALoad>(put->objectref);
        // Both reads sit on the store's line, where the printer puts them.
        ALoad* copy = new ALoad(Opcodes::ALOAD, object->offset, line, object->index);
        return new GetField(Opcodes::GETFIELD, offset, line, put->index, copy);
    }
    default:
        return nullptr;
    }
}

// DupStore(this); ... DupLoad ... DupLoad ...  ->  ... this ... this ...
void ClassAnalysis::RemoveDupStoreOfThis(PtrList<Instruction>& statements)
{
    DupLoadStatements at(statements);
    for (unsigned int i = 0; i < at.Count(); i++) {
        Instruction* statement = at.At(i);
        if (statement == nullptr || statement->opcode != Opcodes::DUPSTORE)
            continue;
        DupStore* store = As<DupStore>(statement);
        Instruction* value = store->objectref;
        if (value == nullptr || value->opcode != Opcodes::ALOAD || As<ALoad>(value)->index != 0)
            continue;
        // synchronized (this): the block's statements use the store.
        if (i + 2 < at.Count()) {
            Instruction* monitor = at.At(i + 2);
            if (monitor != nullptr && monitor->opcode == Opcodes::MONITORENTER &&
                IsLoadOf(As<MonitorEnter>(monitor)->objectref, store))
                continue;
        }
        // Every load must have its place before anything changes.
        List<DupLoad*> loads(4);
        DupLoadStatements::LoadsOf(store, loads);
        List<Instruction**> slots(loads.count);
        for (unsigned int k = 0; k < loads.count; k++) {
            unsigned int position = at.PositionOf(loads.items[k]);
            if (position == DupLoadStatements::NONE || position <= i)
                break;
            Instruction** slot = FindSlotOf(at.At(position), loads.items[k]);
            if (slot == nullptr)
                break;
            slots.Add(slot);
        }
        if (slots.count != loads.count)
            continue;
        ALoad* original = As<ALoad>(value);
        for (unsigned int k = 0; k < slots.count; k++) {
            Instruction* load = k == 0 ? original
                                       : new ALoad(Opcodes::ALOAD, original->offset, original->lineNumber, 0);
            delete *slots.items[k];
            *slots.items[k] = load;
        }
        if (slots.count > 0)
            store->objectref = nullptr;
        delete at.Take(i);
    }
}

// DupStore(v); x = DupLoad; ... DupLoad ...  ->  ... (x = v) ...
// and x = DupStore(x op v) gives ... (x op= v) ...; the chain
// DupStore(v); a[j] = DupLoad; b[i] = DupLoad gives b[i] = (a[j] = v).
void ClassAnalysis::ReconstructAssignmentExpressions(PtrList<Instruction>& statements)
{
    DupLoadStatements at(statements);
    for (unsigned int a = 0; a < at.Count(); a++) {
        Instruction* statement = at.At(a);
        if (statement == nullptr || statement->opcode != Opcodes::DUPSTORE)
            continue;
        DupStore* store = As<DupStore>(statement);
        if (store->objectref == nullptr || store->CountLoads() != 2)
            continue;
        // An array filled element by element.
        unsigned int next = at.Next(a);
        if (next != DupLoadStatements::NONE) {
            Instruction* following = at.At(next);
            if ((following->opcode == Opcodes::AASTORE || following->opcode == Opcodes::ARRAYSTORE) &&
                IsLoadOf(As<ArrayStoreInstruction>(following)->arrayref, store))
                continue;
        }
        // The earlier load must be the value a store stores, the later one a
        // use of it in a statement after that store.
        DupLoad* l1 = store->loads;
        DupLoad* l2 = l1->nextLoad;
        unsigned int s = at.PositionOf(l1);
        unsigned int q = at.PositionOf(l2);
        if (s == DupLoadStatements::NONE || q == DupLoadStatements::NONE)
            continue;
        if (q < s) {
            std::swap(l1, l2);
            std::swap(s, q);
        }
        if (s <= a || q <= s)
            continue;
        Instruction* assigned = at.At(s);
        Instruction* holder = at.At(q);
        if (GetStoredValue(assigned) != l1)
            continue;
        // a[i] = b[j] = v: the later store's value is the load itself, which
        // the search below leaves out of array stores in general.
        bool chained = (holder->opcode == Opcodes::AASTORE || holder->opcode == Opcodes::ARRAYSTORE) &&
                       As<ArrayStoreInstruction>(holder)->valueref == l2;
        if (!chained && FindDupLoad(holder, store) != l2)
            continue;
        Instruction** slot = chained ? &As<ArrayStoreInstruction>(holder)->valueref : FindSlotOf(holder, l2);
        if (slot == nullptr)
            continue;
        if (l2->lineNumber == l1->lineNumber) {
            *slot = CreateAssignment(assigned, store);
            delete l2;
            // The store's value slot keeps an inert node: the assignment
            // writes the store as its target only.
            l1->SetDupStore(nullptr);
            l1->opcode = Opcodes::NOP;
            at.Take(s);
            at.Forward(s, q);
            at.Forward(a, q);
            delete at.Take(a);
            continue;
        }
        // On two lines: the store keeps the value, the use reads the target.
        Instruction* reread = CreateLoadOfStoreTarget(assigned);
        if (reread == nullptr)
            continue;
        *GetStoredValueSlot(assigned) = store->objectref;
        store->objectref = nullptr;
        delete l1;
        *slot = reread;
        delete l2;
        at.Forward(a, s);
        delete at.Take(a);
    }
}
