/*
 * Searches instruction trees and copies simple expressions. The two searches walk a tree with
 * TreeWalk, popping one child slot at a time and pushing the accepted children of each node; they
 * differ in which slots they enter and in how they treat an empty slot. The copy recurses instead,
 * counting its depth through DepthLimit::Enter. GetStoredValueSlot hands out the address of a
 * store's value field, so a caller can read or replace the stored expression in place.
 */
#include "core/instruction/InstructionUtil.h"

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"

namespace {

// Both the reference-array store and the generic array store count; the searches look only into
// their array reference.
bool IsArrayStore(unsigned short opcode)
{
    return opcode == Opcodes::AASTORE || opcode == Opcodes::ARRAYSTORE;
}

[[noreturn]] void ThrowNullInstruction()
{
    throw new Exception(wxT("Null instruction"));
}

Instruction* Clone(Instruction* node, unsigned int depth)
{
    // Each nested copy counts one level, and Enter throws once the count passes the tree depth
    // limit, so a deep cast or field chain cannot exhaust the native stack.
    depth = DepthLimit::Enter(depth);
    switch (node->opcode) {
    case Opcodes::BIPUSH: {
        IConst* constant = As<IConst>(node);
        return new BIPush(constant->opcode, constant->offset, constant->lineNumber, constant->value);
    }
    case Opcodes::SIPUSH: {
        IConst* constant = As<IConst>(node);
        return new SIPush(constant->opcode, constant->offset, constant->lineNumber, constant->value);
    }
    case Opcodes::ILOAD: {
        IndexInstruction* load = As<IndexInstruction>(node);
        return new ILoad(load->opcode, load->offset, load->lineNumber, load->index);
    }
    case Opcodes::ALOAD: {
        IndexInstruction* load = As<IndexInstruction>(node);
        return new ALoad(load->opcode, load->offset, load->lineNumber, load->index);
    }
    case Opcodes::GETSTATIC:
    // The enclosing-instance node is copied as a GetStatic that keeps the original opcode, so the
    // copy is still an enclosing-instance reference.
    case Opcodes::OUTERCLASSTHIS: {
        GetStatic* get = As<GetStatic>(node);
        return new GetStatic(get->opcode, get->offset, get->lineNumber, get->index);
    }
    case Opcodes::GETFIELD: {
        GetField* get = As<GetField>(node);
        // A copy with a missing receiver would be a different expression:
        // nothing is copied when the receiver cannot be.
        Instruction* objectref = get->objectref == nullptr ? nullptr : Clone(get->objectref, depth);
        if (objectref == nullptr)
            return nullptr;
        return new GetField(get->opcode, get->offset, get->lineNumber, get->index, objectref);
    }
    case Opcodes::CHECKCAST: {
        CheckCast* cast = As<CheckCast>(node);
        Instruction* objectref = cast->objectref == nullptr ? nullptr : Clone(cast->objectref, depth);
        if (objectref == nullptr)
            return nullptr;
        CheckCast* copy = new CheckCast(cast->opcode, cast->offset, cast->lineNumber, cast->index, objectref);
        // The generic type index is carried over so the copy keeps the same generic type.
        copy->genericIndex = cast->genericIndex;
        return copy;
    }
    case Opcodes::DUPLOAD:
        throw new UnexpectedInstructionException();
    default:
        return nullptr;
    }
}

} // namespace

bool IsAddedCast(const Instruction* node)
{
    // The opcode is checked first, so As is only applied to conversion nodes.
    return node->opcode == Opcodes::CONVERT && As<ConvertInstruction>(node)->IsAddedCast();
}

Instruction* FindInstructionAtOffset(Instruction* node, int offset)
{
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        // An empty slot is skipped here, whereas the opcode search throws for one that is not
        // optional.
        if (current == nullptr)
            continue;
        // A cast the analysis added around a constant is passed through.
        if (current->offset == offset && !IsAddedCast(current))
            return current;
        // The node itself is matched before the rule below, so an array load, conditional
        // expression or statement at the offset is returned; only its children are left
        // unsearched.
        unsigned short opcode = current->opcode;
        // Array loads, conditional expressions and statements are not entered.
        if (opcode == Opcodes::ARRAYLOAD || opcode == Opcodes::TERNARYOPERATOR || ChildSlots::IsStatement(opcode))
            continue;
        // Of an array store only the array reference is searched.
        auto accept = [opcode](const ChildSlot& slot) { return !IsArrayStore(opcode) || slot.role == ROLE_ARRAYREF; };
        walk.PushChildren(entry, accept);
    }
    return nullptr;
}

// The search by opcode departs from the common walk: array loads and asserts
// are not entered, an array store is searched in its array reference only, a
// conditional expression in its two values, and a try statement gives its
// catches before its finally body.
Instruction* FindInstructionWithOpcode(Instruction* node, unsigned short opcode)
{
    if (node == nullptr)
        return nullptr;
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr) {
            if (entry.optional)
                continue;
            ThrowNullInstruction();
        }
        // As in the offset search, the match comes before the entry rule, so an array load or
        // assert can itself be the result.
        if (current->opcode == opcode)
            return current;
        unsigned short nodeOpcode = current->opcode;
        if (nodeOpcode == Opcodes::ARRAYLOAD || nodeOpcode == Opcodes::ASSERT)
            continue;
        auto accept = [nodeOpcode](const ChildSlot& slot) {
            if (IsArrayStore(nodeOpcode))
                return slot.role == ROLE_ARRAYREF;
            return nodeOpcode != Opcodes::TERNARYOPERATOR || slot.role != ROLE_TEST;
        };
        // The ordering flag decides which match is returned when both the catches and the finally
        // body of a try hold one.
        walk.PushChildren(entry, accept, ChildSlots::TRY_CATCHES_BEFORE_FINALLY);
    }
    return nullptr;
}

Instruction* FindInstructionWithOpcode(PtrList<Instruction>& list, unsigned short opcode)
{
    // Counting down with i-- > 0 visits the last statement first and does nothing on an empty
    // list; the match in the latest statement wins.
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
    // The copy starts at depth 0, so each call gets the full depth allowance.
    return Clone(node, 0);
}

Instruction** GetStoredValueSlot(Instruction* node)
{
    if (node == nullptr)
        return nullptr;
    switch (node->opcode) {
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
        // Local stores of every kind share StoreInstruction; the returned address lets a caller
        // swap the stored expression without rebuilding the store.
        return &As<StoreInstruction>(node)->valueref;
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE:
        return &As<ArrayStoreInstruction>(node)->valueref;
    case Opcodes::PUTSTATIC:
        return &As<PutStatic>(node)->valueref;
    case Opcodes::PUTFIELD:
        return &As<PutField>(node)->valueref;
    default:
        return nullptr;
    }
}
