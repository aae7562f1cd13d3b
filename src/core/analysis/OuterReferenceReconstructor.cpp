#include "core/analysis/OuterReferenceReconstructor.h"

#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/Accessor.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/Priority.h"

namespace {

// The walk shared by the visitors of this file. `replace(node, parent)`
// returns the node that takes the place of `node` (parent null: a statement
// of the list), or null to keep it. A replacement gets the replaced node's
// line and offset, the replaced node is deleted, and the walk goes on into
// the replacement's operands (the arguments of a replaced call may hold
// further calls of the same kind: `access$100(access$000(head))`). The
// members of a joined condition are entered but never replaced themselves;
// structured statements are not entered.
template <typename Replace>
Instruction* ReplaceAt(Instruction* node, Instruction* parent, Replace& replace)
{
    Instruction* replacement = replace(node, parent);
    if (replacement == nullptr || replacement == node)
        return node;
    replacement->lineNumber = node->lineNumber;
    replacement->offset = node->offset;
    Instruction::DeleteTree(node);
    return replacement;
}

template <typename Replace>
void WalkOperands(Instruction* statement, Replace& replace)
{
    TreeWalk walk(statement);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        if (entry.parent != nullptr && entry.parent->opcode != Opcodes::COMPLEXCONDITIONALBRANCH)
            node = *entry.slot = ReplaceAt(node, entry.parent, replace);
        if (ChildSlots::IsStatement(node->opcode))
            continue;
        walk.PushChildren(entry);
    }
}

template <typename Replace>
void WalkList(PtrList<Instruction>& statements, Replace& replace)
{
    for (unsigned int i = statements.count; i-- > 0;) {
        if (i >= statements.count)
            continue;
        Instruction* statement = statements.Get(i);
        if (statement == nullptr)
            continue;
        Instruction* replaced = ReplaceAt(statement, nullptr, replace);
        if (replaced != statement) {
            // The list still holds the deleted statement's pointer: hand it
            // out without deleting it a second time.
            statements.Set(i, replaced);
        }
        WalkOperands(replaced, replace);
    }
}

// A new OUTERCLASSTHIS node for the Fieldref of "this" in the class `outer`,
// found or added in the pool.
Instruction* NewOuterClassThis(ConstantPool& pool, ClassFile* outer)
{
    unsigned int classIndex = pool.AddConstantClass(pool.AddConstantUtf8(outer->thisClassName));
    unsigned int thisIndex = pool.thisIndex != 0 ? pool.thisIndex : pool.AddConstantUtf8(wxT("this"));
    unsigned int nameAndType = pool.AddConstantNameAndType(thisIndex, pool.AddConstantUtf8(outer->signature));
    return new GetStatic(Opcodes::OUTERCLASSTHIS, 0, 0, pool.AddConstantFieldref(classIndex, nameAndType));
}

const wxString& FieldrefClassName(ConstantPool& pool, ConstantFieldref* fieldref)
{
    return pool.GetConstantClassName(fieldref->classIndex);
}

const wxString& FieldrefText(ConstantPool& pool, ConstantFieldref* fieldref, bool descriptor)
{
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(fieldref->nameAndTypeIndex);
    return pool.GetConstantUtf8(descriptor ? nameAndType->descriptorIndex : nameAndType->nameIndex);
}

// Whether the field's name and descriptor texts in its class's pool equal
// those of the Fieldref in the current pool.
bool SameField(ClassFile* owner, Field* field, ConstantPool& pool, ConstantFieldref* fieldref)
{
    return owner->constants.GetConstantUtf8(field->nameIndex) == FieldrefText(pool, fieldref, false) &&
           owner->constants.GetConstantUtf8(field->descriptorIndex) == FieldrefText(pool, fieldref, true);
}

