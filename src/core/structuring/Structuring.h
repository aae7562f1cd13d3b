#ifndef ZQ_CORE_STRUCTURING_STRUCTURING_H
#define ZQ_CORE_STRUCTURING_STRUCTURING_H

#include "core/util/List.h"
#include "core/util/NumericToValueMap.h"

class ClassFile;
class FastCodeException;
class Instruction;
class LocalVariables;
class Method;
class ReferenceMap;

// The control-flow structuring: static operations that turn a method's
// flat, offset-ordered statement list into loops, ifs, switches, try and
// synchronized blocks, declarations, breaks, continues and labels. Every
// operation works in place on a statement list; a statement taken out of a
// list moves into a structured statement or is deleted.
//
// The list analysis passes a context of bytecode offsets (-1 for none) to
// every step and narrows it for every body it builds: the continue interval
// (continueLow, continueHigh] of the innermost loop, that loop's closing
// jump (loopEndOffset), the statement before the list's region
// (beforeOffset), the first statement after it (afterOffset), the target of
// a break (breakOffset) and the method's final plain return (returnOffset).
class Structuring {
public:
    // Labelled jump targets, each stored as key and value.
    typedef NumericToValueMap<int, int> LabelMap;

    // --- The driver ------------------------------------------------------
    static void StructureMethod(ReferenceMap* references, ClassFile* classFile, Method* method,
                                PtrList<Instruction>& statements);
    static void ReconstructStatements(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                                      LocalVariables* localVariables);
    static void AnalyzeList(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                            LocalVariables* localVariables, LabelMap* labels, int continueLow, int continueHigh,
                            int loopEndOffset, int beforeOffset, int afterOffset, int breakOffset, int returnOffset);
    static void AnalyzeTryAndSynchronizedBodies(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                                                LocalVariables* localVariables, LabelMap* labels, int continueLow,
                                                int continueHigh, int loopEndOffset, int beforeOffset,
                                                int afterOffset, int breakOffset, int returnOffset);
    // The smallest jump target, among the first `count` statements of the
    // list and the bodies of the loops, switches, try and synchronized
    // blocks among them, that lies at or before `from` or after `to`; -1
    // when there is none.
    static int FindExitOffset(PtrList<Instruction>& list, unsigned int count, int from, int to);
    static void ResetDeclaredFlags(LocalVariables* localVariables);
    // Places a label for every target of the map; throws when one cannot be
    // placed.
    static void AddLabels(PtrList<Instruction>& list, LabelMap* labels);
    // Wraps the innermost statement that encloses every labelled break to
    // `offset` and is left to `offset`; false when there is none.
    static bool AddLabel(PtrList<Instruction>& list, int offset);

    // --- Exception table and try/synchronized blocks ---------------------
    static void AggregateCodeExceptions(Method* method, PtrList<Instruction>& statements,
                                        PtrList<FastCodeException>& output);
    static void BuildTry(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                         LocalVariables* localVariables, FastCodeException* exception, int returnOffset);
    static void BuildSynchronized(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                                  LocalVariables* localVariables, FastCodeException* exception);

    // --- Statement reconstructors, in the order ReconstructStatements runs them
    static void ReconstructEmptySynchronized(LocalVariables* localVariables, PtrList<Instruction>& list);
    static void ReconstructDotClassForNameWithDup(ReferenceMap* references, ClassFile* classFile,
                                                  PtrList<Instruction>& list);
    static void ReconstructDotClassForName(ReferenceMap* references, ClassFile* classFile,
                                           PtrList<Instruction>& list);
    static void InvertBranchesOverGotos(PtrList<Instruction>& list);
    static void AggregateConditionalBranches(PtrList<Instruction>& list);
    static void ReconstructAssertions(ClassFile* classFile, PtrList<Instruction>& list);
    static void ReconstructTernaryOperators(PtrList<Instruction>& list);
    static void ReconstructInitArrays(PtrList<Instruction>& list);
    static void ReconstructCompoundAssignments(PtrList<Instruction>& list);
    static void InlineConstantDupStores(PtrList<Instruction>& list);

    // --- Steps of the list analysis, in the order AnalyzeList runs them --
    static void AnalyzeLoops(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                             LocalVariables* localVariables, LabelMap* labels, int continueLow, int continueHigh,
                             int beforeOffset, int afterOffset, int returnOffset);
    static void AnalyzeSwitches(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                                LocalVariables* localVariables, LabelMap* labels, int continueLow, int continueHigh,
                                int loopEndOffset, int afterOffset, int returnOffset);
    static void ReconstructBooleanReturns(PtrList<Instruction>& list);
    static void AnalyzeIfs(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                           LocalVariables* localVariables, LabelMap* labels, int continueLow, int continueHigh,
                           int loopEndOffset, int afterOffset, int breakOffset, int returnOffset);
    static void RemoveGotosToNext(PtrList<Instruction>& list);
    static void AddDeclarations(PtrList<Instruction>& list, LocalVariables* localVariables, int beforeOffset);
    static void RemoveForwardGotosAtEnd(PtrList<Instruction>& list, int afterOffset);
    static void ReplaceJumps(Method* method, PtrList<Instruction>& list, LabelMap* labels, int continueLow,
                             int continueHigh, int loopEndOffset, int afterOffset, int breakOffset,
                             int returnOffset);
    static void InlineSingleUseDupStores(PtrList<Instruction>& list);
    static void RemoveFinalReturn(PtrList<Instruction>& list, unsigned int index);

    // --- Conditions shared by the steps ----------------------------------
    // Negates a condition in place.
    static void InvertCondition(Instruction* condition);
    // Index of the last statement of the compound condition that starts at
    // `start`.
    static int FindConditionEnd(PtrList<Instruction>& list, int start);

    // --- Region order of the exception-table aggregation -----------------
    // qsort order over pointers to FastCodeException pointers: start
    // ascending, then highest handler descending, then end descending.
    static int CompareFastCodeExceptions(const void* a, const void* b);
    // Mac flavour only (defined in src/core/extra): the same order under a
    // second name, and the wrapping of the conditional jumps into the
    // continue interval (low, high] as if-continue statements, unless the
    // jump is followed on the next line or by a return.
    static int CompareFastCodeExceptionRegions(const void* a, const void* b);
    static void WrapContinueJumps(PtrList<Instruction>& list, int low, int high);

    // --- Steps of the condition aggregation ------------------------------

    // --- Steps of ifs, jumps and declarations ----------------------------

    // --- Steps of the statement reconstructors ---------------------------

    // --- Steps of the loops and for builders -----------------------------

    // --- Steps of the switches -------------------------------------------

    // --- Steps of the exception-table aggregation ------------------------

    // --- Steps of the finally removal and try builders -------------------

    // --- End of the step sections ----------------------------------------
};

#endif
