#include <gtest/gtest.h>

#include "core/analysis/ReferenceCollection.h"
#include "ReferenceFixture.h"

using namespace references;

namespace {

bool Has(const std::set<std::string>& names, const char* name)
{
    return names.count(name) != 0;
}

// Collects and prunes the references of a fixture class, with and without
// debug information.
class Collected {
public:
    explicit Collected(const std::string& internalName, const std::string& variant = "g")
    {
        Load(loaded, internalName, variant);
        ReferenceCollection::CollectReferences(&references, loaded.classFile.get());
        collected = Names(references);
        ReferenceCollection::ResolveImportConflicts(&references, loaded.classFile.get());
        kept = Names(references);
    }

    LoadedClass loaded;
    ReferenceMap references;
    std::set<std::string> collected;
    std::set<std::string> kept;
};

TEST(ReferenceImportTest, ConflictTable)
{
    struct Row {
        const char* fixture;
        std::vector<const char*> collected;
        std::vector<const char*> kept;
        std::vector<const char*> removed;
    };
    const Row rows[] = {
        // Two List classes: neither is imported, both are written qualified.
        {"refs/Lists", {"java/util/List", "java/awt/List", "java/lang/String"}, {"java/lang/String"},
         {"java/util/List", "java/awt/List", "refs/Lists"}},
        // A class String of the own package hides java.lang.String; the
        // same-package Util is written by its simple name without import.
        {"ra/UsesStrings", {"ra/String", "java/lang/String", "ra/Util"}, {"java/lang/Object"},
         {"ra/String", "java/lang/String", "ra/Util", "ra/UsesStrings"}},
        // Default package: x/Foo and y/Foo clash, Bar stays.
        {"DefaultUser", {"x/Foo", "y/Foo", "Bar"}, {"Bar", "DefaultUser", "java/lang/Object"}, {"x/Foo", "y/Foo"}},
    };
    for (const char* variant : {"g", "nog"}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.fixture) + " " + variant);
            Collected c(row.fixture, variant);
            for (const char* name : row.collected)
                EXPECT_TRUE(Has(c.collected, name)) << name;
            for (const char* name : row.kept)
                EXPECT_TRUE(Has(c.kept, name)) << name;
            for (const char* name : row.removed)
                EXPECT_FALSE(Has(c.kept, name)) << name;
        }
    }
}

TEST(ReferenceCollectionTest, ClassLiteralsOfArrayTypes)
{
    Collected c("refs/Literals");
    // [Ljava/util/zip/Deflater; adds the element class, [I and a string
    // constant add nothing.
    EXPECT_TRUE(Has(c.collected, "java/util/zip/Deflater"));
    EXPECT_FALSE(Has(c.collected, "java/util/zip/Inflater"));
    for (const std::string& name : c.collected) {
        EXPECT_NE('[', name.empty() ? ' ' : name[0]) << name;
        EXPECT_NE("I", name);
        EXPECT_NE("", name);
    }
}

TEST(ReferenceCollectionTest, AnnotationValues)
{
    Collected c("refs/Annotated");
    EXPECT_TRUE(Has(c.collected, "refs/Marks"));
    EXPECT_TRUE(Has(c.collected, "java/util/concurrent/TimeUnit"));   // enum constant
    EXPECT_FALSE(Has(c.collected, "java/lang/annotation/ElementType"));  // enum constant inside an array
    EXPECT_TRUE(Has(c.collected, "java/util/zip/Adler32"));           // class value
    EXPECT_TRUE(Has(c.collected, "java/util/zip/CRC32"));             // class value inside an array
    EXPECT_TRUE(Has(c.collected, "java/lang/Deprecated"));            // nested annotation
}

TEST(ReferenceCollectionTest, StaticAccesses)
{
    Collected c("refs/Statics");
    EXPECT_FALSE(Has(c.collected, "refs/Target"));   // putstatic alone
    EXPECT_TRUE(Has(c.collected, "refs/Reader"));    // getstatic
    EXPECT_TRUE(Has(c.collected, "refs/Caller"));    // static call
    EXPECT_FALSE(Has(c.collected, "refs/Indexer"));  // call inside an array element read
}

TEST(ReferenceCollectionTest, InnerClassesAddToTheOneMap)
{
    Collected c("refs/Members");
    EXPECT_TRUE(Has(c.collected, "refs/Members$Node"));
    EXPECT_TRUE(Has(c.collected, "refs/Members$Outer$Leaf"));
    EXPECT_TRUE(Has(c.collected, "java/lang/StringBuilder"));
}

TEST(ReferenceCollectionTest, FailedSyntheticAndBridgeMembersAddNothing)
{
    LoadedClass loaded;
    Load(loaded, "refs/Statics");
    ClassFile* classFile = loaded.classFile.get();
    for (unsigned int i = 0; i < classFile->methods.size; i++)
        classFile->methods.items[i]->containsError = 1;
    for (unsigned int i = 0; i < classFile->fields.size; i++)
        classFile->fields.items[i]->accessFlags |= 0x1000;
    ReferenceMap references;
    ReferenceCollection::CollectReferences(&references, classFile);
    std::set<std::string> names = Names(references);
    EXPECT_EQ((std::set<std::string>{"refs/Statics", "java/lang/Object"}), names);

    LoadedClass bridged;
    Load(bridged, "refs/Statics");
    for (unsigned int i = 0; i < bridged.classFile->methods.size; i++)
        bridged.classFile->methods.items[i]->accessFlags |= 0x40;
    ReferenceMap bridgeReferences;
    ReferenceCollection::CollectReferences(&bridgeReferences, bridged.classFile.get());
    EXPECT_FALSE(Has(Names(bridgeReferences), "refs/Caller"));
    EXPECT_TRUE(Has(Names(bridgeReferences), "refs/Statics"));
}

// A member class hides a class of another package with its simple name:
// the other class must be written qualified, so it is not kept.
TEST(ReferenceImportTest, MemberClassesHideImportedNames)
{
    Collected c("refs/Members");
    EXPECT_TRUE(Has(c.collected, "org/w3c/dom/Node"));
    EXPECT_FALSE(Has(c.kept, "org/w3c/dom/Node"));
    // A local class named Element hides javax.swing...Element inside the
    // class too; java/util/Stack, hidden by nothing, stays.
    EXPECT_FALSE(Has(c.kept, "javax/swing/text/html/parser/Element"));
    EXPECT_TRUE(Has(c.kept, "java/util/Stack"));
}

// A nested class of another package is kept under its own name; the writers
// write it Map.Entry and import its outer class, java.util.Map.
TEST(ReferenceImportTest, NestedClassOfAnotherPackage)
{
    Collected c("refs/Entries");
    EXPECT_TRUE(Has(c.kept, "java/util/Map$Entry"));
    EXPECT_FALSE(Has(c.collected, "java/util/Map"));
}

} // namespace
