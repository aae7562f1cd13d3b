// The outer-this field: the field in which a non-static inner class keeps
// its enclosing instance, found from the constructors' first stores and
// hidden with those stores and the static methods that only return it.
#include "core/analysis/ClassAnalysis.h"
#include "core/analysis/EnclosingInstanceSlot.h"

#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"

namespace {

bool IsLoadOfSlot(const Instruction* node, unsigned int slot)
{
    return node != nullptr && node->opcode == Opcodes::ALOAD && As<LoadInstruction>(node)->index == slot;
}

// The stored value without the cast that the parameter typing may put on a
// constructor parameter that no LocalVariableTable entry types (javac -g
// leaves the enclosing instance of a private inner class's constructor out
// of the table and types it from the access constructor's call).
const Instruction* WithoutParameterCast(const Instruction* node)
{
    if (node != nullptr && node->opcode == Opcodes::CHECKCAST && As<CheckCast>(node)->objectref != nullptr &&
        As<CheckCast>(node)->objectref->opcode == Opcodes::ALOAD)
        return As<CheckCast>(node)->objectref;
    return node;
}

} // namespace

// this.this$0 = outer;  (putfield of the enclosing instance's parameter,
// slot 1 but for ecj's shape that EnclosingInstanceSlot names, into a this$
// field of the outer class's type, in a constructor with parameters)
unsigned int ClassAnalysis::FindOuterThisFieldref(ClassFile* classFile, Method* method,
                                                  PtrList<Instruction>& statements, unsigned int current)
{
    ClassFile* outer = classFile->outerClass;
    if (outer == nullptr || (classFile->accessFlags & Base::ACC_STATIC) != 0)
        return 0;
    ConstantPool& constants = classFile->constants;
    if (method->nameIndex != constants.initIndex)
        return current;
    // A constructor without parameters has no enclosing instance. The
    // descriptor decides, not a generic Signature: compilers may leave the
    // enclosing instance out of the Signature.
    const wxString& descriptor = constants.GetConstantUtf8(method->descriptorIndex);
    if (descriptor.length() < 2 || descriptor[1] == wxT(')'))
        return 0;
    const unsigned int slot = EnclosingInstanceSlot(classFile, method, statements);

    for (unsigned int i = 0; i < statements.count; i++) {
        Instruction* statement = statements.items[i];
        if (statement == nullptr)
            continue;
        if (statement->opcode == Opcodes::PUTFIELD) {
            PutField* store = As<PutField>(statement);
            if (!IsLoadOfSlot(store->objectref, 0) || !IsLoadOfSlot(WithoutParameterCast(store->valueref), slot))
                continue;
            if (current != 0 && current != store->index)
                continue;
            // Only a field of the outer class's type holds the enclosing
            // instance; a captured local stored from slot 1 does not.
            ConstantFieldref* fieldref = constants.GetConstantFieldref(store->index);
            ConstantNameAndType* nameAndType = constants.GetConstantNameAndType(fieldref->nameAndTypeIndex);
            if (constants.GetConstantUtf8(nameAndType->descriptorIndex) != outer->signature)
                continue;
            // A static method's anonymous class may capture a local of the
            // outer class's type as val$o; the enclosing instance is this$N.
            if (!constants.GetConstantUtf8(nameAndType->nameIndex).StartsWith(wxT("this$")))
                continue;
            return store->index;
        }
        if (statement->opcode == Opcodes::INVOKESPECIAL) {
            ConstantMethodref* methodref = constants.GetConstantMethodref(As<Invokespecial>(statement)->index);
            if (methodref->classIndex != classFile->thisClassIndex)
                continue;
            if (constants.GetConstantNameAndType(methodref->nameAndTypeIndex)->nameIndex == constants.initIndex)
                return current;
        }
    }
    return 0;
}

void ClassAnalysis::HideOuterThisField(ClassFile* classFile, unsigned int fieldrefIndex)
{
    ConstantPool& constants = classFile->constants;
    ConstantFieldref* fieldref = constants.GetConstantFieldref(fieldrefIndex);
    ConstantNameAndType* nameAndType = constants.GetConstantNameAndType(fieldref->nameAndTypeIndex);
    if (fieldref->classIndex == classFile->thisClassIndex) {
        Field* field = classFile->GetFieldByNameAndType(nameAndType);
        if (field != nullptr) {
            classFile->outerThisField = field;
            field->accessFlags |= Base::ACC_SYNTHETIC;
        }
    }
    Field* outerThis = classFile->outerThisField;

    PtrArray<Method>& methods = classFile->methods;
    for (unsigned int m = 0; m < methods.size; m++) {
        Method* method = methods.items[m];
        if (method == nullptr || method->code == nullptr || method->containsError)
            continue;
        PtrList<Instruction>& statements = method->statements;
        if (method->nameIndex == constants.initIndex) {
            for (unsigned int i = 0; i < statements.count; i++) {
                Instruction* statement = statements.items[i];
                if (statement != nullptr && statement->opcode == Opcodes::PUTFIELD &&
                    As<PutField>(statement)->index == fieldrefIndex) {
                    // The later steps replace this slot's loads in the
                    // constructor by the outer instance: slot 2 in ecj's
                    // shape (EnclosingInstanceSlot), else slot 1.
                    if (IsLoadOfSlot(As<PutField>(statement)->valueref, 2) &&
                        EnclosingInstanceSlot(classFile, method, statements) == 2)
                        method->enclosingInstanceSlot = 2;
                    Instruction::DeleteTree(statements.Remove(i));
                    break;
                }
            }
            continue;
        }
        // static Outer access$000(Inner x) { return x.this$0; }
        if ((method->accessFlags & 0x1008) != Base::ACC_STATIC || method->nameIndex == constants.clinitIndex)
            continue;
        if (statements.count != 1 || outerThis == nullptr)
            continue;
        Instruction* statement = statements.items[0];
        if (statement == nullptr || statement->opcode != Opcodes::VALUERETURN)
            continue;
        Instruction* value = As<ReturnInstruction>(statement)->valueref;
        if (value == nullptr || value->opcode != Opcodes::GETFIELD)
            continue;
        GetField* read = As<GetField>(value);
        if (!IsLoadOfSlot(read->objectref, 0))
            continue;
        ConstantFieldref* readRef = constants.GetConstantFieldref(read->index);
        if (readRef->classIndex != classFile->thisClassIndex)
            continue;
        ConstantNameAndType* readName = constants.GetConstantNameAndType(readRef->nameAndTypeIndex);
        if (readName->nameIndex == outerThis->nameIndex && readName->descriptorIndex == outerThis->descriptorIndex)
            method->accessFlags |= Base::ACC_SYNTHETIC;
    }
}
