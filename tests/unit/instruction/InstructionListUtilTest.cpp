/*
 * Tests two helpers over statement lists. The first finds the first statement at or after a
 * bytecode offset. The second checks that no jump within an index range lands in an offset
 * interval that is open at the low end and closed at the high end. The lookup is compared with
 * fixed rows, with empty and one-element lists, and with a linear scan over lists of 2 to 40
 * statements. The jump check covers which instruction kinds count as jumps, the interval ends, the
 * index range it reads, target sums at the int limits, and indices outside the list, which throw
 * "Index out of bounds".
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/instruction/InstructionListUtil.h"
#include "core/structuring/FastList.h"
#include "core/util/Exception.h"
#include "support/instruction/Nodes.h"
#include "support/util/Outcome.h"

namespace {

// Statements at the given offsets (plain returns).
void Fill(PtrList<Instruction>& list, std::initializer_list<int> offsets)
{
    // Plain returns serve as statements because the lookup only reads their offset.
    for (int offset : offsets)
        list.Add(new ::Return(Opcodes::RETURN, offset, 0));
}

TEST(InstructionListUtilTest, OffsetLookupFindsTheFirstStatementAtOrAfterTheTarget)
{
    PtrList<Instruction> list;
    Fill(list, {0, 5, 9});
    struct Row {
        int target;
        int index;
    };
    // With offsets 0, 5 and 9, target 6 lies past 5, so the first statement at or after it is
    // index 2 (offset 9). Target 10 lies past every statement, which gives -1. INT_MIN and INT_MAX
    // probe both ends of the int range.
    const Row rows[] = {{INT_MIN, 0}, {-1, 0}, {0, 0}, {1, 1}, {3, 1}, {4, 1}, {5, 1},
                        {6, 2},       {8, 2},  {9, 2}, {10, -1}, {INT_MAX, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        EXPECT_EQ(row.index, InstructionListUtil::GetIndexForOffset(list, row.target));
        Instruction* found = InstructionListUtil::GetInstructionForOffset(list, row.target);
        // The instruction lookup must agree with the index lookup, returning null exactly where
        // the index is -1.
        EXPECT_EQ(row.index < 0 ? nullptr : list.Get(row.index), found);
    }
}

TEST(InstructionListUtilTest, OffsetLookupOnEmptyAndSingleLists)
{
    PtrList<Instruction> empty;
    EXPECT_EQ(-1, InstructionListUtil::GetIndexForOffset(empty, 0));
    EXPECT_EQ(nullptr, InstructionListUtil::GetInstructionForOffset(empty, 0));

    PtrList<Instruction> single;
    Fill(single, {7});
    EXPECT_EQ(0, InstructionListUtil::GetIndexForOffset(single, 7));
    // A target before the only statement still finds it, while a target one past it finds nothing.
    EXPECT_EQ(0, InstructionListUtil::GetIndexForOffset(single, 2));
    EXPECT_EQ(-1, InstructionListUtil::GetIndexForOffset(single, 8));
}

TEST(InstructionListUtilTest, OffsetLookupAgreesWithALinearScanOnLongerLists)
{
    for (int size = 2; size <= 40; size++) {
        PtrList<Instruction> list;
        for (int i = 0; i < size; i++)
            list.Add(new ::Return(Opcodes::RETURN, 3 * i + (i % 2), 0));
        // Targets run from two below the first offset to two past the last, so misses on both
        // sides are covered.
        for (int target = -2; target <= 3 * size + 2; target++) {
            int expected = -1;
            for (int i = 0; i < size; i++) {
                if (list.Get(i)->offset >= target) {
                    expected = i;
                    break;
                }
            }
            ASSERT_EQ(expected, InstructionListUtil::GetIndexForOffset(list, target))
                << "size " << size << " target " << target;
        }
    }
}

// With low 10 and high 20, a target of 10 equals low and is outside, 20 equals high and is inside,
// and 21 is outside.
TEST(InstructionListUtilTest, JumpIntoIntervalIsLowExclusiveHighInclusive)
{
    struct Row {
        Instruction* jump;
        bool expected;
    };
    // low 10, high 20: targets 11..20 are inside.
    const Row rows[] = {
        {GotoTo(At(15), 5), false},                                        // goto to 20
        {GotoTo(At(15), -5), true},                                        // goto to 10
        {GotoTo(At(0), 11), false},                                        // goto to 11
        {GotoTo(At(0), 21), true},                                         // goto to 21
        {IfZero(CMP_EQ, IntConst(0), At(30), -15), false},                           // IF to 15
        {new IfInstruction(Opcodes::IFXNULL, 30, 1, -10, CMP_EQ, ALoadOf(1)), false},  // to 20
        {new IfCmp(Opcodes::IFCMP, 30, 1, -12, CMP_LT, IntConst(1), IntConst(2)), false},  // to 18
        {new Jsr(Opcodes::JSR, 0, 1, 15), true},                       // jsr is no jump here
        {new FastList(Opcodes::INFINITELOOP, 0, 0, 15), true},         // nor a statement's exit
    };
    for (const Row& row : rows) {
        PtrList<Instruction> list;
        list.Add(row.jump);
        SCOPED_TRACE(row.jump->opcode);
        // A false result means a jump was found whose target (its offset plus its branch) lies in
        // (10, 20]. Jsr and an INFINITELOOP FastList are not counted as jumps into the interval.
        EXPECT_EQ(row.expected, InstructionListUtil::CheckNoJumpToInterval(list, 0, 1, 10, 20));
    }
}

TEST(InstructionListUtilTest, JumpCheckLooksOnlyAtTheIndexRange)
{
    PtrList<Instruction> list;
    Fill(list, {GotoTo(At(0), 15), GotoTo(At(1), 100), GotoTo(At(2), 100)});
    // The goto at index 0, targeting 15, is only seen when the range starts at 0. An empty range
    // (0 to 0) and a start past the end (2 to 1) inspect nothing and report no jump.
    EXPECT_FALSE(InstructionListUtil::CheckNoJumpToInterval(list, 0, 3, 10, 20));
    EXPECT_TRUE(InstructionListUtil::CheckNoJumpToInterval(list, 1, 3, 10, 20));
    EXPECT_TRUE(InstructionListUtil::CheckNoJumpToInterval(list, 0, 0, 10, 20));
    EXPECT_TRUE(InstructionListUtil::CheckNoJumpToInterval(list, 2, 1, 10, 20));
}

TEST(InstructionListUtilTest, JumpTargetsAreComputedWithoutOverflow)
{
    // INT_MAX + 10 must not wrap into the interval near INT_MIN.
    PtrList<Instruction> list;
    // Offset INT_MAX plus branch 10 would wrap to INT_MIN + 9 in a 32-bit int. The first check
    // shows that wrapped value is not used. The second shows that the real target, above INT_MAX,
    // is not inside (0, INT_MAX] either.
    list.Add(GotoTo(At(INT_MAX), 10));
    EXPECT_TRUE(InstructionListUtil::CheckNoJumpToInterval(list, 0, 1, INT_MIN, INT_MIN + 100));
    EXPECT_TRUE(InstructionListUtil::CheckNoJumpToInterval(list, 0, 1, 0, INT_MAX));

    PtrList<Instruction> low;
    // In the same way, INT_MIN - 10 must not wrap to INT_MAX - 9 and land in the top interval.
    low.Add(GotoTo(At(INT_MIN), -10));
    EXPECT_TRUE(InstructionListUtil::CheckNoJumpToInterval(low, 0, 1, INT_MAX - 100, INT_MAX));
}

TEST(InstructionListUtilTest, JumpCheckOutsideTheListThrows)
{
    PtrList<Instruction> list;
    list.Add(GotoTo(At(0), 1));
    // An end index past the list's single element, or a negative start, throws instead of reading
    // outside the list.
    EXPECT_EQ("Index out of bounds",
              CaptureOutcome([&] { InstructionListUtil::CheckNoJumpToInterval(list, 0, 2, 10, 20); }).Thrown());
    EXPECT_EQ("Index out of bounds",
              CaptureOutcome([&] { InstructionListUtil::CheckNoJumpToInterval(list, -1, 1, 10, 20); }).Thrown());
}

} // namespace
