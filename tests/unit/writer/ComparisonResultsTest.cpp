// Tests of lcmp, fcmpl, fcmpg, dcmpl and dcmpg results against zero, turned
// into comparisons of the two operands, as written and once inverted; and a
// jump table left unstructured.
#include "core/analysis/ClassAnalysis.h"
#include "core/instruction/As.h"
#include "core/classfile/Method.h"
#include "ExpressionSupport.h"

namespace {

class ComparisonResultTest : public ::testing::Test {
protected:
    WriterFixture w;
    void SetUp() override
    {
        w.Local(1, wxT("a"), wxT("F"));
        w.Local(2, wxT("b"), wxT("F"));
        w.Local(3, wxT("k"), wxT("I"));
    }
    std::string TextOf(Instruction* node)
    {
        w.Write(node);
        return w.Text();
    }
};

// if (compare(a, b) cmp 0) goto 20; with the compare opcode at offset 2.
struct Row {
    unsigned char compare;
    unsigned char cmp;
    const char* built;
    const char* inverted;
};

TEST_F(ComparisonResultTest, ComparisonsKeepWhatTheyDoOnNaN)
{
    const Row rows[] = {
        // fcmpl gives -1 on NaN: < and <= jump, > and >= do not.
        {Opcodes::FCMPL, CMP_LT, "!(a >= b)", "a >= b"},
        {Opcodes::FCMPL, CMP_LE, "!(a > b)", "a > b"},
        {Opcodes::FCMPL, CMP_GT, "a > b", "!(a > b)"},
        {Opcodes::FCMPL, CMP_GE, "a >= b", "!(a >= b)"},
        {Opcodes::FCMPL, CMP_EQ, "a == b", "a != b"},
        {Opcodes::FCMPL, CMP_NE, "a != b", "a == b"},
        // fcmpg gives +1 on NaN: > and >= jump, < and <= do not.
        {Opcodes::FCMPG, CMP_LT, "a < b", "!(a < b)"},
        {Opcodes::FCMPG, CMP_LE, "a <= b", "!(a <= b)"},
        {Opcodes::FCMPG, CMP_GT, "!(a <= b)", "a <= b"},
        {Opcodes::FCMPG, CMP_GE, "!(a < b)", "a < b"},
        {Opcodes::FCMPG, CMP_EQ, "a == b", "a != b"},
        {Opcodes::FCMPG, CMP_NE, "a != b", "a == b"},
        {Opcodes::DCMPL, CMP_LT, "!(a >= b)", "a >= b"},
        {Opcodes::DCMPL, CMP_GE, "a >= b", "!(a >= b)"},
        {Opcodes::DCMPG, CMP_GT, "!(a <= b)", "a <= b"},
        {Opcodes::DCMPG, CMP_LE, "a <= b", "!(a <= b)"},
        // No NaN for longs: one comparison, inverted by its code.
        {Opcodes::LCMP, CMP_LT, "a < b", "a >= b"},
        {Opcodes::LCMP, CMP_NE, "a != b", "a == b"},
    };
    AttributeCode::Code code;
    code.SetSize(8);
    for (unsigned int i = 0; i < code.size; i++)
        code.items[i] = 0;
    for (const Row& row : rows) {
        code.items[2] = row.compare;
        Method method(0, 0, 0);
        method.code = &code;
        Instruction* compare = new BinaryOperatorInstruction(2, 4, Priority::RELATIONAL, wxT("Z"), wxT("<"),
                                                             ILoadOf(1, At(0, 4)), ILoadOf(2, At(1, 4)));
        method.statements.Add(IfZero(row.cmp, compare, At(3, 4), 17));
        ClassAnalysis::ReplaceComparisonResultTests(&method, method.statements);
        Instruction* test = method.statements.items[0];
        EXPECT_EQ(test->offset, 3) << row.built;
        EXPECT_EQ(As<BranchInstruction>(test)->branch, 17) << row.built;
        EXPECT_EQ(TextOf(test), row.built) << int(row.compare) << " " << int(row.cmp);
        Comparison::InvertCondition(test);
        EXPECT_EQ(TextOf(test), row.inverted) << int(row.compare) << " " << int(row.cmp);
        method.code = nullptr;
    }
}

TEST_F(ComparisonResultTest, OtherTestsAreLeftAsTheyAre)
{
    AttributeCode::Code code;
    code.SetSize(4);
    code.items[0] = code.items[1] = code.items[2] = code.items[3] = Opcodes::IADD;
    Method method(0, 0, 0);
    method.code = &code;
    // No compare opcode at the operator's offset; an operator past the code.
    method.statements.Add(IfZero(CMP_LT, new BinaryOperatorInstruction(1, 4, 6, wxT("Z"), wxT("<"), ILoadOf(1), ILoadOf(2)), At(3, 4)));
    method.statements.Add(IfZero(CMP_LT, new BinaryOperatorInstruction(9, 4, 6, wxT("Z"), wxT("<"), ILoadOf(1), ILoadOf(2)), At(3, 4)));
    // Not a "<" node, and a code the comparisons never carry (with fcmpl at
    // the operator's offset).
    method.statements.Add(IfZero(CMP_LT, Bin(wxT("+"), Priority::ADDITIVE, ILoadOf(1), ILoadOf(2)), At(3, 4)));
    method.statements.Add(IfZero(3, new BinaryOperatorInstruction(2, 4, 6, wxT("Z"), wxT("<"), ILoadOf(1), ILoadOf(2)), At(3, 4)));
    code.items[2] = Opcodes::FCMPL;
    ClassAnalysis::ReplaceComparisonResultTests(&method, method.statements);
    for (unsigned int i = 0; i < method.statements.count; i++)
        EXPECT_EQ(As<IfInstruction>(method.statements.items[i])->value->opcode, Opcodes::BINARYOPERATOR) << i;
    EXPECT_EQ(method.statements.count, 4u);
    method.code = nullptr;
}

TEST_F(ComparisonResultTest, AnUnstructuredSwitchShowsEveryTarget)
{
    TableSwitch* table = new TableSwitch(Opcodes::TABLESWITCH, 10, 5, ILoadOf(3, OnLine(5)), 40, 1, 2, 2);
    table->offsets.items[0] = 20;
    table->offsets.items[1] = 30;
    Owned tableTree(table);
    EXPECT_EQ(w.WriteStatement(table),
              "K'switch'@5 ' (k'@5 $)@5 E( ' { case 1: goto 30; case 2: goto 40; default: goto 50; }'@5 )E");

    LookupSwitch* lookup = new LookupSwitch(Opcodes::LOOKUPSWITCH, 10, 5, ILoadOf(3, OnLine(5)), -10, 2);
    lookup->keys.items[0] = -7;
    lookup->keys.items[1] = 100000;
    lookup->offsets.items[0] = 6;
    lookup->offsets.items[1] = 8;
    Owned lookupTree(lookup);
    w.WriteStatement(lookup);
    EXPECT_EQ(w.Text(), "switch (k) { case -7: goto 16; case 100000: goto 18; default: goto 0; }");
}

// total / (double) count: a widened value written as an expression keeps
// its cast, or the division would be an integer one (where it is stored or
// returned the cast is left out: the widening tables of the writer).
TEST_F(ComparisonResultTest, IntegralValuesMadeFloatingKeepTheirCast)
{
    const struct {
        const char* name;
        Instruction* (*build)();
        const char* text;
    } cases[] = {
        {"int to double", []() -> Instruction* { return (new ConvertInstruction(Opcodes::WIDENINGCONVERT, 0, 0, ILoadOf(3), wxT("D"))); }, "(double)k"},
        {"int sum to float", []() -> Instruction* {
             return (new ConvertInstruction(
                 Opcodes::WIDENINGCONVERT, 0, 0, Bin(wxT("+"), Priority::ADDITIVE, ILoadOf(3), ILoadOf(3)), wxT("F")));
         }, "(float)(k + k)"},
        {"float to double", []() -> Instruction* { return (new ConvertInstruction(Opcodes::WIDENINGCONVERT, 0, 0, ILoadOf(1), wxT("D"))); }, "(double)a"},
        {"int to long", []() -> Instruction* { return (new ConvertInstruction(Opcodes::WIDENINGCONVERT, 0, 0, ILoadOf(3), wxT("J"))); }, "(long)k"},
    };
    for (const auto& c : cases) {
        Owned tree(c.build());
        EXPECT_EQ(TextOf(tree.get()), c.text) << c.name;
    }
}

} // namespace
