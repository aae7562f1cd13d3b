// Object creation: a new object and its constructor call become one
// expression.
#include "core/analysis/ClassAnalysis.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/analysis/ClassMentions.h"
#include "core/analysis/CreationOuterInstance.h"
#include "core/analysis/FieldScope.h"
#include "core/analysis/DupLoadStatements.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/util/KeywordSet.h"
#include "core/util/StringConstants.h"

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


// super(args) in a constructor: an invokespecial of a constructor of the
// direct super class on this.
bool IsSuperConstructorCall(ClassFile* classFile, Invokespecial* call)
{
    ConstantPool& pool = classFile->constants;
    Instruction* receiver = call->objectref;
    return receiver != nullptr && receiver->opcode == Opcodes::ALOAD && As<LoadInstruction>(receiver)->index == 0 &&
           NamesConstructor(pool, call->index) &&
           pool.GetConstantClassName(pool.GetConstantMethodref(call->index)->classIndex) == classFile->superClassName;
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

// The named local that a creation's argument loads; null for any other
// argument, `this` of an instance method included (an enclosing instance,
// no captured variable).
LocalVariable* NamedLocalLoaded(Method* method, ConstantPool& pool, Instruction* argument)
{
    if (argument == nullptr ||
        (argument->opcode != Opcodes::ILOAD && argument->opcode != Opcodes::ALOAD && argument->opcode != Opcodes::LOAD))
        return nullptr;
    LoadInstruction* load = As<LoadInstruction>(argument);
    if (load->index == 0 && (method->accessFlags & Base::ACC_STATIC) == 0)
        return nullptr;
    LocalVariable* local = method->localVariables.Find(static_cast<int>(load->index), load->offset);
    if (local == nullptr || local->nameIndex <= 0 ||
        pool.GetConstantUtf8(static_cast<unsigned int>(local->nameIndex)).empty())
        return nullptr;
    return local;
}

bool TreeHasLocalNamed(ClassFile* top, const wxString& name);
void GiveCapturedLocalSourceName(ClassFile* classFile, Method* method, LocalVariable* local, ClassFile* inner,
                                 const wxString& fieldName);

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
    unsigned long long first =
        CreationPassesOuterInstance(method->accessFlags, classFile->thisClassName, descriptor, node->args) ? 1 : 0;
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
        LocalVariable* local = NamedLocalLoaded(method, pool, node->args.items[p]);
        LocalVariable* parameter = constructor->localVariables.Find(static_cast<int>(at), 0);
        if (local == nullptr || parameter == nullptr)
            continue;
        // The fields of the classes the constructor creates that show this
        // parameter's name (analysed before this class's creation).
        std::vector<std::pair<ClassFile*, Field*>> linked;
        for (unsigned int c = 0; c < inner->innerClassFiles.count; c++) {
            ClassFile* nested = inner->innerClassFiles.items[c];
            for (unsigned int f = 0; nested != nullptr && f < nested->fields.size; f++) {
                Field* field = nested->fields.items[f];
                if (field != nullptr && field->capturedParameterOf == constructor &&
                    field->capturedParameterSlot == static_cast<int>(at))
                    linked.emplace_back(nested, field);
            }
        }
        if (!linked.empty() && parameter->nameIndex > 0 &&
            inner->constants.HasConstant(static_cast<unsigned int>(parameter->nameIndex), Constant::TAG_UTF8)) {
            // The variable keeps the name those classes show where the
            // method has made-up names.
            wxString shown = inner->constants.GetConstantUtf8(static_cast<unsigned int>(parameter->nameIndex));
            GiveCapturedLocalSourceName(classFile, method, local, inner, wxT("val$") + shown);
        }
        const wxString& name = pool.GetConstantUtf8(static_cast<unsigned int>(local->nameIndex));
        if (constructor->localVariables.ContainsName(inner->constants, name)) {
            local->finalFlag = 1;
            continue;
        }
        // Else they show the variable's name, where nothing of theirs hides it.
        bool hidden = false;
        for (auto& entry : linked)
            hidden = hidden || TreeHasLocalNamed(entry.first, name) || !NoFieldNamed(entry.first, name, false);
        if (hidden)
            continue;
        for (auto& entry : linked)
            entry.second->capturedVariableNameIndex = static_cast<int>(entry.first->constants.AddConstantUtf8(name));
        parameter->nameIndex = static_cast<int>(inner->constants.AddConstantUtf8(name));
        local->finalFlag = 1;
    }
}

// Whether a method of the class or of a class nested in it has a local
// variable or parameter of that name.
bool TreeHasLocalNamed(ClassFile* top, const wxString& name)
{
    List<ClassFile*> pending(8);
    pending.Add(top);
    while (pending.count > 0) {
        ClassFile* current = pending.items[--pending.count];
        if (current == nullptr)
            continue;
        for (unsigned int m = 0; m < current->methods.size; m++) {
            Method* method = current->methods.items[m];
            if (method != nullptr && method->localVariables.ContainsName(current->constants, name))
                return true;
        }
        for (unsigned int i = 0; i < current->innerClassFiles.count; i++)
            pending.Add(current->innerClassFiles.Get(i));
    }
    return false;
}

// The source name of a captured variable that the field's name carries
// (javac's val$name, ecj's val$name): empty when it is no plain name.
wxString CapturedNameOfField(const wxString& fieldName)
{
    if (!fieldName.StartsWith(wxT("val$")) || fieldName.length() <= 4)
        return wxString();
    wxString name = fieldName.Mid(4);
    for (size_t i = 0; i < name.length(); i++) {
        wxChar c = name[i];
        bool letter = (c >= wxT('a') && c <= wxT('z')) || (c >= wxT('A') && c <= wxT('Z')) || c == wxT('_');
        bool digit = c >= wxT('0') && c <= wxT('9');
        if (!(letter || (i > 0 && (digit || c == wxT('$')))))
            return wxString();
    }
    if (keywordSet.words.Find(name) != nullptr)
        return wxString();
    return name;
}

