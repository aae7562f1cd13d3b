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
    // The jumps of one list by target, so that the loop builders find the
    // jumps into a range without scanning the list.
    struct LoopTargets;
    // What every loop builder needs besides the list: the method, its local
    // variables, the label map, the offsets of the list's context and the
    // list's jumps by target (built on demand when null).
    struct LoopContext {
        ClassFile* classFile;
        Method* method;
        LocalVariables* localVariables;
        LabelMap* labels;
        int continueLow;
        int continueHigh;
        int beforeOffset;
        int afterOffset;
        int returnOffset;
        LoopTargets* targets;
    };
    // Redirects a back jump that lands on the test of a loop whose body lies
    // before that test; true when a goto was inserted before the jump.
    static bool NormalizeBackJump(PtrList<Instruction>& list, int beforeOffset, unsigned int index,
                                  Instruction* jump);
    // The builders answer the index of the loop they made (the walk goes on
    // before it), or -1 when their pattern does not apply.
    static int BuildLoopClosedByBranch(const LoopContext& context, PtrList<Instruction>& list, unsigned int index);
    static int BuildLoopClosedByGoto(const LoopContext& context, PtrList<Instruction>& list, unsigned int index,
                                     int loopStart, int loopEnd);
    static int BuildLoopWithTopExit(const LoopContext& context, PtrList<Instruction>& list, unsigned int index);
    static int BuildLoopFromBranchAndGoto(const LoopContext& context, PtrList<Instruction>& list,
                                          unsigned int index);
    // The kind of loop (0, 2 to 7) that the candidates around it make.
    static int ClassifyLoop(Instruction* init, Instruction* test, Instruction* other, Instruction* inc);
    static bool IsSameVariable(Instruction* a, Instruction* b);
    // The for builders: the init stays at `initIndex` and is replaced there
    // by the FOR or FOREACH; test, inc and body are handed over.
    static unsigned int BuildForWithoutIncrement(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                                                 unsigned int initIndex, Instruction* test,
                                                 PtrList<Instruction>& body, int exitOffset);
    static unsigned int BuildForWithIncrement(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                                              unsigned int initIndex, Instruction* test, Instruction* inc,
                                              PtrList<Instruction>& body, int exitOffset);
    static bool MatchIterableForEach(ClassFile* classFile, Method* method, Instruction* init, Instruction* test,
                                     PtrList<Instruction>& body);
    static int MatchArrayForEach(ClassFile* classFile, PtrList<Instruction>& list, unsigned int initIndex,
                                 Instruction* test, Instruction* inc, PtrList<Instruction>& body);
    static bool MatchArrayForEachAssignedCopy(Instruction* lengthStore, Instruction* init, Instruction* test,
                                              Instruction* inc, Instruction* first);
    static bool MatchArrayForEachStoredCopy(Instruction* copyStore, Instruction* lengthStore, Instruction* init,
                                            Instruction* test, Instruction* inc, Instruction* first);
    static bool MatchArrayForEachIndexFirst(Instruction* copyStore, Instruction* indexStore, Instruction* init,
                                            Instruction* test, Instruction* inc, Instruction* first);
    static Instruction* MakeForEachVariable(Instruction* store);

    // --- Steps of the switches -------------------------------------------

    // --- Steps of the exception-table aggregation ------------------------

    // --- Steps of the finally removal and try builders -------------------

    // --- End of the step sections ----------------------------------------
};

#endif
