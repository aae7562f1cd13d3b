/*
 * Tests the instruction comparison visitors. Each test builds pairs of instruction trees with
 * small helper constructors and compares them with three visitors: a default (loose)
 * CompareInstructionVisitor, one built with EXACT, and a FastCompareInstructionVisitor that adds
 * rules for structured statements such as try and synchronized. Most tables compare each pair in
 * both orders so that any asymmetric rule shows up. Every tree is wrapped in Owned, which frees it
 * when the row or test ends. The last test checks that trees deeper than
 * DepthLimit::MAX_TREE_DEPTH throw, and that the visitor can be used again after such a failure.
 */
#include <gtest/gtest.h>

#include "core/instruction/As.h"
#include "core/instruction/CompareInstructionVisitor.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/FastCompareInstructionVisitor.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastTry.h"
#include "core/util/Exception.h"
#include "support/instruction/Nodes.h"
#include "support/util/Outcome.h"
#include "support/util/SmallStack.h"

namespace {

// One table row: a label printed on failure, the two trees to compare, and the result expected in
// both orders. The row does not free its trees; RunTable does that through Owned.
struct Pair {
    const char* what;
    Instruction* a;
    Instruction* b;
    bool equal;
};

// Builds a getfield of field `index` whose receiver is an aload of local `slot`. The loose rules
// look at the index but not the slot, so FieldRead(5, 0) and FieldRead(5, 1) compare equal while
// FieldRead(5, 0) and FieldRead(6, 0) do not.
GetField* FieldRead(unsigned int index, unsigned int slot)
{
    return new GetField(Opcodes::GETFIELD, 0, 1, index, ALoadOf(slot));
}

// Builds a multianewarray of class index `index` whose dimension expressions appear in the order
// given, so the number of dimensions equals the initializer list length.
Instruction* Multi(unsigned int index, std::initializer_list<Instruction*> dimensions)
{
    MultiANewArray* array = new MultiANewArray(Opcodes::MULTIANEWARRAY, 0, 1, index);
    // The size is set first so that positions 0 to n-1 exist before the loop fills them with Set.
    array->dimensions.SetSize(static_cast<unsigned int>(dimensions.size()));
    unsigned int i = 0;
    for (Instruction* dimension : dimensions)
        array->dimensions.Set(i++, dimension);
    return array;
}

// Compares every row in both orders with the same visitor. Each row's trees are freed at the end
// of its iteration, so the trees in a row must not be shared with any other row.
void RunTable(CompareInstructionVisitor& visitor, const std::vector<Pair>& rows)
{
    for (const Pair& row : rows) {
        Owned a(row.a);
        Owned b(row.b);
        EXPECT_EQ(row.equal, visitor.Compare(a.get(), b.get())) << row.what;
        EXPECT_EQ(row.equal, visitor.Compare(b.get(), a.get())) << row.what << " (swapped)";
    }
}

// Operand rules per opcode. Local slots of loads and stores are ignored (iload 1 equals iload 2),
// but constant values, field indexes, argument counts, conversion types, increment counts and
// operator texts all count. The IF rows with other branch targets compare equal. The IFCMP rows
// differ only in their fourth constructor argument and compare unequal.
TEST(CompareInstructionVisitorTest, OperandsComparedPerOpcode)
{
    std::vector<Pair> rows = {
        {"iload of different slots", ILoadOf(1), ILoadOf(2), true},
        {"getfield of different fields", FieldRead(5, 0), FieldRead(6, 0), false},
        {"getfield of same field, other receiver slot", FieldRead(5, 0), FieldRead(5, 1), true},
        {"IF code 0 and code 7", IfZero(0, ILoadOf(1), At(0), 10), IfZero(7, ILoadOf(1), At(0), 10), false},
        {"IF with other branches", IfZero(CMP_EQ, ILoadOf(1), At(0), 10), IfZero(CMP_EQ, ILoadOf(1), At(4), 30), true},
        {"IFCMP with other branches",
         new IfCmp(Opcodes::IFCMP, 0, 1, 10, CMP_LT, ILoadOf(1), ILoadOf(2)),
         new IfCmp(Opcodes::IFCMP, 0, 1, 12, CMP_LT, ILoadOf(1), ILoadOf(2)), false},
        {"int constants", IntConst(5), IntConst(5), true},
        {"int constants of other values", IntConst(5), IntConst(6), false},
        {"bipush and sipush of one value", new BIPush(Opcodes::BIPUSH, 0, 1, 5), new SIPush(Opcodes::SIPUSH, 0, 1, 5),
         false},
        {"long constants", new LConst(Opcodes::LCONST, 0, 1, 0), new LConst(Opcodes::LCONST, 0, 1, 1), false},
        {"istore into other slots", IStoreOf(1, IntConst(3)), IStoreOf(2, IntConst(3)), true},
        {"istore of other values", IStoreOf(1, IntConst(3)), IStoreOf(1, IntConst(4)), false},
        {"invokevirtual of other methods, same operands", Virtual(7, ALoadOf(0), {IntConst(1)}),
         Virtual(8, ALoadOf(0), {IntConst(1)}), true},
        {"invokevirtual with other argument counts", Virtual(7, ALoadOf(0), {IntConst(1)}),
         Virtual(7, ALoadOf(0), {IntConst(1), IntConst(1)}), false},
        {"invokestatic of other arguments", StaticCall(3, {IntConst(1)}), StaticCall(3, {IntConst(2)}), false},
        {"object creations of other constructors", new InvokeNew(Opcodes::INVOKENEW, 0, 1, 4),
         new InvokeNew(Opcodes::INVOKENEW, 0, 1, 5), false},
        {"multianewarray with other dimension counts", Multi(3, {IntConst(1)}), Multi(3, {IntConst(1), IntConst(2)}),
         false},
        {"multianewarray", Multi(3, {IntConst(1), IntConst(2)}), Multi(3, {IntConst(1), IntConst(2)}), true},
        {"conversions to other types",
         new ConvertInstruction(Opcodes::CONVERT, 0, 1, ILoadOf(1), wxT("J")),
         new ConvertInstruction(Opcodes::CONVERT, 0, 1, ILoadOf(1), wxT("F")), false},
        {"increments by other counts",
         new IncInstruction(Opcodes::POSTINCREMENT, 0, 1, ILoadOf(1), 1),
         new IncInstruction(Opcodes::POSTINCREMENT, 0, 1, ILoadOf(1), -1), false},
        {"binary operators", Add(ILoadOf(1), IntConst(1)), Add(ILoadOf(2), IntConst(1)), true},
        {"binary operators of other texts", Add(ILoadOf(1), IntConst(1)),
         new BinaryOperatorInstruction(0, 1, 4, wxT("I"), wxT("-"), ILoadOf(1), IntConst(1)), false},
        {"ternary stores at the same distance",
         new TernaryOpStore(Opcodes::TERNARYOPSTORE, 10, 1, IntConst(1), 14),
         new TernaryOpStore(Opcodes::TERNARYOPSTORE, 20, 1, IntConst(1), 24), true},
        {"ternary stores at other distances",
         new TernaryOpStore(Opcodes::TERNARYOPSTORE, 10, 1, IntConst(1), 14),
         new TernaryOpStore(Opcodes::TERNARYOPSTORE, 20, 1, IntConst(1), 25), false},
        {"asserts without messages",
         new AssertInstruction(Opcodes::ASSERT, 0, 1, IfZero(CMP_EQ, ILoadOf(1), At(0), 10), nullptr),
         new AssertInstruction(Opcodes::ASSERT, 0, 1, IfZero(CMP_EQ, ILoadOf(1), At(0), 10), nullptr), true},
        {"assert with and without message",
         new AssertInstruction(Opcodes::ASSERT, 0, 1, IfZero(CMP_EQ, ILoadOf(1), At(0), 10), IntConst(1)),
         new AssertInstruction(Opcodes::ASSERT, 0, 1, IfZero(CMP_EQ, ILoadOf(1), At(0), 10), nullptr), false},
        {"wide loads of other slots and types", new LoadInstruction(Opcodes::LOAD, 0, 1, 1, wxT("J")),
         new LoadInstruction(Opcodes::LOAD, 0, 1, 4, wxT("D")), true},
        {"different opcodes", ILoadOf(1), ALoadOf(1), false},
    };
    // A default-constructed visitor uses the loose rules.
    CompareInstructionVisitor visitor;
    RunTable(visitor, rows);
}

// Pairs that differ only in indexes or operands, yet compare equal because these opcodes are
// matched on the opcode alone.
TEST(CompareInstructionVisitorTest, OpcodesComparedByOpcodeAlone)
{
    // Their operands and indexes are not looked at.
    std::vector<Pair> rows = {
        {"getstatic", new GetStatic(Opcodes::GETSTATIC, 0, 1, 3), new GetStatic(Opcodes::GETSTATIC, 0, 1, 4), true},
        {"putstatic", new PutStatic(Opcodes::PUTSTATIC, 0, 1, 3, IntConst(1)),
         new PutStatic(Opcodes::PUTSTATIC, 0, 1, 4, IntConst(2)), true},
        {"ldc", new Ldc(Opcodes::LDC, 0, 1, 3), new Ldc(Opcodes::LDC, 0, 1, 4), true},
        {"new", new New(Opcodes::NEW, 0, 1, 3), new New(Opcodes::NEW, 0, 1, 4), true},
        {"pop", new Pop(Opcodes::POP, 0, 1, IntConst(1)), new Pop(Opcodes::POP, 0, 1, IntConst(2)), true},
        {"value return", ReturnOf(IntConst(1)), ReturnOf(IntConst(2)), true},
        {"goto", GotoTo(At(0), 5), GotoTo(At(0), 9), true},
        {"iinc", new IInc(Opcodes::IINC, 0, 1, 1, 1), new IInc(Opcodes::IINC, 0, 1, 2, 5), true},
        {"enclosing instance", new GetStatic(Opcodes::OUTERCLASSTHIS, 0, 1, 3),
         new GetStatic(Opcodes::OUTERCLASSTHIS, 0, 1, 4), true},
        {"monitorenter", new MonitorEnter(Opcodes::MONITORENTER, 0, 1, ALoadOf(1)),
         new MonitorEnter(Opcodes::MONITORENTER, 0, 1, ALoadOf(2)), true},
        // Structured statements and instructions without a rule never compare equal.
        {"while statements", new FastTestList(Opcodes::WHILE, 0, 1, 1, nullptr),
         new FastTestList(Opcodes::WHILE, 0, 1, 1, nullptr), false},
        {"try statements", new FastTry(Opcodes::TRY, 0, 1, 1), new FastTry(Opcodes::TRY, 0, 1, 1), false},
        {"aconst_null", new AConstNull(Opcodes::ACONST_NULL, 0, 1), new AConstNull(Opcodes::ACONST_NULL, 3, 4), true},
    };
    // Rows whose expected value is false show that identical while and try statements are still
    // unequal to the base visitor.
    CompareInstructionVisitor visitor;
    RunTable(visitor, rows);
}

// CompareRange matches `count` elements of the first list, starting at `start`, against the first
// `count` elements of the second list. With list {1,2,3} and other {2,3}, start 1 and count 2
// pairs {2,3} with {2,3} and returns true. Start 0 pairs {1,2} with {2,3} and returns false.
TEST(CompareInstructionVisitorTest, ListsAndRanges)
{
    CompareInstructionVisitor visitor;
    PtrList<Instruction> list;
    PtrList<Instruction> other;
    Fill(list, {IntConst(1), IntConst(2), IntConst(3)});
    Fill(other, {IntConst(2), IntConst(3)});
    EXPECT_FALSE(visitor.CompareLists(list, other));
    EXPECT_TRUE(visitor.CompareRange(list, other, 1, 2));
    EXPECT_FALSE(visitor.CompareRange(list, other, 0, 2));
    // A count of zero returns true without any bounds check, even with start 99.
    EXPECT_TRUE(visitor.CompareRange(list, other, 0, 0));
    EXPECT_TRUE(visitor.CompareRange(list, other, 99, 0));
    PtrList<Instruction> tail;
    Fill(tail, {IntConst(3), IntConst(3)});
    // Start 2 with count 2 would read list[3] of a three-element list, so the call throws instead.
    EXPECT_EQ("Index out of bounds", CaptureOutcome([&] { visitor.CompareRange(list, tail, 2, 2); }).Thrown());
    // A start of 0xFFFFFFFF plus a count of 2 wraps around to 1 in unsigned arithmetic. The call
    // still throws, so the bounds check is not fooled by the overflow.
    EXPECT_EQ("Index out of bounds",
              CaptureOutcome([&] { visitor.CompareRange(list, tail, 0xFFFFFFFFu, 2); }).Thrown());

    PtrList<Instruction> same;
    Fill(same, {IntConst(1), IntConst(2), IntConst(3)});
    EXPECT_TRUE(visitor.CompareLists(list, same));
    PtrList<Instruction> empty1;
    PtrList<Instruction> empty2;
    // Two empty pointer lists compare equal.
    EXPECT_TRUE(visitor.CompareLists(empty1, empty2));

    List<unsigned int> a;
    List<unsigned int> b;
    // CompareUnsignedLists is a free function. It needs equal lengths and equal elements at each
    // position: {} equals {}, {4} differs from {}, and {4} differs from {5}.
    EXPECT_TRUE(CompareUnsignedLists(a, b));
    a.Add(4);
    EXPECT_FALSE(CompareUnsignedLists(a, b));
    b.Add(4);
    EXPECT_TRUE(CompareUnsignedLists(a, b));
    b.Set(0, 5);
    EXPECT_FALSE(CompareUnsignedLists(a, b));
}

// Null children. Two nulls are equal, a node against null is unequal, and a getfield with a null
// receiver differs from one that has a receiver.
TEST(CompareInstructionVisitorTest, MissingChildren)
{
    CompareInstructionVisitor visitor;
    EXPECT_TRUE(visitor.Compare(nullptr, nullptr));
    Owned load(ILoadOf(1));
    EXPECT_FALSE(visitor.Compare(load.get(), nullptr));
    Owned a(FieldRead(5, 0));
    Owned b(new GetField(Opcodes::GETFIELD, 0, 1, 5, nullptr));
    EXPECT_FALSE(visitor.Compare(a.get(), b.get()));
}

// --- exact comparison --------------------------------------------------------

Instruction* ArrayRead(unsigned int arraySlot, unsigned int indexSlot)
{
    // Builds an int array load of aload `arraySlot` indexed by iload `indexSlot`. The loose rules
    // ignore both slots.
    return new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 0, 1, ALoadOf(arraySlot), ILoadOf(indexSlot), wxT("I"));
}

