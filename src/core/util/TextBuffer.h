#ifndef ZQ_CORE_UTIL_TEXTBUFFER_H
#define ZQ_CORE_UTIL_TEXTBUFFER_H

#include <wx/string.h>

// Growable character buffer for text built from many small pieces (names,
// literals, printed lines); turned into a wxString once, at the end. The
// storage has room for capacity + 1 characters and is not terminated.
class TextBuffer {
public:
    unsigned int capacity;
    unsigned int length;
    wxChar* chars;

    explicit TextBuffer(unsigned int capacity);
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer();

    // Makes room for n more characters, growing by the containers' rule.
    void EnsureCapacity(unsigned int n);

    void Append(const wxString& text);
    void Append(wxChar c)
    {
        EnsureCapacity(1);
        chars[length++] = c;
    }
    void Append(int value);

    // Appends one character in its Java escaped form (control characters and
    // backslash; quotes are left to the callers).
    void AppendEscapedChar(wxChar c);

    wxString ToString() const;

    // --- Mac flavour only: defined in src/core/extra ----------------------
    // Each position or range below must lie inside the text: one past it
    // throws a new OutOfBoundException "Index out of bounds".

    // A buffer holding the text, with room for ten more characters.
    explicit TextBuffer(const wxString& text);
    // Removes count characters from `from` on.
    void Remove(unsigned int from, unsigned int count);
    // Inserts one character at index (index = length appends).
    void Insert(unsigned int index, wxChar c);
    // Compares count characters from `from` on with the other text, ASCII
    // letters lowered: -1, 0 or 1.
    int CompareNoCase(const wxString& other, unsigned int from, unsigned int count) const;
    // The first position at which the first count characters of the text
    // appear; -1 when none.
    int IndexOf(const wxChar* text, unsigned int count) const;
    // count characters from `from` on.
    wxString SubString(unsigned int from, unsigned int count) const;
};

#endif
