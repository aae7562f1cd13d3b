// The statement reconstructors on hand-built statement lists: each pattern
// rebuilt, the near misses left as they were, and lists whose duplicated
// values are read from elsewhere.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/Structuring.h"
#include "support/instruction/InstructionDumper.h"
#include "support/instruction/Nodes.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"

namespace {

// Builds a case's statements into an empty list; each table below holds one per case, so every
// pass of its loop fills a fresh list before dumping and rewriting it.
typedef std::function<void(PtrList<Instruction>&)> Filler;

// Wraps a value in a DupStore at the given place; cases hand its dupLoad1 and dupLoad2 to the two
// statements that read the duplicated value, which is the shape these reconstructors are tried
// against.
DupStore* Dup(Instruction* value, Where at = Where())
{
    return new DupStore(at.offset, at.line, value);
}

// A further load of the store, beyond its two own.
Instruction* LoadOf(DupStore* store, Where at = Where())
{
    // The DupLoad is built with the store itself, and the cases add such a load to turn a matching
    // pattern into a near miss that must be left as it was.
    return new DupLoad(Opcodes::DUPLOAD, at.offset, at.line, store);
}

// Takes an absolute target and stores it relative to the branch's own offset: IfTo(CMP_EQ, v, 1,
// 8) gets 8 - 1 = 7, printed by the dumps as branch=7.
Instruction* IfTo(unsigned char cmp, Instruction* value, int offset, int target, unsigned short line = 1)
{
    return IfZero(cmp, value, At(offset, line), target - offset);
}

// Same conversion as IfTo: GotoAt(4, 20) stores 16 and GotoAt(4, 0) stores -4.
Instruction* GotoAt(int offset, int target, unsigned short line = 1)
{
    return GotoTo(At(offset, line), target - offset);
}

// A filler statement that neither branches nor reads a duplicated value, an iinc of slot 9 by 1
// dumped as "iinc index=9 count=1"; its offset gives jumps a place to land.
Instruction* Stmt(int offset, unsigned short line = 1)
{
    return new IInc(Opcodes::IINC, offset, line, 9, 1);
}

// Offset and line come from the first value; secondValueOffset is where the second value is said
// to start, and several cases set it to an offset holding no second value to see the rewrite
// refused.
Instruction* TernaryStore(Instruction* value, int secondValueOffset)
{
    return new TernaryOpStore(Opcodes::TERNARYOPSTORE, value->offset, value->lineNumber, value, secondValueOffset);
}

// Every check compares these text dumps, so "unchanged" means equal to the dump taken of the same
// list before the reconstructor ran.
std::string Dump(const PtrList<Instruction>& list)
{
    return InstructionDumper::Dump(list);
}

// The fill may also run a reconstructor after building, so the returned text shows the rewritten
// list; the list is dumped before it goes out of scope.
std::string DumpOf(const Filler& fill)
{
    PtrList<Instruction> list;
    fill(list);
    return Dump(list);
}

// A class file with the pool entries the patterns name.
struct Pool {
    ClassFile classFile;
    unsigned int disabled;       // h/T.$assertionsDisabled
    unsigned int otherDisabled;  // h/U.$assertionsDisabled
    unsigned int assertionError; // AssertionError.<init>(Ljava/lang/Object;)V
    unsigned int objects;        // Class java/lang/Object
    unsigned int intArrays;      // Class [I
    unsigned int field;          // h/T.x:I
    unsigned int otherField;     // h/T.y:I
    unsigned int call;           // h/T.f()I
    unsigned int cache;          // h/T.class$java$lang$String:Ljava/lang/Class;
    unsigned int forName;        // Class.forName
    unsigned int text;           // "java.lang.String"
    unsigned int notFound;       // Class java/lang/ClassNotFoundException

    // Entries go in in a fixed order into one ClassFile, so each index is stable for a Pool;
    // expected dumps that print a pool index build it from these fields with std::to_string rather
    // than spelling out a number.
    Pool()
    {
        ConstantPool& c = classFile.constants;
        // Occupies slot 0, so the first real entry gets index 1, as class-file constant pools are
        // counted from 1.
        c.Add(nullptr);
        // Adds the name as a Utf8 entry, then a Class entry naming it, and returns the Class
        // entry's index.
        auto cls = [&](const char* name) { return c.AddConstantClass(c.AddConstantUtf8(wxString::FromUTF8(name))); };
        // Adds the name and the descriptor as Utf8 entries, joins them in a NameAndType, and
        // returns a Methodref or a Fieldref under the given owner class.
        auto member = [&](unsigned int owner, const char* name, const char* descriptor, bool method) {
            unsigned int nameAndType = c.AddConstantNameAndType(c.AddConstantUtf8(wxString::FromUTF8(name)),
                                                                c.AddConstantUtf8(wxString::FromUTF8(descriptor)));
            return method ? c.AddConstantMethodref(owner, nameAndType) : c.AddConstantFieldref(owner, nameAndType);
        };
        unsigned int self = cls("h/T");
        // Makes h/T the class these statements belong to; the Assertions cases accept h/T's own
        // $assertionsDisabled and refuse h/U's unless h/U is set as the outer class.
        classFile.thisClassIndex = static_cast<unsigned short>(self);
        disabled = member(self, "$assertionsDisabled", "Z", false);
        // h/U gets its Class entry only here, as the owner of the second flag.
        otherDisabled = member(cls("h/U"), "$assertionsDisabled", "Z", false);
        assertionError = member(cls("java/lang/AssertionError"), "<init>", "(Ljava/lang/Object;)V", true);
        objects = cls("java/lang/Object");
        intArrays = cls("[I");
        field = member(self, "x", "I", false);
        otherField = member(self, "y", "I", false);
        call = member(self, "f", "()I", true);
        cache = member(self, "class$java$lang$String", "Ljava/lang/Class;", false);
        forName = member(cls("java/lang/Class"), "forName", "(Ljava/lang/String;)Ljava/lang/Class;", true);
        // A String constant over a Utf8 entry: the argument the Class.forName calls load with ldc.
        text = c.Add(new ConstantString(c.AddConstantUtf8(wxT("java.lang.String"))));
        notFound = cls("java/lang/ClassNotFoundException");
    }
};

// ---- Empty synchronized blocks ----

TEST(StatementReconstructorsTest, EmptySynchronizedBlocks)
{
    // expected is the full dump after the rewrite.
    struct Case {
        const char* name;
        Filler fill;
        std::string expected; // empty: unchanged
    };
    const Case cases[] = {
        {"lock kept in a local",
         [](PtrList<Instruction>& l) {
             // The lock aload 1 is duplicated at offset 1; dupLoad1 is kept in local 2 and
             // dupLoad2 goes to monitorenter, while monitorexit reads local 2 back at 5.
             DupStore* d = Dup(ALoadOf(1, At(0, 3)), At(1, 3));
             // Expected: the DupStore, astore, monitorenter and monitorexit become one
             // synchronized at the monitorexit's offset 5 whose monitor is the original aload at
             // 0, and the return stays after it.
             Fill(l, {d, new AStore(Opcodes::ASTORE, 2, 3, 2, d->dupLoad1),
                      new MonitorEnter(Opcodes::MONITORENTER, 3, 3, d->dupLoad2),
                      new MonitorExit(Opcodes::MONITOREXIT, 5, 3, ALoadOf(2, At(4, 3))), new Return(177, 6, 4)});
         },
         "[0]: 319 synchronized @5 L3 branch=1\n  monitor: 25 aload @0 L3 index=1\n[1]: 177 return @6 L4\n"},
        {"lock used directly",
         [](PtrList<Instruction>& l) {
             DupStore* d = Dup(ALoadOf(1, At(0, 3)), At(1, 3));
             // Here both loads feed the monitor instructions directly with no local between; the
             // leading Stmt must come through untouched ahead of the synchronized.
             Fill(l, {Stmt(0), d, new MonitorEnter(Opcodes::MONITORENTER, 3, 3, d->dupLoad1),
                      new MonitorExit(Opcodes::MONITOREXIT, 5, 3, d->dupLoad2)});
         },
         "[0]: 132 iinc @0 L1 index=9 count=1\n[1]: 319 synchronized @5 L3 branch=1\n"
         "  monitor: 25 aload @0 L3 index=1\n"},
        {"the lock's store is read again later",
         [](PtrList<Instruction>& l) {
             DupStore* d = Dup(ALoadOf(1, At(0, 3)), At(1, 3));
             // The Pop reads the store a third time after the monitorexit, so the block is refused
             // and the list dumps as before.
             Fill(l, {d, new MonitorEnter(Opcodes::MONITORENTER, 3, 3, d->dupLoad1),
                      new MonitorExit(Opcodes::MONITOREXIT, 5, 3, d->dupLoad2),
                      new Pop(Opcodes::POP, 6, 4, LoadOf(d, At(6, 4)))});
         },
         ""},
        {"the astore keeps something else",
         [](PtrList<Instruction>& l) {
             DupStore* d = Dup(ALoadOf(1, At(0, 3)), At(1, 3));
             // The astore keeps aload 3 instead of a copy of the lock, so it does not belong to
             // the pattern and nothing is rewritten.
             Fill(l, {d, new AStore(Opcodes::ASTORE, 2, 3, 2, ALoadOf(3, At(2, 3))),
                      new MonitorEnter(Opcodes::MONITORENTER, 3, 3, d->dupLoad1),
                      new MonitorExit(Opcodes::MONITOREXIT, 5, 3, d->dupLoad2)});
         },
         ""},
    };
    // SCOPED_TRACE puts the case name in any failure, since all cases share one test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtrList<Instruction> list;
        c.fill(list);
        // Taken before the call so an empty expected can be checked as "unchanged".
        std::string before = Dump(list);
        // The first argument is nullptr in every call in this file; the list is rewritten in
        // place.
        Structuring::ReconstructEmptySynchronized(nullptr, list);
        EXPECT_EQ(c.expected.empty() ? before : c.expected, Dump(list));
    }
}

