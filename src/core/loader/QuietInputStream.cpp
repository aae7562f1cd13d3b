/*
 * Forwards each operation to the owned parent stream inside a wxLogNull scope, so the stream below
 * adds nothing to the log. It keeps this filter's own error state from what the parent reports. A
 * null parent gives a read error, an invalid length and position, and a failed seek.
 */
#include "core/loader/QuietInputStream.h"

#include <wx/log.h>

QuietInputStream::QuietInputStream(wxInputStream* stream) : wxFilterInputStream(stream)
{
}

bool QuietInputStream::IsSeekable() const
{
    wxLogNull quiet;
    return m_parent_i_stream != nullptr && m_parent_i_stream->IsSeekable();
}

wxFileOffset QuietInputStream::GetLength() const
{
    wxLogNull quiet;
    return m_parent_i_stream != nullptr ? m_parent_i_stream->GetLength() : wxInvalidOffset;
}

size_t QuietInputStream::OnSysRead(void* buffer, size_t size)
{
    wxLogNull quiet;
    if (m_parent_i_stream == nullptr) {
        m_lasterror = wxSTREAM_READ_ERROR;
        return 0;
    }
    size_t count = m_parent_i_stream->Read(buffer, size).LastRead();
    wxStreamError error = m_parent_i_stream->GetLastError();
    // Parent errors are copied as they are. A read of zero bytes for a nonzero request, with no
    // error below, is marked end of file, so callers of this filter see the end.
    if (error != wxSTREAM_NO_ERROR)
        m_lasterror = error;
    else if (count == 0 && size > 0)
        m_lasterror = wxSTREAM_EOF;
    return count;
}

wxFileOffset QuietInputStream::OnSysSeek(wxFileOffset pos, wxSeekMode mode)
{
    wxLogNull quiet;
    if (m_parent_i_stream == nullptr)
        return wxInvalidOffset;
    // A seek also forgets an earlier end of file, as on the stream below.
    wxFileOffset result = m_parent_i_stream->SeekI(pos, mode);
    if (result != wxInvalidOffset)
        m_lasterror = wxSTREAM_NO_ERROR;
    return result;
}

wxFileOffset QuietInputStream::OnSysTell() const
{
    wxLogNull quiet;
    return m_parent_i_stream != nullptr ? m_parent_i_stream->TellI() : wxInvalidOffset;
}
