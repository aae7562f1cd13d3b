#include "core/instruction/LocalVariableUseVisitor.h"

#include "core/classfile/LocalVariables.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"

namespace {

bool IsLocalAccess(unsigned short opcode)
{
    switch (opcode) {
    case Opcodes::ILOAD:
    case Opcodes::ALOAD:
    case Opcodes::LOAD:
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
        return true;
    default:
        return false;
    }
}

// Whether the walk looks into this child slot of the node.
bool IsSearched(unsigned short opcode, ChildRole role)
{
    switch (opcode) {
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE:
        return role == ROLE_INDEXREF || role == ROLE_VALUEREF;
    case Opcodes::TERNARYOPERATOR:
        return role == ROLE_VALUE1 || role == ROLE_VALUE2;
    case Opcodes::WHILE:
    case Opcodes::DOWHILE:
    case Opcodes::IFTHEN:
        return role == ROLE_TEST;
    case Opcodes::FOR:
        return role == ROLE_INIT || role == ROLE_INC;
    default:
        return true;
    }
}

} // namespace

bool LocalVariableUseVisitor::Visit(LocalVariables* localVariables, int offset, Instruction* node)
{
    return Visit(localVariables, offset, node, 0);
}

bool LocalVariableUseVisitor::VisitList(LocalVariables* localVariables, int offset, PtrList<Instruction>& list)
{
    for (unsigned int i = list.count; i-- > 0;) {
        if (Visit(localVariables, offset, list.Get(i), 0))
            return true;
    }
    return false;
}

bool LocalVariableUseVisitor::Visit(LocalVariables* localVariables, int offset, Instruction* node,
                                    unsigned int depth)
{
    if (node == nullptr || localVariables == nullptr || node->opcode == Opcodes::ASSERT)
        return false;
    depth = DepthLimit::Enter(depth);
    unsigned short opcode = node->opcode;
    if (IsLocalAccess(opcode)) {
        IndexInstruction* access = static_cast<IndexInstruction*>(node);
        LocalVariable* variable =
            localVariables->FindStartingBefore(static_cast<int>(access->index), access->offset);
        if (variable != nullptr && variable->startPc >= offset)
            return true;
    }
    bool found = false;
    auto onElement = [&](Instruction*& child) {
        found = Visit(localVariables, offset, child, depth);
        return !found;
    };
    auto onSlot = [&](const ChildSlot& slot) {
        if (!IsSearched(opcode, slot.role))
            return true;
        if (slot.kind == ChildSlot::FIELD)
            return onElement(*slot.field);
        return ChildSlots::ForEachElement(slot, onElement);
    };
    ChildSlots::ForEach(node, onSlot);
    return found;
}
