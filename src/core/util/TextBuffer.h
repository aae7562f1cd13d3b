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

    // Members only the Mac flavour defines, declared beside their definitions.
    #include "core/extra/TextBufferExtras.inc"
};

#endif
