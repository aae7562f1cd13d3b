// Duplicated values left after structuring, declared as local variables.
#include "core/analysis/ClassAnalysis.h"

#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/util/Exception.h"
#include "core/util/StringConstants.h"

namespace {

bool IsWide(const wxString& signature)
{
    return signature == StringConstants::SIGNATURE_J || signature == StringConstants::SIGNATURE_D;
}

// One past the highest slot any variable of the method occupies (a long or
// a double occupies two): a temporary there shares its slot with no other
// variable, whatever their ranges.
int FirstFreeSlot(ConstantPool* constants, LocalVariables* localVariables)
{
    int firstFree = 0;
    for (unsigned int i = 0; i < localVariables->entries.count; i++) {
        LocalVariable* entry = localVariables->entries.items[i];
        if (entry == nullptr || entry->slot < 0)
            continue;
        int width = 1;
        if (entry->signatureIndex > 0 &&
            constants->GetTag(static_cast<unsigned int>(entry->signatureIndex)) == Constant::TAG_UTF8 &&
            IsWide(constants->GetConstantUtf8(static_cast<unsigned int>(entry->signatureIndex))))
            width = 2;
        if (entry->slot + width > firstFree)
            firstFree = entry->slot + width;
    }
    return firstFree;
}

// Where the statement lists of the structured statements are: the bodies,
// else branches, case groups, catches and finally blocks. A label is
// entered through the statement it wraps.
bool IsStatementList(const ChildSlot& slot)
{
    switch (slot.role) {
    case ROLE_BODY:
    case ROLE_ELSE_BODY:
    case ROLE_CASE_BODY:
    case ROLE_CATCH_BODY:
    case ROLE_FINALLY_BODY:
        return slot.kind == ChildSlot::LIST;
    default:
        return false;
    }
}

// Every statement list below the method's own, each listed before the lists
// nested in its statements.
void CollectNestedLists(PtrList<Instruction>& statements, List<PtrList<Instruction>*>& lists)
{
    for (unsigned int i = 0; i < statements.count; i++) {
        Instruction* statement = statements.items[i];
        if (statement == nullptr || !ChildSlots::IsStatement(statement->opcode))
            continue;
        TreeWalk walk(statement);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* current = *entry.slot;
            if (current == nullptr || !ChildSlots::IsStatement(current->opcode))
                continue;
            if (current->opcode == Opcodes::LABEL) {
                auto wrapped = [](const ChildSlot& slot) { return slot.role == ROLE_WRAPPED; };
                walk.PushChildren(entry, wrapped);
                continue;
            }
            auto record = [&lists](const ChildSlot& slot) {
                if (IsStatementList(slot))
                    lists.Add(slot.list);
                return true;
            };
            ChildSlots::ForEach(current, record, ChildSlots::TRY_CATCHES_BEFORE_FINALLY);
            walk.PushChildren(entry, IsStatementList, ChildSlots::TRY_CATCHES_BEFORE_FINALLY);
        }
    }
}

// The two DupStores of one dup2 stand side by side, the top value's first;
// declared in that order the second value would be computed first:
//   D1 = b(); D2 = a();  ->  D2 = a(); D1 = b();   (a()[b()]++)
void OrderDupStorePairs(PtrList<Instruction>& list)
{
    for (unsigned int i = 0; i + 1 < list.count; i++) {
        Instruction* first = list.items[i];
        Instruction* second = list.items[i + 1];
        if (first == nullptr || second == nullptr || first->opcode != Opcodes::DUPSTORE ||
            second->opcode != Opcodes::DUPSTORE || first->offset != second->offset)
            continue;
        Instruction* firstValue = As<DupStore>(first)->objectref;
        Instruction* secondValue = As<DupStore>(second)->objectref;
        if (firstValue == nullptr || secondValue == nullptr || firstValue->offset <= secondValue->offset)
            continue;
        list.items[i] = second;
        list.items[i + 1] = first;
        i++;
    }
}

class TemporaryDeclarer {
public:
    TemporaryDeclarer(ConstantPool* constants, LocalVariables* localVariables, unsigned int codeLength)
        : constants(constants), localVariables(localVariables), codeLength(codeLength),
          nextSlot(FirstFreeSlot(constants, localVariables))
    {
    }

    // Each DupStore statement of the list becomes the declaration of a
    // temporary that holds its value.
    void DeclareIn(PtrList<Instruction>& list)
    {
        OrderDupStorePairs(list);
        for (unsigned int i = 0; i < list.count; i++) {
            Instruction* statement = list.items[i];
            if (statement != nullptr && statement->opcode == Opcodes::DUPSTORE)
                Declare(list, i, As<DupStore>(statement));
        }
    }

private:
    //   tmp12_9 = value   ->  T tmp12_9 = value
    // named after the store's offset and its value's, as its loads are.
    void Declare(PtrList<Instruction>& list, unsigned int position, DupStore* store)
    {
        if (store->objectref == nullptr)
            return;
        // Declared ahead of what the bytecode computed before it (a call
        // moved across a call, a read across a write): the text would
        // compute something else, so the method fails instead.
        if (store->crossesPendingEffects)
            throw new UnexpectedInstructionException();
        wxString type = store->objectref->GetReturnedSignature(constants, localVariables);
        // A value of unknown type cannot be declared; it stays as it is.
        if (type.empty())
            return;
        // The provisional types of small int constants are declared as int.
        if (type == wxT("X") || type == wxT("Y"))
            type = StringConstants::SIGNATURE_I;
        wxString name = wxString::Format(wxT("tmp%u_%u"), static_cast<unsigned int>(store->offset),
                                         static_cast<unsigned int>(store->objectref->offset));
        int typeIndex = static_cast<int>(constants->AddConstantUtf8(type));
        int nameIndex = static_cast<int>(constants->AddConstantUtf8(name));
        int slot = nextSlot;
        nextSlot += IsWide(type) ? 2 : 1;
        LocalVariable* variable =
            new LocalVariable(store->offset, static_cast<int>(codeLength), nameIndex, typeIndex, slot);
        variable->declarationFlag = 1;
        // The slot is above every other entry's: appending keeps the entries
        // sorted by slot, without a scan per temporary.
        localVariables->Append(variable);
        // On the store's line: the declaration is the statement the store was.
        list.Set(position, new FastDeclaration(Opcodes::DECLARATION, store->offset, store->lineNumber,
                                               static_cast<unsigned int>(slot), store));
    }

    ConstantPool* constants;
    LocalVariables* localVariables;
    unsigned int codeLength;
    int nextSlot;
};

} // namespace

// A DupStore still a statement after structuring, in any statement list:
//   tmp12_9 = value;  ->  T tmp12_9 = value;  (a declared local of its own slot)
void ClassAnalysis::DeclareRemainingDupStores(ConstantPool* constants, LocalVariables* localVariables,
                                              unsigned int codeLength, PtrList<Instruction>& statements)
{
    if (constants == nullptr || localVariables == nullptr)
        return;
    List<PtrList<Instruction>*> lists;
    CollectNestedLists(statements, lists);
    TemporaryDeclarer declarer(constants, localVariables, codeLength);
    // The nested lists first, the deepest first, then the method's own.
    for (unsigned int i = lists.count; i-- > 0;)
        declarer.DeclareIn(*lists.items[i]);
    declarer.DeclareIn(statements);
}
