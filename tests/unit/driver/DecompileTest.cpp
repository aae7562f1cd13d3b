#include <memory>
#include <new>

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include "core/driver/Decompile.h"
#include "core/driver/DecompileRequest.h"
#include "core/loader/LoaderManager.h"
#include "core/util/Exception.h"
#include "intellij/Environment.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Outcome.h"

namespace {

// Answers the preference request like a host whose values are fixed, or like
// one that cannot be reached.
class FixedEnvironment : public Environment {
public:
    // Whether the preference request succeeds; when false, the caller's values are left untouched.
    bool reachable;
    bool lineNumbers;
    bool metadata;
    int calls = 0;

    FixedEnvironment(bool reachable = true, bool lineNumbers = true, bool metadata = true)
        : Environment(nullptr), reachable(reachable), lineNumbers(lineNumbers), metadata(metadata)
    {
    }

    // Both flags must arrive set to true, the caller's defaults. That is why an unreachable host
    // leaves line numbers and metadata on.
    bool GetPreferences(bool* showLineNumbers, bool* showMetadata) override
    {
        calls++;
        EXPECT_TRUE(*showLineNumbers);
        EXPECT_TRUE(*showMetadata);
        if (!reachable)
            return false;
        *showLineNumbers = lineNumbers;
        *showMetadata = metadata;
        return true;
    }
};

// The version line appears only when a version is given. A missing class or an unknown version
// such as 44.0 passes an empty string and gets no such line.
wxString Metadata(const wxString& location, const wxString& name, const wxString& version)
{
    wxString text = wxT("\n\n/* Location:           ") + location + wxT("\n * Qualified Name:     ") + name;
    if (!version.empty())
        text += wxT("\n * Java Class Version: ") + version;
    return text + wxT("\n * ZQ-Core Version:    0.6.1-SNAPSHOT\n */");
}

// The buffer has one spare byte, but only length bytes are copied and converted, so no terminator
// is needed.
wxString DecompileToText(Environment& environment, BaseLoader& loader, const wxString& path)
{
    wxMemoryOutputStream out;
    Decompile(environment, &loader, &out, path);
    size_t length = static_cast<size_t>(out.GetLength());
    std::unique_ptr<char[]> bytes(new char[length + 1]);
    out.CopyTo(bytes.get(), length);
    return wxString(bytes.get(), wxConvUTF8, length);
}

// With "a/b/C.txt", the last six characters "/C.txt" are dropped, leaving "a/b", which becomes
// "a.b". "a/b.c" is shorter than six characters, so only its separators change.
TEST(DecompileTest, QualifiedNames)
{
    const wchar_t* cases[][2] = {
        {L"a/b/C.class", L"a.b.C"}, {L"a/b/C$D.class", L"a.b.C.D"}, {L"C.class", L"C"},
        // The last six characters go whatever they are; shorter paths are
        // kept whole.
        {L"a/b/C.txt", L"a.b"},     {L"a/b.c", L"a.b.c"},           {L"x$y.z", L"x.y.z"},
        {L".class", L""},           {L"", L""},
    };
    for (auto& c : cases)
        EXPECT_EQ(wxString(c[1]), InternalNameToQualifiedName(c[0])) << c[0];
}

// From major 49 the release number is major minus 44: 61 gives "17" and 65535 gives "65491". Below
// 49 the "1.x" form is used, and 44 or below gives an empty string.
TEST(DecompileTest, ClassVersions)
{
    struct Case {
        unsigned short major;
        unsigned short minor;
        const wchar_t* text;
    };
    const Case cases[] = {
        {52, 0, L"8 (52.0)"},   {50, 0, L"6 (50.0)"},    {49, 0, L"5 (49.0)"},     {48, 0, L"1.4 (48.0)"},
        {46, 0, L"1.2 (46.0)"}, {45, 3, L"1.1 (45.3)"},  {44, 0, L""},             {0, 0, L""},
        {61, 65535, L"17 (61.65535)"},                   {65535, 0, L"65491 (65535.0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxString(c.text), FormatClassVersion(c.major, c.minor)) << c.major << "." << c.minor;
}

TEST(DecompileTest, AFoundClassEndsWithTheMetadataComment)
{
    MemoryBaseLoader loader(wxT("base/"));
    loader.Add(wxT("a/b/C.class"), TinyClass::Bytes("a/b/C", 50, 0));
    FixedEnvironment environment;
    EXPECT_TRUE(DecompileToText(environment, loader, wxT("a/b/C.class"))
                    .EndsWith(Metadata(wxT("base/"), wxT("a.b.C"), wxT("6 (50.0)"))));
    EXPECT_EQ(1, environment.calls);
}

TEST(DecompileTest, AMissingClassIsNoErrorAndHasNoVersionLine)
{
    MemoryBaseLoader loader(wxT("base/"));
    FixedEnvironment environment;
    wxString text = DecompileToText(environment, loader, wxT("a/b/Missing.class"));
    EXPECT_TRUE(text.EndsWith(Metadata(wxT("base/"), wxT("a.b.Missing"), wxT("")))) << text;
    EXPECT_EQ(wxString::npos, text.find(wxT("Java Class Version")));
}

TEST(DecompileTest, TheHostDecidesOnTheMetadata)
{
    MemoryBaseLoader loader(wxT("base/"));
    loader.Add(wxT("C.class"), TinyClass::Bytes("C", 44, 0));
    FixedEnvironment off(true, true, false);
    EXPECT_EQ(wxString::npos, DecompileToText(off, loader, wxT("C.class")).find(wxT("/* Location:")));
    // A host that cannot answer leaves both preferences on.
    FixedEnvironment unreachable(false, false, false);
    EXPECT_TRUE(DecompileToText(unreachable, loader, wxT("C.class")).EndsWith(Metadata(wxT("base/"), wxT("C"), wxT(""))));
    // Turning line numbers off leaves the metadata comment in place.
    FixedEnvironment lineNumbersOff(true, false, true);
    EXPECT_TRUE(DecompileToText(lineNumbersOff, loader, wxT("C.class")).EndsWith(Metadata(wxT("base/"), wxT("C"), wxT(""))));
}

// loader.requests records every path asked for. a/C$E.class is never added, yet the request still
// ends with the metadata comment.
TEST(DecompileTest, InnerClassesAreReadThroughTheSameLoader)
{
    MemoryBaseLoader loader;
    loader.Add(wxT("a/C.class"), TinyClass::Bytes("a/C", 52, 0, {"a/C$D", "a/C$E"}));
    loader.Add(wxT("a/C$D.class"), TinyClass::Bytes("a/C$D", 52, 0, {"a/C$D"}));
    FixedEnvironment environment;
    EXPECT_TRUE(DecompileToText(environment, loader, wxT("a/C.class")).EndsWith(Metadata(wxT("memory/"), wxT("a.C"), wxT("8 (52.0)"))));
    bool askedD = false;
    for (const wxString& request : loader.requests)
        askedD = askedD || request == wxT("a/C$D.class");
    EXPECT_TRUE(askedD);
}

TEST(DecompileTest, SyntheticAndEnumClassesRunTheirOwnStages)
{
    MemoryBaseLoader loader;
    loader.Add(wxT("S.class"), TinyClass::Bytes("S", 52, 0, {}, 0x1000));
    // 0x4000 marks an enum; 0x0010 and 0x0020 are also set, but the expected text shows no
    // modifier for them.
    loader.Add(wxT("E.class"), TinyClass::Bytes("E", 52, 0, {}, 0x4000 | 0x0010 | 0x0020));
    FixedEnvironment environment;
    // The synthetic class takes the switch-map stage and the enum the stage
    // that collects its values; each is still written whole, under its own
    // keyword, with no modifier the flags do not show.
    EXPECT_EQ(wxT("class S\n{\n}") + Metadata(wxT("memory/"), wxT("S"), wxT("8 (52.0)")),
              DecompileToText(environment, loader, wxT("S.class")));
    EXPECT_EQ(wxT("enum E\n{\n}") + Metadata(wxT("memory/"), wxT("E"), wxT("8 (52.0)")),
              DecompileToText(environment, loader, wxT("E.class")));
}

// A class cut to 20 bytes throws IOException, and a wrong magic number throws with its own
// message.
TEST(DecompileTest, ReadFailuresTravelToTheCaller)
{
    MemoryBaseLoader loader;
    std::string bytes = TinyClass::Bytes("C");
    loader.Add(wxT("cut.class"), bytes.substr(0, 20));
    loader.Add(wxT("magic.class"), "not a class file");
    loader.Add(wxT("Outer.class"), TinyClass::Bytes("Outer", 52, 0, {"Outer$In"}));
    loader.Add(wxT("Outer$In.class"), bytes.substr(0, 12));
    FixedEnvironment environment;
    wxMemoryOutputStream out;
    EXPECT_THROW(Decompile(environment, &loader, &out, wxT("cut.class")), IOException);
    EXPECT_EQ("Invalid magic number.",
              CaptureOutcome([&] { Decompile(environment, &loader, &out, wxT("magic.class")); }).Thrown());
    // A failing inner class ends the whole request.
    EXPECT_THROW(Decompile(environment, &loader, &out, wxT("Outer.class")), IOException);
    // Every failure here is thrown before the host is asked for preferences, so the count stays at
    // zero.
    EXPECT_EQ(0, environment.calls);
}

}  // namespace
