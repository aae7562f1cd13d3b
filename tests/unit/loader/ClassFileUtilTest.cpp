/*
 * Tests ClassFileUtil, which reads the class name from a class-file head and skips over the
 * constant pool. Head builds these heads byte by byte in big-endian order with a hand-chosen pool.
 * Read runs the name reader on a memory stream. Classify runs Read under CaptureOutcome and maps
 * the result to an Ending, so the table of malformed heads can state what kind of exception each
 * one ends in, whether it was thrown by value or by pointer, and the message.
 */
#include <string>

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include "support/loader/MemoryBaseLoader.h"
#include "core/deserializer/DataReader.h"
#include "core/loader/ClassFileUtil.h"
#include "core/util/Exception.h"
#include "support/util/Outcome.h"

namespace {

// Class-file heads with a hand-written pool.
class Head {
public:
    // The bytes written so far, in order.
    std::string bytes;

    Head& U1(unsigned int v)
    {
        // Only the low byte is kept, so U2 and U4 write high parts first. For example, U2(0x1234)
        // writes 0x12 and then 0x34.
        bytes.push_back(static_cast<char>(v & 0xFF));
        return *this;
    }
    // U1 masks each call, so v >> 8 gives the high byte and v gives the low byte.
    Head& U2(unsigned int v) { return U1(v >> 8).U1(v); }
    Head& U4(unsigned int v) { return U2(v >> 16).U2(v); }
    Head& Utf8(const std::string& text)
    {
        // Tag 1, a two-byte length, then the raw text. For example, "p/Q" becomes 01 00 03 'p' '/'
        // 'Q'.
        U1(1).U2(static_cast<unsigned int>(text.size()));
        bytes += text;
        return *this;
    }
    // Magic, versions 0/52 and the pool count.
    static Head Start(unsigned int count)
    {
        Head h;
        // Magic and versions take 8 bytes and the count 2 more, so the first pool entry starts at
        // offset 10.
        h.U4(0xCAFEBABE).U2(0).U2(52).U2(count);
        return h;
    }
    // Access flags and this_class.
    Head& Tail(unsigned int thisClass) { return U2(0x21).U2(thisClass).U2(0); }
};

wxString Read(const std::string& bytes)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return ClassFileUtil::ReadInternalClassName(stream);
}

// BY_VALUE and POINTER record how the exception was thrown, as reported by Outcome.byValue.
enum Ending { NAME, EMPTY, IO_BY_VALUE, DESERIALIZATION_BY_VALUE, OUT_OF_BOUND_POINTER };

Ending Classify(const std::string& bytes, wxString& name, wxString& message)
{
    // name is only assigned when Read returns, so after an exception it keeps its earlier value.
    Outcome outcome = CaptureOutcome([&] { name = Read(bytes); });
    message = wxString::FromUTF8(outcome.message.data(), outcome.message.size());
    // Kind "none" means nothing was thrown; a non-class file then gives the empty name.
    if (outcome.kind == "none")
        return name.empty() ? EMPTY : NAME;
    if (outcome.kind == "IOException" && outcome.byValue)
        return IO_BY_VALUE;
    if (outcome.kind == "DeserializationException" && outcome.byValue)
        return DESERIALIZATION_BY_VALUE;
    // Any other kind fails these expectations but still returns OUT_OF_BOUND_POINTER.
    EXPECT_EQ("OutOfBoundException", outcome.kind);
    EXPECT_FALSE(outcome.byValue);
    return OUT_OF_BOUND_POINTER;
}

TEST(ClassFileUtilTest, ReadsTheDeclaredName)
{
    EXPECT_EQ(wxT("a/b/C"), Read(TinyClass::Bytes("a/b/C")));
    // Every kind of entry is skipped by its length; Long and Double take two
    // slots.
    Head h = Head::Start(12);
    // Count 12 covers indices 1 to 11. The Long and the Double each use two indices. Only the
    // Class at 11 and its Utf8 at 5 are followed for the name.
    h.U1(3).U4(1);          // 1 Integer
    h.U1(5).U4(0).U4(0);    // 2, 3 Long
    h.U1(12).U2(1).U2(1);   // 4 NameAndType
    h.Utf8("p/Q");          // 5
    h.U1(8).U2(5);          // 6 String
    h.U1(6).U4(0).U4(0);    // 7, 8 Double
    h.U1(4).U4(0);          // 9 Float
    h.U1(10).U2(10).U2(4);  // 10 Methodref
    h.U1(7).U2(5);          // 11 Class p/Q
    h.Tail(11);
    EXPECT_EQ(wxT("p/Q"), Read(h.bytes));
}

TEST(ClassFileUtilTest, NonClassFilesGiveTheEmptyName)
{
    // The zip magic, and a magic that differs from CAFEBABE only in its last byte, both give the
    // empty name without any exception.
    EXPECT_EQ(wxT(""), Read(std::string("PK\x03\x04 not a class", 16)));
    EXPECT_EQ(wxT(""), Read(std::string("\xCA\xFE\xBA\xBF\0\0\0\0", 8)));
}

