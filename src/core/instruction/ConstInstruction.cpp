/*
 * Builds int constants with a signature chosen once from the value, and gives the fixed signatures
 * of long, float and double constants.
 */
#include "core/instruction/ConstInstruction.h"

#include "core/util/StringConstants.h"

IConst::IConst(unsigned short opcode, int offset, unsigned short lineNumber, int value)
    : ConstInstruction(opcode, offset, lineNumber, value), signature(SignatureForValue(value))
{
}

wxString IConst::SignatureForValue(int value)
{
    // Each test bounds the band above the previous one, for example -200 gives SIGNATURE_S, -5
    // gives SIGNATURE_B, 1 gives SIGNATURE_X, 100 gives SIGNATURE_Y, 200 gives SIGNATURE_C and
    // 40000 gives SIGNATURE_I.
    if (value < -32768)
        return StringConstants::SIGNATURE_I;
    if (value < -128)
        return StringConstants::SIGNATURE_S;
    if (value < 0)
        return StringConstants::SIGNATURE_B;
    if (value < 2)
        return StringConstants::SIGNATURE_X;
    if (value < 128)
        return StringConstants::SIGNATURE_Y;
    if (value < 256)
        return StringConstants::SIGNATURE_C;
    if (value < 32768)
        return StringConstants::SIGNATURE_S;
    return StringConstants::SIGNATURE_I;
}

wxString IConst::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    // This is the signature stored at construction, so a later change to value does not alter it.
    return signature;
}

wxString LConst::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return StringConstants::SIGNATURE_J;
}

wxString FConst::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return StringConstants::SIGNATURE_F;
}

wxString DConst::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return StringConstants::SIGNATURE_D;
}
