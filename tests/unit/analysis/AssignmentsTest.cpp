// Assignments used as values, compound assignments, the reads of a store's
// target and the duplicated this.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "support/instruction/InstructionDumper.h"
#include "support/instruction/Nodes.h"

namespace {

// Builds an instance field read of pool entry `index` on `object`; the Where supplies offset and
// line, so the dumps show them as @offset and L line.
Instruction* Field(unsigned int index, Instruction* object, Where at = Where())
{
    return new GetField(Opcodes::GETFIELD, at.offset, at.line, index, object);
}

Instruction* PutFieldOf(unsigned int index, Instruction* object, Instruction* value, Where at = Where())
{
    return new PutField(Opcodes::PUTFIELD, at.offset, at.line, index, object, value);
}

// Same pattern for a static store: no receiver, only the value stored into pool entry `index`.
Instruction* PutStaticOf(unsigned int index, Instruction* value, Where at = Where())
{
    return new PutStatic(Opcodes::PUTSTATIC, at.offset, at.line, index, value);
}

Instruction* ElementStore(Instruction* array, Instruction* index, Instruction* value, Where at = Where())
{
    // The element signature is fixed at "I", which every array dump below shows as sig=I.
    return new ArrayStoreInstruction(Opcodes::ARRAYSTORE, at.offset, at.line, array, index, value, wxT("I"));
}

// Multiplication always gets priority 3, the value the dumps print for `*`; Bin takes the operator
// text, the priority, both operands and the position.
Instruction* Mul(Instruction* left, Instruction* right, Where at = Where())
{
    return Bin(wxT("*"), 3, left, right, at);
}

// The list form prefixes each statement with [i]; the table below dumps one statement alone,
// without that prefix.
std::string Dump(const PtrList<Instruction>& list)
{
    return InstructionDumper::Dump(list);
}

// a = b = 5 on one line: the store to a holds the assignment to b, which
// takes the DupStore's offset and line and binds as loosely as any.
TEST(AssignmentsTest, ChainedAssignment)
{
    PtrList<Instruction> list;
    DupStore* d = new DupStore(1, 6, IntConst(5, At(0, 6)));
    Fill(list, {d, IStoreOf(2, d->dupLoad1, At(2, 6)), IStoreOf(1, d->dupLoad2, At(3, 6))});
    ClassAnalysis::ReconstructAssignmentExpressions(list);
    EXPECT_EQ(Dump(list), "[0]: 54 istore @3 L6 index=1\n"
                          "  valueref: 265 assignment @1 L6 op== priority=14\n"
                          "    value1: 54 istore @2 L6 index=2\n"
                          "      valueref: 0 nop @1 L6 store=none\n"
                          "    value2: 256 iconst @0 L6 value=5 sig=Y\n");
}

// The rows of the assignments: the statements made, and the tree of the
// last statement once folded.
TEST(AssignmentsTest, AssignmentTable)
{
    // `make` fills a fresh list with the statements, and `last` is the expected dump of the final
    // statement after folding, not of the whole list.
    struct Row {
        const char* name;
        std::function<void(PtrList<Instruction>&)> make;
        const char* last;
    };
    const Row rows[] = {
        // x = (y *= 3): the compound form, priority 14 all the same.
        {"compound on a local",
         [](PtrList<Instruction>& l) {
             // The operand reads local 1 and the result is stored back to local 1 on the same
             // line. The fold therefore writes "*=" and keeps only the right operand (iconst 3) as
             // value2; the load of y is gone.
             DupStore* d = new DupStore(4, 2, Mul(ILoadOf(1, At(0, 2)), IntConst(3, At(1, 2)), At(2, 2)));
             Fill(l, {d, IStoreOf(1, d->dupLoad1, At(5, 2)), IStoreOf(2, d->dupLoad2, At(6, 2))});
         },
         "54 istore @6 L2 index=2\n"
         "  valueref: 265 assignment @4 L2 op=*= priority=14\n"
         "    value1: 54 istore @5 L2 index=1\n"
         "      valueref: 0 nop @4 L2 store=none\n"
         "    value2: 256 iconst @1 L2 value=3 sig=Y\n"},
        // x = (arr[i] = arr[j] + 3): another element, a plain assignment.
        {"plain on another element",
         [](PtrList<Instruction>& l) {
             // The read is arr[j] (index local 3) while the store writes arr[i] (index local 2).
             // Since the target differs, the operator stays a full `+` node under a plain "=".
             Instruction* read = new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 2, 2, ALoadOf(1, At(0, 2)),
                                                          ILoadOf(3, At(1, 2)), wxT("I"));
             DupStore* d = new DupStore(5, 2, Add(read, IntConst(3, At(3, 2)), At(4, 2)));
             Fill(l, {d, ElementStore(ALoadOf(1, At(0, 2)), ILoadOf(2, At(1, 2)), d->dupLoad1, At(6, 2)),
                      IStoreOf(4, d->dupLoad2, At(7, 2))});
         },
         "54 istore @7 L2 index=4\n"
         "  valueref: 265 assignment @5 L2 op== priority=14\n"
         "    value1: 272 arraystore @6 L2 sig=I\n"
         "      arrayref: 25 aload @0 L2 index=1\n"
         "      indexref: 21 iload @1 L2 index=2\n"
         "      valueref: 0 nop @5 L2 store=none\n"
         "    value2: 267 binaryoperator @4 L2 sig=I op=+ priority=4\n"
         "      value1: 271 arrayload @2 L2 sig=I\n"
         "        arrayref: 25 aload @0 L2 index=1\n"
         "        indexref: 21 iload @1 L2 index=3\n"
         "      value2: 256 iconst @3 L2 value=3 sig=Y\n"},
        // The operator's left operand on another line: no compound form.
        {"compound operand on another line",
         [](PtrList<Instruction>& l) {
             DupStore* d = new DupStore(4, 2, Mul(ILoadOf(1, At(0, 1)), IntConst(3, At(1, 2)), At(2, 2)));
             Fill(l, {d, IStoreOf(1, d->dupLoad1, At(5, 2)), IStoreOf(2, d->dupLoad2, At(6, 2))});
         },
         "54 istore @6 L2 index=2\n"
         "  valueref: 265 assignment @4 L2 op== priority=14\n"
         "    value1: 54 istore @5 L2 index=1\n"
         "      valueref: 0 nop @4 L2 store=none\n"
         "    value2: 267 binaryoperator @2 L2 sig=I op=* priority=3\n"
         "      value1: 21 iload @0 L1 index=1\n"
         "      value2: 256 iconst @1 L2 value=3 sig=Y\n"},
        // The two loads on two lines: the store stays, the use rereads it.
        {"loads on two lines, static",
         [](PtrList<Instruction>& l) {
             DupStore* d = new DupStore(1, 3, IntConst(5, At(0, 3)));
             d->dupLoad2->lineNumber = 4;
             Fill(l, {d, PutStaticOf(9, d->dupLoad1, At(2, 3)), IStoreOf(1, d->dupLoad2, At(5, 4))});
         },
         "54 istore @5 L4 index=1\n"
         "  valueref: 178 getstatic @2 L3 index=9\n"},
    };
    // Every row, folded or not, must leave no DUPSTORE in the list: the DupStore is either
    // absorbed into an assignment or replaced by the reread.
    for (const Row& row : rows) {
        PtrList<Instruction> list;
        row.make(list);
        ClassAnalysis::ReconstructAssignmentExpressions(list);
        ASSERT_GE(list.count, 1u) << row.name;
        EXPECT_EQ(InstructionDumper::Dump(list.items[list.count - 1]), row.last) << row.name;
        for (unsigned int i = 0; i < list.count; i++)
            EXPECT_NE(list.items[i]->opcode, Opcodes::DUPSTORE) << row.name;
    }
}