TEST(ClassFileUtilTest, MalformedHeadsEndInTheProgramsExceptions)
{
    std::string valid = TinyClass::Bytes("a/b/C");
    struct Case {
        const char* what;
        std::string bytes;
        Ending outcome;
        const wchar_t* message;
    };
    // Truncated input ends in IOException by value. Unknown tags and a wrong entry type end in
    // DeserializationException by value. Index 0, an index past the pool and the unused second
    // slot of a Long end in OutOfBoundException by pointer with an empty message. A null message
    // means the message is not checked.
    const Case cases[] = {
        {"cut in the magic", valid.substr(0, 3), IO_BY_VALUE, L"Can not read unsigned int"},
        {"cut in the pool", valid.substr(0, 14), IO_BY_VALUE, nullptr},
        {"cut before this_class", valid.substr(0, valid.size() - 11), IO_BY_VALUE, nullptr},
        {"unknown tag 2", Head::Start(2).U1(2).U2(0).bytes, DESERIALIZATION_BY_VALUE,
         L"ClassFileUtil::SkipConstantPool: Invalid constant pool entry."},
        {"unknown tag 0", Head::Start(2).U1(0).bytes, DESERIALIZATION_BY_VALUE,
         L"ClassFileUtil::SkipConstantPool: Invalid constant pool entry."},
        {"this_class 0", Head::Start(3).Utf8("a").U1(7).U2(1).Tail(0).bytes, OUT_OF_BOUND_POINTER, L""},
        {"this_class past the pool", Head::Start(3).Utf8("a").U1(7).U2(1).Tail(3).bytes, OUT_OF_BOUND_POINTER, L""},
        {"this_class on the slot after a Long", Head::Start(3).U1(5).U4(0).U4(0).Tail(2).bytes,
         OUT_OF_BOUND_POINTER, L""},
        {"this_class names a Utf8", Head::Start(3).Utf8("a").U1(7).U2(1).Tail(1).bytes, DESERIALIZATION_BY_VALUE,
         L"Invalid constant pool"},
        {"class name names an Integer", Head::Start(3).U1(3).U4(0).U1(7).U2(1).Tail(2).bytes,
         DESERIALIZATION_BY_VALUE, L"Invalid constant pool"},
        {"class name index 0", Head::Start(3).Utf8("a").U1(7).U2(0).Tail(2).bytes, OUT_OF_BOUND_POINTER, L""},
        {"class name past the pool", Head::Start(3).Utf8("a").U1(7).U2(9).Tail(2).bytes, OUT_OF_BOUND_POINTER,
         L""},
        {"empty pool", Head::Start(0).Tail(1).bytes, OUT_OF_BOUND_POINTER, L""},
    };
    for (const Case& c : cases) {
        wxString name;
        wxString message;
        // The name that was read is printed, so a wrong outcome shows what was accepted.
        EXPECT_EQ(c.outcome, Classify(c.bytes, name, message)) << c.what << " gave " << name;
        if (c.message != nullptr) {
            EXPECT_EQ(wxString(c.message), message) << c.what;
        }
    }
}

TEST(ClassFileUtilTest, SkipConstantPoolRecordsEntryOffsets)
{
    // count 1: nothing recorded, nothing more read.
    {
        // Count 00 01 means an empty pool. The trailing 0xFF is left unread, as position 2 shows.
        std::string bytes("\x00\x01\xFF", 3);
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        DataReader reader(&stream);
        Array<unsigned int> offsets;
        ClassFileUtil::SkipConstantPool(reader, offsets);
        EXPECT_EQ(2u, reader.position);
        // Even with count 1, index 0 exists and holds 0.
        EXPECT_EQ(0u, offsets.items[0]);
    }
    // Offsets count from the start of the file (the pool starts at 10); the
    // slot after a Long and index 0 stay 0.
    {
        Head h;
        // Count 5 holds a Utf8 "ab" (5 bytes) at index 1, a Long (9 bytes) at 2 and 3, and a Class
        // at 4. The entries start at stream positions 2, 7 and 16. The expected 10, 15 and 24 are
        // those positions plus the 8 bytes of magic and versions that come before the count in a
        // file.
        h.U2(5).Utf8("ab").U1(5).U4(0).U4(0).U1(7).U2(1);
        wxMemoryInputStream stream(h.bytes.data(), h.bytes.size());
        DataReader reader(&stream);
        Array<unsigned int> offsets;
        ClassFileUtil::SkipConstantPool(reader, offsets);
        ASSERT_EQ(5u, offsets.size);
        EXPECT_EQ(0u, offsets.items[0]);
        EXPECT_EQ(10u, offsets.items[1]);
        EXPECT_EQ(15u, offsets.items[2]);
        EXPECT_EQ(0u, offsets.items[3]);
        EXPECT_EQ(24u, offsets.items[4]);
    }
}

}  // namespace
