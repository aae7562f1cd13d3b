/*
 * Lays out, per opcode, the child slots that ChildSlots::ForEach enumerates. ForEachSlot switches
 * on the opcode, casts the node with As to its class, and hands each field, list or array to a
 * SlotEmitter. The SlotEmitter wraps it in a ChildSlot on its own stack and calls the walker's
 * function at once. Calls are chained with &&, so the first false answer skips the remaining slots
 * and becomes ForEach's result. Try and switch statements go through EmitTry and EmitSwitch, the
 * only places where the Order argument changes anything. Null nodes and leaves give no slots and
 * report true.
 */
#ifndef ZQ_CORE_INSTRUCTION_CHILDSLOTSEMIT_H
#define ZQ_CORE_INSTRUCTION_CHILDSLOTSEMIT_H

// The child slots of each node, as ChildSlots describes them: included by
// ChildSlots.h only, after its classes.

#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"

namespace ChildSlotsDetail {

// Builds the slots of one node and hands them to the walker's function,
// stopping as soon as it answers false. A template, so that every walker's
// function is called directly and the slot it is given need not be built in
// memory.
template <typename F>
class SlotEmitter {
public:
    // The emitter keeps only a reference to the walker's function, so that function must outlive
    // it; ForEachSlot builds one per node on its own stack.
    explicit SlotEmitter(F& f) : f(f) {}

    bool Field(ChildRole role, Instruction*& field, bool optional = false)
    {
        // Field slots never set operands: TreeWalk pushes every field as replaceable anyway, so
        // the flag only matters for lists and arrays.
        ChildSlot slot = {ChildSlot::FIELD, role, optional, false, &field, nullptr, nullptr};
        // The cast hands f the slot as const ChildSlot&, the signature ChildSlots documents for
        // the walker's function.
        return f(static_cast<const ChildSlot&>(slot));
    }

    // operands defaults to false; only invocation arguments pass true, so initialiser values,
    // joined-condition members and statement lists are descended into but never replaced element
    // by element.
    bool List(ChildRole role, PtrList<Instruction>& list, bool operands = false)
    {
        ChildSlot slot = {ChildSlot::LIST, role, false, operands, nullptr, &list, nullptr};
        return f(static_cast<const ChildSlot&>(slot));
    }

