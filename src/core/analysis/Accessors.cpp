#include "core/analysis/ClassAnalysis.h"

#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/Accessor.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/util/Limits.h"

// The recognisers of the synthetic accessor methods a compiler adds to give
// the classes of a nest access to each other's private members. Each looks
// at the statements as built (the step and compound accessors at the
// bytecode itself), before any rewrite, and registers what the method does
// only when its body is exactly one of the compilers' shapes over its own
// parameters in order: a body that computes anything else (a compound
// assignment through a widening, say) stays a method and its calls stay
// calls, so nothing is written that the bytecode does not do.

namespace {

// The parameters of the method's descriptor, with the local slot of each
// (long and double take two).
struct Parameters {
    wxArrayString signatures;
    unsigned int slots[256];
    unsigned int count;
};

void ReadParameters(ClassFile* classFile, Method* method, Parameters& parameters)
{
    const wxString& descriptor = classFile->constants.GetConstantUtf8(method->descriptorIndex);
    TypeSignatureUtil::GetParameterSignatures(&parameters.signatures, descriptor);
    parameters.count = 0;
    unsigned int slot = 0;
    for (unsigned int i = 0; i < parameters.signatures.GetCount() && i < 256; i++) {
        parameters.slots[i] = slot;
        const wxString& signature = parameters.signatures[i];
        slot += !signature.empty() && (signature[0] == 'J' || signature[0] == 'D') ? 2 : 1;
        parameters.count++;
    }
    // A method has at most 255 parameter slots; more cannot be a compiler's.
    if (parameters.signatures.GetCount() > 255)
        parameters.count = 256;
}

// Whether the node loads parameter i: the load of its type family from its
// slot.
bool IsParameterLoad(Instruction* node, const Parameters& parameters, unsigned int i)
{
    if (node == nullptr || i >= parameters.count || parameters.signatures[i].empty())
        return false;
    wxChar kind = parameters.signatures[i][0];
    unsigned short expected;
    switch (kind) {
    case 'I':
    case 'Z':
    case 'B':
    case 'C':
    case 'S':
        expected = Opcodes::ILOAD;
        break;
    case 'L':
    case '[':
        expected = Opcodes::ALOAD;
        break;
    case 'J':
    case 'F':
    case 'D':
        expected = Opcodes::LOAD;
        break;
    default:
        return false;
    }
    if (node->opcode != expected)
        return false;
    LoadInstruction* load = As<LoadInstruction>(node);
    if (expected == Opcodes::LOAD && (load->signature.empty() || load->signature[0] != kind))
        return false;
    return load->index == parameters.slots[i];
}

bool IsDupLoadOf(Instruction* node, DupStore* store)
{
    return node != nullptr && node->opcode == Opcodes::DUPLOAD && As<DupLoad>(node)->dupStore == store;
}

// The Fieldref of a field instruction when it names a field of this class.
ConstantFieldref* OwnFieldref(ClassFile* classFile, Instruction* node)
{
    ConstantFieldref* fieldref = classFile->constants.GetConstantFieldref(As<IndexInstruction>(node)->index);
    bool own = fieldref->classIndex == classFile->thisClassIndex ||
               classFile->constants.GetConstantClassName(fieldref->classIndex) == classFile->thisClassName;
    return own ? fieldref : nullptr;
}

// The value stored by a setter body over `valueParameter`: either
//   put(value = parameter load); return
// or, when the setter also returns what it stored,
//   dupstore(parameter load); put(dupload); return dupload
// Returns the put, or null when the statements have neither shape.
Instruction* FindSetter(PtrList<Instruction>& statements, unsigned short putOpcode, const Parameters& parameters,
                        unsigned int valueParameter)
{
    if (statements.count == 2) {
        Instruction* put = statements.Get(0);
        if (put->opcode != putOpcode || statements.Get(1)->opcode != Opcodes::RETURN)
            return nullptr;
        Instruction* value = putOpcode == Opcodes::PUTSTATIC ? As<PutStatic>(put)->valueref : As<PutField>(put)->valueref;
        return IsParameterLoad(value, parameters, valueParameter) ? put : nullptr;
    }
    if (statements.count == 3) {
        Instruction* first = statements.Get(0);
        Instruction* put = statements.Get(1);
        Instruction* last = statements.Get(2);
        if (first->opcode != Opcodes::DUPSTORE || put->opcode != putOpcode || last->opcode != Opcodes::VALUERETURN)
            return nullptr;
        DupStore* store = As<DupStore>(first);
        if (!IsParameterLoad(store->objectref, parameters, valueParameter))
            return nullptr;
        Instruction* value = putOpcode == Opcodes::PUTSTATIC ? As<PutStatic>(put)->valueref : As<PutField>(put)->valueref;
        if (!IsDupLoadOf(value, store) || !IsDupLoadOf(As<ReturnInstruction>(last)->valueref, store))
            return nullptr;
        return put;
    }
    return nullptr;
}

// The returned value of a body that is one value return, or null.
Instruction* ReturnedValue(PtrList<Instruction>& statements)
{
    if (statements.count != 1 || statements.Get(0)->opcode != Opcodes::VALUERETURN)
        return nullptr;
    return As<ReturnInstruction>(statements.Get(0))->valueref;
}

void RegisterFieldAccessor(ClassFile* classFile, Method* method, ConstantFieldref* fieldref, unsigned char type)
{
    ConstantPool& pool = classFile->constants;
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(fieldref->nameAndTypeIndex);
    const wxString& fieldName = pool.GetConstantUtf8(nameAndType->nameIndex);
    const wxString& fieldDescriptor = pool.GetConstantUtf8(nameAndType->descriptorIndex);
    Accessor* accessor;
    switch (type) {
    case Accessor::GET_STATIC:
        accessor = new GetStaticAccessor(classFile->thisClassName, fieldName, fieldDescriptor);
        break;
    case Accessor::PUT_STATIC:
        accessor = new PutStaticAccessor(classFile->thisClassName, fieldName, fieldDescriptor);
        break;
    case Accessor::GET_FIELD:
        accessor = new GetFieldAccessor(classFile->thisClassName, fieldName, fieldDescriptor);
        break;
    default:
        accessor = new PutFieldAccessor(classFile->thisClassName, fieldName, fieldDescriptor);
        break;
    }
    classFile->AddAccessor(pool.GetConstantUtf8(method->nameIndex), pool.GetConstantUtf8(method->descriptorIndex),
                           accessor);
}

} // namespace

