/*
 * Tests JarLoader. It indexes the file entries of a JAR or ZIP archive under their full names and
 * opens a new stream for each Load. It refuses files that are not archives with a LoaderException.
 * It reads what it can from a damaged archive, and it bounds the index reserve by the archive
 * size.
 */
#include <memory>

#include <gtest/gtest.h>

#include "LoaderTestUtil.h"
#include "support/loader/MemoryBaseLoader.h"
#include "core/loader/JarLoader.h"
#include "core/util/Exception.h"
#include "support/util/Outcome.h"

namespace {

TEST(JarLoaderTest, IndexesFileEntriesByTheirFullName)
{
    TempDir dir("jar-index");
    std::string c = TinyClass::Bytes("a/b/C");
    wxString jar = dir.path + wxT("/lib.jar");
    // Of the four entries, two are directories, so only C.class and the manifest are indexed.
    WriteZip(jar, {{"a/", ""}, {"a/b/", ""}, {"a/b/C.class", c}, {"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"}});
    JarLoader loader(jar);
    EXPECT_EQ(jar, loader.basePath);
    EXPECT_EQ(2u, loader.index.count);
    EXPECT_TRUE(loader.CanLoad(wxT("a/b/C.class")));
    // No folder dropping in archives, and directories are not entries.
    EXPECT_FALSE(loader.CanLoad(wxT("b/C.class")));
    EXPECT_FALSE(loader.CanLoad(wxT("a/b")));
    EXPECT_FALSE(loader.CanLoad(wxT("a/b/")));
    // A directory entry's name gives no stream.
    std::unique_ptr<wxInputStream> missing(loader.Load(wxT("a/b/")));
    EXPECT_FALSE(missing);

    // Every Load opens the archive afresh: two streams read independently.
    std::unique_ptr<wxInputStream> first(loader.Load(wxT("a/b/C.class")));
    std::unique_ptr<wxInputStream> second(loader.Load(wxT("a/b/C.class")));
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(c, ReadAll(first.get()));
    EXPECT_EQ(c, ReadAll(second.get()));
}

TEST(JarLoaderTest, AZipSuffixIsAnArchiveToo)
{
    TempDir dir("jar-zip");
    wxString zip = dir.path + wxT("/lib.zip");
    WriteZip(zip, {{"C.class", TinyClass::Bytes("C")}});
    JarLoader loader(zip);
    EXPECT_TRUE(loader.CanLoad(wxT("C.class")));
}

TEST(JarLoaderTest, RefusesFilesThatAreNoArchive)
{
    TempDir dir("jar-refuse");
    wxString bad = dir.Write("bad.jar", "this is no zip");
    wxString missing = dir.path + wxT("/missing.zip");
    // The zip magic with a .txt suffix is still refused.
    wxString text = dir.Write("lib.txt", std::string("PK\x03\x04....", 8));
    for (const wxString& path : {bad, missing, text}) {
        EXPECT_EQ(ByPointer("LoaderException", "'" + std::string(path.utf8_str()) + "' is not a valid JAR file."),
                  CaptureOutcome([&] { JarLoader loader(path); }));
    }
}

TEST(JarLoaderTest, ADamagedArchiveIndexesWhatItCanRead)
{
    TempDir dir("jar-damaged");
    // The zip magic and a local header of zeros, no central directory.
    std::string head = std::string("PK\x03\x04", 4) + std::string(40, '\0');
    wxString cut = dir.Write("cut.jar", head);
    JarLoader loader(cut);
    // Construction succeeds, but nothing is indexed.
    EXPECT_FALSE(loader.CanLoad(wxT("A.class")));
}

TEST(JarLoaderTest, TheIndexReserveIsBoundedByTheArchiveSize)
{
    struct Case {
        long long declared;
        long long length;
        unsigned int reserve;
    };
    // A negative or zero declared count reserves nothing. A small count of 3 in a 1000-byte
    // archive is kept. Large counts are cut down by the length: 65535 entries in 300 bytes reserve
    // 11. An unknown length of -1 still allows 1.
    const Case cases[] = {
        {-1, 1000, 0}, {0, 1000, 0}, {3, 1000, 3}, {65535, 300, 11}, {2147483647LL, 3000, 101}, {5, -1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.reserve, JarLoader::EntryReserve(c.declared, c.length)) << c.declared << " " << c.length;
}

}  // namespace
