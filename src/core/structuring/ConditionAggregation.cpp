// Runs of conditional jumps joined into && and || conditions.
#include "core/structuring/Structuring.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/instruction/As.h"
#include "core/instruction/Comparison.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/JumpIndex.h"
#include "core/util/Exception.h"

namespace {

using namespace JumpIndex;

// The two marks of the ?: found inside a condition: offsets lying between the
// goto that ends a first value and the start of its second value, and the
// offsets of such gotos whose second value jumps where the goto jumps. The
// marks are collected while a run is searched and read once it is known, so
// the lookup array spans the marked offsets only.
class ConditionMarks {
public:
    ConditionMarks() : betweenRanges(4), gotoOffsets(4), retired(2), low(0), bits(0), sealed(false) {}

    // Marks every offset strictly between `from` and `to`.
    void MarkBetween(int from, int to)
    {
        if (static_cast<long long>(from) + 1 < to) {
            betweenRanges.Add(from + 1);
            betweenRanges.Add(to);
        }
        sealed = false;
    }

    void MarkGoto(int offset)
    {
        gotoOffsets.Add(offset);
        sealed = false;
    }

    // A goto that a ?: folds away: kept until the condition is checked, so
    // that a refused condition gives the run back as it was.
    void Retire(Instruction* jump) { retired.Add(jump); }

    // The retired gotos, handed back to a run that is restored.
    PtrList<Instruction>& Retired() { return retired; }

    bool IsBetween(long long offset)
    {
        Seal();
        long long index = offset - low;
        if (index < 0 || index >= bits.size)
            return false;
        return (bits.items[index] & 1) != 0;
    }

    bool IsGotoMarked(long long offset)
    {
        Seal();
        long long index = offset - low;
        if (index < 0 || index >= bits.size)
            return false;
        return (bits.items[index] & 2) != 0;
    }

private:
    List<int> betweenRanges;
    List<int> gotoOffsets;
    PtrList<Instruction> retired;
    int low;
    Array<unsigned char> bits;
    bool sealed;

