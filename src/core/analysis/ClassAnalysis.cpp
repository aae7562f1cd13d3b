#include "core/analysis/ClassAnalysis.h"

#include <memory>

#include "core/analysis/LocalVariableInference.h"
#include "core/analysis/MemberCaptures.h"
#include "core/analysis/OuterReferenceReconstructor.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/analysis/VariableNameGenerator.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/InstructionBuilder.h"
#include "core/structuring/Structuring.h"
#include "core/util/Exception.h"

namespace {

void PreAnalyzeClass(ClassFile* classFile);
void CompleteClass(ReferenceMap* references, ClassAnalysis::InnerClassMap* innerClasses, ClassFile* classFile);
void AnalyzeMethods(ReferenceMap* references, ClassAnalysis::InnerClassMap* innerClasses, ClassFile* classFile);
void HideAssertionsDisabledField(ClassFile* classFile);

bool IsSyntheticOrBridge(const Method* method)
{
    return (method->accessFlags & (Base::ACC_SYNTHETIC | Base::ACC_BRIDGE)) != 0;
}

bool HasCode(const Method* method)
{
    return method->code != nullptr;
}

bool StartsWith(const wxString& text, const wxChar* prefix)
{
    return text.StartsWith(prefix);
}

// The compound accessor of a boolean field that the method was registered
// as, or null.
FieldOperationAccessor* BooleanOperandAccessor(ClassFile* classFile, Method* method)
{
    const ConstantPool& constants = classFile->constants;
    StringToValueMap<StringToPtrMap<Accessor>*>::Entry* byName =
        classFile->accessors.Find(constants.GetConstantUtf8(method->nameIndex));
    if (byName == nullptr || byName->value == nullptr)
        return nullptr;
    StringToValueMap<Accessor*>::Entry* byDescriptor =
        byName->value->Find(constants.GetConstantUtf8(method->descriptorIndex));
    if (byDescriptor == nullptr || byDescriptor->value == nullptr ||
        byDescriptor->value->type != Accessor::FIELD_OPERATION)
        return nullptr;
    FieldOperationAccessor* operation = static_cast<FieldOperationAccessor*>(byDescriptor->value);
    return operation->booleanOperand ? operation : nullptr;
}

// A boolean field's compound accessor stays a method, analysed like any
// other, until the whole tree is analysed; it is hidden then when every call
// of it was rewritten as the compound assignment.
void HideRewrittenBooleanAccessors(ClassFile* top)
{
    List<ClassFile*> pending(10);
    pending.Add(top);
    while (pending.count > 0) {
        ClassFile* classFile = pending.Remove(pending.count - 1);
        if (classFile == nullptr || (classFile->accessFlags & Base::ACC_SYNTHETIC) != 0)
            continue;
        PtrArray<Method>& methods = classFile->methods;
        for (unsigned int i = 0; i < methods.size; i++) {
            Method* method = methods.items[i];
            if (method == nullptr || (method->accessFlags & Base::ACC_STATIC) == 0 ||
                !ClassAnalysis::IsAccessorMethodName(classFile, method))
                continue;
            FieldOperationAccessor* accessor = BooleanOperandAccessor(classFile, method);
            if (accessor != nullptr && accessor->keptCalls == 0)
                method->accessFlags |= Base::ACC_SYNTHETIC;
        }
        PtrList<ClassFile>& nested = classFile->innerClassFiles;
        for (unsigned int i = nested.count; i-- > 0;)
            pending.Add(nested.items[i]);
    }
}

// Builds the statements of a method with code and runs the one pre-analysis
// step that fits it; returns the new outer-this candidate.
unsigned int PreAnalyzeMethod(ClassFile* classFile, Method* method, VariableNameGenerator* generator,
                              unsigned int candidate)
{
    if (!HasCode(method)) {
        if (!IsSyntheticOrBridge(method))
            LocalVariableInference::AnalyzeLocalVariables(classFile, method, generator, nullptr, nullptr);
        return candidate;
    }

    // The all-instructions list does not own its nodes; the nodes the builder
    // left in no statement are owned by `unattached`, which must outlive
    // every use of the list.
    List<Instruction*> allInstructions(10);
    PtrList<Instruction> unattached;
    InstructionBuilder::BuildInstructions(classFile, method, allInstructions, unattached);
    // A method whose build failed keeps its partial statements for nothing:
    // it is written as a listing, so no later step looks at it.
    if (method->containsError)
        return candidate;

    unsigned short access = method->accessFlags;
    if ((access & 0x000F) == Base::ACC_STATIC && ClassAnalysis::IsAccessorMethodName(classFile, method)) {
        if (ClassAnalysis::RecognizeGetStaticAccessor(classFile, method) ||
            ClassAnalysis::RecognizePutStaticAccessor(classFile, method) ||
            ClassAnalysis::RecognizeGetFieldAccessor(classFile, method) ||
            ClassAnalysis::RecognizePutFieldAccessor(classFile, method) ||
            ClassAnalysis::RecognizeInvokeMethodAccessor(classFile, method) ||
            ClassAnalysis::RecognizeFieldOperationAccessor(classFile, method)) {
            if (BooleanOperandAccessor(classFile, method) == nullptr) {
                method->accessFlags |= Base::ACC_SYNTHETIC;
                return candidate;
            }
        }
        // No accessor shape (one with a conversion, say), or one whose calls
        // may stay (a boolean field's compound accessor): the calls left to
        // it must compile, so it is analysed and written like any method.
        method->accessFlags &= static_cast<unsigned short>(~Base::ACC_SYNTHETIC);
        access = method->accessFlags;
    }
    if (IsSyntheticOrBridge(method)) {
        if ((access & 0x100F) == (Base::ACC_SYNTHETIC | Base::ACC_STATIC) &&
            ClassAnalysis::IsSwitchTableMethod(classFile, method))
            ClassAnalysis::ReadSwitchTableMethod(classFile, method);
        return candidate;
    }
    LocalVariableInference::AnalyzeLocalVariables(classFile, method, generator, &method->statements,
                                                  &allInstructions);
    return ClassAnalysis::FindOuterThisFieldref(classFile, method, method->statements, candidate);
}

// Whether the pool names String.indexOf or lastIndexOf: the only calls whose
// int constant arguments are retyped as chars. A Utf8 entry never changes its
// text, and the pool's text index holds every entry.
bool NamesIndexOf(const ConstantPool& constants)
{
    return constants.utf8Indexes.Find(wxT("indexOf")) != nullptr ||
           constants.utf8Indexes.Find(wxT("lastIndexOf")) != nullptr;
}

// The rewrite passes and the structuring of one method, in their order.
void AnalyzeMethod(ReferenceMap* references, ClassFile* classFile, Method* method,
                   OuterReferenceReconstructor* reconstructor)
{
    PtrList<Instruction>& statements = method->statements;
    ConstantPool* constants = &classFile->constants;
    if (reconstructor != nullptr)
        reconstructor->Reconstruct(method, statements);
    ClassAnalysis::ReconstructInvokeNewExpressions(classFile, method, statements);
    ClassAnalysis::ReconstructInvokeNewStatements(classFile, method, statements);
    ClassAnalysis::ReconstructQualifiedCreations(classFile, statements);
    ClassAnalysis::ReconstructPreIncrements(statements);
    ClassAnalysis::ReconstructPostIncrements(statements);
    ClassAnalysis::ReconstructNarrowPostIncrements(method, statements);
    ClassAnalysis::ReconstructDotClassCachedFirst(references, classFile, statements);
    ClassAnalysis::ReconstructDotClassCallFirst(references, classFile, statements);
    for (unsigned int i = 0; i < statements.count; i++)
        ClassAnalysis::ReconstructStringConcatenation(constants, &method->localVariables, statements.Get(i));
    ClassAnalysis::RemovePopsOfLoads(statements);
    ClassAnalysis::ReplaceComparisonResultTests(method, statements);
    if (NamesIndexOf(*constants)) {
        for (unsigned int i = statements.count; i-- > 0;)
            ClassAnalysis::RetypeIndexOfCharArguments(constants, statements.Get(i));
    }
    ClassAnalysis::RemoveDupStoreOfThis(statements);
    ClassAnalysis::ReconstructAssignmentExpressions(statements);
    for (unsigned int i = statements.count; i-- > 0;)
        ClassAnalysis::AddCastsToConstantArguments(constants, statements.Get(i));
    Structuring::StructureMethod(references, classFile, method, statements);
    ClassAnalysis::DeclareRemainingDupStores(constants, &method->localVariables, method->code->size, statements);
    if (!method->containsError) {
        ClassAnalysis::RetypeBooleanValues(classFile, method, statements);
        ClassAnalysis::AddOverloadCasts(classFile, method, statements);
        ClassAnalysis::AddGenericCasts(classFile, method, statements);
        ClassAnalysis::DeclareLocalClasses(classFile, method, statements);
    }
    ClassAnalysis::CheckLocalClassCreations(classFile, method, statements);
}

// Methods whose body the second pass rewrites: neither synthetic nor a
// bridge, with code, and not failed before.
bool IsAnalyzed(const Method* method)
{
    return !IsSyntheticOrBridge(method) && HasCode(method) && !method->containsError;
}

} // namespace

