// Every structured statement through the statement writer, as exact call
// sequences on a recording printer, and whole bodies through the source
// printer.
#include <functional>
#include <set>

#include "ExpressionSupport.h"

namespace {

class StatementTest : public ::testing::Test {
protected:
    WriterFixture w;
    unsigned int run;

    void SetUp() override
    {
        w.ThisLocal();
        w.Local(1, wxT("a"), wxT("I"));
        w.Local(2, wxT("x"), wxT("Z"));
        run = w.model.Methodref(wxT("p/C"), wxT("run"), wxT("()V"));
    }

    // run(); at a line
    Instruction* Run(unsigned short line)
    {
        return new Invokevirtual(Opcodes::INVOKEVIRTUAL, 0, line, run, ALoadOf(0, OnLine(line)));
    }
    Instruction* XTest(unsigned short line) { return IfZero(CMP_NE, ILoadOf(2, OnLine(line)), OnLine(line)); }
    FastTestList* IfThen(unsigned short line, std::initializer_list<Instruction*> body)
    {
        FastTestList* node = new FastTestList(Opcodes::IFTHEN, 0, line, 1, XTest(line));
        Fill(node->instructions, body);
        return node;
    }
    FastTest2Lists* IfElse(unsigned short line, std::initializer_list<Instruction*> then,
                           std::initializer_list<Instruction*> otherwise)
    {
        FastTest2Lists* node = new FastTest2Lists(Opcodes::IFTHENELSE, 0, line, 1, XTest(line));
        Fill(node->instructions, then);
        Fill(node->elseInstructions, otherwise);
        return node;
    }
};

struct StatementCase {
    const char* name;
    std::function<Instruction*()> build;
    const char* calls;
};

TEST_F(StatementTest, LoopsAndJumps)
{
    // The rows are ordered, and each row's string is the only check for its node type, so every
    // opcode handled here has a row.
    const StatementCase cases[] = {
        {"while with one statement",
         [&] {
             FastTestList* loop = new FastTestList(Opcodes::WHILE, 0, 3, 1, XTest(3));
             Fill(loop->instructions, {Run(4)});
             return loop;
         },
         "K$while@3 ' (x'@3 $)@3 <1 M'run'@4 '('@4 $)@4 $;@4 EOL 1>"},
        {"empty loop body",
         [&] { return new FastTestList(Opcodes::WHILE, 0, 3, 1, XTest(3)); },
         "K$while@3 ' (x'@3 $)@3 $;@0"},
        {"do-while",
         [&] {
             FastTestList* loop = new FastTestList(Opcodes::DOWHILE, 0, 0, 1, XTest(6));
             Fill(loop->instructions, {Run(5), Run(5)});
             return loop;
         },
         "K$do@0 { M'run'@5 '('@5 $)@5 $;@5 EOL M'run'@5 '('@5 $)@5 $;@5 EOL } K$while@6 ' (x'@6 $)@6 $;@6"},
        {"infinite loop",
         [&] {
             FastList* loop = new FastList(Opcodes::INFINITELOOP, 0, 0, 1);
             Fill(loop->instructions, {new FastInstruction(Opcodes::BREAK, 0, 7, nullptr)});
             return loop;
         },
         "K$while@0 ' ('@0 K'true'@0 $)@0 <1 K'break'@7 $;@7 EOL 1>"},
        {"for without init, test and update",
         [&] { return new FastFor(Opcodes::FOR, 0, 2, 1, nullptr, nullptr, nullptr); },
         "K'for'@2 ' (; ; '@2 $)@2 $;@0"},
        {"for with all three parts",
         [&] {
             // The constructor takes the test first, then the init declaration, then the update,
             // yet the output order is init; test; update: "int a = 0; a < 10; a++".
             return new FastFor(Opcodes::FOR, 0, 2, 1, IfCmpOf(CMP_LT, ILoadOf(1, OnLine(2)), IntConst(10, OnLine(2)), OnLine(2)),
                                new FastDeclaration(Opcodes::DECLARATION, 0, 2, 1, IStoreOf(1, IntConst(0, OnLine(2)), OnLine(2))),
                                new IInc(Opcodes::IINC, 0, 2, 1, 1));
         },
         "K'for'@2 ' ('@2 K'int'@2 ' a = '@2 N'0'@2 '; a < '@2 N'10'@2 '; a++'@2 $)@2 $;@0"},
        {"for-each",
         [&] {
             // The first operand is the loop variable (slot 1, printed a) and the second is the
             // collection (slot 0, printed this).
             FastForEach* loop = new FastForEach(Opcodes::FOREACH, 0, 8, 1, ILoadOf(1, OnLine(8)), ALoadOf(0, OnLine(8)));
             Fill(loop->instructions, {new FastInstruction(Opcodes::CONTINUE, 0, 9, nullptr)});
             return loop;
         },
         "K'for'@8 ' (a : '@8 K'this'@8 $)@8 <1 K'continue'@9 $;@9 EOL 1>"},
        {"if-break",
         [&] { return new FastInstruction(Opcodes::IFBREAK, 0, 4, XTest(4)); },
         "K'if'@4 ' (x'@4 $)@4 <1 K'break'@0 $;@0 1>"},
        {"if-continue",
         [&] { return new FastInstruction(Opcodes::IFCONTINUE, 0, 4, XTest(4)); },
         "K'if'@4 ' (x'@4 $)@4 <1 K'continue'@0 $;@0 1>"},
        {"if-break to a label",
         [&] { return new FastInstruction(Opcodes::IFBREAKLABEL, 0, 4, IfZero(CMP_NE, ILoadOf(2, OnLine(4)), At(20, 4), -8)); },
         "K'if'@4 ' (x'@4 $)@4 <1 K'break'@0 ' label12;'@0 EOL 1>"},
        {"break to a label",
         [&] { return new FastInstruction(Opcodes::BREAKLABEL, 0, 5, new Goto(Opcodes::GOTO, 30, 5, -18)); },
         "K'break'@5 ' label12'@5 $;@5"},
        {"labelled statement",
         [&] {
             // The loop sits at offset 12, so the label prints as label12; the wrapped Goto at
             // offset 30 with offset -18 targets 30 - 18 = 12, which names the same label.
             FastList* loop = new FastList(Opcodes::INFINITELOOP, 12, 0, 1);
             // The same 30 - 18 = 12 arithmetic gives "break label12"; in the if-break and
             // if-continue label rows, a test at offset 20 with -8 also reaches 12.
             Fill(loop->instructions, {new FastInstruction(Opcodes::BREAKLABEL, 0, 5, new Goto(Opcodes::GOTO, 30, 5, -18))});
             // FastLabel prints "label12: " on the statement's line and then writes the wrapped
             // loop unchanged.
             return new FastLabel(Opcodes::LABEL, 12, 0, loop);
         },
         "'label12: '@0 K$while@0 ' ('@0 K'true'@0 $)@0 <1 K'break'@5 ' label12'@5 $;@5 EOL 1>"},
        {"continue to a label",
         [&] { return new FastInstruction(Opcodes::CONTINUELABEL, 0, 5, new Goto(Opcodes::GOTO, 30, 5, -18)); },
         "K'continue'@5 ' label12'@5 $;@5"},
        {"if-continue to a label",
         [&] { return new FastInstruction(Opcodes::CONTINUELABEL, 0, 4, IfZero(CMP_NE, ILoadOf(2, OnLine(4)), At(20, 4), -8)); },
         "K'if'@4 ' (x'@4 $)@4 <1 K'continue'@0 ' label12'@0 $;@0 EOL 1>"},
        {"plain break with nothing wrapped",
         [&] { return new FastInstruction(Opcodes::BREAKLABEL, 0, 5, nullptr); }, "K'break'@5 $;@5"},
        {"unstructured jump",
         [&] { return IfZero(CMP_NE, ILoadOf(2, OnLine(3)), At(5, 3), 10); },
         "K'if'@3 ' (x) '@3 K'goto'@3 ' 15;'@3"},
        {"synchronized",
         [&] {
             FastSynchronized* node = new FastSynchronized(Opcodes::SYNCHRONIZED, 0, 0, 1, ALoadOf(0, OnLine(2)));
             Fill(node->instructions, {Run(3)});
             return node;
         },
         "K'synchronized'@2 ' ('@2 K'this'@2 $)@2 { M'run'@3 '('@3 $)@3 $;@3 EOL }"},
        {"expression statement", [&] { return Run(7); }, "M'run'@7 '('@7 $)@7 $;@7"},
    };
    // Each row builds its own tree here, so rows never share nodes; Owned releases the tree at the
    // end of the iteration, and the row name labels any failure.
    for (const StatementCase& c : cases) {
        Owned tree(c.build());
        EXPECT_EQ(w.WriteStatement(tree.get()), c.calls) << c.name;
    }
}

// Covers when if/else branches get braces and how an else whose only statement is another if
// becomes "else if".
TEST_F(StatementTest, IfElseChains)
{
    // The rows show three rules. An else holding only an if is written as "else if" at the inner
    // if's line. A branch with two statements turns every branch of the chain into a block. An if
    // nested in a then-branch forces braces on that branch.
    const StatementCase cases[] = {
        {"if with one statement", [&] { return IfThen(2, {Run(3)}); },
         "K'if'@2 ' (x'@2 $)@2 <1 M'run'@3 '('@3 $)@3 $;@3 EOL 1>"},
        {"if-else-if-else of single statements",
         [&] { return IfElse(2, {Run(3)}, {IfElse(4, {Run(5)}, {Run(7)})}); },
         "K'if'@2 ' (x'@2 $)@2 <1 M'run'@3 '('@3 $)@3 $;@3 EOL 1> K$else@4 ' '@4 K'if'@4 ' (x'@4 $)@4 "
         "<1 M'run'@5 '('@5 $)@5 $;@5 EOL 1> K$else@0 <1 M'run'@7 '('@7 $)@7 $;@7 EOL 1>"},
        {"two statements in one branch make every branch a block",
         [&] { return IfElse(2, {Run(3)}, {IfElse(4, {Run(5), Run(6)}, {Run(7)})}); },
         "K'if'@2 ' (x'@2 $)@2 { M'run'@3 '('@3 $)@3 $;@3 EOL } K$else@4 ' '@4 K'if'@4 ' (x'@4 $)@4 "
         "{ M'run'@5 '('@5 $)@5 $;@5 EOL M'run'@6 '('@6 $)@6 $;@6 EOL } K$else@0 { M'run'@7 '('@7 $)@7 $;@7 EOL }"},
        {"else-if ending the chain",
         [&] { return IfElse(2, {Run(3)}, {IfThen(4, {Run(5)})}); },
         "K'if'@2 ' (x'@2 $)@2 <1 M'run'@3 '('@3 $)@3 $;@3 EOL 1> K$else@4 ' '@4 K'if'@4 ' (x'@4 $)@4 "
         "<1 M'run'@5 '('@5 $)@5 $;@5 EOL 1>"},
        {"inner if keeps its braces",
         [&] { return IfElse(2, {IfThen(3, {Run(4)})}, {Run(6)}); },
         "K'if'@2 ' (x'@2 $)@2 { K'if'@3 ' (x'@3 $)@3 <1 M'run'@4 '('@4 $)@4 $;@4 EOL 1> EOL } "
         "K$else@0 <1 M'run'@6 '('@6 $)@6 $;@6 EOL 1>"},
        {"inner if under a loop keeps the braces too",
         [&] {
             // The nested if sits one level down, inside a while, and the then-branch still gets
             // braces around the loop.
             FastTestList* loop = new FastTestList(Opcodes::WHILE, 0, 3, 1, XTest(3));
             Fill(loop->instructions, {IfThen(4, {Run(4)})});
             return IfElse(2, {loop}, {Run(6)});
         },
         "K'if'@2 ' (x'@2 $)@2 { K$while@3 ' (x'@3 $)@3 <1 K'if'@4 ' (x'@4 $)@4 <1 M'run'@4 '('@4 "
         "$)@4 $;@4 EOL 1> EOL 1> EOL } K$else@0 <1 M'run'@6 '('@6 $)@6 $;@6 EOL 1>"},
        {"empty else", [&] { return IfElse(2, {Run(3)}, {}); },
         "K'if'@2 ' (x'@2 $)@2 <1 M'run'@3 '('@3 $)@3 $;@3 EOL 1> K$else@0 $;@0"},
    };
    // Same per-row loop as above: a fresh tree for each row, freed after the comparison.
    for (const StatementCase& c : cases) {
        Owned tree(c.build());
        EXPECT_EQ(w.WriteStatement(tree.get()), c.calls) << c.name;
    }
}

// The condition of a statement stands in the statement's parentheses: a
// boolean assignment tested there gets no second pair, an operand of ! keeps
// its own.
TEST_F(StatementTest, AssignmentAsTheWholeCondition)
{
    // Builds x = x on slot 2 at the given line; used as the whole tested expression in each row
    // below.
    auto assigned = [](unsigned short line) {
        return new AssignmentInstruction(Opcodes::ASSIGNMENT, 0, line, Priority::ASSIGNMENT, wxT("="),
                                         ILoadOf(2, OnLine(line)), ILoadOf(2, OnLine(line)));
    };
    // Wraps one member in a LOGICAL_AND chain; with a single member, no "&&" appears and the
    // assignment stays unparenthesised.
    auto chain = [](Instruction* member) {
        ComplexConditionalBranchInstruction* node =
            new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 0, 2, 0, LOGICAL_AND);
        node->branches.Add(member);
        return node;
    };
    // In every row the condition text is the bare assignment inside the statement's own
    // parentheses; only the CMP_EQ row adds "!(" with the operand's own pair.
    const StatementCase cases[] = {
        {"if", [&] { return new FastTestList(Opcodes::IFTHEN, 0, 2, 1, IfZero(CMP_NE, assigned(2), OnLine(2))); },
         "K'if'@2 ' (x = x'@2 $)@2 $;@0"},
        {"if negated keeps the operand's pair",
         [&] { return new FastTestList(Opcodes::IFTHEN, 0, 2, 1, IfZero(CMP_EQ, assigned(2), OnLine(2))); },
         "K'if'@2 ' (!(x = x'@2 $)@2 $)@2 $;@0"},
        {"if-else through a chain of one member",
         [&] {
             // The chain of one member must unwrap to the same text as a plain test, as the
             // expected "(x = x" shows.
             FastTest2Lists* node = new FastTest2Lists(Opcodes::IFTHENELSE, 0, 2, 1, chain(IfZero(CMP_NE, assigned(2), OnLine(2))));
             Fill(node->instructions, {Run(3)});
             Fill(node->elseInstructions, {Run(4)});
             return node;
         },
         "K'if'@2 ' (x = x'@2 $)@2 <1 M'run'@3 '('@3 $)@3 $;@3 EOL 1> K$else@0 <1 M'run'@4 '('@4 $)@4 $;@4 EOL 1>"},
        {"while", [&] { return new FastTestList(Opcodes::WHILE, 0, 3, 1, IfZero(CMP_NE, assigned(3), OnLine(3))); },
         "K$while@3 ' (x = x'@3 $)@3 $;@0"},
        {"do-while",
         [&] {
             FastTestList* loop = new FastTestList(Opcodes::DOWHILE, 0, 4, 1, IfZero(CMP_NE, assigned(4), OnLine(4)));
             Fill(loop->instructions, {Run(3)});
             return loop;
         },
         "K$do@0 <1 M'run'@3 '('@3 $)@3 $;@3 EOL 1> K$while@4 ' (x = x'@4 $)@4 $;@4"},
        {"for", [&] { return new FastFor(Opcodes::FOR, 0, 5, 1, IfZero(CMP_NE, assigned(5), OnLine(5)), nullptr, nullptr); },
         "K'for'@5 ' (; x = x; '@5 $)@5 $;@0"},
        {"if-break", [&] { return new FastInstruction(Opcodes::IFBREAK, 0, 4, IfZero(CMP_NE, assigned(4), OnLine(4))); },
         "K'if'@4 ' (x = x'@4 $)@4 <1 K'break'@0 $;@0 1>"},
    };
    // Fresh tree per row, as in the other tables.
    for (const StatementCase& c : cases) {
        Owned tree(c.build());
        EXPECT_EQ(w.WriteStatement(tree.get()), c.calls) << c.name;
    }
}

