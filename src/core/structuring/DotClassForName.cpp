// Class literals that compilers before Java 5 wrote as a Class.forName call
// cached in a synthetic static field "class$...": the lookup and its cache
// become the literal again, and the field is hidden.
#include "core/structuring/Structuring.h"

#include "core/analysis/ClassLiterals.h"
#include "core/analysis/ReferenceMap.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/DupLoadCountingVisitor.h"
#include "core/instruction/DupLoadReplacingVisitor.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastTry.h"

namespace {

// The name of the Fieldref of a field instruction when it is a field of
// this class of type Class whose name starts with "class$"; empty otherwise.
wxString CacheFieldName(ClassFile* classFile, Instruction* node)
{
    // Both reading and writing the cache are accepted, so the same check serves the null test
    // (getstatic) and the store inside the try (putstatic); any other opcode yields an empty name.
    if (node == nullptr || (node->opcode != Opcodes::GETSTATIC && node->opcode != Opcodes::PUTSTATIC))
        return wxString();
    ConstantPool& pool = classFile->constants;
    ConstantFieldref* field = pool.GetConstantFieldref(As<GetStatic>(node)->index);
    // Only fields declared on this class count; a Fieldref whose owner is another class is never
    // treated as a cache.
    if (field->classIndex != classFile->thisClassIndex)
        return wxString();
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(field->nameAndTypeIndex);
    if (pool.GetConstantUtf8(nameAndType->descriptorIndex) != wxT("Ljava/lang/Class;"))
        return wxString();
    const wxString& name = pool.GetConstantUtf8(nameAndType->nameIndex);
    // The full name is returned, prefix included, so that PlaceLiteral can later find the declared
    // field by exact name.
    return name.StartsWith(wxT("class$")) ? name : wxString();
}

// The ldc of the String argument when the node is Class.forName("...");
// null otherwise.
Instruction* ForNameArgument(ClassFile* classFile, Instruction* node)
{
    // The call must be static; Class.forName is recognised by its method name and owning class
    // only.
    if (node == nullptr || node->opcode != Opcodes::INVOKESTATIC)
        return nullptr;
    InvokeInstruction* call = As<InvokeInstruction>(node);
    // Exactly one argument, and it must be an ldc, since the class name has to be a constant known
    // here.
    if (call->args.count != 1 || call->args.items[0] == nullptr || call->args.items[0]->opcode != Opcodes::LDC)
        return nullptr;
    ConstantPool& pool = classFile->constants;
    Instruction* argument = call->args.items[0];
    // An ldc can also push numbers or class constants, so the pool tag must be String for the text
    // to be a class name.
    if (pool.GetTag(As<Ldc>(argument)->index) != Constant::TAG_STRING)
        return nullptr;
    ConstantMethodref* method = pool.GetConstantMethodref(call->index);
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(method->nameAndTypeIndex);
    if (pool.GetConstantUtf8(nameAndType->nameIndex) != wxT("forName") ||
        pool.GetConstantClassName(method->classIndex) != wxT("java/lang/Class"))
        return nullptr;
    return argument;
}

bool IsLoadOf(const Instruction* node, const DupStore* store)
{
    // A dupload matches only when it reads this very dupstore, compared by pointer, not by offset
    // or value.
    return node != nullptr && node->opcode == Opcodes::DUPLOAD && store != nullptr &&
           static_cast<const DupLoad*>(node)->dupStore == store;
}

int CountLoadsIn(Instruction* node, DupStore* store)
{
    // The count covers the whole tree under `node`, so loads nested in arguments or conditions are
    // included.
    DupLoadCountingVisitor counter(store);
    counter.Visit(node);
    return counter.counter;
}

// A catch block that only rethrows.
bool IsRethrowOnly(FastCatch* fastCatch)
{
    // Exactly one statement, an athrow, so the catch does nothing but rethrow and can be dropped
    // with the try.
    return fastCatch != nullptr && fastCatch->instructions.count == 1 && fastCatch->instructions.items[0] != nullptr &&
           fastCatch->instructions.items[0]->opcode == Opcodes::ATHROW;
}

// Puts the class literal that the String of `stringLdc` names in the place
// of the one load of `store` in `user`, records the class it names and hides
// the cache field; false, with the statements unchanged, when the String
// names no class ("", "a..b", "[Lx") or the load is not there.
bool PlaceLiteral(ReferenceMap* references, ClassFile* classFile, Instruction* user, DupStore* store,
                  Instruction* stringLdc, int offset, unsigned short line, const wxString& fieldName)
{
    ConstantPool& pool = classFile->constants;
    ConstantString* text = pool.GetConstantString(As<Ldc>(stringLdc)->index);
    wxString referenced;
    // `referenced` receives the class name that Build records for the literal; a null result means
    // the string named no class and nothing was changed yet.
    Instruction* literal = ClassLiterals::Build(pool, pool.GetConstantUtf8(text->stringIndex), offset, line, referenced);
    if (literal == nullptr)
        return false;
    // The visitor swaps the load of `store` for `literal` and sets `parent` only when it found
    // that load.
    DupLoadReplacingVisitor visitor(store, literal);
    visitor.Visit(user);
    if (visitor.parent == nullptr) {
        // The literal was never attached to the tree, so it is freed here before reporting
        // failure.
        Instruction::DeleteTree(literal);
        return false;
    }
    if (references != nullptr && !referenced.empty())
        references->Add(referenced);
    // The fields are scanned from last to first, and only the first match by name is marked; the
    // field stays declared but is flagged synthetic.
    for (unsigned int i = classFile->fields.size; i-- > 0;) {
        Field* field = classFile->fields.items[i];
        if (field != nullptr && pool.GetConstantUtf8(field->nameIndex) == fieldName) {
            field->accessFlags |= Base::ACC_SYNTHETIC;
            break;
        }
    }
    return true;
}

} // namespace

