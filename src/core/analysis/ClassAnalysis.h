#ifndef ZQ_CORE_ANALYSIS_CLASSANALYSIS_H
#define ZQ_CORE_ANALYSIS_CLASSANALYSIS_H

#include "core/util/List.h"
#include "core/util/StringToValueMap.h"

class ClassFile;
class ConstantPool;
class Instruction;
class LocalVariables;
class Method;
class ReferenceMap;

// Per-class driver of the analysis: the stages that the request driver runs,
// in its fixed order, on the requested class and its inner classes, and the
// passes they run on each method. All work is done in place on the class
// model; members the source must not show are marked synthetic.
class ClassAnalysis {
public:
    typedef StringToValueMap<ClassFile*> InnerClassMap;

    // --- Stages, in the order the request driver runs them ---------------
    static void RegisterInnerClasses(InnerClassMap* innerClasses, ClassFile* classFile);
    static void AnalyzeSwitchMapClass(ClassFile* classFile);
    static void PreAnalyzeMethods(ClassFile* classFile);
    static void AnalyzeClass(ReferenceMap* references, InnerClassMap* innerClasses, ClassFile* classFile);
    static void RenameDuplicateFields(ClassFile* classFile);
    static void RenameDuplicateFieldReferences(ClassFile* classFile);
    // The same with the request's classes as CollectRequestClasses gives them
    // for this class: every class of one tree shares them, so that a class
    // with thousands of member classes collects them once, not once each.
    static void RenameDuplicateFieldReferences(ClassFile* classFile, const InnerClassMap& requestClasses);
    // The classes of the request, by internal name: the top-level class of
    // the class's nest and every inner class below it (of two of one name,
    // the first met depth first). `classes` starts empty.
    static void CollectRequestClasses(ClassFile* classFile, InnerClassMap& classes);
    static void CollectEnumValues(ClassFile* classFile);

    // Fills the cache of parameter and returned descriptors of every
    // Methodref and InterfaceMethodref of the class's pool, from the last
    // index down to 1.
    static void CacheMethodReferenceSignatures(ClassFile* classFile);

    // --- Recognisers of the pre-analysis ---------------------------------
    static bool IsAccessorMethodName(ClassFile* classFile, Method* method);
    static bool IsSwitchTableMethod(ClassFile* classFile, Method* method);
    static void ReadSwitchTableMethod(ClassFile* classFile, Method* method);
    static unsigned int FindOuterThisFieldref(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                                              unsigned int current);
    static void HideOuterThisField(ClassFile* classFile, unsigned int fieldrefIndex);

    // Synthetic accessors: each recogniser registers an accessor in the
    // class's map and returns true when the method's statements have its
    // shape over the method's own parameters in order.
    static bool RecognizeGetStaticAccessor(ClassFile* classFile, Method* method);
    static bool RecognizePutStaticAccessor(ClassFile* classFile, Method* method);
    static bool RecognizeGetFieldAccessor(ClassFile* classFile, Method* method);
    static bool RecognizePutFieldAccessor(ClassFile* classFile, Method* method);
    static bool RecognizeInvokeMethodAccessor(ClassFile* classFile, Method* method);
    static bool RecognizeFieldOperationAccessor(ClassFile* classFile, Method* method);

    // --- Field values and constructor clean-up, after the second pass -----
    static void ReconstructStaticFieldValues(ClassFile* classFile);
    static void ReconstructInstanceFieldValues(ClassFile* classFile);
    static void CleanUpConstructor(ClassFile* classFile, Method* method);
    static void NormalizeReturnLineNumbers(PtrList<Instruction>& statements, unsigned short nextLine);
    static void RemoveTrailingReturn(Method* method);