// A method without a local variable table gives its locals made-up names;
// a local that a class captures as val$name takes its source name back, so
// that the classes reading it through their outer instances name it as the
// source did. Every entry of the variable is renamed; nothing is when
// another local of the method or any local of the capturing classes has
// that name already.
void GiveCapturedLocalSourceName(ClassFile* classFile, Method* method, LocalVariable* local, ClassFile* inner,
                                 const wxString& fieldName)
{
    AttributeCode* code = method->GetAttributeCode();
    if (code == nullptr || code->GetLocalVariableTable() != nullptr)
        return;
    wxString name = CapturedNameOfField(fieldName);
    if (name.empty())
        return;
    ConstantPool& pool = classFile->constants;
    const wxString& current = pool.GetConstantUtf8(static_cast<unsigned int>(local->nameIndex));
    if (current == name)
        return;
    if (method->localVariables.ContainsName(pool, name) || TreeHasLocalNamed(inner, name))
        return;
    wxString old = current;
    int nameIndex = static_cast<int>(pool.AddConstantUtf8(name));
    PtrList<LocalVariable>& entries = method->localVariables.entries;
    for (unsigned int i = 0; i < entries.count; i++) {
        LocalVariable* entry = entries.items[i];
        if (entry != nullptr && entry->slot == local->slot && entry->nameIndex > 0 &&
            pool.HasConstant(static_cast<unsigned int>(entry->nameIndex), Constant::TAG_UTF8) &&
            pool.GetConstantUtf8(static_cast<unsigned int>(entry->nameIndex)) == old)
            entry->nameIndex = nameIndex;
    }
}

// The parameter a value loads unchanged, or -1 (slot 0 is this).
int LoadedParameterIndex(Instruction* value, const wxArrayString& parameters)
{
    if (value == nullptr ||
        (value->opcode != Opcodes::ILOAD && value->opcode != Opcodes::ALOAD && value->opcode != Opcodes::LOAD))
        return -1;
    unsigned int slot = As<LoadInstruction>(value)->index;
    unsigned int at = 1;
    for (unsigned int p = 0; p < parameters.GetCount() && at <= slot; p++) {
        if (at == slot)
            return static_cast<int>(p);
        at += !parameters[p].empty() && (parameters[p][0] == 'J' || parameters[p][0] == 'D') ? 2 : 1;
    }
    return -1;
}

// new Outer$1B(args), B extending a local class A of the method that is
// never created itself: A's captured fields are filled from B's super call
// only. Each takes the name of what B hands on there: a captured field of
// B (named once B's are), or a parameter of B's constructor, which this
// creation fills from a named local.
//   Outer$1B(String s) { this.val$s = s; super(this.val$s); }  ->  A's val$s shows as B's
void NameSuperCapturedFields(ClassFile* classFile, Method* method, InvokeNew* node, ClassFile* inner)
{
    ClassFile* super = classFile->FindInRequest(inner->superClassName);
    if (super == nullptr || !super->IsAnonymous() || super->HasAnonymousName() || super->outerClass != classFile)
        return;
    ConstantPool& pool = classFile->constants;
    ConstantMethodref* methodref = pool.GetConstantMethodref(node->index);
    const wxString& descriptor =
        pool.GetConstantUtf8(pool.GetConstantNameAndType(methodref->nameAndTypeIndex)->descriptorIndex);
    Method* constructor = inner->GetMethod(StringConstants::INIT, descriptor);
    if (constructor == nullptr || constructor->containsError || constructor->statements.count == 0 ||
        constructor->statements.items[0] == nullptr ||
        constructor->statements.items[0]->opcode != Opcodes::INVOKESPECIAL)
        return;
    Invokespecial* call = As<Invokespecial>(constructor->statements.items[0]);
    ConstantPool& own = inner->constants;
    if (own.GetConstantClassName(own.GetConstantMethodref(call->index)->classIndex) != super->thisClassName ||
        call->objectref == nullptr || call->objectref->opcode != Opcodes::ALOAD ||
        As<ALoad>(call->objectref)->index != 0)
        return;
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, descriptor);
    if (parameters.GetCount() != node->args.count)
        return;
    for (unsigned int f = 0; f < super->fields.size; f++) {
        Field* field = super->fields.items[f];
        if (field == nullptr || field->outerLocalParameterIndex < 0 ||
            static_cast<unsigned int>(field->outerLocalParameterIndex) >= call->args.count ||
            !super->constants.GetConstantUtf8(field->nameIndex).StartsWith(wxT("val$")))
            continue;
        Instruction* argument = call->args.items[field->outerLocalParameterIndex];
        if (argument != nullptr && argument->opcode == Opcodes::GETFIELD) {
            GetField* get = As<GetField>(argument);
            ConstantFieldref* fieldref = own.GetConstantFieldref(get->index);
            Field* from = own.GetConstantClassName(fieldref->classIndex) == inner->thisClassName
                              ? inner->GetFieldByNameAndType(own.GetConstantNameAndType(fieldref->nameAndTypeIndex))
                              : nullptr;
            if (from == nullptr || from == inner->outerThisField || get->objectref == nullptr ||
                get->objectref->opcode != Opcodes::ALOAD || As<ALoad>(get->objectref)->index != 0 ||
                !own.GetConstantUtf8(from->nameIndex).StartsWith(wxT("val$")))
                continue;
            field->capturedFrom = from;
            field->capturedFromClass = inner;
            field->outerLocalParameterIndex = -1;
            continue;
        }
        int p = LoadedParameterIndex(argument, parameters);
        if (p < 0)
            continue;
        LocalVariable* local = NamedLocalLoaded(method, pool, node->args.items[p]);
        if (local == nullptr)
            continue;
        GiveCapturedLocalSourceName(classFile, method, local, super, super->constants.GetConstantUtf8(field->nameIndex));
        const wxString& name = pool.GetConstantUtf8(static_cast<unsigned int>(local->nameIndex));
        field->capturedVariableNameIndex = static_cast<int>(super->constants.AddConstantUtf8(name));
        field->outerLocalParameterIndex = -1;
        local->finalFlag = 1;
    }
}