// A read made for every kind of store; both reads of a field on this sit on
// the store's line.
TEST(AssignmentsTest, LoadOfStoreTarget)
{
    struct Row {
        const char* name;
        std::function<Instruction*()> store;
        const char* read;
    };
    // The read copies the store's offset and line (@8 L4); for putfield even the receiver's aload
    // moves from L3 to the store's L4. Putfield on a field, array stores and returns yield no
    // read.
    const Row rows[] = {
        {"istore", [] { return IStoreOf(3, IntConst(1), At(8, 4)); }, "21 iload @8 L4 index=3\n"},
        {"astore", [] { return new AStore(Opcodes::ASTORE, 8, 4, 3, ALoadOf(1)); }, "25 aload @8 L4 index=3\n"},
        {"store J", [] { return new StoreInstruction(Opcodes::STORE, 8, 4, 3, wxT("J"), IntConst(1)); },
         "268 load @8 L4 index=3 sig=J\n"},
        {"putstatic", [] { return PutStaticOf(9, IntConst(1), At(8, 4)); }, "178 getstatic @8 L4 index=9\n"},
        {"putfield on aload", [] { return PutFieldOf(7, ALoadOf(2, At(5, 3)), IntConst(1), At(8, 4)); },
         "180 getfield @8 L4 index=7\n"
         "  objectref: 25 aload @5 L4 index=2\n"},
        {"putfield on a field", [] { return PutFieldOf(7, Field(6, ALoadOf(0)), IntConst(1), At(8, 4)); }, ""},
        {"array store", [] { return ElementStore(ALoadOf(1), ILoadOf(2), IntConst(1), At(8, 4)); }, ""},
        {"return", [] { return ReturnOf(IntConst(1), At(8, 4)); }, ""},
    };
    for (const Row& row : rows) {
        Owned store(row.store());
        Owned read(ClassAnalysis::CreateLoadOfStoreTarget(store.get()));
        // A null result is compared as the empty string, matching the rows that expect no read.
        EXPECT_EQ(read ? InstructionDumper::Dump(read.get()) : std::string(), row.read) << row.name;
    }
}

