#include "core/analysis/ClassAnalysis.h"

#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/Accessor.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"

// The recognisers of the synthetic accessor methods a compiler adds to give
// the classes of a nest access to each other's private members. Each looks
// at the statements as built, before any rewrite, and registers what the
// method does only when its body is exactly one of the compilers' shapes
// over its own parameters in order: a body that computes anything else
// (javac's `access$008()` for `count++`) stays a method and its calls stay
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
    // class's method (`Outer.super.m()`): written on the outer instance it
    // would call the override instead, so such a body is no accessor.
    if (opcode == Opcodes::INVOKESPECIAL && methodref->classIndex != classFile->thisClassIndex &&
        pool.GetConstantClassName(methodref->classIndex) != classFile->thisClassName)
        return false;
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
    Accessor* accessor = new InvokeMethodAccessor(
        classFile->thisClassName, opcode, pool.GetConstantUtf8(nameAndType->nameIndex),
        pool.GetConstantUtf8(nameAndType->descriptorIndex), methodref->parameterSignatures,
        methodref->returnedSignature);
    classFile->AddAccessor(pool.GetConstantUtf8(method->nameIndex), pool.GetConstantUtf8(method->descriptorIndex),
                           accessor);
    return true;
}
