// Compound assignments: a store of a binary operation whose left operand
// reads the stored variable becomes "op=".
#include "core/structuring/Structuring.h"

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/CompareInstructionVisitor.h"
#include "core/instruction/Instructions.h"
#include "core/util/Limits.h"
#include "core/structuring/DupStoreFolding.h"

#include <vector>

namespace {

// The compound operator text of a binary operator ("+" gives "+=").
wxString MakeCompoundOperator(const wxString& operatorText);

bool IsCompoundOperator(const wxString& text)
{
    static const wxChar* const operators[] = {wxT("+"),  wxT("-"),  wxT("*"),   wxT("/"), wxT("%"), wxT("<<"),
                                              wxT(">>"), wxT(">>>"), wxT("&"), wxT("|"), wxT("^")};
    for (const wxChar* op : operators) {
        if (text == op)
            return true;
    }
    return false;
}

// Whether evaluating the tree twice does what evaluating it once does: reads
// of locals, constants, and fields and elements read over such.
bool IsSideEffectFree(Instruction* node)
{
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr)
            return false;
        switch (current->opcode) {
        case Opcodes::ACONST_NULL:
        case Opcodes::BIPUSH:
        case Opcodes::SIPUSH:
        case Opcodes::LDC:
        case Opcodes::LDC2_W:
        case Opcodes::ILOAD:
        case Opcodes::ALOAD:
        case Opcodes::LOAD:
        case Opcodes::ICONST:
        case Opcodes::LCONST:
        case Opcodes::FCONST:
        case Opcodes::DCONST:
        case Opcodes::GETSTATIC:
        case Opcodes::OUTERCLASSTHIS:
            break;
        case Opcodes::GETFIELD:
        case Opcodes::ARRAYLOAD:
        case Opcodes::ARRAYLENGTH:
            walk.PushChildren(entry);
            break;
        default:
            return false;
        }
    }
    return true;
}

// The target of the store and the one the left operand reads are the same
// evaluation: two loads of one duplicated value, or one expression without
// side effects written twice.
bool IsSameTarget(Instruction* stored, Instruction* read)
{
    if (stored == nullptr || read == nullptr || stored == read)
        return false;
    if (stored->opcode == Opcodes::DUPLOAD || read->opcode == Opcodes::DUPLOAD) {
        if (stored->opcode != Opcodes::DUPLOAD || read->opcode != Opcodes::DUPLOAD)
            return false;
        DupStore* store = As<DupLoad>(stored)->dupStore;
        if (store == nullptr)
            throw new Exception(wxT("DupLoad without DupStore"));
        return store == As<DupLoad>(read)->dupStore && store->CountLoads() == 2;
    }
    return IsSideEffectFree(stored) && CompareInstructionVisitor::CompareExact(stored, read);
}

// Whether the DupStore that a DupLoad reads stands among the few statements
// before `index`; true for anything that is not a DupLoad.
bool StoreIsBefore(PtrList<Instruction>& list, unsigned int index, Instruction* node)
{
    if (node->opcode != Opcodes::DUPLOAD)
        return true;
    DupStore* store = As<DupLoad>(node)->dupStore;
    unsigned int lowest = index > Limits::COMPOUND_STORE_SEARCH ? index - Limits::COMPOUND_STORE_SEARCH : 0;
    for (unsigned int i = index; i-- > lowest;) {
        if (list.items[i] == store)
            return true;
    }
    return false;
}

// Whether a tree writes a local (a store, an iinc, ++ or -- of a load) or,
// when `anyWrite`, may change anything else a saved value could read (a
// field, an element, or through a call).
bool Writes(Instruction* tree, const std::vector<unsigned int>& slots, bool anyWrite)
{
    TreeWalk walk(tree);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        walk.PushChildren(entry);
        int slot = -1;
        switch (node->opcode) {
        case Opcodes::ISTORE:
        case Opcodes::ASTORE:
        case Opcodes::STORE:
        case Opcodes::IINC:
            slot = static_cast<int>(As<IndexInstruction>(node)->index);
            break;
        case Opcodes::PREINCREMENT:
        case Opcodes::POSTINCREMENT: {
            Instruction* value = As<IncInstruction>(node)->value;
            if (value != nullptr && (value->opcode == Opcodes::ILOAD || value->opcode == Opcodes::LOAD))
                slot = static_cast<int>(As<LoadInstruction>(value)->index);
            else if (anyWrite)
                return true;
            break;
        }
        case Opcodes::PUTFIELD:
        case Opcodes::PUTSTATIC:
        case Opcodes::ARRAYSTORE:
        case Opcodes::AASTORE:
        case Opcodes::INVOKEVIRTUAL:
        case Opcodes::INVOKESPECIAL:
        case Opcodes::INVOKESTATIC:
        case Opcodes::INVOKEINTERFACE:
        case Opcodes::INVOKENEW:
            if (anyWrite)
                return true;
            break;
        default:
            break;
        }
        for (unsigned int s : slots) {
            if (slot >= 0 && static_cast<unsigned int>(slot) == s)
                return true;
        }
    }
    return false;
}