// The position among a creation's arguments of parameter `p` of `filler`,
// the constructor that stores a captured value, when the creation calls
// `called`: p itself when it is that constructor; through the this(...)
// calls that hand the parameter on unchanged otherwise:
//   Box(int v, String c) { this(v, "d", c); }  ->  Box(int, String, String)'s 2 is 1 here
// -1 when the creation's constructor does not fill the field that way.
int CreationArgumentOfParameter(ClassFile* inner, Method* called, Method* filler, int p)
{
    if (p < 0 || called == nullptr || filler == nullptr)
        return -1;
    ConstantPool& pool = inner->constants;
    // The chain of this(...) calls from `called` to the filling constructor.
    std::vector<Method*> chain;
    chain.push_back(called);
    Method* current = called;
    while (current != filler) {
        if (chain.size() > inner->methods.size || current->statements.count == 0 ||
            current->statements.items[0] == nullptr || current->statements.items[0]->opcode != Opcodes::INVOKESPECIAL)
            return -1;
        Invokespecial* call = As<Invokespecial>(current->statements.items[0]);
        ConstantMethodref* methodref = pool.GetConstantMethodref(call->index);
        if (pool.GetConstantClassName(methodref->classIndex) != inner->thisClassName || call->objectref == nullptr ||
            call->objectref->opcode != Opcodes::ALOAD || As<LoadInstruction>(call->objectref)->index != 0)
            return -1;
        current = inner->GetMethod(
            StringConstants::INIT,
            pool.GetConstantUtf8(pool.GetConstantNameAndType(methodref->nameAndTypeIndex)->descriptorIndex));
        if (current == nullptr)
            return -1;
        chain.push_back(current);
    }
    // Back from the filling constructor: each this(...) argument at the
    // position must load a parameter of its caller unchanged.
    for (size_t i = chain.size() - 1; i-- > 0;) {
        Invokespecial* call = As<Invokespecial>(chain[i]->statements.items[0]);
        if (static_cast<unsigned int>(p) >= call->args.count)
            return -1;
        wxArrayString parameters;
        TypeSignatureUtil::GetParameterSignatures(&parameters, pool.GetConstantUtf8(chain[i]->descriptorIndex));
        p = LoadedParameterIndex(call->args.items[p], parameters);
        if (p < 0)
            return -1;
    }
    return p;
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

// Whether the creation of an anonymous class passes `value` as the outer
// instance of its super class, an inner class (o.new Inner(args) { ... }).
static bool IsAnonymousSuperOuter(ClassFile* classFile, InvokeNew* creation, Instruction* value)
{
    ConstantPool& pool = classFile->constants;
    ConstantMethodref* methodref = pool.GetConstantMethodref(creation->index);
    ClassFile* anonymous = classFile->FindInRequest(pool.GetConstantClassName(methodref->classIndex));
    if (anonymous == nullptr || anonymous->displaySuperType.empty())
        return false;
    Method* constructor = anonymous->GetMethod(
        StringConstants::INIT,
        pool.GetConstantUtf8(pool.GetConstantNameAndType(methodref->nameAndTypeIndex)->descriptorIndex));
    ListedMemberClass super;
    int at = constructor != nullptr ? AnonymousSuperOuterParameter(anonymous, constructor, super) : -1;
    return at >= 0 && static_cast<unsigned int>(at) < creation->args.count && creation->args.items[at] == value;
}

// DupStore(o); null check of DupLoad; ... new Inner(DupLoad, args) ...
//   ->  ... new Inner(o, args) ...   (written o.new Inner(args))
// DupStore(o); null check of DupLoad; super(DupLoad, args)
//   ->  super(o, args)               (written o.super(args))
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
        // member class of the nest, or of the super-constructor call of a
        // constructor whose super class is one (o.super(args)).
        InvokeInstruction* creation = nullptr;
        TreeWalk walk(at.At(p));
        TreeWalk::Entry entry;
        while (creation == nullptr && walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            if (node == passed) {
                Instruction* parent = entry.parent;
                if (parent != nullptr && parent->opcode == Opcodes::INVOKENEW &&
                    As<InvokeNew>(parent)->args.count > 0 &&
                    (As<InvokeNew>(parent)->args.items[0] == passed ||
                     IsAnonymousSuperOuter(classFile, As<InvokeNew>(parent), passed)))
                    creation = As<InvokeNew>(parent);
                if (parent != nullptr && parent == at.At(p) && parent->opcode == Opcodes::INVOKESPECIAL &&
                    IsSuperConstructorCall(classFile, As<Invokespecial>(parent)) &&
                    As<Invokespecial>(parent)->args.count > 0 && As<Invokespecial>(parent)->args.items[0] == passed)
                    creation = As<Invokespecial>(parent);
                break;
            }
            walk.PushChildren(entry);
        }
        if (creation == nullptr)
            continue;
        ConstantMethodref* methodref = pool.GetConstantMethodref(creation->index);
        const wxString& created = pool.GetConstantClassName(methodref->classIndex);
        ClassFile* inner = classFile->FindInRequest(created);
        if (methodref->parameterSignatures.GetCount() == 0)
            continue;
        if (creation->opcode == Opcodes::INVOKENEW && IsAnonymousSuperOuter(classFile, As<InvokeNew>(creation), passed)) {
            // o.new Inner(args) { ... }: the anonymous class hands the value
            // on as its super class's outer instance.
        } else if (inner == nullptr) {
            // o.new Inner(args) and o.super(args) of an inner class outside
            // the request, which the InnerClasses attribute lists with its
            // enclosing class.
            wxString outer = ListedOuterOfInnerClass(classFile, created);
            if (outer.empty() ||
                methodref->parameterSignatures[0] != wxT("L") + outer + wxT(";"))
                continue;
        } else if ((inner->accessFlags & Base::ACC_STATIC) != 0 || inner->outerClass == nullptr ||
                   !inner->displaySuperType.empty() ||
                   methodref->parameterSignatures[0] != inner->outerClass->signature) {
            continue;
        }
        for (unsigned int a = 0; a < creation->args.count; a++) {
            if (creation->args.items[a] == passed)
                creation->args.items[a] = store->objectref;
        }
        store->objectref = nullptr;
        delete passed;
        delete at.Take(n);
        delete at.Take(i);
    }
}

