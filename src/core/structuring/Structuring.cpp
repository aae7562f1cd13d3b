// The method structuring driver: the fixed order of the structuring steps,
// the recursion over the bodies it builds, the exit-target search that sets
// every branch field, and the placing of labels.
#include "core/structuring/Structuring.h"

#include "core/structuring/DeclarationScopes.h"
#include "core/structuring/EcjResources.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/structuring/FastCodeException.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/LoopExitJumps.h"
#include "core/structuring/StatementPredicates.h"
#include "core/util/Exception.h"
#include "core/structuring/LoopParts.h"

namespace {

// Nesting of the list analysis on this thread: every body it descends into
// is one level, and the level is bounded so that the builders' recursion
// stays far from the end of a small stack.
thread_local unsigned int analysisNesting = 0;

class NestingScope {
public:
    NestingScope()
    {
        if (analysisNesting >= DepthLimit::MAX_STATEMENT_NESTING)
            DepthLimit::ThrowTooDeep();
        analysisNesting++;
    }
    ~NestingScope() { analysisNesting--; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

bool IsInCode(long long target, unsigned int codeLength)
{
    return target >= 0 && target < static_cast<long long>(codeLength);
}

// Every jump and switch of the flat list lands inside the code: the
// structuring compares, indexes and labels by these targets, and a target
// outside the code stands for no statement at all.
void CheckJumpTargets(Method* method, PtrList<Instruction>& statements)
{
    unsigned int codeLength = method->code != nullptr ? method->code->size : 0;
    for (unsigned int i = 0; i < statements.count; i++) {
        Instruction* statement = statements.items[i];
        if (statement == nullptr)
            continue;
        bool inside = true;
        switch (statement->opcode) {
        case Opcodes::GOTO:
        case Opcodes::JSR:
        case Opcodes::IF:
        case Opcodes::IFCMP:
        case Opcodes::IFXNULL:
        case Opcodes::COMPLEXCONDITIONALBRANCH:
            inside = IsInCode(As<BranchInstruction>(statement)->GetTarget(), codeLength);
            break;
        case Opcodes::TABLESWITCH:
        case Opcodes::LOOKUPSWITCH: {
            Switch* node = As<Switch>(statement);
            long long base = node->offset;
            inside = IsInCode(base + node->defaultOffset, codeLength);
            for (unsigned int k = 0; inside && k < node->offsets.size; k++)
                inside = IsInCode(base + node->offsets.items[k], codeLength);
            break;
        }
        default:
            break;
        }
        if (!inside)
            throw new Exception(wxT("Jump target outside the code"));
    }
}

// A slot that no instruction of the method stores into only ever holds the
// value the method was called with (the name and ordinal an enum
// constructor receives, for one): its entries need no declaration, and one
// would not compile (the variable would be read before any assignment).
void MarkNeverStoredSlotsDeclared(Method* method, LocalVariables* localVariables)
{
    if (method->code == nullptr || localVariables->entries.count == 0)
        return;
    const Array<unsigned char>& code = *method->code;
    // Only the slots of the entries are asked about: the flags span up to
    // the highest of them, not every slot the code could name.
    unsigned int span = 0;
    for (unsigned int i = localVariables->firstLocalIndex; i < localVariables->entries.count; i++) {
        LocalVariable* entry = localVariables->entries.items[i];
        if (entry != nullptr && entry->slot >= 0 && entry->slot < 0x10000)
            span = std::max(span, static_cast<unsigned int>(entry->slot) + 1);
    }
    if (span == 0)
        return;
    Array<unsigned char> stored(span);
    std::memset(stored.items, 0, stored.size);
    auto store = [&](unsigned int slot) {
        if (slot < span)
            stored.items[slot] = 1;
    };
    for (unsigned int offset = 0; offset < code.size;) {
        unsigned char op = code.items[offset];
        if (op >= Opcodes::ISTORE && op <= Opcodes::ASTORE) {
            if (offset + 1 < code.size)
                store(code.items[offset + 1]);
        } else if (op >= Opcodes::ISTORE_0 && op <= Opcodes::ASTORE_3) {
            store((op - Opcodes::ISTORE_0) % 4);
        } else if (op == Opcodes::WIDE && offset + 3 < code.size && code.items[offset + 1] >= Opcodes::ISTORE &&
                   code.items[offset + 1] <= Opcodes::ASTORE) {
            store((code.items[offset + 2] << 8) | code.items[offset + 3]);
        }
        int next;
        try {
            next = OpcodeUtil::NextInstructionOffset(code, static_cast<int>(offset));
        } catch (Exception* e) {
            // Code the scan cannot walk to its end: nothing is known.
            delete e;
            return;
        }
        if (next <= static_cast<int>(offset))
            return;
        offset = static_cast<unsigned int>(next);
    }
    for (unsigned int i = localVariables->firstLocalIndex; i < localVariables->entries.count; i++) {
        LocalVariable* entry = localVariables->entries.items[i];
        if (entry != nullptr && entry->slot >= 0 && entry->slot < 0x10000 && !stored.items[entry->slot])
            entry->declarationFlag = 1;
    }
}

// The regions of the exception table: ecj's try-with-resources statements
// first (their code is then gone from the statements), the other entries
// aggregated alone, all in region order.
void AggregateRegions(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                      PtrList<FastCodeException>& output)
{
    PtrArray<CodeException>* table = method->codeExceptions;
    std::vector<char> used(table->size, 0);
    PtrList<FastCodeException> resources;
    if (EcjResources::Extract(classFile, method, statements, resources, used) == 0) {
        Structuring::AggregateCodeExceptions(method, statements, output);
        return;
    }
    // The method's table stays whole for its listing: the others are
    // aggregated from a view of their own, which owns none of them.
    struct View {
        Method* method;
        PtrArray<CodeException>* table;
        PtrArray<CodeException> rest;
        ~View()
        {
            method->codeExceptions = table;
            for (unsigned int i = 0; i < rest.size; i++)
                rest.items[i] = nullptr;
        }
    } view{method, table, {}};
    unsigned int count = 0;
    for (unsigned int i = 0; i < table->size; i++)
        count += used[i] ? 0 : 1;
    if (count > 0) {
        view.rest.SetSize(count);
        count = 0;
        for (unsigned int i = 0; i < table->size; i++) {
            if (!used[i])
                view.rest.items[count++] = table->items[i];
        }
        method->codeExceptions = &view.rest;
        Structuring::AggregateCodeExceptions(method, statements, output);
        method->codeExceptions = table;
    }
    output.SetCapacity(output.count + resources.count);
    for (unsigned int i = 0; i < resources.count; i++)
        output.Add(resources.items[i]);
    resources.count = 0;
    std::stable_sort(output.items, output.items + output.count,
                     [](const FastCodeException* a, const FastCodeException* b) {
                         return Structuring::CompareFastCodeExceptions(&a, &b) < 0;
                     });
}

// Calls onJump with every jump statement of the block and of the bodies
// nested in its statements.
template <typename OnJump>
void ForEachBodyJump(PtrList<Instruction>& block, OnJump onJump)
{
    List<PtrList<Instruction>*> work(8);
    work.Add(&block);
    while (work.count > 0) {
        PtrList<Instruction>* body = work.Remove(work.count - 1);
        for (unsigned int i = 0; i < body->count; i++) {
            Instruction* current = body->items[i];
            if (current == nullptr)
                continue;
            if (StatementPredicates::IsJump(current->opcode)) {
                onJump(As<BranchInstruction>(current));
                continue;
            }
            ChildSlots::ForEachBody(current, [&work](PtrList<Instruction>& nested, ChildRole) {
                work.Add(&nested);
                return true;
            });
        }
    }
}

// A jump of a catch block (nested blocks too) back into its try statement,
// before the catch: the head of a loop around the whole try statement, that
// only an enclosing loop built already may hold (a continue). ecj jumps from
// the end of such a catch straight to the loop's head, with no back jump of
// the loop outside the try: the catch block alone cannot take that loop.
void CheckCatchesStayOut(Instruction* statement, const ListContext& inner)
{
    if (statement->opcode != Opcodes::TRY)
        return;
    FastTry* fastTry = As<FastTry>(statement);
    for (unsigned int c = 0; c < fastTry->catches.count; c++) {
        FastCatch* fastCatch = fastTry->catches.items[c];
        ForEachBodyJump(fastCatch->instructions, [&](BranchInstruction* jump) {
            long long target = jump->GetTarget();
            if (target > inner.beforeOffset && target <= fastCatch->exceptionOffset && !inner.Continues(target))
                throw new UnexpectedInstructionException();
        });
    }
}

// A jump of a try body (nested blocks too) back to the body's first
// instruction when that instruction also continues the enclosing loop (a
// loop whose body starts with the try). With a finally block the jump reads
// two ways: a continue of the enclosing loop, which leaves the try and runs
// the finally code, or the back jump of a loop of the try body, which stays
// inside it. The finally handler's ranges tell them apart: the compilers
// run the finally code before a jump out of the try and leave both out of
// the ranges, so a jump that a range of the handler holds stays in the try.
// When every such jump is held and no other jump of the body lands in the
// enclosing loop's continue interval, they are the back jumps of a loop at
// the body's start: returns true, and the body is analysed without that
// continue. Any other mix fails the method rather than run the finally code
// on every turn of an inner loop (or skip it on a continue). A body whose
// continues to its first instruction the finally removal took out with
// their copies (it refused a body that also holds a loop back there) keeps
// them as continues: returns false.
bool BodyHeadIsInnerLoop(const Method* method, Instruction* statement, const ListContext& inner)
{
    if (statement->opcode != Opcodes::TRY)
        return false;
    FastTry* fastTry = As<FastTry>(statement);
    if (fastTry->finallyInstructions == nullptr || fastTry->instructions.count == 0)
        return false;
    long long head = -1;
    {
        TreeWalk walk(fastTry->instructions.items[0]);
        TreeWalk::Entry node;
        auto all = [](const ChildSlot&) { return true; };
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            if (current->offset >= 0 && (head < 0 || current->offset < head))
                head = current->offset;
            walk.PushChildren(node, all);
        }
    }
    // The continues to the body's first instruction, whose copies the
    // finally removal took out, need the loop around the try to hold them;
    // without it they would close a loop inside the try. A continue inside
    // a loop of the body (between a back jump and its target) continues the
    // loop around the try from an inner loop, which is not rebuilt here.
    // Either fails the method.
    if (fastTry->continuesToStart >= 0) {
        long long start = fastTry->continuesToStart;
        std::vector<long long> continues;
        std::vector<std::pair<long long, long long>> loops;
        ForEachBodyJump(fastTry->instructions, [&](BranchInstruction* jump) {
            long long target = jump->GetTarget();
            if (target == start)
                continues.push_back(jump->offset);
            else if (target > start && target <= jump->offset)
                loops.emplace_back(target, jump->offset);
        });
        if (!continues.empty() && (start != head || !inner.Continues(head)))
            throw new UnexpectedInstructionException();
        std::sort(continues.begin(), continues.end());
        std::sort(loops.begin(), loops.end());
        size_t next = 0;
        long long reach = -1;
        for (long long at : continues) {
            for (; next < loops.size() && loops[next].first <= at; next++)
                reach = std::max(reach, loops[next].second);
            if (reach >= at)
                throw new UnexpectedInstructionException();
        }
        return false;
    }
    if (head < 0 || !inner.Continues(head))
        return false;
    // Whether a catch-all range of the finally handler holds the offset.
    auto held = [&](int offset) {
        const PtrArray<CodeException>* table = method != nullptr ? method->codeExceptions : nullptr;
        if (table == nullptr || fastTry->finallyHandler < 0)
            return false;
        for (unsigned int i = 0; i < table->size; i++) {
            const CodeException* entry = table->items[i];
            if (entry != nullptr && entry->catchType == 0 && entry->handlerPc == fastTry->finallyHandler &&
                entry->startPc <= offset && offset < entry->endPc)
                return true;
        }
        return false;
    };
    bool toHead = false;
    bool otherContinue = false;
    ForEachBodyJump(fastTry->instructions, [&](BranchInstruction* jump) {
        long long target = jump->GetTarget();
        if (target == head) {
            if (!held(jump->offset))
                throw new UnexpectedInstructionException();
            toHead = true;
        } else if (target < head && inner.Continues(target)) {
            otherContinue = true;
        }
    });
    if (toHead && otherContinue)
        throw new UnexpectedInstructionException();
    return toHead;
}

// A closing of a try-with-resources that a finally removal left between an
// inner finally's removed copy and its exit (crossedClosings of the inner
// region) runs after that finally code only inside the rebuilt resource
// try, which takes the closing out. One that still stands would run before
// the finally code in the text: the method fails.
void CheckCrossedClosingsTaken(PtrList<FastCodeException>& exceptions, PtrList<Instruction>& statements)
{
    std::set<int> crossed;
    for (unsigned int e = 0; e < exceptions.count; e++) {
        const List<int>& closings = exceptions.items[e]->crossedClosings;
        for (unsigned int k = 0; k < closings.count; k++)
            crossed.insert(closings.items[k]);
    }
    if (crossed.empty())
        return;
    for (unsigned int i = 0; i < statements.count; i++) {
        TreeWalk walk(statements.items[i]);
        TreeWalk::Entry node;
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            if ((current->opcode == Opcodes::INVOKEVIRTUAL || current->opcode == Opcodes::INVOKEINTERFACE) &&
                crossed.count(current->offset) != 0)
                throw new UnexpectedInstructionException();
            walk.PushChildren(node);
        }
    }
}

// A switch whose breaks go past the statements after it in its list is
// written only as the end of an if's then-branch whose else ends where
// they go: one still standing in a list once its ifs are built would break
// into those statements.
void FailSwitchesLeftBeforeTheirExit(PtrList<Instruction>& list)
{
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement == nullptr || (statement->opcode != Opcodes::SWITCH && statement->opcode != Opcodes::ENUMSWITCH &&
                                     statement->opcode != Opcodes::STRINGSWITCH))
            continue;
        FastSwitch* node = AsIf<FastSwitch>(statement);
        if (node != nullptr && node->leavesPastElse)
            throw new Exception(wxT("Switch break past a statement entered from around it"));
    }
}

} // namespace

