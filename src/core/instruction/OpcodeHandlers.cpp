// The opcode handlers of the instruction builder and their table.
//
// Every handler follows one discipline so that a failure never leaves a node
// freed while something still points to it, nor a node owned twice:
//   1. read all operand bytes and pool entries (these may throw);
//   2. look at the operands with Peek (the stack is unchanged);
//   3. allocate the new node with its operands (may throw; the operands are
//      still on the stack, which the builder hands to the caller);
//   4. commit: Drop the operands, then push or append. The builder reserved
//      room in the stack and both lists before the call, so nothing in this
//      step allocates or throws.

#include <algorithm>
#include <climits>
#include <memory>

#include "core/classfile/ClassFile.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/InstructionBuilder.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/util/Exception.h"
#include "core/util/StringConstants.h"

#define HANDLER_PARAMS                                                                                           \
    [[maybe_unused]] ClassFile *classFile, [[maybe_unused]] Method *method,                                       \
        [[maybe_unused]] PtrList<Instruction> &statements, [[maybe_unused]] List<Instruction *> &allInstructions, \
        [[maybe_unused]] OperandStack &stack, [[maybe_unused]] const Array<unsigned char> &code,                  \
        [[maybe_unused]] int offset, [[maybe_unused]] unsigned short lineNumber,                                  \
        [[maybe_unused]] CodeMap &codeMap

#define HANDLER_ARGS classFile, method, statements, allInstructions, stack, code, offset, lineNumber, codeMap

namespace {

using namespace StringConstants;

// --- Destinations ----------------------------------------------------------

// K (and A when `listed`): a value pushed on the operand stack.
void PushValue(OperandStack& stack, List<Instruction*>& allInstructions, Instruction* node, unsigned int depth,
               bool listed)
{
    stack.Push(node, depth);
    if (listed)
        allInstructions.Add(node);
}

// S (and A when `listed`): a statement appended to the list.
void AppendStatement(PtrList<Instruction>& statements, List<Instruction*>& allInstructions, Instruction* node,
                     bool listed)
{
    statements.Add(node);
    if (listed)
        allInstructions.Add(node);
}

// A node over the top `popped` values: the operands are looked at, the node
// is built (make reads them with Peek), then the operands are dropped and the
// node is committed as a statement or as a value at the operands' depth.
template <typename Make>
int Reduce(OperandStack& stack, PtrList<Instruction>& statements, List<Instruction*>& allInstructions,
           unsigned int popped, bool statement, bool listed, int consumed, Make make)
{
    unsigned int depth = stack.NewDepth(popped);
    Instruction* node = make();
    stack.Drop(popped);
    if (statement)
        AppendStatement(statements, allInstructions, node, listed);
    else
        PushValue(stack, allInstructions, node, depth, listed);
    return consumed;
}

// A node over the top value.
template <typename Make>
int Unary(OperandStack& stack, PtrList<Instruction>& statements, List<Instruction*>& allInstructions, bool statement,
          bool listed, int consumed, Make make)
{
    return Reduce(stack, statements, allInstructions, 1, statement, listed, consumed,
                  [&]() { return make(stack.Peek(0)); });
}

// A node over the top two values: the deeper first, then the top one.
template <typename Make>
int Binary(OperandStack& stack, PtrList<Instruction>& statements, List<Instruction*>& allInstructions, bool statement,
           bool listed, int consumed, Make make)
{
    return Reduce(stack, statements, allInstructions, 2, statement, listed, consumed,
                  [&]() { return make(stack.Peek(1), stack.Peek(0)); });
}

// Local-variable slot of a load or store: the operand byte, or the slot
// encoded in a _0 to _3 opcode.
unsigned int Slot(const Array<unsigned char>& code, int offset, unsigned int firstShortOpcode)
{
    unsigned int opcode = code.items[offset];
    if (opcode >= firstShortOpcode)
        return (opcode - firstShortOpcode) & 3;
    return OpcodeUtil::ReadU8(code, static_cast<long long>(offset) + 1);
}

// Operand bytes of a load or store: 1 for the form with an index byte.
int SlotOperandLength(const Array<unsigned char>& code, int offset, unsigned int firstShortOpcode)
{
    return code.items[offset] >= firstShortOpcode ? 0 : 1;
}

// Category of a value on the JVM stack: 2 for long and double, else 1.
unsigned int Category(ClassFile* classFile, Method* method, Instruction* value)
{
    wxString signature = value->GetReturnedSignature(&classFile->constants, &method->localVariables);
    return (signature == SIGNATURE_J || signature == SIGNATURE_D) ? 2 : 1;
}

// What an expression does that the order of evaluation can show.
struct Effects {
    // Calls, object creations, increments and assignments.
    bool writes = false;
    // Reads of fields, array elements and locals.
    bool reads = false;
};

// Adds the effects of one tree. The nodes looked at count against the
// method's budget; past it, every effect is assumed.
void AddEffects(Instruction* root, Effects& effects, CodeMap& codeMap)
{
    TreeWalk walk(root);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        if (--codeMap.pendingReadBudget < 0) {
            effects.writes = effects.reads = true;
            return;
        }
        switch (node->opcode) {
        case Opcodes::INVOKEVIRTUAL:
        case Opcodes::INVOKESPECIAL:
        case Opcodes::INVOKESTATIC:
        case Opcodes::INVOKEINTERFACE:
        case Opcodes::INVOKENEW:
        case Opcodes::PREINCREMENT:
        case Opcodes::POSTINCREMENT:
        case Opcodes::ASSIGNMENT:
        case Opcodes::IINC:
            effects.writes = true;
            break;
        case Opcodes::GETFIELD:
        case Opcodes::GETSTATIC:
        case Opcodes::ARRAYLOAD:
        case Opcodes::ARRAYLENGTH:
        case Opcodes::ILOAD:
        case Opcodes::LOAD:
        case Opcodes::ALOAD:
            effects.reads = true;
            break;
        default:
            break;
        }
        walk.PushChildren(entry);
    }
}

// A DupStore becomes a statement ahead of the values pending on the stack
// (all but the `duplicated` top ones, which it or its pair holds): whether
// moving its value before them can change what either computes. Looked at
// before the store is made, so that nothing allocated is at stake when the
// walk throws.
bool Crosses(Instruction* value, OperandStack& stack, unsigned int duplicated, CodeMap& codeMap)
{
    if (stack.Count() <= duplicated)
        return false;
    Effects own;
    AddEffects(value, own, codeMap);
    if (!own.writes && !own.reads)
        return false;
    Effects pending;
    for (unsigned int i = duplicated; i < stack.Count(); i++)
        AddEffects(stack.Peek(i), pending, codeMap);
    return (own.writes && (pending.writes || pending.reads)) || (own.reads && pending.writes);
}

// Releases a DupStore that was never committed: its value stays where it was
// (on the operand stack) and its two loads go with it.
void DiscardDupStore(DupStore* store)
{
    store->objectref = nullptr;
    delete store->dupLoad1;
    delete store->dupLoad2;
    delete store;
}

// Two DupStores for the two category-1 values x1 (top) and x2 of the dup2
// forms; null pointers are never returned.
void MakeDupStorePair(int offset, unsigned short lineNumber, Instruction* x1, Instruction* x2, DupStore*& a,
                      DupStore*& b)
{
    a = new DupStore(offset, lineNumber, x1);
    try {
        b = new DupStore(offset, lineNumber, x2);
    } catch (...) {
        DiscardDupStore(a);
        throw;
    }
}

// --- Constants ---------------------------------------------------------------

int Nop(HANDLER_PARAMS)
{
    return 0;
}

int AConstNullHandler(HANDLER_PARAMS)
{
    PushValue(stack, allInstructions, new AConstNull(Opcodes::ACONST_NULL, offset, lineNumber), 1, false);
    return 0;
}

// iconst_m1 .. iconst_5, lconst_0 .. dconst_1: the value is the opcode's
// distance from the first of its family.
template <typename Node, unsigned short NodeOpcode, int FirstOpcode>
int ConstHandler(HANDLER_PARAMS)
{
    int value = static_cast<int>(code.items[offset]) - FirstOpcode;
    PushValue(stack, allInstructions, new Node(NodeOpcode, offset, lineNumber, value), 1, false);
    return 0;
}

constexpr InstructionBuilder::OpcodeHandler IConstHandler = ConstHandler<IConst, Opcodes::ICONST, Opcodes::ICONST_0>;
constexpr InstructionBuilder::OpcodeHandler LConstHandler = ConstHandler<LConst, Opcodes::LCONST, Opcodes::LCONST_0>;
constexpr InstructionBuilder::OpcodeHandler FConstHandler = ConstHandler<FConst, Opcodes::FCONST, Opcodes::FCONST_0>;
constexpr InstructionBuilder::OpcodeHandler DConstHandler = ConstHandler<DConst, Opcodes::DCONST, Opcodes::DCONST_0>;

int BIPushHandler(HANDLER_PARAMS)
{
    int value = OpcodeUtil::ReadS8(code, static_cast<long long>(offset) + 1);
    PushValue(stack, allInstructions, new BIPush(Opcodes::BIPUSH, offset, lineNumber, value), 1, false);
    return 1;
}

int SIPushHandler(HANDLER_PARAMS)
{
    int value = OpcodeUtil::ReadS16(code, static_cast<long long>(offset) + 1);
    PushValue(stack, allInstructions, new SIPush(Opcodes::SIPUSH, offset, lineNumber, value), 1, false);
    return 2;
}

int LdcHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU8(code, static_cast<long long>(offset) + 1);
    PushValue(stack, allInstructions, new Ldc(Opcodes::LDC, offset, lineNumber, index), 1, false);
    return 1;
}

int LdcWHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    PushValue(stack, allInstructions, new Ldc(Opcodes::LDC, offset, lineNumber, index), 1, false);
    return 2;
}

int Ldc2WHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    PushValue(stack, allInstructions, new Ldc2W(Opcodes::LDC2_W, offset, lineNumber, index), 1, false);
    return 2;
}

// --- Loads and the increment fusion -----------------------------------------

