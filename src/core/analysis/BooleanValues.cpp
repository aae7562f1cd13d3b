// Int constants that stand for booleans in the structured statements.
//   ireturn (c ? (d ? 1 : 0) : e)     in a boolean method  ->  return c ? d : e;
//   istore z (c ? 1 : x > 0)          with z boolean       ->  z = c ? true : x > 0;
//   "" + (c ? x > 0 : 0)                                   ->  "" + (c ? x > 0 : false)
//   Cell.access$076(c, x > 1 ? 1 : 0)  (javac's |= accessor of a boolean field)
//                                                          ->  c.flag |= x > 1
//   z[i] = (c ? 1 : 0) ^ (x == y ? 1 : 0)                  ->  z[i] = c ^ x == y
//   (b[i] ? 0 : 1) ^ last  with last boolean               ->  !b[i] ^ last
//   ((x < 0 ? 1 : 0) ^ (y < 0 ? 1 : 0)) == z[i]            ->  (x < 0 ^ y < 0) == z[i]
// The local-variable inference types the constants it can reach before the
// conditional expressions exist; the nested ones are typed here.
#include "core/analysis/ClassAnalysis.h"

#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Comparison.h"
#include "core/instruction/ConditionalBranchInstruction.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/Priority.h"
#include "core/instruction/SignatureRules.h"
#include "core/structuring/Structuring.h"
#include "core/util/StringConstants.h"