// ---- The driver ----

void Structuring::StructureMethod(ReferenceMap* references, ClassFile* classFile, Method* method,
                                  PtrList<Instruction>& statements)
{
    if (statements.count == 0)
        return;
    CheckJumpTargets(method, statements);

    // Freed on every exit, also when a step throws.
    std::unique_ptr<PtrList<FastCodeException>> exceptions;
    PtrArray<CodeException>* table = method->codeExceptions;
    if (table != nullptr && table->size > 0) {
        exceptions.reset(new PtrList<FastCodeException>(table->size));
        AggregateRegions(classFile, method, statements, *exceptions);
    }

    LocalVariables* localVariables = &method->localVariables;
    ResetDeclaredFlags(localVariables);
    MarkNeverStoredSlotsDeclared(method, localVariables);
    ResetInitArrayFillers();

    LabelMap labels(128);

    Instruction* last = statements.items[statements.count - 1];
    int returnOffset = (last != nullptr && last->opcode == Opcodes::RETURN) ? last->offset : -1;

    // A region that starts later is rebuilt first and ends up inside one
    // that starts earlier.
    if (exceptions) {
        for (unsigned int i = exceptions->count; i-- > 0;) {
            FastCodeException* exception = exceptions->items[i];
            if (exception->synchronized)
                BuildSynchronized(references, classFile, statements, localVariables, exception);
            else
                BuildTry(references, classFile, statements, localVariables, exception, returnOffset);
        }
        CheckCrossedClosingsTaken(*exceptions, statements);
    }

    ReconstructStatements(references, classFile, statements, localVariables);
    MethodState state = {classFile, method, localVariables, &labels};
    AnalyzeList(state, statements, ListContext::Method(returnOffset));
    FitDeclarationScopes(classFile, statements, localVariables);
    if (labels.count > 0)
        AddLabels(statements, &labels, method);
}