TEST(StatementReconstructorsTest, EmptySynchronizedWhoseStoreLiesInAnotherList)
{
    // The DupStore is in another list: its loads are not this list's to drop.
    PtrList<Instruction> elsewhere;
    // The DupStore is owned by the other list, which also frees it; this list only holds
    // statements that read its two loads.
    DupStore* d = Dup(ALoadOf(1, At(0, 3)), At(1, 3));
    elsewhere.Add(d);
    PtrList<Instruction> list;
    Fill(list, {Stmt(0), new MonitorEnter(Opcodes::MONITORENTER, 3, 3, d->dupLoad1),
                new MonitorExit(Opcodes::MONITOREXIT, 5, 3, d->dupLoad2)});
    std::string before = Dump(list);
    Structuring::ReconstructEmptySynchronized(nullptr, list);
    // Both monitor statements stay, since the store they read is not in this list.
    EXPECT_EQ(before, Dump(list));
}

// ---- Branches over a goto ----

TEST(StatementReconstructorsTest, BranchesOverAGoto)
{
    struct Case {
        const char* name;
        Filler fill;
        std::string expected; // empty: unchanged
    };
    const Case cases[] = {
        {"inverted to the goto's target",
         [](PtrList<Instruction>& l) {
             // The if at 1 jumps to 7, just past the goto at 4 to 20: expected is one if at 1 with
             // branch 20 - 1 = 19 and its comparison turned around, the goto gone and both Stmts
             // kept.
             Fill(l, {IfTo(CMP_EQ, ILoadOf(1), 1, 7), GotoAt(4, 20), Stmt(7), Stmt(20)});
         },
         "[0]: 260 if @1 L1 branch=19 cmp=7\n  value: 21 iload @0 L0 index=1\n"
         "[1]: 132 iinc @7 L1 index=9 count=1\n[2]: 132 iinc @20 L1 index=9 count=1\n"},
        {"a backward goto too",
         [](PtrList<Instruction>& l) { Fill(l, {Stmt(0), IfTo(CMP_LT, ILoadOf(1), 1, 7), GotoAt(4, 0), Stmt(7)}); },
         "[0]: 132 iinc @0 L1 index=9 count=1\n[1]: 260 if @1 L1 branch=-1 cmp=6\n"
         "  value: 21 iload @0 L0 index=1\n[2]: 132 iinc @7 L1 index=9 count=1\n"},
        {"the branch lands on the goto",
         [](PtrList<Instruction>& l) { Fill(l, {IfTo(CMP_EQ, ILoadOf(1), 1, 4), GotoAt(4, 20), Stmt(7)}); }, ""},
        {"the branch lands beyond the next statement",
         [](PtrList<Instruction>& l) { Fill(l, {IfTo(CMP_EQ, ILoadOf(1), 1, 8), GotoAt(4, 20), Stmt(7)}); }, ""},
        {"another jump enters the goto",
         [](PtrList<Instruction>& l) {
             // The first if at 0 targets 4, the goto itself, so the goto is a jump target and must
             // stay; the pair is left alone.
             Fill(l, {IfTo(CMP_NE, ILoadOf(2), 0, 4), IfTo(CMP_EQ, ILoadOf(1), 1, 7), GotoAt(4, 20), Stmt(7)});
         },
         ""},
        {"a goto as the branch",
         [](PtrList<Instruction>& l) { Fill(l, {GotoAt(1, 7), GotoAt(4, 20), Stmt(7)}); }, ""},
    };
    // Each case builds a fresh list, so one case's rewrite cannot reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtrList<Instruction> list;
        c.fill(list);
        std::string before = Dump(list);
        // Takes only the list; no class file is needed to invert branches.
        Structuring::InvertBranchesOverGotos(list);
        EXPECT_EQ(c.expected.empty() ? before : c.expected, Dump(list));
    }
}

// ---- Assertions ----

