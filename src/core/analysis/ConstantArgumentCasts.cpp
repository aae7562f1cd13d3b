#include "core/analysis/ClassAnalysis.h"

#include <algorithm>

#include "core/classfile/ConstantPool.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/SignatureRules.h"
#include "core/util/StringConstants.h"

namespace {

// Whether the two constant-argument walks enter the children of a node.
// They share one table: every expression and simple statement is entered
// whole, conditional expressions and structured statements not at all.
bool IsEntered(unsigned short opcode)
{
    switch (opcode) {
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE:
    case Opcodes::ARRAYLOAD:
    case Opcodes::POP:
    case Opcodes::DUPSTORE:
    case Opcodes::TERNARYOPSTORE:
    case Opcodes::MONITORENTER:
    case Opcodes::MONITOREXIT:
    case Opcodes::TABLESWITCH:
    case Opcodes::LOOKUPSWITCH:
    case Opcodes::PUTSTATIC:
    case Opcodes::GETFIELD:
    case Opcodes::INSTANCEOF:
    case Opcodes::CHECKCAST:
    case Opcodes::PUTFIELD:
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKEINTERFACE:
    case Opcodes::INVOKESTATIC:
    case Opcodes::INVOKENEW:
    case Opcodes::NEWARRAY:
    case Opcodes::ANEWARRAY:
    case Opcodes::ARRAYLENGTH:
    case Opcodes::ATHROW:
    case Opcodes::VALUERETURN:
    case Opcodes::IF:
    case Opcodes::IFXNULL:
    case Opcodes::UNARYOPERATOR:
    case Opcodes::CONVERT:
    case Opcodes::WIDENINGCONVERT:
    case Opcodes::PREINCREMENT:
    case Opcodes::POSTINCREMENT:
    case Opcodes::MULTIANEWARRAY:
    case Opcodes::IFCMP:
    case Opcodes::ASSIGNMENT:
    case Opcodes::BINARYOPERATOR:
    case Opcodes::INITARRAY:
    case Opcodes::NEWINITARRAY:
    case Opcodes::COMPLEXCONDITIONALBRANCH:
    case Opcodes::ASSERT:
        return true;
    default:
        return false;
    }
}

bool IsInvoke(unsigned short opcode)
{
    return (opcode >= Opcodes::INVOKEVIRTUAL && opcode <= Opcodes::INVOKEINTERFACE) || opcode == Opcodes::INVOKENEW;
}

// An int constant passed where a byte, char or short is expected:
//   m(bipush 1)   with m(B)   ->  m((byte) 1)
//   m(ldc 65535)  with m(C)   ->  m((char) 65535)
// (an int constant from the pool too: written bare it would choose an
// overload of int, or not compile). The cast sits one offset below its
// constant, which marks it as added.
void CastConstantArguments(ConstantPool* constants, Instruction* node)
{
    InvokeInstruction* invoke = As<InvokeInstruction>(node);
    wxArrayString* parameters = invoke->GetParameterSignatures(constants);
    if (parameters == nullptr)
        return;
    unsigned int i = invoke->args.count;
    unsigned int p = static_cast<unsigned int>(parameters->GetCount());
    while (i > 0 && p > 0) {
        i--;
        p--;
        Instruction* argument = invoke->args.items[i];
        const wxString& parameter = (*parameters)[p];
        if (argument == nullptr || parameter.empty())
            continue;
        bool pooledInt = argument->opcode == Opcodes::LDC &&
                         constants->HasConstant(As<IndexInstruction>(argument)->index, Constant::TAG_INTEGER);
        if (!SignatureRules::IsIntConstant(argument->opcode) && !pooledInt)
            continue;
        wxChar type = static_cast<wxChar>(parameter[0]);
        if (type != wxT('B') && type != wxT('C') && type != wxT('S'))
            continue;
        invoke->args.items[i] =
            new ConvertInstruction(Opcodes::CONVERT, argument->offset - 1, argument->lineNumber, argument, parameter);
    }
}

// A cast of a cast keeps the outer one only:
//   checkcast A (checkcast B x)  ->  checkcast A x
void CollapseCheckCast(Instruction* node)
{
    CheckCast* outer = As<CheckCast>(node);
    if (outer->objectref == nullptr || outer->objectref->opcode != Opcodes::CHECKCAST)
        return;
    CheckCast* inner = As<CheckCast>(outer->objectref);
    outer->objectref = inner->objectref;
    inner->objectref = nullptr;
    delete inner;
}

// String.indexOf / lastIndexOf of a small int constant searches a char:
//   s.indexOf(bipush 97)  ->  s.indexOf('a')
bool RetypeIndexOfArgument(ConstantPool* constants, Instruction* node)
{
    InvokeInstruction* invoke = As<InvokeInstruction>(node);
    if (invoke->args.count != 1 && invoke->args.count != 2)
        return false;
    Instruction* first = invoke->args.items[0];
    if (first == nullptr || (first->opcode != Opcodes::BIPUSH && first->opcode != Opcodes::SIPUSH))
        return false;
    ConstantMethodref* method = constants->GetConstantMethodref(invoke->index);
    if (method->classIndex != constants->stringClassIndex || constants->stringClassIndex == 0)
        return false;
    if (method->returnedSignature != StringConstants::SIGNATURE_I || method->parameterSignatures.GetCount() == 0 ||
        method->parameterSignatures[0] != StringConstants::SIGNATURE_I)
        return false;
    const wxString& name =
        constants->GetConstantUtf8(constants->GetConstantNameAndType(method->nameAndTypeIndex)->nameIndex);
    if (name != wxT("indexOf") && name != wxT("lastIndexOf"))
        return false;
    IConst* constant = As<IConst>(first);
    // A negative value is no char: indexOf(-5) stays a number.
    if (constant->value < 0 || constant->value > 0xFFFF)
        return false;
    constant->signature = StringConstants::SIGNATURE_C;
    return true;
}

// The walk both passes share: `visit` sees every entered node, parent
// before children, and returns whether the walk goes on into its children.
template <typename Visit>
void WalkEntered(Instruction* node, Visit visit)
{
    if (node == nullptr)
        return;
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr || !IsEntered(current->opcode))
            continue;
        if (visit(current))
            walk.PushChildren(entry);
    }
}

} // namespace

void ClassAnalysis::AddCastsToConstantArguments(ConstantPool* constants, Instruction* node)
{
    WalkEntered(node, [constants](Instruction* current) {
        if (current->opcode == Opcodes::CHECKCAST)
            CollapseCheckCast(current);
        else if (IsInvoke(current->opcode))
            CastConstantArguments(constants, current);
        return true;
    });
}

void ClassAnalysis::AddCastsToConstantArgumentsInList(ConstantPool* constants, PtrList<Instruction>& list)
{
    for (unsigned int i = list.count; i-- > 0;)
        AddCastsToConstantArguments(constants, list.items[i]);
}

void ClassAnalysis::RetypeIndexOfCharArguments(ConstantPool* constants, Instruction* node)
{
    // A retyped call's only argument is a constant: nothing below it to visit.
    WalkEntered(node, [constants](Instruction* current) {
        return !(current->opcode == Opcodes::INVOKEVIRTUAL && RetypeIndexOfArgument(constants, current));
    });
}
