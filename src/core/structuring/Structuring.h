#ifndef ZQ_CORE_STRUCTURING_STRUCTURING_H
#define ZQ_CORE_STRUCTURING_STRUCTURING_H

#include "core/instruction/Comparison.h"
#include "core/structuring/ListContext.h"
#include "core/util/List.h"
#include "core/util/NumericToValueMap.h"

class ClassFile;
class ComplexConditionalBranchInstruction;
class FastCodeException;
class FastTry;
class Instruction;
class LocalVariables;
class LocalVariable;
class Method;
class ReferenceMap;
namespace JumpIndex {
class Jumps;
}

// The control-flow structuring: static operations that turn a method's
// flat, offset-ordered statement list into loops, ifs, switches, try and
// synchronized blocks, declarations, breaks, continues and labels. Every
// operation works in place on a statement list; a statement taken out of a
// list moves into a structured statement or is deleted.
//
// The list analysis passes every step where its list sits (a ListContext)
// and narrows it for every body it builds, with the method's state that all
// lists share (a MethodState).
class Structuring {
public:
    // Labelled jump targets, each stored as key and value.
    typedef NumericToValueMap<int, int> LabelMap;

    // The method under analysis and what the steps of its list analysis
    // share, whichever list they work on.
    struct MethodState {
        ClassFile* classFile;
        Method* method;
        LocalVariables* localVariables;
        LabelMap* labels;
    };

    // --- The driver ------------------------------------------------------
    static void StructureMethod(ReferenceMap* references, ClassFile* classFile, Method* method,
                                PtrList<Instruction>& statements);
    static void ReconstructStatements(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                                      LocalVariables* localVariables);
    static void AnalyzeList(const MethodState& state, PtrList<Instruction>& list, const ListContext& where);
    static void AnalyzeTryAndSynchronizedBodies(const MethodState& state, PtrList<Instruction>& list,
                                                const ListContext& where);
    // The smallest jump target, among the first `count` statements of the
    // list and the bodies of the loops, switches, try and synchronized
    // blocks among them, that lies at or before `from` or after `to`; -1
    // when there is none.
    static int FindExitOffset(PtrList<Instruction>& list, unsigned int count, int from, int to);
    // The exit of a loop whose last instruction is at `end` and whose next
    // statement (or region end) is at `next`: the smallest target of a jump
    // in the body that lands where the loop ends normally, in (end, next] or
    // at the end of a goto chain that starts at `next`. When no jump lands
    // there, the smallest target that stays in the loop's own list, in
    // (next, listEnd] (a loop ending a then-block leaves past the else);
    // -1 when none does.
    static int FindLoopExit(Method* method, PtrList<Instruction>& body, int end, int next, int listEnd = -1);
    static void ResetDeclaredFlags(LocalVariables* localVariables);
    // Places a label for every target of the map; throws when one cannot be
    // placed. The method's bytecode, when given, shows which instructions
    // before a statement's first node still start it (a labelled block ends
    // right before that statement).
    static void AddLabels(PtrList<Instruction>& list, LabelMap* labels, Method* method = nullptr);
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
    static void ReconstructAssertFalseIfs(ClassFile* classFile, PtrList<Instruction>& list);
    static void ReconstructTernaryOperators(PtrList<Instruction>& list);
    static void ReconstructInitArrays(ClassFile* classFile, PtrList<Instruction>& list, bool adjacentUserOnly = false);
    static void ReconstructCompoundAssignments(PtrList<Instruction>& list);
    static void InlineConstantDupStores(PtrList<Instruction>& list);

    // --- Steps of the list analysis, in the order AnalyzeList runs them --
    static void AnalyzeLoops(const MethodState& state, PtrList<Instruction>& list, const ListContext& where);
    static void AnalyzeSwitches(const MethodState& state, PtrList<Instruction>& list, const ListContext& where);
    static void ReconstructBooleanReturns(PtrList<Instruction>& list);
    static void AnalyzeIfs(const MethodState& state, PtrList<Instruction>& list, const ListContext& where);
    static void RemoveGotosToNext(PtrList<Instruction>& list);
    static void AddDeclarations(PtrList<Instruction>& list, LocalVariables* localVariables, int beforeOffset);
    static void RemoveForwardGotosAtEnd(PtrList<Instruction>& list, int afterOffset);
    static void ReplaceJumps(Method* method, PtrList<Instruction>& list, LabelMap* labels, const ListContext& where);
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
    // Members only the Mac flavour defines, declared beside their definitions.
    #include "core/extra/StructuringExtras.inc"

    // --- Steps of the condition aggregation ------------------------------
    // The operator of a joined condition and its members' comparison codes,
    // negated when `invert` is set.
    static void SetLogicalOperators(ComplexConditionalBranchInstruction* condition, Instruction* last, bool invert);

    // --- Steps of ifs, jumps and declarations ----------------------------
    // Moves the statements from `from` up to the first one before `to`
    // whose offset is at least `offset` to the end of `destination`;
    // answers the list's new count.
    static unsigned int MoveStatementsBefore(PtrList<Instruction>& list, PtrList<Instruction>& destination,
                                             unsigned int from, unsigned int to, int offset);
    // Whether the bytecode at `from`, followed through at most nine gotos,
    // reaches `to`.
    static bool IsGotoChainTo(Method* method, int from, int to);
    // AddDeclarations that also writes an array initialiser stored into a
    // variable of the array's own type without "new".
    static void AddDeclarations(ClassFile* classFile, PtrList<Instruction>& list, LocalVariables* localVariables,
                                int beforeOffset);

    // --- Steps of the statement reconstructors ---------------------------
    // Starts a method's budget of the default elements that initialisers
    // fill in (the structuring calls it once per method).
    static void ResetInitArrayFillers();
    // An int constant typed boolean.
    static bool IsBooleanConstant(Instruction* node);

    // --- Steps of the loops and for builders -----------------------------
    // Redirects a back jump that lands on the test of a loop whose body lies
    // before that test; true when a goto was inserted before the jump.
    static bool NormalizeBackJump(PtrList<Instruction>& list, int beforeOffset, unsigned int index,
                                  Instruction* jump);
    // The kind of loop (0, 2 to 7) that the candidates around it make.
    static int ClassifyLoop(Instruction* init, Instruction* test, Instruction* other, Instruction* inc);
    static bool IsSameVariable(Instruction* a, Instruction* b);

    // --- Steps of the switches -------------------------------------------
    // qsort order over pointers to FastSwitchPair pointers: offset
    // ascending, a case before the default at one offset, then key.
    static int ComparePairs(const void* a, const void* b);

    // --- Steps of the finally removal and try builders -------------------
    // Removes the monitorexits of the lock slot among the first `count`
    // statements and in the try and synchronized bodies among them.
    static void RemoveMonitorExits(PtrList<Instruction>& list, unsigned int count, unsigned int slot);

    // --- End of the step sections ----------------------------------------
};

#endif