void Structuring::ReconstructStatements(ReferenceMap* references, ClassFile* classFile, PtrList<Instruction>& list,
                                        LocalVariables* localVariables)
{
    ReconstructEmptySynchronized(localVariables, list);
    ReconstructDotClassForNameWithDup(references, classFile, list);
    ReconstructDotClassForName(references, classFile, list);
    InvertBranchesOverGotos(list);
    LoopExitJumps::RetargetThroughFollowingGoto(list);
    // An initialiser inside an operand of && or || is a run of statements
    // between the tests until it is one expression: a whole one whose array
    // goes straight to the next statement is built first.
    ReconstructInitArrays(classFile, list, true);
    AggregateConditionalBranches(list);
    // A detail or a test with a `?:` or a boolean value is one expression
    // only once the conditional expressions are rebuilt.
    ReconstructTernaryOperators(list);
    ReconstructAssertions(classFile, list);
    ReconstructInitArrays(classFile, list);
    ReconstructCompoundAssignments(list);
    InlineConstantDupStores(list);
    // A first value saved for a ?: that was not rebuilt would be written as
    // an assignment to a temporary that nothing declares: the method fails.
    for (unsigned int i = 0; i < list.count; i++) {
        if (list.items[i] != nullptr && list.items[i]->opcode == Opcodes::TERNARYOPSTORE)
            throw new Exception(wxT("A conditional expression is not rebuilt"));
    }
}

