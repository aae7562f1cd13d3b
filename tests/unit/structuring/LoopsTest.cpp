// Loops on hand-built statement lists: each row is a flat list as the
// builder leaves it (offsets are the last instruction of each statement) and
// the loop statements it must become, in the tree dumper's text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/classfile/Attribute.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/Structuring.h"
#include "support/instruction/InstructionDumper.h"
#include "support/instruction/Nodes.h"
#include "support/util/Outcome.h"

namespace {

Instruction* Inc(int offset, unsigned short line, unsigned int slot = 1, int count = 1)
{
    return new IInc(Opcodes::IINC, offset, line, slot, count);
}

Instruction* GotoAt(int offset, int target, unsigned short line = 0)
{
    return new Goto(Opcodes::GOTO, offset, line, target - offset);
}

// if (iload slot cmp 0) goto target
Instruction* IfAt(int offset, int target, unsigned short line, unsigned char cmp = CMP_NE, unsigned int slot = 2)
{
    return new IfInstruction(Opcodes::IF, offset, line, target - offset, cmp,
                             new ILoad(Opcodes::ILOAD, offset - 1, line, slot));
}

// if (iload a cmp iload b) goto target
Instruction* IfCmpAt(int offset, int target, unsigned short line, unsigned char cmp, unsigned int a, unsigned int b)
{
    return new IfCmp(Opcodes::IFCMP, offset, line, target - offset, cmp,
                       new ILoad(Opcodes::ILOAD, offset - 2, line, a), new ILoad(Opcodes::ILOAD, offset - 1, line, b));
}

Instruction* StoreInt(int offset, unsigned short line, unsigned int slot, int value)
{
    return new IStore(Opcodes::ISTORE, offset, line, slot,
                      new IConst(Opcodes::ICONST, offset - 1, line, value));
}

Instruction* Ret(int offset, unsigned short line = 0)
{
    return new Return(Opcodes::RETURN, offset, line);
}

// The statements one after the other, without list positions.
std::string DumpEach(const PtrList<Instruction>& list)
{
    std::string text;
    for (unsigned int i = 0; i < list.count; i++)
        text += InstructionDumper::Dump(list.items[i]);
    return text;
}

struct Row {
    const char* name;
    std::function<void(PtrList<Instruction>&)> build;
    const char* expected;
};

std::string Structure(const Row& row, Outcome* outcome = nullptr)
{
    ClassFile classFile;
    classFile.majorVersion = 52;
    Method method(0, 0, 0);
    PtrList<Instruction> list;
    row.build(list);
    Outcome result = CaptureOutcome([&] {
        Structuring::AnalyzeLoops({&classFile, &method, &method.localVariables, nullptr}, list,
                                  ListContext::Method(-1));
    });
    if (outcome != nullptr)
        *outcome = result;
    if (result.kind != "none")
        return "throws " + result.message;
    return DumpEach(list);
}

// Every loop shape: the text is the loop the jump becomes and where the
// statements around it went.
TEST(LoopsTest, BackJumpsBecomeLoops)
{
    const std::vector<Row> rows = {
        {"goto to itself as the only statement: an empty endless loop",
         [](PtrList<Instruction>& l) { l.Add(GotoAt(0, 0)); },
         "303 infiniteloop @0 L0 branch=0\n"},
        {"goto to itself after a statement: an empty endless loop in its place",
         [](PtrList<Instruction>& l) {
             l.Add(Inc(0, 1));
             l.Add(GotoAt(3, 3));
         },
         "132 iinc @0 L1 index=1 count=1\n"
         "303 infiniteloop @3 L0 branch=0\n"},
        {"conditional back jump to itself: a while with an empty body",
         [](PtrList<Instruction>& l) {
             l.Add(Inc(0, 1));
             l.Add(IfAt(4, 4, 2));
             l.Add(Ret(7));
         },
         "132 iinc @0 L1 index=1 count=1\n"
         "301 while @4 L2 branch=1\n"
         "  test: 260 if @4 L2 branch=0 cmp=7\n"
         "    value: 21 iload @3 L2 index=2\n"
         "177 return @7 L0\n"},
        {"do-while: the conditional jump closes the body, no entry jump",
         [](PtrList<Instruction>& l) {
             l.Add(Inc(2, 1));
             l.Add(Inc(5, 2));
             l.Add(IfAt(9, 2, 3));
             l.Add(Ret(12));
         },
         "302 dowhile @9 L0 branch=1\n"
         "  test: 260 if @9 L3 branch=-7 cmp=7\n"
         "    value: 21 iload @8 L3 index=2\n"
         "  instructions[0]: 132 iinc @2 L1 index=1 count=1\n"
         "  instructions[1]: 132 iinc @5 L2 index=1 count=1\n"
         "177 return @12 L0\n"},
        {"while tested at the top (javac): the test is inverted, the goto goes",
         [](PtrList<Instruction>& l) {
             l.Add(IfAt(1, 10, 1, CMP_EQ));
             l.Add(Inc(4, 2));
             l.Add(GotoAt(7, 0));
             l.Add(Ret(10, 3));
         },
         "301 while @7 L1 branch=3\n"
         "  test: 260 if @1 L1 branch=9 cmp=7\n"
         "    value: 21 iload @0 L1 index=2\n"
         "  instructions[0]: 132 iinc @4 L2 index=1 count=1\n"
         "177 return @10 L3\n"},
        {"while entered at its test (ecj): the entry goto is deleted",
         [](PtrList<Instruction>& l) {
             l.Add(GotoAt(0, 6));
             l.Add(Inc(3, 2));
             l.Add(IfAt(7, 3, 1));
             l.Add(Ret(10, 3));
         },
         "301 while @7 L1 branch=1\n"
         "  test: 260 if @7 L1 branch=-4 cmp=7\n"
         "    value: 21 iload @6 L1 index=2\n"
         "  instructions[0]: 132 iinc @3 L2 index=1 count=1\n"
         "177 return @10 L3\n"},
        {"for (int i = 0; i < n; i++) on one line (javac): init, test and increment join",
         [](PtrList<Instruction>& l) {
             l.Add(StoreInt(1, 1, 3, 0));
             l.Add(IfCmpAt(6, 17, 1, CMP_GE, 3, 4));
             l.Add(Inc(9, 2, 5));
             l.Add(Inc(12, 1, 3));
             l.Add(GotoAt(15, 2));
             l.Add(Ret(17, 3));
         },
         "304 for @12 L1 branch=5\n"
         "  init: 54 istore @1 L1 index=3\n"
         "    valueref: 256 iconst @0 L1 value=0 sig=X\n"
         "  test: 261 ifcmp @6 L1 branch=11 cmp=1\n"
         "    value1: 21 iload @4 L1 index=3\n"
         "    value2: 21 iload @5 L1 index=4\n"
         "  inc: 132 iinc @12 L1 index=3 count=1\n"
         "  instructions[0]: 132 iinc @9 L2 index=5 count=1\n"
         "177 return @17 L3\n"},
        {"int i = 0; and while (i < n) on separate lines stay a statement and a while",
         [](PtrList<Instruction>& l) {
             l.Add(StoreInt(1, 1, 3, 0));
             l.Add(IfCmpAt(6, 17, 2, CMP_GE, 3, 4));
             l.Add(Inc(9, 3, 5));
             l.Add(Inc(12, 4, 3));
             l.Add(GotoAt(15, 2));
             l.Add(Ret(17, 5));
         },
         "54 istore @1 L1 index=3\n"
         "  valueref: 256 iconst @0 L1 value=0 sig=X\n"
         "301 while @15 L2 branch=2\n"
         "  test: 261 ifcmp @6 L2 branch=11 cmp=1\n"
         "    value1: 21 iload @4 L2 index=3\n"
         "    value2: 21 iload @5 L2 index=4\n"
         "  instructions[0]: 132 iinc @9 L3 index=5 count=1\n"
         "  instructions[1]: 132 iinc @12 L4 index=3 count=1\n"
         "177 return @17 L5\n"},
        {"without lines (-g:none) the same variable in init and increment makes a for",
         [](PtrList<Instruction>& l) {
             l.Add(StoreInt(1, 0, 3, 0));
             l.Add(GotoAt(2, 11));
             l.Add(Inc(5, 0, 5));
             l.Add(Inc(8, 0, 3));
             l.Add(IfCmpAt(13, 5, 0, CMP_LT, 3, 4));
             l.Add(Ret(16));
         },
         "304 for @13 L0 branch=1\n"
         "  init: 54 istore @1 L0 index=3\n"
         "    valueref: 256 iconst @0 L0 value=0 sig=X\n"
         "  test: 261 ifcmp @13 L0 branch=-8 cmp=1\n"
         "    value1: 21 iload @11 L0 index=3\n"
         "    value2: 21 iload @12 L0 index=4\n"
         "  inc: 132 iinc @8 L0 index=3 count=1\n"
         "  instructions[0]: 132 iinc @5 L0 index=5 count=1\n"
         "177 return @16 L0\n"},
        {"if (r) i = 5; for (; i < n; i++): a jump over the init keeps it out of the loop",
         [](PtrList<Instruction>& l) {
             l.Add(IfAt(1, 5, 0, CMP_EQ, 6));
             l.Add(StoreInt(4, 0, 3, 5));
             l.Add(GotoAt(5, 14));
             l.Add(Inc(8, 0, 5));
             l.Add(Inc(11, 0, 3));
             l.Add(IfCmpAt(16, 8, 0, CMP_LT, 3, 4));
             l.Add(Ret(19));
         },
         "260 if @1 L0 branch=4 cmp=0\n"
         "  value: 21 iload @0 L0 index=6\n"
         "54 istore @4 L0 index=3\n"
         "  valueref: 256 iconst @3 L0 value=5 sig=Y\n"
         "301 while @16 L0 branch=1\n"
         "  test: 261 ifcmp @16 L0 branch=-8 cmp=1\n"
         "    value1: 21 iload @14 L0 index=3\n"
         "    value2: 21 iload @15 L0 index=4\n"
         "  instructions[0]: 132 iinc @8 L0 index=5 count=1\n"
         "  instructions[1]: 132 iinc @11 L0 index=3 count=1\n"
         "177 return @19 L0\n"},
        {"a body jump to the test that skips the last statement keeps it in the body",
         [](PtrList<Instruction>& l) {
             l.Add(StoreInt(1, 0, 3, 0));
             l.Add(GotoAt(2, 14));
             l.Add(IfAt(6, 13, 0));
             l.Add(Inc(9, 0, 5));
             l.Add(Inc(12, 0, 3));
             l.Add(IfCmpAt(16, 6, 0, CMP_LT, 3, 4));
             l.Add(Ret(19));
         },
         "54 istore @1 L0 index=3\n"
         "  valueref: 256 iconst @0 L0 value=0 sig=X\n"
         "301 while @16 L0 branch=1\n"
         "  test: 261 ifcmp @16 L0 branch=-10 cmp=1\n"
         "    value1: 21 iload @14 L0 index=3\n"
         "    value2: 21 iload @15 L0 index=4\n"
         "  instructions[0]: 306 ifthen @12 L0 branch=1\n"
         "    test: 260 if @6 L0 branch=7 cmp=0\n"
         "      value: 21 iload @5 L0 index=2\n"
         "    instructions[0]: 132 iinc @9 L0 index=5 count=1\n"
         "    instructions[1]: 132 iinc @12 L0 index=3 count=1\n"
         "177 return @19 L0\n"},
        {"nested loops: the inner do-while is built inside the outer body",
         [](PtrList<Instruction>& l) {
             l.Add(Inc(2, 1));
             l.Add(Inc(5, 2));
             l.Add(IfAt(9, 5, 2));
             l.Add(IfAt(13, 2, 3));
             l.Add(Ret(16));
         },
         "302 dowhile @13 L0 branch=1\n"
         "  test: 260 if @13 L3 branch=-11 cmp=7\n"
         "    value: 21 iload @12 L3 index=2\n"
         "  instructions[0]: 132 iinc @2 L1 index=1 count=1\n"
         "  instructions[1]: 302 dowhile @9 L0 branch=1\n"
         "    test: 260 if @9 L2 branch=-4 cmp=7\n"
         "      value: 21 iload @8 L2 index=2\n"
         "    instructions[0]: 132 iinc @5 L2 index=1 count=1\n"
         "177 return @16 L0\n"},
        {"a back jump to before the list's region builds nothing",
         [](PtrList<Instruction>& l) {
             l.Add(Inc(2, 1));
             l.Add(GotoAt(5, -1));
         },
         "132 iinc @2 L1 index=1 count=1\n"
         "167 goto @5 L0 branch=-6\n"},
        {"a loop entered by a goto with another statement before the body fails",
         [](PtrList<Instruction>& l) {
             l.Add(GotoAt(1, 9));
             l.Add(Inc(4, 0));
             l.Add(Inc(7, 0));
             l.Add(IfAt(10, 7, 0));
             l.Add(Ret(13));
         },
         "throws Loop entered by a jump that is not a goto"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, Structure(row)) << row.name;
}

// do { s; if (x) goto start; } while (c): the jump to the body's start
// skips the test, so the loop becomes while (true) { ...; if (!c) break; }
// and the jump a continue. Without the bytecode to tell where the test
// falls through, it stays a do-while.
TEST(LoopsTest, AJumpToADoWhileStartMakesAnEndlessLoop)
{
    auto build = [](PtrList<Instruction>& l) {
        l.Add(Inc(2, 1));
        l.Add(IfAt(5, 0, 2, CMP_NE, 3));
        l.Add(IfAt(9, 0, 3));
        l.Add(Ret(12, 4));
    };
    // 9: ifne -9 (to 0), as the closing test's bytecode.
    AttributeCode::Code code;
    code.SetSize(13);
    for (unsigned int i = 0; i < code.size; i++)
        code.items[i] = 0;
    code.items[9] = Opcodes::IFNE;
    code.items[10] = 0xff;
    code.items[11] = 0xf7;
    ClassFile classFile;
    classFile.majorVersion = 52;
    Method method(0, 0, 0);
    method.code = &code;
    Structuring::LabelMap labels(16);
    PtrList<Instruction> list;
    build(list);
    Outcome outcome = CaptureOutcome([&] {
        Structuring::AnalyzeLoops({&classFile, &method, &method.localVariables, &labels}, list,
                                  ListContext::Method(12).Between(-1, 13));
    });
    method.code = nullptr;
    EXPECT_EQ(outcome.kind, "none") << outcome.message;
    EXPECT_EQ("303 infiniteloop @9 L0 branch=3\n"
              "  instructions[0]: 132 iinc @2 L1 index=1 count=1\n"
              "  instructions[1]: 308 ifcontinue @5 L2\n"
              "    instruction: 260 if @5 L2 branch=-5 cmp=7\n"
              "      value: 21 iload @4 L2 index=3\n"
              "  instructions[2]: 309 ifbreak @9 L3\n"
              "    instruction: 260 if @9 L3 branch=3 cmp=0\n"
              "      value: 21 iload @8 L3 index=2\n"
              "177 return @12 L4\n",
              DumpEach(list));

    Row row = {"without the bytecode", build, ""};
    EXPECT_EQ(0u, Structure(row).find("302 dowhile @9")) << Structure(row);
}

// The kinds the candidates around a loop make; lines decide between while
// and for.
TEST(LoopsTest, ClassifyLoopTable)
{
    struct Case {
        const char* name;
        int initLine, testLine, otherLine, incLine; // -1: absent
        int expected;
    };
    const Case cases[] = {
        {"init on the test's line, no increment", 1, 1, -1, -1, 3},
        {"init on its own line, no increment", 1, 2, -1, -1, 2},
        {"all on one line, body below", 1, 1, 2, 1, 7},
        {"init and test on one line, increment after the body", 1, 1, 2, 3, 3},
        {"init elsewhere, test and increment on one line", 1, 2, -1, 2, 6},
        {"init elsewhere, increment on its own line", 1, 2, -1, 3, 2},
        {"no init, test and increment on one line", -1, 2, 3, 2, 6},
        {"no init, no increment", -1, 2, 3, -1, 2},
        {"no test, init and increment on one line", 1, -1, 2, 1, 5},
        {"no test, no init, increment above the body", -1, -1, 3, 2, 4},
        {"no test, no init, increment below the body", -1, -1, 2, 3, 0},
        {"nothing at all", -1, -1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        Owned init(c.initLine < 0 ? nullptr : StoreInt(1, c.initLine, 3, 0));
        Owned test(c.testLine < 0 ? nullptr : IfAt(5, 20, c.testLine));
        Owned other(c.otherLine < 0 ? nullptr : Inc(8, c.otherLine, 5));
        Owned inc(c.incLine < 0 ? nullptr : Inc(11, c.incLine, 3));
        EXPECT_EQ(c.expected, Structuring::ClassifyLoop(init.get(), test.get(), other.get(), inc.get())) << c.name;
    }
}

TEST(LoopsTest, SameVariableComparesLocalsWithLocalsAndFieldsWithFields)
{
    Owned store(StoreInt(1, 1, 3, 0));
    Owned incSame(Inc(4, 1, 3));
    Owned incOther(Inc(4, 1, 4));
    Owned aload(new ALoad(Opcodes::ALOAD, 1, 1, 3));
    Owned astore(new AStore(Opcodes::ASTORE, 1, 1, 3, new AConstNull(Opcodes::ACONST_NULL, 0, 1)));
    Owned getstatic(new GetStatic(Opcodes::GETSTATIC, 1, 1, 3));
    EXPECT_TRUE(Structuring::IsSameVariable(store.get(), incSame.get()));
    EXPECT_FALSE(Structuring::IsSameVariable(store.get(), incOther.get()));
    EXPECT_TRUE(Structuring::IsSameVariable(aload.get(), astore.get()));
    EXPECT_FALSE(Structuring::IsSameVariable(aload.get(), getstatic.get()));
    EXPECT_FALSE(Structuring::IsSameVariable(incSame.get(), store.get()));
}

// A back jump to the test of a loop whose body lies before it goes through
// a new goto placed after the jump that enters that loop.
TEST(LoopsTest, NormalizeBackJumpEntersTheInnerLoopThroughItsEntry)
{
    PtrList<Instruction> list;
    list.Add(GotoAt(0, 6));       // enters the inner loop at its test
    list.Add(Inc(3, 1, 5));     // inner body: one instruction at 3
    list.Add(IfAt(7, 3, 1));      // inner test at 6..7
    list.Add(Inc(10, 2, 4));
    list.Add(IfAt(14, 6, 3));     // outer back jump to the inner test
    EXPECT_TRUE(Structuring::NormalizeBackJump(list, -1, 4, list.items[4]));
    EXPECT_EQ("167 goto @0 L0 branch=6\n"
              "167 goto @2 L0 branch=4\n"
              "132 iinc @3 L1 index=5 count=1\n"
              "260 if @7 L1 branch=-4 cmp=7\n"
              "  value: 21 iload @6 L1 index=2\n"
              "132 iinc @10 L2 index=4 count=1\n"
              "260 if @14 L3 branch=-12 cmp=7\n"
              "  value: 21 iload @13 L3 index=2\n",
              DumpEach(list));

    // A statement before the inner body that runs on into it: no goto.
    PtrList<Instruction> fallsThrough;
    fallsThrough.Add(Inc(0, 1, 6));
    fallsThrough.Add(Inc(3, 1, 5));
    fallsThrough.Add(IfAt(7, 3, 1));
    fallsThrough.Add(Inc(10, 2, 4));
    fallsThrough.Add(IfAt(14, 6, 3));
    EXPECT_FALSE(Structuring::NormalizeBackJump(fallsThrough, -1, 4, fallsThrough.items[4]));
    EXPECT_EQ(5u, fallsThrough.count);
    EXPECT_EQ(-8, As<BranchInstruction>(fallsThrough.items[4])->branch);
}

// A labelled jump to the continue point of an enclosing loop: the loop
// gets the label and the jump becomes a labelled continue; a statement left
// to the target keeps the break; a target that is neither fails.
TEST(LoopsTest, LabelledJumpsToAnOuterContinuePointContinueIt)
{
    struct Case {
        const char* name;
        int innerExit;   // exit target of the inner loop
        int jumpTarget;  // target of the labelled jump inside it
        const char* expected;
    };
    const Case cases[] = {
        {"continue of the outer loop", 30, 20,
         "320 label @20 L2\n"
         "  instruction: 301 while @24 L2 branch=6\n"
         "    test: 260 if @24 L2 branch=6 cmp=7\n"
         "      value: 21 iload @23 L2 index=2\n"
         "    instructions[0]: 303 infiniteloop @16 L0 branch=14\n"
         "      instructions[0]: 321 continuelabel @12 L3\n"
         "        instruction: 167 goto @12 L0 branch=8\n"},
        {"a break to where the inner loop is left", 20, 20,
         "301 while @24 L2 branch=6\n"
         "  test: 260 if @24 L2 branch=6 cmp=7\n"
         "    value: 21 iload @23 L2 index=2\n"
         "  instructions[0]: 320 label @20 L0\n"
         "    instruction: 303 infiniteloop @16 L0 branch=4\n"
         "      instructions[0]: 313 breaklabel @12 L3\n"
         "        instruction: 167 goto @12 L0 branch=8\n"},
        {"neither a break nor a continue", 30, 8, "throws Label without statement"},
    };
    for (const Case& c : cases) {
        FastList* inner = new FastList(Opcodes::INFINITELOOP, 16, 0, c.innerExit - 16);
        inner->instructions.Add(new FastInstruction(Opcodes::BREAKLABEL, 12, 3, GotoAt(12, c.jumpTarget)));
        FastTestList* outer = new FastTestList(Opcodes::WHILE, 24, 2, 6, IfAt(24, 30, 2));
        outer->continueLow = 16;
        outer->continueHigh = 24;
        outer->instructions.Add(inner);
        PtrList<Instruction> list;
        list.Add(outer);
        Structuring::LabelMap labels(128);
        labels.Put(c.jumpTarget, c.jumpTarget);
        Outcome outcome = CaptureOutcome([&] { Structuring::AddLabels(list, &labels); });
        std::string text = outcome.kind == "none" ? DumpEach(list) : "throws " + outcome.message;
        EXPECT_EQ(c.expected, text) << c.name;
    }
}

} // namespace

namespace {

// do { ...; if (c) goto T; ... } while (d); tail; T: ...  The closing test
// falls through into the tail, which the jump to T skips: that jump is no
// break of a do-while (the text's break would run the tail). A tail that
// cannot complete goes into an endless loop that the jump breaks; any other
// tail stays after the loop and the jump stays for an enclosing statement.
std::string PastTheTail(bool tailReturns)
{
    AttributeCode::Code code;
    code.SetSize(16);
    for (unsigned int i = 0; i < code.size; i++)
        code.items[i] = 0;
    ClassFile classFile;
    classFile.majorVersion = 52;
    Method method(0, 0, 0);
    method.code = &code;
    Structuring::LabelMap labels(16);
    PtrList<Instruction> list;
    list.Add(Inc(2, 1));
    list.Add(IfAt(5, 13, 2));
    list.Add(Inc(8, 3));
    list.Add(IfAt(10, 0, 4, CMP_NE, 3));
    list.Add(tailReturns ? Ret(12, 5) : Inc(12, 5, 4));
    list.Add(Inc(13, 6));
    list.Add(Ret(14, 7));
    Outcome outcome = CaptureOutcome([&] {
        Structuring::AnalyzeLoops({&classFile, &method, &method.localVariables, &labels}, list,
                                  ListContext::Method(14).Between(-1, 15));
    });
    method.code = nullptr;
    if (outcome.kind != "none")
        return "throws " + outcome.message;
    return DumpEach(list);
}

TEST(LoopsTest, AJumpPastTheTailAfterAClosingTestIsNoBreak)
{
    EXPECT_EQ("303 infiniteloop @10 L0 branch=3\n"
              "  instructions[0]: 132 iinc @2 L1 index=1 count=1\n"
              "  instructions[1]: 309 ifbreak @5 L2\n"
              "    instruction: 260 if @5 L2 branch=8 cmp=7\n"
              "      value: 21 iload @4 L2 index=2\n"
              "  instructions[2]: 132 iinc @8 L3 index=1 count=1\n"
              "  instructions[3]: 308 ifcontinue @10 L4\n"
              "    instruction: 260 if @10 L4 branch=-10 cmp=7\n"
              "      value: 21 iload @9 L4 index=3\n"
              "  instructions[4]: 177 return @12 L5\n"
              "132 iinc @13 L6 index=1 count=1\n"
              "177 return @14 L7\n",
              PastTheTail(true));
    std::string text = PastTheTail(false);
    EXPECT_EQ(0u, text.find("302 dowhile @10 L0 branch=2\n")) << text;
    EXPECT_NE(std::string::npos, text.find("310 ifbreaklabel @5")) << text;
    EXPECT_NE(std::string::npos, text.find("132 iinc @12 L5 index=4 count=1\n132 iinc @13")) << text;
}

} // namespace

namespace {

// T: a; L: b; if (x) goto T; ...; goto L  An outer loop with no back jump of
// its own, closed only by a jump of the inner loop to T: a goto added after
// the inner loop's last statement closes the outer loop, built first. Only
// where nothing runs on past the region (a goto, or a conditional back jump
// followed by a return) and nothing outside jumps into it past T.
std::string EnclosedLoops(const std::function<void(PtrList<Instruction>&)>& build,
                          const ListContext& where = ListContext::Method(-1))
{
    ClassFile classFile;
    classFile.majorVersion = 52;
    Method method(0, 0, 0);
    Structuring::LabelMap labels(16);
    PtrList<Instruction> list;
    build(list);
    Outcome outcome = CaptureOutcome([&] {
        Structuring::AnalyzeLoops({&classFile, &method, &method.localVariables, &labels}, list, where);
    });
    if (outcome.kind != "none")
        return "throws " + outcome.message;
    // The statements of the list and of the loops, one opcode and offset a
    // line, nested ones indented.
    std::string text;
    std::function<void(const PtrList<Instruction>&, const std::string&)> walk =
        [&](const PtrList<Instruction>& statements, const std::string& indent) {
            for (unsigned int i = 0; i < statements.count; i++) {
                Instruction* statement = statements.items[i];
                text += indent + std::to_string(statement->opcode) + " @" + std::to_string(statement->offset) + "\n";
                if (statement->opcode >= Opcodes::WHILE && statement->opcode <= Opcodes::FOREACH)
                    walk(As<FastList>(statement)->instructions, indent + "  ");
            }
        };
    walk(list, "");
    return text;
}

TEST(LoopsTest, AnInnerLoopsJumpToAnEarlierStatementClosesTheLoopAroundIt)
{
    const std::vector<Row> rows = {
        {"an endless inner loop continues the outer one: both loops are built",
         [](PtrList<Instruction>& l) {
             l.Add(StoreInt(1, 1, 3, 0));
             l.Add(Inc(2, 2));
             l.Add(Inc(5, 3));
             l.Add(IfAt(9, 2, 4));
             l.Add(Inc(12, 5));
             l.Add(GotoAt(15, 5));
             l.Add(Ret(18, 6));
         },
         "54 @1\n303 @16\n  132 @2\n  303 @15\n    132 @5\n    310 @9\n    132 @12\n177 @18\n"},
        {"a jump from before the region into it past T: the outer loop is not built",
         [](PtrList<Instruction>& l) {
             l.Add(IfAt(1, 12, 1));
             l.Add(Inc(2, 2));
             l.Add(Inc(5, 3));
             l.Add(IfAt(9, 2, 4));
             l.Add(Inc(12, 5));
             l.Add(GotoAt(15, 5));
             l.Add(Ret(18, 6));
         },
         "260 @1\n132 @2\n303 @15\n  132 @5\n  310 @9\n  132 @12\n177 @18\n"},
        {"ecj's inner loop closed by a test followed by a return",
         [](PtrList<Instruction>& l) {
             l.Add(StoreInt(1, 1, 3, 0));
             l.Add(Inc(2, 2));
             l.Add(Inc(5, 3));
             l.Add(IfAt(9, 2, 4));
             l.Add(IfAt(13, 5, 5));
             l.Add(Ret(16, 6));
             l.Add(Ret(20, 7));
         },
         "54 @1\n303 @17\n  132 @2\n  302 @13\n    132 @5\n    310 @9\n  177 @16\n177 @20\n"},
        {"a closing test that runs on into a statement: the outer loop is not built",
         [](PtrList<Instruction>& l) {
             l.Add(StoreInt(1, 1, 3, 0));
             l.Add(Inc(2, 2));
             l.Add(Inc(5, 3));
             l.Add(IfAt(9, 2, 4));
             l.Add(IfAt(13, 5, 5));
             l.Add(Inc(16, 6));
             l.Add(Ret(20, 7));
         },
         "54 @1\n132 @2\n302 @13\n  132 @5\n  310 @9\n132 @16\n177 @20\n"},
        // Each loop tested at its top, the inner loop's failing test jumping
        // to the outer test (older compilers): the statement after the
        // region stays after the outer loop when only the outer test reaches
        // it, and joins its body when the inner loop's exit lands on it.
        {"only the outer test reaches the return after the region: it stays after the loop",
         [](PtrList<Instruction>& l) {
             l.Add(IfAt(1, 11, 1, CMP_EQ));
             l.Add(IfAt(4, 0, 2, CMP_EQ, 3));
             l.Add(Inc(7, 3));
             l.Add(GotoAt(8, 3));
             l.Add(new ReturnInstruction(Opcodes::VALUERETURN, 12, 4, new ILoad(Opcodes::ILOAD, 11, 4, 1)));
         },
         "301 @9\n  301 @8\n    132 @7\n273 @12\n"},
        {"the inner loop's exit lands on the break after it: the break joins the outer body",
         [](PtrList<Instruction>& l) {
             l.Add(IfAt(1, 14, 1, CMP_EQ));
             l.Add(IfAt(4, 11, 2, CMP_EQ, 3));
             l.Add(IfAt(7, 0, 3, CMP_NE, 4));
             l.Add(GotoAt(8, 3));
             l.Add(GotoAt(11, 14));
             l.Add(Inc(14, 4));
             l.Add(Ret(17, 5));
         },
         "301 @12\n  301 @8\n    310 @7\n  313 @11\n132 @14\n177 @17\n"},
        {"a one-byte return the inner loop exits to, the outer test's target right after it: both join",
         [](PtrList<Instruction>& l) {
             l.Add(IfAt(1, 12, 1, CMP_EQ));
             l.Add(IfAt(4, 11, 2, CMP_EQ, 3));
             l.Add(IfAt(7, 0, 3, CMP_NE, 4));
             l.Add(GotoAt(8, 3));
             l.Add(Ret(11, 4));
             l.Add(Ret(12, 5));
         },
         "303 @13\n  306 @11\n  177 @12\n"},
        {"two levels: the innermost loop reaches both outer starts",
         [](PtrList<Instruction>& l) {
             l.Add(StoreInt(1, 1, 3, 0));
             l.Add(Inc(2, 2));
             l.Add(Inc(5, 3));
             l.Add(Inc(8, 4));
             l.Add(IfAt(12, 2, 5));
             l.Add(IfAt(16, 5, 6));
             l.Add(GotoAt(19, 8));
             l.Add(Ret(22, 7));
         },
         "54 @1\n303 @20\n  132 @2\n  303 @20\n    132 @5\n    303 @19\n      132 @8\n      310 @12\n      310 @16\n177 @22\n"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, EnclosedLoops(row.build)) << row.name;
}

// L: if (c) goto T; body; goto L  as the last statement of the body of a
// loop that T continues: leaving by the test runs on to that loop's end, so
// the test is the inner loop's own (a while); anywhere else in the body it
// stays a labelled jump in an endless loop.
TEST(LoopsTest, ATestThatContinuesTheEnclosingLoopEndsTheLastLoopOfItsBody)
{
    auto build = [](bool more) {
        return [more](PtrList<Instruction>& l) {
            l.Add(IfAt(3, 0, 1));
            l.Add(Inc(6, 2));
            l.Add(GotoAt(9, 2));
            if (more)
                l.Add(Inc(12, 3));
        };
    };
    // The rest of the body of an endless loop from 0 (its first statement)
    // whose closing goto is at 20.
    ListContext body = ListContext::Method(-1).LoopBody(-1, 0, 20, 0, 20, -1);
    EXPECT_EQ("301 @9\n  132 @6\n", EnclosedLoops(build(false), body));
    EXPECT_EQ("303 @9\n  310 @3\n  132 @6\n132 @12\n", EnclosedLoops(build(true), body));
    // Not at the loop's end: the list runs on to another statement.
    EXPECT_EQ("303 @9\n  310 @3\n  132 @6\n", EnclosedLoops(build(false), body.Between(0, 15)));
}

} // namespace
