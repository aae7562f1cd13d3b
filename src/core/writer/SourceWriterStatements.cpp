// Method bodies: the statement writer.
#include "core/writer/SourceWriter.h"

// The statement writer fills this in; until then a body is written empty.
void SourceWriter::WriteStatements(Preferences*, BasePrinter*, ReferenceMap*, ClassFile*, Method*) {}
