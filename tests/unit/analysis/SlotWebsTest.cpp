// The variables of a slot: stores and loads grouped by what reaches what,
// on hand-assembled code. Each row lists, per access offset of slot 1, the
// web it gets (-1: unknown).
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/SlotWebs.h"
#include "core/classfile/Attribute.h"

namespace {

struct Row {
    const char* name;
    std::vector<unsigned char> code;
    // start, end, handler of each exception table entry.
    std::vector<std::vector<int>> handlers;
    std::vector<SlotWebs::Join> joins;
    // offset -> expected web of slot 1.
    std::vector<std::pair<int, int>> webs;
};

const Row rows[] = {
    // int i = 0; use i; i = 5; use i: the second store reads nothing of the
    // first, which is dead by then: two variables.
    {"straight reuse",
     {0x03, 0x3c, 0x1b, 0x57, 0x08, 0x3c, 0x1b, 0x57, 0xb1}, // iconst_0 istore_1 iload_1 pop iconst_5 istore_1 iload_1 pop return
     {},
     {},
     {{1, 0}, {2, 0}, {5, 1}, {6, 1}}},
    // The same, with the second store reading the first (x = x + 5): one.
    {"store that reads the slot",
     {0x03, 0x3c, 0x1b, 0x08, 0x60, 0x3c, 0x1b, 0x57, 0xb1}, // iconst_0 istore_1 iload_1 iconst_5 iadd istore_1 iload_1 pop return
     {},
     {{1, 5, 2}},
     {{1, 0}, {2, 0}, {5, 0}, {6, 0}}},
    // if (c) x = 1; else x = 2; use x: both stores reach the load.
    {"two branches, one load",
     {0x1a, 0x99, 0x00, 0x08, 0x04, 0x3c, 0xa7, 0x00, 0x05, 0x05, 0x3c, 0x1b, 0x57, 0xb1},
     // 0 iload_0 1 ifeq 9 4 iconst_1 5 istore_1 6 goto 11 9 iconst_2 10 istore_1 11 iload_1 12 pop 13 return
     {},
     {},
     {{5, 0}, {10, 0}, {11, 0}}},
    // Two sibling loops on slot 1 (for i ...; for i ...), each counting with
    // iinc and tested at the bottom: two variables.
    {"sibling loops",
     {0x03, 0x3c, 0xa7, 0x00, 0x06, 0x84, 0x01, 0x01, 0x1b, 0x1a, 0xa1, 0xff, 0xfb,
      0x03, 0x3c, 0xa7, 0x00, 0x06, 0x84, 0x01, 0x01, 0x1b, 0x1a, 0xa1, 0xff, 0xfb, 0xb1},
     // 0 iconst_0 1 istore_1 2 goto 8 5 iinc 1 1 8 iload_1 9 iload_0 10 if_icmplt 5
     // 13 iconst_0 14 istore_1 15 goto 21 18 iinc 1 1 21 iload_1 22 iload_0 23 if_icmplt 18 26 return
     {},
     {},
     {{1, 0}, {5, 0}, {8, 0}, {14, 1}, {18, 1}, {21, 1}}},
    // A store inside a try and a load in its handler: the value from before
    // the try and the one stored in it both reach the handler's load.
    {"value seen by a handler",
     {0x03, 0x3c, 0x04, 0x3c, 0xb1, 0x57, 0x1b, 0x57, 0xb1},
     // 0 iconst_0 1 istore_1 2 iconst_1 3 istore_1 4 return 5 pop 6 iload_1 7 pop 8 return
     {{2, 4, 5}},
     {},
     {{1, 0}, {3, 0}, {6, 0}}},
    // A store that no load reads is a variable of its own.
    {"dead store",
     {0x03, 0x3c, 0x04, 0x3c, 0x1b, 0x57, 0xb1},
     // 0 iconst_0 1 istore_1 (dead) 2 iconst_1 3 istore_1 4 iload_1 5 pop 6 return
     {},
     {},
     {{1, 0}, {3, 1}, {4, 1}}},
};

TEST(SlotWebs, GroupsTheAccessesOfASlot)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Array<unsigned char> code(static_cast<unsigned int>(row.code.size()));
        std::memcpy(code.items, row.code.data(), row.code.size());
        PtrArray<CodeException> handlers;
        handlers.SetSize(static_cast<unsigned int>(row.handlers.size()));
        for (size_t h = 0; h < row.handlers.size(); h++)
            handlers.items[h] = new CodeException(static_cast<int>(h), row.handlers[h][0], row.handlers[h][1],
                                                  row.handlers[h][2], 0);
        SlotWebs webs;
        ASSERT_TRUE(webs.Build(code, &handlers, 1, row.joins));
        for (const auto& expected : row.webs)
            EXPECT_EQ(expected.second, webs.WebAt(1, expected.first)) << "offset " << expected.first;
        // Slot 0 is a parameter: never grouped.
        EXPECT_EQ(-1, webs.WebAt(0, 0));
    }
}

// Code the analysis does not follow leaves every slot whole: a subroutine,
// a jump outside the code, a truncated instruction.
TEST(SlotWebs, UnwalkableCodeKnowsNoWeb)
{
    const std::vector<std::vector<unsigned char>> codes = {
        {0x03, 0x3c, 0xa8, 0x00, 0x04, 0xb1, 0x4d, 0xa9, 0x02}, // jsr / ret
        {0x03, 0x3c, 0xa7, 0x7f, 0x00},                          // goto far outside
        {0x03, 0x3c, 0xc4, 0x84, 0x00},                          // truncated wide iinc
    };
    for (const auto& bytes : codes) {
        Array<unsigned char> code(static_cast<unsigned int>(bytes.size()));
        std::memcpy(code.items, bytes.data(), bytes.size());
        SlotWebs webs;
        EXPECT_FALSE(webs.Build(code, nullptr, 1, {}));
        EXPECT_EQ(-1, webs.WebAt(1, 1));
    }
}

} // namespace