// Exact mode also compares local slots, constant-pool indexes and the store a DupLoad refers to.
// Everything the loose mode tells apart, the exact mode also tells apart.
TEST(CompareInstructionVisitorTest, ExactComparisonAlsoComparesSlotsIndexesAndStores)
{
    // The two stores differ only in their offsets (0 and 4), so their DupLoads are loosely equal
    // but belong to different stores.
    DupStore* first = new DupStore(0, 1, ALoadOf(1));
    DupStore* second = new DupStore(4, 1, ALoadOf(1));
    Owned store1(first);
    Owned store2(second);
    // The DupLoads are handed to rows separately, and each one used in a row is freed by that
    // row's Owned. The second store's dupLoad2 goes into no row, so it is owned here instead.
    Owned unused(second->dupLoad2);

    // Like Pair, but with one expected result for the loose visitor and one for the exact visitor.
    struct Row {
        const char* what;
        Instruction* a;
        Instruction* b;
        bool loose;
        bool exact;
    };
    // Pair `a` of the "two DupLoads of one store" row is at an offset other than 9, yet the row
    // expects equality even in exact mode. So exact mode matches DupLoads by the store they
    // reference, not by their position.
    const Row rows[] = {
        {"a.p and b.p", FieldRead(5, 1), FieldRead(5, 2), true, false},
        {"arr[i] and arr[j]", ArrayRead(1, 2), ArrayRead(1, 3), true, false},
        {"\"a\" and \"b\"", new Ldc(Opcodes::LDC, 0, 1, 3), new Ldc(Opcodes::LDC, 0, 1, 4), true, false},
        {"f() and g()", StaticCall(3, {}), StaticCall(4, {}), true, false},
        {"DupLoads of different stores", first->dupLoad1, second->dupLoad1, true, false},
        {"the two DupLoads of one store", first->dupLoad2, new DupLoad(Opcodes::DUPLOAD, 9, 1, first), true, true},
        {"stores into other slots", IStoreOf(1, IntConst(3)), IStoreOf(2, IntConst(3)), true, false},
        {"wide loads of other slots", new LoadInstruction(Opcodes::LOAD, 0, 1, 1, wxT("J")),
         new LoadInstruction(Opcodes::LOAD, 0, 1, 4, wxT("J")), true, false},
        {"iinc of other slots", new IInc(Opcodes::IINC, 0, 1, 1, 1), new IInc(Opcodes::IINC, 0, 1, 2, 1), true, false},
        {"o.f = 1 and o.g = 1", new PutField(Opcodes::PUTFIELD, 0, 1, 5, ALoadOf(0), IntConst(1)),
         new PutField(Opcodes::PUTFIELD, 0, 1, 6, ALoadOf(0), IntConst(1)), true, false},
        {"X.f = 1 and X.f = 2", new PutStatic(Opcodes::PUTSTATIC, 0, 1, 3, IntConst(1)),
         new PutStatic(Opcodes::PUTSTATIC, 0, 1, 3, IntConst(2)), true, false},
        {"X.f and X.g", new GetStatic(Opcodes::GETSTATIC, 0, 1, 3), new GetStatic(Opcodes::GETSTATIC, 0, 1, 4), true,
         false},
        {"o.f() and o.g()", Virtual(7, ALoadOf(0), {}), Virtual(8, ALoadOf(0), {}), true, false},
        {"new A and new B", new New(Opcodes::NEW, 0, 1, 3), new New(Opcodes::NEW, 0, 1, 4), true, false},
        {"return a and return b", ReturnOf(ILoadOf(1)), ReturnOf(ILoadOf(2)), true, false},
        {"pop of other values", new Pop(Opcodes::POP, 0, 1, ILoadOf(1)), new Pop(Opcodes::POP, 0, 1, ILoadOf(2)),
         true, false},
        // What the loose comparison tells apart, the exact one does too.
        {"getfield of other fields", FieldRead(5, 1), FieldRead(6, 1), false, false},
        {"int constants of other values", IntConst(5), IntConst(6), false, false},
        // Identical trees.
        {"a.p + arr[i]", Add(FieldRead(5, 1), ArrayRead(1, 2)), Add(FieldRead(5, 1), ArrayRead(1, 2)), true, true},
        {"X.f = o.g(x)", new PutStatic(Opcodes::PUTSTATIC, 0, 1, 3, Virtual(7, ALoadOf(0), {ILoadOf(2)})),
         new PutStatic(Opcodes::PUTSTATIC, 0, 1, 3, Virtual(7, ALoadOf(0), {ILoadOf(2)})), true, true},
        {"return \"a\"", ReturnOf(new Ldc(Opcodes::LDC, 0, 1, 3)), ReturnOf(new Ldc(Opcodes::LDC, 0, 1, 3)), true,
         true},
    };
    // Both visitors run on the same rows, and each row is checked in both orders.
    CompareInstructionVisitor loose;
    CompareInstructionVisitor exact(CompareInstructionVisitor::EXACT);
    for (const Row& row : rows) {
        Owned a(row.a);
        Owned b(row.b);
        EXPECT_EQ(row.loose, loose.Compare(a.get(), b.get())) << row.what;
        EXPECT_EQ(row.loose, loose.Compare(b.get(), a.get())) << row.what << " (swapped)";
        EXPECT_EQ(row.exact, exact.Compare(a.get(), b.get())) << row.what << " (exact)";
        EXPECT_EQ(row.exact, exact.Compare(b.get(), a.get())) << row.what << " (exact, swapped)";
        // The static CompareExact must agree with an instance built with EXACT.
        EXPECT_EQ(row.exact, CompareInstructionVisitor::CompareExact(a.get(), b.get())) << row.what;
    }
}

