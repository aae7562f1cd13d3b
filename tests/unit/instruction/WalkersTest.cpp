/*
 * Tests for the walks that search, copy and rewrite instruction trees: lookup by offset and by
 * opcode, copying of simple expressions, the checked cast As, and visitors that replace dup loads,
 * swap out a child at an offset, count dup loads and find local variable uses. Each test builds
 * small trees with the support builders and holds them in Owned. Expected null results and thrown
 * messages show which slots of a node each walk enters and which nodes it treats as leaves. The
 * depth tests build chains one node over the bound to check that every walk throws "Instruction
 * tree too deep" instead of recursing on. They also build chains under the bound to check that
 * every walk finishes on a small stack.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <vector>

#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/DupLoadCountingVisitor.h"
#include "core/instruction/DupLoadReplacingVisitor.h"
#include "core/instruction/InstructionUtil.h"
#include "core/instruction/LocalVariableUseVisitor.h"
#include "core/instruction/OffsetReplacingVisitor.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastTry.h"
#include "core/util/Exception.h"
#include "support/instruction/Nodes.h"
#include "support/util/Outcome.h"
#include "support/util/SmallStack.h"

namespace {

Instruction* GetStaticAt(int offset, unsigned int index = 3)
{
    return new GetStatic(Opcodes::GETSTATIC, offset, 1, index);
}

// A chain of negations `depth` nodes deep over an int load.
Instruction* NegationChain(unsigned int depth)
{
    // The load is the bottom node and the loop adds depth - 1 negations, so the chain is exactly
    // depth nodes deep; for example, depth 3 gives neg(neg(load)).
    Instruction* node = ILoadOf(1, At(0));
    for (unsigned int i = 1; i < depth; i++)
        node = new UnaryOperatorInstruction(static_cast<int>(i), 1, wxT("I"), node);
    return node;
}

// --- FindInstructionAtOffset ------------------------------------------------

TEST(FindInstructionAtOffsetTest, PreOrderWithItsOwnLeaves)
{
    // istore@10 (add@8 (iload@2, iconst@6))
    Owned store(IStoreOf(1, Add(ILoadOf(1, At(2)), IntConst(6, At(6)), At(8)), At(10)));
    // The search is pre-order, so the root at 10 is returned before any child is tried.
    EXPECT_EQ(store.get(), FindInstructionAtOffset(store.get(), 10));
    Instruction* add = As<StoreInstruction>(store.get())->valueref;
    EXPECT_EQ(add, FindInstructionAtOffset(store.get(), 8));
    EXPECT_EQ(As<BinaryOperatorInstruction>(add)->value2, FindInstructionAtOffset(store.get(), 6));
    // No node sits at offset 7, so the result is null. A null root also yields null instead of
    // throwing.
    EXPECT_EQ(nullptr, FindInstructionAtOffset(store.get(), 7));
    EXPECT_EQ(nullptr, FindInstructionAtOffset(nullptr, 0));

    // A parent and a child at one offset: the parent comes first.
    Owned same(ReturnOf(ILoadOf(1, At(4)), At(4)));
    // The return and its load share offset 4. The return wins because a node is checked before its
    // children.
    EXPECT_EQ(same.get(), FindInstructionAtOffset(same.get(), 4));

    // Arguments are searched from the last.
    Owned call(StaticCall(5, {ILoadOf(1, At(3)), ILoadOf(2, At(3))}, At(9)));
    // Both arguments sit at offset 3. Argument 1 is returned, which shows the list is walked from
    // its end.
    EXPECT_EQ(As<InvokeInstruction>(call.get())->args.Get(1), FindInstructionAtOffset(call.get(), 3));
}

TEST(FindInstructionAtOffsetTest, NodesItDoesNotEnter)
{
    // Array store: only the array reference is searched.
    Owned store(new AAStore(20, 1, ALoadOf(1, At(12)), IntConst(0, At(14)), ALoadOf(2, At(16))));
    EXPECT_NE(nullptr, FindInstructionAtOffset(store.get(), 12));
    // Offsets 14 and 16 are the index and the value. They are present in the tree, so the null
    // results show the walk never looks at them.
    EXPECT_EQ(nullptr, FindInstructionAtOffset(store.get(), 14));
    EXPECT_EQ(nullptr, FindInstructionAtOffset(store.get(), 16));

    // Array loads and conditional expressions are leaves.
    Owned load(new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 30, 1, ALoadOf(1, At(28)), IntConst(0, At(29)), wxT("I")));
    EXPECT_EQ(load.get(), FindInstructionAtOffset(load.get(), 30));
    // The array load itself matches at 30, but its array operand at 28 is not found, because the
    // walk does not descend into it.
    EXPECT_EQ(nullptr, FindInstructionAtOffset(load.get(), 28));
    Owned ternary(new TernaryOperator(Opcodes::TERNARYOPERATOR, 9, 1, IfZero(CMP_EQ, ILoadOf(1, At(1)), At(2), 10),
                                      IntConst(1, At(3)), IntConst(2, At(4))));
    // The first value at offset 3 is not found, so the conditional expression is not entered.
    EXPECT_EQ(nullptr, FindInstructionAtOffset(ternary.get(), 3));

    // Structured statements are leaves.
    FastTestList* ifThen = new FastTestList(Opcodes::IFTHEN, 40, 1, 1, IfZero(CMP_EQ, ILoadOf(1, At(33)), At(34), 10));
    ifThen->instructions.Add(ReturnOf(IntConst(1, At(35)), At(36)));
    Owned statement(ifThen);
    // Neither the if's test at 34 nor the return at 36 in its body is found: the structured
    // statement is neither entered through its test nor through its list.
    EXPECT_EQ(nullptr, FindInstructionAtOffset(statement.get(), 34));
    EXPECT_EQ(nullptr, FindInstructionAtOffset(statement.get(), 36));
}

// --- FindInstructionWithOpcode -----------------------------------------------

TEST(FindInstructionWithOpcodeTest, DepthFirstNodeItselfFirst)
{
    // An istore over an add whose value1 and value2 are both GETSTATIC, at offsets 1 and 2.
    Owned store(IStoreOf(1, Add(GetStaticAt(1), GetStaticAt(2))));
    // The root is checked against the opcode before any operand is searched.
    EXPECT_EQ(store.get(), FindInstructionWithOpcode(store.get(), Opcodes::ISTORE));
    Instruction* found = FindInstructionWithOpcode(store.get(), Opcodes::GETSTATIC);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(1, found->offset);  // value1 before value2
    EXPECT_EQ(nullptr, FindInstructionWithOpcode(store.get(), Opcodes::NEW));
    // The cast picks the single-node overload over the list one; a null root gives null.
    EXPECT_EQ(nullptr, FindInstructionWithOpcode(static_cast<Instruction*>(nullptr), Opcodes::NEW));
}

TEST(FindInstructionWithOpcodeTest, OperandsItSkips)
{
    // Array stores: the array reference only; array loads and asserts: nothing.
    Owned store(new AAStore(20, 1, ALoadOf(1), GetStaticAt(1), GetStaticAt(2)));
    // The two GETSTATIC nodes are the index and the value; only the array reference, an aload, is
    // searched.
    EXPECT_EQ(nullptr, FindInstructionWithOpcode(store.get(), Opcodes::GETSTATIC));
    Owned load(new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 3, 1, GetStaticAt(1), IntConst(0), wxT("I")));
    EXPECT_EQ(nullptr, FindInstructionWithOpcode(load.get(), Opcodes::GETSTATIC));
    // The GETSTATIC sits in the assert's test, and asserts are not entered at all.
    Owned assertion(new AssertInstruction(Opcodes::ASSERT, 3, 1, IfZero(CMP_EQ, GetStaticAt(1), At(0), 10), nullptr));
    EXPECT_EQ(nullptr, FindInstructionWithOpcode(assertion.get(), Opcodes::GETSTATIC));
    // A conditional expression: its two values, not its test.
    Owned ternary(new TernaryOperator(Opcodes::TERNARYOPERATOR, 9, 1, IfZero(CMP_EQ, GetStaticAt(1), At(0), 10),
                                      IntConst(1), IntConst(2)));
    EXPECT_EQ(nullptr, FindInstructionWithOpcode(ternary.get(), Opcodes::GETSTATIC));
    // ICONST is found in a value, while the GETSTATIC in the test is not.
    EXPECT_NE(nullptr, FindInstructionWithOpcode(ternary.get(), Opcodes::ICONST));
}

TEST(FindInstructionWithOpcodeTest, MissingOperands)
{
    // A missing required operand is an error...
    Owned store(IStoreOf(1, nullptr));
    // The istore's value is required, so a null there throws instead of ending the search.
    EXPECT_EQ("Null instruction",
              CaptureOutcome([&] { FindInstructionWithOpcode(store.get(), Opcodes::NEW); }).Thrown());
    Owned call(StaticCall(1, {IntConst(1)}));
    // Adding a null to the argument list after construction puts a null in a required slot, and
    // the walk throws the same message.
    As<InvokeInstruction>(call.get())->args.Add(nullptr);
    EXPECT_EQ("Null instruction",
              CaptureOutcome([&] { FindInstructionWithOpcode(call.get(), Opcodes::NEW); }).Thrown());

    // ...the optional ones are not: absent test, wrapped instruction, finally.
    FastTestList* loop = new FastTestList(Opcodes::WHILE, 9, 1, 1, nullptr);
    loop->instructions.Add(ReturnOf(GetStaticAt(4)));
    Owned whileLoop(loop);
    EXPECT_NE(nullptr, FindInstructionWithOpcode(whileLoop.get(), Opcodes::GETSTATIC));
    // A break wrapping nothing and a declaration with no store are walked without throwing and
    // simply match nothing.
    Owned breakStatement(new FastInstruction(Opcodes::BREAK, 3, 0, nullptr));
    EXPECT_EQ(nullptr, FindInstructionWithOpcode(breakStatement.get(), Opcodes::GETSTATIC));
    Owned declaration(new FastDeclaration(Opcodes::DECLARATION, 3, 0, 1, nullptr));
    EXPECT_EQ(nullptr, FindInstructionWithOpcode(declaration.get(), Opcodes::GETSTATIC));
    // A for with test, initialiser and update all null is accepted.
    FastFor* forLoop = new FastFor(Opcodes::FOR, 9, 1, 1, nullptr, nullptr, nullptr);
    Owned owner(forLoop);
    EXPECT_EQ(nullptr, FindInstructionWithOpcode(owner.get(), Opcodes::GETSTATIC));
    // A try with an empty body, no catches and no finally gives null rather than an error.
    Owned tryStatement(new FastTry(Opcodes::TRY, 9, 1, 1));
    EXPECT_EQ(nullptr, FindInstructionWithOpcode(tryStatement.get(), Opcodes::GETSTATIC));
}

TEST(FindInstructionWithOpcodeTest, TrySearchesBodyCatchesThenFinally)
{
    // The body is empty at first. The two catches and the finally each return a GETSTATIC, at 11,
    // 21 and 31, so the found offset tells which part was searched first.
    FastTry* tryStatement = new FastTry(Opcodes::TRY, 50, 1, 1);
    Owned owner(tryStatement);
    FastCatch* first = new FastCatch(10, 8, 5, 2, 20);
    first->instructions.Add(ReturnOf(GetStaticAt(11)));
    FastCatch* second = new FastCatch(20, 18, 6, 2, 30);
    second->instructions.Add(ReturnOf(GetStaticAt(21)));
    tryStatement->catches.Add(first);
    tryStatement->catches.Add(second);
    PtrList<Instruction> finallyBody;
    finallyBody.Add(ReturnOf(GetStaticAt(31)));
    tryStatement->SetFinallyInstructions(finallyBody);

    Instruction* found = FindInstructionWithOpcode(owner.get(), Opcodes::GETSTATIC);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(21, found->offset);  // the last catch, before the finally body

    // Once the body holds a GETSTATIC at 1, that one is returned, so the body is searched ahead of
    // every catch.
    tryStatement->instructions.Add(ReturnOf(GetStaticAt(1)));
    EXPECT_EQ(1, FindInstructionWithOpcode(owner.get(), Opcodes::GETSTATIC)->offset);
}

// A try-with-resources header holds expressions too: the walks reach them.
TEST(FindInstructionWithOpcodeTest, TrySearchesItsResources)
{
    FastTry* tryStatement = new FastTry(Opcodes::TRY, 50, 1, 1);
    Owned owner(tryStatement);
    // The try's body, catches and finally are all empty. The GETSTATIC at 41 can only be reached
    // as the value of the resource's astore.
    tryStatement->resources.Add(new AStore(Opcodes::ASTORE, 40, 1, 2, GetStaticAt(41)));
    Instruction* found = FindInstructionWithOpcode(owner.get(), Opcodes::GETSTATIC);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(41, found->offset);
}

TEST(FindInstructionWithOpcodeTest, ListFormSearchesFromTheLast)
{
    PtrList<Instruction> list;
    // GETSTATIC appears in the first and third returns, at offsets 1 and 3.
    Fill(list, {ReturnOf(GetStaticAt(1)), ReturnOf(IntConst(0)), ReturnOf(GetStaticAt(3))});
    // Offset 3 shows the list form starts from the last element.
    EXPECT_EQ(3, FindInstructionWithOpcode(list, Opcodes::GETSTATIC)->offset);
    EXPECT_EQ(nullptr, FindInstructionWithOpcode(list, Opcodes::NEW));
}

// --- CloneSimpleInstruction --------------------------------------------------

TEST(CloneSimpleInstructionTest, CopiesSimpleExpressions)
{
    struct Row {
        Instruction* node;
        unsigned short opcode;  // 0: no copy
    };
    // Each row's node goes into Owned at the top of the loop, so every row is freed whether or not
    // a copy is made.
    const Row rows[] = {
        {new BIPush(Opcodes::BIPUSH, 4, 7, 100), Opcodes::BIPUSH},
        {new SIPush(Opcodes::SIPUSH, 4, 7, 300), Opcodes::SIPUSH},
        {new ILoad(Opcodes::ILOAD, 4, 7, 3), Opcodes::ILOAD},
        {new ALoad(Opcodes::ALOAD, 4, 7, 3), Opcodes::ALOAD},
        {new GetStatic(Opcodes::GETSTATIC, 4, 7, 9), Opcodes::GETSTATIC},
        {new GetStatic(Opcodes::OUTERCLASSTHIS, 4, 7, 9), Opcodes::OUTERCLASSTHIS},
        {new GetField(Opcodes::GETFIELD, 4, 7, 9, ALoadOf(0, At(2))), Opcodes::GETFIELD},
        {new CheckCast(Opcodes::CHECKCAST, 4, 7, 9, new GetField(Opcodes::GETFIELD, 3, 7, 8, ALoadOf(0, At(2)))),
         Opcodes::CHECKCAST},
        // Not simple: nothing copied.
        {new IConst(Opcodes::ICONST, 4, 7, 1), 0},
        {StaticCall(2, {}), 0},
        {new LoadInstruction(Opcodes::LOAD, 4, 7, 2, wxT("J")), 0},
        // A receiver that cannot be copied: no half-made copy.
        {new GetField(Opcodes::GETFIELD, 4, 7, 9, StaticCall(2, {})), 0},
        {new GetField(Opcodes::GETFIELD, 4, 7, 9, nullptr), 0},
        {new CheckCast(Opcodes::CHECKCAST, 4, 7, 9, IntConst(1)), 0},
    };
    for (const Row& row : rows) {
        Owned original(row.node);
        SCOPED_TRACE(original->opcode);
        // Non-simple nodes give null rather than throwing, which is what the rows with opcode 0
        // check.
        Owned copy(CloneSimpleInstruction(original.get()));
        if (row.opcode == 0) {
            EXPECT_EQ(nullptr, copy.get());
            continue;
        }
        ASSERT_NE(nullptr, copy.get());
        // A copy is a new node with the same opcode, offset and line number as its original.
        EXPECT_NE(original.get(), copy.get());
        EXPECT_EQ(row.opcode, copy->opcode);
        EXPECT_EQ(original->offset, copy->offset);
        EXPECT_EQ(original->lineNumber, copy->lineNumber);
        switch (row.opcode) {
        case Opcodes::BIPUSH:
        case Opcodes::SIPUSH:
            // BIPUSH and SIPUSH nodes are read through As<IConst>, which throws unless the node's
            // class is IConst or below it.
            EXPECT_EQ(As<IConst>(original.get())->value, As<IConst>(copy.get())->value);
            EXPECT_EQ(As<IConst>(original.get())->signature, As<IConst>(copy.get())->signature);
            break;
        case Opcodes::GETFIELD:
        case Opcodes::CHECKCAST: {
            IndexInstruction* a = As<IndexInstruction>(original.get());
            IndexInstruction* b = As<IndexInstruction>(copy.get());
            EXPECT_EQ(a->index, b->index);
            // GetField and CheckCast keep their receiver in separate fields, so each is read
            // through its own class.
            Instruction* ra = row.opcode == Opcodes::GETFIELD ? As<GetField>(a)->objectref
                                                              : As<CheckCast>(a)->objectref;
            Instruction* rb = row.opcode == Opcodes::GETFIELD ? As<GetField>(b)->objectref
                                                              : As<CheckCast>(b)->objectref;
            ASSERT_NE(nullptr, rb);
            EXPECT_NE(ra, rb);  // a deep copy
            EXPECT_EQ(ra->opcode, rb->opcode);
            break;
        }
        default:
            EXPECT_EQ(As<IndexInstruction>(original.get())->index,
                      As<IndexInstruction>(copy.get())->index);
            break;
        }
    }
}

TEST(CloneSimpleInstructionTest, WideLoadCopyGetsAnEmptySignature)
{
    // An ILOAD whose index is 300, built as a plain LoadInstruction with signature I.
    Owned wide(new LoadInstruction(Opcodes::ILOAD, 4, 7, 300, wxT("I")));
    Owned copy(CloneSimpleInstruction(wide.get()));
    ASSERT_NE(nullptr, copy.get());
    EXPECT_EQ(300u, As<LoadInstruction>(copy.get())->index);
    // The copy keeps index 300 but comes back with an empty signature.
    EXPECT_TRUE(As<LoadInstruction>(copy.get())->signature.empty());
}

TEST(CloneSimpleInstructionTest, DupLoadCannotBeCopied)
{
    // The store creates its two dup loads itself. They are held in their own Owned because the
    // test uses them outside the store.
    DupStore* store = new DupStore(5, 1, IntConst(3));
    Owned storeOwner(store);
    Owned load1(store->dupLoad1);
    Owned load2(store->dupLoad2);
    // A dup load throws UnexpectedInstructionException instead of giving null the way other
    // non-simple nodes do.
    EXPECT_EQ("UnexpectedInstructionException", CaptureOutcome([&] { CloneSimpleInstruction(load1.get()); }).kind);
    // Also below a cast.
    Owned cast(new CheckCast(Opcodes::CHECKCAST, 6, 1, 2, load2.release()));
    EXPECT_EQ("UnexpectedInstructionException", CaptureOutcome([&] { CloneSimpleInstruction(cast.get()); }).kind);
}

// --- As -------------------------------------------------------------------------

// The cast answers by the node's class alone: the class asked for, a class
// below it (also once another subclass was seen first, or the same one
// again), and a node of another class is refused every time.
TEST(AsTest, ExactClassSubclassesAndRefusals)
{
    // An IfInstruction, an IfCmp, a Goto and a load, so that each cast can be tried against
    // classes on and off its branch.
    Owned ifNode(new IfInstruction(Opcodes::IF, 1, 1, 4, 0, ILoadOf(0)));
    Owned ifCmp(new IfCmp(Opcodes::IFCMP, 2, 1, 4, 0, ILoadOf(0), ILoadOf(1)));
    Owned jump(new Goto(Opcodes::GOTO, 3, 1, 4));
    Owned load(ILoadOf(2));
    // Every cast runs twice, so the second round checks that answers do not change once each pair
    // has been seen.
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        EXPECT_EQ(ifNode.get(), As<IfInstruction>(ifNode.get()));
        EXPECT_EQ(ifNode.get(), As<BranchInstruction>(ifNode.get()));
        EXPECT_EQ(ifCmp.get(), As<BranchInstruction>(ifCmp.get()));
        EXPECT_EQ(ifCmp.get(), As<ConditionalBranchInstruction>(ifCmp.get()));
        EXPECT_EQ(jump.get(), As<BranchInstruction>(jump.get()));
        EXPECT_EQ(load.get(), As<IndexInstruction>(load.get()));
        const Instruction* constant = ifNode.get();
        // The const overload gives the same answer as the non-const one.
        EXPECT_EQ(ifNode.get(), As<ConditionalBranchInstruction>(constant));
        EXPECT_EQ("UnexpectedInstructionException",
                  CaptureOutcome([&] { As<ConditionalBranchInstruction>(jump.get()); }).kind);
        EXPECT_EQ("UnexpectedInstructionException", CaptureOutcome([&] { As<IfCmp>(ifNode.get()); }).kind);
        EXPECT_EQ("UnexpectedInstructionException", CaptureOutcome([&] { As<BranchInstruction>(load.get()); }).kind);
        // A null pointer is refused with the same exception instead of passing through as null.
        EXPECT_EQ("UnexpectedInstructionException",
                  CaptureOutcome([&] { As<BranchInstruction>(static_cast<Instruction*>(nullptr)); }).kind);
    }
}

// --- DupLoadReplacingVisitor -------------------------------------------------

TEST(DupLoadReplacingVisitorTest, ReplacesTheFirstLoadOnlyAndDeletesIt)
{
    // The store's two loads become value1 and value2 of an add under a pop, making a one-element
    // list.
    DupStore* store = new DupStore(5, 1, ILoadOf(1));
    Owned storeOwner(store);
    PtrList<Instruction> list;
    Instruction* add = Add(store->dupLoad1, store->dupLoad2, At(7));
    list.Add(new Pop(Opcodes::POP, 8, 1, add));

    Instruction* replacement = IntConst(42);
    // VisitRange returns the node whose child it replaced, here the add.
    EXPECT_EQ(add, DupLoadReplacingVisitor::VisitRange(list, 0, store, replacement));
    BinaryOperatorInstruction* binary = As<BinaryOperatorInstruction>(add);
    EXPECT_EQ(replacement, binary->value1);
    // The replaced load is gone (its store no longer points to it); the
    // second stays.
    EXPECT_EQ(nullptr, store->dupLoad1);
    EXPECT_EQ(static_cast<Instruction*>(store->dupLoad2), binary->value2);
    // One load is left on the store after the replaced one is deleted.
    EXPECT_EQ(1u, store->CountLoads());
}

TEST(DupLoadReplacingVisitorTest, WhereLoadsAreReplaced)
{
    DupStore* store = new DupStore(5, 1, ILoadOf(1));
    Owned storeOwner(store);
    DupStore* other = new DupStore(6, 1, ILoadOf(2));
    Owned otherOwner(other);
    Owned otherLoad1(other->dupLoad1);
    Owned otherLoad2(other->dupLoad2);

    // Arguments are tried from the last.
    Owned call(StaticCall(3, {store->dupLoad1, store->dupLoad2}));
    Instruction* replacement = IntConst(1);
    DupLoadReplacingVisitor visitor(store, replacement);
    // Visiting the call directly records it as parent once an argument is replaced.
    visitor.Visit(call.get());
    EXPECT_EQ(call.get(), visitor.parent);
    EXPECT_EQ(replacement, As<InvokeInstruction>(call.get())->args.Get(1));
    // The second argument is the one replaced, since arguments are tried from the last.
    EXPECT_EQ(nullptr, store->dupLoad2);

    // Loads of another store, an assert, initialiser values and the list
    // elements themselves are not replaced.
    Owned assertion(new AssertInstruction(Opcodes::ASSERT, 3, 1, IfZero(CMP_EQ, other->dupLoad1, At(0), 10), nullptr));
    // The release matches ownership moving into the assertion's test; the release at 428 moves
    // dupLoad2 into the initialiser's values.
    otherLoad1.release();
    InitArrayInstruction* init = new InitArrayInstruction(Opcodes::INITARRAY, 9, 1, nullptr);
    init->values.Add(other->dupLoad2);
    otherLoad2.release();
    Owned initOwner(init);
    PtrList<Instruction> list;
    // A dup load of `other` placed directly as a list element rather than inside an expression.
    DupLoad* elementLoad = new DupLoad(Opcodes::DUPLOAD, 5, 1, other);
    Fill(list, {ReturnOf(ILoadOf(1)), elementLoad});
    Owned unused(IntConst(2));
    // All of store's loads are in the call, so nothing in this list is replaced and the result is
    // null.
    EXPECT_EQ(nullptr, DupLoadReplacingVisitor::VisitRange(list, 0, store, unused.get()));
    DupLoadReplacingVisitor otherVisitor(other, unused.get());
    otherVisitor.Visit(assertion.get());
    otherVisitor.Visit(init);
    otherVisitor.VisitList(list);
    EXPECT_EQ(nullptr, otherVisitor.parent);
    // The three loads of `other`, in the assert, in the initialiser values and as the list
    // element, all remain, so none was replaced.
    EXPECT_EQ(3u, other->CountLoads());
}

TEST(DupLoadReplacingVisitorTest, WalksIntoStatementsAndStartsAtTheGivenIndex)
{
    DupStore* store = new DupStore(5, 1, ILoadOf(1));
    Owned storeOwner(store);
    PtrList<Instruction> list;
    // Index 0 holds dupLoad1 and index 1 is an if whose test holds dupLoad2.
    Instruction* early = ReturnOf(store->dupLoad1, At(2));
    FastTestList* ifThen = new FastTestList(Opcodes::IFTHEN, 20, 1, 1, IfZero(CMP_EQ, store->dupLoad2, At(10), 10));
    Fill(list, {early, ifThen});

    Instruction* replacement = IntConst(7);
    // Starting at index 1 skips the return, so only the load in the if's test is replaced.
    Instruction* parent = DupLoadReplacingVisitor::VisitRange(list, 1, store, replacement);
    EXPECT_EQ(ifThen->test, parent);
    EXPECT_EQ(replacement, As<IfInstruction>(ifThen->test)->value);
    EXPECT_EQ(static_cast<Instruction*>(store->dupLoad1), As<ReturnInstruction>(early)->valueref);
}

// --- OffsetReplacingVisitor --------------------------------------------------

TEST(OffsetReplacingVisitorTest, ReplacesTheFirstChildWithTheOffset)
{
    // istore at 10 over add at 8, with iload at 2 and iconst at 6 as its operands.
    Owned store(IStoreOf(1, Add(ILoadOf(1, At(2)), IntConst(6, At(6)), At(8)), At(10)));
    Instruction* replacement = IntConst(9, At(6));
    // The visitor swaps the child at offset 6 for the replacement and leaves the removed node in
    // oldInstruction, which the test then takes over.
    OffsetReplacingVisitor visitor(6, replacement);
    visitor.Visit(store.get());
    Owned old(visitor.oldInstruction);
    ASSERT_NE(nullptr, old.get());
    EXPECT_EQ(Opcodes::ICONST, old->opcode);
    EXPECT_EQ(6, As<IConst>(old.get())->value);
    BinaryOperatorInstruction* add = As<BinaryOperatorInstruction>(
        As<StoreInstruction>(store.get())->valueref);
    EXPECT_EQ(replacement, add->value2);

    // The node visited itself is never replaced.
    Owned none(IntConst(1));
    // The target offset is the root's own, and the root is only visited, never replaced, so
    // oldInstruction stays null.
    OffsetReplacingVisitor self(10, none.get());
    self.Visit(store.get());
    EXPECT_EQ(nullptr, self.oldInstruction);
}

TEST(OffsetReplacingVisitorTest, NodesItEntersAndSlotsItTests)
{
    // This node at offset 5 is swapped into each tree and swapped back out, so it is never owned
    // by a tree.
    Owned unused(IntConst(0, At(5)));
    struct Row {
        Instruction* tree;
        bool replaced;
    };
    FastTestList* ifThen = new FastTestList(Opcodes::IFTHEN, 20, 1, 1, IfZero(CMP_EQ, ILoadOf(1, At(5)), At(6), 10));
    // The while's test is built exactly like the if's, yet its row expects no replacement.
    FastTestList* whileLoop = new FastTestList(Opcodes::WHILE, 20, 1, 1, IfZero(CMP_EQ, ILoadOf(1, At(5)), At(6), 10));
    FastTry* tryStatement = new FastTry(Opcodes::TRY, 30, 1, 1);
    FastCatch* fastCatch = new FastCatch(10, 8, 5, 2, 20);
    fastCatch->instructions.Add(ReturnOf(ILoadOf(1, At(5)), At(7)));
    tryStatement->catches.Add(fastCatch);
    // The return at offset 5 is itself an element of the try body, and list elements are not
    // replaced.
    FastTry* statementAtOffset = new FastTry(Opcodes::TRY, 30, 1, 1);
    statementAtOffset->instructions.Add(ReturnOf(ILoadOf(1, At(4)), At(5)));
    FastSynchronized* block = new FastSynchronized(Opcodes::SYNCHRONIZED, 30, 1, 1, ALoadOf(1, At(5)));
    FastDeclaration* declaration = new FastDeclaration(Opcodes::DECLARATION, 30, 1, 1, IStoreOf(1, IntConst(0), At(5)));
    // The value at offset 5 sits in the initialiser's values, which are not tested.
    InitArrayInstruction* init = new InitArrayInstruction(Opcodes::INITARRAY, 9, 1, nullptr);
    init->values.Add(IntConst(3, At(5)));
    const Row rows[] = {
        {ifThen, true},
        {whileLoop, false},
        {tryStatement, true},
        {statementAtOffset, false},  // statements of a list are not replaced themselves
        {block, true},
        {declaration, true},
        {new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 9, 1, ALoadOf(1, At(5)), IntConst(0, At(6)), wxT("I")), false},
        {StaticCall(1, {IntConst(1, At(5))}), true},
        {init, false},
        {new MultiANewArray(Opcodes::MULTIANEWARRAY, 9, 1, 2), false},
    };
    // Every row hides a node at offset 5 in a different slot. The row says whether that slot is
    // tested.
    for (const Row& row : rows) {
        Owned tree(row.tree);
        SCOPED_TRACE(tree->opcode);
        OffsetReplacingVisitor visitor(5, unused.get());
        visitor.Visit(tree.get());
        EXPECT_EQ(row.replaced, visitor.oldInstruction != nullptr);
        if (visitor.oldInstruction != nullptr) {
            // Put the old node back so that each owns its own.
            OffsetReplacingVisitor back(5, visitor.oldInstruction);
            back.Visit(tree.get());
            EXPECT_EQ(unused.get(), back.oldInstruction);
        }
    }
}

// --- DupLoadCountingVisitor --------------------------------------------------

TEST(DupLoadCountingVisitorTest, CountsTheStoresLoadsOutsideAsserts)
{
    DupStore* store = new DupStore(5, 1, ILoadOf(1));
    Owned storeOwner(store);
    DupStore* other = new DupStore(6, 1, ILoadOf(2));
    Owned otherOwner(other);
    // dupLoad2 of `other` stays out of the tree, so it gets its own owner; dupLoad1 is freed with
    // the tree.
    Owned otherLoad2(other->dupLoad2);

    // The tree holds both of store's loads and one load of `other`.
    Owned tree(Add(store->dupLoad1, Add(other->dupLoad1, store->dupLoad2)));
    DupLoadCountingVisitor visitor(store);
    visitor.Visit(tree.get());
    // Two, since the load of `other` is not counted.
    EXPECT_EQ(2, visitor.counter);

    DupLoadCountingVisitor self(store);
    Owned extra(new DupLoad(Opcodes::DUPLOAD, 5, 1, store));
    // A dup load visited as the root is counted too.
    self.Visit(extra.get());
    EXPECT_EQ(1, self.counter);

    Owned assertion(new AssertInstruction(Opcodes::ASSERT, 3, 1,
                                          IfZero(CMP_EQ, new DupLoad(Opcodes::DUPLOAD, 5, 1, store), At(0), 10), nullptr));
    DupLoadCountingVisitor inAssert(store);
    inAssert.Visit(assertion.get());
    // The load in the assert's test is not counted.
    EXPECT_EQ(0, inAssert.counter);
}

// --- LocalVariableUseVisitor -------------------------------------------------

TEST(LocalVariableUseVisitorTest, FindsVariablesStartingAtOrAfterTheOffset)
{
    // Slot 1 starts at offset 0 and slot 2 at offset 20. The visit's offset picks variables that
    // start at or after it.
    LocalVariables variables;
    variables.Add(new LocalVariable(0, 100, -1, -1, 1));
    variables.Add(new LocalVariable(20, 80, -1, -1, 2));
    LocalVariables* lv = &variables;

    Owned load(ILoadOf(2, At(30)));
    EXPECT_TRUE(LocalVariableUseVisitor::Visit(lv, 20, load.get()));
    // From 21, slot 2's variable at 20 no longer qualifies, so the load of slot 2 at 30 finds
    // nothing.
    EXPECT_FALSE(LocalVariableUseVisitor::Visit(lv, 21, load.get()));
    Owned early(ILoadOf(2, At(10)));  // before slot 2 starts: no variable
    EXPECT_FALSE(LocalVariableUseVisitor::Visit(lv, 0, early.get()));
    // A null variable table gives false.
    EXPECT_FALSE(LocalVariableUseVisitor::Visit(nullptr, 0, load.get()));

    // A store that does not match goes on into its value.
    Owned store(IStoreOf(1, ILoadOf(2, At(30)), At(31)));
    // From 20 the store to slot 1 has no variable, so the walk goes on into its value, a load of
    // slot 2. From 0 the store matches slot 1 itself.
    EXPECT_TRUE(LocalVariableUseVisitor::Visit(lv, 20, store.get()));
    EXPECT_TRUE(LocalVariableUseVisitor::Visit(lv, 0, store.get()));

    // An iinc uses its variable as a load or a store does.
    Owned increment(new IInc(Opcodes::IINC, 30, 1, 2, 1));
    EXPECT_TRUE(LocalVariableUseVisitor::Visit(lv, 20, increment.get()));
    EXPECT_FALSE(LocalVariableUseVisitor::Visit(lv, 21, increment.get()));

    PtrList<Instruction> list;
    Fill(list, {ILoadOf(1, At(40)), ReturnOf(ILoadOf(2, At(50)))});
    EXPECT_TRUE(LocalVariableUseVisitor::VisitList(lv, 20, list));
    // From 21 neither variable starts late enough, so the list gives false.
    EXPECT_FALSE(LocalVariableUseVisitor::VisitList(lv, 21, list));
}

TEST(LocalVariableUseVisitorTest, PartsItDoesNotSearch)
{
    // Only slot 2 from offset 20 exists, so a row is true exactly when a slot-2 use lies in a part
    // that is searched.
    LocalVariables variables;
    variables.Add(new LocalVariable(20, 80, -1, -1, 2));
    struct Row {
        Instruction* tree;
        bool found;
    };
    FastTestList* whileLoop = new FastTestList(Opcodes::WHILE, 90, 1, 1, IfZero(CMP_EQ, ILoadOf(1, At(30)), At(0), 10));
    whileLoop->instructions.Add(ReturnOf(ILoadOf(2, At(40))));
    FastTestList* whileTest = new FastTestList(Opcodes::WHILE, 90, 1, 1, IfZero(CMP_EQ, ILoadOf(2, At(30)), At(0), 10));
    FastFor* forBody
        = new FastFor(Opcodes::FOR, 90, 1, 1, IfZero(CMP_EQ, ILoadOf(2, At(30)), At(0), 10), nullptr, nullptr);
    FastFor* forInc = new FastFor(Opcodes::FOR, 90, 1, 1, nullptr, nullptr,
                                  new IncInstruction(Opcodes::POSTINCREMENT, 60, 1, ILoadOf(2, At(60)), 1));
    FastList* loop = new FastList(Opcodes::INFINITELOOP, 90, 0, 1);
    loop->instructions.Add(ReturnOf(ILoadOf(2, At(40))));
    // The rows cover an array store (reference skipped, index searched), a conditional (test
    // skipped, value searched), an assert (skipped), a while (test searched, body not), a for
    // (test skipped, update searched) and an infinite loop (body searched).
    const Row rows[] = {
        {new AAStore(50, 1, ALoadOf(2, At(40)), IntConst(0), IntConst(1)), false},
        {new AAStore(50, 1, ALoadOf(1, At(40)), ILoadOf(2, At(41)), IntConst(1)), true},
        {new TernaryOperator(Opcodes::TERNARYOPERATOR, 50, 1, IfZero(CMP_EQ, ILoadOf(2, At(40)), At(0), 10), IntConst(1),
                             IntConst(2)),
         false},
        {new TernaryOperator(Opcodes::TERNARYOPERATOR, 50, 1, IfZero(CMP_EQ, ILoadOf(1, At(40)), At(0), 10), IntConst(1),
                             ILoadOf(2, At(45))),
         true},
        {new AssertInstruction(Opcodes::ASSERT, 50, 1, IfZero(CMP_EQ, ILoadOf(2, At(40)), At(0), 10), nullptr), false},
        {whileLoop, false},
        {whileTest, true},
        {forBody, false},
        {forInc, true},
        {loop, true},
    };
    for (const Row& row : rows) {
        Owned tree(row.tree);
        SCOPED_TRACE(tree->opcode);
        EXPECT_EQ(row.found, LocalVariableUseVisitor::Visit(&variables, 20, tree.get()));
    }
}

// --- Depth bound -------------------------------------------------------------

TEST(WalkerDepthTest, DeepTreesThrowInsteadOfOverflowing)
{
    // A chain exactly MAX_TREE_DEPTH nodes deep is still walked.
    Owned shallow(NegationChain(DepthLimit::MAX_TREE_DEPTH));
    EXPECT_NE(nullptr, FindInstructionAtOffset(shallow.get(), 0));
    EXPECT_NE(nullptr, FindInstructionWithOpcode(shallow.get(), Opcodes::ILOAD));

    // One node more must throw in every walk. The offset -5, the opcode NEW and the null stores
    // never match, so each walk has to go all the way down.
    Owned deep(NegationChain(DepthLimit::MAX_TREE_DEPTH + 1));
    const std::string tooDeep = "Instruction tree too deep";
    EXPECT_EQ(tooDeep, CaptureOutcome([&] { FindInstructionAtOffset(deep.get(), -5); }).Thrown());
    EXPECT_EQ(tooDeep, CaptureOutcome([&] { FindInstructionWithOpcode(deep.get(), Opcodes::NEW); }).Thrown());
    DupLoadCountingVisitor counting(nullptr);
    EXPECT_EQ(tooDeep, CaptureOutcome([&] { counting.Visit(deep.get()); }).Thrown());
    DupLoadReplacingVisitor replacing(nullptr, nullptr);
    EXPECT_EQ(tooDeep, CaptureOutcome([&] { replacing.Visit(deep.get()); }).Thrown());
    OffsetReplacingVisitor offsets(-5, nullptr);
    EXPECT_EQ(tooDeep, CaptureOutcome([&] { offsets.Visit(deep.get()); }).Thrown());
    LocalVariables variables;
    EXPECT_EQ(tooDeep, CaptureOutcome([&] { LocalVariableUseVisitor::Visit(&variables, 0, deep.get()); }).Thrown());

    // Nested statements count too.
    Instruction* nested = ReturnOf(IntConst(0));
    // MAX_TREE_DEPTH loops over a return over an iconst give MAX_TREE_DEPTH + 2 nodes, so nested
    // statement lists count toward the bound like operands do.
    for (unsigned int i = 0; i < DepthLimit::MAX_TREE_DEPTH; i++) {
        FastList* loop = new FastList(Opcodes::INFINITELOOP, 0, 0, 1);
        loop->instructions.Add(nested);
        nested = loop;
    }
    Owned statements(nested);
    EXPECT_EQ(tooDeep, CaptureOutcome([&] { FindInstructionWithOpcode(statements.get(), Opcodes::NEW); }).Thrown());
}

} // namespace

namespace {

// Trees as deep as the walks accept, through fields, argument lists and
// statement bodies, walked by every walker on a small stack.
TEST(WalkerDepthTest, WalksAsDeepAsTheBoundFitOnASmallStack)
{
    // A single load plus depth - 1 links gives chains of MAX_TREE_DEPTH - 1 nodes, one under the
    // bound.
    const unsigned int depth = DepthLimit::MAX_TREE_DEPTH - 1;
    // Three ways to nest a child: as an operand, as a call argument, and as a statement in a try
    // body.
    std::vector<std::function<Instruction*(Instruction*)>> links = {
        [](Instruction* child) { return new UnaryOperatorInstruction(0, 0, wxT("I"), child); },
        [](Instruction* child) { return StaticCall(1, {child}); },
        [](Instruction* child) {
            FastTry* statement = new FastTry(Opcodes::TRY, 0, 0, 1);
            statement->instructions.Add(child);
            return statement;
        },
    };
    for (auto& link : links) {
        Instruction* node = ILoadOf(1, At(7));
        for (unsigned int i = 1; i < depth; i++)
            node = link(node);
        Owned tree(node);
        // The results are ignored; each walk only has to return without throwing or running out of
        // the reduced stack.
        RunOnSmallStack([&] {
            FindInstructionAtOffset(tree.get(), 7);
            FindInstructionWithOpcode(tree.get(), Opcodes::NEW);
            DupLoadCountingVisitor counting(nullptr);
            counting.Visit(tree.get());
            DupLoadReplacingVisitor replacing(nullptr, nullptr);
            replacing.Visit(tree.get());
            OffsetReplacingVisitor offsets(-5, nullptr);
            offsets.Visit(tree.get());
            LocalVariables variables;
            LocalVariableUseVisitor::Visit(&variables, 0, tree.get());
        });
    }
}

} // namespace