// ---- Stages ----

// Both passes over a class and its inner classes. Every class of the tree is
// pre-analysed before any second pass starts: an inner class rewrites its
// calls to the accessors that its siblings (declared later, say) register in
// their first pass.
void ClassAnalysis::AnalyzeClass(ReferenceMap* references, InnerClassMap* innerClasses, ClassFile* classFile)
{
    PreAnalyzeClass(classFile);
    CompleteClass(references, innerClasses, classFile);
}

namespace {

// First pass, each class before its inner classes; a synthetic class only
// gives its switch maps to its outer class, and its inner classes are not
// visited.
void PreAnalyzeClass(ClassFile* classFile)
{
    if (classFile->accessFlags & Base::ACC_SYNTHETIC) {
        ClassAnalysis::AnalyzeSwitchMapClass(classFile);
        return;
    }
    ClassAnalysis::PreAnalyzeMethods(classFile);
    PtrList<ClassFile>& inner = classFile->innerClassFiles;
    for (unsigned int i = 0; i < inner.count; i++)
        PreAnalyzeClass(inner.Get(i));
}

// Second pass: the inner classes, each completely, then the class's own
// field renaming, methods, assertions field and enum constants.
void CompleteClassTree(ReferenceMap* references, ClassAnalysis::InnerClassMap* innerClasses,
                       const ClassAnalysis::InnerClassMap& requestClasses, ClassFile* classFile)
{
    if (classFile->accessFlags & Base::ACC_SYNTHETIC)
        return;
    PtrList<ClassFile>& inner = classFile->innerClassFiles;
    for (unsigned int i = 0; i < inner.count; i++)
        CompleteClassTree(references, innerClasses, requestClasses, inner.Get(i));
    ClassAnalysis::RenameDuplicateFields(classFile);
    ClassAnalysis::RenameDuplicateFieldReferences(classFile, requestClasses);
    AnalyzeMethods(references, innerClasses, classFile);
    HideAssertionsDisabledField(classFile);
    if (classFile->accessFlags & Base::ACC_ENUM)
        ClassAnalysis::CollectEnumValues(classFile);
}

// Every class below this one has the same top-level class, and so the same
// request classes: they are collected once for the whole tree.
void CompleteClass(ReferenceMap* references, ClassAnalysis::InnerClassMap* innerClasses, ClassFile* classFile)
{
    ClassAnalysis::InnerClassMap requestClasses(1);
    ClassAnalysis::CollectRequestClasses(classFile, requestClasses);
    CompleteClassTree(references, innerClasses, requestClasses, classFile);
    // Creations in any class of the tree decide what a member class's
    // constructors hide: only once every class is analysed.
    MemberCaptures::HideCapturedParameters(classFile);
    MemberCaptures::NameAnonymousCapturedParameters(classFile);
    HideRewrittenBooleanAccessors(classFile);
}

} // namespace

