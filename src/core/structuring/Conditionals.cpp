// If statements, boolean returns, goto chains and the final return. The
// other list steps have files of their own: ForwardGotos.cpp,
// Declarations.cpp, JumpReplacement.cpp and SingleUseTemporaries.cpp.
#include "core/structuring/Structuring.h"

#include <memory>

#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/JumpIndex.h"
#include "core/util/Exception.h"

using namespace JumpIndex;

namespace {

bool IsPlainReturn(const Instruction* node)
{
    return node != nullptr && node->opcode == Opcodes::RETURN;
}

// A value return of an int constant typed boolean; its constant or null.
IConst* BooleanReturnConstant(Instruction* node)
{
    if (node == nullptr || node->opcode != Opcodes::VALUERETURN)
        return nullptr;
    Instruction* value = As<ReturnInstruction>(node)->valueref;
    if (value == nullptr ||
        (value->opcode != Opcodes::ICONST && value->opcode != Opcodes::BIPUSH && value->opcode != Opcodes::SIPUSH))
        return nullptr;
    IConst* constant = As<IConst>(value);
    return constant->signature == wxT("Z") ? constant : nullptr;
}

// Offset of the instruction after the one at `offset`; -1 outside the code.
int NextOffset(Method* method, int offset)
{
    if (method == nullptr || method->code == nullptr || offset < 0 ||
        static_cast<unsigned int>(offset) >= method->code->size)
        return -1;
    return OpcodeUtil::NextInstructionOffset(*method->code, offset);
}

bool IsLoopStatement(Instruction* statement)
{
    switch (statement->opcode) {
    case Opcodes::WHILE:
    case Opcodes::DOWHILE:
    case Opcodes::INFINITELOOP:
    case Opcodes::FOR:
    case Opcodes::FOREACH:
        return true;
    default:
        return false;
    }
}

// A switch built as leaving past the statements after it (see FastSwitch).
bool IsSwitchLeavingPastElse(Instruction* statement)
{
    if (statement == nullptr || (statement->opcode != Opcodes::SWITCH && statement->opcode != Opcodes::ENUMSWITCH &&
                                 statement->opcode != Opcodes::STRINGSWITCH))
        return false;
    FastSwitch* node = AsIf<FastSwitch>(statement);
    return node != nullptr && node->leavesPastElse;
}

// Whether control never runs on past the statement that ends a then-block
// into the block at [l, o): a return, a throw, or a goto anywhere else.
bool EndsAbruptly(Instruction* last, long long l, long long o)
{
    switch (last->opcode) {
    case Opcodes::RETURN:
    case Opcodes::VALUERETURN:
    case Opcodes::ATHROW:
        return true;
    case Opcodes::GOTO: {
        long long target = TargetOf(last);
        return target < l || target >= o;
    }
    // A loop ending the then-block whose exit jumps past the else (javac's
    // `if (p) { while (c) ... } else ...` leaves the loop straight for the
    // end of the if): its statement's branch names where it is left; 1 is a
    // loop left by running on.
    case Opcodes::WHILE:
    case Opcodes::DOWHILE:
    case Opcodes::INFINITELOOP:
    case Opcodes::FOR:
    case Opcodes::FOREACH: {
        if (!IsLoopStatement(last) || As<BranchInstruction>(last)->branch == 1)
            return false;
        long long target = TargetOf(last);
        return target < l || target >= o;
    }
    // A switch whose last group cannot complete and whose breaks jump past
    // the else (javac: no goto over the else follows it).
    case Opcodes::SWITCH:
    case Opcodes::ENUMSWITCH:
    case Opcodes::STRINGSWITCH: {
        if (!IsSwitchLeavingPastElse(last))
            return false;
        long long target = TargetOf(last);
        return target < l || target >= o;
    }
    // A try without finally whose body and catches each end in a goto
    // outside [l, o), a return or a throw: no block runs on past it.
    case Opcodes::TRY: {
        const FastTry* block = As<FastTry>(last);
        if (block->finallyInstructions != nullptr || block->catches.count == 0 || block->resources.count != 0)
            return false;
        // The blocks' own last statements are judged as a then-block's
        // last one (their gotos may already be labelled breaks); a nested
        // try is not followed.
        auto leaves = [&](const PtrList<Instruction>& body) {
            Instruction* end = body.count > 0 ? body.items[body.count - 1] : nullptr;
            if (end == nullptr || end->opcode == Opcodes::TRY)
                return false;
            if (end->opcode == Opcodes::BREAKLABEL) {
                Instruction* jump = As<FastInstruction>(end)->instruction;
                if (jump == nullptr)
                    return false;
                long long target = As<BranchInstruction>(jump)->GetTarget();
                return target < l || target >= o;
            }
            return EndsAbruptly(end, l, o);
        };
        if (!leaves(block->instructions))
            return false;
        for (unsigned int k = 0; k < block->catches.count; k++) {
            if (block->catches.items[k] == nullptr || !leaves(block->catches.items[k]->instructions))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

// Where the bytecode runs on after the list's last statement at `listEnd`:
// the next instruction, or the one after it when that statement is a test
// whose goto on its fall-through path was folded into it (its bytecode then
// jumps elsewhere than the statement, and the goto is no way on).
int RunsOnAfter(Method* method, Instruction* lastStatement, int listEnd)
{
    int next = NextOffset(method, listEnd);
    if (next == -1 || lastStatement == nullptr || lastStatement->offset != listEnd ||
        !IsConditionalJump(lastStatement))
        return next;
    const Array<unsigned char>& code = *method->code;
    unsigned char op = code.items[listEnd];
    bool plainBranch = (op >= Opcodes::IFEQ && op <= Opcodes::IF_ACMPNE) || op == Opcodes::IFNULL ||
                       op == Opcodes::IFNONNULL;
    if (!plainBranch || static_cast<unsigned long long>(listEnd) + 2 >= code.size)
        return next;
    long long raw = static_cast<short>((code.items[listEnd + 1] << 8) | code.items[listEnd + 2]);
    if (listEnd + raw == TargetOf(lastStatement) ||
        static_cast<unsigned int>(next) >= code.size || code.items[next] != Opcodes::GOTO)
        return next;
    return NextOffset(method, next);
}

// The lowest and the highest target in [from, to) of the jumps among the
// block's first `count` statements and nested in them; false when none
// lands there. A then-block that jumps into what would be its else cannot
// be written as that if-else: the text would lose the edge.
bool JumpsInto(PtrList<Instruction>& block, unsigned int count, long long from, long long to, long long& lowest,
               long long& highest)
{
    auto accept = [](const ChildSlot& slot) { return LeadsToStatementJumps(slot.role); };
    bool found = false;
    auto note = [&](Instruction* jump) {
        long long target = TargetOf(jump);
        if (target < from || target >= to)
            return;
        if (!found || target < lowest)
            lowest = target;
        if (!found || target > highest)
            highest = target;
        found = true;
    };
    for (unsigned int i = 0; i < count && i < block.count; i++) {
        Instruction* statement = block.items[i];
        if (statement == nullptr)
            continue;
        if (IsJump(statement)) {
            note(statement);
            continue;
        }
        if (!ChildSlots::IsStatement(statement->opcode))
            continue;
        TreeWalk walk(statement);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            if (IsJump(node))
                note(node);
            else if (ChildSlots::IsStatement(node->opcode))
                walk.PushChildren(entry, accept);
        }
    }
    return found;
}

// An if statement over `test`, taking the body's statements.
FastTestList* NewIf(int offset, unsigned short lineNumber, long long exit, Instruction* test,
                    PtrList<Instruction>* body)
{
    FastTestList* node = new FastTestList(Opcodes::IFTHEN, offset, lineNumber, BranchFrom(offset, exit), test);
    if (body != nullptr)
        body->MoveAllTo(node->instructions);
    return node;
}

} // namespace

bool Structuring::IsGotoChainTo(Method* method, int from, int to)
{
    if (from == -1 || method == nullptr || method->code == nullptr)
        return false;
    const Array<unsigned char>& code = *method->code;
    long long current = from;
    for (int step = 0; step < 10; step++) {
        if (current == to)
            return true;
        if (current < 0 || current >= code.size)
            return false;
        unsigned int at = static_cast<unsigned int>(current);
        long long displacement;
        if (code.items[at] == Opcodes::GOTO) {
            if (static_cast<unsigned long long>(at) + 2 >= code.size)
                return false;
            displacement = static_cast<short>((code.items[at + 1] << 8) | code.items[at + 2]);
        } else if (code.items[at] == Opcodes::GOTO_W) {
            if (static_cast<unsigned long long>(at) + 4 >= code.size)
                return false;
            unsigned int raw = (static_cast<unsigned int>(code.items[at + 1]) << 24) |
                               (static_cast<unsigned int>(code.items[at + 2]) << 16) |
                               (static_cast<unsigned int>(code.items[at + 3]) << 8) | code.items[at + 4];
            displacement = static_cast<int>(raw);
        } else {
            return false;
        }
        current += displacement;
    }
    return false;
}

// if (c) goto L; return true; L: return false  -> return !c;
// if (c) goto L; return false; L: return true  -> return c;
void Structuring::ReconstructBooleanReturns(PtrList<Instruction>& list)
{
    if (list.count < 3)
        return;
    // Built at the first candidate: most lists have none.
    std::unique_ptr<Jumps> entries;
    for (int a = static_cast<int>(list.count) - 1; a >= 2;) {
        Instruction* second = list.Get(a);
        Instruction* first = list.Get(a - 1);
        Instruction* branch = list.Get(a - 2);
        IConst* secondValue = BooleanReturnConstant(second);
        IConst* firstValue = secondValue != nullptr ? BooleanReturnConstant(first) : nullptr;
        bool matches = firstValue != nullptr &&
                       (second->lineNumber == 0 || first->lineNumber >= second->lineNumber) &&
                       IsConditionalJump(branch);
        if (matches) {
            long long target = TargetOf(branch);
            matches = target > first->offset && target <= second->offset;
        }
        // No other jump may land on the second return.
        if (matches && entries == nullptr)
            entries.reset(new Jumps(list, Jumps::LIST));
        if (matches && entries->HighestEntry(first->offset, second->offset, branch->offset, 0x7fffffff) !=
                           first->offset)
            matches = false;
        if (!matches) {
            a--;
            continue;
        }
        if (firstValue->value == 1)
            InvertCondition(branch);
        delete list.Remove(a);
        list.Remove(a - 2);
        ReturnInstruction* result = As<ReturnInstruction>(first);
        Instruction* constant = result->valueref;
        result->valueref = branch;
        delete constant;
        if (a < 3)
            return;
        a -= 4;
    }
}

namespace {

// The statements after a conditional branch, kept last to first, so that
// taking the next one costs nothing however long the list: the if builder
// takes its blocks from the top.
class Pending {
public:
    // Takes the statements of the list from `from` on.
    Pending(PtrList<Instruction>& list, unsigned int from) : stack(list.count > from ? list.count - from : 0)
    {
        for (unsigned int i = list.count; i-- > from;) {
            stack.Add(list.items[i]);
            list.items[i] = nullptr;
        }
        if (list.count > from)
            list.count = from;
    }

    bool Empty() const { return stack.count == 0; }
    Instruction* Top() const { return stack.items[stack.count - 1]; }
    // The last statement of the list's rest.
    Instruction* Bottom() const { return stack.items[0]; }
    Instruction* Pop() { return stack.Remove(stack.count - 1); }

    // Moves the statements before the first one at or after `offset` to the
    // end of the destination.
    void TakeBefore(PtrList<Instruction>& destination, long long offset)
    {
        while (stack.count > 0 && Top()->offset < offset)
            destination.Add(Pop());
    }

    // Appends what is left to the list, in order.
    void PutBack(PtrList<Instruction>& list)
    {
        while (stack.count > 0)
            list.Add(Pop());
    }

private:
    PtrList<Instruction> stack;
};

// The if statement of the branch that ends the list (at `index`), with
// its blocks taken from the statements after it.
void BuildIfFrom(const Structuring::MethodState& state, const ListContext& where, PtrList<Instruction>& list,
                 unsigned int index, Instruction* branch, Pending& rest);

} // namespace

void Structuring::AnalyzeIfs(const MethodState& state, PtrList<Instruction>& list, const ListContext& where)
{
    // The list is rebuilt from the front; each if takes its blocks from the
    // statements still pending.
    Pending rest(list, 0);
    while (!rest.Empty()) {
        Instruction* statement = rest.Pop();
        list.Add(statement);
        if (IsConditionalJump(statement))
            BuildIfFrom(state, where, list, list.count - 1, statement, rest);
    }
}

unsigned int Structuring::MoveStatementsBefore(PtrList<Instruction>& list, PtrList<Instruction>& destination,
                                               unsigned int from, unsigned int to, int offset)
{
    if (to > list.count)
        to = list.count;
    unsigned int end = from;
    while (end < to && list.items[end]->offset < offset)
        end++;
    // Nothing to move at the list's end or before a statement already past
    // the offset.
    if (end > from)
        list.MoveRange(destination, from, end);
    return list.count;
}

namespace {

// if (!c) goto L; a; b; L:           -> if (c) { a; b; }
// if (!c) goto L; a; goto M; L: d; M: -> if (c) { a; } else { d; }
void BuildIfFrom(const Structuring::MethodState& state, const ListContext& where, PtrList<Instruction>& list,
                 unsigned int index, Instruction* branch, Pending& rest)
{
    long long l = TargetOf(branch);
    if (l <= branch->offset && where.Continues(l) && where.EndsAtLoopEnd())
        l = where.afterOffset;
    if (l <= branch->offset || (where.afterOffset != -1 && l > where.afterOffset))
        return;

    if (rest.Empty()) {
        list.items[index] = NewIf(branch->offset, branch->lineNumber, l, branch, nullptr);
        return;
    }

    std::unique_ptr<PtrList<Instruction>> thenBlock(new PtrList<Instruction>(4));
    rest.TakeBefore(*thenBlock, l);
    if (thenBlock->count == 0) {
        Structuring::InvertCondition(branch);
        list.items[index] = NewIf(branch->offset, branch->lineNumber, l, branch, nullptr);
        return;
    }

    Instruction* last = thenBlock->items[thenBlock->count - 1];
    int lastOffset = last->offset;
    long long u = Structuring::FindExitOffset(*thenBlock, thenBlock->count, branch->offset, lastOffset);
    // The offset of the list's last statement, the then-block taken out,
    // and where the bytecode runs on after it.
    int listEnd = rest.Empty() ? branch->offset : rest.Bottom()->offset;
    int runsOn = RunsOnAfter(state.method, rest.Empty() ? nullptr : rest.Bottom(), listEnd);
    // Set when the then-block's final plain return stands for a jump to the
    // method's end; only then may it leave the block.
    bool returnAsJump = false;
    // A loop ending the then-block whose exit lies past L (javac's `if (p) {
    // while (c) ... } else ...`: the loop's own test jumps over the else)
    // leaves the then-block there, as a goto over the else would.
    if (u == -1 && IsLoopStatement(last) && As<BranchInstruction>(last)->branch != 1) {
        long long exit = TargetOf(last);
        if (exit > l)
            u = exit;
    }
    bool toElse = u != -1;
    if (u == -1 && thenBlock->count >= 2 && IsPlainReturn(last)) {
        bool reachesEnd = where.afterOffset == -1 || where.afterOffset == where.returnOffset ||
                          Structuring::IsGotoChainTo(state.method, runsOn,
                                                     where.returnOffset);
        if (reachesEnd) {
            Instruction* before = thenBlock->items[thenBlock->count - 2];
            bool outOfLine = last->lineNumber < before->lineNumber ||
                             (!rest.Empty() && rest.Top()->lineNumber < last->lineNumber);
            if (outOfLine) {
                u = where.returnOffset != -1 ? where.returnOffset : static_cast<long long>(listEnd) + 1;
                returnAsJump = true;
                toElse = true;
            }
        }
    }

    if (toElse) {
        if (thenBlock->count == 1 && IsGoto(last)) {
            // The block runs on to L, not to where the enclosing list does:
            // its jump to the loop's continue is no redundant one unless L
            // is the loop's end too.
            Structuring::ReplaceJumps(state.method, *thenBlock, state.labels,
                                      where.Between(branch->offset, ToOffset(l)));
            Structuring::InvertCondition(branch);
            list.items[index] = NewIf(lastOffset, branch->lineNumber, l, branch, thenBlock.get());
            return;
        }

        long long o = u;
        if (u < branch->offset && where.Continues(u) && where.EndsAtLoopEnd())
            o = where.afterOffset;
        // Past the region, o is where the list runs on only when the
        // bytecode after its last statement is the region's next statement
        // (a goto chain to o). A loop body that ends in a statement that
        // cannot complete (while (true) { ...; return x; }) has nothing of
        // its own after it: the instruction there is the loop's exit, and
        // the text's end of the body continues the loop.
        bool runsOnToO = runsOn != -1 && runsOn <= where.afterOffset &&
                         Structuring::IsGotoChainTo(state.method, runsOn, ToOffset(o));
        // Where the list runs on is unknown (a catch block), and the jump
        // leaves the enclosing loop or continues it: it is the jump over an
        // else only when the rest of the list goes there too (its final goto
        // or the instructions after it). Otherwise the jump is a break or a
        // continue of the then-block, and the statements after L run only
        // when the condition fails.
        bool joinUnknown = false;
        if (where.afterOffset == -1 && u > branch->offset &&
            ((where.breakOffset != -1 && u == where.breakOffset) || where.Continues(u))) {
            Instruction* bottom = rest.Empty() ? nullptr : rest.Bottom();
            bool restGoesToU = bottom != nullptr && IsGoto(bottom)
                                   ? TargetOf(bottom) == u
                                   : runsOn != -1 && Structuring::IsGotoChainTo(state.method, runsOn, ToOffset(u));
            joinUnknown = !restGoesToU;
        }
        if (l < o && !joinUnknown && (where.afterOffset == -1 || o <= where.afterOffset || runsOnToO)) {
            bool jumpsOver = (IsGoto(last) && TargetOf(last) == u) || (returnAsJump && IsPlainReturn(last));
            std::unique_ptr<Instruction> takenOut;
            std::unique_ptr<PtrList<Instruction>> elseBlock(new PtrList<Instruction>(4));
            // A then-block that runs on into L (its jump to u sits earlier,
            // a labelled break out of an enclosing block) has no else: the
            // statements from L on follow the if for both paths.
            long long lowest = -1;
            long long highest = -1;
            bool entersElse =
                JumpsInto(*thenBlock, thenBlock->count - (jumpsOver ? 1 : 0), l, o, lowest, highest);
            // A then-block that cannot complete normally and whose jumps
            // into that range all land on one statement after L joins the
            // else there: the if-else ends at that statement, and the
            // then-block keeps its final jump.
            if (entersElse && lowest == highest && lowest > l && !rest.Empty() &&
                rest.Bottom()->offset >= lowest && EndsAbruptly(last, l, lowest)) {
                o = lowest;
                jumpsOver = false;
                entersElse = false;
            }
            if ((jumpsOver || EndsAbruptly(last, l, o)) && !entersElse) {
                if (jumpsOver)
                    takenOut.reset(thenBlock->Remove(thenBlock->count - 1));
                rest.TakeBefore(*elseBlock, o);
            }
            if (elseBlock->count > 0) {
                // A switch that leaves past the else ends the then-branch
                // of this if-else: its breaks leave the if when it ends
                // where they go.
                if (IsSwitchLeavingPastElse(last) && TargetOf(last) == o)
                    As<FastSwitch>(last)->leavesPastElse = false;
                int elseEnd = ToOffset(o);
                Structuring::AnalyzeList(state, *thenBlock, where.Between(branch->offset, elseEnd));
                Structuring::AnalyzeList(state, *elseBlock, where.Between(lastOffset, elseEnd));
                int w = elseBlock->count > 0 ? elseBlock->items[elseBlock->count - 1]->offset : lastOffset;
                Structuring::InvertCondition(branch);
                FastTest2Lists* node = new FastTest2Lists(Opcodes::IFTHENELSE, w, branch->lineNumber,
                                                          BranchFrom(w, o), branch);
                thenBlock->MoveAllTo(node->instructions);
                elseBlock->MoveAllTo(node->elseInstructions);
                list.items[index] = node;
                return;
            }
        }
    }

    Structuring::AnalyzeList(state, *thenBlock, where.Between(branch->offset, ToOffset(l)));
    Structuring::InvertCondition(branch);
    list.items[index] = NewIf(lastOffset, branch->lineNumber, l, branch, thenBlock.get());
}

} // namespace

void Structuring::RemoveFinalReturn(PtrList<Instruction>& list, unsigned int index)
{
    if (index >= list.count)
        throw new OutOfBoundException(wxT("Index out of bounds"));
    if (!IsPlainReturn(list.items[index]))
        return;
    delete list.Remove(index);
}
