// Conditional expressions: the first value saved before the goto that skips
// the second one, joined with the branch that chose between them.
#include "core/structuring/Structuring.h"

#include <memory>

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/InstructionListUtil.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OffsetReplacingVisitor.h"

namespace {

// Statements searched back from a TernaryOpStore for its branch: the
// statements between them are those of the first value's own nested
// conditions, never this many, and the bound keeps the pass linear.
const unsigned int SEARCHED_BRANCHES = 2048;

bool IsConditionalBranch(const Instruction* node)
{
    return node != nullptr && (node->opcode == Opcodes::IF || node->opcode == Opcodes::IFCMP ||
                               node->opcode == Opcodes::IFXNULL || node->opcode == Opcodes::COMPLEXCONDITIONALBRANCH);
}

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
int FindChoosingBranch(PtrList<Instruction>& list, unsigned int index, int gotoOffset, int afterOffset)
{
    unsigned int lowest = index > SEARCHED_BRANCHES ? index - SEARCHED_BRANCHES : 0;
    for (unsigned int j = index; j-- > lowest;) {
        Instruction* candidate = list.items[j];
        if (!IsConditionalBranch(candidate))
            continue;
        long long target = As<BranchInstruction>(candidate)->GetTarget();
        if (target > gotoOffset && target <= afterOffset)
            return static_cast<int>(j);
    }
    return -1;
}

} // namespace

// if (!c) goto L1; ternaryopstore(v1); goto L2; L1: ... v2 ... L2: use
//   -> use(c ? v1 : v2); with boolean constants, use(c) or use(!c)
void Structuring::ReconstructTernaryOperators(PtrList<Instruction>& list)
{
    // From the last to the first: an inner ?: of a second value comes later
    // and is rebuilt first, so the outer one finds it at the offset it
    // recorded for its second value.
    for (unsigned int n = list.count; n-- > 0;) {
        if (n + 2 >= list.count)
            continue;
        Instruction* p = list.items[n];
        Instruction* q = list.items[n + 1];
        if (p == nullptr || p->opcode != Opcodes::TERNARYOPSTORE || q == nullptr || q->opcode != Opcodes::GOTO ||
            list.items[n + 2] == nullptr)
            continue;
        TernaryOpStore* store = As<TernaryOpStore>(p);
        int branchIndex = FindChoosingBranch(list, n, q->offset, list.items[n + 2]->offset);
        if (branchIndex < 0 || store->objectref == nullptr)
            continue;
        // The second value lies in the first statement from r on that
        // reaches its offset, and only there.
        int valueIndex = InstructionListUtil::GetIndexForOffset(list, store->secondValueOffset);
        if (valueIndex < 0)
            continue;
        if (static_cast<unsigned int>(valueIndex) < n + 2)
            valueIndex = static_cast<int>(n + 2);
        Instruction* holder = list.items[valueIndex];
        Instruction* s = list.items[branchIndex];
        TernaryOperator* ternary =
            new TernaryOperator(Opcodes::TERNARYOPERATOR, store->secondValueOffset, s->lineNumber, nullptr, nullptr,
                                nullptr);
        OffsetReplacingVisitor placing(store->secondValueOffset, ternary, true);
        placing.Visit(holder);
        if (placing.oldInstruction == nullptr) {
            // No second value there: the statements stay as they are.
            delete ternary;
            continue;
        }

        ternary->test = s;
        ternary->value1 = store->objectref;
        store->objectref = nullptr;
        ternary->value2 = placing.oldInstruction;
        InvertCondition(s);
        if (IsBooleanConstant(ternary->value1) && IsBooleanConstant(ternary->value2)) {
            // c ? true : false is c itself; c ? false : true its negation.
            if (As<IConst>(ternary->value1)->value == 0)
                InvertCondition(s);
            ConditionalBranchInstruction* test = As<ConditionalBranchInstruction>(s);
            // The test takes the place and offset of the expression, so that
            // an enclosing ?: still finds its second value; it keeps its target.
            long long target = test->GetTarget();
            long long branch = target - ternary->offset;
            if (branch >= -0x80000000LL && branch <= 0x7fffffffLL && ReplaceNode(holder, ternary, test)) {
                test->offset = ternary->offset;
                test->branch = static_cast<int>(branch);
                ternary->test = nullptr;
                delete ternary;
            }
        }
        // The goto, the saved value's statement and the branch leave the
        // list; the branch now belongs to the expression.
        Instruction::DeleteTree(list.Remove(n + 1));
        Instruction::DeleteTree(list.Remove(n));
        list.Remove(static_cast<unsigned int>(branchIndex));
        // Go on with the statement that stood before p (the branch stood
        // before it, so n >= 1).
        n = n - 1;
    }
}