// The two synchronized bodies store into locals 2 and 3. That difference is ignored loosely but
// caught exactly, while a tree compared with itself stays exactly equal.
TEST(FastCompareInstructionVisitorTest, ExactComparisonInsideStatements)
{
    // The same synchronized block over other locals: equal loosely only.
    FastSynchronized* a = new FastSynchronized(Opcodes::SYNCHRONIZED, 0, 1, 1, ALoadOf(1));
    // Both blocks lock the same local 1 at the same offset, so the bodies are the only difference.
    FastSynchronized* b = new FastSynchronized(Opcodes::SYNCHRONIZED, 0, 1, 1, ALoadOf(1));
    Owned lockA(a);
    Owned lockB(b);
    a->instructions.Add(IStoreOf(2, IntConst(1)));
    b->instructions.Add(IStoreOf(3, IntConst(1)));
    FastCompareInstructionVisitor loose;
    FastCompareInstructionVisitor exact(CompareInstructionVisitor::EXACT);
    EXPECT_TRUE(loose.Compare(lockA.get(), lockB.get()));
    EXPECT_FALSE(exact.Compare(lockA.get(), lockB.get()));
    EXPECT_TRUE(exact.Compare(lockA.get(), lockA.get()));
}

// --- try and synchronized ---------------------------------------------------

