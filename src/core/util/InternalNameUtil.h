#ifndef ZQ_CORE_UTIL_INTERNALNAMEUTIL_H
#define ZQ_CORE_UTIL_INTERNALNAMEUTIL_H

#include <wx/string.h>

// The parts of an internal class name (java/util/Map$Entry). The reference
// collection decides the imports with them and the writers write the names
// with them, so both must split a name the same way: this is the one copy.
class InternalNameUtil {
public:
    // The text after the last `c`; the whole text without one.
    static wxString AfterLast(const wxString& text, wxChar c);

    // The text before the last '/'; empty without one.
    static wxString PackageName(const wxString& internalName);

    // The outermost class of a nested name (java/util/Map of
    // java/util/Map$Entry), the name itself otherwise: the first '$' of the
    // simple name that nests a class ends it.
    static wxString OutermostClassName(const wxString& internalName);

    // Whether the '$' at `at` nests a member class in the name: one that
    // follows a character of a name and is followed by one. A '$' that
    // starts a simple name (p/$Proxy, Outer$$Inner's second), follows
    // another '$' or ends the name (Count$) is part of the name.
    static bool IsNestingDollar(const wxString& internalName, size_t at);

    // The name with each nesting '$' written '.' (Map.Entry, Outer.$Inner).
    static wxString NestedDots(const wxString& name);
};

#endif
