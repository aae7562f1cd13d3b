// The decompiled text of the fixtures in tests/fixtures/writer/fx/recompile,
// written by the native test driver, must compile again with javac: imports
// and the names written for the classes they bring in have to agree (nested
// classes of other packages, classes hidden by member classes or by classes
// of the own package), and a class with methods written as bytecode listings
// keeps every brace out of the listings' comment lines.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

void ExpectDecompiledFixturesCompile(const char* variant)
{
    namespace fs = std::filesystem;
    {
        SCOPED_TRACE(variant);
        fs::path base = FixtureDirectory("writer", variant);
        fs::path work = fs::path(ZQ_BINARY_DIR) / "recompile" / variant;
        fs::remove_all(work);
        fs::create_directories(work / "classes");

        // One source file per top-level class.
        std::vector<fs::path> sources;
        for (const auto& entry : fs::recursive_directory_iterator(base / "fx/recompile")) {
            std::string file = entry.path().filename().string();
            if (!entry.is_regular_file() || entry.path().extension() != ".class" || file.find('$') != std::string::npos)
                continue;
            std::string relative = fs::relative(entry.path(), base).generic_string();
            CommandRun decompiled = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --line-numbers off --metadata off " +
                                        Quoted(base) + " '" + relative + "' 2>/dev/null");
            ASSERT_EQ(decompiled.status, 0) << relative;
            ASSERT_FALSE(decompiled.output.empty()) << relative;
            if (relative == "fx/recompile/Listing.class") {
                // Both of its failed methods, the anonymous class's too, are
                // listings.
                size_t markers = 0;
                for (size_t at = decompiled.output.find("// ERROR //"); at != std::string::npos;
                     at = decompiled.output.find("// ERROR //", at + 1))
                    markers++;
                EXPECT_EQ(markers, 2u) << decompiled.output.substr(0, 2000);
            }
            fs::path source = work / "src" / fs::path(relative).replace_extension(".java");
            fs::create_directories(source.parent_path());
            std::ofstream(source, std::ios::binary) << decompiled.output;
            sources.push_back(source);
        }
        ASSERT_GE(sources.size(), 8u);

        std::string command = std::string(ZQ_JAVAC) + " -nowarn -proc:none --release 8 -d " + Quoted(work / "classes");
        for (const fs::path& source : sources)
            command += " " + Quoted(source);
        CommandRun compiled = RunCommand(command + " 2>&1");
        EXPECT_EQ(compiled.status, 0) << compiled.output;
    }
}

TEST(Recompile, DecompiledFixturesCompile)
{
    ExpectDecompiledFixturesCompile("g");
}

// Without debug information the names come from the local-variable
// inference.
TEST(Recompile, DecompiledFixturesWithoutDebugInformationCompile)
{
    ExpectDecompiledFixturesCompile("nog");
}

} // namespace
