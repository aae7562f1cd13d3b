#include "core/classfile/Method.h"

#include "core/classfile/AttributeLookup.h"

Method::~Method()
{
    statements.Clear();
    localVariables.entries.Clear();
}

void Method::Initialize()
{
    AttributeExceptions* exceptions = GetAttributeExceptions();
    exceptionIndexes = exceptions != nullptr ? &exceptions->exceptionIndexes : nullptr;

    AttributeRuntimeInvisibleParameterAnnotations* invisible = GetAttributeRuntimeInvisibleParameterAnnotations();
    invisibleParameterAnnotations = invisible != nullptr ? &invisible->parameterAnnotations : nullptr;
    AttributeRuntimeVisibleParameterAnnotations* visible = GetAttributeRuntimeVisibleParameterAnnotations();
    visibleParameterAnnotations = visible != nullptr ? &visible->parameterAnnotations : nullptr;

    AttributeCode* attributeCode = GetAttributeCode();
    if (attributeCode == nullptr)
        return;
    code = &attributeCode->code;
    AttributeLocalVariableTable* table = attributeCode->GetLocalVariableTable();
    if (table != nullptr)
        localVariables.AddAll(table->localVariables);
    AttributeNumberTable* numbers = attributeCode->GetLineNumberTable();
    lineNumbers = numbers != nullptr ? &numbers->lineNumbers : nullptr;
    codeExceptions = &attributeCode->codeExceptions;
}

AttributeExceptions* Method::GetAttributeExceptions() const
{
    return AttributeLookup::Find<AttributeExceptions>(attributes);
}

AttributeCode* Method::GetAttributeCode() const
{
    return AttributeLookup::Find<AttributeCode>(attributes);
}

AttributeRuntimeInvisibleParameterAnnotations* Method::GetAttributeRuntimeInvisibleParameterAnnotations() const
{
    return AttributeLookup::Find<AttributeRuntimeInvisibleParameterAnnotations>(attributes);
}

AttributeRuntimeVisibleParameterAnnotations* Method::GetAttributeRuntimeVisibleParameterAnnotations() const
{
    return AttributeLookup::Find<AttributeRuntimeVisibleParameterAnnotations>(attributes);
}
