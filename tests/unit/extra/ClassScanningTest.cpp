// Reading class names without the class model, inner-class lists and the
// walk out to the outermost class file, over javac's classes, the JDK's own
// Object and hand-made hostile files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <wx/mstream.h>

#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/MemoryLoader.h"
#include "core/deserializer/DataReader.h"
#include "core/extra/ClassInfo.h"
#include "core/loader/ClassFileUtil.h"
#include "core/loader/DirectoryLoader.h"
#include "core/util/Exception.h"
#include "core/util/FileUtil.h"
#include "support/util/SmallStack.h"

namespace {

const wxString FIXTURES = wxT(ZQ_BINARY_DIR "/fixtures/extra/g");

// The outcome of reading a class head: "false", "name < super (flags)" or the
// exception's kind.
std::string ReadInfo(const std::vector<unsigned char>& bytes, bool seekable = true)
{
    MemoryLoader loader;
    // StreamsWithoutLengthAreReadWhole passes false here, so the same bytes are read once through
    // a seekable stream and once through one that is not.
    loader.seekable = seekable;
    loader.Put(wxT("X.class"), bytes);
    ClassInfo info;
    // Each of the three failure kinds becomes its own string, so a row can tell a short read apart
    // from a malformed pool, and both apart from a plain false.
    try {
        if (!ClassFileUtil::LoadClassInfo(&loader, wxT("X.class"), info))
            return "false";
    } catch (IOException&) {
        return "IOException";
    } catch (DeserializationException&) {
        return "DeserializationException";
    } catch (Exception* e) {
        // Exceptions of the Exception family are thrown as pointers; the catch owns this one and
        // deletes it, so no leak reaches the sanitizer.
        delete e;
        return "Exception*";
    }
    // A successful read records the loader it came from.
    EXPECT_EQ(&loader, info.loader);
    // For SetClass("p/Q", "p/R") this gives "p/Q < p/R (33)", where 33 is 0x21, the public and
    // super flags; a missing super leaves two spaces between "<" and "(".
    return (info.internalName + wxT(" < ") + info.superInternalName
            + wxString::Format(wxT(" (%u)"), info.accessFlags)).ToStdString();
}

// The compiled fixture gives the real name, super and flags, while a file the loader cannot find
// gives false rather than an exception.
TEST(ClassInfoTest, ReadsNameSuperAndFlagsOfCompiledClasses)
{
    DirectoryLoader loader(FIXTURES);
    ClassInfo info;
    ASSERT_TRUE(ClassFileUtil::LoadClassInfo(&loader, wxT("a/b/Outer$Inner$Deep.class"), info));
    EXPECT_EQ(wxT("a/b/Outer$Inner$Deep"), info.internalName);
    EXPECT_EQ(wxT("java/lang/Object"), info.superInternalName);
    EXPECT_EQ(0x21u, info.accessFlags);
    EXPECT_FALSE(ClassFileUtil::LoadClassInfo(&loader, wxT("a/b/Missing.class"), info));
}

// Object's super_class is 0, so the super name stays empty instead of the read failing.
TEST(ClassInfoTest, ObjectHasNoSuperName)
{
    DirectoryLoader loader(wxT(ZQ_BINARY_DIR "/fixtures/jdk-object/java.base"));
    ClassInfo info;
    ASSERT_TRUE(ClassFileUtil::LoadClassInfo(&loader, wxT("java/lang/Object.class"), info));
    EXPECT_EQ(wxT("java/lang/Object"), info.internalName);
    EXPECT_TRUE(info.superInternalName.empty());
}

TEST(ClassInfoTest, StreamsWithoutLengthAreReadWhole)
{
    ClassFileWriter writer;
    writer.SetClass("p/Q", "p/R");
    // The same bytes must give the same head whether or not the stream is seekable.
    EXPECT_EQ("p/Q < p/R (33)", ReadInfo(writer.Build(), false));
    EXPECT_EQ("p/Q < p/R (33)", ReadInfo(writer.Build(), true));
}

TEST(ClassInfoTest, NamesKeepModifiedUtf8)
{
    ClassFileWriter writer;
    // NUL as C0 80 and U+1F600 as a surrogate pair of three-byte sequences.
    unsigned int name = writer.Utf8(std::string("p/A\xC0\x80") + "\xED\xA0\xBD\xED\xB8\x80");
    // this_class points at the raw Utf8 entry built above, not at a text the writer would encode
    // itself.
    writer.thisClass = writer.ClassRef(name);
    writer.superClass = 0;
    MemoryLoader loader;
    loader.Put(wxT("X.class"), writer.Build());
    ClassInfo info;
    ASSERT_TRUE(ClassFileUtil::LoadClassInfo(&loader, wxT("X.class"), info));
    wxString expected = wxT("p/A");
    // The expected text holds a real NUL character, so the comparison also checks that the name is
    // not cut at it.
    expected += wxChar(0);
    // The expected text is built from standard four-byte UTF-8, so the check passes only if the
    // two surrogate sequences become that same character.
    expected += wxString::FromUTF8("\xF0\x9F\x98\x80");
    EXPECT_EQ(expected, info.internalName);
}

// this_class and super_class must name a Class whose name is a Utf8;
// anything else is no class head to read.
TEST(ClassInfoTest, HostileHeads)
{
    struct Row {
        const char* what;
        std::function<void(ClassFileWriter&)> change;
        std::string expected;
    };
    // Each change breaks one link of this_class or super_class, or the magic or pool around them;
    // only a missing super is still a readable head. A Long fills two pool slots, so the index
    // after it names no entry.
    std::vector<Row> rows = {
        {"this_class 0", [](ClassFileWriter& w) { w.thisClass = 0; }, "false"},
        {"this_class a Utf8", [](ClassFileWriter& w) { w.thisClass = w.Utf8("p/Q"); }, "false"},
        {"this_class past the pool", [](ClassFileWriter& w) { w.thisClass = 500; }, "false"},
        {"this_class a Long's second slot", [](ClassFileWriter& w) { w.thisClass = w.Long(7) + 1; }, "false"},
        {"this_class an Integer", [](ClassFileWriter& w) { w.thisClass = w.Integer(7); }, "false"},
        {"Class naming a Class", [](ClassFileWriter& w) { w.thisClass = w.ClassRef(w.superClass); }, "false"},
        {"Class naming past the pool", [](ClassFileWriter& w) { w.thisClass = w.ClassRef(900); }, "false"},
        {"super a String", [](ClassFileWriter& w) { w.superClass = w.String("x"); }, "false"},
        {"no super", [](ClassFileWriter& w) { w.superClass = 0; }, "p/Q <  (33)"},
        {"wrong magic", [](ClassFileWriter& w) { w.magic = 0xCAFEBABF; }, "false"},
        {"tag 15", [](ClassFileWriter& w) { w.RawEntry(Bytes{15, 1, 0, 1}); }, "DeserializationException"},
        {"tag 2", [](ClassFileWriter& w) { w.RawEntry(Bytes{2}); }, "DeserializationException"},
        {"pool count 0", [](ClassFileWriter& w) { w.poolCountOverride = 0; }, "false"},
    };
    // Each row starts from a fresh writer for p/Q extending p/R and applies only its own change.
    for (const Row& row : rows) {
        ClassFileWriter writer;
        writer.SetClass("p/Q", "p/R");
        row.change(writer);
        EXPECT_EQ(row.expected, ReadInfo(writer.Build())) << row.what;
    }
}

// A Utf8 entry whose length runs past the end of the file, and every
// prefix of a real class file: a short read, never a read past the buffer.
TEST(ClassInfoTest, ShortFilesThrowIOException)
{
    ClassFileWriter writer;
    writer.SetClass("p/Q", "p/R");
    // The Utf8 entry declares 60000 bytes but carries three, so the read reaches the end of the
    // file.
    writer.RawEntry(Bytes().U1(1).U2(60000).Raw("abc"));
    EXPECT_EQ("IOException", ReadInfo(writer.Build()));

    ClassFileWriter good;
    good.SetClass("p/Q", "p/R");
    good.methods.push_back(good.Member(1, "m", "()V"));
    std::vector<unsigned char> bytes = good.Build();
    // The range starts at 0, so the empty file is checked too: every prefix either yields the full
    // head or throws IOException, and never returns false.
    for (size_t n = 0; n < bytes.size(); n++) {
        // The cast gives the iterator arithmetic a signed offset.
        std::vector<unsigned char> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        std::string outcome = ReadInfo(prefix);
        // The head is complete once this and super class are read.
        if (outcome != "p/Q < p/R (33)")
            EXPECT_EQ("IOException", outcome) << n << " bytes";
    }
}

TEST(ClassInfoTest, Utf8DataIsCheckedAgainstItsBuffer)
{
    ClassFileWriter writer;
    writer.Utf8("abcdef");
    std::vector<unsigned char> bytes = writer.Build();
    // Reader placed after magic and versions.
    wxMemoryInputStream stream(bytes.data() + 8, bytes.size() - 8);
    // The reader is told exactly how many bytes follow the versions, so it cannot count on data
    // past the buffer.
    DataReader reader(&stream, static_cast<std::int64_t>(bytes.size() - 8));
    Array<unsigned int> slots;
    Array<unsigned char> tags;
    unsigned char small[4];
    // Four bytes cannot hold "abcdef" with its length in front, so the copy into the buffer must
    // fail instead of writing past it.
    EXPECT_THROW(ClassFileUtil::DeserializeClassAndLoadUtf8Data(reader, slots, tags, small, sizeof small),
                 IOException);
    // The slots no entry set hold the marker, not leftovers.
    for (unsigned int i = 0; i < slots.size; i++) {
        // Only Utf8 (tag 1) and Class (tag 7) entries are given slots; every other index must
        // still hold NO_SLOT after the failure.
        if (tags.items[i] != 1 && tags.items[i] != 7)
            EXPECT_EQ(ClassFileUtil::NO_SLOT, slots.items[i]) << i;
    }

    // The layout GetUtf8Text reads: a length in native byte order, then the bytes of the text.
    unsigned char buffer[8] = {0};
    unsigned short length = 6;
    std::memcpy(buffer, &length, sizeof length);
    std::memcpy(buffer + 2, "abcdef", 6);
    EXPECT_EQ(wxT("abcdef"), ClassFileUtil::GetUtf8Text(buffer, sizeof buffer, 0));
    // Whatever the byte order, at 1 the length comes from the length's second byte and 'a' and
    // exceeds the 5 bytes left; at 7 the length itself would need byte 8; 8 and 100 lie past the
    // buffer.
    for (size_t position : {size_t(1), size_t(7), size_t(8), size_t(100)}) {
        try {
            ClassFileUtil::GetUtf8Text(buffer, sizeof buffer, position);
            ADD_FAILURE() << position;
        } catch (OutOfBoundException* e) {
            delete e;
        }
    }
}

TEST(InnerClassNamesTest, ListsAndCaches)
{
    DirectoryLoader loader(FIXTURES);
    wxArrayString names;
    // Both inner classes of the fixture are listed, while a file that cannot be loaded gives
    // false.
    ASSERT_TRUE(ClassFileUtil::ReadInnerClassNames(&loader, wxT("a/b/Outer.class"), names));
    EXPECT_NE(wxNOT_FOUND, names.Index(wxT("a/b/Outer$Inner")));
    EXPECT_NE(wxNOT_FOUND, names.Index(wxT("a/b/Outer$Nested")));
    EXPECT_FALSE(ClassFileUtil::ReadInnerClassNames(&loader, wxT("a/b/None.class"), names));

    // The name match is exact: "Outer$inner" differs from "Outer$Inner" only in case and is not
    // found.
    EXPECT_TRUE(ClassFileUtil::DeclaresInnerClass(&loader, wxT("a/b/Outer.class"), wxT("a/b/Outer$Inner"), nullptr));
    EXPECT_FALSE(ClassFileUtil::DeclaresInnerClass(&loader, wxT("a/b/Outer.class"), wxT("a/b/Outer$inner"), nullptr));

    MemoryLoader memory;
    std::vector<unsigned char> bytes;
    {
        wxArrayString unused;
        ClassFileWriter writer;
        writer.SetClass("p/O");
        unsigned int inner = writer.Class("p/O$I");
        // An entry whose inner-class index names no Class is passed over.
        unsigned int notClass = writer.Utf8("p/O$J");
        // InnerClasses holds two entries of four u2 each (inner class, outer class, name, flags);
        // the second names a Utf8 and must be passed over.
        writer.attributes.push_back(writer.Attribute(
            "InnerClasses", Bytes().U2(2).U2(inner).U2(0).U2(0).U2(0).U2(notClass).U2(0).U2(0).U2(0)));
        bytes = writer.Build();
    }
    memory.Put(wxT("p/O.class"), bytes);
    // The cache keeps the parsed list per path, so later questions about p/O.class do not load it
    // again.
    FileUtil::InnerClassCache cache;
    EXPECT_TRUE(ClassFileUtil::DeclaresInnerClass(&memory, wxT("p/O.class"), wxT("p/O$I"), &cache));
    EXPECT_FALSE(ClassFileUtil::DeclaresInnerClass(&memory, wxT("p/O.class"), wxT("p/O$J"), &cache));
    // Two questions, one load: the second answer came from the cache.
    EXPECT_EQ(1, memory.loads[wxT("p/O.class")]);
    // A path the loader cannot supply gives false and leaves no cache entry behind.
    EXPECT_FALSE(ClassFileUtil::DeclaresInnerClass(&memory, wxT("p/None.class"), wxT("p/O$I"), &cache));
    EXPECT_EQ(nullptr, cache.Get(wxT("p/None.class")));
}

TEST(OuterClassFileTest, WalksOutToTheTopLevelClass)
{
    DirectoryLoader loader(FIXTURES);
    struct Row {
        const wxChar* path;
        const wxChar* outer;
        const wxChar* top;
    };
    const Row rows[] = {
        {wxT("a/b/Outer$Inner$Deep.class"), wxT("a/b/Outer$Inner.class"), wxT("a/b/Outer.class")},
        {wxT("a/b/Outer$Inner.class"), wxT("a/b/Outer.class"), wxT("a/b/Outer.class")},
        {wxT("a/b/Outer.class"), wxT(""), wxT("a/b/Outer.class")},
        // The '$' of the package folder is never used.
        {wxT("p$q/Top$In.class"), wxT("p$q/Top.class"), wxT("p$q/Top.class")},
        {wxT("p$q/Top.class"), wxT(""), wxT("p$q/Top.class")},
        {wxT("x.cla"), wxT(""), wxT("x.cla")},
    };
    FileUtil::InnerClassCache cache;
    for (const Row& row : rows) {
        // Each row runs once without a cache and once with the shared one, and both must give the
        // same paths.
        for (FileUtil::InnerClassCache* c : {static_cast<FileUtil::InnerClassCache*>(nullptr), &cache}) {
            EXPECT_EQ(wxString(row.outer), FileUtil::FindOuterClassFile(&loader, row.path, c)) << row.path;
            EXPECT_EQ(wxString(row.top), FileUtil::FindTopLevelClassFile(&loader, row.path, c)) << row.path;
        }
    }
    // Only the lower-case suffix is removed: ".CLASS" stays.
    EXPECT_EQ(wxT("a/b/C"), FileUtil::RemoveClassSuffix(wxT("a/b/C.class")));
    EXPECT_EQ(wxT("a/b/C.CLASS"), FileUtil::RemoveClassSuffix(wxT("a/b/C.CLASS")));
}

// Hands out, for every path X$a...$a.class, a class that lists X$a...$a$a
// as its inner class: a chain as deep as asked, made on demand.
class ChainLoader : public Loader {
public:
    // The deepest nesting, counted in '$' signs, that the loader still supplies.
    unsigned int depth;
    explicit ChainLoader(unsigned int depth) : depth(depth) {}

