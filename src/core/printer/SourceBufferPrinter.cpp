/*
 * Empties a buffer printer: clears its indentation, then its collected items.
 */
#include "core/printer/SourceBufferPrinter.h"

void SourceBufferPrinter::Clear()
{
    indentation.clear();
    ClearItems();
}