FastTry* Try(std::initializer_list<Instruction*> body)
{
    // Builds a try statement at offset 40 with the given body. The other constructor arguments are
    // fixed, so two Try calls differ only in what is added afterwards.
    FastTry* statement = new FastTry(Opcodes::TRY, 40, 1, 1);
    Fill(statement->instructions, body);
    return statement;
}

FastCatch* Catch(unsigned int type, std::initializer_list<Instruction*> body,
                 std::initializer_list<unsigned int> others = {})
{
    // Every catch shares the same fixed constructor arguments except the caught type. The extra
    // types in `others` go into otherExceptionTypeIndexes, which the comparison also checks.
    FastCatch* fastCatch = new FastCatch(10, 8, type, 2, 20);
    Fill(fastCatch->instructions, body);
    for (unsigned int other : others)
        fastCatch->otherExceptionTypeIndexes.Add(other);
    return fastCatch;
}

void SetFinally(FastTry* statement, std::initializer_list<Instruction*> body)
{
    // Builds the finally list and passes it to SetFinallyInstructions. An empty body still gives
    // the try a finally list, and the test below shows that this is not the same as having none.
    PtrList<Instruction> list;
    Fill(list, body);
    statement->SetFinallyInstructions(list);
}

// Try comparison covers the body, the finally list (present or absent, then its contents), and
// each catch's type, body and extra types.
TEST(FastCompareInstructionVisitorTest, TryStatements)
{
    FastCompareInstructionVisitor visitor;
    {
        // Only one has a finally list.
        Owned a(Try({IStoreOf(1, IntConst(1))}));
        FastTry* withFinally = Try({IStoreOf(1, IntConst(1))});
        SetFinally(withFinally, {IStoreOf(1, IntConst(0))});
        Owned b(withFinally);
        EXPECT_FALSE(visitor.Compare(a.get(), b.get()));
        EXPECT_FALSE(visitor.Compare(b.get(), a.get()));
        FastTry* withOtherFinally = Try({IStoreOf(1, IntConst(1))});
        SetFinally(withOtherFinally, {IStoreOf(1, IntConst(0))});
        Owned c(withOtherFinally);
        // Two tries with the same body and the same finally contents compare equal under the Fast
        // visitor.
        EXPECT_TRUE(visitor.Compare(b.get(), c.get()));
        FastTry* withEmptyFinally = Try({IStoreOf(1, IntConst(1))});
        SetFinally(withEmptyFinally, {});
        Owned d(withEmptyFinally);
        // An empty finally list against no finally at all compares unequal.
        EXPECT_FALSE(visitor.Compare(a.get(), d.get()));
        // The base comparison never equates statements.
        CompareInstructionVisitor base;
        // The same pair that the Fast visitor accepted is rejected by the base visitor, which has
        // no rule for statements.
        EXPECT_FALSE(base.Compare(b.get(), c.get()));
    }

    struct Row {
        const char* what;
        FastCatch* catchB;
        bool equal;
    };
    // Each row gives only the catch for `b`. `a` always gets the reference catch of type 5 with
    // extra type {6}, so each row changes one part of it. Dropping the extra types entirely also
    // breaks equality.
    const Row rows[] = {
        {"same catch", Catch(5, {IStoreOf(1, IntConst(1))}, {6}), true},
        {"other caught class", Catch(7, {IStoreOf(1, IntConst(1))}, {6}), false},
        {"other catch body", Catch(5, {IStoreOf(1, IntConst(2))}, {6}), false},
        {"other further classes", Catch(5, {IStoreOf(1, IntConst(1))}, {8}), false},
        {"no further classes", Catch(5, {IStoreOf(1, IntConst(1))}), false},
    };
    for (const Row& row : rows) {
        // Both tries are rebuilt for every row because each row's Owned frees them, together with
        // the row's catch.
        FastTry* a = Try({IStoreOf(1, IntConst(9))});
        a->catches.Add(Catch(5, {IStoreOf(1, IntConst(1))}, {6}));
        FastTry* b = Try({IStoreOf(1, IntConst(9))});
        b->catches.Add(row.catchB);
        Owned ownerA(a);
        Owned ownerB(b);
        EXPECT_EQ(row.equal, visitor.Compare(a, b)) << row.what;
    }

    Owned one(Try({IStoreOf(1, IntConst(9))}));
    Owned two(Try({IStoreOf(1, IntConst(8))}));
    // Tries whose bodies store 9 and 8 differ.
    EXPECT_FALSE(visitor.Compare(one.get(), two.get()));
    FastTry* caught = Try({IStoreOf(1, IntConst(9))});
    // A try with one catch, even one with an empty body, differs from a try with no catches.
    caught->catches.Add(Catch(5, {}));
    Owned three(caught);
    EXPECT_FALSE(visitor.Compare(one.get(), three.get()));
}

