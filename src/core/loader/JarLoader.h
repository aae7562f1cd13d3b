#ifndef ZQ_CORE_LOADER_JARLOADER_H
#define ZQ_CORE_LOADER_JARLOADER_H

#include <wx/string.h>
#include <wx/zipstrm.h>

#include "core/loader/BaseLoader.h"
#include "core/util/StringToValueMap.h"

// Loads class files from a JAR or ZIP archive. The archive is indexed once,
// in the constructor; only an entry's exact internal name finds it.
class JarLoader : public BaseLoader {
public:
    // Internal name ('/' separators, as the archive stores it) to the entry
    // that describes it; owns the entries. Directory entries are left out.
    FastStringToPtrMap<wxZipEntry> index;

    // Throws a new LoaderException when the file is not an archive.
    explicit JarLoader(const wxString& basePath);

    // A zip stream over the entry's uncompressed bytes, opened on the archive
    // afresh, or null.
    wxInputStream* Load(const wxString& internalPath) override;
    bool CanLoad(const wxString& internalPath) override;

    // Each entry takes at least a 30-byte local header, so an archive of n
    // bytes holds fewer than n / 30 + 1 entries: the bound of the index's
    // reserve, whatever count the archive declares.
    static unsigned int EntryReserve(long long declaredCount, long long archiveLength);
};

#endif
