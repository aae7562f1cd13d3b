// Casts that compile to no instruction but decide which overload a call
// resolves to, or which type a conditional expression has.
//   invokevirtual println(I) (c: char)         ->  println((int) c)
//   invokestatic g(Ljava/lang/Object;) (null)  ->  g((Object) null)
//   astore n (c ? Integer.valueOf(1) : Double.valueOf(2.0))
//                                              ->  n = c ? (Number) Integer.valueOf(1) : (Number) ...
#include "core/analysis/ClassAnalysis.h"

#include "core/analysis/ReceiverOverloads.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/SignatureRules.h"
#include "core/util/Exception.h"
#include "core/util/Limits.h"
#include "core/util/StringConstants.h"

#include <vector>

namespace {

bool IsPrimitive(const wxString& type)
{
    if (type.length() != 1)
        return false;
    switch (static_cast<wxChar>(type[0])) {
    case wxT('B'):
    case wxT('C'):
    case wxT('S'):
    case wxT('I'):
    case wxT('J'):
    case wxT('F'):
    case wxT('D'):
    case wxT('Z'):
        return true;
    default:
        return false;
    }
}

bool IsReference(const wxString& type)
{
    if (type.length() < 2)
        return false;
    if (type[0] == wxT('['))
        return true;
    return type[0] == wxT('L') && type[type.length() - 1] == wxT(';');
}

bool IsBox(const wxString& type)
{
    return type == wxT("Ljava/lang/Integer;") || type == wxT("Ljava/lang/Long;") ||
           type == wxT("Ljava/lang/Short;") || type == wxT("Ljava/lang/Byte;") ||
           type == wxT("Ljava/lang/Character;") || type == wxT("Ljava/lang/Float;") ||
           type == wxT("Ljava/lang/Double;") || type == wxT("Ljava/lang/Boolean;");
}

const wxString NULL_TYPE(wxT("null"));

// The type the text gives an expression, as a descriptor: an int constant
// is an int unless it is written as a char or a boolean; a conditional has a
// type only when its two values agree (or one is null). Empty when unknown.
// Nested conditionals are followed as deep as a tree may be: a type left
// unknown would lose the cast that picks the overload.
wxString WrittenType(ConstantPool* constants, LocalVariables* locals, Instruction* node, unsigned int depth = 0)
{
    if (node == nullptr)
        return wxString();
    DepthLimit::Enter(depth);
    switch (node->opcode) {
    case Opcodes::ACONST_NULL:
        return NULL_TYPE;
    case Opcodes::ICONST:
    case Opcodes::BIPUSH:
    case Opcodes::SIPUSH: {
        const wxString& signature = As<IConst>(node)->signature;
        if (signature == StringConstants::SIGNATURE_C || signature == StringConstants::SIGNATURE_Z)
            return signature;
        return StringConstants::SIGNATURE_I;
    }
    case Opcodes::TERNARYOPERATOR: {
        TernaryOperator* ternary = As<TernaryOperator>(node);
        wxString first = WrittenType(constants, locals, ternary->value1, depth + 1);
        wxString second = WrittenType(constants, locals, ternary->value2, depth + 1);
        if (first == NULL_TYPE && IsReference(second))
            return second;
        if (second == NULL_TYPE && IsReference(first))
            return first;
        return first == second ? first : wxString();
    }
    case Opcodes::INVOKENEW: {
        // A created object has the class it creates (the descriptor says
        // only void): the overload it picks is that class's.
        if (constants == nullptr)
            return wxString();
        ConstantMethodref* constructor = constants->GetConstantMethodref(As<InvokeNew>(node)->index);
        const wxString& name = constants->GetConstantClassName(constructor->classIndex);
        if (name.empty() || name[0] == wxT('['))
            return wxString();
        return wxT("L") + name + wxT(";");
    }
    case Opcodes::ASSIGNMENT: {
        // An assignment used as a value has its variable's type, not its
        // value's: `c(i = (char) (i + 1))` with an int i passes an int.
        Instruction* target = As<AssignmentInstruction>(node)->value1;
        wxString type;
        if (target != nullptr && target->opcode == Opcodes::ISTORE) {
            StoreInstruction* store = As<StoreInstruction>(target);
            type = SignatureRules::OfLocalVariable(constants, locals, store->index, store->offset);
        } else if (target != nullptr && constants != nullptr &&
                   (target->opcode == Opcodes::PUTFIELD || target->opcode == Opcodes::PUTSTATIC)) {
            type = constants->GetFieldrefDescriptor(As<IndexInstruction>(target)->index);
        }
        if (IsPrimitive(type))
            return type;
        break;
    }
    case Opcodes::NEWINITARRAY:
    case Opcodes::INITARRAY: {
        // An array written with its elements has the type of the array it
        // creates: passed as one Object it must keep the cast that stops a
        // varargs overload from taking it as its array of arguments.
        Instruction* created = As<InitArrayInstruction>(node)->newArray;
        wxString type = created != nullptr ? created->GetReturnedSignature(constants, locals) : wxString();
        return IsReference(type) && type[0] == wxT('[') ? type : wxString();
    }
    default:
        break;
    }
    wxString type = node->GetReturnedSignature(constants, locals);
    return IsPrimitive(type) || IsReference(type) ? type : wxString();
}

Instruction* CreateCast(ConstantPool* constants, const wxString& type, Instruction* value)
{
    if (IsPrimitive(type))
        return new ConvertInstruction(Opcodes::CONVERT, value->offset, value->lineNumber, value, type);
    wxString name = type[0] == wxT('L') ? type.Mid(1, type.length() - 2) : type;
    unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(name));
    return new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
}