namespace {

// new Outer$1Box(this.val$x) inside Outer$1, both classes of one method of
// Outer (Box created only inside the anonymous class): Box's captured field
// shows the name that Outer$1's field shows. Only values read from this
// class's own captured fields in an instance method are linked.
void NameCapturedFieldsHandedOn(ClassFile* classFile, Method* method, InvokeNew* node)
{
    if ((method->accessFlags & Base::ACC_STATIC) != 0)
        return;
    ConstantPool& pool = classFile->constants;
    ConstantMethodref* methodref = pool.GetConstantMethodref(node->index);
    ClassFile* local = classFile->FindInRequest(pool.GetConstantClassName(methodref->classIndex));
    if (local == nullptr || local == classFile || !local->IsAnonymous() || local->HasAnonymousName() ||
        local->outerClass == nullptr)
        return;
    // The local class's method lies around this class.
    ClassFile* around = classFile->outerClass;
    for (unsigned int steps = 0; around != nullptr && around != local->outerClass && steps <= DepthLimit::MAX_TREE_DEPTH;
         steps++)
        around = around->outerClass;
    if (around == nullptr)
        return;
    Method* called = local->GetMethod(StringConstants::INIT, pool.GetConstantUtf8(
                                                                 pool.GetConstantNameAndType(methodref->nameAndTypeIndex)
                                                                     ->descriptorIndex));
    PtrArray<Field>& fields = local->fields;
    for (unsigned int f = fields.size; f-- > 0;) {
        Field* field = fields.items[f];
        if (field == nullptr || field->outerLocalParameterIndex < 0 || field->capturedFrom != nullptr)
            continue;
        int p = CreationArgumentOfParameter(local, called, field->outerLocalConstructor, field->outerLocalParameterIndex);
        if (p < 0 || static_cast<unsigned int>(p) >= node->args.count)
            continue;
        Instruction* argument = node->args.items[p];
        if (argument == nullptr || argument->opcode != Opcodes::GETFIELD)
            continue;
        GetField* get = As<GetField>(argument);
        ConstantFieldref* fieldref = pool.GetConstantFieldref(get->index);
        Field* from = pool.GetConstantClassName(fieldref->classIndex) == classFile->thisClassName
                          ? classFile->GetFieldByNameAndType(pool.GetConstantNameAndType(fieldref->nameAndTypeIndex))
                          : nullptr;
        if (from == nullptr || !pool.GetConstantUtf8(from->nameIndex).StartsWith(wxT("val$")) ||
            get->objectref == nullptr || get->objectref->opcode != Opcodes::ALOAD ||
            As<LoadInstruction>(get->objectref)->index != 0)
            continue;
        field->capturedFrom = from;
        field->capturedFromClass = classFile;
    }
}

} // namespace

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
    Method* called = inner->GetMethod(StringConstants::INIT, pool.GetConstantUtf8(
                                                                 pool.GetConstantNameAndType(methodref->nameAndTypeIndex)
                                                                     ->descriptorIndex));
    PtrArray<Field>& fields = inner->fields;
    for (unsigned int f = fields.size; f-- > 0;) {
        Field* field = fields.items[f];
        if (field == nullptr || field->outerLocalParameterIndex == -1)
            continue;
        if (field->outerLocalParameterIndex < 0) {
            field->outerLocalParameterIndex = -1;
            continue;
        }
        // A creation of another constructor names the field only through
        // the this(...) calls that hand the value on.
        int p = CreationArgumentOfParameter(inner, called, field->outerLocalConstructor,
                                            field->outerLocalParameterIndex);
        if (p < 0)
            continue;
        // Only the first creation the passes meet names the field.
        field->outerLocalParameterIndex = -1;
        if (static_cast<unsigned int>(p) >= node->args.count)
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
        LocalVariable* local = NamedLocalLoaded(method, pool, argument);
        if (local == nullptr)
            continue;
        GiveCapturedLocalSourceName(classFile, method, local, inner, inner->constants.GetConstantUtf8(field->nameIndex));
        const wxString& name = pool.GetConstantUtf8(static_cast<unsigned int>(local->nameIndex));
        field->capturedVariableNameIndex = static_cast<int>(inner->constants.AddConstantUtf8(name));
        local->finalFlag = 1;
        if (pool.GetConstantUtf8(method->nameIndex) == StringConstants::INIT) {
            field->capturedParameterOf = method;
            field->capturedParameterSlot = local->slot;
        }
    }
    NameCapturedParameters(classFile, method, node, inner);
    NameSuperCapturedFields(classFile, method, node, inner);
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
            if (local == nullptr || !local->IsAnonymous() || local->HasAnonymousName() ||
                local->localDeclarationBefore != nullptr)
                continue;
            const wxString& descriptor =
                pool.GetConstantUtf8(pool.GetConstantNameAndType(methodref->nameAndTypeIndex)->descriptorIndex);
            Method* constructor = local->GetMethod(wxT("<init>"), descriptor);
            unsigned int count = creation->args.count;
            unsigned int first =
                CreationPassesOuterInstance(method->accessFlags, classFile->thisClassName, descriptor, creation->args)
                    ? 1
                    : 0;
            if (LosesLocalClassConstructor(local, constructor, first, count))
                throw new UnexpectedInstructionException();
        }
    }
}

