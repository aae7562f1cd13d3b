// Casts that exist only for generics: javac checks a value against the
// erasure of a type variable (or not at all), so the bytecode keeps no cast
// that the text needs where a value of an erased type meets a generic target.
//   areturn (causeList.get(i)) in <T> T f()        ->  return (T) causeList.get(i)
//   areturn (getstatic EMPTY_ARRAY) for Pair<L,R>[] ->  return (Pair<L, R>[]) EMPTY_ARRAY
//   athrow (aload t) in <T extends Throwable> throws T  ->  throw (T) t
// Only targets a raw value cannot be assigned to get a cast: a type variable
// or an array of a type variable or a parameterised type (a raw value goes
// into a parameterised type by unchecked conversion). The cast's erasure is
// the target's descriptor, so it selects no other method and adds no check.
#include "core/analysis/ClassAnalysis.h"

#include "core/analysis/InferredChainCasts.h"
#include "core/analysis/LocalVariableInference.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/ConstantPool.h"
#include "core/classfile/Field.h"
#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/SignatureRules.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/util/Exception.h"
#include "core/util/Limits.h"

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

const wxString NULL_TYPE(wxT("null"));

// The erasure of a class type signature: type arguments dropped, the '.'
// of an inner class of a generic class written '$'; empty for another text.
wxString EraseClassType(const wxString& type)
{
    if (type.length() < 3 || type[0] != wxT('L') || type.Last() != wxT(';'))
        return wxString();
    wxString erased;
    unsigned int nesting = 0;
    for (size_t i = 0; i < type.length(); i++) {
        wxChar c = type[i];
        if (c == wxT('<')) {
            nesting++;
        } else if (c == wxT('>')) {
            if (nesting == 0)
                return wxString();
            nesting--;
        } else if (nesting == 0) {
            erased += c == wxT('.') ? wxT('$') : c;
        }
    }
    return nesting == 0 ? erased : wxString();
}

// The formal type parameters at the start of a signature
// ("<K:Ljava/lang/Object;V::Ljava/lang/Comparable<TV;>;>..."), in their
// order, each with the erasure of its first bound (that variable's own
// signature, "TB;", when the bound is another type variable: the scope
// resolves it, see ResolveVariableBounds). A parameter whose
// bounds cannot be read ends the list; the answer is true when the list was
// read whole, up to its closing '>'.
bool ReadTypeParameters(const wxString& signature, std::vector<std::pair<wxString, wxString>>& parameters)
{
    if (signature.empty() || signature[0] != wxT('<'))
        return false;
    const wxChar* chars = signature.wx_str();
    unsigned int length = static_cast<unsigned int>(signature.length());
    unsigned int p = 1;
    while (p < length && chars[p] != wxT('>')) {
        unsigned int colon = p;
        while (colon < length && chars[colon] != wxT(':'))
            colon++;
        if (colon >= length || colon == p)
            return false;
        wxString name(chars + p, colon - p);
        wxString erasure;
        bool first = true;
        p = colon;
        // Each bound is ':' and a type; a class bound may be empty ("::").
        while (p < length && chars[p] == wxT(':')) {
            p++;
            if (p < length && chars[p] != wxT(':') && chars[p] != wxT('>')) {
                unsigned int next = TypeSignatureUtil::SkipSignature(nullptr, chars, length, p);
                if (next <= p)
                    return false;
                if (first && chars[p] == wxT('T'))
                    erasure = wxString(chars + p, next - p);
                else if (first)
                    erasure = EraseClassType(wxString(chars + p, next - p));
                first = false;
                p = next;
            }
        }
        parameters.emplace_back(name, erasure);
    }
    return p < length;
}

// The formal type parameters at the start of a signature added to bounds
// with their whole first bound when it is a class type; a list that cannot
// be read whole adds nothing.
void AddTypeParameterBounds(const wxString& signature, std::map<wxString, wxString>& bounds)
{
    std::vector<std::pair<wxString, wxString>> parameters;
    if (!ReadTypeParameters(signature, parameters))
        return;
    const wxChar* chars = signature.wx_str();
    unsigned int length = static_cast<unsigned int>(signature.length());
    for (const auto& parameter : parameters) {
        // "<name:" or ";name:" or ">name:" begins the parameter's bounds.
        size_t at = wxString::npos;
        for (size_t from = 1; from < signature.length(); from++) {
            if (signature.compare(from, parameter.first.length() + 1, parameter.first + wxT(":")) == 0 &&
                (signature[from - 1] == wxT('<') || signature[from - 1] == wxT(';') || signature[from - 1] == wxT('>'))) {
                at = from;
                break;
            }
        }
        if (at == wxString::npos)
            continue;
        unsigned int p = static_cast<unsigned int>(at + parameter.first.length() + 1);
        if (p < length && chars[p] == wxT(':'))
            p++;
        if (p >= length || chars[p] != wxT('L'))
            continue;
        unsigned int next = TypeSignatureUtil::SkipSignature(nullptr, chars, length, p);
        if (next > p)
            bounds[parameter.first] = wxString(chars + p, next - p);
    }
}

// The formal type parameters at the start of a signature added to names
// with the erasure of their first bound; those read before a fault count.
void AddTypeParameterNames(const wxString& signature, std::map<wxString, wxString>& names)
{
    std::vector<std::pair<wxString, wxString>> parameters;
    ReadTypeParameters(signature, parameters);
    for (const auto& parameter : parameters)
        names[parameter.first] = parameter.second;
}

// The formal type parameters at the start of a signature, each with the
// erasures of its bounds after the first, added to `further`; a name already
// there (a method's variable that hides its class's) is dropped, and a list
// that cannot be read whole adds nothing.
void AddFurtherBounds(const wxString& signature, std::map<wxString, std::vector<wxString>>& further,
                      std::set<wxString>& dropped)
{
    if (signature.empty() || signature[0] != wxT('<'))
        return;
    const wxChar* chars = signature.wx_str();
    unsigned int length = static_cast<unsigned int>(signature.length());
    std::vector<std::pair<wxString, std::vector<wxString>>> read;
    unsigned int p = 1;
    while (p < length && chars[p] != wxT('>')) {
        unsigned int colon = p;
        while (colon < length && chars[colon] != wxT(':'))
            colon++;
        if (colon >= length || colon == p)
            return;
        wxString name(chars + p, colon - p);
        std::vector<wxString> erasures;
        bool first = true;
        p = colon;
        while (p < length && chars[p] == wxT(':')) {
            p++;
            if (p < length && chars[p] != wxT(':') && chars[p] != wxT('>')) {
                unsigned int next = TypeSignatureUtil::SkipSignature(nullptr, chars, length, p);
                if (next <= p)
                    return;
                wxString bound(chars + p, next - p);
                if (!first) {
                    wxString erased = chars[p] == wxT('T') ? bound : EraseClassType(bound);
                    if (erased.empty())
                        return;
                    erasures.push_back(erased);
                }
                first = false;
                p = next;
            }
        }
        read.emplace_back(name, erasures);
    }
    if (p >= length)
        return;
    for (const auto& entry : read) {
        if (dropped.count(entry.first) != 0)
            continue;
        if (further.count(entry.first) != 0) {
            further.erase(entry.first);
            dropped.insert(entry.first);
            continue;
        }
        further[entry.first] = entry.second;
    }
}

// Gives each variable bounded by another variable of `names` ("TB;") the
// erasure that variable's bound has, along the chain of such bounds; empty
// when the chain leaves the names or goes round.
void ResolveVariableBounds(std::map<wxString, wxString>& names)
{
    std::map<wxString, wxString> resolved;
    for (const auto& entry : names) {
        wxString bound = entry.second;
        for (size_t steps = 0; steps <= names.size() && !bound.empty() && bound[0] == wxT('T'); steps++) {
            auto found = bound.length() > 2 ? names.find(bound.Mid(1, bound.length() - 2)) : names.end();
            bound = found == names.end() ? wxString() : found->second;
        }
        resolved[entry.first] = !bound.empty() && bound[0] == wxT('T') ? wxString() : bound;
    }
    names.swap(resolved);
}

// Whether every type variable the signature names is one of `names`.
bool VariablesInScope(const wxString& signature, const std::map<wxString, wxString>& names)
{
    size_t length = signature.length();
    for (size_t i = 0; i < length; i++) {
        wxChar c = signature[i];
        if (c != wxT('T'))
            continue;
        // A 'T' begins a type variable where a type may begin: at the start,
        // after '[', '<', ';' of a previous type, '+', '-' or '*'.
        wxChar before = i == 0 ? wxT('<') : static_cast<wxChar>(signature[i - 1]);
        if (before != wxT('<') && before != wxT('[') && before != wxT(';') && before != wxT('+') &&
            before != wxT('-') && before != wxT('>'))
            continue;
        size_t end = signature.find(wxT(';'), i);
        if (end == wxString::npos)
            return false;
        if (names.count(signature.Mid(i + 1, end - i - 1)) == 0)
            return false;
        i = end;
    }
    return true;
}

// Whether a target of that generic type takes no raw value: a type variable,
// or an array of a type variable or of a parameterised type.
bool NeedsGenericValue(const wxString& target)
{
    if (target.empty())
        return false;
    if (target[0] == wxT('T'))
        return true;
    if (target[0] != wxT('['))
        return false;
    wxString element = TypeSignatureUtil::StripArrayDimensions(target);
    return !element.empty() && (element[0] == wxT('T') || element.find(wxT('<')) != wxString::npos);
}

// What the analysis knows of one method: its pool, locals, and the type
// variables in scope in its body.
struct Context {
    ClassFile* classFile;
    ConstantPool* constants;
    LocalVariables* locals;
    // Finds a method's locals by slot, so that a method of tens of
    // thousands of stores and entries is not looked through in quadratic time.
    LocalVariableIndex* index;
    bool isStatic;
    // The type variables in scope, with the erasure of their bound.
    std::map<wxString, wxString> typeVariables;
    // The whole first bound of the method's and its class's own type
    // variables, where it is a class type (Comparable<T> of T extends
    // Comparable<T>): the members of a value of the variable are its.
    std::map<wxString, wxString> typeBounds;
    // The enclosing classes whose type variables are all in scope, none
    // hidden by a variable of an inner scope: their instance fields read
    // through Outer.this have the types their Signatures give.
    std::set<ClassFile*> outerScopes;
    // Set while the values passed to a call whose result has a generic type
    // are looked at: a raw cast there would make the call unchecked and its
    // result erased.
    bool rawCastErases = false;
    // Cleared while the values passed to a call are looked at whose
    // overloads are not all known (SoleOfItsArity): a raw value might make
    // another of them applicable and more specific.
    bool rawArgumentsSafe = true;
    // For each type variable of the method's and its class's Signatures,
    // the erasures of its bounds after the first (Closeable of R extends
    // Readable & Closeable), none for a single bound; a variable not listed
    // has bounds that are not known here.
    std::map<wxString, std::vector<wxString>> furtherBounds = {};
};

// The erasure of a generic type whose type variables are in scope; empty
// when it is not known.
wxString Erasure(const Context& context, const wxString& type)
{
    size_t dimensions = 0;
    while (dimensions < type.length() && type[dimensions] == wxT('['))
        dimensions++;
    wxString element = type.Mid(dimensions);
    wxString erased;
    if (element.length() > 2 && element[0] == wxT('T') && element.Last() == wxT(';')) {
        auto found = context.typeVariables.find(element.Mid(1, element.length() - 2));
        if (found == context.typeVariables.end())
            return wxString();
        erased = found->second;
    } else {
        erased = EraseClassType(element);
    }
    return erased.empty() ? wxString() : type.Left(dimensions) + erased;
}

bool IsThis(const Context& context, Instruction* node)
{
    return !context.isStatic && node != nullptr && node->opcode == Opcodes::ALOAD &&
           As<LoadInstruction>(node)->index == 0;
}

// The generic Signature of a field of this class, or empty.
wxString FieldSignature(const Context& context, unsigned int fieldrefIndex)
{
    ConstantPool* constants = context.constants;
    ConstantFieldref* fieldref = constants->GetConstantFieldref(fieldrefIndex);
    if (fieldref->classIndex != context.classFile->thisClassIndex)
        return wxString();
    Field* field = context.classFile->GetFieldByNameAndType(constants->GetConstantNameAndType(fieldref->nameAndTypeIndex));
    if (field == nullptr)
        return wxString();
    AttributeSignature* signature = AttributeLookup::GetSignature(field->attributes);
    if (signature == nullptr || !constants->HasConstant(signature->signatureIndex, Constant::TAG_UTF8))
        return wxString();
    return constants->GetConstantUtf8(signature->signatureIndex);
}

// The enclosing class in scope whose member a reference of class
// `classIndex` names, reached through Outer.this (the reference's class is
// the one the Outer.this field names); else null.
ClassFile* OuterScopeOf(const Context& context, Instruction* objectref, unsigned int classIndex)
{
    if (objectref == nullptr || objectref->opcode != Opcodes::OUTERCLASSTHIS)
        return nullptr;
    ConstantPool* constants = context.constants;
    ConstantFieldref* outerThis = constants->GetConstantFieldref(As<GetStatic>(objectref)->index);
    const wxString& owner = constants->GetConstantClassName(classIndex);
    if (constants->GetConstantClassName(outerThis->classIndex) != owner)
        return nullptr;
    ClassFile* outer = nullptr;
    for (ClassFile* scope : context.outerScopes) {
        if (scope->thisClassName == owner)
            outer = scope;
    }
    return outer;
}

// The text of a member's Signature attribute in its class's pool; else empty.
wxString MemberSignature(ClassFile* owner, FieldOrMethod* member)
{
    if (member == nullptr)
        return wxString();
    AttributeSignature* signature = AttributeLookup::GetSignature(member->attributes);
    if (signature == nullptr || !owner->constants.HasConstant(signature->signatureIndex, Constant::TAG_UTF8))
        return wxString();
    return owner->constants.GetConstantUtf8(signature->signatureIndex);
}

// The generic Signature of a field of an enclosing class whose type
// variables are in scope, read or written through Outer.this; else empty.
wxString OuterFieldSignature(const Context& context, Instruction* objectref, unsigned int fieldrefIndex)
{
    if (objectref == nullptr || objectref->opcode != Opcodes::OUTERCLASSTHIS)
        return wxString();
    ConstantPool* constants = context.constants;
    ConstantFieldref* fieldref = constants->GetConstantFieldref(fieldrefIndex);
    ClassFile* outer = OuterScopeOf(context, objectref, fieldref->classIndex);
    if (outer == nullptr)
        return wxString();
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(fieldref->nameAndTypeIndex);
    return MemberSignature(outer, outer->GetField(constants->GetConstantUtf8(nameAndType->nameIndex),
                                                  constants->GetConstantUtf8(nameAndType->descriptorIndex)));
}

bool SplitClassType(const wxString& type, wxString& erased, std::vector<wxString>& arguments);
bool SubstituteTypeVariables(const wxString& type, const std::vector<wxString>& names,
                             const std::vector<wxString>& values, wxString& result);
std::vector<wxString> OrderedTypeParameters(const wxString& signature);
wxString SignatureIn(ClassFile* owner, PtrArray<Attribute>& attributes);

// The generic Signature of a field of this class read on a local whose
// generic type is this class with a type for each of its variables (no
// wildcard), those types put in place of the class's variables:
//   r.q1 for FieldRotation<T> r  ->  T
wxString FieldSignatureOnLocal(const Context& context, Instruction* objectref, unsigned int fieldrefIndex)
{
    if (objectref == nullptr || objectref->opcode != Opcodes::ALOAD)
        return wxString();
    LoadInstruction* load = As<LoadInstruction>(objectref);
    LocalVariable* variable = context.index->Find(static_cast<int>(load->index), load->offset);
    // A parameter may carry its Signature's type as its own type.
    wxString written = SignatureRules::GenericOfLocalVariable(context.constants, variable);
    if (written.empty() && variable != nullptr && variable->signatureIndex > 0 &&
        context.constants->HasConstant(static_cast<unsigned int>(variable->signatureIndex), Constant::TAG_UTF8))
        written = context.constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex));
    // A local of a type variable has the fields of its bound:
    //   child.parent for N child, N extends Node<N>  ->  N
    if (written.length() > 2 && written[0] == wxT('T') && written.Last() == wxT(';')) {
        auto bound = context.typeBounds.find(written.Mid(1, written.length() - 2));
        if (bound != context.typeBounds.end() && Erasure(context, written) == EraseClassType(bound->second))
            written = bound->second;
    }
    wxString erased;
    std::vector<wxString> arguments;
    if (written.empty() || !SplitClassType(written, erased, arguments) ||
        erased != wxT("L") + context.classFile->thisClassName + wxT(";"))
        return wxString();
    for (const wxString& argument : arguments) {
        if (argument[0] == wxT('*') || argument[0] == wxT('+') || argument[0] == wxT('-'))
            return wxString();
    }
    wxString field = FieldSignature(context, fieldrefIndex);
    AttributeSignature* attribute = AttributeLookup::GetSignature(context.classFile->attributes);
    if (field.empty() || attribute == nullptr ||
        !context.constants->HasConstant(attribute->signatureIndex, Constant::TAG_UTF8))
        return wxString();
    std::vector<wxString> parameters =
        OrderedTypeParameters(context.constants->GetConstantUtf8(attribute->signatureIndex));
    wxString result;
    if (parameters.size() != arguments.size() || !SubstituteTypeVariables(field, parameters, arguments, result))
        return wxString();
    return result;
}

// The generic Signature of a field of a member class of the request, not
// static and without type parameters of its own, read on a local whose
// generic type is that class as a member of its outer class with a type
// for each of the outer's variables (no wildcard), those types put in
// place of the outer's variables:
//   n.left for RawTree<K>.Node n  ->  RawTree<K>.Node
wxString MemberFieldSignatureOnLocal(const Context& context, Instruction* objectref, unsigned int fieldrefIndex)
{
    if (objectref == nullptr || objectref->opcode != Opcodes::ALOAD)
        return wxString();
    LoadInstruction* load = As<LoadInstruction>(objectref);
    wxString written = SignatureRules::GenericOfLocalVariable(
        context.constants, context.index->Find(static_cast<int>(load->index), load->offset));
    // "LOuter<A;B;>.Inner;": the outer's type, then one simple name.
    size_t close = written.rfind(wxT('>'));
    if (close == wxString::npos || close + 3 >= written.length() || written[close + 1] != wxT('.') ||
        written.Last() != wxT(';'))
        return wxString();
    wxString inner = written.Mid(close + 2, written.length() - close - 3);
    wxString outerErased;
    std::vector<wxString> arguments;
    if (inner.empty() || inner.find_first_of(wxT("<>.;/[")) != wxString::npos ||
        !SplitClassType(written.Left(close + 1) + wxT(";"), outerErased, arguments))
        return wxString();
    for (const wxString& argument : arguments) {
        if (argument[0] == wxT('*') || argument[0] == wxT('+') || argument[0] == wxT('-'))
            return wxString();
    }
    wxString outerName = outerErased.Mid(1, outerErased.length() - 2);
    ConstantPool* constants = context.constants;
    ConstantFieldref* fieldref = constants->GetConstantFieldref(fieldrefIndex);
    if (constants->GetConstantClassName(fieldref->classIndex) != outerName + wxT("$") + inner)
        return wxString();
    ClassFile* outer = context.classFile->FindInRequest(outerName);
    ClassFile* member = context.classFile->FindInRequest(outerName + wxT("$") + inner);
    if (outer == nullptr || member == nullptr || member->outerClass != outer ||
        member->listedNesting != ClassFile::NESTING_MEMBER || (member->accessFlags & Base::ACC_STATIC) != 0)
        return wxString();
    wxString memberSignature = SignatureIn(member, member->attributes);
    if (!memberSignature.empty() && memberSignature[0] == wxT('<'))
        return wxString();
    std::vector<wxString> parameters = OrderedTypeParameters(SignatureIn(outer, outer->attributes));
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(fieldref->nameAndTypeIndex);
    Field* field = member->GetField(constants->GetConstantUtf8(nameAndType->nameIndex),
                                    constants->GetConstantUtf8(nameAndType->descriptorIndex));
    wxString fieldSignature = field == nullptr ? wxString() : SignatureIn(member, field->attributes);
    wxString result;
    if (fieldSignature.empty() || parameters.size() != arguments.size() ||
        !SubstituteTypeVariables(fieldSignature, parameters, arguments, result))
        return wxString();
    return result;
}

// The generic Signature of an instance field read or written on that
// object: of this class on this or on a local of this class's generic
// type, of a member class on a local of its generic type, of an enclosing
// class on Outer.this.
wxString InstanceFieldSignature(const Context& context, Instruction* objectref, unsigned int fieldrefIndex)
{
    if (IsThis(context, objectref))
        return FieldSignature(context, fieldrefIndex);
    if (objectref != nullptr && objectref->opcode == Opcodes::ALOAD) {
        wxString own = FieldSignatureOnLocal(context, objectref, fieldrefIndex);
        return own.empty() ? MemberFieldSignatureOnLocal(context, objectref, fieldrefIndex) : own;
    }
    return OuterFieldSignature(context, objectref, fieldrefIndex);
}

// The generic Signature of a method of this class, or empty.
wxString MethodSignature(const Context& context, unsigned int methodrefIndex)
{
    ConstantPool* constants = context.constants;
    ConstantMethodref* methodref = constants->GetConstantMethodref(methodrefIndex);
    if (methodref->classIndex != context.classFile->thisClassIndex)
        return wxString();
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    Method* method = context.classFile->GetMethod(constants->GetConstantUtf8(nameAndType->nameIndex),
                                                  constants->GetConstantUtf8(nameAndType->descriptorIndex));
    if (method == nullptr)
        return wxString();
    AttributeSignature* signature = AttributeLookup::GetSignature(method->attributes);
    if (signature == nullptr || !constants->HasConstant(signature->signatureIndex, Constant::TAG_UTF8))
        return wxString();
    return constants->GetConstantUtf8(signature->signatureIndex);
}

