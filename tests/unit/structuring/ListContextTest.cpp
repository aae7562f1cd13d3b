// The context of a statement list (ListContext) as the list analysis
// narrows it for nested bodies, and the index of a list's jumps by target
// (JumpIndex::Jumps) under each of its coverages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/JumpIndex.h"
#include "core/structuring/ListContext.h"
#include "support/instruction/Nodes.h"

namespace {

std::string Show(const ListContext& c)
{
    return "continue (" + std::to_string(c.continueLow) + ", " + std::to_string(c.continueHigh) + "] end " +
           std::to_string(c.loopEndOffset) + " between " + std::to_string(c.beforeOffset) + " and " +
           std::to_string(c.afterOffset) + " break " + std::to_string(c.breakOffset) + " return " +
           std::to_string(c.returnOffset);
}

TEST(ListContextTest, NarrowingKeepsWhatTheNestedBodyShares)
{
    ListContext method = ListContext::Method(90);
    ListContext loop = method.LoopBody(10, 20, 30, 5, 31, 40);
    struct Row {
        const char* name;
        ListContext context;
        const char* expected;
    } rows[] = {
        {"method", method, "continue (-1, -1] end -1 between -1 and -1 break -1 return 90"},
        // A loop body replaces everything but the final return, also an
        // enclosing loop's continue interval and break.
        {"loop body", loop, "continue (10, 20] end 30 between 5 and 31 break 40 return 90"},
        {"inner loop body", loop.LoopBody(12, 14, -1, 11, 15, 16),
         "continue (12, 14] end -1 between 11 and 15 break 16 return 90"},
        // A block (an if branch, a try body) keeps the loop and the break.
        {"block in the loop", loop.Between(12, 18), "continue (10, 20] end 30 between 12 and 18 break 40 return 90"},
        // A case group gets the switch's exit as its break and keeps the
        // loop's continues.
        {"case group in the loop", loop.CaseGroup(12, 18, 25),
         "continue (10, 20] end 30 between 12 and 18 break 25 return 90"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Show(row.context), row.expected) << row.name;
    // Narrowing gives a new value: the parent's context stays as it was.
    EXPECT_EQ(Show(loop), "continue (10, 20] end 30 between 5 and 31 break 40 return 90");
}

TEST(ListContextTest, ContinueIntervalIsOpenBelowAndClosedAbove)
{
    ListContext loop = ListContext::Method(-1).LoopBody(10, 20, 30, 5, 31, 40);
    struct Row {
        long long target;
        bool continues;
    } rows[] = {{9, false}, {10, false}, {11, true}, {20, true}, {21, false}, {-1, false}, {0x100000000LL, false}};
    for (const Row& row : rows)
        EXPECT_EQ(loop.Continues(row.target), row.continues) << row.target;
    // Outside any loop nothing continues.
    EXPECT_FALSE(ListContext::Method(-1).Continues(0));
    EXPECT_FALSE(ListContext::Method(-1).Continues(-1));
}

TEST(ListContextTest, EndsAtLoopEndWhenTheListRunsOnIntoTheClosingJump)
{
    ListContext loop = ListContext::Method(-1).LoopBody(10, 20, 30, 5, 30, 40);
    EXPECT_TRUE(loop.EndsAtLoopEnd());
    EXPECT_FALSE(loop.Between(5, 25).EndsAtLoopEnd());
    // Neither known: the comparison holds, and only a continue interval
    // makes it matter.
    EXPECT_TRUE(ListContext::Method(-1).EndsAtLoopEnd());
}

// The sources of the jumps to each target an index holds, "target<-source".
std::string Entries(const JumpIndex::Jumps& jumps)
{
    std::string text;
    for (const JumpIndex::Jumps::Jump& jump : jumps) {
        if (!text.empty())
            text += " ";
        text += std::to_string(jump.target) + "<-" + std::to_string(jump.source);
    }
    return text;
}

// goto 50 at 2; a loop at 20 leaving to 60 whose body jumps to 3 (at 12)
// and holds `break` wrapping a goto to 70 (at 14); a jump table at 30 with
// default 80 and case 90; if at 40 jumping to 7.
void FillMixed(PtrList<Instruction>& list)
{
    FastList* loop = new FastList(Opcodes::INFINITELOOP, 20, 0, 40);
    loop->instructions.Add(GotoTo(At(12), -9));
    loop->instructions.Add(new FastInstruction(Opcodes::BREAK, 14, 0, GotoTo(At(14), 56)));
    TableSwitch* table = new TableSwitch(Opcodes::TABLESWITCH, 30, 0, ILoadOf(1), 50, 0, 0, 1);
    table->offsets.items[0] = 60;
    Fill(list, {GotoTo(At(2), 48), loop, table, IfZero(CMP_EQ, ILoadOf(1), At(40), -33)});
}

TEST(ListContextTest, JumpIndexRecordsWhatItsCoverageNames)
{
    PtrList<Instruction> list;
    FillMixed(list);
    struct Row {
        const char* name;
        JumpIndex::Jumps::Coverage coverage;
        const char* expected;
    } rows[] = {
        {"the list's own jumps", JumpIndex::Jumps::LIST, "7<-40 50<-2"},
        {"loops: bodies, tables and exits", JumpIndex::Jumps::LOOPS, "3<-12 7<-40 50<-2 60<-20 80<-30 90<-30"},
        {"landings: bodies, tables and wrapped jumps", JumpIndex::Jumps::LANDINGS,
         "3<-12 7<-40 50<-2 70<-14 80<-30 90<-30"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Entries(JumpIndex::Jumps(list, row.coverage)), row.expected) << row.name;
    // A target range leaves out the jumps outside it, at both ends.
    EXPECT_EQ(Entries(JumpIndex::Jumps(list, JumpIndex::Jumps::LOOPS, 7, 60)), "7<-40 50<-2 60<-20");
}

TEST(ListContextTest, JumpIndexAnswersEntriesAndLandings)
{
    // Jumps to 10 from 2 and 30, to 20 from 4 and 25.
    PtrList<Instruction> list;
    Fill(list, {GotoTo(At(2), 8), GotoTo(At(4), 16), GotoTo(At(25), -5), GotoTo(At(30), -20)});
    JumpIndex::Jumps jumps(list, JumpIndex::Jumps::LIST);
    EXPECT_TRUE(jumps.Contains(10));
    EXPECT_TRUE(jumps.Contains(20));
    EXPECT_FALSE(jumps.Contains(15));
    EXPECT_FALSE(jumps.Contains(21));
    // The jumps to one target, by ascending source.
    std::vector<int> sources;
    for (const JumpIndex::Jumps::Jump* at = jumps.LowerBound(10); at != jumps.UpperBound(10); at++)
        sources.push_back(at->source);
    EXPECT_EQ(sources, (std::vector<int>{2, 30}));
    // The highest entry into (above, atMost] from outside the run [2, 25].
    EXPECT_EQ(jumps.HighestEntry(5, 25, 2, 25), 10);
    EXPECT_EQ(jumps.HighestEntry(10, 25, 2, 25), 10);
    EXPECT_EQ(jumps.HighestEntry(5, 25, 0, 0), 20);
    // A jump marked gone no longer enters; the landing stays known.
    jumps.Remove(30, 10);
    EXPECT_EQ(jumps.HighestEntry(5, 25, 2, 25), 5);
    EXPECT_TRUE(jumps.Contains(10));
    // Removing a jump that is not there changes nothing.
    jumps.Remove(2, 20);
    EXPECT_EQ(jumps.HighestEntry(5, 25, 0, 0), 20);
}

} // namespace
