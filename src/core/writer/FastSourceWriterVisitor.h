#ifndef ZQ_CORE_WRITER_FASTSOURCEWRITERVISITOR_H
#define ZQ_CORE_WRITER_FASTSOURCEWRITERVISITOR_H

#include "core/writer/ByteCodeSourceWriterVisitor.h"

// The expression writer the other writers use: conditional branches are
// written as bare conditions (the structured statements and joined
// conditions hold them), declarations with their type, and every other
// instruction as the base writes it. Made on the caller's stack, one per
// method body, field value or enum.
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

protected:
    // A local variable's declaration: "final", the type, then the initial
    // store or the bare name.
    unsigned short WriteDeclaration(Instruction* instruction);
};

#endif
