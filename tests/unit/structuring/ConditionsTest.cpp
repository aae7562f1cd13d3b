// Condition aggregation, if statements, jumps, declarations and the DupStore
// inlining on hand-built lists. Each row is a flat list in, and the list out
// in a short Java-like text: `xN` is the int local N tested by the branch at
// offset N, `sN` a plain statement at offset N.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/classfile/Attribute.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/Field.h"
#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/Structuring.h"
#include "support/instruction/InstructionDumper.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"
#include "support/util/SmallStack.h"

namespace {

// ---- Building ----

Instruction* S(int offset, unsigned short line = 1)
{
    return new IInc(Opcodes::IINC, offset, line, 1, 1);
}

// if (xN cmp 0) goto target, N being the offset.
Instruction* Br(int offset, int target, unsigned char cmp = CMP_NE, unsigned short line = 1)
{
    return new IfInstruction(Opcodes::IF, offset, line, target - offset, cmp,
                             new ILoad(Opcodes::ILOAD, offset - 1, line, static_cast<unsigned int>(offset)));
}

// if (x(offset-10) != 0 || xoffset != 0) goto target, joined before.
Instruction* Joined(int offset, int target)
{
    ComplexConditionalBranchInstruction* condition =
        new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, offset, 1, target - offset,
                                                LOGICAL_OR);
    condition->branches.Add(Br(offset - 10, target));
    condition->branches.Add(Br(offset, target));
    return condition;
}

Instruction* Go(int offset, int target, unsigned short line = 1)
{
    return new Goto(Opcodes::GOTO, offset, line, target - offset);
}

Instruction* Ret(int offset, unsigned short line = 1)
{
    return new Return(Opcodes::RETURN, offset, line);
}

// return true / return false, typed boolean.
Instruction* RetBool(int offset, int value, unsigned short line = 1)
{
    IConst* constant = new IConst(Opcodes::ICONST, offset - 1, line, value);
    constant->signature = wxT("Z");
    return new ReturnInstruction(Opcodes::VALUERETURN, offset, line, constant);
}

void Fill(PtrList<Instruction>& list, std::initializer_list<Instruction*> items)
{
    for (Instruction* item : items)
        list.Add(item);
}

// ---- Reading ----

std::string Render(Instruction* node);

std::string RenderList(PtrList<Instruction>& list)
{
    std::string text;
    for (unsigned int i = 0; i < list.count; i++)
        text += (i > 0 ? "; " : "") + Render(list.items[i]);
    return text;
}

std::string Cond(Instruction* node)
{
    switch (node->opcode) {
    case Opcodes::IF: {
        IfInstruction* branch = As<IfInstruction>(node);
        return Render(branch->value) + std::string(Comparison::GetOperator(branch->cmp).utf8_str()) + "0";
    }
    case Opcodes::COMPLEXCONDITIONALBRANCH: {
        ComplexConditionalBranchInstruction* condition = As<ComplexConditionalBranchInstruction>(node);
        if (condition->branches.count == 1)
            return Cond(condition->branches.items[0]);
        const char* op = condition->cmp == LOGICAL_AND ? " && " : condition->cmp == LOGICAL_OR ? " || " : " ?? ";
        std::string text = "(";
        for (unsigned int i = 0; i < condition->branches.count; i++)
            text += (i > 0 ? op : "") + Cond(condition->branches.items[i]);
        return text + ")";
    }
    case Opcodes::TERNARYOPERATOR: {
        TernaryOperator* ternary = As<TernaryOperator>(node);
        return "(" + Cond(ternary->test) + " ? " + Cond(ternary->value1) + " : " + Cond(ternary->value2) + ")";
    }
    default:
        return Render(node);
    }
}

std::string Target(Instruction* node)
{
    return std::to_string(As<BranchInstruction>(node)->GetTarget());
}

std::string Render(Instruction* node)
{
    if (node == nullptr)
        return "null";
    switch (node->opcode) {
    case Opcodes::ILOAD:
        return "x" + std::to_string(As<ILoad>(node)->index);
    case Opcodes::ICONST:
        return std::to_string(As<IConst>(node)->value);
    case Opcodes::IINC:
        return "s" + std::to_string(node->offset);
    case Opcodes::GOTO:
        return "goto " + Target(node);
    case Opcodes::IF:
    case Opcodes::COMPLEXCONDITIONALBRANCH:
        return "if " + Cond(node) + " goto " + Target(node);
    case Opcodes::RETURN:
        return "return";
    case Opcodes::VALUERETURN:
        return "return " + Cond(As<ReturnInstruction>(node)->valueref);
    case Opcodes::ISTORE: {
        IStore* store = As<IStore>(node);
        return "x" + std::to_string(store->index) + " = " + Render(store->valueref);
    }
    case Opcodes::DUPSTORE:
        return "dup" + std::to_string(node->offset) + " = " + Render(As<DupStore>(node)->objectref);
    case Opcodes::DUPLOAD: {
        DupStore* store = As<DupLoad>(node)->dupStore;
        return store != nullptr ? "dup" + std::to_string(store->offset) : "dup?";
    }
    case Opcodes::INVOKESTATIC: {
        InvokeInstruction* call = As<InvokeInstruction>(node);
        std::string text = "f(";
        for (unsigned int i = 0; i < call->args.count; i++)
            text += (i > 0 ? ", " : "") + Render(call->args.items[i]);
        return text + ")";
    }
    case Opcodes::IFTHEN: {
        FastTestList* block = As<FastTestList>(node);
        return "if (" + Cond(block->test) + ") {" + RenderList(block->instructions) + "}";
    }
    case Opcodes::IFTHENELSE: {
        FastTest2Lists* block = As<FastTest2Lists>(node);
        return "if (" + Cond(block->test) + ") {" + RenderList(block->instructions) + "} else {" +
               RenderList(block->elseInstructions) + "}";
    }
    case Opcodes::FOR: {
        FastFor* loop = As<FastFor>(node);
        return "for (" + Render(loop->init) + ";;) {" + RenderList(loop->instructions) + "}";
    }
    case Opcodes::BREAK:
        return "break";
    case Opcodes::CONTINUE:
        return "continue";
    case Opcodes::BREAKLABEL:
        return "break L" + Target(As<FastInstruction>(node)->instruction);
    case Opcodes::IFBREAK:
        return "if (" + Cond(As<FastInstruction>(node)->instruction) + ") break";
    case Opcodes::IFCONTINUE:
        return "if (" + Cond(As<FastInstruction>(node)->instruction) + ") continue";
    case Opcodes::IFBREAKLABEL: {
        Instruction* jump = As<FastInstruction>(node)->instruction;
        return "if (" + Cond(jump) + ") break L" + Target(jump);
    }
    case Opcodes::DECLARATION: {
        FastDeclaration* declaration = As<FastDeclaration>(node);
        if (declaration->instruction == nullptr)
            return "int x" + std::to_string(declaration->index);
        return "int " + Render(declaration->instruction);
    }
    default:
        return InstructionDumper::Mnemonic(node->opcode);
    }
}