namespace {

bool IsBooleanType(const wxString& type)
{
    return type == StringConstants::SIGNATURE_Z;
}

bool IsConstantZeroOrOne(Instruction* node)
{
    if (node == nullptr || !SignatureRules::IsIntConstant(node->opcode))
        return false;
    int value = As<IConst>(node)->value;
    return value == 0 || value == 1;
}

// Whether a value of a conditional expression makes the expression a
// boolean one: a boolean that is not a bare constant.
bool IsBooleanExpression(ConstantPool* constants, LocalVariables* locals, Instruction* node)
{
    if (node == nullptr || SignatureRules::IsIntConstant(node->opcode))
        return false;
    if (node->opcode == Opcodes::TERNARYOPERATOR) {
        TernaryOperator* ternary = As<TernaryOperator>(node);
        return IsBooleanExpression(constants, locals, ternary->value1) ||
               IsBooleanExpression(constants, locals, ternary->value2);
    }
    return IsBooleanType(node->GetReturnedSignature(constants, locals));
}

// The int &, | and ^ (their node carries no type of its own: the operands
// give it).
bool IsIntLogicalOperator(Instruction* node)
{
    if (node == nullptr || node->opcode != Opcodes::BINARYOPERATOR)
        return false;
    BinaryOperatorInstruction* op = As<BinaryOperatorInstruction>(node);
    return op->signature.empty() &&
           (op->operator_ == wxT("&") || op->operator_ == wxT("|") || op->operator_ == wxT("^"));
}

// Whether the value is certainly 0 or 1 standing for a boolean: a constant
// 0 or 1, a boolean-typed value, or a conditional expression or an int &, |
// or ^ of such values.
bool IsCertainlyBoolean(ConstantPool* constants, LocalVariables* locals, Instruction* node, unsigned int depth)
{
    if (node == nullptr)
        return false;
    if (SignatureRules::IsIntConstant(node->opcode))
        return IsConstantZeroOrOne(node);
    if (node->opcode == Opcodes::TERNARYOPERATOR) {
        depth = DepthLimit::Enter(depth, DepthLimit::MAX_EXPRESSION_DEPTH);
        TernaryOperator* ternary = As<TernaryOperator>(node);
        return IsCertainlyBoolean(constants, locals, ternary->value1, depth) &&
               IsCertainlyBoolean(constants, locals, ternary->value2, depth);
    }
    if (IsIntLogicalOperator(node)) {
        depth = DepthLimit::Enter(depth, DepthLimit::MAX_EXPRESSION_DEPTH);
        BinaryOperatorInstruction* op = As<BinaryOperatorInstruction>(node);
        return IsCertainlyBoolean(constants, locals, op->value1, depth) &&
               IsCertainlyBoolean(constants, locals, op->value2, depth);
    }
    return IsBooleanType(node->GetReturnedSignature(constants, locals));
}

// Whether some leaf of a tree of int &, | and ^ is a boolean that is not a
// constant nor a conditional expression of constants: then the operator is
// a boolean one (the operators take two booleans or two integers, never one
// of each).
bool HasBooleanLeaf(ConstantPool* constants, LocalVariables* locals, Instruction* node, unsigned int depth)
{
    if (node == nullptr)
        return false;
    if (IsIntLogicalOperator(node)) {
        depth = DepthLimit::Enter(depth, DepthLimit::MAX_EXPRESSION_DEPTH);
        BinaryOperatorInstruction* op = As<BinaryOperatorInstruction>(node);
        return HasBooleanLeaf(constants, locals, op->value1, depth) ||
               HasBooleanLeaf(constants, locals, op->value2, depth);
    }
    return IsBooleanExpression(constants, locals, node);
}

// Makes the value in `slot` a boolean: a 0 or 1 constant becomes false or
// true; a conditional expression gets boolean values, and one of the
// constants true and false becomes its test (or the negated test); an int
// &, | or ^ whose operands are all certainly 0 or 1 gets boolean operands
// (c ? 1 : 0) ^ (d ? 1 : 0) -> c ^ d.
void MakeBoolean(ConstantPool* constants, LocalVariables* locals, Instruction** slot, unsigned int depth)
{
    Instruction* node = *slot;
    if (node == nullptr)
        return;
    if (IsConstantZeroOrOne(node)) {
        As<IConst>(node)->signature = StringConstants::SIGNATURE_Z;
        return;
    }
    if (IsIntLogicalOperator(node)) {
        if (!IsCertainlyBoolean(constants, locals, node, depth))
            return;
        depth = DepthLimit::Enter(depth, DepthLimit::MAX_EXPRESSION_DEPTH);
        BinaryOperatorInstruction* op = As<BinaryOperatorInstruction>(node);
        MakeBoolean(constants, locals, &op->value1, depth);
        MakeBoolean(constants, locals, &op->value2, depth);
        return;
    }
    if (node->opcode != Opcodes::TERNARYOPERATOR)
        return;
    depth = DepthLimit::Enter(depth, DepthLimit::MAX_EXPRESSION_DEPTH);
    TernaryOperator* ternary = As<TernaryOperator>(node);
    MakeBoolean(constants, locals, &ternary->value1, depth);
    MakeBoolean(constants, locals, &ternary->value2, depth);
    if (!Structuring::IsBooleanConstant(ternary->value1) || !Structuring::IsBooleanConstant(ternary->value2))
        return;
    int first = As<IConst>(ternary->value1)->value;
    int second = As<IConst>(ternary->value2)->value;
    Instruction* test = ternary->test;
    if (first == second || test == nullptr)
        return;
    // c ? true : false is c itself; c ? false : true its negation. The test
    // takes the expression's offset and line.
    if (first == 0)
        Structuring::InvertCondition(test);
    BranchInstruction* branch = As<BranchInstruction>(test);
    long long distance = branch->GetTarget() - ternary->offset;
    if (distance < -0x80000000LL || distance > 0x7fffffffLL)
        return;
    branch->branch = static_cast<int>(distance);
    test->offset = ternary->offset;
    ternary->test = nullptr;
    *slot = test;
    delete ternary;
}

// The slot of a value the node uses as a boolean, with the type the node
// expects there; null when the node expects no boolean.
Instruction** BooleanSlot(ConstantPool* constants, LocalVariables* locals, const wxString& returned,
                          Instruction* node)
{
    switch (node->opcode) {
    case Opcodes::ISTORE: {
        StoreInstruction* store = As<StoreInstruction>(node);
        wxString type = SignatureRules::OfLocalVariable(constants, locals, store->index, store->offset);
        return IsBooleanType(type) ? &store->valueref : nullptr;
    }
    case Opcodes::PUTFIELD:
        return IsBooleanType(constants->GetFieldrefDescriptor(As<PutField>(node)->index)) ? &As<PutField>(node)->valueref
                                                                                   : nullptr;
    case Opcodes::PUTSTATIC:
        return IsBooleanType(constants->GetFieldrefDescriptor(As<PutStatic>(node)->index))
                   ? &As<PutStatic>(node)->valueref
                   : nullptr;
    case Opcodes::VALUERETURN:
        return IsBooleanType(returned) ? &As<ReturnInstruction>(node)->valueref : nullptr;
    case Opcodes::ARRAYSTORE: {
        ArrayStoreInstruction* store = As<ArrayStoreInstruction>(node);
        wxString array = SignatureRules::OfChild(store->arrayref, constants, locals);
        return array == wxT("[Z") ? &store->valueref : nullptr;
    }
    case Opcodes::IF: {
        IfInstruction* test = As<IfInstruction>(node);
        if (test->value != nullptr && test->value->opcode == Opcodes::TERNARYOPERATOR &&
            IsBooleanExpression(constants, locals, test->value))
            return &test->value;
        return nullptr;
    }
    case Opcodes::ASSIGNMENT: {
        // An assignment used as a value (a[i] = b[j] = true, x = y = false),
        // whose target is a store, or a compound one (z[i] &= x > 0), whose
        // target is the read of the place: the value is a boolean where the
        // place is.
        AssignmentInstruction* assignment = As<AssignmentInstruction>(node);
        Instruction* target = assignment->value1;
        if (target == nullptr || target->opcode == Opcodes::ASSIGNMENT)
            return nullptr;
        bool read = target->opcode == Opcodes::ILOAD || target->opcode == Opcodes::LOAD ||
                    target->opcode == Opcodes::ARRAYLOAD || target->opcode == Opcodes::GETFIELD ||
                    target->opcode == Opcodes::GETSTATIC;
        bool place = read ? IsBooleanType(target->GetReturnedSignature(constants, locals))
                          : BooleanSlot(constants, locals, returned, target) != nullptr;
        return place ? &assignment->value2 : nullptr;
    }
    case Opcodes::TERNARYOPERATOR:
        return nullptr;
    default:
        return nullptr;
    }
}

// The class of the tree of `classFile` named `name`, or null.
ClassFile* FindNestMember(ClassFile* classFile, const wxString& name)
{
    ClassFile* top = classFile;
    for (unsigned int i = 0; top->outerClass != nullptr && i < 1024; i++)
        top = top->outerClass;
    List<ClassFile*> pending(10);
    pending.Add(top);
    while (pending.count > 0) {
        ClassFile* member = pending.Remove(pending.count - 1);
        if (member == nullptr)
            continue;
        if (member->thisClassName == name)
            return member;
        PtrList<ClassFile>& nested = member->innerClassFiles;
        for (unsigned int i = nested.count; i-- > 0;)
            pending.Add(nested.items[i]);
    }
    return nullptr;
}

// The boolean field's compound accessor that the node calls with the
// accessor's own arguments, or null.
FieldOperationAccessor* BooleanAccessorCalled(ClassFile* classFile, Instruction* node)
{
    if (node == nullptr || node->opcode != Opcodes::INVOKESTATIC)
        return nullptr;
    ConstantPool* constants = &classFile->constants;
    InvokeInstruction* call = As<InvokeInstruction>(node);
    ConstantMethodref* methodref = constants->GetConstantMethodref(call->index);
    ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& name = constants->GetConstantUtf8(nameAndType->nameIndex);
    if (!name.StartsWith(wxT("access$")))
        return nullptr;
    ClassFile* owner = FindNestMember(classFile, constants->GetConstantClassName(methodref->classIndex));
    if (owner == nullptr)
        return nullptr;
    StringToValueMap<StringToPtrMap<Accessor>*>::Entry* byName = owner->accessors.Find(name);
    if (byName == nullptr || byName->value == nullptr)
        return nullptr;
    StringToValueMap<Accessor*>::Entry* byDescriptor =
        byName->value->Find(constants->GetConstantUtf8(nameAndType->descriptorIndex));
    if (byDescriptor == nullptr || byDescriptor->value == nullptr ||
        byDescriptor->value->type != Accessor::FIELD_OPERATION)
        return nullptr;
    FieldOperationAccessor* accessor = static_cast<FieldOperationAccessor*>(byDescriptor->value);
    unsigned int count = accessor->isStatic ? 1 : 2;
    if (!accessor->booleanOperand || call->args.count != count ||
        methodref->parameterSignatures.GetCount() != count)
        return nullptr;
    return accessor;
}

// A call of a boolean field's compound accessor whose argument is certainly
// a boolean, as the compound assignment it performs; null (the call stays,
// and so does the accessor) for any other argument.
Instruction* RewriteBooleanAccessorCall(ClassFile* classFile, LocalVariables* locals, Instruction* node,
                                        unsigned int depth)
{
    FieldOperationAccessor* accessor = BooleanAccessorCalled(classFile, node);
    if (accessor == nullptr)
        return nullptr;
    ConstantPool* constants = &classFile->constants;
    PtrList<Instruction>& args = As<InvokeInstruction>(node)->args;
    if (!IsCertainlyBoolean(constants, locals, args.items[args.count - 1], depth)) {
        accessor->keptCalls++;
        return nullptr;
    }
    MakeBoolean(constants, locals, &args.items[args.count - 1], depth);
    unsigned int nameAndType = constants->AddConstantNameAndType(constants->AddConstantUtf8(accessor->fieldName),
                                                                 constants->AddConstantUtf8(accessor->fieldDescriptor));
    unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(accessor->className));
    unsigned int index = constants->AddConstantFieldref(classIndex, nameAndType);
    Instruction* field;
    if (accessor->isStatic)
        field = new GetStatic(Opcodes::GETSTATIC, node->offset, node->lineNumber, index);
    else
        field = new GetField(Opcodes::GETFIELD, node->offset, node->lineNumber, index, args.Remove(0));
    Instruction* value = args.Remove(0);
    return new AssignmentInstruction(Opcodes::ASSIGNMENT, node->offset, node->lineNumber, Priority::ASSIGNMENT,
                                     accessor->operatorText, field, value);
}

