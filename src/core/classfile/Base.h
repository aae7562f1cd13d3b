#ifndef ZQ_CORE_CLASSFILE_BASE_H
#define ZQ_CORE_CLASSFILE_BASE_H

#include "core/classfile/Attribute.h"
#include "core/util/Array.h"

// What a class, a field and a method share: access flags and attributes in
// file order (owned). The analysis sets 0x1000 (synthetic) on members the
// source must not show.
class Base {
public:
    enum AccessFlag : unsigned short {
        ACC_PUBLIC = 0x0001,
        ACC_PRIVATE = 0x0002,
        ACC_PROTECTED = 0x0004,
        ACC_STATIC = 0x0008,
        ACC_FINAL = 0x0010,
        ACC_SYNCHRONIZED = 0x0020,
        ACC_SUPER = 0x0020,
        ACC_VOLATILE = 0x0040,
        ACC_BRIDGE = 0x0040,
        ACC_TRANSIENT = 0x0080,
        ACC_VARARGS = 0x0080,
        ACC_NATIVE = 0x0100,
        ACC_INTERFACE = 0x0200,
        ACC_ABSTRACT = 0x0400,
        ACC_STRICT = 0x0800,
        ACC_SYNTHETIC = 0x1000,
        ACC_ANNOTATION = 0x2000,
        ACC_ENUM = 0x4000
    };

    unsigned short accessFlags;
    PtrArray<Attribute> attributes;

    explicit Base(unsigned short accessFlags = 0) : accessFlags(accessFlags) {}
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;
};

// A field or a method: Base plus the Utf8 indexes of its name and descriptor.
class FieldOrMethod : public Base {
public:
    unsigned int nameIndex;
    unsigned int descriptorIndex;

    FieldOrMethod(unsigned short accessFlags, unsigned int nameIndex, unsigned int descriptorIndex)
        : Base(accessFlags), nameIndex(nameIndex), descriptorIndex(descriptorIndex)
    {
    }
    virtual ~FieldOrMethod() {}
};

#endif
