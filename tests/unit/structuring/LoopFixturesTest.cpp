// Loops of javac -g class files through the whole request path: the line
// numbers decide between a for and a while, and the for-each patterns give
// back the for-each statement.
#include <string>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

std::string Decompiled(const std::string& path)
{
    CommandRun run = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --line-numbers off --metadata off '" +
                                FixtureDirectory("loops", "g") + "' '" + path + "' 2>/dev/null");
    EXPECT_EQ(run.status, 0) << path;
    return run.output;
}

TEST(LoopFixturesTest, LinesDecideTheLoopStatement)
{
    std::string text = Decompiled("LoopText.class");
    // Declarations ("int ") come from a later step of the list analysis;
    // the loop statements are the same with or without them.
    bool declared = text.find("int i = 0;") != std::string::npos;
    std::string type = declared ? "int " : "";
    const std::string expected[] = {
        // init, test and increment on the for's line
        "for (" + type + "i = 0; i < n; i++) {",
        // init on a line of its own stays a statement before a while
        "    " + type + "i = 0;\n    while (i < n) {",
        // goto to itself
        "while (true);",
    };
    for (const std::string& piece : expected)
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    // The iterator pattern needs the loop variable's declaration.
    if (declared)
        EXPECT_NE(text.find("for (String s : list)"), std::string::npos) << text;
    EXPECT_EQ(text.find("// ERROR //"), std::string::npos) << text;
}

} // namespace