// A method whose bytecode is `size` nops with the bytes given at their
// offsets; the code is owned by the fixture.
struct CodeMethod {
    AttributeCode::Code code;
    Method method{0, 0, 0};

    CodeMethod(unsigned int size, std::initializer_list<std::pair<unsigned int, unsigned char>> bytes)
    {
        code.SetSize(size);
        for (unsigned int i = 0; i < size; i++)
            code.items[i] = 0;
        for (const auto& b : bytes)
            code.items[b.first] = b.second;
        method.code = &code;
    }
    ~CodeMethod() { method.code = nullptr; }
};

// goto at `at` jumping by `by`, as bytes.
std::initializer_list<std::pair<unsigned int, unsigned char>> NoBytes()
{
    return {};
}

typedef std::function<void(PtrList<Instruction>&)> Filler;

struct Row {
    const char* name;
    Filler fill;
    const char* expected;
};

// ---- Condition aggregation ----

TEST(ConditionsTest, AggregationJoinsRunsOfBranchesIntoOneCondition)
{
    const Row rows[] = {
        {"a || b: same target, members unchanged",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 50), Br(20, 50), S(30), S(50)}); },
         "if (x10!=0 || x20!=0) goto 50; s30; s50"},
        {"a && b: the first jumps past the second and is inverted",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 30), Br(20, 50), S(30), S(50)}); },
         "if (x10==0 && x20!=0) goto 50; s30; s50"},
        {"three members by one target",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 50), Br(20, 50), Br(25, 50), S(30), S(50)}); },
         "if (x10!=0 || x20!=0 || x25!=0) goto 50; s30; s50"},
        // if ((a || b) && c) s40;  a jumps to c's operands (22).
        {"(a || b) && c: a sub-run",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 22, CMP_NE), Br(20, 50, CMP_EQ), Br(30, 50, CMP_EQ), S(40), S(50)}); },
         "if ((x10==0 && x20==0) || x30==0) goto 50; s40; s50"},
        // if (a ? b : c) s40;  c's operands start at 25.
        {"a ?: of conditions",
         [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 25, CMP_EQ), Br(20, 50, CMP_EQ), Go(22, 40), Br(30, 50, CMP_EQ), S(40), S(50)});
         },
         "if (x10!=0 ? x20==0 : x30==0) goto 50; s40; s50"},
        // The same ?: with its first value jumping into the then-block and
        // its goto jumping where the second value does: the first value is
        // inverted.
        {"a ?: whose goto shares the second value's target",
         [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 25, CMP_EQ), Br(20, 40, CMP_NE), Go(22, 50), Br(30, 50, CMP_EQ), S(40), S(50)});
         },
         "if (x10!=0 ? x20==0 : x30==0) goto 50; s40; s50"},
        {"two lines apart: two statements",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 50, CMP_NE, 1), Br(20, 50, CMP_NE, 3), S(30), S(50)}); },
         "if x10!=0 goto 50; if x20!=0 goto 50; s30; s50"},
        {"backward jumps to one target join whatever their lines",
         [](PtrList<Instruction>& l) { Fill(l, {S(5), Br(10, 5, CMP_NE, 1), Br(20, 5, CMP_NE, 3), S(30)}); },
         "s5; if (x10!=0 || x20!=0) goto 5; s30"},
        {"a jump from outside into the run cuts it",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 50), Br(20, 50), Br(30, 50), S(40), Go(45, 15), S(50)}); },
         "if x10!=0 goto 50; if (x20!=0 || x30!=0) goto 50; s40; goto 15; s50"},
        {"a jump to the run's first statement does not",
         [](PtrList<Instruction>& l) { Fill(l, {S(5), Br(10, 50), Br(20, 50), S(40), Go(45, 6), S(50)}); },
         "s5; if (x10!=0 || x20!=0) goto 50; s40; goto 6; s50"},
        {"different targets stay apart",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 40), Br(20, 50), S(30), S(40), S(50)}); },
         "if x10!=0 goto 40; if x20!=0 goto 50; s30; s40; s50"},
        {"a goto without the ?: around it is no member",
         [](PtrList<Instruction>& l) { Fill(l, {S(5), Go(10, 40), Br(20, 40), S(30), S(40)}); },
         "s5; goto 40; if x20!=0 goto 40; s30; s40"},
        // if ((a || b) && (c || d) || !a && !d) s70;  a jumps to c (21), b
        // to the second half (41): the jump to 80 is taken when the whole
        // does not hold.
        {"(a || b) && (c || d) || !a && !d: halves grouped by their targets",
         [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 21, CMP_NE), Br(20, 41, CMP_EQ), Br(30, 70, CMP_NE), Br(40, 70, CMP_NE),
                      Br(50, 80, CMP_NE), Br(60, 80, CMP_NE), S(70), S(80)});
         },
         "if (((x10==0 && x20==0) || (x30==0 && x40==0)) && (x50!=0 || x60!=0)) goto 80; s70; s80"},
        // if (a) ; if (b) s30;  a jumps to b whether it holds or not: b is
        // tested either way, which no a || b or a && b does.
        {"an empty if before another stays apart",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 20, CMP_NE), Br(20, 50, CMP_EQ), S(30), S(50)}); },
         "if x10!=0 goto 20; if x20==0 goto 50; s30; s50"},
        // The goto jumps over the second test, which only a jump from
        // elsewhere (a switch's case) reaches: no condition of the three.
        {"a test the run never passes keeps the run apart",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 50), Go(12, 30), Br(20, 50), S(30), S(50)}); },
         "if x10!=0 goto 50; goto 30; if x20!=0 goto 50; s30; s50"},
        {"a member leaving for a third place keeps the run apart",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 45), Br(20, 50), S(30), S(45), S(50)}); },
         "if x10!=0 goto 45; if x20!=0 goto 50; s30; s45; s50"},
        {"fourteen tests by one target join beyond the table's reach",
         [](PtrList<Instruction>& l) {
             for (int k = 0; k < 14; k++)
                 l.Add(Br(10 + 10 * k, 500));
             Fill(l, {S(450), S(500)});
         },
         "if (x10!=0 || x20!=0 || x30!=0 || x40!=0 || x50!=0 || x60!=0 || x70!=0 || x80!=0 || x90!=0 || "
         "x100!=0 || x110!=0 || x120!=0 || x130!=0 || x140!=0) goto 500; s450; s500"},
        // Fourteen tests, the first jumping into the second's condition: more
        // tests than the table tries and no plain chain, so the condition is
        // checked test by test against the jumps, and joins whole.
        {"beyond twelve tests a condition is checked test by test",
         [](PtrList<Instruction>& l) {
             l.Add(Br(10, 21, CMP_NE));
             for (int k = 1; k < 14; k++)
                 l.Add(Br(10 + 10 * k, 500, CMP_EQ));
             Fill(l, {S(450), S(500)});
         },
         "if ((x10==0 && x20==0) || x30==0 || x40==0 || x50==0 || x60==0 || x70==0 || x80==0 || x90==0 || "
         "x100==0 || x110==0 || x120==0 || x130==0 || x140==0) goto 500; s450; s500"},
        // Fourteen tests, the first an empty if (it jumps to the next test
        // whether it holds or not): no condition of a run that holds it
        // evaluates the tests so, and the tests stay jumps.
        {"beyond twelve tests an empty if keeps the run apart",
         [](PtrList<Instruction>& l) {
             l.Add(Br(10, 20, CMP_NE));
             for (int k = 1; k < 14; k++)
                 l.Add(Br(10 + 10 * k, 500, CMP_EQ));
             Fill(l, {S(450), S(500)});
         },
         "if x10!=0 goto 20; if x20==0 goto 500; if x30==0 goto 500; if x40==0 goto 500; if x50==0 goto 500; "
         "if x60==0 goto 500; if x70==0 goto 500; if x80==0 goto 500; if x90==0 goto 500; if x100==0 goto 500; "
         "if x110==0 goto 500; if x120==0 goto 500; if x130==0 goto 500; if x140==0 goto 500; s450; s500"},
        // (a ? b : c) && d && ... with thirteen tests: the ?: of conditions
        // is rebuilt beyond the table's reach too.
        {"beyond twelve tests a ?: of conditions",
         [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 25, CMP_EQ), Br(20, 500, CMP_EQ), Go(22, 40), Br(30, 500, CMP_EQ)});
             for (int k = 0; k < 10; k++)
                 l.Add(Br(40 + 10 * k, 500, CMP_EQ));
             Fill(l, {S(450), S(500)});
         },
         "if ((x10!=0 ? x20==0 : x30==0) || x40==0 || x50==0 || x60==0 || x70==0 || x80==0 || x90==0 || "
         "x100==0 || x110==0 || x120==0 || x130==0) goto 500; s450; s500"},
        // A condition joined before (a || b, jumping past c) and c: the
        // joined test is one test, negated whole.
        {"a joined test and a later one",
         [](PtrList<Instruction>& l) { Fill(l, {Joined(20, 40), Br(30, 50), S(40), S(50)}); },
         "if ((x10==0 && x20==0) && x30!=0) goto 50; s40; s50"},
        {"a joined test by the later one's target",
         [](PtrList<Instruction>& l) { Fill(l, {Joined(20, 50), Br(30, 50), S(40), S(50)}); },
         "if ((x10!=0 || x20!=0) || x30!=0) goto 50; s40; s50"},
        // The joined test jumps to the next test whether it holds or not:
        // refused, it is given back with its operator and comparisons.
        {"a joined empty if stays apart as it was",
         [](PtrList<Instruction>& l) { Fill(l, {Joined(20, 30), Br(30, 50), S(40), S(50)}); },
         "if (x10!=0 || x20!=0) goto 30; if x30!=0 goto 50; s40; s50"},
    };
    for (const Row& row : rows) {
        PtrList<Instruction> list;
        row.fill(list);
        Structuring::AggregateConditionalBranches(list);
        EXPECT_EQ(RenderList(list), row.expected) << row.name;
    }
}

