/*
 * Destructors free each node's owned subtrees. The signature methods report the type of the value
 * the node yields, taken from its children.
 */
#include "core/instruction/TernaryOperator.h"

#include "core/instruction/Priority.h"
#include "core/instruction/SignatureRules.h"

TernaryOpStore::~TernaryOpStore()
{
    DeleteTree(objectref);
}

wxString TernaryOpStore::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    return SignatureRules::OfChild(objectref, constants, localVariables);
}

TernaryOperator::~TernaryOperator()
{
    DeleteTree(test);
    DeleteTree(value1);
    DeleteTree(value2);
}

wxString TernaryOperator::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    // A set value1 gives the signature directly. A null value1 leaves it to value2, through the
    // same child rule the store node uses.
    if (value1 != nullptr)
        return value1->GetReturnedSignature(constants, localVariables);
    return SignatureRules::OfChild(value2, constants, localVariables);
}

unsigned char TernaryOperator::GetPriority() const
{
    return Priority::TERNARY;
}
