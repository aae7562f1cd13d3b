#include "core/analysis/ClassAnalysis.h"

#include <algorithm>
#include <utility>
#include <vector>


#include "core/analysis/FieldNameGenerator.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/CompareInstructionVisitor.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "core/util/StringConstants.h"

namespace {

void KeepAnonymousInitializer(ClassFile* classFile, Method* method, bool leadingSuperCall);

const unsigned short ACC_PUBLIC = 0x0001;
const unsigned short ACC_PROTECTED = 0x0004;
const unsigned short ACC_STATIC = 0x0008;
const unsigned short ACC_BRIDGE = 0x0040;
const unsigned short ACC_SYNTHETIC = 0x1000;
const unsigned short ACC_ENUM = 0x4000;

const wxString& FieldName(ClassFile* classFile, Field* field)
{
    return classFile->constants.GetConstantUtf8(field->nameIndex);
}

// --- Duplicate names ------------------------------------------------------

// The fields of one class of the request, indexed for the question whether
// a field of a name and descriptor gets (or already got) a generated name:
// it is neither public nor protected and another field of its class has its
// name.
class RenamedFields {
public:
    explicit RenamedFields(ClassFile* owner)
        : owner(owner), counts(owner->fields.size + 1), fields(owner->fields.size + 1)
    {
        ConstantPool& pool = owner->constants;
        for (unsigned int i = owner->fields.size; i-- > 0;) {
            Field* f = owner->fields.items[i];
            if (f == nullptr)
                continue;
            const wxString& name = pool.GetConstantUtf8(f->nameIndex);
            StringToValueMap<unsigned int>::Entry* e = counts.Find(name);
            if (e != nullptr)
                e->value++;
            else
                counts.Put(name, 1);
            // No field name holds a ';'.
            fields.Put(name + wxT(";") + pool.GetConstantUtf8(f->descriptorIndex), f);
        }
    }

    bool IsRenamed(const wxString& name, const wxString& descriptor) const
    {
        StringToValueMap<Field*>::Entry* e = fields.Find(name + wxT(";") + descriptor);
        if (e != nullptr) {
            StringToValueMap<unsigned int>::Entry* c = counts.Find(name);
            return c != nullptr && c->value >= 2 && (e->value->accessFlags & (ACC_PUBLIC | ACC_PROTECTED)) == 0;
        }
        // Renamed already (its class was done first): the generated name is
        // there.
        return fields.Find(FieldNameGenerator::GenerateName(name, descriptor) + wxT(";") + descriptor) != nullptr;
    }

    ClassFile* owner;

private:
    StringToValueMap<unsigned int> counts;
    StringToValueMap<Field*> fields;
};

// Points the Fieldref at a NameAndType of the generated name; a NameAndType
// shared with other constants is never changed.
void RenameFieldref(ConstantPool& pool, ConstantFieldref* fieldref)
{
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(fieldref->nameAndTypeIndex);
    wxString name = pool.GetConstantUtf8(nameAndType->nameIndex);
    unsigned int descriptorIndex = nameAndType->descriptorIndex;
    const wxString& descriptor = pool.GetConstantUtf8(descriptorIndex);
    unsigned int nameIndex = pool.AddConstantUtf8(FieldNameGenerator::GenerateName(name, descriptor));
    fieldref->nameAndTypeIndex = pool.AddConstantNameAndType(nameIndex, descriptorIndex);
}

// --- Field values -----------------------------------------------------------

// Array creations with initialisers are written as bare initialiser lists
// in declarations.
void SetFieldValue(Field* field, Instruction* value, Method* method)
{
    if (value != nullptr && value->opcode == Opcodes::NEWINITARRAY)
        value->opcode = Opcodes::INITARRAY;
    field->SetValueAndMethod(new ValueAndMethod(value, method));
}

// Fields whose declaration the compiler places after the code that assigns
// them: they take their value wherever it is assigned.
bool IsCompilerField(ClassFile* classFile, Field* field)
{
    if ((field->accessFlags & ACC_SYNTHETIC) != 0)
        return true;
    const wxString& name = FieldName(classFile, field);
    return name == wxT("$assertionsDisabled") || name == wxT("$VALUES") || name == wxT("ENUM$VALUES");
}

// The fields of one kind (static or not) by name and descriptor: the
// position of the first one declared. Texts, not pool indexes, are
// compared, since a class file may hold one text in several entries. Built
// once per step, so that thousands of assignments are matched in
// near-linear time.
class FieldPositions {
public:
    FieldPositions(ClassFile* classFile, bool isStatic) : positions(classFile->fields.size + 1)
    {
        ConstantPool& pool = classFile->constants;
        for (unsigned int i = classFile->fields.size; i-- > 0;) {
            Field* f = classFile->fields.items[i];
            if (f != nullptr && ((f->accessFlags & ACC_STATIC) != 0) == isStatic)
                positions.Put(Key(pool, f->nameIndex, f->descriptorIndex), i);
        }
    }

