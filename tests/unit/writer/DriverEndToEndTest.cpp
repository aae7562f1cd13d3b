// Whole requests through the native test driver (the export's request path
// without a JVM) over the compiled writer fixtures, compared with the expected
// texts of tests/fixtures/writer/expected (line numbers and metadata off).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"
#include "support/util/ExpectedText.h"

namespace {

CommandRun RunDriver(const std::string& driver, const std::string& arguments)
{
    return RunCommand(std::string(ZQ_BINARY_DIR) + "/" + driver + " " + arguments);
}

std::string WithCrLf(const std::string& text)
{
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

TEST(DriverEndToEnd, FixturesMatchTheirExpectedText)
{
    std::filesystem::path expectedDir = std::filesystem::path(ZQ_SOURCE_DIR) / "tests/fixtures/writer/expected";
    std::string base = FixtureDirectory("writer", "g");
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(expectedDir)) {
        std::string stem = entry.path().stem().string(); // fx.kinds.Plain
        std::string path = stem;
        for (char& c : path)
            if (c == '.')
                c = '/';
        std::string name = "writer/expected/" + entry.path().filename().string();
        std::string arguments = "--line-numbers off --metadata off '" + base + "' '" + path + ".class' 2>/dev/null";
        CommandRun mac = RunDriver("zqdecompile", arguments);
        EXPECT_EQ(mac.status, 0) << stem;
        EXPECT_TRUE(MatchesExpectedText(name, mac.output));
        CommandRun windows = RunDriver("zqdecompile_windows", arguments);
        EXPECT_EQ(windows.status, 0) << stem;
        EXPECT_EQ(windows.output, WithCrLf(ReadExpectedText(name))) << stem;
        cases++;
    }
    EXPECT_GE(cases, 8);
}

// Line numbers asked for, but the class has none to show (no statements
// yet): the text is the same.
TEST(DriverEndToEnd, LineNumbersWithoutLines)
{
    std::string base = FixtureDirectory("writer", "g");
    CommandRun run = RunDriver("zqdecompile", "--line-numbers on --metadata off '" + base + "' fx/fields/Constants.class");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, ReadExpectedText("writer/expected/fx.fields.Constants.txt"));
}

} // namespace