// The generic Signature of a method of an enclosing class whose type
// variables are in scope, called through Outer.this; else empty.
wxString OuterMethodSignature(const Context& context, Instruction* objectref, unsigned int methodrefIndex)
{
    if (objectref == nullptr || objectref->opcode != Opcodes::OUTERCLASSTHIS)
        return wxString();
    ConstantPool* constants = context.constants;
    ConstantMethodref* methodref = constants->GetConstantMethodref(methodrefIndex);
    ClassFile* outer = OuterScopeOf(context, objectref, methodref->classIndex);
    if (outer == nullptr)
        return wxString();
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    return MemberSignature(outer, outer->GetMethod(constants->GetConstantUtf8(nameAndType->nameIndex),
                                                   constants->GetConstantUtf8(nameAndType->descriptorIndex)));
}

// The returned type of a method Signature, without its throws part.
wxString ReturnedType(const wxString& signature)
{
    wxString returned = TypeSignatureUtil::GetReturnedSignature(signature);
    size_t caret = returned.find(wxT('^'));
    return caret == wxString::npos ? returned : returned.Left(caret);
}

Method* RequestMethod(const Context& context, unsigned int methodrefIndex, ClassFile*& owner);
wxString SignatureIn(ClassFile* owner, PtrArray<Attribute>& attributes);

// The generic type the text gives a value where the Signatures tell it:
// null, a local of the LocalVariableTypeTable, a field or a call of this
// class on this; else the erased type the bytecode gives it.
wxString WrittenGenericType(const Context& context, Instruction* node)
{
    switch (node->opcode) {
    case Opcodes::ACONST_NULL:
        return NULL_TYPE;
    case Opcodes::ALOAD: {
        LoadInstruction* load = As<LoadInstruction>(node);
        LocalVariable* variable = context.index->Find(static_cast<int>(load->index), load->offset);
        wxString generic = SignatureRules::GenericOfLocalVariable(context.constants, variable);
        if (!generic.empty())
            return generic;
        break;
    }
    case Opcodes::CHECKCAST: {
        CheckCast* cast = As<CheckCast>(node);
        if (cast->genericIndex != 0 && context.constants->HasConstant(cast->genericIndex, Constant::TAG_UTF8))
            return context.constants->GetConstantUtf8(cast->genericIndex);
        break;
    }
    case Opcodes::ARRAYLOAD: {
        // An element of an array of a generic type has its element type.
        Instruction* array = As<ArrayLoadInstruction>(node)->arrayref;
        if (array == nullptr)
            break;
        wxString generic = WrittenGenericType(context, array);
        if (generic.length() > 1 && generic[0] == wxT('['))
            return generic.Mid(1);
        break;
    }
    case Opcodes::GETFIELD: {
        wxString generic = InstanceFieldSignature(context, As<GetField>(node)->objectref, As<GetField>(node)->index);
        if (!generic.empty())
            return generic;
        break;
    }
    case Opcodes::GETSTATIC: {
        wxString generic = FieldSignature(context, As<GetStatic>(node)->index);
        if (!generic.empty())
            return generic;
        break;
    }
    case Opcodes::ASSIGNMENT: {
        // An assignment expression has the type of the field or local it
        // stores to.
        AssignmentInstruction* assignment = As<AssignmentInstruction>(node);
        Instruction* target = assignment->value1;
        wxString generic;
        if (assignment->operator_ != wxT("=") || target == nullptr)
            break;
        if (target->opcode == Opcodes::PUTFIELD)
            generic = InstanceFieldSignature(context, As<PutField>(target)->objectref, As<PutField>(target)->index);
        else if (target->opcode == Opcodes::PUTSTATIC)
            generic = FieldSignature(context, As<PutStatic>(target)->index);
        else if (target->opcode == Opcodes::ASTORE)
            generic = SignatureRules::GenericOfLocalVariable(
                context.constants,
                context.index->Find(static_cast<int>(As<StoreInstruction>(target)->index), target->offset));
        if (!generic.empty())
            return generic;
        break;
    }
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKESTATIC: {
        if (node->opcode == Opcodes::INVOKESTATIC) {
            // A static generic method of another class of the request whose
            // result has its own variables is inferred from where it goes too.
            ClassFile* owner = nullptr;
            Method* method = RequestMethod(context, As<InvokeInstruction>(node)->index, owner);
            wxString signature = method == nullptr || owner == context.classFile ? wxString() : SignatureIn(owner, method->attributes);
            std::vector<wxString> own = OrderedTypeParameters(signature);
            wxString returned = signature.empty() ? wxString() : ReturnedType(signature);
            for (const wxString& variable : own) {
                if (returned.find(wxT("T") + variable + wxT(";")) != wxString::npos)
                    return NULL_TYPE;
            }
        }
        if (node->opcode != Opcodes::INVOKESTATIC && !IsThis(context, As<InvokeNoStaticInstruction>(node)->objectref))
            break;
        wxString signature = MethodSignature(context, As<InvokeInstruction>(node)->index);
        // A generic method's result is inferred from where it goes.
        if (!signature.empty() && signature[0] == wxT('<'))
            return NULL_TYPE;
        if (!signature.empty())
            return ReturnedType(signature);
        break;
    }
    default:
        break;
    }
    // Nodes the analysis made (assignment expressions, dup stores) may have
    // no type to give: their type is unknown here.
    try {
        return node->GetReturnedSignature(context.constants, context.locals);
    } catch (Exception* e) {
        delete e;
        return wxString();
    }
}

void CastValueToGenericType(Context& context, Instruction** slot, const wxString& target, const wxString& erasure);

// Library methods whose result has a wildcard for its one type argument:
// the capture of that wildcard goes to no target naming a type there.
struct WildcardResult {
    // Empty for a final method of java.lang.Object, named on any class.
    const wxChar* owner;
    const wxChar* name;
    const wxChar* descriptor;
    // '*' for "?", '+' for "? extends", '-' for "? super".
    wxChar wildcard;
};
const WildcardResult kLibraryWildcardResults[] = {
    {wxT(""), wxT("getClass"), wxT("()Ljava/lang/Class;"), wxT('+')},
    {wxT("java/lang/Class"), wxT("getComponentType"), wxT("()Ljava/lang/Class;"), wxT('*')},
    {wxT("java/lang/Class"), wxT("getSuperclass"), wxT("()Ljava/lang/Class;"), wxT('-')},
    {wxT("java/lang/Class"), wxT("getDeclaringClass"), wxT("()Ljava/lang/Class;"), wxT('*')},
    {wxT("java/lang/Class"), wxT("getEnclosingClass"), wxT("()Ljava/lang/Class;"), wxT('*')},
    {wxT("java/lang/Class"), wxT("forName"), wxT("(Ljava/lang/String;)Ljava/lang/Class;"), wxT('*')},
    {wxT("java/lang/Class"), wxT("forName"), wxT("(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;"),
     wxT('*')},
    {wxT("java/lang/ClassLoader"), wxT("loadClass"), wxT("(Ljava/lang/String;)Ljava/lang/Class;"), wxT('*')},
    {wxT("java/lang/reflect/Member"), wxT("getDeclaringClass"), wxT("()Ljava/lang/Class;"), wxT('*')},
    {wxT("java/lang/reflect/Method"), wxT("getDeclaringClass"), wxT("()Ljava/lang/Class;"), wxT('*')},
    {wxT("java/lang/reflect/Method"), wxT("getReturnType"), wxT("()Ljava/lang/Class;"), wxT('*')},
    {wxT("java/lang/reflect/Field"), wxT("getDeclaringClass"), wxT("()Ljava/lang/Class;"), wxT('*')},
    {wxT("java/lang/reflect/Field"), wxT("getType"), wxT("()Ljava/lang/Class;"), wxT('*')},
    {wxT("java/util/SortedMap"), wxT("comparator"), wxT("()Ljava/util/Comparator;"), wxT('-')},
    {wxT("java/util/SortedSet"), wxT("comparator"), wxT("()Ljava/util/Comparator;"), wxT('-')},
    {wxT("java/util/NavigableMap"), wxT("comparator"), wxT("()Ljava/util/Comparator;"), wxT('-')},
    {wxT("java/util/NavigableSet"), wxT("comparator"), wxT("()Ljava/util/Comparator;"), wxT('-')},
    {wxT("java/util/TreeMap"), wxT("comparator"), wxT("()Ljava/util/Comparator;"), wxT('-')},
    {wxT("java/util/TreeSet"), wxT("comparator"), wxT("()Ljava/util/Comparator;"), wxT('-')},
    {wxT("java/util/PriorityQueue"), wxT("comparator"), wxT("()Ljava/util/Comparator;"), wxT('-')},
};

// Whether the value is a call of a library method above whose result's
// capture a target of that one type argument does not take: a target
// naming a type, or a wildcard of the other kind ("?" takes every capture,
// a wildcard of the same kind is taken to hold it).
bool CapturedLibraryResult(Context& context, Instruction* value, const wxString& target)
{
    if (value->opcode != Opcodes::INVOKEVIRTUAL && value->opcode != Opcodes::INVOKEINTERFACE &&
        value->opcode != Opcodes::INVOKESTATIC)
        return false;
    wxString erased;
    std::vector<wxString> arguments;
    if (!SplitClassType(target, erased, arguments) || arguments.size() != 1 || arguments[0][0] == wxT('*'))
        return false;
    ConstantPool* constants = context.constants;
    ConstantMethodref* methodref = constants->GetConstantMethodref(As<InvokeInstruction>(value)->index);
    const wxString& owner = constants->GetConstantClassName(methodref->classIndex);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& name = constants->GetConstantUtf8(nameAndType->nameIndex);
    const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
    for (const WildcardResult& known : kLibraryWildcardResults) {
        if ((known.owner[0] != 0 && owner != known.owner) || name != known.name || descriptor != known.descriptor)
            continue;
        if ((value->opcode == Opcodes::INVOKESTATIC) != (known.owner[0] != 0 && name == wxT("forName")))
            return false;
        return known.wildcard == wxT('*') || arguments[0][0] != known.wildcard;
    }
    return false;
}

// return super.m(...) in the method m that overrides it, with a generic
// result that names a type among its arguments: the override narrows the
// type argument of the result (Map<K, List<V>> for Map<K, ? extends
// Collection<V>>), which the source cast unchecked. The super class's
// Signature is outside the request; its raw result goes to any
// parameterisation.
//   return super.getMap()  ->  return (Map) super.getMap()
void CastOverriddenSuperResult(Context& context, Method* method, Instruction** slot, const wxString& returned,
                               const wxString& erasedReturn)
{
    Instruction* value = *slot;
    if (value == nullptr || value->opcode != Opcodes::INVOKESPECIAL ||
        !IsThis(context, As<InvokeNoStaticInstruction>(value)->objectref) || EraseClassType(returned) != erasedReturn)
        return;
    wxString erased;
    std::vector<wxString> arguments;
    if (!SplitClassType(returned, erased, arguments))
        return;
    bool named = false;
    for (const wxString& argument : arguments)
        named = named || argument[0] != wxT('*');
    ConstantPool* constants = context.constants;
    ClassFile* classFile = context.classFile;
    ConstantMethodref* methodref = constants->GetConstantMethodref(As<InvokeInstruction>(value)->index);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    if (!named || constants->GetConstantClassName(methodref->classIndex) != classFile->superClassName ||
        classFile->FindInRequest(classFile->superClassName) != nullptr ||
        constants->GetConstantUtf8(nameAndType->nameIndex) != constants->GetConstantUtf8(method->nameIndex) ||
        constants->GetConstantUtf8(nameAndType->descriptorIndex) != constants->GetConstantUtf8(method->descriptorIndex))
        return;
    unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(erased.Mid(1, erased.length() - 2)));
    *slot = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
}

// javac's check against the erasure of a target parameterised with type
// variables only (the source's (ArrayFieldVector<T>) v passed on to
// dotProduct(ArrayFieldVector<T>)) is written with the target's type, whose
// variables are in scope, when the value is written raw or with type
// variables for arguments: the cast is then not provably impossible, and
// adds no other check. The raw cast would make the call unchecked and its
// result erased. A target with other arguments (List<String>, a wildcard)
// takes the raw value by unchecked conversion, and the raw cast stays.
//   dotProduct((ArrayFieldVector) v)  ->  dotProduct((ArrayFieldVector<T>) v)   (FieldVector<T> v)
void CastToParameterisedType(Context& context, CheckCast* cast, const wxString& target, const wxString& erasure)
{
    wxString targetErasure;
    std::vector<wxString> targetArguments;
    if (!SplitClassType(target, targetErasure, targetArguments))
        return;
    for (const wxString& argument : targetArguments) {
        if (argument[0] != wxT('T'))
            return;
    }
    if (cast->genericIndex != 0 || cast->objectref == nullptr ||
        context.constants->GetTag(cast->index) != Constant::TAG_CLASS ||
        SignatureRules::ClassNameToDescriptor(context.constants->GetConstantClassName(cast->index)) != erasure ||
        !VariablesInScope(target, context.typeVariables))
        return;
    wxString written = WrittenGenericType(context, cast->objectref);
    if (written.empty() || written == NULL_TYPE || written[0] != wxT('L'))
        return;
    if (written.find(wxT('<')) != wxString::npos) {
        wxString erased;
        std::vector<wxString> arguments;
        if (!SplitClassType(written, erased, arguments))
            return;
        for (const wxString& argument : arguments) {
            if (argument[0] != wxT('T'))
                return;
        }
    }
    cast->genericIndex = context.constants->AddConstantUtf8(target);
}

bool BeginsTypeVariable(const wxString& signature, size_t i);

// The deepest walk up a class's supertypes looked for a parameterisation.
const unsigned int kMaxSupertypeDepth = 16;

// What a class type of the request makes of one of its supertypes.
enum class Supertype {
    UNKNOWN, // a class outside the request, or a text not read
    RAW,     // reached through a raw type: unchecked conversion takes it
    ARGUMENTS
};

// The type arguments that `type` (a class type, raw or with arguments) gives
// the supertype whose erasure is `erased`, following the Signatures of the
// request's classes: Absent<Object> gives Optional<Object>, an enum
// implementing Function<Object, Object> gives Function<Object, Object>.
// Type arguments of the class are put in place of its variables; a
// variable the class does not declare (an enclosing scope's) stays.
// A type argument that is a wildcard ("?", "? extends B", "? super B")
// stands for its capture, which goes in place of the class's variable; the
// answer then has `captured` set: the arguments found may name captures
// where they show a wildcard.
Supertype SupertypeArguments(Context& context, const wxString& type, const wxString& erased,
                             std::vector<wxString>& arguments, unsigned int depth, bool& captured)
{
    wxString own;
    std::vector<wxString> ownArguments;
    if (depth > kMaxSupertypeDepth || !SplitClassType(type, own, ownArguments))
        return Supertype::UNKNOWN;
    if (own == erased) {
        arguments = ownArguments;
        return ownArguments.empty() ? Supertype::RAW : Supertype::ARGUMENTS;
    }
    ClassFile* owner = context.classFile->FindInRequest(own.Mid(1, own.length() - 2));
    if (owner == nullptr)
        return Supertype::UNKNOWN;
    std::vector<wxString> supertypes;
    std::vector<wxString> parameters;
    wxString signature = SignatureIn(owner, owner->attributes);
    if (signature.empty()) {
        // Not generic: its supertypes are the class's names.
        if (!ownArguments.empty())
            return Supertype::UNKNOWN;
        if (!owner->superClassName.empty())
            supertypes.push_back(wxT("L") + owner->superClassName + wxT(";"));
        for (unsigned int i = 0; i < owner->interfaces.size; i++) {
            if (!owner->constants.HasConstant(owner->interfaces.items[i], Constant::TAG_CLASS))
                return Supertype::UNKNOWN;
            supertypes.push_back(wxT("L") + owner->constants.GetConstantClassName(owner->interfaces.items[i]) + wxT(";"));
        }
    } else {
        parameters = OrderedTypeParameters(signature);
        // A raw type's supertypes are erased; arguments go one for each variable.
        if (!ownArguments.empty() && ownArguments.size() != parameters.size())
            return Supertype::UNKNOWN;
        for (const wxString& argument : ownArguments) {
            if (argument[0] == wxT('*') || argument[0] == wxT('+') || argument[0] == wxT('-'))
                captured = true;
        }
        const wxChar* chars = signature.wx_str();
        unsigned int length = static_cast<unsigned int>(signature.length());
        unsigned int p = signature[0] == wxT('<') ? TypeSignatureUtil::SkipTypeParameters(nullptr, chars, length) : 0;
        if (signature[0] == wxT('<') && p == 0)
            return Supertype::UNKNOWN;
        while (p < length) {
            unsigned int next = TypeSignatureUtil::SkipSignature(nullptr, chars, length, p);
            if (next <= p || chars[p] != wxT('L'))
                return Supertype::UNKNOWN;
            wxString supertype(chars + p, next - p);
            if (ownArguments.empty() && !parameters.empty()) {
                supertype = EraseClassType(supertype);
            } else if (!ownArguments.empty()) {
                // Variables the class declares take the arguments; others stay.
                wxString substituted;
                for (size_t i = 0; i < supertype.length(); i++) {
                    size_t end = supertype.find(wxT(';'), i);
                    if (BeginsTypeVariable(supertype, i) && end != wxString::npos) {
                        wxString name = supertype.Mid(i + 1, end - i - 1);
                        size_t k = 0;
                        while (k < parameters.size() && parameters[k] != name)
                            k++;
                        if (k < parameters.size()) {
                            substituted += ownArguments[k];
                            i = end;
                            continue;
                        }
                    }
                    substituted += supertype[i];
                }
                supertype = substituted;
            }
            if (supertype.empty())
                return Supertype::UNKNOWN;
            supertypes.push_back(supertype);
            p = next;
        }
    }
    for (const wxString& supertype : supertypes) {
        Supertype found = SupertypeArguments(context, supertype, erased, arguments, depth + 1, captured);
        if (found != Supertype::UNKNOWN)
            return ownArguments.empty() && !parameters.empty() ? Supertype::RAW : found;
    }
    return Supertype::UNKNOWN;
}

// The generic type the text gives a value, as WrittenGenericType, and
// besides: `this` has its class's type with the class's own variables, a
// static field of another class of the request the type its Signature gives.
wxString TypeInText(Context& context, Instruction* value)
{
    if (IsThis(context, value)) {
        wxString type = wxT("L") + context.classFile->thisClassName;
        std::vector<wxString> parameters = OrderedTypeParameters(SignatureIn(context.classFile, context.classFile->attributes));
        if (!parameters.empty()) {
            type += wxT("<");
            for (const wxString& parameter : parameters)
                type += wxT("T") + parameter + wxT(";");
            type += wxT(">");
        }
        return type + wxT(";");
    }
    if (value->opcode == Opcodes::GETSTATIC) {
        ConstantPool* constants = context.constants;
        ConstantFieldref* fieldref = constants->GetConstantFieldref(As<GetStatic>(value)->index);
        ClassFile* owner = context.classFile->FindInRequest(constants->GetConstantClassName(fieldref->classIndex));
        if (owner != nullptr && owner != context.classFile) {
            const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(fieldref->nameAndTypeIndex);
            Field* field = owner->GetField(constants->GetConstantUtf8(nameAndType->nameIndex),
                                           constants->GetConstantUtf8(nameAndType->descriptorIndex));
            wxString signature = field == nullptr ? wxString() : SignatureIn(owner, field->attributes);
            if (!signature.empty())
                return signature;
        }
    }
    return WrittenGenericType(context, value);
}

// Whether a cast from a type whose supertype has the argument `given` to a
// type with the argument `wanted` at the same place can be written with
// `wanted`: the two are not provably distinct types (the same, a wildcard
// on either side, a type variable on either side whose bound does not rule
// the other out).
bool ArgumentsCastable(const Context& context, const wxString& given, const wxString& wanted)
{
    if (given == wanted || given[0] == wxT('*') || wanted[0] == wxT('*') || given[0] == wxT('T'))
        return true;
    if (wanted[0] != wxT('T') || wanted.length() < 3)
        return false;
    auto found = context.typeVariables.find(wanted.Mid(1, wanted.length() - 2));
    if (found == context.typeVariables.end() || found->second.empty())
        return false;
    const wxString& bound = found->second;
    wxString other = given[0] == wxT('+') || given[0] == wxT('-') ? given.Mid(1) : given;
    return bound == wxT("Ljava/lang/Object;") || other == wxT("Ljava/lang/Object;") || EraseClassType(other) == bound;
}

// Whether an argument `given` of the value's parameterisation already fits
// the target's argument `wanted`: the same type, or one the wildcard holds.
bool ArgumentContained(const wxString& given, const wxString& wanted)
{
    if (given == wanted || wanted[0] == wxT('*') || wanted == wxT("+Ljava/lang/Object;"))
        return true;
    if (wanted[0] == wxT('+') || wanted[0] == wxT('-'))
        return given == wanted.Mid(1);
    return false;
}

