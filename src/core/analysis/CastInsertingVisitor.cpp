/*
 * Wraps loads of a chosen local variable in a cast wherever the consuming node needs a specific
 * type: stores into typed locals, fields and reference arrays, field and call receivers, call
 * arguments, throws and returns. Visit walks each tree, rewrites the child slot of each such node,
 * and uses WalkedRoles to decide which children to enter next. IsLoadOfVariable picks the loads
 * either from the sorted `variables` list or, when that is null, from the single `variable`.
 * FindEntry resolves a slot and offset to its LocalVariable through `index` when set, otherwise
 * through `localVariables`. Primitive descriptors get a ConvertInstruction and reference types a
 * CheckCast.
 */
#include "core/analysis/CastInsertingVisitor.h"

#include <algorithm>

#include "core/analysis/LocalVariableInference.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/util/StringConstants.h"

namespace {

// A bit mask of child roles with one bit per ChildRole, so a role must be below 32 for the shift
// in Roles to be defined; role 3, for example, gives mask 8.
typedef unsigned int RoleSet;

RoleSet Roles(ChildRole a)
{
    return 1u << a;
}

// Every bit is set, so every child slot is accepted whatever its role.
const RoleSet ALL_ROLES = ~0u;

// The children the walk enters below a node. Conditional expressions are
// entered in their two values only; object creations, assignments,
// increments and array initialisers not at all (their operands never stand
// where a cast of a local is needed). Array loads and stores are entered
// whole: their array and value may be such a local.
RoleSet WalkedRoles(unsigned short opcode)
{
    switch (opcode) {
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE:
    case Opcodes::ARRAYLOAD:
    case Opcodes::GETFIELD:
    case Opcodes::PUTFIELD:
    case Opcodes::PUTSTATIC:
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKEINTERFACE:
    case Opcodes::INVOKESTATIC:
    case Opcodes::ATHROW:
    case Opcodes::ARRAYLENGTH:
    case Opcodes::POP:
    case Opcodes::DUPSTORE:
    case Opcodes::TERNARYOPSTORE:
    case Opcodes::MONITORENTER:
    case Opcodes::MONITOREXIT:
    case Opcodes::TABLESWITCH:
    case Opcodes::LOOKUPSWITCH:
    case Opcodes::VALUERETURN:
    case Opcodes::CHECKCAST:
    case Opcodes::INSTANCEOF:
    case Opcodes::NEWARRAY:
    case Opcodes::ANEWARRAY:
    case Opcodes::IF:
    case Opcodes::IFXNULL:
    case Opcodes::UNARYOPERATOR:
    case Opcodes::CONVERT:
    case Opcodes::WIDENINGCONVERT:
    case Opcodes::IFCMP:
    case Opcodes::BINARYOPERATOR:
    case Opcodes::COMPLEXCONDITIONALBRANCH:
    case Opcodes::ASSERT:
    case Opcodes::MULTIANEWARRAY:
        return ALL_ROLES;
    // The test of a conditional expression is never entered, so a load inside it is never cast.
    case Opcodes::TERNARYOPERATOR:
        return Roles(ROLE_VALUE1) | Roles(ROLE_VALUE2);
    default:
        // The node itself has already been handled by the switch in Visit, but none of its
        // children are pushed.
        return 0;
    }
}

bool IsObject(const wxString& signature)
{
    return signature == StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT;
}

bool IsReference(const wxString& signature)
{
    // An L class or [ array descriptor counts as a reference; an empty one does not.
    return !signature.empty() && (signature[0] == wxT('L') || signature[0] == wxT('['));
}

} // namespace

// `index` takes precedence when present; with neither lookup set, the result is null and no load
// matches.
LocalVariable* CastInsertingVisitor::FindEntry(int slot, int pc) const
{
    if (index != nullptr)
        return index->Find(slot, pc);
    return localVariables == nullptr ? nullptr : localVariables->Find(slot, pc);
}