// return getstatic(own field)        (no parameters)
//   -> the accessor reads that static field
bool ClassAnalysis::RecognizeGetStaticAccessor(ClassFile* classFile, Method* method)
{
    Instruction* value = ReturnedValue(method->statements);
    if (value == nullptr || value->opcode != Opcodes::GETSTATIC)
        return false;
    const wxString& descriptor = classFile->constants.GetConstantUtf8(method->descriptorIndex);
    if (descriptor.length() < 2 || descriptor[1] != ')')
        return false;
    ConstantFieldref* fieldref = OwnFieldref(classFile, value);
    if (fieldref == nullptr)
        return false;
    RegisterFieldAccessor(classFile, method, fieldref, Accessor::GET_STATIC);
    return true;
}

// putstatic(own field, p0); return   or   dupstore(p0); putstatic(dupload); return dupload
//   -> the accessor stores its argument into that static field
bool ClassAnalysis::RecognizePutStaticAccessor(ClassFile* classFile, Method* method)
{
    Parameters parameters;
    ReadParameters(classFile, method, parameters);
    if (parameters.count != 1)
        return false;
    Instruction* put = FindSetter(method->statements, Opcodes::PUTSTATIC, parameters, 0);
    if (put == nullptr)
        return false;
    ConstantFieldref* fieldref = OwnFieldref(classFile, put);
    if (fieldref == nullptr)
        return false;
    RegisterFieldAccessor(classFile, method, fieldref, Accessor::PUT_STATIC);
    return true;
}

// return getfield(own field, p0)
//   -> the accessor reads that field of its argument
bool ClassAnalysis::RecognizeGetFieldAccessor(ClassFile* classFile, Method* method)
{
    Instruction* value = ReturnedValue(method->statements);
    if (value == nullptr || value->opcode != Opcodes::GETFIELD)
        return false;
    Parameters parameters;
    ReadParameters(classFile, method, parameters);
    if (parameters.count != 1 || !IsParameterLoad(As<GetField>(value)->objectref, parameters, 0))
        return false;
    ConstantFieldref* fieldref = OwnFieldref(classFile, value);
    if (fieldref == nullptr)
        return false;
    RegisterFieldAccessor(classFile, method, fieldref, Accessor::GET_FIELD);
    return true;
}