// A value whose type in the text is another parameterisation of the
// target's class, or a class of the request whose supertype is one, goes
// to the target through a cast, since parameterised types convert only to
// the same arguments (wildcards apart). The cast has the target's generic
// type where no pair of arguments is provably distinct, else the raw type
// (never at an argument of a call, whose result it would erase):
//   return Absent.INSTANCE           ->  return (Optional<T>) Absent.INSTANCE   (Absent<Object>, Optional<T>)
//   return IdentityFunction.INSTANCE ->  return (Function<E, E>) IdentityFunction.INSTANCE
//   return EMPTY_ARRAY               ->  return (Pair<L, R>[]) EMPTY_ARRAY      (Pair<?, ?>[])
//   result = LinkedListSupplier.INSTANCE  ->  result = (Supplier) LinkedListSupplier.INSTANCE
//                                            (Supplier<List<?>> into Supplier<List<V>>)
// A value of a class the request does not hold is known only as a static
// field of a class other than the target's (a shared instance of a
// subclass): its raw cast takes whatever it is. The answer is whether the
// shape was the one looked at (the cast may be none).
bool CastToOtherParameterisation(Context& context, Instruction** slot, const wxString& target,
                                 const wxString& erasure, const wxString& written)
{
    Instruction* value = *slot;
    unsigned int dimensions = TypeSignatureUtil::CountArrayDimensions(target);
    wxString targetElement = target.Mid(dimensions);
    wxString writtenElement = written.Mid(dimensions);
    wxString targetErased;
    std::vector<wxString> targetArguments;
    if (TypeSignatureUtil::CountArrayDimensions(written) != dimensions || writtenElement.empty() ||
        writtenElement[0] != wxT('L') || !SplitClassType(targetElement, targetErased, targetArguments) ||
        targetArguments.empty() || target.Left(dimensions) + targetErased != erasure)
        return false;
    std::vector<wxString> arguments;
    bool captured = false;
    Supertype found = SupertypeArguments(context, writtenElement, targetErased, arguments, 0, captured);
    if (found == Supertype::RAW)
        return true;
    bool generic = false;
    if (found == Supertype::ARGUMENTS) {
        if (arguments.size() != targetArguments.size())
            return true;
        bool contained = true;
        generic = VariablesInScope(target, context.typeVariables);
        for (size_t i = 0; i < arguments.size(); i++) {
            // Where a capture may stand inside an argument (List<?> for
            // List<capture>), the argument is no longer known as a type:
            // only a wildcard target holds it, and only the raw cast is sure.
            bool nestedWildcard = captured && arguments[i][0] != wxT('*') && arguments[i][0] != wxT('+') &&
                                  arguments[i][0] != wxT('-') &&
                                  (arguments[i].find(wxT('*')) != wxString::npos ||
                                   arguments[i].find(wxT('+')) != wxString::npos ||
                                   arguments[i].find(wxT('-')) != wxString::npos);
            contained = contained && (nestedWildcard ? targetArguments[i][0] == wxT('*')
                                                     : ArgumentContained(arguments[i], targetArguments[i]));
            generic = generic && !nestedWildcard && ArgumentsCastable(context, arguments[i], targetArguments[i]);
        }
        if (contained)
            return true;
    } else if (value->opcode != Opcodes::GETSTATIC || dimensions != 0 || writtenElement.find(wxT('<')) != wxString::npos ||
               EraseClassType(writtenElement) == targetErased) {
        return false;
    }
    if (!generic && context.rawCastErases)
        return true;
    wxString name = erasure[0] == wxT('L') ? erasure.Mid(1, erasure.length() - 2) : erasure;
    unsigned int classIndex = context.constants->AddConstantClass(context.constants->AddConstantUtf8(name));
    CheckCast* cast = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
    if (generic)
        cast->genericIndex = context.constants->AddConstantUtf8(target);
    *slot = cast;
    return true;
}

// Casts the value in *slot to the target's generic type when the text could
// not assign it there: see the shapes at the top of the file. A conditional
// expression in that place gives the target to each of its values, which
// are cast one by one (nested ones too):
//   areturn (c ? nopClosure() : aload d) for Closure<E>, d a Closure<? super E>
//     ->  return c ? nopClosure() : (Closure) d
void CastToGenericType(Context& context, Instruction** slot, const wxString& target, const wxString& erasure)
{
    std::vector<Instruction**> pending{slot};
    while (!pending.empty()) {
        Instruction** current = pending.back();
        pending.pop_back();
        if (*current != nullptr && (*current)->opcode == Opcodes::TERNARYOPERATOR) {
            TernaryOperator* ternary = As<TernaryOperator>(*current);
            pending.push_back(&ternary->value2);
            pending.push_back(&ternary->value1);
            continue;
        }
        CastValueToGenericType(context, current, target, erasure);
    }
}

// Whether a type names a type variable in scope at or after position `from`.
bool NamesScopeVariableFrom(const Context& context, const wxString& type, size_t from)
{
    for (size_t i = from; i < type.length(); i++) {
        if (!BeginsTypeVariable(type, i))
            continue;
        size_t end = type.find(wxT(';'), i);
        if (end == wxString::npos)
            return false;
        if (context.typeVariables.count(type.Mid(i + 1, end - i - 1)) != 0)
            return true;
        i = end;
    }
    return false;
}

// Whether a type names a type variable in scope anywhere among its type
// arguments (Class<? super T>, TypeLiteral<Set<T>>).
bool ArgumentsNameVariable(const Context& context, const wxString& type)
{
    size_t open = type.find(wxT('<'));
    return open != wxString::npos && NamesScopeVariableFrom(context, type, open + 1);
}

// Whether a type names a type variable in scope anywhere (T, List<T>).
bool NamesScopeVariable(const Context& context, const wxString& type)
{
    return NamesScopeVariableFrom(context, type, 0);
}

bool MayBeGenericClass(Context& context, const wxString& name);
bool IsRawInText(Context& context, Instruction* value);

// Whether a value passed to a call may carry a type variable in scope into
// the call's inference: its text type names one; or its type is not known
// and may be generic: a member read on a receiver that may carry one
// (entry.getKey() of a Map.Entry<K, V>, decorated().iterator() in a generic
// class), a static call given nothing (inferred from the parameter) or
// given such a value; or it is written raw (a creation, a raw cast), which
// makes the call unchecked and its result raw.
bool CarriesScopeVariable(Context& context, Instruction* value, unsigned int depth = 0)
{
    if (value == nullptr || depth > kMaxSupertypeDepth)
        return false;
    if (value->opcode == Opcodes::INVOKENEW || IsRawInText(context, value))
        return true;
    wxString written = IsThis(context, value) ? TypeInText(context, value) : WrittenGenericType(context, value);
    if (NamesScopeVariable(context, written))
        return true;
    if (written.find(wxT('<')) != wxString::npos ||
        !(written == wxT("Ljava/lang/Object;") ||
          (written.length() > 2 && written[0] == wxT('L') && written.Last() == wxT(';') &&
           MayBeGenericClass(context, written.Mid(1, written.length() - 2)))))
        return false;
    switch (value->opcode) {
    case Opcodes::INVOKESTATIC: {
        InvokeInstruction* invoke = As<InvokeInstruction>(value);
        if (invoke->args.count == 0)
            return true;
        for (unsigned int i = 0; i < invoke->args.count; i++) {
            if (CarriesScopeVariable(context, invoke->args.items[i], depth + 1))
                return true;
        }
        return false;
    }
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKEINTERFACE:
    case Opcodes::INVOKESPECIAL:
        return CarriesScopeVariable(context, As<InvokeNoStaticInstruction>(value)->objectref, depth + 1);
    case Opcodes::GETFIELD:
        return CarriesScopeVariable(context, As<GetField>(value)->objectref, depth + 1);
    default:
        return false;
    }
}

// Whether a static call's values carry no type variable in scope: a generic
// method infers nothing of them from what is passed.
bool PassesNoScopeVariable(Context& context, InvokeInstruction* invoke)
{
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        if (CarriesScopeVariable(context, invoke->args.items[i]))
            return false;
    }
    return true;
}

// Whether the value is a call or a field read of a class outside the
// request and the platform whose generic type the text cannot tell (no
// Signature here) and that cannot name the target's variables: a static
// field; a static call given values none of which carries a variable in
// scope (one given nothing is taken as a generic method that infers its
// variables from where its result goes); a member read on a receiver whose
// type does not give it the variables either: one the text types with
// wildcards, raw or not generic (a local, a field, a creation), a static
// field, or a static call as above or given nothing (as a receiver it has
// no target to infer from). A receiver of a named parameterisation (Key<T>
// key; key.getTypeLiteral()) or the result of another call, whose type is
// not known, is taken to give the member its type.
bool IsUnknownOutsideMember(Context& context, Instruction* value)
{
    unsigned int index = 0;
    Instruction* receiver = nullptr;
    switch (value->opcode) {
    case Opcodes::INVOKESTATIC: {
        InvokeInstruction* invoke = As<InvokeInstruction>(value);
        if (invoke->args.count == 0 || !PassesNoScopeVariable(context, invoke))
            return false;
        index = invoke->index;
        break;
    }
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKEINTERFACE:
        index = As<InvokeInstruction>(value)->index;
        receiver = As<InvokeNoStaticInstruction>(value)->objectref;
        if (receiver == nullptr || IsThis(context, receiver))
            return false;
        break;
    case Opcodes::GETSTATIC:
        index = As<GetStatic>(value)->index;
        break;
    default:
        return false;
    }
    ConstantPool* constants = context.constants;
    unsigned int classIndex = value->opcode == Opcodes::GETSTATIC ? constants->GetConstantFieldref(index)->classIndex
                                                                  : constants->GetConstantMethodref(index)->classIndex;
    // The platform's own classes are taken as typed: the results of theirs
    // that hold a wildcard are listed above (CapturedLibraryResult).
    const wxString& owner = constants->GetConstantClassName(classIndex);
    if (owner.StartsWith(wxT("java/")) || owner.StartsWith(wxT("javax/")) ||
        context.classFile->FindInRequest(owner) != nullptr)
        return false;
    // The text writes a creation raw (IsRawInText), or of a class that is
    // not generic.
    if (receiver == nullptr || receiver->opcode == Opcodes::INVOKENEW)
        return true;
    wxString type = WrittenGenericType(context, receiver);
    wxString erased;
    std::vector<wxString> arguments;
    if (!SplitClassType(type, erased, arguments))
        return false;
    for (const wxString& argument : arguments) {
        if (argument[0] == wxT('*') || argument[0] == wxT('+') || argument[0] == wxT('-'))
            return true;
    }
    if (!arguments.empty())
        return false;
    switch (receiver->opcode) {
    case Opcodes::ALOAD:
    case Opcodes::GETFIELD:
    case Opcodes::GETSTATIC:
        return true;
    case Opcodes::INVOKESTATIC:
        return PassesNoScopeVariable(context, As<InvokeInstruction>(receiver));
    default:
        return false;
    }
}

bool IsWildcard(const wxString& argument)
{
    return argument[0] == wxT('*') || argument[0] == wxT('+') || argument[0] == wxT('-');
}

// Whether the value is a call of a generic method of the request whose
// result, of the target's class, has a wildcard for a type argument the
// target names: whatever the call infers, the capture of that wildcard is
// no named type, so the value never fits the target without a cast.
//   Map<E, Node> m = nodes(type)   for <E> Map<? extends E, Node> nodes(Class<E>)
bool GenericResultWildcardMeetsNamed(Context& context, Instruction* value, const wxString& target)
{
    if (value->opcode != Opcodes::INVOKESTATIC && value->opcode != Opcodes::INVOKEVIRTUAL &&
        value->opcode != Opcodes::INVOKESPECIAL && value->opcode != Opcodes::INVOKEINTERFACE)
        return false;
    ClassFile* owner = nullptr;
    Method* method = RequestMethod(context, As<InvokeInstruction>(value)->index, owner);
    wxString signature = method == nullptr ? wxString() : SignatureIn(owner, method->attributes);
    if (signature.empty() || signature[0] != wxT('<'))
        return false;
    wxString resultErasure, targetErasure;
    std::vector<wxString> resultArguments, targetArguments;
    if (!SplitClassType(ReturnedType(signature), resultErasure, resultArguments) ||
        !SplitClassType(target, targetErasure, targetArguments) || resultErasure != targetErasure ||
        resultArguments.size() != targetArguments.size())
        return false;
    for (size_t i = 0; i < resultArguments.size(); i++) {
        if (IsWildcard(resultArguments[i]) && !IsWildcard(targetArguments[i]))
            return true;
    }
    return false;
}

// A class literal names a class, never a type variable: where it goes to a
// Class of a variable in scope the source cast it unchecked, which leaves
// nothing in the bytecode. The cast has the target's type where the
// literal's class is not provably distinct from the variable (its bound is
// Object or the literal's own class), else the raw type. The answer is
// whether the shape was the one looked at.
//   areturn (ldc [Ljava/lang/Object;) for Class<T>  ->  return (Class<T>) Object[].class
bool CastClassLiteralToVariable(Context& context, Instruction** slot, const wxString& target)
{
    Instruction* value = *slot;
    ConstantPool* constants = context.constants;
    if (value->opcode != Opcodes::LDC || constants->GetTag(As<Ldc>(value)->index) != Constant::TAG_CLASS)
        return false;
    wxString erased;
    std::vector<wxString> arguments;
    if (!SplitClassType(target, erased, arguments) || erased != wxT("Ljava/lang/Class;") || arguments.size() != 1 ||
        arguments[0].length() < 3 || arguments[0][0] != wxT('T') || !NamesScopeVariable(context, arguments[0]))
        return false;
    const wxString& name = constants->GetConstantClassName(As<Ldc>(value)->index);
    wxString literal = name.StartsWith(wxT("[")) ? name : wxT("L") + name + wxT(";");
    unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(wxT("java/lang/Class")));
    CheckCast* cast = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
    if (ArgumentsCastable(context, literal, arguments[0]))
        cast->genericIndex = constants->AddConstantUtf8(target);
    *slot = cast;
    return true;
}

// The type the text gives a value, as WrittenGenericType, where a creation
// has its class's type (never a type variable).
wxString PlainValueType(const Context& context, Instruction* value)
{
    if (value->opcode != Opcodes::INVOKENEW)
        return WrittenGenericType(context, value);
    ConstantPool* constants = context.constants;
    return wxT("L") + constants->GetConstantClassName(constants->GetConstantMethodref(As<InvokeNew>(value)->index)->classIndex) +
           wxT(";");
}

// The Signature of the method of the request that a static, virtual or
// special call invokes; empty for other values, methods outside the request
// and methods without one.
wxString CalledRequestSignature(Context& context, Instruction* value)
{
    if (value->opcode != Opcodes::INVOKESTATIC && value->opcode != Opcodes::INVOKEVIRTUAL &&
        value->opcode != Opcodes::INVOKESPECIAL)
        return wxString();
    ClassFile* owner = nullptr;
    Method* method = RequestMethod(context, As<InvokeInstruction>(value)->index, owner);
    return method == nullptr ? wxString() : SignatureIn(owner, method->attributes);
}

// Whether the value is a call of a generic method of the request given a
// value the text casts raw to the class of the method's parameterised
// parameter: the call is unchecked, and its result
// has the erasure of the method's result type, not a type inferred from
// where it goes.
//   firstOf((Iterable) entries.get())   for <V> V firstOf(Iterable<? extends Entry<?, V>>): an Object
bool UncheckedGenericCall(Context& context, Instruction* value)
{
    wxString signature = CalledRequestSignature(context, value);
    if (signature.empty() || signature[0] != wxT('<'))
        return false;
    InvokeInstruction* invoke = As<InvokeInstruction>(value);
    wxArrayString generics;
    TypeSignatureUtil::GetParameterSignatures(&generics, signature);
    if (generics.GetCount() != invoke->args.count)
        return false;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* argument = invoke->args.items[i];
        if (argument == nullptr || argument->opcode != Opcodes::CHECKCAST || As<CheckCast>(argument)->genericIndex != 0 ||
            context.constants->GetTag(As<CheckCast>(argument)->index) != Constant::TAG_CLASS ||
            generics[i].find(wxT('<')) == wxString::npos || generics[i][0] != wxT('L'))
            continue;
        const wxString& name = context.constants->GetConstantClassName(As<CheckCast>(argument)->index);
        if (wxT("L") + name + wxT(";") == EraseClassType(generics[i]))
            return true;
    }
    return false;
}

// Whether the value is a call of a generic method of the request whose
// result is one of its own variables, which a value passed to it fixes to
// the capture of a wildcard: a parameter of a class type with that variable
// for a type argument given a value of the same class with "?" or
// "? super" there. The result is then that capture, no type the caller
// names; the source's cast left nothing in the bytecode.
//   make(load(name, fallback))   for <T> T make(Class<T>), Class<?> load(...): a capture of ?
bool CapturedGenericResult(Context& context, Instruction* value)
{
    wxString signature = CalledRequestSignature(context, value);
    if (signature.empty())
        return false;
    InvokeInstruction* invoke = As<InvokeInstruction>(value);
    std::vector<wxString> own = OrderedTypeParameters(signature);
    wxString returned = signature.empty() ? wxString() : ReturnedType(signature);
    bool variable = false;
    for (const wxString& name : own)
        variable = variable || returned == wxT("T") + name + wxT(";");
    wxArrayString generics;
    TypeSignatureUtil::GetParameterSignatures(&generics, signature);
    if (!variable || generics.GetCount() != invoke->args.count)
        return false;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        wxString parameterErased, givenErased;
        std::vector<wxString> parameterArguments, givenArguments;
        if (invoke->args.items[i] == nullptr || !SplitClassType(generics[i], parameterErased, parameterArguments) ||
            !SplitClassType(WrittenGenericType(context, invoke->args.items[i]), givenErased, givenArguments) ||
            parameterErased != givenErased || parameterArguments.size() != givenArguments.size())
            continue;
        for (size_t k = 0; k < parameterArguments.size(); k++) {
            if (parameterArguments[k] == returned &&
                (givenArguments[k][0] == wxT('*') || givenArguments[k][0] == wxT('-')))
                return true;
        }
    }
    return false;
}

void CastValueToGenericType(Context& context, Instruction** slot, const wxString& target, const wxString& erasure)
{
    Instruction* value = *slot;
    // A value of another parameterised type (Iterator<? extends E> into
    // Iterator<E>) goes through the raw type, which no pair of type
    // arguments makes provably distinct.
    if (value != nullptr && target.length() > 2 && target[0] == wxT('L') && target.find(wxT('<')) != wxString::npos &&
        value->opcode == Opcodes::CHECKCAST && EraseClassType(target) == erasure) {
        CastToParameterisedType(context, As<CheckCast>(value), target, erasure);
        return;
    }
    if (value != nullptr && target.length() > 2 && target[0] == wxT('L') && target.find(wxT('<')) != wxString::npos &&
        value->opcode != Opcodes::CHECKCAST && EraseClassType(target) == erasure) {
        if (CastClassLiteralToVariable(context, slot, target))
            return;
        wxString written = WrittenGenericType(context, value);
        if ((written != target && written.find(wxT('<')) != wxString::npos && written[0] == wxT('L') &&
             EraseClassType(written) == erasure) ||
            (written == erasure && CapturedLibraryResult(context, value, target)) ||
            ((written == erasure || written == NULL_TYPE) && GenericResultWildcardMeetsNamed(context, value, target)) ||
            (written == erasure && !context.rawCastErases && context.rawArgumentsSafe &&
             ArgumentsNameVariable(context, target) &&
             IsUnknownOutsideMember(context, value))) {
            unsigned int classIndex = context.constants->AddConstantClass(
                context.constants->AddConstantUtf8(erasure.Mid(1, erasure.length() - 2)));
            *slot = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
            return;
        }
        if (!written.empty() && written != NULL_TYPE)
            CastToOtherParameterisation(context, slot, target, erasure, TypeInText(context, value));
        return;
    }
    // The cast's erasure is the type the value already goes to: the text
    // checks nothing the bytecode does not.
    if (value == nullptr || !NeedsGenericValue(target) || !VariablesInScope(target, context.typeVariables) ||
        erasure.empty() || Erasure(context, target) != erasure)
        return;
    wxString written = PlainValueType(context, value);
    if (written == NULL_TYPE && (UncheckedGenericCall(context, value) || CapturedGenericResult(context, value)))
        written = value->GetReturnedSignature(context.constants, context.locals);
    if (written == target || written == NULL_TYPE || written.empty())
        return;
    // javac's own check against the erasure is written with the generic type.
    if (value->opcode == Opcodes::CHECKCAST && As<CheckCast>(value)->genericIndex == 0 &&
        context.constants->GetTag(As<CheckCast>(value)->index) == Constant::TAG_CLASS &&
        SignatureRules::ClassNameToDescriptor(context.constants->GetConstantClassName(As<CheckCast>(value)->index)) ==
            erasure) {
        As<CheckCast>(value)->genericIndex = context.constants->AddConstantUtf8(target);
        return;
    }
    // A primitive (a value the writer may show boxed) is left alone.
    if (written[0] != wxT('L') && written[0] != wxT('[') && written[0] != wxT('T'))
        return;
    // A value of a parameterised type or of another type variable
    // (`return this` for B extends Builder<B>, `(T) e` into a T[]) is cast
    // only where the target's element is a type variable, which a cast from
    // any such type reaches; two parameterised types may be provably
    // distinct, which no cast mends.
    bool generic = written.find(wxT('<')) != wxString::npos ||
                   TypeSignatureUtil::StripArrayDimensions(written).StartsWith(wxT("T"));
    // An array of another parameterisation (Pair<?, ?>[] into Pair<L, R>[]).
    if (generic && TypeSignatureUtil::StripArrayDimensions(target).StartsWith(wxT("L"))) {
        CastToOtherParameterisation(context, slot, target, erasure, written);
        return;
    }
    if (generic && (!VariablesInScope(written, context.typeVariables) ||
                    !TypeSignatureUtil::StripArrayDimensions(target).StartsWith(wxT("T"))))
        return;
    wxString name = erasure[0] == wxT('L') ? erasure.Mid(1, erasure.length() - 2) : erasure;
    unsigned int classIndex = context.constants->AddConstantClass(context.constants->AddConstantUtf8(name));
    CheckCast* cast = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
    cast->genericIndex = context.constants->AddConstantUtf8(target);
    *slot = cast;
}

