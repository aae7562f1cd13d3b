// Object creation: a new object and its constructor call become one
// expression.
#include "core/analysis/ClassAnalysis.h"

#include <memory>

#include "core/analysis/DupLoadStatements.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"

namespace {

// A pool may hold "<init>" more than once: the text decides.
bool NamesConstructor(ConstantPool& pool, unsigned int methodrefIndex)
{
    ConstantMethodref* methodref = pool.GetConstantMethodref(methodrefIndex);
    unsigned int nameIndex = pool.GetConstantNameAndType(methodref->nameAndTypeIndex)->nameIndex;
    return nameIndex == pool.initIndex || pool.GetConstantUtf8(nameIndex) == wxT("<init>");
}

// The new node for a constructor call, with the call's place and the line of
// the `new` it creates; the arguments are moved over later.
InvokeNew* NewNode(Invokespecial* call, Instruction* creation)
{
    return new InvokeNew(Opcodes::INVOKENEW, call->offset, creation->lineNumber, call->index);
}

// The constructor call among the statements after the store whose receiver
// is one of the store's loads, the first by place; NONE when there is none.
unsigned int FindConstructorCall(ConstantPool& pool, DupLoadStatements& at, DupStore* store, unsigned int after)
{
    unsigned int best = DupLoadStatements::NONE;
    for (DupLoad* load = store->loads; load != nullptr; load = load->nextLoad) {
        unsigned int position = at.PositionOf(load);
        if (position == DupLoadStatements::NONE || position <= after || position >= best)
            continue;
        Instruction* statement = at.At(position);
        if (statement == nullptr || statement->opcode != Opcodes::INVOKESPECIAL)
            continue;
        Invokespecial* call = As<Invokespecial>(statement);
        if (call->objectref == load && NamesConstructor(pool, call->index))
            best = position;
    }
    return best;
}


// The load that a compiler's null check of an outer instance tests:
//   Objects.requireNonNull(DupLoad)   (javac 9 and later)
//   DupLoad.getClass()                (older javac, ecj)
// each as a statement or under a pop; null for anything else.
DupLoad* NullCheckedLoad(ConstantPool& pool, Instruction* statement)
{
    if (statement != nullptr && statement->opcode == Opcodes::POP)
        statement = As<Pop>(statement)->objectref;
    if (statement == nullptr)
        return nullptr;
    Instruction* tested;
    ConstantMethodref* methodref;
    if (statement->opcode == Opcodes::INVOKESTATIC) {
        Invokestatic* call = As<Invokestatic>(statement);
        if (call->args.count != 1)
            return nullptr;
        methodref = pool.GetConstantMethodref(call->index);
        if (pool.GetConstantClassName(methodref->classIndex) != wxT("java/util/Objects"))
            return nullptr;
        tested = call->args.items[0];
    } else if (statement->opcode == Opcodes::INVOKEVIRTUAL) {
        Invokevirtual* call = As<Invokevirtual>(statement);
        if (call->args.count != 0)
            return nullptr;
        methodref = pool.GetConstantMethodref(call->index);
        tested = call->objectref;
    } else {
        return nullptr;
    }
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& name = pool.GetConstantUtf8(nameAndType->nameIndex);
    const wxString& descriptor = pool.GetConstantUtf8(nameAndType->descriptorIndex);
    bool isCheck = statement->opcode == Opcodes::INVOKESTATIC
                       ? name == wxT("requireNonNull") && descriptor == wxT("(Ljava/lang/Object;)Ljava/lang/Object;")
                       : name == wxT("getClass") && descriptor == wxT("()Ljava/lang/Class;");
    if (!isCheck || tested == nullptr || tested->opcode != Opcodes::DUPLOAD)
        return nullptr;
    return As<DupLoad>(tested);
}

// An anonymous class's initialiser block reads (ecj) the constructor
// parameters that carry captured locals, which follow the outer instance
// and the super-constructor arguments:
//   new Outer$1(this, a, x)  ->  the block's reads of parameter 3 show as x
// A name that a local of the block already has is not given again.
void NameCapturedParameters(ClassFile* classFile, Method* method, InvokeNew* node, ClassFile* inner)
{
    ConstantPool& pool = classFile->constants;
    ConstantMethodref* methodref = pool.GetConstantMethodref(node->index);
    const wxString& descriptor = pool.GetConstantUtf8(pool.GetConstantNameAndType(methodref->nameAndTypeIndex)->descriptorIndex);
    Method* constructor = inner->GetMethod(wxT("<init>"), descriptor);
    if (constructor == nullptr || !constructor->isInitializerBlock || constructor->superConstructorParameterCount < 0)
        return;
    unsigned long long first = (method->accessFlags & Base::ACC_STATIC) != 0 ? 0 : 1;
    first += static_cast<unsigned long long>(constructor->superConstructorParameterCount);
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, descriptor);
    if (parameters.GetCount() != node->args.count)
        return;
    unsigned int slot = 1;
    for (unsigned int p = 0; p < node->args.count; p++) {
        unsigned int at = slot;
        slot += !parameters[p].empty() && (parameters[p][0] == 'J' || parameters[p][0] == 'D') ? 2 : 1;
        if (p < first)
            continue;
        Instruction* argument = node->args.items[p];
        if (argument == nullptr || (argument->opcode != Opcodes::ILOAD && argument->opcode != Opcodes::ALOAD &&
                                    argument->opcode != Opcodes::LOAD))
            continue;
        LoadInstruction* load = As<LoadInstruction>(argument);
        if (load->index == 0 && (method->accessFlags & Base::ACC_STATIC) == 0)
            continue;
        LocalVariable* local = method->localVariables.Find(static_cast<int>(load->index), load->offset);
        if (local == nullptr || local->nameIndex <= 0)
            continue;
        const wxString& name = pool.GetConstantUtf8(static_cast<unsigned int>(local->nameIndex));
        LocalVariable* parameter = constructor->localVariables.Find(static_cast<int>(at), 0);
        if (name.empty() || parameter == nullptr)
            continue;
        if (constructor->localVariables.ContainsName(inner->constants, name))
            continue;
        parameter->nameIndex = static_cast<int>(inner->constants.AddConstantUtf8(name));
        local->finalFlag = 1;
    }
}

} // namespace

