/*
 * Test fixtures for the loader tests. TempDir gives each test its own folder under the build tree,
 * empties it at creation and removes it on destruction. Write and MakeDir create files and folders
 * inside it, making parent folders as needed. WriteZip builds archives through the wx zip stream,
 * and ReadAll reads a stream until it yields no more bytes.
 */
#include "LoaderTestUtil.h"

#include <sys/stat.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

TempDir::TempDir(const char* name)
{
    // The tests run as parallel processes that share the parent folder: it
    // is made here so that two of them making it at once is no error (the
    // full-path creation below would log one for the loser).
    ::mkdir(ZQ_BINARY_DIR "/test-tmp", 0755);
    // Each test passes its own name, so parallel test processes get separate folders.
    path = wxString(ZQ_BINARY_DIR) + wxT("/test-tmp/loader-") + wxString::FromUTF8(name);
    // Files left over from an earlier run are removed first, so each test starts from an empty
    // folder.
    wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

TempDir::~TempDir()
{
    wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

wxString TempDir::Write(const std::string& relative, const std::string& bytes) const
{
    wxString full = path + wxT("/") + wxString::FromUTF8(relative.c_str());
    // Parent folders are made, so that names such as "a/b/C.class" can be written directly.
    wxFileName::Mkdir(wxFileName(full).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileOutputStream out(full);
    out.Write(bytes.data(), bytes.size());
    // Closing flushes the file before its path is returned, so loaders opening it see all the
    // bytes.
    out.Close();
    return full;
}

wxString TempDir::MakeDir(const std::string& relative) const
{
    wxString full = path + wxT("/") + wxString::FromUTF8(relative.c_str());
    wxFileName::Mkdir(full, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return full;
}

void WriteZip(const wxString& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    wxFileOutputStream file(path);
    wxZipOutputStream zip(file);
    for (const auto& entry : entries) {
        wxString name = wxString::FromUTF8(entry.first.c_str());
        // A trailing '/' makes a directory entry, and any content given for it is ignored.
        if (name.EndsWith(wxT("/"))) {
            zip.PutNextDirEntry(name);
        } else {
            zip.PutNextEntry(name);
            zip.Write(entry.second.data(), entry.second.size());
        }
    }
    // The zip stream is closed before the file, because closing it writes the central directory
    // into the still-open file.
    zip.Close();
    file.Close();
}

std::string ReadAll(wxInputStream* stream)
{
    std::string bytes;
    char buffer[4096];
    while (true) {
        // A read of 0 bytes, at end of stream or on error, ends the loop.
        size_t n = stream->Read(buffer, sizeof buffer).LastRead();
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}