// ---- Explicit type arguments of a generic call in a call chain ----
//   areturn (build (put (invokestatic builder) ...)) for Pair<String, Integer>
//     ->  return Owner.<String, Integer>builder().put(...).build()
// Java 8 infers a generic method's type arguments from where its result
// goes; as the receiver of a further call it has no target type and takes
// the bounds, so the chain's result no longer fits the place that receives
// it. The arguments are read from that place's generic type, matched against
// the chain's result type computed from the Signatures of the request's
// classes; any doubt (a wildcard, a raw type, a method outside the request,
// a variable left unbound) leaves the call as it is.

// Longest chain of calls followed down from the receiving place.
const unsigned int kMaxTypeArgumentChain = 64;

// Whether a 'T' at `i` of a signature begins a type variable: where a type
// may begin (at the start, after '[', '<', ';' of a previous type, '+', '-').
bool BeginsTypeVariable(const wxString& signature, size_t i)
{
    if (signature[i] != wxT('T'))
        return false;
    if (i == 0)
        return true;
    wxChar before = signature[i - 1];
    return before == wxT('<') || before == wxT('[') || before == wxT(';') || before == wxT('+') ||
           before == wxT('-') || before == wxT('>');
}

// The names of the formal type parameters at the start of a signature, in
// their order; none when the list cannot be read whole.
std::vector<wxString> OrderedTypeParameters(const wxString& signature)
{
    std::vector<std::pair<wxString, wxString>> parameters;
    std::vector<wxString> names;
    if (!ReadTypeParameters(signature, parameters))
        return names;
    for (const auto& parameter : parameters)
        names.push_back(parameter.first);
    return names;
}

// Splits a class type "Lname<A;B;>;" into its erasure and its type
// arguments (none for a type without them). False for another text, and for
// a member of a parameterised outer class ("LOuter<TX;>.Inner;").
bool SplitClassType(const wxString& type, wxString& erased, std::vector<wxString>& arguments)
{
    arguments.clear();
    if (type.length() < 3 || type[0] != wxT('L') || type.Last() != wxT(';'))
        return false;
    size_t open = type.find(wxT('<'));
    if (open == wxString::npos) {
        erased = type;
        return type.find(wxT('.')) == wxString::npos;
    }
    erased = type.Left(open) + wxT(";");
    const wxChar* chars = type.wx_str();
    unsigned int length = static_cast<unsigned int>(type.length());
    unsigned int p = static_cast<unsigned int>(open) + 1;
    while (p < length && chars[p] != wxT('>')) {
        unsigned int start = p;
        if (chars[p] == wxT('*')) {
            p++;
        } else {
            if (chars[p] == wxT('+') || chars[p] == wxT('-'))
                p++;
            unsigned int next = TypeSignatureUtil::SkipSignature(nullptr, chars, length, p);
            if (next <= p)
                return false;
            p = next;
        }
        arguments.push_back(wxString(chars + start, p - start));
    }
    return p + 2 == length && chars[p + 1] == wxT(';') && !arguments.empty();
}

// The type with each variable of `names` replaced by the type at the same
// place of `values`; false when it names a variable that is not among them.
bool SubstituteTypeVariables(const wxString& type, const std::vector<wxString>& names,
                             const std::vector<wxString>& values, wxString& result)
{
    result.clear();
    for (size_t i = 0; i < type.length(); i++) {
        if (!BeginsTypeVariable(type, i)) {
            result += type[i];
            continue;
        }
        size_t end = type.find(wxT(';'), i);
        if (end == wxString::npos)
            return false;
        wxString name = type.Mid(i + 1, end - i - 1);
        size_t k = 0;
        while (k < names.size() && names[k] != name)
            k++;
        if (k == names.size())
            return false;
        result += values[k];
        i = end;
    }
    return true;
}

// Matches `pattern`, whose variables of `names` stand for unknown types,
// against the concrete `target`: every other character must be the same, and
// each variable stands for one whole type (no wildcard) of the target, the
// same at every place. The types found go to `bound`.
bool MatchTypeVariables(const wxString& pattern, const wxString& target, const std::vector<wxString>& names,
                        std::vector<wxString>& bound)
{
    size_t j = 0;
    const wxChar* chars = target.wx_str();
    unsigned int length = static_cast<unsigned int>(target.length());
    for (size_t i = 0; i < pattern.length(); i++) {
        if (BeginsTypeVariable(pattern, i)) {
            size_t end = pattern.find(wxT(';'), i);
            if (end == wxString::npos)
                return false;
            wxString name = pattern.Mid(i + 1, end - i - 1);
            size_t k = 0;
            while (k < names.size() && names[k] != name)
                k++;
            if (k < names.size()) {
                if (j >= length || chars[j] == wxT('*') || chars[j] == wxT('+') || chars[j] == wxT('-'))
                    return false;
                unsigned int next = TypeSignatureUtil::SkipSignature(nullptr, chars, length, static_cast<unsigned int>(j));
                if (next <= j)
                    return false;
                wxString type(chars + j, next - j);
                if (!bound[k].empty() && bound[k] != type)
                    return false;
                bound[k] = type;
                j = next;
                i = end;
                continue;
            }
        }
        if (j >= length || chars[j] != pattern[i])
            return false;
        j++;
    }
    return j == length;
}

// A method of a class of the request named by a Methodref, with that class.
Method* RequestMethod(const Context& context, unsigned int methodrefIndex, ClassFile*& owner)
{
    ConstantPool* constants = context.constants;
    ConstantMethodref* methodref = constants->GetConstantMethodref(methodrefIndex);
    owner = context.classFile->FindInRequest(constants->GetConstantClassName(methodref->classIndex));
    if (owner == nullptr)
        return nullptr;
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    return owner->GetMethod(constants->GetConstantUtf8(nameAndType->nameIndex),
                            constants->GetConstantUtf8(nameAndType->descriptorIndex));
}

// The Signature attribute of a member or class of another class of the request.
wxString SignatureIn(ClassFile* owner, PtrArray<Attribute>& attributes)
{
    AttributeSignature* signature = AttributeLookup::GetSignature(attributes);
    if (signature == nullptr || !owner->constants.HasConstant(signature->signatureIndex, Constant::TAG_UTF8))
        return wxString();
    return owner->constants.GetConstantUtf8(signature->signatureIndex);
}

// Gives the generic call at the bottom of the chain of calls whose result is
// `value` the type arguments that make the chain's result the `target`
// type: see the shape above.
void AddChainTypeArguments(Context& context, Instruction* value, const wxString& target)
{
    if (value == nullptr || target.length() < 3 || target[0] != wxT('L') || target.find(wxT('<')) == wxString::npos)
        return;
    // Down the receivers to a call of a generic method of the request.
    std::vector<InvokeNoStaticInstruction*> links;
    Instruction* node = value;
    InvokeInstruction* root = nullptr;
    wxString rootSignature;
    ClassFile* owner = nullptr;
    while (links.size() < kMaxTypeArgumentChain && node != nullptr) {
        bool onReceiver = node->opcode == Opcodes::INVOKEVIRTUAL || node->opcode == Opcodes::INVOKEINTERFACE;
        if (!onReceiver && node->opcode != Opcodes::INVOKESTATIC)
            return;
        Method* method = RequestMethod(context, As<InvokeInstruction>(node)->index, owner);
        if (method == nullptr)
            return;
        wxString signature = SignatureIn(owner, method->attributes);
        if (!signature.empty() && signature[0] == wxT('<')) {
            // A call on this of a method of this class, or a static call.
            if (onReceiver && (owner != context.classFile || !IsThis(context, As<InvokeNoStaticInstruction>(node)->objectref)))
                return;
            root = As<InvokeInstruction>(node);
            rootSignature = signature;
            break;
        }
        if (!onReceiver)
            return;
        links.push_back(As<InvokeNoStaticInstruction>(node));
        node = As<InvokeNoStaticInstruction>(node)->objectref;
    }
    // As a whole value, the generic call takes its target type itself.
    if (root == nullptr || links.empty() || root->typeArgumentsIndex != 0)
        return;
    std::vector<wxString> variables = OrderedTypeParameters(rootSignature);
    if (variables.empty())
        return;
    wxString type = ReturnedType(rootSignature);
    for (size_t i = links.size(); i-- > 0;) {
        wxString erased;
        std::vector<wxString> arguments;
        if (!SplitClassType(type, erased, arguments))
            return;
        for (const wxString& argument : arguments) {
            if (argument[0] == wxT('*') || argument[0] == wxT('+') || argument[0] == wxT('-'))
                return;
        }
        ConstantMethodref* methodref = context.constants->GetConstantMethodref(links[i]->index);
        if (erased != wxT("L") + context.constants->GetConstantClassName(methodref->classIndex) + wxT(";"))
            return;
        Method* method = RequestMethod(context, links[i]->index, owner);
        if (method == nullptr)
            return;
        wxString signature = SignatureIn(owner, method->attributes);
        std::vector<wxString> parameters = OrderedTypeParameters(SignatureIn(owner, owner->attributes));
        if (signature.empty() || signature[0] == wxT('<') || parameters.size() != arguments.size() ||
            !SubstituteTypeVariables(ReturnedType(signature), parameters, arguments, type))
            return;
    }
    std::vector<wxString> bound(variables.size());
    if (!MatchTypeVariables(type, target, variables, bound))
        return;
    wxString text;
    for (const wxString& argument : bound) {
        if (argument.empty() || !VariablesInScope(argument, context.typeVariables))
            return;
        text += argument;
    }
    root->typeArgumentsIndex = context.constants->AddConstantUtf8(text);
}

// The one type variable in scope whose bound erases to that descriptor;
// empty when none or several have it.
wxString VariableOfBound(const Context& context, const wxString& bound)
{
    wxString variable;
    unsigned int matches = 0;
    for (auto& parameter : context.typeVariables) {
        if (parameter.second == bound) {
            variable = parameter.first;
            matches++;
        }
    }
    return matches == 1 ? variable : wxString();
}

// For javac's check of a generic call's result or field's value against the
// erasure of a type variable's bound (a call or field read whose erased type
// is Object or another class, or an array of one, cast to the bound, or an
// array of it, of the one variable in scope so bounded: `node.data` of a
// Node<T> with T data, for T extends Comparable<T>): the variable's type the
// value had (TT; or [TT;); else empty.
wxString ErasureCastType(Context& context, Instruction* node)
{
    if (node == nullptr || node->opcode != Opcodes::CHECKCAST)
        return wxString();
    CheckCast* cast = As<CheckCast>(node);
    Instruction* operand = cast->objectref;
    if (cast->genericIndex != 0 || operand == nullptr || context.constants->GetTag(cast->index) != Constant::TAG_CLASS ||
        (operand->opcode != Opcodes::INVOKEVIRTUAL && operand->opcode != Opcodes::INVOKEINTERFACE &&
         operand->opcode != Opcodes::INVOKESTATIC && operand->opcode != Opcodes::INVOKESPECIAL &&
         operand->opcode != Opcodes::GETFIELD && operand->opcode != Opcodes::GETSTATIC))
        return wxString();
    wxString castType = SignatureRules::ClassNameToDescriptor(context.constants->GetConstantClassName(cast->index));
    wxString bound = TypeSignatureUtil::StripArrayDimensions(castType);
    wxString dimensions = castType.Left(castType.length() - bound.length());
    // The call's erased result: Object, or the bound of the callee's own
    // variable (FieldElement for T of Matrix<T extends FieldElement<T>>,
    // checked against RealFieldElement for this T).
    wxString returned = operand->GetReturnedSignature(context.constants, context.locals);
    if (returned.length() <= dimensions.length() + 2 || returned.Left(dimensions.length()) != dimensions ||
        returned[dimensions.length()] != wxT('L') || returned == castType)
        return wxString();
    wxString variable = VariableOfBound(context, bound);
    return variable.empty() ? wxString() : dimensions + wxT("T") + variable + wxT(";");
}

// Whether the text writes that value with the type variable's type `type`
// (TT;): a value the Signatures type so, null, or a check of javac's that
// the rule below gives back the variable. A call whose erased result is
// Object on a receiver so written counts as written so (a.add(b),
// a.divide(2.0) for T extends RealFieldElement<T>): the bound's method
// returns the bound's own variable.
bool WrittenAsVariable(Context& context, Instruction* value, const wxString& type)
{
    for (unsigned int depth = 0; value != nullptr && depth < Limits::VARIABLE_RECEIVER_CHAIN; depth++) {
        if (ErasureCastType(context, value) == type)
            return true;
        wxString written = WrittenGenericType(context, value);
        if (written == type || written == NULL_TYPE)
            return true;
        if ((value->opcode != Opcodes::INVOKEVIRTUAL && value->opcode != Opcodes::INVOKEINTERFACE) ||
            written != wxT("Ljava/lang/Object;"))
            return false;
        value = As<InvokeNoStaticInstruction>(value)->objectref;
    }
    return false;
}

// Whether the type variable `type` ("TR;") has a bound after its first whose
// erasure is that descriptor (Closeable of R extends Readable & Closeable).
bool IsFurtherBound(const Context& context, const wxString& type, const wxString& descriptor)
{
    if (type.length() < 3 || type[0] != wxT('T') || type.Last() != wxT(';'))
        return false;
    auto found = context.furtherBounds.find(type.Mid(1, type.length() - 2));
    if (found == context.furtherBounds.end())
        return false;
    for (const wxString& erasure : found->second) {
        if (erasure == descriptor)
            return true;
    }
    return false;
}

// Whether the type variable `type` ("TC;") is known to have a single bound.
bool HasSingleBound(const Context& context, const wxString& type)
{
    if (type.length() < 3 || type[0] != wxT('T') || type.Last() != wxT(';'))
        return false;
    auto found = context.furtherBounds.find(type.Mid(1, type.length() - 2));
    return found != context.furtherBounds.end() && found->second.empty();
}

// javac's check of a generic call's result against the erasure of a type
// variable's bound: the value had the variable's type, which the text gives
// it back where the raw type does not do. Passed on to a parameter whose
// erasure is Object or that bound (List<T>.add, Matrix<T>.set(int, T), an
// inherited setStep(T)), so that the generic parameter takes it:
//   nodes.add((Node) tClass.cast(node))        ->  nodes.add((T) tClass.cast(node))
//   m.set(i, (Elem) a.add(b))                  ->  m.set(i, (T) a.add(b))
// and as the receiver of a call whose erased result would be Object on the
// raw type (T add(T) of Elem<T>), so that the result has the variable's
// type; only when each argument that call takes as Object is written with
// the variable's type:
//   ((Elem) a.add(b)).add(c)  ->  ((T) a.add(b)).add(c)
// Passed on to a parameter whose erasure is another bound of the variable
// (R extends Readable & Closeable checked against Readable, given to a
// Closeable): the verifier takes any value for an interface, so only the
// variable's type holds both:
//   closer.register((Readable) supplier.getInput())  ->  closer.register((R) supplier.getInput())
// Only when a single variable in scope has that class as its bound. The
// cast's erasure stays the class the bytecode checks against.
void RetypeErasureCasts(Context& context, InvokeInstruction* invoke)
{
    wxArrayString* descriptors = invoke->GetParameterSignatures(context.constants);
    if (descriptors == nullptr || descriptors->GetCount() != invoke->args.count)
        return;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* argument = invoke->args.items[i];
        wxString type = ErasureCastType(context, argument);
        if (type.empty())
            continue;
        const wxString& parameter = (*descriptors)[i];
        CheckCast* cast = As<CheckCast>(argument);
        if ((parameter == wxT("Ljava/lang/Object;") && type[0] == wxT('T')) ||
            parameter == SignatureRules::ClassNameToDescriptor(context.constants->GetConstantClassName(cast->index)) ||
            IsFurtherBound(context, type, parameter))
            cast->genericIndex = context.constants->AddConstantUtf8(type);
    }
    if (invoke->opcode != Opcodes::INVOKEVIRTUAL && invoke->opcode != Opcodes::INVOKEINTERFACE)
        return;
    Instruction* receiver = As<InvokeNoStaticInstruction>(invoke)->objectref;
    wxString type = ErasureCastType(context, receiver);
    if (type.empty() || type[0] != wxT('T') ||
        invoke->GetReturnedSignature(context.constants, context.locals) != wxT("Ljava/lang/Object;"))
        return;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        if ((*descriptors)[i] == wxT("Ljava/lang/Object;") && !WrittenAsVariable(context, invoke->args.items[i], type))
            return;
    }
    As<CheckCast>(receiver)->genericIndex = context.constants->AddConstantUtf8(type);
}

// An array created in place for a parameter whose erasure is an array of
// the bound of the one variable in scope so bounded, every element of which
// the text writes with that variable's type: the source's array of the
// variable (a varargs T... of a method outside the request) that an array
// of the bound does not convert to. The cast adds no check.
//   previousStateLinearCombination(new RealFieldElement[] {theta})
//     ->  previousStateLinearCombination((T[]) new RealFieldElement[] {theta})
void CastVariableArrays(Context& context, InvokeInstruction* invoke)
{
    wxArrayString* descriptors = invoke->GetParameterSignatures(context.constants);
    if (descriptors == nullptr || descriptors->GetCount() != invoke->args.count)
        return;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* argument = invoke->args.items[i];
        const wxString& parameter = (*descriptors)[i];
        if (argument == nullptr || argument->opcode != Opcodes::NEWINITARRAY || parameter.length() < 4 ||
            parameter[0] != wxT('[') || parameter[1] != wxT('L'))
            continue;
        InitArrayInstruction* init = As<InitArrayInstruction>(argument);
        if (init->newArray == nullptr || init->newArray->opcode != Opcodes::ANEWARRAY || init->values.count == 0 ||
            init->newArray->GetReturnedSignature(context.constants, context.locals) != parameter)
            continue;
        wxString variable = VariableOfBound(context, parameter.Mid(1));
        if (variable.empty())
            continue;
        wxString type = wxT("T") + variable + wxT(";");
        bool typed = true;
        for (unsigned int k = 0; k < init->values.count && typed; k++)
            typed = WrittenAsVariable(context, init->values.items[k], type) &&
                    WrittenGenericType(context, init->values.items[k]) != NULL_TYPE;
        if (!typed)
            continue;
        unsigned int classIndex = context.constants->AddConstantClass(context.constants->AddConstantUtf8(parameter));
        CheckCast* cast = new CheckCast(Opcodes::CHECKCAST, argument->offset, argument->lineNumber, classIndex, argument);
        cast->genericIndex = context.constants->AddConstantUtf8(wxT("[") + type);
        invoke->args.items[i] = cast;
    }
}

// A generic method of this class whose result the call's inference does
// not decide (void, or a type without its variables) given a value of a
// class outside the request (IsUnknownOutsideMember) for a parameter of a
// type that names a variable: the value's type arguments are not known, and
// a capture among them (TypeLiteral<capture of ?>) may leave no type for the
// method's variable. The value is cast to its raw class, which makes the call
// unchecked: its result keeps its type, and the cast's class is the one the
// descriptor's parameter and the value's declared result share.
//   requestInjection(TypeLiteral.get(o.getClass()), o)
//     ->  requestInjection((TypeLiteral) TypeLiteral.get(o.getClass()), o)   (<T> void (TypeLiteral<T>, T))
// A raw argument makes other overloads applicable by unchecked conversion,
// one of which might be more specific: only a method whose every overload
// is known (its class and superclasses in the request up to Object, no
// interface, which might bring a default method) and none of which takes
// as many arguments, or a call whose every value has its parameter's
// erasure for type (ExactArguments).
bool SoleOfItsArity(Context& context, InvokeInstruction* invoke)
{
    ConstantPool* constants = context.constants;
    ConstantMethodref* methodref = constants->GetConstantMethodref(invoke->index);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& name = constants->GetConstantUtf8(nameAndType->nameIndex);
    const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
    size_t count = TypeSignatureUtil::CountParameters(descriptor);
    ClassFile* owner = context.classFile->FindInRequest(constants->GetConstantClassName(methodref->classIndex));
    for (unsigned int level = 0; owner != nullptr && level < kMaxSupertypeDepth; level++) {
        if (owner->interfaces.size != 0)
            return false;
        for (unsigned int i = 0; i < owner->methods.size; i++) {
            Method* method = owner->methods.items[i];
            if (method == nullptr || owner->constants.GetConstantUtf8(method->nameIndex) != name)
                continue;
            const wxString& other = owner->constants.GetConstantUtf8(method->descriptorIndex);
            if (other != descriptor &&
                ((method->accessFlags & Base::ACC_VARARGS) != 0 || TypeSignatureUtil::CountParameters(other) == count))
                return false;
        }
        if (owner->superClassName == wxT("java/lang/Object"))
            return true;
        owner = context.classFile->FindInRequest(owner->superClassName);
    }
    return false;
}

// Whether every value passed to the call has a type that erases to its
// parameter's type exactly (none is null). A raw value makes other methods
// of the name applicable at its place; the bytecode's stays the one most
// specific then, as no other applicable method can have narrower
// parameters, and one with the same ones is this one.
bool ExactArguments(Context& context, InvokeInstruction* invoke)
{
    wxArrayString* descriptors = invoke->GetParameterSignatures(context.constants);
    if (descriptors == nullptr || descriptors->GetCount() != invoke->args.count)
        return false;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* argument = invoke->args.items[i];
        wxString written = argument == nullptr ? wxString() : WrittenGenericType(context, argument);
        if (written.empty() || written == NULL_TYPE ||
            (written != (*descriptors)[i] && Erasure(context, written) != (*descriptors)[i]))
            return false;
    }
    return true;
}