TEST(ConditionsTest, ConditionEndOfTheRunStartingAtAStatement)
{
    struct Case {
        const char* name;
        Filler fill;
        int start;
        int expected;
    };
    const Case cases[] = {
        {"a || b", [](PtrList<Instruction>& l) { Fill(l, {S(5), Br(10, 50), Br(20, 50), S(30)}); }, 1, 2},
        {"no jump at the start", [](PtrList<Instruction>& l) { Fill(l, {S(5), Br(10, 50), S(30)}); }, 0, 0},
        {"a single branch", [](PtrList<Instruction>& l) { Fill(l, {S(5), Br(10, 50), S(30)}); }, 1, 1},
        {"the run starts before", [](PtrList<Instruction>& l) { Fill(l, {Br(8, 50), Br(10, 50), Br(20, 50), S(30)}); },
         1, 1},
        {"two runs: the first", [](PtrList<Instruction>& l) {
             Fill(l, {S(5), Br(10, 30), Br(20, 50), Br(40, 60), S(45), S(50)});
         }, 1, 2},
        {"a start past the end", [](PtrList<Instruction>& l) { Fill(l, {S(5)}); }, 4, 4},
    };
    for (const Case& c : cases) {
        PtrList<Instruction> list;
        c.fill(list);
        EXPECT_EQ(Structuring::FindConditionEnd(list, c.start), c.expected) << c.name;
    }
}

TEST(ConditionsTest, ComparisonsAndOperatorsFollowTheTargets)
{
    // (x10 jumps elsewhere than x20): && with x10 inverted; inverted as a
    // whole: || with x20 inverted.
    for (bool invert : {false, true}) {
        ComplexConditionalBranchInstruction condition(Opcodes::COMPLEXCONDITIONALBRANCH, 20, 1, 30,
                                                      LOGICAL_UNDECIDED);
        condition.branches.Add(Br(10, 30));
        condition.branches.Add(Br(20, 50));
        Structuring::SetLogicalOperators(&condition, condition.branches.items[1], invert);
        EXPECT_EQ(Cond(&condition), invert ? "(x10!=0 || x20==0)" : "(x10==0 && x20!=0)") << invert;
    }
}

// ---- Boolean returns ----

TEST(ConditionsTest, BranchesOverBooleanReturnsBecomeOneReturn)
{
    const Row rows[] = {
        {"return 1 then 0: inverted", [](PtrList<Instruction>& l) { Fill(l, {Br(10, 30), RetBool(20, 1), RetBool(30, 0)}); },
         "return x10==0"},
        {"return 0 then 1: as it is", [](PtrList<Instruction>& l) { Fill(l, {Br(10, 30), RetBool(20, 0), RetBool(30, 1)}); },
         "return x10!=0"},
        {"the first return on an earlier line stays an if",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 30), RetBool(20, 1, 2), RetBool(30, 0, 3)}); },
         "if x10!=0 goto 30; return 1; return 0"},
        {"another jump to the second return", [](PtrList<Instruction>& l) {
             Fill(l, {Br(5, 30), Br(10, 30, CMP_EQ, 4), RetBool(20, 1), RetBool(30, 0)});
         }, "if x5!=0 goto 30; if x10==0 goto 30; return 1; return 0"},
        {"a target past the second return",
         [](PtrList<Instruction>& l) { Fill(l, {Br(10, 40), RetBool(20, 1), RetBool(30, 0), S(40)}); },
         "if x10!=0 goto 40; return 1; return 0; s40"},
        {"two in a row", [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 30), RetBool(20, 1), RetBool(30, 0), Br(40, 60), RetBool(50, 0), RetBool(60, 1)});
         },
         // The scan goes on four statements below the return it built, past
         // the return that ends the pattern before it.
         "if x10!=0 goto 30; return 1; return 0; return x40!=0"},
    };
    for (const Row& row : rows) {
        PtrList<Instruction> list;
        row.fill(list);
        Structuring::ReconstructBooleanReturns(list);
        EXPECT_EQ(RenderList(list), row.expected) << row.name;
    }
}

