#include "core/instruction/SignatureRules.h"

#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"
#include "core/util/StringConstants.h"

wxString SignatureRules::ClassNameToDescriptor(const wxString& internalName)
{
    if (internalName.empty())
        return wxString();
    if (internalName[0] == wxT('['))
        return internalName;
    return StringConstants::SIGNATURE_L + internalName + StringConstants::SEMICOLON;
}

wxString SignatureRules::OfLocalVariable(ConstantPool* constants, LocalVariables* localVariables, unsigned int slot,
                                         int pc)
{
    if (constants == nullptr || localVariables == nullptr)
        return wxString();
    LocalVariable* variable = localVariables->Find(static_cast<int>(slot), pc);
    if (variable == nullptr || IsPendingType(variable->signatureIndex))
        return wxString();
    return constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex));
}
