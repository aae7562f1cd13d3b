#ifndef ZQ_CORE_CLASSFILE_METHOD_H
#define ZQ_CORE_CLASSFILE_METHOD_H

#include "core/classfile/Attribute.h"
#include "core/classfile/Base.h"
#include "core/classfile/LocalVariables.h"
#include "core/instruction/Instruction.h"
#include "core/util/Array.h"
#include "core/util/List.h"

#include <vector>

// A method of a class. After reading, Initialize caches pointers to the data
// of its attributes (not owned: the attributes own them); later stages build
// its statement list and complete its local variables.
class Method : public FieldOrMethod {
public:
    // 0 when read; set to 1 (never back) when a step of the analysis fails
    // for this method.
    unsigned char containsError;
    // Class indexes of the Exceptions attribute, or null.
    Array<unsigned int>* exceptionIndexes;
    // The bytecode, or null without a Code attribute.
    AttributeCode::Code* code;
    // The Code attribute's LineNumberTable entries, or null.
    PtrArray<LineNumber>* lineNumbers;
    // The Code attribute's exception table, or null without Code.
    PtrArray<CodeException>* codeExceptions;
    PtrArray<ParameterAnnotations>* invisibleParameterAnnotations;
    PtrArray<ParameterAnnotations>* visibleParameterAnnotations;
    // The statement list (owned).
    PtrList<Instruction> statements;
    LocalVariables localVariables;
    // Argument count of the leading super-constructor call (analysis).
    int superConstructorParameterCount;
    // 1 when the statements are an anonymous class's constructor body after
    // its super call: they are written as the class's instance initialiser
    // block (analysis).
    unsigned char isInitializerBlock;
    // For a constructor of a local class: how many last parameters carry
    // captured values (stored into the class's captured fields before
    // super(), or handed on last to this(...)); -1 when not recognised
    // (analysis).
    int capturedParameterCount;
    // For a constructor of a local class: bit p set when parameter p is
    // stored into a captured field before super(); bit 63 when a store
    // takes anything else, or a parameter past 62 (analysis).
    unsigned long long capturedStores;
    // For a constructor of an anonymous class whose super class is a local
    // class: the parameter each super-constructor argument loads unchanged,
    // or -1 (analysis).
    std::vector<int> superArgumentParameters;
    // For a constructor of an inner class: the parameter slot its hidden
    // store into the outer-this field took, 1 unless that store took
    // another (analysis).
    unsigned short enclosingInstanceSlot;

    Method(unsigned short accessFlags, unsigned int nameIndex, unsigned int descriptorIndex)
        : FieldOrMethod(accessFlags, nameIndex, descriptorIndex), containsError(0), exceptionIndexes(nullptr),
          code(nullptr), lineNumbers(nullptr), codeExceptions(nullptr), invisibleParameterAnnotations(nullptr),
          visibleParameterAnnotations(nullptr), superConstructorParameterCount(0), isInitializerBlock(0),
          capturedParameterCount(-1), capturedStores(0), enclosingInstanceSlot(1)
    {
    }
    // Deletes the statements (last to first), then the local variables,
    // then the attributes.
    ~Method() override;

    // Caches the attribute data above; called once the attributes are read.
    void Initialize();

    AttributeExceptions* GetAttributeExceptions() const;
    AttributeCode* GetAttributeCode() const;
    AttributeRuntimeInvisibleParameterAnnotations* GetAttributeRuntimeInvisibleParameterAnnotations() const;
    AttributeRuntimeVisibleParameterAnnotations* GetAttributeRuntimeVisibleParameterAnnotations() const;
};

#endif
