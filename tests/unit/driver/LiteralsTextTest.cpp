// Class literals through the whole request, on the jasmin fixture of both
// cached-lookup layouts: the lines the source shows for each literal, the
// cache fields and the lookup method left out, malformed lookups kept.
#include <string>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

std::string Decompiled(const std::string& variant, const std::string& path)
{
    CommandRun run = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --line-numbers off --metadata off '" +
                                FixtureDirectory("literals", variant) + "' '" + path + "' 2>/dev/null");
    EXPECT_EQ(run.status, 0) << path;
    return run.output;
}

TEST(LiteralsText, ClassLiteralLines)
{
    std::string text = Decompiled("jasmin", "DotA.class");
    // Each row: a line the text holds whole, or (with '!') a text it must not hold.
    const char* const rows[] = {
        "    return Object.class;\n",
        "    return new String[0].getClass();\n",
        "    return new int[0].getClass();\n",
        "    return new String[0][].getClass();\n",
        "    return Thread.class;\n",
        "    return same(Object.class, new int[0].getClass());\n",
        // Malformed names and a foreign lookup keep their calls.
        "class$(\"\")",
        "class$(\"[\")",
        "class$(\"[Lx\")",
        "class$(7)",
        "DotB.class$(\"java.lang.Object\")",
        // The caches the literals used and the lookup method are not written.
        "!class$java$lang$Object;",
        "!array$I;",
        "!array$$Ljava$lang$String;",
        "!static Class class$(String",
        "  static Class class$2;\n",
    };
    for (const char* row : rows) {
        std::string expected = row[0] == '!' ? std::string(row + 1) : std::string(row);
        bool found = text.find(expected) != std::string::npos;
        EXPECT_EQ(row[0] != '!', found) << row << "\n" << text;
    }
}

} // namespace
