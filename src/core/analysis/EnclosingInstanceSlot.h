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
// (javac takes the enclosing instance first and hands a second parameter of
// the outer type on to the super call as an ordinary argument).
// Slot 2 only when the constructor starts with two parameters of the outer
// class's type, stores slot 2 into a this$ field of that type before its
// super call, and that call hands slot 1 on first. Called before the store
// is hidden; later steps read the slot the hidden store took.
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
    bool storesSlot2 = false;
    for (unsigned int i = 0; i < statements.count; i++) {
        Instruction* statement = statements.items[i];
        if (statement == nullptr)
            continue;
        if (statement->opcode == Opcodes::PUTFIELD) {
            PutField* store = As<PutField>(statement);
            if (store->objectref == nullptr || store->objectref->opcode != Opcodes::ALOAD ||
                As<LoadInstruction>(store->objectref)->index != 0 || store->valueref == nullptr ||
                store->valueref->opcode != Opcodes::ALOAD || As<LoadInstruction>(store->valueref)->index != 2)
                continue;
            ConstantFieldref* fieldref = constants.GetConstantFieldref(store->index);
            ConstantNameAndType* nameAndType = constants.GetConstantNameAndType(fieldref->nameAndTypeIndex);
            if (fieldref->classIndex == classFile->thisClassIndex &&
                constants.GetConstantUtf8(nameAndType->descriptorIndex) == outer->signature &&
                constants.GetConstantUtf8(nameAndType->nameIndex).StartsWith(wxT("this$")))
                storesSlot2 = true;
            continue;
        }
        if (statement->opcode != Opcodes::INVOKESPECIAL)
            continue;
        Invokespecial* call = As<Invokespecial>(statement);
        ConstantMethodref* methodref = constants.GetConstantMethodref(call->index);
        if (constants.GetConstantNameAndType(methodref->nameAndTypeIndex)->nameIndex != constants.initIndex ||
            call->objectref == nullptr || call->objectref->opcode != Opcodes::ALOAD ||
            As<LoadInstruction>(call->objectref)->index != 0)
            continue;
        if (!storesSlot2 || methodref->classIndex == classFile->thisClassIndex || call->args.count == 0)
            return 1;
        Instruction* first = call->args.items[0];
        return first != nullptr && first->opcode == Opcodes::ALOAD && As<LoadInstruction>(first)->index == 1 ? 2 : 1;
    }
    return 1;
}

#endif