void Structuring::AnalyzeList(const MethodState& state, PtrList<Instruction>& list, const ListContext& where)
{
    NestingScope nesting;
    AnalyzeLoops(state, list, where);
    AnalyzeSwitches(state, list, where);
    AnalyzeTryAndSynchronizedBodies(state, list, where);
    ReconstructBooleanReturns(list);
    AnalyzeIfs(state, list, where);
    FailSwitchesLeftBeforeTheirExit(list);
    ReconstructAssertFalseIfs(state.classFile, list);
    RemoveGotosToNext(list);
    AddDeclarations(state.classFile, list, state.localVariables, where.beforeOffset);
    RemoveForwardGotosAtEnd(list, where.afterOffset);
    ReplaceJumps(state.method, list, state.labels, where);
    InlineSingleUseDupStores(list);

    if (where.afterOffset != where.returnOffset || list.count == 0)
        return;
    unsigned int index = list.count - 1;
    Instruction* lastStatement = list.items[index];
    if (lastStatement == nullptr || lastStatement->opcode != Opcodes::RETURN)
        return;
    if (list.count == 1) {
        RemoveFinalReturn(list, index);
        return;
    }
    Instruction* before = list.items[index - 1];
    if (before != nullptr && lastStatement->lineNumber < before->lineNumber)
        RemoveFinalReturn(list, index);
}

