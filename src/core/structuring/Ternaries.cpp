// Conditional expressions: the first value saved before the goto that skips
// the second one, joined with the branch that chose between them.
#include "core/structuring/Structuring.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/InstructionListUtil.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OffsetReplacingVisitor.h"
#include "core/structuring/StatementPredicates.h"

namespace {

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

// The statements before the one the pass examines, searchable without a
// bound on their distance (a chain of n ?: in first values puts the
// outermost store about 3n statements after its branch):
// - the conditional branches not taken yet, by target: a tree over the
//   sorted targets holds in each leaf the indexes of the branches to that
//   target, rising, and in each node the greatest index below it;
// - the TernaryOpStores, counted by the offset of their second value.
// The pass examines the list from the last statement to the first, so what
// it leaves behind (the statements examined, the branches taken) is always
// the greatest index of its leaf, and every step is a logarithmic update.
class EarlierStatements {
public:
    explicit EarlierStatements(PtrList<Instruction>& list)
    {
        for (unsigned int i = 0; i < list.count; i++) {
            Instruction* node = list.items[i];
            if (IsConditionalJump(node))
                branches.push_back(Branch{i, As<BranchInstruction>(node)->GetTarget(), 0});
            else if (node != nullptr && node->opcode == Opcodes::TERNARYOPSTORE)
                awaited[As<TernaryOpStore>(node)->secondValueOffset]++;
        }
        for (const Branch& branch : branches)
            targets.push_back(branch.target);
        std::sort(targets.begin(), targets.end());
        targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
        leaves.resize(targets.size());
        for (Branch& branch : branches) {
            branch.leaf = static_cast<unsigned int>(std::lower_bound(targets.begin(), targets.end(), branch.target) -
                                                    targets.begin());
            leaves[branch.leaf].push_back(static_cast<int>(branch.index));
        }
        for (size = 1; size < targets.size(); size *= 2) {
        }
        tree.assign(2 * size, -1);
        for (unsigned int leaf = 0; leaf < leaves.size(); leaf++)
            tree[size + leaf] = leaves[leaf].back();
        for (unsigned int node = size; node-- > 1;)
            tree[node] = std::max(tree[2 * node], tree[2 * node + 1]);
        remaining = branches.size();
    }

    // Leaves the statement at `index` and those after it behind: the pass
    // examines it now. A TernaryOpStore there no longer awaits a value.
    void Examine(const Instruction* node, unsigned int index)
    {
        for (; remaining > 0 && branches[remaining - 1].index >= index; remaining--)
            Take(static_cast<int>(branches[remaining - 1].index), branches[remaining - 1].leaf);
        if (node != nullptr && node->opcode == Opcodes::TERNARYOPSTORE)
            awaited[As<TernaryOpStore>(node)->secondValueOffset]--;
    }

    // Index of the nearest branch not taken before the statement examined
    // whose target is after `low` and at or before `high`; -1 when none.
    int NearestBranch(long long low, long long high) const
    {
        unsigned int from =
            static_cast<unsigned int>(std::upper_bound(targets.begin(), targets.end(), low) - targets.begin());
        unsigned int to =
            static_cast<unsigned int>(std::upper_bound(targets.begin(), targets.end(), high) - targets.begin());
        int nearest = -1;
        for (unsigned int l = from + size, r = to + size; l < r; l /= 2, r /= 2) {
            if (l & 1)
                nearest = std::max(nearest, tree[l++]);
            if (r & 1)
                nearest = std::max(nearest, tree[--r]);
        }
        return nearest;
    }

    // The branch at `index`, found by NearestBranch, is taken by a ?:.
    void TakeBranch(int index, long long target)
    {
        unsigned int leaf =
            static_cast<unsigned int>(std::lower_bound(targets.begin(), targets.end(), target) - targets.begin());
        if (leaf < leaves.size())
            Take(index, leaf);
    }