namespace {

// Whether the class's EnclosingMethod attribute names this method of its
// outer class.
bool IsDeclaredIn(ClassFile* local, ClassFile* outer, Method* method)
{
    AttributeEnclosingMethod* enclosing = nullptr;
    for (unsigned int i = 0; i < local->attributes.size; i++) {
        Attribute* attribute = local->attributes.items[i];
        if (attribute != nullptr && attribute->tag == Attribute::ATTRIBUTE_ENCLOSING_METHOD)
            enclosing = static_cast<AttributeEnclosingMethod*>(attribute);
    }
    if (enclosing == nullptr || enclosing->methodIndex == 0)
        return false;
    ConstantPool& pool = local->constants;
    if (pool.GetConstantClassName(enclosing->classIndex) != outer->thisClassName)
        return false;
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(enclosing->methodIndex);
    return pool.GetConstantUtf8(nameAndType->nameIndex) == outer->constants.GetConstantUtf8(method->nameIndex) &&
           pool.GetConstantUtf8(nameAndType->descriptorIndex) ==
               outer->constants.GetConstantUtf8(method->descriptorIndex);
}

bool IsUsedByOtherMethod(ClassFile* classFile, Method* method, ClassFile* local);

// Whether a class of the request other than the method's own class, the
// local class and the classes inside it names the local class: a creation
// or a variable there would be written where the declaration is not known.
// With `method`, a local or anonymous class that the method declares and
// alone creates and that nothing else names is written inside the method:
// it may name the class too (class B extends A, new A(3) { ... }).
bool IsNamedElsewhere(ClassFile* classFile, ClassFile* local, Method* method = nullptr, unsigned int depth = 0)
{
    ClassFile* top = classFile;
    for (unsigned int steps = 0; top->outerClass != nullptr && steps <= DepthLimit::MAX_TREE_DEPTH; steps++)
        top = top->outerClass;
    const wxString& name = local->thisClassName;
    List<ClassFile*> pending(16);
    pending.Add(top);
    while (pending.count > 0) {
        ClassFile* current = pending.Remove(pending.count - 1);
        if (current == nullptr || current == local)
            continue;
        bool mentions = false;
        if (current != classFile)
            mentions = PoolNamesClass(current->constants, name);
        // A class inside an anonymous or local class of the method (an
        // anonymous class in one of its methods, say) lies in the method's
        // text too: the class of the method around it is tested.
        ClassFile* written = current;
        for (unsigned int steps = 0; written != nullptr && written->outerClass != classFile &&
                                     written->IsAnonymous() && steps <= DepthLimit::MAX_TREE_DEPTH;
             steps++)
            written = written->outerClass;
        if (written == nullptr || written->outerClass != classFile)
            written = current;
        // (A chain of subclasses is followed a few steps down.)
        if (mentions &&
            !(method != nullptr && written != local && written->IsAnonymous() && written->outerClass == classFile &&
              IsDeclaredIn(written, classFile, method) && !IsUsedByOtherMethod(classFile, method, written) &&
              !IsNamedElsewhere(classFile, written, depth < 4 ? method : nullptr, depth + 1)))
            return true;
        for (unsigned int i = 0; i < current->innerClassFiles.count; i++)
            pending.Add(current->innerClassFiles.items[i]);
    }
    return false;
}

// Whether a method of the class other than this one creates, casts to or
// makes an array of the local class (a lambda body, say): its bytecode holds
// new, anewarray, checkcast or instanceof of the class's pool entry. A byte
// that only looks like one makes the test stricter, never looser.
bool IsUsedByOtherMethod(ClassFile* classFile, Method* method, ClassFile* local)
{
    ConstantPool& pool = classFile->constants;
    for (unsigned int i = 1; i < pool.constants.count; i++) {
        Constant* constant = pool.constants.items[i];
        if (constant == nullptr || constant->tag != Constant::TAG_CLASS ||
            pool.GetConstantClassName(i) != local->thisClassName)
            continue;
        for (unsigned int m = 0; m < classFile->methods.size; m++) {
            Method* other = classFile->methods.items[m];
            if (other == nullptr || other == method || other->code == nullptr)
                continue;
            const AttributeCode::Code& code = *other->code;
            for (unsigned int b = 0; b + 2 < code.size; b++) {
                unsigned char op = code.items[b];
                if ((op == 0xbb || op == 0xbd || op == 0xc0 || op == 0xc1) &&
                    ((static_cast<unsigned int>(code.items[b + 1]) << 8) | code.items[b + 2]) == i)
                    return true;
            }
        }
    }
    return false;
}


// A node that names the local class in the method: its creation, a cast,
// a type test or an array of it, or the declaration of a variable of a type
// that names it.
bool IsUse(ClassFile* classFile, Method* method, Instruction* node, const wxString& name)
{
    ConstantPool& pool = classFile->constants;
    switch (node->opcode) {
    case Opcodes::INVOKENEW: {
        // The creation of a subclass needs its super class declared too.
        const wxString& created = pool.GetConstantClassName(pool.GetConstantMethodref(As<InvokeNew>(node)->index)->classIndex);
        if (created == name)
            return true;
        ClassFile* inner = classFile->GetInnerClassFile(created);
        if (inner == nullptr || !inner->IsAnonymous())
            return false;
        // So does the creation of an anonymous or local class of the method
        // whose body (or a class inside it) names the class: the
        // declaration comes before it.
        return inner->superClassName == name ||
               (IsDeclaredIn(inner, classFile, method) && BodyNamesClass(inner, name, true));
    }
    case Opcodes::NEW:
    case Opcodes::ANEWARRAY:
    case Opcodes::MULTIANEWARRAY:
    case Opcodes::CHECKCAST:
    case Opcodes::INSTANCEOF:
        return MentionsClass(pool.GetConstantClassName(As<IndexInstruction>(node)->index), name);
    case Opcodes::DECLARATION: {
        FastDeclaration* declaration = As<FastDeclaration>(node);
        LocalVariable* variable = method->localVariables.Find(static_cast<int>(declaration->index), node->offset);
        if (variable == nullptr)
            return true;
        if (variable->signatureIndex > 0 &&
            MentionsClass(pool.GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex)), name))
            return true;
        return variable->genericSignatureIndex > 0 &&
               MentionsClass(pool.GetConstantUtf8(static_cast<unsigned int>(variable->genericSignatureIndex)), name);
    }
    default:
        return false;
    }
}

bool HoldsUse(ClassFile* classFile, Method* method, Instruction* root, const wxString& name)
{
    TreeWalk walk(root);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        if (IsUse(classFile, method, node, name))
            return true;
        walk.PushChildren(entry);
    }
    return false;
}

bool IsBlockRole(ChildRole role)
{
    return role == ROLE_BODY || role == ROLE_ELSE_BODY || role == ROLE_CASE_BODY || role == ROLE_CATCH_BODY ||
           role == ROLE_FINALLY_BODY;
}

// A statement list and a position in it.
struct ListPlace {
    PtrList<Instruction>* list;
    unsigned int at;
};

// The place of a local class's declaration: the innermost statement list
// that holds every use, before the first statement there that holds one.
// The lists passed through on the way, each with the statement entered,
// are kept in `path`, the place last. False when the method does not use
// the class.
bool FindDeclarationPlace(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                          const wxString& name, std::vector<ListPlace>& path)
{
    PtrList<Instruction>* list = &statements;
    for (unsigned int level = 0; level <= DepthLimit::MAX_TREE_DEPTH; level++) {
        int first = -1;
        int last = -1;
        for (unsigned int i = 0; i < list->count; i++) {
            if (list->items[i] != nullptr && HoldsUse(classFile, method, list->items[i], name)) {
                if (first < 0)
                    first = static_cast<int>(i);
                last = static_cast<int>(i);
            }
        }
        if (first < 0)
            return false;
        unsigned int at = static_cast<unsigned int>(first);
        path.push_back(ListPlace{list, at});
        if (first != last)
            return true;
        // One statement holds every use: when they all sit in one of its
        // blocks, the declaration goes into that block.
        PtrList<Instruction>* inner = nullptr;
        unsigned int blocks = 0;
        bool elsewhere = false;
        auto onSlot = [&](const ChildSlot& slot) {
            if (slot.kind == ChildSlot::LIST && IsBlockRole(slot.role)) {
                for (unsigned int i = 0; i < slot.list->count; i++) {
                    if (slot.list->items[i] != nullptr && HoldsUse(classFile, method, slot.list->items[i], name)) {
                        inner = slot.list;
                        blocks++;
                        break;
                    }
                }
                return true;
            }
            auto onElement = [&](Instruction*& element) {
                if (element != nullptr && HoldsUse(classFile, method, element, name))
                    elsewhere = true;
                return !elsewhere;
            };
            if (slot.kind == ChildSlot::FIELD)
                onElement(*slot.field);
            else
                ChildSlots::ForEachElement(slot, onElement);
            return !elsewhere;
        };
        Instruction* statement = list->items[at];
        if (IsUse(classFile, method, statement, name))
            return true;
        ChildSlots::ForEach(statement, onSlot);
        if (elsewhere || blocks != 1 || inner == nullptr)
            return true;
        list = inner;
    }
    return false;
}

