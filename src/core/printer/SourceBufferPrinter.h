#ifndef ZQ_CORE_PRINTER_SOURCEBUFFERPRINTER_H
#define ZQ_CORE_PRINTER_SOURCEBUFFERPRINTER_H

#include "core/printer/BufferPrinter.h"
#include "core/printer/SourceBasePrinter.h"

// The buffer printer of the source printers: collects layout items that a
// merge into the printer it came from takes over.
class SourceBufferPrinter : public BufferPrinter, public SourceBasePrinter {
public:
    SourceBufferPrinter(const Preferences* prefs, bool lineNumbersActive, const wxString& numberedLinePrefix,
                        const wxString& blankLinePrefix, const wxString& indentation)
        : BufferPrinter(),
          SourceBasePrinter(prefs, lineNumbersActive, numberedLinePrefix, blankLinePrefix, indentation)
    {
    }

    void Clear() override;
    bool IsEmpty() override { return current == nullptr; }

    ZQ_SOURCE_BASE_PRINTER_FORWARDERS
};

#endif
