#ifndef ZQ_CORE_STRUCTURING_DECLARATIONSCOPES_H
#define ZQ_CORE_STRUCTURING_DECLARATIONSCOPES_H

#include "core/instruction/Instruction.h"
#include "core/util/List.h"

class ClassFile;
class LocalVariables;
class LocalVariable;

// After every list of the method has its declarations: a local that is used
// outside the scope of its declaration (declared in a try and read after the
// catch, declared in a catch, declared nowhere) or declared twice where one
// declaration sees the other is declared once instead, at the innermost
// statement list that holds every use, before the first of them; with its
// value where that first statement is a plain store of it. A variable that
// would meet a field or another local of its name there is left as it is.
void FitDeclarationScopes(ClassFile* classFile, PtrList<Instruction>& statements, LocalVariables* localVariables);

// Gives a local a name of its own (name2, name3...) that no local and no
// field of the class or its outer classes has.
void GiveOwnName(ClassFile* classFile, LocalVariables* localVariables, LocalVariable* entry);

#endif
