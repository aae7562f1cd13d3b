// Reads the compiled Java fixtures and compares the model with what javap
// reports for the same files, then checks a handful of members, attributes,
// annotations and local variables exactly.
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "support/classfile/MemoryLoader.h"
#include "support/util/Outcome.h"
#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

// Reads the file by storing it in a local MemoryLoader under the fixed key "x" and returning that
// entry's bytes, so the loader and its copy are gone once the call returns.
std::vector<unsigned char> ReadFile(const std::string& path)
{
    MemoryLoader loader;
    loader.PutFile(wxT("x"), path);
    return loader.files[wxT("x")];
}

// javap's verbose listing of each file, from one javap run over all of them
// (one JVM start instead of one per file).
std::map<std::string, std::string> RunJavap(const std::vector<std::string>& paths)
{
    // Each path is wrapped in single quotes for the shell and stderr is discarded. A javap failure
    // therefore shows up only as a missing listing, which CompareWithJavap reports through its
    // first assertion.
    std::string command = "javap -v -p";
    for (const std::string& path : paths)
        command += " '" + path + "'";
    command += " 2>/dev/null";
    std::map<std::string, std::string> listings;
    std::istringstream lines(RunCommand(command).output);
    std::string line;
    // Points at the listing being filled. It stays null until the first "Classfile " header, so
    // any output before that header is dropped.
    std::string* current = nullptr;
    while (std::getline(lines, line)) {
        // A header starts a new listing keyed by the text after the ten-character prefix, and the
        // header line itself is appended too. For example, "Classfile /f/A.class" gives the key
        // "/f/A.class". The key must equal the path handed in, or the test's lookup finds nothing.
        if (line.rfind("Classfile ", 0) == 0)
            current = &listings[line.substr(10)];
        if (current != nullptr)
            current->append(line).append("\n");
    }
    return listings;
}

// A missing directory yields an empty list, which the parameterised test turns into its "fixtures
// not compiled" failure.
std::vector<std::string> ClassFilesIn(const std::string& directory)
{
    std::vector<std::string> files;
    if (!std::filesystem::exists(directory))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
        if (entry.path().extension() == ".class")
            files.push_back(entry.path().string());
    // Sorting makes the file order independent of the directory iterator, so runs and failure
    // messages come out in a stable order.
    std::sort(files.begin(), files.end());
    return files;
}

// Only strings of printable ASCII without a backslash are compared against javap's text. Other
// Utf8 entries are checked only for their tag, because an escaped or re-encoded form in the
// listing would not match the raw text.
bool IsPlainAscii(const std::string& s)
{
    for (unsigned char c : s)
        if (c < 32 || c > 126 || c == '\\')
            return false;
    return true;
}

// Converts to UTF-8 so that pool strings compare directly with the std::string text captured from
// javap.
std::string Utf8Of(const wxString& s)
{
    return std::string(s.utf8_str());
}