// DupStore(new T); invokespecial T.<init>(DupLoad, args); ... DupLoad ...
//   ->  ... new T(args) ...
void ClassAnalysis::ReconstructInvokeNewExpressions(ClassFile* classFile, Method* method,
                                                    PtrList<Instruction>& statements)
{
    ConstantPool& pool = classFile->constants;
    DupLoadStatements at(statements);
    for (unsigned int i = 0; i < at.Count(); i++) {
        Instruction* statement = at.At(i);
        if (statement == nullptr || statement->opcode != Opcodes::DUPSTORE)
            continue;
        DupStore* store = As<DupStore>(statement);
        if (store->objectref == nullptr || store->objectref->opcode != Opcodes::NEW)
            continue;
        // The call's receiver and at most one other use of the new object.
        unsigned int loads = store->CountLoads();
        if (loads != 1 && loads != 2)
            continue;
        unsigned int p = FindConstructorCall(pool, at, store, i);
        if (p == DupLoadStatements::NONE)
            continue;
        Invokespecial* call = As<Invokespecial>(at.At(p));
        std::unique_ptr<InvokeNew> node(NewNode(call, store->objectref));
        unsigned int target = i;
        if (loads == 2) {
            // The object is used after its construction: it takes that use's
            // place, and nothing changes when the use is not found after the
            // call.
            target = at.ReplaceLoadAfter(store, p, node.get());
            if (target == DupLoadStatements::NONE)
                continue;
        }
        InvokeNew* created = node.release();
        call->args.MoveAllTo(created->args);
        at.Forward(p, target);
        delete at.Take(p);
        // The call took the store's last load with it.
        delete at.Take(i);
        if (target == i)
            at.Put(i, created);
        NameCapturedLocalVariables(classFile, method, created);
    }
}

// invokespecial T.<init>(new T, args)  ->  new T(args)
void ClassAnalysis::ReconstructInvokeNewStatements(ClassFile* classFile, Method* method,
                                                   PtrList<Instruction>& statements)
{
    for (unsigned int i = 0; i < statements.count; i++) {
        Instruction* statement = statements.items[i];
        if (statement == nullptr || statement->opcode != Opcodes::INVOKESPECIAL)
            continue;
        Invokespecial* call = As<Invokespecial>(statement);
        if (call->objectref == nullptr || call->objectref->opcode != Opcodes::NEW)
            continue;
        InvokeNew* created = NewNode(call, call->objectref);
        call->args.MoveAllTo(created->args);
        statements.Set(i, created);
        delete call;
        NameCapturedLocalVariables(classFile, method, created);
    }
}

