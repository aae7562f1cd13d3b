// Generated names of parameters and locals: one row per case, the names
// taken before the call (by earlier calls of the same method or by its
// LocalVariableTable), the call, and the name it gives.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/VariableNameGenerator.h"
#include "core/classfile/ClassFile.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/ReadClass.h"

namespace {

// One call of the generator under test; the rows write onlyOnce as 0 or 1 as often as false or
// true.
struct Call {
    const char* signature;
    bool onlyOnce;
    // -1 for a local variable, else the anonymous depth of a parameter.
    int depth;
};

struct Row {
    const char* name;
    std::vector<Call> before;      // earlier calls in the same method
    std::vector<const char*> taken; // names of the method's table
    Call call;
    const char* expected;
};

std::string Generate(VariableNameGenerator& generator, const Call& call)
{
    wxString signature = wxString::FromUTF8(call.signature);
    wxString name = call.depth < 0 ? generator.GenerateLocalVariableName(signature, call.onlyOnce)
                                   : generator.GenerateParameterName(signature, call.onlyOnce, call.depth);
    return std::string(name.utf8_str());
}

// Ints take single letters from i; after five ints those run out and numbering starts at i1, then
// i2. A type flagged onlyOnce gets its bare name ("str"), otherwise a number from 1. Parameters
// take "param" plus the type, with "Anonymous" inserted for depth 1 and "Anonymous2" for depth 2.
// Unknown letters give "?" even when repeated.
const Row rows[] = {
    {"first int", {}, {}, {"I", false, -1}, "i"},
    {"second int", {{"I", false, -1}}, {}, {"I", false, -1}, "j"},
    {"int after i to n", {{"I", 0, -1}, {"I", 0, -1}, {"I", 0, -1}, {"I", 0, -1}, {"I", 0, -1}}, {}, {"I", true, -1}, "i1"},
    {"seventh int", {{"I", 0, -1}, {"I", 0, -1}, {"I", 0, -1}, {"I", 0, -1}, {"I", 0, -1}, {"I", 0, -1}}, {}, {"I", 0, -1}, "i2"},
    {"int when the table has i", {}, {"i"}, {"I", false, -1}, "j"},
    {"only String", {}, {}, {"Ljava/lang/String;", true, -1}, "str"},
    {"first of two Strings", {}, {}, {"Ljava/lang/String;", false, -1}, "str1"},
    {"second of two Strings", {{"Ljava/lang/String;", false, -1}}, {}, {"Ljava/lang/String;", false, -1}, "str2"},
    {"String of another package", {}, {}, {"Lother/String;", true, -1}, "str"},
    {"String taken by the table", {}, {"str"}, {"Ljava/lang/String;", true, -1}, "str1"},
    {"nested class", {}, {}, {"Ljava/util/Map$Entry;", true, -1}, "localEntry"},
    {"generic class", {}, {}, {"Ljava/util/List<Ljava/lang/String;>;", true, -1}, "localList"},
    {"anonymous class", {}, {}, {"La/B$1;", true, -1}, "local1"},
    {"lower-case class", {}, {}, {"Lp/thing;", true, -1}, "localThing"},
    {"float array", {}, {}, {"[F", true, -1}, "arrayOfFloat"},
    {"array of an array class name", {}, {}, {"[L[I;", true, -1}, "arrayOfInt"},
    {"long", {}, {}, {"J", true, -1}, "l"},
    {"boolean", {}, {}, {"Z", true, -1}, "bool"},
    {"byte char double float short", {{"B", 1, -1}, {"C", 1, -1}, {"D", 1, -1}, {"F", 1, -1}}, {}, {"S", true, -1}, "s"},
    {"type variable", {}, {}, {"TE;", true, -1}, "localE"},
    {"unknown letter", {}, {}, {"?", true, -1}, "?"},
    {"unknown letter twice", {{"Q", true, -1}}, {}, {"Q", true, -1}, "?"},
    {"int parameter", {}, {}, {"I", true, 0}, "paramInt"},
    {"two int parameters", {{"I", false, 0}}, {}, {"I", false, 0}, "paramInt2"},
    {"byte[][] parameter", {}, {}, {"[[B", true, 0}, "paramArrayOfByte"},
    {"anonymous parameter", {}, {}, {"Ljava/lang/String;", true, 1}, "paramAnonymousString"},
    {"nested anonymous parameter", {}, {}, {"I", true, 2}, "paramAnonymous2Int"},
    {"parameter of an unknown letter", {}, {}, {"?", true, 0}, "param?"},
};

TEST(VariableNameGenerator, Names)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh generator with no class file, so no field names are taken. Table
        // names are reserved before the earlier calls, so those calls already avoid them.
        DefaultVariableNameGenerator generator(nullptr);
        generator.ClearLocalVariableNames();
        for (const char* name : row.taken)
            generator.ReserveLocalVariableName(wxString::FromUTF8(name));
        for (const Call& call : row.before)
            Generate(generator, call);
        EXPECT_EQ(row.expected, Generate(generator, row.call));
    }
}

// Field names are never given; local names are forgotten between methods.
TEST(VariableNameGenerator, FieldsAndMethods)
{
    ClassFileWriter writer;
    writer.SetClass("T");
    writer.fields.push_back(writer.Member(0, "i", "I"));
    writer.fields.push_back(writer.Member(0, "str", "Ljava/lang/String;"));
    ClassFile classFile;
    ReadClassBytes(writer.Build(), &classFile);
    DefaultVariableNameGenerator generator(&classFile);
    // The field names i and str are avoided, so the first int is j and the only String is str1.
    EXPECT_EQ("j", std::string(generator.GenerateLocalVariableName(wxT("I"), true).utf8_str()));
    EXPECT_EQ("str1", std::string(generator.GenerateLocalVariableName(wxT("Ljava/lang/String;"), true).utf8_str()));
    EXPECT_EQ("k", std::string(generator.GenerateLocalVariableName(wxT("I"), true).utf8_str()));
    // Clearing forgets the local k but not the fields: j and str1 come back, the latter even with
    // onlyOnce false.
    generator.ClearLocalVariableNames();
    EXPECT_EQ("j", std::string(generator.GenerateLocalVariableName(wxT("I"), true).utf8_str()));
    EXPECT_EQ("str1", std::string(generator.GenerateLocalVariableName(wxT("Ljava/lang/String;"), false).utf8_str()));
}

// Thousands of locals of one type are numbered in linear time: the
// numbering resumes where it stopped, with the same names as a search from 1.
TEST(VariableNameGenerator, ManyLocalsOfOneType)
{
    DefaultVariableNameGenerator generator(nullptr);
    // With str3 reserved, 5000 calls take the numbers 1 to 5001 except 3: str1, str2, str4, and so
    // on up to str5001.
    generator.ReserveLocalVariableName(wxT("str3"));
    std::vector<std::string> names;
    for (int i = 0; i < 5000; i++)
        names.push_back(std::string(generator.GenerateLocalVariableName(wxT("Ljava/lang/String;"), false).utf8_str()));
    EXPECT_EQ("str1", names[0]);
    EXPECT_EQ("str2", names[1]);
    EXPECT_EQ("str4", names[2]);
    EXPECT_EQ("str5001", names.back());
}

} // namespace
