#include "core/instruction/OperatorInstruction.h"

#include "core/instruction/Opcodes.h"
#include "core/instruction/Priority.h"
#include "core/instruction/SignatureRules.h"
#include "core/util/StringConstants.h"

BinaryOperatorInstruction::~BinaryOperatorInstruction()
{
    DeleteTree(value1);
    DeleteTree(value2);
}

wxString BinaryOperatorInstruction::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return signature;
}

// An int constant says little about the type (0 and 1 may be booleans), so
// the other operand decides first when value1 is one; otherwise value1
// decides and value2 fills in when value1's type is unknown.
wxString IBinaryOperatorInstruction::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    Instruction* first = value1;
    Instruction* second = value2;
    if (value1 != nullptr && SignatureRules::IsIntConstant(value1->opcode)) {
        first = value2;
        second = value1;
    }
    wxString result = SignatureRules::OfChild(first, constants, localVariables);
    if (result.empty())
        result = SignatureRules::OfChild(second, constants, localVariables);
    return result;
}

wxString AssignmentInstruction::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    return SignatureRules::OfChild(value2, constants, localVariables);
}

UnaryOperatorInstruction::UnaryOperatorInstruction(int offset, unsigned short lineNumber, const wxString& signature,
                                                   Instruction* value)
    : Instruction(Opcodes::UNARYOPERATOR, offset, lineNumber), priority(Priority::UNARY), signature(signature),
      operator_(StringConstants::MINUS), value(value)
{
}

UnaryOperatorInstruction::~UnaryOperatorInstruction()
{
    DeleteTree(value);
}

wxString UnaryOperatorInstruction::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    return signature;
}
