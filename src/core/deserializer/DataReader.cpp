/*
 * Implements the big-endian reader: every read ends in ReadExactly, which adds to `position` the
 * bytes the stream actually gave and throws an IOException when that is fewer than asked.
 * ReadBuffer, ReadBytes and Skip first compare `position` plus the request against the known
 * `length`, so an oversized count fails before anything is allocated or skipped. Strings are a u2
 * length plus modified UTF-8, which DecodeModifiedUtf8 decodes one sequence at a time with
 * DecodeSequence and appends through AppendCodePoint. The length checks stay right only while
 * every consumed byte passes through ReadExactly or Skip.
 */
#include "core/deserializer/DataReader.h"

#include "core/util/Exception.h"
#include "core/util/ScopedArray.h"

// Any negative total becomes -1, so the length checks need only test `length >= 0`; a null stream
// is never treated as seekable.
DataReader::DataReader(wxInputStream* stream, std::int64_t totalLength)
    : stream(stream), seekable(stream != nullptr && stream->IsSeekable()), position(0),
      length(totalLength < 0 ? -1 : totalLength)
{
}

void DataReader::ReadExactly(void* target, std::size_t n, const wxChar* message)
{
    if (n == 0)
        return;
    if (stream == nullptr)
        throw IOException(message);
    stream->Read(target, n);
    std::size_t got = stream->LastRead();
    position += got;
    if (got != n)
        throw IOException(message);
}

unsigned char DataReader::ReadByte()
{
    unsigned char b;
    ReadExactly(&b, 1, wxT("Can not read byte"));
    return b;
}

unsigned short DataReader::ReadUnsignedShort()
{
    unsigned char b[2];
    ReadExactly(b, 2, wxT("Can not read unsigned short"));
    // Example: bytes 01 02 give 0x0102, that is 258.
    return static_cast<unsigned short>((b[0] << 8) | b[1]);
}

unsigned int DataReader::ReadUnsignedInt()
{
    unsigned char b[4];
    ReadExactly(b, 4, wxT("Can not read unsigned int"));
    return (static_cast<unsigned int>(b[0]) << 24) | (static_cast<unsigned int>(b[1]) << 16)
        | (static_cast<unsigned int>(b[2]) << 8) | b[3];
}

unsigned long long DataReader::ReadUnsignedLong()
{
    unsigned char b[8];
    ReadExactly(b, 8, wxT("Can not read unsigned long"));
    unsigned long long v = 0;
    for (int i = 0; i < 8; i++)
        v = (v << 8) | b[i];
    return v;
}

void DataReader::ReadString(wxString& out)
{
    unsigned int n = ReadUnsignedShort();
    // A u2 length is at most 65535, so only lengths of 10239 bytes or fewer fit the member buffer;
    // longer strings get a scoped array that is freed even when the read throws.
    if (n < BUFFER_SIZE) {
        ReadExactly(buffer, n, wxT("Can not read buffer"));
        // Bytes that are not valid text give an empty string, not an exception.
        if (!DecodeModifiedUtf8(buffer, n, out))
            out.clear();
        return;
    }
    ScopedArray<unsigned char> bytes(new unsigned char[n]);
    ReadExactly(bytes.Get(), n, wxT("Can not read buffer"));
    if (!DecodeModifiedUtf8(bytes.Get(), n, out))
        out.clear();
}

unsigned char* DataReader::ReadBuffer(unsigned int n)
{
    if (n == 0)
        return nullptr;
    EnsureAvailable(n);
    // The scoped array frees the bytes if ReadExactly throws; Release passes ownership to the
    // caller only after a full read.
    ScopedArray<unsigned char> bytes(new unsigned char[n]);
    ReadExactly(bytes.Get(), n, wxT("Can not read buffer"));
    return bytes.Release();
}

void DataReader::ReadBytes(unsigned char* target, unsigned int n)
{
    EnsureAvailable(n);
    ReadExactly(target, n, wxT("Can not read buffer"));
}