// The parameter a value loads unchanged, or -1.
int LoadedParameter(Instruction* value, const wxArrayString& parameters)
{
    if (value != nullptr && value->opcode == Opcodes::CHECKCAST && As<CheckCast>(value)->objectref != nullptr &&
        As<CheckCast>(value)->objectref->opcode == Opcodes::ALOAD)
        value = As<CheckCast>(value)->objectref;
    if (value == nullptr ||
        (value->opcode != Opcodes::ILOAD && value->opcode != Opcodes::ALOAD && value->opcode != Opcodes::LOAD))
        return -1;
    unsigned int slot = As<LoadInstruction>(value)->index;
    unsigned int at = 1;
    for (unsigned int p = 0; p < parameters.GetCount() && at <= slot; p++) {
        if (at == slot)
            return static_cast<int>(p);
        at += !parameters[p].empty() && (parameters[p][0] == 'J' || parameters[p][0] == 'D') ? 2 : 1;
    }
    return -1;
}

// Whether a value is this.f, f a synthetic field of the class (what a
// constructor's read of a stored captured parameter became).
bool IsOwnCapturedField(ClassFile* local, Instruction* value)
{
    if (value == nullptr || value->opcode != Opcodes::GETFIELD)
        return false;
    Instruction* object = As<GetField>(value)->objectref;
    if (object == nullptr || object->opcode != Opcodes::ALOAD || As<ALoad>(object)->index != 0)
        return false;
    ConstantPool& pool = local->constants;
    ConstantFieldref* fieldref = pool.GetConstantFieldref(As<GetField>(value)->index);
    if (pool.GetConstantClassName(fieldref->classIndex) != local->thisClassName)
        return false;
    Field* field = local->GetFieldByNameAndType(pool.GetConstantNameAndType(fieldref->nameAndTypeIndex));
    return field != nullptr && (field->accessFlags & Base::ACC_SYNTHETIC) != 0 && field != local->outerThisField;
}

// Whether a value in a constructor of the local class is its own enclosing
// instance: its first parameter, or Outer.this as the outer-this pass
// writes the load of it.
bool IsOwnEnclosingInstance(ClassFile* local, Instruction* value, const wxArrayString& parameters)
{
    if (value != nullptr && value->opcode == Opcodes::OUTERCLASSTHIS) {
        ConstantPool& pool = local->constants;
        return local->outerClass != nullptr &&
               pool.GetConstantClassName(pool.GetConstantFieldref(As<GetStatic>(value)->index)->classIndex) ==
                   local->outerClass->thisClassName;
    }
    return LoadedParameter(value, parameters) == 0;
}

// Whether the constructor reads a parameter from `start` on anywhere but in
// the last `handedOn` arguments of its leading super call.
bool ReadsParameterFrom(Method* constructor, const wxArrayString& parameters, unsigned int start,
                        unsigned int handedOn)
{
    PtrList<Instruction>& statements = constructor->statements;
    for (unsigned int i = 0; i < statements.count; i++) {
        TreeWalk walk(statements.items[i]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            if (i == 0 && entry.parent == statements.items[0] && statements.items[0]->opcode == Opcodes::INVOKESPECIAL) {
                PtrList<Instruction>& args = As<Invokespecial>(statements.items[0])->args;
                bool handed = false;
                for (unsigned int a = args.count - std::min(args.count, handedOn); a < args.count; a++)
                    handed = handed || args.items[a] == node;
                if (handed)
                    continue;
            }
            int p = LoadedParameter(node, parameters);
            if (p >= 0 && static_cast<unsigned int>(p) >= start)
                return true;
            walk.PushChildren(entry);
        }
    }
    return false;
}

// ecj hands a captured value that a local class needs only for its super
// class on to the super constructor without storing it, and reads the
// parameter itself where the constructor uses the value:
//   Outer$1B(Outer o, int c) { super(o, c + 1, c); }  ->  B() { super(c + 1); }
// Such a parameter takes the name of the variable every creation of the
// class in the method passes there, so that the declaration, which hides
// it, reads the captured variable. False when a creation passes anything
// else or the name would stand for another variable or field there.
bool NameHandedOnParameters(ClassFile* local, Method* method, Method* constructor, const wxArrayString& parameters,
                            unsigned int start)
{
    ClassFile* outer = local->outerClass;
    if (outer == nullptr)
        return false;
    ConstantPool& pool = outer->constants;
    ConstantPool& own = local->constants;
    const wxString& descriptor = own.GetConstantUtf8(constructor->descriptorIndex);
    unsigned int count = static_cast<unsigned int>(parameters.GetCount());
    std::vector<wxString> names(count);
    unsigned int creations = 0;
    for (unsigned int s = 0; s < method->statements.count; s++) {
        TreeWalk walk(method->statements.items[s]);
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
            if (pool.GetConstantClassName(methodref->classIndex) != local->thisClassName ||
                pool.GetConstantUtf8(pool.GetConstantNameAndType(methodref->nameAndTypeIndex)->descriptorIndex) !=
                    descriptor)
                continue;
            if (creation->args.count != count)
                return false;
            creations++;
            for (unsigned int p = start; p < count; p++) {
                if (p < 63 && (constructor->capturedStores >> p & 1) != 0)
                    continue;
                LocalVariable* variable = NamedLocalLoaded(method, pool, creation->args.items[p]);
                if (variable == nullptr)
                    return false;
                const wxString& name = pool.GetConstantUtf8(static_cast<unsigned int>(variable->nameIndex));
                if (creations > 1 && names[p] != name)
                    return false;
                names[p] = name;
            }
        }
    }
    if (creations == 0)
        return false;
    AttributeCode* code = method->GetAttributeCode();
    bool certain = code != nullptr && code->GetLocalVariableTable() != nullptr;
    unsigned int slot = 1;
    std::vector<LocalVariable*> renamed(count, nullptr);
    for (unsigned int p = 0; p < count; p++) {
        unsigned int at = slot;
        slot += !parameters[p].empty() && (parameters[p][0] == 'J' || parameters[p][0] == 'D') ? 2 : 1;
        if (p < start || names[p].empty())
            continue;
        LocalVariable* parameter = constructor->localVariables.Find(static_cast<int>(at), 0);
        if (parameter == nullptr || !NoFieldNamed(local, names[p], certain))
            return false;
        // Named so already (the constructors are matched more than once).
        if (parameter->nameIndex > 0 && own.HasConstant(static_cast<unsigned int>(parameter->nameIndex), Constant::TAG_UTF8) &&
            own.GetConstantUtf8(static_cast<unsigned int>(parameter->nameIndex)) == names[p])
            continue;
        if (constructor->localVariables.ContainsName(own, names[p]))
            return false;
        renamed[p] = parameter;
    }
    for (unsigned int p = start; p < count; p++) {
        if (renamed[p] != nullptr)
            renamed[p]->nameIndex = static_cast<int>(own.AddConstantUtf8(names[p]));
    }
    return true;
}

