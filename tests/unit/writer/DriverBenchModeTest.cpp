// The native driver's benchmark mode, which the benchmark's JVM side reads:
// one line "READ_NS FULL_NS TEXT PATH" per class asked, in order, TEXT 1 when
// the whole request gave text, and exit status 0 whatever the requests gave.
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

struct BenchLine {
    long long readNs;
    long long fullNs;
    int text;
    std::string path;
};

std::vector<BenchLine> ParseLines(const std::string& output)
{
    std::vector<BenchLine> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        BenchLine b{-1, -1, -1, ""};
        fields >> b.readNs >> b.fullNs >> b.text;
        fields.get();
        std::getline(fields, b.path);
        lines.push_back(b);
    }
    return lines;
}

struct BenchCase {
    const char* name;
    std::string base;
    std::vector<std::string> paths;
    std::vector<int> texts;
};

TEST(DriverBenchMode, OneLinePerClassInOrder)
{
    std::string fixtures = FixtureDirectory("writer", "g");
    const BenchCase cases[] = {
        {"classes of a directory", fixtures, {"fx/fields/Constants.class", "fx/kinds/Plain.class"}, {1, 1}},
        // A base that names nothing has no loader: the request is null.
        {"no such base", fixtures + "/missing", {"fx/fields/Constants.class"}, {0}},
        // A class the loader does not find still gives text (an empty class).
        {"no such class", fixtures, {"fx/Absent.class"}, {1}},
    };
    for (const BenchCase& c : cases) {
        std::string command = std::string(ZQ_BINARY_DIR) + "/zqdecompile --bench '" + c.base + "'";
        for (const std::string& path : c.paths)
            command += " '" + path + "'";
        CommandRun run = RunCommand(command + " 2>/dev/null");
        EXPECT_EQ(run.status, 0) << c.name;
        std::vector<BenchLine> lines = ParseLines(run.output);
        ASSERT_EQ(lines.size(), c.paths.size()) << c.name << ": " << run.output;
        for (size_t i = 0; i < lines.size(); i++) {
            EXPECT_GE(lines[i].readNs, 0) << c.name;
            EXPECT_GE(lines[i].fullNs, 0) << c.name;
            EXPECT_EQ(lines[i].text, c.texts[i]) << c.name << " " << c.paths[i];
            EXPECT_EQ(lines[i].path, c.paths[i]) << c.name;
        }
    }
}

TEST(DriverBenchMode, NeedsABaseAndAClass)
{
    CommandRun run = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --bench /tmp 2>/dev/null");
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 2) << run.status;
}

} // namespace