// iload: `i++` and `++i` are compiled as a load and an iinc side by side;
// the iinc handler and this one fuse them:
//   iinc n 1 (pushed), iload n   ->  ++i  (PREINCREMENT over the load)
int ILoadHandler(HANDLER_PARAMS)
{
    unsigned int slot = Slot(code, offset, Opcodes::ILOAD_0);
    int consumed = SlotOperandLength(code, offset, Opcodes::ILOAD_0);
    std::unique_ptr<ILoad> load(new ILoad(Opcodes::ILOAD, offset, lineNumber, slot));

    if (stack.IsEmpty() || codeMap.IsJumpTarget(offset) || stack.Peek(0)->opcode != Opcodes::IINC) {
        PushValue(stack, allInstructions, load.release(), 1, true);
        return consumed;
    }
    IInc* iinc = As<IInc>(stack.Peek(0));
    // An increment that began a statement is that statement's own when the
    // load is on another line (`count++;` then `if (count > 5)`).
    bool ownStatement = stack.Count() == 1 && iinc->lineNumber != lineNumber;
    if (iinc->index == slot && !ownStatement) {
        IncInstruction* increment =
            new IncInstruction(Opcodes::PREINCREMENT, iinc->offset, iinc->lineNumber, load.get(), iinc->count);
        ILoad* attached = load.release();
        allInstructions.Add(attached);
        stack.Drop(1);
        delete iinc;
        PushValue(stack, allInstructions, increment, 2, true);
        return consumed;
    }
    // An increment of another variable was a statement after all.
    stack.Drop(1);
    AppendStatement(statements, allInstructions, iinc, true);
    PushValue(stack, allInstructions, load.release(), 1, true);
    return consumed;
}

int LoadHandler(HANDLER_PARAMS, unsigned int firstShortOpcode, const wxString& signature)
{
    unsigned int slot = Slot(code, offset, firstShortOpcode);
    PushValue(stack, allInstructions, new LoadInstruction(Opcodes::LOAD, offset, lineNumber, slot, signature), 1,
              true);
    return SlotOperandLength(code, offset, firstShortOpcode);
}

int LLoadHandler(HANDLER_PARAMS)
{
    return LoadHandler(HANDLER_ARGS, Opcodes::LLOAD_0, SIGNATURE_J);
}

int FLoadHandler(HANDLER_PARAMS)
{
    return LoadHandler(HANDLER_ARGS, Opcodes::FLOAD_0, SIGNATURE_F);
}

int DLoadHandler(HANDLER_PARAMS)
{
    return LoadHandler(HANDLER_ARGS, Opcodes::DLOAD_0, SIGNATURE_D);
}

int ALoadHandler(HANDLER_PARAMS)
{
    unsigned int slot = Slot(code, offset, Opcodes::ALOAD_0);
    PushValue(stack, allInstructions, new ALoad(Opcodes::ALOAD, offset, lineNumber, slot), 1, true);
    return SlotOperandLength(code, offset, Opcodes::ALOAD_0);
}

// --- Stores --------------------------------------------------------------------

// A store becomes a statement before the expression whose values are still
// on the operand stack. That is only sound while none of those pending
// values reads the stored slot: the statement would run before the read.

// Whether a value below the top `above` stack entries reads the slot (a
// local load, or an iinc waiting for its load). The nodes looked at count
// against the method's budget; past it the answer is yes, so that the
// method fails rather than taking long.
// Whether a tree reads the slot (the same budget).
bool ReadsSlot(Instruction* value, unsigned int slot, CodeMap& codeMap)
{
    TreeWalk walk(value);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        if (--codeMap.pendingReadBudget < 0)
            return true;
        switch (node->opcode) {
        case Opcodes::ILOAD:
        case Opcodes::LOAD:
        case Opcodes::ALOAD:
        case Opcodes::IINC:
            if (As<IndexInstruction>(node)->index == slot)
                return true;
            break;
        default:
            break;
        }
        walk.PushChildren(entry);
    }
    return false;
}

bool PendingRead(OperandStack& stack, unsigned int above, unsigned int slot, CodeMap& codeMap)
{
    for (unsigned int i = above; i < stack.Count(); i++) {
        if (ReadsSlot(stack.Peek(i), slot, codeMap))
            return true;
    }
    return false;
}

// Whether the stored value is, or is computed from, a duplicated value:
// an update through a dup (`x = (T) (dup + 1)`, `y = dup`), which the
// analysis rebuilds in place as x++ or an assignment, whatever reads are
// pending. Looks a few levels down only: dup updates are shallow.
bool UsesDuplicate(Instruction* value)
{
    for (int level = 0; value != nullptr && level < 4; level++) {
        switch (value->opcode) {
        case Opcodes::DUPLOAD:
            return true;
        case Opcodes::CONVERT:
        case Opcodes::WIDENINGCONVERT:
            value = As<ConvertInstruction>(value)->value;
            break;
        case Opcodes::BINARYOPERATOR:
            if (As<BinaryOperatorInstruction>(value)->value2 != nullptr &&
                As<BinaryOperatorInstruction>(value)->value2->opcode == Opcodes::DUPLOAD)
                return true;
            value = As<BinaryOperatorInstruction>(value)->value1;
            break;
        default:
            return false;
        }
    }
    return false;
}

// Takes a node out of the all-instructions list, where the builder added it
// a few steps ago; false when it is not among the last entries.
bool Unlist(List<Instruction*>& allInstructions, Instruction* node)
{
    const unsigned int recent = 16;
    for (unsigned int i = allInstructions.count, n = 0; i-- > 0 && n < recent; n++) {
        if (allInstructions.items[i] == node) {
            allInstructions.Remove(i);
            return true;
        }
    }
    return false;
}

// The step a byte, char or short local takes: (T) (load n + k) or
// (T) (load n - k) with an int constant k; null for anything else. `count`
// is the signed step.
BinaryOperatorInstruction* NarrowStep(Instruction* value, unsigned int slot, int& count)
{
    if (value == nullptr || value->opcode != Opcodes::CONVERT)
        return nullptr;
    const wxString& narrow = As<ConvertInstruction>(value)->signature;
    if (narrow != SIGNATURE_B && narrow != SIGNATURE_C && narrow != SIGNATURE_S)
        return nullptr;
    Instruction* inner = As<ConvertInstruction>(value)->value;
    if (inner == nullptr || inner->opcode != Opcodes::BINARYOPERATOR)
        return nullptr;
    BinaryOperatorInstruction* operation = As<BinaryOperatorInstruction>(inner);
    Instruction* load = operation->value1;
    Instruction* constant = operation->value2;
    if (load == nullptr || load->opcode != Opcodes::ILOAD || As<LoadInstruction>(load)->index != slot)
        return nullptr;
    if (constant == nullptr || (constant->opcode != Opcodes::ICONST && constant->opcode != Opcodes::BIPUSH &&
                                constant->opcode != Opcodes::SIPUSH))
        return nullptr;
    int k = As<ConstInstruction>(constant)->value;
    if (operation->operator_ == PLUS)
        count = k;
    else if (operation->operator_ == MINUS && k != INT_MIN)
        count = -k;
    else
        return nullptr;
    return count != 0 ? operation : nullptr;
}

// Slot of an iload at the offset (any of its short forms), or -1.
long long ILoadSlotAt(const Array<unsigned char>& code, long long at)
{
    if (at < 0 || at >= code.size)
        return -1;
    unsigned int opcode = code.items[at];
    if (opcode >= Opcodes::ILOAD_0 && opcode <= Opcodes::ILOAD_0 + 3)
        return opcode - Opcodes::ILOAD_0;
    if (opcode == Opcodes::ILOAD && at + 1 < code.size)
        return code.items[at + 1];
    return -1;
}

// istore n while a pending value reads n: javac's update of a byte, char or
// short local inside an expression, which has neither iinc nor dup:
//   x++  iload n; iload n; iconst 1; iadd; i2b; istore n  (the old value stays)
//     -> the pending load becomes x++ (POSTINCREMENT over it)
//   ++x  iload n; iconst k; iadd; i2b; istore n; iload n  (the new value is read)
//     -> ++x, --x, x += k or x -= k (PREINCREMENT), the following load taken in
// Where both fit, `(x++) + x` and `x + ++x` compute alike; x++ is tried
// first so that in `x++ + x++` the second operand's first load stays its
// own. Any other store of a slot that a pending value reads fails the
// method.
int PendingIStore(HANDLER_PARAMS, unsigned int slot, int operandLength)
{
    Instruction* value = stack.Peek(0);
    int count = 0;
    BinaryOperatorInstruction* step = NarrowStep(value, slot, count);
    if (step == nullptr)
        throw new UnexpectedInstructionException();
    Instruction* reread = step->value1;

    Instruction* below = stack.Count() > 1 ? stack.Peek(1) : nullptr;
    bool post = (count == 1 || count == -1) && below != nullptr && below->opcode == Opcodes::ILOAD &&
                As<LoadInstruction>(below)->index == slot && below->offset >= 0 &&
                static_cast<unsigned int>(below->offset) < code.size &&
                OpcodeUtil::NextInstructionOffset(code, below->offset) == reread->offset;
    if (post) {
        std::unique_ptr<IncInstruction> increment(
            new IncInstruction(Opcodes::POSTINCREMENT, offset, lineNumber, below, count));
        if (!Unlist(allInstructions, reread) || !Unlist(allInstructions, step)) {
            increment->value = nullptr;
            throw new UnexpectedInstructionException();
        }
        unsigned int depth = OperandStack::CheckDepth(stack.DepthOf(1) + 1);
        stack.Drop(2);
        allInstructions.Add(increment.get());
        stack.Push(increment.release(), depth);
        Instruction::DeleteTree(value);
        return operandLength;
    }

    long long next = static_cast<long long>(offset) + operandLength + 1;
    if (ILoadSlotAt(code, next) != static_cast<long long>(slot) || codeMap.IsJumpTarget(static_cast<int>(next)))
        throw new UnexpectedInstructionException();
    std::unique_ptr<IncInstruction> increment(
        new IncInstruction(Opcodes::PREINCREMENT, offset, lineNumber, reread, count));
    if (!Unlist(allInstructions, step)) {
        increment->value = nullptr;
        throw new UnexpectedInstructionException();
    }
    step->value1 = nullptr;
    stack.Drop(1);
    allInstructions.Add(increment.get());
    stack.Push(increment.release(), 2);
    Instruction::DeleteTree(value);
    int loadLength = code.items[next] == Opcodes::ILOAD ? 1 : 0;
    return operandLength + 1 + loadLength;
}