TEST(StatementReconstructorsTest, Assertions)
{
    // One Pool serves every case; only outerClass is changed, later, and reset.
    Pool pool;
    struct Case {
        const char* name;
        // Fillers take the Pool because the flag, the AssertionError and the called method are
        // pool indexes.
        std::function<void(PtrList<Instruction>&, Pool&)> fill;
        std::string expected; // empty: unchanged
    };
    // if ($assertionsDisabled || a != 0) goto 20; throw new AssertionError(m); 20: return
    auto compound = [](Pool& p, unsigned int field, unsigned int members, bool message) {
        // The compound OR sits at 8 with branch 12, landing on 20 where each caller puts the
        // return; its first member tests the flag loaded at 0 from offset 3 with branch 17, also
        // landing on 20.
        ComplexConditionalBranchInstruction* test =
            new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 8, 5, 12, LOGICAL_OR);
        test->branches.Add(IfTo(CMP_NE, new GetStatic(Opcodes::GETSTATIC, 0, 5, field), 3, 20, 5));
        // A second member tests iload 1 at 8, the condition the assert would show; with members ==
        // 1 the flag test stands alone.
        if (members > 1)
            test->branches.Add(IfTo(CMP_NE, ILoadOf(1, At(7, 5)), 8, 20, 5));
        // new AssertionError at 14, with no arguments unless a message is wanted.
        InvokeInstruction* error = NewOf(p.assertionError, {}, At(14, 5));
        // The message argument is iload 2 at 13; expected dumps show it as the assert's msg.
        if (message)
            error->args.Add(ILoadOf(2, At(13, 5)));
        // The throw at 17 holds the construction; callers add the return after it.
        return std::vector<Instruction*>{test, new AThrow(Opcodes::ATHROW, 17, 5, error)};
    };
    const Case cases[] = {
        {"with a message",
         [&](PtrList<Instruction>& l, Pool& p) {
             // Expected: test, throw and flag member become one assert at the throw's offset 17,
             // whose test keeps only the iload member and whose msg is the constructor's argument.
             for (Instruction* s : compound(p, p.disabled, 2, true))
                 l.Add(s);
             l.Add(new Return(177, 20, 6));
         },
         "[0]: 286 assert @17 L5\n"
         "  test: 284 complexconditionalbranch @8 L5 branch=12 cmp=2\n"
         "    branches[0]: 260 if @8 L5 branch=12 cmp=7\n      value: 21 iload @7 L5 index=1\n"
         "  msg: 21 iload @13 L5 index=2\n"
         "[1]: 177 return @20 L6\n"},
        {"without a message",
         [&](PtrList<Instruction>& l, Pool& p) {
             for (Instruction* s : compound(p, p.disabled, 2, false))
                 l.Add(s);
             l.Add(new Return(177, 20, 6));
         },
         "[0]: 286 assert @17 L5\n"
         "  test: 284 complexconditionalbranch @8 L5 branch=12 cmp=2\n"
         "    branches[0]: 260 if @8 L5 branch=12 cmp=7\n      value: 21 iload @7 L5 index=1\n"
         "[1]: 177 return @20 L6\n"},
        {"assert false: the disabled test alone",
         [&](PtrList<Instruction>& l, Pool& p) {
             // A lone flag test with nothing else: expected is an assert whose test is the boolean
             // constant 0, which is how assert false reads.
             l.Add(IfTo(CMP_NE, new GetStatic(Opcodes::GETSTATIC, 0, 5, p.disabled), 3, 20, 5));
             l.Add(new AThrow(Opcodes::ATHROW, 17, 5, NewOf(p.assertionError, {}, At(14, 5))));
             l.Add(new Return(177, 20, 6));
         },
         "[0]: 286 assert @17 L5\n  test: 256 iconst @3 L5 value=0 sig=Z\n[1]: 177 return @20 L6\n"},
        {"a compound test of the disabled flag alone",
         [&](PtrList<Instruction>& l, Pool& p) {
             // A compound holding only the flag test is refused, unlike the lone if above.
             for (Instruction* s : compound(p, p.disabled, 1, false))
                 l.Add(s);
             l.Add(new Return(177, 20, 6));
         },
         ""},
        {"another class's flag",
         [&](PtrList<Instruction>& l, Pool& p) {
             // The flag belongs to h/U, which is not h/T nor, in this loop, an outer class, so the
             // statements stay.
             for (Instruction* s : compound(p, p.otherDisabled, 2, false))
                 l.Add(s);
             l.Add(new Return(177, 20, 6));
         },
         ""},
        {"the test jumps past the statement after the throw",
         [&](PtrList<Instruction>& l, Pool& p) {
             for (Instruction* s : compound(p, p.disabled, 2, false))
                 l.Add(s);
             // The return sits at 19 while both members land on 20, so the test does not jump just
             // past the throw and nothing is rewritten.
             l.Add(new Return(177, 19, 6));
         },
         ""},
        {"another class thrown",
         [&](PtrList<Instruction>& l, Pool& p) {
             l.Add(IfTo(CMP_NE, new GetStatic(Opcodes::GETSTATIC, 0, 5, p.disabled), 3, 20, 5));
             l.Add(new AThrow(Opcodes::ATHROW, 17, 5, NewOf(p.call, {}, At(14, 5))));
             l.Add(new Return(177, 20, 6));
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtrList<Instruction> list;
        c.fill(list, pool);
        std::string before = Dump(list);
        // CaptureOutcome records what happened while the reconstructor ran; every case expects
        // kind "none", and a failure prints the outcome.
        Outcome outcome = CaptureOutcome([&] { Structuring::ReconstructAssertions(&pool.classFile, list); });
        EXPECT_EQ("none", outcome.kind) << outcome;
        EXPECT_EQ(c.expected.empty() ? before : c.expected, Dump(list));
    }

    // ecj's inner classes test the flag of an enclosing class: h/U encloses
    // h/T here, so its flag opens the assertion too.
    ClassFile outer;
    // Only the outer class's name is set; it must match h/U, the class that owns otherDisabled.
    outer.thisClassName = wxT("h/U");
    // Points the pool's class at the local outer; it is cleared again before the checks.
    pool.classFile.outerClass = &outer;
    PtrList<Instruction> list;
    // The same statements as "another class's flag", which the loop above left unchanged.
    for (Instruction* s : compound(pool, pool.otherDisabled, 2, false))
        list.Add(s);
    list.Add(new Return(177, 20, 6));
    Outcome outcome = CaptureOutcome([&] { Structuring::ReconstructAssertions(&pool.classFile, list); });
    // Cleared right after the call, so pool.classFile no longer points at the local outer
    // ClassFile for the rest of the test.
    pool.classFile.outerClass = nullptr;
    EXPECT_EQ("none", outcome.kind) << outcome;
    // With h/U as the outer class, its flag now opens the assertion just as h/T's did.
    EXPECT_EQ("[0]: 286 assert @17 L5\n"
              "  test: 284 complexconditionalbranch @8 L5 branch=12 cmp=2\n"
              "    branches[0]: 260 if @8 L5 branch=12 cmp=7\n      value: 21 iload @7 L5 index=1\n"
              "[1]: 177 return @20 L6\n",
              Dump(list));
}

// ---- Conditional expressions ----

// x = c ? v1 : v2, with c in slot 1, at these offsets:
//   0 iload c; 1 ifeq 8; 4 v1; 5 goto 9; 8 v2; 9 istore x
void SimpleTernary(PtrList<Instruction>& l, Instruction* v1, Instruction* v2)
{
    // v1 is wrapped in a TernaryStore recording 8, v2's offset, and v2 becomes the istore's value;
    // the if at 1 lands on 8 and the goto at 5 on 9, the istore, so all four statements can fold
    // into the istore.
    Fill(l, {IfTo(CMP_EQ, ILoadOf(1, At(0, 2)), 1, 8, 2), TernaryStore(v1, 8), GotoAt(5, 9, 2),
             IStoreOf(3, v2, At(9, 2))});
}

// Only these expected dumps fix the tree shape; the offsets of the pieces are printed too, so a
// reordering shows.
TEST(StatementReconstructorsTest, ConditionalExpressions)
{
    struct Case {
        const char* name;
        Filler fill;
        std::string expected; // empty: unchanged
    };
    const Case cases[] = {
        {"two values",
         [](PtrList<Instruction>& l) { SimpleTernary(l, ILoadOf(4, At(4, 2)), ILoadOf(5, At(8, 2))); },
         "[0]: 54 istore @9 L2 index=3\n"
         "  valueref: 281 ternaryoperator @8 L2\n"
         "    test: 260 if @1 L2 branch=7 cmp=7\n      value: 21 iload @0 L2 index=1\n"
         "    value1: 21 iload @4 L2 index=4\n    value2: 21 iload @8 L2 index=5\n"},
        {"true and false: the test",
         [](PtrList<Instruction>& l) { SimpleTernary(l, Typed(1, wxT("Z"), At(4, 2)), Typed(0, wxT("Z"), At(8, 2))); },
         "[0]: 54 istore @9 L2 index=3\n"
         "  valueref: 260 if @8 L2 branch=0 cmp=7\n    value: 21 iload @0 L2 index=1\n"},
        {"false and true: the test negated",
         [](PtrList<Instruction>& l) { SimpleTernary(l, Typed(0, wxT("Z"), At(4, 2)), Typed(1, wxT("Z"), At(8, 2))); },
         "[0]: 54 istore @9 L2 index=3\n"
         "  valueref: 260 if @8 L2 branch=0 cmp=0\n    value: 21 iload @0 L2 index=1\n"},
        {"int constants 1 and 0 stay an expression",
         [](PtrList<Instruction>& l) { SimpleTernary(l, IntConst(1, At(4, 2)), IntConst(0, At(8, 2))); },
         "[0]: 54 istore @9 L2 index=3\n"
         "  valueref: 281 ternaryoperator @8 L2\n"
         "    test: 260 if @1 L2 branch=7 cmp=7\n      value: 21 iload @0 L2 index=1\n"
         "    value1: 256 iconst @4 L2 value=1 sig=X\n    value2: 256 iconst @8 L2 value=0 sig=X\n"},
        {"the second value is nowhere",
         [](PtrList<Instruction>& l) {
             // The second value is recorded at 7, where no value starts, since v1 is at 4 and v2
             // at 8; the lookup fails and the list stays.
             Fill(l, {IfTo(CMP_EQ, ILoadOf(1, At(0, 2)), 1, 8, 2), TernaryStore(ILoadOf(4, At(4, 2)), 7),
                      GotoAt(5, 9, 2), IStoreOf(3, ILoadOf(5, At(8, 2)), At(9, 2))});
         },
         ""},
        {"the second value recorded past every statement",
         [](PtrList<Instruction>& l) {
             // 900 lies past every offset in the list, so the search for the second value must
             // stop at the end without a rewrite.
             Fill(l, {IfTo(CMP_EQ, ILoadOf(1, At(0, 2)), 1, 8, 2), TernaryStore(ILoadOf(4, At(4, 2)), 900),
                      GotoAt(5, 9, 2), IStoreOf(3, ILoadOf(5, At(8, 2)), At(9, 2))});
         },
         ""},
        {"the second value used before the goto lands",
         // 0 iload c; 1 ifeq 8; 4 v1; 5 goto 12; 8 2; 9 3; 10 pop; 11 ... 12 istore
         [](PtrList<Instruction>& l) {
             // The recorded 9 is the constant the Pop at 10 drops, not the value the istore at 12
             // keeps, so the second value is used up before the goto lands and no ternary is
             // formed.
             Fill(l, {IfTo(CMP_EQ, ILoadOf(1, At(0, 2)), 1, 8, 2), TernaryStore(ILoadOf(4, At(4, 2)), 9),
                      GotoAt(5, 12, 2), new Pop(Opcodes::POP, 10, 2, IntConst(3, At(9, 2))),
                      IStoreOf(3, IntConst(2, At(8, 2)), At(12, 2))});
         },
         ""},
        {"no branch lands on the second value",
         [](PtrList<Instruction>& l) {
             // The if targets 12, not 8 where the second value begins, so the test does not pick
             // between the two values.
             Fill(l, {IfTo(CMP_EQ, ILoadOf(1, At(0, 2)), 1, 12, 2), TernaryStore(ILoadOf(4, At(4, 2)), 8),
                      GotoAt(5, 9, 2), IStoreOf(3, ILoadOf(5, At(8, 2)), At(9, 2))});
         },
         ""},
        {"a read index: a[c ? i : j]",
         [](PtrList<Instruction>& l) {
             // 0 aload a; 1 iload c; 2 ifeq 9; 5 i; 6 goto 10; 9 j; 10 iaload; 11 istore
             Fill(l, {IfTo(CMP_EQ, ILoadOf(1, At(1, 2)), 2, 9, 2), TernaryStore(ILoadOf(4, At(5, 2)), 9),
                      GotoAt(6, 10, 2),
                      IStoreOf(3,
                               new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 10, 2, ALoadOf(0, At(0, 2)),
                                                        ILoadOf(5, At(9, 2)), wxT("I")),
                               At(11, 2))});
         },
         "[0]: 54 istore @11 L2 index=3\n"
         "  valueref: 271 arrayload @10 L2 sig=I\n"
         "    arrayref: 25 aload @0 L2 index=0\n"
         "    indexref: 281 ternaryoperator @9 L2\n"
         "      test: 260 if @2 L2 branch=7 cmp=7\n        value: 21 iload @1 L2 index=1\n"
         "      value1: 21 iload @5 L2 index=4\n      value2: 21 iload @9 L2 index=5\n"},
    };
    // Each case runs alone on a fresh list, in the order of the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtrList<Instruction> list;
        c.fill(list);
        std::string before = Dump(list);
        // Expected kind "none": even the refused cases must not report anything.
        Outcome outcome = CaptureOutcome([&] { Structuring::ReconstructTernaryOperators(list); });
        EXPECT_EQ("none", outcome.kind) << outcome;
        EXPECT_EQ(c.expected.empty() ? before : c.expected, Dump(list));
    }
}