bool CastInsertingVisitor::IsLoadOfVariable(Instruction* node) const
{
    if (node == nullptr || node->opcode != Opcodes::ALOAD)
        return false;
    unsigned int slot = As<ALoad>(node)->index;
    // A local variable index never exceeds 16 bits in the class file format, so a larger one
    // cannot name an entry.
    if (slot > 0xFFFF)
        return false;
    // Without a list, a slot other than the single variable's is rejected before any lookup is
    // made.
    if (variables == nullptr && (variable == nullptr || static_cast<unsigned int>(variable->slot) != slot))
        return false;
    LocalVariable* entry = FindEntry(static_cast<int>(slot), node->offset);
    if (entry == nullptr)
        return false;
    // Entries are compared by address with the default less, so `variables` must be sorted by
    // pointer for binary_search to work.
    if (variables != nullptr)
        return std::binary_search(variables->begin(), variables->end(), entry);
    return entry == variable;
}

Instruction* CastInsertingVisitor::CreateCast(const wxString& signature, Instruction* load)
{
    if (TypeSignatureUtil::IsPrimitiveDescriptor(signature))
        return new ConvertInstruction(Opcodes::CONVERT, load->offset, load->lineNumber, load, signature);
    wxString name = signature[0] == wxT('L') ? TypeSignatureUtil::GetElementInternalName(signature) : signature;
    unsigned int classIndex = pool->AddConstantClass(pool->AddConstantUtf8(name));
    return new CheckCast(Opcodes::CHECKCAST, load->offset, load->lineNumber, classIndex, load);
}

Instruction* CastInsertingVisitor::CastTo(const wxString& signature, Instruction* load)
{
    // The load comes back unchanged when no cast applies, so callers may assign the result
    // unconditionally.
    if (signature.empty() || IsObject(signature) || !IsLoadOfVariable(load))
        return load;
    wxChar first = static_cast<wxChar>(signature[0]);
    // Only reference descriptors and primitive descriptors get a cast; a descriptor starting with
    // any other character is left alone.
    if (first != wxT('L') && first != wxT('[') && !TypeSignatureUtil::IsPrimitiveDescriptor(signature))
        return load;
    return CreateCast(signature, load);
}

// Receiver of a field access or a call: a cast to the class that declares
// the member, unless that is java/lang/Object.
static Instruction* CastReceiver(CastInsertingVisitor& visitor, Instruction* receiver, unsigned int classIndex)
{
    // No cast is made when the declaring class is the pool's java/lang/Object class, since every
    // receiver already has that type.
    if (!visitor.IsLoadOfVariable(receiver) || classIndex == visitor.pool->objectClassIndex)
        return receiver;
    visitor.pool->GetConstantClass(classIndex);
    return new CheckCast(Opcodes::CHECKCAST, receiver->offset, receiver->lineNumber, classIndex, receiver);
}

void CastInsertingVisitor::CastArguments(Instruction* node)
{
    InvokeInstruction* invoke = As<InvokeInstruction>(node);
    wxArrayString* parameters = invoke->GetParameterSignatures(pool);
    if (parameters == nullptr)
        return;
    // When the argument and parameter counts differ, only the first n pairs are checked.
    unsigned int n = std::min(invoke->args.count, static_cast<unsigned int>(parameters->GetCount()));
    for (unsigned int i = n; i-- > 0;)
        invoke->args.items[i] = CastTo((*parameters)[i], invoke->args.items[i]);
}

