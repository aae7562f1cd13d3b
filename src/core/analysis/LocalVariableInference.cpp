#include "core/analysis/LocalVariableInference.h"

void LocalVariableInference::AnalyzeLocalVariables(ClassFile*, Method*, VariableNameGenerator*,
                                                   PtrList<Instruction>*, List<Instruction*>*)
{
}
