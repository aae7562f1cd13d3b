/*
 * Resolves internal paths against a base directory and opens the files they name. Load and CanLoad
 * reject unsafe paths first, then go through Resolve. Resolve answers from the cache, or else
 * searches as a class file or as a resource. It caches every answer, empty included, under the
 * exact internal path. Files are opened as QuietInputStream wrappers with the logger silenced.
 */
#include "core/loader/DirectoryLoader.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include "core/loader/ClassFileUtil.h"
#include "core/loader/QuietInputStream.h"
#include "core/util/Exception.h"
#include "core/util/FileUtil.h"
#include "core/util/Flavour.h"
#include "core/util/ScopedInputStream.h"

DirectoryLoader::DirectoryLoader(const wxString& basePath) : BaseLoader(basePath), cache(128)
{
    // wxLogNull silences the wxWidgets logger for this scope, so the directory check adds nothing
    // to the host's log.
    wxLogNull quiet;
    if (!wxDirExists(basePath))
        throw new LoaderException(wxString::Format(wxT("'%s' is not a directory."), basePath));
    // The trailing separator lets Candidate append a tail as it is, without adding one between
    // base and tail.
    if (this->basePath.empty() || this->basePath.Last() != Flavour::separator)
        this->basePath += Flavour::separator;
}

bool DirectoryLoader::IsSafeInternalPath(const wxString& internalPath)
{
    return FileUtil::IsSafeRelativePath(internalPath);
}

// Opens a file with the logger silenced; the stream reports its own failure.
static wxInputStream* OpenQuietly(const wxString& path)
{
    wxLogNull quiet;
    return new QuietInputStream(new wxFileInputStream(path));
}

wxString DirectoryLoader::Candidate(const wxString& tail) const
{
    wxString path = basePath;
    path.reserve(basePath.length() + tail.length());
    for (wxString::const_iterator it = tail.begin(); it != tail.end(); ++it) {
        wxChar c = *it;
        // Internal paths use '/', which is swapped here for the separator of the platform flavour.
        path += c == wxT('/') ? Flavour::separator : c;
    }
    return path;
}

wxString DirectoryLoader::ResolveResource(const wxString& internalPath)
{
    wxString path = Candidate(internalPath);
    wxLogNull quiet;
    return wxFileExists(path) ? path : wxString();
}

wxString DirectoryLoader::ResolveClassFile(const wxString& internalPath)
{
    // A path shorter than ".class" cannot carry the suffix. The expected name drops those 6
    // characters, so a/b/C.class expects a/b/C.
    if (internalPath.length() < 6)
        return wxString();
    wxString expected = internalPath.Left(internalPath.length() - 6);
    size_t from = 0;
    for (;;) {
        // Each pass drops one more leading segment: from starts at 0, then moves past each '/'. So
        // a/b/C.class tries a/b/C.class, b/C.class and C.class, and returns empty once no '/' is
        // left.
        wxString path = Candidate(internalPath.Mid(from));
        bool exists;
        {
            wxLogNull quiet;
            exists = wxFileExists(path);
        }
        if (exists) {
            ScopedInputStream stream(OpenQuietly(path));
            // A candidate counts only when its own this_class name equals the full expected name.
            // A malformed candidate throws out of Resolve before cache.Put, so nothing is cached
            // for that path.
            if (ClassFileUtil::ReadInternalClassName(*stream.Get()) == expected)
                return path;
        }
        size_t slash = internalPath.find(wxT('/'), from);
        if (slash == wxString::npos)
            return wxString();
        from = slash + 1;
    }
}

wxString DirectoryLoader::Resolve(const wxString& internalPath)
{
    StringToValueMap<wxString>::Entry* entry = cache.Find(internalPath);
    if (entry != nullptr)
        return entry->value;
    wxString path = internalPath.EndsWith(wxT(".class")) ? ResolveClassFile(internalPath)
                                                          : ResolveResource(internalPath);
    // Misses are stored too, so repeating a failed lookup does not search the disk again.
    cache.Put(internalPath, path);
    return path;
}

wxInputStream* DirectoryLoader::Load(const wxString& internalPath)
{
    // The safety check runs before the cache, so an unsafe path is never resolved or cached.
    if (!IsSafeInternalPath(internalPath))
        return nullptr;
    wxString path = Resolve(internalPath);
    if (path.empty())
        return nullptr;
    return OpenQuietly(path);
}

bool DirectoryLoader::CanLoad(const wxString& internalPath)
{
    if (!IsSafeInternalPath(internalPath))
        return false;
    return !Resolve(internalPath).empty();
}