namespace {

// A finally block that ends in a jump out of it (break, continue) never runs
// on after the try: falling off its end would rethrow. That jump is no
// redundant goto to where the list runs on, so the block has no such place.
// A finally block taken from the handler of the inline copies runs on into
// the handler's rethrow: its jumps there (a loop's exit, an if's end) reach
// the end of the block.
ListContext FinallyContext(Instruction* statement, PtrList<Instruction>& body, const ListContext& inner)
{
    if (statement->opcode == Opcodes::TRY && As<FastTry>(statement)->finallyEnd >= 0)
        return inner.Between(inner.beforeOffset, As<FastTry>(statement)->finallyEnd);
    if (body.count == 0 || body.items[body.count - 1] == nullptr)
        return inner;
    Instruction* last = body.items[body.count - 1];
    if (last->opcode != Opcodes::GOTO)
        return inner;
    long long target = StatementPredicates::TargetOf(last);
    int low = last->offset;
    for (unsigned int i = 0; i < body.count; i++) {
        if (body.items[i] != nullptr)
            low = std::min(low, body.items[i]->offset);
    }
    if (target > last->offset || target < low) {
        // Nor does the block run on into the loop's closing jump, even when
        // neither end has an offset (a loop closed by a block: its end is
        // -1 too): the jump that ends the block is the finally's own
        // continue, which falling off the end would not do. No list ends
        // at offset -2.
        ListContext abrupt = inner;
        abrupt.afterOffset = -1;
        abrupt.loopEndOffset = -2;
        return abrupt;
    }
    return inner;
}

} // namespace

