#ifndef ZQ_CORE_LOADER_DIRECTORYLOADER_H
#define ZQ_CORE_LOADER_DIRECTORYLOADER_H

#include <wx/string.h>

#include "core/loader/BaseLoader.h"
#include "core/util/StringToValueMap.h"

// Loads class files from a directory tree. A class a/b/C.class is looked for
// at base + a/b/C.class, then base + b/C.class, then base + C.class, and a
// candidate counts only when it declares the class a/b/C. Every lookup, miss
// included, is remembered for the life of the loader.
class DirectoryLoader : public BaseLoader {
public:
    // Internal path (exact text) to the file path it resolved to; empty for
    // a miss.
    StringToValueMap<wxString> cache;

    // Throws a new LoaderException when the path is not a directory. Appends
    // the separator to a path that does not end with it.
    explicit DirectoryLoader(const wxString& basePath);

    wxInputStream* Load(const wxString& internalPath) override;
    bool CanLoad(const wxString& internalPath) override;

    // The file path of a class file, found as described above, or empty.
    wxString ResolveClassFile(const wxString& internalPath);
    // base + internal path, when such a file exists; else empty.
    wxString ResolveResource(const wxString& internalPath);

    // Whether an internal path stays inside the base folder: not empty, no
    // empty, "." or ".." segment, no backslash, colon or NUL. Names that class
    // files give for their inner classes come here unchecked.
    static bool IsSafeInternalPath(const wxString& internalPath);

private:
    // The cached file path of the internal path, resolved on first demand.
    wxString Resolve(const wxString& internalPath);
    // The base path followed by part of the internal path, separators
    // replaced.
    wxString Candidate(const wxString& tail) const;
};

#endif