    void Seal()
    {
        if (sealed)
            return;
        sealed = true;
        long long lowest = 0x7fffffffLL, highest = -1;
        for (unsigned int i = 0; i + 1 < betweenRanges.count; i += 2) {
            lowest = std::min<long long>(lowest, betweenRanges.items[i]);
            highest = std::max<long long>(highest, betweenRanges.items[i + 1]);
        }
        for (unsigned int i = 0; i < gotoOffsets.count; i++) {
            lowest = std::min<long long>(lowest, gotoOffsets.items[i]);
            highest = std::max<long long>(highest, static_cast<long long>(gotoOffsets.items[i]) + 1);
        }
        if (highest <= lowest || lowest < 0)
            return;
        // Offsets come from one method's code: the span stays below 64 KB.
        if (highest - lowest > 0x10000LL)
            throw new Exception(wxT("Condition spans more than the code"));
        low = static_cast<int>(lowest);
        bits.SetSize(static_cast<unsigned int>(highest - lowest));
        std::fill(bits.items, bits.items + bits.size, 0);
        for (unsigned int i = 0; i + 1 < betweenRanges.count; i += 2)
            for (long long o = betweenRanges.items[i]; o < betweenRanges.items[i + 1]; o++)
                bits.items[o - low] |= 1;
        for (unsigned int i = 0; i < gotoOffsets.count; i++)
            bits.items[gotoOffsets.items[i] - low] |= 2;
    }
};

// Index of the last statement in [from, to] whose offset is below `limit`;
// -1 when there is none. Statement offsets rise along a list.
int LastBelow(PtrList<Instruction>& list, int from, int to, long long limit)
{
    int lo = from, hi = to, found = -1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        if (list.Get(mid)->offset < limit) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

// Whether the nearest test before statement k that jumps elsewhere than p
// (the tests between jump with p) jumps past p to the statement after it:
// the tests from k on are then the inner part of a longer condition
// (`a || b || (c && d)`, whose `c && d` may span lines), never a statement
// of their own, since a separate statement would be skipped by that jump.
bool JumpsPastRun(PtrList<Instruction>& list, int k, Instruction* p, int afterOffset, bool takeJoined)
{
    if (afterOffset == -1)
        return false;
    long long target = TargetOf(p);
    for (int i = k - 1; i >= 0; i--) {
        Instruction* before = list.Get(i);
        if (!(takeJoined ? IsConditionalJump(before) : IsConditionalBranch(before)) || BranchOf(before) <= 0)
            return false;
        long long t = TargetOf(before);
        if (t != target)
            return t > p->offset && t <= afterOffset;
    }
    return false;
}

// Whether `target`, where the branch at `last` jumps, lies in the second
// value of the ?: whose first value follows that branch at once (a store
// of the value, then the goto past the second one): a test landing there
// is a test of that ?:, wherever its line, since no statement can end
// inside the expression.
bool LandsInSecondValue(const PtrList<Instruction>& list, int last, long long target)
{
    if (last + 2 >= static_cast<int>(list.count))
        return false;
    Instruction* store = list.items[last + 1];
    Instruction* jump = list.items[last + 2];
    if (store == nullptr || store->opcode != Opcodes::TERNARYOPSTORE || !IsGoto(jump))
        return false;
    return jump->offset < target && target <= TargetOf(jump);
}

// The run whose last branch p stands at `last`: the index of its first
// statement, each statement before p joining when it jumps with p. A goto
// in the run ends the first value of a ?: whose test is further up; its
// marks are left in `marks`. With `takeJoined`, a condition joined before
// (&&, ||) joins as one test.
int FindRunStart(PtrList<Instruction>& list, int last, Instruction* p, int afterOffset, ConditionMarks& marks,
                 bool takeJoined)
{
    long long target = TargetOf(p);
    Instruction* next = p;
    for (int k = last - 1; k >= 0; k--) {
        Instruction* q = list.Get(k);
        if (takeJoined ? IsConditionalJump(q) : IsConditionalBranch(q)) {
            long long t = TargetOf(q);
            int branch = BranchOf(q);
            bool joins;
            if (t == target) {
                // Two tests of the same target far apart in the source are
                // two statements, not one condition.
                joins = !(branch > 0 && q->lineNumber != 0 && next->lineNumber != 0 &&
                          next->lineNumber >= q->lineNumber + 2) ||
                        JumpsPastRun(list, k, p, afterOffset, takeJoined) || LandsInSecondValue(list, last, target);
            } else {
                joins = branch > 0 && afterOffset != -1 && t <= afterOffset;
            }
            if (!joins)
                return k + 1;
        } else if (IsGoto(q)) {
            long long d = TargetOf(q);
            bool joins = d == target || (d > next->offset && afterOffset != -1 && d <= afterOffset);
            if (!joins || k == 0)
                return k + 1;
            Instruction* s = list.Get(k - 1);
            if (!IsConditionalBranch(s))
                return k + 1;
            long long e = TargetOf(s);
            if (e > q->offset && e <= p->offset)
                return k + 1;
            int p2Index = LastBelow(list, k + 1, last, d);
            Instruction* p2 = p2Index >= 0 ? list.Get(p2Index) : p;
            if (IsConditionalBranch(p2) && TargetOf(p2) == e) {
                marks.MarkBetween(q->offset, next->offset);
            } else if (IsJump(p2) && TargetOf(p2) == d) {
                marks.MarkBetween(q->offset, next->offset);
                marks.MarkGoto(q->offset);
            } else {
                return k + 1;
            }
        } else {
            return k + 1;
        }
        next = q;
    }
    return 0;
}

// The run [start, last] without the statements before the last entry into
// it from a jump outside the run.
int CutRun(PtrList<Instruction>& list, int start, int last, const Jumps& entries)
{
    long long c = start > 0 ? list.Get(start - 1)->offset : 0;
    int runLow = list.Get(start)->offset;
    int runHigh = list.Get(last)->offset;
    long long raised = entries.HighestEntry(c, runHigh, runLow, runHigh);
    if (raised == c)
        return start;
    for (int i = start; i <= last; i++) {
        if (list.Get(i)->offset > raised)
            return i;
    }
    return start;
}

ComplexConditionalBranchInstruction* NewCondition(unsigned short lineNumber, Instruction* last)
{
    return new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, last->offset, lineNumber,
                                                   BranchOf(last), LOGICAL_UNDECIDED);
}

void SetComparisonsAt(Instruction* node, bool invert, unsigned int depth);

void SetLogicalOperatorsAt(ComplexConditionalBranchInstruction* condition, Instruction* last, bool invert,
                           unsigned int depth)
{
    depth = DepthLimit::Enter(depth, DepthLimit::MAX_EXPRESSION_DEPTH);
    PtrList<Instruction>& members = condition->branches;
    if (members.count == 0)
        return;
    if (TargetOf(members.Get(0)) == TargetOf(last)) {
        condition->cmp = invert ? LOGICAL_AND : LOGICAL_OR;
        for (unsigned int i = 0; i < members.count; i++)
            SetComparisonsAt(members.items[i], invert, depth);
    } else {
        condition->cmp = invert ? LOGICAL_OR : LOGICAL_AND;
        for (unsigned int i = 0; i + 1 < members.count; i++)
            SetComparisonsAt(members.items[i], !invert, depth);
        SetComparisonsAt(members.items[members.count - 1], invert, depth);
    }
}

void SetComparisonsAt(Instruction* node, bool invert, unsigned int depth)
{
    depth = DepthLimit::Enter(depth, DepthLimit::MAX_EXPRESSION_DEPTH);
    if (node->opcode == Opcodes::TERNARYOPERATOR) {
        TernaryOperator* ternary = As<TernaryOperator>(node);
        SetComparisonsAt(ternary->value1, invert, depth);
        SetComparisonsAt(ternary->value2, invert, depth);
    } else if (node->opcode == Opcodes::COMPLEXCONDITIONALBRANCH) {
        ComplexConditionalBranchInstruction* condition = As<ComplexConditionalBranchInstruction>(node);
        if (condition->branches.count == 1)
            SetComparisonsAt(condition->branches.items[0], invert, depth);
        else if (condition->branches.count > 1)
            SetLogicalOperatorsAt(condition, condition->branches.items[condition->branches.count - 1], invert,
                                  depth);
    } else if (invert) {
        ConditionalBranchInstruction* branch = As<ConditionalBranchInstruction>(node);
        branch->cmp = Comparison::InvertCode(branch->cmp);
    }
}

Instruction* GroupSubRunsAt(PtrList<Instruction>& run, unsigned int depth);
ComplexConditionalBranchInstruction* CreateConditionAt(ConditionMarks& marks, PtrList<Instruction>& run,
                                                       Instruction* last, unsigned int depth);

// The members that follow a first member jumping elsewhere, grouped under
// one condition; the tail is grouped the same way, innermost first.
void GroupByTargetIn(PtrList<Instruction>& run)
{
    unsigned int n = run.count;
    // Each group is the tail of the one before, from the first member
    // (neither its first nor the run's last) whose target differs from the
    // group's first: the split points come out of one forward scan.
    List<unsigned int> splits(4);
    unsigned int groupStart = 0;
    while (n - groupStart >= 3) {
        long long first = TargetOf(run.items[groupStart]);
        unsigned int split = 0;
        for (unsigned int i = groupStart + 1; i + 1 < n; i++) {
            if (TargetOf(run.items[i]) != first) {
                split = i;
                break;
            }
        }
        if (split == 0)
            break;
        splits.Add(split);
        groupStart = split;
    }
    if (splits.count == 0)
        return;
    // Innermost first: each group becomes one condition that closes the
    // group around it; all of them jump where the run's last member jumps.
    Instruction* last = run.items[n - 1];
    std::unique_ptr<Instruction> inner;
    for (unsigned int g = splits.count; g-- > 0;) {
        unsigned int from = splits.items[g];
        unsigned int to = g + 1 < splits.count ? splits.items[g + 1] : n;
        ComplexConditionalBranchInstruction* condition = NewCondition(run.items[from]->lineNumber, last);
        std::unique_ptr<Instruction> holder(condition);
        condition->branches.SetCapacity(to - from + 1);
        for (unsigned int i = from; i < to; i++) {
            condition->branches.Add(run.items[i]);
            run.items[i] = nullptr;
        }
        if (inner)
            condition->branches.Add(inner.release());
        inner.reset(holder.release());
    }
    run.count = splits.items[0];
    run.Add(inner.release());
}

// A forward jump inside the run that lands before its last branch opens a
// sub-run of the statements it jumps over; each sub-run becomes one member.
Instruction* GroupSubRunsAt(PtrList<Instruction>& run, unsigned int depth)
{
    depth = DepthLimit::Enter(depth, DepthLimit::MAX_EXPRESSION_DEPTH);
    Instruction* p = run.Get(run.count - 1);
    long long pOffset = p->offset;
    // The run is rebuilt into `grouped` in one pass; `run` keeps what has
    // not been moved yet.
    std::unique_ptr<PtrList<Instruction>> grouped(new PtrList<Instruction>(run.count));
    unsigned int i = 0;
    try {
        while (i < run.count) {
            Instruction* s = run.items[i];
            unsigned int end = i + 1;
            if (i + 1 < run.count && IsJump(s) && BranchOf(s) > 0 && TargetOf(s) < pOffset) {
                long long t = TargetOf(s);
                while (end < run.count && run.items[end]->offset < t)
                    end++;
            }
            if (end == i + 1) {
                grouped->Add(s);
                run.items[i++] = nullptr;
                continue;
            }
            std::unique_ptr<PtrList<Instruction>> sub(new PtrList<Instruction>(end - i));
            for (unsigned int k = i; k < end; k++) {
                sub->Add(run.items[k]);
                run.items[k] = nullptr;
            }
            i = end;
            grouped->Add(GroupSubRunsAt(*sub, depth));
        }
    } catch (...) {
        // The nulls left by the moves go; what was grouped is deleted.
        Compact(run);
        throw;
    }
    run.count = 0;
    grouped->MoveAllTo(run);
    GroupByTargetIn(run);
    ComplexConditionalBranchInstruction* condition = NewCondition(run.Get(0)->lineNumber, p);
    run.MoveAllTo(condition->branches);
    return condition;
}

// One member of a ?: part: the statement itself, or its grouped run.
Instruction* TakeValue(PtrList<Instruction>& run, unsigned int from, unsigned int to, unsigned int depth)
{
    if (to - from == 1)
        return run.Remove(from);
    std::unique_ptr<PtrList<Instruction>> part(new PtrList<Instruction>(to - from));
    run.MoveRange(*part, from, to);
    return GroupSubRunsAt(*part, depth);
}

// Each ?: of the run whose values are conditions, test first:
//   if (!test) goto v2; value1 jumps; goto end; v2: value2 jumps
// becomes one member (test ? value1 : value2).
void ReconstructTernaryConditionsAt(ConditionMarks& marks, PtrList<Instruction>& run, Instruction* p,
                                    unsigned int depth)
{
    if (run.count < 2)
        return;
    long long b = run.items[run.count - 1]->offset;
    for (int c = static_cast<int>(run.count) - 2; c >= 0; c--) {
        Instruction* r = run.Get(c);
        long long t = IsConditionalBranch(r) ? TargetOf(r) : -1;
        if (t < 0 || t > p->offset || !marks.IsBetween(t)) {
            b = r->offset;
            continue;
        }
        // Every piece is found before anything moves.
        int testStart = c;
        while (testStart > 0) {
            Instruction* before = run.items[testStart - 1];
            if (!(IsConditionalBranch(before) || IsGoto(before)))
                break;
            long long bt = TargetOf(before);
            if (bt != t && !(BranchOf(before) > 0 && bt <= b))
                break;
            testStart--;
        }
        unsigned int firstEnd = c + 1;
        while (firstEnd < run.count && run.items[firstEnd]->offset < t)
            firstEnd++;
        // The first value needs a condition and the goto that ends it.
        if (firstEnd < static_cast<unsigned int>(c) + 3 || !IsGoto(run.items[firstEnd - 1])) {
            b = r->offset;
            continue;
        }
        Instruction* endGoto = run.items[firstEnd - 1];
        Instruction* firstLast = run.items[firstEnd - 2];
        bool invertFirst = marks.IsGotoMarked(endGoto->offset);
        long long g = invertFirst ? TargetOf(firstLast) : TargetOf(endGoto);
        unsigned int secondEnd = firstEnd;
        while (secondEnd < run.count && !IsGoto(run.items[secondEnd]) && run.items[secondEnd]->offset < g)
            secondEnd++;
        if (secondEnd == firstEnd) {
            b = r->offset;
            continue;
        }

        // Second value, then first value, then test: later indexes first so
        // that earlier ones stay put.
        Instruction* value2 = TakeValue(run, firstEnd, secondEnd, depth);
        std::unique_ptr<Instruction> value2Holder(value2);
        marks.Retire(run.Remove(firstEnd - 1));
        Instruction* value1 = TakeValue(run, c + 1, firstEnd - 1, depth);
        std::unique_ptr<Instruction> value1Holder(value1);
        Instruction* test;
        if (testStart == c) {
            test = run.Remove(c);
        } else {
            std::unique_ptr<PtrList<Instruction>> testRun(new PtrList<Instruction>(c - testStart + 1));
            run.MoveRange(*testRun, testStart, c + 1);
            test = CreateConditionAt(marks, *testRun, r, depth);
        }
        std::unique_ptr<Instruction> testHolder(test);
        Structuring::InvertCondition(test);
        if (invertFirst)
            Structuring::InvertCondition(value1);

        TernaryOperator* ternary =
            new TernaryOperator(Opcodes::TERNARYOPERATOR, value2->offset, test->lineNumber, test, value1, value2);
        testHolder.release();
        value1Holder.release();
        value2Holder.release();
        std::unique_ptr<Instruction> ternaryHolder(ternary);
        ComplexConditionalBranchInstruction* member =
            new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, value2->offset,
                                                    test->lineNumber, BranchOf(value2), LOGICAL_UNDECIDED);
        member->branches.Add(ternaryHolder.release());
        run.Insert(testStart, member);
        b = r->offset;
        c = testStart;
    }
}

