// The priority each node answers as an expression.

#include <gtest/gtest.h>

#include <memory>

#include "core/instruction/Instructions.h"

namespace {

// Each row pairs a freshly allocated node with the value GetPriority must answer. An IInc by 1 or
// -1 expects 2, while any other step, 0 included, expects 14, the same as a plain assignment.
// Operator and assignment nodes answer the priority passed to their constructor, so "+=" built
// with 4 answers 4. LOGICAL_AND expects 12, while LOGICAL_OR and LOGICAL_UNDECIDED both expect 13.
TEST(Priority, FixedAndStoredPriorities)
{
    struct Row {
        Instruction* node;
        unsigned char priority;
    };
    Row rows[] = {
        {new IConst(Opcodes::ICONST, 0, 0, 3), 0},
        {new ILoad(Opcodes::ILOAD, 0, 0, 1), 0},
        {new GetField(Opcodes::GETFIELD, 0, 0, 1, nullptr), 0},
        {new Invokestatic(Opcodes::INVOKESTATIC, 0, 0, 1), 0},
        {new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 0, 0, nullptr, nullptr, wxT("I")), 0},
        {new ConvertInstruction(Opcodes::CONVERT, 0, 0, nullptr, wxT("I")), 0},
        {new Goto(Opcodes::GOTO, 0, 0, 3), 0},
        {new UnaryOperatorInstruction(0, 0, wxT("I"), nullptr), 2},
        {new CheckCast(Opcodes::CHECKCAST, 0, 0, 1, nullptr), 2},
        {new IInc(Opcodes::IINC, 0, 0, 1, 1), 2},
        {new IInc(Opcodes::IINC, 0, 0, 1, -1), 2},
        {new IInc(Opcodes::IINC, 0, 0, 1, 2), 14},
        {new IInc(Opcodes::IINC, 0, 0, 1, 0), 14},
        {new IncInstruction(Opcodes::POSTINCREMENT, 0, 0, nullptr, -1), 2},
        {new IncInstruction(Opcodes::PREINCREMENT, 0, 0, nullptr, 5), 14},
        {new BinaryOperatorInstruction(0, 0, 3, wxT("I"), wxT("*"), nullptr, nullptr), 3},
        {new BinaryOperatorInstruction(0, 0, 4, wxT("I"), wxT("+"), nullptr, nullptr), 4},
        {new BinaryOperatorInstruction(0, 0, 5, wxT("J"), wxT(">>>"), nullptr, nullptr), 5},
        {new BinaryOperatorInstruction(0, 0, 6, wxT("Z"), wxT("<"), nullptr, nullptr), 6},
        {new IBinaryOperatorInstruction(Opcodes::BINARYOPERATOR, 0, 0, 8, wxT("&"), nullptr, nullptr), 8},
        {new IBinaryOperatorInstruction(Opcodes::BINARYOPERATOR, 0, 0, 9, wxT("^"), nullptr, nullptr), 9},
        {new BinaryOperatorInstruction(0, 0, 10, wxT("J"), wxT("|"), nullptr, nullptr), 10},
        {new InstanceOf(Opcodes::INSTANCEOF, 0, 0, 1, nullptr), 6},
        {new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 0, 0, 1, LOGICAL_AND), 12},
        {new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 0, 0, 1, LOGICAL_UNDECIDED), 13},
        {new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 0, 0, 1, LOGICAL_OR), 13},
        {new TernaryOperator(Opcodes::TERNARYOPERATOR, 0, 0, nullptr, nullptr, nullptr), 13},
        {new AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 0, 14, wxT("="), nullptr, nullptr), 14},
        {new AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 0, 4, wxT("+="), nullptr, nullptr), 4},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); i++) {
        // The unique_ptr takes each row's node, so it is deleted even when the expectation fails,
        // since EXPECT_EQ does not leave the loop.
        std::unique_ptr<Instruction> node(rows[i].node);
        // The row index is streamed so a failure names the row that broke.
        EXPECT_EQ(rows[i].priority, node->GetPriority()) << "row " << i;
    }
}

// Comparison codes 0 and 7 expect 7 and codes 1 to 6 expect 6, for all three conditional node
// kinds alike.
TEST(Priority, ConditionalJumpsByComparisonCode)
{
    const unsigned char expected[8] = {7, 6, 6, 6, 6, 6, 6, 7};
    for (unsigned char cmp = 0; cmp < 8; cmp++) {
        // Operands are left null, which shows the priority comes from the comparison code alone
        // and reads no child.
        IfInstruction ifNode(Opcodes::IF, 0, 0, 3, cmp, nullptr);
        IfInstruction ifNull(Opcodes::IFXNULL, 0, 0, 3, cmp, nullptr);
        IfCmp ifCmp(Opcodes::IFCMP, 0, 0, 3, cmp, nullptr, nullptr);
        // The code is printed through int() so gtest shows a number and not a raw character.
        EXPECT_EQ(expected[cmp], ifNode.GetPriority()) << int(cmp);
        EXPECT_EQ(expected[cmp], ifNull.GetPriority()) << int(cmp);
        EXPECT_EQ(expected[cmp], ifCmp.GetPriority()) << int(cmp);
    }
}

}  // namespace
