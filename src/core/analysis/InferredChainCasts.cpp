#include "core/analysis/InferredChainCasts.h"

#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/ConstantPool.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/SignatureRules.h"

#include <utility>
#include <vector>

namespace {

// Whether a class type signature has type arguments and one of them is not
// the unbounded wildcard: a target every parameterisation fits (Map<?, ?>)
// needs no cast.
bool HasBoundArguments(const wxString& target)
{
    if (target.length() < 3 || target[0] != wxT('L') || target.Last() != wxT(';'))
        return false;
    unsigned int depth = 0;
    bool bound = false;
    for (size_t i = 1; i < target.length(); i++) {
        wxChar c = target[i];
        if (c == wxT('<')) {
            depth++;
            if (depth == 1 && i + 1 < target.length() && target[i + 1] != wxT('*'))
                bound = true;
        } else if (c == wxT('>')) {
            if (depth == 0)
                return false;
            depth--;
        } else if (depth == 1 && c == wxT(';') && i + 1 < target.length() && target[i + 1] != wxT('*') &&
                   target[i + 1] != wxT('>')) {
            bound = true;
        }
    }
    return depth == 0 && bound;
}

// The class name of a Methodref's returned class type; empty for a base
// type, an array or a pool entry of another kind.
wxString ReturnedClass(ConstantPool* constants, unsigned int methodrefIndex)
{
    unsigned char tag = constants->GetTag(methodrefIndex);
    if (tag != Constant::TAG_METHODREF && tag != Constant::TAG_INTERFACE_METHODREF)
        return wxString();
    ConstantMethodref* methodref = constants->GetConstantMethodref(methodrefIndex);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
    size_t close = descriptor.rfind(wxT(')'));
    if (close == wxString::npos || close + 3 > descriptor.length() || descriptor[close + 1] != wxT('L') ||
        descriptor.Last() != wxT(';'))
        return wxString();
    return descriptor.Mid(close + 2, descriptor.length() - close - 3);
}

// Whether the static call's method is known, from the request's
// Signatures, not to be generic: its result type is then fixed.
bool KnownNotGeneric(ClassFile* classFile, ConstantPool* constants, unsigned int methodrefIndex)
{
    ConstantMethodref* methodref = constants->GetConstantMethodref(methodrefIndex);
    ClassFile* owner = classFile->FindInRequest(constants->GetConstantClassName(methodref->classIndex));
    if (owner == nullptr)
        return false;
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    Method* method = owner->GetMethod(constants->GetConstantUtf8(nameAndType->nameIndex),
                                      constants->GetConstantUtf8(nameAndType->descriptorIndex));
    if (method == nullptr)
        return false;
    AttributeSignature* signature = AttributeLookup::GetSignature(method->attributes);
    return signature == nullptr || !owner->constants.HasConstant(signature->signatureIndex, Constant::TAG_UTF8) ||
           !owner->constants.GetConstantUtf8(signature->signatureIndex).StartsWith(wxT("<"));
}

} // namespace

void InferredChainCasts::CastChain(ClassFile* classFile, Instruction** slot, const wxString& target)
{
    // A conditional expression there gives the target to each of its
    // values: each is looked at in turn, nested ones too.
    std::vector<std::pair<Instruction**, unsigned int>> pending{{slot, 0}};
    while (!pending.empty()) {
        Instruction** current = pending.back().first;
        unsigned int depth = pending.back().second;
        pending.pop_back();
        if (*current != nullptr && (*current)->opcode == Opcodes::TERNARYOPERATOR) {
            if (depth >= kMaxArms)
                continue;
            TernaryOperator* ternary = As<TernaryOperator>(*current);
            pending.push_back({&ternary->value2, depth + 1});
            pending.push_back({&ternary->value1, depth + 1});
            continue;
        }
        CastChainValue(classFile, current, target);
    }
}

void InferredChainCasts::CastChainValue(ClassFile* classFile, Instruction** slot, const wxString& target)
{
    Instruction* value = *slot;
    if (value == nullptr || (value->opcode != Opcodes::INVOKEVIRTUAL && value->opcode != Opcodes::INVOKEINTERFACE) ||
        !HasBoundArguments(target))
        return;
    ConstantPool* constants = &classFile->constants;
    // Down the receivers to the call that starts the chain.
    Instruction* node = value;
    unsigned int links = 0;
    while (node != nullptr && (node->opcode == Opcodes::INVOKEVIRTUAL || node->opcode == Opcodes::INVOKEINTERFACE)) {
        if (++links > kMaxChain)
            return;
        node = As<InvokeNoStaticInstruction>(node)->objectref;
    }
    if (node == nullptr || node->opcode != Opcodes::INVOKESTATIC)
        return;
    InvokeInstruction* root = As<InvokeInstruction>(node);
    // Type arguments written already, or arguments the inference may read
    // the type arguments from: the chain is left as it is.
    if (root->typeArgumentsIndex != 0 || root->args.count != 0 || ReturnedClass(constants, root->index).empty() ||
        KnownNotGeneric(classFile, constants, root->index))
        return;
    wxString returned = ReturnedClass(constants, As<InvokeInstruction>(value)->index);
    if (returned.empty())
        return;
    unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(returned));
    *slot = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
}
