#ifndef ZQ_CORE_WRITER_FASTSOURCEWRITERVISITOR_H
#define ZQ_CORE_WRITER_FASTSOURCEWRITERVISITOR_H

#include "core/writer/ByteCodeSourceWriterVisitor.h"

// The expression writer the other writers use: conditions and declarations
// of the structured statements, every other instruction as the base writes
// it. Made on the caller's stack, one per method body, field value or enum.
class FastSourceWriterVisitor : public ByteCodeSourceWriterVisitor {
public:
    FastSourceWriterVisitor(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                            ConstantPool* constants, LocalVariables* localVariables, ClassFile* classFile,
                            unsigned short methodAccessFlags)
        : ByteCodeSourceWriterVisitor(preferences, printer, references, constants, localVariables, classFile,
                                      methodAccessFlags)
    {
    }

    unsigned short Visit(Instruction* instruction) override;
};

#endif