// Whether the value is a number as the text gives it (a box or a
// primitive), or a conditional expression of such values whatever their
// types: `c ? Byte.valueOf(b) : Short.valueOf(s)` has no written type of
// its own, yet is unboxed beside a Character.
bool IsNumericValue(ConstantPool* constants, LocalVariables* locals, Instruction* node, unsigned int depth = 0)
{
    if (node == nullptr)
        return false;
    DepthLimit::Enter(depth);
    wxString type = WrittenType(constants, locals, node);
    if (node->opcode == Opcodes::TERNARYOPERATOR && type.empty()) {
        TernaryOperator* ternary = As<TernaryOperator>(node);
        return IsNumericValue(constants, locals, ternary->value1, depth + 1) &&
               IsNumericValue(constants, locals, ternary->value2, depth + 1);
    }
    return IsBox(type) || IsPrimitive(type);
}

// A conditional expression used where `type` (a reference) is expected
// whose values have different types: each value not already of that type is
// cast to it, so that the expression has the type the bytecode gives it and
// Integer and Double values are not unboxed to a double.
void CastConditionalValues(ConstantPool* constants, LocalVariables* locals, Instruction** slot, const wxString& type,
                           unsigned int depth = 0)
{
    Instruction* node = *slot;
    if (node == nullptr || node->opcode != Opcodes::TERNARYOPERATOR || !IsReference(type))
        return;
    DepthLimit::Enter(depth);
    TernaryOperator* ternary = As<TernaryOperator>(node);
    wxString first = WrittenType(constants, locals, ternary->value1);
    wxString second = WrittenType(constants, locals, ternary->value2);
    if ((first == second && !first.empty()) || first == NULL_TYPE || second == NULL_TYPE)
        return;
    // Values of two reference types that are not both numbers make a
    // reference conditional already; two boxes (or a box and a primitive)
    // of different types would be unboxed and promoted, also where one of
    // them is a conditional of numbers of mixed types.
    if (!IsNumericValue(constants, locals, ternary->value1, depth) ||
        !IsNumericValue(constants, locals, ternary->value2, depth))
        return;
    for (Instruction** value : {&ternary->value1, &ternary->value2}) {
        if (*value == nullptr)
            continue;
        if ((*value)->opcode == Opcodes::TERNARYOPERATOR) {
            CastConditionalValues(constants, locals, value, type, depth + 1);
            if (WrittenType(constants, locals, *value) == type)
                continue;
        }
        wxString own = WrittenType(constants, locals, *value);
        if (own != type && own != NULL_TYPE && own != StringConstants::SIGNATURE_Z)
            *value = CreateCast(constants, type, *value);
    }
}


