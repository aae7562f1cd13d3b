#ifndef ZQ_CORE_CLASSFILE_ATTRIBUTE_H
#define ZQ_CORE_CLASSFILE_ATTRIBUTE_H

#include "core/classfile/Annotation.h"
#include "core/classfile/LocalVariables.h"
#include "core/util/Array.h"

class AttributeNumberTable;
class AttributeLocalVariableTable;
class AttributeLocalVariableTypeTable;

// One entry of a Code attribute's exception table. `index` is its position
// in the table as read (0 upwards); `catchType` is the Class index of the
// caught class, 0 for any.
class CodeException {
public:
    int index;
    int startPc;
    int endPc;
    int handlerPc;
    unsigned int catchType;

    CodeException(int index, int startPc, int endPc, int handlerPc, unsigned int catchType)
        : index(index), startPc(startPc), endPc(endPc), handlerPc(handlerPc), catchType(catchType)
    {
    }
};

// One entry of a LineNumberTable.
class LineNumber {
public:
    unsigned int startPc;
    unsigned short lineNumber;

    LineNumber(unsigned int startPc, unsigned short lineNumber) : startPc(startPc), lineNumber(lineNumber) {}
};

// One entry of an InnerClasses attribute: Class indexes of the inner and
// outer class, Utf8 index of the simple name (0 each when absent) and the
// inner class's own access flags.
class InnerClass {
public:
    unsigned int innerClassIndex;
    unsigned int outerClassIndex;
    unsigned int innerNameIndex;
    unsigned short innerAccessFlags;

    InnerClass(unsigned int innerClassIndex, unsigned int outerClassIndex, unsigned int innerNameIndex,
               unsigned short innerAccessFlags)
        : innerClassIndex(innerClassIndex), outerClassIndex(outerClassIndex), innerNameIndex(innerNameIndex),
          innerAccessFlags(innerAccessFlags)
    {
    }
};

// Base of the attributes the reader keeps: the program's own tag number (the
// subclass is fixed by it, see AttributeLookup::Find) and the Utf8 index of
// the attribute's name. Pool indexes held by attributes are stored as read:
// read what they name through the pool's checked getters.
class Attribute {
public:
    enum Tag : unsigned char {
        ATTRIBUTE_UNKNOWN = 0,
        ATTRIBUTE_SOURCE_FILE = 1,
        ATTRIBUTE_CONSTANT_VALUE = 2,
        ATTRIBUTE_CODE = 3,
        ATTRIBUTE_EXCEPTIONS = 4,
        ATTRIBUTE_LOCAL_VARIABLE_TABLE = 6,
        ATTRIBUTE_INNER_CLASSES = 7,
        ATTRIBUTE_SYNTHETIC = 8,
        ATTRIBUTE_DEPRECATED = 9,
        ATTRIBUTE_SIGNATURE = 11,
        ATTRIBUTE_ENCLOSING_METHOD = 13,
        ATTRIBUTE_NUMBER_TABLE = 14,
        ATTRIBUTE_RUNTIME_VISIBLE_ANNOTATIONS = 15,
        ATTRIBUTE_RUNTIME_INVISIBLE_ANNOTATIONS = 16,
        ATTRIBUTE_RUNTIME_VISIBLE_PARAMETER_ANNOTATIONS = 17,
        ATTRIBUTE_RUNTIME_INVISIBLE_PARAMETER_ANNOTATIONS = 18,
        ATTRIBUTE_ANNOTATION_DEFAULT = 19,
        ATTRIBUTE_LOCAL_VARIABLE_TYPE_TABLE = 20
    };

    unsigned char tag;
    unsigned int nameIndex;

    Attribute(unsigned char tag, unsigned int nameIndex) : tag(tag), nameIndex(nameIndex) {}
    Attribute(const Attribute&) = delete;
    Attribute& operator=(const Attribute&) = delete;
    virtual ~Attribute() {}
};

// An attribute of a name the reader does not know; its body was skipped.
class UnknowAttribute : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_UNKNOWN;
    explicit UnknowAttribute(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

class AttributeSourceFile : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_SOURCE_FILE;
    unsigned int sourceFileIndex;

    AttributeSourceFile(unsigned int nameIndex, unsigned int sourceFileIndex)
        : Attribute(TAG, nameIndex), sourceFileIndex(sourceFileIndex)
    {
    }
};

class AttributeConstantValue : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_CONSTANT_VALUE;
    unsigned int constantValueIndex;

    AttributeConstantValue(unsigned int nameIndex, unsigned int constantValueIndex)
        : Attribute(TAG, nameIndex), constantValueIndex(constantValueIndex)
    {
    }
};

