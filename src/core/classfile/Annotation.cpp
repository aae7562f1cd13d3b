/*
 * Destructors delete the element value or nested annotation each object owns, clearing the pointer
 * before the delete.
 */
#include "core/classfile/Annotation.h"

ElementValuePair::~ElementValuePair()
{
    ElementValue* value = elementValue;
    elementValue = nullptr;
    delete value;
}

ElementValueAnnotationValue::~ElementValueAnnotationValue()
{
    Annotation* annotation = annotationValue;
    annotationValue = nullptr;
    delete annotation;
}