int IStoreHandler(HANDLER_PARAMS)
{
    unsigned int slot = Slot(code, offset, Opcodes::ISTORE_0);
    int operandLength = SlotOperandLength(code, offset, Opcodes::ISTORE_0);
    stack.Require(1);
    if (stack.Count() > 1 && !UsesDuplicate(stack.Peek(0)) && PendingRead(stack, 1, slot, codeMap))
        return PendingIStore(HANDLER_ARGS, slot, operandLength);
    return Unary(stack, statements, allInstructions, true, true, operandLength,
                 [&](Instruction* value) { return new IStore(Opcodes::ISTORE, offset, lineNumber, slot, value); });
}

int StoreHandler(HANDLER_PARAMS, unsigned int firstShortOpcode, const wxString& signature)
{
    unsigned int slot = Slot(code, offset, firstShortOpcode);
    stack.Require(1);
    // javac and ecj update a long, float or double local inside an
    // expression through a dup, which the analysis rebuilds in place; a
    // store without one while a pending value reads the slot has no sound
    // place.
    if (stack.Count() > 1 && !UsesDuplicate(stack.Peek(0)) && PendingRead(stack, 1, slot, codeMap))
        throw new UnexpectedInstructionException();
    return Unary(stack, statements, allInstructions, true, true, SlotOperandLength(code, offset, firstShortOpcode),
                 [&](Instruction* value) {
                     return new StoreInstruction(Opcodes::STORE, offset, lineNumber, slot, signature, value);
                 });
}

int LStoreHandler(HANDLER_PARAMS)
{
    return StoreHandler(HANDLER_ARGS, Opcodes::LSTORE_0, SIGNATURE_J);
}

int FStoreHandler(HANDLER_PARAMS)
{
    return StoreHandler(HANDLER_ARGS, Opcodes::FSTORE_0, SIGNATURE_F);
}

int DStoreHandler(HANDLER_PARAMS)
{
    return StoreHandler(HANDLER_ARGS, Opcodes::DSTORE_0, SIGNATURE_D);
}

int AStoreHandler(HANDLER_PARAMS)
{
    unsigned int slot = Slot(code, offset, Opcodes::ASTORE_0);
    return Unary(stack, statements, allInstructions, true, true, SlotOperandLength(code, offset, Opcodes::ASTORE_0),
                 [&](Instruction* value) { return new AStore(Opcodes::ASTORE, offset, lineNumber, slot, value); });
}

// --- Arrays ----------------------------------------------------------------------

// new T[n]; dup; i0; v0; Tastore; dup; i1; v1; Tastore; ...  (an initialiser
//   -> new T[] {v0, v1, ...}): each dup copies the copy the one before left.
// The passes make the whole chain one flat initialiser, one level deeper than
// its deepest element, and never put an element store in the place of a
// copy: so an element store raises the copy left below it to one more than
// the element, and the dup that follows keeps that copy's depth. The copies
// then do not grow deeper with the element count, while every other dup
// still counts one level (its value may become an assignment).

// Whether a and b are two copies of one duplicated value.
bool CopiesOfOneValue(const Instruction* a, const Instruction* b)
{
    if (a == nullptr || b == nullptr || a == b || a->opcode != Opcodes::DUPLOAD || b->opcode != Opcodes::DUPLOAD)
        return false;
    const DupStore* store = As<DupLoad>(a)->dupStore;
    return store != nullptr && store == As<DupLoad>(b)->dupStore;
}

// Before an element store (array, index, value on top): when the array is a
// copy whose other copy lies right below it, that copy may come to stand for
// the initialiser holding the element.
void RaiseInitializerCopy(OperandStack& stack)
{
    if (stack.Count() < 4 || !CopiesOfOneValue(stack.Peek(2), stack.Peek(3)))
        return;
    unsigned int element = std::max(stack.DepthOf(0), stack.DepthOf(1)) + 1;
    stack.Raise(3, OperandStack::CheckDepth(element));
}

// Whether the dup about to copy the top value is the next step of an
// initialiser: the top is a copy whose other copy the last statement, an
// element store, wrote through.
bool ContinuesInitializer(const PtrList<Instruction>& statements, const OperandStack& stack)
{
    if (statements.count == 0 || stack.IsEmpty())
        return false;
    const Instruction* last = statements.items[statements.count - 1];
    if (last == nullptr || (last->opcode != Opcodes::AASTORE && last->opcode != Opcodes::ARRAYSTORE))
        return false;
    return CopiesOfOneValue(As<ArrayStoreInstruction>(last)->arrayref, stack.Peek(0));
}

int AALoadHandler(HANDLER_PARAMS)
{
    return Binary(stack, statements, allInstructions, false, true, 0, [&](Instruction* array, Instruction* index) {
        return new AALoad(Opcodes::ARRAYLOAD, offset, lineNumber, array, index);
    });
}

int AAStoreHandler(HANDLER_PARAMS)
{
    RaiseInitializerCopy(stack);
    return Reduce(stack, statements, allInstructions, 3, true, true, 0, [&]() {
        return new AAStore(offset, lineNumber, stack.Peek(2), stack.Peek(1), stack.Peek(0));
    });
}

#define ARRAY_LOAD(name, sig)                                                           \
    int name(HANDLER_PARAMS)                                                            \
    {                                                                                   \
        return InstructionBuilder::BuildArrayLoad(HANDLER_ARGS, sig);                   \
    }
#define ARRAY_STORE(name, sig)                                                          \
    int name(HANDLER_PARAMS)                                                            \
    {                                                                                   \
        return InstructionBuilder::BuildArrayStore(HANDLER_ARGS, sig);                  \
    }

ARRAY_LOAD(IALoadHandler, SIGNATURE_I)
ARRAY_LOAD(LALoadHandler, SIGNATURE_J)
ARRAY_LOAD(FALoadHandler, SIGNATURE_F)
ARRAY_LOAD(DALoadHandler, SIGNATURE_D)
ARRAY_LOAD(BALoadHandler, SIGNATURE_B)
ARRAY_LOAD(CALoadHandler, SIGNATURE_C)
ARRAY_LOAD(SALoadHandler, SIGNATURE_S)
ARRAY_STORE(IAStoreHandler, SIGNATURE_I)
ARRAY_STORE(LAStoreHandler, SIGNATURE_J)
ARRAY_STORE(FAStoreHandler, SIGNATURE_F)
ARRAY_STORE(DAStoreHandler, SIGNATURE_D)
ARRAY_STORE(BAStoreHandler, SIGNATURE_B)
ARRAY_STORE(CAStoreHandler, SIGNATURE_C)
ARRAY_STORE(SAStoreHandler, SIGNATURE_S)

// --- increments of an element or a field kept in their operand -------------

bool BoundsExceptionRange(Method* method, long long at);

// The int constant of iconst_m1 .. iconst_5, bipush or sipush at `at`, and
// the offset after it; -1 for anything else.
long long ReadIntConstant(const Array<unsigned char>& code, long long at, int& value)
{
    if (at < 0 || at >= code.size)
        return -1;
    unsigned int opcode = code.items[at];
    if (opcode >= Opcodes::ICONST_M1 && opcode <= Opcodes::ICONST_5) {
        value = static_cast<int>(opcode) - Opcodes::ICONST_M1 - 1;
        return at + 1;
    }
    if (opcode == Opcodes::BIPUSH && at + 1 < code.size) {
        value = OpcodeUtil::ReadS8(code, at + 1);
        return at + 2;
    }
    if (opcode == Opcodes::SIPUSH && at + 2 < code.size) {
        value = OpcodeUtil::ReadS16(code, at + 1);
        return at + 3;
    }
    return -1;
}

// `k; iadd` or `k; isub`, then the conversion `narrow` when it is not 0:
// the step +k or -k in `count` and the offset after it; -1 otherwise.
long long ReadIntStep(const Array<unsigned char>& code, long long at, unsigned int narrow, int& count)
{
    int value = 0;
    long long next = ReadIntConstant(code, at, value);
    if (next < 0 || next >= code.size || value == 0)
        return -1;
    unsigned int operation = code.items[next];
    if (operation == Opcodes::IADD)
        count = value;
    else if (operation == Opcodes::ISUB)
        count = -value;
    else
        return -1;
    next++;
    if (narrow != 0) {
        if (next >= code.size || code.items[next] != narrow)
            return -1;
        next++;
    }
    return next < code.size ? next : -1;
}

// Whether code after `first`, up to and with `last`, is entered by a jump
// or starts or ends an exception range: its instructions are not one
// expression then. The instruction after `last` counts too when it is a
// join or a goto: the value then ends an arm of ?:, which is read from the
// stack at the join and stays on the dup statements.
bool EntersBetween(Method* method, const Array<unsigned char>& code, CodeMap& codeMap, long long first,
                   long long last, long long after)
{
    for (long long at = first + 1; at <= last; at++) {
        if (codeMap.IsJumpTarget(static_cast<int>(at)) || BoundsExceptionRange(method, at))
            return true;
    }
    if (after >= code.size)
        return true;
    unsigned int next = code.items[after];
    return codeMap.IsJumpTarget(static_cast<int>(after)) || BoundsExceptionRange(method, after) ||
           next == Opcodes::GOTO || next == Opcodes::GOTO_W;
}

