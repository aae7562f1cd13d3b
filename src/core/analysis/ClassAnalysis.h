#ifndef ZQ_CORE_ANALYSIS_CLASSANALYSIS_H
#define ZQ_CORE_ANALYSIS_CLASSANALYSIS_H

#include "core/util/List.h"
#include "core/util/StringToValueMap.h"

class ClassFile;
class Instruction;
class Method;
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

    // Synthetic accessors: each recogniser registers an accessor in the
    // class's map and returns true when the method's statements have its
    // shape over the method's own parameters in order.
    static bool RecognizeGetStaticAccessor(ClassFile* classFile, Method* method);
    static bool RecognizePutStaticAccessor(ClassFile* classFile, Method* method);
    static bool RecognizeGetFieldAccessor(ClassFile* classFile, Method* method);
    static bool RecognizePutFieldAccessor(ClassFile* classFile, Method* method);
    static bool RecognizeInvokeMethodAccessor(ClassFile* classFile, Method* method);

    // Field values and constructor clean-up, after the second pass.
    static void ReconstructStaticFieldValues(ClassFile* classFile);
    static void ReconstructInstanceFieldValues(ClassFile* classFile);
    static void CleanUpConstructor(ClassFile* classFile, Method* method);
    static void NormalizeReturnLineNumbers(PtrList<Instruction>& statements, unsigned short nextLine);
    static void RemoveTrailingReturn(Method* method);
};

#endif