    // -1 when no such field exists.
    int Find(ConstantPool& pool, ConstantNameAndType* nameAndType) const
    {
        StringToValueMap<unsigned int>::Entry* e =
            positions.Find(Key(pool, nameAndType->nameIndex, nameAndType->descriptorIndex));
        return e == nullptr ? -1 : static_cast<int>(e->value);
    }

private:
    // No field name holds a ';'.
    static wxString Key(ConstantPool& pool, unsigned int nameIndex, unsigned int descriptorIndex)
    {
        return pool.GetConstantUtf8(nameIndex) + wxT(";") + pool.GetConstantUtf8(descriptorIndex);
    }

    StringToValueMap<unsigned int> positions;
};

// Deletes statements [from, to) of the list in one move.
void DeleteRange(PtrList<Instruction>& statements, unsigned int from, unsigned int to)
{
    if (from >= to)
        return;
    PtrList<Instruction> removed(to - from);
    statements.MoveRange(removed, from, to);
    Instruction::DeleteAll(removed);
}

ConstantNameAndType* FieldrefNameAndType(ClassFile* classFile, unsigned int fieldrefIndex)
{
    ConstantPool& pool = classFile->constants;
    return pool.GetConstantNameAndType(pool.GetConstantFieldref(fieldrefIndex)->nameAndTypeIndex);
}

// Names are compared as texts: a class file may hold one text in several
// pool entries.
bool IsOwnClass(ClassFile* classFile, unsigned int classIndex)
{
    return classIndex == classFile->thisClassIndex ||
           classFile->constants.GetConstantClassName(classIndex) == classFile->thisClassName;
}

bool IsSuperClass(ClassFile* classFile, unsigned int classIndex)
{
    return classIndex == classFile->superClassIndex ||
           (classFile->superClassIndex != 0 &&
            classFile->constants.GetConstantClassName(classIndex) == classFile->superClassName);
}

bool IsInitName(ConstantPool& pool, unsigned int nameIndex)
{
    return nameIndex == pool.initIndex || pool.GetConstantUtf8(nameIndex) == wxT("<init>");
}

bool IsOwnFieldref(ClassFile* classFile, unsigned int fieldrefIndex)
{
    return IsOwnClass(classFile, classFile->constants.GetConstantFieldref(fieldrefIndex)->classIndex);
}

bool IsThisLoad(Instruction* node)
{
    return node != nullptr && node->opcode == Opcodes::ALOAD && As<ALoad>(node)->index == 0;
}

bool IsConstructor(ClassFile* classFile, Method* method)
{
    return method != nullptr && (method->accessFlags & (ACC_SYNTHETIC | ACC_BRIDGE)) == 0 && method->code != nullptr &&
           method->containsError == 0 && IsInitName(classFile->constants, method->nameIndex);
}

// Whether a value can move into a field declaration: it reads no local
// but `this` (parameters and locals are out of scope there, in a
// conditional's test as anywhere), and holds no duplicated value.
bool IsMovableValue(Instruction* value)
{
    if (value == nullptr)
        return false;
    TreeWalk walk(value);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* node = *entry.slot;
        if (node == nullptr)
            continue;
        switch (node->opcode) {
        case Opcodes::ILOAD:
        case Opcodes::LOAD:
            return false;
        case Opcodes::ALOAD:
            if (As<ALoad>(node)->index != 0)
                return false;
            break;
        case Opcodes::ISTORE:
        case Opcodes::ASTORE:
        case Opcodes::STORE:
        case Opcodes::IINC:
        case Opcodes::DUPLOAD:
        case Opcodes::DUPSTORE:
        case Opcodes::EXCEPTIONLOAD:
        case Opcodes::RETURNADDRESSLOAD:
            return false;
        default:
            if (ChildSlots::IsStatement(node->opcode))
                return false;
            break;
        }
        walk.PushChildren(entry);
    }
    return true;
}

// The exact comparison: like the structural one, and also the local slots,
// pool indexes and duplicated values (by their store), so that `s = "a"`
// never matches `s = "b"` without line numbers.
bool ExactlyEqual(Instruction* a, Instruction* b)
{
    return CompareInstructionVisitor::CompareExact(a, b);
}

