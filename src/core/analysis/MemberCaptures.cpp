// ecj gives a member class of an anonymous or local class the captured
// variables it reads as extra last constructor parameters, and every
// creation passes them:
//   new Source() { class Marked { Marked(String t) { text = mark + t; } } ... }
//   Outer$1$Marked(Outer$1 this$1, String t, String mark)  created as
//   new Marked(this, t, this.val$mark)  ->  new Marked(t)
#include "core/analysis/MemberCaptures.h"

#include <vector>

#include "core/analysis/FieldScope.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/util/StringConstants.h"

namespace {

// A creation of the member class, or a this(...) call of one of its
// constructors: the class and method it stands in and its arguments.
struct Use {
    ClassFile* owner;
    Method* method;
    InvokeInstruction* call;
    bool thisCall;
};

bool IsInitName(const ConstantPool& pool, unsigned int nameAndTypeIndex)
{
    return pool.GetConstantUtf8(pool.GetConstantNameAndType(nameAndTypeIndex)->nameIndex) == StringConstants::INIT;
}

// The name a captured-variable field shows, following the fields it was
// filled from; empty when none is known.
wxString CapturedName(ClassFile* owner, Field* field)
{
    for (unsigned int i = 0; owner != nullptr && field != nullptr && i <= DepthLimit::MAX_TREE_DEPTH; i++) {
        if (field->capturedVariableNameIndex > 0) {
            unsigned int index = static_cast<unsigned int>(field->capturedVariableNameIndex);
            if (!owner->constants.HasConstant(index, Constant::TAG_UTF8))
                return wxString();
            return owner->constants.GetConstantUtf8(index);
        }
        ClassFile* next = field->capturedFromClass;
        field = field->capturedFrom;
        owner = next;
    }
    return wxString();
}

// Whether the class has a captured-variable field of that name.
bool CapturesNamed(ClassFile* classFile, const wxString& name)
{
    for (unsigned int f = 0; f < classFile->fields.size; f++) {
        Field* field = classFile->fields.items[f];
        if (field != nullptr && CapturedName(classFile, field) == name)
            return true;
    }
    return false;
}

// The slot of each parameter, counted from 1 (slot 0 is this).
std::vector<unsigned int> ParameterSlots(const wxArrayString& parameters)
{
    std::vector<unsigned int> slots;
    unsigned int at = 1;
    for (unsigned int p = 0; p < parameters.GetCount(); p++) {
        slots.push_back(at);
        at += !parameters[p].empty() && (parameters[p][0] == 'J' || parameters[p][0] == 'D') ? 2 : 1;
    }
    return slots;
}

bool FindUses(ClassFile* top, ClassFile* member, std::vector<Use>& uses);

// The captured variable an argument of a use reads, as the writer names it:
// a captured field of the using class or of an enclosing one read through
// its outer instance, or a parameter of an anonymous or local class's
// constructor that every creation of that class fills with one captured
// variable. Empty for anything else.
wxString CapturedArgumentName(ClassFile* top, const Use& use, Instruction* argument, unsigned int depth,
                              ClassFile* capturer)
{
    ClassFile* owner = use.owner;
    ConstantPool& pool = owner->constants;
    if (argument == nullptr)
        return wxString();
    if (argument->opcode == Opcodes::GETFIELD) {
        GetField* get = As<GetField>(argument);
        ConstantFieldref* fieldref = pool.GetConstantFieldref(get->index);
        const wxString& fieldOwner = pool.GetConstantClassName(fieldref->classIndex);
        ClassFile* holder = nullptr;
        Instruction* object = get->objectref;
        if (object != nullptr && object->opcode == Opcodes::ALOAD && As<ALoad>(object)->index == 0 &&
            fieldOwner == owner->thisClassName) {
            holder = owner;
        } else if (object != nullptr && object->opcode == Opcodes::OUTERCLASSTHIS &&
                   pool.GetConstantClassName(pool.GetConstantFieldref(As<GetStatic>(object)->index)->classIndex) ==
                       fieldOwner) {
            unsigned int steps = 0;
            for (holder = owner->outerClass; holder != nullptr && holder->thisClassName != fieldOwner &&
                                             steps <= DepthLimit::MAX_TREE_DEPTH;
                 holder = holder->outerClass, steps++) {
            }
            if (holder != nullptr && holder->thisClassName != fieldOwner)
                holder = nullptr;
        }
        if (holder == nullptr)
            return wxString();
        return CapturedName(holder, holder->GetFieldByNameAndType(pool.GetConstantNameAndType(fieldref->nameAndTypeIndex)));
    }
    if (argument->opcode != Opcodes::ALOAD && argument->opcode != Opcodes::ILOAD && argument->opcode != Opcodes::LOAD)
        return wxString();
    if (use.method == nullptr)
        return wxString();
    bool constructor = pool.GetConstantUtf8(use.method->nameIndex) == StringConstants::INIT;
    if (constructor && !owner->IsAnonymous() && owner->memberCapturedParameters != 0) {
        // One of the hidden captured parameters of a member class (a
        // subclass handing them on), which took the variable's name.
        wxArrayString parameters;
        TypeSignatureUtil::GetParameterSignatures(&parameters, pool.GetConstantUtf8(use.method->descriptorIndex));
        std::vector<unsigned int> slots = ParameterSlots(parameters);
        unsigned int at = As<LoadInstruction>(argument)->index;
        for (unsigned int j = 0; j < owner->memberCapturedParameters && j < slots.size(); j++) {
            if (slots[slots.size() - 1 - j] != at)
                continue;
            LocalVariable* parameter = use.method->localVariables.Find(static_cast<int>(at), 0);
            if (parameter == nullptr || parameter->nameIndex <= 0 ||
                !pool.HasConstant(static_cast<unsigned int>(parameter->nameIndex), Constant::TAG_UTF8))
                return wxString();
            return pool.GetConstantUtf8(static_cast<unsigned int>(parameter->nameIndex));
        }
        return wxString();
    }
    if (!owner->IsAnonymous() || !constructor) {
        // The creation of an anonymous or local class passes a named local
        // of the method that the class captures under that name.
        unsigned int at = As<LoadInstruction>(argument)->index;
        if (capturer == nullptr || (at == 0 && (use.method->accessFlags & Base::ACC_STATIC) == 0))
            return wxString();
        LocalVariable* local = use.method->localVariables.Find(static_cast<int>(at), argument->offset);
        if (local == nullptr || local->nameIndex <= 0 ||
            !pool.HasConstant(static_cast<unsigned int>(local->nameIndex), Constant::TAG_UTF8))
            return wxString();
        const wxString& name = pool.GetConstantUtf8(static_cast<unsigned int>(local->nameIndex));
        return CapturesNamed(capturer, name) ? name : wxString();
    }
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, pool.GetConstantUtf8(use.method->descriptorIndex));
    std::vector<unsigned int> slots = ParameterSlots(parameters);
    unsigned int slot = As<LoadInstruction>(argument)->index;
    bool parameter = false;
    for (unsigned int s : slots)
        parameter = parameter || s == slot;
    if (!parameter || depth >= DepthLimit::MAX_TREE_DEPTH)
        return wxString();
    unsigned int position = 0;
    while (slots[position] != slot)
        position++;
    // The value each creation of the class passes there.
    std::vector<Use> creations;
    if (!FindUses(top, owner, creations))
        return wxString();
    const wxString& descriptor = pool.GetConstantUtf8(use.method->descriptorIndex);
    wxString name;
    unsigned int count = 0;
    for (const Use& creation : creations) {
        ConstantPool& creationPool = creation.owner->constants;
        ConstantMethodref* methodref = creationPool.GetConstantMethodref(creation.call->index);
        if (creation.thisCall ||
            creationPool.GetConstantUtf8(creationPool.GetConstantNameAndType(methodref->nameAndTypeIndex)->descriptorIndex) !=
                descriptor)
            continue;
        if (creation.call->args.count != slots.size())
            return wxString();
        wxString passed =
            CapturedArgumentName(top, creation, creation.call->args.items[position], depth + 1, owner);
        if (passed.empty() || (count > 0 && passed != name))
            return wxString();
        name = passed;
        count++;
    }
    return name;
}

