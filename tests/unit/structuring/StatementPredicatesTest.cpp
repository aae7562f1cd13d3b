// The shared statement and node predicates, one table a question: which
// nodes are jumps of which kind, which name a local slot (iinc among them),
// which load a slot or a duplicated value, which start a handler; and the
// enumeration of the bodies of the structured statements, in source order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/StatementPredicates.h"
#include "support/instruction/Nodes.h"

namespace {

using namespace StatementPredicates;

// Builds a fresh joined condition and returns it raw, so that the table row holding it is what
// later hands it to Owned.
Instruction* Complex()
{
    return new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 4, 1, 6, CMP_NE);
}

TEST(StatementPredicates, JumpKinds)
{
    // Each row pairs one node with the answer expected from each of the four predicates for it.
    struct Row {
        Instruction* node;
        bool conditionalBranch;
        bool conditionalJump;
        bool jump;
        bool isGoto;
    };
    const Row rows[] = {
        {IfZero(CMP_EQ, ILoadOf(1), At(2), 5), true, true, true, false},
        {IfCmpOf(CMP_LT, ILoadOf(1), ILoadOf(2), At(2), 5), true, true, true, false},
        {new IfInstruction(Opcodes::IFXNULL, 2, 1, 5, CMP_EQ, ALoadOf(1)), true, true, true, false},
        // A joined condition jumps on a test but is no branch of its own.
        {Complex(), false, true, true, false},
        {GotoTo(At(2), 5), false, false, true, true},
        // Subroutine calls and jump tables are not jumps here.
        {new Jsr(Opcodes::JSR, 2, 1, 5), false, false, false, false},
        {new IInc(Opcodes::IINC, 2, 1, 1, 1), false, false, false, false},
        {new FastInstruction(Opcodes::IFBREAK, 2, 1, IfZero(CMP_EQ, ILoadOf(1), At(2), 5)), false, false, false,
         false},
    };
    for (const Row& row : rows) {
        // Owned takes the node from the row and frees it at the end of the iteration, so the raw
        // pointers left in rows must not be touched after the loop.
        Owned node(row.node);
        SCOPED_TRACE(node->opcode);
        EXPECT_EQ(row.conditionalBranch, IsConditionalBranch(node.get()));
        // The node overload and the opcode overload of each predicate must agree, so both are
        // checked against the same expected value.
        EXPECT_EQ(row.conditionalBranch, IsConditionalBranch(node->opcode));
        EXPECT_EQ(row.conditionalJump, IsConditionalJump(node.get()));
        EXPECT_EQ(row.conditionalJump, IsConditionalJump(node->opcode));
        EXPECT_EQ(row.jump, IsJump(node.get()));
        EXPECT_EQ(row.jump, IsJump(node->opcode));
        EXPECT_EQ(row.isGoto, IsGoto(node.get()));
    }
    // A typed null selects the node overload, and every predicate answers false for it rather than
    // reading through it.
    const Instruction* none = nullptr;
    EXPECT_FALSE(IsConditionalBranch(none));
    EXPECT_FALSE(IsConditionalJump(none));
    EXPECT_FALSE(IsJump(none));
    EXPECT_FALSE(IsGoto(none));
}

TEST(StatementPredicates, BranchToTheExitOrTheNextInstruction)
{
    // A target of -1 gives 1, not the -41 that plain subtraction would give.
    EXPECT_EQ(1, BranchTo(-1, 40));
    // Any other target gives the target minus the second argument: 60-40=20, 30-40=-10 and
    // 0-40=-40.
    EXPECT_EQ(20, BranchTo(60, 40));
    EXPECT_EQ(-10, BranchTo(30, 40));
    EXPECT_EQ(-40, BranchTo(0, 40));
}