// Whether every method a call of the named method could resolve to is
// known: its class is in the request and so is every class it inherits
// methods from (the request's classes up to java/lang/Object, no
// interface, no generic class); Object's own overloaded names (equals,
// wait) are never known.
// `others` tells whether another method of that name takes as many
// arguments or a variable count; `capped` whether the search stopped at
// Limits::OVERLOAD_SUPERCLASS_SEARCH.
bool IsKnown(ClassFile* classFile, ConstantPool* constants, unsigned int methodrefIndex, bool& others, bool& capped)
{
    others = false;
    capped = false;
    ConstantMethodref* methodref = constants->GetConstantMethodref(methodrefIndex);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& name = constants->GetConstantUtf8(nameAndType->nameIndex);
    const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
    if (name == wxT("equals") || name == wxT("wait"))
        return false;
    size_t count = methodref->parameterSignatures.GetCount();
    bool constructor = name == StringConstants::INIT;
    ClassFile* owner = classFile->FindInRequest(constants->GetConstantClassName(methodref->classIndex));
    for (unsigned int level = 0; owner != nullptr; level++) {
        capped = level >= Limits::OVERLOAD_SUPERCLASS_SEARCH;
        if (capped || owner->interfaces.size != 0 ||
            AttributeLookup::GetSignature(owner->attributes) != nullptr)
            return false;
        for (unsigned int i = 0; i < owner->methods.size; i++) {
            Method* method = owner->methods.items[i];
            if (method == nullptr)
                continue;
            ConstantPool& pool = owner->constants;
            if (pool.GetConstantUtf8(method->nameIndex) != name)
                continue;
            const wxString& other = pool.GetConstantUtf8(method->descriptorIndex);
            if (other == descriptor)
                continue;
            if ((method->accessFlags & Base::ACC_VARARGS) != 0 || TypeSignatureUtil::CountParameters(other) == count)
                others = true;
        }
        if (constructor || owner->superClassName == StringConstants::JAVA_LANG_OBJECT)
            return true;
        owner = classFile->FindInRequest(owner->superClassName);
    }
    return false;
}

// The library classes whose calls the text overloads decide without a cast
// in sight: print, append and valueOf of Object, String, char[] and the
// primitives. Only for them are null and char[] arguments of an unknown
// method cast: elsewhere an Object parameter may be an erased type variable,
// which the cast would stop from compiling.
bool IsTextClass(const wxString& name)
{
    return name == wxT("java/lang/String") || name == wxT("java/lang/StringBuilder") ||
           name == wxT("java/lang/StringBuffer") || name == wxT("java/io/PrintStream") ||
           name == wxT("java/io/PrintWriter");
}

// How much of a call's overloads is known.
enum Candidates {
    // Other methods of the request may capture the call, none is generic.
    KNOWN_OVERLOADS,
    // Other methods may capture it, and a parameter may be an erased type
    // variable (a generic method or class, or a class outside the request).
    UNKNOWN_OVERLOADS,
    // The same, for one of the text classes.
    TEXT_OVERLOADS
};

// Whether an argument of written type `written` passed to a parameter of
// type `parameter` gets a cast to it, so that no other overload captures
// the call: always for a primitive of another type or a box unboxed; for
// references, where the candidates are known (or for null and char[]
// passed to the text classes).
bool NeedsCast(const wxString& written, const wxString& parameter, Candidates candidates)
{
    if (written == parameter || parameter.empty())
        return false;
    // Booleans are typed by their own rules; a cast between a boolean and a
    // number never compiles.
    if (parameter == StringConstants::SIGNATURE_Z || written == StringConstants::SIGNATURE_Z)
        return false;
    if (IsPrimitive(parameter)) {
        // A widened primitive, an unknown value, or a box unboxed.
        return written.empty() || IsPrimitive(written) || IsBox(written);
    }
    if (!IsReference(parameter))
        return false;
    switch (candidates) {
    case KNOWN_OVERLOADS:
        return written == NULL_TYPE || IsPrimitive(written) || IsReference(written);
    case TEXT_OVERLOADS:
        return written == NULL_TYPE ||
               (written == wxT("[C") && parameter == StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT);
    default:
        return false;
    }
}

