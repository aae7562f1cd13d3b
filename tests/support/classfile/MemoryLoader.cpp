/*
 * Serves test files from memory by internal path and tallies every Load and CanLoad call per path.
 * Load wraps the bytes either in a seekable memory stream or in ForwardOnlyInputStream, which
 * copies them and can only read forward.
 */
#include "support/classfile/MemoryLoader.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <wx/mstream.h>

bool MemoryLoader::PutFile(const wxString& internalPath, const std::string& diskPath)
{
    std::ifstream in(diskPath, std::ios::binary);
    if (!in)
        return false;
    files[internalPath] = std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

wxInputStream* MemoryLoader::Load(const wxString& internalPath)
{
    // The count goes up before the lookup, so paths that are not found are tallied too.
    loads[internalPath]++;
    auto it = files.find(internalPath);
    if (it == files.end())
        return nullptr;
    if (!seekable)
        return new ForwardOnlyInputStream(it->second);
    static const unsigned char empty = 0;
    // An empty file still gives the stream a non-null pointer; with length 0 the byte's value
    // plays no part.
    const void* data = it->second.empty() ? &empty : it->second.data();
    return new wxMemoryInputStream(data, it->second.size());
}

bool MemoryLoader::CanLoad(const wxString& internalPath)
{
    probes[internalPath]++;
    return files.find(internalPath) != files.end();
}

size_t ForwardOnlyInputStream::OnSysRead(void* buffer, size_t size)
{
    size_t left = bytes.size() - next;
    size_t n = size < left ? size : left;
    if (n > 0)
        std::memcpy(buffer, bytes.data() + next, n);
    next += n;
    // EOF is flagged only when a request for one or more bytes finds nothing left.
    if (n == 0 && size > 0)
        m_lasterror = wxSTREAM_EOF;
    return n;
}
