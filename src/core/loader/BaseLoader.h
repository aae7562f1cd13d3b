#ifndef ZQ_CORE_LOADER_BASELOADER_H
#define ZQ_CORE_LOADER_BASELOADER_H

#include <wx/string.h>

#include "core/loader/Loader.h"

// A loader with the base location it reads from, as the loader stores it: the
// request driver shows it in the metadata comment.
class BaseLoader : public Loader {
public:
    wxString basePath;

    explicit BaseLoader(const wxString& basePath) : basePath(basePath) {}
};

#endif
