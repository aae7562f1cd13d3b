// The bytecode listing on hand-made code: every operand shape, switch
// alignment, wide forms, hostile tables and pool indexes.
#include <cstring>
#include <ctime>
#include <vector>

#include <gtest/gtest.h>

#include "core/classfile/Constant.h"
#include "core/util/Exception.h"
#include "core/writer/SourceWriter.h"
#include "support/util/Outcome.h"
#include "WriterTestSupport.h"

namespace {

// Renders the byte-code listing of a method into text. The model must already be finished, and the
// method must belong to the model's class file, which the lambda captures by reference.
std::string Listing(ModelBuilder& model, Method* method)
{
    ClassFile* classFile = model.classFile.get();
    return RenderSource([&](Printer* printer) {
        printer->Start(0, 52, 0);
        SourceWriter::WriteByteCode(printer, nullptr, classFile, method);
        printer->End();
    });
}

// The listing of one method whose code is `code`.
std::string ListingOf(const std::vector<unsigned char>& code)
{
    // A fresh class p/A holding a single method f()V with flags 1. Finish runs before any listing
    // is made.
    ModelBuilder model(wxT("p/A"));
    Method* method = model.AddMethod(1, wxT("f"), wxT("()V"), code);
    model.Finish();
    return Listing(model, method);
}

void PutS4(std::vector<unsigned char>& code, int value)
{
    // Writes the value big-endian through an unsigned cast, so -3 becomes the bytes FF FF FF FD.
    unsigned int v = static_cast<unsigned int>(value);
    code.push_back(static_cast<unsigned char>(v >> 24));
    code.push_back(static_cast<unsigned char>(v >> 16));
    code.push_back(static_cast<unsigned char>(v >> 8));
    code.push_back(static_cast<unsigned char>(v));
}

// Runs the listing and expects the index exception (deleting it).
void ExpectOutOfBound(ModelBuilder& model, Method* method)
{
    // The expected outcome is a thrown OutOfBoundException pointer carrying the message "Index out
    // of bounds". CaptureOutcome catches it and deletes it.
    EXPECT_EQ(ByPointer("OutOfBoundException", "Index out of bounds"), CaptureOutcome([&] { Listing(model, method); }));
}

void ExpectOutOfBound(const std::vector<unsigned char>& code)
{
    ModelBuilder model(wxT("p/A"));
    Method* method = model.AddMethod(1, wxT("f"), wxT("()V"), code);
    model.Finish();
    ExpectOutOfBound(model, method);
}

// All 256 opcode slots hold a name. Slot 186 and slots 203 to 253 read "<illegal opcode>". The
// new-array type table has 16 slots, where 3 is illegal, 4 is boolean and 15 is unknown.
TEST(ByteCodeListing, Tables)
{
    for (int op = 0; op < 256; op++)
        ASSERT_NE(SourceWriter::OpcodeNames[op], nullptr) << op;
    EXPECT_STREQ(SourceWriter::OpcodeNames[0], wxT("nop"));
    EXPECT_STREQ(SourceWriter::OpcodeNames[132], wxT("iinc"));
    EXPECT_STREQ(SourceWriter::OpcodeNames[185], wxT("invokeinterface"));
    EXPECT_STREQ(SourceWriter::OpcodeNames[186], wxT("<illegal opcode>"));
    EXPECT_STREQ(SourceWriter::OpcodeNames[199], wxT("ifnonnull"));
    EXPECT_STREQ(SourceWriter::OpcodeNames[201], wxT("jsr_w"));
    EXPECT_STREQ(SourceWriter::OpcodeNames[202], wxT("breakpoint"));
    for (int op = 203; op <= 253; op++)
        EXPECT_STREQ(SourceWriter::OpcodeNames[op], wxT("<illegal opcode>")) << op;
    EXPECT_STREQ(SourceWriter::OpcodeNames[254], wxT("impdep1"));
    EXPECT_STREQ(SourceWriter::OpcodeNames[255], wxT("impdep2"));
    for (int t = 0; t < 16; t++)
        ASSERT_NE(SourceWriter::NewArrayTypeNames[t], nullptr) << t;
    EXPECT_STREQ(SourceWriter::NewArrayTypeNames[3], wxT("<illegal type>"));
    EXPECT_STREQ(SourceWriter::NewArrayTypeNames[4], wxT("boolean"));
    EXPECT_STREQ(SourceWriter::NewArrayTypeNames[15], wxT("unknown"));
}

TEST(ByteCodeListing, NoCodeWritesNothing)
{
    ModelBuilder model(wxT("p/A"));
    // Flags 0x0401 are public and abstract with no code passed, so not even the "Byte code:"
    // header is written.
    Method* method = model.AddMethod(0x0401, wxT("f"), wxT("()V"), {}, false);
    model.Finish();
    EXPECT_EQ(Listing(model, method), "");
}

TEST(ByteCodeListing, SimpleOperandShapes)
{
    struct Case {
        std::vector<unsigned char> code;
        const char* expected;
    };
    // bipush 0xFF and the iinc constant 0xFF print as 255 (unsigned), but sipush 0xFFFE prints as
    // -2 (signed). ldc_w 0x8001 prints 32769. newarray codes 3 and 200 fall outside the named
    // types. goto_w and jsr_w show their four operand bytes raw, with no target.
    const Case cases[] = {
        {{0xbc, 10}, "// Byte code:\n//   0: newarray int"},
        {{0xbc, 3}, "// Byte code:\n//   0: newarray <illegal type>"},
        {{0xbc, 200}, "// Byte code:\n//   0: newarray <illegal type>"},
        {{0x10, 0xFF}, "// Byte code:\n//   0: bipush 255"},
        {{0x15, 7, 0xa9, 3}, "// Byte code:\n//   0: iload 7\n//   2: ret 3"},
        {{0x84, 1, 0xFF}, "// Byte code:\n//   0: iinc 1 255"},
        {{0x11, 0xFF, 0xFE}, "// Byte code:\n//   0: sipush -2"},
        {{0x13, 0x80, 0x01}, "// Byte code:\n//   0: ldc_w 32769"},
        {{0xc1, 0x00, 0x05}, "// Byte code:\n//   0: instanceof 5"},
        {{0xc5, 0x00, 0x07, 2}, "// Byte code:\n//   0: multianewarray 7 2"},
        {{0xc8, 0, 0, 0, 8}, "// Byte code:\n//   0: goto_w 0 0 0 8"},
        {{0xc9, 0xFF, 0xFF, 0xFF, 0xF0}, "// Byte code:\n//   0: jsr_w 255 255 255 240"},
        {{0xba, 0xcb, 0xfe, 0xff, 0xca}, "// Byte code:\n//   0: <illegal opcode>\n//   1: <illegal opcode>\n"
                                         "//   2: impdep1\n//   3: impdep2\n//   4: breakpoint"},
        // Offsets are decimal after three blanks.
        {{0, 0, 0, 0, 0, 0xb1}, "// Byte code:\n//   0: nop\n//   1: nop\n//   2: nop\n//   3: nop\n"
                                "//   4: nop\n//   5: return"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListingOf(c.code), c.expected);
}

TEST(ByteCodeListing, Branches)
{
    // Twenty nops put the goto at offset 20. 0xFFF6 is -10, so the target is 20 - 10 = 10.
    std::vector<unsigned char> code(20, 0);
    code.push_back(0xa7); // goto at 20, back by 10
    code.push_back(0xFF);
    code.push_back(0xF6);
    std::string text = ListingOf(code);
    EXPECT_NE(text.find("//   20: goto -10 -> 10"), std::string::npos) << text;

    // A forward or zero offset is shown with a plus sign, followed by the absolute target.
    EXPECT_EQ(ListingOf({0x99, 0x00, 0x07}), "// Byte code:\n//   0: ifeq +7 -> 7");
    EXPECT_EQ(ListingOf({0xc7, 0x00, 0x00}), "// Byte code:\n//   0: ifnonnull +0 -> 0");
}

TEST(ByteCodeListing, MemberAndClassReferences)
{
    ModelBuilder model(wxT("p/A"));
    unsigned int field = model.Fieldref(wxT("p/A"), wxT("count"), wxT("I"));
    unsigned int method = model.Methodref(wxT("java/io/PrintStream"), wxT("println"), wxT("(I)V"));
    unsigned int type = model.Class(wxT("java/lang/StringBuilder"));
    unsigned int size = model.Add(
        new ConstantInterfaceMethodref(model.Class(wxT("java/util/List")), model.NameAndType(wxT("size"), wxT("()I"))));
    // Each pool index is stored as two big-endian bytes. invokeinterface takes five bytes, so
    // return lands at 9 + 5 = 14.
    std::vector<unsigned char> code = {
        0xb2, static_cast<unsigned char>(field >> 8), static_cast<unsigned char>(field),
        0xb6, static_cast<unsigned char>(method >> 8), static_cast<unsigned char>(method),
        0xbb, static_cast<unsigned char>(type >> 8), static_cast<unsigned char>(type),
        0xb9, static_cast<unsigned char>(size >> 8), static_cast<unsigned char>(size), 1, 0,
        0xb1,
    };
    Method* m = model.AddMethod(1, wxT("f"), wxT("()V"), code);
    model.Finish();
    // invokeinterface names its member as the other invokes do; its count
    // and zero bytes are not shown.
    wxString expected = wxString::Format(wxT("// Byte code:\n//   0: getstatic %u\tp/A:count\tI\n")
                                         wxT("//   3: invokevirtual %u\tjava/io/PrintStream:println\t(I)V\n")
                                         wxT("//   6: new %u\tjava/lang/StringBuilder\n")
                                         wxT("//   9: invokeinterface %u\tjava/util/List:size\t()I\n")
                                         wxT("//   14: return"),
                                         field, method, type, size);
    EXPECT_EQ(wxString::FromUTF8(Listing(model, m)), expected);
}

// A valid class may have more than 32767 pool entries: two-byte indexes
// are unsigned.
TEST(ByteCodeListing, LargePoolIndexesAreUnsigned)
{
    // The 33000 empty entries push the next indexes above 32768. Their high byte is 0x80 or more,
    // so reading them as signed would go negative.
    ModelBuilder model(wxT("p/A"));
    for (int i = 0; i < 33000; i++)
        model.Add(nullptr);
    unsigned int field = model.Fieldref(wxT("p/A"), wxT("x"), wxT("J"));
    unsigned int type = model.Class(wxT("p/B"));
    ASSERT_GT(field, 32768u);
    std::vector<unsigned char> code = {
        0xb4, static_cast<unsigned char>(field >> 8), static_cast<unsigned char>(field),
        0xc0, static_cast<unsigned char>(type >> 8), static_cast<unsigned char>(type),
    };
    Method* m = model.AddMethod(1, wxT("f"), wxT("()V"), code);
    model.Finish();
    wxString expected = wxString::Format(wxT("// Byte code:\n//   0: getfield %u\tp/A:x\tJ\n//   3: checkcast %u\tp/B"),
                                         field, type);
    EXPECT_EQ(wxString::FromUTF8(Listing(model, m)), expected);
}

// Member references and class names go through the kind-checked pool.
TEST(ByteCodeListing, WrongPoolKindsThrow)
{
    struct Case {
        unsigned char op;
        bool useUtf8; // else an index past the pool
    };
    // Each opcode gets either the index of a Utf8 where a class or member is needed, or 60000,
    // which lies past the pool. Both cases must end in the index exception.
    const Case cases[] = {{0xb2, true},  {0xb7, true},  {0xbb, true}, {0xbd, true},
                          {0xb9, true},  {0xb4, false}, {0xc0, false}, {0xb9, false}};
    for (const Case& c : cases) {
        ModelBuilder model(wxT("p/A"));
        unsigned int index = c.useUtf8 ? model.Utf8(wxT("text")) : 60000;
        std::vector<unsigned char> code = {c.op, static_cast<unsigned char>(index >> 8),
                                           static_cast<unsigned char>(index)};
        if (c.op == 0xb9) {
            // invokeinterface: the count and the zero byte.
            code.push_back(1);
            code.push_back(0);
        }
        Method* m = model.AddMethod(1, wxT("f"), wxT("()V"), code);
        model.Finish();
        ExpectOutOfBound(model, m);
    }
    // A Fieldref whose class index names a Utf8.
    ModelBuilder model(wxT("p/A"));
    // The Fieldref itself has the right kind, but its class index names a Utf8, so resolving the
    // class fails.
    unsigned int bad = model.Add(new ConstantFieldref(model.Utf8(wxT("p/A")), model.NameAndType(wxT("x"), wxT("I"))));
    Method* m = model.AddMethod(1, wxT("f"), wxT("()V"),
                                {0xb2, static_cast<unsigned char>(bad >> 8), static_cast<unsigned char>(bad)});
    model.Finish();
    ExpectOutOfBound(model, m);
}

TEST(ByteCodeListing, TableSwitchAlignment)
{
    // At offset 0: three alignment bytes, operands at 4; low 0, high 1.
    std::vector<unsigned char> code = {0xaa, 0, 0, 0};
    // default 24, low 0, high 1, then two jumps. The instruction ends at 4 + 12 + 2 * 4 = 24,
    // which is where return is listed.
    PutS4(code, 24);
    PutS4(code, 0);
    PutS4(code, 1);
    PutS4(code, 16);
    PutS4(code, 20);
    code.push_back(0xb1);
    EXPECT_EQ(ListingOf(code), "// Byte code:\n//   0: tableswitch\tdefault:+24 -> 24, 0:+16->16, 1:+20->20\n"
                               "//   24: return");

    // At offset 3: no alignment bytes, operands at 4.
    std::vector<unsigned char> at3 = {0, 0, 0, 0xaa};
    // default 9 gives 3 + 9 = 12. low and high are both 5, so one jump, -3, leads to 0. The end is
    // at 4 + 12 + 4 = 20. The default is written with spaces around the arrow, each case without
    // them.
    PutS4(at3, 9);
    PutS4(at3, 5);
    PutS4(at3, 5);
    PutS4(at3, -3);
    at3.push_back(0xb1);
    EXPECT_EQ(ListingOf(at3), "// Byte code:\n//   0: nop\n//   1: nop\n//   2: nop\n"
                              "//   3: tableswitch\tdefault:+9 -> 12, 5:+-3->0\n//   20: return");
}

TEST(ByteCodeListing, LookupSwitch)
{
    // default 12 and zero pairs, so the end is 4 + 8 = 12.
    std::vector<unsigned char> empty = {0xab, 0, 0, 0};
    PutS4(empty, 12);
    PutS4(empty, 0);
    empty.push_back(0xb1);
    EXPECT_EQ(ListingOf(empty), "// Byte code:\n//   0: lookupswitch\tdefault:+12->12\n//   12: return");

    // At offset 1, two padding bytes bring the operands to 4. Targets are 1 + 27 = 28, 1 + 19 = 20
    // and 1 + 23 = 24. The end is 4 + 8 + 2 * 8 = 28.
    std::vector<unsigned char> pairs = {0, 0xab, 0, 0};
    PutS4(pairs, 27);
    PutS4(pairs, 2);
    PutS4(pairs, -1);
    PutS4(pairs, 19);
    PutS4(pairs, 100);
    PutS4(pairs, 23);
    pairs.push_back(0xb1);
    EXPECT_EQ(ListingOf(pairs), "// Byte code:\n//   0: nop\n"
                                "//   1: lookupswitch\tdefault:+27->28, -1:+19->20, 100:+23->24\n//   28: return");
}

TEST(ByteCodeListing, WideForms)
{
    // wide iinc takes six bytes and wide iload four. Only "wide" is shown, without its operands.
    EXPECT_EQ(ListingOf({0xc4, 0x84, 0x01, 0x00, 0x00, 0x05, 0xb1}), "// Byte code:\n//   0: wide\n//   6: return");
    EXPECT_EQ(ListingOf({0xc4, 0x15, 0x01, 0x00, 0xb1}), "// Byte code:\n//   0: wide\n//   4: return");
    ExpectOutOfBound({0xc4, 0x84, 0x01});
    ExpectOutOfBound({0xc4});
}

TEST(ByteCodeListing, TruncatedOperandsThrow)
{
    // Each code array stops before its operands are complete.
    ExpectOutOfBound({0xb2, 0x00});
    // invokeinterface without its zero byte, the pool index valid or not.
    ExpectOutOfBound({0xb9, 0x00, 0x01, 1});
    ExpectOutOfBound({0x10});
    ExpectOutOfBound({0xc8, 0, 0, 0});
    // After the three padding bytes only the default is present; low and high are missing.
    ExpectOutOfBound({0xaa, 0, 0, 0, 0, 0, 0, 0});
    std::vector<unsigned char> shortTable = {0xaa, 0, 0, 0};
    PutS4(shortTable, 0);
    PutS4(shortTable, 0);
    PutS4(shortTable, 3); // four jumps announced, one present
    PutS4(shortTable, 0);
    ExpectOutOfBound(shortTable);
}

// Tables whose size would send the walk backwards, or whose size is huge,
// end in the index exception at once instead of looping or reading wild.
TEST(ByteCodeListing, HostileSwitchTables)
{
    // CPU time at the start, checked against the bound at the end of the test.
    std::clock_t start = std::clock();

    std::vector<unsigned char> backwards = {0xaa, 0, 0, 0};
    PutS4(backwards, 0);
    PutS4(backwards, 10);
    // With low 10 and high 5 the jump count is -4, which would move the walk backwards.
    PutS4(backwards, 5); // high - low = -5
    backwards.push_back(0xb1);
    ExpectOutOfBound(backwards);

    std::vector<unsigned char> lookupBackwards = {0xab, 0, 0, 0};
    PutS4(lookupBackwards, 0);
    PutS4(lookupBackwards, -2);
    lookupBackwards.push_back(0xb1);
    ExpectOutOfBound(lookupBackwards);

    std::vector<unsigned char> huge = {0xaa, 0, 0, 0};
    PutS4(huge, 0);
    // low is INT_MIN and high is INT_MAX, a span of about 2^32 jumps that no code array can hold.
    PutS4(huge, static_cast<int>(0x80000000u));
    PutS4(huge, 0x7FFFFFFF);
    ExpectOutOfBound(huge);

    std::vector<unsigned char> hugeLookup = {0xab, 0, 0, 0};
    PutS4(hugeLookup, 0);
    PutS4(hugeLookup, 0x7FFFFFFF);
    ExpectOutOfBound(hugeLookup);

    // Slightly negative sizes still move forward: high - low = -4 puts the
    // next instruction at the table's start.
    std::vector<unsigned char> overlap = {0xaa, 0, 0, 0};
    // low 10 and high 6 give 6 - 10 + 1 = -3 jumps. That puts the end at 16 + 4 * (-3) = 4, and
    // the zero bytes of the default are then listed as nop.
    PutS4(overlap, 0);
    PutS4(overlap, 10);
    PutS4(overlap, 6);
    std::string text = ListingOf(overlap);
    EXPECT_EQ(text.rfind("// Byte code:\n//   0: tableswitch\tdefault:+0 -> 0\n//   4: nop", 0), 0u) << text;

    // A code array made of switch opcodes throughout: every table reads its
    // bounds from the padding-filled bytes after it, until the last one
    // runs past the end of the code.
    std::vector<unsigned char> dense(65535, 0xaa);
    ExpectOutOfBound(dense);

    // A walk that went backwards would never end. Processor time, not wall
    // time, so that tests running beside this one on a loaded machine do not
    // trip the bound.
    EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 60.0);
}

TEST(ByteCodeListing, ExceptionTable)
{
    ModelBuilder model(wxT("p/A"));
    unsigned int type = model.Class(wxT("java/io/IOException"));
    // A catch type of 0 is listed as "finally". Each entry is printed as from, to, target and type
    // separated by tabs.
    Method* m = model.AddMethod(1, wxT("f"), wxT("()V"), {0x00, 0xb1}, true, {{0, 1, 1, type}, {0, 1, 1, 0}});
    model.Finish();
    EXPECT_EQ(Listing(model, m), "// Byte code:\n//   0: nop\n//   1: return\n//\n// Exception table:\n"
                                 "//   from\tto\ttarget\ttype\n//   0\t1\t1\tjava/io/IOException\n"
                                 "//   0\t1\t1\tfinally");

    ModelBuilder bad(wxT("p/A"));
    unsigned int utf8 = bad.Utf8(wxT("java/io/IOException"));
    // The catch type names a Utf8 instead of a class, so listing the exception table throws.
    Method* b = bad.AddMethod(1, wxT("f"), wxT("()V"), {0xb1}, true, {{0, 1, 1, utf8}});
    bad.Finish();
    ExpectOutOfBound(bad, b);
}

} // namespace
