/*
 * Decides whether two instruction trees are equal, loosely or exactly as the visitor's strictness
 * says. Compare keeps pending node pairs in a work stack instead of recursing. For each pair it
 * checks the opcodes and asks CompareNodes whether the nodes' own data agree and whether their
 * children must agree too. When they must, AddChildren pairs the child slots of both nodes through
 * ChildSlots::ForEach and queues the child pairs in walk order. CompareLists and CompareRange
 * apply Compare element by element, each call with a fresh work stack.
 */
#include "core/instruction/CompareInstructionVisitor.h"

#include "core/instruction/As.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"

namespace {

// Signatures as the comparison sees them: without pool or local variables.
bool SameSignature(Instruction* a, Instruction* b)
{
    // With null pool and local variables, the signatures depend on the nodes alone; the results
    // are compared with ==.
    return a->GetReturnedSignature(nullptr, nullptr) == b->GetReturnedSignature(nullptr, nullptr);
}

// The slot or pool index of two nodes that carry one.
bool SameIndex(Instruction* a, Instruction* b)
{
    // Both nodes are cast to IndexInstruction, so this is only used for opcodes whose nodes carry
    // an index, after the opcodes have matched.
    return As<IndexInstruction>(a)->index == As<IndexInstruction>(b)->index;
}

} // namespace

bool CompareInstructionVisitor::CompareExact(Instruction* a, Instruction* b)
{
    // EXACT makes CompareNodes also check slots and pool indexes, and the children that the loose
    // mode skips.
    CompareInstructionVisitor visitor(EXACT);
    return visitor.Compare(a, b);
}

bool CompareInstructionVisitor::Compare(Instruction* a, Instruction* b)
{
    // Pairs wait in a work stack and are popped from its end, so a deep tree costs no call-stack
    // depth.
    Work work;
    Pair root = {a, b, 0};
    work.pairs.Add(root);
    while (work.pairs.count > 0) {
        Pair pair = work.pairs.items[--work.pairs.count];
        // Two null children match, e.g. two asserts without a message; a null against a set child
        // differs.
        if (pair.a == nullptr || pair.b == nullptr) {
            if (pair.a != pair.b)
                return false;
            continue;
        }
        if (pair.a->opcode != pair.b->opcode)
            return false;
        // DepthLimit::Enter gives the children's depth and limits it as in TreeWalk, before the
        // nodes are looked at.
        unsigned int childDepth = DepthLimit::Enter(pair.depth);
        NodeMatch match = CompareNodes(pair.a, pair.b);
        if (match == DIFFERENT)
            return false;
        // Only SAME_IF_CHILDREN_SAME queues the children; SAME_NODE accepts the pair without
        // looking below it.
        if (match == SAME_IF_CHILDREN_SAME && !AddChildren(pair.a, pair.b, childDepth, work))
            return false;
    }
    return true;
}

bool CompareInstructionVisitor::AddChildren(Instruction* a, Instruction* b, unsigned int depth, Work& work)
{
    // slots is reused across calls, so it is cleared to hold only this node's slots.
    work.slots.Clear();
    auto addSlot = [&](const ChildSlot& slot) {
        work.slots.Add(slot);
        return true;
    };
    ChildSlots::ForEach(a, addSlot);

    // The slots of b, each paired with the slot of a at the same place.
    unsigned int first = work.pairs.count;
    unsigned int next = 0;
    // Slots are paired by position. A different kind or role, or b offering more slots than a has,
    // stops ForEach and fails.
    auto pairSlot = [&](const ChildSlot& y) {
        if (next >= work.slots.count)
            return false;
        const ChildSlot& x = work.slots.items[next++];
        if (x.kind != y.kind || x.role != y.role)
            return false;
        if (x.kind == ChildSlot::FIELD) {
            Pair pair = {*x.field, *y.field, depth};
            work.pairs.Add(pair);
            return true;
        }
        bool list = x.kind == ChildSlot::LIST;
        unsigned int count = list ? x.list->count : x.array->size;
        // Lists and arrays must be the same length; their elements are paired by index.
        if (count != (list ? y.list->count : y.array->size))
            return false;
        Instruction** elementsX = list ? x.list->items : x.array->items;
        Instruction** elementsY = list ? y.list->items : y.array->items;
        // Elements from the last, as the walks take them.
        for (unsigned int i = count; i-- > 0;) {
            Pair pair = {elementsX[i], elementsY[i], depth};
            work.pairs.Add(pair);
        }
        return true;
    };
    // next short of work.slots.count means b offered fewer slots than a.
    if (!ChildSlots::ForEach(b, pairSlot) || next != work.slots.count)
        return false;

    // Queued in comparison order; the pairs are popped from the end.
    for (unsigned int i = first, j = work.pairs.count; i + 1 < j; i++, j--) {
        // A binary operator queues value1, value2, and the swap leaves value1 on top, so it is
        // compared first. List elements queued as e2, e1, e0 become e0, e1, e2, so e2 comes out
        // first, as in the walks.
        Pair swap = work.pairs.items[i];
        work.pairs.items[i] = work.pairs.items[j - 1];
        work.pairs.items[j - 1] = swap;
    }
    return true;
}