void DataReader::Skip(std::uint64_t n)
{
    if (n < 1)
        return;
    // A skip past the known end fails here rather than leaving the stream
    // somewhere undefined.
    if (length >= 0 && position + n > static_cast<std::uint64_t>(length))
        throw IOException(wxT("Can not seek new offset"));
    // Seeking is used only when the count fits the signed offset type; otherwise the bytes are
    // read and dropped 8 at a time, e.g. 20 bytes as 8, 8 and 4.
    if (seekable && n <= static_cast<std::uint64_t>(INT64_MAX)) {
        if (stream->SeekI(static_cast<wxFileOffset>(n), wxFromCurrent) == wxInvalidOffset)
            throw IOException(wxT("Can not seek new offset"));
        position += n;
        return;
    }
    unsigned char scratch[8];
    while (n > 0) {
        std::size_t chunk = n < sizeof(scratch) ? static_cast<std::size_t>(n) : sizeof(scratch);
        ReadExactly(scratch, chunk, wxT("Can not seek new offset"));
        n -= chunk;
    }
}

void DataReader::EnsureAvailable(std::uint64_t n) const
{
    if (length >= 0 && position + n > static_cast<std::uint64_t>(length))
        throw IOException(wxT("Can not read buffer"));
}

// One sequence of the modified UTF-8 form (or a standard four-byte one) at
// bytes[i]; sets its code point and length, false when it is malformed.
static bool DecodeSequence(const unsigned char* bytes, std::size_t n, std::size_t i, unsigned int& cp,
                           std::size_t& used)
{
    unsigned char b = bytes[i];
    std::size_t count;
    if (b < 0x80) {
        cp = b;
        used = 1;
        return true;
    }
    // C0 80 yields code point 0 here, the NUL of the modified form.
    if ((b & 0xE0) == 0xC0) {
        count = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        count = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        count = 4;
        cp = b & 0x07;
    } else {
        return false;
    }
    // A lead byte whose sequence runs past the end of the input is malformed.
    if (n - i < count)
        return false;
    for (std::size_t k = 1; k < count; k++) {
        unsigned char c = bytes[i + k];
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Four bytes can encode up to 0x1FFFFF, beyond the Unicode range.
    if (cp > 0x10FFFF)
        return false;
    used = count;
    return true;
}

static void AppendCodePoint(wxString& out, unsigned int cp)
{
    // Example: 0x1F600 minus 0x10000 is 0xF600, giving the units 0xD800+0x3D = 0xD83D and
    // 0xDC00+0x200 = 0xDE00.
    if (sizeof(wxChar) == 2 && cp > 0xFFFF) {
        cp -= 0x10000;
        out += static_cast<wxChar>(0xD800 + (cp >> 10));
        out += static_cast<wxChar>(0xDC00 + (cp & 0x3FF));
        return;
    }
    out += static_cast<wxChar>(cp);
}

bool DataReader::DecodeModifiedUtf8(const unsigned char* bytes, std::size_t n, wxString& out)
{
    out.clear();
    // No sequence yields more code units than it has bytes, so n is enough room.
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        unsigned int cp;
        std::size_t used;
        if (!DecodeSequence(bytes, n, i, cp, used)) {
            out.clear();
            return false;
        }
        i += used;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned int low;
            std::size_t lowUsed;
            // Example: ED A0 BD then ED B8 80 decode to 0xD83D and 0xDE00, which join to 0x1F600.
            // A following sequence that is not a low surrogate is not consumed here and is decoded
            // on the next pass.
            if (i < n && DecodeSequence(bytes, n, i, low, lowUsed) && low >= 0xDC00 && low <= 0xDFFF) {
                i += lowUsed;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
        }
        // A surrogate left alone here is kept as that one UTF-16 code unit:
        // a string constant may hold one, and U+FFFD in its place would be
        // another value.
        AppendCodePoint(out, cp);
    }
    return true;
}
