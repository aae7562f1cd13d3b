#ifndef ZQ_INTELLIJ_JAVASTRING_H
#define ZQ_INTELLIJ_JAVASTRING_H

#include <cstddef>

#include <wx/string.h>

#include "core/util/Array.h"

// Text across the JNI boundary as UTF-16 code units, the JVM's own form, so
// that NUL and characters outside the Basic Multilingual Plane survive both
// ways (the JNI's UTF-8 functions speak modified UTF-8).
class JavaString {
public:
    // Decodes code units into text; surrogate pairs become one character. An
    // unpaired surrogate makes the text invalid: out is then empty and the
    // result false.
    static bool FromUtf16(const unsigned short* units, std::size_t length, wxString& out);

    // Encodes text as code units; characters above U+FFFF become surrogate
    // pairs. False (out unchanged) for a character that UTF-16 cannot hold.
    static bool ToUtf16(const wxString& text, Array<unsigned short>& out, unsigned int& length);
};

#endif
