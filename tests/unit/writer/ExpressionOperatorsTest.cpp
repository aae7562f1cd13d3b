// Operators, parentheses, constants in bitwise expressions, conditions,
// increments, assignments and casts, on hand-built trees.
#include <climits>
#include <functional>

#include "ExpressionSupport.h"

namespace {

// Locals: a, b, c (int, slots 1-3), x, y (boolean, 4-5), o (Object, 6),
// f (float, 7), arr (int[], 8), i (int, 9).
class OperatorTest : public ::testing::Test {
protected:
    // gtest builds a fresh fixture for every test, so pool entries and references added in one
    // test never reach another. Its class is p/C, which is why the static field case expects
    // C.total.
    WriterFixture w;

    void SetUp() override
    {
        // Slot 0 holds this, so ALoadOf(0) as a field receiver writes as this, as in this.count.
        w.ThisLocal();
        w.Local(1, wxT("a"), wxT("I"));
        w.Local(2, wxT("b"), wxT("I"));
        w.Local(3, wxT("c"), wxT("I"));
        w.Local(4, wxT("x"), wxT("Z"));
        w.Local(5, wxT("y"), wxT("Z"));
        w.Local(6, wxT("o"), wxT("Ljava/lang/Object;"));
        w.Local(7, wxT("f"), wxT("F"));
        // arr is the array reference in the array store cases; each ArrayStoreInstruction is given
        // its element type again.
        w.Local(8, wxT("arr"), wxT("[I"));
        w.Local(9, wxT("i"), wxT("I"));
    }

    // Owned takes the node, so the tree is freed when this returns, even after a failed
    // expectation. Write clears the printer first, so the text holds only this tree.
    std::string TextOf(Instruction* node)
    {
        Owned tree(node);
        w.Write(tree.get());
        return w.Text();
    }
};

// Each call makes a new load node, so a case lambda can run again without sharing nodes. line
// defaults to 0; only CallsAndLines passes real lines through OnLine.
Instruction* A(unsigned short line = 0) { return ILoadOf(1, OnLine(line)); }
Instruction* B(unsigned short line = 0) { return ILoadOf(2, OnLine(line)); }
Instruction* C(unsigned short line = 0) { return ILoadOf(3, OnLine(line)); }
Instruction* X(unsigned short line = 0) { return ILoadOf(4, OnLine(line)); }
Instruction* Y(unsigned short line = 0) { return ILoadOf(5, OnLine(line)); }
// Only this helper sets a line on the operator node itself. CallsAndLines needs that to show the
// operator text is printed at the left operand's line, not the node's.
Instruction* Minus(Instruction* l, Instruction* r, unsigned short line = 0) { return Bin(wxT("-"), Priority::ADDITIVE, l, r, OnLine(line)); }
Instruction* Plus(Instruction* l, Instruction* r) { return Bin(wxT("+"), Priority::ADDITIVE, l, r); }
Instruction* Times(Instruction* l, Instruction* r) { return Bin(wxT("*"), Priority::MULTIPLICATIVE, l, r); }
// The Priority passed with each operator is what the parenthesis cases vary. SHIFT is looser than
// ADDITIVE, so a sum under << stays bare while a shift under + is grouped.
Instruction* Shl(Instruction* l, Instruction* r) { return Bin(wxT("<<"), Priority::SHIFT, l, r); }
Instruction* Ternary(Instruction* test, Instruction* v1, Instruction* v2)
{
    // Offset and line are 0; only the test and the two values shape the text.
    return new TernaryOperator(Opcodes::TERNARYOPERATOR, 0, 0, test, v1, v2);
}
// x ^= y, a boolean assignment whose value is used.
Instruction* XorAssign()
{
    // Written as x ^= y; the Conditions cases use it to show which single pair of parentheses an
    // assignment keeps.
    return new AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 0, Priority::ASSIGNMENT, wxT("^="), X(), Y());
}
// A boolean local tested as a condition (jump when true): x
Instruction* Cond(Instruction* boolean) { return IfZero(CMP_NE, boolean); }
// The expected texts show that a count of 1 or -1 writes ++ or --. Another count writes += or -=
// for a pre-increment, and nothing for a post-increment by 2.
Instruction* Inc(unsigned short opcode, Instruction* value, int count)
{
    return new IncInstruction(opcode, 0, 0, value, count);
}
// The count is signed, so -5 on slot 9 writes as i -= 5.
Instruction* IIncOf(unsigned int slot, int count) { return new IInc(Opcodes::IINC, 0, 0, slot, count); }