// A synthetic method (the access constructor of a private one, whose last
// parameter is an anonymous class), or a generic one of the request.
bool IsSyntheticOrGeneric(ClassFile* owner, ConstantPool* constants, unsigned int methodrefIndex, bool& generic)
{
    generic = AttributeLookup::GetSignature(owner->attributes) != nullptr;
    ConstantMethodref* methodref = constants->GetConstantMethodref(methodrefIndex);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    Method* method = owner->GetMethod(constants->GetConstantUtf8(nameAndType->nameIndex),
                                      constants->GetConstantUtf8(nameAndType->descriptorIndex));
    if (method == nullptr)
        return false;
    if (AttributeLookup::GetSignature(method->attributes) != nullptr)
        generic = true;
    return (method->accessFlags & Base::ACC_SYNTHETIC) != 0;
}

// Whether a generic type names a type variable.
bool NamesTypeVariable(const wxString& type)
{
    for (size_t i = 0; i < type.length(); i++) {
        if (type[i] != wxT('T'))
            continue;
        wxChar before = i == 0 ? wxT('<') : static_cast<wxChar>(type[i - 1]);
        if (before == wxT('<') || before == wxT('[') || before == wxT(';') || before == wxT('+') || before == wxT('-'))
            return true;
    }
    return false;
}

// A call of an overloaded method or constructor of this generic class from
// its own code, an argument of which the text writes with another type than
// the parameter's: the overloads' parameters are erased type variables or
// parameterised types, so the erased cast of the known case may not compile,
// and without a cast a more specific overload may take the call (this(v1, v2)
// calling itself). The argument is cast to the parameter's generic type, read
// from the callee's Signature; its class type variables are in scope in an
// instance method, and the cast's erasure is the descriptor's.
//   this(v1, v2)  ->  this((FieldVector<T>) v1, (FieldVector<T>) v2)   (ArrayFieldVector<T> v1, v2)
void CastGenericOverloadArguments(ClassFile* classFile, ConstantPool* constants, LocalVariables* locals,
                                  InvokeInstruction* invoke, bool isStatic)
{
    ConstantMethodref* methodref = constants->GetConstantMethodref(invoke->index);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& name = constants->GetConstantUtf8(nameAndType->nameIndex);
    const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
    Method* callee = classFile->GetMethod(name, descriptor);
    wxArrayString* parameters = invoke->GetParameterSignatures(constants);
    if (callee == nullptr || parameters == nullptr || parameters->GetCount() != invoke->args.count)
        return;
    bool overloaded = false;
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        Method* method = classFile->methods.items[i];
        if (method == nullptr || method == callee || constants->GetConstantUtf8(method->nameIndex) != name)
            continue;
        const wxString& other = constants->GetConstantUtf8(method->descriptorIndex);
        if ((method->accessFlags & Base::ACC_VARARGS) != 0 ||
            TypeSignatureUtil::CountParameters(other) == invoke->args.count)
            overloaded = true;
    }
    AttributeSignature* attribute = AttributeLookup::GetSignature(callee->attributes);
    wxArrayString generics;
    // Whether the callee's result has no type arguments or variables: a raw
    // cast among the arguments, which makes the call unchecked and erases
    // its result, then changes nothing.
    bool plainResult = true;
    if (attribute != nullptr) {
        if (!constants->HasConstant(attribute->signatureIndex, Constant::TAG_UTF8))
            return;
        const wxString& signature = constants->GetConstantUtf8(attribute->signatureIndex);
        // A generic method's own variables are not in scope at the call.
        if (signature.empty() || signature[0] == wxT('<'))
            return;
        TypeSignatureUtil::GetParameterSignatures(&generics, signature);
        size_t close = signature.find(wxT(')'));
        wxString result = close == wxString::npos ? wxString() : signature.Mid(close + 1);
        size_t thrown = result.find(wxT('^'));
        if (thrown != wxString::npos)
            result = result.Left(thrown);
        plainResult = !result.empty() && result.find(wxT('<')) == wxString::npos && !NamesTypeVariable(result);
    } else {
        TypeSignatureUtil::GetParameterSignatures(&generics, descriptor);
    }
    if (!overloaded || generics.GetCount() != invoke->args.count)
        return;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* argument = invoke->args.items[i];
        const wxString& parameter = (*parameters)[i];
        const wxString& generic = generics[i];
        if (argument == nullptr || !IsReference(parameter) || (isStatic && NamesTypeVariable(generic)) ||
            !SignatureRules::ErasesTo(generic, parameter))
            continue;
        wxString written = WrittenType(constants, locals, argument);
        if (written == parameter || (written != NULL_TYPE && !IsReference(written)))
            continue;
        // A call's value may have its type arguments inferred from where it
        // goes, which a cast does not give (Collections.emptySet() is a
        // Set<Object> there): where the result stays the same, the cast is
        // raw and takes the value by unchecked conversion.
        bool inferred = argument->opcode == Opcodes::INVOKESTATIC || argument->opcode == Opcodes::INVOKEVIRTUAL ||
                        argument->opcode == Opcodes::INVOKEINTERFACE;
        Instruction* cast = CreateCast(constants, parameter, argument);
        if (generic != parameter && !(inferred && plainResult))
            As<CheckCast>(cast)->genericIndex = constants->AddConstantUtf8(generic);
        invoke->args.items[i] = cast;
    }
}

