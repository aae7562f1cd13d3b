#include "core/instruction/CompareInstructionVisitor.h"

#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"

namespace {

// Signatures as the comparison sees them: without pool or local variables.
bool SameSignature(Instruction* a, Instruction* b)
{
    return a->GetReturnedSignature(nullptr, nullptr) == b->GetReturnedSignature(nullptr, nullptr);
}

} // namespace

void CompareInstructionVisitor::PendingPairs::Add(Instruction* a, Instruction* b)
{
    Pair pair = {a, b, childDepth};
    pairs.Add(pair);
}

void CompareInstructionVisitor::PendingPairs::AddLists(PtrList<Instruction>& list, PtrList<Instruction>& other)
{
    for (unsigned int i = list.count; i-- > 0;)
        Add(list.Get(i), other.Get(i));
}

void CompareInstructionVisitor::PendingPairs::AddArrays(PtrArray<Instruction>& array, PtrArray<Instruction>& other)
{
    for (unsigned int i = array.size; i-- > 0;)
        Add(array.Get(i), other.Get(i));
}

void CompareInstructionVisitor::PendingPairs::Begin(unsigned int depth)
{
    childDepth = DepthLimit::Enter(depth);
    first = pairs.count;
}

void CompareInstructionVisitor::PendingPairs::End()
{
    // Queued in comparison order; the list is popped from its end.
    for (unsigned int i = first, j = pairs.count; i + 1 < j; i++, j--) {
        Pair swap = pairs.items[i];
        pairs.items[i] = pairs.items[j - 1];
        pairs.items[j - 1] = swap;
    }
}

bool CompareInstructionVisitor::Compare(Instruction* a, Instruction* b)
{
    PendingPairs pending;
    pending.Add(a, b);
    while (pending.pairs.count > 0) {
        PendingPairs::Pair pair = pending.pairs.items[--pending.pairs.count];
        if (pair.a == nullptr || pair.b == nullptr) {
            if (pair.a != pair.b)
                return false;
            continue;
        }
        if (pair.a->opcode != pair.b->opcode)
            return false;
        pending.Begin(pair.depth);
        if (!CompareNodes(pair.a, pair.b, pending))
            return false;
        pending.End();
    }
    return true;
}