// ---- If statements ----

struct IfRow {
    const char* name;
    Filler fill;
    // Context: afterOffset, breakOffset, returnOffset.
    int afterOffset;
    int breakOffset;
    int returnOffset;
    const char* expected;
};

TEST(ConditionsTest, ListAnalysisBuildsIfsElsesBreaksAndReturns)
{
    const IfRow rows[] = {
        {"if-then", [](PtrList<Instruction>& l) { Fill(l, {Br(10, 40), S(20), S(30), S(40)}); }, -1, -1, -1,
         "if (x10==0) {s20; s30}; s40"},
        {"if-else", [](PtrList<Instruction>& l) { Fill(l, {Br(10, 40), S(20), Go(30, 60), S(40), S(50), S(60)}); },
         -1, -1, -1, "if (x10==0) {s20} else {s40; s50}; s60"},
        {"else-if chain", [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 40), S(20), Go(30, 90), Br(40, 70), S(50), Go(60, 90), S(70), S(80), S(90)});
         }, -1, -1, -1, "if (x10==0) {s20} else {if (x40==0) {s50} else {s70; s80}}; s90"},
        {"a branch at the end: empty body as it is", [](PtrList<Instruction>& l) { Fill(l, {S(5), Br(10, 30)}); },
         -1, -1, -1, "s5; if (x10!=0) {}"},
        {"an empty then: inverted", [](PtrList<Instruction>& l) { Fill(l, {Br(10, 20), S(20)}); }, -1, -1, -1,
         "if (x10==0) {}; s20"},
        // The loop step takes it first: it closes a do-while.
        {"a backward branch is no if", [](PtrList<Instruction>& l) { Fill(l, {S(5), S(8), Br(10, 8), S(20)}); },
         -1, -1, -1, "s5; dowhile; s20"},
        {"a target past the region is no if", [](PtrList<Instruction>& l) { Fill(l, {Br(10, 60), S(20), S(30)}); },
         40, -1, -1, "if (x10!=0) break L60; s20; s30"},
        {"a then-block of one goto: the goto is replaced", [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 30), Go(20, 70), S(30), S(40)});
         }, 50, 70, -1, "if (x10==0) {break}; s30; s40"},
        // The then-block's final return sits on a line above the statement
        // before it: it stands for the jump to the method's end.
        {"a return out of line is a jump to the end", [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 40, CMP_NE, 2), S(20, 3), Ret(30, 1), S(40, 5), S(50, 6), Ret(100, 7)});
         }, -1, -1, 100, "if (x10==0) {s20} else {s40; s50}; return"},
        // A real return in the then-block stays there, even when a break
        // leaves the block too (a switch's last group).
        {"a real return stays", [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 50), Go(20, 60), S(30), Ret(40), S(50)});
         }, 60, 60, 100, "if (x10==0) {break; s30; return} else {s50}"},
        {"a return in line ends the then-block", [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 40, CMP_NE, 2), S(20, 3), Ret(30, 4), S(40, 5), Ret(100, 7)});
         }, -1, -1, 100, "if (x10==0) {s20; return}; s40; return"},
        // The jump to 60 leaves an enclosing labelled block; the then-block
        // runs on into 40, so 40 and 50 follow the if on both paths.
        {"a then-block that runs on into its target has no else", [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 40), S(20), Br(25, 60), S(30), S(40), S(50), S(60)});
         }, -1, -1, -1, "if (x10==0) {s20; if (x25!=0) break L60; s30}; s40; s50; s60"},
        {"a then-block that ends in a return keeps its else", [](PtrList<Instruction>& l) {
             Fill(l, {Br(10, 40), S(20), Br(25, 60), Ret(30), S(40), S(50), S(60)});
         }, -1, -1, -1, "if (x10==0) {s20; if (x25==0) {return}} else {s40; s50}; s60"},
        {"a final goto to the region's end disappears",
         [](PtrList<Instruction>& l) { Fill(l, {S(10), Go(20, 40)}); }, 40, -1, -1, "s10"},
        {"a conditional jump to the final return", [](PtrList<Instruction>& l) {
             Fill(l, {S(5), Br(10, 100), S(20)});
         }, 30, -1, 100, "s5; if (x10!=0) {return}; s20"},
    };
    for (const IfRow& row : rows) {
        CodeMethod code(120, {{100, Opcodes::RETURN}});
        PtrList<Instruction> list;
        row.fill(list);
        Structuring::LabelMap labels(16);
        Outcome outcome = CaptureOutcome([&] {
            Structuring::AnalyzeList({nullptr, &code.method, &code.method.localVariables, &labels}, list,
                                     ListContext{-1, -1, -1, -1, row.afterOffset, row.breakOffset, row.returnOffset});
        });
        EXPECT_EQ(outcome.Thrown(), "<no throw>") << row.name;
        EXPECT_EQ(RenderList(list), row.expected) << row.name;
    }
}

TEST(ConditionsTest, JumpsBecomeBreaksContinuesReturnsAndLabelledBreaks)
{
    // Loop context: continue interval (0, 10], loop end 80, break target 90,
    // final return 100 (a goto at 95 leads to it).
    struct Case {
        const char* name;
        Filler fill;
        int afterOffset;
        const char* expected;
        const char* labels;
    };
    const Case cases[] = {
        {"continue", [](PtrList<Instruction>& l) { Fill(l, {Go(20, 5), S(30)}); }, 80, "continue; s30", ""},
        {"a last continue of the loop body disappears", [](PtrList<Instruction>& l) { Fill(l, {S(20), Go(30, 5)}); },
         80, "s20", ""},
        {"a last continue in a nested block stays", [](PtrList<Instruction>& l) { Fill(l, {S(20), Go(30, 5)}); },
         40, "s20; continue", ""},
        {"break", [](PtrList<Instruction>& l) { Fill(l, {Go(20, 90), S(30)}); }, 80, "break; s30", ""},
        {"return through a goto chain", [](PtrList<Instruction>& l) { Fill(l, {Go(20, 95), S(30)}); }, 80,
         "return; s30", ""},
        {"labelled break", [](PtrList<Instruction>& l) { Fill(l, {Go(20, 110), S(30)}); }, 80,
         "break L110; s30", "110"},
        {"if continue", [](PtrList<Instruction>& l) { Fill(l, {Br(20, 8), S(30)}); }, 80, "if (x20!=0) continue; s30",
         ""},
        {"if break", [](PtrList<Instruction>& l) { Fill(l, {Br(20, 90), S(30)}); }, 80, "if (x20!=0) break; s30", ""},
        {"if return", [](PtrList<Instruction>& l) { Fill(l, {Br(20, 95), S(30)}); }, 80,
         "if (x20!=0) {return}; s30", ""},
        {"if labelled break", [](PtrList<Instruction>& l) { Fill(l, {Br(20, 110), S(30)}); }, 80,
         "if (x20!=0) break L110; s30", "110"},
    };
    for (const Case& c : cases) {
        CodeMethod code(120, {{90, Opcodes::GOTO}, {91, 0}, {92, 10}, {95, Opcodes::GOTO}, {96, 0}, {97, 5},
                              {100, Opcodes::RETURN}});
        PtrList<Instruction> list;
        c.fill(list);
        Structuring::LabelMap labels(16);
        Structuring::ReplaceJumps(&code.method, list, &labels, ListContext{0, 10, 80, -1, c.afterOffset, 90, 100});
        EXPECT_EQ(RenderList(list), c.expected) << c.name;
        Array<int> values(0);
        labels.GetValues(values);
        std::string text;
        for (unsigned int i = 0; i < values.size; i++)
            text += std::to_string(values.items[i]);
        EXPECT_EQ(text, c.labels) << c.name;
    }
}

