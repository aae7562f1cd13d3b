// The statement reconstructors end to end: compiled fixtures through the
// native driver, compared with their expected texts. With javac -g and line
// numbers on, a conditional expression spread over lines keeps each part on
// its line, and an initialiser and a compound assignment sit on the line of
// their start; with ecj, the default elements it leaves out come back.
#include <string>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"
#include "support/util/ExpectedText.h"

namespace {

TEST(ReconstructorsFixture, ExpectedTexts)
{
    struct Case {
        const char* variant;
        const char* lineNumbers;
        const char* className;
        const char* expected;
    };
    const Case cases[] = {
        {"g", "on", "fx/recon/Spread", "reconstructors/expected/fx.recon.Spread.g.txt"},
        {"g", "off", "fx/recon/Defaults", "reconstructors/expected/fx.recon.Defaults.g.txt"},
        {"ecj", "off", "fx/recon/Defaults", "reconstructors/expected/fx.recon.Defaults.ecj.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string base = FixtureDirectory("reconstructors", c.variant);
        CommandRun run = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --line-numbers " + c.lineNumbers +
                                    " --metadata off '" + base + "' " + c.className + ".class 2>/dev/null");
        EXPECT_EQ(0, run.status);
        EXPECT_TRUE(MatchesExpectedText(c.expected, run.output));
    }
}

} // namespace