// A call of a generic method whose overloads are all known (a class of the
// request that is not generic, with no interface, up to Object), an argument
// of which the text writes with another type than the parameter's where
// another overload of the same name and parameter count takes another type:
// that overload may be more specific for the written type and take the call
// (the method calling itself, or another method). The argument is cast to the
// parameter's type, which the called method accepts and no other overload can
// be more specific for: its generic type when that names no type variable (a
// raw cast would make the call unchecked and erase its result), the erasure
// of a parameter that is a method type variable (not in scope at the call:
// the variable is inferred as its bound, which may not suit the other
// arguments: only where another overload takes the written type itself). A
// parameterised type over a type variable has no cast that keeps the call
// checked: it is left as it is.
//   invokestatic write(Appendable, Iterator) (builder: StringBuilder)
//     beside write(StringBuilder, Iterator)  ->  write((Appendable) builder, parts)
void CastKnownGenericOverloadArguments(ClassFile* classFile, ConstantPool* constants, LocalVariables* locals,
                                       InvokeInstruction* invoke, const wxArrayString& parameters)
{
    ConstantMethodref* methodref = constants->GetConstantMethodref(invoke->index);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& name = constants->GetConstantUtf8(nameAndType->nameIndex);
    const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
    bool constructor = name == StringConstants::INIT;
    ClassFile* owner = classFile->FindInRequest(constants->GetConstantClassName(methodref->classIndex));
    Method* callee = owner != nullptr ? owner->GetMethod(name, descriptor) : nullptr;
    AttributeSignature* attribute = callee != nullptr ? AttributeLookup::GetSignature(callee->attributes) : nullptr;
    if (attribute == nullptr || !owner->constants.HasConstant(attribute->signatureIndex, Constant::TAG_UTF8))
        return;
    wxArrayString generics;
    TypeSignatureUtil::GetParameterSignatures(&generics, owner->constants.GetConstantUtf8(attribute->signatureIndex));
    if (generics.GetCount() != invoke->args.count)
        return;
    // The other overloads' parameter types, position by position.
    std::vector<wxArrayString> others;
    for (unsigned int level = 0; owner != nullptr && level < Limits::OVERLOAD_SUPERCLASS_SEARCH; level++) {
        for (unsigned int i = 0; i < owner->methods.size; i++) {
            Method* method = owner->methods.items[i];
            if (method == nullptr || owner->constants.GetConstantUtf8(method->nameIndex) != name)
                continue;
            const wxString& other = owner->constants.GetConstantUtf8(method->descriptorIndex);
            if (other == descriptor || TypeSignatureUtil::CountParameters(other) != invoke->args.count)
                continue;
            wxArrayString types;
            TypeSignatureUtil::GetParameterSignatures(&types, other);
            if (types.GetCount() == invoke->args.count)
                others.push_back(types);
        }
        if (constructor || owner->superClassName == StringConstants::JAVA_LANG_OBJECT)
            break;
        owner = classFile->FindInRequest(owner->superClassName);
    }
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* argument = invoke->args.items[i];
        const wxString& parameter = parameters[i];
        if (argument == nullptr || !IsReference(parameter))
            continue;
        wxString written = WrittenType(constants, locals, argument);
        if (written == parameter || (written != NULL_TYPE && !IsReference(written)))
            continue;
        bool differs = false;
        bool captures = false;
        for (const wxArrayString& types : others) {
            differs = differs || types[i] != parameter;
            captures = captures || types[i] == written;
        }
        const wxString& generic = generics[i];
        if (!differs || generic.empty() || !SignatureRules::ErasesTo(generic, parameter))
            continue;
        bool variable = generic[0] == wxT('T') && generic.Find(wxT('<')) == wxNOT_FOUND;
        if ((!variable && NamesTypeVariable(generic)) || (variable && !captures))
            continue;
        Instruction* cast = CreateCast(constants, parameter, argument);
        if (!variable && generic != parameter)
            As<CheckCast>(cast)->genericIndex = constants->AddConstantUtf8(generic);
        invoke->args.items[i] = cast;
    }
}