void ClassAnalysis::RegisterInnerClasses(InnerClassMap* innerClasses, ClassFile* classFile)
{
    // Depth first, each class before its own inner classes; the reader
    // bounds how deep inner classes nest, and a work list keeps the walk
    // off the stack whatever that bound is.
    List<ClassFile*> pending(10);
    PtrList<ClassFile>& top = classFile->innerClassFiles;
    for (unsigned int i = top.count; i-- > 0;)
        pending.Add(top.items[i]);
    while (pending.count > 0) {
        ClassFile* inner = pending.Remove(pending.count - 1);
        if (inner == nullptr)
            continue;
        innerClasses->Put(inner->thisClassName, inner);
        PtrList<ClassFile>& nested = inner->innerClassFiles;
        for (unsigned int i = nested.count; i-- > 0;)
            pending.Add(nested.items[i]);
    }
}

void ClassAnalysis::PreAnalyzeMethods(ClassFile* classFile)
{
    CacheMethodReferenceSignatures(classFile);
    std::unique_ptr<VariableNameGenerator> generator(new DefaultVariableNameGenerator(classFile));
    unsigned int candidate = 0;
    PtrArray<Method>& methods = classFile->methods;
    for (unsigned int i = 0; i < methods.size; i++) {
        Method* method = methods.items[i];
        if (method == nullptr)
            continue;
        try {
            candidate = PreAnalyzeMethod(classFile, method, generator.get(), candidate);
        } catch (Exception* e) {
            // The method fails alone; the candidate keeps its earlier value.
            delete e;
            method->containsError = 1;
        }
    }
    if (candidate != 0)
        HideOuterThisField(classFile, candidate);
}