// DupStore(o); null check of DupLoad; ... new Inner(DupLoad, args) ...
//   ->  ... new Inner(o, args) ...   (written o.new Inner(args))
// The compiler tests the outer instance of a qualified creation for null
// right before the constructor call; the test goes only when the value it
// tests is exactly the one the creation passes as the outer instance of a
// member class of the nest.
void ClassAnalysis::ReconstructQualifiedCreations(ClassFile* classFile, PtrList<Instruction>& statements)
{
    ConstantPool& pool = classFile->constants;
    DupLoadStatements at(statements);
    for (unsigned int i = 0; i < at.Count(); i++) {
        Instruction* statement = at.At(i);
        if (statement == nullptr || statement->opcode != Opcodes::DUPSTORE)
            continue;
        DupStore* store = As<DupStore>(statement);
        if (store->objectref == nullptr || store->CountLoads() != 2)
            continue;
        unsigned int n = at.Next(i);
        if (n == DupLoadStatements::NONE)
            continue;
        DupLoad* checked = NullCheckedLoad(pool, at.At(n));
        if (checked == nullptr || checked->dupStore != store)
            continue;
        List<DupLoad*> loads(2);
        DupLoadStatements::LoadsOf(store, loads);
        DupLoad* passed = nullptr;
        for (unsigned int l = 0; l < loads.count; l++) {
            if (loads.items[l] != checked)
                passed = loads.items[l];
        }
        unsigned int p = passed != nullptr ? at.PositionOf(passed) : DupLoadStatements::NONE;
        if (p == DupLoadStatements::NONE || p <= n)
            continue;
        // The load must be the first argument of a creation of a non-static
        // member class of the nest.
        InvokeNew* creation = nullptr;
        TreeWalk walk(at.At(p));
        TreeWalk::Entry entry;
        while (creation == nullptr && walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            if (node == passed) {
                Instruction* parent = entry.parent;
                if (parent != nullptr && parent->opcode == Opcodes::INVOKENEW &&
                    As<InvokeNew>(parent)->args.count > 0 && As<InvokeNew>(parent)->args.items[0] == passed)
                    creation = As<InvokeNew>(parent);
                break;
            }
            walk.PushChildren(entry);
        }
        if (creation == nullptr)
            continue;
        ConstantMethodref* methodref = pool.GetConstantMethodref(creation->index);
        ClassFile* inner = classFile->FindInRequest(pool.GetConstantClassName(methodref->classIndex));
        if (inner == nullptr || (inner->accessFlags & Base::ACC_STATIC) != 0 || inner->outerClass == nullptr ||
            !inner->displaySuperType.empty() || methodref->parameterSignatures.GetCount() == 0 ||
            methodref->parameterSignatures[0] != inner->outerClass->signature)
            continue;
        creation->args.items[0] = store->objectref;
        store->objectref = nullptr;
        delete passed;
        delete at.Take(n);
        delete at.Take(i);
    }
}

// new Outer$1(this, x, n)  ->  the fields val$x and val$n of Outer$1 show as x
// and n, and both locals are declared final.
void ClassAnalysis::NameCapturedLocalVariables(ClassFile* classFile, Method* method, Instruction* invokeNew)
{
    InvokeNew* node = As<InvokeNew>(invokeNew);
    ConstantPool& pool = classFile->constants;
    ConstantMethodref* methodref = pool.GetConstantMethodref(node->index);
    ClassFile* inner = classFile->GetInnerClassFile(pool.GetConstantClassName(methodref->classIndex));
    if (inner == nullptr)
        return;
    PtrArray<Field>& fields = inner->fields;
    for (unsigned int f = fields.size; f-- > 0;) {
        Field* field = fields.items[f];
        if (field == nullptr || field->outerLocalParameterIndex == -1)
            continue;
        int p = field->outerLocalParameterIndex;
        // Only the first creation the passes meet names the field.
        field->outerLocalParameterIndex = -1;
        if (p < 0 || static_cast<unsigned int>(p) >= node->args.count)
            continue;
        Instruction* argument = node->args.items[p];
        if (argument != nullptr && argument->opcode == Opcodes::GETFIELD) {
            // A captured value of this class handed on: the field shows the
            // name that field shows (known only once this class's own
            // creation is analysed).
            GetField* get = As<GetField>(argument);
            ConstantFieldref* fieldref = pool.GetConstantFieldref(get->index);
            ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(fieldref->nameAndTypeIndex);
            Field* from = pool.GetConstantClassName(fieldref->classIndex) == classFile->thisClassName
                              ? classFile->GetFieldByNameAndType(nameAndType)
                              : nullptr;
            if (from != nullptr && get->objectref != nullptr && get->objectref->opcode == Opcodes::ALOAD &&
                As<LoadInstruction>(get->objectref)->index == 0 && (method->accessFlags & Base::ACC_STATIC) == 0) {
                field->capturedFrom = from;
                field->capturedFromClass = classFile;
            }
            continue;
        }
        if (argument == nullptr || (argument->opcode != Opcodes::ILOAD && argument->opcode != Opcodes::ALOAD &&
                                    argument->opcode != Opcodes::LOAD))
            continue;
        LoadInstruction* load = As<LoadInstruction>(argument);
        // `this` passed on is an enclosing instance, no captured variable.
        if (load->index == 0 && (method->accessFlags & Base::ACC_STATIC) == 0)
            continue;
        LocalVariable* local = method->localVariables.Find(static_cast<int>(load->index), load->offset);
        // A local without a name names nothing.
        if (local == nullptr || local->nameIndex <= 0)
            continue;
        const wxString& name = pool.GetConstantUtf8(static_cast<unsigned int>(local->nameIndex));
        if (name.empty())
            continue;
        field->capturedVariableNameIndex = static_cast<int>(inner->constants.AddConstantUtf8(name));
        local->finalFlag = 1;
    }
    NameCapturedParameters(classFile, method, node, inner);
}


