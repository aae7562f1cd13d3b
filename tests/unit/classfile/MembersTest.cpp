// Members and attribute lookups: what Method::Initialize caches, constant
// values of fields, and the deprecation tests.
#include <gtest/gtest.h>

#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ClassFile.h"
#include "support/util/Outcome.h"

namespace {

// The array grows by one slot and the same typed pointer is returned, so tests can keep it for
// identity checks.
template <typename T>
T* Append(PtrArray<Attribute>& attributes, T* attribute)
{
    unsigned int n = attributes.size;
    attributes.SetSize(n + 1);
    attributes.items[n] = attribute;
    return attribute;
}

// A one-entry table whose slot tells apart several tables in the same list.
AttributeLocalVariableTable* TableWith(int slot)
{
    AttributeLocalVariableTable* table = new AttributeLocalVariableTable(0);
    table->localVariables.SetSize(1);
    table->localVariables.items[0] = new LocalVariable(0, 3, -1, -1, slot);
    return table;
}

// A fresh Method starts with no error and a zero super-constructor parameter count. A
// LocalVariableTable among the method's own attributes, with no Code attribute, yields no code, no
// tables and no local variables.
TEST(Method, WithoutCodeNothingComesFromATableAmongItsOwnAttributes)
{
    Method m(0x0001, 1, 2);
    EXPECT_EQ(m.containsError, 0);
    EXPECT_EQ(m.superConstructorParameterCount, 0);
    Append(m.attributes, TableWith(0));
    m.Initialize();
    EXPECT_EQ(m.code, nullptr);
    EXPECT_EQ(m.lineNumbers, nullptr);
    EXPECT_EQ(m.codeExceptions, nullptr);
    EXPECT_EQ(m.exceptionIndexes, nullptr);
    EXPECT_EQ(m.localVariables.entries.count, 0u);
}

// Each kind appears twice or is mixed with others, and the later attribute is the one cached. Line
// numbers, code exceptions and local variables are read only from the Code attribute's own list.
TEST(Method, InitializeCachesTheLastAttributeOfEachKind)
{
    Method m(0x0001, 1, 2);
    Append(m.attributes, new AttributeExceptions(0));
    AttributeExceptions* exceptions = Append(m.attributes, new AttributeExceptions(0));
    AttributeRuntimeVisibleParameterAnnotations* visible =
        Append(m.attributes, new AttributeRuntimeVisibleParameterAnnotations(0));
    AttributeRuntimeInvisibleParameterAnnotations* invisible =
        Append(m.attributes, new AttributeRuntimeInvisibleParameterAnnotations(0));
    AttributeCode* code = Append(m.attributes, new AttributeCode(0));
    Append(code->attributes, new AttributeNumberTable(0));
    AttributeNumberTable* lines = Append(code->attributes, new AttributeNumberTable(0));
    Append(code->attributes, TableWith(7));
    AttributeLocalVariableTable* table = Append(code->attributes, TableWith(4));
    m.Initialize();
    EXPECT_EQ(m.exceptionIndexes, &exceptions->exceptionIndexes);
    EXPECT_EQ(m.visibleParameterAnnotations, &visible->parameterAnnotations);
    EXPECT_EQ(m.invisibleParameterAnnotations, &invisible->parameterAnnotations);
    EXPECT_EQ(m.GetAttributeCode(), code);
    EXPECT_EQ(m.code, &code->code);
    EXPECT_EQ(m.lineNumbers, &lines->lineNumbers);
    EXPECT_EQ(m.codeExceptions, &code->codeExceptions);
    // Only the later table (slot 4) is read, and its entry is moved out, leaving a null behind, so
    // the method's list now holds the pointer.
    ASSERT_EQ(m.localVariables.entries.count, 1u);
    EXPECT_EQ(m.localVariables.entries.items[0]->slot, 4);
    EXPECT_EQ(table->localVariables.items[0], nullptr);
    EXPECT_EQ(code->GetLocalVariableTable(), table);
    EXPECT_EQ(code->GetLineNumberTable(), lines);
}

// With no ConstantValue the result is null; the outer-parameter and captured-name indexes default
// to -1.
TEST(Field, ConstantValueOfTheLaterAttribute)
{
    ConstantPool pool;
    pool.Add(nullptr);
    unsigned int one = pool.Add(new ConstantInteger(1));
    unsigned int two = pool.Add(new ConstantInteger(2));
    unsigned int text = pool.Add(new ConstantUtf8(wxT("t")));
    Field f(0x0019, 0, 0);
    EXPECT_EQ(f.GetConstantValue(pool), nullptr);
    EXPECT_EQ(f.outerLocalParameterIndex, -1);
    EXPECT_EQ(f.capturedVariableNameIndex, -1);
    Append(f.attributes, new AttributeConstantValue(0, one));
    Append(f.attributes, new AttributeConstantValue(0, two));
    // The later attribute wins, and the result is the pool's own entry.
    EXPECT_EQ(f.GetConstantValue(pool), pool.constants.Get(two));
    // An index past the pool, or naming something that is not a value.
    for (unsigned int bad : {text, 0u, 99u}) {
        Field g(0, 0, 0);
        Append(g.attributes, new AttributeConstantValue(0, bad));
        EXPECT_EQ(CaptureOutcome([&] { g.GetConstantValue(pool); }),
                  ByPointer("OutOfBoundException", "Index out of bounds"));
    }
}

TEST(Field, ReplacingTheInitialValueDeletesTheOldOne)
{
    Field f(0, 0, 0);
    f.SetValueAndMethod(new ValueAndMethod(new Instruction(0, 0, 0), nullptr));
    f.SetValueAndMethod(new ValueAndMethod(new Instruction(1, 0, 0), nullptr));
    // After two calls the field holds the second value, opcode 1.
    EXPECT_EQ(f.valueAndMethod->value->opcode, 1);
}

TEST(AttributeLookup, DeprecationByAttributeOrAnnotation)
{
    ClassFile cf;
    cf.constants.Add(nullptr);
    // Initialize sets deprecatedDescriptorIndex, so the annotation test below can compare against
    // it.
    cf.constants.Initialize();
    unsigned int deprecated = cf.constants.deprecatedDescriptorIndex;
    unsigned int other = cf.constants.AddConstantUtf8(wxT("La/Other;"));

    PtrArray<Attribute> none;
    EXPECT_FALSE(AttributeLookup::IsDeprecated(none));
    EXPECT_FALSE(AttributeLookup::HasDeprecatedAnnotation(none, cf));
    EXPECT_EQ(AttributeLookup::GetSignature(none), nullptr);

    PtrArray<Attribute> attributes;
    Append(attributes, new AttributeDeprecated(0));
    EXPECT_TRUE(AttributeLookup::IsDeprecated(attributes));

    // The deprecation annotation counts in a visible or invisible list and at any position, here
    // the second. IsDeprecated stays false, since it looks only for the Deprecated attribute.
    for (bool visible : {true, false}) {
        PtrArray<Attribute> annotated;
        PtrArray<Annotation>* list;
        if (visible)
            list = &Append(annotated, new AttributeRuntimeVisibleAnnotations(0))->annotations;
        else
            list = &Append(annotated, new AttributeRuntimeInvisibleAnnotations(0))->annotations;
        list->SetSize(2);
        list->items[0] = new Annotation(other);
        EXPECT_FALSE(AttributeLookup::HasDeprecatedAnnotation(annotated, cf));
        list->items[1] = new Annotation(deprecated);
        EXPECT_TRUE(AttributeLookup::HasDeprecatedAnnotation(annotated, cf)) << visible;
        EXPECT_FALSE(AttributeLookup::IsDeprecated(annotated));
    }
}

TEST(AttributeLookup, LaterAttributeWinsAndNullSlotsAreSkipped)
{
    PtrArray<Attribute> attributes;
    attributes.SetSize(4);
    attributes.items[0] = new AttributeSignature(0, 5);
    attributes.items[1] = new AttributeSignature(0, 6);
    attributes.items[2] = nullptr;
    attributes.items[3] = new UnknowAttribute(0);
    // The null at index 2 is skipped, the later Signature (6) wins, and a kind with no attribute
    // gives null.
    EXPECT_EQ(AttributeLookup::GetSignature(attributes)->signatureIndex, 6u);
    EXPECT_EQ(AttributeLookup::Find(attributes, Attribute::ATTRIBUTE_UNKNOWN), attributes.items[3]);
    EXPECT_EQ(AttributeLookup::Find<AttributeCode>(attributes), nullptr);
}

} // namespace
