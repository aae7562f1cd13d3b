/*
 * Searches attribute arrays by tag from the last slot down, skipping null slots, so a later
 * attribute of one kind hides an earlier one; the deprecation checks build on these searches.
 */
#include "core/classfile/AttributeLookup.h"

#include "core/classfile/ClassFile.h"

Attribute* AttributeLookup::Find(const PtrArray<Attribute>& attributes, unsigned char tag)
{
    // The test runs before the decrement, so an empty array makes no pass and the unsigned index
    // never wraps; with size 3 it visits 2, 1, 0.
    for (unsigned int i = attributes.size; i-- > 0;) {
        Attribute* attribute = attributes.items[i];
        if (attribute != nullptr && attribute->tag == tag)
            return attribute;
    }
    return nullptr;
}

AttributeSignature* AttributeLookup::GetSignature(const PtrArray<Attribute>& attributes)
{
    return Find<AttributeSignature>(attributes);
}

bool AttributeLookup::IsDeprecated(const PtrArray<Attribute>& attributes)
{
    return Find(attributes, Attribute::ATTRIBUTE_DEPRECATED) != nullptr;
}

bool AttributeLookup::HasDeprecatedAnnotation(const PtrArray<Attribute>& attributes, ClassFile& classFile)
{
    AttributeRuntimeVisibleAnnotations* visible = Find<AttributeRuntimeVisibleAnnotations>(attributes);
    // The visible attribute is tried first; the invisible one is searched only when that fails.
    if (visible != nullptr && ContainsDeprecatedAnnotation(visible->annotations, classFile))
        return true;
    AttributeRuntimeInvisibleAnnotations* invisible = Find<AttributeRuntimeInvisibleAnnotations>(attributes);
    return invisible != nullptr && ContainsDeprecatedAnnotation(invisible->annotations, classFile);
}

bool AttributeLookup::ContainsDeprecatedAnnotation(const PtrArray<Annotation>& annotations, ClassFile& classFile)
{
    // Matching compares indexes only, so an annotation whose type is the same text at another pool
    // index does not count.
    unsigned int deprecated = classFile.constants.deprecatedDescriptorIndex;
    for (unsigned int i = 0; i < annotations.size; i++) {
        Annotation* annotation = annotations.items[i];
        if (annotation != nullptr && annotation->typeIndex == deprecated)
            return true;
    }
    return false;
}