namespace {

// A named local class (Outer$1Box) is shown, like an anonymous class, as a
// body at its creation, which has no constructor: that is only sound while
// its constructor does nothing but hand arguments to the super constructor
// and keep the captured variables. A constructor with code of its own, a
// second constructor, or declared parameters beyond the super constructor's
// arguments and the captured values would be lost.
bool LosesLocalClassConstructor(ClassFile* local, Method* constructor, unsigned int first, unsigned int count)
{
    if (constructor == nullptr || constructor->containsError || constructor->superConstructorParameterCount < 0)
        return true;
    for (unsigned int i = 0; i < constructor->statements.count; i++) {
        Instruction* statement = constructor->statements.items[i];
        if (statement != nullptr && statement->opcode != Opcodes::RETURN)
            return true;
    }
    ConstantPool& pool = local->constants;
    unsigned int constructors = 0;
    for (unsigned int m = 0; m < local->methods.size; m++) {
        Method* method = local->methods.items[m];
        if (method != nullptr && (method->accessFlags & (Base::ACC_SYNTHETIC | Base::ACC_BRIDGE)) == 0 &&
            pool.GetConstantUtf8(method->nameIndex) == wxT("<init>"))
            constructors++;
    }
    if (constructors != 1)
        return true;
    unsigned long long captured = 0;
    for (unsigned int f = 0; f < local->fields.size; f++) {
        Field* field = local->fields.items[f];
        if (field != nullptr && pool.GetConstantUtf8(field->nameIndex).StartsWith(wxT("val$")))
            captured++;
    }
    unsigned long long kept = static_cast<unsigned long long>(first) + constructor->superConstructorParameterCount;
    return count > kept + captured;
}

} // namespace

// new Outer$1Box(args) of a local class whose constructor would be lost:
// the method fails, so that its listing shows rather than a body that
// computes something else.
void ClassAnalysis::CheckLocalClassCreations(ClassFile* classFile, Method* method, PtrList<Instruction>& statements)
{
    ConstantPool& pool = classFile->constants;
    unsigned int first = (method->accessFlags & Base::ACC_STATIC) != 0 ? 0 : 1;
    for (unsigned int s = 0; s < statements.count; s++) {
        TreeWalk walk(statements.items[s]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            walk.PushChildren(entry);
            if (node->opcode != Opcodes::INVOKENEW)
                continue;
            InvokeNew* creation = As<InvokeNew>(node);
            ConstantMethodref* methodref = pool.GetConstantMethodref(creation->index);
            ClassFile* local = classFile->GetInnerClassFile(pool.GetConstantClassName(methodref->classIndex));
            if (local == nullptr || !local->IsAnonymous() || local->HasAnonymousName())
                continue;
            const wxString& descriptor =
                pool.GetConstantUtf8(pool.GetConstantNameAndType(methodref->nameAndTypeIndex)->descriptorIndex);
            Method* constructor = local->GetMethod(wxT("<init>"), descriptor);
            unsigned int count = creation->args.count;
            if (LosesLocalClassConstructor(local, constructor, first < count ? first : count, count))
                throw new UnexpectedInstructionException();
        }
    }
}
