#include "core/instruction/FieldInstruction.h"

#include "core/classfile/ConstantPool.h"

namespace {

// The field's descriptor, through its Fieldref and NameAndType (descriptor
// index 0 gives the empty string); empty without pool. Each step checks the
// kind of the entry it reads.
wxString FieldSignature(ConstantPool* constants, unsigned int index)
{
    if (constants == nullptr)
        return wxString();
    ConstantFieldref* field = constants->GetConstantFieldref(index);
    ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(field->nameAndTypeIndex);
    return constants->GetConstantUtf8(nameAndType->descriptorIndex);
}

} // namespace

wxString GetStatic::GetReturnedSignature(ConstantPool* constants, LocalVariables*)
{
    return FieldSignature(constants, index);
}

PutStatic::~PutStatic()
{
    DeleteTree(valueref);
}

GetField::~GetField()
{
    DeleteTree(objectref);
}

wxString GetField::GetReturnedSignature(ConstantPool* constants, LocalVariables*)
{
    return FieldSignature(constants, index);
}

PutField::~PutField()
{
    DeleteTree(valueref);
}
