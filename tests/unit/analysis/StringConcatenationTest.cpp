// String concatenation over hand-built builder chains: which chains become
// + trees, how their operands are typed, where the result sits, and which
// places of a tree the walk looks at.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/instruction/DepthLimit.h"
#include "support/instruction/InstructionDumper.h"
#include "support/instruction/Nodes.h"
#include "support/util/Outcome.h"

namespace {

// Converts through UTF-8 so wxString text can be compared with the std::string expectations.
std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// A pool with the well-known names and the local variables of a method
// whose slots hold: 1 String s, 2 int i, 3 Object o, 4 char c, 5 char[] a.
struct Method {
    ConstantPool pool;
    LocalVariables locals;
    // Offset counter for Next; it starts at 100 so the first node lands at 103.
    int next = 100;

    Method()
    {
        // Entry 0 is filled with nullptr, so real constants get indices from 1 on, as class file
        // constant pools do.
        pool.Add(nullptr);
        pool.Initialize();
        const char* types[] = {"Ljava/lang/String;", "I", "Ljava/lang/Object;", "C", "[C"};
        for (int slot = 1; slot <= 5; slot++) {
            // The slot's descriptor becomes a Utf8 constant whose index is the local's type, e.g.
            // slot 2 gets the index of "I".
            int type = static_cast<int>(pool.AddConstantUtf8(wxString::FromUTF8(types[slot - 1])));
            // All five locals share one range; only slot and type differ.
            locals.Add(new LocalVariable(0, 10000, -1, type, slot));
        }
    }

    // Each node made here sits at the next offset, on line offset / 10.
    Where Next()
    {
        next += 3;
        return At(next, static_cast<unsigned short>(next / 10));
    }

    unsigned int Ref(const char* owner, const char* name, const char* descriptor)
    {
        // Builds class, name-and-type and Methodref constants; the Methodref also carries the
        // parameter and return signatures taken from the descriptor, which the concatenation uses
        // to type its operands.
        unsigned int owning = pool.AddConstantClass(pool.AddConstantUtf8(wxString::FromUTF8(owner)));
        wxString type = wxString::FromUTF8(descriptor);
        unsigned int nameAndType = pool.AddConstantNameAndType(pool.AddConstantUtf8(wxString::FromUTF8(name)),
                                                               pool.AddConstantUtf8(type));
        wxArrayString parameters;
        TypeSignatureUtil::GetParameterSignatures(&parameters, type);
        return pool.AddConstantMethodref(owning, nameAndType, parameters, TypeSignatureUtil::GetReturnedSignature(type));
    }

    Instruction* Str(const char* text)
    {
        unsigned int index = pool.AddConstantString(pool.AddConstantUtf8(wxString::FromUTF8(text)));
        // The Ldc carries the String constant's index; Render reads the text back through its Utf8
        // entry.
        return new Ldc(Opcodes::LDC, Next().offset, 0, index);
    }

    // These loads read the slots set up in the constructor, so their types are String, int,
    // Object, char and char[].
    Instruction* S() { return ALoadOf(1, Next()); }
    Instruction* I() { return ILoadOf(2, Next()); }
    Instruction* O() { return ALoadOf(3, Next()); }
    Instruction* C() { return ILoadOf(4, Next()); }
    Instruction* Chars() { return ALoadOf(5, Next()); }

    // new B() / new B(arg) with the constructor of that descriptor.
    Instruction* New(const char* builder, const char* descriptor = "()V", Instruction* arg = nullptr)
    {
        // The constructor call is made with no arguments and the optional one is added after, so
        // passing nullptr gives new B().
        InvokeInstruction* creation = NewOf(Ref(builder, "<init>", descriptor), {}, Next());
        if (arg != nullptr)
            creation->args.Add(arg);
        return creation;
    }

    Instruction* ValueOf(const char* parameter, Instruction* arg)
    {
        // E.g. parameter "I" gives "(I)Ljava/lang/String;", the String.valueOf overload for int.
        std::string descriptor = std::string("(") + parameter + ")Ljava/lang/String;";
        return StaticCall(Ref("java/lang/String", "valueOf", descriptor.c_str()), {arg}, Next());
    }