// An int element incremented as a value with nothing else pending on the
// stack, as an operand of && or || that yields a value compiles it:
//   dup2; xaload; k; iadd|isub; [i2x]; dup_x2; xastore
// becomes ++a[i], --a[i], a[i] += k or a[i] -= k over the two operands,
// each evaluated once, in their place; with the dup_x2 right after the
// load and a step of one it is a[i]++ or a[i]--. The bytes consumed after the dup2,
// or -1 (nothing done) when the code is not exactly that.
int ElementIncrement(HANDLER_PARAMS)
{
    if (stack.Count() != 2 || code.items[offset] != Opcodes::DUP2)
        return -1;
    static const unsigned int forms[][3] = {
        {Opcodes::IALOAD, 0, Opcodes::IASTORE},
        {Opcodes::BALOAD, Opcodes::I2B, Opcodes::BASTORE},
        {Opcodes::CALOAD, Opcodes::I2C, Opcodes::CASTORE},
        {Opcodes::SALOAD, Opcodes::I2S, Opcodes::SASTORE},
    };
    static const wxString signatures[] = {SIGNATURE_I, SIGNATURE_B, SIGNATURE_C, SIGNATURE_S};
    long long load = static_cast<long long>(offset) + 1;
    if (load >= code.size)
        return -1;
    for (unsigned int f = 0; f < sizeof(forms) / sizeof(forms[0]); f++) {
        if (code.items[load] != forms[f][0])
            continue;
        int count = 0;
        long long store = -1;
        bool post = load + 1 < code.size && code.items[load + 1] == Opcodes::DUP_X2;
        if (post) {
            // a[i]++: the old value is duplicated before the step.
            store = ReadIntStep(code, load + 2, forms[f][1], count);
            if (count != 1 && count != -1)
                return -1;
        } else {
            long long dup = ReadIntStep(code, load + 1, forms[f][1], count);
            if (dup >= 0 && dup + 1 < code.size && code.items[dup] == Opcodes::DUP_X2)
                store = dup + 1;
        }
        if (store < 0 || code.items[store] != forms[f][2])
            return -1;
        if (EntersBetween(method, code, codeMap, offset, store, store + 1))
            return -1;
        Instruction* array = stack.Peek(1);
        Instruction* index = stack.Peek(0);
        if (array->opcode == Opcodes::IINC || index->opcode == Opcodes::IINC)
            return -1;
        unsigned int depth = OperandStack::CheckDepth(stack.NewDepth(2) + 1);
        ArrayLoadInstruction* element = new ArrayLoadInstruction(Opcodes::ARRAYLOAD, static_cast<int>(load),
                                                                 lineNumber, array, index, signatures[f]);
        stack.Drop(2);
        allInstructions.Add(element);
        PushValue(stack, allInstructions,
                  new IncInstruction(post ? Opcodes::POSTINCREMENT : Opcodes::PREINCREMENT, offset, lineNumber,
                                     element, count),
                  depth, true);
        return static_cast<int>(store - offset);
    }
    return -1;
}

// The same for an int field of an object:
//   dup; getfield #f; k; iadd|isub; dup_x1; putfield #f
// becomes ++o.f, --o.f, o.f += k or o.f -= k; with the dup_x1 right after
// the getfield and a step of one, o.f++ or o.f--.
int FieldIncrement(HANDLER_PARAMS)
{
    if (stack.Count() != 1 || code.items[offset] != Opcodes::DUP)
        return -1;
    long long get = static_cast<long long>(offset) + 1;
    if (get + 2 >= code.size || code.items[get] != Opcodes::GETFIELD)
        return -1;
    unsigned int field = OpcodeUtil::ReadU16(code, get + 1);
    int count = 0;
    long long store = -1;
    bool post = get + 3 < code.size && code.items[get + 3] == Opcodes::DUP_X1;
    if (post) {
        store = ReadIntStep(code, get + 4, 0, count);
        if (count != 1 && count != -1)
            return -1;
    } else {
        long long dup = ReadIntStep(code, get + 3, 0, count);
        if (dup >= 0 && code.items[dup] == Opcodes::DUP_X1)
            store = dup + 1;
    }
    if (store < 0 || store + 2 >= code.size || code.items[store] != Opcodes::PUTFIELD ||
        OpcodeUtil::ReadU16(code, store + 1) != field)
        return -1;
    if (EntersBetween(method, code, codeMap, offset, store, store + 3))
        return -1;
    Instruction* object = stack.Peek(0);
    if (object->opcode == Opcodes::IINC)
        return -1;
    std::unique_ptr<GetField> read(
        new GetField(Opcodes::GETFIELD, static_cast<int>(get), lineNumber, field, nullptr));
    if (read->GetReturnedSignature(&classFile->constants, nullptr) != SIGNATURE_I)
        return -1;
    unsigned int depth = OperandStack::CheckDepth(stack.NewDepth(1) + 1);
    read->objectref = object;
    stack.Drop(1);
    GetField* value = read.release();
    allInstructions.Add(value);
    PushValue(stack, allInstructions,
              new IncInstruction(post ? Opcodes::POSTINCREMENT : Opcodes::PREINCREMENT, offset, lineNumber, value,
                                 count),
              depth, true);
    return static_cast<int>(store + 2 - offset);
}

// --- pop and the dup family --------------------------------------------------------

// pop and pop2 alike: a long or double is a single node.
int PopHandler(HANDLER_PARAMS)
{
    return Unary(stack, statements, allInstructions, true, false, 0,
                 [&](Instruction* value) { return new Pop(Opcodes::POP, offset, lineNumber, value); });
}

// A duplicated value becomes one DupStore statement and two DupLoads that
// stand for its copies; the table of each form gives the pushed order.
int DupHandler(HANDLER_PARAMS)
{
    int increment = FieldIncrement(HANDLER_ARGS);
    if (increment >= 0)
        return increment;
    unsigned int depth = ContinuesInitializer(statements, stack) ? stack.DepthOf(0) : stack.NewDepth(1);
    bool crossing = Crosses(stack.Peek(0), stack, 1, codeMap);
    DupStore* store = new DupStore(offset, lineNumber, stack.Peek(0));
    store->crossesPendingEffects = crossing;
    stack.Drop(1);
    statements.Add(store);
    stack.Push(store->dupLoad1, depth);
    stack.Push(store->dupLoad2, depth);
    return 0;
}

// x2 x1 -> dl1 x2 dl2
int DupX1Handler(HANDLER_PARAMS)
{
    stack.Require(2);
    unsigned int depth = stack.NewDepth(1);
    Instruction* x2 = stack.Peek(1);
    unsigned int depth2 = stack.DepthOf(1);
    bool crossing = Crosses(stack.Peek(0), stack, 1, codeMap);
    DupStore* store = new DupStore(offset, lineNumber, stack.Peek(0));
    store->crossesPendingEffects = crossing;
    stack.Drop(2);
    statements.Add(store);
    stack.Push(store->dupLoad1, depth);
    stack.Push(x2, depth2);
    stack.Push(store->dupLoad2, depth);
    return 0;
}

// x3 x2 x1 -> dl1 x3 x2 dl2: the top value duplicated under the next two.
int DupUnderTwo(PtrList<Instruction>& statements, OperandStack& stack, int offset, unsigned short lineNumber,
                CodeMap& codeMap)
{
    stack.Require(3);
    unsigned int depth = stack.NewDepth(1);
    Instruction* x2 = stack.Peek(1);
    Instruction* x3 = stack.Peek(2);
    unsigned int depth2 = stack.DepthOf(1);
    unsigned int depth3 = stack.DepthOf(2);
    bool crossing = Crosses(stack.Peek(0), stack, 1, codeMap);
    DupStore* store = new DupStore(offset, lineNumber, stack.Peek(0));
    store->crossesPendingEffects = crossing;
    stack.Drop(3);
    statements.Add(store);
    stack.Push(store->dupLoad1, depth);
    stack.Push(x3, depth3);
    stack.Push(x2, depth2);
    stack.Push(store->dupLoad2, depth);
    return 0;
}

// x2 x1 -> dl1 x2 dl2 when x2 is a long or double;
// x3 x2 x1 -> dl1 x3 x2 dl2 otherwise.
int DupX2Handler(HANDLER_PARAMS)
{
    stack.Require(2);
    if (Category(classFile, method, stack.Peek(1)) == 2)
        return DupX1Handler(HANDLER_ARGS);
    return DupUnderTwo(statements, stack, offset, lineNumber, codeMap);
}

// Pushes the two copies of two duplicated category-1 values, with `between`
// (bottom to top) in the middle: b.dl1 a.dl1 between... b.dl2 a.dl2.
void PushDupPair(OperandStack& stack, DupStore* a, unsigned int depthA, DupStore* b, unsigned int depthB,
                 Instruction* const* between, const unsigned int* betweenDepths, unsigned int betweenCount)
{
    stack.Push(b->dupLoad1, depthB);
    stack.Push(a->dupLoad1, depthA);
    for (unsigned int i = 0; i < betweenCount; i++)
        stack.Push(between[i], betweenDepths[i]);
    stack.Push(b->dupLoad2, depthB);
    stack.Push(a->dupLoad2, depthA);
}

// Duplicates the two category-1 values x1 (top) and x2, dropping `popped`
// values and putting `betweenCount` of them back between the copies.
int DupPair(PtrList<Instruction>& statements, OperandStack& stack, int offset, unsigned short lineNumber,
            unsigned int popped, unsigned int betweenCount, CodeMap& codeMap)
{
    stack.Require(popped);
    unsigned int depthA = OperandStack::CheckDepth(stack.DepthOf(0) + 1);
    unsigned int depthB = OperandStack::CheckDepth(stack.DepthOf(1) + 1);
    // Values put back, bottom to top: the deepest popped value first.
    Instruction* between[2] = {nullptr, nullptr};
    unsigned int betweenDepths[2] = {0, 0};
    for (unsigned int i = 0; i < betweenCount; i++) {
        between[i] = stack.Peek(popped - 1 - i);
        betweenDepths[i] = stack.DepthOf(popped - 1 - i);
    }
    DupStore* a;
    DupStore* b;
    bool crossingA = Crosses(stack.Peek(0), stack, 2, codeMap);
    bool crossingB = Crosses(stack.Peek(1), stack, 2, codeMap);
    MakeDupStorePair(offset, lineNumber, stack.Peek(0), stack.Peek(1), a, b);
    a->crossesPendingEffects = crossingA;
    b->crossesPendingEffects = crossingB;
    stack.Drop(popped);
    statements.Add(a);
    statements.Add(b);
    PushDupPair(stack, a, depthA, b, depthB, between, betweenDepths, betweenCount);
    return 0;
}