// The run as one condition: ?: members folded, sub-runs grouped, the
// operator and the members' comparisons set so that the whole reads as the
// Java condition under which p's jump is taken.
ComplexConditionalBranchInstruction* CreateConditionAt(ConditionMarks& marks, PtrList<Instruction>& run,
                                                       Instruction* last, unsigned int depth)
{
    depth = DepthLimit::Enter(depth, DepthLimit::MAX_EXPRESSION_DEPTH);
    long long lastTarget = TargetOf(last);
    ReconstructTernaryConditionsAt(marks, run, last, depth);
    ComplexConditionalBranchInstruction* condition =
        As<ComplexConditionalBranchInstruction>(GroupSubRunsAt(run, depth));
    std::unique_ptr<Instruction> holder(condition);
    PtrList<Instruction>& members = condition->branches;
    if (members.count > 0 && TargetOf(members.items[0]) == lastTarget) {
        condition->cmp = LOGICAL_OR;
        for (unsigned int i = 0; i < members.count; i++)
            SetComparisonsAt(members.items[i], false, depth);
    } else {
        condition->cmp = LOGICAL_AND;
        for (unsigned int i = 0; i + 1 < members.count; i++)
            SetComparisonsAt(members.items[i], true, depth);
        if (members.count > 0)
            SetComparisonsAt(members.items[members.count - 1], false, depth);
    }
    holder.release();
    return condition;
}

