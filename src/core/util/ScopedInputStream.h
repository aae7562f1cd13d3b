#ifndef ZQ_CORE_UTIL_SCOPEDINPUTSTREAM_H
#define ZQ_CORE_UTIL_SCOPEDINPUTSTREAM_H

#include <wx/stream.h>

// Owns an input stream handed out by a loader and deletes it when the scope
// ends, on every exit path.
class ScopedInputStream {
public:
    explicit ScopedInputStream(wxInputStream* stream = nullptr) : stream(stream) {}
    ScopedInputStream(const ScopedInputStream&) = delete;
    ScopedInputStream& operator=(const ScopedInputStream&) = delete;
    ~ScopedInputStream() { delete stream; }

    wxInputStream* Get() const { return stream; }
    wxInputStream* operator->() const { return stream; }

    void Reset(wxInputStream* other = nullptr)
    {
        if (other == stream)
            return;
        delete stream;
        stream = other;
    }

    wxInputStream* Release()
    {
        wxInputStream* s = stream;
        stream = nullptr;
        return s;
    }

private:
    wxInputStream* stream;
};

#endif