// x1 (long or double) -> dl1 dl2; x2 x1 -> b.dl1 a.dl1 b.dl2 a.dl2.
int Dup2Handler(HANDLER_PARAMS)
{
    stack.Require(1);
    if (Category(classFile, method, stack.Peek(0)) == 2)
        return DupHandler(HANDLER_ARGS);
    int increment = ElementIncrement(HANDLER_ARGS);
    if (increment >= 0)
        return increment;
    return DupPair(statements, stack, offset, lineNumber, 2, 0, codeMap);
}

// x2 x1 (long or double) -> dl1 x2 dl2; x3 x2 x1 -> b.dl1 a.dl1 x3 b.dl2 a.dl2.
int Dup2X1Handler(HANDLER_PARAMS)
{
    stack.Require(1);
    if (Category(classFile, method, stack.Peek(0)) == 2)
        return DupX1Handler(HANDLER_ARGS);
    return DupPair(statements, stack, offset, lineNumber, 3, 1, codeMap);
}

int Dup2X2Handler(HANDLER_PARAMS)
{
    stack.Require(2);
    unsigned int category1 = Category(classFile, method, stack.Peek(0));
    unsigned int category2 = Category(classFile, method, stack.Peek(1));
    if (category1 == 2) {
        // x3 x2 x1 -> dl1 x3 x2 dl2, or with x2 wide: x2 x1 -> dl1 x2 dl2.
        if (category2 == 2)
            return DupX1Handler(HANDLER_ARGS);
        return DupUnderTwo(statements, stack, offset, lineNumber, codeMap);
    }
    stack.Require(3);
    if (Category(classFile, method, stack.Peek(2)) == 2) // x3 x2 x1 -> b.dl1 a.dl1 x3 b.dl2 a.dl2
        return DupPair(statements, stack, offset, lineNumber, 3, 1, codeMap);
    // x4 x3 x2 x1 -> b.dl1 a.dl1 x4 x3 b.dl2 a.dl2
    return DupPair(statements, stack, offset, lineNumber, 4, 2, codeMap);
}

int SwapHandler(HANDLER_PARAMS)
{
    stack.Require(2);
    Instruction* x1 = stack.Peek(0);
    Instruction* x2 = stack.Peek(1);
    unsigned int depth1 = stack.DepthOf(0);
    unsigned int depth2 = stack.DepthOf(1);
    stack.Drop(2);
    stack.Push(x1, depth1);
    stack.Push(x2, depth2);
    return 0;
}

// --- Operators -----------------------------------------------------------------

#define BINARY(name, priority, sig, op)                                                   \
    int name(HANDLER_PARAMS)                                                              \
    {                                                                                     \
        return InstructionBuilder::BuildBinaryOperator(HANDLER_ARGS, priority, sig, op);  \
    }
#define INT_LOGICAL(name, priority, op)                                                   \
    int name(HANDLER_PARAMS)                                                              \
    {                                                                                     \
        return InstructionBuilder::BuildIntLogicalOperator(HANDLER_ARGS, priority, op);   \
    }
#define UNARY(name, sig)                                                                  \
    int name(HANDLER_PARAMS)                                                              \
    {                                                                                     \
        return InstructionBuilder::BuildUnaryOperator(HANDLER_ARGS, sig);                 \
    }
#define CONVERT(name, sig)                                                                \
    int name(HANDLER_PARAMS)                                                              \
    {                                                                                     \
        return InstructionBuilder::BuildConvert(HANDLER_ARGS, sig);                       \
    }
#define WIDENING_CONVERT(name, sig)                                                       \
    int name(HANDLER_PARAMS)                                                              \
    {                                                                                     \
        return InstructionBuilder::BuildWideningConvert(HANDLER_ARGS, sig);               \
    }

BINARY(IAddHandler, Priority::ADDITIVE, SIGNATURE_I, PLUS)
BINARY(LAddHandler, Priority::ADDITIVE, SIGNATURE_J, PLUS)
BINARY(FAddHandler, Priority::ADDITIVE, SIGNATURE_F, PLUS)
BINARY(DAddHandler, Priority::ADDITIVE, SIGNATURE_D, PLUS)
BINARY(ISubHandler, Priority::ADDITIVE, SIGNATURE_I, MINUS)
BINARY(LSubHandler, Priority::ADDITIVE, SIGNATURE_J, MINUS)
BINARY(FSubHandler, Priority::ADDITIVE, SIGNATURE_F, MINUS)
BINARY(DSubHandler, Priority::ADDITIVE, SIGNATURE_D, MINUS)
BINARY(IMulHandler, Priority::MULTIPLICATIVE, SIGNATURE_I, STAR)
BINARY(LMulHandler, Priority::MULTIPLICATIVE, SIGNATURE_J, STAR)
BINARY(FMulHandler, Priority::MULTIPLICATIVE, SIGNATURE_F, STAR)
BINARY(DMulHandler, Priority::MULTIPLICATIVE, SIGNATURE_D, STAR)
BINARY(IDivHandler, Priority::MULTIPLICATIVE, SIGNATURE_I, SLASH)
BINARY(LDivHandler, Priority::MULTIPLICATIVE, SIGNATURE_J, SLASH)
BINARY(FDivHandler, Priority::MULTIPLICATIVE, SIGNATURE_F, SLASH)
BINARY(DDivHandler, Priority::MULTIPLICATIVE, SIGNATURE_D, SLASH)
BINARY(IRemHandler, Priority::MULTIPLICATIVE, SIGNATURE_I, PERCENT)
BINARY(LRemHandler, Priority::MULTIPLICATIVE, SIGNATURE_J, PERCENT)
BINARY(FRemHandler, Priority::MULTIPLICATIVE, SIGNATURE_F, PERCENT)
BINARY(DRemHandler, Priority::MULTIPLICATIVE, SIGNATURE_D, PERCENT)
UNARY(INegHandler, SIGNATURE_I)
UNARY(LNegHandler, SIGNATURE_J)
UNARY(FNegHandler, SIGNATURE_F)
UNARY(DNegHandler, SIGNATURE_D)
BINARY(IShlHandler, Priority::SHIFT, SIGNATURE_I, SHIFT_LEFT)
BINARY(LShlHandler, Priority::SHIFT, SIGNATURE_J, SHIFT_LEFT)
BINARY(IShrHandler, Priority::SHIFT, SIGNATURE_I, SHIFT_RIGHT)
BINARY(LShrHandler, Priority::SHIFT, SIGNATURE_J, SHIFT_RIGHT)
BINARY(IUShrHandler, Priority::SHIFT, SIGNATURE_I, UNSIGNED_SHIFT_RIGHT)
BINARY(LUShrHandler, Priority::SHIFT, SIGNATURE_J, UNSIGNED_SHIFT_RIGHT)
INT_LOGICAL(IAndHandler, Priority::BITWISE_AND, AMPERSAND)
BINARY(LAndHandler, Priority::BITWISE_AND, SIGNATURE_J, AMPERSAND)
INT_LOGICAL(IOrHandler, Priority::BITWISE_OR, VERTICAL_BAR)
BINARY(LOrHandler, Priority::BITWISE_OR, SIGNATURE_J, VERTICAL_BAR)
INT_LOGICAL(IXorHandler, Priority::BITWISE_XOR, CARET)
BINARY(LXorHandler, Priority::BITWISE_XOR, SIGNATURE_J, CARET)
WIDENING_CONVERT(I2LHandler, SIGNATURE_J)
WIDENING_CONVERT(I2FHandler, SIGNATURE_F)
WIDENING_CONVERT(I2DHandler, SIGNATURE_D)
CONVERT(L2IHandler, SIGNATURE_I)
CONVERT(L2FHandler, SIGNATURE_F)
WIDENING_CONVERT(L2DHandler, SIGNATURE_D)
CONVERT(F2IHandler, SIGNATURE_I)
CONVERT(F2LHandler, SIGNATURE_J)
WIDENING_CONVERT(F2DHandler, SIGNATURE_D)
CONVERT(D2IHandler, SIGNATURE_I)
CONVERT(D2LHandler, SIGNATURE_J)
CONVERT(D2FHandler, SIGNATURE_F)
CONVERT(I2BHandler, SIGNATURE_B)
CONVERT(I2CHandler, SIGNATURE_C)
CONVERT(I2SHandler, SIGNATURE_S)

// lcmp, fcmpl, fcmpg, dcmpl, dcmpg: a "<" operator typed "Z"; the analysis
// later turns a zero test of it into a comparison of the two values.
int CompareHandler(HANDLER_PARAMS)
{
    return InstructionBuilder::BuildBinaryOperator(HANDLER_ARGS, Priority::RELATIONAL, SIGNATURE_Z, LESS);
}

// Whether a duplicated value among the pending ones was computed from the
// slot: its store runs before a statement appended now, but the analysis
// may put the read back in place of a load, after that statement.
bool PendingDuplicateRead(OperandStack& stack, unsigned int slot, CodeMap& codeMap)
{
    for (unsigned int i = 0; i < stack.Count(); i++) {
        TreeWalk walk(stack.Peek(i));
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            if (--codeMap.pendingReadBudget < 0)
                return true;
            if (node->opcode == Opcodes::DUPLOAD) {
                DupStore* store = As<DupLoad>(node)->dupStore;
                if (store == nullptr || ReadsSlot(store->objectref, slot, codeMap))
                    return true;
            }
            walk.PushChildren(entry);
        }
    }
    return false;
}

// Exception ranges a method may have for the check below; past it every
// increment that begins a statement stays one.
const unsigned int MAX_RANGES_CHECKED = 64;

// Whether an exception range or handler of the method starts or ends at the
// offset (or there are too many ranges to tell): an increment before it and
// a load after it belong to different statements.
bool BoundsExceptionRange(Method* method, long long at)
{
    PtrArray<CodeException>* ranges = method != nullptr ? method->codeExceptions : nullptr;
    if (ranges == nullptr)
        return false;
    if (ranges->size > MAX_RANGES_CHECKED)
        return true;
    for (unsigned int i = 0; i < ranges->size; i++) {
        CodeException* range = ranges->items[i];
        if (range != nullptr && (range->startPc == at || range->endPc == at || range->handlerPc == at))
            return true;
    }
    return false;
}

