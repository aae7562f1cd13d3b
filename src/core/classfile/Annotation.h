#ifndef ZQ_CORE_CLASSFILE_ANNOTATION_H
#define ZQ_CORE_CLASSFILE_ANNOTATION_H

#include "core/util/Array.h"

class ElementValue;

// One element of an annotation: the Utf8 index of the element's name and its
// value (owned).
class ElementValuePair {
public:
    unsigned int elementNameIndex;
    ElementValue* elementValue;

    ElementValuePair(unsigned int elementNameIndex, ElementValue* elementValue)
        : elementNameIndex(elementNameIndex), elementValue(elementValue)
    {
    }
    ElementValuePair(const ElementValuePair&) = delete;
    ElementValuePair& operator=(const ElementValuePair&) = delete;
    virtual ~ElementValuePair();
};

// One annotation: the Utf8 index of its type descriptor and its element
// values (owned).
class Annotation {
public:
    unsigned int typeIndex;
    PtrArray<ElementValuePair> elementValuePairs;

    explicit Annotation(unsigned int typeIndex) : typeIndex(typeIndex) {}
    Annotation(const Annotation&) = delete;
    Annotation& operator=(const Annotation&) = delete;
    virtual ~Annotation() {}
};

// The annotations of one method parameter (owned).
class ParameterAnnotations {
public:
    PtrArray<Annotation> annotations;

    ParameterAnnotations() {}
    ParameterAnnotations(const ParameterAnnotations&) = delete;
    ParameterAnnotations& operator=(const ParameterAnnotations&) = delete;
    virtual ~ParameterAnnotations() {}
};

// Base of the element values; `tag` says which subclass it is.
class ElementValue {
public:
    enum Kind : unsigned char {
        EV_PRIMITIVE_TYPE = 1,
        EV_ENUM_CONST_VALUE = 2,
        EV_CLASS_INFO = 3,
        EV_ANNOTATION_VALUE = 4,
        EV_ARRAY_VALUE = 5
    };

    // Deepest nesting of element values (an array or an annotation adds a
    // level; the values of a top-level annotation, and an annotation
    // default, are at depth 0). The reader refuses deeper values, and every
    // walk over a model refuses them too, so that what one accepts the
    // others accept and no walk can exhaust the stack.
    static const unsigned int MAX_DEPTH = 256;

    unsigned char tag;

    explicit ElementValue(unsigned char tag) : tag(tag) {}
    ElementValue(const ElementValue&) = delete;
    ElementValue& operator=(const ElementValue&) = delete;
    virtual ~ElementValue() {}
};

// A constant: `type` is the class-file tag character ('B', 'C', 'D', 'F',
// 'I', 'J', 'S', 'Z' or 's'); the index names the pool constant.
class ElementValuePrimitiveType : public ElementValue {
public:
    unsigned char type;
    unsigned int constValueIndex;

    ElementValuePrimitiveType(unsigned char type, unsigned int constValueIndex)
        : ElementValue(EV_PRIMITIVE_TYPE), type(type), constValueIndex(constValueIndex)
    {
    }
};

// An enum constant: Utf8 indexes of the enum type's descriptor and of the
// constant's name.
class ElementValueEnumConstValue : public ElementValue {
public:
    unsigned int typeNameIndex;
    unsigned int constNameIndex;

    ElementValueEnumConstValue(unsigned int typeNameIndex, unsigned int constNameIndex)
        : ElementValue(EV_ENUM_CONST_VALUE), typeNameIndex(typeNameIndex), constNameIndex(constNameIndex)
    {
    }
};

// A class literal: Utf8 index of the return descriptor.
class ElementValueClassInfo : public ElementValue {
public:
    unsigned int classInfoIndex;

    explicit ElementValueClassInfo(unsigned int classInfoIndex)
        : ElementValue(EV_CLASS_INFO), classInfoIndex(classInfoIndex)
    {
    }
};

// A nested annotation (owned).
class ElementValueAnnotationValue : public ElementValue {
public:
    Annotation* annotationValue;

    explicit ElementValueAnnotationValue(Annotation* annotationValue)
        : ElementValue(EV_ANNOTATION_VALUE), annotationValue(annotationValue)
    {
    }
    ~ElementValueAnnotationValue() override;
};

// An array of values (owned).
class ElementValueArrayValue : public ElementValue {
public:
    PtrArray<ElementValue> values;

    ElementValueArrayValue() : ElementValue(EV_ARRAY_VALUE) {}
};

#endif