// A receiver written with a class narrower than the one the call names,
// where that class (or a known supertype between) declares another method
// of the name and arity, is cast to the call's class: the cast compiles to
// nothing, but without it the call resolves to the other method.
//   Sub s = ...; ((Base) s).pick("x")   (Sub declares pick(String),
//   the call names Base.pick(Object))
void CastReceiver(ClassFile* classFile, ConstantPool* constants, LocalVariables* locals, Instruction* node)
{
    if (node->opcode != Opcodes::INVOKEVIRTUAL && node->opcode != Opcodes::INVOKEINTERFACE)
        return;
    InvokeNoStaticInstruction* invoke = As<InvokeNoStaticInstruction>(node);
    if (invoke->objectref == nullptr || invoke->objectref->opcode == Opcodes::CHECKCAST)
        return;
    wxString written = WrittenType(constants, locals, invoke->objectref);
    if (written.length() < 3 || written[0] != wxT('L'))
        return;
    ConstantMethodref* methodref = constants->GetConstantMethodref(invoke->index);
    const wxString& owner = constants->GetConstantClassName(methodref->classIndex);
    wxString writtenName = written.Mid(1, written.length() - 2);
    if (owner.empty() || owner[0] == wxT('[') || owner == writtenName)
        return;
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    bool reached = false;
    if (!ReceiverOverloads::HasOtherOverload(classFile, writtenName, owner,
                                             constants->GetConstantUtf8(nameAndType->nameIndex),
                                             constants->GetConstantUtf8(nameAndType->descriptorIndex), reached))
        return;
    invoke->objectref = CreateCast(constants, wxT("L") + owner + wxT(";"), invoke->objectref);
}