// Decision of priorities: a plain and a compound assignment both print
// inside parentheses as an operand (priority 14), with the operator text
// kept.
TEST(AssignmentsTest, CompoundAssignmentKeepsItsTextAndTakesTheLoosestPriority)
{
    // Each operator is built with priority 3, yet the assignment must carry the operator text plus
    // "=" and Priority::ASSIGNMENT. Its offset is the DupStore's offset, 4, not the operator's 2.
    for (const wxChar* op : {wxT("+"), wxT("-"), wxT("*"), wxT("<<"), wxT(">>>"), wxT("&"), wxT("^")}) {
        DupStore* d = new DupStore(4, 2, Bin(op, 3, ILoadOf(1, At(0, 2)), IntConst(3, At(1, 2)), At(2, 2)));
        Owned store(d);
        Owned target(IStoreOf(1, d->dupLoad1, At(5, 2)));
        Owned assignment(ClassAnalysis::CreateAssignment(target.get(), d));
        AssignmentInstruction* a = As<AssignmentInstruction>(assignment.get());
        EXPECT_EQ(a->operator_, wxString(op) + wxT("="));
        EXPECT_EQ(a->GetPriority(), Priority::ASSIGNMENT);
        EXPECT_EQ(a->offset, 4);
        // The store stays with its owner here; only the operand moved.
        a->value1 = nullptr;
        // Only dupLoad1 was placed in a tree (the target store), so the unused second load is
        // deleted here.
        delete d->dupLoad2;
    }
    // A comparison has no compound form.
    DupStore* d = new DupStore(4, 2, Bin(wxT("<"), 6, ILoadOf(1, At(0, 2)), IntConst(3, At(1, 2)), At(2, 2)));
    Owned store(d);
    Owned target(IStoreOf(1, d->dupLoad1, At(5, 2)));
    // A `<` node (priority 6) is folded with the plain "=" text instead of "<=".
    Owned assignment(ClassAnalysis::CreateAssignment(target.get(), d));
    EXPECT_EQ(As<AssignmentInstruction>(assignment.get())->operator_, wxT("="));
    As<AssignmentInstruction>(assignment.get())->value1 = nullptr;
    delete d->dupLoad2;
}