// iinc: fused with a neighbouring iload of the same slot into i++ or ++i
//   iload n, iinc n +-1    ->  i++  (POSTINCREMENT over the load)
//   iinc n +-1             ->  pushed, for a following iload n to make ++i
//   iinc n c, iload n      ->  pushed, the load makes i += c (javac's
//                              `x * 2 + (x += 5)`)
// Any other iinc is a statement, which runs before the pending values: when
// one of them reads the slot, directly or through a duplicated value, the
// method fails.
int IIncHandler(HANDLER_PARAMS)
{
    unsigned int slot = OpcodeUtil::ReadU8(code, static_cast<long long>(offset) + 1);
    int count = OpcodeUtil::ReadS8(code, static_cast<long long>(offset) + 2);

    if (codeMap.IsJumpTarget(offset)) {
        AppendStatement(statements, allInstructions, new IInc(Opcodes::IINC, offset, lineNumber, slot, count), true);
        return 2;
    }
    if (stack.IsEmpty()) {
        // An operand of a condition that yields a value (`x > 0 && ++y > 5`
        // returned or stored): the increment stays in the operand, as the
        // load of the next instruction on its line makes it; as a statement
        // it would stand between the tests of one expression.
        long long next = static_cast<long long>(offset) + 3;
        Instruction* iinc = new IInc(Opcodes::IINC, offset, lineNumber, slot, count);
        if (ILoadSlotAt(code, next) == static_cast<long long>(slot) &&
            !codeMap.IsJumpTarget(static_cast<int>(next)) && !BoundsExceptionRange(method, next))
            PushValue(stack, allInstructions, iinc, 1, false);
        else
            AppendStatement(statements, allInstructions, iinc, true);
        return 2;
    }
    // An increment fused into a value here (i++ over the load on top, or
    // ++i and i += c with the load that follows) stays in the expression
    // after the pending values, as in the bytecode (ecj's `a[i] *= ++i`
    // over a dup2 of the array and index); only a statement would run
    // before a duplicated read of the slot.
    bool unit = count == 1 || count == -1;
    Instruction* top = stack.Peek(0);
    if (unit && top->opcode == Opcodes::ILOAD && As<IndexInstruction>(top)->index == slot) {
        unsigned int depth = stack.NewDepth(1);
        Instruction* increment = new IncInstruction(Opcodes::POSTINCREMENT, offset, lineNumber, top, count);
        stack.Drop(1);
        PushValue(stack, allInstructions, increment, depth, true);
        return 2;
    }
    long long next = static_cast<long long>(offset) + 3;
    bool reloaded = ILoadSlotAt(code, next) == static_cast<long long>(slot) &&
                    !codeMap.IsJumpTarget(static_cast<int>(next));
    if (!reloaded && PendingDuplicateRead(stack, slot, codeMap))
        throw new UnexpectedInstructionException();
    if (!unit && !reloaded && PendingRead(stack, 0, slot, codeMap))
        throw new UnexpectedInstructionException();
    Instruction* iinc = new IInc(Opcodes::IINC, offset, lineNumber, slot, count);
    if (unit || reloaded)
        PushValue(stack, allInstructions, iinc, 1, false);
    else
        AppendStatement(statements, allInstructions, iinc, true);
    return 2;
}

// --- Jumps ---------------------------------------------------------------------

#define IF(name, cmp)                                                      \
    int name(HANDLER_PARAMS)                                               \
    {                                                                      \
        return InstructionBuilder::BuildIf(HANDLER_ARGS, cmp);             \
    }
#define IF_CMP(name, cmp)                                                  \
    int name(HANDLER_PARAMS)                                               \
    {                                                                      \
        return InstructionBuilder::BuildIfCmp(HANDLER_ARGS, cmp);          \
    }
#define IF_X_NULL(name, cmp)                                               \
    int name(HANDLER_PARAMS)                                               \
    {                                                                      \
        return InstructionBuilder::BuildIfXNull(HANDLER_ARGS, cmp);        \
    }

// Comparison codes: 0 ==, 1 <, 2 >, 5 <=, 6 >=, 7 !=.
IF(IfEqHandler, 0)
IF(IfNeHandler, 7)
IF(IfLtHandler, 1)
IF(IfGeHandler, 6)
IF(IfGtHandler, 2)
IF(IfLeHandler, 5)
IF_CMP(IfICmpEqHandler, 0)
IF_CMP(IfICmpNeHandler, 7)
IF_CMP(IfICmpLtHandler, 1)
IF_CMP(IfICmpGeHandler, 6)
IF_CMP(IfICmpGtHandler, 2)
IF_CMP(IfICmpLeHandler, 5)
IF_CMP(IfACmpEqHandler, 0)
IF_CMP(IfACmpNeHandler, 7)
IF_X_NULL(IfNullHandler, 0)
IF_X_NULL(IfNonNullHandler, 7)

int GotoHandler(HANDLER_PARAMS)
{
    int branch = OpcodeUtil::ReadS16(code, static_cast<long long>(offset) + 1);
    if (!stack.IsEmpty() && statements.count > 0)
        InstructionBuilder::BuildTernaryOpStore(statements, allInstructions, stack, offset, branch, codeMap);
    AppendStatement(statements, allInstructions, new Goto(Opcodes::GOTO, offset, lineNumber, branch), false);
    return 2;
}

int GotoWHandler(HANDLER_PARAMS)
{
    int branch = OpcodeUtil::ReadS32(code, static_cast<long long>(offset) + 1);
    AppendStatement(statements, allInstructions, new Goto(Opcodes::GOTO, offset, lineNumber, branch), false);
    return 4;
}

int JsrHandler(HANDLER_PARAMS)
{
    int branch = OpcodeUtil::ReadS16(code, static_cast<long long>(offset) + 1);
    AppendStatement(statements, allInstructions, new Jsr(Opcodes::JSR, offset, lineNumber, branch), false);
    return 2;
}

int JsrWHandler(HANDLER_PARAMS)
{
    int branch = OpcodeUtil::ReadS32(code, static_cast<long long>(offset) + 1);
    AppendStatement(statements, allInstructions, new Jsr(Opcodes::JSR, offset, lineNumber, branch), false);
    return 4;
}

int RetHandler(HANDLER_PARAMS)
{
    unsigned int slot = OpcodeUtil::ReadU8(code, static_cast<long long>(offset) + 1);
    AppendStatement(statements, allInstructions, new Ret(Opcodes::RET, offset, lineNumber, slot), false);
    return 1;
}

// tableswitch: the table is measured (and refused when malformed) before the
// node and its case array are allocated.
int TableSwitchHandler(HANDLER_PARAMS)
{
    int last = OpcodeUtil::NextTableSwitchOffset(code, offset);
    long long a = OpcodeUtil::SwitchTableStart(offset);
    int defaultOffset = OpcodeUtil::ReadS32(code, a);
    int low = OpcodeUtil::ReadS32(code, a + 4);
    int high = OpcodeUtil::ReadS32(code, a + 8);
    unsigned int count = static_cast<unsigned int>(static_cast<long long>(high) - low + 1);
    stack.NewDepth(1);
    TableSwitch* node =
        new TableSwitch(Opcodes::TABLESWITCH, offset, lineNumber, stack.Peek(0), defaultOffset, low, high, count);
    try {
        for (unsigned int i = 0; i < count; i++)
            node->offsets.items[i] = OpcodeUtil::ReadS32(code, a + 12 + 4LL * i);
    } catch (...) {
        node->key = nullptr;
        delete node;
        throw;
    }
    stack.Drop(1);
    AppendStatement(statements, allInstructions, node, false);
    return last - offset;
}

int LookupSwitchHandler(HANDLER_PARAMS)
{
    int last = OpcodeUtil::NextLookupSwitchOffset(code, offset);
    long long a = OpcodeUtil::SwitchTableStart(offset);
    int defaultOffset = OpcodeUtil::ReadS32(code, a);
    unsigned int count = static_cast<unsigned int>(OpcodeUtil::ReadS32(code, a + 4));
    stack.NewDepth(1);
    LookupSwitch* node =
        new LookupSwitch(Opcodes::LOOKUPSWITCH, offset, lineNumber, stack.Peek(0), defaultOffset, count);
    try {
        for (unsigned int i = 0; i < count; i++) {
            node->keys.items[i] = OpcodeUtil::ReadS32(code, a + 8 + 8LL * i);
            node->offsets.items[i] = OpcodeUtil::ReadS32(code, a + 12 + 8LL * i);
        }
    } catch (...) {
        node->key = nullptr;
        delete node;
        throw;
    }
    stack.Drop(1);
    AppendStatement(statements, allInstructions, node, false);
    return last - offset;
}

// --- Returns, fields, objects ----------------------------------------------------

int ValueReturnHandler(HANDLER_PARAMS)
{
    return Unary(stack, statements, allInstructions, true, true, 0, [&](Instruction* value) {
        return new ReturnInstruction(Opcodes::VALUERETURN, offset, lineNumber, value);
    });
}

int ReturnHandler(HANDLER_PARAMS)
{
    AppendStatement(statements, allInstructions, new Return(Opcodes::RETURN, offset, lineNumber), false);
    return 0;
}

int GetStaticHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    PushValue(stack, allInstructions, new GetStatic(Opcodes::GETSTATIC, offset, lineNumber, index), 1, false);
    return 2;
}

int PutStaticHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    return Unary(stack, statements, allInstructions, true, true, 2, [&](Instruction* value) {
        return new PutStatic(Opcodes::PUTSTATIC, offset, lineNumber, index, value);
    });
}

int GetFieldHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    return Unary(stack, statements, allInstructions, false, false, 2, [&](Instruction* object) {
        return new GetField(Opcodes::GETFIELD, offset, lineNumber, index, object);
    });
}

int PutFieldHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    return Binary(stack, statements, allInstructions, true, true, 2, [&](Instruction* object, Instruction* value) {
        return new PutField(Opcodes::PUTFIELD, offset, lineNumber, index, object, value);
    });
}