TEST_F(StatementTest, Switches)
{
    // The first FastSwitchPair argument is 1 for a default pair and 0 otherwise, the second is the
    // case key, and the body is filled in order.
    auto pair = [&](bool isDefault, int key, std::initializer_list<Instruction*> body) {
        FastSwitchPair* p = new FastSwitchPair(isDefault ? 1 : 0, key, 0);
        Fill(p->instructions, body);
        return p;
    };
    // int key: the last, empty default is left out; a default with
    // statements, or not last, is written.
    FastSwitch* ints = new FastSwitch(Opcodes::SWITCH, 0, 2, 1, ILoadOf(1, OnLine(2)));
    ints->pairs.Add(pair(false, 1, {Run(3), new FastInstruction(Opcodes::BREAK, 0, 3, nullptr)}));
    // An empty default that is not the last pair is still written, between case 1 and case -2.
    ints->pairs.Add(pair(true, 0, {}));
    // Negative keys print with their sign, as N'-2'.
    ints->pairs.Add(pair(false, -2, {}));
    // This trailing empty default is the pair left out; the expected string ends after case -2.
    ints->pairs.Add(pair(true, 0, {}));
    Owned t1(ints);
    EXPECT_EQ(w.WriteStatement(t1.get()),
              "K'switch'@2 ' (a'@2 $)@2 { [c K'case'@0 ' '@0 N'1'@0 ':'@0 c] M'run'@3 '('@3 $)@3 $;@3 EOL "
              "K'break'@3 $;@3 EOL [c K'default'@0 ':'@0 c] [c K'case'@0 ' '@0 N'-2'@0 ':'@0 c] }");

    // char key: char literals.
    w.Local(3, wxT("ch"), wxT("C"));
    // The key is slot 3, declared with descriptor C, so the case key 'a' prints as a char literal
    // rather than a number.
    FastSwitch* chars = new FastSwitch(Opcodes::SWITCH, 0, 2, 1, ILoadOf(3, OnLine(2)));
    chars->pairs.Add(pair(false, 'a', {}));
    // A last default that holds a statement is written, followed by its body.
    chars->pairs.Add(pair(true, 0, {Run(4)}));
    Owned t2(chars);
    EXPECT_EQ(w.WriteStatement(t2.get()),
              "K'switch'@2 ' (ch'@2 $)@2 { [c K'case'@0 ' '@0 S''a''@0 ':'@0 c] [c K'default'@0 ':'@0 c] M'run'@4 "
              "'('@4 $)@4 $;@4 EOL }");

    // String key: the pool's string constants, quoted and escaped.
    unsigned int hello = w.model.Add(new ConstantString(w.Utf8(wxT("he\"llo"))));
    // In a STRINGSWITCH each key is a pool index; hello indexes a string constant whose text is
    // written quoted, with the inner quote escaped.
    FastSwitch* strings = new FastSwitch(Opcodes::STRINGSWITCH, 0, 2, 1, ALoadOf(0, OnLine(2)));
    strings->pairs.Add(pair(false, static_cast<int>(hello), {}));
    Owned t3(strings);
    EXPECT_EQ(w.WriteStatement(t3.get()),
              "K'switch'@2 ' ('@2 K'this'@2 $)@2 { [c K'case'@0 ' '@0 S'\"he\\\"llo\"'@0 ':'@0 c] }");

    // This key has no string constant behind it, so writing the switch must fail.
    FastSwitch* badString = new FastSwitch(Opcodes::STRINGSWITCH, 0, 2, 1, ALoadOf(0, OnLine(2)));
    badString->pairs.Add(pair(false, 9999, {}));
    Owned t4(badString);
    // CaptureOutcome records what escapes the call; the test requires that something was thrown
    // and that it was thrown by pointer, not by value.
    Outcome outcome = CaptureOutcome([&] { w.WriteStatement(t4.get()); });
    EXPECT_TRUE(outcome.kind != "none" && !outcome.byValue) << outcome;
}