// ---- What the run's jumps do, and whether a condition does the same ----

// The most tests whose every assignment of truth values is tried.
const unsigned int MAX_TABLE_ATOMS = 12;

// The run as it was read: per statement its offset, its target and its
// test (an index into the atoms, -1 for a goto). The exits are the last
// statement's target ("taken") and the statement after the run ("not
// taken"); the statements themselves are not read once the run is built.
class RunGraph {
public:
    // A node of a joined test and the operator or comparison it held.
    struct Setting {
        Instruction* node;
        unsigned char cmp;
        bool leaf;
    };

    std::vector<Instruction*> statements;
    std::vector<long long> offsets;
    std::vector<long long> targets;
    std::vector<int> atomOf;
    std::vector<Instruction*> atoms;
    std::vector<unsigned char> cmps;
    // Per atom that is a condition joined before (&&, ||), the operators and
    // comparisons of its nodes as they were: such an atom is one test, and
    // a candidate may keep it or negate it whole, nothing else.
    std::vector<std::vector<Setting>> settings;
    std::unordered_map<const Instruction*, int> atomIndex;
    long long taken;
    long long lastOffset;
    long long afterOffset;

    RunGraph(PtrList<Instruction>& list, int start, int last, Instruction* p, int after)
        : taken(TargetOf(p)), lastOffset(p->offset), afterOffset(after)
    {
        for (int i = start; i <= last; i++) {
            Instruction* s = list.items[i];
            statements.push_back(s);
            offsets.push_back(s->offset);
            targets.push_back(TargetOf(s));
            if (IsConditionalJump(s)) {
                atomOf.push_back(static_cast<int>(atoms.size()));
                atomIndex[s] = static_cast<int>(atoms.size());
                atoms.push_back(s);
                cmps.push_back(As<ConditionalBranchInstruction>(s)->cmp);
                settings.emplace_back();
                if (s->opcode == Opcodes::COMPLEXCONDITIONALBRANCH)
                    ReadSettings(s, settings.back());
            } else {
                atomOf.push_back(-1);
            }
        }
    }

    enum { EXIT_TAKEN = -1, EXIT_NOT_TAKEN = -2, EXIT_OTHER = -3 };

    // Where a jump of statement k lands: a later statement of the run, or
    // one of the exits. Backward jumps and jumps elsewhere are EXIT_OTHER.
    int Resolve(unsigned int k, long long t) const
    {
        if (t == taken)
            return EXIT_TAKEN;
        if (t > offsets[k] && t <= lastOffset) {
            auto it = std::lower_bound(offsets.begin() + k + 1, offsets.end(), t);
            return static_cast<int>(it - offsets.begin());
        }
        if (t > lastOffset && afterOffset != -1 && t <= afterOffset)
            return EXIT_NOT_TAKEN;
        return EXIT_OTHER;
    }

    // The jumps run under one assignment: the tests evaluated, in order, and
    // whether the taken exit is reached; false when another place is. The
    // statements passed are marked in `reached` when it is given.
    bool Run(unsigned int assignment, std::vector<int>& trace, bool& result,
             std::vector<bool>* reached = nullptr) const
    {
        unsigned int k = 0;
        while (k < statements.size()) {
            if (reached != nullptr)
                (*reached)[k] = true;
            int atom = atomOf[k];
            if (atom >= 0) {
                trace.push_back(atom);
                if ((assignment >> atom & 1) == 0) {
                    k++;
                    continue;
                }
            }
            int to = Resolve(k, targets[k]);
            if (to == EXIT_OTHER)
                return false;
            if (to < 0) {
                result = to == EXIT_TAKEN;
                return true;
            }
            k = static_cast<unsigned int>(to);
        }
        result = false;
        return true;
    }