// Compares the pool, the header and the member counts with javap's listing.
void CompareWithJavap(const std::string& path, const std::string& listing, ClassFile& cf)
{
    // An empty listing means javap printed nothing under this exact path. Asserting here keeps the
    // comparison from passing with nothing checked.
    ASSERT_FALSE(listing.empty()) << "javap gave nothing for " << path;
    std::istringstream lines(listing);
    std::string line;
    std::smatch m;
    // Pool lines look like "   #7 = Class   #8   // name". Group 1 is the index, group 2 the kind
    // and group 3 the rest of the line.
    static const std::regex entry(R"(^\s+#(\d+) = (\w+)\s+(.*)$)");
    // Matches two-reference operands such as "#3.#4" for member refs or "#5:#6" for NameAndType.
    // Anything after the second number is ignored.
    static const std::regex ref2(R"(^#(\d+)[.:]#(\d+).*$)");
    // Matches one reference followed by whitespace, which is how javap writes it before its
    // trailing comment.
    static const std::regex ref1(R"(^#(\d+)\s.*$)");
    static const std::regex header(R"(^\s+(minor version|major version): (\d+)$)");
    static const std::regex classFlags(R"(^\s+flags: \(0x([0-9a-f]{4})\).*$)");
    static const std::regex counts(R"(^\s+interfaces: (\d+), fields: (\d+), methods: (\d+), attributes: (\d+)$)");
    static const std::regex thisSuper(R"(^\s+(this_class|super_class): #(\d+).*$)");
    // Only the first flags line belongs to the class. javap prints another flags line for each
    // field and method, and this guard keeps those out of the class comparison.
    bool sawFlags = false;
    // Counts the pool entries actually compared. It is checked at the end so that a listing whose
    // lines matched no pattern cannot pass silently.
    int compared = 0;
    ConstantPool& pool = cf.constants;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, header)) {
            unsigned int v = static_cast<unsigned int>(std::stoul(m[2]));
            // The captured label picks which header field is compared, so one pattern serves both
            // version lines.
            EXPECT_EQ(m[1] == "minor version" ? cf.minorVersion : cf.majorVersion, v) << path;
        } else if (!sawFlags && std::regex_match(line, m, classFlags)) {
            sawFlags = true;
            // The flags come from the four hex digits inside the parentheses and are parsed with
            // base 16.
            EXPECT_EQ(cf.accessFlags, std::stoul(m[1], nullptr, 16)) << path;
        } else if (std::regex_match(line, m, thisSuper)) {
            unsigned int v = static_cast<unsigned int>(std::stoul(m[2]));
            // The captured label picks thisClassIndex or superClassIndex, and both are compared as
            // raw pool indexes.
            EXPECT_EQ(m[1] == "this_class" ? cf.thisClassIndex : cf.superClassIndex, v) << path;
        } else if (std::regex_match(line, m, counts)) {
            // All four member counts come from javap's single summary line.
            EXPECT_EQ(cf.interfaces.size, std::stoul(m[1])) << path;
            EXPECT_EQ(cf.fields.size, std::stoul(m[2])) << path;
            EXPECT_EQ(cf.methods.size, std::stoul(m[3])) << path;
            EXPECT_EQ(cf.attributes.size, std::stoul(m[4])) << path;
        } else if (std::regex_match(line, m, entry)) {
            unsigned int index = static_cast<unsigned int>(std::stoul(m[1]));
            std::string kind = m[2];
            std::string rest = m[3];
            std::smatch r;
            // Tags every failure inside this entry with the file, the pool index and the kind.
            SCOPED_TRACE(path + " #" + std::to_string(index) + " " + kind);
            if (kind == "Utf8") {
                // Being an ASSERT inside this helper, a Utf8 index held under another tag returns
                // from CompareWithJavap and ends the comparison for this file.
                ASSERT_TRUE(pool.HasConstant(index, Constant::TAG_UTF8));
                if (IsPlainAscii(rest)) {
                    EXPECT_EQ(Utf8Of(pool.GetConstantUtf8(index)), rest);
                    compared++;
                }
            } else if (kind == "Class" && std::regex_match(rest, r, ref1)) {
                EXPECT_EQ(pool.GetConstantClass(index)->nameIndex, std::stoul(r[1]));
                compared++;
            } else if (kind == "String" && std::regex_match(rest, r, ref1)) {
                EXPECT_EQ(pool.GetConstantString(index)->stringIndex, std::stoul(r[1]));
                compared++;
            } else if (kind == "Integer") {
                EXPECT_EQ(pool.GetConstantInteger(index)->value, std::stol(rest));
                compared++;
            } else if (kind == "Long") {
                EXPECT_EQ(pool.GetConstantLong(index)->value, std::stoll(rest));
                // A Long takes two pool slots, and the model must leave tag 0 in the second one.
                // Double gets the same check below.
                EXPECT_EQ(pool.GetTag(index + 1), 0);
                compared++;
            } else if (kind == "Double") {
                // Only the tags are checked for Double and Float. Their printed values are not
                // parsed back, and these entries do not add to compared.
                EXPECT_EQ(pool.GetTag(index), Constant::TAG_DOUBLE);
                EXPECT_EQ(pool.GetTag(index + 1), 0);
            } else if (kind == "Float") {
                EXPECT_EQ(pool.GetTag(index), Constant::TAG_FLOAT);
            } else if (std::regex_match(rest, r, ref2)) {
                unsigned int a = static_cast<unsigned int>(std::stoul(r[1]));
                unsigned int b = static_cast<unsigned int>(std::stoul(r[2]));
                if (kind == "NameAndType") {
                    EXPECT_EQ(pool.GetConstantNameAndType(index)->nameIndex, a);
                    EXPECT_EQ(pool.GetConstantNameAndType(index)->descriptorIndex, b);
                } else if (kind == "Fieldref") {
                    EXPECT_EQ(pool.GetConstantFieldref(index)->classIndex, a);
                    EXPECT_EQ(pool.GetConstantFieldref(index)->nameAndTypeIndex, b);
                } else if (kind == "Methodref") {
                    EXPECT_EQ(pool.GetTag(index), Constant::TAG_METHODREF);
                    EXPECT_EQ(pool.GetConstantMethodref(index)->classIndex, a);
                    EXPECT_EQ(pool.GetConstantMethodref(index)->nameAndTypeIndex, b);
                } else if (kind == "InterfaceMethodref") {
                    EXPECT_EQ(pool.GetConstantInterfaceMethodref(index)->classIndex, a);
                    EXPECT_EQ(pool.GetConstantInterfaceMethodref(index)->nameAndTypeIndex, b);
                } else {
                    ADD_FAILURE() << "unexpected pool entry kind";
                }
                compared++;
            }
        }
    }
    EXPECT_TRUE(sawFlags) << path;
    // At least six entries must have been compared for each file.
    EXPECT_GT(compared, 5) << path;
}

