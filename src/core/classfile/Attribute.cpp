/*
 * Gives AttributeCode its lookups of nested tables through AttributeLookup::Find, so the last
 * table of a kind wins, and frees the annotation default's value.
 */
#include "core/classfile/Attribute.h"

#include "core/classfile/AttributeLookup.h"

AttributeNumberTable* AttributeCode::GetLineNumberTable() const
{
    return AttributeLookup::Find<AttributeNumberTable>(attributes);
}

AttributeLocalVariableTypeTable* AttributeCode::GetLocalVariableTypeTable() const
{
    return AttributeLookup::Find<AttributeLocalVariableTypeTable>(attributes);
}

AttributeLocalVariableTable* AttributeCode::GetLocalVariableTable() const
{
    return AttributeLookup::Find<AttributeLocalVariableTable>(attributes);
}

AttributeAnnotationDefault::~AttributeAnnotationDefault()
{
    ElementValue* value = defaultValue;
    // Cleared before the delete, so the field never holds the freed pointer.
    defaultValue = nullptr;
    delete value;
}
