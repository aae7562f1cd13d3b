#include "core/instruction/LdcInstruction.h"

#include "core/classfile/ConstantPool.h"
#include "core/instruction/SignatureRules.h"
#include "core/util/StringConstants.h"

// Typed by the kind of the constant: Integer "I", Float "F", String
// "Ljava/lang/String;", Class "Ljava/lang/Class;" (the value is the class
// object, whatever class it names); any other kind gives the empty string.
// An index outside the pool or naming an empty slot throws.
wxString Ldc::GetReturnedSignature(ConstantPool* constants, LocalVariables*)
{
    if (constants == nullptr)
        return wxString();
    switch (constants->GetConstant(index)->tag) {
    case Constant::TAG_INTEGER:
        return StringConstants::SIGNATURE_I;
    case Constant::TAG_FLOAT:
        return StringConstants::SIGNATURE_F;
    case Constant::TAG_STRING:
        return StringConstants::DESCRIPTOR_JAVA_LANG_STRING;
    case Constant::TAG_CLASS:
        constants->GetConstantClassName(index);
        return wxT("Ljava/lang/Class;");
    default:
        return wxString();
    }
}

// "D" for a Double, "J" for a Long; any other entry throws.
wxString Ldc2W::GetReturnedSignature(ConstantPool* constants, LocalVariables*)
{
    if (constants == nullptr)
        return wxString();
    if (constants->GetTag(index) == Constant::TAG_DOUBLE)
        return StringConstants::SIGNATURE_D;
    constants->GetConstantLong(index);
    return StringConstants::SIGNATURE_J;
}