// Invokes: as many arguments as the method reference's cached parameter
// descriptors (one node each, whatever its size), then the receiver.
int Invoke(ClassFile* classFile, PtrList<Instruction>& statements, List<Instruction*>& allInstructions,
           OperandStack& stack, const Array<unsigned char>& code, int offset, unsigned short lineNumber,
           unsigned int opcode)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    ConstantMethodref* reference = classFile->constants.GetConstantMethodref(index);
    unsigned int argumentCount = static_cast<unsigned int>(reference->parameterSignatures.size());
    bool hasReceiver = opcode != Opcodes::INVOKESTATIC;
    unsigned int popped = argumentCount + (hasReceiver ? 1 : 0);
    unsigned int depth = stack.NewDepth(popped);

    InvokeInstruction* node;
    // The node with a receiver, which stays on the stack until the arguments
    // are taken.
    InvokeNoStaticInstruction* withReceiver = nullptr;
    Instruction* receiver = hasReceiver ? stack.Peek(argumentCount) : nullptr;
    switch (opcode) {
    case Opcodes::INVOKEVIRTUAL:
        node = withReceiver = new Invokevirtual(Opcodes::INVOKEVIRTUAL, offset, lineNumber, index, receiver);
        break;
    case Opcodes::INVOKESPECIAL:
        node = withReceiver = new Invokespecial(Opcodes::INVOKESPECIAL, offset, lineNumber, index, receiver);
        break;
    case Opcodes::INVOKEINTERFACE:
        node = withReceiver = new Invokeinterface(Opcodes::INVOKEINTERFACE, offset, lineNumber, index, receiver);
        break;
    default:
        node = new Invokestatic(Opcodes::INVOKESTATIC, offset, lineNumber, index);
        break;
    }
    try {
        node->args.SetCapacity(argumentCount);
    } catch (...) {
        if (withReceiver != nullptr)
            withReceiver->objectref = nullptr;
        delete node;
        throw;
    }
    // The first argument lies deepest; the last popped is the first.
    for (unsigned int i = argumentCount; i-- > 0;)
        node->args.Add(stack.Peek(i));
    stack.Drop(popped);

    if (reference->returnedSignature == wxT("V"))
        AppendStatement(statements, allInstructions, node, true);
    else
        PushValue(stack, allInstructions, node, depth, true);
    return opcode == Opcodes::INVOKEINTERFACE ? 4 : 2;
}

template <unsigned int InvokeOpcode>
int InvokeHandler(HANDLER_PARAMS)
{
    return Invoke(classFile, statements, allInstructions, stack, code, offset, lineNumber, InvokeOpcode);
}

constexpr InstructionBuilder::OpcodeHandler InvokeVirtualHandler = InvokeHandler<Opcodes::INVOKEVIRTUAL>;
constexpr InstructionBuilder::OpcodeHandler InvokeSpecialHandler = InvokeHandler<Opcodes::INVOKESPECIAL>;
constexpr InstructionBuilder::OpcodeHandler InvokeStaticHandler = InvokeHandler<Opcodes::INVOKESTATIC>;
constexpr InstructionBuilder::OpcodeHandler InvokeInterfaceHandler = InvokeHandler<Opcodes::INVOKEINTERFACE>;

int NewHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    PushValue(stack, allInstructions, new New(Opcodes::NEW, offset, lineNumber, index), 1, true);
    return 2;
}

int NewArrayHandler(HANDLER_PARAMS)
{
    unsigned char type = static_cast<unsigned char>(OpcodeUtil::ReadU8(code, static_cast<long long>(offset) + 1));
    return Unary(stack, statements, allInstructions, false, false, 1, [&](Instruction* length) {
        return new NewArray(Opcodes::NEWARRAY, offset, lineNumber, type, length);
    });
}

int ANewArrayHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    return Unary(stack, statements, allInstructions, false, true, 2, [&](Instruction* length) {
        return new ANewArray(Opcodes::ANEWARRAY, offset, lineNumber, index, length);
    });
}

int ArrayLengthHandler(HANDLER_PARAMS)
{
    return Unary(stack, statements, allInstructions, false, false, 0, [&](Instruction* array) {
        return new ArrayLength(Opcodes::ARRAYLENGTH, offset, lineNumber, array);
    });
}

int AThrowHandler(HANDLER_PARAMS)
{
    return Unary(stack, statements, allInstructions, true, false, 0, [&](Instruction* value) {
        return new AThrow(Opcodes::ATHROW, offset, lineNumber, value);
    });
}

int CheckCastHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    return Unary(stack, statements, allInstructions, false, false, 2, [&](Instruction* object) {
        return new CheckCast(Opcodes::CHECKCAST, offset, lineNumber, index, object);
    });
}

int InstanceOfHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    return Unary(stack, statements, allInstructions, false, false, 2, [&](Instruction* object) {
        return new InstanceOf(Opcodes::INSTANCEOF, offset, lineNumber, index, object);
    });
}

int MonitorEnterHandler(HANDLER_PARAMS)
{
    return Unary(stack, statements, allInstructions, true, true, 0, [&](Instruction* object) {
        return new MonitorEnter(Opcodes::MONITORENTER, offset, lineNumber, object);
    });
}

int MonitorExitHandler(HANDLER_PARAMS)
{
    return Unary(stack, statements, allInstructions, true, true, 0, [&](Instruction* object) {
        return new MonitorExit(Opcodes::MONITOREXIT, offset, lineNumber, object);
    });
}

// wide: the instruction at offset + 1 with a 16-bit slot at offset + 2. The
// nodes carry the offset of the wide byte; no increment fusion here.
int WideHandler(HANDLER_PARAMS)
{
    unsigned int widened = OpcodeUtil::ReadU8(code, static_cast<long long>(offset) + 1);
    switch (widened) {
    case Opcodes::ILOAD:
    case Opcodes::LLOAD:
    case Opcodes::FLOAD:
    case Opcodes::DLOAD: {
        unsigned int slot = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 2);
        static const wxString* const signatures[] = {&SIGNATURE_I, &SIGNATURE_J, &SIGNATURE_F, &SIGNATURE_D};
        // An int-like local is typed by its variable (a boolean, a char), as
        // the narrow form types it.
        Instruction* load = widened == Opcodes::ILOAD
                                ? static_cast<Instruction*>(new ILoad(Opcodes::ILOAD, offset, lineNumber, slot))
                                : new LoadInstruction(Opcodes::LOAD, offset, lineNumber, slot,
                                                      *signatures[widened - Opcodes::ILOAD]);
        PushValue(stack, allInstructions, load, 1, true);
        return 3;
    }
    case Opcodes::ALOAD: {
        unsigned int slot = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 2);
        PushValue(stack, allInstructions, new ALoad(Opcodes::ALOAD, offset, lineNumber, slot), 1, true);
        return 3;
    }
    case Opcodes::ISTORE:
    case Opcodes::LSTORE:
    case Opcodes::FSTORE:
    case Opcodes::DSTORE: {
        unsigned int slot = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 2);
        static const wxString* const signatures[] = {&SIGNATURE_I, &SIGNATURE_J, &SIGNATURE_F, &SIGNATURE_D};
        const wxString& signature = *signatures[widened - Opcodes::ISTORE];
        return Unary(stack, statements, allInstructions, true, true, 3, [&](Instruction* value) -> Instruction* {
            if (widened == Opcodes::ISTORE)
                return new IStore(Opcodes::ISTORE, offset, lineNumber, slot, value);
            return new StoreInstruction(Opcodes::STORE, offset, lineNumber, slot, signature, value);
        });
    }
    case Opcodes::ASTORE: {
        unsigned int slot = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 2);
        return Unary(stack, statements, allInstructions, true, true, 3, [&](Instruction* value) {
            return new AStore(Opcodes::ASTORE, offset, lineNumber, slot, value);
        });
    }
    case Opcodes::IINC: {
        unsigned int slot = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 2);
        int count = OpcodeUtil::ReadS16(code, static_cast<long long>(offset) + 4);
        AppendStatement(statements, allInstructions, new IInc(Opcodes::IINC, offset, lineNumber, slot, count), true);
        return 5;
    }
    case Opcodes::RET: {
        unsigned int slot = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 2);
        AppendStatement(statements, allInstructions, new Ret(Opcodes::RET, offset, lineNumber, slot), false);
        return 3;
    }
    default:
        return 3;
    }
}

// multianewarray: d dimensions, the last dimension (popped first) at 0.
int MultiANewArrayHandler(HANDLER_PARAMS)
{
    unsigned int index = OpcodeUtil::ReadU16(code, static_cast<long long>(offset) + 1);
    unsigned int dimensions = OpcodeUtil::ReadU8(code, static_cast<long long>(offset) + 3);
    unsigned int depth = stack.NewDepth(dimensions);
    MultiANewArray* node = new MultiANewArray(Opcodes::MULTIANEWARRAY, offset, lineNumber, index);
    try {
        node->dimensions.SetSize(dimensions);
    } catch (...) {
        delete node;
        throw;
    }
    for (unsigned int i = 0; i < dimensions; i++)
        node->dimensions.items[i] = stack.Peek(i);
    stack.Drop(dimensions);
    PushValue(stack, allInstructions, node, depth, true);
    return 3;
}

} // namespace

// --- Families -------------------------------------------------------------------

int InstructionBuilder::BuildBinaryOperator(HANDLER_PARAMS, unsigned char priority, const wxString& signature,
                                            const wxString& operatorText)
{
    return Binary(stack, statements, allInstructions, false, true, 0, [&](Instruction* value1, Instruction* value2) {
        return new BinaryOperatorInstruction(offset, lineNumber, priority, signature, operatorText, value1, value2);
    });
}

int InstructionBuilder::BuildIntLogicalOperator(HANDLER_PARAMS, unsigned char priority, const wxString& operatorText)
{
    return Binary(stack, statements, allInstructions, false, true, 0, [&](Instruction* value1, Instruction* value2) {
        return new IBinaryOperatorInstruction(Opcodes::BINARYOPERATOR, offset, lineNumber, priority, operatorText,
                                              value1, value2);
    });
}

int InstructionBuilder::BuildUnaryOperator(HANDLER_PARAMS, const wxString& signature)
{
    return Unary(stack, statements, allInstructions, false, false, 0, [&](Instruction* value) {
        return new UnaryOperatorInstruction(offset, lineNumber, signature, value);
    });
}

