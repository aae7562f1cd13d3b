// Whole requests through the native test driver (the export's request path
// without a JVM) over the compiled writer fixtures, compared with the expected
// texts of tests/fixtures/writer/expected (line numbers and metadata off).
#include <filesystem>
#include <sstream>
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

// Line numbers asked for, on a class without any numbered statement (its
// only statements, the constructor's, are cleaned away): no margin at all.
TEST(DriverEndToEnd, LineNumbersWithoutLines)
{
    std::string base = FixtureDirectory("writer", "g");
    CommandRun run = RunDriver("zqdecompile", "--line-numbers on --metadata off '" + base + "' fx/fields/Constants.class");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, ReadExpectedText("writer/expected/fx.fields.Constants.txt"));
}

// On a class with numbered statements every line gets the margin comment of
// one width, the statement lines their source line, and the text after the
// margin is the text without line numbers.
TEST(DriverEndToEnd, LineNumbersMarkTheStatementLines)
{
    std::string base = FixtureDirectory("writer", "g");
    CommandRun run = RunDriver("zqdecompile", "--line-numbers on --metadata off '" + base + "' fx/kinds/Color.class");
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.output);
    std::string line;
    std::string stripped;
    int numberedLines = 0;
    size_t width = run.output.find(" */ ");
    ASSERT_NE(width, std::string::npos);
    width += 4;
    while (std::getline(lines, line)) {
        ASSERT_GE(line.size(), width) << line;
        std::string margin = line.substr(0, width);
        ASSERT_EQ(margin.substr(0, 3), "/* ") << line;
        ASSERT_EQ(margin.substr(width - 4), " */ ") << line;
        if (margin.find_first_of("0123456789") != std::string::npos)
            numberedLines++;
        else
            EXPECT_EQ(margin.find_first_not_of(' ', 3), width - 3) << line;
        if (!stripped.empty())
            stripped += "\n";
        stripped += line.substr(width);
    }
    EXPECT_GE(numberedLines, 1);
    EXPECT_EQ(stripped, ReadExpectedText("writer/expected/fx.kinds.Color.txt"));
}

} // namespace
