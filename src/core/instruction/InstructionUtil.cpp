#include "core/instruction/InstructionUtil.h"

#include <memory>

#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"

namespace {

bool IsArrayStore(unsigned short opcode)
{
    return opcode == Opcodes::AASTORE || opcode == Opcodes::ARRAYSTORE;
}

// Pre-order search by offset.
class OffsetFinder {
public:
    explicit OffsetFinder(int offset) : offset(offset), found(nullptr) {}

    bool Find(Instruction* node, unsigned int depth)
    {
        if (node == nullptr)
            return false;
        depth = DepthLimit::Enter(depth);
        if (node->offset == offset) {
            found = node;
            return true;
        }
        unsigned short opcode = node->opcode;
        // Array loads, conditional expressions and statements are not entered.
        if (opcode == Opcodes::ARRAYLOAD || opcode == Opcodes::TERNARYOPERATOR || ChildSlots::IsStatement(opcode))
            return false;
        auto onElement = [this, depth](Instruction*& element) { return !Find(element, depth); };
        auto onSlot = [this, depth, opcode, &onElement](const ChildSlot& slot) {
            // Of an array store only the array reference is searched.
            if (IsArrayStore(opcode) && slot.role != ROLE_ARRAYREF)
                return true;
            if (slot.kind == ChildSlot::FIELD)
                return !Find(*slot.field, depth);
            return ChildSlots::ForEachElement(slot, onElement);
        };
        ChildSlots::ForEach(node, onSlot);
        return found != nullptr;
    }

    int offset;
    Instruction* found;
};

[[noreturn]] void ThrowNullInstruction()
{
    throw new Exception(wxT("Null instruction"));
}

// Depth-first search by opcode. Its operands differ from the common walk:
// array loads and asserts are not entered, an array store is searched in its
// array reference only, a conditional expression in its two values, and a
// try statement gives its catches before its finally body.
class OpcodeFinder {
public:
    explicit OpcodeFinder(unsigned short opcode) : opcode(opcode), found(nullptr) {}

    bool Find(Instruction* node, unsigned int depth)
    {
        depth = DepthLimit::Enter(depth);
        if (node->opcode == opcode) {
            found = node;
            return true;
        }
        unsigned short nodeOpcode = node->opcode;
        if (nodeOpcode == Opcodes::ARRAYLOAD || nodeOpcode == Opcodes::ASSERT)
            return false;
        auto onElement = [this, depth](Instruction*& element) {
            if (element == nullptr)
                ThrowNullInstruction();
            return !Find(element, depth);
        };
        auto onSlot = [this, depth, nodeOpcode, &onElement](const ChildSlot& slot) {
            if (IsArrayStore(nodeOpcode) && slot.role != ROLE_ARRAYREF)
                return true;
            if (nodeOpcode == Opcodes::TERNARYOPERATOR && slot.role == ROLE_TEST)
                return true;
            if (slot.kind != ChildSlot::FIELD)
                return ChildSlots::ForEachElement(slot, onElement);
            Instruction* child = *slot.field;
            if (child == nullptr) {
                if (slot.optional)
                    return true;
                ThrowNullInstruction();
            }
            return !Find(child, depth);
        };
        ChildSlots::ForEach(node, onSlot, ChildSlots::TRY_CATCHES_BEFORE_FINALLY);
        return found != nullptr;
    }

    unsigned short opcode;
    Instruction* found;
};

Instruction* Clone(Instruction* node, unsigned int depth)
{
    depth = DepthLimit::Enter(depth);
    switch (node->opcode) {
    case Opcodes::BIPUSH: {
        IConst* constant = static_cast<IConst*>(node);
        return new BIPush(constant->opcode, constant->offset, constant->lineNumber, constant->value);
    }
    case Opcodes::SIPUSH: {
        IConst* constant = static_cast<IConst*>(node);
        return new SIPush(constant->opcode, constant->offset, constant->lineNumber, constant->value);
    }
    case Opcodes::ILOAD: {
        IndexInstruction* load = static_cast<IndexInstruction*>(node);
        return new ILoad(load->opcode, load->offset, load->lineNumber, load->index);
    }
    case Opcodes::ALOAD: {
        IndexInstruction* load = static_cast<IndexInstruction*>(node);
        return new ALoad(load->opcode, load->offset, load->lineNumber, load->index);
    }
    case Opcodes::GETSTATIC:
    case Opcodes::OUTERCLASSTHIS: {
        GetStatic* get = static_cast<GetStatic*>(node);
        return new GetStatic(get->opcode, get->offset, get->lineNumber, get->index);
    }
    case Opcodes::GETFIELD: {
        GetField* get = static_cast<GetField*>(node);
        // A copy with a missing receiver would be a different expression:
        // nothing is copied when the receiver cannot be.
        Instruction* objectref = get->objectref == nullptr ? nullptr : Clone(get->objectref, depth);
        if (objectref == nullptr)
            return nullptr;
        return new GetField(get->opcode, get->offset, get->lineNumber, get->index, objectref);
    }
    case Opcodes::CHECKCAST: {
        CheckCast* cast = static_cast<CheckCast*>(node);
        Instruction* objectref = cast->objectref == nullptr ? nullptr : Clone(cast->objectref, depth);
        if (objectref == nullptr)
            return nullptr;
        return new CheckCast(cast->opcode, cast->offset, cast->lineNumber, cast->index, objectref);
    }
    case Opcodes::DUPLOAD:
        throw new UnexpectedInstructionException();
    default:
        return nullptr;
    }
}

} // namespace

Instruction* FindInstructionAtOffset(Instruction* node, int offset)
{
    OffsetFinder finder(offset);
    finder.Find(node, 0);
    return finder.found;
}

Instruction* FindInstructionWithOpcode(Instruction* node, unsigned short opcode)
{
    if (node == nullptr)
        return nullptr;
    OpcodeFinder finder(opcode);
    finder.Find(node, 0);
    return finder.found;
}

Instruction* FindInstructionWithOpcode(PtrList<Instruction>& list, unsigned short opcode)
{
    for (unsigned int i = list.count; i-- > 0;) {
        Instruction* found = FindInstructionWithOpcode(list.Get(i), opcode);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

Instruction* CloneSimpleInstruction(Instruction* node)
{
    if (node == nullptr)
        return nullptr;
    return Clone(node, 0);
}
