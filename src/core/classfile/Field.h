#ifndef ZQ_CORE_CLASSFILE_FIELD_H
#define ZQ_CORE_CLASSFILE_FIELD_H

#include "core/classfile/Base.h"

class ClassFile;
class Constant;
class ConstantPool;
class Instruction;
class Method;

// The value the analysis found assigned to a field, and the method that
// assigns it. Owns the value, not the method.
class ValueAndMethod {
public:
    Instruction* value;
    Method* method;

    ValueAndMethod(Instruction* value, Method* method) : value(value), method(method) {}
    ValueAndMethod(const ValueAndMethod&) = delete;
    ValueAndMethod& operator=(const ValueAndMethod&) = delete;
    virtual ~ValueAndMethod();
};

// A field of a class.
class Field : public FieldOrMethod {
public:
    // Null when read; set by the analysis (owned; a replaced value is deleted).
    ValueAndMethod* valueAndMethod;
    // For a field holding a captured local variable: the position of the
    // constructor parameter that fills it; -1 otherwise.
    int outerLocalParameterIndex;
    // The constructor whose parameter that is (not owned); null otherwise.
    Method* outerLocalConstructor;
    // Utf8 index of the name the writer shows for such a field; -1 otherwise.
    int capturedVariableNameIndex;
    // For a field filled from a captured-variable field of the class that
    // creates this one (ecj hands a captured value on to a nested class):
    // that field and its class, whose name this field shows (not owned).
    Field* capturedFrom;
    ClassFile* capturedFromClass;
    // For a field filled, where it is created, from a parameter of a
    // constructor of the creating class (ecj hands a variable that an
    // anonymous class's initialisers read on that way): that constructor
    // (not owned) and the parameter's slot, whose later name the field
    // follows; null and 0 otherwise.
    Method* capturedParameterOf;
    int capturedParameterSlot;

    Field(unsigned short accessFlags, unsigned int nameIndex, unsigned int descriptorIndex)
        : FieldOrMethod(accessFlags, nameIndex, descriptorIndex), valueAndMethod(nullptr),
          outerLocalParameterIndex(-1), outerLocalConstructor(nullptr), capturedVariableNameIndex(-1),
          capturedFrom(nullptr), capturedFromClass(nullptr), capturedParameterOf(nullptr), capturedParameterSlot(0)
    {
    }
    ~Field() override;

    // Replaces the initial value, deleting the previous one.
    void SetValueAndMethod(ValueAndMethod* value);

    // The pool constant named by the (last) ConstantValue attribute, or null
    // without one. Throws when the index does not name a loadable value.
    Constant* GetConstantValue(ConstantPool& pool) const;
};

#endif
