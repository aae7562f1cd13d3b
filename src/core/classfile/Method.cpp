/*
 * Initialize caches pointers into a method's Exceptions, parameter-annotation and Code attributes.
 * It also moves the Code attribute's LocalVariableTable entries into localVariables, then gives
 * them the generic signatures of matching LocalVariableTypeTable entries. Each cached pointer
 * stays null when its attribute is absent. The destructor empties the statements and the local
 * variables itself.
 */
#include "core/classfile/Method.h"

#include "core/classfile/AttributeLookup.h"

#include <map>
#include <tuple>

Method::~Method()
{
    statements.Clear();
    localVariables.entries.Clear();
}

namespace {

// Gives each entry of the LocalVariableTable the generic signature of the
// LocalVariableTypeTable entry with the same slot, start, length and name.
// A type-table entry that matches no entry is ignored (the type table only
// refines the other one); found through a map, so that crafted tables of
// tens of thousands of entries are matched in near-linear time.
void AttachGenericSignatures(AttributeLocalVariableTypeTable* typeTable, LocalVariables& localVariables)
{
    if (typeTable == nullptr || typeTable->localVariables.size == 0)
        return;
    // Keyed by slot, start pc, length and name index; the value is the type-table entry's
    // signature index. Of two type-table entries with the same key, the later one's index is kept.
    std::map<std::tuple<int, int, int, int>, int> signatures;
    for (unsigned int i = 0; i < typeTable->localVariables.size; i++) {
        const LocalVariable* typed = typeTable->localVariables.items[i];
        // Entries whose signature index is 0 or negative are never stored, so they attach nothing.
        if (typed != nullptr && typed->signatureIndex > 0)
            signatures[std::make_tuple(typed->slot, typed->startPc, typed->length, typed->nameIndex)] =
                typed->signatureIndex;
    }
    for (unsigned int i = 0; i < localVariables.entries.count; i++) {
        LocalVariable* entry = localVariables.entries.items[i];
        if (entry == nullptr)
            continue;
        // Example: a table entry with slot 2, start 0, length 10 and name 7 takes the signature of
        // the type entry with those four values; a type entry starting at pc 1 misses, and
        // genericSignatureIndex stays 0.
        auto found = signatures.find(std::make_tuple(entry->slot, entry->startPc, entry->length, entry->nameIndex));
        if (found != signatures.end())
            entry->genericSignatureIndex = found->second;
    }
}

} // namespace

void Method::Initialize()
{
    AttributeExceptions* exceptions = GetAttributeExceptions();
    exceptionIndexes = exceptions != nullptr ? &exceptions->exceptionIndexes : nullptr;

    AttributeRuntimeInvisibleParameterAnnotations* invisible = GetAttributeRuntimeInvisibleParameterAnnotations();
    invisibleParameterAnnotations = invisible != nullptr ? &invisible->parameterAnnotations : nullptr;
    AttributeRuntimeVisibleParameterAnnotations* visible = GetAttributeRuntimeVisibleParameterAnnotations();
    visibleParameterAnnotations = visible != nullptr ? &visible->parameterAnnotations : nullptr;

    AttributeCode* attributeCode = GetAttributeCode();
    // Without a Code attribute, code, lineNumbers and codeExceptions keep their null values and no
    // local variables are added.
    if (attributeCode == nullptr)
        return;
    code = &attributeCode->code;
    AttributeLocalVariableTable* table = attributeCode->GetLocalVariableTable();
    // AddAll moves the entries out and clears the table's slots, so the attribute no longer owns
    // them.
    if (table != nullptr)
        localVariables.AddAll(table->localVariables);
    // Must follow AddAll, because it matches against the entries now in localVariables; with no
    // LocalVariableTable there are no entries, and nothing is attached.
    AttachGenericSignatures(attributeCode->GetLocalVariableTypeTable(), localVariables);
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
