// Class literals compiled as a cached Class.forName lookup.
#include "core/analysis/ClassAnalysis.h"

#include "core/analysis/ClassLiterals.h"
#include "core/analysis/GetStaticReplacingVisitor.h"
#include "core/analysis/ReferenceMap.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/DupLoadReplacingVisitor.h"
#include "core/instruction/Instructions.h"

namespace {

// The class itself for its own class index; else the nearest enclosing
// class of the constant's name; null when none.
ClassFile* FindClassOrOuterClass(unsigned int classIndex, ClassFile* classFile);

// Both layouts span five statements and need a sixth that uses the value.
const unsigned int PATTERN_LENGTH = 5;

const wxChar* const CACHE_DESCRIPTOR = wxT("Ljava/lang/Class;");
const wxChar* const LOOKUP_NAME = wxT("class$");

bool StartsWith(const wxString& text, const wxChar* prefix)
{
    return text.StartsWith(prefix);
}

// The cache read that opens both layouts: ifnull / ifnonnull on a getstatic.
GetStatic* CacheTest(Instruction* statement)
{
    if (statement->opcode != Opcodes::IFXNULL)
        return nullptr;
    Instruction* value = As<IfInstruction>(statement)->value;
    if (value == nullptr || value->opcode != Opcodes::GETSTATIC)
        return nullptr;
    return As<GetStatic>(value);
}

// A DupStore of `class$("...")`: its lookup call, or null.
Invokestatic* LookupCall(Instruction* statement)
{
    if (statement->opcode != Opcodes::DUPSTORE)
        return nullptr;
    Instruction* value = As<DupStore>(statement)->objectref;
    if (value == nullptr || value->opcode != Opcodes::INVOKESTATIC)
        return nullptr;
    Invokestatic* call = As<Invokestatic>(value);
    if (call->args.count != 1 || call->args.items[0] == nullptr || call->args.items[0]->opcode != Opcodes::LDC)
        return nullptr;
    return call;
}

bool IsLoadOf(Instruction* node, DupStore* store)
{
    return node != nullptr && node->opcode == Opcodes::DUPLOAD && As<DupLoad>(node)->dupStore == store;
}

// The text of the lookup's string argument; false when the constant is no
// String.
bool LookupText(ConstantPool& pool, Invokestatic* call, wxString& text)
{
    unsigned int index = As<Ldc>(call->args.items[0])->index;
    if (pool.GetTag(index) != Constant::TAG_STRING)
        return false;
    text = pool.GetConstantUtf8(pool.GetConstantString(index)->stringIndex);
    return true;
}

ConstantNameAndType* LookupNameAndType(ConstantPool& pool, Invokestatic* call, unsigned int& classIndex)
{
    ConstantMethodref* method = pool.GetConstantMethodref(call->index);
    classIndex = method->classIndex;
    return pool.GetConstantNameAndType(method->nameAndTypeIndex);
}

// Whether the Fieldref names a cache field: "Ljava/lang/Class;" named
// class$... or array$...
bool IsCacheField(ConstantPool& pool, ConstantFieldref* field)
{
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(field->nameAndTypeIndex);
    if (pool.GetConstantUtf8(nameAndType->descriptorIndex) != CACHE_DESCRIPTOR)
        return false;
    const wxString& name = pool.GetConstantUtf8(nameAndType->nameIndex);
    return StartsWith(name, wxT("class$")) || StartsWith(name, wxT("array$"));
}

// Hides the cache field and the lookup method of a class by their names.
void MarkSyntheticByName(ClassFile* owner, const wxString& fieldName, const wxString& methodName)
{
    ConstantPool& pool = owner->constants;
    for (unsigned int i = owner->fields.size; i-- > 0;) {
        Field* field = owner->fields.items[i];
        if (field != nullptr && pool.GetConstantUtf8(field->nameIndex) == fieldName) {
            field->accessFlags |= Base::ACC_SYNTHETIC;
            break;
        }
    }
    for (unsigned int i = owner->methods.size; i-- > 0;) {
        Method* method = owner->methods.items[i];
        if (method != nullptr && pool.GetConstantUtf8(method->nameIndex) == methodName) {
            method->accessFlags |= Base::ACC_SYNTHETIC;
            break;
        }
    }
}

// Hides them by the name indexes of the class's own pool.
void MarkSyntheticByIndex(ClassFile* owner, unsigned int fieldNameIndex, unsigned int methodNameIndex)
{
    for (unsigned int i = owner->fields.size; i-- > 0;) {
        Field* field = owner->fields.items[i];
        if (field != nullptr && field->nameIndex == fieldNameIndex) {
            field->accessFlags |= Base::ACC_SYNTHETIC;
            break;
        }
    }
    for (unsigned int i = owner->methods.size; i-- > 0;) {
        Method* method = owner->methods.items[i];
        if (method != nullptr && method->nameIndex == methodNameIndex) {
            method->accessFlags |= Base::ACC_SYNTHETIC;
            break;
        }
    }
}

void AddReference(ReferenceMap* references, const wxString& name)
{
    if (references != nullptr && !name.empty())
        references->Add(name);
}

// The pattern of the first layout at the window, rewritten when it matches
// whole.
void RewriteCachedFirst(ReferenceMap* references, ClassFile* classFile, BackwardWindows& window)
{
    ConstantPool& pool = classFile->constants;
    GetStatic* cache = CacheTest(window.At(0));
    if (cache == nullptr)
        return;
    long long target = As<IfInstruction>(window.At(0))->GetTarget();
    Instruction* cached = window.At(1);
    if (cached->opcode != Opcodes::TERNARYOPSTORE)
        return;
    Instruction* cachedValue = As<TernaryOpStore>(cached)->objectref;
    if (cachedValue == nullptr || cachedValue->opcode != Opcodes::GETSTATIC || As<GetStatic>(cachedValue)->index != cache->index)
        return;
    Instruction* jump = window.At(2);
    if (jump->opcode != Opcodes::GOTO || jump->offset >= target)
        return;
    Instruction* lookup = window.At(3);
    Invokestatic* call = LookupCall(lookup);
    if (call == nullptr || lookup->offset < target)
        return;
    DupStore* store = As<DupStore>(lookup);
    unsigned int lookupClass;
    ConstantNameAndType* lookupName = LookupNameAndType(pool, call, lookupClass);
    if (lookupClass != classFile->thisClassIndex || pool.GetConstantUtf8(lookupName->nameIndex) != LOOKUP_NAME)
        return;
    wxString text;
    if (!LookupText(pool, call, text))
        return;
    Instruction* put = window.At(4);
    if (put->opcode != Opcodes::PUTSTATIC || As<PutStatic>(put)->index != cache->index ||
        !IsLoadOf(As<PutStatic>(put)->valueref, store))
        return;
    ConstantFieldref* field = pool.GetConstantFieldref(cache->index);
    if (field->classIndex != classFile->thisClassIndex || !IsCacheField(pool, field))
        return;
    // The putstatic holds one load; the use must hold the other and only it.
    if (store->CountLoads() != 2)
        return;
    wxString referenced;
    Instruction* literal = ClassLiterals::Build(pool, text, put->offset, put->lineNumber, referenced);
    if (literal == nullptr)
        return;
    // The use and the statements after it, in order.
    DupLoadReplacingVisitor visitor(store, literal);
    for (unsigned int k = PATTERN_LENGTH - 1; k < window.CountAfter() && visitor.parent == nullptr; k++)
        visitor.Visit(window.After(k));
    if (visitor.parent == nullptr) {
        Instruction::DeleteTree(literal);
        return;
    }
    AddReference(references, referenced);
    unsigned int fieldNameIndex = pool.GetConstantNameAndType(field->nameAndTypeIndex)->nameIndex;
    window.Remove(PATTERN_LENGTH);
    MarkSyntheticByIndex(classFile, fieldNameIndex, lookupName->nameIndex);
}

// The pattern of the second layout at the window, rewritten when it matches
// whole.
void RewriteCallFirst(ReferenceMap* references, ClassFile* classFile, BackwardWindows& window)
{
    ConstantPool& pool = classFile->constants;
    GetStatic* cache = CacheTest(window.At(0));
    if (cache == nullptr)
        return;
    long long target = As<IfInstruction>(window.At(0))->GetTarget();
    Instruction* lookup = window.At(1);
    Invokestatic* call = LookupCall(lookup);
    if (call == nullptr)
        return;
    DupStore* store = As<DupStore>(lookup);
    Instruction* put = window.At(2);
    if (put->opcode != Opcodes::PUTSTATIC || As<PutStatic>(put)->index != cache->index ||
        !IsLoadOf(As<PutStatic>(put)->valueref, store))
        return;
    Instruction* value = window.At(3);
    if (value->opcode != Opcodes::TERNARYOPSTORE || !IsLoadOf(As<TernaryOpStore>(value)->objectref, store))
        return;
    Instruction* jump = window.At(4);
    if (jump->opcode != Opcodes::GOTO || jump->offset >= target)
        return;
    Instruction* use = window.At(PATTERN_LENGTH);
    if (use->offset < target)
        return;
    ConstantFieldref* field = pool.GetConstantFieldref(cache->index);
    if (FindClassOrOuterClass(field->classIndex, classFile) == nullptr || !IsCacheField(pool, field))
        return;
    unsigned int lookupClass;
    ConstantNameAndType* lookupName = LookupNameAndType(pool, call, lookupClass);
    ClassFile* owner = FindClassOrOuterClass(lookupClass, classFile);
    if (owner == nullptr || pool.GetConstantUtf8(lookupName->nameIndex) != LOOKUP_NAME)
        return;
    wxString text;
    if (!LookupText(pool, call, text))
        return;
    // The putstatic and the conditional value hold the two loads.
    if (store->CountLoads() != 2)
        return;
    wxString referenced;
    Instruction* literal = ClassLiterals::Build(pool, text, use->offset, use->lineNumber, referenced);
    if (literal == nullptr)
        return;
    GetStaticReplacingVisitor visitor(cache->index, literal);
    visitor.Visit(use);
    if (visitor.parent == nullptr) {
        Instruction::DeleteTree(literal);
        return;
    }
    AddReference(references, referenced);
    unsigned int fieldNameIndex = pool.GetConstantNameAndType(field->nameAndTypeIndex)->nameIndex;
    wxString fieldName = pool.GetConstantUtf8(fieldNameIndex);
    unsigned int methodNameIndex = lookupName->nameIndex;
    window.Remove(PATTERN_LENGTH);
    if (owner == classFile)
        MarkSyntheticByIndex(classFile, fieldNameIndex, methodNameIndex);
    else
        MarkSyntheticByName(owner, fieldName, LOOKUP_NAME);
}

// Tries the rewrite at every start from the sixth statement from the end
// down to the first, on the list as earlier rewrites left it.
template <typename Rewrite>
void RewriteEachWindow(PtrList<Instruction>& statements, Rewrite rewrite)
{
    BackwardWindows window(statements, PATTERN_LENGTH);
    while (window.Next())
        rewrite(window);
}

} // namespace