// Index of the leading super-constructor call: the first invokespecial of
// "<init>" on `this`; -1 when there is none or it calls a constructor of
// this class.
int FindSuperConstructorCall(ClassFile* classFile, PtrList<Instruction>& statements)
{
    ConstantPool& pool = classFile->constants;
    for (unsigned int i = 0; i < statements.count; i++) {
        Instruction* statement = statements.Get(i);
        if (statement == nullptr || statement->opcode != Opcodes::INVOKESPECIAL)
            continue;
        Invokespecial* call = As<Invokespecial>(statement);
        if (!IsThisLoad(call->objectref))
            continue;
        ConstantMethodref* methodref = pool.GetConstantMethodref(call->index);
        if (!IsInitName(pool, pool.GetConstantNameAndType(methodref->nameAndTypeIndex)->nameIndex))
            continue;
        return IsOwnClass(classFile, methodref->classIndex) ? -1 : static_cast<int>(i);
    }
    return -1;
}

// The same for a method that may be no constructor: -1 unless it is a
// constructor with statements and a leading super-constructor call.
int ConstructorSuperCall(ClassFile* classFile, Method* method)
{
    if (!IsConstructor(classFile, method) || method->statements.count == 0)
        return -1;
    return FindSuperConstructorCall(classFile, method->statements);
}

// --- Line numbers of returns ------------------------------------------------

unsigned short NormalizeList(PtrList<Instruction>& statements, unsigned short nextLine, unsigned int depth);

// The bodies of the statement from the last to the first, each with the line
// that follows it: a case group or a catch block is followed by the first
// line of the one after it (or by what follows the statement), every other
// body by what follows the statement.
void NormalizeBodies(Instruction* statement, unsigned short nextLine, unsigned int depth)
{
    struct Body {
        PtrList<Instruction>* list;
        ChildRole role;
    };
    List<Body> bodies(4);
    ChildSlots::ForEachBody(statement, [&bodies](PtrList<Instruction>& body, ChildRole role) {
        bodies.Add(Body{&body, role});
        return true;
    });
    for (unsigned int i = bodies.count; i-- > 0;) {
        PtrList<Instruction>& list = *bodies.items[i].list;
        NormalizeList(list, nextLine, depth);
        ChildRole role = bodies.items[i].role;
        if ((role == ROLE_CASE_BODY || role == ROLE_CATCH_BODY) && list.count > 0)
            nextLine = list.Get(0)->lineNumber;
    }
}

unsigned short NormalizeList(PtrList<Instruction>& statements, unsigned short nextLine, unsigned int depth)
{
    depth = DepthLimit::Enter(depth);
    for (unsigned int i = statements.count; i-- > 0;) {
        Instruction* statement = statements.Get(i);
        if (statement == nullptr)
            continue;
        switch (statement->opcode) {
        case Opcodes::RETURN:
            if (nextLine < statement->lineNumber)
                statement->lineNumber = 0;
            break;
        default:
            if (ChildSlots::IsStatement(statement->opcode))
                NormalizeBodies(statement, nextLine, depth);
            break;
        }
        nextLine = statement->lineNumber;
    }
    return nextLine;
}

// A store of a constructor parameter into a field of this class before
// super(): the field holds a captured local, filled by the parameter at
// that position (long and double take two slots; slot 0 is this). The
// enclosing instance is no captured local. Returns the position, or -1.
int RecordCapturedLocal(ClassFile* classFile, Method* method, const wxArrayString& parameters, PutField* put)
{
    Instruction* value = put->valueref;
    // The parameter typing may cast a reference parameter to the field's
    // type (javac -g gives such constructors a Signature without the
    // captured values): the field still holds the parameter.
    if (value != nullptr && value->opcode == Opcodes::CHECKCAST && As<CheckCast>(value)->objectref != nullptr &&
        As<CheckCast>(value)->objectref->opcode == Opcodes::ALOAD)
        value = As<CheckCast>(value)->objectref;
    if (value == nullptr ||
        (value->opcode != Opcodes::ILOAD && value->opcode != Opcodes::ALOAD && value->opcode != Opcodes::LOAD))
        return -1;
    ConstantPool& pool = classFile->constants;
    unsigned int slot = As<LoadInstruction>(value)->index;
    ConstantFieldref* fieldref = pool.GetConstantFieldref(put->index);
    if (!IsOwnClass(classFile, fieldref->classIndex))
        return -1;
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(fieldref->nameAndTypeIndex);
    Field* field = classFile->GetField(pool.GetConstantUtf8(nameAndType->nameIndex),
                                       pool.GetConstantUtf8(nameAndType->descriptorIndex));
    if (field == nullptr || field == classFile->outerThisField)
        return -1;
    unsigned int at = 1;
    for (unsigned int p = 0; p < parameters.GetCount() && at <= slot; p++) {
        if (at == slot) {
            field->outerLocalParameterIndex = static_cast<int>(p);
            field->outerLocalConstructor = method;
            return static_cast<int>(p);
        }
        at += !parameters[p].empty() && (parameters[p][0] == 'J' || parameters[p][0] == 'D') ? 2 : 1;
    }
    return -1;
}

