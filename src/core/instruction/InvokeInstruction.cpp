/*
 * Call nodes own their argument trees and, when they have a receiver, the receiver tree; their
 * types come from the method constant at index, and without a pool none is given.
 */
#include "core/instruction/InvokeInstruction.h"

#include "core/classfile/ConstantPool.h"

InvokeInstruction::~InvokeInstruction()
{
    DeleteAll(args);
}

wxString InvokeInstruction::GetReturnedSignature(ConstantPool* constants, LocalVariables*)
{
    if (constants == nullptr)
        return wxString();
    return constants->GetConstantMethodref(index)->returnedSignature;
}

wxArrayString* InvokeInstruction::GetParameterSignatures(ConstantPool* constants)
{
    if (constants == nullptr)
        return nullptr;
    return &constants->GetConstantMethodref(index)->parameterSignatures;
}

InvokeNoStaticInstruction::~InvokeNoStaticInstruction()
{
    // Deletes the receiver; the base destructor then deletes the arguments.
    DeleteTree(objectref);
}
