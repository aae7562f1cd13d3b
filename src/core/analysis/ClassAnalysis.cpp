#include "core/analysis/ClassAnalysis.h"

// The analysis stages are filled in as the analysis is built; until then a
// class goes to the writers as it was read.

void ClassAnalysis::RegisterInnerClasses(InnerClassMap*, ClassFile*) {}
void ClassAnalysis::AnalyzeSwitchMapClass(ClassFile*) {}
void ClassAnalysis::PreAnalyzeMethods(ClassFile*) {}
void ClassAnalysis::AnalyzeClass(ReferenceMap*, InnerClassMap*, ClassFile*) {}
void ClassAnalysis::RenameDuplicateFields(ClassFile*) {}
void ClassAnalysis::RenameDuplicateFieldReferences(ClassFile*) {}
void ClassAnalysis::AnalyzeMethods(ReferenceMap*, InnerClassMap*, ClassFile*) {}
void ClassAnalysis::HideAssertionsDisabledField(ClassFile*) {}
void ClassAnalysis::CollectEnumValues(ClassFile*) {}
