#ifndef ZQ_TESTS_UNIT_LOADER_LOADERTESTUTIL_H
#define ZQ_TESTS_UNIT_LOADER_LOADERTESTUTIL_H

#include <string>
#include <utility>
#include <vector>

#include <wx/stream.h>
#include <wx/string.h>

// A fresh directory under the build tree for one test, removed afterwards.
class TempDir {
public:
    wxString path;  // without a trailing separator

    explicit TempDir(const char* name);
    ~TempDir();

    // Writes a file (folders made as needed) and returns its full path.
    wxString Write(const std::string& relative, const std::string& bytes) const;
    wxString MakeDir(const std::string& relative) const;
};

// Writes a ZIP archive of the given entries; a name ending in '/' is a
// directory entry.
void WriteZip(const wxString& path, const std::vector<std::pair<std::string, std::string>>& entries);

// All bytes of a stream.
std::string ReadAll(wxInputStream* stream);

#endif