// Bodies of try and synchronized statements, walked from the last statement
// to the first; each body is analysed as a list of its own between the
// statement before the block and the start of the statement after it.
void Structuring::AnalyzeTryAndSynchronizedBodies(const MethodState& state, PtrList<Instruction>& list,
                                                  const ListContext& where)
{
    // A monitorenter here was taken into no synchronized block: dropping it
    // would lose the lock from the text, so the method fails instead.
    for (unsigned int i = 0; i < list.count; i++) {
        if (list.items[i] != nullptr && list.items[i]->opcode == Opcodes::MONITORENTER)
            throw new UnexpectedInstructionException();
    }

    bool removed = false;
    try {
        int endOffset = where.afterOffset;
        for (unsigned int i = list.count; i-- > 0;) {
            Instruction* statement = list.items[i];
            if (statement == nullptr)
                continue;
            int statementOffset = statement->offset;
            if (statement->opcode == Opcodes::MONITOREXIT) {
                // Removed here, compacted once at the end.
                list.items[i] = nullptr;
                Instruction::DeleteTree(statement);
                removed = true;
            } else if (statement->opcode == Opcodes::TRY || statement->opcode == Opcodes::SYNCHRONIZED) {
                int newBefore = where.beforeOffset;
                for (unsigned int k = i; k-- > 0;) {
                    if (list.items[k] != nullptr) {
                        newBefore = list.items[k]->offset;
                        break;
                    }
                }
                // Only try and synchronized statements: the bodies of the
                // other statements were analysed when they were built. Every
                // body of the block (try body, catches, finally) shares the
                // block's place in the list.
                ListContext inner = where.Between(newBefore, endOffset);
                CheckCatchesStayOut(statement, inner);
                // The try body of a loop at its start: no continue of the
                // enclosing loop leaves it.
                ListContext tryBody = inner;
                const PtrList<Instruction>* tryInstructions = nullptr;
                if (BodyHeadIsInnerLoop(state.method, statement, inner)) {
                    tryBody.continueLow = tryBody.continueHigh = -1;
                    tryInstructions = &As<FastTry>(statement)->instructions;
                }
                ChildSlots::ForEachBody(statement, [&](PtrList<Instruction>& body, ChildRole role) {
                    if (role == ROLE_FINALLY_BODY)
                        AnalyzeList(state, body, FinallyContext(statement, body, inner));
                    else
                        AnalyzeList(state, body, &body == tryInstructions ? tryBody : inner);
                    return true;
                });
            }
            endOffset = statementOffset;
        }
    } catch (...) {
        if (removed)
            Compact(list);
        throw;
    }
    if (removed)
        Compact(list);
}

// ---- Exit targets ----

namespace {

// Calls `visit` with the target of every jump among the first `count`
// statements of the list and in the bodies of the loops (but endless ones),
// switches, try and synchronized blocks among them, and with the exit of
// each switch and try.
template <typename Visit>
void ForEachExitTarget(PtrList<Instruction>& list, unsigned int count, Visit visit)
{
    struct Range {
        PtrList<Instruction>* list;
        unsigned int count;
    };
    // Bodies are searched from a work list, so nesting costs no stack.
    List<Range> work(10);
    work.Add(Range{&list, count < list.count ? count : list.count});
    while (work.count > 0) {
        Range range = work.Remove(work.count - 1);
        for (unsigned int i = range.count; i-- > 0;) {
            Instruction* statement = range.list->items[i];
            if (statement == nullptr)
                continue;
            unsigned short opcode = statement->opcode;
            if (StatementPredicates::IsJump(opcode)) {
                visit(As<BranchInstruction>(statement)->GetTarget());
                continue;
            }
            // Endless loops and ifs are left out with all of their bodies:
            // the exit search has never looked into them, and the builders
            // that call it were written against that. (Looking into them too
            // changes no text of the round-trip corpus or of the real-jar
            // classes; a case that needs their jumps would show why.)
            if (!ChildSlots::IsStatement(opcode) || opcode == Opcodes::INFINITELOOP || opcode == Opcodes::IFTHEN ||
                opcode == Opcodes::IFTHENELSE)
                continue;
            if (opcode == Opcodes::SWITCH || opcode == Opcodes::ENUMSWITCH || opcode == Opcodes::STRINGSWITCH)
                visit(As<FastSwitch>(statement)->GetTarget());
            else if (opcode == Opcodes::TRY)
                visit(As<FastTry>(statement)->GetTarget());
            ChildSlots::ForEachBody(statement, [&work](PtrList<Instruction>& body, ChildRole) {
                work.Add(Range{&body, body.count});
                return true;
            });
        }
    }
}

// Targets outside the int range cannot come from a 64 KB method; they count
// as none rather than wrapping.
int AsExit(long long result)
{
    if (result < -1 || result > 0x7fffffffLL)
        return -1;
    return static_cast<int>(result);
}

} // namespace

