// Whole requests through the native test driver (the export's request path
// without a JVM) over the compiled writer fixtures, compared with the expected
// texts of tests/fixtures/writer/expected (line numbers and metadata off).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

CommandRun RunDriver(const std::string& driver, const std::string& arguments)
{
    return RunCommand(std::string(ZQ_BINARY_DIR) + "/" + driver + " " + arguments);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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
        std::string expected = ReadFile(entry.path());
        std::string arguments = "--line-numbers off --metadata off '" + base + "' '" + path + ".class' 2>/dev/null";
        CommandRun mac = RunDriver("zqdecompile", arguments);
        EXPECT_EQ(mac.status, 0) << stem;
        EXPECT_EQ(mac.output, expected) << stem;
        CommandRun windows = RunDriver("zqdecompile_windows", arguments);
        EXPECT_EQ(windows.status, 0) << stem;
        EXPECT_EQ(windows.output, WithCrLf(expected)) << stem;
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
    std::string expected =
        ReadFile(std::filesystem::path(ZQ_SOURCE_DIR) / "tests/fixtures/writer/expected/fx.fields.Constants.txt");
    EXPECT_EQ(run.output, expected);
}

} // namespace
