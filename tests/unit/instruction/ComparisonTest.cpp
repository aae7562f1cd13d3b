// Comparison codes, their texts and the negation of conditions.

#include <gtest/gtest.h>

#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"

namespace {

// Converts a wxString to UTF-8 so gtest can compare it as a std::string and print it on failure.
std::string Text(const wxString& s)
{
    return std::string(s.utf8_str());
}

TEST(Comparison, OperatorTextsByCode)
{
    // Index 3 has no operator text and index 4 is a lone "!". Read as pairs around the middle,
    // each code c sits opposite 7 - c. For example, 1 ("<") sits opposite 6 (">=").
    const char* texts[8] = {"==", "<", ">", "", "!", "<=", ">=", "!="};
    for (unsigned char cmp = 0; cmp < 8; cmp++)
        EXPECT_EQ(texts[cmp], Text(Comparison::GetOperator(cmp))) << int(cmp);
    // Codes past 7 give empty text rather than a read past the table. Both 8 and the byte maximum
    // 255 are checked.
    EXPECT_EQ("", Text(Comparison::GetOperator(8)));
    EXPECT_EQ("", Text(Comparison::GetOperator(255)));
}

TEST(Comparison, InverseCodesPairUp)
{
    // Codes 3 and 4 have no named constant but still pair up with each other, so inversion is
    // defined on every code from 0 to 7.
    const unsigned char pairs[][2] = {{CMP_EQ, CMP_NE}, {CMP_LT, CMP_GE}, {CMP_GT, CMP_LE}, {3, 4}};
    for (const auto& pair : pairs) {
        // Each pair is checked in both directions, so inverting twice always gives the original
        // code back.
        EXPECT_EQ(pair[1], Comparison::InvertCode(pair[0]));
        EXPECT_EQ(pair[0], Comparison::InvertCode(pair[1]));
    }
    EXPECT_EQ(LOGICAL_OR, Comparison::InvertLogicalOperator(LOGICAL_AND));
    EXPECT_EQ(LOGICAL_AND, Comparison::InvertLogicalOperator(LOGICAL_OR));
    // An undecided join has no opposite and maps to itself.
    EXPECT_EQ(LOGICAL_UNDECIDED, Comparison::InvertLogicalOperator(LOGICAL_UNDECIDED));
}

TEST(InvertCondition, SimpleJumpsTwiceGiveTheOriginalBack)
{
    for (unsigned short opcode : {Opcodes::IF, Opcodes::IFXNULL}) {
        for (unsigned char cmp = 0; cmp < 8; cmp++) {
            // Both the plain IF and the IFXNULL form hold a comparison code, and inversion turns
            // it into 7 - cmp. For example, 2 becomes 5, and a second inversion brings it back to
            // 2.
            IfInstruction node(opcode, 0, 0, 3, cmp, nullptr);
            Comparison::InvertCondition(&node);
            EXPECT_EQ(7 - cmp, node.cmp);
            Comparison::InvertCondition(&node);
            EXPECT_EQ(cmp, node.cmp);
        }
    }
    // IfCmp, which has two operands, inverts the same way: CMP_LT becomes CMP_GE.
    IfCmp ifCmp(Opcodes::IFCMP, 0, 0, 3, CMP_LT, nullptr, nullptr);
    Comparison::InvertCondition(&ifCmp);
    EXPECT_EQ(CMP_GE, ifCmp.cmp);
    Comparison::InvertCondition(&ifCmp);
    EXPECT_EQ(CMP_LT, ifCmp.cmp);
}

// a && (b || c ? d : e) negated by De Morgan: the operators flip, every
// member flips, the ternary's test stays and its values flip.
TEST(InvertCondition, JoinedConditionsAndTernaries)
{
    // outer lives on the stack. The heap nodes below hang from its branches list and are freed
    // with it.
    ComplexConditionalBranchInstruction outer(Opcodes::COMPLEXCONDITIONALBRANCH, 30, 0, 5, LOGICAL_AND);
    IfInstruction* a = new IfInstruction(Opcodes::IF, 10, 0, 20, CMP_EQ, nullptr);
    ComplexConditionalBranchInstruction* inner
        = new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 20, 0, 5, LOGICAL_OR);
    IfCmp* b = new IfCmp(Opcodes::IFCMP, 14, 0, 9, CMP_LT, nullptr, nullptr);
    // The ternary's test uses IFXNULL with CMP_EQ and keeps CMP_EQ after inversion. Negating c ? d
    // : e negates d and e, not the test.
    IfInstruction* test = new IfInstruction(Opcodes::IFXNULL, 15, 0, 9, CMP_EQ, nullptr);
    IfInstruction* d = new IfInstruction(Opcodes::IF, 16, 0, 9, CMP_GT, nullptr);
    IfInstruction* e = new IfInstruction(Opcodes::IF, 17, 0, 9, CMP_LE, nullptr);
    TernaryOperator* c = new TernaryOperator(Opcodes::TERNARYOPERATOR, 18, 0, test, d, e);
    // This member of the inner join is not a condition. Inversion must leave it untouched, so its
    // opcode is still ILOAD afterwards.
    ILoad* other = new ILoad(Opcodes::ILOAD, 19, 0, 2);
    inner->branches.Add(b);
    inner->branches.Add(c);
    inner->branches.Add(other);
    outer.branches.Add(a);
    outer.branches.Add(inner);

