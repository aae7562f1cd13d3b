#ifndef ZQ_CORE_INSTRUCTION_INSTRUCTIONBUILDER_H
#define ZQ_CORE_INSTRUCTION_INSTRUCTIONBUILDER_H

#include <wx/string.h>

#include "core/util/Array.h"
#include "core/instruction/DepthLimit.h"
#include "core/util/List.h"

class ClassFile;
class CodeException;
class Instruction;
class Method;

// The operand stack of the builder: the nodes of the values the simulated
// JVM stack holds (not owned), each with the depth of its tree.
//
// The depth of a node is one more than the deepest of the operands it was
// built from; a use of a duplicated value counts one level deeper than the
// value it stands for, since later passes put the value, or an assignment of
// it, in its place. The copies of an array that an initialiser fills element
// by element are the exception: later passes make them one flat initialiser,
// so they count one level deeper than its deepest element instead, however
// many elements it has (see the dup handler). No node deeper
// than MAX_DEPTH is ever built, so no walk over the trees, now or in a later
// pass, recurses without bound on a crafted method.
//
// Handlers read their operands with Peek and remove them with Drop only once
// the new node exists: a handler that fails leaves its operands on the stack,
// where the builder still finds them, instead of in a half-built node.
class OperandStack {
public:
    static constexpr unsigned int MAX_DEPTH = DepthLimit::MAX_EXPRESSION_DEPTH;

    List<Instruction*> values;
    List<unsigned int> depths;

    OperandStack() : values(10), depths(10) {}
    OperandStack(const OperandStack&) = delete;
    OperandStack& operator=(const OperandStack&) = delete;

    unsigned int Count() const { return values.count; }
    bool IsEmpty() const { return values.count == 0; }

    // EmptyStackException unless at least n values are on the stack.
    void Require(unsigned int n) const;

    // The value fromTop places below the top (0 is the top), and its depth.
    Instruction* Peek(unsigned int fromTop) const;
    unsigned int DepthOf(unsigned int fromTop) const;

    // Depth of a node built from the top n values (1 for a leaf). Throws
    // UnexpectedInstructionException past MAX_DEPTH.
    unsigned int NewDepth(unsigned int n) const;
    static unsigned int CheckDepth(unsigned int depth);

    // Raises the depth of the value fromTop places below the top to at least
    // `depth` (already checked against MAX_DEPTH).
    void Raise(unsigned int fromTop, unsigned int depth);

    // Removes the top n values; EmptyStackException when there are fewer.
    void Drop(unsigned int n);

    // Makes room for n more values, so that the next n pushes cannot fail.
    void Reserve(unsigned int n);
    void Push(Instruction* value, unsigned int depth);
};

// What the pre-scan learned about the code: the jump-target flags (1 where a
// goto or conditional branch lands) and, for the conditional-expression
// search of goto, the last value-producing instruction at or before each
// offset. Also remembers how far the statement list has been searched for a
// conditional jump, so that the search of every goto is not repeated from
// scratch.
class CodeMap {
public:
    // Instructions the second-value searches of one method may walk in all;
    // past it a search finds nothing (see FindLastValueOffset).
    static constexpr long long VALUE_SEARCH_BUDGET = 1 << 20;

    Array<unsigned char> jumpTargets;
    // Offset of the last instruction start at or before each offset whose
    // instruction yields a value; -1 when there is none.
    Array<int> lastValueOffsets;
    // First walk offset at or beyond the end of the code.
    long long endOffset;
    unsigned int searchedStatements;
    bool hasConditionalBranch;
    // The code MapValueOffsets mapped (not owned), and what is left of the
    // second-value search budget.
    const Array<unsigned char>* code;
    long long valueSearchBudget;
    // Nodes that the stores of one method may look at in the values still
    // pending on the operand stack (whether they read the stored slot); past
    // it a store with pending values fails the method.
    static constexpr long long PENDING_READ_BUDGET = 1 << 20;
    long long pendingReadBudget;

    explicit CodeMap(unsigned int codeLength)
        : jumpTargets(codeLength), lastValueOffsets(codeLength), endOffset(0), searchedStatements(0),
          hasConditionalBranch(false), code(nullptr), valueSearchBudget(VALUE_SEARCH_BUDGET),
          pendingReadBudget(PENDING_READ_BUDGET)
    {
    }

    bool IsJumpTarget(int offset) const
    {
        return offset >= 0 && static_cast<unsigned int>(offset) < jumpTargets.size && jumpTargets.items[offset] != 0;
    }

    // InstructionBuilder::FindLastValueOffset(code, from, to) over the mapped
    // code, within the method's search budget.
    int LastValueOffset(int from, long long to);
};

// Turns the bytecode of one method into its statement list: the handler of
// each opcode pops the nodes of its operands from a simulated operand stack,
// builds the node of the instruction, and pushes it (a value) or appends it
// to the statements. Nodes that the local-variable inference must see are
// also appended to the all-instructions list, which does not own them.
class InstructionBuilder {
public:
    // An opcode handler: decodes the instruction at offset, builds its node
    // and returns the number of operand bytes it consumed.
    typedef int (*OpcodeHandler)(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                                 List<Instruction*>& allInstructions, OperandStack& stack,
                                 const Array<unsigned char>& code, int offset, unsigned short lineNumber,
                                 CodeMap& codeMap);