// dupstore(getstatic class$X); ifnonnull(dupload); pop(dupload);
// try { class$X = Class.forName("X") } catch { throw } ; use(dupload)
//   -> use(X.class)
void Structuring::ReconstructDotClassForNameWithDup(ReferenceMap* references, ClassFile* classFile,
                                                   PtrList<Instruction>& list)
{
    // Each step looks at five consecutive statements, At(0) to At(4): the dupstore of the cache
    // read, the null test, the pop, the try and the statement that uses the value.
    BackwardWindows window(list, 4);
    while (window.Next()) {
        Instruction* first = window.At(0);
        if (first == nullptr || first->opcode != Opcodes::DUPSTORE)
            continue;
        DupStore* store = As<DupStore>(first);
        // CacheFieldName accepts null and putstatic too, so the opcode check that follows is what
        // limits this to a read.
        wxString fieldName = CacheFieldName(classFile, store->objectref);
        if (store->objectref == nullptr || store->objectref->opcode != Opcodes::GETSTATIC || fieldName.empty())
            continue;
        Instruction* test = window.At(1);
        Instruction* pop = window.At(2);
        Instruction* lookup = window.At(3);
        Instruction* user = window.At(4);
        if (test == nullptr || test->opcode != Opcodes::IFXNULL || !IsLoadOf(As<IfInstruction>(test)->value, store))
            continue;
        if (pop == nullptr || pop->opcode != Opcodes::POP || !IsLoadOf(As<Pop>(pop)->objectref, store))
            continue;
        if (lookup == nullptr || lookup->opcode != Opcodes::TRY || user == nullptr)
            continue;
        FastTry* block = As<FastTry>(lookup);
        // A finally block, a second statement or a second catch means the try does more than the
        // lookup, so the pattern is rejected.
        if (block->finallyInstructions != nullptr || block->instructions.count != 1 || block->catches.count != 1 ||
            !IsRethrowOnly(block->catches.items[0]))
            continue;
        Instruction* cached = block->instructions.items[0];
        // The try body must be a ternary-op store that wraps an assignment whose left side is a
        // putstatic and whose right side is the forName call.
        if (cached == nullptr || cached->opcode != Opcodes::TERNARYOPSTORE)
            continue;
        Instruction* assignment = As<TernaryOpStore>(cached)->objectref;
        if (assignment == nullptr || assignment->opcode != Opcodes::ASSIGNMENT)
            continue;
        AssignmentInstruction* assign = As<AssignmentInstruction>(assignment);
        if (assign->value1 == nullptr || assign->value1->opcode != Opcodes::PUTSTATIC)
            continue;
        Instruction* stringLdc = ForNameArgument(classFile, assign->value2);
        if (stringLdc == nullptr)
            continue;
        // Every load of the cache read goes with the pattern.
        int userLoads = CountLoadsIn(user, store);
        // The ifnonnull and the pop each hold one load, so with a single load in `user` the
        // dupstore must have 2 + 1 = 3 loads in all; a fourth load elsewhere would leave a
        // dangling read once the pattern is removed.
        if (userLoads != 1 || 2 + userLoads != static_cast<int>(store->CountLoads()))
            continue;
        // The literal takes its offset and line from the string ldc. The window is changed only on
        // success; a false return leaves the statements as they were.
        if (PlaceLiteral(references, classFile, user, store, stringLdc, stringLdc->offset, stringLdc->lineNumber,
                         fieldName))
            window.Remove(4);
    }
}

