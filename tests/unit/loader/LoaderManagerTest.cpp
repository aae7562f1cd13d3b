/*
 * Tests LoaderManager::GetLoader. It makes a DirectoryLoader for a folder and a JarLoader for a
 * .jar file, and keeps them keyed by the exact path text. It returns null for other paths without
 * caching anything. When a loader's constructor throws, the exception passes on to the caller and
 * nothing is cached.
 */
#include <gtest/gtest.h>

#include "LoaderTestUtil.h"
#include "support/loader/MemoryBaseLoader.h"
#include "core/loader/DirectoryLoader.h"
#include "core/loader/JarLoader.h"
#include "core/loader/LoaderManager.h"
#include "core/util/Exception.h"
#include "support/util/Outcome.h"

namespace {

TEST(LoaderManagerTest, MakesOneLoaderPerPathText)
{
    TempDir dir("manager-reuse");
    wxString jar = dir.path + wxT("/lib.jar");
    WriteZip(jar, {{"C.class", TinyClass::Bytes("C")}});
    LoaderManager manager;

    BaseLoader* directory = manager.GetLoader(dir.path);
    ASSERT_NE(nullptr, dynamic_cast<DirectoryLoader*>(directory));
    // A second request with the same text returns the same loader.
    EXPECT_EQ(directory, manager.GetLoader(dir.path));
    // The same folder with its separator is another text: another loader.
    BaseLoader* withSeparator = manager.GetLoader(dir.path + wxT("/"));
    EXPECT_NE(nullptr, withSeparator);
    EXPECT_NE(directory, withSeparator);

    BaseLoader* archive = manager.GetLoader(jar);
    ASSERT_NE(nullptr, dynamic_cast<JarLoader*>(archive));
    EXPECT_EQ(archive, manager.GetLoader(jar));
    // Three keys are cached: the folder, the folder with a separator, and the jar.
    EXPECT_EQ(3u, manager.loaders.count);
}

TEST(LoaderManagerTest, GivesNoLoaderForOtherPathsAndCachesNothing)
{
    TempDir dir("manager-none");
    std::string zipHead("PK\x03\x04....", 8);
    // lib.JAR gets null and no exception, unlike bad.jar in the last test, so the upper-case
    // suffix is not taken as an archive.
    wxString upper = dir.Write("lib.JAR", zipHead);
    wxString text = dir.Write("lib.txt", zipHead);
    // A path that embeds a NUL.
    wxString withNul = dir.path;
    withNul += wxT('\0');
    withNul += wxT("x.jar");
    LoaderManager manager;
    for (const wxString& path : {upper, text, dir.path + wxT("/missing"), dir.path + wxT("/missing.jar"), wxString(),
                                 withNul})
        EXPECT_EQ(nullptr, manager.GetLoader(path)) << path;
    EXPECT_EQ(0u, manager.loaders.count);
}

TEST(LoaderManagerTest, ALoaderThatCannotBeMadeLeavesNothingCached)
{
    TempDir dir("manager-throw");
    wxString bad = dir.Write("bad.jar", "not an archive");
    LoaderManager manager;
    // The second attempt throws again, which shows the failure was not cached.
    for (int attempt = 0; attempt < 2; attempt++) {
        EXPECT_EQ(ByPointer("LoaderException", "'" + std::string(bad.utf8_str()) + "' is not a valid JAR file."),
                  CaptureOutcome([&] { manager.GetLoader(bad); }));
        EXPECT_EQ(0u, manager.loaders.count);
    }
}

}  // namespace
