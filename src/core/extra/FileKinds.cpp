// File kinds by suffix, the check of each kind, and path splitting.
#include <cstdlib>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include "core/loader/ClassFileUtil.h"
#include "core/util/FileUtil.h"
#include "core/util/StringConstants.h"

namespace {

// The magic number expected at the head of a class file; CheckClassFile hands it to CheckFileHead
// along with the class suffix.
const unsigned int CLASS_MAGIC = 0xCAFEBABE;

// The index of the last '/', or -1.
int LastSlash(const wxString& path)
{
    // The second argument makes Find search from the end; only '/' counts as a separator, so a
    // path with backslashes only gives wxNOT_FOUND.
    return path.Find(wxT('/'), true);
}

} // namespace

FileUtil::FileKind FileUtil::GetFileKind(const wxString& path)
{
    // The suffixes are matched on a lowered copy, so "A.JAR" and "a.jar" both match; the first
    // matching test wins, e.g. "x.jar.txt" is TEXT_FILE.
    wxString lower = path.Lower();
    if (lower.EndsWith(StringConstants::CLASS_FILE_SUFFIX))
        return CLASS_FILE;
    if (lower.EndsWith(wxT(".jar")))
        return JAR_FILE;
    if (lower.EndsWith(wxT(".zip")))
        return ZIP_FILE;
    if (lower.EndsWith(wxT(".log")))
        return LOG_FILE;
    if (lower.EndsWith(wxT(".txt")))
        return TEXT_FILE;
    return OTHER_FILE;
}

unsigned char FileUtil::CheckClassFile(const wxString& path)
{
    return CheckFileHead(path, StringConstants::CLASS_FILE_SUFFIX.wx_str(), CLASS_MAGIC);
}

unsigned char FileUtil::CheckLogFile(const wxString& path)
{
    wxString lower = path.Lower();
    // Only the suffix, the file's existence and whether it opens are tested; the content is never
    // read.
    if (!lower.EndsWith(wxT(".log")) && !lower.EndsWith(wxT(".txt")))
        return WRONG_FILE;
    // Suppresses wx error messages for this scope, so a missing or unreadable file yields only a
    // return code.
    wxLogNull quiet;
    if (!wxFileExists(path))
        return WRONG_FILE;
    wxFileInputStream stream(path);
    return stream.IsOk() ? ARCHIVE : NOT_ARCHIVE;
}

unsigned char FileUtil::CheckFile(const wxString& path)
{
    switch (GetFileKind(path)) {
    case CLASS_FILE:
        return CheckClassFile(path);
    case JAR_FILE:
        return CheckJarFile(path);
    case ZIP_FILE:
        return CheckZipFile(path);
    case LOG_FILE:
    case TEXT_FILE:
        return CheckLogFile(path);
    default:
        return WRONG_FILE;
    }
}

wxString FileUtil::GetFileName(const wxString& path)
{
    int slash = LastSlash(path);
    // e.g. "a/b/C.class" has its slash at 3, giving "C.class"; a path without a slash is returned
    // whole.
    return slash == wxNOT_FOUND ? path : path.Mid(static_cast<size_t>(slash) + 1);
}

wxString FileUtil::GetDirectoryPath(const wxString& path)
{
    int slash = LastSlash(path);
    // The trailing slash is kept: "a/b/C.class" gives "a/b/"; without a slash the result is empty.
    return slash == wxNOT_FOUND ? wxString() : path.Left(static_cast<size_t>(slash) + 1);
}

void FileUtil::SplitClassFilePath(const wxString& path, wxString& baseDirectory, wxString& internalPath)
{
    wxLogNull quiet;
    wxString className;
    {
        // The stream lives only in this block, so the file is closed before the path is split.
        wxFileInputStream stream(path);
        className = ClassFileUtil::ReadInternalClassName(stream);
    }
    // A file that is no class file declares nothing: its folder is the base.
    internalPath = className.empty() ? wxString() : className + StringConstants::CLASS_FILE_SUFFIX;
    // e.g. "/w/out/com/x/A.class" declaring "com/x/A" gives internalPath "com/x/A.class" and base
    // "/w/out/"; a file whose folders do not match its declared name falls back to its own folder.
    if (!internalPath.empty() && path.length() >= internalPath.length() && path.EndsWith(internalPath)) {
        baseDirectory = path.Left(path.length() - internalPath.length());
        return;
    }
    int slash = LastSlash(path);
    // Unlike GetDirectoryPath, a bare file name gives "./" here, not an empty string.
    baseDirectory = slash == wxNOT_FOUND ? wxString(wxT("./")) : path.Left(static_cast<size_t>(slash) + 1);
}

wxString FileUtil::GetAbsolutePath(const wxString& path)
{
    wxString slashed = path;
    // Backslashes become '/' before the leading-'/' test, so only a path starting with a slash is
    // taken as already absolute.
    slashed.Replace(wxT("\\"), wxT("/"));
    wxLogNull quiet;
    // A relative path is looked up in the current directory only.
    wxFileName name(slashed);
    if (!slashed.StartsWith(wxT("/")))
        name.MakeAbsolute(wxGetCwd());
    wxString full = name.GetFullPath();
    // An empty string is the only failure signal: it is returned for a missing file and when
    // realpath fails.
    if (!wxFileName::Exists(full))
        return wxString();
    // Links, "." and ".." resolved by the system.
    char* real = ::realpath(full.fn_str(), nullptr);
    if (real == nullptr)
        return wxString();
    // realpath with a null buffer allocates its result with malloc, so it is released with
    // std::free once copied.
    wxString result(real, wxConvFile);
    std::free(real);
    return result;
}