void CastUnknownGenericArguments(Context& context, InvokeInstruction* invoke, const wxString& signature)
{
    ConstantPool* constants = context.constants;
    const wxString& descriptor = constants->GetConstantUtf8(
        constants->GetConstantNameAndType(constants->GetConstantMethodref(invoke->index)->nameAndTypeIndex)->descriptorIndex);
    if (ReturnedType(signature) != TypeSignatureUtil::GetReturnedSignature(descriptor) ||
        signature.find(wxT("^T")) != wxString::npos ||
        (!SoleOfItsArity(context, invoke) && !ExactArguments(context, invoke)))
        return;
    wxArrayString* descriptors = invoke->GetParameterSignatures(constants);
    wxArrayString generics;
    TypeSignatureUtil::GetParameterSignatures(&generics, signature);
    if (descriptors == nullptr || descriptors->GetCount() != invoke->args.count ||
        generics.GetCount() != invoke->args.count)
        return;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* value = invoke->args.items[i];
        const wxString& generic = generics[i];
        const wxString& erasure = (*descriptors)[i];
        if (value == nullptr || generic.length() < 3 || generic[0] != wxT('L') || EraseClassType(generic) != erasure)
            continue;
        bool namesVariable = false;
        for (size_t k = generic.find(wxT('<')); k != wxString::npos && k < generic.length(); k++)
            namesVariable = namesVariable || BeginsTypeVariable(generic, k);
        if (!namesVariable || WrittenGenericType(context, value) != erasure || !IsUnknownOutsideMember(context, value))
            continue;
        unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(erasure.Mid(1, erasure.length() - 2)));
        invoke->args.items[i] = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
    }
}

// The entry of a table of platform methods (owner, name and descriptor
// fields) that a static call names; else null.
template <typename Known, size_t N>
const Known* KnownStaticCall(const Context& context, InvokeInstruction* invoke, const Known (&table)[N])
{
    if (invoke->opcode != Opcodes::INVOKESTATIC)
        return nullptr;
    ConstantPool* constants = context.constants;
    ConstantMethodref* methodref = constants->GetConstantMethodref(invoke->index);
    const wxString& owner = constants->GetConstantClassName(methodref->classIndex);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& name = constants->GetConstantUtf8(nameAndType->nameIndex);
    const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
    for (const Known& known : table) {
        if (owner == known.owner && name == known.name && descriptor == known.descriptor)
            return &known;
    }
    return nullptr;
}

// Static generic methods of the platform whose variable has a bound that
// names the variable itself (E extends Enum<E>): a Class of a capture or of
// an unknown type cannot give it. Each is the only method of its name and
// arity in its class.
struct PlatformGenericMethod {
    const wxChar* owner;
    const wxChar* name;
    const wxChar* descriptor;
    const wxChar* signature;
};
const PlatformGenericMethod kPlatformGenericMethods[] = {
    {wxT("java/lang/Enum"), wxT("valueOf"), wxT("(Ljava/lang/Class;Ljava/lang/String;)Ljava/lang/Enum;"),
     wxT("<T:Ljava/lang/Enum<TT;>;>(Ljava/lang/Class<TT;>;Ljava/lang/String;)TT;")},
    {wxT("java/util/EnumSet"), wxT("noneOf"), wxT("(Ljava/lang/Class;)Ljava/util/EnumSet;"),
     wxT("<E:Ljava/lang/Enum<TE;>;>(Ljava/lang/Class<TE;>;)Ljava/util/EnumSet<TE;>;")},
    {wxT("java/util/EnumSet"), wxT("allOf"), wxT("(Ljava/lang/Class;)Ljava/util/EnumSet;"),
     wxT("<E:Ljava/lang/Enum<TE;>;>(Ljava/lang/Class<TE;>;)Ljava/util/EnumSet<TE;>;")},
};

// A value of unknown generic type (IsUnknownOutsideMember: getRawType() of
// a TypeLiteral<?>, a Class<? super T> at best) or of a wildcard type
// (Class<?>) given to one of the methods
// above for a parameter naming its variable is cast to its raw class: the
// call becomes unchecked, and its result has the erased type the text
// already gives a call outside the request.
//   invokestatic valueOf (toType.getRawType(), value)  ->  Enum.valueOf((Class) toType.getRawType(), value)
// Answers whether the call is one of them.
bool CastPlatformGenericArguments(Context& context, InvokeInstruction* invoke)
{
    const PlatformGenericMethod* known = KnownStaticCall(context, invoke, kPlatformGenericMethods);
    if (known == nullptr)
        return false;
    ConstantPool* constants = context.constants;
    wxArrayString* descriptors = invoke->GetParameterSignatures(constants);
    wxArrayString generics;
    TypeSignatureUtil::GetParameterSignatures(&generics, wxString(known->signature));
    if (descriptors == nullptr || descriptors->GetCount() != invoke->args.count ||
        generics.GetCount() != invoke->args.count)
        return true;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* value = invoke->args.items[i];
        const wxString& erasure = (*descriptors)[i];
        if (value == nullptr || generics[i].find(wxT('<')) == wxString::npos)
            continue;
        // A wildcard's capture satisfies no such bound either.
        wxString written = WrittenGenericType(context, value);
        bool wildcard = written.find(wxT('<')) != wxString::npos && EraseClassType(written) == erasure &&
                        (written.find(wxT('*')) != wxString::npos || written.find(wxT('+')) != wxString::npos ||
                         written.find(wxT('-')) != wxString::npos);
        if (!wildcard && (written != erasure || !IsUnknownOutsideMember(context, value)))
            continue;
        unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(erasure.Mid(1, erasure.length() - 2)));
        invoke->args.items[i] = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
    }
    return true;
}

// Static methods of the platform that sort or search by the natural order:
// their variable is bounded by Comparable<? super T>, and the list's element
// type must meet the bound. The index of the parameter holding the elements.
struct NaturalOrderMethod {
    const wxChar* owner;
    const wxChar* name;
    const wxChar* descriptor;
    unsigned int elements;
};
const NaturalOrderMethod kNaturalOrderMethods[] = {
    {wxT("java/util/Collections"), wxT("sort"), wxT("(Ljava/util/List;)V"), 0},
    {wxT("java/util/Collections"), wxT("max"), wxT("(Ljava/util/Collection;)Ljava/lang/Object;"), 0},
    {wxT("java/util/Collections"), wxT("min"), wxT("(Ljava/util/Collection;)Ljava/lang/Object;"), 0},
    {wxT("java/util/Collections"), wxT("binarySearch"), wxT("(Ljava/util/List;Ljava/lang/Object;)I"), 0},
};

// Whether elements of that type argument are surely not Comparable: a
// wildcard's capture without a bound or with a lower one, Object, or a type
// variable in scope whose one bound erases to Object.
bool SurelyNotComparable(const Context& context, const wxString& argument)
{
    if (argument == wxT("*") || argument.StartsWith(wxT("-")))
        return true;
    wxString type = argument.StartsWith(wxT("+")) ? argument.Mid(1) : argument;
    if (type == wxT("Ljava/lang/Object;"))
        return true;
    return type.length() > 2 && type[0] == wxT('T') && type.Last() == wxT(';') &&
           VariablesInScope(type, context.typeVariables) && Erasure(context, type) == wxT("Ljava/lang/Object;") &&
           HasSingleBound(context, type);
}

// One of the methods above given a collection whose generic type's element
// is surely not Comparable (List<K> of a K without bound): the source's raw
// cast, which left nothing in the bytecode, made the call unchecked. The
// value is cast to its raw class again; each method is the only one of its
// name and arity, and its result the one the descriptor gives.
//   invokestatic sort (ks)  ->  Collections.sort((List) ks)   (List<K> ks)
void CastNaturalOrderArguments(Context& context, InvokeInstruction* invoke)
{
    const NaturalOrderMethod* known = KnownStaticCall(context, invoke, kNaturalOrderMethods);
    if (known == nullptr)
        return;
    ConstantPool* constants = context.constants;
    wxArrayString* descriptors = invoke->GetParameterSignatures(constants);
    if (descriptors == nullptr || descriptors->GetCount() != invoke->args.count || known->elements >= invoke->args.count)
        return;
    Instruction* value = invoke->args.items[known->elements];
    const wxString& erasure = (*descriptors)[known->elements];
    if (value == nullptr || value->opcode == Opcodes::CHECKCAST)
        return;
    wxString written = WrittenGenericType(context, value);
    wxString erased;
    std::vector<wxString> arguments;
    if (written.empty() || written == NULL_TYPE || !SplitClassType(written, erased, arguments) ||
        arguments.size() != 1 || !SurelyNotComparable(context, arguments[0]))
        return;
    // A list of another class (ArrayList<K>) is cast to the parameter's.
    unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(erasure.Mid(1, erasure.length() - 2)));
    invoke->args.items[known->elements] = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
}

// A generic method of this class given a class literal for its parameter
// Class<X> takes X as that raw class; a parameterised value given for a
// parameter that takes "? super X" at a place where the value's own
// wildcard has a lower bound naming a variable in scope (Map<K, ? super
// Collection<V>> for Map<K, ? super C>) can then never fit: no raw class is
// a subtype of a type naming a variable. The source's cast left nothing in
// the bytecode; the value is cast to its raw class, which makes the call
// unchecked and its result erased: only where the call is the whole value
// of a return or of a store, whose place (generic or raw) takes that.
//   areturn (invokestatic multiValueMap (map, ArrayList.class))
//     ->  return multiValueMap((Map) map, ArrayList.class)
void CastLiteralBoundArguments(Context& context, Instruction* value, const wxString& target)
{
    if (value == nullptr || target.empty() ||
        (value->opcode != Opcodes::INVOKESTATIC &&
         (value->opcode != Opcodes::INVOKEVIRTUAL || !IsThis(context, As<InvokeNoStaticInstruction>(value)->objectref))))
        return;
    InvokeInstruction* invoke = As<InvokeInstruction>(value);
    ConstantPool* constants = context.constants;
    wxString signature = MethodSignature(context, invoke->index);
    std::vector<wxString> variables = OrderedTypeParameters(signature);
    if (variables.empty())
        return;
    wxArrayString* descriptors = invoke->GetParameterSignatures(constants);
    wxArrayString generics;
    TypeSignatureUtil::GetParameterSignatures(&generics, signature);
    if (descriptors == nullptr || descriptors->GetCount() != invoke->args.count ||
        generics.GetCount() != invoke->args.count)
        return;
    if (!ExactArguments(context, invoke))
        return;
    // The variables a class literal fixes.
    std::set<wxString> fixed;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* argument = invoke->args.items[i];
        const wxString& generic = generics[i];
        if (argument == nullptr || argument->opcode != Opcodes::LDC ||
            constants->GetTag(As<Ldc>(argument)->index) != Constant::TAG_CLASS ||
            !generic.StartsWith(wxT("Ljava/lang/Class<T")) || !generic.EndsWith(wxT(";>;")))
            continue;
        wxString variable = generic.Mid(18, generic.length() - 21);
        for (const wxString& own : variables) {
            if (own == variable)
                fixed.insert(variable);
        }
    }
    if (fixed.empty())
        return;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* argument = invoke->args.items[i];
        wxString parameterErased;
        wxString givenErased;
        std::vector<wxString> parameterArguments;
        std::vector<wxString> givenArguments;
        if (argument == nullptr || argument->opcode == Opcodes::CHECKCAST ||
            !SplitClassType(generics[i], parameterErased, parameterArguments) ||
            !SplitClassType(WrittenGenericType(context, argument), givenErased, givenArguments) ||
            parameterErased != givenErased || parameterErased != (*descriptors)[i] ||
            parameterArguments.size() != givenArguments.size())
            continue;
        bool never = false;
        for (size_t k = 0; k < parameterArguments.size() && !never; k++) {
            const wxString& wanted = parameterArguments[k];
            const wxString& given = givenArguments[k];
            never = wanted.length() > 3 && wanted[0] == wxT('-') && wanted[1] == wxT('T') &&
                    fixed.count(wanted.Mid(2, wanted.length() - 3)) != 0 && given[0] == wxT('-') &&
                    given.find(wxT('<')) != wxString::npos && NamesScopeVariable(context, given);
        }
        if (!never)
            continue;
        const wxString& erasure = (*descriptors)[i];
        unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(erasure.Mid(1, erasure.length() - 2)));
        invoke->args.items[i] = new CheckCast(Opcodes::CHECKCAST, argument->offset, argument->lineNumber, classIndex, argument);
    }
}

void CastArguments(Context& context, InvokeInstruction* invoke)
{
    if (CastPlatformGenericArguments(context, invoke))
        return;
    // A method of an enclosing class called through Outer.this takes the
    // values its Signature types with the class's variables, which are in
    // scope here (`successors((N) pair.nodeU())` in an anonymous class
    // inside Graph<N>); its own type variables are left alone.
    //   invokevirtual successors (Graph.this, pair.nodeU())  ->  successors((N) pair.nodeU())
    wxString signature;
    if (invoke->opcode == Opcodes::INVOKEVIRTUAL || invoke->opcode == Opcodes::INVOKESPECIAL) {
        signature = OuterMethodSignature(context, As<InvokeNoStaticInstruction>(invoke)->objectref, invoke->index);
        if (!signature.empty() && signature[0] == wxT('<'))
            return;
    }
    if (signature.empty() && invoke->opcode != Opcodes::INVOKESTATIC && invoke->opcode != Opcodes::INVOKENEW &&
        !IsThis(context, As<InvokeNoStaticInstruction>(invoke)->objectref))
        return;
    if (signature.empty())
        signature = MethodSignature(context, invoke->index);
    if (!signature.empty() && signature[0] == wxT('<')) {
        CastUnknownGenericArguments(context, invoke, signature);
        return;
    }
    // A generic method's parameters are inferred from its arguments.
    if (signature.empty())
        return;
    wxArrayString* descriptors = invoke->GetParameterSignatures(context.constants);
    wxArrayString generics;
    TypeSignatureUtil::GetParameterSignatures(&generics, signature);
    if (descriptors == nullptr || descriptors->GetCount() != invoke->args.count ||
        generics.GetCount() != invoke->args.count)
        return;
    // A raw cast makes the call unchecked, which erases its result: only
    // where that is the type the result has anyway.
    ConstantPool* constants = context.constants;
    const wxString& descriptor = constants->GetConstantUtf8(
        constants->GetConstantNameAndType(constants->GetConstantMethodref(invoke->index)->nameAndTypeIndex)->descriptorIndex);
    context.rawCastErases = ReturnedType(signature) != TypeSignatureUtil::GetReturnedSignature(descriptor) ||
                            signature.find(wxT("^T")) != wxString::npos;
    context.rawArgumentsSafe = SoleOfItsArity(context, invoke);
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        AddChainTypeArguments(context, invoke->args.items[i], generics[i]);
        CastToGenericType(context, &invoke->args.items[i], generics[i], (*descriptors)[i]);
    }
    context.rawCastErases = false;
    context.rawArgumentsSafe = true;
}

// The generic parameter types of a super class's constructor of the request
// with this class's type arguments put in place of the super class's
// variables; empty where they are not known.
std::vector<wxString> SuperConstructorParameters(Context& context, InvokeInstruction* invoke)
{
    std::vector<wxString> parameters;
    ClassFile* owner = nullptr;
    Method* constructor = RequestMethod(context, invoke->index, owner);
    if (constructor == nullptr || owner == context.classFile ||
        owner->thisClassName != context.classFile->superClassName)
        return parameters;
    wxString signature = SignatureIn(owner, constructor->attributes);
    if (signature.empty() || signature[0] == wxT('<'))
        return parameters;
    wxArrayString generics;
    TypeSignatureUtil::GetParameterSignatures(&generics, signature);
    if (generics.GetCount() != invoke->args.count)
        return parameters;
    std::vector<wxString> names = OrderedTypeParameters(SignatureIn(owner, owner->attributes));
    std::vector<wxString> arguments;
    bool captured = false;
    if (!names.empty() &&
        (SupertypeArguments(context, TypeInText(context, As<InvokeNoStaticInstruction>(invoke)->objectref),
                            wxT("L") + owner->thisClassName + wxT(";"), arguments, 0, captured) !=
             Supertype::ARGUMENTS ||
         captured || arguments.size() != names.size()))
        return parameters;
    for (size_t i = 0; i < generics.GetCount(); i++) {
        wxString substituted = generics[i];
        if (!names.empty() && !SubstituteTypeVariables(generics[i], names, arguments, substituted))
            return std::vector<wxString>();
        parameters.push_back(substituted);
    }
    return parameters;
}

// super(...) or this(...) given a value of a wildcard-parameterised type
// where the constructor outside this class names its own type arguments:
// the source's unchecked cast left nothing in the bytecode, and the
// constructor's generic parameter types are not known here. The raw type of
// the parameter's descriptor takes the value and goes to any
// parameterisation by unchecked conversion; it selects the same constructor.
//   invokespecial <init> (this, coll)  ->  super((Collection)coll)   (Collection<? extends E> coll)
// A super class of the request tells its constructor's parameter types: a
// value of the very type the parameter has with this class's arguments for
// the super class's variables needs no cast (a raw one would not reach a
// parameter that is a variable, whose descriptor is its bound's).
//   super(input, fn)   (Fn<? super I, ? extends O> fn, extends Base<I, Fn<? super I, ? extends O>>)
// A constructor of the request whose parameter is its own type variable of
// several bounds (<M extends AccessibleObject & Member>) infers it from the
// value, which the descriptor's class alone would not meet: left alone.
void CastCapturedConstructorArguments(Context& context, InvokeInstruction* invoke)
{
    if (invoke->opcode != Opcodes::INVOKESPECIAL || !IsThis(context, As<InvokeNoStaticInstruction>(invoke)->objectref))
        return;
    ConstantPool* constants = context.constants;
    ConstantMethodref* methodref = constants->GetConstantMethodref(invoke->index);
    if (methodref->classIndex == context.classFile->thisClassIndex ||
        constants->GetConstantUtf8(constants->GetConstantNameAndType(methodref->nameAndTypeIndex)->nameIndex) !=
            wxT("<init>"))
        return;
    wxArrayString* descriptors = invoke->GetParameterSignatures(constants);
    if (descriptors == nullptr || descriptors->GetCount() != invoke->args.count)
        return;
    std::vector<wxString> known = SuperConstructorParameters(context, invoke);
    wxArrayString generics;
    std::map<wxString, std::vector<wxString>> ownBounds;
    ClassFile* owner = nullptr;
    Method* constructor = RequestMethod(context, invoke->index, owner);
    if (constructor != nullptr) {
        wxString signature = SignatureIn(owner, constructor->attributes);
        std::set<wxString> hidden;
        AddFurtherBounds(signature, ownBounds, hidden);
        TypeSignatureUtil::GetParameterSignatures(&generics, signature);
    }
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* value = invoke->args.items[i];
        const wxString& descriptor = (*descriptors)[i];
        if (value == nullptr || value->opcode == Opcodes::CHECKCAST || descriptor.length() < 3 ||
            descriptor[0] != wxT('L'))
            continue;
        if (generics.GetCount() == invoke->args.count && generics[i].length() > 2 && generics[i][0] == wxT('T')) {
            auto own = ownBounds.find(generics[i].Mid(1, generics[i].length() - 2));
            if (own != ownBounds.end() && !own->second.empty())
                continue;
        }
        wxString written = WrittenGenericType(context, value);
        size_t open = written.find(wxT('<'));
        if (written.empty() || written[0] != wxT('L') || open == wxString::npos ||
            written.find_first_of(wxT("*+-"), open) == wxString::npos || (!known.empty() && known[i] == written))
            continue;
        unsigned int classIndex =
            constants->AddConstantClass(constants->AddConstantUtf8(descriptor.Mid(1, descriptor.length() - 2)));
        invoke->args.items[i] = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
    }
}

// A method called on this that no class of the request up the super class
// chain declares: it is inherited from a class outside the request, whose
// generic parameter types are not known here. A value of a
// wildcard-parameterised type passed to it is cast to the parameter's raw
// descriptor type, as for super(...) above: the source's unchecked cast
// left nothing in the bytecode, the raw type goes to any parameterisation,
// and it is the type the called method takes, so no other overload becomes
// more specific. Only for a result that is void or primitive, which the
// unchecked call does not erase.
//   invokevirtual setFuture (this, local)  ->  setFuture((ListenableFuture) local)   (ListenableFuture<? extends I> local)
void CastCapturedInheritedArguments(Context& context, InvokeInstruction* invoke)
{
    if ((invoke->opcode != Opcodes::INVOKEVIRTUAL && invoke->opcode != Opcodes::INVOKESPECIAL) ||
        !IsThis(context, As<InvokeNoStaticInstruction>(invoke)->objectref))
        return;
    ConstantPool* constants = context.constants;
    ConstantMethodref* methodref = constants->GetConstantMethodref(invoke->index);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& name = constants->GetConstantUtf8(nameAndType->nameIndex);
    const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
    wxString returned = TypeSignatureUtil::GetReturnedSignature(descriptor);
    if (name == wxT("<init>") || returned.empty() || returned[0] == wxT('L') || returned[0] == wxT('['))
        return;
    ClassFile* owner = context.classFile->FindInRequest(constants->GetConstantClassName(methodref->classIndex));
    for (unsigned int level = 0; owner != nullptr; level++) {
        if (level >= kMaxSupertypeDepth || owner->GetMethod(name, descriptor) != nullptr ||
            owner->superClassName.empty() || owner->superClassName == wxT("java/lang/Object"))
            return;
        ClassFile* super = context.classFile->FindInRequest(owner->superClassName);
        if (super == nullptr)
            break;
        owner = super;
    }
    if (owner == nullptr)
        return;
    wxArrayString* descriptors = invoke->GetParameterSignatures(constants);
    if (descriptors == nullptr || descriptors->GetCount() != invoke->args.count)
        return;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* value = invoke->args.items[i];
        const wxString& parameter = (*descriptors)[i];
        if (value == nullptr || value->opcode == Opcodes::CHECKCAST || parameter.length() < 3 ||
            parameter[0] != wxT('L'))
            continue;
        wxString written = WrittenGenericType(context, value);
        size_t open = written.find(wxT('<'));
        if (written.empty() || written[0] != wxT('L') || open == wxString::npos ||
            written.find_first_of(wxT("*+-"), open) == wxString::npos || EraseClassType(written) != parameter)
            continue;
        unsigned int classIndex =
            constants->AddConstantClass(constants->AddConstantUtf8(parameter.Mid(1, parameter.length() - 2)));
        invoke->args.items[i] = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
    }
}

