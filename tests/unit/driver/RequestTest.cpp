#include <new>

#include <gtest/gtest.h>

#include "core/driver/DecompileRequest.h"
#include "core/loader/LoaderManager.h"
#include "core/util/Exception.h"
#include "intellij/Environment.h"
#include "support/loader/MemoryBaseLoader.h"

namespace {

// Both preferences are set to true, so the text ends in the metadata block that
// ReturnsTheTextOfTheLoader matches.
class OnEnvironment : public Environment {
public:
    OnEnvironment() : Environment(nullptr) {}
    bool GetPreferences(bool* showLineNumbers, bool* showMetadata) override
    {
        *showLineNumbers = true;
        *showMetadata = true;
        return true;
    }
};

// A loader whose every use throws what the test asks for.
class ThrowingLoader : public BaseLoader {
public:
    // Chooses what Load throws: 0 a LoaderException pointer made with new, 1 an IOException by
    // value, 2 std::bad_alloc, and any other value the int 42.
    int kind;
    explicit ThrowingLoader(int kind) : BaseLoader(wxT("throwing/")), kind(kind) {}

    wxInputStream* Load(const wxString&) override
    {
        switch (kind) {
        case 0:
            throw new LoaderException(wxT("pointer"));
        case 1:
            throw IOException(wxT("by value"));
        case 2:
            throw std::bad_alloc();
        default:
            throw 42;
        }
    }
    bool CanLoad(const wxString&) override { return false; }
};

TEST(RequestTest, CreatesTheManagerOnFirstUseAndReusesIt)
{
    OnEnvironment environment;
    LoaderManager* manager = nullptr;
    wxString text;
    EXPECT_FALSE(DecompileRequest(environment, manager, wxT("/no/such/base"), wxT("a/b/C.class"), text));
    ASSERT_NE(nullptr, manager);
    LoaderManager* first = manager;
    EXPECT_FALSE(DecompileRequest(environment, manager, wxT("/no/such/base"), wxT("a/b/C.class"), text));
    EXPECT_EQ(first, manager);
    // Neither failed request for the missing base left a loader registered.
    EXPECT_EQ(0u, manager->loaders.count);
    delete manager;
}

TEST(RequestTest, ReturnsTheTextOfTheLoader)
{
    OnEnvironment environment;
    LoaderManager* manager = new LoaderManager();
    MemoryBaseLoader* loader = new MemoryBaseLoader(wxT("mem/"));
    // Major version 52 is what the metadata reports as "Java Class Version: 8 (52.0)".
    loader->Add(wxT("a/b/C.class"), TinyClass::Bytes("a/b/C", 52, 0));
    manager->loaders.Put(wxT("mem"), loader);
    wxString text;
    ASSERT_TRUE(DecompileRequest(environment, manager, wxT("mem"), wxT("a/b/C.class"), text));
    EXPECT_TRUE(text.EndsWith(wxT(" * Java Class Version: 8 (52.0)\n * ZQ-Core Version:    0.6.1-SNAPSHOT\n */")));
    // Text that leaves the JVM keeps NUL and characters outside the BMP.
    wxString path = wxT("a/b/X.class");
    // Index 4 follows "a/b/", so the path becomes "a/b/", NUL, U+1F600, "X.class"; the qualified
    // name gets the same two characters after "a.b.".
    path.insert(4, 1, wxT('\0'));
    path.insert(5, 1, static_cast<wxChar>(0x1F600));
    ASSERT_TRUE(DecompileRequest(environment, manager, wxT("mem"), path, text));
    wxString name = wxT("a.b.X");
    name.insert(4, 1, wxT('\0'));
    name.insert(5, 1, static_cast<wxChar>(0x1F600));
    EXPECT_NE(wxString::npos, text.find(wxT(" * Qualified Name:     ") + name + wxT("\n")));
    delete manager;
}

TEST(RequestTest, NothingEscapesAndEveryExceptionIsReleased)
{
    OnEnvironment environment;
    LoaderManager* manager = new LoaderManager();
    // One base per kind, 0 to 3, so each throw in ThrowingLoader runs once; text starts as
    // "untouched" to show a failed request leaves it as it was.
    for (int kind = 0; kind < 4; kind++) {
        wxString base = wxString::Format(wxT("throwing%d"), kind);
        manager->loaders.Put(base, new ThrowingLoader(kind));
        wxString text = wxT("untouched");
        EXPECT_FALSE(DecompileRequest(environment, manager, base, wxT("C.class"), text)) << kind;
        EXPECT_EQ(wxT("untouched"), text);
    }
    delete manager;
}

TEST(RequestTest, MissingClassWithoutMetadataGivesAnEmptyDeclaration)
{
    // A class the loader does not hold is no failure: its class file stays
    // empty and the writer declares a class without a name (the metadata,
    // when on, says which class was asked for).
    class MetadataOff : public Environment {
    public:
        MetadataOff() : Environment(nullptr) {}
        bool GetPreferences(bool* showLineNumbers, bool* showMetadata) override
        {
            *showLineNumbers = false;
            *showMetadata = false;
            return true;
        }
    } environment;
    LoaderManager* manager = new LoaderManager();
    MemoryBaseLoader* loader = new MemoryBaseLoader();
    manager->loaders.Put(wxT("mem"), loader);
    wxString text;
    ASSERT_TRUE(DecompileRequest(environment, manager, wxT("mem"), wxT("C.class"), text));
    // With metadata off, the missing class yields only "class " with an empty name and an empty
    // body.
    EXPECT_EQ(wxT("class \n{\n}"), text);
    // The same request for a class it holds gives its text, no metadata.
    loader->Add(wxT("C.class"), TinyClass::Bytes("C", 52, 0));
    ASSERT_TRUE(DecompileRequest(environment, manager, wxT("mem"), wxT("C.class"), text));
    EXPECT_EQ(wxT("public class C\n{\n}"), text);
    delete manager;
}

}  // namespace
