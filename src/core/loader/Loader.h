#ifndef ZQ_CORE_LOADER_LOADER_H
#define ZQ_CORE_LOADER_LOADER_H

#include <wx/stream.h>
#include <wx/string.h>

// Turns an internal path such as a/b/C.class into an input stream over that
// file's bytes, from one base location.
class Loader {
public:
    Loader() {}
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    // A new stream positioned at the start of the file, owned by the caller;
    // null when the path cannot be resolved.
    virtual wxInputStream* Load(const wxString& internalPath) = 0;
    // Whether Load would find the path.
    virtual bool CanLoad(const wxString& internalPath) = 0;
    virtual ~Loader() {}
};

#endif