// Each case holds a builder rather than a tree, so the tree exists only once the loop hands it to
// TextOf, which owns and frees it.
struct TextCase {
    const char* name;
    std::function<Instruction*()> build;
    const char* text;
};

// An operand of looser priority is grouped. An equal-priority right operand is grouped, since a -
// (b - c) differs from a - b - c, but a left one is not. Unary minus groups whatever would
// otherwise fuse into another token: -(-a) and -(--a), but -++a and -a--.
TEST_F(OperatorTest, ParenthesesFollowPriorities)
{
    // A ternary in the false branch chains bare because ?: groups to the right, while one used as
    // the test is grouped. A constant under negation is grouped only when negative: -(-1) but -5.
    const TextCase cases[] = {
        {"right operand of equal priority keeps its group", [] { return Minus(A(), Minus(B(), C())); }, "a - (b - c)"},
        {"left operand of equal priority needs none", [] { return Minus(Minus(A(), B()), C()); }, "a - b - c"},
        {"looser right operand", [] { return Times(A(), Plus(B(), C())); }, "a * (b + c)"},
        {"looser left operand", [] { return Times(Plus(A(), B()), C()); }, "(a + b) * c"},
        {"tighter operand", [] { return Plus(A(), Times(B(), C())); }, "a + b * c"},
        {"shift of a sum", [] { return Shl(Plus(A(), B()), C()); }, "a + b << c"},
        {"shift by a sum", [] { return Shl(A(), Plus(B(), C())); }, "a << b + c"},
        {"sum of shifts", [] { return Plus(Shl(A(), B()), C()); }, "(a << b) + c"},
        {"ternary", [] { return Ternary(Cond(X()), A(), B()); }, "x ? a : b"},
        {"ternary as an operand", [] { return Plus(A(), Ternary(Cond(X()), B(), C())); }, "a + (x ? b : c)"},
        {"ternary in the false branch", [] { return Ternary(Cond(X()), A(), Ternary(Cond(Y()), B(), C())); },
         "x ? a : y ? b : c"},
        {"ternary as the test", [] { return Ternary(Ternary(Cond(X()), Cond(Y()), Cond(X())), A(), B()); },
         "(x ? y : x) ? a : b"},
        {"sum in the test of a ternary", [] { return Ternary(IfCmpOf(CMP_GT, Plus(A(), B()), C()), A(), B()); },
         "a + b > c ? a : b"},
        {"negation of a negation", [] { return Neg(Neg(A())); }, "-(-a)"},
        {"negation of a negative constant", [] { return Neg(IntConst(-1)); }, "-(-1)"},
        {"negation of a pre-decrement", [] { return Neg(Inc(Opcodes::PREINCREMENT, A(), -1)); }, "-(--a)"},
        {"negation of a pre-increment", [] { return Neg(Inc(Opcodes::PREINCREMENT, A(), 1)); }, "-++a"},
        {"negation of a post-decrement", [] { return Neg(Inc(Opcodes::POSTINCREMENT, A(), -1)); }, "-a--"},
        {"negation of a widened negation",
         [] { return Neg(new ConvertInstruction(Opcodes::WIDENINGCONVERT, 0, 0, Neg(A()), wxT("J"))); }, "-(long)(-a)"},
        {"negation of a sum", [] { return Neg(Plus(A(), B())); }, "-(a + b)"},
        {"negation of a positive constant", [] { return Neg(IntConst(5)); }, "-5"},
        {"negative constant added", [] { return Plus(A(), IntConst(-1)); }, "a + -1"},
    };
    // The streamed name labels a failed expectation with its case, since all cases share one loop.
    for (const TextCase& c : cases)
        EXPECT_EQ(TextOf(c.build()), c.text) << c.name;
}

