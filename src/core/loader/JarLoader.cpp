/*
 * Indexes a JAR or ZIP archive once, at construction, and opens its entries on demand. The
 * constructor reads the archive with a wxZipInputStream and stores each non-directory entry under
 * its internal name. Load reopens the archive file for every request and positions a new zip
 * stream on the stored entry.
 */
#include "core/loader/JarLoader.h"

#include <memory>

#include <wx/log.h>
#include <wx/wfstream.h>

#include "core/loader/QuietInputStream.h"
#include "core/util/Exception.h"
#include "core/util/FileUtil.h"

unsigned int JarLoader::EntryReserve(long long declaredCount, long long archiveLength)
{
    if (declaredCount <= 0)
        return 0;
    // Example: a declared count of 1,000,000 in a 3,000-byte archive gives bound 3000 / 30 + 1 =
    // 101, so 101 slots are reserved. An unknown or zero length gives bound 1.
    long long bound = archiveLength > 0 ? archiveLength / 30 + 1 : 1;
    return static_cast<unsigned int>(declaredCount < bound ? declaredCount : bound);
}

JarLoader::JarLoader(const wxString& basePath) : BaseLoader(basePath), index(1)
{
    if (FileUtil::CheckJarFile(basePath) != FileUtil::ARCHIVE && FileUtil::CheckZipFile(basePath) != FileUtil::ARCHIVE)
        throw new LoaderException(wxString::Format(wxT("'%s' is not a valid JAR file."), basePath));

    wxLogNull quiet;
    wxFileInputStream file(basePath);
    wxZipInputStream zip(file, wxConvLocal);

    unsigned int n = EntryReserve(zip.GetTotalEntries(), file.GetLength());
    // The index starts with a quarter as many buckets as expected entries, and at least 1.
    index.Resize(n / 4 == 0 ? 1 : n / 4);
    index.Reserve(n);

    for (;;) {
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
            break;
        if (entry->IsDir())
            continue;
        wxString name = entry->GetInternalName();
        index.Put(name, entry.get());
        // The index now owns the entry, so the unique_ptr gives it up.
        entry.release();
    }
}

wxInputStream* JarLoader::Load(const wxString& internalPath)
{
    StringToValueMap<wxZipEntry*>::Entry* found = index.Find(internalPath);
    if (found == nullptr || found->value == nullptr)
        return nullptr;
    wxLogNull quiet;
    std::unique_ptr<wxZipInputStream> zip(new wxZipInputStream(new wxFileInputStream(basePath), wxConvLocal));
    // When OpenEntry fails, the unique_ptr deletes the zip stream, which owns the file stream it
    // was given.
    if (!zip->OpenEntry(*found->value))
        return nullptr;
    return new QuietInputStream(zip.release());
}

bool JarLoader::CanLoad(const wxString& internalPath)
{
    return index.Find(internalPath) != nullptr;
}
