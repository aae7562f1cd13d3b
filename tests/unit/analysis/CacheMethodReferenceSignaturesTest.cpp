/*
 * Tests for ClassAnalysis::CacheMethodReferenceSignatures, which splits each method reference's
 * descriptor into cached parameter and returned signatures. Each test builds a constant pool by
 * hand, runs the cache over the class and reads back what each reference holds. The cases are: a
 * Methodref and an InterfaceMethodref sharing one descriptor, a descriptor index of 0, a generic
 * return type and an untouched Fieldref. Two further tests cover a reference whose NameAndType
 * index names text, which must throw, and many references sharing a long descriptor, which are
 * refused.
 */
#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/classfile/ClassFile.h"
#include "core/util/Exception.h"
#include "support/util/Outcome.h"

namespace {

// Copies the cached parameter signatures into a vector so that EXPECT_EQ compares them whole and
// prints both sides on failure.
std::vector<wxString> Parameters(const ConstantMethodref* reference)
{
    std::vector<wxString> out;
    for (size_t i = 0; i < reference->parameterSignatures.size(); i++)
        out.push_back(reference->parameterSignatures[i]);
    return out;
}

TEST(CacheMethodReferenceSignaturesTest, FillsEveryMethodReference)
{
    ClassFile classFile;
    ConstantPool& pool = classFile.constants;
    // Takes the first slot, so index 0 names no constant, as in a class file pool.
    pool.Add(nullptr);
    unsigned int name = pool.Add(new ConstantUtf8(wxT("T")));
    unsigned int cls = pool.Add(new ConstantClass(name));
    unsigned int f = pool.Add(new ConstantUtf8(wxT("f")));
    unsigned int descriptor = pool.Add(new ConstantUtf8(wxT("(IJ[Ljava/lang/String;D)V")));
    unsigned int nameAndType = pool.Add(new ConstantNameAndType(f, descriptor));
    unsigned int method = pool.Add(new ConstantMethodref(cls, nameAndType));
    // Shares the Methodref's NameAndType; the loop below reads it through GetConstantMethodref, so
    // both kinds carry the same cached fields.
    unsigned int interfaceMethod = pool.Add(new ConstantInterfaceMethodref(cls, nameAndType));
    unsigned int noDescriptor = pool.Add(new ConstantNameAndType(f, 0));
    unsigned int empty = pool.Add(new ConstantMethodref(cls, noDescriptor));
    unsigned int generic = pool.Add(new ConstantUtf8(wxT("()Ljava/util/List<TT;>;")));
    unsigned int genericMethod = pool.Add(new ConstantMethodref(cls, pool.Add(new ConstantNameAndType(f, generic))));
    // Same NameAndType as the method references, yet the cache must leave it a field reference.
    unsigned int field = pool.Add(new ConstantFieldref(cls, nameAndType));

    ClassAnalysis::CacheMethodReferenceSignatures(&classFile);

    // "(IJ[Ljava/lang/String;D)V" splits into I, J, the whole array type "[Ljava/lang/String;" and
    // D, with V returned.
    std::vector<wxString> expected = {wxT("I"), wxT("J"), wxT("[Ljava/lang/String;"), wxT("D")};
    for (unsigned int index : {method, interfaceMethod}) {
        ConstantMethodref* reference = pool.GetConstantMethodref(index);
        EXPECT_EQ(expected, Parameters(reference));
        EXPECT_EQ(wxString(wxT("V")), reference->returnedSignature);
    }
    // Descriptor index 0 stands for the empty text.
    EXPECT_TRUE(Parameters(pool.GetConstantMethodref(empty)).empty());
    EXPECT_EQ(wxString(), pool.GetConstantMethodref(empty)->returnedSignature);
    // With "()Ljava/util/List<TT;>;" there are no parameters, and the type arguments stay inside
    // the returned signature.
    EXPECT_TRUE(Parameters(pool.GetConstantMethodref(genericMethod)).empty());
    EXPECT_EQ(wxString(wxT("Ljava/util/List<TT;>;")), pool.GetConstantMethodref(genericMethod)->returnedSignature);
    EXPECT_EQ(Constant::TAG_FIELDREF, pool.GetTag(field));
}

TEST(CacheMethodReferenceSignaturesTest, BrokenReferenceThrows)
{
    // A Methodref whose NameAndType index names a text: the kind-checked
    // read throws, and the caller (the request) ends.
    ClassFile classFile;
    ConstantPool& pool = classFile.constants;
    pool.Add(nullptr);
    unsigned int name = pool.Add(new ConstantUtf8(wxT("T")));
    unsigned int cls = pool.Add(new ConstantClass(name));
    // The second argument is a Utf8 index where a NameAndType is expected.
    pool.Add(new ConstantMethodref(cls, name));
    EXPECT_EQ(
        "OutOfBoundException", CaptureOutcome([&] { ClassAnalysis::CacheMethodReferenceSignatures(&classFile); }).kind);
}

} // namespace

namespace {

// Many references sharing one long descriptor: each would keep its own copy
// of thousands of parameter types. The class is refused, in bounded time and
// memory, instead.
TEST(CacheMethodReferenceSignaturesTest, SharedLongDescriptorsAreRefused)
{
    struct Row {
        const char* name;
        wxString descriptor;
        unsigned int references;
        bool refused;
    } rows[] = {
        {"many int parameters", wxT("(") + wxString(60000, wxChar('I')) + wxT(")V"), 60000, true},
        {"one long class name", wxT("(L") + wxString(60000, wxChar('a')) + wxT(";)V"), 60000, true},
        {"a real class", wxT("(ILjava/lang/String;)V"), 2000, false},
    };
    for (const Row& row : rows) {
        ClassFile classFile;
        ConstantPool& pool = classFile.constants;
        pool.Add(nullptr);
        unsigned int cls = pool.Add(new ConstantClass(pool.Add(new ConstantUtf8(wxT("T")))));
        unsigned int nameAndType =
            pool.Add(new ConstantNameAndType(pool.Add(new ConstantUtf8(wxT("f"))), pool.Add(new ConstantUtf8(row.descriptor))));
        // Every reference points at one NameAndType, so the descriptor is stored once but would be
        // split once per reference.
        for (unsigned int i = 0; i < row.references; i++)
            pool.Add(new ConstantMethodref(cls, nameAndType));
        Outcome outcome = CaptureOutcome([&] { ClassAnalysis::CacheMethodReferenceSignatures(&classFile); });
        // Refused rows expect the refusal outcome; the ordinary class must finish with no
        // exception.
        Outcome expected = row.refused ? ByPointer("DeserializationException", "Method references too large")
                                       : Outcome{"none", "", false};
        EXPECT_EQ(expected, outcome)
            << row.name;
    }
}

} // namespace
