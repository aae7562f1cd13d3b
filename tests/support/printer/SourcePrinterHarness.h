#ifndef ZQ_TESTS_SUPPORT_PRINTER_SOURCEPRINTERHARNESS_H
#define ZQ_TESTS_SUPPORT_PRINTER_SOURCEPRINTERHARNESS_H

#include <ostream>
#include <string>

#include <wx/mstream.h>

#include "core/printer/Preferences.h"
#include "core/printer/SourcePrinter.h"

// A source printer over a memory stream, with its preferences, for tests
// that check the exact text a sequence of printer calls produces.
class SourcePrinterHarness {
public:
    Preferences prefs;
    wxMemoryOutputStream out;
    SourcePrinter* printer;

    // Line numbers shown, no escaping, LF line ends unless told otherwise.
    explicit SourcePrinterHarness(bool showLineNumbers = true, bool escapeCharacters = false,
                                  wxEOL lineEnd = wxEOL_UNIX);
    SourcePrinterHarness(const SourcePrinterHarness&) = delete;
    SourcePrinterHarness& operator=(const SourcePrinterHarness&) = delete;
    ~SourcePrinterHarness();

    // The printer as the writers see it.
    Printer* operator->() { return printer; }
    Printer& operator*() { return *printer; }

    // Everything written to the stream so far, as raw bytes.
    std::string Bytes() const;
    // The same decoded as UTF-8.
    wxString Text() const;
};

// Shows a wxString as text in test failure messages.
inline void PrintTo(const wxString& text, std::ostream* os)
{
    *os << '"' << text.ToStdString(wxConvUTF8) << '"';
}

#endif
