/*
 * Tests FileUtil::CheckJarFile and CheckZipFile. The expected codes are 0 when the suffix matches
 * in any case and the file starts with the zip magic. They are 254 when the suffix matches but the
 * content is wrong, short or empty. They are 255 for another suffix, a missing path or a
 * directory.
 */
#include <gtest/gtest.h>

#include "LoaderTestUtil.h"
#include "core/util/FileUtil.h"

namespace {

// The length is given, so the whole literal, 23 bytes from the magic on, becomes the file content.
const std::string kZipHead("PK\x03\x04 rest of an archive", 23);

struct FileKindCase {
    const char* name;      // file written in the folder; null: nothing written
    const char* asked;     // path asked, relative to the folder
    std::string content;
    // Expected return codes of CheckJarFile and CheckZipFile.
    unsigned char jar;
    unsigned char zip;
};

TEST(FileUtilTest, ChecksSuffixExistenceAndMagic)
{
    TempDir dir("fileutil");
    // A directory whose name carries the jar suffix.
    dir.MakeDir("folder.jar");
    const FileKindCase cases[] = {
        {"a.jar", "a.jar", kZipHead, 0, 255},
        {"a.zip", "a.zip", kZipHead, 255, 0},
        // The suffix is compared in lower case.
        {"B.JAR", "B.JAR", kZipHead, 0, 255},
        {"c.Zip", "c.Zip", kZipHead, 255, 0},
        {"bad.jar", "bad.jar", "xxxxxxxx", 254, 255},
        {"short.jar", "short.jar", "PK\x03", 254, 255},
        {"empty.zip", "empty.zip", "", 255, 254},
        {"text.txt", "text.txt", kZipHead, 255, 255},
        {nullptr, "missing.jar", "", 255, 255},
        {nullptr, "folder.jar", "", 255, 255},
    };
    for (const FileKindCase& c : cases) {
        if (c.name != nullptr)
            dir.Write(c.name, c.content);
        wxString path = dir.path + wxT("/") + wxString::FromUTF8(c.asked);
        EXPECT_EQ(c.jar, FileUtil::CheckJarFile(path)) << c.asked;
        EXPECT_EQ(c.zip, FileUtil::CheckZipFile(path)) << c.asked;
    }
}

}  // namespace