TEST(ConditionsTest, GotoChainsAreFollowedTenStepsAtMost)
{
    struct Case {
        const char* name;
        // A chain of n gotos from offset 0, each jumping 3 bytes on; the
        // last one (when `cycle`) jumps back to 0.
        int gotos;
        bool cycle;
        int from;
        int to;
        bool expected;
    };
    const Case cases[] = {
        {"the start itself", 0, false, 0, 0, true},
        {"no goto at the start", 0, false, 0, 3, false},
        {"nine gotos on", 9, false, 0, 27, true},
        {"ten gotos on", 10, false, 0, 30, false},
        {"a cycle", 2, true, 0, 90, false},
        {"no start", 3, false, -1, 3, false},
        {"a start outside the code", 3, false, 500, 3, false},
        {"a negative start", 3, false, -5, 3, false},
    };
    for (const Case& c : cases) {
        CodeMethod code(200, NoBytes());
        for (int k = 0; k < c.gotos; k++) {
            bool back = c.cycle && k == c.gotos - 1;
            int displacement = back ? -3 * k : 3;
            code.code.items[3 * k] = Opcodes::GOTO;
            code.code.items[3 * k + 1] = static_cast<unsigned char>((displacement >> 8) & 0xff);
            code.code.items[3 * k + 2] = static_cast<unsigned char>(displacement & 0xff);
        }
        EXPECT_EQ(Structuring::IsGotoChainTo(&code.method, c.from, c.to), c.expected) << c.name;
    }
    // goto_w with its displacement, and one cut short by the code's end.
    CodeMethod wide(12, {{0, Opcodes::GOTO_W}, {1, 0}, {2, 0}, {3, 0}, {4, 8}, {8, Opcodes::GOTO_W}, {9, 0}});
    EXPECT_TRUE(Structuring::IsGotoChainTo(&wide.method, 0, 8));
    EXPECT_FALSE(Structuring::IsGotoChainTo(&wide.method, 0, 16));
    CodeMethod shortGoto(2, {{0, Opcodes::GOTO}, {1, 0}});
    EXPECT_FALSE(Structuring::IsGotoChainTo(&shortGoto.method, 0, 4));
}

// ---- Declarations ----

// A loop at `offset` whose body steps each (slot, offset): the uses that
// make a list declare those variables, nested so that they take no part in
// where the declarations go. Rendered "for (null;;) {sN; ...}".
Instruction* Uses(int offset, const std::vector<std::pair<unsigned int, int>>& steps)
{
    FastFor* loop = new FastFor(Opcodes::FOR, offset, 1, 0, nullptr, nullptr, nullptr);
    for (const auto& step : steps)
        loop->instructions.Add(new IInc(Opcodes::IINC, step.second, 1, step.first, 1));
    return loop;
}

TEST(ConditionsTest, DeclarationsGoToTheListThatCoversTheWholeScope)
{
    struct Case {
        const char* name;
        // startPc, length of slot 1's entry; slot 2 is never stored.
        int start;
        int length;
        int beforeOffset;
        const char* expected;
    };
    const Case cases[] = {
        {"scope inside the list", 10, 20, -1, "int x1 = 7; int x2; s20; s30"},
        {"scope past the last statement", 10, 40, -1, "x1 = 7; int x2; s20; s30"},
        {"scope starting before the list", 10, 20, 10, "x1 = 7; int x2; s20; s30"},
    };
    for (const Case& c : cases) {
        LocalVariables variables;
        variables.Add(new LocalVariable(c.start, c.length, -1, -1, 1));
        variables.Add(new LocalVariable(15, 10, -1, -1, 2));
        PtrList<Instruction> list;
        // s20 steps slot 2.
        Fill(list, {new IStore(Opcodes::ISTORE, 10, 1, 1, new IConst(Opcodes::ICONST, 9, 1, 7)),
                    new IInc(Opcodes::IINC, 20, 1, 2, 1), S(30)});
        Structuring::AddDeclarations(list, &variables, c.beforeOffset);
        EXPECT_EQ(RenderList(list), c.expected) << c.name;
    }
}

// Variables used but never stored in the list are declared before the
// first statement at or after their start, the declarations made before
// them included: in the order of their starts, a later one of equal start
// first. A list whose offsets do not rise is searched from its start. A
// variable that no statement of the list uses is not declared there (a
// catch block after a try body whose variable is read after the try).
TEST(ConditionsTest, BareDeclarationsStandWhereTheirStartsBelong)
{
    struct Case {
        const char* name;
        std::vector<int> offsets;
        // Slot k + 1's entry: start, length.
        std::vector<std::pair<int, int>> entries;
        // The slots that a loop at 90, the list's last statement, steps at
        // their entry's start.
        std::vector<unsigned int> used;
        const char* expected;
    };
    const Case cases[] = {
        {"rising offsets", {10, 20, 30}, {{15, 5}, {12, 5}, {15, 5}, {20, 5}, {5, 5}}, {1, 2, 3, 4, 5},
         "int x5; s10; int x2; int x3; int x1; int x4; s20; s30; for (null;;) {s15; s12; s15; s20; s5}"},
        {"offsets that do not rise", {10, 30, 20}, {{15, 5}, {12, 1}, {18, 1}}, {1, 2, 3},
         "s10; int x2; int x1; int x3; s30; s20; for (null;;) {s15; s12; s18}"},
        {"variables no statement uses", {10, 20, 30}, {{15, 5}, {12, 5}, {25, 5}}, {2},
         "s10; int x2; s20; s30; for (null;;) {s12}"},
    };
    for (const Case& c : cases) {
        LocalVariables variables;
        for (size_t k = 0; k < c.entries.size(); k++)
            variables.Add(
                new LocalVariable(c.entries[k].first, c.entries[k].second, -1, -1, static_cast<int>(k + 1)));
        PtrList<Instruction> list;
        for (int offset : c.offsets)
            list.Add(S(offset));
        std::vector<std::pair<unsigned int, int>> steps;
        for (unsigned int slot : c.used)
            steps.emplace_back(slot, c.entries[slot - 1].first);
        list.Add(Uses(90, steps));
        Structuring::AddDeclarations(list, &variables, -1);
        EXPECT_EQ(RenderList(list), c.expected) << c.name;
    }
}