// Whether a method's statements are exactly `return this$N` on its first
// parameter: a getter of the class's outer-this field.
bool IsOuterThisGetter(ClassFile* owner, Method* method)
{
    if (owner->outerThisField == nullptr || method->statements.count != 1)
        return false;
    Instruction* statement = method->statements.Get(0);
    if (statement->opcode != Opcodes::VALUERETURN)
        return false;
    Instruction* value = As<ReturnInstruction>(statement)->valueref;
    if (value == nullptr || value->opcode != Opcodes::GETFIELD)
        return false;
    GetField* read = As<GetField>(value);
    if (read->objectref == nullptr || read->objectref->opcode != Opcodes::ALOAD ||
        As<ALoad>(read->objectref)->index != 0)
        return false;
    ConstantFieldref* fieldref = owner->constants.GetConstantFieldref(read->index);
    if (fieldref->classIndex != owner->thisClassIndex)
        return false;
    ConstantNameAndType* nameAndType = owner->constants.GetConstantNameAndType(fieldref->nameAndTypeIndex);
    return nameAndType->nameIndex == owner->outerThisField->nameIndex &&
           nameAndType->descriptorIndex == owner->outerThisField->descriptorIndex;
}

// Keeps the resolution depth of a chain of calls or field reads.
class DepthScope {
public:
    explicit DepthScope(unsigned int& depth) : depth(depth) { depth = DepthLimit::Enter(depth); }
    ~DepthScope() { depth--; }

private:
    unsigned int& depth;
};

} // namespace

void OuterThisParameterVisitor::VisitList(PtrList<Instruction>& statements)
{
    auto replace = [this](Instruction* node, Instruction*) -> Instruction* {
        // The cast to the outer class that the parameter typing puts on a
        // parameter no LocalVariableTable entry types (javac -g leaves out
        // the enclosing instance of a private inner class's constructor)
        // says nothing of Outer.this: it goes with the load.
        if (node->opcode == Opcodes::CHECKCAST && outerThisFieldrefIndex != 0 && pool != nullptr) {
            Instruction* cast = As<CheckCast>(node)->objectref;
            if (cast != nullptr && cast->opcode == opcode && As<LoadInstruction>(cast)->index == index &&
                pool->GetConstantClassName(As<CheckCast>(node)->index) ==
                    pool->GetConstantClassName(pool->GetConstantFieldref(outerThisFieldrefIndex)->classIndex))
                return CreateOuterClassThis(cast);
        }
        if (node->opcode != opcode || As<LoadInstruction>(node)->index != index)
            return nullptr;
        return CreateOuterClassThis(node);
    };
    WalkList(statements, replace);
}

Instruction* OuterThisParameterVisitor::CreateOuterClassThis(Instruction* replaced)
{
    return new GetStatic(Opcodes::OUTERCLASSTHIS, replaced->offset, replaced->lineNumber, outerThisFieldrefIndex);
}

void ReplaceOuterAccessorVisitor::VisitList(PtrList<Instruction>& statements)
{
    auto replace = [this](Instruction* node, Instruction*) -> Instruction* {
        depth = 0;
        ClassFile* outer = GetOuterClassFile(node);
        return outer != nullptr ? CreateOuterClassThis(outer, node) : nullptr;
    };
    WalkList(statements, replace);
}

void ReplaceOuterAccessorVisitor::Visit(Instruction* node)
{
    auto replace = [this](Instruction* child, Instruction*) -> Instruction* {
        depth = 0;
        ClassFile* outer = GetOuterClassFile(child);
        return outer != nullptr ? CreateOuterClassThis(outer, child) : nullptr;
    };
    WalkOperands(node, replace);
}

Instruction* ReplaceOuterAccessorVisitor::CreateOuterClassThis(ClassFile* outer, Instruction* replaced)
{
    Instruction* node = NewOuterClassThis(classFile->constants, outer);
    node->offset = replaced->offset;
    node->lineNumber = replaced->lineNumber;
    return node;
}

// access$000(x) on a static synthetic getter of the outer-this field of the
// class C that x is an instance of: the result is C's enclosing instance.
ClassFile* ReplaceOuterAccessorVisitor::GetOuterClassFile(Instruction* node)
{
    if (node->opcode != Opcodes::INVOKESTATIC)
        return nullptr;
    Invokestatic* call = As<Invokestatic>(node);
    if (call->args.count != 1)
        return nullptr;
    DepthScope scope(depth);
    ClassFile* instanceClass = GetInstanceClassFile(call->args.Get(0));
    if (instanceClass == nullptr || instanceClass->outerClass == nullptr)
        return nullptr;
    ConstantPool& pool = classFile->constants;
    ConstantMethodref* methodref = pool.GetConstantMethodref(call->index);
    if (pool.GetConstantClassName(methodref->classIndex) != instanceClass->thisClassName)
        return nullptr;
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(methodref->nameAndTypeIndex);
    Method* getter = instanceClass->GetMethod(pool.GetConstantUtf8(nameAndType->nameIndex),
                                              pool.GetConstantUtf8(nameAndType->descriptorIndex));
    if (getter == nullptr || (getter->accessFlags & 0x1008) != 0x1008)
        return nullptr;
    // Only a getter of the outer-this field stands for the enclosing
    // instance; a getter of a private field of the outer type is a field.
    if (!IsOuterThisGetter(instanceClass, getter))
        return nullptr;
    if (methodref->returnedSignature != instanceClass->outerClass->signature)
        return nullptr;
    return instanceClass->outerClass;
}