    // --- Per-method rewrite passes, in the order AnalyzeMethods runs them -
    static void ReconstructInvokeNewExpressions(ClassFile* classFile, Method* method, PtrList<Instruction>& statements);
    static void ReconstructInvokeNewStatements(ClassFile* classFile, Method* method, PtrList<Instruction>& statements);
    static void ReconstructQualifiedCreations(ClassFile* classFile, PtrList<Instruction>& statements);
    // Throws when the method creates a named local class (Outer$1Box) whose
    // constructor the text, which shows such a class as a body at its
    // creation, would lose.
    static void DeclareLocalClasses(ClassFile* classFile, Method* method, PtrList<Instruction>& statements);
    static void CheckLocalClassCreations(ClassFile* classFile, Method* method, PtrList<Instruction>& statements);
    static void ReconstructPreIncrements(PtrList<Instruction>& statements);
    static void ReconstructPostIncrements(PtrList<Instruction>& statements);
    static void ReconstructDotClassCachedFirst(ReferenceMap* references, ClassFile* classFile,
                                               PtrList<Instruction>& statements);
    static void ReconstructDotClassCallFirst(ReferenceMap* references, ClassFile* classFile,
                                             PtrList<Instruction>& statements);
    static void RemovePopsOfLoads(PtrList<Instruction>& statements);
    // Reads the compare opcode at each comparison's offset in the method's
    // code, which decides how a float or double comparison treats NaN.
    static void ReplaceComparisonResultTests(Method* method, PtrList<Instruction>& statements);
    // Makes the small int constant searched by String.indexOf and
    // lastIndexOf a char constant.
    static void RetypeIndexOfCharArguments(ConstantPool* constants, Instruction* node);
    static void RemoveDupStoreOfThis(PtrList<Instruction>& statements);
    static void ReconstructAssignmentExpressions(PtrList<Instruction>& statements);
    // Casts an int constant passed to a byte, char or short parameter to
    // that type, and drops the inner cast of a cast of a cast.
    static void AddCastsToConstantArguments(ConstantPool* constants, Instruction* node);
    static void AddCastsToConstantArgumentsInList(ConstantPool* constants, PtrList<Instruction>& list);
    // Casts the arguments of each call whose written types could let the
    // recompiled call resolve to another overload to the parameter types of
    // the method the call names, and the values of a conditional expression
    // whose types differ to the type where the expression is used. Runs on
    // the structured statements.
    static void AddOverloadCasts(ClassFile* classFile, Method* method, PtrList<Instruction>& statements);
    // Casts values of an erased type to the generic type of where they go
    // (a returned type variable, a local of the LocalVariableTypeTable, a
    // generic array) when the text could not assign them otherwise. Runs
    // after AddOverloadCasts.
    static void AddGenericCasts(ClassFile* classFile, Method* method, PtrList<Instruction>& statements);
    // Types the 0 and 1 constants that stand for booleans in the structured
    // statements (values of nested conditional expressions), and writes a
    // conditional expression of true and false as its test.
    static void RetypeBooleanValues(ClassFile* classFile, Method* method, PtrList<Instruction>& statements);
    static void DeclareRemainingDupStores(ConstantPool* constants, LocalVariables* localVariables,
                                          unsigned int codeLength, PtrList<Instruction>& statements);

    // --- Steps of object creation, increments and assignments ------------
    // Names the captured-variable fields of the inner class that the new
    // node creates after the locals passed for them, and marks those final.
    static void NameCapturedLocalVariables(ClassFile* classFile, Method* method, Instruction* invokeNew);
    // javac's post-increment of a byte, short or char local, which loads the
    // local twice instead of duplicating it; reads the method's bytecode.
    static void ReconstructNarrowPostIncrements(Method* method, PtrList<Instruction>& statements);
    // The value a store statement stores; null for any other node.
    static Instruction* GetStoredValue(Instruction* store);
    // Whether the read names exactly the store's target: the same slot or
    // field, and for a field or an array element the same object, array and
    // index under the exact comparison.
    static bool IsReadOfStoreTarget(Instruction* read, Instruction* store);
    // `store = value` or `store op= operand` from a store and the DupStore
    // of its value; the value (or the operand) is moved out of the DupStore.
    static Instruction* CreateAssignment(Instruction* store, class DupStore* dupStore);
    // A new read of the store's target, or null when none can be made.
    static Instruction* CreateLoadOfStoreTarget(Instruction* store);

    // --- Steps of string concatenation -----------------------------------
    // The local variables type the operands (null: only what the pool tells).
    static void ReconstructStringConcatenation(ConstantPool* constants, LocalVariables* localVariables,
                                               Instruction* node);
    static void ReconstructStringConcatenationInList(ConstantPool* constants, LocalVariables* localVariables,
                                                     PtrList<Instruction>& list);

    // --- End of the step sections ----------------------------------------
};

#endif