// Nested expressions as javac lays them out: the inner first value's goto
// goes straight to the outer end, and the builder records for each goto the
// value before the next goto to the same end.
TEST(StatementReconstructorsTest, NestedConditionalExpressions)
{
    struct Case {
        const char* name;
        Filler fill;
        std::string expected;
    };
    const Case cases[] = {
        {"in the second value: c ? x : (d ? y : z)",
         // 0 c; 1 ifeq 8; 4 x; 5 goto 16; 8 d; 9 ifeq 15; 12 y; 13 goto 16; 15 z; 16 istore
         [](PtrList<Instruction>& l) {
             // The outer first value x at 4 records 15, z's offset, as the value before the next
             // goto to 16; the inner y at 12 also records 15. Expected: the outer ternary at 15
             // with an inner one as its second value.
             Fill(l, {IfTo(CMP_EQ, ILoadOf(1, At(0, 2)), 1, 8, 2), TernaryStore(ILoadOf(4, At(4, 2)), 15),
                      GotoAt(5, 16, 2), IfTo(CMP_EQ, ILoadOf(2, At(8, 2)), 9, 15, 2),
                      TernaryStore(ILoadOf(5, At(12, 2)), 15), GotoAt(13, 16, 2),
                      IStoreOf(3, ILoadOf(6, At(15, 2)), At(16, 2))});
         },
         "[0]: 54 istore @16 L2 index=3\n"
         "  valueref: 281 ternaryoperator @15 L2\n"
         "    test: 260 if @1 L2 branch=7 cmp=7\n      value: 21 iload @0 L2 index=1\n"
         "    value1: 21 iload @4 L2 index=4\n"
         "    value2: 281 ternaryoperator @15 L2\n"
         "      test: 260 if @9 L2 branch=6 cmp=7\n        value: 21 iload @8 L2 index=2\n"
         "      value1: 21 iload @12 L2 index=5\n      value2: 21 iload @15 L2 index=6\n"},
        {"in the first value: c ? (d ? x : y) : z",
         // 0 c; 1 ifeq 15; 4 d; 5 ifeq 12; 8 x; 9 goto 16; 12 y; 13 goto 16; 15 z; 16 istore
         [](PtrList<Instruction>& l) {
             // Both gotos go to 16; x at 8 records 12 (y) and y at 12 records 15 (z). The outer if
             // at 1 lands on 15 with branch 14, and the inner if at 5 lands on 12; expected puts
             // the inner ternary as the outer's first value.
             Fill(l, {IfTo(CMP_EQ, ILoadOf(1, At(0, 2)), 1, 15, 2), IfTo(CMP_EQ, ILoadOf(2, At(4, 2)), 5, 12, 2),
                      TernaryStore(ILoadOf(4, At(8, 2)), 12), GotoAt(9, 16, 2),
                      TernaryStore(ILoadOf(5, At(12, 2)), 15), GotoAt(13, 16, 2),
                      IStoreOf(3, ILoadOf(6, At(15, 2)), At(16, 2))});
         },
         "[0]: 54 istore @16 L2 index=3\n"
         "  valueref: 281 ternaryoperator @15 L2\n"
         "    test: 260 if @1 L2 branch=14 cmp=7\n      value: 21 iload @0 L2 index=1\n"
         "    value1: 281 ternaryoperator @12 L2\n"
         "      test: 260 if @5 L2 branch=7 cmp=7\n        value: 21 iload @4 L2 index=2\n"
         "      value1: 21 iload @8 L2 index=4\n      value2: 21 iload @12 L2 index=5\n"
         "    value2: 21 iload @15 L2 index=6\n"},
        {"c ? d : !d on booleans",
         // 0 c; 1 ifeq 8; 4 d; 5 goto 17; 8 d; 9 ifne 16; 12 true; 13 goto 17; 16 false; 17 istore
         [](PtrList<Instruction>& l) {
             // The inner pair of boolean constants true and false collapses to its test, as in the
             // simple cases, so the outer ternary's second value is the inner if on d itself.
             Fill(l, {IfTo(CMP_EQ, ILoadOf(1, At(0, 2)), 1, 8, 2), TernaryStore(ILoadOf(2, At(4, 2)), 16),
                      GotoAt(5, 17, 2), IfTo(CMP_NE, ILoadOf(2, At(8, 2)), 9, 16, 2),
                      TernaryStore(Typed(1, wxT("Z"), At(12, 2)), 16), GotoAt(13, 17, 2),
                      IStoreOf(3, Typed(0, wxT("Z"), At(16, 2)), At(17, 2))});
         },
         "[0]: 54 istore @17 L2 index=3\n"
         "  valueref: 281 ternaryoperator @16 L2\n"
         "    test: 260 if @1 L2 branch=7 cmp=7\n      value: 21 iload @0 L2 index=1\n"
         "    value1: 21 iload @4 L2 index=2\n"
         "    value2: 260 if @16 L2 branch=0 cmp=0\n      value: 21 iload @8 L2 index=2\n"},
    };
    // DumpOf runs the reconstructor inside the fill, so the dump shows the rewritten list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, DumpOf([&](PtrList<Instruction>& l) {
                      c.fill(l);
                      Structuring::ReconstructTernaryOperators(l);
                  }));
    }
}

TEST(StatementReconstructorsTest, TenThousandConditionalExpressionsInLinearTime)
{
    // x = c ? a : b; ten thousand times, 10 bytes each; then a run of
    // saved values whose branch is nowhere. Compared with five thousand.
    auto run = [](unsigned int n) {
        // Statements are owned by this list, built anew on each call of run.
        PtrList<Instruction> list;
        const int count = static_cast<int>(n);
        for (int k = 0; k < count; k++) {
            // Each ternary takes 10 offsets: if at base+1 to base+8, value at base+4, goto at
            // base+5 to base+9, istore at base+9.
            int base = k * 10;
            Fill(list, {IfTo(CMP_EQ, ILoadOf(1, At(base, 2)), base + 1, base + 8, 2),
                        TernaryStore(ILoadOf(4, At(base + 4, 2)), base + 8), GotoAt(base + 5, base + 9, 2),
                        IStoreOf(3, ILoadOf(5, At(base + 8, 2)), At(base + 9, 2))});
        }
        // The tail begins past the last ternary's 10 offsets.
        int base = count * 10;
        // Pair k records base+3k+2 as its second value and its goto lands there too, but the next
        // pair begins at base+3k+3 and no statement starts at +2, so no pair is rewritten and each
        // pair must be skipped without a costly search.
        for (int k = 0; k < count; k++)
            Fill(list, {TernaryStore(ILoadOf(4, At(base + 3 * k, 2)), base + 3 * k + 2),
                        GotoAt(base + 3 * k + 1, base + 3 * k + 2, 2)});
        // A closing Stmt at base+3n, past the last recorded +2.
        list.Add(Stmt(base + 3 * count));
        auto start = std::chrono::steady_clock::now();
        // ThreadSeconds times the call for the growth check; the steady clock below also bounds
        // the wall time.
        double seconds = ThreadSeconds([&] { Structuring::ReconstructTernaryOperators(list); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // Each ternary's four statements become one istore and the 2n tail statements and the
        // final Stmt stay: for n = 5000 that is 5000 + 10000 + 1 = 15001.
        EXPECT_EQ(static_cast<unsigned int>(count + 2 * count + 1), list.count);
        // The first and the last built istore both hold a ternary, so the run did not stop midway.
        EXPECT_EQ(Opcodes::TERNARYOPERATOR, As<IStore>(list.items[0])->valueref->opcode);
        EXPECT_EQ(Opcodes::TERNARYOPERATOR, As<IStore>(list.items[count - 1])->valueref->opcode);
        return seconds;
    };
    // As the comment at the top of the test says, sizes of five and ten thousand are compared, and
    // the times must grow linearly.
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 5000)));
}

// ---- Array initialisers ----

// new int[dimension] kept by a DupStore, then a store of each (index, value)
// through successive copies, then int[] a = the last copy.
void IntInitializer(PtrList<Instruction>& l, int dimension, std::initializer_list<std::pair<int, int>> elements,
                    unsigned char atype = 10)
{
    // Offsets step by 5 per element: element k is at 5k+5 with its index at +1, its value at +2
    // and the store at +3; the astore follows 5 past the last element's offset.
    int offset = 0;
    // new int[dimension] at 2 with the dimension constant at 0, kept by a DupStore at 4.
    DupStore* current =
        Dup(new NewArray(Opcodes::NEWARRAY, 2, 3, atype, IntConst(dimension, At(0, 3))), At(4, 3));
    l.Add(current);
    bool first = true;
    for (const auto& element : elements) {
        offset += 5;
        // The first element reuses the first DupStore; each later one duplicates the previous
        // dupLoad1 in a new DupStore at its own offset, as a chain of copies.
        if (!first) {
            DupStore* next = Dup(current->dupLoad1, At(offset, 3));
            l.Add(next);
            current = next;
        }
        first = false;
        // Each store writes through dupLoad2 of the current copy, leaving dupLoad1 for the next
        // copy or the final astore.
        l.Add(new ArrayStoreInstruction(Opcodes::ARRAYSTORE, offset + 3, 3, current->dupLoad2,
                                        IntConst(element.first, At(offset + 1, 3)),
                                        IntConst(element.second, At(offset + 2, 3)), wxT("I")));
    }
    // With three elements: stores at 8, 13 and 18, astore at 20, matching the expected
    // newinitarray at 18 under an astore at 20.
    l.Add(new AStore(Opcodes::ASTORE, offset + 5, 3, 1, current->dupLoad1));
}