    // Whether a TernaryOpStore before the statement examined records the
    // value at `offset` as its second value.
    bool IsAwaited(int offset) const
    {
        auto found = awaited.find(offset);
        return found != awaited.end() && found->second > 0;
    }

    // Whether a conditional branch before the one at `branchIndex`, still
    // in the list, lands in the first value of the ?: that branch chooses
    // for (after `low`, at or before `high`): a test of the ?: (`a || (c ?
    // x : y) > 0`) that the condition aggregation could not join while the
    // inner ?: was still statements; the ?: built on its last test alone
    // would lose that path. The leaves hold their indexes rising, so each
    // target in the range costs one look unless an earlier branch is there.
    bool EnteredElsewhere(const PtrList<Instruction>& list, int branchIndex, long long low, long long high) const
    {
        auto before = [&](unsigned int leaf) {
            for (int index : leaves[leaf]) {
                if (index >= branchIndex)
                    return false;
                if (IsConditionalJump(list.items[index]))
                    return true;
            }
            return false;
        };
        unsigned int leaf =
            static_cast<unsigned int>(std::upper_bound(targets.begin(), targets.end(), low) - targets.begin());
        for (; leaf < targets.size() && targets[leaf] <= high; leaf++) {
            if (before(leaf))
                return true;
        }
        return false;
    }

    // A ?: refused because a branch lands in it from elsewhere.
    bool entered = false;
    // The pass after the tests were joined again: a test still landing in
    // a second value then fails the method.
    bool lastPass = false;

private:
    struct Branch {
        unsigned int index;
        long long target;
        unsigned int leaf;
    };

    // Removes `index` from its leaf when it is still there (its greatest).
    void Take(int index, unsigned int leaf)
    {
        std::vector<int>& indexes = leaves[leaf];
        if (indexes.empty() || indexes.back() != index)
            return;
        indexes.pop_back();
        unsigned int node = size + leaf;
        tree[node] = indexes.empty() ? -1 : indexes.back();
        for (node /= 2; node >= 1; node /= 2)
            tree[node] = std::max(tree[2 * node], tree[2 * node + 1]);
    }