    // The condition's short-circuit evaluation under one assignment: 1 or 0,
    // -1 for a node that is no condition of the run's tests.
    int Evaluate(Instruction* node, unsigned int assignment, std::vector<int>& trace, unsigned int depth) const
    {
        if (node == nullptr || depth > DepthLimit::MAX_EXPRESSION_DEPTH)
            return -1;
        auto found = atomIndex.find(node);
        if (found != atomIndex.end()) {
            int atom = found->second;
            trace.push_back(atom);
            int value = static_cast<int>(assignment >> atom & 1);
            int polarity = Polarity(atom);
            if (polarity < 0)
                return -1;
            return polarity == 1 ? value : 1 - value;
        }
        if (IsConditionalBranch(node))
            return -1;
        if (node->opcode == Opcodes::TERNARYOPERATOR) {
            TernaryOperator* ternary = As<TernaryOperator>(node);
            int test = Evaluate(ternary->test, assignment, trace, depth + 1);
            if (test < 0)
                return -1;
            return Evaluate(test ? ternary->value1 : ternary->value2, assignment, trace, depth + 1);
        }
        if (node->opcode != Opcodes::COMPLEXCONDITIONALBRANCH)
            return -1;
        ComplexConditionalBranchInstruction* joined = As<ComplexConditionalBranchInstruction>(node);
        if (joined->branches.count == 0)
            return -1;
        if (joined->branches.count == 1)
            return Evaluate(joined->branches.items[0], assignment, trace, depth + 1);
        bool isAnd = joined->cmp == LOGICAL_AND;
        for (unsigned int i = 0; i < joined->branches.count; i++) {
            int value = Evaluate(joined->branches.items[i], assignment, trace, depth + 1);
            if (value < 0)
                return -1;
            if (isAnd ? value == 0 : value == 1)
                return value;
        }
        return isAnd ? 1 : 0;
    }

    // Whether the condition evaluates the same tests in the same order as
    // the jumps and holds exactly when they reach the taken exit, for every
    // assignment of truth values to the tests.
    bool Agrees(Instruction* condition) const
    {
        if (atoms.size() > MAX_TABLE_ATOMS)
            return SameJumps(condition);
        std::vector<int> jumps, expression;
        for (unsigned int assignment = 0; assignment < (1u << atoms.size()); assignment++) {
            jumps.clear();
            expression.clear();
            bool result = false;
            if (!Run(assignment, jumps, result))
                return false;
            int value = Evaluate(condition, assignment, expression, 0);
            if (value < 0 || (value == 1) != result || jumps != expression)
                return false;
        }
        return true;
    }

    // Whether, within the table's reach, the jumps lead only to the two
    // exits and pass every statement of the run under some assignment: a
    // statement that the run never reaches is entered from elsewhere, and
    // no condition of the whole run stands for it.
    bool IsClosed() const
    {
        if (atoms.size() > MAX_TABLE_ATOMS)
            return IsClosedByJumps();
        std::vector<bool> reached(statements.size(), false);
        std::vector<int> trace;
        for (unsigned int assignment = 0; assignment < (1u << atoms.size()); assignment++) {
            trace.clear();
            bool result = false;
            if (!Run(assignment, trace, result, &reached))
                return false;
        }
        return std::find(reached.begin(), reached.end(), false) == reached.end();
    }

    // Whether the atom stands as it was read (1), negated whole (0), or
    // changed otherwise (-1).
    int Polarity(int atom) const
    {
        Instruction* node = atoms[atom];
        if (settings[atom].empty()) {
            unsigned char cmp = As<ConditionalBranchInstruction>(node)->cmp;
            if (cmp == cmps[atom])
                return 1;
            if (cmp == Comparison::InvertCode(cmps[atom]))
                return 0;
            return -1;
        }
        std::vector<Setting> now;
        ReadSettings(node, now);
        const std::vector<Setting>& then = settings[atom];
        if (now.size() != then.size())
            return -1;
        bool same = true, inverted = true;
        for (size_t k = 0; k < now.size(); k++) {
            if (now[k].node != then[k].node || now[k].leaf != then[k].leaf)
                return -1;
            unsigned char negated =
                then[k].leaf ? Comparison::InvertCode(then[k].cmp) : Comparison::InvertLogicalOperator(then[k].cmp);
            same = same && now[k].cmp == then[k].cmp;
            inverted = inverted && now[k].cmp == negated;
        }
        return same ? 1 : inverted ? 0 : -1;
    }

    // Puts every atom back as it was read.
    void Restore() const
    {
        for (unsigned int a = 0; a < atoms.size(); a++) {
            As<ConditionalBranchInstruction>(atoms[a])->cmp = cmps[a];
            for (const Setting& setting : settings[a])
                As<ConditionalBranchInstruction>(setting.node)->cmp = setting.cmp;
        }
    }

    // The run's jumps test by test, for runs too long for the table: where
    // each test leads when it jumps and when it falls through (the next
    // test reached through the gotos, or an exit), compared with the same
    // for the condition's short-circuit evaluation. Each test is evaluated
    // at most once along any path, so two runs that lead every test to the
    // same places evaluate the same tests in the same order and reach the
    // same exit under every assignment.
    bool SameJumps(Instruction* condition) const
    {
        const int n = static_cast<int>(atoms.size());
        std::vector<int> jumpTrue(n), jumpFalse(n), exprTrue(n, INVALID), exprFalse(n, INVALID);
        std::vector<bool> seen(n, false);
        int entry = Follow(0);
        if (entry == INVALID)
            return false;
        for (unsigned int k = 0; k < statements.size(); k++) {
            int atom = atomOf[k];
            if (atom < 0)
                continue;
            jumpTrue[atom] = Follow(Resolve(k, targets[k]));
            jumpFalse[atom] = Follow(static_cast<int>(k) + 1);
            if (jumpTrue[atom] == INVALID || jumpFalse[atom] == INVALID)
                return false;
        }
        int start = Lay(condition, EXIT_TAKEN, EXIT_NOT_TAKEN, exprTrue, exprFalse, seen, 0);
        if (start != entry)
            return false;
        for (int a = 0; a < n; a++) {
            if (!seen[a] || exprTrue[a] != jumpTrue[a] || exprFalse[a] != jumpFalse[a])
                return false;
        }
        return true;
    }

    // Whether every statement is reached from the first and every jump
    // stays in the run or leaves for one of its exits. Each test is met at
    // most once along a path (the jumps go forward), so a path of the jumps
    // is a path under some assignment.
    bool IsClosedByJumps() const
    {
        std::vector<bool> reached(statements.size(), false);
        if (statements.empty())
            return false;
        reached[0] = true;
        for (unsigned int k = 0; k < statements.size(); k++) {
            if (!reached[k])
                return false;
            int to = Resolve(k, targets[k]);
            if (to == EXIT_OTHER)
                return false;
            if (to >= 0)
                reached[to] = true;
            if (atomOf[k] >= 0 && k + 1 < statements.size())
                reached[k + 1] = true;
        }
        return true;
    }