// Whether the constructor changes a parameter of that slot, or reads it
// anywhere but as a plain value.
bool ChangesSlot(Method* constructor, unsigned int slot)
{
    PtrList<Instruction>& statements = constructor->statements;
    for (unsigned int i = 0; i < statements.count; i++) {
        TreeWalk walk(statements.items[i]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            walk.PushChildren(entry);
            unsigned short op = node->opcode;
            bool store = (op >= Opcodes::ISTORE && op <= Opcodes::ASTORE) || op == Opcodes::STORE ||
                         op == Opcodes::IINC;
            if (store && As<IndexInstruction>(node)->index == slot)
                return true;
            bool load = op == Opcodes::ILOAD || op == Opcodes::ALOAD || op == Opcodes::LOAD || op == Opcodes::LLOAD ||
                        op == Opcodes::FLOAD || op == Opcodes::DLOAD;
            if (load && As<IndexInstruction>(node)->index == slot && entry.parent != nullptr &&
                (entry.parent->opcode == Opcodes::PREINCREMENT || entry.parent->opcode == Opcodes::POSTINCREMENT ||
                 entry.parent->opcode == Opcodes::ASSIGNMENT))
                return true;
        }
    }
    return false;
}

void CollectUses(ClassFile* member, ClassFile* classFile, Instruction* root, Method* method, std::vector<Use>& uses,
                 bool& foreign)
{
    ConstantPool& pool = classFile->constants;
    TreeWalk walk(root);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        walk.PushChildren(entry);
        if (node->opcode != Opcodes::INVOKENEW && node->opcode != Opcodes::INVOKESPECIAL)
            continue;
        InvokeInstruction* call = As<InvokeInstruction>(node);
        ConstantMethodref* methodref = pool.GetConstantMethodref(call->index);
        if (pool.GetConstantClassName(methodref->classIndex) != member->thisClassName ||
            !IsInitName(pool, methodref->nameAndTypeIndex))
            continue;
        if (node->opcode == Opcodes::INVOKENEW) {
            uses.push_back(Use{classFile, method, call, false});
            continue;
        }
        // this(...) of one of its own constructors, or super(...) of a
        // named subclass, which passes the captured values as a creation
        // does; an anonymous subclass hands them on in its own way.
        Instruction* object = As<Invokespecial>(node)->objectref;
        if (object == nullptr || object->opcode != Opcodes::ALOAD || As<ALoad>(object)->index != 0 ||
            method == nullptr || pool.GetConstantUtf8(method->nameIndex) != StringConstants::INIT ||
            (classFile != member && (classFile->superClassName != member->thisClassName ||
                                     classFile->HasAnonymousName()))) {
            foreign = true;
            continue;
        }
        uses.push_back(Use{classFile, method, call, classFile == member});
    }
}