    std::vector<Branch> branches;
    size_t remaining;
    std::vector<long long> targets;
    std::vector<std::vector<int>> leaves;
    size_t size;
    std::vector<int> tree;
    std::unordered_map<int, unsigned int> awaited;
};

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

// Statements of an array initializer that a later statement may still
// follow with a value pushed before them (`f(c ? x : y, new Object[] {…})`
// sets the array up as statements until the initializers are rebuilt):
// a copy of a new array or of its copy, and a store into such a copy.
bool IsArrayInitializerPiece(const Instruction* node)
{
    if (node == nullptr)
        return false;
    if (node->opcode == Opcodes::DUPSTORE) {
        const Instruction* value = As<DupStore>(node)->objectref;
        return value != nullptr && (value->opcode == Opcodes::NEWARRAY || value->opcode == Opcodes::ANEWARRAY ||
                                    value->opcode == Opcodes::DUPLOAD);
    }
    if (node->opcode == Opcodes::AASTORE || node->opcode == Opcodes::ARRAYSTORE) {
        const Instruction* array = As<ArrayStoreInstruction>(node)->arrayref;
        return array != nullptr && array->opcode == Opcodes::DUPLOAD;
    }
    return false;
}

// A second value that is an array initializer: the last value its code
// pushes is an element, which the initializer holds in its list and the
// search by offset does not take, and the code ends with the store of its
// last element right before `end`, where the goto of the first value lands
// (the initializer carries that store's offset). Puts the ternary of
// `placing` in the place of the initializer that ends there, found in the
// operand slots of `holder`; an array store is one byte, so its offset is
// end - 1. False, with the tree unchanged, when there is none.
bool TakeInitializerEndingAt(Instruction* holder, long long end, OffsetReplacingVisitor& placing)
{
    if (end <= 0 || end > 0x7fffffffLL)
        return false;
    OffsetReplacingVisitor found(static_cast<int>(end - 1), placing.newInstruction, true);
    found.Visit(holder);
    if (found.oldInstruction == nullptr)
        return false;
    if (found.oldInstruction->opcode != Opcodes::NEWINITARRAY) {
        // Something else ends there: it goes back to its place.
        ReplaceNode(holder, placing.newInstruction, found.oldInstruction);
        return false;
    }
    placing.oldInstruction = found.oldInstruction;
    return true;
}

// Whether a statement between the goto of a first value and the statement
// that holds the second value changes something: an increment, a store
// other than a piece of an array initializer or a saved copy, a call.
bool RunsOnlyInItsBranch(const Instruction* node)
{
    if (node == nullptr || IsArrayInitializerPiece(node))
        return false;
    switch (node->opcode) {
    case Opcodes::IINC:
    case Opcodes::PREINCREMENT:
    case Opcodes::POSTINCREMENT:
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
    case Opcodes::PUTFIELD:
    case Opcodes::PUTSTATIC:
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKESTATIC:
    case Opcodes::INVOKEINTERFACE:
    case Opcodes::INVOKENEW:
        return true;
    default:
        return false;
    }
}

// Array initializer statements stepped over in search of the statement that
// holds a second value; past it the ?: is left as it is.
const unsigned int MAX_INITIALIZER_PIECES = 1024;

// The ?: whose first value the TernaryOpStore at `n` saved, with `later`
// the statements after it (the nearest on top). On success its value is
// taken, its goto is taken from `later` and deleted, and its branch is
// taken from the list; the caller deletes the store. An inner ?: whose
// values were compiled as jumps to the end of the outer one, as javac does
// for `p ? !q : true`, must keep its value in the tree while a store before
// it awaits that value.
bool RebuildTernary(PtrList<Instruction>& list, unsigned int n, List<Instruction*>& later, EarlierStatements& earlier)
{
    Instruction* p = list.items[n];
    if (p->opcode != Opcodes::TERNARYOPSTORE || later.count < 2)
        return false;
    Instruction* q = later.items[later.count - 1];
    Instruction* r = later.items[later.count - 2];
    TernaryOpStore* store = As<TernaryOpStore>(p);
    if (q->opcode != Opcodes::GOTO || store->objectref == nullptr)
        return false;
    // The choosing branch lands after the goto and at or before the
    // statement after it.
    int branchIndex = earlier.NearestBranch(q->offset, r->offset);
    if (branchIndex < 0 || !IsConditionalJump(list.items[branchIndex]))
        return false;
    if (earlier.EnteredElsewhere(list, branchIndex, list.items[branchIndex]->offset, q->offset)) {
        earlier.entered = true;
        return false;
    }
    // The second value lies in the first statement from r on that reaches
    // its offset, and only there.
    int holderIndex = FindValueHolder(later, store->secondValueOffset);
    if (holderIndex < 0)
        return false;
    Instruction* holder = later.items[holderIndex];
    const int firstHolderIndex = holderIndex;
    // A statement of the second value's own code before the value (the
    // increment of `c ? -1 : ++i`, which starts that code and so stayed a
    // statement) runs only on that branch: left before the ?: it would run
    // on both, so the statements stay as they are.
    // The one exception is an increment of the local that the second
    // value loads right after it: that value is `++i` (or `i += c`).
    IInc* leadingIncrement = nullptr;
    for (unsigned int k = static_cast<unsigned int>(firstHolderIndex) + 1; k + 1 < later.count; k++) {
        Instruction* between = later.items[k];
        if (!RunsOnlyInItsBranch(between))
            continue;
        if (leadingIncrement != nullptr || between->opcode != Opcodes::IINC || k != later.count - 2)
            return false;
        leadingIncrement = As<IInc>(between);
    }
    // The expression's value exists where the goto lands; a statement that
    // ends before that cannot be the one that uses it.
    if (holder->offset < As<Goto>(q)->GetTarget())
        return false;
    // An earlier test that lands inside the second value (`a > b && (c ?
    // x : y) == z`, whose first test jumps to the value false) and that
    // the condition aggregation did not join: the ?: built on its last test
    // alone would leave that test jumping into the middle of an expression.
    const bool enteredInSecondValue =
        earlier.EnteredElsewhere(list, branchIndex, q->offset, As<Goto>(q)->GetTarget() - 1);
    Instruction* s = list.items[branchIndex];
    TernaryOperator* ternary = new TernaryOperator(Opcodes::TERNARYOPERATOR, store->secondValueOffset,
                                                   s->lineNumber, nullptr, nullptr, nullptr);
    OffsetReplacingVisitor placing(store->secondValueOffset, ternary, true);
    try {
        placing.Visit(holder);
        // The second value waits on the stack below an array that later
        // arguments set up as statements: its user follows them.
        for (unsigned int skipped = 0; placing.oldInstruction == nullptr && IsArrayInitializerPiece(holder) &&
                                       holderIndex > 0 && skipped < MAX_INITIALIZER_PIECES;
             skipped++) {
            holder = later.items[--holderIndex];
            placing.Visit(holder);
        }
        if (placing.oldInstruction == nullptr) {
            holder = later.items[firstHolderIndex];
            TakeInitializerEndingAt(holder, As<Goto>(q)->GetTarget(), placing);
        }
    } catch (...) {
        delete ternary;
        throw;
    }
    if (placing.oldInstruction == nullptr) {
        // No second value there: the statements stay as they are.
        delete ternary;
        return false;
    }
    if (enteredInSecondValue) {
        ReplaceNode(holder, ternary, placing.oldInstruction);
        delete ternary;
        if (!earlier.lastPass) {
            earlier.entered = true;
            return false;
        }
        throw new Exception(wxT("A test lands inside the second value of a conditional expression"));
    }
    if (leadingIncrement != nullptr) {
        Instruction* value = placing.oldInstruction;
        if (value->opcode != Opcodes::ILOAD || As<IndexInstruction>(value)->index != leadingIncrement->index ||
            value->offset != leadingIncrement->offset + 3) {
            // Something else: the value goes back to its place.
            ReplaceNode(holder, ternary, value);
            delete ternary;
            return false;
        }
        placing.oldInstruction = new IncInstruction(Opcodes::PREINCREMENT, leadingIncrement->offset,
                                                    leadingIncrement->lineNumber, value, leadingIncrement->count);
        later.Remove(later.count - 2);
        Instruction::DeleteTree(leadingIncrement);
    }

    ternary->test = s;
    earlier.TakeBranch(branchIndex, As<BranchInstruction>(s)->GetTarget());
    list.items[branchIndex] = nullptr;
    ternary->value1 = store->objectref;
    store->objectref = nullptr;
    ternary->value2 = placing.oldInstruction;
    Structuring::InvertCondition(s);
    if (Structuring::IsBooleanConstant(ternary->value1) && Structuring::IsBooleanConstant(ternary->value2) &&
        !earlier.IsAwaited(ternary->value1->offset)) {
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
namespace {

// One pass over the list; true when a ?: was left because a branch from
// elsewhere lands in it.
bool RebuildTernaries(PtrList<Instruction>& list, bool lastPass)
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
    EarlierStatements earlier(list);
    earlier.lastPass = lastPass;
    try {
        while (n-- > 0) {
            Instruction* p = list.items[n];
            earlier.Examine(p, n);
            if (p == nullptr)
                continue;
            if (RebuildTernary(list, n, later, earlier)) {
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
    return earlier.entered;
}

} // namespace

void Structuring::ReconstructTernaryOperators(PtrList<Instruction>& list)
{
    // A test of a ?: that holds a ?: itself (`a > b || (c ? x : y) > 0`) is
    // joined to the tests before it only once the inner ?: is an
    // expression: then the tests are joined and the outer ?: is built.
    if (RebuildTernaries(list, false)) {
        AggregateConditionalBranches(list);
        RebuildTernaries(list, true);
    }
}