TEST(StatementReconstructorsTest, ArrayInitializers)
{
    Pool pool;
    struct Case {
        const char* name;
        Filler fill;
        std::string expected; // empty: unchanged
    };
    const Case cases[] = {
        {"every element stored",
         [](PtrList<Instruction>& l) { IntInitializer(l, 3, {{0, 7}, {1, 8}, {2, 9}}); },
         "[0]: 58 astore @20 L3 index=1\n"
         "  valueref: 283 newinitarray @18 L3\n"
         "    newArray: 188 newarray @2 L3 atype=10\n      dimension: 256 iconst @0 L3 value=3 sig=Y\n"
         "    values[0]: 256 iconst @7 L3 value=7 sig=I\n"
         "    values[1]: 256 iconst @12 L3 value=8 sig=I\n"
         "    values[2]: 256 iconst @17 L3 value=9 sig=I\n"},
        {"only the middle element stored: filled both sides",
         [](PtrList<Instruction>& l) { IntInitializer(l, 3, {{1, 5}}); },
         "[0]: 58 astore @10 L3 index=1\n"
         "  valueref: 283 newinitarray @8 L3\n"
         "    newArray: 188 newarray @2 L3 atype=10\n      dimension: 256 iconst @0 L3 value=3 sig=Y\n"
         "    values[0]: 256 iconst @8 L3 value=0 sig=I\n"
         "    values[1]: 256 iconst @7 L3 value=5 sig=I\n"
         "    values[2]: 256 iconst @8 L3 value=0 sig=I\n"},
        {"booleans", [](PtrList<Instruction>& l) { IntInitializer(l, 2, {{1, 1}}, 4); },
         "[0]: 58 astore @10 L3 index=1\n"
         "  valueref: 283 newinitarray @8 L3\n"
         "    newArray: 188 newarray @2 L3 atype=4\n      dimension: 256 iconst @0 L3 value=2 sig=Y\n"
         "    values[0]: 256 iconst @8 L3 value=0 sig=Z\n"
         "    values[1]: 256 iconst @7 L3 value=1 sig=Z\n"},
        {"longs filled with a long zero", [](PtrList<Instruction>& l) { IntInitializer(l, 2, {{1, 1}}, 11); },
         "[0]: 58 astore @10 L3 index=1\n"
         "  valueref: 283 newinitarray @8 L3\n"
         "    newArray: 188 newarray @2 L3 atype=11\n      dimension: 256 iconst @0 L3 value=2 sig=Y\n"
         "    values[0]: 257 lconst @8 L3 value=0\n"
         "    values[1]: 256 iconst @7 L3 value=1 sig=X\n"},
        {"index -1", [](PtrList<Instruction>& l) { IntInitializer(l, 3, {{-1, 5}}); }, ""},
        {"index 32767 past a dimension of 3", [](PtrList<Instruction>& l) { IntInitializer(l, 3, {{32767, 5}}); }, ""},
        {"index at the dimension", [](PtrList<Instruction>& l) { IntInitializer(l, 3, {{3, 5}}); }, ""},
        {"a later store going back: the first joins, the rest stays",
         [](PtrList<Instruction>& l) { IntInitializer(l, 3, {{1, 5}, {0, 6}}); },
         "[0]: 264 dupstore @10 L3\n"
         "  objectref: 283 newinitarray @8 L3\n"
         "    newArray: 188 newarray @2 L3 atype=10\n      dimension: 256 iconst @0 L3 value=3 sig=Y\n"
         "    values[0]: 256 iconst @8 L3 value=0 sig=I\n"
         "    values[1]: 256 iconst @7 L3 value=5 sig=I\n"
         "    values[2]: 256 iconst @8 L3 value=0 sig=I\n"
         "[1]: 272 arraystore @13 L3 sig=I\n"
         "  arrayref: 263 dupload @10 L3 store=@10\n"
         "  indexref: 256 iconst @11 L3 value=0 sig=X\n"
         "  valueref: 256 iconst @12 L3 value=6 sig=Y\n"
         "[2]: 58 astore @15 L3 index=1\n"
         "  valueref: 263 dupload @10 L3 store=@10\n"},
        {"a variable dimension",
         [](PtrList<Instruction>& l) {
             // The dimension is iload 2, not a constant, so the size is unknown and the array is
             // left as it was.
             DupStore* d = Dup(new NewArray(Opcodes::NEWARRAY, 2, 3, 10, ILoadOf(2, At(0, 3))), At(4, 3));
             Fill(l, {d,
                      new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 8, 3, d->dupLoad2, IntConst(0, At(5, 3)),
                                                IntConst(1, At(6, 3)), wxT("I")),
                      new AStore(Opcodes::ASTORE, 9, 3, 1, d->dupLoad1)});
         },
         ""},
        {"a variable index",
         [](PtrList<Instruction>& l) {
             // The index is iload 2, not a constant, so the element's place is unknown and nothing
             // is rewritten.
             DupStore* d = Dup(new NewArray(Opcodes::NEWARRAY, 2, 3, 10, IntConst(2, At(0, 3))), At(4, 3));
             Fill(l, {d,
                      new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 8, 3, d->dupLoad2, ILoadOf(2, At(5, 3)),
                                                IntConst(1, At(6, 3)), wxT("I")),
                      new AStore(Opcodes::ASTORE, 9, 3, 1, d->dupLoad1)});
         },
         ""},
        {"the array read once more",
         [](PtrList<Instruction>& l) {
             // A third load of the array, popped at 10, reads it after the astore, so the DupStore
             // cannot go.
             DupStore* d = Dup(new NewArray(Opcodes::NEWARRAY, 2, 3, 10, IntConst(2, At(0, 3))), At(4, 3));
             Fill(l, {d,
                      new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 8, 3, d->dupLoad2, IntConst(0, At(5, 3)),
                                                IntConst(1, At(6, 3)), wxT("I")),
                      new AStore(Opcodes::ASTORE, 9, 3, 1, d->dupLoad1), new Pop(Opcodes::POP, 10, 4, LoadOf(d))});
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtrList<Instruction> list;
        c.fill(list);
        std::string before = Dump(list);
        // Called before each ReconstructInitArrays call in this file; the capped test below counts
        // on starting from it.
        Structuring::ResetInitArrayFillers();
        Outcome outcome = CaptureOutcome([&] { Structuring::ReconstructInitArrays(&pool.classFile, list); });
        EXPECT_EQ("none", outcome.kind) << outcome;
        EXPECT_EQ(c.expected.empty() ? before : c.expected, Dump(list));
    }
}


// int[][] or Object[] of one int[] {1}: the inner initialiser is an element
// of the outer one.
void NestedInitializer(PtrList<Instruction>& l, unsigned int outerClass)
{
    // Outer array of one element at 1, its DupStore at 4; its class decides whether the inner
    // array keeps its new.
    DupStore* outer =
        Dup(new ANewArray(Opcodes::ANEWARRAY, 1, 3, outerClass, IntConst(1, At(0, 3))), At(4, 3));
    // Inner new int[1] at 7, kept by a DupStore at 9.
    DupStore* inner = Dup(new NewArray(Opcodes::NEWARRAY, 7, 3, 10, IntConst(1, At(6, 3))), At(9, 3));
    // inner[0] = 1 at 12, then outer[0] = the inner array at 13 through outer's dupLoad2 with
    // inner's dupLoad1 as the value, then the astore at 14 takes outer's dupLoad1.
    Fill(l, {outer, inner,
             new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 12, 3, inner->dupLoad2, IntConst(0, At(10, 3)),
                                       IntConst(1, At(11, 3)), wxT("I")),
             new AAStore(13, 3, outer->dupLoad2, IntConst(0, At(5, 3)), inner->dupLoad1),
             new AStore(Opcodes::ASTORE, 14, 3, 1, outer->dupLoad1)});
}

