#ifndef ZQ_CORE_CLASSFILE_ATTRIBUTELOOKUP_H
#define ZQ_CORE_CLASSFILE_ATTRIBUTELOOKUP_H

#include "core/classfile/Attribute.h"
#include "core/util/Array.h"

class ClassFile;

// Lookups on an attribute array (of a class, a field, a method or a Code
// attribute). Every search runs from the last attribute to the first, so of
// two attributes of one kind the later wins. Null slots are skipped.
class AttributeLookup {
public:
    // The last attribute with the tag, or null.
    static Attribute* Find(const PtrArray<Attribute>& attributes, unsigned char tag);

    // The last attribute of class T (an Attribute subclass with its TAG), or null.
    template <typename T>
    static T* Find(const PtrArray<Attribute>& attributes)
    {
        return static_cast<T*>(Find(attributes, T::TAG));
    }

    static AttributeSignature* GetSignature(const PtrArray<Attribute>& attributes);
    static bool IsDeprecated(const PtrArray<Attribute>& attributes);
    // Whether a visible or invisible annotations attribute holds the
    // annotation java.lang.Deprecated.
    static bool HasDeprecatedAnnotation(const PtrArray<Attribute>& attributes, ClassFile& classFile);
    static bool ContainsDeprecatedAnnotation(const PtrArray<Annotation>& annotations, ClassFile& classFile);
};

#endif