ClassFile* ReplaceOuterAccessorVisitor::GetInstanceClassFile(Instruction* argument)
{
    if (argument == nullptr)
        return nullptr;
    if (argument->opcode == Opcodes::INVOKESTATIC)
        return GetOuterClassFile(argument);
    if (argument->opcode != Opcodes::OUTERCLASSTHIS)
        return nullptr;
    ClassFile* outer = classFile->outerClass;
    if (outer == nullptr)
        return nullptr;
    ConstantPool& pool = classFile->constants;
    ConstantFieldref* fieldref = pool.GetConstantFieldref(As<GetStatic>(argument)->index);
    if (FieldrefClassName(pool, fieldref) != outer->thisClassName || FieldrefText(pool, fieldref, true) != outer->signature)
        return nullptr;
    return outer;
}

// this.this$0 -> the outer class; x.this$1 where x yields an instance of G
// -> G's outer class; Outer.this.this$0 -> Outer's outer class.
ClassFile* ReplaceMultipleOuterReferenceVisitor::GetOuterClassFile(Instruction* node)
{
    if (node->opcode != Opcodes::GETFIELD)
        return nullptr;
    GetField* read = As<GetField>(node);
    Instruction* objectref = read->objectref;
    if (objectref == nullptr)
        return nullptr;
    ConstantPool& pool = classFile->constants;
    ConstantFieldref* fieldref = pool.GetConstantFieldref(read->index);
    // A constructor's enclosing-instance parameter that no variable table
    // types is cast to its own class: (Outer.this).this$0 is Outer.this$0.
    if (objectref->opcode == Opcodes::CHECKCAST && As<CheckCast>(objectref)->objectref != nullptr &&
        As<CheckCast>(objectref)->objectref->opcode == Opcodes::OUTERCLASSTHIS) {
        Instruction* outerThis = As<CheckCast>(objectref)->objectref;
        const wxString& cast = pool.GetConstantClassName(As<CheckCast>(objectref)->index);
        if (cast != FieldrefClassName(pool, pool.GetConstantFieldref(As<GetStatic>(outerThis)->index)))
            return nullptr;
        objectref = outerThis;
    }
    if (objectref->opcode == Opcodes::ALOAD) {
        Field* outerThis = classFile->outerThisField;
        if (As<ALoad>(objectref)->index != 0 || outerThis == nullptr || fieldref->classIndex != classFile->thisClassIndex)
            return nullptr;
        ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(fieldref->nameAndTypeIndex);
        if (nameAndType->nameIndex != outerThis->nameIndex || nameAndType->descriptorIndex != outerThis->descriptorIndex)
            return nullptr;
        return classFile->outerClass;
    }
    if (objectref->opcode == Opcodes::GETFIELD) {
        const wxString& descriptor = FieldrefText(pool, fieldref, true);
        if (descriptor.length() < 3 || descriptor[0] != 'L')
            return nullptr;
        DepthScope scope(depth);
        ClassFile* inner = GetOuterClassFile(objectref);
        if (inner == nullptr || inner->outerClass == nullptr || inner->outerThisField == nullptr)
            return nullptr;
        if (FieldrefClassName(pool, fieldref) != inner->thisClassName || !SameField(inner, inner->outerThisField, pool, fieldref))
            return nullptr;
        return inner->outerClass;
    }
    if (objectref->opcode == Opcodes::OUTERCLASSTHIS) {
        ConstantFieldref* outerRef = pool.GetConstantFieldref(As<GetStatic>(objectref)->index);
        const wxString& name = FieldrefClassName(pool, outerRef);
        ClassFile* enclosing = classFile->outerClass;
        // The chain of enclosing classes is a tree path; the bound only
        // guards against a malformed one.
        for (unsigned int steps = 0; enclosing != nullptr && enclosing->thisClassName != name; steps++) {
            if (steps > DepthLimit::MAX_TREE_DEPTH)
                return nullptr;
            enclosing = enclosing->outerClass;
        }
        if (enclosing == nullptr || enclosing->outerThisField == nullptr ||
            !SameField(enclosing, enclosing->outerThisField, pool, fieldref))
            return nullptr;
        return enclosing->outerClass;
    }
    return nullptr;
}

