#include "core/instruction/LoadInstruction.h"

#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"
#include "core/instruction/SignatureRules.h"
#include "core/util/StringConstants.h"

wxString LoadInstruction::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return signature;
}

// The type of the local-variable entry in scope at the node's offset, when
// it is settled; otherwise (and without pool or local variables) empty.
wxString ILoad::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    return SignatureRules::OfLocalVariable(constants, localVariables, index, offset);
}

// As ILoad, but a reference without a settled type is a java/lang/Object.
wxString ALoad::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    if (constants == nullptr || localVariables == nullptr)
        return wxString();
    LocalVariable* variable = localVariables->Find(static_cast<int>(index), offset);
    if (variable == nullptr || variable->signatureIndex == 0 || SignatureRules::IsPendingType(variable->signatureIndex))
        return StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT;
    return constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex));
}

wxString ExceptionLoad::GetReturnedSignature(ConstantPool* constants, LocalVariables*)
{
    if (constants == nullptr || signatureIndex == 0)
        return wxString();
    return constants->GetConstantUtf8(signatureIndex);
}