    bool CanLoad(const wxString& path) override
    {
        // Each '$' adds one level, so c/X.class is level 0; the class at the deepest level lists
        // an inner class the loader refuses.
        size_t levels = path.Freq(wxT('$'));
        return path.StartsWith(wxT("c/X")) && path.EndsWith(wxT(".class")) && levels <= depth;
    }
    wxInputStream* Load(const wxString& path) override
    {
        if (!CanLoad(path))
            return nullptr;
        // Drops the six characters of ".class" to get the internal name.
        std::string name = path.Left(path.length() - 6).ToStdString();
        ClassFileWriter writer;
        writer.SetClass(name);
        unsigned int inner = writer.Class(name + "$a");
        writer.attributes.push_back(writer.Attribute("InnerClasses", Bytes().U2(1).U2(inner).U2(0).U2(0).U2(0)));
        std::vector<unsigned char> bytes = writer.Build();
        // Each call builds new bytes and returns a new stream.
        return new ForwardOnlyInputStream(bytes);
    }
};

// A walk that spent a deep stack frame on every one of the 2000 levels could exhaust the small
// stack; the test needs the walk to reach the top within it.
TEST(OuterClassFileTest, DeepChainOnASmallStack)
{
    const unsigned int depth = 2000;
    ChainLoader loader(depth);
    std::string deepest = "c/X";
    for (unsigned int i = 0; i < depth; i++)
        deepest += "$a";
    wxString top;
    RunOnSmallStack([&]() { top = FileUtil::FindTopLevelClassFile(&loader, wxString(deepest + ".class"), nullptr); });
    // 2000 steps out from the deepest file must end at the class with no '$'.
    EXPECT_EQ(wxT("c/X.class"), top);
}

} // namespace