TEST(StatementReconstructorsTest, NestedAndReferenceInitializers)
{
    // Expected strings read the pool's indexes, so one Pool is built before the table.
    Pool pool;
    struct Case {
        const char* name;
        std::function<void(PtrList<Instruction>&, Pool&)> fill;
        std::string expected;
    };
    const Case cases[] = {
        {"an int[] in an int[][] drops its new",
         [](PtrList<Instruction>& l, Pool& p) { NestedInitializer(l, p.intArrays); },
         "[0]: 58 astore @14 L3 index=1\n"
         "  valueref: 283 newinitarray @13 L3\n"
         "    newArray: 189 anewarray @1 L3 index=" + std::to_string(pool.intArrays) + "\n"
         "      dimension: 256 iconst @0 L3 value=1 sig=X\n"
         "    values[0]: 282 initarray @12 L3\n"
         "      newArray: 188 newarray @7 L3 atype=10\n        dimension: 256 iconst @6 L3 value=1 sig=X\n"
         "      values[0]: 256 iconst @11 L3 value=1 sig=I\n"},
        {"an int[] in an Object[] keeps it",
         [](PtrList<Instruction>& l, Pool& p) { NestedInitializer(l, p.objects); },
         "[0]: 58 astore @14 L3 index=1\n"
         "  valueref: 283 newinitarray @13 L3\n"
         "    newArray: 189 anewarray @1 L3 index=" + std::to_string(pool.objects) + "\n"
         "      dimension: 256 iconst @0 L3 value=1 sig=X\n"
         "    values[0]: 283 newinitarray @12 L3\n"
         "      newArray: 188 newarray @7 L3 atype=10\n        dimension: 256 iconst @6 L3 value=1 sig=X\n"
         "      values[0]: 256 iconst @11 L3 value=1 sig=I\n"},
        {"references filled with null",
         [](PtrList<Instruction>& l, Pool& p) {
             // Three references with only index 1 stored at 8; expected fills slots 0 and 2 with
             // aconst_null at the store's offset 8.
             DupStore* d = Dup(new ANewArray(Opcodes::ANEWARRAY, 1, 3, p.objects, IntConst(3, At(0, 3))), At(4, 3));
             Fill(l, {d, new AAStore(8, 3, d->dupLoad2, IntConst(1, At(5, 3)), ALoadOf(2, At(6, 3))),
                      new AStore(Opcodes::ASTORE, 9, 3, 1, d->dupLoad1)});
         },
         "[0]: 58 astore @9 L3 index=1\n"
         "  valueref: 283 newinitarray @8 L3\n"
         "    newArray: 189 anewarray @1 L3 index=" + std::to_string(pool.objects) + "\n"
         "      dimension: 256 iconst @0 L3 value=3 sig=Y\n"
         "    values[0]: 1 aconst_null @8 L3\n"
         "    values[1]: 25 aload @6 L3 index=2\n"
         "    values[2]: 1 aconst_null @8 L3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtrList<Instruction> list;
        c.fill(list, pool);
        // Fresh before each case, as in ArrayInitializers.
        Structuring::ResetInitArrayFillers();
        Structuring::ReconstructInitArrays(&pool.classFile, list);
        // Every case here expects a rewrite, so there is no "unchanged" branch.
        EXPECT_EQ(c.expected, Dump(list));
    }
}

TEST(StatementReconstructorsTest, InitializersWhoseArrayIsReadInAnotherList)
{
    Pool pool;
    PtrList<Instruction> list;
    PtrList<Instruction> elsewhere;
    // The array is duplicated at 4 and its element 0 set at 8, but the astore taking dupLoad1
    // lives in the other list.
    DupStore* d = Dup(new NewArray(Opcodes::NEWARRAY, 2, 3, 10, IntConst(2, At(0, 3))), At(4, 3));
    Fill(list, {d,
                new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 8, 3, d->dupLoad2, IntConst(0, At(5, 3)),
                                          IntConst(1, At(6, 3)), wxT("I")),
                Stmt(9)});
    // Reads the array from the other list; the creation and its store must both stay.
    elsewhere.Add(new AStore(Opcodes::ASTORE, 20, 3, 1, d->dupLoad1));
    std::string before = Dump(list);
    Structuring::ResetInitArrayFillers();
    Structuring::ReconstructInitArrays(&pool.classFile, list);
    // A Stmt at 9 ends this list where the astore would have been.
    EXPECT_EQ(before, Dump(list));
}

TEST(StatementReconstructorsTest, FillersAreCappedPerMethod)
{
    // 5,000 arrays of 32,767 ints each storing only the last element: two
    // of them fit the method's budget of default elements, the others stay
    // creations with their stores.
    Pool pool;
    // Offsets step by 20 per array: newarray at base+3, DupStore at base+5, store of index 32766
    // at base+10, astore at base+11.
    PtrList<Instruction> list;
    for (int k = 0; k < 5000; k++) {
        int base = k * 20;
        DupStore* d =
            Dup(new NewArray(Opcodes::NEWARRAY, base + 3, 3, 10, IntConst(32767, At(base, 3))), At(base + 5, 3));
        Fill(list, {d,
                    new ArrayStoreInstruction(Opcodes::ARRAYSTORE, base + 10, 3, d->dupLoad2,
                                              IntConst(32766, At(base + 6, 3)), IntConst(1, At(base + 9, 3)),
                                              wxT("I")),
                    new AStore(Opcodes::ASTORE, base + 11, 3, 1, d->dupLoad1)});
    }
    // The wall-clock bound covers the reset and the reconstruction together.
    auto start = std::chrono::steady_clock::now();
    Structuring::ResetInitArrayFillers();
    Structuring::ReconstructInitArrays(&pool.classFile, list);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    unsigned int built = 0;
    // Counts the astores now holding a built initialiser; the others still hold the DupStore's
    // load.
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement->opcode == Opcodes::ASTORE &&
            As<StoreInstruction>(statement)->valueref->opcode == Opcodes::NEWINITARRAY) {
            // Each built array carries every element, the 32766 filled ones and the stored one.
            EXPECT_EQ(32767u, As<InitArrayInstruction>(As<StoreInstruction>(statement)->valueref)->values.count);
            built++;
        }
    }
    EXPECT_EQ(2u, built);
    // Two arrays fold three statements into one each and 4998 keep their three: 2 + 3 × 4998 =
    // 14996.
    EXPECT_EQ(2u + 3u * 4998u, list.count);
}

// ---- Compound assignments ----