// A constructor of a local class takes its captured values last:
//   Outer$1Box(double w, String suffix) { this.val$suffix = suffix; super(); ... }
//   Outer$1Box(double w, double h, String suffix) { this(w, suffix); ... }
// The count of those last parameters: the stores before super() must take
// exactly the last ones, in order; a this(...) call must hand on the last
// ones as its last arguments. -1 for any other shape.
int CountCapturedParameters(const wxArrayString& parameters, const std::vector<int>& stored, Instruction* thisCall)
{
    unsigned int count = static_cast<unsigned int>(parameters.GetCount());
    if (thisCall == nullptr) {
        if (stored.size() > count)
            return -1;
        for (unsigned int i = 0; i < stored.size(); i++) {
            if (stored[i] != static_cast<int>(count - stored.size() + i))
                return -1;
        }
        return static_cast<int>(stored.size());
    }
    if (!stored.empty())
        return -1;
    PtrList<Instruction>& args = As<Invokespecial>(thisCall)->args;
    // The slot of each parameter (slot 0 is this).
    std::vector<unsigned int> slots(count);
    unsigned int slot = 1;
    for (unsigned int p = 0; p < count; p++) {
        slots[p] = slot;
        slot += !parameters[p].empty() && (parameters[p][0] == 'J' || parameters[p][0] == 'D') ? 2 : 1;
    }
    unsigned int handed = 0;
    while (handed < count && handed < args.count) {
        Instruction* arg = args.items[args.count - 1 - handed];
        if (arg == nullptr ||
            (arg->opcode != Opcodes::ILOAD && arg->opcode != Opcodes::ALOAD && arg->opcode != Opcodes::LOAD) ||
            As<LoadInstruction>(arg)->index != slots[count - 1 - handed])
            break;
        handed++;
    }
    return static_cast<int>(handed);
}
// new A(x) { ... }: which parameter of the anonymous class's constructor
// each argument of its super call hands on, so that the creation writes
// only those that stand for the explicit arguments (A a local class) or
// takes the one that is A's outer instance as its qualifier (o.new A(x)
// { ... }).
void RecordSuperArgumentParameters(const wxArrayString& parameters, Method* method, Invokespecial* call)
{
    for (unsigned int i = 0; i < call->args.count; i++) {
        Instruction* value = call->args.items[i];
        int found = -1;
        if (value != nullptr &&
            (value->opcode == Opcodes::ILOAD || value->opcode == Opcodes::ALOAD || value->opcode == Opcodes::LOAD)) {
            unsigned int slot = As<LoadInstruction>(value)->index;
            unsigned int at = 1;
            for (unsigned int p = 0; p < parameters.GetCount() && at <= slot; p++) {
                if (at == slot) {
                    found = static_cast<int>(p);
                    break;
                }
                at += !parameters[p].empty() && (parameters[p][0] == 'J' || parameters[p][0] == 'D') ? 2 : 1;
            }
        }
        method->superArgumentParameters.push_back(found);
    }
}

// super(a, null) of an anonymous class whose super class has a private
// constructor: the compiler calls its synthetic access constructor, which
// takes a null of a marker class last. 1 for that marker, else 0.
unsigned int AccessConstructorMarker(ClassFile* classFile, Invokespecial* call)
{
    if (call->args.count == 0 || call->args.items[call->args.count - 1] == nullptr ||
        call->args.items[call->args.count - 1]->opcode != Opcodes::ACONST_NULL)
        return 0;
    ClassFile* super = classFile->FindInRequest(classFile->superClassName);
    if (super == nullptr)
        return 0;
    ConstantPool& pool = classFile->constants;
    ConstantMethodref* methodref = pool.GetConstantMethodref(call->index);
    const wxString& descriptor =
        pool.GetConstantUtf8(pool.GetConstantNameAndType(methodref->nameAndTypeIndex)->descriptorIndex);
    Method* access = super->GetMethod(StringConstants::INIT, descriptor);
    if (access == nullptr || (access->accessFlags & Base::ACC_SYNTHETIC) == 0)
        return 0;
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, descriptor);
    if (parameters.GetCount() != call->args.count)
        return 0;
    const wxString& last = parameters[parameters.GetCount() - 1];
    if (last.length() < 3 || last[0] != wxT('L'))
        return 0;
    // The marker class is numbered like an anonymous class (javac's
    // Outer$1) or is the super class itself (ecj).
    wxString marker = last.Mid(1, last.length() - 2);
    if (marker == super->thisClassName)
        return 1;
    int dollar = marker.Find(wxT('$'), true);
    if (dollar == wxNOT_FOUND || static_cast<size_t>(dollar) + 1 >= marker.length())
        return 0;
    for (size_t i = static_cast<size_t>(dollar) + 1; i < marker.length(); i++) {
        if (marker[i] < wxT('0') || marker[i] > wxT('9'))
            return 0;
    }
    return 1;
}

