// Conditional expressions: the first value saved before the goto that skips
// the second one, joined with the branch that chose between them.
#include "core/structuring/Structuring.h"

#include <memory>

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/InstructionListUtil.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OffsetReplacingVisitor.h"
#include "core/structuring/StatementPredicates.h"

namespace {

// Statements searched back from a TernaryOpStore for its branch: the
// statements between them are those of the first value's own nested
// conditions, never this many, and the bound keeps the pass linear.
const unsigned int SEARCHED_BRANCHES = 512;

using StatementPredicates::IsConditionalJump;

// Puts `replacement` in the slot of the tree that holds exactly `node`;
// false when the tree does not hold it.
bool ReplaceNode(Instruction* tree, Instruction* node, Instruction* replacement)
{
    TreeWalk walk(tree);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr)
            continue;
        if (current == node && entry.parent != nullptr) {
            *entry.slot = replacement;
            return true;
        }
        walk.PushChildren(entry);
    }
    return false;
}

// Index of the branch that chooses between the values of the TernaryOpStore
// at `index`: the nearest conditional jump before it that lands after the
// goto and at or before the statement after it; -1 when there is none.
// Slots emptied by the pass are skipped.
int FindChoosingBranch(PtrList<Instruction>& list, unsigned int index, int gotoOffset, int afterOffset)
{
    unsigned int lowest = index > SEARCHED_BRANCHES ? index - SEARCHED_BRANCHES : 0;
    for (unsigned int j = index; j-- > lowest;) {
        Instruction* candidate = list.items[j];
        if (!IsConditionalJump(candidate))
            continue;
        long long target = As<BranchInstruction>(candidate)->GetTarget();
        if (target > gotoOffset && target <= afterOffset)
            return static_cast<int>(j);
    }
    return -1;
}

// The statements after the one examined, the nearest on top (so offsets
// fall from the top down to the bottom): the statement that holds the
// second value recorded at `offset`, the first from r on whose offset
// reaches it; -1 when there is none. r is just below the top.
int FindValueHolder(const List<Instruction*>& later, int offset)
{
    if (later.count < 2 || later.items[0]->offset < offset)
        return -1;
    // Largest k <= top - 1 with later[k]->offset >= offset.
    unsigned int low = 0, high = later.count - 2;
    while (low < high) {
        unsigned int middle = low + (high - low + 1) / 2;
        if (later.items[middle]->offset >= offset)
            low = middle;
        else
            high = middle - 1;
    }
    return static_cast<int>(low);
}

// Whether a TernaryOpStore before `index` (not yet rebuilt) records the
// value at `offset` as its second value: an inner ?: whose values were
// compiled as jumps to the end of the outer one, as javac does for
// `p ? !q : true`. That value must stay in the tree for it to be found.
bool IsValueAwaited(PtrList<Instruction>& list, unsigned int index, int offset)
{
    unsigned int lowest = index > SEARCHED_BRANCHES ? index - SEARCHED_BRANCHES : 0;
    for (unsigned int j = index; j-- > lowest;) {
        Instruction* candidate = list.items[j];
        if (candidate != nullptr && candidate->opcode == Opcodes::TERNARYOPSTORE &&
            As<TernaryOpStore>(candidate)->secondValueOffset == offset)
            return true;
    }
    return false;
}

// The ?: whose first value the TernaryOpStore at `n` saved, with `later`
// the statements after it (the nearest on top). On success its value is
// taken, its goto is taken from `later` and deleted, and its branch is
// taken from the list; the caller deletes the store.
bool RebuildTernary(PtrList<Instruction>& list, unsigned int n, List<Instruction*>& later)
{
    Instruction* p = list.items[n];
    if (p->opcode != Opcodes::TERNARYOPSTORE || later.count < 2)
        return false;
    Instruction* q = later.items[later.count - 1];
    Instruction* r = later.items[later.count - 2];
    TernaryOpStore* store = As<TernaryOpStore>(p);
    if (q->opcode != Opcodes::GOTO || store->objectref == nullptr)
        return false;
    int branchIndex = FindChoosingBranch(list, n, q->offset, r->offset);
    if (branchIndex < 0)
        return false;
    // The second value lies in the first statement from r on that reaches
    // its offset, and only there.
    int holderIndex = FindValueHolder(later, store->secondValueOffset);
    if (holderIndex < 0)
        return false;
    Instruction* holder = later.items[holderIndex];
    // The expression's value exists where the goto lands; a statement that
    // ends before that cannot be the one that uses it.
    if (holder->offset < As<Goto>(q)->GetTarget())
        return false;
    Instruction* s = list.items[branchIndex];
    TernaryOperator* ternary = new TernaryOperator(Opcodes::TERNARYOPERATOR, store->secondValueOffset,
                                                   s->lineNumber, nullptr, nullptr, nullptr);
    OffsetReplacingVisitor placing(store->secondValueOffset, ternary, true);
    try {
        placing.Visit(holder);
    } catch (...) {
        delete ternary;
        throw;
    }
    if (placing.oldInstruction == nullptr) {
        // No second value there: the statements stay as they are.
        delete ternary;
        return false;
    }

    ternary->test = s;
    list.items[branchIndex] = nullptr;
    ternary->value1 = store->objectref;
    store->objectref = nullptr;
    ternary->value2 = placing.oldInstruction;
    Structuring::InvertCondition(s);
    if (Structuring::IsBooleanConstant(ternary->value1) && Structuring::IsBooleanConstant(ternary->value2) &&
        !IsValueAwaited(list, n, ternary->value1->offset)) {
        // c ? true : false is c itself; c ? false : true its negation.
        if (As<IConst>(ternary->value1)->value == 0)
            Structuring::InvertCondition(s);
        ConditionalBranchInstruction* test = As<ConditionalBranchInstruction>(s);
        // The test takes the place and offset of the expression, so that an
        // enclosing ?: still finds its second value; it keeps its target.
        long long branch = test->GetTarget() - ternary->offset;
        if (branch >= -0x80000000LL && branch <= 0x7fffffffLL && ReplaceNode(holder, ternary, test)) {
            test->offset = ternary->offset;
            test->branch = static_cast<int>(branch);
            ternary->test = nullptr;
            delete ternary;
        }
    }
    Instruction::DeleteTree(later.Remove(later.count - 1));
    return true;
}

} // namespace

// if (!c) goto L1; ternaryopstore(v1); goto L2; L1: ... v2 ... L2: use
//   -> use(c ? v1 : v2); with boolean constants, use(c) or use(!c)
void Structuring::ReconstructTernaryOperators(PtrList<Instruction>& list)
{
    // From the last to the first: an inner ?: of a second value comes later
    // and is rebuilt first, so the outer one finds it at the offset it
    // recorded for its second value. The statements examined wait on a stack
    // and the list is put back together once, so that the pass stays linear
    // however many expressions it rebuilds.
    List<Instruction*> later(list.count);
    unsigned int n = list.count;
    // The statements not yet examined ([0, limit)), then those examined,
    // back in order in the slots they emptied, without the emptied slots.
    auto restore = [&](unsigned int limit) {
        for (unsigned int k = later.count; k-- > 0;)
            list.items[limit++] = later.items[k];
        later.count = 0;
        Compact(list);
    };
    try {
        while (n-- > 0) {
            Instruction* p = list.items[n];
            if (p == nullptr)
                continue;
            if (RebuildTernary(list, n, later)) {
                list.items[n] = nullptr;
                Instruction::DeleteTree(p);
            } else {
                later.Add(p);
                list.items[n] = nullptr;
            }
        }
    } catch (...) {
        restore(n + 1);
        throw;
    }
    restore(0);
}