// The duplicated parts of a compound target are evaluated where their
// DupStores stand; folded into the statement at `index` they are evaluated
// there. That is only the same while no statement in between writes what
// they read: `a[i] += i = 1` saves i, then assigns it, then stores.
bool PartsKeepTheirValues(PtrList<Instruction>& list, unsigned int index, Instruction* first, Instruction* second)
{
    std::vector<DupStore*> stores;
    for (Instruction* part : {first, second}) {
        if (part != nullptr && part->opcode == Opcodes::DUPLOAD && As<DupLoad>(part)->dupStore != nullptr)
            stores.push_back(As<DupLoad>(part)->dupStore);
    }
    if (stores.empty())
        return true;
    std::vector<unsigned int> slots;
    bool readsMore = false;
    for (DupStore* store : stores) {
        TreeWalk walk(store->objectref);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            walk.PushChildren(entry);
            if (node->opcode == Opcodes::ILOAD || node->opcode == Opcodes::ALOAD || node->opcode == Opcodes::LOAD)
                slots.push_back(As<LoadInstruction>(node)->index);
            else if (node->opcode == Opcodes::GETFIELD || node->opcode == Opcodes::GETSTATIC ||
                     node->opcode == Opcodes::ARRAYLOAD || node->opcode == Opcodes::DUPLOAD)
                readsMore = true;
        }
    }
    unsigned int lowest = index > Limits::COMPOUND_STORE_SEARCH ? index - Limits::COMPOUND_STORE_SEARCH : 0;
    for (unsigned int i = index; i-- > lowest;) {
        Instruction* statement = list.items[i];
        bool saved = false;
        for (DupStore*& store : stores) {
            if (statement == store) {
                store = nullptr;
                saved = true;
            }
        }
        bool pending = false;
        for (DupStore* store : stores)
            pending = pending || store != nullptr;
        if (!pending)
            return true;
        if (!saved && statement != nullptr && Writes(statement, slots, readsMore))
            return false;
    }
    return true;
}

// The left operand of the stored binary operation when the store can become
// a compound assignment; null otherwise. Nothing is changed.
Instruction* FindCompoundRead(PtrList<Instruction>& list, unsigned int index, Instruction* statement,
                              BinaryOperatorInstruction*& operation)
{
    Instruction* value;
    switch (statement->opcode) {
    case Opcodes::ISTORE:
    case Opcodes::STORE:
        value = As<StoreInstruction>(statement)->valueref;
        break;
    case Opcodes::PUTSTATIC:
        value = As<PutStatic>(statement)->valueref;
        break;
    case Opcodes::PUTFIELD:
        value = As<PutField>(statement)->valueref;
        break;
    case Opcodes::ARRAYSTORE:
        value = As<ArrayStoreInstruction>(statement)->valueref;
        break;
    default:
        return nullptr;
    }
    if (value == nullptr || value->opcode != Opcodes::BINARYOPERATOR)
        return nullptr;
    operation = As<BinaryOperatorInstruction>(value);
    Instruction* read = operation->value1;
    if (read == nullptr || operation->value2 == nullptr || !IsCompoundOperator(operation->operator_) ||
        read->lineNumber != statement->lineNumber)
        return nullptr;
    switch (statement->opcode) {
    case Opcodes::ISTORE:
    case Opcodes::STORE: {
        unsigned short load = statement->opcode == Opcodes::ISTORE ? Opcodes::ILOAD : Opcodes::LOAD;
        if (read->opcode != load || As<LoadInstruction>(read)->index != As<StoreInstruction>(statement)->index)
            return nullptr;
        return read;
    }
    case Opcodes::PUTSTATIC:
        if (read->opcode != Opcodes::GETSTATIC || As<GetStatic>(read)->index != As<PutStatic>(statement)->index)
            return nullptr;
        return read;
    case Opcodes::PUTFIELD: {
        PutField* put = As<PutField>(statement);
        if (read->opcode != Opcodes::GETFIELD || As<GetField>(read)->index != put->index)
            return nullptr;
        Instruction* object = As<GetField>(read)->objectref;
        if (!IsSameTarget(put->objectref, object) || !StoreIsBefore(list, index, object) ||
            !PartsKeepTheirValues(list, index, object, nullptr))
            return nullptr;
        return read;
    }
    default: {
        ArrayStoreInstruction* store = As<ArrayStoreInstruction>(statement);
        if (read->opcode != Opcodes::ARRAYLOAD)
            return nullptr;
        ArrayLoadInstruction* element = As<ArrayLoadInstruction>(read);
        if (!IsSameTarget(store->arrayref, element->arrayref) || !IsSameTarget(store->indexref, element->indexref) ||
            !StoreIsBefore(list, index, element->arrayref) || !StoreIsBefore(list, index, element->indexref) ||
            !PartsKeepTheirValues(list, index, element->arrayref, element->indexref))
            return nullptr;
        return read;
    }
    }
}

wxString MakeCompoundOperator(const wxString& operatorText)
{
    return operatorText + wxT("=");
}

} // namespace

// store(x, x op v)  ->  x op= v   (locals, static and instance fields, array
// elements; a duplicated object, array or index is evaluated once)
void Structuring::ReconstructCompoundAssignments(PtrList<Instruction>& list)
{
    CompactOnExit compact(list);
    for (unsigned int i = list.count; i-- > 0;) {
        Instruction* statement = list.items[i];
        if (statement == nullptr)
            continue;
        BinaryOperatorInstruction* operation = nullptr;
        Instruction* read = FindCompoundRead(list, i, statement, operation);
        if (read == nullptr)
            continue;

        // The duplicated parts of the target are evaluated once, in the read.
        if (read->opcode == Opcodes::GETFIELD) {
            RemoveDupStoreOf(list, i, As<GetField>(read)->objectref);
        } else if (read->opcode == Opcodes::ARRAYLOAD) {
            ArrayLoadInstruction* element = As<ArrayLoadInstruction>(read);
            RemoveDupStoreOf(list, i, element->arrayref);
            RemoveDupStoreOf(list, i, element->indexref);
        }
        AssignmentInstruction* assignment =
            new AssignmentInstruction(Opcodes::ASSIGNMENT, statement->offset, read->lineNumber, operation->priority,
                                      MakeCompoundOperator(operation->operator_), read, operation->value2);
        operation->value1 = nullptr;
        operation->value2 = nullptr;
        Instruction::DeleteTree(list.Set(i, assignment));
    }
}