// ---- Calls on a receiver of a wildcard-parameterised type ----
// A parameter typed with the receiver class's type variable takes the
// capture of the receiver's wildcard: a "? super Y" capture takes a Y, a
// "?" or "? extends" capture nothing but null. The source's unchecked casts
// that made such a call compile leave nothing in the bytecode:
//   invokeinterface transform (namer, key)   ->  namer.transform((K) key)       (Transformer<? super K, ...> namer)
//   invokeinterface compareTo (left, right)  ->  ((Comparable) left).compareTo(right)   (Comparable<?> left)
//   invokeinterface put (map, a[0], a[1])  ->  map.put((K) a[0], (V) a[1])   (Map<K, V> map, Object[] a)
// A value written Object going where "? super Y" or an argument Y itself is
// taken is cast to Y when Y erases to Object (no check added, the same
// methods apply; the value's generic type, when a call outside the request
// gives it, is not known here); a receiver whose capture takes a value is
// cast to its raw class, whose one method of that name and arity (the
// bytecode's) takes any value. A value whose erasure is the bound of the
// variable taken (IsBoundOfVariable) is cast to that variable:
//   invokeinterface compareTo (a, b)  ->  a.compareTo((T) b)   (Comparable<T> a, b; T extends Comparable<T>)

// Library methods whose parameters are typed with the class's type
// variables: for each parameter the variable's index ('0'...) or '.', for
// classes in which the raw type's method of that name and arity is this one.
struct VariableParameters {
    const wxChar* owner;
    const wxChar* name;
    const wxChar* descriptor;
    const wxChar* variables;
};
const VariableParameters kLibraryVariableParameters[] = {
    {wxT("java/lang/Comparable"), wxT("compareTo"), wxT("(Ljava/lang/Object;)I"), wxT("0")},
    {wxT("java/util/Comparator"), wxT("compare"), wxT("(Ljava/lang/Object;Ljava/lang/Object;)I"), wxT("00")},
    {wxT("java/util/Map"), wxT("put"), wxT("(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;"), wxT("01")},
    {wxT("java/util/Map$Entry"), wxT("setValue"), wxT("(Ljava/lang/Object;)Ljava/lang/Object;"), wxT("1")},
    {wxT("java/util/Collection"), wxT("add"), wxT("(Ljava/lang/Object;)Z"), wxT("0")},
    {wxT("java/util/List"), wxT("add"), wxT("(Ljava/lang/Object;)Z"), wxT("0")},
    {wxT("java/util/List"), wxT("add"), wxT("(ILjava/lang/Object;)V"), wxT(".0")},
    {wxT("java/util/List"), wxT("set"), wxT("(ILjava/lang/Object;)Ljava/lang/Object;"), wxT(".0")},
    {wxT("java/util/Set"), wxT("add"), wxT("(Ljava/lang/Object;)Z"), wxT("0")},
};

// For each parameter of the method the call names, the index of the owner
// class's type variable that is the parameter's whole generic type, or -1;
// `sole` tells whether the owner has no other method of that name (so that
// its raw type selects the same one). False when the method is not known.
bool ParameterVariables(Context& context, InvokeInstruction* invoke, size_t variableCount, std::vector<int>& indexes,
                        bool& sole)
{
    ConstantPool* constants = context.constants;
    ConstantMethodref* methodref = constants->GetConstantMethodref(invoke->index);
    const wxString& ownerName = constants->GetConstantClassName(methodref->classIndex);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& name = constants->GetConstantUtf8(nameAndType->nameIndex);
    const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
    indexes.assign(invoke->args.count, -1);
    for (const VariableParameters& known : kLibraryVariableParameters) {
        if (ownerName != known.owner || name != known.name || descriptor != known.descriptor)
            continue;
        wxString variables(known.variables);
        if (variables.length() != invoke->args.count)
            return false;
        for (unsigned int i = 0; i < invoke->args.count; i++) {
            int k = variables[i] == wxT('.') ? -1 : static_cast<int>(variables[i] - wxT('0'));
            if (k >= static_cast<int>(variableCount))
                return false;
            indexes[i] = k;
        }
        sole = true;
        return true;
    }
    ClassFile* owner = nullptr;
    Method* method = RequestMethod(context, invoke->index, owner);
    if (method == nullptr)
        return false;
    std::vector<wxString> variables = OrderedTypeParameters(SignatureIn(owner, owner->attributes));
    wxString signature = SignatureIn(owner, method->attributes);
    if (variables.size() != variableCount || signature.empty())
        return false;
    std::map<wxString, wxString> own;
    AddTypeParameterNames(signature, own);
    wxArrayString generics;
    TypeSignatureUtil::GetParameterSignatures(&generics, signature);
    if (generics.GetCount() != invoke->args.count)
        return false;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        const wxString& generic = generics[i];
        if (generic.length() < 3 || generic[0] != wxT('T') || generic.Last() != wxT(';'))
            continue;
        wxString variable = generic.Mid(1, generic.length() - 2);
        if (own.count(variable) != 0)
            continue;
        for (size_t k = 0; k < variables.size(); k++) {
            if (variables[k] == variable)
                indexes[i] = static_cast<int>(k);
        }
    }
    // Another method of the name, here or in a supertype outside the
    // request, might take the call on the raw type.
    unsigned int named = 0;
    for (unsigned int m = 0; m < owner->methods.size; m++) {
        Method* other = owner->methods.items[m];
        if (other != nullptr && owner->constants.GetConstantUtf8(other->nameIndex) == name)
            named++;
    }
    sole = named == 1 && owner->superClassName == wxT("java/lang/Object") && owner->interfaces.size == 0;
    return true;
}

// Whether the value is javac's own check against the class of the
// parameter's descriptor, not yet given a generic type: what the source
// wrote with a type variable erasing to that class (or with the class).
bool IsCheckOfDescriptor(const Context& context, Instruction* value, const wxString& descriptor)
{
    if (value == nullptr || value->opcode != Opcodes::CHECKCAST || descriptor.length() < 3 || descriptor[0] != wxT('L'))
        return false;
    CheckCast* cast = As<CheckCast>(value);
    return cast->genericIndex == 0 && context.constants->GetTag(cast->index) == Constant::TAG_CLASS &&
           SignatureRules::ClassNameToDescriptor(context.constants->GetConstantClassName(cast->index)) == descriptor;
}

// Whether a value of the (class) type `written` reaches the type variable
// `variable` in scope only through a cast that adds no check: the value's
// erasure is the variable's bound (Comparable<T> for T extends Comparable<T>),
// so the cast's class is one the value already has.
bool IsBoundOfVariable(const Context& context, const wxString& written, const wxString& variable)
{
    if (variable.length() < 3 || variable[0] != wxT('T') || variable.Last() != wxT(';') || written.length() < 3 ||
        written[0] != wxT('L'))
        return false;
    auto found = context.typeVariables.find(variable.Mid(1, variable.length() - 2));
    if (found == context.typeVariables.end() || found->second.empty() || found->second == wxT("Ljava/lang/Object;"))
        return false;
    return EraseClassType(written) == found->second;
}

// A call of a method of a class outside the request and the platform on a
// receiver whose text type gives it one type variable in scope that erases
// to Object (Namer<C, String>): a parameter the descriptor types Object may
// be that variable, and javac checks nothing for the source's cast to it.
// A value written Object there is cast to the variable; the cast adds no
// check, and a value of the variable is applicable only where an Object one
// is. With several such variables the parameter's is not known: the call
// is left as it is.
//   invokeinterface name (namer, o)  ->  namer.name((C) o)
void CastOnOutsideReceiver(Context& context, InvokeNoStaticInstruction* call, const std::vector<wxString>& arguments,
                           const wxArrayString& descriptors)
{
    ConstantPool* constants = context.constants;
    ConstantMethodref* methodref = constants->GetConstantMethodref(call->index);
    const wxString& owner = constants->GetConstantClassName(methodref->classIndex);
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    if (owner.StartsWith(wxT("java/")) || owner.StartsWith(wxT("javax/")) ||
        context.classFile->FindInRequest(owner) != nullptr ||
        constants->GetConstantUtf8(nameAndType->nameIndex) == wxT("equals"))
        return;
    // javac's check against a class other than Object that the receiver's
    // one type argument naming a single-bounded variable in scope erases to
    // (Range<C> for C extends Comparable, checked against Comparable): the
    // parameter is that variable, or a type the variable is assignable to.
    // The check is written with the variable; the same methods apply, the
    // variable having no bound but that class.
    //   invokevirtual contains (range, (Comparable) o)  ->  range.contains((C) o)
    for (unsigned int i = 0; i < call->args.count; i++) {
        const wxString& descriptor = descriptors[i];
        if (descriptor == wxT("Ljava/lang/Object;") || !IsCheckOfDescriptor(context, call->args.items[i], descriptor))
            continue;
        std::set<wxString> bounded;
        for (const wxString& argument : arguments) {
            if (argument.length() > 2 && argument[0] == wxT('T') && argument.Last() == wxT(';') &&
                VariablesInScope(argument, context.typeVariables) && Erasure(context, argument) == descriptor)
                bounded.insert(argument);
        }
        if (bounded.size() == 1 && HasSingleBound(context, *bounded.begin()))
            As<CheckCast>(call->args.items[i])->genericIndex = constants->AddConstantUtf8(*bounded.begin());
    }
    std::set<wxString> variables;
    for (const wxString& argument : arguments) {
        if (argument[0] == wxT('T') && VariablesInScope(argument, context.typeVariables) &&
            Erasure(context, argument) == wxT("Ljava/lang/Object;"))
            variables.insert(argument);
    }
    if (variables.empty())
        return;
    if (variables.size() != 1)
        return;
    const wxString& variable = *variables.begin();
    for (unsigned int i = 0; i < call->args.count; i++) {
        Instruction* value = call->args.items[i];
        if (value == nullptr || descriptors[i] != wxT("Ljava/lang/Object;") ||
            WrittenGenericType(context, value) != descriptors[i])
            continue;
        unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(wxT("java/lang/Object")));
        CheckCast* typed = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
        typed->genericIndex = constants->AddConstantUtf8(variable);
        call->args.items[i] = typed;
    }
}

// Whether a raw cast among the call's arguments, which makes the call
// unchecked, changes the type of its result: a reference result other than
// the one a Signature of the request gives as its own erasure.
bool UncheckedCallErasesResult(Context& context, InvokeInstruction* invoke)
{
    ConstantPool* constants = context.constants;
    const wxString& descriptor = constants->GetConstantUtf8(
        constants->GetConstantNameAndType(constants->GetConstantMethodref(invoke->index)->nameAndTypeIndex)->descriptorIndex);
    wxString returned = TypeSignatureUtil::GetReturnedSignature(descriptor);
    if (returned.empty() || (returned[0] != wxT('L') && returned[0] != wxT('[')))
        return false;
    ClassFile* owner = nullptr;
    Method* method = RequestMethod(context, invoke->index, owner);
    wxString signature = method == nullptr ? wxString() : SignatureIn(owner, method->attributes);
    return signature.empty() || ReturnedType(signature) != returned || signature.find(wxT("^T")) != wxString::npos;
}

// A call on a receiver whose text type gives the method's parameters their
// types: javac checks nothing where only the type arguments differ, so the
// text puts back the casts the source wrote for generics. Besides the
// variable and wildcard shapes below, a value of another parameterisation
// of the class the parameter takes goes through a cast
// (CastToOtherParameterisation), since the erasures agree and no checkcast
// is left of the source's cast through a wildcard type:
//   invokeinterface add (this.stages, s)  ->  this.stages.add((Stage) s)
//       (List<Stage<Object, Object>> stages; Stage<? super O, ? extends N> s)
// The raw cast is written only where it cannot change the method called
// (the only one of its name) nor the type of its result.
void CastOnWildcardReceiver(Context& context, InvokeInstruction* invoke)
{
    if (invoke->opcode != Opcodes::INVOKEVIRTUAL && invoke->opcode != Opcodes::INVOKEINTERFACE)
        return;
    InvokeNoStaticInstruction* call = As<InvokeNoStaticInstruction>(invoke);
    Instruction* receiver = call->objectref;
    if (receiver == nullptr || receiver->opcode == Opcodes::CHECKCAST)
        return;
    ConstantPool* constants = context.constants;
    wxString written = WrittenGenericType(context, receiver);
    // A value of a type variable has the members of its bound.
    if (written.length() > 2 && written[0] == wxT('T') && written.Last() == wxT(';')) {
        auto bound = context.typeBounds.find(written.Mid(1, written.length() - 2));
        if (bound != context.typeBounds.end() && Erasure(context, written) == EraseClassType(bound->second))
            written = bound->second;
    }
    wxString erased;
    std::vector<wxString> arguments;
    if (written.empty() || written == NULL_TYPE || !SplitClassType(written, erased, arguments))
        return;
    ConstantMethodref* methodref = constants->GetConstantMethodref(invoke->index);
    wxArrayString* descriptors = invoke->GetParameterSignatures(constants);
    if (arguments.empty() || descriptors == nullptr || descriptors->GetCount() != invoke->args.count ||
        erased != wxT("L") + constants->GetConstantClassName(methodref->classIndex) + wxT(";"))
        return;
    std::vector<int> indexes;
    bool sole = false;
    // Whether the parameters are known to be the receiver's variables.
    bool known = ParameterVariables(context, invoke, arguments.size(), indexes, sole);
    if (!known) {
        // A method outside the request: only the "? super Y" of a receiver
        // whose every such wildcard names the one Y can be what an Object
        // parameter takes, and a Y takes an Object parameter too.
        wxString lower;
        for (const wxString& argument : arguments) {
            if (argument[0] != wxT('-'))
                continue;
            if (!lower.empty() && lower != argument.Mid(1))
                return;
            lower = argument.Mid(1);
        }
        if (lower.empty()) {
            CastOnOutsideReceiver(context, call, arguments, *descriptors);
            return;
        }
        arguments.assign(1, wxT("-") + lower);
        indexes.assign(invoke->args.count, 0);
        sole = false;
    }
    bool rawReceiver = false;
    std::vector<std::pair<unsigned int, wxString>> casts;
    std::vector<std::pair<unsigned int, wxString>> parameterisations;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* value = invoke->args.items[i];
        if (indexes[i] < 0 || value == nullptr)
            continue;
        const wxString& argument = arguments[static_cast<size_t>(indexes[i])];
        const wxString& descriptor = (*descriptors)[i];
        wxString valueType = WrittenGenericType(context, value);
        if (valueType == NULL_TYPE)
            continue;
        if (argument[0] == wxT('*') || argument[0] == wxT('+')) {
            rawReceiver = true;
            continue;
        }
        // The type a "? super Y" or an exact argument takes.
        wxString taken = argument[0] == wxT('-') ? argument.Mid(1) : argument;
        // javac's check against the erasure of the variable taken, which has
        // no other bound: the check is written with the variable.
        //   invokevirtual above (box, (Comparable) o)  ->  box.above((C) o)   (Box<C> box; C extends Comparable<? super C>)
        if (descriptor != wxT("Ljava/lang/Object;") && IsCheckOfDescriptor(context, value, descriptor) &&
            taken.length() > 2 && taken[0] == wxT('T') && VariablesInScope(taken, context.typeVariables) &&
            Erasure(context, taken) == descriptor && HasSingleBound(context, taken)) {
            As<CheckCast>(value)->genericIndex = constants->AddConstantUtf8(taken);
            continue;
        }
        if (valueType != taken && valueType == descriptor && descriptor == wxT("Ljava/lang/Object;") &&
            VariablesInScope(taken, context.typeVariables) && Erasure(context, taken) == descriptor)
            casts.emplace_back(i, taken);
        else if (valueType != taken && IsBoundOfVariable(context, valueType, taken) &&
                 descriptor == wxT("Ljava/lang/Object;"))
            casts.emplace_back(i, taken);
        // A static field (which no type variable types) or a creation of a
        // class type never goes to a type variable by itself. Other values
        // of a class type may be written with the erasure of a type not
        // known here, and are left alone.
        //   invokevirtual create (this.beans, DEFAULT)  ->  this.beans.create((Q) DEFAULT)   (Cache<Q, T> beans)
        else if (known && (value->opcode == Opcodes::GETSTATIC || value->opcode == Opcodes::INVOKENEW) &&
                 taken.length() > 2 && taken[0] == wxT('T') && PlainValueType(context, value).length() > 2 &&
                 PlainValueType(context, value)[0] == wxT('L') &&
                 PlainValueType(context, value).find(wxT('<')) == wxString::npos &&
                 VariablesInScope(taken, context.typeVariables) && Erasure(context, taken) == descriptor)
            casts.emplace_back(i, taken);
        else if (known && valueType != taken && !valueType.empty() &&
                 TypeSignatureUtil::StripArrayDimensions(taken).StartsWith(wxT("L")) &&
                 taken.find(wxT('<')) != wxString::npos && VariablesInScope(taken, context.typeVariables))
            parameterisations.emplace_back(i, taken);
    }
    if (rawReceiver) {
        // Only the raw type's one method of the name is surely the bytecode's.
        if (!sole)
            return;
        unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(erased.Mid(1, erased.length() - 2)));
        call->objectref = new CheckCast(Opcodes::CHECKCAST, receiver->offset, receiver->lineNumber, classIndex, receiver);
        return;
    }
    for (const auto& cast : casts) {
        Instruction* value = invoke->args.items[cast.first];
        wxString erasure = Erasure(context, cast.second);
        unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(erasure.Mid(1, erasure.length() - 2)));
        CheckCast* typed = new CheckCast(Opcodes::CHECKCAST, value->offset, value->lineNumber, classIndex, value);
        typed->genericIndex = constants->AddConstantUtf8(cast.second);
        invoke->args.items[cast.first] = typed;
    }
    if (parameterisations.empty())
        return;
    context.rawCastErases = !sole || UncheckedCallErasesResult(context, invoke);
    for (const auto& parameterisation : parameterisations) {
        Instruction** slot = &invoke->args.items[parameterisation.first];
        const wxString& target = parameterisation.second;
        wxString erasure = target.Left(TypeSignatureUtil::CountArrayDimensions(target)) +
                           EraseClassType(TypeSignatureUtil::StripArrayDimensions(target));
        CastToOtherParameterisation(context, slot, target, erasure, TypeInText(context, *slot));
    }
    context.rawCastErases = false;
}

// throw t, where the method throws one type variable and t has the erased
// type Throwable or Exception: the text would throw an undeclared checked
// exception.
void CastThrown(Context& context, Instruction** slot, const wxString& methodSignature)
{
    size_t caret = methodSignature.find(wxT('^'));
    if (caret == wxString::npos || *slot == nullptr)
        return;
    wxString thrown;
    for (size_t p = caret; p < methodSignature.length() && methodSignature[p] == wxT('^');) {
        size_t end = methodSignature.find(wxT(';'), p);
        if (end == wxString::npos)
            return;
        wxString type = methodSignature.Mid(p + 1, end - p);
        if (!type.empty() && type[0] == wxT('T')) {
            if (!thrown.empty())
                return;
            thrown = type;
        }
        p = end + 1;
    }
    if (thrown.empty())
        return;
    wxString written = WrittenGenericType(context, *slot);
    if (written != wxT("Ljava/lang/Throwable;") && written != wxT("Ljava/lang/Exception;"))
        return;
    CastToGenericType(context, slot, thrown, written);
}

