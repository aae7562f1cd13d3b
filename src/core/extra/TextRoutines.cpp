// Text-buffer editing and searching, and searches over character arrays.
#include "core/util/Exception.h"
#include "core/util/TextBuffer.h"
#include "core/util/TextUtil.h"

#include <cstring>

namespace {

// A range [from, from + count) that does not lie inside a text of the
// length throws the containers' out-of-bounds exception.
void CheckRange(unsigned long long from, unsigned long long count, unsigned int length)
{
    // Comparing count with length - from, after checking from <= length, never forms from + count,
    // so it cannot overflow; e.g. length 10, from 8, count 3 throws (3 > 2), while from 10, count
    // 0 passes.
    if (from > length || count > length - from)
        ThrowIndexOutOfBounds();
}

// Lowers the ASCII letters only: the C library's tolower is undefined for
// wide characters past one byte.
wxChar LowerAscii(wxChar c)
{
    // e.g. 'Q' becomes 'q'; a non-ASCII letter is returned unchanged.
    return (c >= wxT('A') && c <= wxT('Z')) ? static_cast<wxChar>(c - wxT('A') + wxT('a')) : c;
}

} // namespace

// Delegates with a capacity of the text's length plus 10, leaving room to grow before the first
// enlargement.
TextBuffer::TextBuffer(const wxString& text) : TextBuffer(static_cast<unsigned int>(text.length()) + 10)
{
    Append(text);
}

void TextBuffer::Remove(unsigned int from, unsigned int count)
{
    CheckRange(from, count, length);
    // The characters after the removed range; e.g. length 10, from 2, count 3 moves 5 characters
    // from 5..9 to 2..6, leaving length 7. memmove is used because source and target overlap.
    unsigned int moved = length - from - count;
    if (moved > 0)
        std::memmove(chars + from, chars + from + count, sizeof(wxChar) * moved);
    length -= count;
}

void TextBuffer::Insert(unsigned int index, wxChar c)
{
    // index may equal length, which appends; a bad index throws before any capacity is added.
    CheckRange(index, 0, length);
    EnsureCapacity(1);
    unsigned int moved = length - index;
    if (moved > 0)
        std::memmove(chars + index + 1, chars + index, sizeof(wxChar) * moved);
    chars[index] = c;
    length++;
}

int TextBuffer::CompareNoCase(const wxString& other, unsigned int from, unsigned int count) const
{
    CheckRange(from, count, length);
    // Exactly count characters are compared, not the whole strings; the sign comes from the first
    // differing pair after lowering.
    if (count > other.length())
        ThrowIndexOutOfBounds();
    for (unsigned int i = 0; i < count; i++) {
        wxChar mine = LowerAscii(chars[from + i]);
        wxChar theirs = LowerAscii(other[i]);
        if (mine != theirs)
            return mine < theirs ? -1 : 1;
    }
    return 0;
}

int TextBuffer::IndexOf(const wxChar* text, unsigned int count) const
{
    if (text == nullptr)
        return -1;
    // Searches the whole buffer from 0; a null pattern gives -1 here, even for count 0.
    return TextUtil::IndexOf(chars, length, text, count, 0);
}

wxString TextBuffer::SubString(unsigned int from, unsigned int count) const
{
    CheckRange(from, count, length);
    if (count == 0)
        return wxString();
    return wxString(chars + from, count);
}

int TextUtil::IndexOf(const wxChar* text, unsigned int textLength, const wxChar* pattern, unsigned int patternLength,
                      unsigned int from)
{
    // The order of tests matters: an empty text gives -1 even for an empty pattern, and an empty
    // pattern on a non-empty text gives 0 whatever from is.
    if (text == nullptr || textLength == 0 || textLength < patternLength)
        return -1;
    if (patternLength == 0)
        return 0;
    if (pattern == nullptr)
        return -1;
    // p is 64-bit, so p + patternLength cannot wrap; a from past the end runs no iteration and
    // gives -1. The match is exact and case-sensitive.
    for (unsigned long long p = from; p + patternLength <= textLength; p++) {
        if (std::memcmp(text + p, pattern, sizeof(wxChar) * patternLength) == 0)
            return static_cast<int>(p);
    }
    return -1;
}

int TextUtil::LastIndexOf(const wxChar* text, wxChar c, unsigned int count)
{
    if (text == nullptr)
        return -1;
    // The search stops at the text's terminating zero when it comes first.
    unsigned int end = 0;
    while (end < count && text[end] != 0)
        end++;
    // Counts down from end - 1 to 0 without unsigned underflow; e.g. "a/b/c" with '/' gives 3.
    for (unsigned int i = end; i-- > 0;) {
        if (text[i] == c)
            return static_cast<int>(i);
    }
    return -1;
}

int TextUtil::LastIndexOf(const wxString& text, wxChar c)
{
    // The string's length is the limit, and an embedded zero character ends the search earlier.
    return LastIndexOf(text.wx_str(), c, static_cast<unsigned int>(text.length()));
}
