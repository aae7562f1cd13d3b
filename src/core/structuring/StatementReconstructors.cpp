// Statement patterns rebuilt before the list analysis: empty synchronized
// blocks, branches over a goto, assertions and duplicated small constants.
// Conditional expressions, array initialisers, compound assignments and
// class literals have files of their own.
#include "core/structuring/Structuring.h"

#include <memory>

#include "core/classfile/ClassFile.h"
#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/instruction/DupLoadCountingVisitor.h"
#include "core/instruction/DupLoadReplacingVisitor.h"
#include "core/instruction/InstructionUtil.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/StatementPredicates.h"
#include "core/structuring/JumpIndex.h"
#include "core/util/Limits.h"
#include "core/util/StringConstants.h"
#include "core/structuring/DupStoreFolding.h"

namespace {

using StatementPredicates::IsConditionalJump;
using StatementPredicates::IsLoadOf;

int CountLoadsIn(Instruction* node, DupStore* store)
{
    DupLoadCountingVisitor counter(store);
    counter.Visit(node);
    return counter.counter;
}

// Removes the statement at the index and deletes it.
void DeleteAt(PtrList<Instruction>& list, unsigned int index)
{
    Instruction::DeleteTree(list.Remove(index));
}

// The first statement at or after `index`, skipping emptied slots; null at
// the end.
Instruction* StatementFrom(PtrList<Instruction>& list, unsigned int& index)
{
    while (index < list.count && list.items[index] == nullptr)
        index++;
    return index < list.count ? list.items[index] : nullptr;
}

// Whether the node is a getstatic of a field with that name of this class
// or of one of its enclosing classes: ecj's inner classes test the
// top-level class's $assertionsDisabled, javac's their own.
bool IsEnclosingStaticField(ClassFile* classFile, Instruction* node, const wxString& name)
{
    if (node == nullptr || node->opcode != Opcodes::GETSTATIC)
        return false;
    ConstantPool& pool = classFile->constants;
    ConstantFieldref* field = pool.GetConstantFieldref(As<GetStatic>(node)->index);
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(field->nameAndTypeIndex);
    if (pool.GetConstantUtf8(nameAndType->nameIndex) != name)
        return false;
    if (field->classIndex == classFile->thisClassIndex)
        return true;
    const wxString& owner = pool.GetConstantClassName(field->classIndex);
    // The chain of outer classes is as deep as the request's nesting,
    // which the reader bounds.
    for (ClassFile* outer = classFile->outerClass; outer != nullptr; outer = outer->outerClass) {
        if (outer->thisClassName == owner)
            return true;
    }
    return false;
}

// An `assert` test: the IF on $assertionsDisabled that opens it.
bool IsAssertionsDisabledTest(ClassFile* classFile, Instruction* node)
{
    if (node == nullptr || node->opcode != Opcodes::IF)
        return false;
    IfInstruction* test = As<IfInstruction>(node);
    return test->cmp == CMP_NE && IsEnclosingStaticField(classFile, test->value, wxT("$assertionsDisabled"));
}

// athrow of new AssertionError(...) with at most one argument.
bool IsAssertionErrorThrow(ClassFile* classFile, Instruction* node)
{
    if (node == nullptr || node->opcode != Opcodes::ATHROW)
        return false;
    Instruction* value = As<AThrow>(node)->value;
    if (value == nullptr || value->opcode != Opcodes::INVOKENEW)
        return false;
    InvokeNew* creation = As<InvokeNew>(value);
    if (creation->args.count > 1)
        return false;
    ConstantPool& pool = classFile->constants;
    ConstantMethodref* constructor = pool.GetConstantMethodref(creation->index);
    return pool.GetConstantClassName(constructor->classIndex) == wxT("java/lang/AssertionError");
}

} // namespace

// ---- Shared steps ----

bool Structuring::IsBooleanConstant(Instruction* node)
{
    if (node == nullptr)
        return false;
    if (node->opcode != Opcodes::ICONST && node->opcode != Opcodes::BIPUSH && node->opcode != Opcodes::SIPUSH)
        return false;
    return As<IConst>(node)->signature == StringConstants::SIGNATURE_Z;
}

bool RemoveDupStoreOf(PtrList<Instruction>& list, unsigned int index, Instruction*& slot)
{
    if (slot == nullptr || slot->opcode != Opcodes::DUPLOAD)
        return false;
    DupStore* store = As<DupLoad>(slot)->dupStore;
    if (store == nullptr)
        throw new Exception(wxT("DupLoad without DupStore"));
    if (index > list.count)
        index = list.count;
    for (unsigned int i = index; i-- > 0;) {
        if (list.items[i] != store || store == nullptr)
            continue;
        Instruction* load = slot;
        slot = store->objectref;
        store->objectref = nullptr;
        Instruction::DeleteTree(load);
        list.items[i] = nullptr;
        Instruction::DeleteTree(store);
        return true;
    }
    return false;
}