// A call of a varargs method of this class whose last parameter is a type
// variable's array, given an array created in place of the variable's
// erasure: the elements are written as arguments, since that array does not
// convert to the variable's array type.
//   invokestatic construct (c, 2, new Comparable[] {e1, e2})  ->  construct(c, 2, e1, e2)
// Left alone when another method of the name may capture the call, and when
// a single element could itself be taken as the array (null, an array).
void SpreadVarargs(Context& context, InvokeInstruction* invoke)
{
    ConstantPool* constants = context.constants;
    if (invoke->args.count == 0 || invoke->args.items[invoke->args.count - 1] == nullptr ||
        invoke->args.items[invoke->args.count - 1]->opcode != Opcodes::NEWINITARRAY)
        return;
    bool isStatic = invoke->opcode == Opcodes::INVOKESTATIC;
    if (!isStatic && ((invoke->opcode != Opcodes::INVOKEVIRTUAL && invoke->opcode != Opcodes::INVOKESPECIAL) ||
                      !IsThis(context, As<InvokeNoStaticInstruction>(invoke)->objectref)))
        return;
    ClassFile* classFile = context.classFile;
    ConstantMethodref* methodref = constants->GetConstantMethodref(invoke->index);
    if (methodref->classIndex != classFile->thisClassIndex ||
        classFile->superClassName != wxT("java/lang/Object") || (!isStatic && classFile->interfaces.size != 0))
        return;
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    const wxString& name = constants->GetConstantUtf8(nameAndType->nameIndex);
    const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
    Method* callee = nullptr;
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        Method* method = classFile->methods.items[i];
        if (method == nullptr || constants->GetConstantUtf8(method->nameIndex) != name)
            continue;
        if (callee != nullptr || constants->GetConstantUtf8(method->descriptorIndex) != descriptor)
            return;
        callee = method;
    }
    if (callee == nullptr || (callee->accessFlags & Base::ACC_VARARGS) == 0)
        return;
    AttributeSignature* attribute = AttributeLookup::GetSignature(callee->attributes);
    if (attribute == nullptr || !constants->HasConstant(attribute->signatureIndex, Constant::TAG_UTF8))
        return;
    const wxString& signature = constants->GetConstantUtf8(attribute->signatureIndex);
    wxArrayString generics;
    wxArrayString descriptors;
    TypeSignatureUtil::GetParameterSignatures(&generics, signature);
    TypeSignatureUtil::GetParameterSignatures(&descriptors, descriptor);
    if (generics.GetCount() != invoke->args.count || descriptors.GetCount() != invoke->args.count)
        return;
    const wxString& last = generics[generics.GetCount() - 1];
    const wxString& erased = descriptors[descriptors.GetCount() - 1];
    if (last.length() < 4 || last[0] != wxT('[') || last[1] != wxT('T') || last.Last() != wxT(';'))
        return;
    // The variable's bound, from the callee's own type parameters or the class's.
    Context callee_scope = {classFile, constants, context.locals, context.index, false, {}, {}, {}};
    AttributeSignature* classAttribute = AttributeLookup::GetSignature(classFile->attributes);
    if (classAttribute != nullptr && constants->HasConstant(classAttribute->signatureIndex, Constant::TAG_UTF8))
        AddTypeParameterNames(constants->GetConstantUtf8(classAttribute->signatureIndex), callee_scope.typeVariables);
    std::map<wxString, wxString> own;
    AddTypeParameterNames(signature, own);
    for (auto& parameter : own)
        callee_scope.typeVariables[parameter.first] = parameter.second;
    ResolveVariableBounds(callee_scope.typeVariables);
    if (Erasure(callee_scope, last) != erased)
        return;
    InitArrayInstruction* init = As<InitArrayInstruction>(invoke->args.items[invoke->args.count - 1]);
    if (init->newArray == nullptr || init->newArray->opcode != Opcodes::ANEWARRAY || init->values.count == 0 ||
        init->newArray->GetReturnedSignature(constants, context.locals) != erased)
        return;
    for (unsigned int i = 0; i < init->values.count; i++) {
        Instruction* value = init->values.items[i];
        if (value == nullptr)
            return;
        wxString type = WrittenGenericType(context, value);
        if (type.empty() || type == NULL_TYPE || type[0] == wxT('[') ||
            (type[0] != wxT('L') && type[0] != wxT('T') && type.length() != 1))
            return;
    }
    invoke->args.Remove(invoke->args.count - 1);
    for (unsigned int i = 0; i < init->values.count; i++) {
        invoke->args.Add(init->values.items[i]);
        init->values.items[i] = nullptr;
    }
    init->values.count = 0;
    Instruction::DeleteTree(init);
}

// Without a LocalVariableTypeTable: each parameter takes its type from the
// method's Signature, when the Signature lists every parameter.
void TypeParameters(Context& context, Method* method, const wxString& methodSignature)
{
    if (methodSignature.empty())
        return;
    wxArrayString descriptors;
    wxArrayString generics;
    TypeSignatureUtil::GetParameterSignatures(&descriptors, context.constants->GetConstantUtf8(method->descriptorIndex));
    TypeSignatureUtil::GetParameterSignatures(&generics, methodSignature);
    if (descriptors.GetCount() != generics.GetCount())
        return;
    int slot = context.isStatic ? 0 : 1;
    for (size_t i = 0; i < descriptors.GetCount(); i++) {
        LocalVariable* variable = context.index->Find(slot, 0);
        slot += descriptors[i] == wxT("J") || descriptors[i] == wxT("D") ? 2 : 1;
        if (variable == nullptr || variable->genericSignatureIndex != 0 || variable->signatureIndex <= 0 ||
            generics[i].empty() || generics[i] == descriptors[i])
            continue;
        if (SignatureRules::ErasesTo(generics[i], descriptors[i]) &&
            context.constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex)) == descriptors[i])
            variable->genericSignatureIndex = static_cast<int>(context.constants->AddConstantUtf8(generics[i]));
    }
}

// Adds the formal type parameters at the start of a signature that no name
// of `names` hides.
void AddOuterTypeParameterNames(const wxString& signature, std::map<wxString, wxString>& names)
{
    std::vector<std::pair<wxString, wxString>> parameters;
    ReadTypeParameters(signature, parameters);
    for (const auto& parameter : parameters)
        names.insert(parameter);
}

// The type variables of the enclosing classes and methods that are in scope
// in the body of an inner class's instance method: a member class that is
// not static sees its outer class's; a local or anonymous class sees those
// of the method that creates it and, when that method is not static, those
// of its class. Names of an inner scope hide those of an outer one. A local
// class made outside a method (a field's initialiser) stops the walk: the
// place's staticness is not known. The enclosing classes none of whose
// variables is hidden go to `visible`.
void AddEnclosingTypeParameters(ClassFile* classFile, std::map<wxString, wxString>& names,
                                std::set<ClassFile*>& visible)
{
    ClassFile* current = classFile;
    for (unsigned int depth = 0; depth < Limits::TYPE_VARIABLE_OUTER_CLASSES && current->outerClass != nullptr;
         depth++) {
        ClassFile* outer = current->outerClass;
        if (current->IsAnonymous()) {
            ConstantPool& pool = current->constants;
            AttributeEnclosingMethod* enclosing = AttributeLookup::Find<AttributeEnclosingMethod>(current->attributes);
            if (enclosing == nullptr || !pool.HasConstant(enclosing->classIndex, Constant::TAG_CLASS) ||
                pool.GetConstantClassName(enclosing->classIndex) != outer->thisClassName ||
                !pool.HasConstant(enclosing->methodIndex, Constant::TAG_NAME_AND_TYPE))
                return;
            const ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(enclosing->methodIndex);
            if (!pool.HasConstant(nameAndType->nameIndex, Constant::TAG_UTF8) ||
                !pool.HasConstant(nameAndType->descriptorIndex, Constant::TAG_UTF8))
                return;
            Method* method = outer->GetMethod(pool.GetConstantUtf8(nameAndType->nameIndex),
                                              pool.GetConstantUtf8(nameAndType->descriptorIndex));
            if (method == nullptr)
                return;
            AddOuterTypeParameterNames(SignatureIn(outer, method->attributes), names);
            if ((method->accessFlags & Base::ACC_STATIC) != 0)
                return;
        } else if ((current->accessFlags & Base::ACC_STATIC) != 0) {
            return;
        }
        wxString signature = SignatureIn(outer, outer->attributes);
        std::vector<std::pair<wxString, wxString>> parameters;
        ReadTypeParameters(signature, parameters);
        bool hidden = false;
        for (const auto& parameter : parameters)
            hidden = hidden || names.count(parameter.first) != 0;
        if (!hidden)
            visible.insert(outer);
        AddOuterTypeParameterNames(signature, names);
        current = outer;
    }
}

// Values whose generic type a Signature may give: calls and field reads.
bool IsTypedBySignature(Instruction* value)
{
    switch (value->opcode) {
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKESTATIC:
    case Opcodes::GETFIELD:
    case Opcodes::GETSTATIC:
        return true;
    default:
        return false;
    }
}

// A load of a local of a generic type (the LocalVariableTypeTable's, or
// one this analysis gave it).
bool IsGenericLoad(Context& context, Instruction* value)
{
    if (value->opcode != Opcodes::ALOAD)
        return false;
    LoadInstruction* load = As<LoadInstruction>(value);
    LocalVariable* variable = context.index->Find(static_cast<int>(load->index), load->offset);
    return !SignatureRules::GenericOfLocalVariable(context.constants, variable).empty();
}

// The locals read from the method's LocalVariableTable without a
// LocalVariableTypeTable entry: the compiler writes one for every local
// whose declared type is generic, so these were declared with the type the
// table gives them, raw where it is a generic class. Typing one from its
// stores would capture a wildcard that the raw local passes unchecked.
std::set<const LocalVariable*> DeclaredWithoutGenericType(Method* method)
{
    std::set<const LocalVariable*> declared;
    for (unsigned int i = 0; i < method->localVariables.entries.count; i++) {
        const LocalVariable* entry = method->localVariables.entries.items[i];
        if (entry != nullptr && entry->tableFlag != 0 && entry->genericSignatureIndex == 0)
            declared.insert(entry);
    }
    return declared;
}

// The deepest nesting of conditionals whose arms a store's value is looked through for.
const unsigned int kMaxStoredArms = 8;

// Without a LocalVariableTypeTable: a local every store of which is a value
// of one parameterised type the Signatures give (a call, a field of this
// class) takes that type, so that the text iterates it as the source did:
//   List optList = options(names);  ->  List<Option> optList = options(names);
//   Comparable best = null; ... best = t;  ->  T best = null; ... (T t)
//   Ring one = (Ring) holder.get();  ->  T one = (T) holder.get();   (T extends Ring<T>)
//   Ring[][] array = this.data;  ->  T[][] array = this.data;
//   Node n = root; ... n = c < 0 ? n.left : n.right;  ->  Tree<K>.Node n ...
// Stores of null say nothing; each arm of a conditional is a store; loads of a generic local give its type, and
// javac's check of a call's erased result against the bound of the one
// variable so bounded gives that variable (see RetypeErasureCasts). Only
// parameterised class types, type variables and arrays of either are
// taken, with the erasure the local has: the same methods are called on it.
// The stores are those of the method in walk order, as TypeForEachVariables
// gathered them (the trees are not changed in between).
// A local the LocalVariableTable records keeps the type it was declared with
// (DeclaredWithoutGenericType).
std::set<LocalVariable*> TypeLocalsFromStores(Context& context, const std::vector<StoreInstruction*>& stores,
                                              const std::set<const LocalVariable*>& declared)
{
    std::set<LocalVariable*> typedLocals;
    std::map<LocalVariable*, wxString> types;
    std::vector<std::pair<LocalVariable*, Instruction*>> onItself;
    // Notes one value stored to the variable; each arm of a conditional
    // counts as a value stored (n = c < 0 ? n.left : n.right).
    std::function<void(LocalVariable*, Instruction*, unsigned int)> note = [&](LocalVariable* variable,
                                                                              Instruction* value,
                                                                              unsigned int depth) {
        if (value != nullptr && value->opcode == Opcodes::TERNARYOPERATOR && depth < kMaxStoredArms) {
            note(variable, As<TernaryOperator>(value)->value1, depth + 1);
            note(variable, As<TernaryOperator>(value)->value2, depth + 1);
            return;
        }
        // A field read on the local itself has a type only once the local
        // has one: it is checked against the type the other stores give.
        if (value != nullptr && value->opcode == Opcodes::GETFIELD) {
            Instruction* objectref = As<GetField>(value)->objectref;
            if (objectref != nullptr && objectref->opcode == Opcodes::ALOAD &&
                context.index->Find(static_cast<int>(As<LoadInstruction>(objectref)->index), objectref->offset) ==
                    variable) {
                onItself.emplace_back(variable, value);
                return;
            }
        }
        // null says nothing of the type; a load of a generic local
        // gives that local's type.
        wxString erasureCast = ErasureCastType(context, value);
        if (value != nullptr && value->opcode == Opcodes::ACONST_NULL) {
        } else if (value == nullptr || (!IsTypedBySignature(value) && !IsGenericLoad(context, value) &&
                                        erasureCast.empty())) {
            types[variable] = wxString();
        } else {
            wxString written = erasureCast.empty() ? WrittenGenericType(context, value) : erasureCast;
            auto found = types.find(variable);
            if (found == types.end())
                types[variable] = written;
            else if (found->second != written)
                found->second = wxString();
        }
    };
    for (StoreInstruction* store : stores) {
        LocalVariable* variable = context.index->Find(static_cast<int>(store->index), store->offset);
        if (variable != nullptr && variable->genericSignatureIndex == 0 && variable->signatureIndex > 0 &&
            store->valueref != nullptr && declared.count(variable) == 0)
            note(variable, store->valueref, 0);
    }
    for (auto& typed : types) {
        LocalVariable* variable = typed.first;
        const wxString& type = typed.second;
        if (type.empty() ||
            (type[0] != wxT('T') && (type[0] != wxT('L') || type.find(wxT('<')) == wxString::npos) &&
             (type[0] != wxT('[') || !NeedsGenericValue(type))) ||
            !VariablesInScope(type, context.typeVariables) ||
            Erasure(context, type) !=
                context.constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex)))
            continue;
        variable->genericSignatureIndex = static_cast<int>(context.constants->AddConstantUtf8(type));
        for (const auto& read : onItself) {
            if (read.first == variable && WrittenGenericType(context, read.second) != type) {
                variable->genericSignatureIndex = 0;
                break;
            }
        }
        if (variable->genericSignatureIndex != 0)
            typedLocals.insert(variable);
    }
    return typedLocals;
}

// The generic type of a member read on a value of the class `owner` names
// (a field's type, a method's result), from the Signatures of the request;
// `known` is cleared where the member is not the class's own one of the
// request or is a generic method.
wxString OwnMemberType(Context& context, Instruction* read, const wxString& owner, bool& known)
{
    ConstantPool* constants = context.constants;
    known = false;
    if (read->opcode == Opcodes::GETFIELD) {
        ConstantFieldref* fieldref = constants->GetConstantFieldref(As<GetField>(read)->index);
        if (constants->GetConstantClassName(fieldref->classIndex) != owner)
            return wxString();
        ClassFile* holder = context.classFile->FindInRequest(owner);
        const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(fieldref->nameAndTypeIndex);
        const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
        Field* field = holder == nullptr ? nullptr : holder->GetField(constants->GetConstantUtf8(nameAndType->nameIndex), descriptor);
        if (field == nullptr)
            return wxString();
        known = true;
        wxString signature = SignatureIn(holder, field->attributes);
        return signature.empty() ? descriptor : signature;
    }
    ConstantMethodref* methodref = constants->GetConstantMethodref(As<InvokeInstruction>(read)->index);
    if (constants->GetConstantClassName(methodref->classIndex) != owner)
        return wxString();
    ClassFile* holder = nullptr;
    Method* method = RequestMethod(context, As<InvokeInstruction>(read)->index, holder);
    if (method == nullptr || holder == nullptr || holder->thisClassName != owner)
        return wxString();
    wxString signature = SignatureIn(holder, method->attributes);
    if (!signature.empty() && signature[0] == wxT('<'))
        return wxString();
    known = true;
    const ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(methodref->nameAndTypeIndex);
    return signature.empty() ? TypeSignatureUtil::GetReturnedSignature(constants->GetConstantUtf8(nameAndType->descriptorIndex))
                             : ReturnedType(signature);
}

// How a member type reads through a value whose type has wildcards for the
// class's variables in `wild`: 0 when it names none of the class's
// variables (nor any type argument), 1 when it is one of them or a class
// type whose every argument is one of them (T value, Class<T> type), -1
// otherwise (the raw type would erase more than the capture hides).
int WildcardMemberShape(const wxString& type, const std::set<wxString>& wild)
{
    if (type.find(wxT('<')) == wxString::npos) {
        if (type.length() > 2 && type[0] == wxT('T') && type.Last() == wxT(';'))
            return wild.count(type.Mid(1, type.length() - 2)) != 0 ? 1 : -1;
        return type.find(wxT("[T")) == wxString::npos ? 0 : -1;
    }
    wxString erased;
    std::vector<wxString> arguments;
    if (!SplitClassType(type, erased, arguments) || arguments.empty())
        return -1;
    for (const wxString& argument : arguments) {
        if (argument.length() < 3 || argument[0] != wxT('T') || argument.Last() != wxT(';') ||
            wild.count(argument.Mid(1, argument.length() - 2)) == 0)
            return -1;
    }
    return 1;
}

// Without a LocalVariableTypeTable: a local TypeLocalsFromStores typed with
// a class of the request that has a wildcard for some of its variables
// (Pair<?> from the Signature of pick) is declared raw again where one
// statement reads two members of it of the wildcard's variable: each read
// captures the wildcard anew, so values that agree in the bytecode (a
// Class<T> and a T given to one call) no longer agree in the text, while
// through the raw local the calls are unchecked, as the source wrote them:
//   Pair<?> pair = pick(i); sink(pair.type).put(pair.value)  ->  Pair pair = pick(i); ...
// Only where every use of the local is such a member read (or one whose
// type names no variable): the raw type then erases nothing the capture
// left known.
void KeepDoubleCapturesRaw(Context& context, PtrList<Instruction>& statements, const std::set<LocalVariable*>& typedLocals)
{
    struct Reads {
        std::set<wxString> wild;
        wxString owner;
        bool rejected = false;
        bool twice = false;
    };
    std::map<LocalVariable*, Reads> candidates;
    for (LocalVariable* variable : typedLocals) {
        wxString type = SignatureRules::GenericOfLocalVariable(context.constants, variable);
        wxString erased;
        std::vector<wxString> arguments;
        if (!SplitClassType(type, erased, arguments) || arguments.empty())
            continue;
        ClassFile* owner = context.classFile->FindInRequest(erased.Mid(1, erased.length() - 2));
        std::vector<wxString> parameters =
            owner == nullptr ? std::vector<wxString>() : OrderedTypeParameters(SignatureIn(owner, owner->attributes));
        if (parameters.size() != arguments.size())
            continue;
        Reads reads;
        reads.owner = erased.Mid(1, erased.length() - 2);
        for (size_t i = 0; i < arguments.size(); i++) {
            if (IsWildcard(arguments[i]))
                reads.wild.insert(parameters[i]);
        }
        if (!reads.wild.empty())
            candidates[variable] = reads;
    }
    if (candidates.empty())
        return;
    for (unsigned int s = 0; s < statements.count; s++) {
        std::map<LocalVariable*, unsigned int> capturing;
        std::set<Instruction*> receivers;
        TreeWalk walk(statements.items[s]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            walk.PushChildren(entry);
            Instruction* objectref = nullptr;
            if (node->opcode == Opcodes::GETFIELD)
                objectref = As<GetField>(node)->objectref;
            else if (node->opcode == Opcodes::INVOKEVIRTUAL || node->opcode == Opcodes::INVOKEINTERFACE)
                objectref = As<InvokeNoStaticInstruction>(node)->objectref;
            if (objectref != nullptr && objectref->opcode == Opcodes::ALOAD) {
                LocalVariable* variable =
                    context.index->Find(static_cast<int>(As<LoadInstruction>(objectref)->index), objectref->offset);
                auto found = candidates.find(variable);
                if (found != candidates.end()) {
                    receivers.insert(objectref);
                    bool known = false;
                    wxString member = OwnMemberType(context, node, found->second.owner, known);
                    int shape = known ? WildcardMemberShape(member, found->second.wild) : -1;
                    if (shape < 0)
                        found->second.rejected = true;
                    else if (shape > 0 && ++capturing[variable] >= 2)
                        found->second.twice = true;
                }
            }
            if (node->opcode == Opcodes::ALOAD && receivers.count(node) == 0) {
                auto found = candidates.find(
                    context.index->Find(static_cast<int>(As<LoadInstruction>(node)->index), node->offset));
                if (found != candidates.end())
                    found->second.rejected = true;
            }
        }
    }
    for (auto& candidate : candidates) {
        if (candidate.second.twice && !candidate.second.rejected)
            candidate.first->genericSignatureIndex = 0;
    }
}

// The library types whose one type argument is the element type their
// for-each gives (what they implement Iterable<E> with).
const wxChar* const kIterablesOfTheirArgument[] = {
    wxT("java/lang/Iterable"),       wxT("java/util/Collection"),    wxT("java/util/List"),
    wxT("java/util/Set"),            wxT("java/util/SortedSet"),     wxT("java/util/NavigableSet"),
    wxT("java/util/Queue"),          wxT("java/util/Deque"),         wxT("java/util/ArrayList"),
    wxT("java/util/LinkedList"),     wxT("java/util/HashSet"),       wxT("java/util/LinkedHashSet"),
    wxT("java/util/TreeSet"),        wxT("java/util/ArrayDeque"),    wxT("java/util/PriorityQueue"),
    wxT("java/util/Vector"),         wxT("java/util/Stack"),         wxT("java/util/AbstractCollection"),
    wxT("java/util/AbstractList"),   wxT("java/util/AbstractSet"),
};

// The generic type of the elements a for-each takes from a value of that
// generic type: an array's element type, the argument of a library
// collection type (the bound of a "? extends" wildcard); empty when unknown.
wxString ForEachElementType(const wxString& iterated)
{
    if (iterated.length() > 1 && iterated[0] == wxT('['))
        return iterated.Mid(1);
    wxString erased;
    std::vector<wxString> arguments;
    if (!SplitClassType(iterated, erased, arguments) || arguments.size() != 1)
        return wxString();
    wxString name = erased.Mid(1, erased.length() - 2);
    bool known = false;
    for (const wxChar* iterable : kIterablesOfTheirArgument)
        known = known || name == iterable;
    if (!known)
        return wxString();
    const wxString& argument = arguments[0];
    if (argument[0] == wxT('+'))
        return argument.Mid(1);
    if (argument[0] == wxT('*') || argument[0] == wxT('-'))
        return wxString();
    return argument;
}

