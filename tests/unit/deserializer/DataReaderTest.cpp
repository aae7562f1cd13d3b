// The byte reader: big-endian numbers, short reads with their messages,
// skipping on seekable and forward-only streams, and the decoding of the
// JVM's modified UTF-8.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/mstream.h>

#include "core/deserializer/DataReader.h"
#include "support/classfile/MemoryLoader.h"
#include "support/util/Outcome.h"

namespace {

struct Stream {
    std::vector<unsigned char> bytes;
    std::unique_ptr<wxInputStream> stream;
    std::unique_ptr<DataReader> reader;

    Stream(std::vector<unsigned char> data, bool seekable) : bytes(std::move(data))
    {
        static const unsigned char empty = 0;
        if (seekable)
            stream.reset(new wxMemoryInputStream(bytes.empty() ? &empty : bytes.data(), bytes.size()));
        else
            stream.reset(new ForwardOnlyInputStream(bytes));
        reader.reset(new DataReader(stream.get(), seekable ? static_cast<std::int64_t>(bytes.size()) : -1));
    }
};

TEST(DataReader, NumbersAreBigEndian)
{
    for (bool seekable : {true, false}) {
        Stream s({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}, seekable);
        EXPECT_EQ(s.reader->ReadByte(), 0x01);
        EXPECT_EQ(s.reader->ReadUnsignedShort(), 0x0203);
        EXPECT_EQ(s.reader->ReadUnsignedInt(), 0x04050607u);
        EXPECT_EQ(s.reader->ReadUnsignedLong(), 0x08090A0B0C0D0E0Full);
        EXPECT_EQ(s.reader->position, 15u);
    }
}

TEST(DataReader, ShortReadsThrowByValueWithTheirMessage)
{
    struct Row {
        std::vector<unsigned char> bytes;
        std::function<void(DataReader&)> read;
        const char* message;
    } rows[] = {
        {{}, [](DataReader& r) { r.ReadByte(); }, "Can not read byte"},
        {{1}, [](DataReader& r) { r.ReadUnsignedShort(); }, "Can not read unsigned short"},
        {{1, 2, 3}, [](DataReader& r) { r.ReadUnsignedInt(); }, "Can not read unsigned int"},
        {{1, 2, 3, 4, 5, 6, 7}, [](DataReader& r) { r.ReadUnsignedLong(); }, "Can not read unsigned long"},
        // A string header promising 5 bytes where only 2 follow.
        {{0, 5, 'a', 'b'}, [](DataReader& r) { wxString s; r.ReadString(s); }, "Can not read buffer"},
        {{1, 2, 3}, [](DataReader& r) { delete[] r.ReadBuffer(4); }, "Can not read buffer"},
        {{1, 2, 3}, [](DataReader& r) { r.Skip(4); }, "Can not seek new offset"},
    };
    for (const Row& row : rows) {
        for (bool seekable : {true, false}) {
            Stream s(row.bytes, seekable);
            EXPECT_EQ(CaptureOutcome([&] { row.read(*s.reader); }), ByValue("IOException", row.message))
                << row.message << (seekable ? " seekable" : " forward only");
        }
    }
}

TEST(DataReader, SkipMovesForwardOnBothKindsOfStream)
{
    for (bool seekable : {true, false}) {
        Stream s({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, seekable);
        s.reader->Skip(0);
        EXPECT_EQ(s.reader->ReadByte(), 1);
        s.reader->Skip(17);
        EXPECT_EQ(s.reader->ReadByte(), 19);
    }
}

TEST(DataReader, LongStringsAreReadOutsideTheBuffer)
{
    for (unsigned int n : {DataReader::BUFFER_SIZE - 1, DataReader::BUFFER_SIZE, 65535u}) {
        std::vector<unsigned char> bytes = {static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n & 0xFF)};
        bytes.resize(2 + n, 'q');
        Stream s(bytes, true);
        wxString text;
        s.reader->ReadString(text);
        EXPECT_EQ(text.length(), n);
        EXPECT_EQ(text.Last(), wxT('q'));
    }
}

TEST(DataReader, ModifiedUtf8Decoding)
{
    struct Row {
        std::string bytes;
        std::vector<unsigned int> codePoints;
        bool valid;
    } rows[] = {
        {"abc", {'a', 'b', 'c'}, true},
        {std::string("\xC0\x80", 2), {0}, true},
        {std::string("a\0b", 3), {'a', 0, 'b'}, true},
        {"\xC3\xA9", {0xE9}, true},
        {"\xE2\x82\xAC", {0x20AC}, true},
        // A surrogate pair, each half in three bytes.
        {"\xED\xA0\xBD\xED\xB8\x80", {0x1F600}, true},
        // The standard four-byte form of the same character.
        {"\xF0\x9F\x98\x80", {0x1F600}, true},
        // Unpaired halves stay the code units they are: a string constant
        // "\ud83dx" is not "\ufffdx".
        {"\xED\xA0\xBDx", {0xD83D, 'x'}, true},
        {"\xED\xB8\x80", {0xDE00}, true},
        {"\xED\xA0\x80", {0xD800}, true},
        {"\xED\xBF\xBF", {0xDFFF}, true},
        // A high half before a pair, a low half before a high one, a high
        // half at the very end.
        {"\xED\xA0\xBD\xED\xA0\xBD\xED\xB8\x80", {0xD83D, 0x1F600}, true},
        {"\xED\xB8\x80\xED\xA0\xBD", {0xDE00, 0xD83D}, true},
        {"a\xED\xA0\xBD", {'a', 0xD83D}, true},
        // A high half followed by a malformed sequence is still malformed.
        {"\xED\xA0\xBD\x80", {}, false},
        // Malformed: lone continuation, cut sequence, bytes no form uses.
        {"\x80", {}, false},
        {"a\xE2\x82", {}, false},
        {"\xFF", {}, false},
        {"\xC3(", {}, false},
        {"", {}, true},
    };
    for (const Row& row : rows) {
        wxString out(wxT("junk"));
        bool ok = DataReader::DecodeModifiedUtf8(reinterpret_cast<const unsigned char*>(row.bytes.data()),
                                                 row.bytes.size(), out);
        EXPECT_EQ(ok, row.valid);
        std::vector<unsigned int> got;
        for (size_t i = 0; i < out.length(); i++)
            got.push_back(static_cast<unsigned int>(out[i]));
        EXPECT_EQ(got, row.codePoints);
    }
}

} // namespace