// The parameter is the fixture build name passed to FixtureDirectory.
class FixtureVariants : public ::testing::TestWithParam<std::string> {};

TEST_P(FixtureVariants, EveryFixtureParsesAndMatchesJavap)
{
    std::vector<std::string> files = ClassFilesIn(FixtureDirectory("classfile", GetParam()));
    // Fewer than ten class files means the fixtures were not built, so the test stops before
    // running javap.
    ASSERT_GE(files.size(), 10u) << "fixtures not compiled";
    // One javap run covers all files, and the resulting listings are keyed by path.
    std::map<std::string, std::string> listings = RunJavap(files);
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        ClassFile cf;
        // The read must end with the outcome {"none", "", false}. InnerClassesTest calls this same
        // value NONE and uses it for every load that succeeds.
        Outcome outcome = CaptureOutcome([&] { ReadClassBytes(ReadFile(path), &cf); });
        ASSERT_EQ(outcome, (Outcome{"none", "", false}));
        // If javap printed nothing for this path, listings[path] creates an empty listing, which
        // the helper's first assertion catches.
        CompareWithJavap(path, listings[path], cf);
        // Every cached index names an entry after reading.
        EXPECT_EQ(cf.constants.GetConstantUtf8(cf.constants.attributeCodeIndex), wxT("Code"));
        EXPECT_EQ(cf.constants.GetConstantClassName(cf.constants.stringBuilderClassIndex),
                  wxT("java/lang/StringBuilder"));
    }
}

// The third argument of ReadClassBytes switches between two reading modes. Both reads of the same
// file must agree on pool size, class name, method count and attribute count.
TEST_P(FixtureVariants, ForwardOnlyStreamReadsTheSame)
{
    std::string path = FixtureDirectory("classfile", GetParam()) + "/fixtures/Sample.class";
    ClassFile a;
    ClassFile b;
    ReadClassBytes(ReadFile(path), &a, true);
    ReadClassBytes(ReadFile(path), &b, false);
    EXPECT_EQ(a.constants.constants.count, b.constants.constants.count);
    EXPECT_EQ(a.thisClassName, b.thisClassName);
    EXPECT_EQ(a.methods.size, b.methods.size);
    EXPECT_EQ(a.attributes.size, b.attributes.size);
}

// Each parameterised test runs once for the "g" build and once for "nog". The local variable test
// below shows that "nog" has no local variable entries but keeps its line numbers.
INSTANTIATE_TEST_SUITE_P(Compiled, FixtureVariants, ::testing::Values("g", "nog"));

// --- Exact contents of Sample ------------------------------------------

class SampleTest : public ::testing::Test {
protected:
    // Filled by Read. Every helper below looks things up in it, so each test calls Read first.
    ClassFile cf;
    void Read(const std::string& variant)
    {
        ReadClassBytes(ReadFile(FixtureDirectory("classfile", variant) + "/fixtures/Sample.class"), &cf);
    }
    // Returns a reference into cf's pool, which stays valid as long as cf does.
    const wxString& Utf8(unsigned int index) { return cf.constants.GetConstantUtf8(index); }
    // Searches fields linearly by name. The first field with that name wins, and nullptr means
    // there is none. MethodNamed does the same for methods.
    Field* FieldNamed(const char* name)
    {
        for (unsigned int i = 0; i < cf.fields.size; i++)
            if (Utf8(cf.fields.items[i]->nameIndex) == name)
                return cf.fields.items[i];
        return nullptr;
    }
    Method* MethodNamed(const char* name)
    {
        for (unsigned int i = 0; i < cf.methods.size; i++)
            if (Utf8(cf.methods.items[i]->nameIndex) == name)
                return cf.methods.items[i];
        return nullptr;
    }
};

