/*
 * Tests DirectoryLoader across several behaviours. Its constructor refuses paths that are not
 * directories and gives basePath one trailing separator. To find a class file, it first tries the
 * full package path and then drops leading folders. It accepts a candidate only when the class
 * name read from the file's head matches the name asked for. Results are cached per name,
 * including misses. Resources are only looked up at their full path. IsSafeInternalPath rejects
 * names that could reach outside the base, and such names are never opened.
 */
#include <memory>

#include <gtest/gtest.h>

#include "LoaderTestUtil.h"
#include "support/loader/MemoryBaseLoader.h"
#include "core/loader/DirectoryLoader.h"
#include "core/util/Exception.h"
#include "support/util/Outcome.h"

namespace {

TEST(DirectoryLoaderTest, RefusesWhatIsNotADirectory)
{
    TempDir dir("dir-refuse");
    wxString file = dir.Write("plain.txt", "x");
    // A plain file and a missing path give the same LoaderException, thrown by pointer.
    for (const wxString& path : {file, dir.path + wxT("/missing")}) {
        EXPECT_EQ(ByPointer("LoaderException", "'" + std::string(path.utf8_str()) + "' is not a directory."),
                  CaptureOutcome([&] { DirectoryLoader loader(path); }));
    }
}

TEST(DirectoryLoaderTest, AppendsTheSeparatorOnlyWhenMissing)
{
    TempDir dir("dir-separator");
    EXPECT_EQ(dir.path + wxT("/"), DirectoryLoader(dir.path).basePath);
    // A separator already present is not doubled.
    EXPECT_EQ(dir.path + wxT("/"), DirectoryLoader(dir.path + wxT("/")).basePath);
}

TEST(DirectoryLoaderTest, LoadsAClassWhereItsPackageSays)
{
    TempDir dir("dir-package");
    std::string bytes = TinyClass::Bytes("a/b/C");
    wxString file = dir.Write("a/b/C.class", bytes);
    DirectoryLoader loader(dir.path);
    EXPECT_EQ(file, loader.ResolveClassFile(wxT("a/b/C.class")));
    std::unique_ptr<wxInputStream> stream(loader.Load(wxT("a/b/C.class")));
    ASSERT_TRUE(stream);
    EXPECT_EQ(bytes, ReadAll(stream.get()));
    EXPECT_TRUE(loader.CanLoad(wxT("a/b/C.class")));
}

TEST(DirectoryLoaderTest, DropsLeadingFoldersButOnlyAcceptsTheDeclaredName)
{
    TempDir dir("dir-drop");
    // There is no a/b/C.class, so the file is found under b/ after dropping the folder "a".
    wxString inB = dir.Write("b/C.class", TinyClass::Bytes("a/b/C"));
    dir.Write("E.class", TinyClass::Bytes("x/y/E"));  // declares another name
    dir.Write("F.class", TinyClass::Bytes("a/b/F"));
    DirectoryLoader loader(dir.path);
    EXPECT_EQ(inB, loader.ResolveClassFile(wxT("a/b/C.class")));
    // E.class does exist after dropping folders, but its head declares x/y/E, so the lookup gives
    // the empty path.
    EXPECT_EQ(wxT(""), loader.ResolveClassFile(wxT("a/b/E.class")));
    // F.class sits at the base and is reached by dropping both folders.
    EXPECT_EQ(dir.path + wxT("/F.class"), loader.ResolveClassFile(wxT("a/b/F.class")));
    std::unique_ptr<wxInputStream> stream(loader.Load(wxT("a/b/E.class")));
    EXPECT_FALSE(stream);
    // A folder below the base by another name than the package is not found.
    dir.Write("other/G.class", TinyClass::Bytes("a/G"));
    // Only shorter tails of the package path are tried, so other/ is never searched.
    EXPECT_FALSE(loader.CanLoad(wxT("a/G.class")));
}

TEST(DirectoryLoaderTest, RemembersMissesAndHits)
{
    TempDir dir("dir-cache");
    DirectoryLoader loader(dir.path);
    // This miss is cached before the file is written.
    EXPECT_FALSE(loader.CanLoad(wxT("a/b/C.class")));
    dir.Write("a/b/C.class", TinyClass::Bytes("a/b/C"));
    // The miss stays, through Load and CanLoad alike.
    EXPECT_FALSE(loader.CanLoad(wxT("a/b/C.class")));
    std::unique_ptr<wxInputStream> stream(loader.Load(wxT("a/b/C.class")));
    EXPECT_FALSE(stream);
    // A fresh loader sees the file.
    DirectoryLoader fresh(dir.path);
    EXPECT_TRUE(fresh.CanLoad(wxT("a/b/C.class")));
    ASSERT_NE(nullptr, loader.cache.Find(wxT("a/b/C.class")));
    // A cached miss is stored as an empty path.
    EXPECT_EQ(wxT(""), loader.cache.Find(wxT("a/b/C.class"))->value);
}

TEST(DirectoryLoaderTest, ResourcesAreLookedForOnlyAtTheirFullPath)
{
    TempDir dir("dir-resource");
    wxString file = dir.Write("a/b/data.txt", "text");
    dir.Write("data2.txt", "text");
    DirectoryLoader loader(dir.path);
    EXPECT_EQ(file, loader.ResolveResource(wxT("a/b/data.txt")));
    EXPECT_TRUE(loader.CanLoad(wxT("a/b/data.txt")));
    // data2.txt at the base is not found as a/b/data2.txt, because resources get no folder
    // dropping.
    EXPECT_FALSE(loader.CanLoad(wxT("a/b/data2.txt")));
}

TEST(DirectoryLoaderTest, ADamagedCandidateEndsTheLookupWithItsException)
{
    TempDir dir("dir-damaged");
    // The magic is followed by only two version bytes, so reading the head fails. The IOException
    // leaves CanLoad instead of counting as a mismatch.
    dir.Write("C.class", std::string("\xCA\xFE\xBA\xBE\0\0", 6));
    DirectoryLoader loader(dir.path);
    EXPECT_THROW(loader.CanLoad(wxT("a/b/C.class")), IOException);
    // A file that is no class file at all is only a mismatch.
    dir.Write("D.class", "not a class");
    // A file without the class magic yields an empty name and is only a mismatch.
    EXPECT_FALSE(loader.CanLoad(wxT("a/b/D.class")));
}

TEST(DirectoryLoaderTest, NamesThatWouldLeaveTheBaseAreNotOpened)
{
    TempDir dir("dir-escape");
    dir.Write("inside/x/C.class", TinyClass::Bytes("x/C"));
    dir.Write("inside/C.class", TinyClass::Bytes("C"));
    // The base is inside/x, and inside/C.class exists, so "../C.class" would reach a real file if
    // it were opened.
    DirectoryLoader loader(dir.path + wxT("/inside/x"));
    const wchar_t* unsafe[] = {L"../C.class", L"a/../../C.class", L"./C.class", L"/C.class", L"a//C.class",
                               L"a\\C.class", L"a:C.class", L"", L"..", L"x/.."};
    for (const wchar_t* path : unsafe) {
        EXPECT_FALSE(DirectoryLoader::IsSafeInternalPath(path)) << path;
        EXPECT_FALSE(loader.CanLoad(path)) << path;
        std::unique_ptr<wxInputStream> stream(loader.Load(path));
        EXPECT_FALSE(stream) << path;
    }
    wxString withNul(wxT("C.class"));
    // A NUL is inserted after the 'C'.
    withNul.insert(1, 1, wxT('\0'));
    EXPECT_FALSE(DirectoryLoader::IsSafeInternalPath(withNul));
    // Dots are only refused as whole segments "." or ".."; names such as "..a", ".b" and "b..c"
    // pass.
    for (const wchar_t* path : {L"C.class", L"a/b/C$D.class", L"..a/C.class", L"a/.b/C.class", L"a/b..c.class"})
        EXPECT_TRUE(DirectoryLoader::IsSafeInternalPath(path)) << path;
}

}  // namespace