// Cache test, cached value, goto, then the lookup that fills the cache:
//   ifnull(getstatic F) ?: getstatic F; goto; D = class$("a.B"); putstatic F = D; use(D)
// becomes the literal in the use:  use(a.B.class), use(new a.B[0].getClass()).
void ClassAnalysis::ReconstructDotClassCachedFirst(ReferenceMap* references, ClassFile* classFile,
                                                   PtrList<Instruction>& statements)
{
    RewriteEachWindow(statements, [&](BackwardWindows& window) { RewriteCachedFirst(references, classFile, window); });
}

// Cache test, the lookup that fills the cache, then the cached value:
//   ifnull(getstatic F); D = class$("a.B"); putstatic F = D; ?: D; goto; use(getstatic F)
// becomes the literal in the use:  use(a.B.class), use(new a.B[0].getClass()).
void ClassAnalysis::ReconstructDotClassCallFirst(ReferenceMap* references, ClassFile* classFile,
                                                 PtrList<Instruction>& statements)
{
    RewriteEachWindow(statements, [&](BackwardWindows& window) { RewriteCallFirst(references, classFile, window); });
}

namespace {

ClassFile* FindClassOrOuterClass(unsigned int classIndex, ClassFile* classFile)
{
    if (classIndex == classFile->thisClassIndex)
        return classFile;
    const wxString& name = classFile->constants.GetConstantClassName(classIndex);
    ClassFile* outer = classFile->outerClass;
    for (unsigned int steps = 0; outer != nullptr && steps <= DepthLimit::MAX_TREE_DEPTH; steps++) {
        if (outer->thisClassName == name)
            return outer;
        outer = outer->outerClass;
    }
    return nullptr;
}

} // namespace