// iinc names its slot like the loads and stores: the for-each check (does
// anything else use the slot), the local typing (where a scan starts) and
// the try end (does the last statement use a variable of the try) all need
// it counted.
TEST(StatementPredicates, SlotAccessesCountIinc)
{
    struct Row {
        unsigned short opcode;
        bool access;
    };
    // Only the typed and generic loads and stores and iinc count. Increments, duplicated values,
    // exception and return-address loads, field accesses and declarations are all false, even
    // where they involve a variable.
    const Row rows[] = {
        {Opcodes::ILOAD, true},          {Opcodes::ALOAD, true},          {Opcodes::LOAD, true},
        {Opcodes::ISTORE, true},         {Opcodes::ASTORE, true},         {Opcodes::STORE, true},
        {Opcodes::IINC, true},           {Opcodes::PREINCREMENT, false},  {Opcodes::POSTINCREMENT, false},
        {Opcodes::DUPLOAD, false},       {Opcodes::DUPSTORE, false},      {Opcodes::EXCEPTIONLOAD, false},
        {Opcodes::RETURNADDRESSLOAD, false}, {Opcodes::GETFIELD, false},  {Opcodes::PUTSTATIC, false},
        {Opcodes::DECLARATION, false},
    };
    // Streaming the opcode names the failing row, since the loop has no trace of its own.
    for (const Row& row : rows)
        EXPECT_EQ(row.access, IsSlotAccess(row.opcode)) << row.opcode;
}

TEST(StatementPredicates, LoadsOfASlot)
{
    Owned iload(ILoadOf(3));
    Owned aload(ALoadOf(3));
    Owned cast(new CheckCast(Opcodes::CHECKCAST, 0, 1, 9, ALoadOf(3)));
    Owned castOfOther(new CheckCast(Opcodes::CHECKCAST, 0, 1, 9, ALoadOf(4)));
    Owned store(IStoreOf(3, ILoadOf(3)));
    // Both the opcode and the slot must match; the next two lines change one at a time.
    EXPECT_TRUE(IsLoadOf(iload.get(), Opcodes::ILOAD, 3));
    EXPECT_FALSE(IsLoadOf(iload.get(), Opcodes::ILOAD, 4));
    EXPECT_FALSE(IsLoadOf(iload.get(), Opcodes::ALOAD, 3));
    // A store of slot 3 whose value loads slot 3 is still false, so only the node itself is
    // tested, not its operands.
    EXPECT_FALSE(IsLoadOf(store.get(), Opcodes::ILOAD, 3));
    EXPECT_FALSE(IsLoadOf(nullptr, Opcodes::ILOAD, 3));

    // The aload of a caught exception, cast or not.
    EXPECT_TRUE(IsALoadOf(aload.get(), 3));
    // One checkcast is looked through to the aload under it, but the slot under the cast must
    // still match, as the next line shows.
    EXPECT_TRUE(IsALoadOf(cast.get(), 3));
    EXPECT_FALSE(IsALoadOf(castOfOther.get(), 3));
    // An iload of the right slot is false: only an aload counts.
    EXPECT_FALSE(IsALoadOf(iload.get(), 3));
    EXPECT_FALSE(IsALoadOf(nullptr, 3));
}

TEST(StatementPredicates, LoadsOfADuplicatedValue)
{
    // The two stores are raw pointers because their loads, dupLoad1 and dupLoad2, are freed one by
    // one at the end of the test.
    DupStore* store = new DupStore(10, 1, IntConst(7));
    DupStore* other = new DupStore(20, 1, IntConst(8));
    // Both loads of a store match it, while a load of another store and the store itself do not.
    EXPECT_TRUE(IsLoadOf(store->dupLoad1, store));
    EXPECT_TRUE(IsLoadOf(store->dupLoad2, store));
    EXPECT_FALSE(IsLoadOf(other->dupLoad1, store));
    EXPECT_FALSE(IsLoadOf(store, store));
    EXPECT_FALSE(IsLoadOf(nullptr, store));
    // Without a store nothing is its load, not even a load that lost its own.
    Owned orphan(new DupLoad(Opcodes::DUPLOAD, 30, 1, nullptr));
    // The cast picks the DupStore overload. A null store matches nothing, even a load whose own
    // store is null.
    EXPECT_FALSE(IsLoadOf(orphan.get(), static_cast<const DupStore*>(nullptr)));
    // Each store's two loads are deleted before the store itself.
    for (DupStore* s : {store, other}) {
        delete s->dupLoad1;
        delete s->dupLoad2;
        delete s;
    }
}