TEST_F(OperatorTest, CastsAndTypeTests)
{
    // model.Class yields the pool index of a class entry, which the lambdas below capture by
    // reference.
    unsigned int string = w.model.Class(wxT("java/lang/String"));
    unsigned int list = w.model.Class(wxT("java/util/List"));
    // The expected texts write List and String without their packages.
    w.references.Add(wxT("java/util/List"));
    w.references.Add(wxT("java/lang/String"));
    // A bare Utf8 entry holding an array descriptor, not a class entry, is also accepted as a cast
    // target and writes as String[].
    unsigned int arrayType = w.Utf8(wxT("[Ljava/lang/String;"));
    // Under CMP_EQ, instanceof is negated and grouped; under CMP_NE it still keeps its
    // parentheses. A cast operand is grouped unless it is a load or another cast, and the unknown
    // descriptor Q leaves the cast's parentheses empty.
    const TextCase cases[] = {
        {"not instanceof", [&] { return IfZero(CMP_EQ, new InstanceOf(Opcodes::INSTANCEOF, 0, 0, list, ALoadOf(6))); },
         "!(o instanceof List)"},
        {"instanceof holds", [&] { return IfZero(CMP_NE, new InstanceOf(Opcodes::INSTANCEOF, 0, 0, list, ALoadOf(6))); },
         "(o instanceof List)"},
        {"cast of a load", [&] { return new CheckCast(Opcodes::CHECKCAST, 0, 0, string, ALoadOf(6)); }, "(String)o"},
        {"cast to an array type from a Utf8 entry", [&] { return new CheckCast(Opcodes::CHECKCAST, 0, 0, arrayType, ALoadOf(6)); },
         "(String[])o"},
        {"cast of a cast", [&] { return new CheckCast(Opcodes::CHECKCAST, 0, 0, string, new CheckCast(Opcodes::CHECKCAST, 0, 0, list, ALoadOf(6))); },
         "(String)(List)o"},
        {"cast of a ternary", [&] { return new CheckCast(Opcodes::CHECKCAST, 0, 0, string, Ternary(Cond(X()), ALoadOf(6), ALoadOf(6))); },
         "(String)(x ? o : o)"},
        {"narrowing conversion", [] { return new ConvertInstruction(Opcodes::CONVERT, 0, 0, ILoadOf(7), wxT("J")); }, "(long)f"},
        {"conversion of a sum", [] { return new ConvertInstruction(Opcodes::CONVERT, 0, 0, Plus(A(), B()), wxT("B")); },
         "(byte)(a + b)"},
        {"conversion to an unknown type", [] { return new ConvertInstruction(Opcodes::CONVERT, 0, 0, A(), wxT("Q")); }, "()a"},
        {"widening conversion", [] { return new ConvertInstruction(Opcodes::WIDENINGCONVERT, 0, 0, A(), wxT("J")); }, "(long)a"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TextOf(c.build()), c.text) << c.name;
}

// A widening conversion is a cast wherever dropping it changes the meaning
// (an operand: int division or overflow; a conditional's branch); where the
// value is stored, returned or assigned, Java widens it by itself.
TEST_F(OperatorTest, WideningConversions)
{
    auto widen = [](Instruction* value, const wxChar* type) {
        return new ConvertInstruction(Opcodes::WIDENINGCONVERT, 0, 0, value, type);
    };
    // For example, (double)a / (double)b must keep both casts: without them, a / b would divide as
    // ints. The last four cases drop the cast because the target's type widens the value.
    const TextCase cases[] = {
        {"division of widened ints",
         [&] { return Bin(wxT("/"), Priority::MULTIPLICATIVE, widen(A(), wxT("D")), widen(B(), wxT("D"))); },
         "(double)a / (double)b"},
        {"product of widened ints", [&] { return Times(widen(A(), wxT("J")), widen(B(), wxT("J"))); },
         "(long)a * (long)b"},
        {"widened sum as an operand", [&] { return Times(widen(Plus(A(), B()), wxT("J")), widen(C(), wxT("J"))); },
         "(long)(a + b) * (long)c"},
        {"widened branch", [&] { return Ternary(Cond(X()), widen(A(), wxT("J")), ILoadOf(7)); }, "x ? (long)a : f"},
        {"stored", [&] { return new StoreInstruction(Opcodes::STORE, 0, 0, 7, wxT("F"), widen(A(), wxT("F"))); },
         "f = a"},
        {"returned", [&] { return new ReturnInstruction(Opcodes::VALUERETURN, 0, 0, widen(A(), wxT("J"))); },
         "return a"},
        {"assigned", [&] { return new AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 0, Priority::ASSIGNMENT, wxT("="),
                                                            new StoreInstruction(Opcodes::STORE, 0, 0, 7, wxT("F"), nullptr),
                                                            widen(A(), wxT("F"))); },
         "f = a"},
        {"stored into an array element",
         [&] { return new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 0, 0, ALoadOf(8), B(), widen(A(), wxT("J")), wxT("J")); },
         "arr[b] = a"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TextOf(c.build()), c.text) << c.name;
}