// The captured-value count of a constructor of a local class whose super
// class is a declared local class of the same method: the super call hands
// on the enclosing instance first (this class's own) and the super class's
// captured values last, each a parameter of this constructor. The captured
// parameters are the last ones, each stored into a captured field (javac
// stores them all) or handed on to the super class only (ecj):
//   Outer$1B(Outer o, int a, int c) { this.val$a = a; super(o, a + 1, c); }  ->  2
// -1 for any other shape.
int CapturedBehindLocalSuper(ClassFile* local, Method* method, Method* constructor, const wxArrayString& parameters,
                             ClassFile* super, bool isStatic)
{
    if (constructor->capturedStores >> 63 != 0)
        return -1;
    unsigned int count = static_cast<unsigned int>(parameters.GetCount());
    unsigned int outer = isStatic ? 0 : 1;
    unsigned long long used = constructor->capturedStores;
    Instruction* first = constructor->statements.count > 0 ? constructor->statements.items[0] : nullptr;
    if (first != nullptr && first->opcode == Opcodes::INVOKESPECIAL) {
        Invokespecial* call = As<Invokespecial>(first);
        ConstantPool& pool = local->constants;
        ConstantMethodref* methodref = pool.GetConstantMethodref(call->index);
        if (pool.GetConstantClassName(methodref->classIndex) != super->thisClassName || call->objectref == nullptr ||
            call->objectref->opcode != Opcodes::ALOAD || As<ALoad>(call->objectref)->index != 0)
            return -1;
        PtrList<Instruction>& args = call->args;
        unsigned int implied = static_cast<unsigned int>(super->localOuterParameter) + super->localCapturedParameters;
        if (args.count < implied)
            return -1;
        if (super->localOuterParameter != 0 && (isStatic || !IsOwnEnclosingInstance(local, args.items[0], parameters)))
            return -1;
        for (unsigned int i = args.count - super->localCapturedParameters; i < args.count; i++) {
            // A value this class keeps too is read from its field here.
            if (IsOwnCapturedField(local, args.items[i]))
                continue;
            int p = LoadedParameter(args.items[i], parameters);
            if (p < static_cast<int>(outer) || p >= 63)
                return -1;
            used |= 1ULL << p;
        }
    } else if (super->localOuterParameter != 0 || super->localCapturedParameters != 0) {
        return -1;
    }
    unsigned int start = count;
    for (unsigned int p = 0; p < count && p < 63; p++) {
        if ((used >> p & 1) != 0) {
            start = p;
            break;
        }
    }
    if (start < outer)
        return -1;
    for (unsigned int p = start; p < count; p++) {
        if (p >= 63 || (used >> p & 1) == 0)
            return -1;
    }
    // A captured value read where it is written (ecj reads the parameter
    // it did not store, `super(c + 1)`) would need the variable's name.
    if (ReadsParameterFrom(constructor, parameters, start, super->localCapturedParameters) &&
        !NameHandedOnParameters(local, method, constructor, parameters, start))
        return -1;
    return static_cast<int>(count - start);
}

// Whether the constructors of the local class have the shapes the
// declaration rebuilds: each recognised (captured values last, the same
// count for every one that calls super()), the enclosing instance first in
// an instance method. Sets the class's counts. `super` is the declared
// local class it extends, or null.
bool MatchLocalConstructors(ClassFile* local, Method* method, ClassFile* super)
{
    ConstantPool& pool = local->constants;
    bool isStatic = (method->accessFlags & Base::ACC_STATIC) != 0;
    int captured = -1;
    for (int pass = 0; pass < 2; pass++) {
        for (unsigned int m = 0; m < local->methods.size; m++) {
            Method* constructor = local->methods.items[m];
            if (constructor == nullptr || pool.GetConstantUtf8(constructor->nameIndex) != StringConstants::INIT)
                continue;
            if ((constructor->accessFlags & (Base::ACC_SYNTHETIC | Base::ACC_BRIDGE)) != 0 ||
                constructor->containsError)
                return false;
            wxArrayString parameters;
            TypeSignatureUtil::GetParameterSignatures(&parameters, pool.GetConstantUtf8(constructor->descriptorIndex));
            unsigned int outer = 0;
            if (!isStatic) {
                if (parameters.GetCount() == 0 || local->outerClass == nullptr ||
                    parameters[0] != local->outerClass->signature)
                    return false;
                outer = 1;
            }
            bool callsSuper = constructor->superConstructorParameterCount >= 0 &&
                              !(constructor->statements.count > 0 && constructor->statements.items[0] != nullptr &&
                                constructor->statements.items[0]->opcode == Opcodes::INVOKESPECIAL &&
                                pool.GetConstantClassName(pool.GetConstantMethodref(
                                    As<Invokespecial>(constructor->statements.items[0])->index)->classIndex) ==
                                    local->thisClassName);
            int own = constructor->capturedParameterCount;
            if (callsSuper && super != nullptr)
                own = CapturedBehindLocalSuper(local, method, constructor, parameters, super, isStatic);
            if (own < 0)
                return false;
            if (pass == 0) {
                if (!callsSuper)
                    continue;
                if (captured >= 0 && captured != own)
                    return false;
                captured = own;
            } else if (captured < 0 || own < captured) {
                return false;
            }
            if (parameters.GetCount() < outer + static_cast<unsigned int>(captured < 0 ? 0 : captured))
                return false;
        }
    }
    if (captured < 0)
        return false;
    local->localOuterParameter = isStatic ? 0 : 1;
    local->localCapturedParameters = static_cast<unsigned short>(captured);
    return true;
}

