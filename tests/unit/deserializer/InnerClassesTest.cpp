// Loading a class with its inner classes through a loader: which entries of
// the InnerClasses attribute are loaded, where, and what stops the request.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/MemoryLoader.h"
#include "support/util/Outcome.h"

namespace {

// The outcome that every successful load below is compared against.
const Outcome NONE{"none", "", false};

// A class file of the given name whose InnerClasses attribute lists the
// given names, each with its flags.
Bytes ClassListing(const std::string& name, const std::vector<std::string>& inners, unsigned int flags = 0x0008,
                   const std::string& superName = "java/lang/Object")
{
    // Every entry names this class as its outer class. The tests below show placement that does
    // not follow that field: a/B$C$D listed by a/B still ends up under a/B$C.
    ClassFileWriter w;
    w.SetClass(name, superName);
    Bytes body;
    // The attribute body starts with the entry count.
    body.U2(static_cast<unsigned int>(inners.size()));
    for (const std::string& inner : inners)
        body.U2(w.Class(inner)).U2(w.thisClass).U2(0).U2(flags);
    // With an empty list no InnerClasses attribute is written at all.
    if (!inners.empty())
        w.attributes.push_back(w.Attribute("InnerClasses", body));
    return w.Build();
}

// Returns the internal names of the direct inner classes in load order.
std::vector<std::string> Names(const ClassFile& cf)
{
    std::vector<std::string> names;
    for (unsigned int i = 0; i < cf.innerClassFiles.count; i++)
        names.push_back(std::string(cf.innerClassFiles.items[i]->thisClassName.utf8_str()));
    return names;
}

// Runs Deserialize and returns what it raised as an Outcome.
Outcome Load(MemoryLoader& loader, const wxString& path, ClassFile& cf)
{
    return CaptureOutcome([&] { ClassFileDeserializer::Deserialize(&loader, path, &cf); });
}

TEST(InnerClasses, NestedClassIsLoadedByItsOwnOuterClass)
{
    MemoryLoader loader;
    loader.Put(wxT("a/B.class"), ClassListing("a/B", {"a/B", "a/B$C", "a/B$C$D", "x/Other"}));
    loader.Put(wxT("a/B$C.class"), ClassListing("a/B$C", {"a/B", "a/B$C", "a/B$C$D"}));
    loader.Put(wxT("a/B$C$D.class"), ClassListing("a/B$C$D", {}));
    ClassFile cf;
    ASSERT_EQ(Load(loader, wxT("a/B.class"), cf), NONE);
    // Only a/B$C is a direct inner class of a/B. The self entry is skipped, a/B$C$D goes under
    // a/B$C, and x/Other is never requested.
    EXPECT_EQ(Names(cf), std::vector<std::string>{"a/B$C"});
    ClassFile* c = cf.innerClassFiles.items[0];
    EXPECT_EQ(c->outerClass, &cf);
    EXPECT_EQ(c->accessFlags, 0x0008);
    EXPECT_EQ(Names(*c), std::vector<std::string>{"a/B$C$D"});
    EXPECT_EQ(c->innerClassFiles.items[0]->outerClass, c);
    // D is loaded once even though both a/B and a/B$C list it.
    EXPECT_EQ(loader.loads[wxT("a/B$C$D.class")], 1);
    EXPECT_EQ(loader.loads.count(wxT("x/Other.class")), 0u);
    EXPECT_EQ(loader.loads.count(wxT("a/B.class$")), 0u);
}

TEST(InnerClasses, MissingIntermediateClassLeavesTheNestedOneToTheTopClass)
{
    MemoryLoader loader;
    loader.Put(wxT("a/B.class"), ClassListing("a/B", {"a/B$C", "a/B$C$D"}));
    loader.Put(wxT("a/B$C$D.class"), ClassListing("a/B$C$D", {}));
    ClassFile cf;
    ASSERT_EQ(Load(loader, wxT("a/B.class"), cf), NONE);
    // With a/B$C missing, a/B$C$D is attached to a/B, and the missing file was requested exactly
    // once.
    EXPECT_EQ(Names(cf), std::vector<std::string>{"a/B$C$D"});
    EXPECT_EQ(loader.loads[wxT("a/B$C.class")], 1);
    EXPECT_EQ(loader.probes[wxT("a/B$C.class")], 1);
}

TEST(InnerClasses, MissingRequestedClassStaysEmpty)
{
    MemoryLoader loader;
    ClassFile cf;
    // An empty loader raises nothing and leaves cf with no pool and no inner classes.
    ASSERT_EQ(Load(loader, wxT("a/B.class"), cf), NONE);
    EXPECT_EQ(cf.thisClassIndex, 0);
    EXPECT_EQ(cf.constants.constants.count, 0u);
    EXPECT_EQ(cf.innerClassFiles.count, 0u);
}

TEST(InnerClasses, AnonymousInnerClassGetsItsDisplaySuperType)
{
    MemoryLoader loader;
    loader.Put(wxT("a/B.class"), ClassListing("a/B", {"a/B$1", "a/B$2"}));
    loader.Put(wxT("a/B$1.class"), ClassListing("a/B$1", {}, 0, "a/Base"));
    {
        ClassFileWriter w;
        w.SetClass("a/B$2");
        w.interfaces.push_back(w.Class("java/lang/Runnable"));
        w.interfaces.push_back(w.Class("java/io/Serializable"));
        loader.Put(wxT("a/B$2.class"), w.Build());
    }
    ClassFile cf;
    ASSERT_EQ(Load(loader, wxT("a/B.class"), cf), NONE);
    ASSERT_EQ(cf.innerClassFiles.count, 2u);
    // $1 shows its superclass a/Base. $2 declares interfaces and shows the first one, Runnable.
    // The top-level class gets an empty display type.
    EXPECT_EQ(cf.innerClassFiles.items[0]->displaySuperType, wxT("a/Base"));
    EXPECT_EQ(cf.innerClassFiles.items[1]->displaySuperType, wxT("java/lang/Runnable"));
    EXPECT_EQ(cf.innerClassFiles.items[1]->GetSimpleClassName(), wxT("2"));
    EXPECT_EQ(cf.displaySuperType, wxT(""));
}

TEST(InnerClasses, UnsafeNamesAreNeverHandedToTheLoader)
{
    // Each name contains a ".." segment, an empty or "." segment, a backslash or a colon.
    std::vector<std::string> unsafe = {"a/B$x/../../etc/passwd", "a/B$x//y", "a/B$x/./y", "a/B$x\\y", "a/B$c:x",
                                       "a/B$x/.."};
    MemoryLoader loader;
    loader.Put(wxT("a/B.class"), ClassListing("a/B", unsafe));
    ClassFile cf;
    ASSERT_EQ(Load(loader, wxT("a/B.class"), cf), NONE);
    // The single load is a/B itself. No inner name reaches the loader, not even as a probe.
    EXPECT_EQ(loader.loads.size(), 1u);
    EXPECT_EQ(loader.probes.size(), 0u);
    EXPECT_EQ(cf.innerClassFiles.count, 0u);
}

TEST(InnerClasses, SafeNameTable)
{
    struct Row {
        const char* name;
        bool safe;
    } rows[] = {{"a/B$C", true},       {"B", true},          {"a/b/C$1", true},   {"a/..b/C", true},
                {"", false},           {"/a", false},        {"a/", false},       {"a//b", false},
                {"./a", false},        {"a/../b", false},    {"..", false},       {"a\\b", false},
                {"C:/a", false},       {"a/.", false}};
    // "a/..b/C" passes because ".." is rejected only as a whole segment, as "a/../b" and ".."
    // show.
    for (const Row& row : rows)
        EXPECT_EQ(ClassFileDeserializer::IsSafeInternalName(wxString::FromUTF8(row.name)), row.safe) << row.name;
    wxString withNul(wxT("a/B"));
    withNul += wxChar(0);
    withNul += wxT("x");
    // An embedded NUL makes the name fail.
    EXPECT_FALSE(ClassFileDeserializer::IsSafeInternalName(withNul));
}

TEST(InnerClasses, NameListedTwiceIsLoadedOnce)
{
    MemoryLoader loader;
    loader.Put(wxT("a/B.class"), ClassListing("a/B", {"a/B$C", "a/B$C", "a/B$C"}));
    loader.Put(wxT("a/B$C.class"), ClassListing("a/B$C", {}));
    ClassFile cf;
    ASSERT_EQ(Load(loader, wxT("a/B.class"), cf), NONE);
    EXPECT_EQ(Names(cf), std::vector<std::string>{"a/B$C"});
    // Repeated entries are loaded only once.
    EXPECT_EQ(loader.loads[wxT("a/B$C.class")], 1);
}

TEST(InnerClasses, EntryNamingSomethingElseThanAClassIsSkipped)
{
    MemoryLoader loader;
    ClassFileWriter w;
    w.SetClass("a/B");
    unsigned int text = w.Utf8("a/B$C");
    // The count 2 is followed by eight u2 values. Entry 1 is text,0,0,0, whose inner index points
    // at a Utf8; entry 2 is all zero. Neither names a Class, so nothing is loaded.
    w.attributes.push_back(w.Attribute("InnerClasses", Bytes().U2(2).U2(text).U2(0).U2(0).U2(0).U2(0).U2(0).U2(0).U2(0)));
    loader.Put(wxT("a/B.class"), w.Build());
    loader.Put(wxT("a/B$C.class"), ClassListing("a/B$C", {}));
    ClassFile cf;
    ASSERT_EQ(Load(loader, wxT("a/B.class"), cf), NONE);
    EXPECT_EQ(cf.innerClassFiles.count, 0u);
}

TEST(InnerClasses, EntryIndexPastThePoolEndsTheRequest)
{
    MemoryLoader loader;
    ClassFileWriter w;
    w.SetClass("a/B");
    // One entry whose inner index, 65000, lies beyond the small pool. The whole load fails instead
    // of skipping the entry.
    w.attributes.push_back(w.Attribute("InnerClasses", Bytes().U2(1).U2(65000).U2(0).U2(0).U2(0)));
    loader.Put(wxT("a/B.class"), w.Build());
    ClassFile cf;
    EXPECT_EQ(Load(loader, wxT("a/B.class"), cf), ByPointer("OutOfBoundException", "Index out of bounds"));
}

TEST(InnerClasses, BrokenInnerClassEndsTheRequest)
{
    MemoryLoader loader;
    loader.Put(wxT("a/B.class"), ClassListing("a/B", {"a/B$C"}));
    Bytes broken = ClassListing("a/B$C", {});
    // Zeroing the first byte breaks the magic number. The inner class's failure fails the outer
    // load, and no inner classes are attached.
    broken[0] = 0;
    loader.Put(wxT("a/B$C.class"), broken);
    ClassFile cf;
    EXPECT_EQ(Load(loader, wxT("a/B.class"), cf), ByPointer("DeserializationException", "Invalid magic number."));
    EXPECT_EQ(cf.innerClassFiles.count, 0u);
}

TEST(InnerClasses, ChainDeeperThanTheBoundEndsTheRequest)
{
    // a/B lists a/B$1, which lists a/B$1$1, ... each one level deeper.
    auto build = [](unsigned int levels) {
        // build(n) writes n+1 classes. For example, build(2) gives a/B listing a/B$x, which lists
        // a/B$x$x, which lists none. The caller takes ownership of the returned loader through a
        // unique_ptr.
        MemoryLoader* loader = new MemoryLoader();
        std::string name = "a/B";
        for (unsigned int i = 0; i <= levels; i++) {
            std::string inner = name + "$x";
            loader->Put(wxString::FromUTF8((name + ".class").c_str()),
                        ClassListing(name, i < levels ? std::vector<std::string>{inner} : std::vector<std::string>{}));
            name = inner;
        }
        return loader;
    };
    // Exactly MAX_INNER_CLASS_DEPTH levels still load, and one level more fails the request.
    std::unique_ptr<MemoryLoader> ok(build(ClassFileDeserializer::MAX_INNER_CLASS_DEPTH));
    ClassFile a;
    EXPECT_EQ(Load(*ok, wxT("a/B.class"), a), NONE);
    std::unique_ptr<MemoryLoader> deep(build(ClassFileDeserializer::MAX_INNER_CLASS_DEPTH + 1));
    ClassFile b;
    EXPECT_EQ(Load(*deep, wxT("a/B.class"), b),
              ByPointer("DeserializationException", "Inner classes nested too deeply"));
}

} // namespace