TEST_F(SampleTest, ClassNamesAndInterfaces)
{
    Read("g");
    EXPECT_EQ(cf.thisClassName, wxT("fixtures/Sample"));
    EXPECT_EQ(cf.superClassName, wxT("java/lang/Object"));
    EXPECT_EQ(cf.signature, wxT("Lfixtures/Sample;"));
    EXPECT_EQ(cf.packageName, wxT("fixtures"));
    ASSERT_EQ(cf.interfaces.size, 2u);
    EXPECT_EQ(cf.constants.GetConstantClassName(cf.interfaces.items[0]), wxT("java/io/Serializable"));
    EXPECT_EQ(cf.constants.GetConstantClassName(cf.interfaces.items[1]), wxT("java/lang/Runnable"));
    ASSERT_NE(cf.staticInitializer, nullptr);
    EXPECT_EQ(Utf8(cf.staticInitializer->nameIndex), wxT("<clinit>"));
    EXPECT_EQ(Utf8(AttributeLookup::GetSignature(cf.attributes)->signatureIndex),
              wxT("<T::Ljava/lang/Comparable<TT;>;>Ljava/lang/Object;Ljava/io/Serializable;Ljava/lang/Runnable;"));
    AttributeSourceFile* source = AttributeLookup::Find<AttributeSourceFile>(cf.attributes);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Utf8(source->sourceFileIndex), wxT("Sample.java"));
}

TEST_F(SampleTest, ConstantValuesKeepNulAndCharactersOutsideTheBmp)
{
    Read("g");
    // Each row gives a field name, its expected access flags, its descriptor and the tag of the
    // constant its ConstantValue points at.
    struct Row {
        const char* name;
        unsigned short flags;
        const char* descriptor;
        unsigned char tag;
    } rows[] = {
        {"INT_CONSTANT", 0x19, "I", Constant::TAG_INTEGER},   {"LONG_CONSTANT", 0x19, "J", Constant::TAG_LONG},
        {"FLOAT_CONSTANT", 0x19, "F", Constant::TAG_FLOAT},   {"DOUBLE_CONSTANT", 0x19, "D", Constant::TAG_DOUBLE},
        {"STRING_CONSTANT", 0x19, "Ljava/lang/String;", Constant::TAG_STRING},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Field* f = FieldNamed(row.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->accessFlags, row.flags);
        EXPECT_EQ(Utf8(f->descriptorIndex), row.descriptor);
        // GetConstantValue resolves the field's constant through the pool. nullptr means the field
        // has no constant, as checked for counter at the end.
        Constant* c = f->GetConstantValue(cf.constants);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->tag, row.tag);
    }
    EXPECT_EQ(static_cast<ConstantInteger*>(FieldNamed("INT_CONSTANT")->GetConstantValue(cf.constants))->value, 123456);
    EXPECT_EQ(static_cast<ConstantLong*>(FieldNamed("LONG_CONSTANT")->GetConstantValue(cf.constants))->value,
              1234567890123LL);
    // Float and double values are compared as raw bit patterns, so the model keeps the pool's bits
    // without converting them to floating point.
    EXPECT_EQ(static_cast<ConstantFloat*>(FieldNamed("FLOAT_CONSTANT")->GetConstantValue(cf.constants))->value,
              0x3FA00000u);
    EXPECT_EQ(static_cast<ConstantDouble*>(FieldNamed("DOUBLE_CONSTANT")->GetConstantValue(cf.constants))->value,
              0x4004000000000000ull);
    ConstantString* s = static_cast<ConstantString*>(FieldNamed("STRING_CONSTANT")->GetConstantValue(cf.constants));
    const wxString& text = Utf8(s->stringIndex);
    // Builds "nul", a NUL character, "emoji" and one character above U+FFFF. The decoder must keep
    // the embedded NUL and rebuild the supplementary character.
    wxString expected(wxT("nul"));
    expected += wxChar(0);
    expected += wxT("emoji");
    expected += wxChar(0x1F600);
    // Length is checked separately from equality, so a string cut at the NUL or encoded
    // differently shows up as a clear length mismatch.
    EXPECT_EQ(text.length(), expected.length());
    EXPECT_TRUE(text == expected);
    EXPECT_EQ(FieldNamed("counter")->GetConstantValue(cf.constants), nullptr);
}

TEST_F(SampleTest, FieldAttributes)
{
    Read("g");
    Field* old = FieldNamed("old");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->accessFlags, 0x0001);
    // old is deprecated both ways: through the Deprecated attribute and through a deprecation
    // annotation resolved via cf's pool.
    EXPECT_TRUE(AttributeLookup::IsDeprecated(old->attributes));
    EXPECT_TRUE(AttributeLookup::HasDeprecatedAnnotation(old->attributes, cf));
    Field* items = FieldNamed("items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->accessFlags, 0x0004);
    EXPECT_FALSE(AttributeLookup::IsDeprecated(items->attributes));
    // items carries its generic type in a Signature attribute and has exactly one invisible
    // annotation with no element pairs.
    EXPECT_EQ(Utf8(AttributeLookup::GetSignature(items->attributes)->signatureIndex), wxT("Ljava/util/List<TT;>;"));
    AttributeRuntimeInvisibleAnnotations* invisible =
        AttributeLookup::Find<AttributeRuntimeInvisibleAnnotations>(items->attributes);
    ASSERT_NE(invisible, nullptr);
    ASSERT_EQ(invisible->annotations.size, 1u);
    EXPECT_EQ(Utf8(invisible->annotations.items[0]->typeIndex), wxT("Lfixtures/Invisible;"));
    EXPECT_EQ(invisible->annotations.items[0]->elementValuePairs.size, 0u);
    EXPECT_EQ(FieldNamed("map")->accessFlags, 0x0002);
    EXPECT_EQ(FieldNamed("counter")->accessFlags, 0x0008);
}

