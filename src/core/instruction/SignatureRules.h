#ifndef ZQ_CORE_INSTRUCTION_SIGNATURERULES_H
#define ZQ_CORE_INSTRUCTION_SIGNATURERULES_H

#include <wx/string.h>

#include "core/instruction/Instruction.h"

class ConstantPool;
class LocalVariables;

// Helpers shared by the GetReturnedSignature overrides of the node classes.
namespace SignatureRules {

// The signature of a child node, or the empty string when there is none.
inline wxString OfChild(Instruction* child, ConstantPool* constants, LocalVariables* localVariables)
{
    return child == nullptr ? wxString() : child->GetReturnedSignature(constants, localVariables);
}

// The descriptor of a class named by its internal name: the name itself for
// an array class ("[..."), else "L" + name + ";"; empty for an empty name.
wxString ClassNameToDescriptor(const wxString& internalName);

// Signature index values the local-variable analysis uses for types it has
// not settled yet: -1 reference of unknown type, -2 undecided int-like type,
// -3 reference with two conflicting types.
inline bool IsPendingType(int signatureIndex)
{
    return signatureIndex == -1 || signatureIndex == -2 || signatureIndex == -3;
}

// The settled type of the local variable of `slot` in scope at `pc`: the
// Utf8 at its signature index (index 0 gives the empty string). Empty when no
// entry covers pc, when its type is pending, and without pool or local
// variables.
wxString OfLocalVariable(ConstantPool* constants, LocalVariables* localVariables, unsigned int slot, int pc);

// Whether an opcode is one of the three forms of an int constant.
inline bool IsIntConstant(unsigned short opcode)
{
    return opcode == 16 || opcode == 17 || opcode == 256;
}

} // namespace SignatureRules

#endif