namespace {

void AnalyzeMethods(ReferenceMap* references, ClassAnalysis::InnerClassMap* innerClasses, ClassFile* classFile)
{
    std::unique_ptr<OuterReferenceReconstructor> reconstructor;
    if (innerClasses != nullptr)
        reconstructor.reset(new OuterReferenceReconstructor(innerClasses, classFile));

    PtrArray<Method>& methods = classFile->methods;
    for (unsigned int i = 0; i < methods.size; i++) {
        Method* method = methods.items[i];
        if (method == nullptr || !IsAnalyzed(method))
            continue;
        try {
            AnalyzeMethod(references, classFile, method, reconstructor.get());
        } catch (Exception* e) {
            delete e;
            method->containsError = 1;
        }
    }

    ClassAnalysis::ReconstructStaticFieldValues(classFile);
    ClassAnalysis::ReconstructInstanceFieldValues(classFile);

    for (unsigned int i = 0; i < methods.size; i++) {
        Method* method = methods.items[i];
        if (method == nullptr || !IsAnalyzed(method))
            continue;
        ClassAnalysis::CleanUpConstructor(classFile, method);
        PtrList<Instruction>& statements = method->statements;
        if (statements.count > 1) {
            Instruction* last = statements.items[statements.count - 1];
            if (last != nullptr && last->lineNumber != 0)
                ClassAnalysis::NormalizeReturnLineNumbers(statements, last->lineNumber);
        }
        ClassAnalysis::RemoveTrailingReturn(method);
    }
}

void HideAssertionsDisabledField(ClassFile* classFile)
{
    PtrArray<Field>& fields = classFile->fields;
    for (unsigned int i = fields.size; i-- > 0;) {
        Field* field = fields.items[i];
        if (field == nullptr || (field->accessFlags & 0x101F) != (Base::ACC_STATIC | Base::ACC_FINAL))
            continue;
        if (field->valueAndMethod == nullptr)
            continue;
        if (classFile->constants.GetConstantUtf8(field->nameIndex) == wxT("$assertionsDisabled"))
            field->accessFlags |= Base::ACC_SYNTHETIC;
    }
}

} // namespace

// ---- Name tests ----

bool ClassAnalysis::IsAccessorMethodName(ClassFile* classFile, Method* method)
{
    const wxString& name = classFile->constants.GetConstantUtf8(method->nameIndex);
    if (!StartsWith(name, wxT("access$")))
        return false;
    for (size_t i = 7; i < name.length(); i++) {
        wxUniChar c = name[i];
        if (c < wxT('0') || c > wxT('9'))
            return false;
    }
    return true;
}

bool ClassAnalysis::IsSwitchTableMethod(ClassFile* classFile, Method* method)
{
    ConstantPool& constants = classFile->constants;
    return StartsWith(constants.GetConstantUtf8(method->nameIndex), wxT("$SWITCH_TABLE$")) &&
           constants.GetConstantUtf8(method->descriptorIndex) == wxT("()[I");
}

// ---- Method reference signatures ----

// Every method reference keeps its own copy of its parameter and returned
// types, and thousands of references may share one long descriptor: a small
// crafted file could ask for gigabytes. Real classes cache a few hundred
// thousand characters at most; past these totals the class is refused.
static const unsigned long long MAX_CACHED_SIGNATURE_CHARACTERS = 8ull * 1024 * 1024;
static const unsigned long long MAX_CACHED_PARAMETERS = 1024ull * 1024;

void ClassAnalysis::CacheMethodReferenceSignatures(ClassFile* classFile)
{
    ConstantPool& constants = classFile->constants;
    unsigned long long characters = 0;
    unsigned long long parameters = 0;
    for (unsigned int i = constants.constants.count; i-- > 1;) {
        unsigned char tag = constants.GetTag(i);
        if (tag != Constant::TAG_METHODREF && tag != Constant::TAG_INTERFACE_METHODREF)
            continue;
        ConstantMethodref* reference = constants.GetConstantMethodref(i);
        ConstantNameAndType* nameAndType = constants.GetConstantNameAndType(reference->nameAndTypeIndex);
        const wxString& descriptor = constants.GetConstantUtf8(nameAndType->descriptorIndex);
        characters += descriptor.length();
        if (characters > MAX_CACHED_SIGNATURE_CHARACTERS)
            throw new DeserializationException(wxT("Method references too large"));
        TypeSignatureUtil::GetParameterSignatures(&reference->parameterSignatures, descriptor);
        parameters += reference->parameterSignatures.GetCount();
        if (parameters > MAX_CACHED_PARAMETERS)
            throw new DeserializationException(wxT("Method references too large"));
        reference->returnedSignature = TypeSignatureUtil::GetReturnedSignature(descriptor);
    }
}
