/*
 * Lists, for a node of the instruction tree, the places where its children are stored, so a pass
 * can visit or replace children without knowing each node class. ForEach picks the class from the
 * node's opcode and hands every child field, list or array, in a fixed order, to the callback as a
 * ChildSlot holding a role and a pointer to the storage. A callback that answers false stops the
 * walk, and ForEach then returns false. Nodes with no children, and opcodes not listed, give no
 * slots and return true. The casts are static, so a node's opcode must match its class.
 */
#include "core/instruction/ChildSlots.h"

#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"

namespace {

// Builds the slots of one node and hands them to the callback, stopping as
// soon as it answers false.
class SlotEmitter {
public:
    // The context is handed back unchanged on every call, so the caller can carry its own state
    // through the walk.
    SlotEmitter(bool (*callback)(void*, const ChildSlot&), void* context) : callback(callback), context(context) {}

    bool Field(ChildRole role, Instruction*& field, bool optional = false)
    {
        // The slot points at the field itself, so a callback can replace the child in place;
        // optional marks a field that may hold null.
        ChildSlot slot = {ChildSlot::FIELD, role, optional, false, &field, nullptr, nullptr};
        return callback(context, slot);
    }

    bool List(ChildRole role, PtrList<Instruction>& list, bool operands = false)
    {
        // operands is set by callers for call arguments, whose items are values rather than
        // statements.
        ChildSlot slot = {ChildSlot::LIST, role, false, operands, nullptr, &list, nullptr};
        return callback(context, slot);
    }