    // Every statement a test, each jumping to the taken exit or to the
    // statement after the run: a || / && chain that the decomposition
    // below rebuilds exactly, whatever its length.
    bool IsTwoTargetChain() const
    {
        for (unsigned int k = 0; k < statements.size(); k++) {
            if (atomOf[k] < 0)
                return false;
            int to = Resolve(k, targets[k]);
            if (to != EXIT_TAKEN && to != EXIT_NOT_TAKEN)
                return false;
        }
        return true;
    }

private:
    enum { INVALID = -100 };

    // The operators and comparisons of a joined test's nodes, in the order
    // in which a negation visits them.
    static void ReadSettings(Instruction* root, std::vector<Setting>& out)
    {
        List<Instruction*> work;
        work.Add(root);
        while (work.count > 0) {
            Instruction* node = work.Remove(work.count - 1);
            if (node == nullptr)
                continue;
            if (IsConditionalBranch(node)) {
                out.push_back(Setting{node, As<ConditionalBranchInstruction>(node)->cmp, true});
            } else if (node->opcode == Opcodes::COMPLEXCONDITIONALBRANCH) {
                ComplexConditionalBranchInstruction* joined = As<ComplexConditionalBranchInstruction>(node);
                out.push_back(Setting{node, joined->cmp, false});
                for (unsigned int i = joined->branches.count; i-- > 0;)
                    work.Add(joined->branches.items[i]);
            } else if (node->opcode == Opcodes::TERNARYOPERATOR) {
                TernaryOperator* ternary = As<TernaryOperator>(node);
                work.Add(ternary->value1);
                work.Add(ternary->value2);
            }
        }
    }

    // The test reached from statement k through the gotos, or an exit;
    // INVALID for a jump elsewhere.
    int Follow(int k) const
    {
        const int n = static_cast<int>(statements.size());
        while (k >= 0) {
            if (k >= n)
                return EXIT_NOT_TAKEN;
            if (atomOf[k] >= 0)
                return atomOf[k];
            k = Resolve(static_cast<unsigned int>(k), targets[k]);
        }
        return k == EXIT_OTHER ? INVALID : k;
    }

    // Lays the condition out as jumps: records where each of its tests
    // leads on its jump and on its fall-through when the whole leads to
    // `onTrue` when it holds and to `onFalse` otherwise; returns the first
    // test evaluated, or INVALID for a node that is no condition of the
    // run's tests or a test met twice.
    int Lay(Instruction* node, int onTrue, int onFalse, std::vector<int>& jumpTrue, std::vector<int>& jumpFalse,
            std::vector<bool>& seen, unsigned int depth) const
    {
        if (node == nullptr || depth > DepthLimit::MAX_EXPRESSION_DEPTH || onTrue == INVALID || onFalse == INVALID)
            return INVALID;
        auto found = atomIndex.find(node);
        if (found != atomIndex.end()) {
            int atom = found->second;
            int polarity = Polarity(atom);
            if (seen[atom] || polarity < 0)
                return INVALID;
            seen[atom] = true;
            jumpTrue[atom] = polarity == 1 ? onTrue : onFalse;
            jumpFalse[atom] = polarity == 1 ? onFalse : onTrue;
            return atom;
        }
        if (node->opcode == Opcodes::TERNARYOPERATOR) {
            TernaryOperator* ternary = As<TernaryOperator>(node);
            int first = Lay(ternary->value1, onTrue, onFalse, jumpTrue, jumpFalse, seen, depth + 1);
            int second = Lay(ternary->value2, onTrue, onFalse, jumpTrue, jumpFalse, seen, depth + 1);
            return Lay(ternary->test, first, second, jumpTrue, jumpFalse, seen, depth + 1);
        }
        if (node->opcode != Opcodes::COMPLEXCONDITIONALBRANCH)
            return INVALID;
        ComplexConditionalBranchInstruction* joined = As<ComplexConditionalBranchInstruction>(node);
        if (joined->branches.count == 0)
            return INVALID;
        if (joined->branches.count == 1)
            return Lay(joined->branches.items[0], onTrue, onFalse, jumpTrue, jumpFalse, seen, depth + 1);
        bool isAnd = joined->cmp == LOGICAL_AND;
        int next = isAnd ? onTrue : onFalse;
        for (unsigned int i = joined->branches.count; i-- > 0;) {
            Instruction* member = joined->branches.items[i];
            next = isAnd ? Lay(member, next, onFalse, jumpTrue, jumpFalse, seen, depth + 1)
                         : Lay(member, onTrue, next, jumpTrue, jumpFalse, seen, depth + 1);
            if (next == INVALID)
                return INVALID;
        }
        return next;
    }
};

// A condition planned over the run's tests before any node moves: a test,
// a negation or an && / || of parts.
struct Plan {
    enum Kind { TEST, NOT, AND, OR } kind;
    unsigned int statement;
    unsigned int height = 1;
    std::vector<std::unique_ptr<Plan>> parts;
};