    // chain.append(arg) of the builder, with the parameter type given.
    Instruction* Append(const char* builder, Instruction* chain, const char* parameter, Instruction* arg)
    {
        // append returns the builder, e.g. "(I)Ljava/lang/StringBuilder;" for SB, so calls can be
        // chained on the result.
        std::string descriptor = std::string("(") + parameter + ")L" + builder + ";";
        return Virtual(Ref(builder, "append", descriptor.c_str()), chain, {arg}, Next());
    }

    Instruction* ToString(const char* builder, Instruction* chain)
    {
        return Virtual(Ref(builder, "toString", "()Ljava/lang/String;"), chain, {}, Next());
    }

    std::string Name(unsigned int methodIndex)
    {
        // Reads the method's name, not its class, through the Methodref's name-and-type entry.
        ConstantMethodref* method = pool.GetConstantMethodref(methodIndex);
        return Utf8(pool.GetConstantUtf8(pool.GetConstantNameAndType(method->nameAndTypeIndex)->nameIndex));
    }

    // Java-like text of a tree: + nodes in parentheses, int constants with
    // their signature, locals as v<slot>, casts as (T)x.
    std::string Render(Instruction* node)
    {
        // A missing child prints as "-" so a broken tree still yields comparable text.
        if (node == nullptr)
            return "-";
        switch (node->opcode) {
        case Opcodes::BINARYOPERATOR: {
            BinaryOperatorInstruction* binary = As<BinaryOperatorInstruction>(node);
            return "(" + Render(binary->value1) + " " + Utf8(binary->operator_) + " " + Render(binary->value2) + ")";
        }
        case Opcodes::LDC:
            return "\"" + Utf8(pool.GetConstantUtf8(pool.GetConstantString(As<Ldc>(node)->index)->stringIndex)) + "\"";
        case Opcodes::ICONST:
        case Opcodes::BIPUSH:
        case Opcodes::SIPUSH:
            // Prints value and stored signature, e.g. 120:C for a char constant, so a retyped
            // operand shows in the text.
            return std::to_string(As<IConst>(node)->value) + ":" + Utf8(As<IConst>(node)->signature);
        case Opcodes::ILOAD:
        case Opcodes::ALOAD:
            return "v" + std::to_string(As<IndexInstruction>(node)->index);
        case Opcodes::ACONST_NULL:
            return "null";
        case Opcodes::CONVERT:
            // A cast prints its target signature in parentheses, e.g. (I)v4 for a char loaded as
            // int.
            return "(" + Utf8(As<ConvertInstruction>(node)->signature) + ")" + Render(As<ConvertInstruction>(node)->value);
        case Opcodes::VALUERETURN:
            // Statements print with a keyword so a whole statement can be compared, as in the
            // walk-place rows.
            return "return " + Render(As<ReturnInstruction>(node)->valueref);
        case Opcodes::POP:
            return "pop " + Render(As<Pop>(node)->objectref);
        case Opcodes::INVOKEVIRTUAL:
        case Opcodes::INVOKESTATIC:
        case Opcodes::INVOKENEW: {
            InvokeInstruction* call = As<InvokeInstruction>(node);
            // A virtual call prints its receiver first, a constructor prints "new" and the class
            // name instead of the method name, and a static call prints the bare name.
            std::string text = node->opcode == Opcodes::INVOKEVIRTUAL
                                   ? Render(As<InvokeNoStaticInstruction>(node)->objectref) + "."
                                   : node->opcode == Opcodes::INVOKENEW ? "new " : "";
            text += node->opcode == Opcodes::INVOKENEW
                        ? Utf8(pool.GetConstantClassName(pool.GetConstantMethodref(call->index)->classIndex))
                        : Name(call->index);
            text += "(";
            for (unsigned int i = 0; i < call->args.count; i++)
                text += (i > 0 ? ", " : "") + Render(call->args.items[i]);
            return text + ")";
        }
        case Opcodes::TERNARYOPERATOR: {
            TernaryOperator* ternary = As<TernaryOperator>(node);
            // A conditional expression prints test and both values, so the row on the test shows
            // which of the three were replaced.
            return Render(ternary->test) + " ? " + Render(ternary->value1) + " : " + Render(ternary->value2);
        }
        default:
            // Any other node shows as its mnemonic, so an unexpected shape still fails with
            // readable text.
            return InstructionDumper::Mnemonic(node->opcode);
        }
    }
};

const char* const SB = "java/lang/StringBuilder";
const char* const BUF = "java/lang/StringBuffer";

Instruction* BIPushOf(Method& m, int value)
{
    // A byte constant at the next offset, used as a builder capacity.
    return new BIPush(Opcodes::BIPUSH, m.Next().offset, 0, value);
}

// The concatenation of the value a statement returns.
std::string Rebuilt(Method& m, Instruction* value)
{
    // The walk leaves the node it is handed alone, so the value is wrapped in a return and read
    // back from the return's value.
    Owned statement(ReturnOf(value, m.Next()));
    ClassAnalysis::ReconstructStringConcatenation(&m.pool, &m.locals, statement.get());
    return m.Render(As<ReturnInstruction>(statement.get())->valueref);
}

// Each row builds the toString() call of one compiler's chain; the result is
// the + tree, or the unchanged call.
TEST(StringConcatenation, ChainsAndTheirOperands)
{
    struct Row {
        const char* name;
        std::function<Instruction*(Method&)> chain;
        const char* expected;
    };
    // Each expected text is either a + tree or, when the chain is kept, the calls rendered in
    // order from the new.
    const Row rows[] = {
        // javac: s + i, a + b + c as nested + nodes.
        {"javac s + i", [](Method& m) { return m.ToString(SB, m.Append(SB, m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S()), "I", m.I())); },
         "(v1 + v2)"},
        {"three operands nest to the left",
         [](Method& m) {
             // Operands are appended in order s, o, i, so the tree nests to the left as ((s + o) +
             // i).
             Instruction* c = m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S());
             c = m.Append(SB, c, "Ljava/lang/Object;", m.O());
             return m.ToString(SB, m.Append(SB, c, "I", m.I()));
         },
         "((v1 + v3) + v2)"},
        // ecj: the first operand through the constructor; valueOf(x) stands for x.
        {"ecj s + i", [](Method& m) { return m.ToString(SB, m.Append(SB, m.New(SB, "(Ljava/lang/String;)V", m.ValueOf("Ljava/lang/Object;", m.S())), "I", m.I())); },
         "(v1 + v2)"},
        {"ecj constant first", [](Method& m) { return m.ToString(SB, m.Append(SB, m.New(SB, "(Ljava/lang/String;)V", m.Str("a")), "I", m.I())); },
         "(\"a\" + v2)"},
        {"ecj -1.4 StringBuffer", [](Method& m) { return m.ToString(BUF, m.Append(BUF, m.New(BUF, "(Ljava/lang/String;)V", m.ValueOf("Ljava/lang/Object;", m.S())), "C", m.C())); },
         "(v1 + v4)"},
        // Neither of the first two operands a String, or one operand: "" first.
        {"ecj \"\" + c1 + c2", [](Method& m) { return m.ToString(SB, m.Append(SB, m.New(SB, "(Ljava/lang/String;)V", m.ValueOf("C", m.C())), "C", m.C())); },
         "((\"\" + v4) + v4)"},
        {"ecj o + \"\" + i", [](Method& m) { return m.ToString(SB, m.Append(SB, m.New(SB, "(Ljava/lang/String;)V", m.ValueOf("Ljava/lang/Object;", m.O())), "I", m.I())); },
         "((\"\" + v3) + v2)"},
        {"a String second operand needs no \"\"", [](Method& m) { return m.ToString(SB, m.Append(SB, m.Append(SB, m.New(SB), "I", m.I()), "Ljava/lang/String;", m.S())); },
         "(v2 + v1)"},
        {"one operand", [](Method& m) { return m.ToString(SB, m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S())); },
         "(\"\" + v1)"},
        {"one constructor operand", [](Method& m) { return m.ToString(SB, m.New(SB, "(Ljava/lang/String;)V", m.ValueOf("I", m.I()))); },
         "(\"\" + v2)"},
        {"a bare null is no String", [](Method& m) { return m.ToString(SB, m.Append(SB, m.Append(SB, m.New(SB), "Ljava/lang/String;", new AConstNull(Opcodes::ACONST_NULL, m.Next().offset, 0)), "I", m.I())); },
         "((\"\" + null) + v2)"},
        // Operands follow their parameter types.
        {"s + 'x'", [](Method& m) { return m.ToString(SB, m.Append(SB, m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S()), "C", IntConst(120, m.Next()))); },
         "(v1 + 120:C)"},
        {"s + true", [](Method& m) { return m.ToString(SB, m.Append(SB, m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S()), "Z", IntConst(1, m.Next()))); },
         "(v1 + 1:Z)"},
        {"s + (int) c", [](Method& m) { return m.ToString(SB, m.Append(SB, m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S()), "I", m.C())); },
         "(v1 + (I)v4)"},
        {"valueOf(int) of a char", [](Method& m) { return m.ToString(SB, m.Append(SB, m.New(SB, "(Ljava/lang/String;)V", m.ValueOf("I", m.C())), "Ljava/lang/String;", m.S())); },
         "((I)v4 + v1)"},
        {"valueOf(char[]) stays a call", [](Method& m) { return m.ToString(SB, m.Append(SB, m.New(SB, "(Ljava/lang/String;)V", m.ValueOf("[C", m.Chars())), "I", m.I())); },
         "(valueOf(v5) + v2)"},
        // Builders that stay as they are.
        {"no operand", [](Method& m) { return m.ToString(SB, m.New(SB)); }, "new java/lang/StringBuilder().toString()"},
        {"capacity", [](Method& m) { return m.ToString(SB, m.Append(SB, m.New(SB, "(I)V", BIPushOf(m, 64)), "I", m.I())); },
         "new java/lang/StringBuilder(64:Y).append(v2).toString()"},
        {"String variable that may be null", [](Method& m) { return m.ToString(SB, m.Append(SB, m.New(SB, "(Ljava/lang/String;)V", m.S()), "I", m.I())); },
         "new java/lang/StringBuilder(v1).append(v2).toString()"},
        {"append(char[])", [](Method& m) { return m.ToString(SB, m.Append(SB, m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S()), "[C", m.Chars())); },
         "new java/lang/StringBuilder().append(v1).append(v5).toString()"},
        {"builder in a variable", [](Method& m) { return m.ToString(SB, m.Append(SB, ALoadOf(6, m.Next()), "I", m.I())); },
         "v6.append(v2).toString()"},
        {"appends of another builder", [](Method& m) { return m.ToString(SB, m.Append(BUF, m.New(BUF), "I", m.I())); },
         "new java/lang/StringBuffer().append(v2).toString()"},
        {"boolean that is no 0 or 1", [](Method& m) { return m.ToString(SB, m.Append(SB, m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S()), "Z", IntConst(5, m.Next()))); },
         "new java/lang/StringBuilder().append(v1).append(5:Y).toString()"},
    };
    // A fresh Method per row gives every row its own pool and offsets starting again from 103.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Method m;
        EXPECT_EQ(row.expected, Rebuilt(m, row.chain(m)));
    }
}