// --- Accessor calls -------------------------------------------------------

Accessor* OuterGetStaticVisitor::FindAccessor(Instruction* node, unsigned char type)
{
    if (node->opcode != Opcodes::INVOKESTATIC)
        return nullptr;
    ConstantMethodref* methodref = constants->GetConstantMethodref(As<Invokestatic>(node)->index);
    ClassAnalysis::InnerClassMap::Entry* owner = innerClasses->Find(constants->GetConstantClassName(methodref->classIndex));
    if (owner == nullptr || owner->value == nullptr)
        return nullptr;
    ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    StringToValueMap<StringToPtrMap<Accessor>*>::Entry* byName =
        owner->value->accessors.Find(constants->GetConstantUtf8(nameAndType->nameIndex));
    if (byName == nullptr || byName->value == nullptr)
        return nullptr;
    StringToValueMap<Accessor*>::Entry* byDescriptor =
        byName->value->Find(constants->GetConstantUtf8(nameAndType->descriptorIndex));
    if (byDescriptor == nullptr || byDescriptor->value == nullptr || byDescriptor->value->type != type)
        return nullptr;
    return byDescriptor->value;
}

unsigned int OuterGetStaticVisitor::AddFieldref(Accessor* accessor)
{
    FieldAccessor* field = static_cast<FieldAccessor*>(accessor);
    unsigned int nameAndType = constants->AddConstantNameAndType(constants->AddConstantUtf8(field->fieldName),
                                                                 constants->AddConstantUtf8(field->fieldDescriptor));
    unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(field->className));
    return constants->AddConstantFieldref(classIndex, nameAndType);
}

namespace {

// The number of arguments a call has, for calls that must have exactly
// `count` arguments (its reference's cached parameters say so, and the
// builder gave it as many).
bool HasArguments(ConstantPool* constants, Instruction* node, unsigned int count)
{
    InvokeInstruction* call = As<InvokeInstruction>(node);
    ConstantMethodref* methodref = constants->GetConstantMethodref(call->index);
    return methodref->parameterSignatures.GetCount() == count && call->args.count == count;
}

// A put that stands for an accessor call whose result is used:
// `1 + access$002(v)` is `1 + (x = v)`.
Instruction* AsAssignment(Instruction* put, Instruction* value, bool asValue)
{
    if (!asValue)
        return put;
    // The put names the target; its own operand is the value's copy, which
    // the assignment holds as its second operand.
    Instruction* copy = new DupLoad(Opcodes::DUPLOAD, put->offset, put->lineNumber, nullptr);
    if (put->opcode == Opcodes::PUTSTATIC)
        As<PutStatic>(put)->valueref = copy;
    else
        As<PutField>(put)->valueref = copy;
    return new AssignmentInstruction(Opcodes::ASSIGNMENT, put->offset, put->lineNumber, Priority::ASSIGNMENT,
                                     wxT("="), put, value);
}

} // namespace

Accessor* OuterGetStaticVisitor::GetAccessor(Instruction* node)
{
    if (node->opcode != Opcodes::INVOKESTATIC)
        return nullptr;
    const wxString& descriptor = constants->GetConstantUtf8(
        constants->GetConstantNameAndType(constants->GetConstantMethodref(As<Invokestatic>(node)->index)->nameAndTypeIndex)
            ->descriptorIndex);
    if (descriptor.length() < 2 || descriptor[1] != ')')
        return nullptr;
    return FindAccessor(node, Accessor::GET_STATIC);
}

Instruction* OuterGetStaticVisitor::CreateInstruction(Instruction* call, Accessor* accessor, bool)
{
    return new GetStatic(Opcodes::GETSTATIC, call->offset, call->lineNumber, AddFieldref(accessor));
}

