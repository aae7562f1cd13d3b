// Increments and decrements by one used as values.
#include "core/analysis/ClassAnalysis.h"

#include <memory>
#include <unordered_map>

#include "core/analysis/DupLoadStatements.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/structuring/StatementPredicates.h"

namespace {

// The stores whose target a read can name; array stores take no part here.
// Array stores too: javac's a[i]++ keeps the array and the index in the
// DupStores of a dup2, whose loads the target test compares, so the
// increment folds back with each operand evaluated once, in its place.
bool IsVariableOrFieldStore(unsigned short opcode)
{
    return opcode == Opcodes::ISTORE || opcode == Opcodes::ASTORE || opcode == Opcodes::STORE ||
           opcode == Opcodes::PUTSTATIC || opcode == Opcodes::PUTFIELD || opcode == Opcodes::AASTORE ||
           opcode == Opcodes::ARRAYSTORE;
}

// +1 for `value + 1`, -1 for `value - 1`, 0 for anything else.
int StepOfOne(BinaryOperatorInstruction* operation)
{
    Instruction* constant = operation->value2;
    if (constant == nullptr || constant->opcode < Opcodes::ICONST || constant->opcode > Opcodes::DCONST)
        return 0;
    if (As<ConstInstruction>(constant)->value != 1)
        return 0;
    if (operation->operator_ == wxT("+"))
        return 1;
    if (operation->operator_ == wxT("-"))
        return -1;
    return 0;
}

// The operator `x ± 1` that a store stores, through one conversion; null
// when it stores something else.
BinaryOperatorInstruction* StoredStep(Instruction* store, Instruction*& stored)
{
    stored = ClassAnalysis::GetStoredValue(store);
    Instruction* value = stored;
    if (value != nullptr && (value->opcode == Opcodes::CONVERT || value->opcode == Opcodes::WIDENINGCONVERT))
        value = As<ConvertInstruction>(value)->value;
    if (value == nullptr || value->opcode != Opcodes::BINARYOPERATOR)
        return nullptr;
    BinaryOperatorInstruction* operation = As<BinaryOperatorInstruction>(value);
    return StepOfOne(operation) != 0 ? operation : nullptr;
}

// The store among the statements after `after` that holds a load of the
// duplicated value where `fits` accepts it, the first by place; NONE when
// none does.
template <typename Fits>
unsigned int FindStore(DupLoadStatements& at, DupStore* store, unsigned int after, Fits fits)
{
    List<unsigned int> positions(4);
    at.PositionsAfter(store, after, positions);
    for (unsigned int k = 0; k < positions.count; k++) {
        Instruction* statement = at.At(positions.items[k]);
        if (statement != nullptr && IsVariableOrFieldStore(statement->opcode) && fits(statement))
            return positions.items[k];
    }
    return DupLoadStatements::NONE;
}

using StatementPredicates::IsLoadOf;

// The read that pairs with a local-variable store.
unsigned short LocalReadOpcode(unsigned short storeOpcode)
{
    switch (storeOpcode) {
    case Opcodes::ISTORE:
        return Opcodes::ILOAD;
    case Opcodes::ASTORE:
        return Opcodes::ALOAD;
    case Opcodes::STORE:
        return Opcodes::LOAD;
    default:
        return 0;
    }
}

} // namespace

// DupStore(x + 1); x = DupLoad; ... DupLoad ...  ->  ... ++x ...
void ClassAnalysis::ReconstructPreIncrements(PtrList<Instruction>& statements)
{
    DupLoadStatements at(statements);
    for (unsigned int i = 0; i < at.Count(); i++) {
        Instruction* statement = at.At(i);
        if (statement == nullptr || statement->opcode != Opcodes::DUPSTORE)
            continue;
        DupStore* store = As<DupStore>(statement);
        Instruction* value = store->objectref;
        if (value == nullptr || value->opcode != Opcodes::BINARYOPERATOR || store->CountLoads() != 2)
            continue;
        BinaryOperatorInstruction* operation = As<BinaryOperatorInstruction>(value);
        int count = StepOfOne(operation);
        if (count == 0 || operation->value1 == nullptr)
            continue;
        auto fits = [&](Instruction* candidate) {
            return IsLoadOf(GetStoredValue(candidate), store) && IsReadOfStoreTarget(operation->value1, candidate);
        };
        unsigned int s = FindStore(at, store, i, fits);
        if (s == DupLoadStatements::NONE)
            continue;
        std::unique_ptr<IncInstruction> increment(
            new IncInstruction(Opcodes::PREINCREMENT, store->offset, operation->lineNumber, nullptr, count));
        unsigned int target = at.ReplaceLoadAfter(store, s, increment.get());
        if (target == DupLoadStatements::NONE)
            continue;
        increment.release()->value = operation->value1;
        operation->value1 = nullptr;
        at.Forward(i, target);
        delete at.Take(s);
        delete at.Take(i);
    }
}