// The condition under which the statements [i, j) of a run of tests leave
// for `exit` rather than for statement j (the node after them; j == n is
// the run's not-taken exit, `exit` is a statement index or the taken exit).
// The stretch is split at the first m where [i, m) leaves only for m and
// one of its own two exits: [i, m) || [m, j) when that exit is `exit`,
// !([i, m)) && [m, j) when it is j. Null when no split exists. The splits
// along one stretch are found in one forward scan each; only the parts
// before a split are decomposed recursively.
std::unique_ptr<Plan> Decompose(const RunGraph& graph, unsigned int i, unsigned int j, int exit, unsigned int depth)
{
    if (depth > DepthLimit::MAX_EXPRESSION_DEPTH)
        return nullptr;
    unsigned int n = static_cast<unsigned int>(graph.statements.size());
    auto land = [&](unsigned int k) {
        int to = graph.Resolve(k, graph.targets[k]);
        if (to == RunGraph::EXIT_NOT_TAKEN)
            return static_cast<int>(n);
        return to;
    };
    // The parts in order with the operator that joins each to the rest.
    std::vector<std::unique_ptr<Plan>> parts;
    std::vector<Plan::Kind> joins;
    unsigned int from = i;
    while (from + 1 < j) {
        bool toExit = false, toAfter = false;
        int reach = -1;
        unsigned int split = 0;
        for (unsigned int m = from + 1; m < j; m++) {
            unsigned int k = m - 1;
            if (graph.atomOf[k] < 0)
                return nullptr;
            int to = land(k);
            if (to == exit)
                toExit = true;
            else if (to == static_cast<int>(j))
                toAfter = true;
            else if (to < 0 || to <= static_cast<int>(k) || to > static_cast<int>(j))
                return nullptr;
            else
                reach = std::max(reach, to);
            if (reach <= static_cast<int>(m) && toExit != toAfter) {
                split = m;
                break;
            }
        }
        if (split == 0)
            return nullptr;
        std::unique_ptr<Plan> first = Decompose(graph, from, split, toExit ? exit : static_cast<int>(j), depth + 1);
        if (!first)
            return nullptr;
        if (!toExit) {
            std::unique_ptr<Plan> negated(new Plan());
            negated->kind = Plan::NOT;
            negated->height = first->height;
            negated->parts.push_back(std::move(first));
            first = std::move(negated);
        }
        parts.push_back(std::move(first));
        joins.push_back(toExit ? Plan::OR : Plan::AND);
        from = split;
    }
    // The last statement alone: it must leave for `exit`.
    if (graph.atomOf[from] < 0 || land(from) != exit || exit == static_cast<int>(j))
        return nullptr;
    std::unique_ptr<Plan> rest(new Plan());
    rest->kind = Plan::TEST;
    rest->statement = from;
    // Right to left: part op (rest); a run of one operator stays one node.
    // A plan deeper than an expression may be is refused while it is
    // still shallow enough to be let go. The parts of the node being
    // extended are kept last first, and put in order once it is complete.
    bool open = false;
    for (size_t k = parts.size(); k-- > 0;) {
        unsigned int height = std::max(parts[k]->height + 1, rest->height);
        if (open && rest->kind == joins[k]) {
            rest->height = height;
            rest->parts.push_back(std::move(parts[k]));
            continue;
        }
        if (open)
            std::reverse(rest->parts.begin(), rest->parts.end());
        height = std::max(height, rest->height + 1);
        if (height > DepthLimit::MAX_EXPRESSION_DEPTH / 2)
            return nullptr;
        std::unique_ptr<Plan> joined(new Plan());
        joined->kind = joins[k];
        joined->height = height;
        joined->parts.push_back(std::move(rest));
        joined->parts.push_back(std::move(parts[k]));
        rest = std::move(joined);
        open = true;
    }
    if (open)
        std::reverse(rest->parts.begin(), rest->parts.end());
    return rest;
}

// The planned condition built of the run's statements; joined parts take
// the run's last statement's offset and jump.
Instruction* BuildPlan(const RunGraph& graph, Plan* plan, Instruction* last, unsigned int depth)
{
    depth = DepthLimit::Enter(depth, DepthLimit::MAX_EXPRESSION_DEPTH);
    if (plan->kind == Plan::TEST)
        return graph.statements[plan->statement];
    if (plan->kind == Plan::NOT) {
        Instruction* inner = BuildPlan(graph, plan->parts[0].get(), last, depth);
        Comparison::InvertCondition(inner);
        return inner;
    }
    unsigned char op = plan->kind == Plan::AND ? LOGICAL_AND : LOGICAL_OR;
    std::unique_ptr<ComplexConditionalBranchInstruction> joined(NewCondition(0, last));
    joined->cmp = op;
    for (auto& part : plan->parts) {
        Instruction* built = BuildPlan(graph, part.get(), last, depth);
        // A part joined by the same operator lends its members; a test of
        // the run joined before stays whole.
        if (built->opcode == Opcodes::COMPLEXCONDITIONALBRANCH && graph.atomIndex.count(built) == 0 &&
            As<ComplexConditionalBranchInstruction>(built)->cmp == op &&
            As<ComplexConditionalBranchInstruction>(built)->branches.count > 1) {
            ComplexConditionalBranchInstruction* inner = As<ComplexConditionalBranchInstruction>(built);
            for (unsigned int k = 0; k < inner->branches.count; k++)
                joined->branches.Add(inner->branches.items[k]);
            inner->branches.count = 0;
            delete inner;
        } else {
            joined->branches.Add(built);
        }
    }
    joined->lineNumber = joined->branches.items[0]->lineNumber;
    return joined.release();
}

// Takes apart the nodes a refused condition added around the run's own
// statements, leaving those statements free.
void Dismantle(Instruction* condition, const std::unordered_set<const Instruction*>& own)
{
    List<Instruction*> work;
    work.Add(condition);
    while (work.count > 0) {
        Instruction* node = work.Remove(work.count - 1);
        if (node == nullptr || own.count(node) != 0)
            continue;
        if (node->opcode == Opcodes::COMPLEXCONDITIONALBRANCH) {
            ComplexConditionalBranchInstruction* joined = As<ComplexConditionalBranchInstruction>(node);
            for (unsigned int k = 0; k < joined->branches.count; k++)
                work.Add(joined->branches.items[k]);
            joined->branches.count = 0;
        } else if (node->opcode == Opcodes::TERNARYOPERATOR) {
            TernaryOperator* ternary = As<TernaryOperator>(node);
            work.Add(ternary->test);
            work.Add(ternary->value1);
            work.Add(ternary->value2);
            ternary->test = ternary->value1 = ternary->value2 = nullptr;
        } else {
            continue;
        }
        delete node;
    }
}