// try (R r = new R()) { ... }: the resource is a declaration of the store's
// slot; loosely only the stores count, exactly the declared slot too.
TEST(FastCompareInstructionVisitorTest, ResourceDeclarations)
{
    // Builds a try whose single resource declares local `declared`, initialised by a store of
    // `value` into local `stored`. Loosely only the store's value matters. Exactly, both the
    // declared slot and the stored slot must match, as the "other declared slot only" row shows
    // with 4 against 3.
    auto resourceTry = [](unsigned int declared, unsigned int stored, int value) {
        FastTry* statement = Try({IStoreOf(1, IntConst(9))});
        statement->resources.Add(
            new FastDeclaration(Opcodes::DECLARATION, 30, 1, declared, IStoreOf(stored, IntConst(value))));
        return statement;
    };
    struct Row {
        const char* what;
        FastTry* b;
        bool loose;
        bool exact;
    };
    const Row rows[] = {
        {"same resource", resourceTry(3, 3, 1), true, true},
        {"other slot", resourceTry(4, 4, 1), true, false},
        {"other declared slot only", resourceTry(4, 3, 1), true, false},
        {"other initial value", resourceTry(3, 3, 2), false, false},
    };
    FastCompareInstructionVisitor loose;
    FastCompareInstructionVisitor exact(CompareInstructionVisitor::EXACT);
    for (const Row& row : rows) {
        Owned a(resourceTry(3, 3, 1));
        Owned b(row.b);
        EXPECT_EQ(row.loose, loose.Compare(a.get(), b.get())) << row.what;
        EXPECT_EQ(row.exact, exact.Compare(a.get(), b.get())) << row.what;
        EXPECT_EQ(row.exact, exact.Compare(b.get(), a.get())) << row.what << " (swapped)";
    }
    // A declaration without its store against one with it.
    Owned bare(new FastDeclaration(Opcodes::DECLARATION, 30, 1, 3, nullptr));
    // In exact mode, a declaration with no store differs from one with a store into the same slot,
    // while two bare declarations of slot 3 are equal.
    Owned stored(new FastDeclaration(Opcodes::DECLARATION, 30, 1, 3, IStoreOf(3, IntConst(1))));
    EXPECT_FALSE(exact.Compare(bare.get(), stored.get()));
    Owned bare2(new FastDeclaration(Opcodes::DECLARATION, 30, 1, 3, nullptr));
    EXPECT_TRUE(exact.Compare(bare.get(), bare2.get()));
}

