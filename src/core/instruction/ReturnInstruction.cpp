/*
 * Deletes the owned child trees of the return, throw, monitor and assert nodes, and types a throw
 * by its thrown value.
 */
#include "core/instruction/ReturnInstruction.h"

#include "core/instruction/SignatureRules.h"

ReturnInstruction::~ReturnInstruction()
{
    DeleteTree(valueref);
}

AThrow::~AThrow()
{
    DeleteTree(value);
}

wxString AThrow::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    // Empty when the node has no value.
    return SignatureRules::OfChild(value, constants, localVariables);
}

MonitorEnter::~MonitorEnter()
{
    DeleteTree(objectref);
}

MonitorExit::~MonitorExit()
{
    DeleteTree(objectref);
}

AssertInstruction::~AssertInstruction()
{
    DeleteTree(test);
    DeleteTree(msg);
}