TEST_F(StatementTest, EnumSwitch)
{
    // Adding p/Color to the references lets the writer print the local's type by its simple name.
    w.references.Add(wxT("p/Color"));
    w.Local(3, wxT("color"), wxT("Lp/Color;"));
    unsigned int mapField = w.model.Fieldref(wxT("p/C$1"), wxT("$SwitchMap$p$Color"), wxT("[I"));
    unsigned int ordinal = w.model.Methodref(wxT("p/Color"), wxT("ordinal"), wxT("()I"));
    // names[0] is RED and names[1] is GREEN; the trace at 296 shows case key k reading names[k -
    // 1].
    List<unsigned int>* names = new List<unsigned int>(2);
    names->Add(w.Utf8(wxT("RED")));
    names->Add(w.Utf8(wxT("GREEN")));
    unsigned int mapName = w.Pool().GetConstantNameAndType(w.Pool().GetConstantFieldref(mapField)->nameAndTypeIndex)->nameIndex;
    // The key expression has the shape mapField[color.ordinal()], the only shape the enum switch
    // accepts, as the wrongShape case shows.
    auto build = [&](std::initializer_list<int> keys) {
        Instruction* key = new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 0, 2, new GetStatic(Opcodes::GETSTATIC, 0, 2, mapField),
                                                    new Invokevirtual(Opcodes::INVOKEVIRTUAL, 0, 2, ordinal, ALoadOf(3, OnLine(2))),
                                                    wxT("I"));
        FastSwitch* node = new FastSwitch(Opcodes::ENUMSWITCH, 0, 2, 1, key);
        for (int k : keys)
            node->pairs.Add(new FastSwitchPair(0, k, 0));
        return node;
    };
    // Before switchMaps holds a list for this field, only the switch header is written, with no
    // braces and no cases.
    Owned noMap(build({1}));
    EXPECT_EQ(w.WriteStatement(noMap.get()), "K'switch'@2 ' (color'@2 $)@2");

    w.classFile->switchMaps.Put(mapName, names);
    Owned tree(build({2, 1, 3, 0}));
    EXPECT_EQ(w.WriteStatement(tree.get()),
              "K'switch'@2 ' (color'@2 $)@2 { [c K'case'@0 ' '@0 SF'GREEN'@0 ':'@0 c] [c K'case'@0 ' '@0 SF'RED'@0 "
              "':'@0 c] [c K'case'@0 ' '@0 E( '?\?\?'@0 )E ':'@0 c] [c K'case'@0 ' '@0 E( '?\?\?'@0 )E ':'@0 c] }");

    // A plain int load as the key is not the array-load shape, so the writer must throw
    // UnexpectedInstructionException by pointer.
    Owned wrongShape(new FastSwitch(Opcodes::ENUMSWITCH, 0, 2, 1, ILoadOf(1, OnLine(2))));
    EXPECT_EQ(ByPointer("UnexpectedInstructionException", ""), CaptureOutcome([&] { w.WriteStatement(wrongShape.get()); }))
        << "an enum switch on another key shape must throw";
}