TEST(ConditionsTest, AVariableSplitOverTwoRangesIsDeclaredOnce)
{
    // String s; if (c) s = a; else s = b; return s;  with one range per
    // branch: named 5, typed 6, both of slot 1.
    struct Case {
        const char* name;
        int secondName;
        int secondType;
        const char* expected;
    };
    const Case cases[] = {
        {"same name and type", 5, 6, "int x1; s10; s20; s30; for (null;;) {s6; s12}"},
        {"another name", 7, 6, "int x1; s10; int x1; s20; s30; for (null;;) {s6; s12}"},
        {"another type", 5, 8, "int x1; s10; int x1; s20; s30; for (null;;) {s6; s12}"},
    };
    for (const Case& c : cases) {
        LocalVariables variables;
        variables.Add(new LocalVariable(6, 2, 5, 6, 1));
        variables.Add(new LocalVariable(12, 2, c.secondName, c.secondType, 1));
        PtrList<Instruction> list;
        Fill(list, {S(10), S(20), S(30), Uses(40, {{1, 6}, {1, 12}})});
        Structuring::AddDeclarations(list, &variables, -1);
        EXPECT_EQ(RenderList(list), c.expected) << c.name;
    }
}

// A counter is declared in its for header only when the loop holds every
// use: one read before the loop (an earlier loop's counter, the same
// variable) or after it is declared before the loop. Two sibling loops
// whose counters share a slot, a name and a type each declare their own.
TEST(ConditionsTest, ALoopCounterIsDeclaredInItsHeaderOnlyWhenTheLoopHoldsItsUses)
{
    auto loop = [](int storeOffset, int loopOffset) {
        FastFor* node = new FastFor(Opcodes::FOR, loopOffset, 1, 0, nullptr,
                                    new IStore(Opcodes::ISTORE, storeOffset, 1, 1,
                                               new IConst(Opcodes::ICONST, storeOffset - 1, 1, 0)),
                                    nullptr);
        node->instructions.Add(S(loopOffset - 5));
        return node;
    };
    struct Case {
        const char* name;
        // Slot 1's entries: start, length.
        std::vector<std::pair<int, int>> entries;
        const char* expected;
    };
    const Case cases[] = {
        {"used in the loop only", {{10, 11}}, "for (int x1 = 0;;) {s15}; s30; for (x1 = 0;;) {s45}; s60"},
        {"used after the loop", {{10, 21}}, "int x1; for (x1 = 0;;) {s15}; s30; for (x1 = 0;;) {s45}; s60"},
        {"one variable for both loops", {{10, 41}}, "int x1; for (x1 = 0;;) {s15}; s30; for (x1 = 0;;) {s45}; s60"},
        {"two loops of one name", {{10, 11}, {40, 11}},
         "for (int x1 = 0;;) {s15}; s30; for (int x1 = 0;;) {s45}; s60"},
    };
    for (const Case& c : cases) {
        LocalVariables variables;
        for (const auto& entry : c.entries)
            variables.Add(new LocalVariable(entry.first, entry.second, 5, 6, 1));
        PtrList<Instruction> list;
        Fill(list, {loop(10, 20), S(30), loop(40, 50), S(60)});
        Structuring::AddDeclarations(list, &variables, -1);
        EXPECT_EQ(RenderList(list), c.expected) << c.name;
    }
}

// { int k = 7; ... } { String k = ...; ... } flattened into one list: the
// second k takes a name of its own, past the names of the locals and the
// fields; a counter declared in a for header meets no later declaration.
TEST(ConditionsTest, TwoVariablesOfOneNameInOneListGetTwoNames)
{
    struct Case {
        const char* name;
        bool firstInLoop;
        const char* fieldName;
        const char* expected;
    };
    const Case cases[] = {
        {"sibling blocks", false, "f", "k2"},
        {"a field named k2", false, "k2", "k3"},
        {"after a loop's counter", true, "f", "k"},
    };
    for (const Case& c : cases) {
        ClassFile classFile;
        classFile.constants.AddConstantUtf8(wxT("unused"));
        int k = static_cast<int>(classFile.constants.AddConstantUtf8(wxT("k")));
        int type = static_cast<int>(classFile.constants.AddConstantUtf8(wxT("I")));
        unsigned int field = classFile.constants.AddConstantUtf8(wxString::FromUTF8(c.fieldName));
        classFile.fields.SetSize(1);
        classFile.fields.items[0] = new Field(0, field, static_cast<unsigned int>(type));
        LocalVariables variables;
        LocalVariable* first = new LocalVariable(10, 11, k, type, 1);
        LocalVariable* second = new LocalVariable(40, 11, k, type, 2);
        variables.Add(first);
        variables.Add(second);
        Instruction* firstStore = new IStore(Opcodes::ISTORE, 10, 1, 1, new IConst(Opcodes::ICONST, 9, 1, 7));
        PtrList<Instruction> list;
        if (c.firstInLoop) {
            FastFor* loop = new FastFor(Opcodes::FOR, 20, 1, 0, nullptr, firstStore, nullptr);
            loop->instructions.Add(S(15));
            Fill(list, {loop, S(30), new IStore(Opcodes::ISTORE, 40, 1, 2, new IConst(Opcodes::ICONST, 39, 1, 8)),
                        S(50)});
        } else {
            Fill(list, {firstStore, S(20), new IStore(Opcodes::ISTORE, 40, 1, 2, new IConst(Opcodes::ICONST, 39, 1, 8)),
                        S(50)});
        }
        Structuring::AddDeclarations(&classFile, list, &variables, -1);
        EXPECT_EQ("k", std::string(classFile.constants.GetConstantUtf8(static_cast<unsigned int>(first->nameIndex)).utf8_str()))
            << c.name;
        EXPECT_EQ(c.expected,
                  std::string(classFile.constants.GetConstantUtf8(static_cast<unsigned int>(second->nameIndex)).utf8_str()))
            << c.name;
    }
}

// float c = ...; for (...) { char c = ...; }: the loop's c, declared
// first (inner lists come first), may not be shadowed; the c of the outer
// list, in scope to its end, takes another name.
TEST(ConditionsTest, AVariableInScopeOfANestedDeclarationOfItsNameIsRenamed)
{
    ClassFile classFile;
    classFile.constants.AddConstantUtf8(wxT("unused"));
    int c = static_cast<int>(classFile.constants.AddConstantUtf8(wxT("c")));
    int type = static_cast<int>(classFile.constants.AddConstantUtf8(wxT("I")));
    LocalVariables variables;
    LocalVariable* outer = new LocalVariable(10, 6, c, type, 1);
    LocalVariable* inner = new LocalVariable(45, 3, c, type, 2);
    inner->declarationFlag = 1;
    variables.Add(outer);
    variables.Add(inner);
    FastFor* loop = new FastFor(Opcodes::FOR, 60, 1, 0, nullptr,
                                new IStore(Opcodes::ISTORE, 30, 1, 3, new IConst(Opcodes::ICONST, 29, 1, 0)), nullptr);
    loop->instructions.Add(new FastDeclaration(Opcodes::DECLARATION, 45, 1, 2,
                                               new IStore(Opcodes::ISTORE, 45, 1, 2, new IConst(Opcodes::ICONST, 44, 1, 9))));
    PtrList<Instruction> list;
    Fill(list, {new IStore(Opcodes::ISTORE, 10, 1, 1, new IConst(Opcodes::ICONST, 9, 1, 7)), S(20), loop, S(70)});
    Structuring::AddDeclarations(&classFile, list, &variables, -1);
    EXPECT_EQ("c2", std::string(classFile.constants.GetConstantUtf8(static_cast<unsigned int>(outer->nameIndex)).utf8_str()));
    EXPECT_EQ("c", std::string(classFile.constants.GetConstantUtf8(static_cast<unsigned int>(inner->nameIndex)).utf8_str()));
}

