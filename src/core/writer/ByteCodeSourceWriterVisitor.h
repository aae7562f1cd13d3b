#ifndef ZQ_CORE_WRITER_BYTECODESOURCEWRITERVISITOR_H
#define ZQ_CORE_WRITER_BYTECODESOURCEWRITERVISITOR_H

class BasePrinter;
class ClassFile;
class ConstantPool;
class Instruction;
class LocalVariables;
class ReferenceMap;
struct Preferences;

// Writes one instruction tree as a Java expression through a printer. Holds
// the context of the method being written (it owns none of it): the
// preferences, the printer, the class's references, constant pool and local
// variables, the class and the access flags of the method (those of the
// method that assigns the value, for a field's initial value).
class ByteCodeSourceWriterVisitor {
public:
    Preferences* preferences;
    BasePrinter* printer;
    ReferenceMap* references;
    ConstantPool* constants;
    LocalVariables* localVariables;
    ClassFile* classFile;
    unsigned short methodAccessFlags;

    ByteCodeSourceWriterVisitor(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                                ConstantPool* constants, LocalVariables* localVariables, ClassFile* classFile,
                                unsigned short methodAccessFlags)
        : preferences(preferences), printer(printer), references(references), constants(constants),
          localVariables(localVariables), classFile(classFile), methodAccessFlags(methodAccessFlags)
    {
    }
    ByteCodeSourceWriterVisitor(const ByteCodeSourceWriterVisitor&) = delete;
    ByteCodeSourceWriterVisitor& operator=(const ByteCodeSourceWriterVisitor&) = delete;
    virtual ~ByteCodeSourceWriterVisitor() {}

    // Writes the instruction and returns the line of the last text printed.
    virtual unsigned short Visit(Instruction* instruction);
};

#endif
