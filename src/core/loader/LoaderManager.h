#ifndef ZQ_CORE_LOADER_LOADERMANAGER_H
#define ZQ_CORE_LOADER_LOADERMANAGER_H

#include <wx/string.h>

#include "core/loader/BaseLoader.h"
#include "core/util/StringToValueMap.h"

// Makes one loader per base path and keeps it for the life of the library,
// so that an archive is indexed once and a directory's lookups are
// remembered. Deleting the manager deletes every loader it made.
class LoaderManager {
public:
    // Base path (exact text, as the host passed it) to its loader; owning.
    StringToPtrMap<BaseLoader> loaders;

    LoaderManager() : loaders(128) {}
    LoaderManager(const LoaderManager&) = delete;
    LoaderManager& operator=(const LoaderManager&) = delete;
    virtual ~LoaderManager() {}

    // The cached loader of the path; else a new archive loader for an existing
    // file ending in ".jar" or ".zip" (case-sensitive) or a new directory
    // loader for an existing directory; else null, and nothing is cached. A
    // loader's constructor that throws leaves nothing cached.
    BaseLoader* GetLoader(const wxString& basePath);
};

#endif