TEST_F(SampleTest, MethodCodeExceptionsAndParameterAnnotations)
{
    Read("g");
    Method* m = MethodNamed("method");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->accessFlags, 0x0001);
    EXPECT_EQ(Utf8(m->descriptorIndex), wxT("(ILjava/lang/String;)Ljava/lang/Comparable;"));
    EXPECT_TRUE(AttributeLookup::IsDeprecated(m->attributes));
    // Declared exceptions come back in the order of the method's Exceptions list.
    ASSERT_NE(m->exceptionIndexes, nullptr);
    ASSERT_EQ(m->exceptionIndexes->size, 2u);
    EXPECT_EQ(cf.constants.GetConstantClassName(m->exceptionIndexes->items[0]), wxT("java/io/IOException"));
    EXPECT_EQ(cf.constants.GetConstantClassName(m->exceptionIndexes->items[1]), wxT("java/lang/Exception"));
    ASSERT_NE(m->code, nullptr);
    // m->code is the address of the byte array inside the Code attribute, as the pointer
    // comparison shows, not a separate buffer.
    AttributeCode* code = m->GetAttributeCode();
    EXPECT_EQ(m->code, &code->code);
    // The five local slots are this, p, q, local and e, matching the rows of the local variable
    // test below.
    EXPECT_EQ(code->maxLocals, 5);
    EXPECT_GT(m->code->size, 10u);
    EXPECT_EQ(m->code->items[0], 0x1B); // iload_1
    ASSERT_NE(m->codeExceptions, nullptr);
    ASSERT_EQ(m->codeExceptions->size, 1u);
    CodeException* ce = m->codeExceptions->items[0];
    EXPECT_EQ(ce->index, 0);
    // The handler must cover a non-empty range of code.
    EXPECT_LT(ce->startPc, ce->endPc);
    EXPECT_EQ(cf.constants.GetConstantClassName(ce->catchType), wxT("java/io/IOException"));
    ASSERT_NE(m->lineNumbers, nullptr);
    ASSERT_GT(m->lineNumbers->size, 3u);
    EXPECT_EQ(m->lineNumbers->items[0]->startPc, 0u);
    EXPECT_EQ(m->lineNumbers->items[0]->lineNumber, 33); // int local = p + 1;

    ASSERT_NE(m->visibleParameterAnnotations, nullptr);
    // There is one entry per parameter even when a parameter has no annotations. Both lists
    // therefore have size 2, with one slot left empty.
    ASSERT_EQ(m->visibleParameterAnnotations->size, 2u);
    PtrArray<Annotation>& first = m->visibleParameterAnnotations->items[0]->annotations;
    ASSERT_EQ(first.size, 1u);
    EXPECT_EQ(Utf8(first.items[0]->typeIndex), wxT("Lfixtures/Marker;"));
    ASSERT_EQ(first.items[0]->elementValuePairs.size, 1u);
    ElementValuePair* pair = first.items[0]->elementValuePairs.items[0];
    EXPECT_EQ(Utf8(pair->elementNameIndex), wxT("value"));
    ASSERT_EQ(pair->elementValue->tag, ElementValue::EV_PRIMITIVE_TYPE);
    ElementValuePrimitiveType* p = static_cast<ElementValuePrimitiveType*>(pair->elementValue);
    // 's' marks a String element value. constValueIndex then points at a Utf8 holding the text
    // "p".
    EXPECT_EQ(p->type, 's');
    EXPECT_EQ(Utf8(p->constValueIndex), wxT("p"));
    EXPECT_EQ(m->visibleParameterAnnotations->items[1]->annotations.size, 0u);
    // The invisible list mirrors that layout: the first parameter's slot is empty and the second
    // holds Invisible.
    ASSERT_NE(m->invisibleParameterAnnotations, nullptr);
    ASSERT_EQ(m->invisibleParameterAnnotations->size, 2u);
    EXPECT_EQ(m->invisibleParameterAnnotations->items[0]->annotations.size, 0u);
    ASSERT_EQ(m->invisibleParameterAnnotations->items[1]->annotations.size, 1u);
    EXPECT_EQ(Utf8(m->invisibleParameterAnnotations->items[1]->annotations.items[0]->typeIndex),
              wxT("Lfixtures/Invisible;"));
}