// A local class's constructor reading a captured value it stored before
// super(): the parameter is hidden in the declaration, the read shows the
// captured variable through the field that holds it:
//   this.val$c = c; super(c + 1);  ->  super(c + 1) with c read as this.val$c
void ReadCapturedThroughFields(PtrList<Instruction>& statements, unsigned int from,
                               const std::vector<std::pair<unsigned int, unsigned int>>& slotFields)
{
    for (unsigned int i = from; i < statements.count; i++) {
        TreeWalk walk(statements.items[i]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            if (entry.operand &&
                (node->opcode == Opcodes::ILOAD || node->opcode == Opcodes::ALOAD || node->opcode == Opcodes::LOAD)) {
                for (const auto& slotField : slotFields) {
                    if (As<LoadInstruction>(node)->index != slotField.first)
                        continue;
                    *entry.slot = new GetField(Opcodes::GETFIELD, node->offset, node->lineNumber, slotField.second,
                                               new ALoad(Opcodes::ALOAD, node->offset, node->lineNumber, 0));
                    delete node;
                    break;
                }
                continue;
            }
            walk.PushChildren(entry);
        }
    }
}
} // namespace

// Fields of one class sharing a name:
//   private int x; private String x;  ->  zqField_x_of_type_Int, zqField_x_of_type_JavaLangString
void ClassAnalysis::RenameDuplicateFields(ClassFile* classFile)
{
    ConstantPool& pool = classFile->constants;
    // The maps do not grow: one bucket per field keeps lookups short.
    StringToValueMap<unsigned int> counts(classFile->fields.size + 1);
    for (unsigned int i = 0; i < classFile->fields.size; i++) {
        Field* field = classFile->fields.items[i];
        if (field == nullptr)
            continue;
        StringToValueMap<unsigned int>::Entry* entry = counts.Find(FieldName(classFile, field));
        if (entry != nullptr)
            entry->value++;
        else
            counts.Put(FieldName(classFile, field), 1);
    }
    for (unsigned int i = classFile->fields.size; i-- > 0;) {
        Field* field = classFile->fields.items[i];
        if (field == nullptr || (field->accessFlags & (ACC_PUBLIC | ACC_PROTECTED)) != 0)
            continue;
        wxString name = FieldName(classFile, field);
        if (counts.Find(name)->value < 2)
            continue;
        field->nameIndex =
            pool.AddConstantUtf8(FieldNameGenerator::GenerateName(name, pool.GetConstantUtf8(field->descriptorIndex)));
    }
}

void ClassAnalysis::CollectRequestClasses(ClassFile* classFile, InnerClassMap& classes)
{
    ClassFile* top = classFile;
    for (unsigned int steps = 0; top->outerClass != nullptr && steps <= DepthLimit::MAX_TREE_DEPTH; steps++)
        top = top->outerClass;
    // Counted first, so that the map (which does not grow) has a bucket per
    // class.
    List<ClassFile*> pending(16);
    unsigned int total = 0;
    pending.Add(top);
    while (pending.count > 0) {
        ClassFile* current = pending.items[--pending.count];
        total++;
        for (unsigned int i = 0; i < current->innerClassFiles.count; i++)
            pending.Add(current->innerClassFiles.Get(i));
    }
    classes.Resize(total + 1);
    pending.Add(top);
    while (pending.count > 0) {
        ClassFile* current = pending.items[--pending.count];
        if (classes.Find(current->thisClassName) != nullptr)
            continue;
        classes.Put(current->thisClassName, current);
        for (unsigned int i = 0; i < current->innerClassFiles.count; i++)
            pending.Add(current->innerClassFiles.Get(i));
    }
}

// Field references that follow the renaming:
//   getfield O.x:I (O's private x renamed)  ->  getfield O.zqField_x_of_type_Int:I
void ClassAnalysis::RenameDuplicateFieldReferences(ClassFile* classFile)
{
    InnerClassMap requestClasses(1);
    CollectRequestClasses(classFile, requestClasses);
    RenameDuplicateFieldReferences(classFile, requestClasses);
}