Accessor* OuterPutStaticVisitor::GetAccessor(Instruction* node)
{
    if (node->opcode != Opcodes::INVOKESTATIC || !HasArguments(constants, node, 1))
        return nullptr;
    return FindAccessor(node, Accessor::PUT_STATIC);
}

Instruction* OuterPutStaticVisitor::CreateInstruction(Instruction* call, Accessor* accessor, bool asValue)
{
    unsigned int index = AddFieldref(accessor);
    Instruction* value = As<InvokeInstruction>(call)->args.Remove(0);
    if (asValue)
        return AsAssignment(new PutStatic(Opcodes::PUTSTATIC, call->offset, call->lineNumber, index, nullptr), value,
                            true);
    return new PutStatic(Opcodes::PUTSTATIC, call->offset, call->lineNumber, index, value);
}

Accessor* OuterGetFieldVisitor::GetAccessor(Instruction* node)
{
    if (node->opcode != Opcodes::INVOKESTATIC || !HasArguments(constants, node, 1))
        return nullptr;
    return FindAccessor(node, Accessor::GET_FIELD);
}

Instruction* OuterGetFieldVisitor::CreateInstruction(Instruction* call, Accessor* accessor, bool)
{
    unsigned int index = AddFieldref(accessor);
    Instruction* objectref = As<InvokeInstruction>(call)->args.Remove(0);
    return new GetField(Opcodes::GETFIELD, call->offset, call->lineNumber, index, objectref);
}

Accessor* OuterPutFieldVisitor::GetAccessor(Instruction* node)
{
    if (node->opcode != Opcodes::INVOKESTATIC || !HasArguments(constants, node, 2))
        return nullptr;
    return FindAccessor(node, Accessor::PUT_FIELD);
}

Instruction* OuterPutFieldVisitor::CreateInstruction(Instruction* call, Accessor* accessor, bool asValue)
{
    unsigned int index = AddFieldref(accessor);
    PtrList<Instruction>& args = As<InvokeInstruction>(call)->args;
    Instruction* value = args.Remove(1);
    Instruction* objectref = args.Remove(0);
    if (asValue)
        return AsAssignment(new PutField(Opcodes::PUTFIELD, call->offset, call->lineNumber, index, objectref, nullptr),
                            value, true);
    return new PutField(Opcodes::PUTFIELD, call->offset, call->lineNumber, index, objectref, value);
}

Accessor* OuterInvokeMethodVisitor::GetAccessor(Instruction* node)
{
    Accessor* accessor = FindAccessor(node, Accessor::INVOKE_METHOD);
    if (accessor == nullptr)
        return nullptr;
    int opcode = static_cast<InvokeMethodAccessor*>(accessor)->invokeOpcode;
    // A forwarder of a static method may have no parameters; one of an
    // instance method has the receiver as its first. Any other opcode
    // leaves the call as it is.
    if (opcode == Opcodes::INVOKESTATIC)
        return accessor;
    if (opcode != Opcodes::INVOKEVIRTUAL && opcode != Opcodes::INVOKESPECIAL && opcode != Opcodes::INVOKEINTERFACE)
        return nullptr;
    return As<InvokeInstruction>(node)->args.count >= 1 ? accessor : nullptr;
}

Instruction* OuterInvokeMethodVisitor::CreateInstruction(Instruction* call, Accessor* accessor, bool)
{
    InvokeMethodAccessor* forward = static_cast<InvokeMethodAccessor*>(accessor);
    unsigned int nameAndType = constants->AddConstantNameAndType(constants->AddConstantUtf8(forward->methodName),
                                                                 constants->AddConstantUtf8(forward->methodDescriptor));
    unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(forward->className));
    unsigned int index = constants->AddConstantMethodref(classIndex, nameAndType, forward->parameterSignatures,
                                                         forward->returnedSignature);
    PtrList<Instruction>& args = As<InvokeInstruction>(call)->args;
    InvokeInstruction* replacement;
    switch (forward->invokeOpcode) {
    case Opcodes::INVOKEVIRTUAL:
        replacement = new Invokevirtual(Opcodes::INVOKEVIRTUAL, call->offset, call->lineNumber, index, args.Remove(0));
        break;
    case Opcodes::INVOKESPECIAL:
        replacement = new Invokespecial(Opcodes::INVOKESPECIAL, call->offset, call->lineNumber, index, args.Remove(0));
        break;
    case Opcodes::INVOKEINTERFACE:
        replacement =
            new Invokeinterface(Opcodes::INVOKEINTERFACE, call->offset, call->lineNumber, index, args.Remove(0));
        break;
    default:
        replacement = new Invokestatic(Opcodes::INVOKESTATIC, call->offset, call->lineNumber, index);
        break;
    }
    while (args.count > 0)
        replacement->args.Add(args.Remove(0));
    return replacement;
}