int Structuring::FindExitOffset(PtrList<Instruction>& list, unsigned int count, int from, int to)
{
    long long result = -1;
    ForEachExitTarget(list, count, [&](long long target) {
        if ((target <= from || target > to) && (result == -1 || target < result))
            result = target;
    });
    return AsExit(result);
}

// A loop ends normally where the statement after it starts: a jump lands
// there when its target lies after the loop's last instruction and at or
// before the offset of that statement (the last instruction of it), or when
// that statement is a goto chain to the target (javac sends a jump to a
// goto on to the goto's target). Any other jump out of the body leaves an
// enclosing statement, continues an enclosing loop or returns: taking the
// smallest of them would turn it into a plain break.
//
// A loop that ends a then-block (javac: `if (p) { while (c) ... } else
// ...`) leaves past the else, to a later statement of its own list, and no
// jump lands at its next statement: that later statement, when no jump
// lands nearer, is where it ends. A target past the list's last statement
// belongs to an enclosing statement and never is.
int Structuring::FindLoopExit(Method* method, PtrList<Instruction>& body, int end, int next, int listEnd)
{
    if (next <= end)
        return -1;
    long long inside = -1;
    long long chained = -1;
    long long later = -1;
    ForEachExitTarget(body, body.count, [&](long long target) {
        if (target > end && target <= next) {
            if (inside == -1 || target < inside)
                inside = target;
        } else if ((chained == -1 || target < chained) && target >= 0 && target <= 0x7fffffffLL &&
                   IsGotoChainTo(method, next, static_cast<int>(target))) {
            chained = target;
        }
        if (target > next && target <= listEnd && (later == -1 || target < later))
            later = target;
    });
    // A jump table of the body not built yet whose case lands on the
    // statement after the loop leaves it there too (javac puts a default
    // that leaves an endless loop after the loop's closing goto).
    for (unsigned int i = 0; i < body.count; i++) {
        Instruction* statement = body.items[i];
        if (statement == nullptr ||
            (statement->opcode != Opcodes::TABLESWITCH && statement->opcode != Opcodes::LOOKUPSWITCH))
            continue;
        Switch* table = As<Switch>(statement);
        long long base = table->offset;
        auto consider = [&](long long target) {
            if (target > end && target <= next && (inside == -1 || target < inside))
                inside = target;
        };
        consider(base + table->defaultOffset);
        for (unsigned int k = 0; k < table->offsets.size; k++)
            consider(base + table->offsets.items[k]);
    }
    // The statement's own start, from which the chained target is reached
    // too, is the better break target.
    if (inside != -1)
        return AsExit(inside);
    return AsExit(chained != -1 ? chained : later);
}

bool LoopParts::IsLoopExit(Method* method, int exit, long long target)
{
    if (exit < 0 || target < 0 || target > 0x7fffffffLL)
        return false;
    return target == exit || Structuring::IsGotoChainTo(method, exit, static_cast<int>(target));
}

// ---- Declarations ----

void Structuring::ResetDeclaredFlags(LocalVariables* localVariables)
{
    PtrList<LocalVariable>& entries = localVariables->entries;
    unsigned int parameters = localVariables->firstLocalIndex;
    if (parameters > entries.count)
        parameters = entries.count;
    for (unsigned int i = 0; i < entries.count; i++) {
        LocalVariable* entry = entries.items[i];
        if (entry == nullptr)
            continue;
        entry->declarationFlag = (i < parameters || entry->exceptionFlag) ? 1 : 0;
    }
}
