#ifndef ZQ_CORE_ANALYSIS_LOCALVARIABLEINFERENCE_H
#define ZQ_CORE_ANALYSIS_LOCALVARIABLEINFERENCE_H

#include "core/util/List.h"

class ClassFile;
class Instruction;
class Method;
class VariableNameGenerator;

// Completes a method's local variables: slot ranges, types and names.
class LocalVariableInference {
public:
    // statements and allInstructions are null for a method without code.
    static void AnalyzeLocalVariables(ClassFile* classFile, Method* method, VariableNameGenerator* generator,
                                      PtrList<Instruction>* statements, List<Instruction*>* allInstructions);
};

#endif
