/*
 * Frees the initial value a field owns, replaces it on request, and resolves the field's
 * ConstantValue attribute through the pool.
 */
#include "core/classfile/Field.h"

#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ConstantPool.h"
#include "core/instruction/Instruction.h"

ValueAndMethod::~ValueAndMethod()
{
    Instruction* v = value;
    value = nullptr;
    delete v;
}

Field::~Field()
{
    ValueAndMethod* v = valueAndMethod;
    valueAndMethod = nullptr;
    delete v;
}

void Field::SetValueAndMethod(ValueAndMethod* value)
{
    // Passing in the object already held returns early; going on would delete the value that was
    // just installed.
    if (value == valueAndMethod)
        return;
    ValueAndMethod* old = valueAndMethod;
    valueAndMethod = value;
    delete old;
}

Constant* Field::GetConstantValue(ConstantPool& pool) const
{
    AttributeConstantValue* attribute = AttributeLookup::Find<AttributeConstantValue>(attributes);
    if (attribute == nullptr)
        return nullptr;
    return pool.GetConstantValue(attribute->constantValueIndex);
}
