// The switch programs of tests/roundtrip/programs, compiled by javac and
// ecj, through the native driver: enum switches named by their constants,
// and the String switches that stay int switches or fail their method.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

std::string Decompiled(const fs::path& base, const std::string& path)
{
    CommandRun run = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --line-numbers off --metadata off " +
                                Quoted(base) + " '" + path + "' 2>/dev/null");
    EXPECT_EQ(run.status, 0) << path;
    return run.output;
}

// The text from the line that holds `header` to the end of that method.
std::string MethodText(const std::string& text, const std::string& header)
{
    size_t start = text.find(header);
    if (start == std::string::npos)
        return "(no " + header + ")";
    start = text.rfind('\n', start) + 1;
    size_t end = text.find("\n  }", start);
    size_t error = text.find("// ERROR //", start + 1);
    if (error != std::string::npos && error < end)
        end = error;
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(SwitchesFixturesTest, EnumSwitchesNameTheirCasesByTheConstants)
{
    for (const char* variant : {"g", "ecj"}) {
        SCOPED_TRACE(variant);
        std::string text = Decompiled(FixtureDirectory("switches", variant), "EnumSwitches.class");
        EXPECT_EQ(text.find("// ERROR //"), std::string::npos) << text;
        EXPECT_NE(MethodText(text, "static int one(").find("    case RED:\n      return 1;\n    }"),
                  std::string::npos)
            << text;
        // ecj numbers the constants in declaration order but fills its table
        // in the order of their names: the labels still follow the source.
        EXPECT_NE(MethodText(text, "static int many(")
                      .find("    case RED:\n      return 10;\n    case GREEN:\n    case BLUE:\n      return 20;\n"
                            "    case YELLOW:\n      return 30;\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(MethodText(text, "int onField(").find("switch (this.field) {\n    case RED:"), std::string::npos)
            << text;
        EXPECT_NE(MethodText(text, "static int onCall(").find(")) {\n    case YELLOW:\n      return 4;\n    case RED:"),
                  std::string::npos)
            << text;
        // Two enum types, the second one a class of its own.
        std::string twoTypes = MethodText(text, "static int twoTypes(");
        EXPECT_NE(twoTypes.find("    case GREEN:\n"), std::string::npos) << text;
        EXPECT_NE(twoTypes.find("    case LIGHT:\n"), std::string::npos) << text;
        EXPECT_NE(twoTypes.find("    case DARK:\n"), std::string::npos) << text;
        // The nested class switches through its outer class's map (javac)
        // or a table method of its own (ecj).
        EXPECT_NE(MethodText(text, "int shade(").find("      case DARK:\n        return 7;\n      case LIGHT:\n"),
                  std::string::npos)
            << text;
    }
}

TEST(SwitchesFixturesTest, EcjStringSwitchesAreRebuiltFromTheirEqualsChains)
{
    std::string text = Decompiled(FixtureDirectory("switches", "ecj"), "StringSwitches.class");
    // ecj's equals tests jump straight into the case bodies: each String
    // becomes a case label of a switch on the String, in the bodies' order.
    EXPECT_EQ(text.find("// ERROR //"), std::string::npos) << text;
    struct Expected {
        const char* header;
        std::vector<const char*> labels;
    };
    const Expected methods[] = {
        {"static int colliding(", {"case \"Aa\":", "case \"BB\":", "case \"C#\":"}},
        {"static int fallThrough(", {"case \"one\":", "case \"two\":", "case \"three\":", "default:"}},
        {"static int middleDefault(", {"case \"x\":", "default:", "case \"y\":", "case \"z\":"}},
        {"static int noDefault(", {"case \"\":", "case \"Aa\":", "case \"BB\":"}},
        {"static int many(", {"case \"k0\":", "case \"k7\":"}},
    };
    for (const Expected& method : methods) {
        std::string body = MethodText(text, method.header);
        EXPECT_EQ(body.find("hashCode()"), std::string::npos) << method.header << "\n" << body;
        size_t at = body.find("switch (");
        ASSERT_NE(at, std::string::npos) << method.header << "\n" << body;
        for (const char* label : method.labels) {
            size_t next = body.find(label, at);
            ASSERT_NE(next, std::string::npos) << method.header << ": " << label << "\n" << body;
            at = next;
        }
    }
}

TEST(SwitchesFixturesTest, StringSwitchesOfVersion50StayTwoIntSwitches)
{
    fs::path work = fs::path(ZQ_BINARY_DIR) / "switches-version50";
    fs::remove_all(work);
    fs::create_directories(work);
    fs::path original = fs::path(FixtureDirectory("switches", "g")) / "StringSwitches.class";
    std::ifstream in(original, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    bytes[6] = 0;
    bytes[7] = 50;
    std::ofstream(work / "StringSwitches.class", std::ios::binary).write(bytes.data(),
                                                                         static_cast<std::streamsize>(bytes.size()));

    std::string text = Decompiled(work, "StringSwitches.class");
    std::string colliding = MethodText(text, "static int colliding(");
    EXPECT_NE(colliding.find("switch (str.hashCode()) {"), std::string::npos) << text;
    EXPECT_NE(colliding.find("switch (i) {\n    case 0:\n      return 1;\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("case \""), std::string::npos) << text;
}

} // namespace
