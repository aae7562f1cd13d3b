// Malformed and hostile class files: each ends in the program's exception
// with its exact class, message and way of throwing, never in a crash, a
// leak or a hang. Well-formed oddities read as the format says.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/util/Outcome.h"
#include "support/classfile/ReadClass.h"
#include "support/util/Scaling.h"

namespace {

// What Read must return for a file that reads without any exception escaping; the well-formed rows
// and the truncation baseline both expect it.
const Outcome NONE{"none", "", false};
// Shared expectations, each thrown by pointer: a pool entry of the wrong kind or tag, a reference
// outside the pool, and an attribute whose length its format forbids.
const Outcome INVALID_POOL = ByPointer("DeserializationException", "Invalid constant pool");
const Outcome OUT_OF_BOUNDS = ByPointer("OutOfBoundException", "Index out of bounds");
const Outcome INVALID_LENGTH = ByPointer("DeserializationException", "Invalid attribute length");

// Reads the bytes into a fresh ClassFile and records whatever escaped as an Outcome. The seekable
// flag picks either a stream that knows its length or one that only reads forward, so each row can
// be checked both ways.
Outcome Read(const Bytes& bytes, bool seekable = true)
{
    ClassFile cf;
    return CaptureOutcome([&] { ReadClassBytes(bytes, &cf, seekable); });
}

// A small well-formed class a/B with one method holding code.
ClassFileWriter Minimal()
{
    ClassFileWriter w;
    w.SetClass("a/B");
    // Access 0x0001 and a Code body with max stack 1, max locals 1 and the single code byte 0xB1.
    // This gives every malformed row a pool, a method and a nested attribute to bend, so the one
    // change a row makes is the only thing to blame.
    w.methods.push_back(w.Member(0x0001, "m", "()V", {w.Attribute("Code", w.CodeBody(1, 1, Bytes{0xB1}))}));
    return w;
}

// Annotation default body: nested '[' arrays around one int value.
Bytes NestedArrays(unsigned int depth, unsigned int intIndex)
{
    Bytes b;
    for (unsigned int i = 0; i < depth; i++)
        b.U1('[').U2(1);
    b.U1('I').U2(intIndex);
    return b;
}

// Annotation default body: nested '@' annotations, each with one pair.
Bytes NestedAnnotations(unsigned int depth, unsigned int typeIndex, unsigned int nameIndex, unsigned int intIndex)
{
    Bytes b;
    for (unsigned int i = 0; i < depth; i++)
        b.U1('@').U2(typeIndex).U2(1).U2(nameIndex);
    b.U1('I').U2(intIndex);
    return b;
}

// One table row. make builds the bytes afresh inside each test, and expected is the outcome on a
// seekable stream.
struct Case {
    const char* name;
    std::function<Bytes()> make;
    Outcome expected;
    // On a stream that cannot tell its length, when that differs.
    Outcome forwardOnly = Outcome{"", "", false};
};

// Lets gtest print a failing parameter by its row name instead of dumping the struct.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class Malformed : public ::testing::TestWithParam<Case> {};

TEST_P(Malformed, EndsInTheExpectedException)
{
    const Case& c = GetParam();
    Bytes bytes = c.make();
    // The same bytes go through both stream kinds. The forward-only check falls back to expected
    // whenever the row left forwardOnly's kind empty.
    EXPECT_EQ(Read(bytes, true), c.expected) << c.name << " (seekable)";
    EXPECT_EQ(Read(bytes, false), c.forwardOnly.kind.empty() ? c.expected : c.forwardOnly)
        << c.name << " (forward only)";
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back({"well formed", [] { return Minimal().Build(); }, NONE});
    cases.push_back({"bad magic", [] {
                         ClassFileWriter w = Minimal();
                         // Any value other than the class-file magic will do; note that the
                         // expected message keeps its final period.
                         w.magic = 0xCAFEBABF;
                         return w.Build();
                     },
                     ByPointer("DeserializationException", "Invalid magic number.")});
    // Zero bytes: the first four-byte read fails, and the failure is thrown by value as an
    // IOException rather than as a format error.
    cases.push_back({"empty file", [] { return Bytes(); }, ByValue("IOException", "Can not read unsigned int")});
    cases.push_back({"pool count 0", [] {
                         ClassFileWriter w = Minimal();
                         // A pool count of 0 is refused as an invalid pool.
                         w.poolCountOverride = 0;
                         return w.Build();
                     },
                     INVALID_POOL});
    // Each listed tag gets a body of one byte and two u2 indexes, so only the tag is at fault. tag
    // is captured by value because the factory runs long after the loop ends.
    for (unsigned int tag : {0u, 2u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u, 255u}) {
        cases.push_back({"unknown pool tag", [tag] {
                             ClassFileWriter w = Minimal();
                             w.RawEntry(Bytes().U1(tag).U2(1).U2(1));
                             return w.Build();
                         },
                         INVALID_POOL});
    }
    cases.push_back({"class naming an integer", [] {
                         ClassFileWriter w = Minimal();
                         // A class entry must name a Utf8; here it names an Integer constant.
                         w.ClassRef(w.Integer(3));
                         return w.Build();
                     },
                     INVALID_POOL});
    cases.push_back({"class naming entry 0", [] {
                         ClassFileWriter w = Minimal();
                         // Index 0 is rejected as an invalid pool, not as out of bounds.
                         w.ClassRef(0);
                         return w.Build();
                     },
                     INVALID_POOL});
    cases.push_back({"class naming the slot after a long", [] {
                         ClassFileWriter w = Minimal();
                         unsigned int l = w.Long(5);
                         // A long takes two slots, and l + 1 is its unusable second one, which a
                         // class entry must not name.
                         w.ClassRef(l + 1);
                         return w.Build();
                     },
                     INVALID_POOL});
    cases.push_back({"class naming an index past the end", [] {
                         ClassFileWriter w = Minimal();
                         // 60000 lies beyond the pool. That ends in the out-of-bounds exception
                         // rather than the invalid-pool one, and the same split recurs below for
                         // name-and-type and interface methodref.
                         w.ClassRef(60000);
                         return w.Build();
                     },
                     OUT_OF_BOUNDS});
    cases.push_back({"string naming a class", [] {
                         ClassFileWriter w = Minimal();
                         // A String entry must name a Utf8, but thisClass is a Class entry.
                         w.StringRef(w.thisClass);
                         return w.Build();
                     },
                     INVALID_POOL});
    cases.push_back({"name-and-type descriptor naming a class", [] {
                         ClassFileWriter w = Minimal();
                         // The descriptor half of a name-and-type must be a Utf8.
                         w.NameAndTypeRef(w.Utf8("f"), w.thisClass);
                         return w.Build();
                     },
                     INVALID_POOL});
    cases.push_back({"name-and-type index past the end", [] {
                         ClassFileWriter w = Minimal();
                         w.NameAndTypeRef(w.Utf8("f"), 999);
                         return w.Build();
                     },
                     OUT_OF_BOUNDS});
    cases.push_back({"fieldref class naming a utf8", [] {
                         ClassFileWriter w = Minimal();
                         // The Fieldref's class half names a Utf8 instead of a Class entry.
                         w.FieldrefRef(w.Utf8("a/B"), w.NameAndType("f", "I"));
                         return w.Build();
                     },
                     INVALID_POOL});
    cases.push_back({"methodref name-and-type naming a class", [] {
                         ClassFileWriter w = Minimal();
                         // The Methodref's second half names a Class where a name-and-type
                         // belongs.
                         w.MethodrefRef(w.thisClass, w.thisClass);
                         return w.Build();
                     },
                     INVALID_POOL});
    cases.push_back({"interface methodref name-and-type past the end", [] {
                         ClassFileWriter w = Minimal();
                         w.InterfaceMethodrefRef(w.thisClass, 4000);
                         return w.Build();
                     },
                     OUT_OF_BOUNDS});
    cases.push_back({"long in the last slot", [] {
                         ClassFileWriter w = Minimal();
                         w.Long(7);
                         // Lowering the count by one leaves the long, which was added last,
                         // without its second slot inside the pool.
                         w.poolCountOverride = w.poolSlots - 1;
                         return w.Build();
                     },
                     INVALID_POOL});
    cases.push_back({"double at the last two slots", [] {
                         ClassFileWriter w = Minimal();
                         // A double added last fills the final two slots under the normal count,
                         // which is legal.
                         w.Double(0x4004000000000000ull);
                         return w.Build();
                     },
                     NONE});
    cases.push_back({"this class naming a utf8", [] {
                         ClassFileWriter w = Minimal();
                         // thisClass pointing straight at a Utf8 ends in out-of-bounds, not
                         // invalid pool, and this row pins that outcome.
                         w.thisClass = w.Utf8("a/B");
                         return w.Build();
                     },
                     OUT_OF_BOUNDS});
    cases.push_back({"super class index past the end", [] {
                         ClassFileWriter w = Minimal();
                         w.superClass = 5000;
                         return w.Build();
                     },
                     OUT_OF_BOUNDS});
    // Each length is one the format forbids for that attribute. Deprecated and Synthetic carry no
    // bytes; SourceFile, ConstantValue and Signature carry one two-byte index; EnclosingMethod
    // carries two.
    struct FixedLength {
        const char* name;
        unsigned int length;
    } fixed[] = {{"Deprecated", 1},    {"Synthetic", 2},      {"SourceFile", 3},
                 {"ConstantValue", 1}, {"Signature", 4},      {"EnclosingMethod", 2}};
    for (const FixedLength& f : fixed) {
        // f is captured by value, and the body is f.length zero bytes.
        cases.push_back({f.name, [f] {
                             ClassFileWriter w = Minimal();
                             Bytes body;
                             for (unsigned int i = 0; i < f.length; i++)
                                 body.U1(0);
                             w.attributes.push_back(w.Attribute(f.name, body));
                             return w.Build();
                         },
                         INVALID_LENGTH});
    }
    cases.push_back({"element value tag x", [] {
                         ClassFileWriter w = Minimal();
                         // Tag 'x' is byte 120, and the message prints it as that number.
                         w.attributes.push_back(w.Attribute("AnnotationDefault", Bytes().U1('x').U2(1)));
                         return w.Build();
                     },
                     ByPointer("DeserializationException", "Invalid element value type: 120")});
    cases.push_back({"arrays nested 100000 deep", [] {
                         ClassFileWriter w = Minimal();
                         unsigned int i = w.Integer(1);
                         // 100000 levels make 300003 bytes, well within the attribute length. The
                         // reader must end in its depth exception, not run on.
                         w.attributes.push_back(w.Attribute("AnnotationDefault", NestedArrays(100000, i)));
                         return w.Build();
                     },
                     ByPointer("DeserializationException", "Element values nested too deeply")});
    cases.push_back({"annotations nested 100000 deep", [] {
                         ClassFileWriter w = Minimal();
                         unsigned int t = w.Utf8("La/A;");
                         unsigned int n = w.Utf8("v");
                         unsigned int i = w.Integer(1);
                         Bytes body;
                         // One annotation of type t with one pair named n, whose value opens the
                         // 100000 nested annotations. The depth limit applies across '@' levels
                         // just as it does across '['.
                         body.U2(1).U2(t).U2(1).U2(n).Append(NestedAnnotations(100000, t, n, i));
                         w.attributes.push_back(w.Attribute("RuntimeVisibleAnnotations", body));
                         return w.Build();
                     },
                     ByPointer("DeserializationException", "Element values nested too deeply")});
    cases.push_back({"arrays nested at the bound", [] {
                         ClassFileWriter w = Minimal();
                         unsigned int i = w.Integer(1);
                         // Exactly MAX_ELEMENT_VALUE_DEPTH array levels read without error, while
                         // the next row's one extra level is the first depth refused; together
                         // they pin where the bound falls.
                         w.attributes.push_back(w.Attribute(
                             "AnnotationDefault", NestedArrays(ClassFileDeserializer::MAX_ELEMENT_VALUE_DEPTH, i)));
                         return w.Build();
                     },
                     NONE});
    cases.push_back({"arrays nested one past the bound", [] {
                         ClassFileWriter w = Minimal();
                         unsigned int i = w.Integer(1);
                         w.attributes.push_back(w.Attribute(
                             "AnnotationDefault", NestedArrays(ClassFileDeserializer::MAX_ELEMENT_VALUE_DEPTH + 1, i)));
                         return w.Build();
                     },
                     ByPointer("DeserializationException", "Element values nested too deeply")});
    cases.push_back({"code inside code", [] {
                         ClassFileWriter w;
                         w.SetClass("a/B");
                         // Both Code attributes share one name index, so the inner one is
                         // recognised as Code too. A Code inside another Code's own attributes is
                         // refused.
                         unsigned int code = w.Utf8("Code");
                         Bytes inner = w.Attribute(code, w.CodeBody(1, 1, Bytes{0xB1}));
                         // The last argument lists the Code's own attributes, here the inner Code.
                         Bytes outer = w.Attribute(code, w.CodeBody(1, 1, Bytes{0xB1}, {}, {inner}));
                         w.methods.push_back(w.Member(1, "m", "()V", {outer}));
                         return w.Build();
                     },
                     ByPointer("DeserializationException", "Code attribute nested too deeply")});
    cases.push_back({"code length 0x7fffffff in a small file", [] {
                         ClassFileWriter w;
                         w.SetClass("A", "");
                         // Raw body: max stack 1, max locals 1, then a code length far beyond both
                         // the bytes present and the 65535 that the next row gets past the length
                         // check with.
                         Bytes body = Bytes().U2(1).U2(1).U4(0x7fffffff);
                         w.methods.push_back(w.Member(1, "m", "()V", {w.Attribute("Code", body)}));
                         return w.Build();
                     },
                     ByPointer("DeserializationException", "Invalid code length")});
    cases.push_back({"code length 65535 with one byte left", [] {
                         ClassFileWriter w;
                         w.SetClass("A", "");
                         // 65535 passes the length check, but only one code byte follows, so the
                         // read of the code buffer comes up short.
                         Bytes body = Bytes().U2(1).U2(1).U4(65535).U1(0xB1);
                         w.methods.push_back(w.Member(1, "m", "()V", {w.Attribute("Code", body)}));
                         return w.Build();
                     },
                     ByValue("IOException", "Can not read buffer")});
    cases.push_back({"field count past the end of the file", [] {
                         // interfaces count 0, then a fields count of 65535 and nothing else.
                         ClassFileWriter w = Minimal();
                         // With no methods and no class attributes, the last six bytes are the
                         // zero counts of fields, methods and attributes. Cutting them and writing
                         // 0xFFFF leaves a field count with no fields after it.
                         w.methods.clear();
                         Bytes head = w.Build();
                         head.resize(head.size() - 6);
                         head.U2(0xFFFF);
                         return head;
                     },
                     ByValue("IOException", "Can not read buffer"),
                     // Without a known length the first field read comes short.
                     ByValue("IOException", "Can not read unsigned short")});
    cases.push_back({"unknown attribute longer than the file", [] {
                         ClassFileWriter w = Minimal();
                         // Declares 0xFFFFFFFF bytes with none present. Skipping the unknown body
                         // fails with the seek message on both stream kinds, since the row sets no
                         // forwardOnly.
                         w.attributes.push_back(w.AttributeWithLength(w.Utf8("Whatever"), 0xFFFFFFFFu, Bytes()));
                         return w.Build();
                     },
                     ByValue("IOException", "Can not seek new offset")});
    cases.push_back({"utf8 cut short", [] {
                         ClassFileWriter w;
                         // No class is set: one Utf8 entry (tag 1) declares 10 bytes but carries
                         // only 3.
                         w.RawEntry(Bytes().U1(1).U2(10).Raw("abc"));
                         Bytes b = w.Build();
                         // Ten header bytes (magic, two versions, pool count), then tag, length
                         // and "abc", make 16 bytes. The file therefore ends 7 bytes short of the
                         // declared text.
                         b.resize(10 + 1 + 2 + 3);
                         return b;
                     },
                     ByValue("IOException", "Can not read buffer")});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, Malformed, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Row names repeat (eleven "unknown pool tag" rows and more), so the
                             // index keeps each test name unique. Any character other than a
                             // letter or digit becomes '_', giving names such as 2_empty_file; the
                             // unsigned char cast keeps isalnum defined for bytes above 127.
                             std::string name = std::to_string(info.index) + "_" + info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Every proper prefix of a rich class file ends in a by-value IOException:
// a short read of the structure being read, never anything else.
TEST(Truncation, EveryPrefixFailsWithAShortRead)
{
    // Builds one file touching many structures: several pool kinds, an interface, a field with
    // ConstantValue, a Code with an exception table and sub-attributes, annotations and class
    // attributes. The prefixes below then cut through each of them.
    ClassFileWriter w = Minimal();
    unsigned int t = w.Utf8("La/A;");
    unsigned int n = w.Utf8("v");
    unsigned int i = w.Integer(1);
    w.Long(-1);
    w.Double(1);
    w.Float(2);
    w.String("text");
    unsigned int nat = w.NameAndType("f", "I");
    w.FieldrefRef(w.thisClass, nat);
    w.MethodrefRef(w.thisClass, nat);
    w.interfaces.push_back(w.Class("a/I"));
    w.fields.push_back(w.Member(0x19, "F", "I", {w.Attribute("ConstantValue", Bytes().U2(i))}));
    // One annotation with two pairs: the first holds three nested '@' levels, the second two '['
    // levels around the int.
    Bytes annotations = Bytes().U2(1).U2(t).U2(2).U2(n).Append(NestedAnnotations(3, t, n, i)).U2(n).Append(NestedArrays(2, i));
    Bytes lines = Bytes().U2(1).U2(0).U2(7);
    // One variable: start 0, length 1, name n, descriptor t, slot 0. The same bytes also serve as
    // the type table.
    Bytes vars = Bytes().U2(1).U2(0).U2(1).U2(n).U2(t).U2(0);
    // One handler: start 0, end 1, handler 0, catch type 0.
    Bytes table = Bytes().U2(0).U2(1).U2(0).U2(0);
    w.methods.push_back(w.Member(
        1, "n", "(I)V",
        {w.Attribute("Code", w.CodeBody(2, 2, Bytes{0x00, 0xB1}, {table},
                                        {w.Attribute("LineNumberTable", lines), w.Attribute("LocalVariableTable", vars),
                                         w.Attribute("LocalVariableTypeTable", vars),
                                         w.Attribute("Unknown", Bytes{1, 2, 3, 4, 5})})),
         w.Attribute("Exceptions", Bytes().U2(1).U2(w.thisClass)),
         w.Attribute("RuntimeVisibleParameterAnnotations", Bytes().U1(1).U2(1).U2(t).U2(0)),
         w.Attribute("RuntimeInvisibleAnnotations", annotations)}));
    w.attributes.push_back(w.Attribute("SourceFile", Bytes().U2(n)));
    // One inner-class row: inner class thisClass, outer 0, name 0, flags 1.
    w.attributes.push_back(w.Attribute("InnerClasses", Bytes().U2(1).U2(w.thisClass).U2(0).U2(0).U2(1)));
    // Class thisClass with method index 0.
    w.attributes.push_back(w.Attribute("EnclosingMethod", Bytes().U2(w.thisClass).U2(0)));
    Bytes full = w.Build();
    // The whole file must read on both streams first, so a failure on a prefix can only come from
    // the cut.
    ASSERT_EQ(Read(full), NONE);
    ASSERT_EQ(Read(full, false), NONE);

    std::set<std::string> allowed = {"Can not read byte", "Can not read unsigned short", "Can not read unsigned int",
                                     "Can not read unsigned long", "Can not read buffer", "Can not seek new offset"};
    // Lengths 0 through size-1 cover every proper prefix, the empty file included.
    for (size_t length = 0; length < full.size(); length++) {
        Bytes prefix;
        // The cast gives the iterator offset a signed type.
        prefix.insert(prefix.end(), full.begin(), full.begin() + static_cast<long>(length));
        for (bool seekable : {true, false}) {
            Outcome o = Read(prefix, seekable);
            SCOPED_TRACE("prefix of " + std::to_string(length) + (seekable ? " seekable" : " forward only"));
            EXPECT_EQ(o.kind, "IOException");
            EXPECT_TRUE(o.byValue);
            // Wherever the cut lands, the message must name a short read or a failed seek, and
            // nothing else.
            EXPECT_EQ(allowed.count(o.message), 1u) << o.message;
        }
    }
}

// --- Well-formed oddities -------------------------------------------------

TEST(Oddities, UnknownAttributeIsSkippedByItsLength)
{
    // The unknown attribute comes first, so SourceFile reading back its index proves the five
    // unknown body bytes were skipped exactly, on both stream kinds.
    for (bool seekable : {true, false}) {
        ClassFileWriter w = Minimal();
        unsigned int unknown = w.Utf8("Whatever");
        unsigned int source = w.Utf8("B.java");
        w.attributes.push_back(w.Attribute(unknown, Bytes{9, 8, 7, 6, 5}));
        w.attributes.push_back(w.Attribute("SourceFile", Bytes().U2(source)));
        ClassFile cf;
        ReadClassBytes(w.Build(), &cf, seekable);
        // The unknown attribute is kept, tagged unknown with its name index, rather than dropped.
        ASSERT_EQ(cf.attributes.size, 2u);
        EXPECT_EQ(cf.attributes.items[0]->tag, Attribute::ATTRIBUTE_UNKNOWN);
        EXPECT_EQ(cf.attributes.items[0]->nameIndex, unknown);
        AttributeSourceFile* s = AttributeLookup::Find<AttributeSourceFile>(cf.attributes);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->sourceFileIndex, source);
    }
}

// The LocalVariableTypeTable gives its signature to the LocalVariableTable
// entry of the same slot, start, length and name, and to no other; a table
// whose count exceeds its bytes is a short read like any other.
TEST(Oddities, LocalVariableTypeTableRefinesOnlyTheMatchingEntry)
{
    ClassFileWriter w = Minimal();
    unsigned int list = w.Utf8("Ljava/util/List;");
    unsigned int generic = w.Utf8("Ljava/util/List<Ljava/lang/String;>;");
    unsigned int other = w.Utf8("TT;");
    unsigned int a = w.Utf8("a");
    unsigned int b = w.Utf8("b");
    // a: slot 1 over 0..1; b: slot 2 over 0..1.
    Bytes vars = Bytes().U2(2).U2(0).U2(2).U2(a).U2(list).U2(1).U2(0).U2(2).U2(b).U2(list).U2(2);
    // a matches; the row for b has another start, the third another name.
    Bytes types = Bytes().U2(3).U2(0).U2(2).U2(a).U2(generic).U2(1).U2(1).U2(1).U2(b).U2(other).U2(2)
                      .U2(0).U2(2).U2(a).U2(other).U2(2);
    w.methods.push_back(w.Member(9, "m", "()V",
                                 {w.Attribute("Code", w.CodeBody(1, 3, Bytes{0x00, 0xB1}, {},
                                                                 {w.Attribute("LocalVariableTable", vars),
                                                                  w.Attribute("LocalVariableTypeTable", types)}))}));
    ClassFile cf;
    ReadClassBytes(w.Build(), &cf);
    // Minimal already holds a method m ()V, so the one added here is the last.
    Method* m = cf.methods.items[cf.methods.size - 1];
    // Each entry is looked up by slot and start pc 0.
    LocalVariable* first = m->localVariables.Find(1, 0);
    LocalVariable* second = m->localVariables.Find(2, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first type row matches a on slot, start, length and name, so its signature carries over.
    EXPECT_EQ(first->genericSignatureIndex, static_cast<int>(generic));
    // Row two starts at 1, and row three pairs name a with slot 2; neither matches b, which keeps
    // 0, the value for no signature.
    EXPECT_EQ(second->genericSignatureIndex, 0);

    // The type table declares 7 rows of 10 bytes, 70 in all, yet its body holds only 4 bytes after
    // the count.
    ClassFileWriter shortTable = Minimal();
    shortTable.methods.push_back(shortTable.Member(
        9, "m", "()V",
        {shortTable.Attribute("Code", shortTable.CodeBody(1, 3, Bytes{0x00, 0xB1}, {},
                                                          {shortTable.Attribute("LocalVariableTypeTable",
                                                                                Bytes().U2(7).U2(0).U2(1))}))}));
    Outcome o = Read(shortTable.Build());
    // Only the exception kind and the way of throwing are checked here, not the message.
    EXPECT_EQ(o.kind, "IOException");
    EXPECT_TRUE(o.byValue);
}

TEST(Oddities, OnlyTheLaterOfTwoEqualAttributeNamesIsRecognised)
{
    ClassFileWriter w;
    w.SetClass("a/B");
    // Utf8 adds a fresh entry for the same text, so first and second are two indexes for one name.
    unsigned int first = w.Utf8("Deprecated");
    unsigned int second = w.Utf8("Deprecated");
    // The first attribute carries one byte, a length the Deprecated check refuses. Reading without
    // error therefore also shows it was not taken as Deprecated.
    w.fields.push_back(w.Member(1, "f", "I", {w.Attribute(first, Bytes{0}), w.Attribute(second, Bytes())}));
    ClassFile cf;
    ReadClassBytes(w.Build(), &cf);
    Field* f = cf.fields.items[0];
    EXPECT_EQ(f->attributes.items[0]->tag, Attribute::ATTRIBUTE_UNKNOWN);
    EXPECT_EQ(f->attributes.items[1]->tag, Attribute::ATTRIBUTE_DEPRECATED);
    // The pool keeps the later index as the Deprecated name, and the attribute naming the earlier
    // index reads as unknown.
    EXPECT_EQ(cf.constants.attributeDeprecatedIndex, second);
}

TEST(Oddities, DeeplyNestedButLegalAnnotationReads)
{
    ClassFileWriter w = Minimal();
    unsigned int t = w.Utf8("La/A;");
    unsigned int n = w.Utf8("v");
    unsigned int i = w.Integer(42);
    // 64 levels, well under the depth limit, around the int 42.
    Bytes body = Bytes().U2(1).U2(t).U2(1).U2(n).Append(NestedAnnotations(64, t, n, i));
    w.attributes.push_back(w.Attribute("RuntimeVisibleAnnotations", body));
    ClassFile cf;
    ReadClassBytes(w.Build(), &cf);
    AttributeRuntimeVisibleAnnotations* a = AttributeLookup::Find<AttributeRuntimeVisibleAnnotations>(cf.attributes);
    ASSERT_NE(a, nullptr);
    ElementValue* v = a->annotations.items[0]->elementValuePairs.items[0]->elementValue;
    int depth = 0;
    // Walks down through each annotation's first pair, counting levels until the value is no
    // longer an annotation.
    while (v->tag == ElementValue::EV_ANNOTATION_VALUE) {
        v = static_cast<ElementValueAnnotationValue*>(v)->annotationValue->elementValuePairs.items[0]->elementValue;
        depth++;
    }
    EXPECT_EQ(depth, 64);
    // The innermost value is a primitive holding the pool index of the Integer 42.
    EXPECT_EQ(cf.constants.GetConstantInteger(static_cast<ElementValuePrimitiveType*>(v)->constValueIndex)->value, 42);
}

TEST(Oddities, ParameterAnnotationsWithNoParameters)
{
    ClassFileWriter w;
    w.SetClass("a/B");
    // The body is one byte: a parameter count of 0.
    w.methods.push_back(w.Member(1, "m", "()V", {w.Attribute("RuntimeInvisibleParameterAnnotations", Bytes{0})}));
    ClassFile cf;
    ReadClassBytes(w.Build(), &cf);
    Method* m = cf.methods.items[0];
    // Even with no parameters the attribute yields an empty list, not null. The absent visible
    // attribute and the absent Code both stay null.
    ASSERT_NE(m->invisibleParameterAnnotations, nullptr);
    EXPECT_EQ(m->invisibleParameterAnnotations->size, 0u);
    EXPECT_EQ(m->visibleParameterAnnotations, nullptr);
    EXPECT_EQ(m->code, nullptr);
}

TEST(Oddities, CodeOfLengthZeroHasNoBuffer)
{
    ClassFileWriter w;
    w.SetClass("a/B");
    // Max stack 0, max locals 0, and no code bytes.
    w.methods.push_back(w.Member(1, "m", "()V", {w.Attribute("Code", w.CodeBody(0, 0, Bytes()))}));
    ClassFile cf;
    ReadClassBytes(w.Build(), &cf);
    Method* m = cf.methods.items[0];
    ASSERT_NE(m->code, nullptr);
    EXPECT_EQ(m->code->size, 0u);
    // A zero code length gives size 0 with items left null. The exception table is still an empty
    // object, while absent line numbers stay null.
    EXPECT_EQ(m->code->items, nullptr);
    ASSERT_NE(m->codeExceptions, nullptr);
    EXPECT_EQ(m->codeExceptions->size, 0u);
    EXPECT_EQ(m->lineNumbers, nullptr);
}

TEST(Oddities, MissingNamesAreAppendedInOrderAfterTheFileEntries)
{
    ClassFileWriter w;
    w.SetClass("A", "");
    // The writer's slot count for the file's own entries; the first name the reader adds must land
    // right at this index.
    unsigned int fileEntries = w.poolSlots;
    ClassFile cf;
    ReadClassBytes(w.Build(), &cf);
    ConstantPool& pool = cf.constants;
    // Names the file lacks are added in a fixed order: init at the first free index, clinit next,
    // and the Synthetic attribute name at the pool's last index.
    EXPECT_EQ(pool.initIndex, fileEntries);
    EXPECT_EQ(pool.clinitIndex, fileEntries + 1);
    EXPECT_EQ(pool.GetConstantUtf8(pool.thisIndex), wxT("this"));
    EXPECT_EQ(pool.attributeSyntheticIndex, pool.constants.count - 1);
    // With super name "" and class name "A", superClassName and packageName both come back empty.
    EXPECT_EQ(cf.superClassName, wxT(""));
    EXPECT_EQ(cf.packageName, wxT(""));
    EXPECT_EQ(cf.thisClassName, wxT("A"));
}

TEST(Oddities, InvalidUtf8BecomesEmptyAndModifiedUtf8Survives)
{
    ClassFileWriter w;
    w.SetClass("a/B");
    // Bytes that are not valid modified UTF-8 read as an empty string, not as an exception.
    unsigned int bad = w.Utf8("\xFF\xFE");
    // C0 80 is the two-byte form modified UTF-8 uses for NUL, which must survive as a real zero
    // character between x and y.
    unsigned int nul = w.Utf8(std::string("x\xC0\x80y", 4));
    // Six bytes forming two three-byte surrogate halves, which must join into the single code
    // point checked below.
    unsigned int emoji = w.Utf8("\xED\xA0\xBD\xED\xB8\x80");
    ClassFile cf;
    ReadClassBytes(w.Build(), &cf);
    EXPECT_EQ(cf.constants.GetConstantUtf8(bad), wxT(""));
    wxString expected(wxT("x"));
    expected += wxChar(0);
    expected += wxT("y");
    EXPECT_TRUE(cf.constants.GetConstantUtf8(nul) == expected);
    EXPECT_EQ(cf.constants.GetConstantUtf8(emoji).length(), 1u);
    EXPECT_EQ(static_cast<unsigned int>(cf.constants.GetConstantUtf8(emoji)[0]), 0x1F600u);
}

// Texts built from the blocks "Ab" and "BA" all share one value of the
// h*33+c text hash. A pool of 30000 of them must read in near-linear time,
// not with every insertion comparing against all earlier texts (which took
// over 20 s here): compared with a pool of half as many.
TEST(Oddities, TextsSharingOneHashReadQuickly)
{
    // Builds a pool of count distinct texts that all share one hash, reads it, and returns the
    // thread time spent reading.
    auto run = [](unsigned int count) {
        ClassFileWriter w;
        for (unsigned int i = 0; i < count; i++) {
            std::string text;
            // Bit b of i picks "Ab" or "BA" for block b, so 16 blocks give a 32-character text,
            // distinct for each i below 65536. Both blocks add the same amount to the hash:
            // 65*33+98 and 66*33+65 are both 2243.
            for (int b = 0; b < 16; b++)
                text += ((i >> b) & 1) ? "Ab" : "BA";
            w.Utf8(text);
        }
        // A last text outside the pattern, whose index the lookup after reading must find.
        unsigned int last = w.Utf8("ABABABABABABABABABABABABABABABAB");
        w.SetClass("A", "");
        Bytes bytes = w.Build();
        ClassFile cf;
        // Only the read is timed, not the building of the bytes.
        double seconds = ThreadSeconds([&] { ReadClassBytes(bytes, &cf); });
        EXPECT_LT(seconds, 10.0);
        // Adding a text already in the pool returns its existing index.
        EXPECT_EQ(cf.constants.AddConstantUtf8(wxT("ABABABABABABABABABABABABABABABAB")), last);
        return seconds;
    };
    // Run at 15000 texts and at the 30000 of the note above, the read times must grow about
    // linearly.
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 15000)));
}

} // namespace