TEST_F(OperatorTest, BitwiseOperandsInHexadecimal)
{
    // Add returns the new entry's index, captured for the Ldc2W case.
    unsigned int longMinusOne = w.model.Add(new ConstantLong(-1));
    // An empty entry fills the pool slot after the long, since the class-file format gives long
    // constants two slots.
    w.model.Add(nullptr);
    // 16 loaded by Ldc writes as 0x10 beside | but as 16 beside +, so the base follows the
    // operator, not the instruction.
    unsigned int sixteen = w.model.Add(new ConstantInteger(16));
    unsigned int text = w.model.Add(new ConstantString(w.Utf8(wxT("s"))));
    // Int and long constants that are operands of &, ^ or | are written in hex. The int -1 gives
    // 0xFFFFFFFF and the long -1 gives sixteen Fs with an L suffix. A constant typed Z gives true
    // or false, and a string stays quoted.
    const TextCase cases[] = {
        {"and with -1", [] { return Bin(wxT("&"), Priority::BITWISE_AND, A(), IntConst(-1)); }, "a & 0xFFFFFFFF"},
        {"plus -1 stays decimal", [] { return Plus(A(), IntConst(-1)); }, "a + -1"},
        {"xor with 255", [] { return Bin(wxT("^"), Priority::BITWISE_XOR, new SIPush(Opcodes::SIPUSH, 0, 0, 255), A()); },
         "0xFF ^ a"},
        {"or with a boolean constant", [] { return Bin(wxT("|"), Priority::BITWISE_OR, X(), Typed(1, wxT("Z"))); }, "x | true"},
        {"and with false", [] { return Bin(wxT("&"), Priority::BITWISE_AND, X(), Typed(0, wxT("Z"))); }, "x & false"},
        {"ldc long", [&] { return Bin(wxT("&"), Priority::BITWISE_AND, new Ldc2W(Opcodes::LDC2_W, 0, 0, longMinusOne), A()); },
         "0xFFFFFFFFFFFFFFFFL & a"},
        {"ldc int", [&] { return Bin(wxT("|"), Priority::BITWISE_OR, A(), new Ldc(Opcodes::LDC, 0, 0, sixteen)); }, "a | 0x10"},
        {"ldc int elsewhere", [&] { return Plus(A(), new Ldc(Opcodes::LDC, 0, 0, sixteen)); }, "a + 16"},
        {"ldc string", [&] { return Bin(wxT("|"), Priority::BITWISE_OR, A(), new Ldc(Opcodes::LDC, 0, 0, text)); }, "a | \"s\""},
        {"nested and in or", [] { return Bin(wxT("|"), Priority::BITWISE_OR, Bin(wxT("&"), Priority::BITWISE_AND, A(), IntConst(1)), B()); },
         "a & 0x1 | b"},
        {"or in and", [] { return Bin(wxT("&"), Priority::BITWISE_AND, Bin(wxT("|"), Priority::BITWISE_OR, A(), B()), IntConst(3)); },
         "(a | b) & 0x3"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TextOf(c.build()), c.text) << c.name;
}

TEST_F(OperatorTest, Conditions)
{
    // Members are added to branches in the order given. An empty list writes nothing and a single
    // member writes without parentheses. Two or more are each parenthesised and joined by the
    // operator.
    auto joined = [](unsigned char op, std::initializer_list<Instruction*> members) {
        ComplexConditionalBranchInstruction* node =
            new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 0, 0, 0, op);
        for (Instruction* m : members)
            node->branches.Add(m);
        return node;
    };
    // IfZero on a boolean writes the name or its negation, with >= 0 also giving !x. An int keeps
    // its comparison with 0, and LOGICAL_UNDECIDED is written as ||.
    const TextCase cases[] = {
        {"boolean == 0", [] { return IfZero(CMP_EQ, X()); }, "!x"},
        {"boolean != 0", [] { return IfZero(CMP_NE, X()); }, "x"},
        {"boolean >= 0", [] { return IfZero(CMP_GE, X()); }, "!x"},
        {"int < 0", [] { return IfZero(CMP_LT, A()); }, "a < 0"},
        {"int == 0", [] { return IfZero(CMP_EQ, A()); }, "a == 0"},
        {"sum compared with zero", [] { return IfZero(CMP_NE, Plus(A(), B())); }, "a + b != 0"},
        {"and of booleans negated",
         [] { return IfZero(CMP_EQ, new IBinaryOperatorInstruction(Opcodes::BINARYOPERATOR, 0, 0, Priority::BITWISE_AND, wxT("&"), X(), Y())); },
         "!(x & y)"},
        {"compare two values", [] { return IfCmpOf(CMP_GE, A(), B()); }, "a >= b"},
        {"compare sums", [] { return IfCmpOf(CMP_LT, Plus(A(), B()), Times(B(), C())); }, "a + b < b * c"},
        {"equality of comparisons",
         [] { return IfCmpOf(CMP_EQ, IfCmpOf(CMP_EQ, A(), B()), X()); }, "(a == b) == x"},
        {"null test", [] { return new IfInstruction(Opcodes::IFXNULL, 0, 0, 0, CMP_EQ, ALoadOf(6)); }, "o == null"},
        {"non-null test", [] { return new IfInstruction(Opcodes::IFXNULL, 0, 0, 0, CMP_NE, ALoadOf(6)); }, "o != null"},
        {"three members joined by &&",
         [&] { return joined(LOGICAL_AND, {IfZero(CMP_GT, A()), IfZero(CMP_GT, B()), IfZero(CMP_GT, C())}); },
         "(a > 0) && (b > 0) && (c > 0)"},
        {"joined by ||", [&] { return joined(LOGICAL_OR, {IfZero(CMP_NE, X()), IfZero(CMP_NE, Y())}); }, "(x) || (y)"},
        {"undecided operator reads as ||", [&] { return joined(LOGICAL_UNDECIDED, {IfZero(CMP_NE, X()), IfZero(CMP_EQ, Y())}); },
         "(x) || (!y)"},
        {"one member", [&] { return joined(LOGICAL_AND, {IfZero(CMP_LE, A())}); }, "a <= 0"},
        {"no member", [&] { return joined(LOGICAL_AND, {}); }, ""},
        {"nested joins", [&] { return joined(LOGICAL_OR, {joined(LOGICAL_AND, {IfZero(CMP_NE, X()), IfZero(CMP_NE, Y())}), IfZero(CMP_EQ, A())}); },
         "((x) && (y)) || (a == 0)"},
        // A boolean assignment as an operand keeps one pair: the one around
        // a member of && / ||, or its own under ! and as a ternary's test.
        {"assignment as a member of &&", [&] { return joined(LOGICAL_AND, {IfZero(CMP_NE, XorAssign()), IfZero(CMP_GT, A())}); },
         "(x ^= y) && (a > 0)"},
        {"assignment as the second member of ||", [&] { return joined(LOGICAL_OR, {IfZero(CMP_NE, Y()), IfZero(CMP_NE, XorAssign())}); },
         "(y) || (x ^= y)"},
        {"negated member of &&", [&] { return joined(LOGICAL_AND, {IfZero(CMP_EQ, XorAssign()), IfZero(CMP_NE, Y())}); },
         "(!(x ^= y)) && (y)"},
        {"assignment negated", [] { return IfZero(CMP_EQ, XorAssign()); }, "!(x ^= y)"},
        {"assignment alone, written as an operand", [] { return IfZero(CMP_NE, XorAssign()); }, "(x ^= y)"},
        {"assignment as a ternary's test", [] { return Ternary(IfZero(CMP_NE, XorAssign()), A(), B()); }, "(x ^= y) ? a : b"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TextOf(c.build()), c.text) << c.name;
}

TEST_F(OperatorTest, IncrementsAndAssignments)
{
    // Both fields belong to p/C, the fixture's class. A PutField on slot 0 writes this.count, and
    // the static one is qualified by the simple class name, C.total.
    unsigned int field = w.model.Fieldref(wxT("p/C"), wxT("count"), wxT("I"));
    unsigned int staticField = w.model.Fieldref(wxT("p/C"), wxT("total"), wxT("I"));
    // A compound operator is given its own priority. += at ADDITIVE leaves b + c bare but groups b
    // << c, because SHIFT is looser.
    auto assign = [](const wxString& op, unsigned char priority, Instruction* target, Instruction* value) {
        return new AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 0, priority, op, target, value);
    };
    const TextCase cases[] = {
        {"iinc 1", [] { return IIncOf(9, 1); }, "i++"},
        {"iinc -1", [] { return IIncOf(9, -1); }, "i--"},
        {"iinc 3", [] { return IIncOf(9, 3); }, "i += 3"},
        {"iinc -5", [] { return IIncOf(9, -5); }, "i -= 5"},
        {"iinc of the smallest int", [] { return IIncOf(9, INT_MIN); }, "i -= 2147483648"},
        {"iinc of an unknown variable", [] { return IIncOf(20, 1); }, "???++"},
        {"pre-increment", [] { return Inc(Opcodes::PREINCREMENT, A(), 1); }, "++a"},
        {"pre-decrement", [] { return Inc(Opcodes::PREINCREMENT, A(), -1); }, "--a"},
        {"pre-increment by 5", [] { return Inc(Opcodes::PREINCREMENT, A(), 5); }, "a += 5"},
        {"pre-decrement by 5", [] { return Inc(Opcodes::PREINCREMENT, A(), -5); }, "a -= 5"},
        {"post-increment", [] { return Inc(Opcodes::POSTINCREMENT, A(), 1); }, "a++"},
        {"post-decrement", [] { return Inc(Opcodes::POSTINCREMENT, A(), -1); }, "a--"},
        {"post-increment by 2 prints nothing", [] { return Inc(Opcodes::POSTINCREMENT, A(), 2); }, ""},
        {"increment as an operand", [] { return Times(Inc(Opcodes::PREINCREMENT, A(), 2), B()); }, "(a += 2) * b"},
        {"assignment to a local", [&] { return assign(wxT("="), Priority::ASSIGNMENT, IStoreOf(1, nullptr), B()); }, "a = b"},
        {"compound assignment", [&] { return assign(wxT("+="), Priority::ADDITIVE, IStoreOf(1, nullptr), Plus(B(), C())); },
         "a += b + c"},
        {"compound assignment of a shift", [&] { return assign(wxT("+="), Priority::ADDITIVE, IStoreOf(1, nullptr), Shl(B(), C())); },
         "a += (b << c)"},
        {"chained assignment",
         [&] { return assign(wxT("="), Priority::ASSIGNMENT, IStoreOf(1, nullptr), assign(wxT("="), Priority::ASSIGNMENT, IStoreOf(2, nullptr), C())); },
         "a = b = c"},
        {"assignment inside an operand",
         [&] { return Plus(A(), assign(wxT("="), Priority::ASSIGNMENT, IStoreOf(2, nullptr), C())); }, "a + (b = c)"},
        {"assignment to an unknown local", [&] { return assign(wxT("-="), Priority::ADDITIVE, IStoreOf(30, nullptr), B()); },
         "??? -= b"},
        {"assignment to a field of this",
         [&] { return assign(wxT("<<="), Priority::SHIFT, new PutField(Opcodes::PUTFIELD, 0, 0, field, ALoadOf(0), nullptr), B()); },
         "this.count <<= b"},
        {"assignment to a static field of this class",
         [&] { return assign(wxT("|="), Priority::BITWISE_OR, new PutStatic(Opcodes::PUTSTATIC, 0, 0, staticField, nullptr), B()); },
         "C.total |= b"},
        {"assignment to an array element",
         [&] { return assign(wxT("*="), Priority::MULTIPLICATIVE, new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 0, 0, ALoadOf(8), A(), nullptr, wxT("I")), B()); },
         "arr[a] *= b"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TextOf(c.build()), c.text) << c.name;
}