// Every creation and this(...) call of the member class in the tree; false
// when another class calls one of its constructors as a super class.
bool FindUses(ClassFile* top, ClassFile* member, std::vector<Use>& uses)
{
    bool foreign = false;
    List<ClassFile*> pending(8);
    pending.Add(top);
    while (pending.count > 0) {
        ClassFile* current = pending.items[--pending.count];
        if (current == nullptr)
            continue;
        for (unsigned int m = 0; m < current->methods.size; m++) {
            Method* method = current->methods.items[m];
            if (method == nullptr)
                continue;
            for (unsigned int s = 0; s < method->statements.count; s++)
                CollectUses(member, current, method->statements.items[s], method, uses, foreign);
        }
        for (unsigned int f = 0; f < current->fields.size; f++) {
            Field* field = current->fields.items[f];
            if (field != nullptr && field->valueAndMethod != nullptr && field->valueAndMethod->value != nullptr)
                CollectUses(member, current, field->valueAndMethod->value, field->valueAndMethod->method, uses,
                            foreign);
        }
        for (unsigned int i = 0; i < current->innerClassFiles.count; i++)
            pending.Add(current->innerClassFiles.Get(i));
    }
    return !foreign;
}

void HideInMember(ClassFile* top, ClassFile* member)
{
    if ((member->accessFlags & (Base::ACC_STATIC | Base::ACC_INTERFACE | Base::ACC_ENUM | Base::ACC_SYNTHETIC)) != 0 ||
        member->outerClass == nullptr || member->IsAnonymous() || member->memberCapturedParameters != 0)
        return;
    // A member of an anonymous or local class, at any depth: the nearest
    // such class around it holds the captured variables.
    ClassFile* local = member->outerClass;
    for (unsigned int steps = 0; local != nullptr && !local->IsAnonymous() && steps <= DepthLimit::MAX_TREE_DEPTH;
         steps++)
        local = local->outerClass;
    if (local == nullptr || !local->IsAnonymous())
        return;
    ConstantPool& pool = member->constants;
    std::vector<Method*> constructors;
    for (unsigned int m = 0; m < member->methods.size; m++) {
        Method* method = member->methods.items[m];
        if (method == nullptr || pool.GetConstantUtf8(method->nameIndex) != StringConstants::INIT)
            continue;
        if ((method->accessFlags & Base::ACC_SYNTHETIC) != 0 || method->containsError)
            return;
        constructors.push_back(method);
    }
    std::vector<Use> uses;
    if (constructors.empty() || !FindUses(top, member, uses))
        return;
    // The count: the last parameters that every use of every constructor
    // fills with the same captured variable, position by position from the
    // end; each constructor created at least once.
    unsigned int count = ~0u;
    std::vector<wxString> names;
    for (Method* constructor : constructors) {
        const wxString& descriptor = pool.GetConstantUtf8(constructor->descriptorIndex);
        wxArrayString parameters;
        TypeSignatureUtil::GetParameterSignatures(&parameters, descriptor);
        if (parameters.GetCount() == 0)
            return;
        // The outer instance comes first.
        unsigned int own = static_cast<unsigned int>(parameters.GetCount()) - 1;
        std::vector<wxString> ownNames(own);
        unsigned int creations = 0;
        for (const Use& use : uses) {
            ConstantPool& usePool = use.owner->constants;
            ConstantMethodref* methodref = usePool.GetConstantMethodref(use.call->index);
            if (usePool.GetConstantUtf8(usePool.GetConstantNameAndType(methodref->nameAndTypeIndex)->descriptorIndex) !=
                descriptor)
                continue;
            if (use.call->args.count != parameters.GetCount())
                return;
            if (use.thisCall)
                continue;
            creations++;
            unsigned int j = 0;
            for (; j < own; j++) {
                wxString name = CapturedArgumentName(top, use, use.call->args.items[use.call->args.count - 1 - j], 0,
                                                       nullptr);
                if (name.empty() || (creations > 1 && ownNames[j] != name))
                    break;
                ownNames[j] = name;
            }
            own = j;
        }
        if (creations == 0)
            return;
        if (count == ~0u) {
            count = own;
            names.assign(ownNames.begin(), ownNames.begin() + own);
        } else {
            if (own < count)
                count = own;
            for (unsigned int j = 0; j < count; j++)
                if (names[j] != ownNames[j])
                    count = j;
            names.resize(count);
        }
    }
    if (count == ~0u)
        return;
    // ecj passes each captured variable once: a name met again belongs to
    // an ordinary parameter that received the same variable, which stays.
    for (unsigned int j = 1; j < count; j++) {
        for (unsigned int i = 0; i < j; i++) {
            if (names[i] == names[j]) {
                count = j;
                break;
            }
        }
    }
    names.resize(count);
    if (count == 0)
        return;
    // Each name must stand for the captured variable in the member class:
    // a class around it captures it, and no field of the classes in between
    // hides it.
    for (const wxString& name : names) {
        bool captured = false;
        unsigned int steps = 0;
        for (ClassFile* c = local; c != nullptr && steps <= DepthLimit::MAX_TREE_DEPTH; c = c->outerClass, steps++)
            captured = captured || CapturesNamed(c, name);
        if (!captured)
            return;
        steps = 0;
        for (ClassFile* c = member; c != nullptr && steps <= DepthLimit::MAX_TREE_DEPTH; c = c->outerClass, steps++) {
            if (!NoFieldNamed(c, name, false))
                return;
            if (c == local)
                break;
        }
    }
    // this(...) hands the constructor's own captured parameters on unchanged.
    for (const Use& use : uses) {
        if (!use.thisCall)
            continue;
        wxArrayString parameters;
        TypeSignatureUtil::GetParameterSignatures(&parameters, pool.GetConstantUtf8(use.method->descriptorIndex));
        std::vector<unsigned int> slots = ParameterSlots(parameters);
        if (slots.size() < count + 1)
            return;
        for (unsigned int j = 0; j < count; j++) {
            Instruction* argument = use.call->args.items[use.call->args.count - 1 - j];
            if (argument == nullptr ||
                (argument->opcode != Opcodes::ALOAD && argument->opcode != Opcodes::ILOAD &&
                 argument->opcode != Opcodes::LOAD) ||
                As<LoadInstruction>(argument)->index != slots[slots.size() - 1 - j])
                return;
        }
    }
    // The parameters take the names; none may be changed in the body, nor
    // clash with another local of the constructor.
    std::vector<std::pair<LocalVariable*, unsigned int>> renamed;
    for (Method* constructor : constructors) {
        wxArrayString parameters;
        TypeSignatureUtil::GetParameterSignatures(&parameters, pool.GetConstantUtf8(constructor->descriptorIndex));
        std::vector<unsigned int> slots = ParameterSlots(parameters);
        for (unsigned int j = 0; j < count; j++) {
            unsigned int slot = slots[slots.size() - 1 - j];
            LocalVariable* parameter = constructor->localVariables.Find(static_cast<int>(slot), 0);
            if (parameter == nullptr || ChangesSlot(constructor, slot))
                return;
            PtrList<LocalVariable>& entries = constructor->localVariables.entries;
            for (unsigned int e = 0; e < entries.count; e++) {
                LocalVariable* other = entries.items[e];
                if (other != nullptr && other != parameter && other->nameIndex > 0 &&
                    pool.HasConstant(static_cast<unsigned int>(other->nameIndex), Constant::TAG_UTF8) &&
                    pool.GetConstantUtf8(static_cast<unsigned int>(other->nameIndex)) == names[j]) {
                    // Another hidden parameter of the same name reads the
                    // same variable.
                    bool hiddenToo = false;
                    for (unsigned int k = 0; k < count; k++)
                        hiddenToo = hiddenToo || (other->slot == static_cast<int>(slots[slots.size() - 1 - k]) &&
                                                  names[k] == names[j]);
                    if (!hiddenToo)
                        return;
                }
            }
            renamed.emplace_back(parameter, j);
        }
    }
    for (auto& entry : renamed)
        entry.first->nameIndex = static_cast<int>(pool.AddConstantUtf8(names[entry.second]));
    member->memberCapturedParameters = static_cast<unsigned short>(count);
}

} // namespace

