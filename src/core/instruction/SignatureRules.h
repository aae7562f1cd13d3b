#ifndef ZQ_CORE_INSTRUCTION_SIGNATURERULES_H
#define ZQ_CORE_INSTRUCTION_SIGNATURERULES_H

#include <wx/string.h>

#include "core/instruction/Instruction.h"

class ConstantPool;
class LocalVariable;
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

// Whether a generic signature (of a local, field or method type) erases to
// the descriptor: the same array dimensions, then the same primitive, a
// type variable for any reference, or the same class once type arguments
// are dropped and the '.' of inner classes of generic classes written '$'.
// False for a text that is no complete signature.
bool ErasesTo(const wxString& generic, const wxString& descriptor);

// The generic signature the LocalVariableTypeTable gives a local, when it
// names a Utf8 entry and erases to the local's settled descriptor; empty
// otherwise (no table entry, a type the analysis changed, a crafted text).
wxString GenericOfLocalVariable(ConstantPool* constants, const LocalVariable* variable);

// Whether an opcode is one of the three forms of an int constant.
inline bool IsIntConstant(unsigned short opcode)
{
    return opcode == 16 || opcode == 17 || opcode == 256;
}

} // namespace SignatureRules

#endif