// The exact calls: which text goes through which operation, at which line.
TEST_F(OperatorTest, CallsAndLines)
{
    // calls is the CompactCalls rendering; last is the line that Visit returns for the whole tree.
    struct CallCase {
        const char* name;
        std::function<Instruction*()> build;
        const char* calls;
        unsigned short last;
    };
    const CallCase cases[] = {
        {"grouping with lines", [] { return Minus(A(3), Minus(B(4), C(5), 4), 3); },
         "'a - '@3 '(b - '@4 'c'@5 $)@5", 5},
        {"left operand's line carries the operator", [] { return Minus(A(7), B(8), 6); }, "'a - '@7 'b'@8", 8},
        {"comparison with zero", [] { return IfZero(CMP_LT, A(2), OnLine(2)); }, "'a < '@2 N'0'@2", 2},
        {"negated boolean", [] { return IfZero(CMP_EQ, X(4), OnLine(3)); }, "'!'@3 'x'@4", 4},
        {"hex constant", [] { return Bin(wxT("&"), Priority::BITWISE_AND, A(1), IntConst(-1, OnLine(1)), OnLine(1)); }, "'a & '@1 N'0xFFFFFFFF'@1", 1},
        {"boolean operand", [] { return Bin(wxT("|"), Priority::BITWISE_OR, X(1), Typed(1, wxT("Z"), OnLine(1))); }, "'x | '@1 K'true'@1", 1},
        {"null test", [] { return new IfInstruction(Opcodes::IFXNULL, 0, 9, 0, CMP_NE, ALoadOf(6, OnLine(9))); }, "'o != '@9 K'null'@9", 9},
        {"cast", [] { return new ConvertInstruction(Opcodes::CONVERT, 0, 2, ILoadOf(7, OnLine(2)), wxT("I")); }, "'('@2 K'int'@2 $)@2 'f'@2", 2},
        {"iinc by 3", [] { return new IInc(Opcodes::IINC, 0, 4, 9, 3); }, "'i += '@4 N'3'@4", 4},
        {"unknown variable", [] { return ILoadOf(40, OnLine(6)); }, "E( '?\?\?'@6 )E", 6},
    };
    for (const CallCase& c : cases) {
        Owned tree(c.build());
        unsigned short last = 0;
        EXPECT_EQ(w.Write(tree.get(), &last), c.calls) << c.name;
        EXPECT_EQ(last, c.last) << c.name;
    }
}

