// Finally blocks as subroutines (ecj -1.4 and javac 1.4's layouts in
// jasmin) through the whole request path: every class comes out as text,
// and a class whose text has no listing and compiles again must print what
// the original prints (text that does not compile yet is the round-trip
// table's business; text that compiles and runs otherwise is wrong).
#include <filesystem>
#include <fstream>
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

std::string Run(const fs::path& classes, const std::string& name)
{
    CommandRun run = RunCommand(std::string(ZQ_JAVA) + " -Xshare:auto -XX:TieredStopAtLevel=1 -cp " +
                                Quoted(classes) + " " + name + " 2>&1");
    return std::to_string(run.status) + "\n" + run.output;
}

// Decompiles each top-level class of the folder; the ones without a
// listing that compile again run beside the originals.
void ExpectSourceRunsAlike(const std::string& topic, const std::string& variant, size_t expectedClasses)
{
    SCOPED_TRACE(topic + "/" + variant);
    fs::path base = FixtureDirectory(topic, variant);
    fs::path work = fs::path(ZQ_BINARY_DIR) / "tryfixtures" / topic;
    fs::remove_all(work);
    fs::create_directories(work);

    size_t seen = 0;
    for (const auto& entry : fs::directory_iterator(base)) {
        std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".class" || file.find('$') != std::string::npos)
            continue;
        seen++;
        std::string name = entry.path().stem().string();
        CommandRun decompiled = RunCommand(std::string(ZQ_BINARY_DIR) +
                                           "/zqdecompile --line-numbers off --metadata off " + Quoted(base) + " '" +
                                           file + "' 2>&1");
        ASSERT_EQ(decompiled.status, 0) << file;
        ASSERT_NE(decompiled.output.find("class " + name), std::string::npos) << decompiled.output;
        EXPECT_EQ(decompiled.output.find("Sanitizer"), std::string::npos) << decompiled.output;
        EXPECT_EQ(decompiled.output.find("runtime error"), std::string::npos) << decompiled.output;
        if (decompiled.output.find("// ERROR //") != std::string::npos)
            continue;

        fs::path sources = work / name / "src";
        fs::path classes = work / name / "classes";
        fs::create_directories(sources);
        fs::create_directories(classes);
        std::ofstream(sources / (name + ".java"), std::ios::binary) << decompiled.output;
        CommandRun compiled = RunCommand(std::string(ZQ_JAVAC) + " -nowarn -proc:none --release 8 -d " +
                                         Quoted(classes) + " " + Quoted(sources / (name + ".java")) + " 2>&1");
        if (compiled.status != 0)
            continue;
        EXPECT_EQ(Run(base, name), Run(classes, name)) << decompiled.output;
    }
    EXPECT_EQ(expectedClasses, seen);
}

TEST(TryFixtures, EcjSubroutinesComeOutAsTextThatRunsAlike)
{
    ExpectSourceRunsAlike("try_jsr", "ecj", 5u);
}

TEST(TryFixtures, JavacOneFourLayoutsComeOutAsTextThatRunsAlike)
{
    ExpectSourceRunsAlike("try_jasmin", "jasmin", 3u);
}

} // namespace
