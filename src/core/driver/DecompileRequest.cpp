#include "core/driver/DecompileRequest.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include <wx/log.h>
#include <wx/mstream.h>

#include "core/driver/Decompile.h"
#include "core/loader/BaseLoader.h"
#include "core/loader/LoaderManager.h"
#include "core/util/Exception.h"
#include "core/util/Flavour.h"

void LogRequestFailure(const wxString& message)
{
    if (Flavour::logErrors)
        wxLogError(wxT("zqplug: \"%s\""), message);
}

void LogRequestFailure()
{
    if (Flavour::logErrors)
        wxLogError(wxT("zqplug"));
}

#if wxDEBUG_LEVEL
static void IgnoreAssertion(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
}

static wxAssertHandler_t previousAssertHandler = nullptr;
static bool assertHandlerInstalled = false;
#endif

void IgnoreWxAssertions()
{
#if wxDEBUG_LEVEL
    wxAssertHandler_t previous = wxSetAssertHandler(IgnoreAssertion);
    if (!assertHandlerInstalled)
        previousAssertHandler = previous;
    assertHandlerInstalled = true;
#endif
}

void RestoreWxAssertions()
{
#if wxDEBUG_LEVEL
    if (assertHandlerInstalled)
        wxSetAssertHandler(previousAssertHandler);
    assertHandlerInstalled = false;
    previousAssertHandler = nullptr;
#endif
}

void HandleRequestFailure()
{
    try {
        throw;
    } catch (Exception* e) {
        std::unique_ptr<Exception> owned(e);
        try {
            LogRequestFailure(e->message);
        } catch (...) {
        }
    } catch (...) {
        try {
            LogRequestFailure();
        } catch (...) {
        }
    }
}

// Runs the request; exceptions go to the caller.
static bool Run(HostPreferences& host, LoaderManager*& manager, const wxString& basePath,
                const wxString& internalClassPath, wxString& text)
{
    if (manager == nullptr)
        manager = new LoaderManager();
    BaseLoader* loader = manager->GetLoader(basePath);
    if (loader == nullptr)
        return false;

    wxMemoryOutputStream out;
    Decompile(host, loader, &out, internalClassPath);
    if (out.GetLastError() != wxSTREAM_NO_ERROR)
        return false;
    size_t length = static_cast<size_t>(out.GetLength());
    if (length == 0)
        return false;

    // The bytes are read where the stream keeps them. ASCII bytes (nearly
    // every text) are their own characters; anything else is decoded as
    // UTF-8.
    const char* bytes = static_cast<const char*>(out.GetOutputStreamBuffer()->GetBufferStart());
    if (bytes == nullptr)
        return false;
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(bytes);
    wxString decoded;
    // Widened a piece at a time straight into the text, which takes its
    // whole length once; the same pass gathers whether any byte was NUL or
    // not ASCII, without a branch per byte.
    decoded.reserve(length);
    wchar_t piece[1024];
    unsigned int high = 0;
    bool nul = false;
    for (size_t at = 0; at < length;) {
        size_t n = std::min(length - at, sizeof(piece) / sizeof(piece[0]));
        for (size_t i = 0; i < n; i++) {
            unsigned char b = raw[at + i];
            high |= b;
            nul |= b == 0;
            piece[i] = static_cast<wchar_t>(b);
        }
        decoded.append(piece, n);
        at += n;
    }
    if (high >= 0x80 || nul)
        decoded = wxString(bytes, wxConvUTF8, length);
    // Bytes that are not UTF-8 decode to nothing: no text rather than "".
    if (decoded.empty())
        return false;
    text.swap(decoded);
    return true;
}

bool DecompileRequest(HostPreferences& host, LoaderManager*& manager, const wxString& basePath,
                      const wxString& internalClassPath, wxString& text)
{
    try {
        return Run(host, manager, basePath, internalClassPath, text);
    } catch (...) {
        HandleRequestFailure();
    }
    return false;
}
