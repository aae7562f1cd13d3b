#ifndef ZQ_CORE_ANALYSIS_CREATIONOUTERINSTANCE_H
#define ZQ_CORE_ANALYSIS_CREATIONOUTERINSTANCE_H

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "core/analysis/ListedNesting.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/Attribute.h"
#include "core/classfile/Base.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/util/List.h"

// Whether the creation of an anonymous class of `enclosing` (internal name)
// passes the creating instance first, as the class's outer instance: the
// creating method is an instance one, the constructor's first parameter has
// the enclosing class's type, and the creation loads `this` there. An
// anonymous class created in the arguments of a constructor's this(...) or
// super(...) has none (javac and ecj compile it as in a static context, as
// there is no instance yet): its constructor starts with the super
// arguments, and `this` is not loaded before the call.
inline bool CreationPassesOuterInstance(unsigned int methodAccessFlags, const wxString& enclosing,
                                        const wxString& constructorDescriptor, const PtrList<Instruction>& args)
{
    if ((methodAccessFlags & Base::ACC_STATIC) != 0 || args.count == 0)
        return false;
    Instruction* first = args.items[0];
    if (first == nullptr || first->opcode != Opcodes::ALOAD || As<LoadInstruction>(first)->index != 0)
        return false;
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, constructorDescriptor);
    return parameters.GetCount() > 0 && parameters[0] == wxT("L") + enclosing + wxT(";");
}

// A member class outside the request, as an InnerClasses attribute of the
// class or of a class around it lists it (each class lists every nested
// class it refers to, with its source name and flags).
struct ListedMemberClass {
    wxString outer;  // the enclosing class's internal name
    wxString simple; // the member's own name
    unsigned short accessFlags = 0;
};

// The entry of the nested class `name` in the InnerClasses attribute of the
// class or of the nearest class around it that lists it, over at most
// `chain` classes; `lister` is then the class whose attribute holds it.
inline InnerClass* FindListedEntry(ClassFile* classFile, const wxString& name, unsigned int chain,
                                   ClassFile*& lister)
{
    for (unsigned int depth = 0; classFile != nullptr && depth < chain; depth++) {
        if (InnerClass* entry = ListedNesting::OwnEntry(classFile, name)) {
            lister = classFile;
            return entry;
        }
        classFile = classFile->outerClass;
    }
    return nullptr;
}

// Whether the attribute lists the class as a member of another class (not a
// local or anonymous one, listed without an enclosing class).
inline bool FindListedMemberClass(ClassFile* classFile, const wxString& name, ListedMemberClass& found)
{
    ClassFile* lister = nullptr;
    InnerClass* entry = FindListedEntry(classFile, name, DepthLimit::MAX_TREE_DEPTH + 1, lister);
    if (entry == nullptr)
        return false;
    const ConstantPool& pool = lister->constants;
    if (entry->outerClassIndex == 0 || !pool.HasConstant(entry->outerClassIndex, Constant::TAG_CLASS) ||
        entry->innerNameIndex == 0 || !pool.HasConstant(entry->innerNameIndex, Constant::TAG_UTF8))
        return false;
    found.outer = pool.GetConstantClassName(entry->outerClassIndex);
    found.simple = pool.GetConstantUtf8(entry->innerNameIndex);
    found.accessFlags = entry->innerAccessFlags;
    return !found.simple.empty();
}

// The enclosing class of a non-static member class outside the request as
// the InnerClasses attribute lists it: empty when it is static, not a member
// class or not listed.
inline wxString ListedOuterOfInnerClass(ClassFile* classFile, const wxString& name)
{
    ListedMemberClass found;
    if (!FindListedMemberClass(classFile, name, found) || (found.accessFlags & Base::ACC_STATIC) != 0)
        return wxString();
    return found.outer;
}

// For an anonymous class whose super class is an inner member class (of
// the request, or listed by the anonymous class's InnerClasses attribute):
// the parameter of its constructor that the super call hands on as that
// class's outer instance, with the outer class, the member's own name and
// its flags in `super`; -1 for any other class or shape.
inline int AnonymousSuperOuterParameter(ClassFile* anonymous, Method* constructor, ListedMemberClass& super)
{
    const std::vector<int>& passed = constructor->superArgumentParameters;
    if (constructor->superConstructorParameterCount < 1 || passed.empty() || passed[0] < 0)
        return -1;
    ClassFile* declared = anonymous->FindInRequest(anonymous->superClassName);
    if (declared != nullptr) {
        if (declared->outerClass == nullptr || (declared->accessFlags & Base::ACC_STATIC) != 0 ||
            declared->IsAnonymous() || !declared->displaySuperType.empty() ||
            declared->localDeclarationBefore != nullptr)
            return -1;
        super.outer = declared->outerClass->thisClassName;
        super.simple = declared->GetSimpleClassName();
        super.accessFlags = declared->accessFlags;
    } else if (!FindListedMemberClass(anonymous, anonymous->superClassName, super) ||
               (super.accessFlags & Base::ACC_STATIC) != 0) {
        return -1;
    }
    if (super.simple.empty() || (super.simple[0] >= wxT('0') && super.simple[0] <= wxT('9')))
        return -1;
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters,
                                              anonymous->constants.GetConstantUtf8(constructor->descriptorIndex));
    size_t at = static_cast<size_t>(passed[0]);
    if (at >= parameters.GetCount() || parameters[at] != wxT("L") + super.outer + wxT(";"))
        return -1;
    return passed[0];
}

#endif