// ---- Empty synchronized blocks ----

// dupstore(x); [astore n (dupload);] monitorenter(dupload); monitorexit(...)
//   -> synchronized (x) {}
void Structuring::ReconstructEmptySynchronized(LocalVariables* localVariables, PtrList<Instruction>& list)
{
    unsigned int end = list.count;
    while (end > 2) {
        if (end > list.count)
            end = list.count;
        Instruction* p = list.items[end - 1];
        Instruction* q = list.items[end - 2];
        Instruction* r = list.items[end - 3];
        if (p == nullptr || p->opcode != Opcodes::MONITOREXIT || q == nullptr || q->opcode != Opcodes::MONITORENTER ||
            r == nullptr) {
            end--;
            continue;
        }
        MonitorEnter* enter = As<MonitorEnter>(q);
        if (enter->objectref == nullptr || enter->objectref->opcode != Opcodes::DUPLOAD) {
            end--;
            continue;
        }
        DupStore* store = As<DupLoad>(enter->objectref)->dupStore;
        unsigned int storeIndex = end - 3;
        Instruction* lockStore = nullptr;
        if (r->opcode == Opcodes::ASTORE && end >= 4 && list.items[end - 4] == store &&
            IsLoadOf(As<StoreInstruction>(r)->valueref, store)) {
            lockStore = r;
            storeIndex = end - 4;
        } else if (r != store) {
            end--;
            continue;
        }
        // The store goes with the pattern: every load of it must be in it.
        int loads = CountLoadsIn(p, store) + CountLoadsIn(q, store) +
                    (lockStore != nullptr ? CountLoadsIn(lockStore, store) : 0);
        if (store == nullptr || store->objectref == nullptr || static_cast<unsigned int>(loads) != store->CountLoads()) {
            end--;
            continue;
        }

        FastSynchronized* block =
            new FastSynchronized(Opcodes::SYNCHRONIZED, p->offset, store->lineNumber, 1, store->objectref);
        store->objectref = nullptr;
        if (lockStore != nullptr && localVariables != nullptr)
            localVariables->Remove(static_cast<int>(As<StoreInstruction>(lockStore)->index), lockStore->offset);
        // The pattern's statements, last first; the DupStore is replaced.
        DeleteAt(list, end - 1);
        DeleteAt(list, end - 2);
        if (lockStore != nullptr)
            DeleteAt(list, end - 3);
        Instruction::DeleteTree(list.Set(storeIndex, block));
        end = storeIndex;
    }
}

// ---- Branches over a goto ----

// if (c) goto L; goto T; L: ...   ->   if (!c) goto T; L: ...
void Structuring::InvertBranchesOverGotos(PtrList<Instruction>& list)
{
    if (list.count < 3)
        return;
    std::unique_ptr<JumpIndex::Jumps> targets;
    CompactOnExit compact(list);
    for (unsigned int i = list.count - 2; i-- > 0;) {
        Instruction* branch = list.items[i];
        unsigned int jumpIndex = i + 1;
        Instruction* jump = StatementFrom(list, jumpIndex);
        unsigned int nextIndex = jumpIndex + 1;
        Instruction* next = StatementFrom(list, nextIndex);
        if (!IsConditionalJump(branch) || jump == nullptr || jump->opcode != Opcodes::GOTO || next == nullptr)
            continue;
        ConditionalBranchInstruction* condition = As<ConditionalBranchInstruction>(branch);
        long long target = condition->GetTarget();
        if (target <= jump->offset || target > next->offset)
            continue;
        // Another jump that lands on the goto would lose its statement; so
        // would one that lands between the test and the goto, where a
        // statement already taken out stood (the monitorexit before a break
        // out of a synchronized block): it goes on to the goto.
        if (!targets)
            targets.reset(new JumpIndex::Jumps(list, JumpIndex::Jumps::LANDINGS));
        const JumpIndex::Jumps::Jump* landing = targets->LowerBound(static_cast<long long>(branch->offset) + 1);
        if (landing != targets->end() && landing->target <= jump->offset)
            continue;
        long long newBranch = As<Goto>(jump)->GetTarget() - condition->offset;
        if (newBranch < -0x80000000LL || newBranch > 0x7fffffffLL)
            continue;
        condition->branch = static_cast<int>(newBranch);
        InvertCondition(condition);
        list.items[jumpIndex] = nullptr;
        Instruction::DeleteTree(jump);
    }
}

// ---- Assertions ----