// Child statements of a statement are compared with the Fast visitor's own rules. If the base
// rules were used, the inner tries would be unequal and the outer pair would fail.
TEST(FastCompareInstructionVisitorTest, NestedStatementsGoThroughTheOverride)
{
    FastCompareInstructionVisitor visitor;
    FastTry* innerA = Try({IStoreOf(1, IntConst(1))});
    FastTry* innerB = Try({IStoreOf(1, IntConst(1))});
    Owned a(Try({innerA}));
    Owned b(Try({innerB}));
    EXPECT_TRUE(visitor.Compare(a.get(), b.get()));

    Owned lockA(new FastSynchronized(Opcodes::SYNCHRONIZED, 0, 1, 1, ALoadOf(1)));
    // This block sits at another offset and locks another local, both of which the loose
    // comparison ignores.
    Owned lockB(new FastSynchronized(Opcodes::SYNCHRONIZED, 5, 1, 1, ALoadOf(2)));
    // As<FastList> gives access to the instruction list the synchronized statement holds.
    As<FastList>(lockA.get())->instructions.Add(IStoreOf(1, IntConst(1)));
    As<FastList>(lockB.get())->instructions.Add(IStoreOf(1, IntConst(1)));
    EXPECT_TRUE(visitor.Compare(lockA.get(), lockB.get()));
    // A lock expression of another opcode (an int constant instead of aload) makes the blocks
    // unequal.
    Owned lockC(new FastSynchronized(Opcodes::SYNCHRONIZED, 5, 1, 1, IntConst(0)));
    EXPECT_FALSE(visitor.Compare(lockA.get(), lockC.get()));

    // Other opcodes fall back to the base rules.
    Owned x(FieldRead(5, 0));
    // Non-statement opcodes still follow the base rules, so getfields of other fields differ.
    Owned y(FieldRead(6, 0));
    EXPECT_FALSE(visitor.Compare(x.get(), y.get()));
}

