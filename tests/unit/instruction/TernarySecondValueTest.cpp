// The builder's search for the second value of a conditional expression,
// on nested expressions as javac lays them out: an inner first value's goto
// goes straight to the outer end, so the search from an outer goto must stop
// at the inner one unless the inner expression is itself the second value.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/instruction/InstructionBuilder.h"
#include "core/util/Array.h"
#include "support/util/Outcome.h"

namespace {

Array<unsigned char>* Code(const std::vector<unsigned char>& bytes)
{
    Array<unsigned char>* code = new Array<unsigned char>(static_cast<unsigned int>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); i++)
        code->items[i] = bytes[i];
    return code;
}

TEST(TernarySecondValueTest, NestedExpressions)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> code;
        int from;
        int to;
        int expected;
    };
    const Case cases[] = {
        // 0 iload_1; 1 ifeq 17; 4 iload_2; 5 ifeq 12; 8 iload_3; 9 goto 19;
        // 12 iload 4; 14 goto 19; 17 iload 5; 19 istore 6; 21 return
        {"c ? (d ? x : y) : z, the inner goto: y",
         {27, 153, 0, 16, 28, 153, 0, 7, 29, 167, 0, 10, 21, 4, 167, 0, 5, 21, 5, 54, 6, 177}, 9, 19, 12},
        {"c ? (d ? x : y) : z, the outer goto: z",
         {27, 153, 0, 16, 28, 153, 0, 7, 29, 167, 0, 10, 21, 4, 167, 0, 5, 21, 5, 54, 6, 177}, 14, 19, 17},
        // 0 iload_1; 1 ifeq 8; 4 iload_2; 5 goto 19; 8 iload_3; 9 ifeq 17;
        // 12 iload 4; 14 goto 19; 17 iload 5; 19 istore 6; 21 return
        {"c ? x : (d ? y : z), the outer goto passes the inner one: z",
         {27, 153, 0, 7, 28, 167, 0, 14, 29, 153, 0, 8, 21, 4, 167, 0, 5, 21, 5, 54, 6, 177}, 5, 19, 17},
        {"c ? x : (d ? y : z), the inner goto: z",
         {27, 153, 0, 7, 28, 167, 0, 14, 29, 153, 0, 8, 21, 4, 167, 0, 5, 21, 5, 54, 6, 177}, 14, 19, 17},
        // 0 iload_1; 1 ifeq 8; 4 iload_2; 5 goto 17; 8 iload_2; 9 ifne 16;
        // 12 iconst_1; 13 goto 17; 16 iconst_0; 17 istore_3; 18 return
        {"c ? d : !d: the negation's constant",
         {27, 153, 0, 7, 28, 167, 0, 12, 28, 154, 0, 7, 4, 167, 0, 4, 3, 62, 177}, 5, 17, 16},
        // A goto to another place does not stop the search.
        {"a goto elsewhere", {167, 0, 9, 4, 167, 0, 4, 3, 3, 60, 177}, 0, 9, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Array<unsigned char>> code(Code(c.code));
        EXPECT_EQ(c.expected, InstructionBuilder::FindLastValueOffset(*code, c.from, c.to));
        CodeMap map(code->size);
        InstructionBuilder::MapValueOffsets(*code, map);
        EXPECT_EQ(c.expected, map.LastValueOffset(c.from, c.to));
    }
}

TEST(TernarySecondValueTest, TheSearchBudgetEndsInNoValue)
{
    std::unique_ptr<Array<unsigned char>> code(Code({167, 0, 5, 4, 4, 60, 177}));
    long long budget = 1;
    EXPECT_EQ(0, InstructionBuilder::FindLastValueOffset(*code, 0, 5, &budget));
    budget = 100;
    EXPECT_EQ(4, InstructionBuilder::FindLastValueOffset(*code, 0, 5, &budget));
    EXPECT_EQ(97, budget);
    // The code map spends one budget for the whole method.
    CodeMap map(code->size);
    InstructionBuilder::MapValueOffsets(*code, map);
    map.valueSearchBudget = 3;
    EXPECT_EQ(4, map.LastValueOffset(0, 5));
    EXPECT_EQ(0, map.LastValueOffset(0, 5));
}

} // namespace