Accessor* OuterFieldOperationVisitor::GetAccessor(Instruction* node)
{
    Accessor* accessor = FindAccessor(node, Accessor::FIELD_OPERATION);
    if (accessor == nullptr)
        return nullptr;
    FieldOperationAccessor* operation = static_cast<FieldOperationAccessor*>(accessor);
    // The int argument of a boolean field's accessor becomes a boolean only
    // once the conditional expressions exist: its calls are rewritten after
    // the structuring.
    if (operation->booleanOperand)
        return nullptr;
    unsigned int count = (operation->isStatic ? 0 : 1) + (operation->IsStep() ? 0 : 1);
    return HasArguments(constants, node, count) ? accessor : nullptr;
}

Instruction* OuterFieldOperationVisitor::CreateInstruction(Instruction* call, Accessor* accessor, bool)
{
    FieldOperationAccessor* operation = static_cast<FieldOperationAccessor*>(accessor);
    unsigned int index = AddFieldref(accessor);
    PtrList<Instruction>& args = As<InvokeInstruction>(call)->args;
    Instruction* field;
    if (operation->isStatic)
        field = new GetStatic(Opcodes::GETSTATIC, call->offset, call->lineNumber, index);
    else
        field = new GetField(Opcodes::GETFIELD, call->offset, call->lineNumber, index, args.Remove(0));
    if (operation->IsStep()) {
        unsigned short opcode = operation->prefix ? Opcodes::PREINCREMENT : Opcodes::POSTINCREMENT;
        return new IncInstruction(opcode, call->offset, call->lineNumber, field,
                                  operation->operatorText == wxT("++") ? 1 : -1);
    }
    return new AssignmentInstruction(Opcodes::ASSIGNMENT, call->offset, call->lineNumber, Priority::ASSIGNMENT,
                                     operation->operatorText, field, args.Remove(0));
}

void OuterGetStaticVisitor::VisitList(PtrList<Instruction>& statements)
{
    auto replace = [this](Instruction* node, Instruction* parent) -> Instruction* {
        Accessor* accessor = GetAccessor(node);
        if (accessor == nullptr)
            return nullptr;
        // A result that is discarded (the call as a statement, or under a
        // pop) is no value.
        bool asValue = parent != nullptr && parent->opcode != Opcodes::POP;
        return CreateInstruction(node, accessor, asValue);
    };
    WalkList(statements, replace);
    UnwrapDroppedStores(statements);
}

// A store made of a call whose result was dropped is a statement of its own:
// pop(putstatic) -> putstatic, pop(x++) -> x++.
void OuterGetStaticVisitor::UnwrapDroppedStores(PtrList<Instruction>& statements)
{
    for (unsigned int i = statements.count; i-- > 0;) {
        Instruction* statement = statements.Get(i);
        if (statement == nullptr || statement->opcode != Opcodes::POP)
            continue;
        Pop* pop = As<Pop>(statement);
        if (pop->objectref == nullptr ||
            (pop->objectref->opcode != Opcodes::PUTSTATIC && pop->objectref->opcode != Opcodes::PUTFIELD &&
             pop->objectref->opcode != Opcodes::PREINCREMENT && pop->objectref->opcode != Opcodes::POSTINCREMENT &&
             pop->objectref->opcode != Opcodes::ASSIGNMENT))
            continue;
        Instruction* put = pop->objectref;
        pop->objectref = nullptr;
        // The statement keeps its place in the method's offsets.
        put->lineNumber = pop->lineNumber;
        put->offset = pop->offset;
        statements.Set(i, put);
        Instruction::DeleteTree(pop);
    }
}

void OuterGetStaticVisitor::Visit(Instruction* node)
{
    auto replace = [this](Instruction* child, Instruction* parent) -> Instruction* {
        Accessor* accessor = GetAccessor(child);
        if (accessor == nullptr)
            return nullptr;
        return CreateInstruction(child, accessor, parent != nullptr && parent->opcode != Opcodes::POP);
    };
    WalkOperands(node, replace);
}

