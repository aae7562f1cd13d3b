/*
 * Implements the growable character buffer: storage comes from HeapStorage with one slot beyond
 * the capacity, each Append goes through EnsureCapacity before copying, and ToString builds the
 * final wxString from the first length characters.
 */
#include "core/util/TextBuffer.h"

#include <cstring>

#include "core/util/HeapStorage.h"

TextBuffer::TextBuffer(unsigned int initialCapacity)
    : capacity(initialCapacity), length(0),
      chars(initialCapacity == 0 ? nullptr : HeapStorage::Allocate<wxChar>(static_cast<std::uint64_t>(initialCapacity) + 1))
{
}

TextBuffer::~TextBuffer()
{
    HeapStorage::Release(chars);
}

void TextBuffer::EnsureCapacity(unsigned int n)
{
    // Summed in 64 bits so that a length near the unsigned maximum plus n cannot wrap around and
    // pass the capacity test.
    std::uint64_t needed = static_cast<std::uint64_t>(length) + n;
    if (needed <= capacity)
        return;
    unsigned int c = HeapStorage::GrowCapacity(capacity, needed);
    wxChar* storage = HeapStorage::Allocate<wxChar>(static_cast<std::uint64_t>(c) + 1);
    // Only used characters are copied; a buffer made with capacity 0 has no storage until this
    // first growth.
    if (chars != nullptr && length > 0)
        std::memcpy(storage, chars, sizeof(wxChar) * length);
    HeapStorage::Release(chars);
    chars = storage;
    capacity = c;
}

void TextBuffer::Append(const wxString& text)
{
    size_t n = text.length();
    if (n == 0)
        return;
    // Lengths are kept as unsigned int, so longer text fails as an allocation error.
    if (n > 0xFFFFFFFFu)
        throw std::bad_alloc();
    EnsureCapacity(static_cast<unsigned int>(n));
    std::memcpy(chars + length, text.wx_str(), sizeof(wxChar) * n);
    length += static_cast<unsigned int>(n);
}

void TextBuffer::Append(int value)
{
    Append(wxString::Format(wxT("%i"), value));
}

void TextBuffer::AppendEscapedChar(wxChar c)
{
    unsigned long code = static_cast<unsigned long>(c);
    switch (code) {
    case 8: Append(wxChar('\\')); Append(wxChar('b')); return;
    case 9: Append(wxChar('\\')); Append(wxChar('t')); return;
    case 10: Append(wxChar('\\')); Append(wxChar('n')); return;
    case 12: Append(wxChar('\\')); Append(wxChar('f')); return;
    case 13: Append(wxChar('\\')); Append(wxChar('r')); return;
    case 92: Append(wxChar('\\')); Append(wxChar('\\')); return;
    default: break;
    }
    // Other control characters become a backslash, '0' and two octal digits: code 27 gives 27/8 =
    // 3 and 27%8 = 3, so "\033".
    if (code < 32) {
        Append(wxChar('\\'));
        Append(wxChar('0'));
        Append(static_cast<wxChar>('0' + code / 8));
        Append(static_cast<wxChar>('0' + code % 8));
        return;
    }
    Append(c);
}

wxString TextBuffer::ToString() const
{
    if (length == 0)
        return wxString();
    return wxString(chars, length);
}
