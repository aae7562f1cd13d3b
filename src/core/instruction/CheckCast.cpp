/*
 * Destructors and expression answers for cast and type-test nodes: each node deletes its owned
 * objectref, a cast's type is the descriptor of its pool class, an instanceof is always boolean,
 * and the two report unary and relational priority.
 */
#include "core/instruction/CheckCast.h"

#include "core/classfile/ConstantPool.h"
#include "core/instruction/Priority.h"
#include "core/instruction/SignatureRules.h"
#include "core/util/StringConstants.h"

CheckCast::~CheckCast()
{
    DeleteTree(objectref);
}

wxString CheckCast::GetReturnedSignature(ConstantPool* constants, LocalVariables*)
{
    // Without a pool the class cannot be looked up, so the type is empty.
    if (constants == nullptr)
        return wxString();
    return SignatureRules::ClassNameToDescriptor(constants->GetConstantClassName(index));
}

unsigned char CheckCast::GetPriority() const
{
    return Priority::UNARY;
}

InstanceOf::~InstanceOf()
{
    DeleteTree(objectref);
}

wxString InstanceOf::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return StringConstants::SIGNATURE_Z;
}

unsigned char InstanceOf::GetPriority() const
{
    return Priority::RELATIONAL;
}