CompareInstructionVisitor::NodeMatch CompareInstructionVisitor::CompareNodes(Instruction* a, Instruction* b)
{
    // strictness is fixed for the visitor; EXACT only widens what must agree.
    bool exact = strictness == EXACT;
    switch (a->opcode) {
    case Opcodes::BIPUSH:
    case Opcodes::SIPUSH:
    case Opcodes::ICONST: {
        IConst* x = As<IConst>(a);
        IConst* y = As<IConst>(b);
        // Pushed constants must agree in both value and signature.
        return NodeOnly(x->value == y->value && x->signature == y->signature);
    }
    case Opcodes::LCONST:
    case Opcodes::FCONST:
    case Opcodes::DCONST:
        return NodeOnly(As<ConstInstruction>(a)->value == As<ConstInstruction>(b)->value);
    case Opcodes::ILOAD:
    case Opcodes::ALOAD:
        // Loosely, int and reference loads need only the same signature, so reads of different
        // local slots still match.
        return NodeOnly(SameSignature(a, b) && (!exact || SameIndex(a, b)));
    case Opcodes::LOAD:
        // Loosely, any two LOAD nodes match; exactly, their slot and signature must agree.
        return NodeOnly(!exact ||
                        (SameIndex(a, b) && As<LoadInstruction>(a)->signature == As<LoadInstruction>(b)->signature));
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
        return WithChildren(SameSignature(a, b) && (!exact || SameIndex(a, b)));
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE:
        return WithChildren(As<ArrayStoreInstruction>(a)->signature == As<ArrayStoreInstruction>(b)->signature);
    case Opcodes::ARRAYLOAD:
        return WithChildren(SameSignature(a, b));
    case Opcodes::GETFIELD:
        return WithChildren(SameIndex(a, b));
    case Opcodes::PUTFIELD:
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKEINTERFACE:
    case Opcodes::INVOKESTATIC:
        // Loosely, the field or method index is ignored, but receivers, stored values and
        // arguments are still compared.
        return WithChildren(!exact || SameIndex(a, b));
    case Opcodes::INVOKENEW:
    case Opcodes::ANEWARRAY:
    case Opcodes::CHECKCAST:
    case Opcodes::INSTANCEOF:
    case Opcodes::MULTIANEWARRAY:
        // These keep their pool index in both modes.
        return WithChildren(SameIndex(a, b));
    case Opcodes::NEWARRAY:
        return WithChildren(As<NewArray>(a)->atype == As<NewArray>(b)->atype);
    case Opcodes::ARRAYLENGTH:
    case Opcodes::ATHROW:
    case Opcodes::DUPSTORE:
    case Opcodes::TERNARYOPERATOR:
    case Opcodes::INITARRAY:
    case Opcodes::NEWINITARRAY:
    case Opcodes::ASSERT:
        // These nodes match through their children alone.
        return SAME_IF_CHILDREN_SAME;
    case Opcodes::IF:
    case Opcodes::IFXNULL:
        return WithChildren(As<IfInstruction>(a)->cmp == As<IfInstruction>(b)->cmp);
    case Opcodes::IFCMP: {
        IfCmp* x = As<IfCmp>(a);
        IfCmp* y = As<IfCmp>(b);
        return WithChildren(x->cmp == y->cmp && x->branch == y->branch);
    }
    case Opcodes::ASSIGNMENT:
    case Opcodes::BINARYOPERATOR: {
        BinaryOperatorInstruction* x = As<BinaryOperatorInstruction>(a);
        BinaryOperatorInstruction* y = As<BinaryOperatorInstruction>(b);
        // Differing priorities fail before the operator is looked at.
        if (x->GetPriority() != y->GetPriority())
            return DIFFERENT;
        // An assignment's type is not compared, an operator's is.
        if (a->opcode == Opcodes::BINARYOPERATOR && !SameSignature(a, b))
            return DIFFERENT;
        return WithChildren(x->operator_ == y->operator_);
    }
    case Opcodes::UNARYOPERATOR: {
        UnaryOperatorInstruction* x = As<UnaryOperatorInstruction>(a);
        UnaryOperatorInstruction* y = As<UnaryOperatorInstruction>(b);
        return WithChildren(x->GetPriority() == y->GetPriority() && SameSignature(a, b) &&
                            x->operator_ == y->operator_);
    }
    case Opcodes::CONVERT:
    case Opcodes::WIDENINGCONVERT:
        return WithChildren(As<ConvertInstruction>(a)->signature == As<ConvertInstruction>(b)->signature);
    case Opcodes::PREINCREMENT:
    case Opcodes::POSTINCREMENT:
        return WithChildren(As<IncInstruction>(a)->count == As<IncInstruction>(b)->count);
    case Opcodes::TERNARYOPSTORE: {
        TernaryOpStore* x = As<TernaryOpStore>(a);
        TernaryOpStore* y = As<TernaryOpStore>(b);
        // Distances are taken in long long and compared rather than the offsets: offsets 10 and 14
        // against 30 and 34 both give 4 and match.
        long long distanceX = static_cast<long long>(x->secondValueOffset) - x->offset;
        long long distanceY = static_cast<long long>(y->secondValueOffset) - y->offset;
        return WithChildren(distanceX == distanceY);
    }
    case Opcodes::COMPLEXCONDITIONALBRANCH: {
        ComplexConditionalBranchInstruction* x = As<ComplexConditionalBranchInstruction>(a);
        ComplexConditionalBranchInstruction* y = As<ComplexConditionalBranchInstruction>(b);
        return WithChildren(x->cmp == y->cmp && x->branch == y->branch);
    }
    // Loosely, only the opcode is compared; exactly, the slots, the pool
    // indexes, the store read and the children too.
    case Opcodes::IINC:
        return NodeOnly(!exact || (SameIndex(a, b) && As<IInc>(a)->count == As<IInc>(b)->count));
    case Opcodes::EXCEPTIONLOAD:
        return NodeOnly(!exact ||
                    (SameIndex(a, b) && As<ExceptionLoad>(a)->signatureIndex == As<ExceptionLoad>(b)->signatureIndex));
    case Opcodes::LDC:
    case Opcodes::LDC2_W:
    case Opcodes::RET:
    case Opcodes::GETSTATIC:
    case Opcodes::NEW:
    case Opcodes::OUTERCLASSTHIS:
        return NodeOnly(!exact || SameIndex(a, b));
    case Opcodes::DUPLOAD:
        // Exactly, both duplicate loads must refer to the same DupStore node, compared by address.
        return NodeOnly(!exact || As<DupLoad>(a)->dupStore == As<DupLoad>(b)->dupStore);
    case Opcodes::PUTSTATIC:
        // Loosely, PUTSTATIC matches on its opcode alone, so even its stored value is not
        // compared.
        if (!exact)
            return SAME_NODE;
        return WithChildren(SameIndex(a, b));
    case Opcodes::POP:
    case Opcodes::TABLESWITCH:
    case Opcodes::LOOKUPSWITCH:
    case Opcodes::MONITORENTER:
    case Opcodes::MONITOREXIT:
    case Opcodes::VALUERETURN:
        // Loosely, these match on the opcode alone; exactly, their child must match too.
        return exact ? SAME_IF_CHILDREN_SAME : SAME_NODE;
    // Only the opcode is compared.
    case Opcodes::NOP:
    case Opcodes::ACONST_NULL:
    case Opcodes::GOTO:
    case Opcodes::JSR:
    case Opcodes::RETURN:
    case Opcodes::RETURNADDRESSLOAD:
        return SAME_NODE;
    // Any opcode not named here, the structured statements among them, never matches.
    default:
        return DIFFERENT;
    }
}

bool CompareInstructionVisitor::CompareLists(PtrList<Instruction>& list, PtrList<Instruction>& other)
{
    // Lists of different lengths differ at once; two empty lists match.
    if (list.count != other.count)
        return false;
    for (unsigned int i = list.count; i-- > 0;) {
        // Elements are compared from the last, each with its own Compare call.
        if (!Compare(list.Get(i), other.Get(i)))
            return false;
    }
    return true;
}

bool CompareInstructionVisitor::CompareRange(PtrList<Instruction>& list, PtrList<Instruction>& other,
                                             unsigned int index, unsigned int count)
{
    for (unsigned int i = 0; i < count; i++) {
        // The position is widened so that index + i cannot wrap. With index 3 and count 2, list[3]
        // and list[4] are compared against other[0] and other[1]; if list.count is 4, the call
        // throws on reaching position 4, unless list[3] already differed.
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
        // Plain value comparison from the last element, after the lengths have matched.
        if (list.items[i] != other.items[i])
            return false;
    }
    return true;
}