TEST_F(StatementTest, TryCatchFinally)
{
    // Only IOException is added to the references, so it prints as a simple name while
    // SQLException and RuntimeException print fully qualified.
    unsigned int io = w.model.Class(wxT("java/io/IOException"));
    unsigned int sql = w.model.Class(wxT("java/sql/SQLException"));
    unsigned int runtime = w.model.Class(wxT("java/lang/RuntimeException"));
    w.references.Add(wxT("java/io/IOException"));
    // Slot 4 is named e; the second catch uses slot 7, which has no local here, and its expected
    // name is empty.
    w.Local(4, wxT("e"), wxT("Ljava/lang/Exception;"), 20, 10);
    FastTry* node = new FastTry(Opcodes::TRY, 0, 0, 1);
    Fill(node->instructions, {Run(3)});
    // otherExceptionTypeIndexes turns the catch into a multi-catch, with the types joined by "|".
    FastCatch* multi = new FastCatch(25, 20, io, 4, 30);
    multi->otherExceptionTypeIndexes.Add(sql);
    Fill(multi->instructions, {Run(5)});
    node->catches.Add(multi);
    node->catches.Add(new FastCatch(35, 32, runtime, 7, 40));
    PtrList<Instruction> finallyBody;
    Fill(finallyBody, {Run(8)});
    // The finally list is handed to the node and is written last, after every catch.
    node->SetFinallyInstructions(finallyBody);
    Owned tree(node);
    EXPECT_EQ(w.WriteStatement(tree.get()),
              "K$try@0 { M'run'@3 '('@3 $)@3 $;@3 EOL } K$catch@0 ' ('@0 T'IOException'@0 '|'@0 "
              "T'java.sql.SQLException'@0 ' e'@0 $)@0 { M'run'@5 '('@5 $)@5 $;@5 EOL } K$catch@0 ' ('@0 "
              "T'java.lang.RuntimeException'@0 ' '@0 $)@0 { } K$finally@0 { M'run'@8 '('@8 $)@8 $;@8 EOL }");
    // Besides the calls, the flat text must hold the multi-catch header with no spaces around "|",
    // at character offset 16.
    EXPECT_EQ(w.Text().find("IOException|java.sql.SQLException e)"), 16u);
}

