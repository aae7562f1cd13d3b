// Conditions, else-if chains and if-else statements of a javac -g class, as
// the native driver writes them with line numbers: each statement sits on
// its source line, a condition spread over lines on the line of its first
// test.
#include <string>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"
#include "support/util/ExpectedText.h"

namespace {

TEST(ConditionsFixturesTest, StatementsSitOnTheirSourceLines)
{
    CommandRun run = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --line-numbers on --metadata off '" +
                                FixtureDirectory("conditions", "g") + "' ConditionLines.class 2>&1");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(MatchesExpectedText("structuring/expected/ConditionLines.txt", run.output));
}

} // namespace