    bool Array(ChildRole role, PtrArray<Instruction>& array)
    {
        // Arrays are always marked as operands; only the dimensions of a multi-dimensional new use
        // them.
        ChildSlot slot = {ChildSlot::ARRAY, role, false, true, nullptr, nullptr, &array};
        return callback(context, slot);
    }

private:
    bool (*callback)(void*, const ChildSlot&);
    void* context;
};

bool EmitTry(SlotEmitter& emit, FastTry* node, ChildSlots::Order order)
{
    // The try body always comes first.
    if (!emit.List(ROLE_BODY, node->instructions))
        return false;
    // With TRY_CATCHES_BEFORE_FINALLY the order is body, catches, finally; any other order gives
    // body, finally, catches.
    bool finallyFirst = order != ChildSlots::TRY_CATCHES_BEFORE_FINALLY;
    if (finallyFirst && node->finallyInstructions != nullptr &&
        !emit.List(ROLE_FINALLY_BODY, *node->finallyInstructions))
        return false;
    // Catches are given from last to first, and null entries are skipped; counting down with i-- >
    // 0 also handles a count of 0.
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

bool EmitSwitch(SlotEmitter& emit, FastSwitch* node)
{
    if (!emit.Field(ROLE_TEST, node->test))
        return false;
    // Case bodies also go from last to first, after the switch test.
    for (unsigned int i = node->pairs.count; i-- > 0;) {
        FastSwitchPair* pair = node->pairs.items[i];
        if (pair != nullptr && !emit.List(ROLE_CASE_BODY, pair->instructions))
            return false;
    }
    return true;
}

} // namespace

bool ChildSlots::ForEach(Instruction* node, Callback callback, void* context, Order order)
{
    // A null node has no children, and the walk goes on.
    if (node == nullptr)
        return true;
    SlotEmitter emit(callback, context);
    switch (node->opcode) {
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
        // The three store opcodes share the StoreInstruction layout.
        return emit.Field(ROLE_VALUEREF, static_cast<StoreInstruction*>(node)->valueref);
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE: {
        ArrayStoreInstruction* store = static_cast<ArrayStoreInstruction*>(node);
        // The && chain stops at the first false answer, so later slots are not offered; the order
        // is array, index, value.
        return emit.Field(ROLE_ARRAYREF, store->arrayref) && emit.Field(ROLE_INDEXREF, store->indexref) &&
               emit.Field(ROLE_VALUEREF, store->valueref);
    }
    case Opcodes::POP:
        return emit.Field(ROLE_OBJECTREF, static_cast<Pop*>(node)->objectref);
    case Opcodes::TABLESWITCH:
    case Opcodes::LOOKUPSWITCH:
        return emit.Field(ROLE_KEY, static_cast<Switch*>(node)->key);
    case Opcodes::ARRAYLENGTH:
        return emit.Field(ROLE_ARRAYREF, static_cast<ArrayLength*>(node)->arrayref);
    case Opcodes::ATHROW:
        return emit.Field(ROLE_VALUE, static_cast<AThrow*>(node)->value);
    case Opcodes::MONITORENTER:
        return emit.Field(ROLE_OBJECTREF, static_cast<MonitorEnter*>(node)->objectref);
    case Opcodes::MONITOREXIT:
        return emit.Field(ROLE_OBJECTREF, static_cast<MonitorExit*>(node)->objectref);
    case Opcodes::DUPSTORE:
        return emit.Field(ROLE_OBJECTREF, static_cast<DupStore*>(node)->objectref);
    case Opcodes::VALUERETURN:
        return emit.Field(ROLE_VALUEREF, static_cast<ReturnInstruction*>(node)->valueref);
    case Opcodes::PREINCREMENT:
    case Opcodes::POSTINCREMENT:
        return emit.Field(ROLE_VALUE, static_cast<IncInstruction*>(node)->value);
    case Opcodes::TERNARYOPSTORE:
        return emit.Field(ROLE_OBJECTREF, static_cast<TernaryOpStore*>(node)->objectref);
    case Opcodes::PUTSTATIC:
        return emit.Field(ROLE_VALUEREF, static_cast<PutStatic*>(node)->valueref);
    case Opcodes::GETFIELD:
        return emit.Field(ROLE_OBJECTREF, static_cast<GetField*>(node)->objectref);
    case Opcodes::CHECKCAST:
        return emit.Field(ROLE_OBJECTREF, static_cast<CheckCast*>(node)->objectref);
    case Opcodes::INSTANCEOF:
        return emit.Field(ROLE_OBJECTREF, static_cast<InstanceOf*>(node)->objectref);
    case Opcodes::NEWARRAY:
        return emit.Field(ROLE_DIMENSION, static_cast<NewArray*>(node)->dimension);
    case Opcodes::ANEWARRAY:
        return emit.Field(ROLE_DIMENSION, static_cast<ANewArray*>(node)->dimension);
    case Opcodes::PUTFIELD: {
        PutField* put = static_cast<PutField*>(node);
        // The receiver comes before the stored value.
        return emit.Field(ROLE_OBJECTREF, put->objectref) && emit.Field(ROLE_VALUEREF, put->valueref);
    }
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKEINTERFACE: {
        InvokeNoStaticInstruction* invoke = static_cast<InvokeNoStaticInstruction*>(node);
        // The receiver comes before the arguments, which are marked as operands.
        return emit.Field(ROLE_OBJECTREF, invoke->objectref) && emit.List(ROLE_ARGS, invoke->args, true);
    }
    case Opcodes::INVOKESTATIC:
    case Opcodes::INVOKENEW:
        // Static calls and constructor calls have no receiver, only arguments.
        return emit.List(ROLE_ARGS, static_cast<InvokeInstruction*>(node)->args, true);
    case Opcodes::MULTIANEWARRAY:
        return emit.Array(ROLE_DIMENSIONS, static_cast<MultiANewArray*>(node)->dimensions);
    case Opcodes::IF:
    case Opcodes::IFXNULL:
        return emit.Field(ROLE_VALUE, static_cast<IfInstruction*>(node)->value);
    case Opcodes::IFCMP: {
        IfCmp* ifCmp = static_cast<IfCmp*>(node);
        return emit.Field(ROLE_VALUE1, ifCmp->value1) && emit.Field(ROLE_VALUE2, ifCmp->value2);
    }
    case Opcodes::ASSIGNMENT:
    case Opcodes::BINARYOPERATOR: {
        BinaryOperatorInstruction* binary = static_cast<BinaryOperatorInstruction*>(node);
        return emit.Field(ROLE_VALUE1, binary->value1) && emit.Field(ROLE_VALUE2, binary->value2);
    }
    case Opcodes::UNARYOPERATOR:
        return emit.Field(ROLE_VALUE, static_cast<UnaryOperatorInstruction*>(node)->value);
    case Opcodes::CONVERT:
    case Opcodes::WIDENINGCONVERT:
        return emit.Field(ROLE_VALUE, static_cast<ConvertInstruction*>(node)->value);
    case Opcodes::ARRAYLOAD: {
        ArrayLoadInstruction* load = static_cast<ArrayLoadInstruction*>(node);
        return emit.Field(ROLE_ARRAYREF, load->arrayref) && emit.Field(ROLE_INDEXREF, load->indexref);
    }
    case Opcodes::TERNARYOPERATOR: {
        TernaryOperator* ternary = static_cast<TernaryOperator*>(node);
        return emit.Field(ROLE_TEST, ternary->test) && emit.Field(ROLE_VALUE1, ternary->value1) &&
               emit.Field(ROLE_VALUE2, ternary->value2);
    }
    case Opcodes::INITARRAY:
    case Opcodes::NEWINITARRAY: {
        InitArrayInstruction* init = static_cast<InitArrayInstruction*>(node);
        return emit.Field(ROLE_NEWARRAY, init->newArray) && emit.List(ROLE_VALUES, init->values);
    }
    case Opcodes::COMPLEXCONDITIONALBRANCH:
        return emit.List(ROLE_BRANCHES, static_cast<ComplexConditionalBranchInstruction*>(node)->branches);
    case Opcodes::ASSERT: {
        AssertInstruction* assertion = static_cast<AssertInstruction*>(node);
        // The message slot is optional, since an assert may have none.
        return emit.Field(ROLE_TEST, assertion->test) && emit.Field(ROLE_MSG, assertion->msg, true);
    }
    case Opcodes::WHILE:
    case Opcodes::DOWHILE:
    case Opcodes::IFTHEN: {
        FastTestList* loop = static_cast<FastTestList*>(node);
        // The test is optional for these three kinds, so a callback must accept null there.
        return emit.Field(ROLE_TEST, loop->test, true) && emit.List(ROLE_BODY, loop->instructions);
    }
    case Opcodes::INFINITELOOP:
        return emit.List(ROLE_BODY, static_cast<FastList*>(node)->instructions);
    case Opcodes::FOR: {
        FastFor* loop = static_cast<FastFor*>(node);
        // Emitted as init, inc, test, body, all three headers optional; callbacks get them in this
        // order, not in source order.
        return emit.Field(ROLE_INIT, loop->init, true) && emit.Field(ROLE_INC, loop->inc, true) &&
               emit.Field(ROLE_TEST, loop->test, true) && emit.List(ROLE_BODY, loop->instructions);
    }
    case Opcodes::FOREACH: {
        FastForEach* loop = static_cast<FastForEach*>(node);
        // Loop variable first, then the iterated expression, then the body.
        return emit.Field(ROLE_VARIABLE, loop->variable) && emit.Field(ROLE_ITERATED, loop->values) &&
               emit.List(ROLE_BODY, loop->instructions);
    }
    case Opcodes::IFTHENELSE: {
        FastTest2Lists* ifElse = static_cast<FastTest2Lists*>(node);
        // The test must be present; both branch lists always follow.
        return emit.Field(ROLE_TEST, ifElse->test) && emit.List(ROLE_BODY, ifElse->instructions) &&
               emit.List(ROLE_ELSE_BODY, ifElse->elseInstructions);
    }
    case Opcodes::IFCONTINUE:
    case Opcodes::IFBREAK:
    case Opcodes::IFBREAKLABEL:
    case Opcodes::CONTINUE:
    case Opcodes::BREAK:
    case Opcodes::BREAKLABEL:
        // The wrapped instruction is optional, since these jumps need not carry one.
        return emit.Field(ROLE_WRAPPED, static_cast<FastInstruction*>(node)->instruction, true);
    case Opcodes::LABEL:
        return emit.Field(ROLE_WRAPPED, static_cast<FastLabel*>(node)->instruction, true);
    case Opcodes::SWITCH:
    case Opcodes::ENUMSWITCH:
    case Opcodes::STRINGSWITCH:
        return EmitSwitch(emit, static_cast<FastSwitch*>(node));
    case Opcodes::DECLARATION:
        return emit.Field(ROLE_WRAPPED, static_cast<FastDeclaration*>(node)->instruction, true);
    case Opcodes::TRY:
        return EmitTry(emit, static_cast<FastTry*>(node), order);
    case Opcodes::SYNCHRONIZED: {
        FastSynchronized* block = static_cast<FastSynchronized*>(node);
        return emit.Field(ROLE_MONITOR, block->monitor) && emit.List(ROLE_BODY, block->instructions);
    }
    default:
        // Every other opcode, such as a constant or a local load, has no child slots.
        return true;
    }
}
