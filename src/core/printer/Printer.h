#ifndef ZQ_CORE_PRINTER_PRINTER_H
#define ZQ_CORE_PRINTER_PRINTER_H

#include "core/printer/BasePrinter.h"

// A top-level printer: Start, the writers' calls, End. Nothing reaches the
// output before End.
class Printer : public BasePrinter {
public:
    // The first call: the highest source line of the class and its class-file
    // version.
    virtual void Start(unsigned short maxLineNumber, unsigned short majorVersion, unsigned short minorVersion) = 0;
    // The last call: lays out everything collected and writes it out; the
    // printer is then ready for another Start.
    virtual void End() = 0;
};

#endif