// if (class$X == null) try { class$X = dupstore(Class.forName("X")) }
// catch (ClassNotFoundException) { throw } finally {} ; use(dupload)
//   -> use(X.class)
void Structuring::ReconstructDotClassForName(ReferenceMap* references, ClassFile* classFile,
                                            PtrList<Instruction>& list)
{
    // Here three statements are matched, At(0) to At(2): the null test on the cache, the try and
    // the user of the value.
    BackwardWindows window(list, 2);
    while (window.Next()) {
        Instruction* test = window.At(0);
        Instruction* lookup = window.At(1);
        Instruction* user = window.At(2);
        if (test == nullptr || test->opcode != Opcodes::IFXNULL || lookup == nullptr ||
            lookup->opcode != Opcodes::TRY || user == nullptr)
            continue;
        IfInstruction* ifNull = As<IfInstruction>(test);
        wxString fieldName = CacheFieldName(classFile, ifNull->value);
        if (ifNull->value == nullptr || ifNull->value->opcode != Opcodes::GETSTATIC || fieldName.empty())
            continue;
        // The jump taken when the cache is set must land after the try and no later than the user.
        // With the try at 10 and the user at 30, a target of 30 passes, while 10 or 31 fails.
        long long target = ifNull->GetTarget();
        if (target <= lookup->offset || target > user->offset)
            continue;
        FastTry* block = As<FastTry>(lookup);
        // This shape needs an empty finally block and exactly two statements in the body: the
        // dupstore of the call and the putstatic into the cache.
        if (block->catches.count != 1 || block->finallyInstructions == nullptr ||
            block->finallyInstructions->count != 0 || block->instructions.count != 2 ||
            !IsRethrowOnly(block->catches.items[0]))
            continue;
        // The single catch must name ClassNotFoundException, unlike the dup form, which accepts
        // any rethrowing catch.
        if (classFile->constants.GetConstantClassName(block->catches.items[0]->exceptionTypeIndex) !=
            wxT("java/lang/ClassNotFoundException"))
            continue;
        Instruction* first = block->instructions.items[0];
        Instruction* cache = block->instructions.items[1];
        if (first == nullptr || first->opcode != Opcodes::DUPSTORE || cache == nullptr ||
            cache->opcode != Opcodes::PUTSTATIC)
            continue;
        DupStore* store = As<DupStore>(first);
        Instruction* stringLdc = ForNameArgument(classFile, store->objectref);
        PutStatic* put = As<PutStatic>(cache);
        // The putstatic must use the same Fieldref index the test read, and it must store the
        // loaded value of this dupstore.
        if (stringLdc == nullptr || put->index != As<GetStatic>(ifNull->value)->index ||
            !IsLoadOf(put->valueref, store))
            continue;
        int userLoads = CountLoadsIn(user, store);
        // The putstatic holds one load, so the dupstore must have exactly 1 + 1 = 2 loads.
        if (userLoads != 1 || 1 + userLoads != static_cast<int>(store->CountLoads()))
            continue;
        // The literal takes its offset from the putstatic and its line from the null test.
        if (PlaceLiteral(references, classFile, user, store, stringLdc, put->offset, test->lineNumber, fieldName))
            window.Remove(2);
    }
}
