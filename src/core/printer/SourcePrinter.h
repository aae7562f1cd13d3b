#ifndef ZQ_CORE_PRINTER_SOURCEPRINTER_H
#define ZQ_CORE_PRINTER_SOURCEPRINTER_H

#include <string>

#include <wx/stream.h>
#include <wx/txtstrm.h>

#include "core/printer/Printer.h"
#include "core/printer/SourceBasePrinter.h"

// The top-level source printer. It collects the whole class as layout items
// and writes nothing until End; there it moves line breaks between the items
// so that every statement with a source line falls on that output line as
// far as braces and blank lines allow, then writes the text, with a
// line-number comment in front of every line when line numbers are shown.
//
// The text goes out as UTF-8 without byte-order mark; every line feed becomes
// the line end of `lineEnd` (the platform's by default).
class SourcePrinter : public Printer, public SourceBasePrinter {
public:
    // Owned; writes to the caller's stream.
    wxTextOutputStream* stream;

    SourcePrinter(const Preferences* prefs, wxOutputStream& out, wxEOL lineEnd = wxEOL_NATIVE);
    ~SourcePrinter() override;

    // Builds the line prefixes for the highest line number; the versions are
    // not used.
    void Start(unsigned short maxLineNumber, unsigned short majorVersion, unsigned short minorVersion) override;
    // Aligns, writes, then forgets the items (the prefixes stay).
    void End() override;

    ZQ_SOURCE_BASE_PRINTER_FORWARDERS

    // The alignment steps of End, over indexes into `items`; line-break
    // counts are 16-bit and wrap.
    void AlignLineNumbers();
    unsigned short CountLineBreaks(unsigned int from, unsigned int to) const;
    void RemoveLineBreaks(unsigned int from, unsigned int to, unsigned short want, unsigned short have);
    bool KeepsLineBreaks(unsigned int index) const;
    void AddLineBreaks(unsigned int from, unsigned int to, unsigned short want, unsigned short have);
    unsigned short FindNextLineNumber(unsigned int start, unsigned int end) const;
    void WriteItems();

private:
    // Text not yet handed to the stream. Writing in large pieces keeps a
    // growing memory stream from reallocating for every few characters.
    wxString pending;
    // The caller's stream, and the bytes of a piece written to it directly.
    wxOutputStream& output;
    std::string encoded;

    void FlushOutput();
    void AlignGap(unsigned int from, unsigned int to, unsigned short want, unsigned short have);
    void MarkCompactBlocks();
    void Write(const wxString& text);
    void Write(const wxChar* chars, size_t length);
    void WriteNewLine();
    void WriteBlankPrefix();
    void WriteNumberedPrefix(unsigned short line);
    void WriteLineFor(unsigned short next);
    void WriteExtraLineBreaks(const SourceBufferBase* item);
    bool WriteBlankLine(bool newlineDue);
    bool WriteOptionalLineBreak(const SourceBufferVariableSize* item);
    bool WriteTextBlock(unsigned int index, const SourceBufferBlock* block, bool newlineDue);
    bool WriteOpeningBracket(const SourceBufferCurlyBracket* item);
    bool WriteClosingBracket(SourceBufferCurlyBracket* item, unsigned short next);
    bool WriteSingleStatementEnd(SourceBufferEndSingleStatementCurlyBracket* item, unsigned short next);
    bool WriteKeyword(const SourceBufferBase* item, bool newlineDue);
    unsigned short NextTextLine(unsigned int index) const;
};

#endif