void MemberCaptures::HideCapturedParameters(ClassFile* top)
{
    // A subclass hands on the captured parameters it hides itself: rounds
    // until no class is added, the subclass's before its super class's.
    std::vector<ClassFile*> members;
    List<ClassFile*> pending(8);
    pending.Add(top);
    while (pending.count > 0) {
        ClassFile* current = pending.items[--pending.count];
        if (current == nullptr || (current->accessFlags & Base::ACC_SYNTHETIC) != 0)
            continue;
        if (current != top)
            members.push_back(current);
        for (unsigned int i = 0; i < current->innerClassFiles.count; i++)
            pending.Add(current->innerClassFiles.Get(i));
    }
    for (size_t round = 0; round <= members.size(); round++) {
        bool added = false;
        for (ClassFile* member : members) {
            if (member->memberCapturedParameters != 0)
                continue;
            HideInMember(top, member);
            added = added || member->memberCapturedParameters != 0;
        }
        if (!added)
            break;
    }
}

namespace {

void NameInAnonymous(ClassFile* top, ClassFile* anonymous)
{
    ConstantPool& pool = anonymous->constants;
    Method* constructor = nullptr;
    for (unsigned int m = 0; m < anonymous->methods.size; m++) {
        Method* method = anonymous->methods.items[m];
        if (method == nullptr || pool.GetConstantUtf8(method->nameIndex) != StringConstants::INIT)
            continue;
        if (constructor != nullptr)
            return;
        constructor = method;
    }
    if (constructor == nullptr || constructor->containsError || !constructor->isInitializerBlock ||
        constructor->superConstructorParameterCount < 0)
        return;
    std::vector<Use> uses;
    if (!FindUses(top, anonymous, uses) || uses.size() != 1 || uses[0].thisCall || uses[0].method == nullptr)
        return;
    const Use& use = uses[0];
    ConstantPool& usePool = use.owner->constants;
    ConstantMethodref* creation = usePool.GetConstantMethodref(use.call->index);
    const wxString& descriptor = pool.GetConstantUtf8(constructor->descriptorIndex);
    if (usePool.GetConstantUtf8(usePool.GetConstantNameAndType(creation->nameAndTypeIndex)->descriptorIndex) !=
        descriptor)
        return;
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, descriptor);
    std::vector<unsigned int> slots = ParameterSlots(parameters);
    if (use.call->args.count != slots.size())
        return;
    for (unsigned int p = 0; p < slots.size(); p++) {
        Instruction* argument = use.call->args.items[p];
        // Only a captured field of the creating class; a local of the
        // creating method names its parameter as the creation is analysed.
        if (argument == nullptr || argument->opcode != Opcodes::GETFIELD)
            continue;
        GetField* get = As<GetField>(argument);
        if (get->objectref == nullptr || get->objectref->opcode != Opcodes::ALOAD ||
            As<ALoad>(get->objectref)->index != 0)
            continue;
        wxString name = CapturedArgumentName(top, use, argument, 0, nullptr);
        LocalVariable* parameter = constructor->localVariables.Find(static_cast<int>(slots[p]), 0);
        if (name.empty() || parameter == nullptr || ChangesSlot(constructor, slots[p]) ||
            constructor->localVariables.ContainsName(pool, name) ||
            use.method->localVariables.ContainsName(usePool, name))
            continue;
        // The source read the variable by the name its field carries, so no
        // field of a super type outside the request hides that name.
        ConstantFieldref* fieldref = usePool.GetConstantFieldref(get->index);
        bool certain = usePool.GetConstantUtf8(usePool.GetConstantNameAndType(fieldref->nameAndTypeIndex)->nameIndex) ==
                       wxT("val$") + name;
        if (!NoFieldNamed(anonymous, name, certain) || !NoFieldNamed(use.owner, name, certain))
            continue;
        parameter->nameIndex = static_cast<int>(pool.AddConstantUtf8(name));
    }
}

} // namespace

void MemberCaptures::NameAnonymousCapturedParameters(ClassFile* top)
{
    List<ClassFile*> pending(8);
    pending.Add(top);
    while (pending.count > 0) {
        ClassFile* current = pending.items[--pending.count];
        if (current == nullptr || (current->accessFlags & Base::ACC_SYNTHETIC) != 0)
            continue;
        if (current != top && current->HasAnonymousName() && current->localDeclarationBefore == nullptr)
            NameInAnonymous(top, current);
        for (unsigned int i = 0; i < current->innerClassFiles.count; i++)
            pending.Add(current->innerClassFiles.Get(i));
    }
}
