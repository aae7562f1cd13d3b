#ifndef ZQ_CORE_UTIL_TEXTUTIL_H
#define ZQ_CORE_UTIL_TEXTUTIL_H

#include <wx/string.h>

// Stateless text operations shared by the loaders, the signature parsing and
// the writers.
class TextUtil {
public:
    // A copy of the text with every `from` replaced by `to`.
    static wxString ReplaceChar(const wxString& text, wxChar from, wxChar to);

    // qsort comparator over an array of wxString*: ordinal comparison.
    static int CompareStringPointers(const void* a, const void* b);

    // Exact, case-sensitive suffix test; an empty suffix gives true.
    static bool EndsWith(const wxString& text, const wxString& suffix);

    // The Java string literal of the text, with its escapes.
    static wxString QuoteStringLiteral(const wxString& text);

    // The Java char literal of one character, with its escapes.
    static wxString QuoteCharLiteral(wxChar c);

    // Index of the first '/' at or after `start`, counted from the start of
    // the text, or -1.
    static int IndexOfSlash(const wxString& text, unsigned int start = 0);

    // The decimal text of the value between two texts ("%lld" with text
    // before and after), without a format call: the writers print one for
    // every number constant.
    static wxString DecimalText(long long value, const wxChar* before = wxT(""), const wxChar* after = wxT(""));

    // Characters [begin, end) of a null-terminated array (null: empty text).
    static wxString SubString(const wxChar* chars, unsigned int begin, unsigned int end);

    // Members only the Mac flavour defines, declared beside their definitions.
    #include "core/extra/TextUtilExtras.inc"
};

#endif