TEST(StatementPredicates, ExceptionStores)
{
    struct Row {
        Instruction* statement;
        bool store;
    };
    // Only an astore or a pop whose value is an exception load is true. The same load under istore
    // or athrow is false, and so is an astore of any other value, including a null value.
    const Row rows[] = {
        {new AStore(Opcodes::ASTORE, 5, 1, 2, new ExceptionLoad(Opcodes::EXCEPTIONLOAD, 4, 1, 0, 9)), true},
        {new Pop(Opcodes::POP, 5, 1, new ExceptionLoad(Opcodes::EXCEPTIONLOAD, 4, 1, 0, 9)), true},
        {new AStore(Opcodes::ASTORE, 5, 1, 2, new ReturnAddressLoad(Opcodes::RETURNADDRESSLOAD, 4, 1)), false},
        {new AStore(Opcodes::ASTORE, 5, 1, 2, ALoadOf(1)), false},
        {new AStore(Opcodes::ASTORE, 5, 1, 2, nullptr), false},
        {new Pop(Opcodes::POP, 5, 1, ILoadOf(1)), false},
        {IStoreOf(2, new ExceptionLoad(Opcodes::EXCEPTIONLOAD, 4, 1, 0, 9)), false},
        {new AThrow(Opcodes::ATHROW, 5, 1, new ExceptionLoad(Opcodes::EXCEPTIONLOAD, 4, 1, 0, 9)), false},
    };
    for (const Row& row : rows) {
        Owned statement(row.statement);
        SCOPED_TRACE(statement->opcode);
        EXPECT_EQ(row.store, IsExceptionStore(statement.get()));
    }
    // A null statement is false.
    EXPECT_FALSE(IsExceptionStore(nullptr));
}

// --- Bodies ------------------------------------------------------------------

// Statements told apart by their offsets.
Instruction* Mark(int offset)
{
    // The offset is the only field the body dump reads, so it tells statements apart.
    return new IInc(Opcodes::IINC, offset, 1, 1, 1);
}

// Appends one mark, so the dump prints this offset for the list's first statement.
PtrList<Instruction>& Holding(PtrList<Instruction>& list, int offset)
{
    list.Add(Mark(offset));
    return list;
}

// "role:offset" for each body, in the order they are given.
std::string Bodies(Instruction* node)
{
    std::string text;
    // The callback always returns true, so every body is visited.
    ChildSlots::ForEachBody(node, [&text](PtrList<Instruction>& body, ChildRole role) {
        // The role is printed as its distance from ROLE_BODY, then the first statement's offset,
        // or "-" for an empty body. Every entry ends with a space, so an empty string means no
        // body was visited.
        text += std::to_string(role - ROLE_BODY) + ":";
        text += body.count > 0 ? std::to_string(body.items[0]->offset) : std::string("-");
        text += " ";
        return true;
    });
    return text;
}