void ClassAnalysis::RenameDuplicateFieldReferences(ClassFile* classFile, const InnerClassMap& requestClasses)
{
    ConstantPool& pool = classFile->constants;
    // The indexes of the request's classes, made when first needed: at most
    // one per class of the request, and one per Fieldref.
    StringToPtrMap<RenamedFields> renamed(std::min(requestClasses.count, pool.constants.count / 4) + 1);
    // Fieldrefs of classes outside the request, by class and field name
    // texts: two types under one name mean two fields to tell apart.
    StringToPtrMap<List<ConstantFieldref*>> foreign(pool.constants.count / 4 + 1);
    List<List<ConstantFieldref*>*> groups(16);
    unsigned int count = pool.constants.count;
    for (unsigned int i = count; i-- > 1;) {
        if (pool.GetTag(i) != Constant::TAG_FIELDREF)
            continue;
        ConstantFieldref* fieldref = pool.GetConstantFieldref(i);
        ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(fieldref->nameAndTypeIndex);
        const wxString& name = pool.GetConstantUtf8(nameAndType->nameIndex);
        const wxString& className = pool.GetConstantClassName(fieldref->classIndex);
        StringToValueMap<ClassFile*>::Entry* owner = requestClasses.Find(className);
        if (owner != nullptr) {
            StringToValueMap<RenamedFields*>::Entry* index = renamed.Find(className);
            if (index == nullptr) {
                renamed.Put(className, new RenamedFields(owner->value));
                index = renamed.Find(className);
            }
            if (index->value->IsRenamed(name, pool.GetConstantUtf8(nameAndType->descriptorIndex)))
                RenameFieldref(pool, fieldref);
            continue;
        }
        // No class or field name holds a ';'.
        wxString key = className + wxT(";") + name;
        StringToValueMap<List<ConstantFieldref*>*>::Entry* group = foreign.Find(key);
        if (group == nullptr) {
            List<ConstantFieldref*>* list = new List<ConstantFieldref*>(2);
            foreign.Put(key, list);
            groups.Add(list);
            list->Add(fieldref);
        } else {
            group->value->Add(fieldref);
        }
    }
    for (unsigned int g = 0; g < groups.count; g++) {
        List<ConstantFieldref*>* refs = groups.Get(g);
        // Renamed when the name stands for more than one field (types
        // differ); references of one field keep agreeing either way.
        bool differ = false;
        const wxString& first = pool.GetConstantUtf8(pool.GetConstantNameAndType(refs->Get(0)->nameAndTypeIndex)->descriptorIndex);
        for (unsigned int r = 1; r < refs->count && !differ; r++)
            differ = pool.GetConstantUtf8(pool.GetConstantNameAndType(refs->Get(r)->nameAndTypeIndex)->descriptorIndex) != first;
        if (!differ)
            continue;
        for (unsigned int r = refs->count; r-- > 0;)
            RenameFieldref(pool, refs->Get(r));
    }
}

// Leading assignments of the static initializer, in declaration order:
//   static int a; static { a = 1; }  ->  static int a = 1;
void ClassAnalysis::ReconstructStaticFieldValues(ClassFile* classFile)
{
    Method* initializer = classFile->staticInitializer;
    if (initializer == nullptr || initializer->containsError != 0 || classFile->fields.size == 0)
        return;
    PtrList<Instruction>& statements = initializer->statements;
    FieldPositions positions(classFile, true);
    unsigned int next = 0;
    unsigned int taken = 0;
    for (; taken < statements.count; taken++) {
        Instruction* statement = statements.Get(taken);
        if (statement == nullptr || statement->opcode != Opcodes::PUTSTATIC)
            break;
        PutStatic* put = As<PutStatic>(statement);
        if (!IsOwnFieldref(classFile, put->index))
            break;
        int position = positions.Find(classFile->constants, FieldrefNameAndType(classFile, put->index));
        if (position < 0)
            break;
        Field* field = classFile->fields.items[position];
        // A compiler's field takes its value where it is; any other field
        // only in declaration order, so that no assignment moves before one
        // it followed (a later field's value may read an earlier one).
        if (!IsCompilerField(classFile, field)) {
            if (static_cast<unsigned int>(position) < next)
                break;
            next = static_cast<unsigned int>(position) + 1;
        }
        SetFieldValue(field, put->valueref, initializer);
        put->valueref = nullptr;
    }
    DeleteRange(statements, 0, taken);
}

