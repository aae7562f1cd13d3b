// The class model: derived names, member and inner-class lookups, the
// accessor map and the outer-class link.
#include <vector>

#include <gtest/gtest.h>

#include "core/classfile/ClassFile.h"
#include "core/instruction/ReturnInstruction.h"
#include "support/util/Outcome.h"

namespace {

// A class file as the reader leaves it: pool, indexes and Initialize.
class Model {
public:
    ClassFile cf;
    explicit Model(const wxString& name, const wxString& superName = wxT("java/lang/Object"))
    {
        ConstantPool& p = cf.constants;
        p.Add(nullptr);
        cf.thisClassIndex = static_cast<unsigned short>(p.AddConstantClass(p.AddConstantUtf8(name)));
        if (!superName.empty())
            cf.superClassIndex = static_cast<unsigned short>(p.AddConstantClass(p.AddConstantUtf8(superName)));
        p.Initialize();
    }
    void Init() { cf.Initialize(); }
    Method* AddMethod(unsigned short flags, const wxString& name, const wxString& descriptor)
    {
        Method* m = new Method(flags, cf.constants.AddConstantUtf8(name), cf.constants.AddConstantUtf8(descriptor));
        unsigned int n = cf.methods.size;
        cf.methods.SetSize(n + 1);
        cf.methods.items[n] = m;
        return m;
    }
    Field* AddField(const wxString& name, const wxString& descriptor)
    {
        Field* f = new Field(0, cf.constants.AddConstantUtf8(name), cf.constants.AddConstantUtf8(descriptor));
        unsigned int n = cf.fields.size;
        cf.fields.SetSize(n + 1);
        cf.fields.items[n] = f;
        return f;
    }
};

TEST(ClassFile, InitializeDerivesNamesAndTheStaticInitializer)
{
    Model m(wxT("a/b/C$D"));
    Method* instance = m.AddMethod(0x0000, wxT("<clinit>"), wxT("()V"));
    Method* first = m.AddMethod(0x0008, wxT("<clinit>"), wxT("()V"));
    Method* second = m.AddMethod(0x0008, wxT("<clinit>"), wxT("()V"));
    m.AddMethod(0x0008, wxT("other"), wxT("()V"));
    (void)instance;
    (void)first;
    m.Init();
    EXPECT_EQ(m.cf.thisClassName, wxT("a/b/C$D"));
    EXPECT_EQ(m.cf.superClassName, wxT("java/lang/Object"));
    EXPECT_EQ(m.cf.signature, wxT("La/b/C$D;"));
    EXPECT_EQ(m.cf.packageName, wxT("a/b"));
    EXPECT_EQ(m.cf.staticInitializer, second);

    Model top(wxT("C"), wxT(""));
    top.Init();
    EXPECT_EQ(top.cf.packageName, wxT(""));
    EXPECT_EQ(top.cf.superClassName, wxT(""));
    EXPECT_EQ(top.cf.staticInitializer, nullptr);
}

TEST(ClassFile, AnonymousNamesEndInADigitAfterTheLastDollar)
{
    struct Row {
        const char* name;
        bool anonymous;
    } rows[] = {{"a/b/C$1", true},  {"a/b/C$D", false}, {"a/b/C$", false},  {"a/b/C", false},
                {"C$12", true},     {"C$1$D", false},   {"C$D$9x", true},   {"", false}};
    for (const Row& row : rows) {
        ClassFile cf;
        cf.thisClassName = wxString::FromUTF8(row.name);
        EXPECT_EQ(cf.IsAnonymous(), row.anonymous) << row.name;
    }
}

// The class's own InnerClasses entry decides what it is; the characters of
// the name only when no entry lists the class itself (or the entry says
// nothing coherent). A member class $1 or Step$2 is no anonymous class, a
// local class $3 (Outer$1$3) is a local one.
TEST(ClassFile, OwnInnerClassesEntryDecidesAnonymousAndLocal)
{
    struct Row {
        const char* name;
        const char* listed; // class the entry lists (null: no attribute)
        bool outer;         // the entry names an outer class
        const char* simple; // the entry's simple name (null: none)
        bool anonymous;
        bool anonymousName;
    } rows[] = {
        {"a/C$$1", "a/C$$1", true, "$1", false, false},
        {"a/C$Step$2", "a/C$Step$2", true, "Step$2", false, false},
        {"a/C$1$3", "a/C$1$3", false, "$3", true, false},
        {"a/C$1Box", "a/C$1Box", false, "Box", true, false},
        {"a/C$1", "a/C$1", false, nullptr, true, true},
        {"a/C$Named", "a/C$Named", false, nullptr, true, true},
        // No own entry, or an incoherent one: the characters decide.
        {"a/C$1", "a/C$9", false, nullptr, true, true},
        {"a/C$$1", nullptr, false, nullptr, true, true},
        {"a/C$1Box", nullptr, false, nullptr, true, false},
        {"a/C$$1", "a/C$$1", true, nullptr, true, true},
    };
    for (const Row& row : rows) {
        Model m(wxString::FromUTF8(row.name));
        ConstantPool& p = m.cf.constants;
        if (row.listed != nullptr) {
            auto* attribute = new AttributeInnerClasses(p.AddConstantUtf8(wxT("InnerClasses")));
            attribute->classes.SetSize(1);
            attribute->classes.items[0] =
                new InnerClass(p.AddConstantClass(p.AddConstantUtf8(wxString::FromUTF8(row.listed))),
                               row.outer ? p.AddConstantClass(p.AddConstantUtf8(wxT("a/C"))) : 0,
                               row.simple != nullptr ? p.AddConstantUtf8(wxString::FromUTF8(row.simple)) : 0, 0);
            m.cf.attributes.SetSize(1);
            m.cf.attributes.items[0] = attribute;
        }
        m.Init();
        EXPECT_EQ(m.cf.IsAnonymous(), row.anonymous) << row.name << " listed as " << (row.listed ? row.listed : "-");
        EXPECT_EQ(m.cf.HasAnonymousName(), row.anonymousName)
            << row.name << " listed as " << (row.listed ? row.listed : "-");
    }
}

TEST(ClassFile, SimpleNames)
{
    ClassFile outer;
    outer.thisClassName = wxT("a/b/C");
    struct Row {
        const char* name;
        bool withOuter;
        const char* simple;
    } rows[] = {{"a/b/C$D", true, "D"},     {"a/b/C", false, "C"}, {"C", false, "C"},
                {"a/b/C$D$E", true, "D$E"}, {"x/Y", true, "Y"},    {"a/b/C$", true, "C$"}};
    for (const Row& row : rows) {
        ClassFile cf;
        cf.thisClassName = wxString::FromUTF8(row.name);
        if (row.withOuter)
            cf.outerClass = &outer;
        EXPECT_EQ(cf.GetSimpleClassName(), wxString::FromUTF8(row.simple)) << row.name;
    }
}

// A local class written as a declaration goes by the name after the
// compiler's number; shown at its creation, it keeps the binary name's part.
TEST(ClassFile, SimpleNamesOfDeclaredLocalClasses)
{
    ClassFile outer;
    outer.thisClassName = wxT("a/b/C");
    Return marker(0, 0, 0);
    struct Row {
        const char* name;
        bool declared;
        const char* simple;
    } rows[] = {{"a/b/C$1Box", true, "Box"},  {"a/b/C$12Box", true, "Box"},   {"a/b/C$1Box", false, "1Box"},
                {"a/b/C$1B2", true, "B2"},    {"a/b/C$1", false, "1"}};
    for (const Row& row : rows) {
        ClassFile cf;
        cf.thisClassName = wxString::FromUTF8(row.name);
        cf.outerClass = &outer;
        if (row.declared)
            cf.localDeclarationBefore = &marker;
        EXPECT_EQ(cf.GetSimpleClassName(), wxString::FromUTF8(row.simple)) << row.name;
    }
}

TEST(ClassFile, InnerClassFilesAreFoundAmongTheDirectOnesOnly)
{
    ClassFile cf;
    cf.thisClassName = wxT("a/B");
    ClassFile* c = new ClassFile();
    c->thisClassName = wxT("a/B$C");
    ClassFile* cd = new ClassFile();
    cd->thisClassName = wxT("a/B$C$D");
    c->innerClassFiles.Add(cd);
    cf.innerClassFiles.Add(c);
    EXPECT_EQ(cf.GetInnerClassFile(wxT("a/B$C")), c);
    EXPECT_EQ(cf.GetInnerClassFile(wxT("a/B$C$D")), nullptr);
    EXPECT_EQ(c->GetInnerClassFile(wxT("a/B$C$D")), cd);
    EXPECT_EQ(cf.GetInnerClassFile(wxT("a/B$")), nullptr);
    EXPECT_EQ(cf.GetInnerClassFile(wxT("a/BxC")), nullptr);
    EXPECT_EQ(cf.GetInnerClassFile(wxT("b/B$C")), nullptr);
    EXPECT_EQ(cf.GetInnerClassFile(wxT("a")), nullptr);
}

TEST(ClassFile, MembersAreSearchedFromTheEnd)
{
    Model m(wxT("a/B"));
    Field* f1 = m.AddField(wxT("x"), wxT("I"));
    Field* f2 = m.AddField(wxT("x"), wxT("I"));
    Field* f3 = m.AddField(wxT("x"), wxT("J"));
    Method* m1 = m.AddMethod(0, wxT("run"), wxT("()V"));
    Method* m2 = m.AddMethod(0, wxT("run"), wxT("()V"));
    m.Init();
    (void)f1;
    (void)m1;
    EXPECT_EQ(m.cf.GetField(wxT("x"), wxT("I")), f2);
    EXPECT_EQ(m.cf.GetField(f3->nameIndex, f3->descriptorIndex), f3);
    EXPECT_EQ(m.cf.GetField(wxT("x"), wxT("Z")), nullptr);
    EXPECT_EQ(m.cf.GetMethod(wxT("run"), wxT("()V")), m2);
    EXPECT_EQ(m.cf.GetMethod(m2->nameIndex, m2->descriptorIndex), m2);
    EXPECT_EQ(m.cf.GetMethod(wxT("stop"), wxT("()V")), nullptr);
    // A member whose indexes name no text is passed over by the text search.
    Field* broken = new Field(0, 60000, 2);
    m.cf.fields.SetSize(4);
    m.cf.fields.items[3] = broken;
    EXPECT_EQ(m.cf.GetField(wxT("x"), wxT("I")), f2);
}

// A class with many methods finds them by name through an index: the same
// answers as the search from the end, with overloads, duplicates (the last
// one), empty slots and names that are no text among them, and methods
// added after a search.
TEST(ClassFile, ManyMethodsAreSearchedFromTheEndToo)
{
    Model m(wxT("a/B"));
    struct Row {
        const wchar_t* name;
        const wchar_t* descriptor;
    } rows[] = {{L"run", L"()V"},  {L"run", L"(I)V"}, {L"get", L"()I"},  {L"run", L"()V"},
                {L"set", L"(I)V"}, {L"get", L"()I"},  {L"a", L"()V"},    {L"b", L"()V"},
                {L"run", L"(J)V"}, {L"c", L"()V"},    {L"get", L"(I)I"}, {L"", L"()V"}};
    std::vector<Method*> added;
    for (const Row& row : rows)
        added.push_back(m.AddMethod(0, row.name, row.descriptor));
    m.Init();
    // An empty slot and a method whose name indexes no text.
    unsigned int n = m.cf.methods.size;
    m.cf.methods.SetSize(n + 2);
    m.cf.methods.items[n] = nullptr;
    m.cf.methods.items[n + 1] = new Method(0, 60000, added[0]->descriptorIndex);
    // The search from the end, for comparison.
    auto last = [&](const wxString& name, const wxString& descriptor) -> Method* {
        for (unsigned int i = 0; i < sizeof(rows) / sizeof(rows[0]); i++) {
            unsigned int k = sizeof(rows) / sizeof(rows[0]) - 1 - i;
            if (name == rows[k].name && descriptor == rows[k].descriptor)
                return added[k];
        }
        return nullptr;
    };
    const wchar_t* queries[][2] = {{L"run", L"()V"}, {L"run", L"(I)V"}, {L"run", L"(J)V"}, {L"get", L"()I"},
                                   {L"get", L"(I)I"}, {L"set", L"(I)V"}, {L"", L"()V"},    {L"run", L"(Z)V"},
                                   {L"stop", L"()V"}, {L"c", L"()V"},    {L"ru", L"()V"},   {L"runs", L"()V"}};
    for (const auto& query : queries)
        EXPECT_EQ(m.cf.GetMethod(query[0], query[1]), last(query[0], query[1])) << query[0] << query[1];
    EXPECT_EQ(m.cf.GetMethod(wxT("run"), wxT("()V")), added[3]);
    EXPECT_EQ(m.cf.GetMethod(wxT("get"), wxT("()I")), added[5]);
    // A method added after a search is found by the next one.
    Method* later = m.AddMethod(0, wxT("run"), wxT("()V"));
    EXPECT_EQ(m.cf.GetMethod(wxT("run"), wxT("()V")), later);
    Method* fresh = m.AddMethod(0, wxT("stop"), wxT("()V"));
    EXPECT_EQ(m.cf.GetMethod(wxT("stop"), wxT("()V")), fresh);
}

TEST(ClassFile, AccessorsAreKeptByNameThenDescriptor)
{
    ClassFile cf;
    Accessor* a = new Accessor(1);
    Accessor* b = new Accessor(2);
    Accessor* c = new Accessor(3);
    cf.AddAccessor(wxT("access$000"), wxT("()I"), a);
    cf.AddAccessor(wxT("access$000"), wxT("(I)V"), b);
    ASSERT_NE(cf.accessors.Find(wxT("access$000")), nullptr);
    StringToPtrMap<Accessor>* byDescriptor = cf.accessors.Find(wxT("access$000"))->value;
    EXPECT_EQ(byDescriptor->bucketCount, 1u);
    EXPECT_EQ(byDescriptor->Find(wxT("()I"))->value, a);
    EXPECT_EQ(byDescriptor->Find(wxT("(I)V"))->value, b);
    // Replacing deletes the earlier accessor (ASan would report a leak otherwise).
    cf.AddAccessor(wxT("access$000"), wxT("()I"), c);
    EXPECT_EQ(byDescriptor->Find(wxT("()I"))->value, c);
    EXPECT_EQ(cf.accessors.count, 1u);
}

TEST(ClassFile, DisplaySuperTypeOfAnonymousClasses)
{
    ClassFile outer;
    {
        Model m(wxT("a/B$1"), wxT("a/Base"));
        m.Init();
        m.cf.SetOuterClass(&outer);
        EXPECT_EQ(m.cf.outerClass, &outer);
        EXPECT_EQ(m.cf.displaySuperType, wxT("a/Base"));
    }
    {
        Model m(wxT("a/B$1"));
        m.cf.interfaces.SetSize(2);
        m.cf.interfaces.items[0] = m.cf.constants.AddConstantClass(m.cf.constants.AddConstantUtf8(wxT("java/lang/Runnable")));
        m.cf.interfaces.items[1] = m.cf.constants.AddConstantClass(m.cf.constants.AddConstantUtf8(wxT("java/io/Serializable")));
        m.Init();
        m.cf.SetOuterClass(&outer);
        EXPECT_EQ(m.cf.displaySuperType, wxT("java/lang/Runnable"));
    }
    {
        Model m(wxT("a/B$1"));
        m.Init();
        m.cf.SetOuterClass(&outer);
        EXPECT_EQ(m.cf.displaySuperType, wxT("java/lang/Object"));
    }
    {
        Model m(wxT("a/B$Named"), wxT("a/Base"));
        m.Init();
        m.cf.SetOuterClass(&outer);
        EXPECT_EQ(m.cf.displaySuperType, wxT(""));
    }
}

} // namespace
