/*
 * Builds a source printer that writes into an in-memory stream, with preferences set from the
 * constructor's flags, and reads back what it wrote as bytes or as UTF-8 text.
 */
#include "support/printer/SourcePrinterHarness.h"

SourcePrinterHarness::SourcePrinterHarness(bool showLineNumbers, bool escapeCharacters, wxEOL lineEnd)
    : prefs{1, 1, static_cast<unsigned char>(escapeCharacters ? 1 : 0),
            static_cast<unsigned char>(showLineNumbers ? 1 : 0), 1},
      printer(nullptr)
{
    // The printer is made in the body, after prefs and out are built, because it keeps their
    // addresses. The destructor deletes it.
    printer = new SourcePrinter(&prefs, out, lineEnd);
}

SourcePrinterHarness::~SourcePrinterHarness()
{
    delete printer;
}

std::string SourcePrinterHarness::Bytes() const
{
    size_t n = out.GetLength();
    std::string bytes(n, '\0');
    // An empty stream skips the copy and yields an empty string.
    if (n > 0)
        out.CopyTo(&bytes[0], n);
    return bytes;
}

wxString SourcePrinterHarness::Text() const
{
    std::string bytes = Bytes();
    return wxString::FromUTF8(bytes.data(), bytes.size());
}
