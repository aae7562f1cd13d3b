/*
 * Maps each base path to one loader, made on the first request. An existing file gets a JarLoader
 * and a directory gets a DirectoryLoader. A loader enters the owning map only after its
 * constructor returns, so a throwing constructor leaves nothing cached.
 */
#include "core/loader/LoaderManager.h"

#include <memory>

#include <wx/filefn.h>
#include <wx/log.h>

#include "core/loader/DirectoryLoader.h"
#include "core/loader/JarLoader.h"

BaseLoader* LoaderManager::GetLoader(const wxString& basePath)
{
    StringToValueMap<BaseLoader*>::Entry* entry = loaders.Find(basePath);
    if (entry != nullptr)
        return entry->value;

    // The file system would see only the text before a NUL: such a path names
    // nothing the host asked for.
    if (basePath.find(wxT('\0')) != wxString::npos)
        return nullptr;

    bool isFile;
    bool isDirectory = false;
    {
        wxLogNull quiet;
        // Both existence checks run with the logger silenced. The directory check is skipped once
        // a file is found.
        isFile = wxFileExists(basePath);
        if (!isFile)
            isDirectory = wxDirExists(basePath);
    }

    std::unique_ptr<BaseLoader> loader;
    if (isFile) {
        if (!basePath.EndsWith(wxT(".jar")) && !basePath.EndsWith(wxT(".zip")))
            return nullptr;
        loader.reset(new JarLoader(basePath));
    } else if (isDirectory) {
        loader.reset(new DirectoryLoader(basePath));
    } else {
        return nullptr;
    }
    // The map takes ownership here, so the unique_ptr gives up the loader it held.
    loaders.Put(basePath, loader.get());
    return loader.release();
}