// A method's bytecode, exception table and nested attributes (owned).
class AttributeCode : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_CODE;

    // The bytecode; empty (no storage) for a code length of 0.
    class Code : public Array<unsigned char> {
    public:
        Code() : Array<unsigned char>(0) {}
    };

    unsigned short maxStack;
    unsigned short maxLocals;
    Code code;
    PtrArray<CodeException> codeExceptions;
    PtrArray<Attribute> attributes;

    explicit AttributeCode(unsigned int nameIndex) : Attribute(TAG, nameIndex), maxStack(0), maxLocals(0) {}

    // The nested LineNumberTable (the last one), or null.
    AttributeNumberTable* GetLineNumberTable() const;
    // The nested LocalVariableTable (the last one), or null.
    AttributeLocalVariableTable* GetLocalVariableTable() const;
    // The nested LocalVariableTypeTable (the last one), or null.
    AttributeLocalVariableTypeTable* GetLocalVariableTypeTable() const;
};

// Class indexes of the exceptions a method declares.
class AttributeExceptions : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_EXCEPTIONS;
    Array<unsigned int> exceptionIndexes;

    explicit AttributeExceptions(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

// The LocalVariableTable; its slots are emptied (null) once the method's
// LocalVariables take its entries over.
class AttributeLocalVariableTable : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_LOCAL_VARIABLE_TABLE;
    PtrArray<LocalVariable> localVariables;

    explicit AttributeLocalVariableTable(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

// The LocalVariableTypeTable: entries laid out as those of the
// LocalVariableTable, whose signatureIndex is the Utf8 of the generic
// Signature. Its entries stay owned here; the method's matching entries
// take their signature index.
class AttributeLocalVariableTypeTable : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_LOCAL_VARIABLE_TYPE_TABLE;
    PtrArray<LocalVariable> localVariables;

    explicit AttributeLocalVariableTypeTable(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

class AttributeInnerClasses : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_INNER_CLASSES;
    PtrArray<InnerClass> classes;

    explicit AttributeInnerClasses(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

class AttributeSynthetic : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_SYNTHETIC;
    explicit AttributeSynthetic(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

class AttributeDeprecated : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_DEPRECATED;
    explicit AttributeDeprecated(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

// Utf8 index of a generic signature.
class AttributeSignature : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_SIGNATURE;
    unsigned int signatureIndex;

    AttributeSignature(unsigned int nameIndex, unsigned int signatureIndex)
        : Attribute(TAG, nameIndex), signatureIndex(signatureIndex)
    {
    }
};

// Class index of the enclosing class and NameAndType index of the enclosing
// method (0 when the class is not inside a method).
class AttributeEnclosingMethod : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_ENCLOSING_METHOD;
    unsigned int classIndex;
    unsigned int methodIndex;

    AttributeEnclosingMethod(unsigned int nameIndex, unsigned int classIndex, unsigned int methodIndex)
        : Attribute(TAG, nameIndex), classIndex(classIndex), methodIndex(methodIndex)
    {
    }
};

// The LineNumberTable attribute.
class AttributeNumberTable : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_NUMBER_TABLE;
    PtrArray<LineNumber> lineNumbers;

    explicit AttributeNumberTable(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

class AttributeRuntimeVisibleAnnotations : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_RUNTIME_VISIBLE_ANNOTATIONS;
    PtrArray<Annotation> annotations;

    explicit AttributeRuntimeVisibleAnnotations(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

class AttributeRuntimeInvisibleAnnotations : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_RUNTIME_INVISIBLE_ANNOTATIONS;
    PtrArray<Annotation> annotations;

    explicit AttributeRuntimeInvisibleAnnotations(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

class AttributeRuntimeVisibleParameterAnnotations : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_RUNTIME_VISIBLE_PARAMETER_ANNOTATIONS;
    PtrArray<ParameterAnnotations> parameterAnnotations;

    explicit AttributeRuntimeVisibleParameterAnnotations(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

class AttributeRuntimeInvisibleParameterAnnotations : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_RUNTIME_INVISIBLE_PARAMETER_ANNOTATIONS;
    PtrArray<ParameterAnnotations> parameterAnnotations;

    explicit AttributeRuntimeInvisibleParameterAnnotations(unsigned int nameIndex) : Attribute(TAG, nameIndex) {}
};

// The default value of an annotation type's element (owned).
class AttributeAnnotationDefault : public Attribute {
public:
    static const unsigned char TAG = ATTRIBUTE_ANNOTATION_DEFAULT;
    ElementValue* defaultValue;

    AttributeAnnotationDefault(unsigned int nameIndex, ElementValue* defaultValue)
        : Attribute(TAG, nameIndex), defaultValue(defaultValue)
    {
    }
    ~AttributeAnnotationDefault() override;
};

#endif