// --- The reconstructor ------------------------------------------------------

OuterReferenceReconstructor::OuterReferenceReconstructor(ClassAnalysis::InnerClassMap* innerClasses,
                                                         ClassFile* classFile)
    : classFile(classFile), outerThisParameterVisitor{Opcodes::ALOAD, 1, AddOuterThisFieldref(classFile), &classFile->constants},
      replaceMultipleOuterReferenceVisitor(classFile), replaceOuterAccessorVisitor(classFile),
      outerGetStaticVisitor(innerClasses, &classFile->constants),
      outerPutStaticVisitor(innerClasses, &classFile->constants),
      outerGetFieldVisitor(innerClasses, &classFile->constants),
      outerPutFieldVisitor(innerClasses, &classFile->constants),
      outerInvokeMethodVisitor(innerClasses, &classFile->constants),
      outerFieldOperationVisitor(innerClasses, &classFile->constants)
{
}

unsigned int OuterReferenceReconstructor::AddOuterThisFieldref(ClassFile* classFile)
{
    if (classFile->outerClass == nullptr)
        return 0;
    ConstantPool& pool = classFile->constants;
    const wxString& signature = classFile->outerClass->signature;
    wxString internalName = TypeSignatureUtil::GetInternalName(signature);
    unsigned int classIndex = pool.AddConstantClass(pool.AddConstantUtf8(internalName));
    unsigned int thisIndex = pool.thisIndex != 0 ? pool.thisIndex : pool.AddConstantUtf8(wxT("this"));
    unsigned int nameAndType = pool.AddConstantNameAndType(thisIndex, pool.AddConstantUtf8(signature));
    return pool.AddConstantFieldref(classIndex, nameAndType);
}

// Whether one of the accessor visitors may replace a node of the list: one
// of them answers an accessor for a node, or asking fails (the visitors then
// run and fail as they would have). Asks about every node the visitors would
// look at, and more (structured statements are entered too); a node the
// visitors would not replace (every node that is not an invokestatic of a
// registered accessor) makes them only walk the list.
bool OuterReferenceReconstructor::MayReplaceAccessorCalls(PtrList<Instruction>& statements)
{
    OuterGetStaticVisitor* visitors[] = {&outerGetFieldVisitor, &outerPutFieldVisitor, &outerGetStaticVisitor,
                                         &outerPutStaticVisitor, &outerInvokeMethodVisitor,
                                         &outerFieldOperationVisitor};
    try {
        for (unsigned int i = statements.count; i-- > 0;) {
            TreeWalk walk(statements.Get(i));
            TreeWalk::Entry entry;
            while (walk.Pop(entry)) {
                Instruction* node = *entry.slot;
                if (node == nullptr)
                    continue;
                if (node->opcode == Opcodes::INVOKESTATIC) {
                    for (OuterGetStaticVisitor* visitor : visitors) {
                        if (visitor->GetAccessor(node) != nullptr)
                            return true;
                    }
                }
                walk.PushChildren(entry);
            }
        }
    } catch (Exception* e) {
        delete e;
        return true;
    } catch (...) {
        return true;
    }
    return false;
}

void OuterReferenceReconstructor::Reconstruct(Method* method, PtrList<Instruction>& statements)
{
    if (classFile->outerThisField != nullptr) {
        if (method->nameIndex == classFile->constants.initIndex) {
            outerThisParameterVisitor.index = method->enclosingInstanceSlot;
            outerThisParameterVisitor.VisitList(statements);
        }
        replaceMultipleOuterReferenceVisitor.VisitList(statements);
        replaceOuterAccessorVisitor.VisitList(statements);
    }
    // Most methods call no accessor: one look over the list then stands for
    // the six walks, which would each replace nothing (the dropped stores
    // are unwrapped all the same).
    if (!MayReplaceAccessorCalls(statements)) {
        outerGetFieldVisitor.UnwrapDroppedStores(statements);
        return;
    }
    outerGetFieldVisitor.VisitList(statements);
    outerPutFieldVisitor.VisitList(statements);
    outerGetStaticVisitor.VisitList(statements);
    outerPutStaticVisitor.VisitList(statements);
    outerInvokeMethodVisitor.VisitList(statements);
    outerFieldOperationVisitor.VisitList(statements);
}