// double fW; if (...) { fW = a; ... } else { fW = b; } use(fW): javac -g
// gives each store its own range of one slot, name and type. The earlier
// range, declared in the nested list, is the same variable as the later one
// declared before the statement that holds it: the nested declaration gives
// way (a store stays a store). Of another type or slot it is another
// variable, and the later one takes a name of its own.
TEST(ConditionsTest, ANestedRangeOfAHoistedVariableGivesWayToItsDeclaration)
{
    struct Case {
        const char* name;
        const char* nestedType;
        unsigned int nestedSlot;
        bool nestedStore;
        const char* expected;
        const char* outerName;
    };
    const Case cases[] = {
        {"same slot, name and type, declared with its store", "I", 1, true, "int x1; for (null;;) {x1 = 7}; s38", "c"},
        {"same slot, name and type, declared bare", "I", 1, false, "int x1; for (null;;) {}; s38", "c"},
        {"another type", "J", 1, true, "int x1; for (null;;) {int x1 = 7}; s38", "c2"},
        {"another slot", "I", 2, true, "int x1; for (null;;) {int x2 = 7}; s38", "c2"},
    };
    for (const Case& c : cases) {
        ClassFile classFile;
        classFile.constants.AddConstantUtf8(wxT("unused"));
        int name = static_cast<int>(classFile.constants.AddConstantUtf8(wxT("c")));
        int type = static_cast<int>(classFile.constants.AddConstantUtf8(wxT("I")));
        int nestedType = static_cast<int>(classFile.constants.AddConstantUtf8(wxString::FromUTF8(c.nestedType)));
        LocalVariables variables;
        LocalVariable* nested = new LocalVariable(12, 3, name, nestedType, static_cast<int>(c.nestedSlot));
        nested->declarationFlag = 1;
        LocalVariable* outer = new LocalVariable(30, 9, name, type, 1);
        variables.Add(nested);
        variables.Add(outer);
        // The loop's offset lies past the outer range's start: the outer
        // declaration goes before it.
        FastFor* loop = new FastFor(Opcodes::FOR, 35, 1, 0, nullptr, nullptr, nullptr);
        Instruction* store = c.nestedStore ? new IStore(Opcodes::ISTORE, 12, 1, c.nestedSlot,
                                                        new IConst(Opcodes::ICONST, 11, 1, 7))
                                           : nullptr;
        loop->instructions.Add(new FastDeclaration(Opcodes::DECLARATION, 12, 1, c.nestedSlot, store));
        PtrList<Instruction> list;
        Fill(list, {loop, S(38)});
        Structuring::AddDeclarations(&classFile, list, &variables, -1);
        EXPECT_EQ(RenderList(list), c.expected) << c.name;
        EXPECT_EQ(c.outerName,
                  std::string(classFile.constants.GetConstantUtf8(static_cast<unsigned int>(outer->nameIndex)).utf8_str()))
            << c.name;
    }
}

TEST(ConditionsTest, AnInitialiserLosesItsNewOnlyInADeclarationOfItsOwnType)
{
    struct Case {
        const char* name;
        const char* variableType;
        bool withClass;
        unsigned short expected;
    };
    const Case cases[] = {
        {"int[] a = {...}", "[I", true, Opcodes::INITARRAY},
        {"Object a = new int[] {...}", "Ljava/lang/Object;", true, Opcodes::NEWINITARRAY},
        {"no class to read the type from", "[I", false, Opcodes::NEWINITARRAY},
    };
    for (const Case& c : cases) {
        ClassFile classFile;
        // Index 0 is never a valid entry.
        classFile.constants.AddConstantUtf8(wxT("unused"));
        unsigned int type = classFile.constants.AddConstantUtf8(wxString::FromUTF8(c.variableType));
        unsigned int name = classFile.constants.AddConstantUtf8(wxT("a"));
        LocalVariables variables;
        variables.Add(new LocalVariable(10, 10, static_cast<int>(name), static_cast<int>(type), 1));
        InitArrayInstruction* init = new InitArrayInstruction(
            Opcodes::NEWINITARRAY, 9, 1, new NewArray(Opcodes::NEWARRAY, 5, 1, 10, new IConst(Opcodes::ICONST, 4, 1, 1)));
        init->values.Add(new IConst(Opcodes::ICONST, 8, 1, 7));
        PtrList<Instruction> list;
        Fill(list, {new AStore(Opcodes::ASTORE, 10, 1, 1, init), S(20)});
        Structuring::AddDeclarations(c.withClass ? &classFile : nullptr, list, &variables, -1);
        ASSERT_EQ(list.items[0]->opcode, Opcodes::DECLARATION) << c.name;
        EXPECT_EQ(init->opcode, c.expected) << c.name;
    }
}

// ---- DupStores used once ----