int InstructionBuilder::BuildConvert(HANDLER_PARAMS, const wxString& signature)
{
    return Unary(stack, statements, allInstructions, false, false, 0, [&](Instruction* value) {
        return new ConvertInstruction(Opcodes::CONVERT, offset, lineNumber, value, signature);
    });
}

int InstructionBuilder::BuildWideningConvert(HANDLER_PARAMS, const wxString& signature)
{
    return Unary(stack, statements, allInstructions, false, false, 0, [&](Instruction* value) {
        return new ConvertInstruction(Opcodes::WIDENINGCONVERT, offset, lineNumber, value, signature);
    });
}

int InstructionBuilder::BuildArrayLoad(HANDLER_PARAMS, const wxString& signature)
{
    return Binary(stack, statements, allInstructions, false, true, 0, [&](Instruction* array, Instruction* index) {
        return new ArrayLoadInstruction(Opcodes::ARRAYLOAD, offset, lineNumber, array, index, signature);
    });
}

int InstructionBuilder::BuildArrayStore(HANDLER_PARAMS, const wxString& signature)
{
    RaiseInitializerCopy(stack);
    return Reduce(stack, statements, allInstructions, 3, true, true, 0, [&]() {
        return new ArrayStoreInstruction(Opcodes::ARRAYSTORE, offset, lineNumber, stack.Peek(2), stack.Peek(1),
                                         stack.Peek(0), signature);
    });
}

int InstructionBuilder::BuildIf(HANDLER_PARAMS, unsigned char cmp)
{
    int branch = OpcodeUtil::ReadS16(code, static_cast<long long>(offset) + 1);
    return Unary(stack, statements, allInstructions, true, false, 2, [&](Instruction* value) {
        return new IfInstruction(Opcodes::IF, offset, lineNumber, branch, cmp, value);
    });
}

int InstructionBuilder::BuildIfCmp(HANDLER_PARAMS, unsigned char cmp)
{
    int branch = OpcodeUtil::ReadS16(code, static_cast<long long>(offset) + 1);
    return Binary(stack, statements, allInstructions, true, true, 2, [&](Instruction* value1, Instruction* value2) {
        return new IfCmp(Opcodes::IFCMP, offset, lineNumber, branch, cmp, value1, value2);
    });
}

// ifnull and ifnonnull. When a duplicated value stays on the stack and the
// code that follows discards or returns it, the other side of the jump needs
// the value too: a further load of it is pushed.
int InstructionBuilder::BuildIfXNull(HANDLER_PARAMS, unsigned char cmp)
{
    int branch = OpcodeUtil::ReadS16(code, static_cast<long long>(offset) + 1);
    stack.NewDepth(1);
    Instruction* value = stack.Peek(0);

    DupLoad* below = nullptr;
    unsigned int belowDepth = 0;
    if (stack.Count() > 1 && stack.Peek(1)->opcode == Opcodes::DUPLOAD) {
        long long next = static_cast<long long>(offset) + 3;
        if (next < static_cast<long long>(code.size)
            && (code.items[next] == Opcodes::POP || code.items[next] == Opcodes::ARETURN)) {
            below = As<DupLoad>(stack.Peek(1));
            belowDepth = stack.DepthOf(1);
        }
    }

    std::unique_ptr<IfInstruction> node(new IfInstruction(Opcodes::IFXNULL, offset, lineNumber, branch, cmp, value));
    DupLoad* copy = nullptr;
    if (below != nullptr) {
        try {
            copy = new DupLoad(below->opcode, below->offset, below->lineNumber, below->dupStore);
        } catch (...) {
            node->value = nullptr;
            throw;
        }
    }
    stack.Drop(1);
    AppendStatement(statements, allInstructions, node.release(), false);
    if (copy != nullptr)
        stack.Push(copy, belowDepth);
    return 2;
}

void InstructionBuilder::BuildTernaryOpStore(PtrList<Instruction>& statements, List<Instruction*>& allInstructions,
                                             OperandStack& stack, int offset, int branch, CodeMap& codeMap)
{
    // Whether any statement so far is a conditional jump. Statements are
    // only ever appended during the build, so the search goes on from where
    // the previous one stopped.
    for (unsigned int i = codeMap.searchedStatements; i < statements.count && !codeMap.hasConditionalBranch; i++) {
        unsigned short opcode = statements.items[i]->opcode;
        if (opcode == Opcodes::IF || opcode == Opcodes::IFCMP || opcode == Opcodes::IFXNULL)
            codeMap.hasConditionalBranch = true;
    }
    codeMap.searchedStatements = statements.count;
    if (!codeMap.hasConditionalBranch)
        return;

    int secondValueOffset = codeMap.LastValueOffset(offset, static_cast<long long>(offset) + branch);
    stack.NewDepth(1);
    Instruction* value = stack.Peek(0);
    Instruction* node =
        new TernaryOpStore(Opcodes::TERNARYOPSTORE, value->offset, value->lineNumber, value, secondValueOffset);
    stack.Drop(1);
    AppendStatement(statements, allInstructions, node, true);
}

// --- The table ---------------------------------------------------------------------

const InstructionBuilder::OpcodeHandler InstructionBuilder::OpcodeHandlers[256] = {
    // 0
    Nop, AConstNullHandler, IConstHandler, IConstHandler, IConstHandler, IConstHandler, IConstHandler,
    IConstHandler, IConstHandler, LConstHandler, LConstHandler, FConstHandler, FConstHandler, FConstHandler,
    DConstHandler, DConstHandler,
    // 16
    BIPushHandler, SIPushHandler, LdcHandler, LdcWHandler, Ldc2WHandler,
    // 21: iload, lload, fload, dload, aload
    ILoadHandler, LLoadHandler, FLoadHandler, DLoadHandler, ALoadHandler,
    // 26: xload_0 .. xload_3
    ILoadHandler, ILoadHandler, ILoadHandler, ILoadHandler, LLoadHandler, LLoadHandler, LLoadHandler, LLoadHandler,
    FLoadHandler, FLoadHandler, FLoadHandler, FLoadHandler, DLoadHandler, DLoadHandler, DLoadHandler, DLoadHandler,
    ALoadHandler, ALoadHandler, ALoadHandler, ALoadHandler,
    // 46: array loads
    IALoadHandler, LALoadHandler, FALoadHandler, DALoadHandler, AALoadHandler, BALoadHandler, CALoadHandler,
    SALoadHandler,
    // 54: istore, lstore, fstore, dstore, astore
    IStoreHandler, LStoreHandler, FStoreHandler, DStoreHandler, AStoreHandler,
    // 59: xstore_0 .. xstore_3
    IStoreHandler, IStoreHandler, IStoreHandler, IStoreHandler, LStoreHandler, LStoreHandler, LStoreHandler,
    LStoreHandler, FStoreHandler, FStoreHandler, FStoreHandler, FStoreHandler, DStoreHandler, DStoreHandler,
    DStoreHandler, DStoreHandler, AStoreHandler, AStoreHandler, AStoreHandler, AStoreHandler,
    // 79: array stores
    IAStoreHandler, LAStoreHandler, FAStoreHandler, DAStoreHandler, AAStoreHandler, BAStoreHandler, CAStoreHandler,
    SAStoreHandler,
    // 87: pop, pop2, dup family, swap
    PopHandler, PopHandler, DupHandler, DupX1Handler, DupX2Handler, Dup2Handler, Dup2X1Handler, Dup2X2Handler,
    SwapHandler,
    // 96: arithmetic
    IAddHandler, LAddHandler, FAddHandler, DAddHandler, ISubHandler, LSubHandler, FSubHandler, DSubHandler,
    IMulHandler, LMulHandler, FMulHandler, DMulHandler, IDivHandler, LDivHandler, FDivHandler, DDivHandler,
    IRemHandler, LRemHandler, FRemHandler, DRemHandler, INegHandler, LNegHandler, FNegHandler, DNegHandler,
    // 120: shifts and logic
    IShlHandler, LShlHandler, IShrHandler, LShrHandler, IUShrHandler, LUShrHandler, IAndHandler, LAndHandler,
    IOrHandler, LOrHandler, IXorHandler, LXorHandler,
    // 132: iinc
    IIncHandler,
    // 133: conversions
    I2LHandler, I2FHandler, I2DHandler, L2IHandler, L2FHandler, L2DHandler, F2IHandler, F2LHandler, F2DHandler,
    D2IHandler, D2LHandler, D2FHandler, I2BHandler, I2CHandler, I2SHandler,
    // 148: comparisons
    CompareHandler, CompareHandler, CompareHandler, CompareHandler, CompareHandler,
    // 153: conditional jumps
    IfEqHandler, IfNeHandler, IfLtHandler, IfGeHandler, IfGtHandler, IfLeHandler, IfICmpEqHandler, IfICmpNeHandler,
    IfICmpLtHandler, IfICmpGeHandler, IfICmpGtHandler, IfICmpLeHandler, IfACmpEqHandler, IfACmpNeHandler,
    // 167: goto, jsr, ret, tableswitch, lookupswitch
    GotoHandler, JsrHandler, RetHandler, TableSwitchHandler, LookupSwitchHandler,
    // 172: returns
    ValueReturnHandler, ValueReturnHandler, ValueReturnHandler, ValueReturnHandler, ValueReturnHandler,
    ReturnHandler,
    // 178: fields
    GetStaticHandler, PutStaticHandler, GetFieldHandler, PutFieldHandler,
    // 182: invokes, 186 (none)
    InvokeVirtualHandler, InvokeSpecialHandler, InvokeStaticHandler, InvokeInterfaceHandler, nullptr,
    // 187: objects and arrays
    NewHandler, NewArrayHandler, ANewArrayHandler, ArrayLengthHandler, AThrowHandler, CheckCastHandler,
    InstanceOfHandler, MonitorEnterHandler, MonitorExitHandler, WideHandler, MultiANewArrayHandler,
    // 198: ifnull, ifnonnull, goto_w, jsr_w
    IfNullHandler, IfNonNullHandler, GotoWHandler, JsrWHandler,
    // 202 .. 255: none (the rest of the table is null)
};
