/*
 * Converts between UTF-16 code units and wxString text one code point at a time. Decoding builds a
 * local string and swaps it into out only when every surrogate was paired. Encoding makes a first
 * pass that counts the units and rejects bad input before the array is sized, then a second pass
 * that writes them.
 */
#include "intellij/JavaString.h"

bool JavaString::FromUtf16(const unsigned short* units, std::size_t length, wxString& out)
{
    wxString text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; i++) {
        unsigned int unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= length || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) {
                out.clear();
                return false;
            }
            unsigned int low = units[++i];
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            unsigned int codePoint = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            text += static_cast<wxChar>(codePoint);
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            out.clear();
            return false;
        } else {
            text += static_cast<wxChar>(unit);
        }
    }
    out.swap(text);
    return true;
}

bool JavaString::ToUtf16(const wxString& text, Array<unsigned short>& out, unsigned int& length)
{
    unsigned long long needed = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        unsigned long codePoint = static_cast<unsigned long>(static_cast<wxChar>(*it));
        if (codePoint > 0x10FFFF)
            return false;
        needed += codePoint > 0xFFFF ? 2 : 1;
    }
    // The count must fit the signed 32-bit length the JNI uses.
    if (needed > 0x7FFFFFFF)
        return false;
    out.SetSize(static_cast<unsigned int>(needed));
    unsigned int n = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        unsigned long codePoint = static_cast<unsigned long>(static_cast<wxChar>(*it));
        if (codePoint > 0xFFFF) {
            codePoint -= 0x10000;
            // Reversing that example, 0x1F600 - 0x10000 = 0xF600 gives D800 + 0x3D and DC00 +
            // 0x200.
            out.items[n++] = static_cast<unsigned short>(0xD800 + (codePoint >> 10));
            out.items[n++] = static_cast<unsigned short>(0xDC00 + (codePoint & 0x3FF));
        } else {
            out.items[n++] = static_cast<unsigned short>(codePoint);
        }
    }
    length = n;
    return true;
}