TEST_F(SampleTest, LocalVariablesComeFromTheTableOnlyWithDebugInformation)
{
    Read("g");
    Method* m = MethodNamed("method");
    ASSERT_NE(m, nullptr);
    // Sorted by slot, then start: this, p, q, local, e (e shares no slot).
    struct Row {
        int slot;
        const char* name;
        const char* descriptor;
    } rows[] = {{0, "this", "Lfixtures/Sample;"},
                {1, "p", "I"},
                {2, "q", "Ljava/lang/String;"},
                {3, "local", "I"},
                {4, "e", "Ljava/io/IOException;"}};
    // Five entries, one per slot. With debug information they are taken from the local variable
    // table.
    ASSERT_EQ(m->localVariables.entries.count, 5u);
    for (unsigned int i = 0; i < 5; i++) {
        LocalVariable* lv = m->localVariables.entries.items[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(lv->slot, rows[i].slot);
        EXPECT_EQ(Utf8(static_cast<unsigned int>(lv->nameIndex)), rows[i].name);
        EXPECT_EQ(Utf8(static_cast<unsigned int>(lv->signatureIndex)), rows[i].descriptor);
        // Neither flag is set on any entry that comes from the table.
        EXPECT_EQ(lv->exceptionFlag, 0);
        EXPECT_EQ(lv->declarationFlag, 0);
    }
    // this spans the whole method. It starts at pc 0 and its length equals the code size, so a
    // method of N code bytes gives length N.
    EXPECT_EQ(m->localVariables.entries.items[0]->startPc, 0);
    EXPECT_EQ(static_cast<unsigned int>(m->localVariables.entries.items[0]->length), m->code->size);
    // The table's slots were emptied as the entries moved.
    AttributeLocalVariableTable* table = m->GetAttributeCode()->GetLocalVariableTable();
    ASSERT_NE(table, nullptr);
    // Every slot of the table is nullptr, so no entry is reachable from both the table and
    // m->localVariables.
    for (unsigned int i = 0; i < table->localVariables.size; i++)
        EXPECT_EQ(table->localVariables.items[i], nullptr);

    // Reads the "nog" build of the same class. It has no local variable entries but still carries
    // line numbers.
    ClassFile plain;
    ReadClassBytes(ReadFile(FixtureDirectory("classfile", "nog") + "/fixtures/Sample.class"), &plain);
    // GetMethod matches on both name and descriptor.
    Method* n = plain.GetMethod(wxT("method"), wxT("(ILjava/lang/String;)Ljava/lang/Comparable;"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->localVariables.entries.count, 0u);
    EXPECT_NE(n->lineNumbers, nullptr);
}

TEST_F(SampleTest, ClassAnnotationsOfEveryKind)
{
    Read("g");
    AttributeRuntimeVisibleAnnotations* visible = AttributeLookup::Find<AttributeRuntimeVisibleAnnotations>(cf.attributes);
    ASSERT_NE(visible, nullptr);
    ASSERT_EQ(visible->annotations.size, 1u);
    Annotation* everything = visible->annotations.items[0];
    EXPECT_EQ(Utf8(everything->typeIndex), wxT("Lfixtures/Everything;"));
    // Five pairs in declaration order. Only pairs 0 and 1 are checked by name; the others are
    // checked by position and tag.
    ASSERT_EQ(everything->elementValuePairs.size, 5u);
    ElementValuePair** pairs = everything->elementValuePairs.items;

    EXPECT_EQ(Utf8(pairs[0]->elementNameIndex), wxT("i"));
    ElementValuePrimitiveType* i = static_cast<ElementValuePrimitiveType*>(pairs[0]->elementValue);
    ASSERT_EQ(i->tag, ElementValue::EV_PRIMITIVE_TYPE);
    EXPECT_EQ(i->type, 'I');
    // The int element's value index points at an Integer constant holding 5.
    EXPECT_EQ(cf.constants.GetConstantInteger(i->constValueIndex)->value, 5);

    EXPECT_EQ(Utf8(pairs[1]->elementNameIndex), wxT("kind"));
    ASSERT_EQ(pairs[1]->elementValue->tag, ElementValue::EV_ENUM_CONST_VALUE);
    ElementValueEnumConstValue* kind = static_cast<ElementValueEnumConstValue*>(pairs[1]->elementValue);
    EXPECT_EQ(Utf8(kind->typeNameIndex), wxT("Lfixtures/Kind;"));
    EXPECT_EQ(Utf8(kind->constNameIndex), wxT("FIRST"));

    ASSERT_EQ(pairs[2]->elementValue->tag, ElementValue::EV_ARRAY_VALUE);
    ElementValueArrayValue* ints = static_cast<ElementValueArrayValue*>(pairs[2]->elementValue);
    ASSERT_EQ(ints->values.size, 1u);
    EXPECT_EQ(static_cast<ElementValuePrimitiveType*>(ints->values.items[0])->type, 'I');

    ASSERT_EQ(pairs[3]->elementValue->tag, ElementValue::EV_ANNOTATION_VALUE);
    // A nested annotation is held by pointer inside its element value; here it is Marker with one
    // pair.
    Annotation* nested = static_cast<ElementValueAnnotationValue*>(pairs[3]->elementValue)->annotationValue;
    EXPECT_EQ(Utf8(nested->typeIndex), wxT("Lfixtures/Marker;"));
    ASSERT_EQ(nested->elementValuePairs.size, 1u);

    ElementValueArrayValue* markers = static_cast<ElementValueArrayValue*>(pairs[4]->elementValue);
    ASSERT_EQ(markers->tag, ElementValue::EV_ARRAY_VALUE);
    ASSERT_EQ(markers->values.size, 2u);
    // markers holds two nested annotations, and the second one has no pairs.
    EXPECT_EQ(markers->values.items[1]->tag, ElementValue::EV_ANNOTATION_VALUE);
    EXPECT_EQ(static_cast<ElementValueAnnotationValue*>(markers->values.items[1])->annotationValue->elementValuePairs.size,
              0u);

    AttributeRuntimeInvisibleAnnotations* invisible =
        AttributeLookup::Find<AttributeRuntimeInvisibleAnnotations>(cf.attributes);
    ASSERT_NE(invisible, nullptr);
    ASSERT_EQ(invisible->annotations.size, 1u);
    // The class's invisible annotation has at least one pair, and the first is named level.
    EXPECT_EQ(Utf8(invisible->annotations.items[0]->elementValuePairs.items[0]->elementNameIndex), wxT("level"));
}

TEST(AnnotationDefaults, EveryElementKindHasItsDefault)
{
    ClassFile cf;
    ReadClassBytes(ReadFile(FixtureDirectory("classfile", "g") + "/fixtures/Everything.class"), &cf);
    EXPECT_EQ(cf.accessFlags & 0x2000, 0x2000);
    // Each row gives an element method, the expected tag of its default, and for primitives the
    // type letter, with 's' for String. The letter is 0 when unused.
    struct Row {
        const char* method;
        unsigned char kind;
        unsigned char type;
    } rows[] = {
        {"b", ElementValue::EV_PRIMITIVE_TYPE, 'B'},   {"c", ElementValue::EV_PRIMITIVE_TYPE, 'C'},
        {"d", ElementValue::EV_PRIMITIVE_TYPE, 'D'},   {"f", ElementValue::EV_PRIMITIVE_TYPE, 'F'},
        {"i", ElementValue::EV_PRIMITIVE_TYPE, 'I'},   {"j", ElementValue::EV_PRIMITIVE_TYPE, 'J'},
        {"s", ElementValue::EV_PRIMITIVE_TYPE, 'S'},   {"z", ElementValue::EV_PRIMITIVE_TYPE, 'Z'},
        {"str", ElementValue::EV_PRIMITIVE_TYPE, 's'}, {"kind", ElementValue::EV_ENUM_CONST_VALUE, 0},
        {"type", ElementValue::EV_CLASS_INFO, 0},      {"nested", ElementValue::EV_ANNOTATION_VALUE, 0},
        {"ints", ElementValue::EV_ARRAY_VALUE, 0},     {"markers", ElementValue::EV_ARRAY_VALUE, 0},
    };
    // Fourteen methods, one per row, so every element method must have a default.
    ASSERT_EQ(cf.methods.size, 14u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        Method* m = nullptr;
        // A later match would overwrite an earlier one, but the names here are unique.
        for (unsigned int k = 0; k < cf.methods.size; k++)
            if (cf.constants.GetConstantUtf8(cf.methods.items[k]->nameIndex) == row.method)
                m = cf.methods.items[k];
        ASSERT_NE(m, nullptr);
        // Element methods carry no Code, so both code pointers stay null.
        EXPECT_EQ(m->code, nullptr);
        EXPECT_EQ(m->codeExceptions, nullptr);
        AttributeAnnotationDefault* def = AttributeLookup::Find<AttributeAnnotationDefault>(m->attributes);
        ASSERT_NE(def, nullptr);
        ASSERT_NE(def->defaultValue, nullptr);
        EXPECT_EQ(def->defaultValue->tag, row.kind);
        if (row.kind == ElementValue::EV_PRIMITIVE_TYPE) {
            EXPECT_EQ(static_cast<ElementValuePrimitiveType*>(def->defaultValue)->type, row.type);
        }
    }
    ConstantPool& pool = cf.constants;
    Method* c = cf.GetMethod(wxT("c"), wxT("()C"));
    ElementValuePrimitiveType* cv =
        static_cast<ElementValuePrimitiveType*>(AttributeLookup::Find<AttributeAnnotationDefault>(c->attributes)->defaultValue);
    // A char default is stored in an Integer constant, so it compares equal to the code of 'c'.
    EXPECT_EQ(pool.GetConstantInteger(cv->constValueIndex)->value, 'c');
    Method* type = cf.GetMethod(wxT("type"), wxT("()Ljava/lang/Class;"));
    ElementValueClassInfo* ci =
        static_cast<ElementValueClassInfo*>(AttributeLookup::Find<AttributeAnnotationDefault>(type->attributes)->defaultValue);
    // A class default points at a Utf8 holding the descriptor form, not at a Class constant.
    EXPECT_EQ(pool.GetConstantUtf8(ci->classInfoIndex), wxT("Ljava/lang/String;"));
    Method* ints = cf.GetMethod(wxT("ints"), wxT("()[I"));
    ElementValueArrayValue* iv =
        static_cast<ElementValueArrayValue*>(AttributeLookup::Find<AttributeAnnotationDefault>(ints->attributes)->defaultValue);
    EXPECT_EQ(iv->values.size, 2u);
    Method* markers = cf.GetMethod(wxT("markers"), wxT("()[Lfixtures/Marker;"));
    ElementValueArrayValue* mv = static_cast<ElementValueArrayValue*>(
        AttributeLookup::Find<AttributeAnnotationDefault>(markers->attributes)->defaultValue);
    // The default of markers is an empty array.
    EXPECT_EQ(mv->values.size, 0u);
}

// --- Inner classes loaded through a loader -----------------------------

TEST(FixtureInnerClasses, LoadedInAttributeOrderWithTheirFlags)
{
    // Every fixture is put in the loader under its path relative to dir. For example, dir +
    // "fixtures/Sample.class" becomes "fixtures/Sample.class", the name Deserialize is asked for.
    MemoryLoader loader;
    std::string dir = FixtureDirectory("classfile", "g") + "/";
    for (const std::string& path : ClassFilesIn(dir)) {
        std::string internal = path.substr(dir.size());
        loader.PutFile(wxString::FromUTF8(internal.c_str()), path);
    }
    ClassFile cf;
    Outcome outcome = CaptureOutcome([&] { ClassFileDeserializer::Deserialize(&loader, wxT("fixtures/Sample.class"), &cf); });
    ASSERT_EQ(outcome, (Outcome{"none", "", false}));
    // Four direct inner classes, in the order the test expects from Sample's InnerClasses
    // attribute.
    ASSERT_EQ(cf.innerClassFiles.count, 4u);
    const char* names[] = {"fixtures/Sample$1", "fixtures/Sample$1Local", "fixtures/Sample$Nested",
                           "fixtures/Sample$Inner"};
    for (unsigned int i = 0; i < 4; i++) {
        ClassFile* inner = cf.innerClassFiles.items[i];
        EXPECT_EQ(inner->thisClassName, names[i]);
        // Each inner class points back to the ClassFile that loaded it.
        EXPECT_EQ(inner->outerClass, &cf);
    }
    ClassFile* anonymous = cf.innerClassFiles.items[0];
    // The simple name is the text after the last '$'. For example, "fixtures/Sample$1" gives "1"
    // and "Sample$Inner$Deeper" gives "Deeper".
    EXPECT_TRUE(anonymous->IsAnonymous());
    EXPECT_EQ(anonymous->displaySuperType, wxT("java/lang/Runnable"));
    EXPECT_EQ(anonymous->GetSimpleClassName(), wxT("1"));
    EXPECT_EQ(cf.innerClassFiles.items[2]->accessFlags, 0x0009);
    EXPECT_EQ(cf.innerClassFiles.items[3]->accessFlags, 0x0001);
    // GetInnerClassFile searches only direct inner classes, so Deeper is found under Inner but not
    // from cf.
    ClassFile* inner = cf.GetInnerClassFile(wxT("fixtures/Sample$Inner"));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->innerClassFiles.count, 1u);
    EXPECT_EQ(inner->innerClassFiles.items[0]->thisClassName, wxT("fixtures/Sample$Inner$Deeper"));
    EXPECT_EQ(inner->innerClassFiles.items[0]->GetSimpleClassName(), wxT("Deeper"));
    EXPECT_EQ(cf.GetInnerClassFile(wxT("fixtures/Sample$Inner$Deeper")), nullptr);
    // Deeper is read exactly once, under Inner, even though the loader holds every fixture.
    EXPECT_EQ(loader.loads[wxT("fixtures/Sample$Inner$Deeper.class")], 1);
}

} // namespace