TEST(ChildSlotsBodies, EveryBodyInSourceOrder)
{
    // Roles by their distance from ROLE_BODY: 0 body, 1 else, 2 case, 3
    // catch, 4 finally.
    FastTry* fastTry = new FastTry(Opcodes::TRY, 40, 1, 1);
    Holding(fastTry->instructions, 1);
    FastCatch* first = new FastCatch(10, 9, 3, 2, 12);
    Holding(first->instructions, 10);
    FastCatch* second = new FastCatch(20, 19, 4, 2, 22);
    Holding(second->instructions, 20);
    fastTry->catches.Add(first);
    // The null catch between the two yields no entry in the expected "0:1 3:10 3:20 4:30 ", so
    // null catches are skipped.
    fastTry->catches.Add(nullptr);
    fastTry->catches.Add(second);
    PtrList<Instruction> finallyBlock;
    Holding(finallyBlock, 30);
    // The finally block comes last in the order, after every catch.
    fastTry->SetFinallyInstructions(finallyBlock);

    // A try without finally gives no role 4 entry, and its empty catch still shows as "3:-".
    FastTry* catchesOnly = new FastTry(Opcodes::TRY, 40, 1, 1);
    Holding(catchesOnly->instructions, 1);
    FastCatch* only = new FastCatch(10, 9, 3, 2, 12);
    catchesOnly->catches.Add(only);

    FastSwitch* fastSwitch = new FastSwitch(Opcodes::STRINGSWITCH, 50, 1, 1, ILoadOf(1));
    FastSwitchPair* a = new FastSwitchPair(0, 3, 20);
    Holding(a->instructions, 20);
    FastSwitchPair* b = new FastSwitchPair(0, 4, 30);
    Holding(b->instructions, 30);
    // This case holds no statements, yet it is still visited and prints "2:-".
    FastSwitchPair* c = new FastSwitchPair(1, 0, 40);
    fastSwitch->pairs.Add(a);
    fastSwitch->pairs.Add(b);
    fastSwitch->pairs.Add(c);

    FastTest2Lists* ifElse = new FastTest2Lists(Opcodes::IFTHENELSE, 20, 1, 2, IfZero(CMP_EQ, ILoadOf(1)));
    Holding(ifElse->instructions, 6);
    Holding(ifElse->elseInstructions, 12);

    // The condition, the initial store and the update mark at 26 are not bodies: only "0:10" is
    // expected, and 26 never appears.
    FastFor* forLoop = new FastFor(Opcodes::FOR, 30, 1, 4, IfZero(CMP_EQ, ILoadOf(1)), IStoreOf(1, IntConst(0)),
                                   Mark(26));
    Holding(forLoop->instructions, 10);

    FastSynchronized* block = new FastSynchronized(Opcodes::SYNCHRONIZED, 18, 1, 1, ALoadOf(3));
    Holding(block->instructions, 8);

    // An empty endless loop still reports its one body, as "0:-".
    FastList* endless = new FastList(Opcodes::INFINITELOOP, 10, 0, 1);

    struct Row {
        Instruction* node;
        const char* bodies;
    };
    const Row rows[] = {
        {fastTry, "0:1 3:10 3:20 4:30 "},
        {catchesOnly, "0:1 3:- "},
        {fastSwitch, "2:20 2:30 2:- "},
        {ifElse, "0:6 1:12 "},
        {forLoop, "0:10 "},
        {block, "0:8 "},
        {endless, "0:- "},
        // Wrapped instructions and operands are no bodies.
        {new FastLabel(Opcodes::LABEL, 3, 1, Mark(3)), ""},
        {new FastInstruction(Opcodes::IFBREAK, 3, 1, IfZero(CMP_EQ, ILoadOf(1))), ""},
        {StaticCall(4, {ILoadOf(1), ILoadOf(2)}), ""},
        {Mark(5), ""},
    };
    for (const Row& row : rows) {
        Owned node(row.node);
        SCOPED_TRACE(node->opcode);
        EXPECT_EQ(row.bodies, Bodies(node.get()));
    }
}

TEST(ChildSlotsBodies, StopsWhenAsked)
{
    // A try with an empty body and one empty catch has two bodies to offer.
    Owned fastTry(new FastTry(Opcodes::TRY, 40, 1, 1));
    FastCatch* first = new FastCatch(10, 9, 3, 2, 12);
    As<FastTry>(fastTry.get())->catches.Add(first);
    int seen = 0;
    // Returning false stops the walk after the first body, before the catch, and ForEachBody then
    // returns false.
    EXPECT_FALSE(ChildSlots::ForEachBody(fastTry.get(), [&seen](PtrList<Instruction>&, ChildRole) {
        seen++;
        return false;
    }));
    EXPECT_EQ(1, seen);
    // When the visitor never asks to stop, ForEachBody returns true.
    EXPECT_TRUE(ChildSlots::ForEachBody(fastTry.get(), [](PtrList<Instruction>&, ChildRole) { return true; }));
}

} // namespace