TEST(StatementReconstructorsTest, CompoundAssignments)
{
    // Needed for the field cases, whose dumps print pool indexes.
    Pool pool;
    struct Case {
        const char* name;
        std::function<void(PtrList<Instruction>&, Pool&)> fill;
        std::string expected; // empty: unchanged
    };
    // getfield of the given field on the given object.
    auto getField = [](unsigned int field, Instruction* object, Where at) {
        return new GetField(Opcodes::GETFIELD, at.offset, at.line, field, object);
    };
    // An int element read, the value a compound array assignment starts from.
    auto element = [](Instruction* array, Instruction* index, Where at) {
        return new ArrayLoadInstruction(Opcodes::ARRAYLOAD, at.offset, at.line, array, index, wxT("I"));
    };
    // An int element store whose index and array can be compared with the read's.
    auto arrayStore = [](Instruction* array, Instruction* index, Instruction* value, Where at) {
        return new ArrayStoreInstruction(Opcodes::ARRAYSTORE, at.offset, at.line, array, index, value, wxT("I"));
    };
    const Case cases[] = {
        {"an int local",
         [](PtrList<Instruction>& l, Pool&) { l.Add(IStoreOf(1, Add(ILoadOf(1, At(0, 4)), ILoadOf(2, At(1, 4)), At(2, 4)), At(3, 4))); },
         "[0]: 265 assignment @3 L4 op=+= priority=4\n"
         "  value1: 21 iload @0 L4 index=1\n  value2: 21 iload @1 L4 index=2\n"},
        {"a long local, shifted",
         [](PtrList<Instruction>& l, Pool&) {
             // A long local: slot 1 with signature J shifted by int slot 3, stored back to slot 1;
             // expected is <<= with the long load kept as value1.
             l.Add(new StoreInstruction(Opcodes::STORE, 3, 4, 1, wxT("J"),
                                        Bin(wxT("<<"), 5, new LoadInstruction(Opcodes::LOAD, 0, 4, 1, wxT("J")),
                                            ILoadOf(3, At(1, 4)), At(2, 4))));
         },
         "[0]: 265 assignment @3 L4 op=<<= priority=5\n"
         "  value1: 268 load @0 L4 index=1 sig=J\n  value2: 21 iload @1 L4 index=3\n"},
        {"another local", [](PtrList<Instruction>& l, Pool&) { l.Add(IStoreOf(1, Add(ILoadOf(5, At(0, 4)), IntConst(1, At(1, 4)), At(2, 4)), At(3, 4))); }, ""},
        {"the read on another line", [](PtrList<Instruction>& l, Pool&) { l.Add(IStoreOf(1, Add(ILoadOf(1, At(0, 3)), IntConst(1, At(1, 4)), At(2, 4)), At(3, 4))); }, ""},
        {"a comparison is no compound operator",
         [](PtrList<Instruction>& l, Pool&) { l.Add(IStoreOf(1, Bin(wxT("<"), 6, ILoadOf(1, At(0, 4)), IntConst(1, At(1, 4)), At(2, 4)), At(3, 4))); }, ""},
        {"a static field",
         [](PtrList<Instruction>& l, Pool& p) {
             // The static field is read at 0 and written at 6 through the same pool entry;
             // expected is *= at the putstatic's offset.
             l.Add(new PutStatic(Opcodes::PUTSTATIC, 6, 4, p.field,
                                 Bin(wxT("*"), 3, new GetStatic(Opcodes::GETSTATIC, 0, 4, p.field), IntConst(2, At(3, 4)), At(5, 4))));
         },
         "[0]: 265 assignment @6 L4 op=*= priority=3\n"
         "  value1: 178 getstatic @0 L4 index=" + std::to_string(pool.field) + "\n"
         "  value2: 256 iconst @3 L4 value=2 sig=Y\n"},
        {"another static field",
         [](PtrList<Instruction>& l, Pool& p) {
             // The read is of y and the write of x, so no compound assignment.
             l.Add(new PutStatic(Opcodes::PUTSTATIC, 6, 4, p.field,
                                 Add(new GetStatic(Opcodes::GETSTATIC, 0, 4, p.otherField), IntConst(2, At(3, 4)), At(5, 4))));
         },
         ""},
        {"a field through a duplicated object: the DupStore goes",
         [&](PtrList<Instruction>& l, Pool& p) {
             // The object aload 0 is duplicated at 1; dupLoad1 is the putfield's object and
             // dupLoad2 the getfield's.
             DupStore* d = Dup(ALoadOf(0, At(0, 4)), At(1, 4));
             l.Add(d);
             // Expected: the DupStore is removed, and the getfield's object becomes the original
             // aload at 0.
             l.Add(new PutField(Opcodes::PUTFIELD, 8, 4, p.field, d->dupLoad1,
                                Add(getField(p.field, d->dupLoad2, At(2, 4)), IntConst(1, At(5, 4)), At(6, 4))));
         },
         "[0]: 265 assignment @8 L4 op=+= priority=4\n"
         "  value1: 180 getfield @2 L4 index=" + std::to_string(pool.field) + "\n"
         "    objectref: 25 aload @0 L4 index=0\n"
         "  value2: 256 iconst @5 L4 value=1 sig=X\n"},
        {"this.x = this.x + 1",
         [&](PtrList<Instruction>& l, Pool& p) {
             // Two separate aload 0 reads name the same object, so they fold without a DupStore;
             // the getfield keeps its own aload at 1.
             l.Add(new PutField(Opcodes::PUTFIELD, 8, 4, p.field, ALoadOf(0, At(0, 4)),
                                Add(getField(p.field, ALoadOf(0, At(1, 4)), At(2, 4)), IntConst(1, At(5, 4)), At(6, 4))));
         },
         "[0]: 265 assignment @8 L4 op=+= priority=4\n"
         "  value1: 180 getfield @2 L4 index=" + std::to_string(pool.field) + "\n"
         "    objectref: 25 aload @1 L4 index=0\n"
         "  value2: 256 iconst @5 L4 value=1 sig=X\n"},
        {"this.x = o.x + 1",
         [&](PtrList<Instruction>& l, Pool& p) {
             // The read is o.x from local 1, not this.x from local 0, so nothing is rewritten.
             l.Add(new PutField(Opcodes::PUTFIELD, 8, 4, p.field, ALoadOf(0, At(0, 4)),
                                Add(getField(p.field, ALoadOf(1, At(1, 4)), At(2, 4)), IntConst(1, At(5, 4)), At(6, 4))));
         },
         ""},
        {"f().x = f().x + 1",
         [&](PtrList<Instruction>& l, Pool& p) {
             // Two calls of f() are not taken for the same object even though the calls match, so
             // nothing is rewritten.
             l.Add(new PutField(Opcodes::PUTFIELD, 8, 4, p.field, StaticCall(p.call, {}, At(0, 4)),
                                Add(getField(p.field, StaticCall(p.call, {}, At(1, 4)), At(2, 4)), IntConst(1, At(5, 4)), At(6, 4))));
         },
         ""},
        {"a[i] += x through dup2: both DupStores go",
         [&](PtrList<Instruction>& l, Pool&) {
             // The index and array DupStores share offset 2, as one dup2 would leave them, and the
             // index store comes first in the list.
             DupStore* index = Dup(ILoadOf(2, At(1, 4)), At(2, 4));
             DupStore* array = Dup(ALoadOf(1, At(0, 4)), At(2, 4));
             // Store and read each take one load of both; expected removes both DupStores and
             // gives the read the original loads.
             Fill(l, {index, array,
                      arrayStore(array->dupLoad1, index->dupLoad1,
                                 Add(element(array->dupLoad2, index->dupLoad2, At(3, 4)), ILoadOf(3, At(4, 4)), At(5, 4)),
                                 At(6, 4))});
         },
         "[0]: 265 assignment @6 L4 op=+= priority=4\n"
         "  value1: 271 arrayload @3 L4 sig=I\n"
         "    arrayref: 25 aload @0 L4 index=1\n    indexref: 21 iload @1 L4 index=2\n"
         "  value2: 21 iload @4 L4 index=3\n"},
        {"a[i] = b[j] + 1",
         [&](PtrList<Instruction>& l, Pool&) {
             // Different array and index locals, so the store is not a compound assignment.
             l.Add(arrayStore(ALoadOf(1, At(0, 4)), ILoadOf(2, At(1, 4)),
                              Add(element(ALoadOf(3, At(2, 4)), ILoadOf(4, At(3, 4)), At(4, 4)), IntConst(1, At(5, 4)), At(6, 4)),
                              At(7, 4)));
         },
         ""},
        {"a[i] = a[i] + 1",
         [&](PtrList<Instruction>& l, Pool&) {
             // The same local reads for array and index on both sides fold into += without any
             // DupStore.
             l.Add(arrayStore(ALoadOf(1, At(0, 4)), ILoadOf(2, At(1, 4)),
                              Add(element(ALoadOf(1, At(2, 4)), ILoadOf(2, At(3, 4)), At(4, 4)), IntConst(1, At(5, 4)), At(6, 4)),
                              At(7, 4)));
         },
         "[0]: 265 assignment @7 L4 op=+= priority=4\n"
         "  value1: 271 arrayload @4 L4 sig=I\n"
         "    arrayref: 25 aload @2 L4 index=1\n    indexref: 21 iload @3 L4 index=2\n"
         "  value2: 256 iconst @5 L4 value=1 sig=X\n"},
        {"a[f()] = a[f()] + 1",
         [&](PtrList<Instruction>& l, Pool& p) {
             // The index is a call on both sides, and the store is refused as with the f().x case.
             l.Add(arrayStore(ALoadOf(1, At(0, 4)), StaticCall(p.call, {}, At(1, 4)),
                              Add(element(ALoadOf(1, At(2, 4)), StaticCall(p.call, {}, At(3, 4)), At(4, 4)), IntConst(1, At(5, 4)), At(6, 4)),
                              At(7, 4)));
         },
         ""},
        {"a duplicated index read once more",
         [&](PtrList<Instruction>& l, Pool&) {
             // As the dup2 case, but the added value reads the index store a third time.
             DupStore* index = Dup(ILoadOf(2, At(1, 4)), At(2, 4));
             DupStore* array = Dup(ALoadOf(1, At(0, 4)), At(2, 4));
             // With three loads on the index, neither DupStore can be removed, and the list stays
             // as it was.
             Fill(l, {index, array,
                      arrayStore(array->dupLoad1, index->dupLoad1,
                                 Add(element(array->dupLoad2, index->dupLoad2, At(3, 4)), LoadOf(index, At(4, 4)), At(5, 4)),
                                 At(6, 4))});
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtrList<Instruction> list;
        c.fill(list, pool);
        std::string before = Dump(list);
        // Expected kind "none" for every case, changed or not.
        Outcome outcome = CaptureOutcome([&] { Structuring::ReconstructCompoundAssignments(list); });
        EXPECT_EQ("none", outcome.kind) << outcome;
        EXPECT_EQ(c.expected.empty() ? before : c.expected, Dump(list));
    }
}

TEST(StatementReconstructorsTest, CompoundAssignmentWhoseDupStoreLiesInAnotherList)
{
    Pool pool;
    PtrList<Instruction> elsewhere;
    // The DupStore is owned by the other list; this list holds only the putfield reading its two
    // loads.
    DupStore* d = Dup(ALoadOf(0, At(0, 4)), At(1, 4));
    elsewhere.Add(d);
    PtrList<Instruction> list;
    list.Add(new PutField(Opcodes::PUTFIELD, 8, 4, pool.field, d->dupLoad1,
                          Add(new GetField(Opcodes::GETFIELD, 2, 4, pool.field, d->dupLoad2), IntConst(1, At(5, 4)),
                              At(6, 4))));
    std::string before = Dump(list);
    Structuring::ReconstructCompoundAssignments(list);
    // The putfield is left as it was.
    EXPECT_EQ(before, Dump(list));
    // Both loads are still counted on the store, so none was dropped.
    EXPECT_EQ(2u, d->CountLoads());
}

// ---- Duplicated small constants ----

TEST(StatementReconstructorsTest, ConstantDupStores)
{
    struct Case {
        const char* name;
        Filler fill;
        std::string expected;
    };
    const Case cases[] = {
        {"both loads take the constant; the first keeps its type",
         [](PtrList<Instruction>& l) {
             // A bipush whose signature is set to C by hand before it is duplicated.
             BIPush* constant = new BIPush(Opcodes::BIPUSH, 0, 2, 97);
             constant->signature = wxT("C");
             DupStore* d = Dup(constant, At(2, 2));
             // Expected: the DupStore goes, the first istore takes the bipush keeping C, and the
             // second gets a copy of the constant with signature Y.
             Fill(l, {d, IStoreOf(1, d->dupLoad1, At(3, 2)), IStoreOf(2, d->dupLoad2, At(4, 2))});
         },
         "[0]: 54 istore @3 L2 index=1\n  valueref: 16 bipush @0 L2 value=97 sig=C\n"
         "[1]: 54 istore @4 L2 index=2\n  valueref: 16 bipush @0 L2 value=97 sig=Y\n"},
        {"a load in another list: the store stays for it",
         [](PtrList<Instruction>& l) {
             // static so the other list and its statement outlive this lambda and the dump taken
             // after it; cleared at the start so no earlier run's statement remains.
             static PtrList<Instruction> elsewhere;
             elsewhere.Clear();
             DupStore* d = Dup(new SIPush(Opcodes::SIPUSH, 0, 2, 300), At(3, 2));
             elsewhere.Add(IStoreOf(2, d->dupLoad2, At(9, 2)));
             // Expected: the DupStore stays for the load read in the other list, while the istore
             // here takes a copy of the constant.
             Fill(l, {d, IStoreOf(1, d->dupLoad1, At(4, 2))});
         },
         "[0]: 264 dupstore @3 L2\n  objectref: 17 sipush @0 L2 value=300 sig=S\n"
         "[1]: 54 istore @4 L2 index=1\n  valueref: 17 sipush @0 L2 value=300 sig=S\n"},
        {"an int constant from iconst is left to the later steps",
         [](PtrList<Instruction>& l) {
             DupStore* d = Dup(IntConst(1, At(0, 2)), At(1, 2));
             // An iconst constant is not inlined by this step: the DupStore and both dup loads
             // stay.
             Fill(l, {d, IStoreOf(1, d->dupLoad1, At(3, 2)), IStoreOf(2, d->dupLoad2, At(4, 2))});
         },
         "[0]: 264 dupstore @1 L2\n  objectref: 256 iconst @0 L2 value=1 sig=X\n"
         "[1]: 54 istore @3 L2 index=1\n  valueref: 263 dupload @1 L2 store=@1\n"
         "[2]: 54 istore @4 L2 index=2\n  valueref: 263 dupload @1 L2 store=@1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, DumpOf([&](PtrList<Instruction>& l) {
                      c.fill(l);
                      // DumpOf runs the rewrite inside the fill, so every expected string is a
                      // rewritten list.
                      Structuring::InlineConstantDupStores(l);
                  }));
    }
}


