#include "core/writer/SourceWriter.h"

// Filled in with the class writer; until then a request yields only what the
// driver itself appends.
void SourceWriter::WriteSourceFile(Preferences*, Printer*, ReferenceMap*, ClassFile*) {}
