#ifndef ZQ_CORE_LOADER_QUIETINPUTSTREAM_H
#define ZQ_CORE_LOADER_QUIETINPUTSTREAM_H

#include <wx/stream.h>

// An input stream that owns another and reads, seeks and measures it with the
// wxWidgets logger silenced. The loaders hand these out, so that a file or an
// archive entry that fails while the class reader reads it ends the request
// through the reader's own exceptions, without records of the library's
// dependencies reaching the host's log.
class QuietInputStream : public wxFilterInputStream {
public:
    // Takes ownership of the stream.
    explicit QuietInputStream(wxInputStream* stream);

    bool IsSeekable() const override;
    wxFileOffset GetLength() const override;

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override;
};

#endif
