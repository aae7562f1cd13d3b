// A method's local variables: sorted insertion and the backward lookups.
#include <climits>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"

namespace {

std::vector<std::pair<int, int>> SlotsAndStarts(const LocalVariables& lv)
{
    std::vector<std::pair<int, int>> out;
    for (unsigned int i = 0; i < lv.entries.count; i++)
        out.push_back({lv.entries.items[i]->slot, lv.entries.items[i]->startPc});
    return out;
}

TEST(LocalVariables, AddKeepsSlotThenStartOrderAndEqualOnesInArrivalOrder)
{
    LocalVariables lv;
    EXPECT_EQ(lv.entries.capacity, 1u);
    LocalVariable* first15 = new LocalVariable(5, 1, -1, -1, 1);
    LocalVariable* second15 = new LocalVariable(5, 1, -1, -1, 1);
    lv.Add(new LocalVariable(10, 1, -1, -1, 2));
    lv.Add(new LocalVariable(0, 1, -1, -1, 1));
    lv.Add(new LocalVariable(0, 1, -1, -1, 2));
    lv.Add(first15);
    lv.Add(second15);
    lv.Add(nullptr);
    std::vector<std::pair<int, int>> expected = {{1, 0}, {1, 5}, {1, 5}, {2, 0}, {2, 10}};
    EXPECT_EQ(SlotsAndStarts(lv), expected);
    EXPECT_EQ(lv.entries.items[1], first15);
    EXPECT_EQ(lv.entries.items[2], second15);
}

TEST(LocalVariables, AddAllMovesTheTableInAndSortsStably)
{
    PtrArray<LocalVariable> table;
    table.SetSize(6);
    LocalVariable* a = new LocalVariable(5, 1, 7, -1, 1);
    LocalVariable* b = new LocalVariable(5, 1, 8, -1, 1);
    table.items[0] = new LocalVariable(10, 1, -1, -1, 2);
    table.items[1] = a;
    table.items[2] = nullptr;
    table.items[3] = new LocalVariable(0, 1, -1, -1, 1);
    table.items[4] = b;
    table.items[5] = new LocalVariable(0, 1, -1, -1, 2);
    LocalVariables lv;
    lv.Add(new LocalVariable(0, 1, -1, -1, 9));
    lv.AddAll(table);
    std::vector<std::pair<int, int>> expected = {{1, 0}, {1, 5}, {1, 5}, {2, 0}, {2, 10}};
    EXPECT_EQ(SlotsAndStarts(lv), expected);
    EXPECT_EQ(lv.entries.items[1], a);
    EXPECT_EQ(lv.entries.items[2], b);
    for (unsigned int i = 0; i < table.size; i++)
        EXPECT_EQ(table.items[i], nullptr);
    // Entries of the table are marked as read from it; others are not.
    for (unsigned int i = 0; i < lv.entries.count; i++)
        EXPECT_EQ(lv.entries.items[i]->tableFlag, 1) << i;
    LocalVariable* made = new LocalVariable(3, 1, -1, -1, 4);
    lv.Add(made);
    EXPECT_EQ(made->tableFlag, 0);
}

TEST(LocalVariables, LookupsScanFromTheEnd)
{
    LocalVariables lv;
    LocalVariable* wide = new LocalVariable(0, 20, 3, -1, 2);
    LocalVariable* narrow = new LocalVariable(10, 2, 4, -1, 2);
    lv.Add(narrow);
    lv.Add(wide);
    lv.Add(new LocalVariable(0, 5, 5, -1, 1));
    EXPECT_EQ(lv.Find(2, 12), wide);
    EXPECT_EQ(lv.Find(2, 11), narrow);
    EXPECT_EQ(lv.Find(2, 20), nullptr);
    EXPECT_EQ(lv.Find(3, 0), nullptr);
    EXPECT_EQ(lv.FindStartingBefore(2, 30), narrow);
    EXPECT_EQ(lv.FindStartingBefore(2, 5), wide);
    EXPECT_EQ(lv.FindStartingBefore(1, -1), nullptr);
    EXPECT_TRUE(lv.ContainsName(4));
    EXPECT_FALSE(lv.ContainsName(6));
    lv.Remove(2, 12);
    EXPECT_EQ(lv.entries.count, 2u);
    EXPECT_EQ(lv.Find(2, 12), nullptr);
    lv.Remove(7, 0);
    EXPECT_EQ(lv.entries.count, 2u);
}

TEST(LocalVariables, NullEntriesAndExtremeRangesAreSafe)
{
    LocalVariables lv;
    lv.entries.Add(nullptr);
    lv.Add(new LocalVariable(0x7FFFFFF0, 0x7FFFFFFF, -1, -1, 0));
    lv.entries.Add(nullptr);
    EXPECT_NE(lv.Find(0, 0x7FFFFFFF), nullptr);
    EXPECT_EQ(lv.Find(0, 0), nullptr);
    EXPECT_NE(lv.FindStartingBefore(0, 0x7FFFFFFF), nullptr);
    EXPECT_FALSE(lv.ContainsName(-2));
    lv.Remove(0, 0x7FFFFFF0);
    EXPECT_EQ(lv.Find(0, 0x7FFFFFF0), nullptr);
}

// A name looked up by its text: entries without a name, or whose name index
// is no Utf8 entry (out of range, another kind), never match.
TEST(LocalVariables, ContainsNameByText)
{
    ConstantPool pool;
    pool.Add(nullptr);
    int count = static_cast<int>(pool.AddConstantUtf8(wxT("count")));
    int other = static_cast<int>(pool.AddConstantClass(pool.AddConstantUtf8(wxT("count"))));
    LocalVariables lv;
    lv.entries.Add(nullptr);
    lv.Add(new LocalVariable(0, 5, -1, -1, 0));
    lv.Add(new LocalVariable(0, 5, other, -1, 1));
    lv.Add(new LocalVariable(0, 5, 999, -1, 2));
    EXPECT_FALSE(lv.ContainsName(pool, wxT("count")));
    lv.Add(new LocalVariable(0, 5, count, -1, 3));
    EXPECT_TRUE(lv.ContainsName(pool, wxT("count")));
    EXPECT_FALSE(lv.ContainsName(pool, wxT("coun")));
}

// The lookups as plain scans from the last entry, the answers a long list's
// index must give too.
long ScanFind(const LocalVariables& lv, int slot, int pc, bool covering)
{
    for (unsigned int i = lv.entries.count; i-- > 0;) {
        const LocalVariable* e = lv.entries.items[i];
        if (e == nullptr || e->slot != slot || e->startPc > pc)
            continue;
        if (!covering || static_cast<long long>(pc) < static_cast<long long>(e->startPc) + e->length)
            return static_cast<long>(i);
    }
    return -1;
}

LocalVariable* At(const LocalVariables& lv, long position)
{
    return position < 0 ? nullptr : lv.entries.items[position];
}

// Every slot and pc of a small range asked many times over, so that the
// index is built, against the scans.
void ExpectLookupsAsScans(const LocalVariables& lv, const char* step)
{
    SCOPED_TRACE(step);
    for (int round = 0; round < 2; round++)
        for (int slot = -1; slot <= 9; slot++)
            for (int pc = -2; pc <= 42; pc++) {
                ASSERT_EQ(lv.Find(slot, pc), At(lv, ScanFind(lv, slot, pc, true))) << slot << " " << pc;
                ASSERT_EQ(lv.FindStartingBefore(slot, pc), At(lv, ScanFind(lv, slot, pc, false))) << slot << " " << pc;
            }
    EXPECT_EQ(lv.Find(1, INT_MAX), At(lv, ScanFind(lv, 1, INT_MAX, true)));
    EXPECT_EQ(lv.FindStartingBefore(1, INT_MAX), At(lv, ScanFind(lv, 1, INT_MAX, false)));
    EXPECT_EQ(lv.FindStartingBefore(1, INT_MIN), nullptr);
}

// Lists long enough to be indexed, sorted or not (the analysis moves starts
// down in place), with equal candidates, empty and negative ranges and null
// entries; then changed in each way the program changes them.
TEST(LocalVariables, LongListsAnswerAsTheScanFromTheEnd)
{
    std::mt19937 random(7);
    for (int trial = 0; trial < 20; trial++) {
        SCOPED_TRACE(trial);
        LocalVariables lv;
        std::vector<LocalVariable*> made;
        for (int k = 0; k < 200; k++) {
            int start = static_cast<int>(random() % 40);
            int length = static_cast<int>(random() % 12) - 2;
            LocalVariable* e = new LocalVariable(start, length, k, -1, static_cast<int>(random() % 6));
            lv.Add(e);
            made.push_back(e);
        }
        lv.entries.Insert(17, nullptr);
        ExpectLookupsAsScans(lv, "sorted");
        // Starts moved down and ranges widened in place, then reported.
        for (int k = 0; k < 30; k++) {
            LocalVariable* e = made[random() % made.size()];
            e->startPc -= static_cast<int>(random() % 10);
            e->length += static_cast<int>(random() % 10);
        }
        lv.Changed();
        ExpectLookupsAsScans(lv, "moved");
        // An entry appended past the order, as the temporaries are.
        lv.entries.Add(new LocalVariable(0, 50, 999, -1, 1));
        ExpectLookupsAsScans(lv, "appended");
        // Temporaries of their own slots, each above every other, put last
        // while the index is current; then one that is not above them.
        lv.Append(new LocalVariable(5, 20, 1001, -1, 7));
        ExpectLookupsAsScans(lv, "temporary");
        lv.Append(new LocalVariable(0, 42, 1002, -1, 9));
        lv.Append(new LocalVariable(8, 3, 1003, -1, 8));
        EXPECT_EQ(1003, lv.entries.items[lv.entries.count - 1]->nameIndex);
        ExpectLookupsAsScans(lv, "temporaries");
        for (int k = 0; k < 40; k++)
            lv.Remove(static_cast<int>(random() % 6), static_cast<int>(random() % 40));
        ExpectLookupsAsScans(lv, "removed");
        lv.Add(new LocalVariable(3, 4, 1000, -1, 2));
        ExpectLookupsAsScans(lv, "added");
    }
}

} // namespace
