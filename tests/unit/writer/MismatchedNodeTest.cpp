// A node whose class is not the one its opcode stands for: the walks, the
// comparison and the writer each report it as an unexpected instruction
// instead of reading the node as a class it is not.

#include <functional>
#include <string>

#include "core/instruction/CompareInstructionVisitor.h"
#include "core/instruction/FastCompareInstructionVisitor.h"
#include "core/instruction/InstructionUtil.h"
#include "ExpressionSupport.h"

namespace {

struct Row {
    const char* what;
    std::function<Instruction*()> make;
    // Written as a statement rather than as an expression.
    bool statement;
};

Instruction* Retagged(Instruction* node, unsigned short opcode)
{
    node->opcode = opcode;
    return node;
}

// Each node carries an opcode whose class it is not (a sibling, a base class
// or an unrelated one), with a child where the walks would look for one.
const Row rows[] = {
    {"getfield opcode on a constant", [] { return new IConst(Opcodes::GETFIELD, 0, 1, 5); }, false},
    {"istore opcode on a load", [] { return new ILoad(Opcodes::ISTORE, 0, 1, 1); }, false},
    {"invokevirtual opcode on a static call",
     [] {
         InvokeInstruction* call = new Invokestatic(Opcodes::INVOKEVIRTUAL, 0, 1, 3);
         call->args.Add(IntConst(1));
         return call;
     },
     false},
    {"array store opcode on an array load",
     [] { return new ArrayLoadInstruction(Opcodes::ARRAYSTORE, 0, 1, ALoadOf(1), IntConst(0), wxT("I")); }, false},
    {"binary operator opcode on a negation",
     [] { return Retagged(new UnaryOperatorInstruction(0, 1, wxT("I"), ILoadOf(1)), Opcodes::BINARYOPERATOR); },
     false},
    {"try opcode on a plain block", [] { return new FastList(Opcodes::TRY, 0, 1, 1); }, true},
    {"synchronized opcode on an if", [] { return new FastTestList(Opcodes::SYNCHRONIZED, 0, 1, 1, ILoadOf(1)); },
     true},
};

TEST(MismatchedNodeTest, WalksComparisonsAndWriterThrow)
{
    for (const Row& row : rows) {
        Owned a(row.make());
        Owned b(row.make());
        auto thrown = [](const std::function<void()>& action) {
            Outcome outcome = CaptureOutcome(action);
            return outcome.kind == "UnexpectedInstructionException" ? outcome.Thrown() : outcome.kind;
        };
        EXPECT_EQ("", thrown([&] { FindInstructionWithOpcode(a.get(), Opcodes::NOP); }))
            << row.what << ": walk";
        FastCompareInstructionVisitor loose;
        FastCompareInstructionVisitor exact(CompareInstructionVisitor::EXACT);
        EXPECT_EQ("", thrown([&] { loose.Compare(a.get(), b.get()); })) << row.what << ": comparison";
        EXPECT_EQ("", thrown([&] { exact.Compare(a.get(), b.get()); })) << row.what << ": exact comparison";
        WriterFixture w;
        EXPECT_EQ("", thrown([&] { row.statement ? w.WriteStatement(a.get()) : w.Write(a.get()); }))
            << row.what << ": writer";
    }
}

} // namespace
