#ifndef ZQ_CORE_ANALYSIS_REFERENCEMAP_H
#define ZQ_CORE_ANALYSIS_REFERENCEMAP_H

#include <wx/string.h>

#include "core/util/StringToValueMap.h"

// One class that the decompiled class refers to: its internal name and how
// many times it was added.
struct Reference {
    wxString name;
    unsigned int counter;
};

// The classes a class and its inner classes refer to, keyed by internal name:
// the source of the imports and of the choice between simple and qualified
// names in the output.
class ReferenceMap {
public:
    StringToPtrMap<Reference> references;

    ReferenceMap() : references(128) {}
    virtual ~ReferenceMap() {}

    // Counts one more use of the name, creating its entry on the first.
    void Add(const wxString& name);

    // Forgets the name; nothing happens when it is absent.
    void Remove(const wxString& name);
};

#endif
