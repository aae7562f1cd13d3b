/*
 * Collects into a ReferenceMap the names of the classes that a class tree mentions. For each class
 * these come from its own name, its class signature or else its superclass and interfaces, its
 * annotations, and the signatures of its fields and methods. Methods also contribute throws
 * clauses, local variable types and catch types, and every class named by the instruction trees of
 * field values and method statements is collected too. CollectReferences runs the per-class
 * collection over the class and all its inner classes. ResolveImportConflicts, run on a filled
 * map, removes names whose simple or outermost name collides with a same-package class, with
 * another outermost class or with a member or local class name.
 */
#include "core/analysis/ReferenceCollection.h"

#include "core/analysis/ListedNesting.h"
#include "core/analysis/ReferenceMap.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/instruction/SignatureRules.h"
#include "core/classfile/Annotation.h"
#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/util/Exception.h"
#include "core/util/InternalNameUtil.h"
#include "core/util/StringToValueMap.h"

namespace {

// The tag of the entry at the index, 0 for an empty slot; an index past the
// end of the pool throws OutOfBoundException.
unsigned char CheckedTag(ConstantPool* pool, unsigned int index)
{
    // The bound check runs before GetTag, so a bad index surfaces as an exception rather than a
    // read past the pool.
    if (index >= pool->constants.count)
        ThrowIndexOutOfBounds();
    return pool->GetTag(index);
}

// Adds the name of the Class constant at the index: the empty name for index
// 0, nothing for an empty slot or another kind of entry.
void AddClassConstantName(ReferenceMap* references, ConstantPool* pool, unsigned int index)
{
    // Index 0 still adds an entry: the empty name.
    if (index == 0) {
        references->Add(wxString());
        return;
    }
    // Any other tag, and an empty slot (tag 0), adds nothing.
    if (CheckedTag(pool, index) == Constant::TAG_CLASS)
        references->Add(pool->GetConstantClassName(index));
}

// The names by which the member and local classes of a class tree are
// written inside it (digits that number a local class dropped; anonymous
// classes have none).
void CollectMemberClassNames(ClassFile* classFile, StringToValueMap<bool>& names)
{
    // Iterative depth-first walk over the nested classes. Pushing the inner classes last-to-first
    // makes them pop in their listed order.
    List<ClassFile*> pending(8);
    pending.Add(classFile);
    while (pending.count > 0) {
        ClassFile* current = pending.items[--pending.count];
        for (unsigned int i = current->innerClassFiles.count; i-- > 0;) {
            ClassFile* inner = current->innerClassFiles.items[i];
            if (inner == nullptr)
                continue;
            wxString simpleName = inner->GetSimpleClassName();
            size_t start = 0;
            // Leading digits are stripped: a local class whose simple name is "1Helper" is entered
            // as "Helper". A name made only of digits, such as "1", leaves nothing and is not
            // entered, but its inner classes are still walked.
            while (start < simpleName.length() && simpleName[start] >= wxT('0') && simpleName[start] <= wxT('9'))
                start++;
            if (start < simpleName.length())
                names.Put(simpleName.Mid(start), true);
            pending.Add(inner);
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Instruction walk

void ReferenceCollectingVisitor::AddClassName(const wxString& name)
{
    // A non-array name, including the empty one, goes in as is. For an array such as
    // "[[Ljava/lang/String;", the dimensions are stripped and the object element's internal name
    // is added. A primitive array such as "[I" adds nothing.
    if (name.empty() || name[0] != wxT('[')) {
        references->Add(name);
        return;
    }
    wxString element = TypeSignatureUtil::StripArrayDimensions(name);
    if (!element.empty() && element[0] == wxT('L'))
        references->Add(TypeSignatureUtil::GetInternalName(element));
}

void ReferenceCollectingVisitor::AddClassConstant(unsigned int index)
{
    // The index is range-checked by CheckedTag. Non-Class entries, such as a String or numeric
    // constant, add nothing.
    if (CheckedTag(pool, index) == Constant::TAG_CLASS)
        AddClassName(pool->GetConstantClassName(index));
}

void ReferenceCollectingVisitor::AddClassNameOf(unsigned int classIndex)
{
    // Index 0 records the empty name instead of reading pool slot 0.
    if (classIndex == 0) {
        AddClassName(wxString());
        return;
    }
    AddClassConstant(classIndex);
}

void ReferenceCollectingVisitor::AddOwner(unsigned int index)
{
    // The owning class of a field or method reference is added. Any other tag at the index adds
    // nothing.
    switch (CheckedTag(pool, index)) {
    case Constant::TAG_FIELDREF:
        AddClassNameOf(pool->GetConstantFieldref(index)->classIndex);
        break;
    case Constant::TAG_METHODREF:
    case Constant::TAG_INTERFACE_METHODREF:
        AddClassNameOf(pool->GetConstantMethodref(index)->classIndex);
        break;
    default:
        break;
    }
}

void ReferenceCollectingVisitor::Visit(Instruction* node)
{
    // Traverses the tree from an explicit stack through TreeWalk, and only the nodes for which
    // AddNodeReferences returns true have their children pushed.
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr)
            continue;
        unsigned short opcode = current->opcode;
        if (!AddNodeReferences(current))
            continue;
        // Of an array store only the stored value is walked.
        auto accept = [opcode](const ChildSlot& slot) {
            // For AASTORE and ARRAYSTORE, only the child in the ROLE_VALUEREF slot is pushed, so
            // the array and index operands are skipped. Every other opcode accepts all child
            // slots.
            return (opcode != Opcodes::AASTORE && opcode != Opcodes::ARRAYSTORE) || slot.role == ROLE_VALUEREF;
        };
        walk.PushChildren(entry, accept, ChildSlots::TRY_CATCHES_BEFORE_FINALLY);
    }
}

// Records what the node itself names, and returns whether its children should be walked.
bool ReferenceCollectingVisitor::AddNodeReferences(Instruction* node)
{
    switch (node->opcode) {
    case Opcodes::LDC: {
        // A class literal; other constants name no class.
        AddClassConstant(As<IndexInstruction>(node)->index);
        // False prunes the LDC node's children.
        return false;
    }
    case Opcodes::GETSTATIC:
    case Opcodes::OUTERCLASSTHIS:
    case Opcodes::GETFIELD:
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKEINTERFACE:
    case Opcodes::INVOKESTATIC:
    case Opcodes::INVOKENEW:
        // The owner of the referenced member is recorded, and the operands are still walked so
        // that receivers and arguments are seen.
        AddOwner(As<IndexInstruction>(node)->index);
        return true;
    case Opcodes::NEW:
    case Opcodes::ANEWARRAY:
        // Goes through AddClassNameOf, so an index of 0 records the empty name.
        AddClassNameOf(As<IndexInstruction>(node)->index);
        return true;
    case Opcodes::CHECKCAST:
    case Opcodes::INSTANCEOF:
    case Opcodes::MULTIANEWARRAY:
        // Through AddClassConstant, an array class name is reduced to its element class.
        AddClassConstant(As<IndexInstruction>(node)->index);
        return true;
    // Array loads and increments are not entered.
    case Opcodes::ARRAYLOAD:
    case Opcodes::PREINCREMENT:
    case Opcodes::POSTINCREMENT:
        // Returning false means the operands of these nodes are never visited.
        return false;
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------
// Class tree

void ReferenceCollection::CollectReferences(ReferenceMap* references, ClassFile* classFile)
{
    // A null map or class makes this a no-op.
    if (references == nullptr || classFile == nullptr)
        return;
    // The inner class tree is walked from a work list, not by recursion.
    List<ClassFile*> pending(8);
    pending.Add(classFile);
    while (pending.count > 0) {
        ClassFile* current = pending.items[--pending.count];
        // Each class is collected before its inner classes, all into the same map.
        CollectClassReferences(references, current);
        for (unsigned int i = current->innerClassFiles.count; i-- > 0;) {
            ClassFile* inner = current->innerClassFiles.items[i];
            if (inner != nullptr)
                pending.Add(inner);
        }
    }
}

void ReferenceCollection::CollectClassReferences(ReferenceMap* references, ClassFile* classFile)
{
    ConstantPool* pool = &classFile->constants;
    references->Add(classFile->thisClassName);

    AttributeSignature* signature = AttributeLookup::GetSignature(classFile->attributes);
    // When a Signature attribute exists, it alone supplies the supertypes. The superclass and
    // interface constants are read only in its absence.
    if (signature != nullptr) {
        TypeSignatureUtil::AddClassSignatureReferences(references, pool->GetConstantUtf8(signature->signatureIndex));
    } else {
        // A superclass index of 0 (no superclass) is skipped here, so no empty name is added for
        // it.
        if (classFile->superClassIndex != 0)
            AddClassConstantName(references, pool, classFile->superClassIndex);
        for (unsigned int i = classFile->interfaces.size; i-- > 0;)
            AddClassConstantName(references, pool, classFile->interfaces.items[i]);
    }

    CollectAttributeReferences(references, pool, classFile->attributes);

    // One visitor, bound to this class's pool, serves both the fields and the methods.
    ReferenceCollectingVisitor visitor(pool, references);
    CollectFieldReferences(references, classFile, visitor);
    CollectMethodReferences(references, classFile, visitor);
}

void ReferenceCollection::CollectFieldReferences(ReferenceMap* references, ClassFile* classFile,
                                                 ReferenceCollectingVisitor& visitor)
{
    ConstantPool* pool = &classFile->constants;
    for (unsigned int i = classFile->fields.size; i-- > 0;) {
        Field* field = classFile->fields.items[i];
        // Synthetic fields are skipped entirely: their annotations, type and initial value.
        if (field == nullptr || (field->accessFlags & Base::ACC_SYNTHETIC) != 0)
            continue;
        CollectAttributeReferences(references, pool, field->attributes);
        AttributeSignature* signature = AttributeLookup::GetSignature(field->attributes);
        // The generic signature is preferred, and the raw descriptor is used only without one.
        unsigned int signatureIndex = signature != nullptr ? signature->signatureIndex : field->descriptorIndex;
        TypeSignatureUtil::AddSignatureReferences(references, pool->GetConstantUtf8(signatureIndex));
        // The field's value expression is walked like a statement.
        if (field->valueAndMethod != nullptr)
            visitor.Visit(field->valueAndMethod->value);
    }
}

void ReferenceCollection::CollectMethodReferences(ReferenceMap* references, ClassFile* classFile,
                                                  ReferenceCollectingVisitor& visitor)
{
    ConstantPool* pool = &classFile->constants;
    for (unsigned int i = classFile->methods.size; i-- > 0;) {
        Method* method = classFile->methods.items[i];
        // Synthetic or bridge methods, and methods marked containsError, contribute nothing, not
        // even their signatures.
        if (method == nullptr || (method->accessFlags & (Base::ACC_SYNTHETIC | Base::ACC_BRIDGE)) != 0 ||
            method->containsError != 0)
            continue;
        CollectAttributeReferences(references, pool, method->attributes);

        AttributeSignature* signature = AttributeLookup::GetSignature(method->attributes);
        unsigned int signatureIndex = signature != nullptr ? signature->signatureIndex : method->descriptorIndex;
        TypeSignatureUtil::AddMethodSignatureReferences(references, pool->GetConstantUtf8(signatureIndex));

        // The throws list is read, with each entry resolved as a Class constant.
        if (method->exceptionIndexes != nullptr) {
            for (unsigned int j = method->exceptionIndexes->size; j-- > 0;)
                AddClassConstantName(references, pool, method->exceptionIndexes->items[j]);
        }
        CollectLocalVariableReferences(references, pool, method->localVariables);
        if (method->codeExceptions != nullptr)
            CollectCatchTypeReferences(references, pool, *method->codeExceptions);
        // Statements are walked in order, each from its root.
        for (unsigned int j = 0; j < method->statements.count; j++)
            visitor.Visit(method->statements.items[j]);
    }
}

void ReferenceCollection::CollectLocalVariableReferences(ReferenceMap* references, ConstantPool* pool,
                                                         LocalVariables& localVariables)
{
    for (unsigned int i = localVariables.entries.count; i-- > 0;) {
        LocalVariable* variable = localVariables.entries.items[i];
        // A pending (negative) type names no class.
        if (variable == nullptr || variable->signatureIndex <= 0)
            continue;
        TypeSignatureUtil::AddSignatureReferences(
            references, pool->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex)));
        // A local may have both a descriptor and a generic form, and each adds its own references.
        wxString generic = SignatureRules::GenericOfLocalVariable(pool, variable);
        if (!generic.empty())
            TypeSignatureUtil::AddSignatureReferences(references, generic);
    }
}

void ReferenceCollection::CollectCatchTypeReferences(ReferenceMap* references, ConstantPool* pool,
                                                     const PtrArray<CodeException>& codeExceptions)
{
    for (unsigned int i = codeExceptions.size; i-- > 0;) {
        CodeException* codeException = codeExceptions.items[i];
        // Catch type 0 is a finally handler.
        if (codeException != nullptr && codeException->catchType != 0)
            AddClassConstantName(references, pool, codeException->catchType);
    }
}

// ---------------------------------------------------------------------------
// Annotations

void ReferenceCollection::CollectAttributeReferences(ReferenceMap* references, ConstantPool* pool,
                                                     const PtrArray<Attribute>& attributes)
{
    for (unsigned int i = attributes.size; i-- > 0;) {
        Attribute* attribute = attributes.items[i];
        if (attribute == nullptr)
            continue;
        const PtrArray<Annotation>* annotations = nullptr;
        // Visible and invisible annotations are treated alike. Parameter annotations are handled
        // inside the switch and leave `annotations` null, so the loop below skips them.
        switch (attribute->tag) {
        case Attribute::ATTRIBUTE_RUNTIME_VISIBLE_ANNOTATIONS:
            annotations = &static_cast<AttributeRuntimeVisibleAnnotations*>(attribute)->annotations;
            break;
        case Attribute::ATTRIBUTE_RUNTIME_INVISIBLE_ANNOTATIONS:
            annotations = &static_cast<AttributeRuntimeInvisibleAnnotations*>(attribute)->annotations;
            break;
        case Attribute::ATTRIBUTE_RUNTIME_VISIBLE_PARAMETER_ANNOTATIONS:
            CollectParameterAnnotationReferences(
                references, pool,
                static_cast<AttributeRuntimeVisibleParameterAnnotations*>(attribute)->parameterAnnotations);
            break;
        case Attribute::ATTRIBUTE_RUNTIME_INVISIBLE_PARAMETER_ANNOTATIONS:
            CollectParameterAnnotationReferences(
                references, pool,
                static_cast<AttributeRuntimeInvisibleParameterAnnotations*>(attribute)->parameterAnnotations);
            break;
        default:
            break;
        }
        if (annotations == nullptr)
            continue;
        for (unsigned int j = annotations->size; j-- > 0;) {
            if (annotations->items[j] != nullptr)
                CollectAnnotationReferences(references, pool, annotations->items[j]);
        }
    }
}

void ReferenceCollection::CollectParameterAnnotationReferences(ReferenceMap* references, ConstantPool* pool,
                                                               const PtrArray<ParameterAnnotations>& parameters)
{
    for (unsigned int i = parameters.size; i-- > 0;) {
        ParameterAnnotations* parameter = parameters.items[i];
        if (parameter == nullptr)
            continue;
        for (unsigned int j = parameter->annotations.size; j-- > 0;) {
            if (parameter->annotations.items[j] != nullptr)
                CollectAnnotationReferences(references, pool, parameter->annotations.items[j]);
        }
    }
}

void ReferenceCollection::CollectAnnotationReferences(ReferenceMap* references, ConstantPool* pool,
                                                      Annotation* annotation)
{
    // Public entry points start nesting at depth 0.
    CollectAnnotationReferences(references, pool, annotation, 0);
}

void ReferenceCollection::CollectElementValueReferences(ReferenceMap* references, ConstantPool* pool,
                                                        ElementValue* elementValue)
{
    CollectElementValueReferences(references, pool, elementValue, 0);
}

void ReferenceCollection::CollectAnnotationReferences(ReferenceMap* references, ConstantPool* pool,
                                                      Annotation* annotation, unsigned int depth)
{
    if (annotation == nullptr)
        return;
    // The annotation type is read as a field-type signature.
    TypeSignatureUtil::AddSignatureReferences(references, pool->GetConstantUtf8(annotation->typeIndex));
    for (unsigned int i = annotation->elementValuePairs.size; i-- > 0;) {
        ElementValuePair* pair = annotation->elementValuePairs.items[i];
        if (pair != nullptr)
            CollectElementValueReferences(references, pool, pair->elementValue, depth);
    }
}

void ReferenceCollection::CollectElementValueReferences(ReferenceMap* references, ConstantPool* pool,
                                                        ElementValue* elementValue, unsigned int depth)
{
    if (elementValue == nullptr)
        return;
    // The reader's bound, counted the same way, holds for hand-made models.
    if (depth > ElementValue::MAX_DEPTH)
        throw new DeserializationException(wxT("Element values nested too deeply"));
    // Constant, string and other tags name no class and add nothing.
    switch (elementValue->tag) {
    case ElementValue::EV_ENUM_CONST_VALUE:
        TypeSignatureUtil::AddSignatureReferences(
            references, pool->GetConstantUtf8(static_cast<ElementValueEnumConstValue*>(elementValue)->typeNameIndex));
        break;
    case ElementValue::EV_CLASS_INFO:
        TypeSignatureUtil::AddSignatureReferences(
            references, pool->GetConstantUtf8(static_cast<ElementValueClassInfo*>(elementValue)->classInfoIndex));
        break;
    case ElementValue::EV_ANNOTATION_VALUE:
        CollectAnnotationReferences(
            references, pool, static_cast<ElementValueAnnotationValue*>(elementValue)->annotationValue, depth + 1);
        break;
    case ElementValue::EV_ARRAY_VALUE: {
        // Inside an array only class values name a class.
        PtrArray<ElementValue>& values = static_cast<ElementValueArrayValue*>(elementValue)->values;
        for (unsigned int i = values.size; i-- > 0;) {
            ElementValue* value = values.items[i];
            if (value != nullptr && value->tag == ElementValue::EV_CLASS_INFO)
                TypeSignatureUtil::AddSignatureReferences(
                    references, pool->GetConstantUtf8(static_cast<ElementValueClassInfo*>(value)->classInfoIndex));
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Import conflicts

void ReferenceCollection::ResolveImportConflicts(ReferenceMap* references, ClassFile* classFile)
{
    if (references == nullptr || classFile == nullptr)
        return;
    const wxString& packageName = classFile->packageName;

    // The values are copied out first, so removals in the loop below do not disturb the iteration.
    Array<Reference*> values;
    references->references.GetValues(values);

    // Per simple name of an outermost class: whether more than one
    // outermost class has it. A nested class counts as its outermost class,
    // whose name is the one written first (Map of Map.Entry), and counts once
    // with that class and its other nested classes: a nested class of
    // another package is written Outer.Inner, so the outermost class is the
    // name that the source brings into scope for it.
    StringToValueMap<bool> outermostClasses(128);
    StringToValueMap<bool> shared(128);
    // Values are folded by outermost class: java/util/Map and java/util/Map$Entry both give
    // java/util/Map and count once. For java/util/List then java/awt/List, the first Put stores
    // false for "List" and the second stores true.
    for (unsigned int i = values.size; i-- > 0;) {
        wxString outermost = ListedNesting::OutermostClassName(classFile, values.items[i]->name);
        if (outermostClasses.Get(outermost) != nullptr)
            continue;
        outermostClasses.Put(outermost, true);
        wxString simpleName = InternalNameUtil::AfterLast(outermost, wxT('/'));
        // The stored value is whether this simple name was already present, so it becomes true
        // from the second distinct outermost class on.
        shared.Put(simpleName, shared.Get(simpleName) != nullptr);
    }

    StringToValueMap<bool> memberNames(128);
    CollectMemberClassNames(classFile, memberNames);

    for (unsigned int i = values.size; i-- > 0;) {
        wxString name = values.items[i]->name;
        wxString simpleName = InternalNameUtil::AfterLast(name, wxT('/'));
        // A class of the own package with the same simple name would hide this one. For a name
        // already in the own package, the candidate is the name itself, so that name is removed.
        // With package "com/a" and name "java/util/List", the entry is removed when "com/a/List"
        // is also referenced.
        wxString candidate = packageName + wxT("/") + simpleName;
        bool remove = references->references.Get(candidate) != nullptr;
        if (!remove && InternalNameUtil::PackageName(name) != packageName) {
            // The outermost class's simple name (Map of Map$Entry) is what
            // another class or a member class of the same name would hide.
            wxString outermost = InternalNameUtil::AfterLast(ListedNesting::OutermostClassName(classFile, name), wxT('/'));
            StringToValueMap_MapEntry<bool>* entry = shared.Get(outermost);
            // The name is removed when its outermost simple name is shared by two outermost
            // classes, or matches a member or local class name of this class tree.
            remove = (entry != nullptr && entry->value) || memberNames.Get(outermost) != nullptr;
        }
        if (remove)
            references->Remove(name);
    }
}