// DupStore(x); x = DupLoad + 1; ... DupLoad ...  ->  ... x++ ...
void ClassAnalysis::ReconstructPostIncrements(PtrList<Instruction>& statements)
{
    DupLoadStatements at(statements);
    for (unsigned int i = 0; i < at.Count(); i++) {
        Instruction* statement = at.At(i);
        if (statement == nullptr || statement->opcode != Opcodes::DUPSTORE)
            continue;
        DupStore* store = As<DupStore>(statement);
        Instruction* read = store->objectref;
        if (read == nullptr || store->CountLoads() != 2)
            continue;
        auto fits = [&](Instruction* candidate) {
            Instruction* stored;
            BinaryOperatorInstruction* operation = StoredStep(candidate, stored);
            return operation != nullptr && IsLoadOf(operation->value1, store) && IsReadOfStoreTarget(read, candidate);
        };
        unsigned int s = FindStore(at, store, i, fits);
        if (s == DupLoadStatements::NONE)
            continue;
        Instruction* stored;
        BinaryOperatorInstruction* operation = StoredStep(at.At(s), stored);
        std::unique_ptr<IncInstruction> increment(new IncInstruction(
            Opcodes::POSTINCREMENT, stored->offset, operation->lineNumber, nullptr, StepOfOne(operation)));
        unsigned int target = at.ReplaceLoadAfter(store, s, increment.get());
        if (target == DupLoadStatements::NONE)
            continue;
        increment.release()->value = read;
        store->objectref = nullptr;
        at.Forward(i, target);
        delete at.Take(s);
        delete at.Take(i);
    }
}

// x = (byte) (x + 1) reading x at o1; ... x at o0 ...  ->  ... x++ ...
// (javac loads a narrow local twice, at o0 and right after it at o1.)
void ClassAnalysis::ReconstructNarrowPostIncrements(Method* method, PtrList<Instruction>& statements)
{
    if (method == nullptr || method->code == nullptr || statements.count < 2)
        return;
    const Array<unsigned char>& code = *method->code;

    // Whether the statement is `x = (narrow) (x + 1)` rereading x; its step,
    // the stored value and the reread load go to `step`.
    struct Step {
        BinaryOperatorInstruction* operation;
        Instruction* stored;
        Instruction* reread;
        unsigned short readOpcode;
        unsigned int slot;
    };
    auto stepOf = [](Instruction* statement, Step& step) {
        if (statement == nullptr)
            return false;
        step.readOpcode = LocalReadOpcode(statement->opcode);
        if (step.readOpcode != Opcodes::ILOAD && step.readOpcode != Opcodes::LOAD)
            return false;
        step.operation = StoredStep(statement, step.stored);
        if (step.operation == nullptr)
            return false;
        step.reread = step.operation->value1;
        step.slot = As<StoreInstruction>(statement)->index;
        return step.reread != nullptr && step.reread->opcode == step.readOpcode &&
               As<LoadInstruction>(step.reread)->index == step.slot;
    };
    // Only the statements before the last can fold; a method without such
    // a step (nearly every one) needs no map of its loads.
    Step step;
    bool anyStep = false;
    for (unsigned int i = statements.count - 1; !anyStep && i-- > 0;)
        anyStep = stepOf(statements.items[i], step);
    if (!anyStep)
        return;

    // Every load of a local, by the offset of the instruction after it; an
    // offset two loads share is left out.
    struct Found {
        Instruction** slot;
        unsigned int position;
    };
    std::unordered_map<int, Found> byNextOffset;
    auto record = [&](Instruction** slot, unsigned int position) {
        Instruction* node = *slot;
        unsigned short opcode = node->opcode;
        if (opcode != Opcodes::ILOAD && opcode != Opcodes::LOAD)
            return true;
        // A statement's own slot is the list's: a load there has no place to
        // take an increment in.
        if (slot != &statements.items[position] && node->offset >= 0 &&
            static_cast<unsigned int>(node->offset) < code.size) {
            int next = OpcodeUtil::NextInstructionOffset(code, node->offset);
            auto inserted = byNextOffset.insert({next, Found{slot, position}});
            if (!inserted.second)
                inserted.first->second.slot = nullptr;
        }
        return false;
    };
    ForEachNodeSlot(statements, record);

    // From the last statement, so that in `b++ + b++` the second increment
    // is folded first and the first one then sits right before its use.
    DupLoadStatements at(statements);
    // The place of the nearest statement after i that is still there.
    unsigned int following = at.Count() - 1;
    for (unsigned int i = at.Count() - 1; i-- > 0; following = at.At(i) != nullptr ? i : following) {
        if (!stepOf(at.At(i), step))
            continue;
        BinaryOperatorInstruction* operation = step.operation;
        Instruction* stored = step.stored;
        Instruction* reread = step.reread;
        unsigned short readOpcode = step.readOpcode;
        unsigned int slot = step.slot;
        // The first load must sit in the very next statement: a statement
        // in between could read or change the variable.
        auto found = byNextOffset.find(reread->offset);
        if (found == byNextOffset.end() || found->second.slot == nullptr || found->second.position != following)
            continue;
        Instruction* load = *found->second.slot;
        if (load->opcode != readOpcode || As<LoadInstruction>(load)->index != slot || load->offset >= reread->offset)
            continue;
        *found->second.slot =
            new IncInstruction(Opcodes::POSTINCREMENT, stored->offset, operation->lineNumber, load, StepOfOne(operation));
        found->second.slot = nullptr;
        delete at.Take(i);
    }
}
