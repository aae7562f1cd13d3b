#ifndef ZQ_CORE_DESERIALIZER_DATAREADER_H
#define ZQ_CORE_DESERIALIZER_DATAREADER_H

#include <cstddef>
#include <cstdint>

#include <wx/stream.h>
#include <wx/string.h>

// Big-endian reader over an input stream, built on the caller's stack for
// one read. Every read asks for exactly the bytes it needs and throws an
// IOException, by value, when the stream gives fewer. It counts the bytes it
// has consumed so that, when the stream's total length is known, a count
// that promises more bytes than are left is refused before anything is
// allocated for it.
class DataReader {
public:
    static const unsigned int BUFFER_SIZE = 10240;

    wxInputStream* stream;
    bool seekable;
    // Bytes consumed so far, and the total length (-1 when unknown).
    std::uint64_t position;
    std::int64_t length;
    // Strings of up to BUFFER_SIZE - 1 bytes are read here without allocation.
    unsigned char buffer[BUFFER_SIZE];

    // `totalLength` is the length of the stream's content when known
    // (wxInvalidOffset or a negative value: unknown).
    explicit DataReader(wxInputStream* stream, std::int64_t totalLength = -1);
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    unsigned char ReadByte();
    unsigned short ReadUnsignedShort();
    unsigned int ReadUnsignedInt();
    unsigned long long ReadUnsignedLong();
    // A u2 byte length and that many bytes of modified UTF-8.
    void ReadString(wxString& out);
    // A new[] array of n bytes (owned by the caller; null for 0).
    unsigned char* ReadBuffer(unsigned int n);
    // Fills the target with exactly n bytes ("Can not read buffer" when short).
    void ReadBytes(unsigned char* target, unsigned int n);
    void Skip(std::uint64_t n);

    // Throws the short-read IOException when the length is known and fewer
    // than n bytes are left. Callers use it before sizing a container from
    // a count read from the file.
    void EnsureAvailable(std::uint64_t n) const;

    // Decodes the JVM's modified UTF-8: C0 80 is NUL, a character outside
    // the BMP is a surrogate pair of two three-byte sequences (an unpaired
    // surrogate stays that one code unit, as the JVM's own strings keep it),
    // and four-byte standard sequences are accepted. Returns false for bytes
    // that are not such text (out is then empty).
    static bool DecodeModifiedUtf8(const unsigned char* bytes, std::size_t n, wxString& out);

    // Members only the Mac flavour defines, declared beside their definitions.
    #include "core/extra/DataReaderExtras.inc"

private:
    void ReadExactly(void* target, std::size_t n, const wxChar* message);
};

#endif
