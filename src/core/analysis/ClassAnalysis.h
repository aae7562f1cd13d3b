#ifndef ZQ_CORE_ANALYSIS_CLASSANALYSIS_H
#define ZQ_CORE_ANALYSIS_CLASSANALYSIS_H

#include "core/util/List.h"
#include "core/util/StringToValueMap.h"

class ClassFile;
class ConstantPool;
class Instruction;
class ReferenceMap;

// Per-class driver of the analysis: the stages that the request driver runs,
// in its fixed order, on the requested class and its inner classes.
class ClassAnalysis {
public:
    typedef StringToValueMap<ClassFile*> InnerClassMap;

    static void RegisterInnerClasses(InnerClassMap* innerClasses, ClassFile* classFile);
    static void AnalyzeSwitchMapClass(ClassFile* classFile);
    static void PreAnalyzeMethods(ClassFile* classFile);
    static void AnalyzeClass(ReferenceMap* references, InnerClassMap* innerClasses, ClassFile* classFile);
    static void RenameDuplicateFields(ClassFile* classFile);
    static void RenameDuplicateFieldReferences(ClassFile* classFile);
    static void AnalyzeMethods(ReferenceMap* references, InnerClassMap* innerClasses, ClassFile* classFile);
    static void HideAssertionsDisabledField(ClassFile* classFile);
    static void CollectEnumValues(ClassFile* classFile);

    // Fills the cache of parameter and returned descriptors of every
    // Methodref and InterfaceMethodref of the class's pool, from the last
    // index down to 1.
    static void CacheMethodReferenceSignatures(ClassFile* classFile);

    // Casts an int constant passed to a byte, char or short parameter to
    // that type, and drops the inner cast of a cast of a cast.
    static void AddCastsToConstantArguments(ConstantPool* constants, Instruction* node);
    static void AddCastsToConstantArgumentsInList(ConstantPool* constants, PtrList<Instruction>& list);
    // Makes the small int constant searched by String.indexOf and
    // lastIndexOf a char constant.
    static void RetypeIndexOfCharArguments(ConstantPool* constants, Instruction* node);
};

#endif