bool CompareInstructionVisitor::CompareNodes(Instruction* a, Instruction* b, PendingPairs& children)
{
    switch (a->opcode) {
    case Opcodes::BIPUSH:
    case Opcodes::SIPUSH:
    case Opcodes::ICONST: {
        IConst* x = static_cast<IConst*>(a);
        IConst* y = static_cast<IConst*>(b);
        return x->value == y->value && x->signature == y->signature;
    }
    case Opcodes::LCONST:
    case Opcodes::FCONST:
    case Opcodes::DCONST:
        return static_cast<ConstInstruction*>(a)->value == static_cast<ConstInstruction*>(b)->value;
    case Opcodes::ILOAD:
    case Opcodes::ALOAD:
        return SameSignature(a, b);
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
        if (!SameSignature(a, b))
            return false;
        children.Add(static_cast<StoreInstruction*>(a)->valueref, static_cast<StoreInstruction*>(b)->valueref);
        return true;
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE: {
        ArrayStoreInstruction* x = static_cast<ArrayStoreInstruction*>(a);
        ArrayStoreInstruction* y = static_cast<ArrayStoreInstruction*>(b);
        if (x->signature != y->signature)
            return false;
        children.Add(x->arrayref, y->arrayref);
        children.Add(x->indexref, y->indexref);
        children.Add(x->valueref, y->valueref);
        return true;
    }
    case Opcodes::ARRAYLOAD: {
        ArrayLoadInstruction* x = static_cast<ArrayLoadInstruction*>(a);
        ArrayLoadInstruction* y = static_cast<ArrayLoadInstruction*>(b);
        if (!SameSignature(a, b))
            return false;
        children.Add(x->arrayref, y->arrayref);
        children.Add(x->indexref, y->indexref);
        return true;
    }
    case Opcodes::GETFIELD: {
        GetField* x = static_cast<GetField*>(a);
        GetField* y = static_cast<GetField*>(b);
        if (x->index != y->index)
            return false;
        children.Add(x->objectref, y->objectref);
        return true;
    }
    case Opcodes::PUTFIELD: {
        PutField* x = static_cast<PutField*>(a);
        PutField* y = static_cast<PutField*>(b);
        children.Add(x->objectref, y->objectref);
        children.Add(x->valueref, y->valueref);
        return true;
    }
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKEINTERFACE: {
        InvokeNoStaticInstruction* x = static_cast<InvokeNoStaticInstruction*>(a);
        InvokeNoStaticInstruction* y = static_cast<InvokeNoStaticInstruction*>(b);
        if (x->args.count != y->args.count)
            return false;
        children.Add(x->objectref, y->objectref);
        children.AddLists(x->args, y->args);
        return true;
    }
    case Opcodes::INVOKESTATIC:
    case Opcodes::INVOKENEW: {
        InvokeInstruction* x = static_cast<InvokeInstruction*>(a);
        InvokeInstruction* y = static_cast<InvokeInstruction*>(b);
        if ((a->opcode == Opcodes::INVOKENEW && x->index != y->index) || x->args.count != y->args.count)
            return false;
        children.AddLists(x->args, y->args);
        return true;
    }
    case Opcodes::NEWARRAY: {
        NewArray* x = static_cast<NewArray*>(a);
        NewArray* y = static_cast<NewArray*>(b);
        if (x->atype != y->atype)
            return false;
        children.Add(x->dimension, y->dimension);
        return true;
    }
    case Opcodes::ANEWARRAY: {
        ANewArray* x = static_cast<ANewArray*>(a);
        ANewArray* y = static_cast<ANewArray*>(b);
        if (x->index != y->index)
            return false;
        children.Add(x->dimension, y->dimension);
        return true;
    }
    case Opcodes::ARRAYLENGTH:
        children.Add(static_cast<ArrayLength*>(a)->arrayref, static_cast<ArrayLength*>(b)->arrayref);
        return true;
    case Opcodes::ATHROW:
        children.Add(static_cast<AThrow*>(a)->value, static_cast<AThrow*>(b)->value);
        return true;
    case Opcodes::CHECKCAST: {
        CheckCast* x = static_cast<CheckCast*>(a);
        CheckCast* y = static_cast<CheckCast*>(b);
        if (x->index != y->index)
            return false;
        children.Add(x->objectref, y->objectref);
        return true;
    }
    case Opcodes::INSTANCEOF: {
        InstanceOf* x = static_cast<InstanceOf*>(a);
        InstanceOf* y = static_cast<InstanceOf*>(b);
        if (x->index != y->index)
            return false;
        children.Add(x->objectref, y->objectref);
        return true;
    }
    case Opcodes::MULTIANEWARRAY: {
        MultiANewArray* x = static_cast<MultiANewArray*>(a);
        MultiANewArray* y = static_cast<MultiANewArray*>(b);
        if (x->index != y->index || x->dimensions.size != y->dimensions.size)
            return false;
        children.AddArrays(x->dimensions, y->dimensions);
        return true;
    }
    case Opcodes::IF:
    case Opcodes::IFXNULL: {
        IfInstruction* x = static_cast<IfInstruction*>(a);
        IfInstruction* y = static_cast<IfInstruction*>(b);
        if (x->cmp != y->cmp)
            return false;
        children.Add(x->value, y->value);
        return true;
    }
    case Opcodes::IFCMP: {
        IfCmp* x = static_cast<IfCmp*>(a);
        IfCmp* y = static_cast<IfCmp*>(b);
        if (x->cmp != y->cmp || x->branch != y->branch)
            return false;
        children.Add(x->value1, y->value1);
        children.Add(x->value2, y->value2);
        return true;
    }
    case Opcodes::DUPSTORE:
        children.Add(static_cast<DupStore*>(a)->objectref, static_cast<DupStore*>(b)->objectref);
        return true;
    case Opcodes::ASSIGNMENT:
    case Opcodes::BINARYOPERATOR: {
        BinaryOperatorInstruction* x = static_cast<BinaryOperatorInstruction*>(a);
        BinaryOperatorInstruction* y = static_cast<BinaryOperatorInstruction*>(b);
        if (x->GetPriority() != y->GetPriority())
            return false;
        // An assignment's type is not compared, an operator's is.
        if (a->opcode == Opcodes::BINARYOPERATOR && !SameSignature(a, b))
            return false;
        if (x->operator_ != y->operator_)
            return false;
        children.Add(x->value1, y->value1);
        children.Add(x->value2, y->value2);
        return true;
    }
    case Opcodes::UNARYOPERATOR: {
        UnaryOperatorInstruction* x = static_cast<UnaryOperatorInstruction*>(a);
        UnaryOperatorInstruction* y = static_cast<UnaryOperatorInstruction*>(b);
        if (x->GetPriority() != y->GetPriority() || !SameSignature(a, b) || x->operator_ != y->operator_)
            return false;
        children.Add(x->value, y->value);
        return true;
    }
    case Opcodes::CONVERT:
    case Opcodes::WIDENINGCONVERT: {
        ConvertInstruction* x = static_cast<ConvertInstruction*>(a);
        ConvertInstruction* y = static_cast<ConvertInstruction*>(b);
        if (x->signature != y->signature)
            return false;
        children.Add(x->value, y->value);
        return true;
    }
    case Opcodes::PREINCREMENT:
    case Opcodes::POSTINCREMENT: {
        IncInstruction* x = static_cast<IncInstruction*>(a);
        IncInstruction* y = static_cast<IncInstruction*>(b);
        if (x->count != y->count)
            return false;
        children.Add(x->value, y->value);
        return true;
    }
    case Opcodes::TERNARYOPSTORE: {
        TernaryOpStore* x = static_cast<TernaryOpStore*>(a);
        TernaryOpStore* y = static_cast<TernaryOpStore*>(b);
        long long distanceX = static_cast<long long>(x->secondValueOffset) - x->offset;
        long long distanceY = static_cast<long long>(y->secondValueOffset) - y->offset;
        if (distanceX != distanceY)
            return false;
        children.Add(x->objectref, y->objectref);
        return true;
    }
    case Opcodes::TERNARYOPERATOR: {
        TernaryOperator* x = static_cast<TernaryOperator*>(a);
        TernaryOperator* y = static_cast<TernaryOperator*>(b);
        children.Add(x->test, y->test);
        children.Add(x->value1, y->value1);
        children.Add(x->value2, y->value2);
        return true;
    }
    case Opcodes::INITARRAY:
    case Opcodes::NEWINITARRAY: {
        InitArrayInstruction* x = static_cast<InitArrayInstruction*>(a);
        InitArrayInstruction* y = static_cast<InitArrayInstruction*>(b);
        if (x->values.count != y->values.count)
            return false;
        children.Add(x->newArray, y->newArray);
        children.AddLists(x->values, y->values);
        return true;
    }
    case Opcodes::COMPLEXCONDITIONALBRANCH: {
        ComplexConditionalBranchInstruction* x = static_cast<ComplexConditionalBranchInstruction*>(a);
        ComplexConditionalBranchInstruction* y = static_cast<ComplexConditionalBranchInstruction*>(b);
        if (x->cmp != y->cmp || x->branch != y->branch || x->branches.count != y->branches.count)
            return false;
        children.AddLists(x->branches, y->branches);
        return true;
    }
    case Opcodes::ASSERT: {
        AssertInstruction* x = static_cast<AssertInstruction*>(a);
        AssertInstruction* y = static_cast<AssertInstruction*>(b);
        // One message missing: not equal (a missing child never equals a
        // present one).
        children.Add(x->test, y->test);
        children.Add(x->msg, y->msg);
        return true;
    }
    // Only the opcode is compared.
    case Opcodes::NOP:
    case Opcodes::ACONST_NULL:
    case Opcodes::LDC:
    case Opcodes::LDC2_W:
    case Opcodes::POP:
    case Opcodes::IINC:
    case Opcodes::GOTO:
    case Opcodes::JSR:
    case Opcodes::RET:
    case Opcodes::TABLESWITCH:
    case Opcodes::LOOKUPSWITCH:
    case Opcodes::RETURN:
    case Opcodes::GETSTATIC:
    case Opcodes::PUTSTATIC:
    case Opcodes::NEW:
    case Opcodes::MONITORENTER:
    case Opcodes::MONITOREXIT:
    case Opcodes::DUPLOAD:
    case Opcodes::LOAD:
    case Opcodes::EXCEPTIONLOAD:
    case Opcodes::VALUERETURN:
    case Opcodes::RETURNADDRESSLOAD:
    case Opcodes::OUTERCLASSTHIS:
        return true;
    default:
        return false;
    }
}

bool CompareInstructionVisitor::CompareLists(PtrList<Instruction>& list, PtrList<Instruction>& other)
{
    if (list.count != other.count)
        return false;
    for (unsigned int i = list.count; i-- > 0;) {
        if (!Compare(list.Get(i), other.Get(i)))
            return false;
    }
    return true;
}

bool CompareInstructionVisitor::CompareRange(PtrList<Instruction>& list, PtrList<Instruction>& other,
                                             unsigned int index, unsigned int count)
{
    for (unsigned int i = 0; i < count; i++) {
        unsigned long long position = static_cast<unsigned long long>(index) + i;
        if (position >= list.count)
            ThrowIndexOutOfBounds();
        if (!Compare(list.Get(static_cast<unsigned int>(position)), other.Get(i)))
            return false;
    }
    return true;
}

bool CompareUnsignedLists(const List<unsigned int>& list, const List<unsigned int>& other)
{
    if (list.count != other.count)
        return false;
    for (unsigned int i = list.count; i-- > 0;) {
        if (list.items[i] != other.items[i])
            return false;
    }
    return true;
}