// A load of the variable where a specific type is needed:
//   invoke(aload o) / o.f / o.m() / return o / throw o / T x = o / a[i] = o
//   -> invoke((T) o) / ((C) o).f / ((C) o).m() / return (T) o / ...
void CastInsertingVisitor::Visit(Instruction* root)
{
    if (root == nullptr)
        return;
    TreeWalk walk(root);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        switch (node->opcode) {
        case Opcodes::ASTORE: {
            AStore* store = As<AStore>(node);
            if (IsLoadOfVariable(store->valueref)) {
                LocalVariable* target = FindEntry(static_cast<int>(store->index), store->offset);
                // A missing entry gives 0; neither 0 nor the Object descriptor produces a cast,
                // because the stored value needs no narrowing then.
                int s = target == nullptr ? 0 : target->signatureIndex;
                if (s > 0 && static_cast<unsigned int>(s) != pool->objectDescriptorIndex)
                    store->valueref = CastTo(pool->GetConstantUtf8(static_cast<unsigned int>(s)), store->valueref);
            }
            break;
        }
        case Opcodes::GETFIELD: {
            GetField* get = As<GetField>(node);
            get->objectref = CastReceiver(*this, get->objectref, pool->GetConstantFieldref(get->index)->classIndex);
            break;
        }
        case Opcodes::PUTFIELD: {
            PutField* put = As<PutField>(node);
            put->objectref = CastReceiver(*this, put->objectref, pool->GetConstantFieldref(put->index)->classIndex);
            if (IsLoadOfVariable(put->valueref))
                put->valueref = CastTo(pool->GetFieldrefDescriptor(put->index), put->valueref);
            break;
        }
        case Opcodes::PUTSTATIC: {
            PutStatic* put = As<PutStatic>(node);
            if (IsLoadOfVariable(put->valueref))
                put->valueref = CastTo(pool->GetFieldrefDescriptor(put->index), put->valueref);
            break;
        }
        case Opcodes::INVOKEVIRTUAL:
        case Opcodes::INVOKESPECIAL:
        case Opcodes::INVOKEINTERFACE: {
            InvokeNoStaticInstruction* invoke = As<InvokeNoStaticInstruction>(node);
            invoke->objectref =
                CastReceiver(*this, invoke->objectref, pool->GetConstantMethodref(invoke->index)->classIndex);
            CastArguments(node);
            break;
        }
        case Opcodes::INVOKESTATIC:
            CastArguments(node);
            break;
        case Opcodes::ATHROW: {
            AThrow* thrown = As<AThrow>(node);
            if (IsLoadOfVariable(thrown->value)) {
                // A thrown variable is cast to Throwable only when its own declared type is
                // Object; any other declared type leaves the throw as it is.
                LocalVariable* own = FindEntry(static_cast<int>(As<ALoad>(thrown->value)->index), thrown->value->offset);
                if (own != nullptr && own->signatureIndex > 0 &&
                    pool->GetConstantUtf8(static_cast<unsigned int>(own->signatureIndex)) ==
                        StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT) {
                    unsigned int throwable = pool->AddConstantClass(pool->AddConstantUtf8(wxT("java/lang/Throwable")));
                    thrown->value = new CheckCast(Opcodes::CHECKCAST, thrown->value->offset,
                                                  thrown->value->lineNumber, throwable, thrown->value);
                }
            }
            break;
        }
        case Opcodes::VALUERETURN: {
            ReturnInstruction* ret = As<ReturnInstruction>(node);
            // returnedSignature is the method's return descriptor; CastTo leaves the value
            // untouched when it is not a load of the variable.
            ret->valueref = CastTo(returnedSignature, ret->valueref);
            break;
        }
        case Opcodes::AASTORE:
        case Opcodes::ARRAYSTORE: {
            ArrayStoreInstruction* store = As<ArrayStoreInstruction>(node);
            if (IsLoadOfVariable(store->valueref) && store->arrayref != nullptr) {
                wxString arrayType = store->arrayref->GetReturnedSignature(pool, localVariables);
                if (arrayType.length() > 1 && arrayType[0] == wxT('[') && IsReference(arrayType.Mid(1)))
                    store->valueref = CastTo(arrayType.Mid(1), store->valueref);
            }
            break;
        }
        default:
            break;
        }
        // Children are pushed only after the node has been rewritten, so a new cast is walked too;
        // its load is an ALOAD, which gets role mask 0, so the walk stops there and no second cast
        // is added.
        RoleSet roles = WalkedRoles(node->opcode);
        if (roles == 0)
            continue;
        // The filter keeps a child slot only when its role's bit is set in the node's mask.
        auto accept = [roles](const ChildSlot& slot) { return (roles & Roles(slot.role)) != 0; };
        walk.PushChildren(entry, accept);
    }
}
