// The enum constants of an enum, in declaration order, read from the
// initial value of its values-array field.
#include "core/analysis/ClassAnalysis.h"

#include <memory>

#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/InstructionUtil.h"
#include "core/instruction/Instructions.h"

namespace {

bool IsIntConstant(const Instruction* node, unsigned int value)
{
    if (node == nullptr)
        return false;
    if (node->opcode != Opcodes::ICONST && node->opcode != Opcodes::BIPUSH && node->opcode != Opcodes::SIPUSH)
        return false;
    return As<IConst>(node)->value == static_cast<int>(value);
}

// The static synthetic `$values()` of this class that javac 17 calls for
// the values array, when `value` calls it; null otherwise.
Method* ValuesMethodCalledBy(ClassFile* classFile, Instruction* value, const wxString& arrayDescriptor)
{
    if (value == nullptr || value->opcode != Opcodes::INVOKESTATIC)
        return nullptr;
    Invokestatic* call = As<Invokestatic>(value);
    if (call->args.count != 0)
        return nullptr;
    ConstantPool& constants = classFile->constants;
    ConstantMethodref* methodref = constants.GetConstantMethodref(call->index);
    if (methodref->classIndex != classFile->thisClassIndex)
        return nullptr;
    ConstantNameAndType* nameAndType = constants.GetConstantNameAndType(methodref->nameAndTypeIndex);
    wxString descriptor = wxT("()") + arrayDescriptor;
    if (constants.GetConstantUtf8(nameAndType->nameIndex) != wxT("$values") ||
        constants.GetConstantUtf8(nameAndType->descriptorIndex) != descriptor)
        return nullptr;
    Method* method = classFile->GetMethod(wxString(wxT("$values")), descriptor);
    if (method == nullptr || method->code == nullptr || method->containsError)
        return nullptr;
    if ((method->accessFlags & (Base::ACC_STATIC | Base::ACC_SYNTHETIC)) != (Base::ACC_STATIC | Base::ACC_SYNTHETIC))
        return nullptr;
    return method;
}

// E[] $values() { return new E[] {A, B, ...}; } as built: the array is
// duplicated before each store and the last copy returned:
//   dup store of the array; a[0] = A; dup store; a[1] = B; ...; return a;
// Copies of the constants read, in index order, go to `out`; any other
// shape leaves it empty and answers false.
bool CopyValuesOf(ClassFile* classFile, Method* method, PtrList<Instruction>& out)
{
    PtrList<Instruction>& statements = method->statements;
    if (statements.count < 3 || statements.count % 2 == 0)
        return false;
    Instruction* last = statements.items[statements.count - 1];
    if (last == nullptr || last->opcode != Opcodes::VALUERETURN)
        return false;
    Instruction* returned = As<ReturnInstruction>(last)->valueref;
    if (returned == nullptr || returned->opcode != Opcodes::DUPLOAD)
        return false;
    PtrList<Instruction> copies(10);
    for (unsigned int i = 0; i + 1 < statements.count; i += 2) {
        Instruction* dup = statements.items[i];
        Instruction* statement = statements.items[i + 1];
        if (dup == nullptr || dup->opcode != Opcodes::DUPSTORE || statement == nullptr ||
            statement->opcode != Opcodes::AASTORE)
            return false;
        ArrayStoreInstruction* store = As<ArrayStoreInstruction>(statement);
        if (store->arrayref == nullptr || store->arrayref->opcode != Opcodes::DUPLOAD ||
            !IsIntConstant(store->indexref, i / 2))
            return false;
        Instruction* value = store->valueref;
        if (value == nullptr || value->opcode != Opcodes::GETSTATIC)
            return false;
        ConstantFieldref* fieldref = classFile->constants.GetConstantFieldref(As<GetStatic>(value)->index);
        if (fieldref->classIndex != classFile->thisClassIndex)
            return false;
        Instruction* copy = CloneSimpleInstruction(value);
        if (copy == nullptr)
            return false;
        copies.Add(copy);
    }
    copies.MoveAllTo(out);
    return true;
}

} // namespace

// static final E[] $VALUES = new E[] {A, B, ...};   (or = $values())
//   -> the constants A, B, ... in the class's enum values list
void ClassAnalysis::CollectEnumValues(ClassFile* classFile)
{
    PtrArray<Field>& fields = classFile->fields;
    if (fields.size == 0)
        return;
    ConstantPool& constants = classFile->constants;
    wxString expected = wxT("[") + classFile->signature;
    for (unsigned int i = fields.size; i-- > 0;) {
        Field* field = fields.items[i];
        if (field == nullptr || (field->accessFlags & (Base::ACC_SYNTHETIC | Base::ACC_ENUM)) == 0)
            continue;
        if (field->valueAndMethod == nullptr || field->valueAndMethod->value == nullptr)
            continue;
        if (constants.GetConstantUtf8(field->descriptorIndex) != expected)
            continue;
        const wxString& name = constants.GetConstantUtf8(field->nameIndex);
        if (name != wxT("$VALUES") && name != wxT("ENUM$VALUES"))
            continue;
        Instruction* value = field->valueAndMethod->value;
        if (value->opcode == Opcodes::INITARRAY || value->opcode == Opcodes::NEWINITARRAY) {
            InitArrayInstruction* array = As<InitArrayInstruction>(value);
            array->values.MoveAllTo(classFile->enumValues);
            return;
        }
        Method* valuesMethod = ValuesMethodCalledBy(classFile, value, expected);
        if (valuesMethod == nullptr)
            continue;
        PtrList<Instruction> copies(10);
        if (CopyValuesOf(classFile, valuesMethod, copies))
            copies.MoveAllTo(classFile->enumValues);
        return;
    }
}