    Comparison::InvertCondition(&outer);
    EXPECT_EQ(LOGICAL_OR, outer.cmp);
    EXPECT_EQ(LOGICAL_AND, inner->cmp);
    EXPECT_EQ(CMP_NE, a->cmp);
    EXPECT_EQ(CMP_GE, b->cmp);
    EXPECT_EQ(CMP_EQ, test->cmp);
    EXPECT_EQ(CMP_LE, d->cmp);
    EXPECT_EQ(CMP_GT, e->cmp);
    EXPECT_EQ(Opcodes::ILOAD, other->opcode);

    // A second inversion must restore every join operator and every comparison code.
    Comparison::InvertCondition(&outer);
    EXPECT_EQ(LOGICAL_AND, outer.cmp);
    EXPECT_EQ(LOGICAL_OR, inner->cmp);
    EXPECT_EQ(CMP_EQ, a->cmp);
    EXPECT_EQ(CMP_LT, b->cmp);
    EXPECT_EQ(CMP_GT, d->cmp);
    EXPECT_EQ(CMP_LE, e->cmp);

    // A LOGICAL_UNDECIDED join keeps its operator, but its members are still inverted: CMP_GE
    // becomes CMP_LT.
    ComplexConditionalBranchInstruction undecided(Opcodes::COMPLEXCONDITIONALBRANCH, 0, 0, 1, LOGICAL_UNDECIDED);
    undecided.branches.Add(new IfInstruction(Opcodes::IF, 0, 0, 3, CMP_GE, nullptr));
    Comparison::InvertCondition(&undecided);
    EXPECT_EQ(LOGICAL_UNDECIDED, undecided.cmp);
    EXPECT_EQ(CMP_LT, As<IfInstruction>(undecided.branches.Get(0))->cmp);

    // Anything else is left alone.
    Comparison::InvertCondition(nullptr);
    // A Goto is not a condition, so its branch must stay 4. A null argument just above is ignored
    // the same way.
    Goto jump(Opcodes::GOTO, 0, 0, 4);
    Comparison::InvertCondition(&jump);
    EXPECT_EQ(4, jump.branch);
}

// A joined condition nested a hundred thousand times is negated without
// running out of stack.
TEST(InvertCondition, DeepNestingWithoutRecursion)
{
    // 100000 nested joins. A walk that used one stack frame per level could run out of stack at
    // this depth.
    const int depth = 100000;
    ComplexConditionalBranchInstruction* root
        = new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 0, 0, 1, LOGICAL_AND);
    ComplexConditionalBranchInstruction* current = root;
    // Each level holds one IF and then the next join, so the chain forms a spine of depth + 1
    // joins.
    for (int i = 0; i < depth; i++) {
        ComplexConditionalBranchInstruction* next
            = new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 0, 0, 1, LOGICAL_AND);
        current->branches.Add(new IfInstruction(Opcodes::IF, 0, 0, 3, CMP_EQ, nullptr));
        current->branches.Add(next);
        current = next;
    }
    IfInstruction* deepest = new IfInstruction(Opcodes::IF, 0, 0, 3, CMP_LT, nullptr);
    current->branches.Add(deepest);
    Comparison::InvertCondition(root);
    EXPECT_EQ(LOGICAL_OR, root->cmp);
    // After the loop, current is the innermost join, so this checks that inversion reached the
    // bottom of the spine.
    EXPECT_EQ(LOGICAL_OR, current->cmp);
    EXPECT_EQ(CMP_GE, deepest->cmp);
    // root is on the heap here, so deleting it frees the whole spine through each join's branches.
    delete root;
}

}  // namespace