// Rewrites the call in `slot`, or the call a pop in `slot` drops (the
// assignment is then a statement of its own, in the pop's place).
void RewriteBooleanAccessorCallAt(ClassFile* classFile, LocalVariables* locals, Instruction** slot,
                                  unsigned int depth)
{
    Instruction* node = *slot;
    bool dropped = node != nullptr && node->opcode == Opcodes::POP;
    Instruction* call = dropped ? As<Pop>(node)->objectref : node;
    Instruction* assignment = RewriteBooleanAccessorCall(classFile, locals, call, depth);
    if (assignment == nullptr)
        return;
    Instruction::DeleteTree(call);
    if (dropped) {
        As<Pop>(node)->objectref = nullptr;
        assignment->lineNumber = node->lineNumber;
        assignment->offset = node->offset;
        Instruction::DeleteTree(node);
    }
    *slot = assignment;
}

} // namespace

// See the shapes at the top of the file: every value stored, returned or
// passed where a boolean is expected, and every conditional expression with
// a boolean value, is made boolean.
void ClassAnalysis::RetypeBooleanValues(ClassFile* classFile, Method* method, PtrList<Instruction>& statements)
{
    ConstantPool* constants = &classFile->constants;
    LocalVariables* locals = &method->localVariables;
    wxString returned = TypeSignatureUtil::GetReturnedSignature(constants->GetConstantUtf8(method->descriptorIndex));
    for (unsigned int s = 0; s < statements.count; s++) {
        RewriteBooleanAccessorCallAt(classFile, locals, &statements.items[s], 0);
        TreeWalk walk(statements.items[s]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            if (entry.parent != nullptr)
                RewriteBooleanAccessorCallAt(classFile, locals, entry.slot, entry.depth);
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            if (node->opcode == Opcodes::TERNARYOPERATOR && IsBooleanExpression(constants, locals, node)) {
                MakeBoolean(constants, locals, entry.slot, entry.depth);
                node = *entry.slot;
            } else if (IsIntLogicalOperator(node) && HasBooleanLeaf(constants, locals, node, entry.depth)) {
                MakeBoolean(constants, locals, entry.slot, entry.depth);
            } else if (node->opcode == Opcodes::IFCMP) {
                // A boolean compared for equality with 0-or-1 values: those
                // values are booleans too.
                IfCmp* compare = As<IfCmp>(node);
                if ((compare->cmp == CMP_EQ || compare->cmp == CMP_NE) &&
                    IsCertainlyBoolean(constants, locals, compare->value1, entry.depth) &&
                    IsCertainlyBoolean(constants, locals, compare->value2, entry.depth) &&
                    (HasBooleanLeaf(constants, locals, compare->value1, entry.depth) ||
                     HasBooleanLeaf(constants, locals, compare->value2, entry.depth))) {
                    MakeBoolean(constants, locals, &compare->value1, entry.depth);
                    MakeBoolean(constants, locals, &compare->value2, entry.depth);
                }
            } else if (node->opcode == Opcodes::INVOKEVIRTUAL || node->opcode == Opcodes::INVOKESPECIAL ||
                       node->opcode == Opcodes::INVOKEINTERFACE || node->opcode == Opcodes::INVOKESTATIC ||
                       node->opcode == Opcodes::INVOKENEW) {
                InvokeInstruction* invoke = As<InvokeInstruction>(node);
                wxArrayString* parameters = invoke->GetParameterSignatures(constants);
                if (parameters != nullptr && parameters->GetCount() == invoke->args.count) {
                    for (unsigned int i = 0; i < invoke->args.count; i++) {
                        if (IsBooleanType((*parameters)[i]))
                            MakeBoolean(constants, locals, &invoke->args.items[i], entry.depth);
                    }
                }
            } else {
                Instruction** slot = BooleanSlot(constants, locals, returned, node);
                if (slot != nullptr)
                    MakeBoolean(constants, locals, slot, entry.depth);
            }
            walk.PushChildren(entry);
        }
    }
}