// ---- Class literals of the old compilers ----

FastTry* RethrowingTry(int offset, unsigned int caught)
{
    FastTry* block = new FastTry(Opcodes::TRY, offset, 7, 1);
    FastCatch* handler = new FastCatch(offset + 8, offset + 6, caught, 1, offset + 9);
    // The handler's only statement throws local 1.
    handler->instructions.Add(new AThrow(Opcodes::ATHROW, offset + 8, 7, ALoadOf(1, At(offset + 7, 7))));
    block->catches.Add(handler);
    return block;
}

TEST(StatementReconstructorsTest, ClassLiteralsCachedInAField)
{
    Pool pool;
    ConstantPool& constants = pool.classFile.constants;
    // Class.forName(text) at at + 2, with the ldc of the class-name String at `at`.
    auto forName = [&](int at) {
        return StaticCall(pool.forName, {new Ldc(Opcodes::LDC, at, 7, pool.text)}, At(at + 2, 7));
    };
    {
        SCOPED_TRACE("read through a dup, filled in a try");
        PtrList<Instruction> list;
        // The cache field read at 0 and kept by a DupStore at 3; its loads feed the null test, the
        // pop and the return.
        DupStore* cached = Dup(new GetStatic(Opcodes::GETSTATIC, 0, 7, pool.cache), At(3, 7));
        // The rethrowing handler catches java/lang/Throwable, added here as its Class entry.
        FastTry* block = RethrowingTry(10, constants.AddConstantClass(constants.AddConstantUtf8(wxT("java/lang/Throwable"))));
        // The try fills the cache: an assignment of forName to the cache field, wrapped in a
        // TernaryStore whose second value is recorded at 30.
        block->instructions.Add(TernaryStore(
            new AssignmentInstruction(Opcodes::ASSIGNMENT, 15, 7, 14, wxT("="),
                                      new PutStatic(Opcodes::PUTSTATIC, 15, 7, pool.cache, nullptr), forName(10)),
            30));
        // The if at 4 on dupLoad1 skips the fill with branch 6, the pop drops dupLoad2 when the
        // cache is null, and the return at 31 reads the cache through a third load.
        Fill(list, {cached, new IfInstruction(Opcodes::IFXNULL, 4, 7, 6, CMP_NE, cached->dupLoad1),
                    new Pop(Opcodes::POP, 7, 7, cached->dupLoad2), block, ReturnOf(LoadOf(cached, At(30, 7)), At(31, 7))});
        // Takes nullptr and the class file, like the other reconstructors given a class file here.
        Structuring::ReconstructDotClassForNameWithDup(nullptr, &pool.classFile, list);
        // The expected ldc index is the Class entry of java/lang/String, looked up in the pool
        // after the reconstruction.
        unsigned int literal = constants.AddConstantClass(constants.AddConstantUtf8(wxT("java/lang/String")));
        // Expected: everything becomes one return at 31 of an ldc at 10, the offset of the
        // forName's string argument.
        EXPECT_EQ("[0]: 273 valuereturn @31 L7\n  valueref: 18 ldc @10 L7 index=" + std::to_string(literal) + "\n",
                  Dump(list));
    }
    // if (cache == null) try { D = Class.forName(text); cache = D } catch
    // (caught) { throw } finally {}; return D
    auto testedForNull = [&](PtrList<Instruction>& list, unsigned int text, unsigned int caught) {
        // The handler's class is the parameter, so a case can make the catch wrong.
        FastTry* block = RethrowingTry(10, caught);
        // The looked-up class is kept by a DupStore at 14; dupLoad1 fills the cache at 15 and
        // dupLoad2 is returned at 30.
        DupStore* found = Dup(StaticCall(pool.forName, {new Ldc(Opcodes::LDC, 10, 7, text)}, At(12, 7)), At(14, 7));
        block->instructions.Add(found);
        block->instructions.Add(new PutStatic(Opcodes::PUTSTATIC, 15, 7, pool.cache, found->dupLoad1));
        PtrList<Instruction> emptyFinally;
        // The empty finally is part of the shape the rewrite expects.
        block->SetFinallyInstructions(emptyFinally);
        // The if at 3 jumps over the try to the return at 30 with branch 27 when the cached value
        // is not null.
        Fill(list, {new IfInstruction(Opcodes::IFXNULL, 3, 6, 27, CMP_NE,
                                      new GetStatic(Opcodes::GETSTATIC, 0, 6, pool.cache)),
                    block, ReturnOf(found->dupLoad2, At(30, 7))});
    };
    {
        SCOPED_TRACE("tested for null, filled in a try with an empty finally block");
        // The same shape caught by ClassNotFoundException and by Object: only the first is
        // rewritten.
        for (bool rightCatch : {true, false}) {
            PtrList<Instruction> list;
            testedForNull(list, pool.text, rightCatch ? pool.notFound : pool.objects);
            std::string before = Dump(list);
            Structuring::ReconstructDotClassForName(nullptr, &pool.classFile, list);
            // Read after the call, as in the first block.
            unsigned int literal = constants.AddConstantClass(constants.AddConstantUtf8(wxT("java/lang/String")));
            EXPECT_EQ(rightCatch ? "[0]: 273 valuereturn @30 L7\n  valueref: 18 ldc @15 L6 index=" +
                                       std::to_string(literal) + "\n"
                                 : before,
                      Dump(list));
        }
    }
    {
        SCOPED_TRACE("the String names an array type, or no class");
        // The same builder as the cached class$ lookups: an array class is
        // the class of an empty array, a String that names no class keeps
        // the lookup.
        struct Row {
            const char* text;
            // An array class turns into a different value from a plain class; 0 means the lookup
            // is kept as it was.
            unsigned short literal; // opcode of the value returned; 0: unchanged
        };
        const Row rows[] = {
            {"[Ljava.lang.String;", Opcodes::INVOKEVIRTUAL},
            {"[I", Opcodes::INVOKEVIRTUAL},
            {"java.lang.String", Opcodes::LDC},
            {"", 0},
            {"a..b", 0},
            {"a/b", 0},
            {"[Lx", 0},
            {"[V", 0},
        };
        for (const Row& row : rows) {
            // A fresh String constant for each row; rows can share the Pool since each uses its
            // own index.
            unsigned int text = constants.Add(new ConstantString(constants.AddConstantUtf8(wxString::FromUTF8(row.text))));
            PtrList<Instruction> list;
            // ClassNotFoundException is caught, so only the text decides the outcome.
            testedForNull(list, text, pool.notFound);
            std::string before = Dump(list);
            Structuring::ReconstructDotClassForName(nullptr, &pool.classFile, list);
            if (row.literal == 0) {
                EXPECT_EQ(before, Dump(list)) << row.text;
                continue;
            }
            // Guards the items[0] read below; if it fails, the rest of the test body is skipped.
            ASSERT_EQ(1u, list.count) << row.text;
            // Only the returned value's opcode is checked, not its whole tree.
            Instruction* value = As<ReturnInstruction>(list.items[0])->valueref;
            EXPECT_EQ(row.literal, value->opcode) << row.text;
        }
    }
}

} // namespace