// putfield(own field, p0, p1); return   or   dupstore(p1); putfield(p0, dupload); return dupload
//   -> the accessor stores its second argument into that field of its first
bool ClassAnalysis::RecognizePutFieldAccessor(ClassFile* classFile, Method* method)
{
    Parameters parameters;
    ReadParameters(classFile, method, parameters);
    if (parameters.count != 2)
        return false;
    Instruction* put = FindSetter(method->statements, Opcodes::PUTFIELD, parameters, 1);
    if (put == nullptr || !IsParameterLoad(As<PutField>(put)->objectref, parameters, 0))
        return false;
    ConstantFieldref* fieldref = OwnFieldref(classFile, put);
    if (fieldref == nullptr)
        return false;
    RegisterFieldAccessor(classFile, method, fieldref, Accessor::PUT_FIELD);
    return true;
}

// return call(p0, ..., pn)   or   call(p0, ..., pn); return
// (invokestatic of all parameters, or an instance call on p0 of the others)
//   -> the accessor forwards to the called method
bool ClassAnalysis::RecognizeInvokeMethodAccessor(ClassFile* classFile, Method* method)
{
    PtrList<Instruction>& statements = method->statements;
    Instruction* call = ReturnedValue(statements);
    if (call == nullptr && statements.count == 2 && statements.Get(1)->opcode == Opcodes::RETURN)
        call = statements.Get(0);
    if (call == nullptr)
        return false;
    unsigned short opcode = call->opcode;
    if (opcode != Opcodes::INVOKEVIRTUAL && opcode != Opcodes::INVOKESPECIAL && opcode != Opcodes::INVOKESTATIC &&
        opcode != Opcodes::INVOKEINTERFACE)
        return false;
    ConstantPool& pool = classFile->constants;
    InvokeInstruction* invoke = As<InvokeInstruction>(call);
    ConstantMethodref* methodref = pool.GetConstantMethodref(invoke->index);
    // An invokespecial of another class's method is a call of a super
    // class's method (`Outer.super.m()`): its calls keep the invokespecial,
    // which is written as Outer.super.m() on an enclosing instance and fails
    // the method on any other receiver.
    Parameters parameters;
    ReadParameters(classFile, method, parameters);
    unsigned int first = 0;
    if (opcode != Opcodes::INVOKESTATIC) {
        if (!IsParameterLoad(As<InvokeNoStaticInstruction>(call)->objectref, parameters, 0))
            return false;
        first = 1;
    }
    if (parameters.count != first + invoke->args.count)
        return false;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        if (!IsParameterLoad(invoke->args.Get(i), parameters, first + i))
            return false;
    }
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(methodref->nameAndTypeIndex);
    // A super call names the super class's method; every other call is
    // written on the accessor's own class.
    bool superCall = opcode == Opcodes::INVOKESPECIAL && methodref->classIndex != classFile->thisClassIndex &&
                     pool.GetConstantClassName(methodref->classIndex) != classFile->thisClassName;
    Accessor* accessor = new InvokeMethodAccessor(
        superCall ? pool.GetConstantClassName(methodref->classIndex) : classFile->thisClassName, opcode, pool.GetConstantUtf8(nameAndType->nameIndex),
        pool.GetConstantUtf8(nameAndType->descriptorIndex), methodref->parameterSignatures,
        methodref->returnedSignature);
    classFile->AddAccessor(pool.GetConstantUtf8(method->nameIndex), pool.GetConstantUtf8(method->descriptorIndex),
                           accessor);
    return true;
}

namespace {

// The operators of the compound assignments, by their int opcode (iadd 96 to
// ixor 130, every fourth is the int one; the long, float and double ones
// follow it).
struct CompoundOperator {
    unsigned char intOpcode;
    const wxChar* text;
    bool integral;
    // The long form takes an int shift distance.
    bool shift;
};

const CompoundOperator COMPOUND_OPERATORS[] = {
    {0x60, wxT("+="), false, false},  {0x64, wxT("-="), false, false},  {0x68, wxT("*="), false, false},
    {0x6c, wxT("/="), false, false},  {0x70, wxT("%="), false, false},  {0x78, wxT("<<="), true, true},
    {0x7a, wxT(">>="), true, true},   {0x7c, wxT(">>>="), true, true},  {0x7e, wxT("&="), true, false},
    {0x80, wxT("|="), true, false},   {0x82, wxT("^="), true, false},
};

// A forward reader of the accessor's bytecode.
class CodeReader {
public:
    CodeReader(const unsigned char* bytes, unsigned int size) : bytes(bytes), size(size) {}

