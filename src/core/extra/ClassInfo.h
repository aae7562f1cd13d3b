#ifndef ZQ_CORE_EXTRA_CLASSINFO_H
#define ZQ_CORE_EXTRA_CLASSINFO_H

#include <wx/string.h>

class Loader;

// What the head of a class file says about the class, read without building
// the class model: the loader it came through, its internal name, its super
// class's internal name (empty for none) and its access flags.
class ClassInfo {
public:
    Loader* loader;
    wxString internalName;
    wxString superInternalName;
    unsigned short accessFlags;

    ClassInfo() : loader(nullptr), accessFlags(0) {}

    void Set(Loader* from, const wxString& name, const wxString& superName, unsigned short flags)
    {
        loader = from;
        internalName = name;
        superInternalName = superName;
        accessFlags = flags;
    }
};

#endif
