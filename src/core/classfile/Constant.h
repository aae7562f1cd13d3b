#ifndef ZQ_CORE_CLASSFILE_CONSTANT_H
#define ZQ_CORE_CLASSFILE_CONSTANT_H

#include <wx/arrstr.h>
#include <wx/string.h>

// The constant-pool entries. Each records its JVM constant-pool tag; indexes
// into the pool are unsigned 32-bit numbers. Never cast a `Constant*` taken
// from the pool yourself: ask the pool's typed getters (ConstantPool.h),
// which check the kind.
class Constant {
public:
    enum Tag : unsigned char {
        TAG_UTF8 = 1,
        TAG_INTEGER = 3,
        TAG_FLOAT = 4,
        TAG_LONG = 5,
        TAG_DOUBLE = 6,
        TAG_CLASS = 7,
        TAG_STRING = 8,
        TAG_FIELDREF = 9,
        TAG_METHODREF = 10,
        TAG_INTERFACE_METHODREF = 11,
        TAG_NAME_AND_TYPE = 12
    };

    unsigned char tag;

    explicit Constant(unsigned char tag) : tag(tag) {}
    Constant(const Constant&) = delete;
    Constant& operator=(const Constant&) = delete;
    virtual ~Constant() {}
};

// Tag 1: a text (decoded from the class file's modified UTF-8).
class ConstantUtf8 : public Constant {
public:
    wxString value;

    explicit ConstantUtf8(const wxString& value) : Constant(TAG_UTF8), value(value) {}
};

// Base of the entries an ldc or a ConstantValue attribute may name:
// Integer, Float, Long, Double and String.
class ConstantValue : public Constant {
public:
    explicit ConstantValue(unsigned char tag) : Constant(tag) {}
};

// Tag 3.
class ConstantInteger : public ConstantValue {
public:
    int value;

    explicit ConstantInteger(int value) : ConstantValue(TAG_INTEGER), value(value) {}
};

// Tag 4: the 32 IEEE 754 bits.
class ConstantFloat : public ConstantValue {
public:
    unsigned int value;

    explicit ConstantFloat(unsigned int bits) : ConstantValue(TAG_FLOAT), value(bits) {}
};

// Tag 5: occupies two pool indexes; the second holds null.
class ConstantLong : public ConstantValue {
public:
    long long value;

    explicit ConstantLong(long long value) : ConstantValue(TAG_LONG), value(value) {}
};

// Tag 6: the 64 IEEE 754 bits; occupies two pool indexes, the second null.
class ConstantDouble : public ConstantValue {
public:
    unsigned long long value;

    explicit ConstantDouble(unsigned long long bits) : ConstantValue(TAG_DOUBLE), value(bits) {}
};

// Tag 7: a class, by the Utf8 index of its internal name.
class ConstantClass : public Constant {
public:
    unsigned int nameIndex;

    explicit ConstantClass(unsigned int nameIndex) : Constant(TAG_CLASS), nameIndex(nameIndex) {}
};

// Tag 8: a string literal, by the Utf8 index of its text.
class ConstantString : public ConstantValue {
public:
    unsigned int stringIndex;

    explicit ConstantString(unsigned int stringIndex) : ConstantValue(TAG_STRING), stringIndex(stringIndex) {}
};

// Tag 9: a field reference.
class ConstantFieldref : public Constant {
public:
    unsigned int classIndex;
    unsigned int nameAndTypeIndex;

    ConstantFieldref(unsigned int classIndex, unsigned int nameAndTypeIndex)
        : Constant(TAG_FIELDREF), classIndex(classIndex), nameAndTypeIndex(nameAndTypeIndex)
    {
    }
};

// Tag 10 (and base of tag 11): a method reference, with a cache of the
// descriptors of its parameters and of its result. The cache is empty when
// the entry is read; the analysis fills it, or an entry added with
// signatures carries them from the start.
class ConstantMethodref : public Constant {
public:
    unsigned int classIndex;
    unsigned int nameAndTypeIndex;
    wxArrayString parameterSignatures;
    wxString returnedSignature;

    ConstantMethodref(unsigned int classIndex, unsigned int nameAndTypeIndex)
        : Constant(TAG_METHODREF), classIndex(classIndex), nameAndTypeIndex(nameAndTypeIndex)
    {
    }
    ConstantMethodref(unsigned int classIndex, unsigned int nameAndTypeIndex, const wxArrayString& parameterSignatures,
                      const wxString& returnedSignature)
        : Constant(TAG_METHODREF), classIndex(classIndex), nameAndTypeIndex(nameAndTypeIndex),
          parameterSignatures(parameterSignatures), returnedSignature(returnedSignature)
    {
    }

protected:
    ConstantMethodref(unsigned char tag, unsigned int classIndex, unsigned int nameAndTypeIndex)
        : Constant(tag), classIndex(classIndex), nameAndTypeIndex(nameAndTypeIndex)
    {
    }
};

// Tag 11: a method reference on an interface.
class ConstantInterfaceMethodref : public ConstantMethodref {
public:
    ConstantInterfaceMethodref(unsigned int classIndex, unsigned int nameAndTypeIndex)
        : ConstantMethodref(TAG_INTERFACE_METHODREF, classIndex, nameAndTypeIndex)
    {
    }
};

// Tag 12: a member's name and descriptor, by Utf8 indexes.
class ConstantNameAndType : public Constant {
public:
    unsigned int nameIndex;
    unsigned int descriptorIndex;

    ConstantNameAndType(unsigned int nameIndex, unsigned int descriptorIndex)
        : Constant(TAG_NAME_AND_TYPE), nameIndex(nameIndex), descriptorIndex(descriptorIndex)
    {
    }
};

#endif