// The local a for-each loop's variable (a load or a declaration of its
// slot) stands for; null for a loop without values or another variable.
LocalVariable* ForEachVariable(Context& context, FastForEach* loop)
{
    Instruction* variableNode = loop->variable;
    if (variableNode == nullptr || loop->values == nullptr)
        return nullptr;
    int slot;
    if (variableNode->opcode == Opcodes::ALOAD)
        slot = static_cast<int>(As<LoadInstruction>(variableNode)->index);
    else if (variableNode->opcode == Opcodes::DECLARATION)
        slot = static_cast<int>(As<FastDeclaration>(variableNode)->index);
    else
        return nullptr;
    return context.index->Find(slot, variableNode->offset);
}

// Without a LocalVariableTypeTable: the variable of a for-each over a value
// whose generic type the Signatures give takes the element type, so that
// the body uses it as the source did:
//   for (Object a : paramList) f.apply(a)  ->  for (A a : paramList) f.apply(a)   (List<A> paramList)
// Only a variable the loop alone stores and the LocalVariableTable does not
// record as declared raw, typed with the erasure of that type.
// Gives the reference stores of the method in walk order (for
// TypeLocalsFromStores, which would walk the same trees for them), and
// whether the method has a for-each at all.
bool TypeForEachVariables(Context& context, PtrList<Instruction>& statements, std::vector<StoreInstruction*>& stores,
                          const std::set<const LocalVariable*>& declared)
{
    std::vector<FastForEach*> loops;
    std::set<LocalVariable*> stored;
    for (unsigned int s = 0; s < statements.count; s++) {
        TreeWalk walk(statements.items[s]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            if (node->opcode == Opcodes::FOREACH) {
                loops.push_back(As<FastForEach>(node));
            } else if (node->opcode == Opcodes::ASTORE) {
                StoreInstruction* store = As<StoreInstruction>(node);
                stores.push_back(store);
                stored.insert(context.index->Find(static_cast<int>(store->index), store->offset));
            }
            walk.PushChildren(entry);
        }
    }
    for (FastForEach* loop : loops) {
        LocalVariable* variable = ForEachVariable(context, loop);
        if (variable == nullptr || variable->genericSignatureIndex != 0 || variable->signatureIndex <= 0 ||
            stored.count(variable) != 0 || declared.count(variable) != 0)
            continue;
        wxString element = ForEachElementType(WrittenGenericType(context, loop->values));
        const wxString& erased = context.constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex));
        if (element.empty() || element == erased || element[0] == wxT('*') ||
            !VariablesInScope(element, context.typeVariables) || Erasure(context, element) != erased)
            continue;
        variable->genericSignatureIndex = static_cast<int>(context.constants->AddConstantUtf8(element));
    }
    return !loops.empty();
}

// Whether the text gives the value a raw type for sure: javac's check of a
// generic value against a raw class (written without type arguments), or a
// load of a local of a java.util class whose generic type is lost, an
// instance creation (written without type arguments). A field or a call has
// its declared generic type in the text.
bool IsRawInText(Context& context, Instruction* value)
{
    if (value == nullptr)
        return false;
    if (value->opcode == Opcodes::CHECKCAST)
        return As<CheckCast>(value)->genericIndex == 0;
    if (value->opcode == Opcodes::INVOKENEW)
        return true;
    if (value->opcode != Opcodes::ALOAD)
        return false;
    LoadInstruction* load = As<LoadInstruction>(value);
    LocalVariable* variable = context.index->Find(static_cast<int>(load->index), load->offset);
    return variable != nullptr && SignatureRules::GenericOfLocalVariable(context.constants, variable).empty() &&
           variable->signatureIndex > 0 &&
           context.constants->HasConstant(static_cast<unsigned int>(variable->signatureIndex), Constant::TAG_UTF8) &&
           context.constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex))
               .StartsWith(wxT("Ljava/util/"));
}

// Whether the class of that internal name has type parameters, as far as
// this request can tell: a java.util class is taken as generic (the proxy
// IsRawInText uses too), a class of the request by its Signature; any other
// class is unknown and taken as generic.
bool MayBeGenericClass(Context& context, const wxString& name)
{
    if (name.StartsWith(wxT("java/util/")))
        return true;
    if (name.StartsWith(wxT("java/")))
        return false;
    ClassFile* known = context.classFile->FindInRequest(name);
    if (known == nullptr)
        return true;
    AttributeSignature* signature = AttributeLookup::GetSignature(known->attributes);
    return signature != nullptr && known->constants.HasConstant(signature->signatureIndex, Constant::TAG_UTF8) &&
           known->constants.GetConstantUtf8(signature->signatureIndex).StartsWith(wxT("<"));
}

// A load of a local that the text declares with a class type and no type
// arguments, of a class that may be generic.
bool IsRawLocal(Context& context, Instruction* value)
{
    if (value == nullptr || value->opcode != Opcodes::ALOAD)
        return false;
    LoadInstruction* load = As<LoadInstruction>(value);
    LocalVariable* variable = context.index->Find(static_cast<int>(load->index), load->offset);
    if (variable == nullptr || variable->signatureIndex <= 0 ||
        !SignatureRules::GenericOfLocalVariable(context.constants, variable).empty() ||
        !context.constants->HasConstant(static_cast<unsigned int>(variable->signatureIndex), Constant::TAG_UTF8))
        return false;
    const wxString& type = context.constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex));
    return type.length() > 2 && type[0] == wxT('L') && type.Last() == wxT(';') &&
           type != wxT("Ljava/lang/Object;") && MayBeGenericClass(context, type.Mid(1, type.length() - 2));
}

// A call of a method of this class whose result type the text erases: an
// argument written raw (a raw local, javac's raw check, a creation,
// which the text writes without type arguments) goes to a
// parameterised parameter, so the call is applicable only by unchecked
// conversion and its result has the erased type of the descriptor; so for
// a generic method whose parameter there is parameterised.
//   for (List<Integer> c : chunks(new ArrayList(xs), n))   (List<List<Integer>> chunks(List<Integer>, int))
//   for (Map.Entry e : sorted(map))     (<K, V> List<Map.Entry<K, V>> sorted(Map<K, V>), map a raw local)
bool IsCallErasedByRawArgument(Context& context, Instruction* value)
{
    if (value == nullptr || (value->opcode != Opcodes::INVOKESTATIC && value->opcode != Opcodes::INVOKEVIRTUAL &&
                             value->opcode != Opcodes::INVOKESPECIAL))
        return false;
    InvokeInstruction* invoke = As<InvokeInstruction>(value);
    if (value->opcode != Opcodes::INVOKESTATIC && !IsThis(context, As<InvokeNoStaticInstruction>(value)->objectref))
        return false;
    wxString signature = MethodSignature(context, invoke->index);
    if (signature.empty() || ReturnedType(signature).find(wxT('<')) == wxString::npos)
        return false;
    wxArrayString generics;
    TypeSignatureUtil::GetParameterSignatures(&generics, signature);
    if (generics.GetCount() != invoke->args.count)
        return false;
    for (unsigned int i = 0; i < invoke->args.count; i++) {
        Instruction* argument = invoke->args.items[i];
        if (generics[i].find(wxT('<')) == wxString::npos || argument == nullptr)
            continue;
        if (IsRawInText(context, argument) || IsRawLocal(context, argument))
            return true;
    }
    return false;
}

// A for-each over a value whose text type is a raw library collection (a
// value read from a generic map or entry, which javac checks against the raw
// class; a collection view of a local whose type arguments are lost) gives
// Object elements, which a typed loop variable does not take. The value is
// cast to the collection type of elements of the variable's type, which any
// type the value really had converts to (its elements went into that
// variable in the source); the cast's erasure is the value's own class:
//   for (String s : (List) groups.get(k))  ->  for (String s : (List<? extends String>) groups.get(k))
//   for (String s : m.values())            ->  for (String s : (Collection<? extends String>) m.values())
// Only values the text surely types raw (IsRawInText), or views of them.
void CastForEachValues(Context& context, PtrList<Instruction>& statements)
{
    ConstantPool* constants = context.constants;
    for (unsigned int s = 0; s < statements.count; s++) {
        TreeWalk walk(statements.items[s]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            walk.PushChildren(entry);
            if (node->opcode != Opcodes::FOREACH)
                continue;
            FastForEach* loop = As<FastForEach>(node);
            LocalVariable* variable = ForEachVariable(context, loop);
            if (variable == nullptr || variable->signatureIndex <= 0 ||
                !constants->HasConstant(static_cast<unsigned int>(variable->signatureIndex), Constant::TAG_UTF8))
                continue;
            wxString element = SignatureRules::GenericOfLocalVariable(constants, variable);
            if (element.empty())
                element = constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex));
            // A primitive takes an unboxed element; Object takes any element.
            if (element.empty() || (element[0] != wxT('L') && element[0] != wxT('[') && element[0] != wxT('T')) ||
                element == wxT("Ljava/lang/Object;") || !VariablesInScope(element, context.typeVariables))
                continue;
            Instruction* values = loop->values;
            // A raw local of another class, or a call whose raw argument
            // erases its result, is cast to Iterable of the elements when
            // its class is not a known collection.
            bool rawLocal = IsRawLocal(context, values);
            // A member of a raw type has the erasure of its type, also one
            // inherited from a supertype: for (Double d : box.all()) over a
            // raw Box iterates a raw List.
            bool erasedCall = IsCallErasedByRawArgument(context, values) ||
                              ((values->opcode == Opcodes::INVOKEVIRTUAL || values->opcode == Opcodes::INVOKEINTERFACE) &&
                               IsRawLocal(context, As<InvokeNoStaticInstruction>(values)->objectref));
            if (!rawLocal && !erasedCall && !IsRawInText(context, values) &&
                ((values->opcode != Opcodes::INVOKEVIRTUAL && values->opcode != Opcodes::INVOKEINTERFACE) ||
                 !IsRawInText(context, As<InvokeNoStaticInstruction>(values)->objectref)))
                continue;
            wxString written;
            if (erasedCall) {
                written = values->GetReturnedSignature(context.constants, context.locals);
            } else if (values->opcode == Opcodes::INVOKENEW) {
                written = wxT("L") +
                          constants->GetConstantClassName(
                              constants->GetConstantMethodref(As<InvokeNew>(values)->index)->classIndex) +
                          wxT(";");
            } else {
                written = WrittenGenericType(context, values);
            }
            if (written.length() < 3 || written[0] != wxT('L') || written.find(wxT('<')) != wxString::npos ||
                written.Last() != wxT(';'))
                continue;
            wxString name = written.Mid(1, written.length() - 2);
            bool known = false;
            for (const wxChar* iterable : kIterablesOfTheirArgument)
                known = known || name == iterable;
            // A creation of a generic class is written raw, so its supertypes
            // are erased too: a class that implements Iterable<String>
            // whatever its own type arguments gives Object elements.
            bool rawCreation = values->opcode == Opcodes::INVOKENEW && MayBeGenericClass(context, name);
            if (!known && !rawLocal && !erasedCall && !rawCreation)
                continue;
            if (!known)
                name = wxT("java/lang/Iterable");
            unsigned int generic = constants->AddConstantUtf8(wxT("L") + name + wxT("<+") + element + wxT(">;"));
            if (values->opcode == Opcodes::CHECKCAST && As<CheckCast>(values)->genericIndex == 0 &&
                constants->GetTag(As<CheckCast>(values)->index) == Constant::TAG_CLASS &&
                constants->GetConstantClassName(As<CheckCast>(values)->index) == name) {
                As<CheckCast>(values)->genericIndex = generic;
                continue;
            }
            unsigned int classIndex = constants->AddConstantClass(constants->AddConstantUtf8(name));
            CheckCast* cast = new CheckCast(Opcodes::CHECKCAST, values->offset, values->lineNumber, classIndex, values);
            cast->genericIndex = generic;
            loop->values = cast;
        }
    }
}

// A field assigned inside an expression ((this.next = (Entry) table.get(i)) != null)
// is a target as the statement's is.
void CastAssignedValue(Context& context, AssignmentInstruction* assignment)
{
    Instruction* target = assignment->value1;
    if (assignment->operator_ != wxT("=") || target == nullptr || assignment->value2 == nullptr)
        return;
    ConstantPool* constants = context.constants;
    wxString generic;
    unsigned int fieldrefIndex;
    // The target is the store, whose own value is the assignment's.
    if (target->opcode == Opcodes::PUTFIELD) {
        fieldrefIndex = As<PutField>(target)->index;
        generic = InstanceFieldSignature(context, As<PutField>(target)->objectref, fieldrefIndex);
    } else if (target->opcode == Opcodes::PUTSTATIC) {
        fieldrefIndex = As<PutStatic>(target)->index;
        generic = FieldSignature(context, fieldrefIndex);
    } else {
        return;
    }
    if (!generic.empty())
        CastToGenericType(context, &assignment->value2, generic,
                          constants->GetConstantUtf8(constants->GetConstantNameAndType(
                              constants->GetConstantFieldref(fieldrefIndex)->nameAndTypeIndex)->descriptorIndex));
}

// A for-each over an array whose variable has a type variable's type takes
// an array of that variable: javac's check of the array against the
// erasure is written with it.
//   for (E each : (Enum[]) enumClass.getEnumConstants())  ->  for (E each : (E[]) enumClass.getEnumConstants())
void CastForEachArray(Context& context, FastForEach* loop)
{
    LocalVariable* variable = ForEachVariable(context, loop);
    wxString generic = SignatureRules::GenericOfLocalVariable(context.constants, variable);
    if (generic.length() < 3 || generic[0] != wxT('T') || variable->signatureIndex <= 0 ||
        !context.constants->HasConstant(static_cast<unsigned int>(variable->signatureIndex), Constant::TAG_UTF8))
        return;
    wxString values;
    try {
        values = loop->values->GetReturnedSignature(context.constants, context.locals);
    } catch (Exception* e) {
        delete e;
        return;
    }
    if (values.length() < 2 || values[0] != wxT('[') || loop->values->opcode != Opcodes::CHECKCAST)
        return;
    CastToGenericType(context, &loop->values, wxT("[") + generic,
                      wxT("[") + context.constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex)));
}

} // namespace

// Every value returned, thrown, stored in a local, a field or an array
// element, or passed to a method of this class: see the shapes at the top of
// the file.
void ClassAnalysis::AddGenericCasts(ClassFile* classFile, Method* method, PtrList<Instruction>& statements)
{
    LocalVariableIndex index(&method->localVariables);
    Context context = {classFile, &classFile->constants, &method->localVariables, &index,
                       (method->accessFlags & Base::ACC_STATIC) != 0, {}, {}, {}};
    ConstantPool* constants = context.constants;
    AttributeSignature* methodAttribute = AttributeLookup::GetSignature(method->attributes);
    wxString methodSignature;
    if (methodAttribute != nullptr && constants->HasConstant(methodAttribute->signatureIndex, Constant::TAG_UTF8))
        methodSignature = constants->GetConstantUtf8(methodAttribute->signatureIndex);
    AddTypeParameterNames(methodSignature, context.typeVariables);
    AddTypeParameterBounds(methodSignature, context.typeBounds);
    std::set<wxString> hiddenBounds;
    AddFurtherBounds(methodSignature, context.furtherBounds, hiddenBounds);
    if (!context.isStatic) {
        AttributeSignature* classAttribute = AttributeLookup::GetSignature(classFile->attributes);
        if (classAttribute != nullptr && constants->HasConstant(classAttribute->signatureIndex, Constant::TAG_UTF8)) {
            AddTypeParameterNames(constants->GetConstantUtf8(classAttribute->signatureIndex), context.typeVariables);
            AddTypeParameterBounds(constants->GetConstantUtf8(classAttribute->signatureIndex), context.typeBounds);
            AddFurtherBounds(constants->GetConstantUtf8(classAttribute->signatureIndex), context.furtherBounds,
                             hiddenBounds);
        }
        AddEnclosingTypeParameters(classFile, context.typeVariables, context.outerScopes);
    }
    ResolveVariableBounds(context.typeVariables);
    TypeParameters(context, method, methodSignature);
    // One walk gathers the stores and the for-each loops: neither step
    // changes the trees, so a method without a for-each has no value to
    // cast for one.
    std::vector<StoreInstruction*> stores;
    std::set<const LocalVariable*> declared = DeclaredWithoutGenericType(method);
    bool forEachLoops = TypeForEachVariables(context, statements, stores, declared);
    KeepDoubleCapturesRaw(context, statements, TypeLocalsFromStores(context, stores, declared));
    if (forEachLoops)
        CastForEachValues(context, statements);
    wxString descriptor = constants->GetConstantUtf8(method->descriptorIndex);
    wxString returned = methodSignature.empty() ? wxString() : ReturnedType(methodSignature);
    wxString erasedReturn = TypeSignatureUtil::GetReturnedSignature(descriptor);
    for (unsigned int s = 0; s < statements.count; s++) {
        TreeWalk walk(statements.items[s]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            switch (node->opcode) {
            case Opcodes::INVOKEINTERFACE:
                RetypeErasureCasts(context, As<InvokeInstruction>(node));
                CastOnWildcardReceiver(context, As<InvokeInstruction>(node));
                CastVariableArrays(context, As<InvokeInstruction>(node));
                break;
            case Opcodes::INVOKEVIRTUAL:
            case Opcodes::INVOKESPECIAL:
            case Opcodes::INVOKESTATIC:
            case Opcodes::INVOKENEW:
                RetypeErasureCasts(context, As<InvokeInstruction>(node));
                CastOnWildcardReceiver(context, As<InvokeInstruction>(node));
                CastNaturalOrderArguments(context, As<InvokeInstruction>(node));
                CastArguments(context, As<InvokeInstruction>(node));
                CastCapturedConstructorArguments(context, As<InvokeInstruction>(node));
                CastCapturedInheritedArguments(context, As<InvokeInstruction>(node));
                SpreadVarargs(context, As<InvokeInstruction>(node));
                CastVariableArrays(context, As<InvokeInstruction>(node));
                break;
            case Opcodes::ASTORE: {
                StoreInstruction* store = As<StoreInstruction>(node);
                LocalVariable* variable = context.index->Find(static_cast<int>(store->index), store->offset);
                wxString generic = SignatureRules::GenericOfLocalVariable(constants, variable);
                // `T[] a = {...}` of a generic element type would create a
                // generic array: the initialiser takes its "new" and the cast.
                wxString element = TypeSignatureUtil::StripArrayDimensions(generic);
                if (store->valueref != nullptr && store->valueref->opcode == Opcodes::INITARRAY &&
                    generic.StartsWith(wxT("[")) && (element.StartsWith(wxT("T")) || element.find(wxT('<')) != wxString::npos))
                    store->valueref->opcode = Opcodes::NEWINITARRAY;
                AddChainTypeArguments(context, store->valueref, generic);
                CastLiteralBoundArguments(context, store->valueref,
                                          generic.empty() && variable != nullptr && variable->signatureIndex > 0
                                              ? constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex))
                                              : generic);
                if (!generic.empty())
                    CastToGenericType(context, &store->valueref, generic,
                                      constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex)));
                InferredChainCasts::CastChain(classFile, &store->valueref, generic);
                break;
            }
            case Opcodes::PUTFIELD: {
                PutField* put = As<PutField>(node);
                wxString generic = InstanceFieldSignature(context, put->objectref, put->index);
                if (IsThis(context, put->objectref))
                    AddChainTypeArguments(context, put->valueref, generic);
                CastLiteralBoundArguments(context, put->valueref, generic);
                if (!generic.empty())
                    CastToGenericType(context, &put->valueref, generic,
                                      constants->GetConstantUtf8(constants->GetConstantNameAndType(
                                          constants->GetConstantFieldref(put->index)->nameAndTypeIndex)->descriptorIndex));
                InferredChainCasts::CastChain(classFile, &put->valueref, generic);
                break;
            }
            case Opcodes::PUTSTATIC: {
                PutStatic* put = As<PutStatic>(node);
                AddChainTypeArguments(context, put->valueref, FieldSignature(context, put->index));
                CastToGenericType(context, &put->valueref, FieldSignature(context, put->index),
                                  constants->GetConstantUtf8(constants->GetConstantNameAndType(
                                      constants->GetConstantFieldref(put->index)->nameAndTypeIndex)->descriptorIndex));
                InferredChainCasts::CastChain(classFile, &put->valueref, FieldSignature(context, put->index));
                break;
            }
            case Opcodes::VALUERETURN:
                if (!returned.empty())
                    CastOverriddenSuperResult(context, method, &As<ReturnInstruction>(node)->valueref, returned,
                                              erasedReturn);
                AddChainTypeArguments(context, As<ReturnInstruction>(node)->valueref, returned);
                CastLiteralBoundArguments(context, As<ReturnInstruction>(node)->valueref, returned);
                if (!returned.empty())
                    CastToGenericType(context, &As<ReturnInstruction>(node)->valueref, returned, erasedReturn);
                InferredChainCasts::CastChain(classFile, &As<ReturnInstruction>(node)->valueref, returned);
                break;
            case Opcodes::ATHROW:
                CastThrown(context, &As<AThrow>(node)->value, methodSignature);
                break;
            case Opcodes::ASSIGNMENT:
                CastAssignedValue(context, As<AssignmentInstruction>(node));
                break;
            case Opcodes::FOREACH:
                CastForEachArray(context, As<FastForEach>(node));
                break;
            case Opcodes::AASTORE: {
                ArrayStoreInstruction* store = As<ArrayStoreInstruction>(node);
                if (store->arrayref == nullptr)
                    break;
                wxString array = WrittenGenericType(context, store->arrayref);
                // A local given a generic type reports it: the cast's erasure is its bound's.
                wxString erased = Erasure(context, store->arrayref->GetReturnedSignature(constants, context.locals));
                if (array.length() > 1 && array[0] == wxT('[') && erased.length() > 1 && erased[0] == wxT('['))
                    CastToGenericType(context, &store->valueref, array.Mid(1), erased.Mid(1));
                break;
            }
            default:
                break;
            }
            walk.PushChildren(entry);
        }
    }
}
