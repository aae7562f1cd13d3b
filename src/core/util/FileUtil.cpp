/*
 * Classifies archive files by their suffix and leading bytes, and checks '/'-separated names
 * before they are opened below a folder. The jar and zip checks share CheckFileHead with the ZIP
 * signature and differ only in the suffix. The cheap tests run first, so a wrong suffix or a
 * missing file answers 255 before anything is opened.
 */
#include "core/util/FileUtil.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/wfstream.h>

// The signature of a ZIP local file header, the first four bytes of a
// non-empty archive.
static const unsigned int ZIP_MAGIC = 0x504B0304;

unsigned char FileUtil::CheckFileHead(const wxString& path, const wxChar* suffix, unsigned int expected)
{
    if (!path.Lower().EndsWith(suffix))
        return FileUtil::WRONG_FILE;
    // Silences wx logging for the rest of the check, so failed opens and reads show only in the
    // return code.
    wxLogNull quiet;
    if (!wxFileExists(path))
        return FileUtil::WRONG_FILE;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return FileUtil::NOT_ARCHIVE;
    wxFileOffset length = stream.GetLength();
    if (length == wxInvalidOffset || length < 4)
        return FileUtil::NOT_ARCHIVE;
    unsigned char head[4];
    if (stream.Read(head, sizeof head).LastRead() != sizeof head)
        return FileUtil::NOT_ARCHIVE;
    // Big-endian: the bytes 12 34 56 78 give 0x12345678.
    unsigned int magic = (static_cast<unsigned int>(head[0]) << 24) | (static_cast<unsigned int>(head[1]) << 16)
        | (static_cast<unsigned int>(head[2]) << 8) | static_cast<unsigned int>(head[3]);
    return magic == expected ? FileUtil::ARCHIVE : FileUtil::NOT_ARCHIVE;
}

unsigned char FileUtil::CheckJarFile(const wxString& path)
{
    return CheckFileHead(path, wxT(".jar"), ZIP_MAGIC);
}

unsigned char FileUtil::CheckZipFile(const wxString& path)
{
    return CheckFileHead(path, wxT(".zip"), ZIP_MAGIC);
}

bool FileUtil::IsSafeRelativePath(const wxString& name)
{
    if (name.empty())
        return false;
    size_t segmentStart = 0;
    size_t length = name.length();
    for (size_t i = 0; i <= length; i++) {
        // Past the end a virtual '/' closes the last segment, so "a/.." is checked like "a/../".
        wxChar c = i < length ? static_cast<wxChar>(name[i]) : wxT('/');
        if (c == wxT('\\') || c == wxT(':') || c == 0)
            return false;
        if (c != wxT('/'))
            continue;
        size_t segmentLength = i - segmentStart;
        // A leading, trailing or doubled slash ("/a", "a/", "a//b") makes an empty segment.
        if (segmentLength == 0)
            return false;
        if (segmentLength <= 2 && name[segmentStart] == wxT('.')
            && (segmentLength == 1 || name[segmentStart + 1] == wxT('.')))
            return false;
        segmentStart = i + 1;
    }
    return true;
}
