#ifndef ZQ_CORE_PRINTER_BUFFERPRINTER_H
#define ZQ_CORE_PRINTER_BUFFERPRINTER_H

#include "core/printer/BasePrinter.h"

// A detached printer that collects part of the output (a method body, a
// signature, a parameter list) to be merged into the printer it came from
// with Print(BufferPrinter*). Made by NewBufferPrinter; the caller deletes it.
class BufferPrinter : public BasePrinter {
public:
    // Forgets everything collected and resets the indentation; what was
    // printed last is still remembered for the blank-line decisions.
    virtual void Clear() = 0;
    // True when nothing was collected since construction, Clear or a merge.
    virtual bool IsEmpty() = 0;
};

#endif