// Each + takes the line and offset of the append it replaces; the outermost
// one ends where the toString() call ended, so that a conditional
// expression's second value is still found at the branch's last offset.
TEST(StringConcatenation, PlacesOfTheNewNodes)
{
    Method m;
    Instruction* first = m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S());
    Instruction* second = m.Append(SB, first, "I", m.I());
    Instruction* third = m.Append(SB, second, "C", m.C());
    // Read before the walk, since the walk replaces these append nodes.
    int secondOffset = second->offset, thirdOffset = third->offset;
    unsigned short secondLine = second->lineNumber, thirdLine = third->lineNumber;
    Instruction* toString = m.ToString(SB, third);
    int toStringOffset = toString->offset;
    Owned statement(ReturnOf(toString, m.Next()));
    ClassAnalysis::ReconstructStringConcatenation(&m.pool, &m.locals, statement.get());
    // The return's value now holds the outermost +.
    Instruction* outer = As<ReturnInstruction>(statement.get())->valueref;
    ASSERT_EQ(Opcodes::BINARYOPERATOR, outer->opcode);
    BinaryOperatorInstruction* root = As<BinaryOperatorInstruction>(outer);
    EXPECT_EQ(toStringOffset, root->offset);
    EXPECT_EQ(thirdLine, root->lineNumber);
    EXPECT_EQ(4, root->GetPriority());
    // The sum is typed String, as toString() was.
    EXPECT_EQ(wxT("Ljava/lang/String;"), root->GetReturnedSignature(&m.pool, &m.locals));
    ASSERT_EQ(Opcodes::BINARYOPERATOR, root->value1->opcode);
    EXPECT_EQ(secondOffset, root->value1->offset);
    EXPECT_EQ(secondLine, root->value1->lineNumber);
    // Guards against the root simply inheriting the last append's offset, 121 instead of 124.
    EXPECT_NE(thirdOffset, root->offset);
}