    bool Next(unsigned char opcode)
    {
        if (at >= size || bytes[at] != opcode)
            return false;
        at++;
        return true;
    }
    // An instruction with a two-byte constant-pool index.
    bool NextIndexed(unsigned char opcode, unsigned int& index)
    {
        if (at + 3 > size || bytes[at] != opcode)
            return false;
        index = (static_cast<unsigned int>(bytes[at + 1]) << 8) | bytes[at + 2];
        at += 3;
        return true;
    }
    bool Peek(unsigned char& opcode) const
    {
        if (at >= size)
            return false;
        opcode = bytes[at];
        return true;
    }
    bool AtEnd() const { return at == size; }

private:
    const unsigned char* bytes;
    unsigned int size;
    unsigned int at = 0;
};

// 0 int (and boolean, byte, char, short), 1 long, 2 float, 3 double, or -1:
// the offset of a type's opcodes from the int ones.
int TypeFamily(wxChar kind)
{
    switch (kind) {
    case 'I':
    case 'Z':
    case 'B':
    case 'C':
    case 'S':
        return 0;
    case 'J':
        return 1;
    case 'F':
        return 2;
    case 'D':
        return 3;
    default:
        return -1;
    }
}

// The conversion javac puts after an int operation on a narrow field, or 0.
unsigned char NarrowingOpcode(wxChar kind)
{
    switch (kind) {
    case 'B':
        return 0x91; // i2b
    case 'C':
        return 0x92; // i2c
    case 'S':
        return 0x93; // i2s
    default:
        return 0;
    }
}

bool NextNarrowing(CodeReader& code, wxChar kind)
{
    unsigned char narrowing = NarrowingOpcode(kind);
    return narrowing == 0 || code.Next(narrowing);
}

// Whether the next instruction calls that method of java/lang/StringBuilder.
bool NextBuilderCall(CodeReader& code, const ConstantPool& pool, unsigned char opcode, const wxChar* name,
                     const wxString& descriptor)
{
    unsigned int index = 0;
    if (!code.NextIndexed(opcode, index) || !pool.HasConstant(index, Constant::TAG_METHODREF))
        return false;
    ConstantMethodref* methodref = pool.GetConstantMethodref(index);
    if (!pool.HasConstant(methodref->classIndex, Constant::TAG_CLASS) ||
        pool.GetConstantClassName(methodref->classIndex) != wxT("java/lang/StringBuilder") ||
        !pool.HasConstant(methodref->nameAndTypeIndex, Constant::TAG_NAME_AND_TYPE))
        return false;
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(methodref->nameAndTypeIndex);
    return pool.HasConstant(nameAndType->nameIndex, Constant::TAG_UTF8) &&
           pool.HasConstant(nameAndType->descriptorIndex, Constant::TAG_UTF8) &&
           pool.GetConstantUtf8(nameAndType->nameIndex) == name &&
           pool.GetConstantUtf8(nameAndType->descriptorIndex) == descriptor;
}

// javac's accessor of `f += v` on a private String field, which appends v as
// an Object or a String (javac converts a primitive operand at the call):
//   static:   new StringBuilder; dup; <init>(); getstatic f; append(String);
//             aload_0; append(p0); toString(); dup; putstatic f; areturn
//   instance: new StringBuilder; dup; <init>(); aload_0; dup_x1; getfield f;
//             append(String); aload_1; append(p1); toString(); dup_x1;
//             putfield f; areturn
// -> the accessor is `f += p`.
FieldOperationAccessor* StringAppendAccessor(ClassFile* classFile, Method* method)
{
    Parameters parameters;
    ReadParameters(classFile, method, parameters);
    if (parameters.count < 1 || parameters.count > 2)
        return nullptr;
    const ConstantPool& pool = classFile->constants;
    const wxString builder = wxT("Ljava/lang/StringBuilder;");
    const wxString string = wxT("Ljava/lang/String;");
    CodeReader code(method->code->items, method->code->size);
    unsigned int index = 0;
    if (!code.NextIndexed(0xbb, index) || !pool.HasConstant(index, Constant::TAG_CLASS) || // new
        pool.GetConstantClassName(index) != wxT("java/lang/StringBuilder") || !code.Next(0x59) ||
        !NextBuilderCall(code, pool, 0xb7, wxT("<init>"), wxT("()V")))
        return nullptr;
    bool isStatic = parameters.count == 1;
    unsigned int readIndex = 0;
    if (isStatic) {
        if (!code.NextIndexed(0xb2, readIndex)) // getstatic
            return nullptr;
    } else if (parameters.signatures[0] != wxT("L") + classFile->thisClassName + wxT(";") || !code.Next(0x2a) ||
               !code.Next(0x5a) || !code.NextIndexed(0xb4, readIndex)) { // aload_0 dup_x1 getfield
        return nullptr;
    }
    const wxString& operand = parameters.signatures[parameters.count - 1];
    if ((operand != string && operand != wxT("Ljava/lang/Object;")) ||
        !NextBuilderCall(code, pool, 0xb6, wxT("append"), wxT("(") + string + wxT(")") + builder) ||
        !code.Next(static_cast<unsigned char>(0x2a + parameters.slots[parameters.count - 1])) || // aload
        !NextBuilderCall(code, pool, 0xb6, wxT("append"), wxT("(") + operand + wxT(")") + builder) ||
        !NextBuilderCall(code, pool, 0xb6, wxT("toString"), wxT("()") + string) ||
        !code.Next(isStatic ? 0x59 : 0x5a))
        return nullptr;
    unsigned int writeIndex = 0;
    if (!code.NextIndexed(isStatic ? 0xb3 : 0xb5, writeIndex) || writeIndex != readIndex || !code.Next(0xb0) ||
        !code.AtEnd() || !pool.HasConstant(readIndex, Constant::TAG_FIELDREF))
        return nullptr;
    ConstantFieldref* fieldref = pool.GetConstantFieldref(readIndex);
    if (!pool.HasConstant(fieldref->classIndex, Constant::TAG_CLASS) ||
        pool.GetConstantClassName(fieldref->classIndex) != classFile->thisClassName ||
        !pool.HasConstant(fieldref->nameAndTypeIndex, Constant::TAG_NAME_AND_TYPE))
        return nullptr;
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(fieldref->nameAndTypeIndex);
    if (!pool.HasConstant(nameAndType->nameIndex, Constant::TAG_UTF8) ||
        !pool.HasConstant(nameAndType->descriptorIndex, Constant::TAG_UTF8) ||
        pool.GetConstantUtf8(nameAndType->descriptorIndex) != string ||
        !pool.GetConstantUtf8(method->descriptorIndex).EndsWith(wxT(")") + string))
        return nullptr;
    return new FieldOperationAccessor(classFile->thisClassName, pool.GetConstantUtf8(nameAndType->nameIndex), string,
                                      isStatic, true, wxT("+="));
}

} // namespace