TEST(ConditionsTest, DupStoresUsedOnceAreInlinedAndUnusedOnesRemoved)
{
    struct Case {
        const char* name;
        std::function<void(PtrList<Instruction>&, PtrList<Instruction>&)> fill;
        const char* expected;
    };
    auto store = [](int offset, int value) { return new DupStore(offset, 1, new IConst(Opcodes::ICONST, offset, 1, value)); };
    auto call = [](std::initializer_list<Instruction*> args) {
        InvokeInstruction* node = new Invokestatic(Opcodes::INVOKESTATIC, 30, 1, 1);
        for (Instruction* arg : args)
            node->args.Add(arg);
        return node;
    };
    const Case cases[] = {
        {"one use", [&](PtrList<Instruction>& l, PtrList<Instruction>&) {
             DupStore* s = store(10, 4);
             Fill(l, {s, call({s->dupLoad1})});
             delete s->dupLoad2;
         }, "f(4)"},
        {"two uses", [&](PtrList<Instruction>& l, PtrList<Instruction>&) {
             DupStore* s = store(10, 4);
             Fill(l, {s, call({s->dupLoad1, s->dupLoad2})});
         }, "dup10 = 4; f(dup10, dup10)"},
        {"no use", [&](PtrList<Instruction>& l, PtrList<Instruction>&) {
             DupStore* s = store(10, 4);
             delete s->dupLoad1;
             delete s->dupLoad2;
             Fill(l, {s, S(20)});
         }, "s20"},
        {"the use in another list", [&](PtrList<Instruction>& l, PtrList<Instruction>& other) {
             DupStore* s = store(10, 4);
             Fill(l, {s, S(20)});
             Fill(other, {call({s->dupLoad1})});
             delete s->dupLoad2;
         }, "dup10 = 4; s20"},
        {"one use here, one in another list", [&](PtrList<Instruction>& l, PtrList<Instruction>& other) {
             DupStore* s = store(10, 4);
             Fill(l, {s, call({s->dupLoad1})});
             Fill(other, {call({s->dupLoad2})});
         }, "dup10 = 4; f(dup10)"},
        {"the use before the store", [&](PtrList<Instruction>& l, PtrList<Instruction>&) {
             DupStore* s = store(10, 4);
             Fill(l, {call({s->dupLoad1}), s});
             delete s->dupLoad2;
         }, "f(dup10); dup10 = 4"},
        {"a chain: each store used once by the next", [&](PtrList<Instruction>& l, PtrList<Instruction>&) {
             DupStore* a = store(10, 4);
             DupStore* b = new DupStore(20, 1, call({a->dupLoad1}));
             delete a->dupLoad2;
             delete b->dupLoad2;
             Fill(l, {a, b, call({b->dupLoad1})});
         }, "f(f(4))"},
    };
    for (const Case& c : cases) {
        PtrList<Instruction> other;
        PtrList<Instruction> list;
        c.fill(list, other);
        Structuring::InlineSingleUseDupStores(list);
        EXPECT_EQ(RenderList(list), c.expected) << c.name;
    }
}

TEST(ConditionsTest, OnlyGotosForwardToTheNextStatementDisappear)
{
    PtrList<Instruction> list;
    // To the next, to itself (an endless loop), backwards, past the next.
    Fill(list, {Go(10, 20), S(20), Go(30, 30), S(40), Go(50, 45), S(60), Go(70, 90), S(80), Go(85, 95)});
    Structuring::RemoveGotosToNext(list);
    EXPECT_EQ(RenderList(list), "s20; goto 30; s40; goto 45; s60; goto 90; s80; goto 95");
    Structuring::RemoveForwardGotosAtEnd(list, 95);
    EXPECT_EQ(RenderList(list), "s20; goto 30; s40; goto 45; s60; goto 90; s80");
}

TEST(ConditionsTest, MovingAtTheListsEndMovesNothingAndTheFinalReturnGoes)
{
    PtrList<Instruction> list;
    Fill(list, {S(10), Ret(20)});
    PtrList<Instruction> destination;
    EXPECT_EQ(Structuring::MoveStatementsBefore(list, destination, 2, 2, 100), 2u);
    EXPECT_EQ(Structuring::MoveStatementsBefore(list, destination, 0, 2, 15), 1u);
    EXPECT_EQ(RenderList(destination), "s10");
    Structuring::RemoveFinalReturn(list, 0);
    EXPECT_EQ(list.count, 0u);
    EXPECT_EQ(CaptureOutcome([&] { Structuring::RemoveFinalReturn(list, 0); }),
              ByPointer("OutOfBoundException", "Index out of bounds"));
}

// ---- Hostile shapes ----

TEST(ConditionsTest, HostileShapesEndInAResultOrAFailureQuicklyOnASmallStack)
{
    // Each shape at a size, run at that size and at half of it: the cost
    // must grow linearly.
    struct Case {
        const char* name;
        std::function<void(PtrList<Instruction>&, int)> fill;
        int size;
        bool comparedWithHalf;
    };
    const Case cases[] = {
        // 60 KB of alternating branches and statements, each pair an &&.
        {"alternating branches", [](PtrList<Instruction>& l, int n) {
             for (int k = 0; k < n; k++)
                 Fill(l, {Br(6 * k + 2, 6 * k + 5), Br(6 * k + 4, 6 * k + 8), S(6 * k + 5)});
         }, 10000, true},
        // 60 KB of branches to one target: one run, members by the thousand.
        {"one long run", [](PtrList<Instruction>& l, int n) {
             for (int k = 0; k < n; k++)
                 l.Add(Br(3 * k + 2, 60001));
             l.Add(S(60001));
         }, 20000, true},
        // One run whose members alternate between two targets: the groups
        // nest one level per member.
        {"a run of alternating targets", [](PtrList<Instruction>& l, int n) {
             for (int k = 0; k < n; k++)
                 l.Add(Br(2 * k + 2, k % 2 == 0 ? 10003 : 20000));
             l.Add(S(10003));
         }, 5000, true},
        // A condition of many ?: in a row. Not compared: its cost grows by
        // some 2.4, 2.7 and 2.9 times from 500 to 1,000, 2,000 and 3,900
        // (a part that grows with the square of the length, 0.1 s at 3,900
        // under the sanitizers).
        {"many ?: in one condition", [](PtrList<Instruction>& l, int n) {
             for (int k = 0; k < n; k++) {
                 int o = 10 * k + 10;
                 Fill(l, {Br(o, o + 5, CMP_EQ), Br(o + 2, 50000, CMP_EQ), Go(o + 3, o + 10), Br(o + 6, 50000, CMP_EQ)});
             }
             l.Add(S(40000));
         }, 2000, false},
        // if (a) s; else if (b) s; else if ... 5,000 links.
        {"a 5,000-link else-if chain", [](PtrList<Instruction>& l, int n) {
             for (int k = 0; k < n; k++) {
                 int o = 10 * k + 10;
                 Fill(l, {Br(o, o + 10), S(o + 3), Go(o + 6, 10 * n + 20)});
             }
             l.Add(S(10 * n + 20));
         }, 5000, true},
    };
    auto run = [](const Case& c, int size) {
        double seconds = 0;
        RunOnSmallStack([&] {
            CodeMethod code(65535, NoBytes());
            PtrList<Instruction> list;
            c.fill(list, size);
            Structuring::LabelMap labels(16);
            auto start = std::chrono::steady_clock::now();
            Outcome outcome;
            seconds = ThreadSeconds([&] {
                outcome = CaptureOutcome([&] {
                    Structuring::AggregateConditionalBranches(list);
                    Structuring::AnalyzeList({nullptr, &code.method, &code.method.localVariables, &labels}, list,
                                             ListContext::Method(-1));
                });
            });
            // Each takes about two seconds under the sanitizers on an idle
            // machine; the bound leaves room for a loaded one and catches a
            // runaway, not a constant factor.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(40)) << c.name;
            EXPECT_TRUE(outcome.kind == "none" || !outcome.byValue) << c.name << ": " << outcome;
        });
        return seconds;
    };
    for (const Case& c : cases) {
        if (!c.comparedWithHalf) {
            run(c, c.size);
            continue;
        }
        Growth growth = MeasureGrowth([&](unsigned int n) { return run(c, static_cast<int>(n)); },
                                      static_cast<unsigned int>(c.size / 2));
        EXPECT_TRUE(GrowsLinearly(growth)) << c.name;
    }
}

} // namespace
