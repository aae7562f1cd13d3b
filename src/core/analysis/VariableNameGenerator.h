#ifndef ZQ_CORE_ANALYSIS_VARIABLENAMEGENERATOR_H
#define ZQ_CORE_ANALYSIS_VARIABLENAMEGENERATOR_H

#include <wx/string.h>

#include "core/util/StringToValueMap.h"

class ClassFile;

// Makes the names of parameters and local variables that carry none: names
// that say what the variable holds (paramInt, arrayOfByte, str, i), unique
// among the names handed out for the current method.
class VariableNameGenerator {
public:
    virtual ~VariableNameGenerator() {}
    // Forgets the names handed out so far (one method ends, the next begins).
    virtual void ClearLocalVariableNames() = 0;
    // The name of a parameter of that signature; onlyOnce: no other
    // parameter has the same signature. anonymousDepth: the number of nested
    // anonymous classes around the method.
    virtual wxString GenerateParameterName(const wxString& signature, bool onlyOnce, int anonymousDepth) = 0;
    // The name of a local variable of that signature.
    virtual wxString GenerateLocalVariableName(const wxString& signature, bool onlyOnce) = 0;
    // Counts a name the method already uses (from its LocalVariableTable) as
    // taken, so that no generated name repeats it.
    virtual void ReserveLocalVariableName(const wxString& name) = 0;
};

// The generator the analysis uses: one per class; a generated name is never
// the name of one of the class's fields.
class DefaultVariableNameGenerator : public VariableNameGenerator {
public:
    explicit DefaultVariableNameGenerator(ClassFile* classFile);
    DefaultVariableNameGenerator(const DefaultVariableNameGenerator&) = delete;
    DefaultVariableNameGenerator& operator=(const DefaultVariableNameGenerator&) = delete;
    ~DefaultVariableNameGenerator() override {}

    void ClearLocalVariableNames() override;
    wxString GenerateParameterName(const wxString& signature, bool onlyOnce, int anonymousDepth) override;
    wxString GenerateLocalVariableName(const wxString& signature, bool onlyOnce) override;
    void ReserveLocalVariableName(const wxString& name) override;

    // The word a signature stands for in a name: "Int", "Array", the simple
    // class name, a type variable's name; "?" for anything else.
    static wxString TypeWord(const wxString& signature);
    // The number of leading characters of an array signature that make its
    // dimensions ("[L[I;" counts 3); 0 for a signature that is no array.
    static unsigned int ArrayPrefixLength(const wxString& signature);

private:
    bool IsTaken(const wxString& name) const;
    // base when onlyOnce and free, else base + the first free number.
    wxString UniqueName(const wxString& base, bool onlyOnce);

    StringToValueMap<unsigned char> fieldNames;
    StringToValueMap<unsigned char> localNames;
    // Per numbered base, the next number worth trying: the names only grow
    // within a method, so every number below it is still taken, and a method
    // with thousands of str locals does not retry str1, str2, ... each time.
    StringToValueMap<unsigned int> nextNumbers;
};

#endif