// Initialisers the compiler copied into every constructor after super():
//   A() { super(); this.x = 3; }  A(int y) { super(); this.x = 3; }  ->  int x = 3;
void ClassAnalysis::ReconstructInstanceFieldValues(ClassFile* classFile)
{
    // 1. The reference constructor: the last with a super-constructor call.
    Method* reference = nullptr;
    int call = -1;
    unsigned int referenceIndex = 0;
    for (unsigned int m = classFile->methods.size; m-- > 0;) {
        Method* method = classFile->methods.items[m];
        if (!IsConstructor(classFile, method))
            continue;
        if (method->statements.count == 0)
            return;
        call = FindSuperConstructorCall(classFile, method->statements);
        if (call >= 0) {
            reference = method;
            referenceIndex = m;
            break;
        }
    }
    if (reference == nullptr)
        return;
    PtrList<Instruction>& statements = reference->statements;
    unsigned int first = static_cast<unsigned int>(call) + 1;
    FieldPositions positions(classFile, false);
    unsigned int candidates = 0;
    int lastField = -1;
    while (first + candidates < statements.count) {
        Instruction* statement = statements.Get(first + candidates);
        if (statement == nullptr || statement->opcode != Opcodes::PUTFIELD)
            break;
        PutField* put = As<PutField>(statement);
        if (!IsOwnFieldref(classFile, put->index) || !IsThisLoad(put->objectref) || !IsMovableValue(put->valueref))
            break;
        int field = positions.Find(classFile->constants, FieldrefNameAndType(classFile, put->index));
        // Declarations follow their order of assignment; an instance block
        // that assigns a field again (`x = 7;` after `int x = 3;`) is no
        // initialiser.
        if (field <= lastField)
            break;
        lastField = field;
        candidates++;
    }
    // 2. Line filter: assignments on the lines of the constructor's own
    // code (from super() to the statement that ended the run) are the
    // constructor's, not initialisers.
    // An anonymous class has no constructor of its own: everything after
    // super() is its initialisers.
    unsigned short a = statements.Get(static_cast<unsigned int>(call))->lineNumber;
    if (a != 0 && first < statements.count && candidates > 0 && !classFile->HasAnonymousName()) {
        Instruction* s = statements.Get(first + candidates < statements.count ? first + candidates : statements.count - 1);
        bool trailingReturn = s->opcode == Opcodes::RETURN && s == statements.Get(statements.count - 1) &&
                              s->lineNumber == statements.Get(first + candidates - 1)->lineNumber;
        if (!trailingReturn) {
            unsigned short b = s->lineNumber;
            unsigned int kept = 0;
            // Candidates are a prefix of the run: a dropped one ends it.
            while (kept < candidates) {
                unsigned short c = statements.Get(first + kept)->lineNumber;
                if (a <= c && c <= b)
                    break;
                kept++;
            }
            candidates = kept;
        }
    }
    // 3. Agreement with every earlier constructor that calls super().
    for (unsigned int m = 0; m < referenceIndex && candidates > 0; m++) {
        Method* method = classFile->methods.items[m];
        int k = ConstructorSuperCall(classFile, method);
        if (k < 0)
            continue;
        unsigned int after = method->statements.count - static_cast<unsigned int>(k) - 1;
        if (candidates > after)
            candidates = after;
        for (unsigned int i = 0; i < candidates; i++) {
            Instruction* mine = statements.Get(first + i);
            Instruction* theirs = method->statements.Get(static_cast<unsigned int>(k) + 1 + i);
            if (mine->lineNumber != theirs->lineNumber || !ExactlyEqual(mine, theirs)) {
                candidates = i;
                break;
            }
        }
    }
    if (candidates == 0)
        return;
    // 4. Values, 5. removal: the compared statements of the other
    // constructors, the candidates of the reference one.
    for (unsigned int m = 0; m < referenceIndex; m++) {
        Method* method = classFile->methods.items[m];
        int k = ConstructorSuperCall(classFile, method);
        if (k < 0)
            continue;
        DeleteRange(method->statements, static_cast<unsigned int>(k) + 1, static_cast<unsigned int>(k) + 1 + candidates);
    }
    for (unsigned int i = 0; i < candidates; i++) {
        PutField* put = As<PutField>(statements.Get(first + i));
        int field = positions.Find(classFile->constants, FieldrefNameAndType(classFile, put->index));
        SetFieldValue(classFile->fields.items[field], put->valueref, reference);
        put->valueref = nullptr;
    }
    DeleteRange(statements, first, first + candidates);
}