// Shapes the fold must leave untouched: the dump of the whole list before and after
// ReconstructAssignmentExpressions has to be identical.
TEST(AssignmentsTest, PatternsThatStay)
{
    struct Row {
        const char* name;
        std::function<void(PtrList<Instruction>&)> make;
    };
    const Row rows[] = {
        // new int[2] filled element by element.
        {"array filled",
         [](PtrList<Instruction>& l) {
             // The duplicated value is a new array that is only indexed into by an element store,
             // not stored as a value, so the DupStore stays.
             DupStore* d = new DupStore(2, 1, new NewArray(Opcodes::NEWARRAY, 1, 1, 10, IntConst(2, At(0, 1))));
             Fill(l, {d, ElementStore(d->dupLoad1, IntConst(0), IntConst(7)), IStoreOf(1, d->dupLoad2, At(9, 1))});
         }},
        {"third (ifnull) load",
         [](PtrList<Instruction>& l) {
             DupStore* d = new DupStore(1, 6, ALoadOf(2, At(0, 6)));
             // A third DupLoad on the same DupStore gives it three uses, which the two-load folds
             // above do not cover.
             DupLoad* third = new DupLoad(Opcodes::DUPLOAD, 1, 6, d);
             Fill(l, {d, new AStore(Opcodes::ASTORE, 2, 6, 3, d->dupLoad1),
                      new IfInstruction(Opcodes::IFXNULL, 3, 6, 4, 0, third), ReturnOf(d->dupLoad2, At(6, 6))});
         }},
        {"use inside a conditional expression",
         [](PtrList<Instruction>& l) {
             DupStore* d = new DupStore(1, 6, IntConst(5, At(0, 6)));
             // The second use is nested inside a ternary instead of being a store's direct value.
             Instruction* choice = new TernaryOperator(Opcodes::TERNARYOPERATOR, 4, 6, ILoadOf(4), d->dupLoad2,
                                                       IntConst(0));
             Fill(l, {d, IStoreOf(2, d->dupLoad1, At(2, 6)), IStoreOf(1, choice, At(5, 6))});
         }},
        {"two lines, putfield on a field",
         [](PtrList<Instruction>& l) {
             DupStore* d = new DupStore(1, 3, IntConst(5, At(0, 3)));
             d->dupLoad2->lineNumber = 4;
             // Like the two-line static row, but the target is a putfield whose receiver is itself
             // a field read, for which CreateLoadOfStoreTarget returns nothing, so no reread can
             // replace the use.
             Fill(l, {d, PutFieldOf(7, Field(6, ALoadOf(0)), d->dupLoad1, At(2, 3)), IStoreOf(1, d->dupLoad2, At(5, 4))});
         }},
    };
    for (const Row& row : rows) {
        PtrList<Instruction> list;
        row.make(list);
        std::string before = Dump(list);
        ClassAnalysis::ReconstructAssignmentExpressions(list);
        EXPECT_EQ(Dump(list), before) << row.name;
    }
}

// The duplicated this: every load becomes a load of slot 0 (two in one
// statement too), two stores in a row both go, synchronized (this) stays.
TEST(AssignmentsTest, DupStoreOfThis)
{
    PtrList<Instruction> list;
    DupStore* first = new DupStore(1, 2, ALoadOf(0, At(0, 2)));
    DupStore* second = new DupStore(5, 3, ALoadOf(0, At(4, 3)));
    // Both DupStores duplicate aload 0; the first has both of its loads inside one statement, and
    // the second is used as a putfield's receiver and inside its value.
    Fill(list, {first, second,
                IStoreOf(1, Add(Field(7, first->dupLoad1, At(2, 2)), Field(8, first->dupLoad2, At(3, 2))), At(4, 2)),
                PutFieldOf(7, second->dupLoad1, Field(7, second->dupLoad2, At(6, 3)), At(7, 3))});
    // Each DupLoad becomes aload of slot 0 at the duplicated load's own position (@0 L2 or @4 L3),
    // and both DupStore statements disappear from the list.
    ClassAnalysis::RemoveDupStoreOfThis(list);
    EXPECT_EQ(Dump(list), "[0]: 54 istore @4 L2 index=1\n"
                          "  valueref: 267 binaryoperator @0 L0 sig=I op=+ priority=4\n"
                          "    value1: 180 getfield @2 L2 index=7\n"
                          "      objectref: 25 aload @0 L2 index=0\n"
                          "    value2: 180 getfield @3 L2 index=8\n"
                          "      objectref: 25 aload @0 L2 index=0\n"
                          "[1]: 181 putfield @7 L3 index=7\n"
                          "  objectref: 25 aload @4 L3 index=0\n"
                          "  valueref: 180 getfield @6 L3 index=7\n"
                          "    objectref: 25 aload @4 L3 index=0\n");

    PtrList<Instruction> locked;
    DupStore* self = new DupStore(1, 2, ALoadOf(0, At(0, 2)));
    // Here the duplicated this is also stored to local 1 and locked by a MonitorEnter, the
    // synchronized (this) shape, so the list must stay exactly as built.
    Fill(locked, {self, new AStore(Opcodes::ASTORE, 2, 2, 1, self->dupLoad1),
                  new MonitorEnter(Opcodes::MONITORENTER, 3, 2, self->dupLoad2)});
    std::string before = Dump(locked);
    ClassAnalysis::RemoveDupStoreOfThis(locked);
    EXPECT_EQ(Dump(locked), before);
}

} // namespace
