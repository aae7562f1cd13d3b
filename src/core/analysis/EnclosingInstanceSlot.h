// The parameter slot in which an inner class's constructor receives its
// enclosing instance.
#ifndef ZQ_ANALYSIS_ENCLOSINGINSTANCESLOT_H
#define ZQ_ANALYSIS_ENCLOSINGINSTANCESLOT_H

#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"

// Slot 1, but for ecj's anonymous class whose super class is an inner
// class: its constructor takes the super constructor's outer instance first
// and its own enclosing instance second,
//   Outer$2(Outer superOuter, Outer this$0, ...) { this.this$0 = this$0; super(superOuter, ...); }
// (javac takes the enclosing instance first and hands the second on).
// Slot 2 only when the constructor starts with two parameters of the outer
// class's type and its super call hands slot 1 on first.
inline unsigned int EnclosingInstanceSlot(ClassFile* classFile, Method* constructor,
                                          const PtrList<Instruction>& statements)
{
    ClassFile* outer = classFile->outerClass;
    if (outer == nullptr || !classFile->HasAnonymousName())
        return 1;
    ConstantPool& constants = classFile->constants;
    if (constructor->nameIndex != constants.initIndex ||
        !constants.GetConstantUtf8(constructor->descriptorIndex).StartsWith(wxT("(") + outer->signature + outer->signature))
        return 1;
    for (unsigned int i = 0; i < statements.count; i++) {
        Instruction* statement = statements.items[i];
        if (statement == nullptr || statement->opcode != Opcodes::INVOKESPECIAL)
            continue;
        Invokespecial* call = As<Invokespecial>(statement);
        ConstantMethodref* methodref = constants.GetConstantMethodref(call->index);
        if (constants.GetConstantNameAndType(methodref->nameAndTypeIndex)->nameIndex != constants.initIndex ||
            call->objectref == nullptr || call->objectref->opcode != Opcodes::ALOAD ||
            As<LoadInstruction>(call->objectref)->index != 0)
            continue;
        if (methodref->classIndex == classFile->thisClassIndex || call->args.count == 0)
            return 1;
        Instruction* first = call->args.items[0];
        return first != nullptr && first->opcode == Opcodes::ALOAD && As<LoadInstruction>(first)->index == 1 ? 2 : 1;
    }
    return 1;
}

#endif