// Whether the local class's own name would stand for another class where
// it is declared: the method's class, a class around it or a member class
// of one of them.
bool HidesClassName(ClassFile* classFile, const wxString& simple)
{
    unsigned int steps = 0;
    for (ClassFile* c = classFile; c != nullptr && steps <= DepthLimit::MAX_TREE_DEPTH; c = c->outerClass, steps++) {
        if (c->GetSimpleClassName() == simple)
            return true;
        for (unsigned int i = 0; i < c->innerClassFiles.count; i++) {
            ClassFile* member = c->innerClassFiles.items[i];
            if (member != nullptr && !member->IsAnonymous() && member->GetSimpleClassName() == simple)
                return true;
        }
    }
    return false;
}

} // namespace

// class Box { ... } inside a method: each local class that this method
// declares, creates only here and whose constructors are recognised is
// written as a declaration before its first use, in the innermost block
// that holds every use:
//   new Outer$1Box(this, 3.0, suffix)  ->  class Box { ... } ... new Box(3.0)
// Any other local class stays a body at its creation (or fails there).
void ClassAnalysis::DeclareLocalClasses(ClassFile* classFile, Method* method, PtrList<Instruction>& statements)
{
    struct Declared {
        ClassFile* local;
        wxString name;
        std::vector<ListPlace> path;
    };
    // A constructor's or static initialiser's statements still lose their
    // leading calls and field initialisers after this pass: a place among
    // them is not certain.
    const wxString& methodName = classFile->constants.GetConstantUtf8(method->nameIndex);
    if (methodName == StringConstants::INIT || methodName == StringConstants::CLINIT)
        return;
    std::vector<Declared> declared;
    PtrList<ClassFile>& inner = classFile->innerClassFiles;
    // A class that extends a local class of the method is taken once its
    // super class is declared: passes until none is added.
    std::vector<bool> taken(inner.count, false);
    for (unsigned int round = 0; round <= inner.count; round++) {
        bool added = false;
        for (unsigned int i = 0; i < inner.count; i++) {
            ClassFile* local = inner.items[i];
            if (taken[i] || local == nullptr || !local->IsAnonymous() || local->HasAnonymousName() ||
                local->localDeclarationBefore != nullptr || local->displaySuperType.empty() ||
                (local->accessFlags & (Base::ACC_SYNTHETIC | Base::ACC_INTERFACE | Base::ACC_ENUM |
                                       Base::ACC_ANNOTATION)) != 0)
                continue;
            if (!IsDeclaredIn(local, classFile, method))
                continue;
            // class B extends A, A a local class: only once A is declared
            // here, before B (in a block around B's place or earlier in B's
            // own list).
            ClassFile* super = classFile->FindInRequest(local->superClassName);
            const Declared* superDeclared = nullptr;
            if (super != nullptr && super->IsAnonymous()) {
                for (const Declared& d : declared) {
                    if (d.local == super)
                        superDeclared = &d;
                }
                if (superDeclared == nullptr)
                    continue;
            }
            taken[i] = true;
            if (IsNamedElsewhere(classFile, local, method) || IsUsedByOtherMethod(classFile, method, local))
                continue;
            std::vector<ListPlace> path;
            if (!FindDeclarationPlace(classFile, method, statements, local->thisClassName, path))
                continue;
            if (superDeclared != nullptr) {
                const ListPlace& superPlace = superDeclared->path.back();
                bool after = false;
                for (unsigned int step = 0; step < path.size(); step++) {
                    if (path[step].list != superPlace.list)
                        continue;
                    // Declarations before one statement are written super
                    // classes first.
                    after = path[step].at >= superPlace.at;
                }
                if (!after)
                    continue;
            }
            if (!MatchLocalConstructors(local, method, superDeclared != nullptr ? super : nullptr))
                continue;
            local->localDeclarationBefore = path.back().list->items[path.back().at];
            wxString simple = local->GetSimpleClassName();
            if (simple.empty() || HidesClassName(classFile, simple)) {
                local->localDeclarationBefore = nullptr;
                continue;
            }
            declared.push_back(Declared{local, simple, path});
            added = true;
        }
        if (!added)
            break;
    }
    // A local class may not be declared where another of its name is in
    // scope: from its declaration to the end of its block.
    for (unsigned int a = 0; a < declared.size(); a++) {
        const ListPlace& place = declared[a].path.back();
        for (unsigned int b = 0; b < declared.size(); b++) {
            if (a == b || declared[a].name != declared[b].name)
                continue;
            for (const ListPlace& step : declared[b].path) {
                if (step.list == place.list && step.at >= place.at)
                    throw new UnexpectedInstructionException();
            }
        }
    }
    // From here on the classes are declared: no longer shown as anonymous.
    for (Declared& d : declared)
        d.local->displaySuperType.clear();
    // A declared class created inside another class of the method (analysed
    // before this method) shows the names of that class's captured fields.
    List<ClassFile*> pending(8);
    for (unsigned int i = 0; i < inner.count && !declared.empty(); i++)
        pending.Add(inner.items[i]);
    while (pending.count > 0) {
        ClassFile* current = pending.Remove(pending.count - 1);
        if (current == nullptr)
            continue;
        ConstantPool& pool = current->constants;
        for (unsigned int m = 0; m < current->methods.size; m++) {
            Method* other = current->methods.items[m];
            if (other == nullptr || other->containsError)
                continue;
            for (unsigned int s = 0; s < other->statements.count; s++) {
                TreeWalk walk(other->statements.items[s]);
                TreeWalk::Entry entry;
                while (walk.Pop(entry)) {
                    Instruction* node = *entry.slot;
                    if (node == nullptr)
                        continue;
                    walk.PushChildren(entry);
                    if (node->opcode != Opcodes::INVOKENEW)
                        continue;
                    const wxString& created =
                        pool.GetConstantClassName(pool.GetConstantMethodref(As<InvokeNew>(node)->index)->classIndex);
                    for (Declared& d : declared) {
                        if (d.local->thisClassName == created)
                            NameCapturedFieldsHandedOn(current, other, As<InvokeNew>(node));
                    }
                }
            }
        }
        for (unsigned int i = 0; i < current->innerClassFiles.count; i++)
            pending.Add(current->innerClassFiles.items[i]);
    }
}