// The condition of the run [start, last]: decomposed into && and || when
// the run holds tests only, else folded by the general rebuild. Either is
// kept only when it evaluates the tests as the jumps do (RunGraph::Agrees);
// otherwise the run stays as it was and null is returned.
Instruction* ConditionOfRun(PtrList<Instruction>& list, int start, int last, Instruction* p, int afterOffset,
                            ConditionMarks& marks)
{
    RunGraph graph(list, start, last, p, afterOffset);
    unsigned int n = static_cast<unsigned int>(graph.statements.size());
    std::unique_ptr<Plan> plan = Decompose(graph, 0, n, RunGraph::EXIT_TAKEN, 0);
    if (plan) {
        Instruction* condition = BuildPlan(graph, plan.get(), p, 0);
        if (condition->opcode != Opcodes::COMPLEXCONDITIONALBRANCH) {
            ComplexConditionalBranchInstruction* single = NewCondition(condition->lineNumber, p);
            single->branches.Add(condition);
            condition = single;
        }
        condition->offset = p->offset;
        As<BranchInstruction>(condition)->branch = BranchOf(p);
        if (graph.Agrees(condition) || (n > MAX_TABLE_ATOMS && graph.IsTwoTargetChain())) {
            for (int i = start; i <= last; i++)
                list.items[i] = nullptr;
            return condition;
        }
        std::unordered_set<const Instruction*> own(graph.statements.begin(), graph.statements.end());
        Dismantle(condition, own);
        graph.Restore();
        return nullptr;
    }

    // The general rebuild (?: of conditions) is tried only on a run that
    // the table can check and that the jumps pass whole.
    if (!graph.IsClosed())
        return nullptr;
    // The general rebuild takes the statements out of the list; a failure
    // in it fails the method, and what the run still holds is deleted.
    std::unique_ptr<PtrList<Instruction>> run(new PtrList<Instruction>(last - start + 1));
    for (int i = start; i <= last; i++) {
        run->Add(list.items[i]);
        list.items[i] = nullptr;
    }
    Instruction* condition = CreateConditionAt(marks, *run, p, 0);
    if (graph.Agrees(condition))
        return condition;
    std::unordered_set<const Instruction*> own(graph.statements.begin(), graph.statements.end());
    Dismantle(condition, own);
    graph.Restore();
    // The retired gotos are the run's own statements: they go back too.
    PtrList<Instruction>& retired = marks.Retired();
    for (unsigned int k = 0; k < retired.count; k++)
        retired.items[k] = nullptr;
    retired.count = 0;
    for (int i = start; i <= last; i++)
        list.items[i] = graph.statements[i - start];
    return nullptr;
}

int AggregateRun(PtrList<Instruction>& list, int last, Instruction* p, int afterOffset, Jumps& entries)
{
    ConditionMarks marks;
    int start = FindRunStart(list, last, p, afterOffset, marks, true);
    start = CutRun(list, start, last, entries);
    if (start >= last)
        return last;
    std::vector<std::pair<int, long long>> jumps;
    for (int i = start; i < last; i++) {
        Instruction* member = list.items[i];
        if (IsJump(member))
            jumps.emplace_back(member->offset, TargetOf(member));
    }
    // The run leaves its slots empty, the condition takes the first: the
    // caller compacts the list once, not once per run.
    Instruction* condition = ConditionOfRun(list, start, last, p, afterOffset, marks);
    // A refused run keeps its jumps; the shorter runs ending before p are
    // tried next, unless the run is long: then all of it stays as it is,
    // so that the attempts stay linear in the run's length.
    if (condition == nullptr)
        return last - start > static_cast<int>(2 * MAX_TABLE_ATOMS) ? start : last;
    // The members stop being jumps of the list; the condition keeps p's.
    for (auto& jump : jumps)
        entries.Remove(jump.first, jump.second);
    list.items[start] = condition;
    return start;
}

} // namespace

void Structuring::InvertCondition(Instruction* condition)
{
    Comparison::InvertCondition(condition);
}

// if (a) goto T; if (b) goto T      -> if (a || b) goto T
// if (!a) goto A; if (b) goto T; A: -> if (a && b) goto T
void Structuring::AggregateConditionalBranches(PtrList<Instruction>& list)
{
    if (list.count < 2)
        return;
    Jumps entries(list, Jumps::LIST);
    try {
        // The statement after i is never an emptied slot: a run empties the
        // slots after its first, and the walk goes on before that one.
        for (int i = static_cast<int>(list.count) - 1; i > 0; i--) {
            Instruction* p = list.Get(i);
            if (!IsConditionalJump(p))
                continue;
            int afterOffset = i + 1 < static_cast<int>(list.count) ? list.Get(i + 1)->offset : -1;
            Instruction* q = list.Get(i - 1);
            if (!(IsGoto(q) || IsConditionalJump(q)))
                continue;
            long long qTarget = TargetOf(q);
            if (qTarget == TargetOf(p) || (BranchOf(q) > 0 && afterOffset != -1 && qTarget <= afterOffset))
                i = AggregateRun(list, i, p, afterOffset, entries);
        }
    } catch (...) {
        Compact(list);
        throw;
    }
    Compact(list);
}

void Structuring::SetLogicalOperators(ComplexConditionalBranchInstruction* condition, Instruction* last,
                                      bool invert)
{
    SetLogicalOperatorsAt(condition, last, invert, 0);
}

int Structuring::FindConditionEnd(PtrList<Instruction>& list, int start)
{
    if (start < 0 || start >= static_cast<int>(list.count))
        return start;
    int lastJump = start;
    while (lastJump + 1 < static_cast<int>(list.count) &&
           (IsConditionalBranch(list.items[lastJump + 1]) || IsGoto(list.items[lastJump + 1])))
        lastJump++;
    if (lastJump == start)
        return start;
    // Only entries landing on the jumps from `start` on can make a run start
    // there, and only runs that reach back to `start` are of interest: the
    // search of each candidate stops where it passes `start`.
    long long low = start > 0 ? list.items[start - 1]->offset : 0;
    Jumps entries(list, Jumps::LIST, low, list.items[lastJump]->offset);
    for (int i = lastJump; i > start; i--) {
        Instruction* p = list.Get(i);
        int afterOffset = i + 1 < static_cast<int>(list.count) ? list.Get(i + 1)->offset : -1;
        ConditionMarks marks;
        int runStart = FindRunStart(list, i, p, afterOffset, marks, false);
        if (runStart > start)
            continue;
        if (CutRun(list, runStart, i, entries) == start)
            return i;
    }
    return start;
}