// if ($assertionsDisabled || c) goto L; throw new AssertionError(m); L:
//   -> assert c : m;
void Structuring::ReconstructAssertions(ClassFile* classFile, PtrList<Instruction>& list)
{
    for (unsigned int i = list.count; i-- > 0;) {
        if (i + 2 >= list.count)
            continue;
        Instruction* q = list.items[i];
        Instruction* p = list.items[i + 1];
        Instruction* r = list.items[i + 2];
        if (r == nullptr || !IsConditionalJump(q) || !IsAssertionErrorThrow(classFile, p))
            continue;
        ConditionalBranchInstruction* condition = As<ConditionalBranchInstruction>(q);
        long long target = condition->GetTarget();
        if (target <= p->offset || target > r->offset)
            continue;
        Instruction* test = nullptr;
        if (q->opcode == Opcodes::COMPLEXCONDITIONALBRANCH) {
            ComplexConditionalBranchInstruction* compound = As<ComplexConditionalBranchInstruction>(q);
            // assert c: the disabled test, then c.
            if (compound->cmp != LOGICAL_OR || compound->branches.count < 2 ||
                !IsAssertionsDisabledTest(classFile, compound->branches.items[0]))
                continue;
            Instruction::DeleteTree(compound->branches.Remove(0));
            test = compound;
        } else {
            // assert false: the disabled test alone.
            if (!IsAssertionsDisabledTest(classFile, q))
                continue;
            IConst* never = new IConst(Opcodes::ICONST, q->offset, q->lineNumber, 0);
            never->signature = StringConstants::SIGNATURE_Z;
            test = never;
        }
        InvokeNew* creation = As<InvokeNew>(As<AThrow>(p)->value);
        Instruction* message = creation->args.count > 0 ? creation->args.Remove(0) : nullptr;
        AssertInstruction* assertion =
            new AssertInstruction(Opcodes::ASSERT, p->offset, q->lineNumber, test, message);
        DeleteAt(list, i + 1);
        list.Set(i, assertion);
        if (test != q)
            Instruction::DeleteTree(q);
    }
}

// An `assert false` whose jump past the throw left the list (the last
// statement of a catch or if body), structured as an if:
//   if (!$assertionsDisabled) { throw new AssertionError(m); }  ->  assert false : m;
void Structuring::ReconstructAssertFalseIfs(ClassFile* classFile, PtrList<Instruction>& list)
{
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement == nullptr || statement->opcode != Opcodes::IFTHEN)
            continue;
        FastTestList* branch = As<FastTestList>(statement);
        if (branch->instructions.count != 1 || branch->test == nullptr || branch->test->opcode != Opcodes::IF)
            continue;
        IfInstruction* test = As<IfInstruction>(branch->test);
        Instruction* thrown = branch->instructions.items[0];
        if (test->cmp != CMP_EQ || !IsEnclosingStaticField(classFile, test->value, wxT("$assertionsDisabled")) ||
            !IsAssertionErrorThrow(classFile, thrown))
            continue;
        InvokeNew* creation = As<InvokeNew>(As<AThrow>(thrown)->value);
        Instruction* message = creation->args.count > 0 ? creation->args.Remove(0) : nullptr;
        IConst* never = new IConst(Opcodes::ICONST, test->offset, test->lineNumber, 0);
        never->signature = StringConstants::SIGNATURE_Z;
        AssertInstruction* assertion =
            new AssertInstruction(Opcodes::ASSERT, thrown->offset, statement->lineNumber, never, message);
        list.Set(i, assertion);
        Instruction::DeleteTree(statement);
    }
}

// ---- Duplicated small constants ----

// dupstore(bipush k); ... dupload ... dupload   ->   ... k ... k
void Structuring::InlineConstantDupStores(PtrList<Instruction>& list)
{
    CompactOnExit compact(list);
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement == nullptr || statement->opcode != Opcodes::DUPSTORE)
            continue;
        DupStore* store = As<DupStore>(statement);
        Instruction* value = store->objectref;
        if (value == nullptr || (value->opcode != Opcodes::BIPUSH && value->opcode != Opcodes::SIPUSH) ||
            store->CountLoads() == 0)
            continue;
        // Each load becomes a copy of the constant, which is sound on its
        // own; the store goes once no load of it is left anywhere. The first
        // copy keeps the signature the analysis gave the constant.
        unsigned int end =
            list.count - i - 1 > Limits::CONSTANT_LOAD_SEARCH ? i + 1 + Limits::CONSTANT_LOAD_SEARCH : list.count;
        unsigned int from = i + 1;
        for (int copy = 0; copy < 2 && store->CountLoads() > 0; copy++) {
            std::unique_ptr<Instruction> constant(CloneSimpleInstruction(value));
            if (copy == 0)
                As<IConst>(constant.get())->signature = As<IConst>(value)->signature;
            DupLoadReplacingVisitor visitor(store, constant.get());
            unsigned int j = from;
            for (; j < end && visitor.parent == nullptr; j++)
                visitor.Visit(list.items[j]);
            if (visitor.parent == nullptr)
                break;
            constant.release();
            from = j - 1;
        }
        if (store->CountLoads() == 0) {
            list.items[i] = nullptr;
            Instruction::DeleteTree(store);
        }
    }
}
