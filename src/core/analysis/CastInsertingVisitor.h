#ifndef ZQ_CORE_ANALYSIS_CASTINSERTINGVISITOR_H
#define ZQ_CORE_ANALYSIS_CASTINSERTINGVISITOR_H

#include <vector>

#include <wx/string.h>

class ConstantPool;
class Instruction;
class LocalVariable;
class LocalVariableIndex;
class LocalVariables;

// Gives a cast to the loads of a local variable that the inference could
// only type java/lang/Object, wherever the load stands where a more specific
// type is required: a receiver, an argument, a stored, returned or thrown
// value. Walks one tree and changes it in place.
class CastInsertingVisitor {
public:
    ConstantPool* pool;
    LocalVariables* localVariables;
    // The entry whose loads get casts.
    LocalVariable* variable;
    // When set, used in place of `variable`: the entries (sorted by address)
    // whose loads get casts, so that one walk serves them all.
    const std::vector<LocalVariable*>* variables;
    // When set, finds entries in place of `localVariables` (same answers).
    const LocalVariableIndex* index;
    // The method's return type (a descriptor): a returned load is cast to it;
    // empty for none.
    wxString returnedSignature;

    CastInsertingVisitor(ConstantPool* pool, LocalVariables* localVariables, LocalVariable* variable)
        : pool(pool), localVariables(localVariables), variable(variable), variables(nullptr), index(nullptr)
    {
    }

    void Visit(Instruction* node);
    // The node is an aload of the variable (of one of the variables).
    bool IsLoadOfVariable(Instruction* node) const;
    // A new ConvertInstruction (primitive) or CheckCast wrapping the load.
    Instruction* CreateCast(const wxString& signature, Instruction* load);

private:
    LocalVariable* FindEntry(int slot, int pc) const;
    // The cast a load stored, passed or returned where `signature` is
    // expected needs: a new cast, or the load itself when none is needed.
    Instruction* CastTo(const wxString& signature, Instruction* load);
    void CastArguments(Instruction* invoke);
};

#endif