// javac's accessors of a step or a compound assignment on a private field,
//   static:   getstatic f; [dup] one; add|sub; [narrow]; [dup] putstatic f; return
//             getstatic f; load p0; op; [narrow]; dup; putstatic f; return
//   instance: aload_0; dup; getfield f; [dup_x1] one; add|sub; [narrow]; [dup_x1] putfield f; return
//             aload_0; dup; getfield f; load p1; op; [narrow]; dup_x1; putfield f; return
// (dup2 forms for long and double)
//   -> the accessor is `f++`, `++f`, `f--`, `--f` or `f op= p`
bool ClassAnalysis::RecognizeFieldOperationAccessor(ClassFile* classFile, Method* method)
{
    if (method->code == nullptr || method->code->size == 0 || method->code->size > Limits::ACCESSOR_CODE_BYTES)
        return false;
    if (FieldOperationAccessor* append = StringAppendAccessor(classFile, method)) {
        classFile->AddAccessor(classFile->constants.GetConstantUtf8(method->nameIndex),
                               classFile->constants.GetConstantUtf8(method->descriptorIndex), append);
        return true;
    }
    Parameters parameters;
    ReadParameters(classFile, method, parameters);
    if (parameters.count > 2)
        return false;
    CodeReader code(method->code->items, method->code->size);
    bool isStatic = !code.Next(0x2a); // aload_0
    unsigned int first = 0;
    unsigned int readIndex = 0;
    if (isStatic) {
        if (!code.NextIndexed(0xb2, readIndex)) // getstatic
            return false;
    } else {
        wxString own = wxT("L") + classFile->thisClassName + wxT(";");
        if (parameters.count < 1 || parameters.signatures[0] != own || !code.Next(0x59) || // dup
            !code.NextIndexed(0xb4, readIndex))                                           // getfield
            return false;
        first = 1;
    }
    ConstantFieldref* fieldref = classFile->constants.GetConstantFieldref(readIndex);
    if (fieldref->classIndex != classFile->thisClassIndex &&
        classFile->constants.GetConstantClassName(fieldref->classIndex) != classFile->thisClassName)
        return false;
    const wxString& descriptor = classFile->constants.GetConstantUtf8(
        classFile->constants.GetConstantNameAndType(fieldref->nameAndTypeIndex)->descriptorIndex);
    if (descriptor.length() != 1 || TypeFamily(descriptor[0]) < 0)
        return false;
    wxChar kind = descriptor[0];
    // javac passes the operand of &=, |= and ^= on a boolean field as an int
    // and narrows the result to a byte: only that shape is taken, and its
    // calls are rewritten later, one by one, where the argument is certainly
    // a boolean (see BooleanValues.cpp).
    bool booleanField = kind == 'Z';
    int family = TypeFamily(kind);
    bool wide = family == 1 || family == 3;
    // The copy of the value that the accessor returns.
    unsigned char dupValue = isStatic ? (wide ? 0x5c : 0x59) : (wide ? 0x5d : 0x5a);
    static const unsigned char ONE[] = {0x04, 0x0a, 0x0c, 0x0f}; // iconst_1 lconst_1 fconst_1 dconst_1
    bool prefix;
    wxString operatorText;
    if (parameters.count == first) {
        if (booleanField)
            return false;
        // A step by one: the copy before it (postfix) or after it (prefix).
        prefix = !code.Next(dupValue);
        unsigned char operation;
        if (!code.Next(ONE[family]) || !code.Peek(operation))
            return false;
        if (operation == 0x60 + family)
            operatorText = wxT("++");
        else if (operation == 0x64 + family)
            operatorText = wxT("--");
        else
            return false;
        code.Next(operation);
        if (!NextNarrowing(code, kind) || (prefix && !code.Next(dupValue)))
            return false;
    } else if (parameters.count == first + 1) {
        prefix = true;
        const wxString& argument = parameters.signatures[first];
        unsigned int slot = parameters.slots[first];
        if (argument.length() != 1 || slot > 3)
            return false;
        int argumentFamily = TypeFamily(argument[0]);
        if (argumentFamily < 0 || !code.Next(static_cast<unsigned char>(0x1a + 4 * argumentFamily + slot)))
            return false;
        unsigned char operation;
        if (!code.Peek(operation))
            return false;
        const CompoundOperator* found = nullptr;
        for (const CompoundOperator& candidate : COMPOUND_OPERATORS) {
            if (operation == candidate.intOpcode + family)
                found = &candidate;
        }
        if (found == nullptr || (found->integral && family >= 2))
            return false;
        if (booleanField && (found->shift || !found->integral))
            return false;
        // The operand has the field's type (int for a narrow field or a
        // shift distance).
        wxChar expected = family == 0 || found->shift ? 'I' : kind;
        if (argument[0] != expected)
            return false;
        code.Next(operation);
        if (booleanField ? !code.Next(0x91) : !NextNarrowing(code, kind)) // i2b
            return false;
        if (!code.Next(dupValue))
            return false;
        operatorText = found->text;
    } else {
        return false;
    }
    unsigned int writeIndex = 0;
    static const unsigned char RETURN[] = {0xac, 0xad, 0xae, 0xaf}; // ireturn lreturn freturn dreturn
    if (!code.NextIndexed(isStatic ? 0xb3 : 0xb5, writeIndex) || writeIndex != readIndex || // put
        !code.Next(RETURN[family]) || !code.AtEnd())
        return false;
    // The accessor returns the field's own type.
    const wxString& methodDescriptor = classFile->constants.GetConstantUtf8(method->descriptorIndex);
    if (!methodDescriptor.EndsWith(wxT(")") + descriptor))
        return false;
    ConstantNameAndType* nameAndType = classFile->constants.GetConstantNameAndType(fieldref->nameAndTypeIndex);
    FieldOperationAccessor* accessor = new FieldOperationAccessor(
        classFile->thisClassName, classFile->constants.GetConstantUtf8(nameAndType->nameIndex), descriptor, isStatic,
        prefix, operatorText);
    accessor->booleanOperand = booleanField;
    classFile->AddAccessor(classFile->constants.GetConstantUtf8(method->nameIndex), methodDescriptor, accessor);
    return true;
}

