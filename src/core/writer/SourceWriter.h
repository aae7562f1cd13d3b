#ifndef ZQ_CORE_WRITER_SOURCEWRITER_H
#define ZQ_CORE_WRITER_SOURCEWRITER_H

class ClassFile;
class Printer;
class ReferenceMap;
struct Preferences;

// Writes the Java source of a class through a printer: package, imports, the
// class with its members and inner classes.
class SourceWriter {
public:
    static void WriteSourceFile(Preferences* preferences, Printer* printer, ReferenceMap* references,
                                ClassFile* classFile);
};

#endif