void CastArguments(ClassFile* classFile, ConstantPool* constants, LocalVariables* locals, Instruction* node,
                   bool isStatic)
{
    InvokeInstruction* invoke = As<InvokeInstruction>(node);
    CastReceiver(classFile, constants, locals, node);
    wxArrayString* parameters = invoke->GetParameterSignatures(constants);
    if (parameters == nullptr || parameters->GetCount() != invoke->args.count)
        return;
    if (node->opcode == Opcodes::INVOKENEW) {
        ConstantMethodref* constructor = constants->GetConstantMethodref(invoke->index);
        ClassFile* created = classFile->FindInRequest(constants->GetConstantClassName(constructor->classIndex));
        if (created != nullptr && created->IsAnonymous())
            return;
    }
    for (unsigned int i = 0; i < invoke->args.count; i++)
        CastConditionalValues(constants, locals, &invoke->args.items[i], (*parameters)[i]);
    bool others = false;
    bool capped = false;
    bool known = IsKnown(classFile, constants, invoke->index, others, capped);
    if (known && !others)
        return;
    const wxString& ownerName =
        constants->GetConstantClassName(constants->GetConstantMethodref(invoke->index)->classIndex);
    Candidates candidates = IsTextClass(ownerName) ? TEXT_OVERLOADS : UNKNOWN_OVERLOADS;
    ClassFile* owner = classFile->FindInRequest(ownerName);
    if (owner != nullptr) {
        bool generic = false;
        if (IsSyntheticOrGeneric(owner, constants, invoke->index, generic))
            return;
        if (known && !generic)
            candidates = KNOWN_OVERLOADS;
        if (owner == classFile && generic && !known)
            CastGenericOverloadArguments(classFile, constants, locals, invoke, isStatic);
        if (known && generic)
            CastKnownGenericOverloadArguments(classFile, constants, locals, invoke, *parameters);
    }
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* argument = invoke->args.items[i];
        const wxString& parameter = (*parameters)[i];
        wxString written = argument != nullptr ? WrittenType(constants, locals, argument) : wxString();
        // A cast that the overloads, were they known, would call for.
        if (argument != nullptr && capped && NeedsCast(written, parameter, KNOWN_OVERLOADS) &&
            !NeedsCast(written, parameter, candidates))
            throw new Exception(wxString::Format(wxT("Superclass chain longer than %u classes"),
                                                 Limits::OVERLOAD_SUPERCLASS_SEARCH));
        if (argument == nullptr || !NeedsCast(written, parameter, candidates))
            continue;
        invoke->args.items[i] = CreateCast(constants, parameter, argument);
    }
}

} // namespace

// Every call and every conditional expression stored, returned or passed:
// see the shapes at the top of the file.
void ClassAnalysis::AddOverloadCasts(ClassFile* classFile, Method* method, PtrList<Instruction>& statements)
{
    ConstantPool* constants = &classFile->constants;
    LocalVariables* locals = &method->localVariables;
    wxString returned = TypeSignatureUtil::GetReturnedSignature(constants->GetConstantUtf8(method->descriptorIndex));
    for (unsigned int s = 0; s < statements.count; s++) {
        TreeWalk walk(statements.items[s]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            switch (node->opcode) {
            case Opcodes::INVOKEVIRTUAL:
            case Opcodes::INVOKESPECIAL:
            case Opcodes::INVOKEINTERFACE:
            case Opcodes::INVOKESTATIC:
            case Opcodes::INVOKENEW:
                CastArguments(classFile, constants, locals, node, (method->accessFlags & Base::ACC_STATIC) != 0);
                break;
            case Opcodes::ASTORE: {
                StoreInstruction* store = As<StoreInstruction>(node);
                wxString type = SignatureRules::OfLocalVariable(constants, locals, store->index, store->offset);
                CastConditionalValues(constants, locals, &store->valueref, type);
                break;
            }
            case Opcodes::PUTFIELD:
                CastConditionalValues(constants, locals, &As<PutField>(node)->valueref,
                                      constants->GetFieldrefDescriptor(As<PutField>(node)->index));
                break;
            case Opcodes::PUTSTATIC:
                CastConditionalValues(constants, locals, &As<PutStatic>(node)->valueref,
                                      constants->GetFieldrefDescriptor(As<PutStatic>(node)->index));
                break;
            case Opcodes::VALUERETURN:
                CastConditionalValues(constants, locals, &As<ReturnInstruction>(node)->valueref, returned);
                break;
            case Opcodes::AASTORE: {
                ArrayStoreInstruction* store = As<ArrayStoreInstruction>(node);
                wxString array = WrittenType(constants, locals, store->arrayref);
                if (array.length() > 1 && array[0] == wxT('['))
                    CastConditionalValues(constants, locals, &store->valueref, array.Mid(1));
                break;
            }
            case Opcodes::NEWINITARRAY:
            case Opcodes::INITARRAY: {
                // The elements written in braces go where an array store
                // would put them.
                wxString array = WrittenType(constants, locals, node);
                PtrList<Instruction>& values = As<InitArrayInstruction>(node)->values;
                if (array.length() > 1 && array[0] == wxT('[')) {
                    for (unsigned int i = 0; i < values.count; i++)
                        CastConditionalValues(constants, locals, &values.items[i], array.Mid(1));
                }
                break;
            }
            default:
                break;
            }
            walk.PushChildren(entry);
        }
    }
}