TEST_F(OperatorTest, IdentityConstantsReachThePrinterAsTheObjects)
{
    // The int cast of a sum prints two closing parentheses: one ends the cast's type and one ends
    // the grouped sum.
    Owned tree(new ConvertInstruction(Opcodes::CONVERT, 0, 2, Plus(A(), B()), wxT("I")));
    w.Write(tree.get());
    unsigned int closes = 0;
    // Each ")" must arrive as the address of StringConstants::CLOSE_PARENTHESIS; a plain print of
    // ")" would carry a null constant.
    for (const PrinterCall& call : w.printer.Calls()) {
        if (call.text == wxT(")")) {
            EXPECT_EQ(call.constant, &StringConstants::CLOSE_PARENTHESIS);
            closes++;
        }
    }
    // Requiring exactly two makes a missing or extra parenthesis fail as well.
    EXPECT_EQ(closes, 2u);
}

TEST_F(OperatorTest, DupAndPseudoExpressions)
{
    DupStore* store = new DupStore(12, 3, A());
    store->objectref->offset = 10;
    Owned storeTree(store);
    // Both duplicate loads go into their own holders, apart from the store's tree. The first is
    // written while the store exists and names the same temporary.
    Owned load(store->dupLoad1);
    EXPECT_EQ(w.Write(storeTree.get()), "E( 'tmp12_10 = '@3 )E 'a'@0");
    EXPECT_EQ(w.Write(load.get()), "E( 'tmp12_10'@3 )E");
    Owned orphan(store->dupLoad2);
    // The store is freed before the second load is written. That write is expected to throw
    // "DupLoad without DupStore", which CaptureOutcome catches instead of letting it leave the
    // test.
    storeTree.reset();
    EXPECT_EQ("DupLoad without DupStore", CaptureOutcome([&] { w.Write(orphan.get()); }).Thrown());
    load.reset();

    // Pseudo-instructions with no Java form are written inside error markers at their own line;
    // goto alone is written as a keyword and a target.
    Owned ret(new ReturnAddressLoad(Opcodes::RETURNADDRESSLOAD, 0, 2));
    EXPECT_EQ(w.Write(ret.get()), "E( 'returnAddress'@2 )E");
    Owned enter(new MonitorEnter(Opcodes::MONITORENTER, 0, 2, ALoadOf(6)));
    EXPECT_EQ(w.Write(enter.get()), "E( 'monitorenter'@2 )E");
    Owned jsr(new Jsr(Opcodes::JSR, 10, 2, 7));
    EXPECT_EQ(w.Write(jsr.get()), "E( 'jsr 7'@2 )E");
    // The goto sits at offset 10 with -4, and the expected target is 6 = 10 + (-4).
    Owned go(new Goto(Opcodes::GOTO, 10, 2, -4));
    EXPECT_EQ(w.Write(go.get()), "K'goto'@2 ' 6'@2");
    Owned ternaryStore(new TernaryOpStore(Opcodes::TERNARYOPSTORE, 0, 2, A(2), 5));
    EXPECT_EQ(w.Write(ternaryStore.get()), "E( 'tmpTernaryOp = '@2 )E 'a'@2");
}

} // namespace