TEST(CompareDepthTest, DeepTreesThrow)
{
    // chain(n) returns n nodes: one iload wrapped in n-1 unary operators. For example, chain(3) is
    // unary(unary(iload)).
    auto chain = [](unsigned int depth) {
        Instruction* node = ILoadOf(1);
        for (unsigned int i = 1; i < depth; i++)
            node = new UnaryOperatorInstruction(0, 1, wxT("I"), node);
        return node;
    };
    CompareInstructionVisitor visitor;
    Owned a(chain(DepthLimit::MAX_TREE_DEPTH));
    Owned b(chain(DepthLimit::MAX_TREE_DEPTH));
    // A chain exactly MAX_TREE_DEPTH long compares without error.
    EXPECT_TRUE(visitor.Compare(a.get(), b.get()));
    Owned c(chain(DepthLimit::MAX_TREE_DEPTH + 1));
    Owned d(chain(DepthLimit::MAX_TREE_DEPTH + 1));
    // One node more throws with this message, which CaptureOutcome returns as text.
    EXPECT_EQ("Instruction tree too deep", CaptureOutcome([&] { visitor.Compare(c.get(), d.get()); }).Thrown());
    // The visitor is usable again after the failure.
    EXPECT_TRUE(visitor.Compare(a.get(), b.get()));

    // Nested try statements count on their own.
    auto nested = [](unsigned int depth) {
        // nested(n) wraps a two-level tree (a store of a constant) in n try statements.
        Instruction* node = IStoreOf(1, IntConst(0));
        for (unsigned int i = 0; i < depth; i++)
            node = Try({node});
        return node;
    };
    FastCompareInstructionVisitor fast;
    // As deep as the bound, on a small stack.
    Owned g(nested(DepthLimit::MAX_TREE_DEPTH - 2));
    Owned h(nested(DepthLimit::MAX_TREE_DEPTH - 2));
    RunOnSmallStack([&] {
        EXPECT_TRUE(fast.Compare(g.get(), h.get()));
        EXPECT_TRUE(visitor.Compare(a.get(), b.get()));
    });
    Owned e(nested(DepthLimit::MAX_TREE_DEPTH + 1));
    Owned f(nested(DepthLimit::MAX_TREE_DEPTH + 1));
    // Nested tries beyond the bound throw the same error from the Fast visitor.
    EXPECT_EQ("Instruction tree too deep", CaptureOutcome([&] { fast.Compare(e.get(), f.get()); }).Thrown());
}

} // namespace