// What the compiler put before super() and a super() without arguments:
//   this.val$x = x; super();  ->  (nothing; val$x holds parameter x)
// In an anonymous class, what follows super() is its instance initialiser
// block: Outer$1(x) { this.val$x = x; super(a); f(); }  ->  { f(); }
void ClassAnalysis::CleanUpConstructor(ClassFile* classFile, Method* method)
{
    ConstantPool& pool = classFile->constants;
    if (!IsInitName(pool, method->nameIndex))
        return;
    PtrList<Instruction>& statements = method->statements;
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, pool.GetConstantUtf8(method->descriptorIndex));
    unsigned int removed = 0;
    bool superCall = false;
    bool superKept = false;
    std::vector<int> stored;
    std::vector<std::pair<unsigned int, unsigned int>> slotFields;
    Instruction* thisCall = nullptr;
    for (; removed < statements.count; removed++) {
        Instruction* statement = statements.Get(removed);
        if (statement == nullptr)
            break;
        if (statement->opcode == Opcodes::INVOKESPECIAL) {
            Invokespecial* call = As<Invokespecial>(statement);
            ConstantMethodref* methodref = pool.GetConstantMethodref(call->index);
            if (IsThisLoad(call->objectref) &&
                IsInitName(pool, pool.GetConstantNameAndType(methodref->nameAndTypeIndex)->nameIndex)) {
                if (IsSuperClass(classFile, methodref->classIndex)) {
                    superCall = true;
                    unsigned int count = call->args.count;
                    if (classFile->HasAnonymousName()) {
                        RecordSuperArgumentParameters(parameters, method, call);
                        // The marker javac's access constructor takes is
                        // no argument the creation writes.
                        count -= AccessConstructorMarker(classFile, call);
                    }
                    method->superConstructorParameterCount = static_cast<int>(count);
                    bool isEnum = (classFile->accessFlags & ACC_ENUM) != 0;
                    if ((isEnum && count == 2) || (!isEnum && count == 0))
                        removed++;
                    else
                        superKept = true;
                } else if (pool.GetConstantClassName(methodref->classIndex) == classFile->thisClassName) {
                    thisCall = call;
                }
                break;
            }
        }
        // Only the compiler's stores of captured values into this object
        // go; anything else before super() stays visible.
        if (statement->opcode != Opcodes::PUTFIELD)
            break;
        PutField* put = As<PutField>(statement);
        if (!IsThisLoad(put->objectref))
            break;
        stored.push_back(RecordCapturedLocal(classFile, method, parameters, put));
        if (stored.back() >= 0 && put->valueref != nullptr &&
            (put->valueref->opcode == Opcodes::ILOAD || put->valueref->opcode == Opcodes::ALOAD ||
             put->valueref->opcode == Opcodes::LOAD))
            slotFields.emplace_back(As<LoadInstruction>(put->valueref)->index, put->index);
    }
    // The enclosing instance's store is no captured value.
    if (!stored.empty() && stored.front() == -1 && classFile->outerThisField != nullptr)
        stored.erase(stored.begin());
    if (classFile->IsAnonymous() && !classFile->HasAnonymousName() && (superCall || thisCall != nullptr)) {
        method->capturedParameterCount = CountCapturedParameters(parameters, stored, thisCall);
        for (int p : stored)
            method->capturedStores |= p >= 0 && p < 63 ? 1ULL << p : 1ULL << 63;
        if (superCall && method->capturedStores >> 63 == 0)
            ReadCapturedThroughFields(statements, removed, slotFields);
    }
    DeleteRange(statements, 0, removed);
    if (superCall && classFile->HasAnonymousName())
        KeepAnonymousInitializer(classFile, method, superKept);
}

namespace {

// The constructor of an anonymous class, from its super call on (still
// there when it passes arguments, which the creation writes):
//   super(a); f();  ->  { f(); } as the class's instance initialiser block
// A second constructor has no source form: it fails rather than vanish.
void KeepAnonymousInitializer(ClassFile* classFile, Method* method, bool leadingSuperCall)
{
    PtrList<Instruction>& statements = method->statements;
    if (leadingSuperCall)
        DeleteRange(statements, 0, 1);
    if (statements.count == 0)
        return;
    // The trailing return goes later; a body of nothing else needs no block.
    if (statements.count == 1 && statements.Get(0) != nullptr && statements.Get(0)->opcode == Opcodes::RETURN)
        return;
    unsigned int constructors = 0;
    ConstantPool& pool = classFile->constants;
    for (unsigned int m = 0; m < classFile->methods.size; m++) {
        Method* other = classFile->methods.items[m];
        if (other != nullptr && IsInitName(pool, other->nameIndex) &&
            (other->accessFlags & (Base::ACC_SYNTHETIC | Base::ACC_BRIDGE)) == 0)
            constructors++;
    }
    if (constructors != 1) {
        method->containsError = 1;
        return;
    }
    method->isInitializerBlock = 1;
}

} // namespace

// Void returns placed after code of a later line:
//   if (c) { a(); return; /* line 9 */ } b(); /* line 5 */  ->  the return loses line 9
void ClassAnalysis::NormalizeReturnLineNumbers(PtrList<Instruction>& statements, unsigned short nextLine)
{
    NormalizeList(statements, nextLine, 0);
}

// The void return that ends a method body:
//   m() { a(); return; }  ->  m() { a(); }
void ClassAnalysis::RemoveTrailingReturn(Method* method)
{
    PtrList<Instruction>& statements = method->statements;
    if (statements.count == 0)
        return;
    Instruction* last = statements.Get(statements.count - 1);
    if (last == nullptr)
        return;
    if (last->opcode == Opcodes::RETURN) {
        Instruction::DeleteTree(statements.Remove(statements.count - 1));
    } else if (last->opcode == Opcodes::LABEL) {
        FastLabel* label = As<FastLabel>(last);
        if (label->instruction != nullptr && label->instruction->opcode == Opcodes::RETURN) {
            Instruction* wrapped = label->instruction;
            label->instruction = nullptr;
            Instruction::DeleteTree(wrapped);
        }
    }
}