    bool Array(ChildRole role, PtrArray<Instruction>& array)
    {
        // Arrays here hold only multianewarray dimensions, so an array slot is always an operand
        // slot and never optional.
        ChildSlot slot = {ChildSlot::ARRAY, role, false, true, nullptr, nullptr, &array};
        return f(static_cast<const ChildSlot&>(slot));
    }

private:
    F& f;
};

template <typename F>
bool EmitTry(SlotEmitter<F>& emit, FastTry* node, ChildSlots::Order order)
{
    // Resources come from the last to the first, each as a required ROLE_INIT field, ahead of the
    // body; resources r0, r1 yield r1, r0, then the body.
    for (unsigned int i = node->resources.count; i-- > 0;) {
        if (!emit.Field(ROLE_INIT, node->resources.items[i]))
            return false;
    }
    if (!emit.List(ROLE_BODY, node->instructions))
        return false;
    // SOURCE_ORDER returns here: catches from the first, then the finally body when one is set.
    // Null catch entries are skipped in every order.
    if (order == ChildSlots::SOURCE_ORDER) {
        for (unsigned int i = 0; i < node->catches.count; i++) {
            FastCatch* fastCatch = node->catches.items[i];
            if (fastCatch != nullptr && !emit.List(ROLE_CATCH_BODY, fastCatch->instructions))
                return false;
        }
        return node->finallyInstructions == nullptr || emit.List(ROLE_FINALLY_BODY, *node->finallyInstructions);
    }
    // Past this point the order is DEFAULT_ORDER or TRY_CATCHES_BEFORE_FINALLY, and only the
    // default puts the finally body first. With catches c0, c1 and a finally f: the default gives
    // f, c1, c0; TRY_CATCHES_BEFORE_FINALLY gives c1, c0, f; SOURCE_ORDER gave c0, c1, f.
    bool finallyFirst = order != ChildSlots::TRY_CATCHES_BEFORE_FINALLY;
    if (finallyFirst && node->finallyInstructions != nullptr &&
        !emit.List(ROLE_FINALLY_BODY, *node->finallyInstructions))
        return false;
    for (unsigned int i = node->catches.count; i-- > 0;) {
        FastCatch* fastCatch = node->catches.items[i];
        if (fastCatch != nullptr && !emit.List(ROLE_CATCH_BODY, fastCatch->instructions))
            return false;
    }
    if (!finallyFirst && node->finallyInstructions != nullptr &&
        !emit.List(ROLE_FINALLY_BODY, *node->finallyInstructions))
        return false;
    return true;
}

template <typename F>
bool EmitSwitch(SlotEmitter<F>& emit, FastSwitch* node, ChildSlots::Order order)
{
    // The switch test is a required field and always precedes the case groups.
    if (!emit.Field(ROLE_TEST, node->test))
        return false;
    if (order == ChildSlots::SOURCE_ORDER) {
        for (unsigned int i = 0; i < node->pairs.count; i++) {
            FastSwitchPair* pair = node->pairs.items[i];
            if (pair != nullptr && !emit.List(ROLE_CASE_BODY, pair->instructions))
                return false;
        }
        return true;
    }
    // Outside SOURCE_ORDER the case groups go from the last to the first. Null pairs are skipped
    // in both orders, so the slots can number fewer than pairs.count.
    for (unsigned int i = node->pairs.count; i-- > 0;) {
        FastSwitchPair* pair = node->pairs.items[i];
        if (pair != nullptr && !emit.List(ROLE_CASE_BODY, pair->instructions))
            return false;
    }
    return true;
}

template <typename F>
bool ForEachSlot(Instruction* node, F& f, ChildSlots::Order order)
{
    // A null node has no slots: the function is never called and the enumeration counts as
    // finished.
    if (node == nullptr)
        return true;
    SlotEmitter<F> emit(f);
    switch (node->opcode) {
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
        return emit.Field(ROLE_VALUEREF, As<StoreInstruction>(node)->valueref);
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE: {
        ArrayStoreInstruction* store = As<ArrayStoreInstruction>(node);
        // The && chain stops at the first false answer, so f is not offered indexref or valueref
        // once it has stopped.
        return emit.Field(ROLE_ARRAYREF, store->arrayref) && emit.Field(ROLE_INDEXREF, store->indexref) &&
               emit.Field(ROLE_VALUEREF, store->valueref);
    }
    case Opcodes::POP:
        return emit.Field(ROLE_OBJECTREF, As<Pop>(node)->objectref);
    case Opcodes::TABLESWITCH:
    case Opcodes::LOOKUPSWITCH:
        return emit.Field(ROLE_KEY, As<Switch>(node)->key);
    case Opcodes::ARRAYLENGTH:
        return emit.Field(ROLE_ARRAYREF, As<ArrayLength>(node)->arrayref);
    case Opcodes::ATHROW:
        return emit.Field(ROLE_VALUE, As<AThrow>(node)->value);
    case Opcodes::MONITORENTER:
        return emit.Field(ROLE_OBJECTREF, As<MonitorEnter>(node)->objectref);
    case Opcodes::MONITOREXIT:
        return emit.Field(ROLE_OBJECTREF, As<MonitorExit>(node)->objectref);
    case Opcodes::DUPSTORE:
        return emit.Field(ROLE_OBJECTREF, As<DupStore>(node)->objectref);
    case Opcodes::VALUERETURN:
        return emit.Field(ROLE_VALUEREF, As<ReturnInstruction>(node)->valueref);
    case Opcodes::PREINCREMENT:
    case Opcodes::POSTINCREMENT:
        return emit.Field(ROLE_VALUE, As<IncInstruction>(node)->value);
    case Opcodes::TERNARYOPSTORE:
        return emit.Field(ROLE_OBJECTREF, As<TernaryOpStore>(node)->objectref);
    case Opcodes::PUTSTATIC:
        return emit.Field(ROLE_VALUEREF, As<PutStatic>(node)->valueref);
    case Opcodes::GETFIELD:
        return emit.Field(ROLE_OBJECTREF, As<GetField>(node)->objectref);
    case Opcodes::CHECKCAST:
        return emit.Field(ROLE_OBJECTREF, As<CheckCast>(node)->objectref);
    case Opcodes::INSTANCEOF:
        return emit.Field(ROLE_OBJECTREF, As<InstanceOf>(node)->objectref);
    case Opcodes::NEWARRAY:
        return emit.Field(ROLE_DIMENSION, As<NewArray>(node)->dimension);
    case Opcodes::ANEWARRAY:
        return emit.Field(ROLE_DIMENSION, As<ANewArray>(node)->dimension);
    case Opcodes::PUTFIELD: {
        PutField* put = As<PutField>(node);
        return emit.Field(ROLE_OBJECTREF, put->objectref) && emit.Field(ROLE_VALUEREF, put->valueref);
    }
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKEINTERFACE: {
        InvokeNoStaticInstruction* invoke = As<InvokeNoStaticInstruction>(node);
        // The receiver comes before the arguments; args is passed as operands so that replacing
        // walkers may swap single arguments.
        return emit.Field(ROLE_OBJECTREF, invoke->objectref) && emit.List(ROLE_ARGS, invoke->args, true);
    }
    case Opcodes::INVOKESTATIC:
    case Opcodes::INVOKENEW:
        // Static and constructor invocations have no receiver slot, only the argument list.
        return emit.List(ROLE_ARGS, As<InvokeInstruction>(node)->args, true);
    case Opcodes::MULTIANEWARRAY:
        return emit.Array(ROLE_DIMENSIONS, As<MultiANewArray>(node)->dimensions);
    case Opcodes::IF:
    case Opcodes::IFXNULL:
        return emit.Field(ROLE_VALUE, As<IfInstruction>(node)->value);
    case Opcodes::IFCMP: {
        IfCmp* ifCmp = As<IfCmp>(node);
        return emit.Field(ROLE_VALUE1, ifCmp->value1) && emit.Field(ROLE_VALUE2, ifCmp->value2);
    }
    case Opcodes::ASSIGNMENT:
    case Opcodes::BINARYOPERATOR: {
        BinaryOperatorInstruction* binary = As<BinaryOperatorInstruction>(node);
        return emit.Field(ROLE_VALUE1, binary->value1) && emit.Field(ROLE_VALUE2, binary->value2);
    }
    case Opcodes::UNARYOPERATOR:
        return emit.Field(ROLE_VALUE, As<UnaryOperatorInstruction>(node)->value);
    case Opcodes::CONVERT:
    case Opcodes::WIDENINGCONVERT:
        return emit.Field(ROLE_VALUE, As<ConvertInstruction>(node)->value);
    case Opcodes::ARRAYLOAD: {
        ArrayLoadInstruction* load = As<ArrayLoadInstruction>(node);
        return emit.Field(ROLE_ARRAYREF, load->arrayref) && emit.Field(ROLE_INDEXREF, load->indexref);
    }
    case Opcodes::TERNARYOPERATOR: {
        TernaryOperator* ternary = As<TernaryOperator>(node);
        return emit.Field(ROLE_TEST, ternary->test) && emit.Field(ROLE_VALUE1, ternary->value1) &&
               emit.Field(ROLE_VALUE2, ternary->value2);
    }
    case Opcodes::INITARRAY:
    case Opcodes::NEWINITARRAY: {
        InitArrayInstruction* init = As<InitArrayInstruction>(node);
        return emit.Field(ROLE_NEWARRAY, init->newArray) && emit.List(ROLE_VALUES, init->values);
    }
    case Opcodes::COMPLEXCONDITIONALBRANCH:
        return emit.List(ROLE_BRANCHES, As<ComplexConditionalBranchInstruction>(node)->branches);
    case Opcodes::ASSERT: {
        AssertInstruction* assertion = As<AssertInstruction>(node);
        // The assert message may be null; the test is required.
        return emit.Field(ROLE_TEST, assertion->test) && emit.Field(ROLE_MSG, assertion->msg, true);
    }
    case Opcodes::WHILE:
    case Opcodes::DOWHILE:
    case Opcodes::IFTHEN: {
        FastTestList* loop = As<FastTestList>(node);
        // For while, do-while and if-then, the test is optional and is handed over even when null.
        return emit.Field(ROLE_TEST, loop->test, true) && emit.List(ROLE_BODY, loop->instructions);
    }
    case Opcodes::INFINITELOOP:
    case Opcodes::BLOCK:
        return emit.List(ROLE_BODY, As<FastList>(node)->instructions);
    case Opcodes::FOR: {
        FastFor* loop = As<FastFor>(node);
        // init and inc are given before the test, although the loop head reads init, test, inc;
        // all three may be null.
        return emit.Field(ROLE_INIT, loop->init, true) && emit.Field(ROLE_INC, loop->inc, true) &&
               emit.Field(ROLE_TEST, loop->test, true) && emit.List(ROLE_BODY, loop->instructions);
    }
    case Opcodes::FOREACH: {
        FastForEach* loop = As<FastForEach>(node);
        // The for-each variable and the iterated values are both required fields.
        return emit.Field(ROLE_VARIABLE, loop->variable) && emit.Field(ROLE_ITERATED, loop->values) &&
               emit.List(ROLE_BODY, loop->instructions);
    }
    case Opcodes::IFTHENELSE: {
        FastTest2Lists* ifElse = As<FastTest2Lists>(node);
        return emit.Field(ROLE_TEST, ifElse->test) && emit.List(ROLE_BODY, ifElse->instructions) &&
               emit.List(ROLE_ELSE_BODY, ifElse->elseInstructions);
    }
    case Opcodes::IFCONTINUE:
    case Opcodes::IFBREAK:
    case Opcodes::IFBREAKLABEL:
    case Opcodes::CONTINUE:
    case Opcodes::BREAK:
    case Opcodes::BREAKLABEL:
    case Opcodes::CONTINUELABEL:
        // Jump statements, like labels and declarations, expose only their wrapped instruction,
        // which may be null; these are the ROLE_WRAPPED slots that LeadsToStatementJumps admits.
        return emit.Field(ROLE_WRAPPED, As<FastInstruction>(node)->instruction, true);
    case Opcodes::LABEL:
        return emit.Field(ROLE_WRAPPED, As<FastLabel>(node)->instruction, true);
    case Opcodes::SWITCH:
    case Opcodes::ENUMSWITCH:
    case Opcodes::STRINGSWITCH:
        return EmitSwitch(emit, As<FastSwitch>(node), order);
    case Opcodes::DECLARATION:
        return emit.Field(ROLE_WRAPPED, As<FastDeclaration>(node)->instruction, true);
    case Opcodes::TRY:
        return EmitTry(emit, As<FastTry>(node), order);
    case Opcodes::SYNCHRONIZED: {
        FastSynchronized* block = As<FastSynchronized>(node);
        return emit.Field(ROLE_MONITOR, block->monitor) && emit.List(ROLE_BODY, block->instructions);
    }
    // Every other opcode is a leaf: no slots, and the answer true.
    default:
        return true;
    }
}

} // namespace ChildSlotsDetail

template <typename F>
bool ChildSlots::ForEach(Instruction* node, F& f, Order order)
{
    // The member only forwards to ForEachSlot, which needs the node classes included above.
    return ChildSlotsDetail::ForEachSlot(node, f, order);
}

#endif