// try (R r = ...; S s = ...) { ... } finally { ... }: the resources'
// declarations in the header, in order, then the blocks as for any try.
TEST_F(StatementTest, TryWithResources)
{
    // Reader is in the references, so both resource declarations print Reader by its simple name.
    w.references.Add(wxT("java/io/Reader"));
    w.Local(2, wxT("r"), wxT("Ljava/io/Reader;"), 0, 100);
    w.Local(3, wxT("s"), wxT("Ljava/io/Reader;"), 0, 100);
    FastTry* node = new FastTry(Opcodes::TRY, 0, 0, 1);
    // Resources are written in the order added, separated by "; "; the second stores slot 2 (r)
    // into slot 3, so it prints "Reader s = r".
    node->resources.Add(new FastDeclaration(Opcodes::DECLARATION, 0, 4, 2,
                                            new AStore(Opcodes::ASTORE, 0, 4, 2, ALoadOf(1, OnLine(4)))));
    node->resources.Add(new FastDeclaration(Opcodes::DECLARATION, 0, 4, 3,
                                            new AStore(Opcodes::ASTORE, 0, 4, 3, ALoadOf(2, OnLine(4)))));
    Fill(node->instructions, {Run(5)});
    PtrList<Instruction> finallyBody;
    Fill(finallyBody, {Run(7)});
    node->SetFinallyInstructions(finallyBody);
    Owned tree(node);
    w.WriteStatement(tree.get());
    // These are substring checks only; the full call sequence for resources is not pinned here.
    EXPECT_NE(w.Text().find("try (Reader r = "), std::string::npos) << w.Text();
    EXPECT_NE(w.Text().find("; Reader s = r)"), std::string::npos) << w.Text();
    EXPECT_NE(w.Text().find("finally"), std::string::npos) << w.Text();
}

