// The constant pool: find-or-add, the names Initialize caches, and the
// kind-checked getters that every later stage reads entries through.
#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "core/classfile/ConstantPool.h"
#include "core/util/StringConstants.h"
#include "support/util/Outcome.h"

namespace {

// Every rejected index in this file must give this one outcome, whether it lies past the end,
// names an empty slot or names an entry of another kind.
const Outcome OUT_OF_BOUNDS = ByPointer("OutOfBoundException", "Index out of bounds");

// 0 null, 1 Utf8 "a/B", 2 Class #1, 3 Long, 4 (null), 5 Utf8 "f", 6 Utf8 "I",
// 7 NameAndType #5:#6, 8 Fieldref #2.#7, 9 Methodref #2.#7,
// 10 InterfaceMethodref #2.#7, 11 String #5, 12 Integer, 13 Float, 14 Double, 15 (null)
void Fill(ConstantPool& pool)
{
    // Slot 0 stays empty so that the first real entry lands at index 1, matching the numbering in
    // the comment above.
    pool.Add(nullptr);
    pool.Add(new ConstantUtf8(wxT("a/B")));
    pool.Add(new ConstantClass(1));
    pool.Add(new ConstantLong(5));
    // The empty slot after the Long mirrors the class-file rule that a Long or Double takes two
    // indexes; slot 15 after the Double is empty for the same reason.
    pool.Add(nullptr);
    pool.Add(new ConstantUtf8(wxT("f")));
    pool.Add(new ConstantUtf8(wxT("I")));
    pool.Add(new ConstantNameAndType(5, 6));
    pool.Add(new ConstantFieldref(2, 7));
    pool.Add(new ConstantMethodref(2, 7));
    pool.Add(new ConstantInterfaceMethodref(2, 7));
    pool.Add(new ConstantString(5));
    pool.Add(new ConstantInteger(-3));
    pool.Add(new ConstantFloat(0x3F800000u));
    pool.Add(new ConstantDouble(0));
    pool.Add(nullptr);
}

// Each getter is tried on every index, and only its listed indexes may succeed. The Methodref
// getter also accepts the InterfaceMethodref at 10, but not the reverse. Value accepts Long,
// String, Integer, Float and Double but not Utf8 or Class. Any accepts every non-empty slot.
TEST(ConstantPool, TypedGettersAcceptOnlyTheirKind)
{
    ConstantPool pool;
    Fill(pool);
    typedef std::function<void(ConstantPool&, unsigned int)> Getter;
    struct Row {
        const char* name;
        Getter get;
        std::vector<unsigned int> accepted;
    } rows[] = {
        {"Utf8Entry", [](ConstantPool& p, unsigned int i) { p.GetConstantUtf8Entry(i); }, {1, 5, 6}},
        {"Class", [](ConstantPool& p, unsigned int i) { p.GetConstantClass(i); }, {2}},
        {"Long", [](ConstantPool& p, unsigned int i) { p.GetConstantLong(i); }, {3}},
        {"NameAndType", [](ConstantPool& p, unsigned int i) { p.GetConstantNameAndType(i); }, {7}},
        {"Fieldref", [](ConstantPool& p, unsigned int i) { p.GetConstantFieldref(i); }, {8}},
        {"Methodref", [](ConstantPool& p, unsigned int i) { p.GetConstantMethodref(i); }, {9, 10}},
        {"InterfaceMethodref", [](ConstantPool& p, unsigned int i) { p.GetConstantInterfaceMethodref(i); }, {10}},
        {"String", [](ConstantPool& p, unsigned int i) { p.GetConstantString(i); }, {11}},
        {"Integer", [](ConstantPool& p, unsigned int i) { p.GetConstantInteger(i); }, {12}},
        {"Float", [](ConstantPool& p, unsigned int i) { p.GetConstantFloat(i); }, {13}},
        {"Double", [](ConstantPool& p, unsigned int i) { p.GetConstantDouble(i); }, {14}},
        {"Value", [](ConstantPool& p, unsigned int i) { p.GetConstantValue(i); }, {3, 11, 12, 13, 14}},
        {"Any", [](ConstantPool& p, unsigned int i) { p.GetConstant(i); },
         {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    // Indexes 0, 4 and 15 are empty slots; 16 and up lie outside the pool.
    for (const Row& row : rows) {
        // 16 is one past the last entry, and 0xFFFF and 0xFFFFFFFF check that very large indexes
        // are rejected rather than wrapping onto a valid slot.
        for (unsigned int index : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u,
                                   0xFFFFu, 0xFFFFFFFFu}) {
            // The message names the row and the index, so a failure points at one cell of the
            // table; an accepted index must finish with the plain outcome rather than an error.
            bool accepted = std::find(row.accepted.begin(), row.accepted.end(), index) != row.accepted.end();
            Outcome o = CaptureOutcome([&] { row.get(pool, index); });
            EXPECT_EQ(o, (accepted ? Outcome{"none", "", false} : OUT_OF_BOUNDS)) << row.name << " " << index;
        }
    }
}

// Index 0 yields the shared EMPTY string itself, checked by address, not an error. Any other index
// must name the right kind.
TEST(ConstantPool, TextGettersTreatIndexZeroAsEmpty)
{
    ConstantPool pool;
    Fill(pool);
    EXPECT_EQ(&pool.GetConstantUtf8(0), &StringConstants::EMPTY);
    EXPECT_EQ(&pool.GetConstantClassName(0), &StringConstants::EMPTY);
    EXPECT_EQ(pool.GetConstantUtf8(1), wxT("a/B"));
    EXPECT_EQ(pool.GetConstantClassName(2), wxT("a/B"));
    // Fill left 16 entries, so this Class lands at 16; its name index 0 resolves to an empty name.
    pool.Add(new ConstantClass(0));
    EXPECT_EQ(pool.GetConstantClassName(16), wxT(""));
    // 2 is a Class, not Utf8; 4 and 15 are empty; 17 is past the end.
    for (unsigned int bad : {2u, 4u, 15u, 17u})
        EXPECT_EQ(CaptureOutcome([&] { pool.GetConstantUtf8(bad); }), OUT_OF_BOUNDS) << bad;
    for (unsigned int bad : {1u, 4u, 7u, 17u})
        EXPECT_EQ(CaptureOutcome([&] { pool.GetConstantClassName(bad); }), OUT_OF_BOUNDS) << bad;
    // A Class naming the wrong kind fails on its name.
    pool.Add(new ConstantClass(3));
    // Index 17 itself is a valid Class, so the failure comes from resolving its name index 3,
    // which is a Long.
    EXPECT_EQ(CaptureOutcome([&] { pool.GetConstantClassName(17); }), OUT_OF_BOUNDS);
}

// GetTag answers 0 for an empty pool, an empty slot or an index far past the end instead of
// failing. HasConstant(0, 0) is false even though the tag read there is 0.
TEST(ConstantPool, GetTagNeverThrows)
{
    ConstantPool pool;
    EXPECT_EQ(pool.GetTag(0), 0);
    Fill(pool);
    EXPECT_EQ(pool.GetTag(0), 0);
    EXPECT_EQ(pool.GetTag(4), 0);
    EXPECT_EQ(pool.GetTag(3), Constant::TAG_LONG);
    EXPECT_EQ(pool.GetTag(10), Constant::TAG_INTERFACE_METHODREF);
    EXPECT_EQ(pool.GetTag(1000), 0);
    EXPECT_TRUE(pool.HasConstant(2, Constant::TAG_CLASS));
    EXPECT_FALSE(pool.HasConstant(2, Constant::TAG_UTF8));
    EXPECT_FALSE(pool.HasConstant(0, 0));
}

// With two equal Utf8 entries, AddConstantUtf8 returns the later one; AddConstantClass does the
// same for two equal Classes.
TEST(ConstantPool, FindOrAddKeepsTheLaterDuplicate)
{
    ConstantPool pool;
    pool.Add(nullptr);
    unsigned int first = pool.Add(new ConstantUtf8(wxT("x")));
    unsigned int second = pool.Add(new ConstantUtf8(wxT("x")));
    EXPECT_EQ(pool.AddConstantUtf8(wxT("x")), second);
    EXPECT_NE(first, second);
    unsigned int c1 = pool.Add(new ConstantClass(first));
    unsigned int c2 = pool.Add(new ConstantClass(first));
    EXPECT_EQ(pool.AddConstantClass(first), c2);
    EXPECT_NE(c1, c2);
    // A new entry lands at the current count. So "y" goes to count, its Class to count + 1, and a
    // repeated "y" adds nothing, for exactly two more entries.
    unsigned int count = pool.constants.count;
    unsigned int added = pool.AddConstantUtf8(wxT("y"));
    EXPECT_EQ(added, count);
    EXPECT_EQ(pool.AddConstantUtf8(wxT("y")), added);
    EXPECT_EQ(pool.AddConstantClass(added), count + 1);
    EXPECT_EQ(pool.constants.count, count + 2);
}

TEST(ConstantPool, ReferencesAreFoundByABackwardScan)
{
    ConstantPool pool;
    Fill(pool);
    unsigned int count = pool.constants.count;
    // Each call finds the entry Fill put there, so the count checked below is unchanged.
    EXPECT_EQ(pool.AddConstantNameAndType(5, 6), 7u);
    EXPECT_EQ(pool.AddConstantFieldref(2, 7), 8u);
    // The InterfaceMethodref at 10 is not a Methodref: the Methodref at 9 is found.
    EXPECT_EQ(pool.AddConstantMethodref(2, 7), 9u);
    EXPECT_EQ(pool.constants.count, count);

    // A duplicate NameAndType appended after 7 now wins. Swapped operands (6, 5) are a different
    // entry and are appended, and a Fieldref using the new NameAndType is appended after it.
    unsigned int later = pool.Add(new ConstantNameAndType(5, 6));
    EXPECT_EQ(pool.AddConstantNameAndType(5, 6), later);
    EXPECT_EQ(pool.AddConstantNameAndType(6, 5), later + 1);
    EXPECT_EQ(pool.AddConstantFieldref(2, later), later + 2);

    wxArrayString parameters;
    parameters.Add(wxT("I"));
    parameters.Add(wxT("J"));
    // A newly appended Methodref stores the parameter and return signatures it was given.
    unsigned int m = pool.AddConstantMethodref(2, later, parameters, wxT("V"));
    ConstantMethodref* ref = pool.GetConstantMethodref(m);
    ASSERT_EQ(ref->parameterSignatures.GetCount(), 2u);
    EXPECT_EQ(ref->parameterSignatures[1], wxT("J"));
    EXPECT_EQ(ref->returnedSignature, wxT("V"));
    // Found again unchanged, whatever signatures are passed.
    wxArrayString other;
    // A found entry keeps its stored signatures, so a later call cannot overwrite them.
    EXPECT_EQ(pool.AddConstantMethodref(2, later, other, wxT("I")), m);
    EXPECT_EQ(ref->returnedSignature, wxT("V"));
    // A Methodref read from a file starts with an empty cache.
    EXPECT_EQ(pool.GetConstantMethodref(9)->parameterSignatures.GetCount(), 0u);
    EXPECT_EQ(pool.GetConstantMethodref(9)->returnedSignature, wxT(""));
}

// Initialize reuses the existing "Code" and Object Class entries, then appends each missing name
// in a fixed order, starting at index 4 (null plus three entries).
TEST(ConstantPool, InitializeFindsOrAppendsTheNamesInOrder)
{
    ConstantPool pool;
    pool.Add(nullptr);
    unsigned int code = pool.Add(new ConstantUtf8(wxT("Code")));
    unsigned int object = pool.Add(new ConstantUtf8(wxT("java/lang/Object")));
    unsigned int objectClass = pool.Add(new ConstantClass(object));
    pool.Initialize();
    EXPECT_EQ(pool.attributeCodeIndex, code);
    EXPECT_EQ(pool.objectClassIndex, objectClass);
    const wxString expected[] = {wxT("<init>"), wxT("<clinit>"), wxT("Ljava/lang/Deprecated;"), wxT("toString"),
                                 wxT("valueOf"), wxT("append")};
    unsigned int cached[] = {pool.initIndex, pool.clinitIndex, pool.deprecatedDescriptorIndex,
                             pool.toStringIndex, pool.valueOfIndex, pool.appendIndex};
    for (unsigned int i = 0; i < 6; i++) {
        // The six cached names occupy 4 through 9 in the order of the array above.
        EXPECT_EQ(cached[i], 4 + i);
        EXPECT_EQ(pool.GetConstantUtf8(cached[i]), expected[i]);
    }
    // Then "Ljava/lang/Object;", the three string classes (Utf8 then Class each) and "this".
    EXPECT_EQ(pool.objectDescriptorIndex, 10u);
    // The Utf8 of each string class comes just before its Class: 11/12, 13/14 and 15/16.
    EXPECT_EQ(pool.stringClassIndex, 12u);
    EXPECT_EQ(pool.stringBufferClassIndex, 14u);
    EXPECT_EQ(pool.stringBuilderClassIndex, 16u);
    EXPECT_EQ(pool.GetConstantClassName(16), wxT("java/lang/StringBuilder"));
    EXPECT_EQ(pool.thisIndex, 17u);
    EXPECT_EQ(pool.attributeAnnotationDefaultIndex, 18u);
    EXPECT_EQ(pool.attributeConstantValueIndex, 19u);
    // Synthetic is the last name Initialize appends.
    EXPECT_EQ(pool.attributeSyntheticIndex, pool.constants.count - 1);
    EXPECT_EQ(pool.GetConstantUtf8(pool.attributeRuntimeVisibleParameterAnnotationsIndex),
              wxT("RuntimeVisibleParameterAnnotations"));
    unsigned int count = pool.constants.count;
    // A second Initialize finds every name it needs and appends nothing.
    pool.Initialize();
    EXPECT_EQ(pool.constants.count, count);
}

} // namespace