// Which places of a tree the walk replaces: operands of every kind, but not
// the node handed in, not the value of a pop or a throw, not the test of a
// conditional expression, and not inside a replacement.
TEST(StringConcatenation, PlacesTheWalkLooksAt)
{
    struct Row {
        const char* name;
        std::function<Instruction*(Method&, std::function<Instruction*()>)> statement;
        const char* expected;
    };
    const Row rows[] = {
        {"the statement itself", [](Method&, std::function<Instruction*()> chain) { return chain(); },
         "new java/lang/StringBuilder().append(v1).append(v2).toString()"},
        {"value of a pop", [](Method& m, std::function<Instruction*()> chain) { return new Pop(Opcodes::POP, m.Next().offset, 0, chain()); },
         "pop new java/lang/StringBuilder().append(v1).append(v2).toString()"},
        {"inside the value of a pop",
         [](Method& m, std::function<Instruction*()> chain) {
             // The chain is the receiver of length(), a place below the pop's value, so it is
             // replaced.
             return new Pop(Opcodes::POP, m.Next().offset, 0, Virtual(m.Ref("java/lang/String", "length", "()I"), chain(), {}, m.Next()));
         },
         "pop (v1 + v2).length()"},
        {"argument of a call",
         [](Method& m, std::function<Instruction*()> chain) { return ReturnOf(StaticCall(m.Ref("P", "f", "(ILjava/lang/String;)I"), {m.I(), chain()}, m.Next())); },
         "return f(v2, (v1 + v2))"},
        {"test of a conditional expression",
         [](Method& m, std::function<Instruction*()> chain) { return ReturnOf(new TernaryOperator(Opcodes::TERNARYOPERATOR, m.Next().offset, 0, chain(), chain(), chain())); },
         "return new java/lang/StringBuilder().append(v1).append(v2).toString() ? (v1 + v2) : (v1 + v2)"},
        {"chain inside an operand of a replaced chain",
         [](Method& m, std::function<Instruction*()> chain) {
             // This inner chain is an operand of the outer chain; the outer one is replaced and
             // its operands are not walked again, so the inner stays a call chain.
             Instruction* inner = StaticCall(m.Ref("P", "g", "(Ljava/lang/String;)Ljava/lang/String;"), {chain()}, m.Next());
             return ReturnOf(m.ToString(SB, m.Append(SB, m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S()), "Ljava/lang/String;", inner)));
         },
         "return (v1 + g(new java/lang/StringBuilder().append(v1).append(v2).toString()))"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Method m;
        // Each call builds a fresh s + i chain, so a row can place the same chain in several spots
        // without sharing nodes.
        auto chain = [&m]() { return m.ToString(SB, m.Append(SB, m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S()), "I", m.I())); };
        Owned statement(row.statement(m, chain));
        ClassAnalysis::ReconstructStringConcatenation(&m.pool, &m.locals, statement.get());
        // The whole statement is rendered, so rows can show which nested places changed.
        EXPECT_EQ(row.expected, m.Render(statement.get()));
    }
}