// Checks that the writer passes a shared constant object, never a null pointer, with each listed
// keyword and punctuation call. The tree is chosen to produce all eight texts: do-while gives do,
// while and ";", IfElse gives else, the try gives try, catch and finally, and each test gives ")".
TEST_F(StatementTest, IdentityConstantsAreTheGlobalObjects)
{
    FastTestList* loop = new FastTestList(Opcodes::DOWHILE, 0, 0, 1, XTest(6));
    Fill(loop->instructions, {IfElse(2, {Run(3)}, {Run(4)})});
    FastTry* node = new FastTry(Opcodes::TRY, 0, 0, 1);
    Fill(node->instructions, {loop});
    node->catches.Add(new FastCatch(0, 0, w.model.Class(wxT("java/lang/Error")), 9, 0));
    PtrList<Instruction> finallyBody;
    // The finally list is empty, yet "finally" must still be written, since the set has to reach
    // eight entries.
    node->SetFinallyInstructions(finallyBody);
    Owned tree(node);
    w.WriteStatement(tree.get());
    std::set<std::string> seen;
    for (const PrinterCall& call : w.printer.Calls()) {
        std::string text = call.text.ToStdString(wxConvUTF8);
        if (text == "do" || text == "try" || text == "while" || text == "else" || text == "catch" || text == "finally"
            || text == ";" || text == ")") {
            EXPECT_NE(call.constant, nullptr) << text;
            seen.insert(text);
        }
    }
    // Eight distinct texts means each listed text appeared at least once, and every appearance was
    // checked for a non-null constant.
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(StatementTest, DeepNestingThrows)
{
    // Builds 3000 nested IfThen nodes from the inside out; writing them must end in an exception
    // thrown by pointer, not a crash.
    Instruction* statement = Run(1);
    for (int i = 0; i < 3000; i++)
        statement = IfThen(1, {statement});
    Owned tree(statement);
    Outcome outcome = CaptureOutcome([&] { w.WriteStatement(tree.get()); });
    EXPECT_TRUE(outcome.kind != "none" && !outcome.byValue) << outcome;
}

// Whole bodies through the class writer and the real source printer.
TEST(BodyTextTest, MethodsWithAndWithoutLineNumbers)
{
    // 0x0021 sets the public and super access flags, which gives the "public class Loop" header
    // below; 0x0001 on the method gives "public".
    ModelBuilder model(wxT("p/Loop"), 0x0021);
    ClassFile* classFile = model.Finish();
    Method* method = model.AddMethod(0x0001, wxT("count"), wxT("(I)I"), {0xAC});
    LocalVariables& locals = method->localVariables;
    // Every local spans 0..100, covering all the hand-built statements; slot 0 is this, slot 1 is
    // n and slot 2 is sum.
    locals.Add(new LocalVariable(0, 100, static_cast<int>(model.Utf8(wxT("this"))), static_cast<int>(model.Utf8(wxT("Lp/Loop;"))), 0));
    locals.Add(new LocalVariable(0, 100, static_cast<int>(model.Utf8(wxT("n"))), static_cast<int>(model.Utf8(wxT("I"))), 1));
    locals.Add(new LocalVariable(0, 100, static_cast<int>(model.Utf8(wxT("sum"))), static_cast<int>(model.Utf8(wxT("I"))), 2));
    classFile->constants.Initialize();
    // The body is built by hand with a line for each statement; these lines become the prefixes
    // when line numbers are shown.
    method->statements.Add(new FastDeclaration(Opcodes::DECLARATION, 0, 3, 2, IStoreOf(2, IntConst(0, OnLine(3)), OnLine(3))));
    FastTestList* loop = new FastTestList(Opcodes::WHILE, 0, 4, 1, IfZero(CMP_GT, ILoadOf(1, OnLine(4)), OnLine(4)));
    loop->instructions.Add(new AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 5, Priority::ADDITIVE, wxT("+="),
                                                     IStoreOf(2, nullptr, OnLine(5)), Neg(Neg(ILoadOf(1, OnLine(5)), OnLine(5)), OnLine(5))));
    // An IInc of -1 on slot 1 prints as "n--".
    loop->instructions.Add(new IInc(Opcodes::IINC, 0, 6, 1, -1));
    method->statements.Add(loop);
    // CMP_EQ on sum prints as "sum == 0"; the two single-return branches are written without
    // braces.
    FastTest2Lists* test = new FastTest2Lists(Opcodes::IFTHENELSE, 0, 8, 1, IfZero(CMP_EQ, ILoadOf(2, OnLine(8)), OnLine(8)));
    test->instructions.Add(new ReturnInstruction(Opcodes::VALUERETURN, 0, 9, IntConst(-1, OnLine(9))));
    test->elseInstructions.Add(new ReturnInstruction(Opcodes::VALUERETURN, 0, 11, ILoadOf(2, OnLine(11))));
    method->statements.Add(test);

    ReferenceMap references;
    Preferences numbered = Preferences();
    numbered.showLineNumbers = 1;
    std::string withNumbers = RenderSource(
        [&](Printer* printer) { SourceWriter::WriteSourceFile(&numbered, printer, &references, classFile); }, numbered);
    // The printer places the braces and the line-number prefixes (the class
    // writer takes the widest number from the last statement of each body).
    EXPECT_EQ(withNumbers,
              "/*   */ package p;\n"
              "/*   */ \n"
              "/*   */ public class Loop\n"
              "/*   */ {\n"
              "/*   */   public int count(int n)\n"
              "/*   */   {\n"
              "/* 3 */     int sum = 0;\n"
              "/* 4 */     while (n > 0) {\n"
              "/* 5 */       sum += -(-n);\n"
              "/* 6 */       n--;\n"
              "/*   */     }\n"
              "/* 8 */     if (sum == 0)\n"
              "/* 9 */       return -1;\n"
              "/*   */     else\n"
              "/* 11 */       return sum;\n"
              "/*   */   }\n"
              "/*   */ }");
    // Default Preferences print no prefixes; the find checks the loop's indentation and braces
    // only, not the whole text.
    Preferences plain = Preferences();
    std::string without = RenderSource(
        [&](Printer* printer) { SourceWriter::WriteSourceFile(&plain, printer, &references, classFile); }, plain);
    EXPECT_NE(without.find("    while (n > 0) {\n      sum += -(-n);\n      n--;\n    }\n"), std::string::npos) << without;
}

} // namespace
