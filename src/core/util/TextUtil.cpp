/*
 * Implements the stateless text helpers; the two quoting functions build their literal in a
 * TextBuffer, escape their own quote character themselves and leave every other character to
 * AppendEscapedChar.
 */
#include "core/util/TextUtil.h"

#include "core/util/TextBuffer.h"

wxString TextUtil::ReplaceChar(const wxString& text, wxChar from, wxChar to)
{
    wxString result(text);
    for (wxString::iterator it = result.begin(); it != result.end(); ++it)
        if (*it == from)
            *it = to;
    return result;
}

int TextUtil::CompareStringPointers(const void* a, const void* b)
{
    // qsort hands over pointers to the array's elements, each a wxString*, so one dereference
    // after the cast gives the string.
    const wxString* left = *static_cast<const wxString* const*>(a);
    const wxString* right = *static_cast<const wxString* const*>(b);
    return left->Cmp(*right);
}

bool TextUtil::EndsWith(const wxString& text, const wxString& suffix)
{
    size_t n = suffix.length();
    size_t length = text.length();
    if (length < n)
        return false;
    // The check above keeps length - n from underflowing; an empty suffix compares no characters
    // and gives true.
    return text.compare(length - n, n, suffix) == 0;
}

wxString TextUtil::QuoteStringLiteral(const wxString& text)
{
    size_t length = text.length();
    // Starts sized for two characters per input character plus the quotes; text too long for that
    // size starts empty and grows as it goes.
    TextBuffer buffer(length > 0x7FFFFFF0u ? 0u : static_cast<unsigned int>(2 * length + 2));
    buffer.Append(wxChar('"'));
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wxChar c = *it;
        if (c == wxChar('"')) {
            buffer.Append(wxChar('\\'));
            buffer.Append(wxChar('"'));
        } else {
            buffer.AppendEscapedChar(c);
        }
    }
    buffer.Append(wxChar('"'));
    return buffer.ToString();
}

wxString TextUtil::QuoteCharLiteral(wxChar c)
{
    TextBuffer buffer(10);
    buffer.Append(wxChar('\''));
    if (c == wxChar('\'')) {
        buffer.Append(wxChar('\\'));
        buffer.Append(wxChar('\''));
    } else {
        buffer.AppendEscapedChar(c);
    }
    buffer.Append(wxChar('\''));
    return buffer.ToString();
}

int TextUtil::IndexOfSlash(const wxString& text, unsigned int start)
{
    size_t length = text.length();
    for (size_t i = start; i < length; i++)
        if (text[i] == wxChar('/'))
            return static_cast<int>(i);
    return -1;
}

wxString TextUtil::SubString(const wxChar* chars, unsigned int begin, unsigned int end)
{
    // An end at or before begin gives empty text instead of a reversed range.
    if (chars == nullptr || end <= begin)
        return wxString();
    return wxString(chars + begin, end - begin);
}

wxString TextUtil::DecimalText(long long value, const wxChar* before, const wxChar* after)
{
    // 24 slots hold the at most 19 digits of any magnitude plus the sign.
    wxChar digits[24];
    size_t at = sizeof(digits) / sizeof(digits[0]);
    // The magnitude in unsigned arithmetic, so that the least value has one.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    // Digits fill from the end backwards, so zero still yields "0"; -205 stores '5', '0', '2',
    // then '-', leaving "-205" at digits + at.
    do {
        digits[--at] = static_cast<wxChar>(wxT('0') + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[--at] = wxT('-');
    wxString text(before);
    text.append(digits + at, sizeof(digits) / sizeof(digits[0]) - at);
    text.append(after);
    return text;
}