// An argument list: each argument is tried, and entered when it is none.
TEST(StringConcatenation, ArgumentList)
{
    Method m;
    PtrList<Instruction> list;
    // The first element is a chain itself; the second holds one as the receiver of length().
    Fill(list, {m.ToString(SB, m.Append(SB, m.Append(SB, m.New(SB), "Ljava/lang/String;", m.S()), "I", m.I())),
                Virtual(m.Ref("java/lang/String", "length", "()I"),
                        m.ToString(SB, m.Append(SB, m.New(SB), "I", m.I())), {}, m.Next())});
    // Unlike the statement walk, the list version replaces an element itself and also enters each
    // element to reach inner chains.
    ClassAnalysis::ReconstructStringConcatenationInList(&m.pool, &m.locals, list);
    EXPECT_EQ("(v1 + v2)", m.Render(list.items[0]));
    // The receiver was a one-operand chain of an int, so it gains a leading "".
    EXPECT_EQ("(\"\" + v2).length()", m.Render(list.items[1]));
    Instruction::DeleteAll(list);
}

// The "" a sum starts with is a String constant of the pool, found when the
// pool has one and added once otherwise.
TEST(StringConcatenation, EmptyStringConstantFoundOrAddedOnce)
{
    Method m;
    auto oneOperand = [&m]() { return m.ToString(SB, m.Append(SB, m.New(SB), "I", m.I())); };
    EXPECT_EQ("(\"\" + v2)", Rebuilt(m, oneOperand()));
    // Taken after the first sum added or found "" and before the second chain is built, so the
    // count also stays only if the pool reuses the equal constants that chain's Ref calls ask for.
    unsigned int count = m.pool.constants.count;
    EXPECT_EQ("(\"\" + v2)", Rebuilt(m, oneOperand()));
    EXPECT_EQ(count, m.pool.constants.count);
}

