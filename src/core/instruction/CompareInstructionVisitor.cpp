#include "core/instruction/CompareInstructionVisitor.h"

#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"

CompareInstructionVisitor::DepthGuard::DepthGuard(CompareInstructionVisitor& visitor) : visitor(visitor)
{
    DepthLimit::Enter(visitor.depth);
    visitor.depth++;
}

namespace {

// Signatures as the comparison sees them: without pool or local variables.
wxString Sig(Instruction* node)
{
    return node->GetReturnedSignature(nullptr, nullptr);
}

} // namespace

bool CompareInstructionVisitor::Compare(Instruction* a, Instruction* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->opcode != b->opcode)
        return false;
    DepthGuard guard(*this);
    return CompareNode(a, b);
}

bool CompareInstructionVisitor::CompareNode(Instruction* a, Instruction* b)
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
        return Sig(a) == Sig(b);
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
        return Sig(a) == Sig(b) &&
               Compare(static_cast<StoreInstruction*>(a)->valueref, static_cast<StoreInstruction*>(b)->valueref);
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE: {
        ArrayStoreInstruction* x = static_cast<ArrayStoreInstruction*>(a);
        ArrayStoreInstruction* y = static_cast<ArrayStoreInstruction*>(b);
        return x->signature == y->signature && Compare(x->arrayref, y->arrayref) &&
               Compare(x->indexref, y->indexref) && Compare(x->valueref, y->valueref);
    }
    case Opcodes::ARRAYLOAD: {
        ArrayLoadInstruction* x = static_cast<ArrayLoadInstruction*>(a);
        ArrayLoadInstruction* y = static_cast<ArrayLoadInstruction*>(b);
        return Sig(a) == Sig(b) && Compare(x->arrayref, y->arrayref) && Compare(x->indexref, y->indexref);
    }
    case Opcodes::GETFIELD: {
        GetField* x = static_cast<GetField*>(a);
        GetField* y = static_cast<GetField*>(b);
        return x->index == y->index && Compare(x->objectref, y->objectref);
    }
    case Opcodes::PUTFIELD: {
        PutField* x = static_cast<PutField*>(a);
        PutField* y = static_cast<PutField*>(b);
        return Compare(x->objectref, y->objectref) && Compare(x->valueref, y->valueref);
    }
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKEINTERFACE: {
        InvokeNoStaticInstruction* x = static_cast<InvokeNoStaticInstruction*>(a);
        InvokeNoStaticInstruction* y = static_cast<InvokeNoStaticInstruction*>(b);
        return Compare(x->objectref, y->objectref) && CompareLists(x->args, y->args);
    }
    case Opcodes::INVOKESTATIC:
        return CompareLists(static_cast<InvokeInstruction*>(a)->args, static_cast<InvokeInstruction*>(b)->args);
    case Opcodes::INVOKENEW: {
        InvokeInstruction* x = static_cast<InvokeInstruction*>(a);
        InvokeInstruction* y = static_cast<InvokeInstruction*>(b);
        return x->index == y->index && CompareLists(x->args, y->args);
    }
    case Opcodes::NEWARRAY: {
        NewArray* x = static_cast<NewArray*>(a);
        NewArray* y = static_cast<NewArray*>(b);
        return x->atype == y->atype && Compare(x->dimension, y->dimension);
    }
    case Opcodes::ANEWARRAY: {
        ANewArray* x = static_cast<ANewArray*>(a);
        ANewArray* y = static_cast<ANewArray*>(b);
        return x->index == y->index && Compare(x->dimension, y->dimension);
    }
    case Opcodes::ARRAYLENGTH:
        return Compare(static_cast<ArrayLength*>(a)->arrayref, static_cast<ArrayLength*>(b)->arrayref);
    case Opcodes::ATHROW:
        return Compare(static_cast<AThrow*>(a)->value, static_cast<AThrow*>(b)->value);
    case Opcodes::CHECKCAST: {
        CheckCast* x = static_cast<CheckCast*>(a);
        CheckCast* y = static_cast<CheckCast*>(b);
        return x->index == y->index && Compare(x->objectref, y->objectref);
    }
    case Opcodes::INSTANCEOF: {
        InstanceOf* x = static_cast<InstanceOf*>(a);
        InstanceOf* y = static_cast<InstanceOf*>(b);
        return x->index == y->index && Compare(x->objectref, y->objectref);
    }
    case Opcodes::MULTIANEWARRAY: {
        MultiANewArray* x = static_cast<MultiANewArray*>(a);
        MultiANewArray* y = static_cast<MultiANewArray*>(b);
        if (x->index != y->index || x->dimensions.size != y->dimensions.size)
            return false;
        for (unsigned int i = x->dimensions.size; i-- > 0;) {
            if (!Compare(x->dimensions.Get(i), y->dimensions.Get(i)))
                return false;
        }
        return true;
    }
    case Opcodes::IF:
    case Opcodes::IFXNULL: {
        IfInstruction* x = static_cast<IfInstruction*>(a);
        IfInstruction* y = static_cast<IfInstruction*>(b);
        return x->cmp == y->cmp && Compare(x->value, y->value);
    }
    case Opcodes::IFCMP: {
        IfCmp* x = static_cast<IfCmp*>(a);
        IfCmp* y = static_cast<IfCmp*>(b);
        return x->cmp == y->cmp && x->branch == y->branch && Compare(x->value1, y->value1) &&
               Compare(x->value2, y->value2);
    }
    case Opcodes::DUPSTORE:
        return Compare(static_cast<DupStore*>(a)->objectref, static_cast<DupStore*>(b)->objectref);
    case Opcodes::ASSIGNMENT: {
        BinaryOperatorInstruction* x = static_cast<BinaryOperatorInstruction*>(a);
        BinaryOperatorInstruction* y = static_cast<BinaryOperatorInstruction*>(b);
        return x->GetPriority() == y->GetPriority() && x->operator_ == y->operator_ &&
               Compare(x->value1, y->value1) && Compare(x->value2, y->value2);
    }
    case Opcodes::UNARYOPERATOR: {
        UnaryOperatorInstruction* x = static_cast<UnaryOperatorInstruction*>(a);
        UnaryOperatorInstruction* y = static_cast<UnaryOperatorInstruction*>(b);
        return x->GetPriority() == y->GetPriority() && Sig(a) == Sig(b) && x->operator_ == y->operator_ &&
               Compare(x->value, y->value);
    }
    case Opcodes::BINARYOPERATOR: {
        BinaryOperatorInstruction* x = static_cast<BinaryOperatorInstruction*>(a);
        BinaryOperatorInstruction* y = static_cast<BinaryOperatorInstruction*>(b);
        return x->GetPriority() == y->GetPriority() && Sig(a) == Sig(b) && x->operator_ == y->operator_ &&
               Compare(x->value1, y->value1) && Compare(x->value2, y->value2);
    }
    case Opcodes::CONVERT:
    case Opcodes::WIDENINGCONVERT: {
        ConvertInstruction* x = static_cast<ConvertInstruction*>(a);
        ConvertInstruction* y = static_cast<ConvertInstruction*>(b);
        return x->signature == y->signature && Compare(x->value, y->value);
    }
    case Opcodes::PREINCREMENT:
    case Opcodes::POSTINCREMENT: {
        IncInstruction* x = static_cast<IncInstruction*>(a);
        IncInstruction* y = static_cast<IncInstruction*>(b);
        return x->count == y->count && Compare(x->value, y->value);
    }
    case Opcodes::TERNARYOPSTORE: {
        TernaryOpStore* x = static_cast<TernaryOpStore*>(a);
        TernaryOpStore* y = static_cast<TernaryOpStore*>(b);
        long long distanceX = static_cast<long long>(x->secondValueOffset) - x->offset;
        long long distanceY = static_cast<long long>(y->secondValueOffset) - y->offset;
        return distanceX == distanceY && Compare(x->objectref, y->objectref);
    }
    case Opcodes::TERNARYOPERATOR: {
        TernaryOperator* x = static_cast<TernaryOperator*>(a);
        TernaryOperator* y = static_cast<TernaryOperator*>(b);
        return Compare(x->test, y->test) && Compare(x->value1, y->value1) && Compare(x->value2, y->value2);
    }
    case Opcodes::INITARRAY:
    case Opcodes::NEWINITARRAY: {
        InitArrayInstruction* x = static_cast<InitArrayInstruction*>(a);
        InitArrayInstruction* y = static_cast<InitArrayInstruction*>(b);
        return Compare(x->newArray, y->newArray) && CompareLists(x->values, y->values);
    }
    case Opcodes::COMPLEXCONDITIONALBRANCH: {
        ComplexConditionalBranchInstruction* x = static_cast<ComplexConditionalBranchInstruction*>(a);
        ComplexConditionalBranchInstruction* y = static_cast<ComplexConditionalBranchInstruction*>(b);
        return x->cmp == y->cmp && x->branch == y->branch && CompareLists(x->branches, y->branches);
    }
    case Opcodes::ASSERT: {
        AssertInstruction* x = static_cast<AssertInstruction*>(a);
        AssertInstruction* y = static_cast<AssertInstruction*>(b);
        return Compare(x->test, y->test) && Compare(x->msg, y->msg);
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
