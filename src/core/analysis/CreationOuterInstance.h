#ifndef ZQ_CORE_ANALYSIS_CREATIONOUTERINSTANCE_H
#define ZQ_CORE_ANALYSIS_CREATIONOUTERINSTANCE_H

#include <wx/arrstr.h>
#include <wx/string.h>

#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/Base.h"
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

#endif