// The builder reaches as deep as the instruction builder lets a tree grow:
// a chain of that many appends becomes as many + nodes, no deeper than the
// chain was. Below the walk's bound the walk throws, and nothing leaks.
TEST(StringConcatenation, ChainAtTheDepthBound)
{
    Method m;
    const unsigned int appends = DepthLimit::MAX_EXPRESSION_DEPTH - 2;
    Instruction* chain = m.New(SB);
    // The first append takes s, a String, so no "" is added and n appends give n - 1 + nodes, e.g.
    // 3 appends s, i, i give ((v1 + v2) + v2).
    for (unsigned int i = 0; i < appends; i++)
        chain = m.Append(SB, chain, i == 0 ? "Ljava/lang/String;" : "I", i == 0 ? m.S() : m.I());
    Owned statement(ReturnOf(m.ToString(SB, chain), m.Next()));
    ClassAnalysis::ReconstructStringConcatenation(&m.pool, &m.locals, statement.get());
    unsigned int depth = 0;
    // Counts + nodes down the left spine, where nesting to the left puts every earlier sum.
    for (Instruction* node = As<ReturnInstruction>(statement.get())->valueref; node->opcode == Opcodes::BINARYOPERATOR;
         node = As<BinaryOperatorInstruction>(node)->value1)
        depth++;
    EXPECT_EQ(appends - 1, depth);

    Instruction* deep = m.ToString(SB, m.Append(SB, m.New(SB), "I", m.I()));
    // Wrapping the chain in MAX_TREE_DEPTH + 1 negations makes the tree deeper than the walk
    // accepts, so it must end in the exception rather than recurse on.
    for (unsigned int i = 0; i < DepthLimit::MAX_TREE_DEPTH + 1; i++)
        deep = Neg(deep);
    Owned tooDeep(ReturnOf(deep));
    // CaptureOutcome turns the thrown exception into a value compared with the expected type and
    // message.
    EXPECT_EQ(ByPointer("Exception", "Instruction tree too deep"),
              CaptureOutcome([&] { ClassAnalysis::ReconstructStringConcatenation(&m.pool, &m.locals, tooDeep.get()); }));
}

} // namespace
