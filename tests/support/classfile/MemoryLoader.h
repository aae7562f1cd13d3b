#ifndef ZQ_TESTS_SUPPORT_CLASSFILE_MEMORYLOADER_H
#define ZQ_TESTS_SUPPORT_CLASSFILE_MEMORYLOADER_H

#include <map>
#include <string>
#include <vector>

#include <wx/stream.h>

#include "core/loader/Loader.h"

// A loader over files held in memory, for tests: internal path to bytes. It
// counts the Load and CanLoad calls per path, and can hand out streams that
// cannot seek or do not know their length.
class MemoryLoader : public Loader {
public:
    std::map<wxString, std::vector<unsigned char>> files;
    std::map<wxString, int> loads;
    std::map<wxString, int> probes;
    bool seekable;

    MemoryLoader() : seekable(true) {}

    void Put(const wxString& internalPath, const std::vector<unsigned char>& bytes) { files[internalPath] = bytes; }
    // Reads a file from disk into the loader; false when it cannot be read.
    bool PutFile(const wxString& internalPath, const std::string& diskPath);

    wxInputStream* Load(const wxString& internalPath) override;
    bool CanLoad(const wxString& internalPath) override;
};

// A stream over a copy of some bytes that cannot seek and does not know its
// length, like a stream decompressing an archive entry.
class ForwardOnlyInputStream : public wxInputStream {
public:
    explicit ForwardOnlyInputStream(const std::vector<unsigned char>& bytes) : bytes(bytes), next(0) {}
    bool IsSeekable() const override { return false; }
    wxFileOffset GetLength() const override { return wxInvalidOffset; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    wxFileOffset OnSysTell() const override { return wxInvalidOffset; }

private:
    std::vector<unsigned char> bytes;
    size_t next;
};

#endif