    // Handler by opcode byte; null for 186 and 202 to 255.
    static const OpcodeHandler OpcodeHandlers[256];

    // Builds the method's statements (appended to its statement list) and
    // fills the all-instructions list. Never throws: a failure ends the build,
    // keeps the statements made so far and marks the method as failed.
    //
    // Nodes that end up in no statement (values left on the operand stack,
    // or the operands of the instruction whose handler failed) may still be
    // in the all-instructions list; they are moved into `unattached`, which
    // the caller keeps as long as it uses that list.
    static void BuildInstructions(ClassFile* classFile, Method* method, List<Instruction*>& allInstructions,
                                  PtrList<Instruction>& unattached);

    // The pre-scan: flags the targets of goto, goto_w and the conditional
    // branches, and collects the targets of jsr and jsr_w. Targets outside
    // the code are dropped. Throws OutOfBoundException for a branch, switch
    // or wide instruction whose operands run past the code.
    static void FindJumpTargets(const Array<unsigned char>& code, Array<unsigned char>& jumpTargets,
                                List<unsigned int>& jsrTargets);

    // Fills the value-offset table and the end offset of a code map; walks
    // the code the way the pre-scan does.
    static void MapValueOffsets(const Array<unsigned char>& code, CodeMap& codeMap);

    // Offset of the last value-producing instruction among those that a walk
    // from `from` (a goto to `to`) meets below `to`; `from` when there is
    // none (also for a backward range). The walk stops early at a later goto
    // to the same `to` unless a forward jump met on the way (to another
    // target) lands beyond that goto: such a goto ends a nested conditional
    // expression's first value, and the value before it is this one's second
    // value. OutOfBoundException when the walk runs off the code. With a
    // budget, each instruction walked costs one; when it runs out the answer
    // is `from`, which names no value.
    static int FindLastValueOffset(const Array<unsigned char>& code, int from, int to, long long* budget = nullptr);

    // Whether the instruction of this opcode leaves a value on the stack (for
    // the conditional-expression search).
    static bool YieldsValue(unsigned int opcode);

    // Orderings for the quick sort: unsigned ints ascending; exception-table
    // entries by handler, end, start, then entry index.
    static int CompareUnsignedInts(const void* a, const void* b);
    static int CompareCodeExceptionsByHandler(const void* a, const void* b);

    // --- Handler families --------------------------------------------------
    // Each takes the handler arguments and the constants of its member.

    static int BuildBinaryOperator(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                                   List<Instruction*>& allInstructions, OperandStack& stack,
                                   const Array<unsigned char>& code, int offset, unsigned short lineNumber,
                                   CodeMap& codeMap, unsigned char priority, const wxString& signature,
                                   const wxString& operatorText);
    static int BuildIntLogicalOperator(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                                       List<Instruction*>& allInstructions, OperandStack& stack,
                                       const Array<unsigned char>& code, int offset, unsigned short lineNumber,
                                       CodeMap& codeMap, unsigned char priority, const wxString& operatorText);
    static int BuildUnaryOperator(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                                  List<Instruction*>& allInstructions, OperandStack& stack,
                                  const Array<unsigned char>& code, int offset, unsigned short lineNumber,
                                  CodeMap& codeMap, const wxString& signature);
    static int BuildConvert(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                            List<Instruction*>& allInstructions, OperandStack& stack,
                            const Array<unsigned char>& code, int offset, unsigned short lineNumber,
                            CodeMap& codeMap, const wxString& signature);
    static int BuildWideningConvert(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                                    List<Instruction*>& allInstructions, OperandStack& stack,
                                    const Array<unsigned char>& code, int offset, unsigned short lineNumber,
                                    CodeMap& codeMap, const wxString& signature);
    static int BuildArrayLoad(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                              List<Instruction*>& allInstructions, OperandStack& stack,
                              const Array<unsigned char>& code, int offset, unsigned short lineNumber,
                              CodeMap& codeMap, const wxString& signature);
    static int BuildArrayStore(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                               List<Instruction*>& allInstructions, OperandStack& stack,
                               const Array<unsigned char>& code, int offset, unsigned short lineNumber,
                               CodeMap& codeMap, const wxString& signature);
    static int BuildIf(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                       List<Instruction*>& allInstructions, OperandStack& stack, const Array<unsigned char>& code,
                       int offset, unsigned short lineNumber, CodeMap& codeMap, unsigned char cmp);
    static int BuildIfCmp(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                          List<Instruction*>& allInstructions, OperandStack& stack, const Array<unsigned char>& code,
                          int offset, unsigned short lineNumber, CodeMap& codeMap, unsigned char cmp);
    static int BuildIfXNull(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                            List<Instruction*>& allInstructions, OperandStack& stack,
                            const Array<unsigned char>& code, int offset, unsigned short lineNumber,
                            CodeMap& codeMap, unsigned char cmp);

    // Before a goto: when a value is on the stack and a conditional jump was
    // built before, the value is the first branch of a conditional
    // expression and is saved in a TernaryOpStore statement.
    static void BuildTernaryOpStore(PtrList<Instruction>& statements, List<Instruction*>& allInstructions,
                                    OperandStack& stack, int offset, int branch, CodeMap& codeMap);
};

#endif
