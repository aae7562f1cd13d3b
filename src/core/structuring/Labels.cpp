// Labels: each labelled jump target wraps the statement that its labelled
// breaks leave, found in one walk over the structured tree.
#include "core/structuring/Structuring.h"

#include <algorithm>

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "core/util/Exception.h"

namespace {

// The structured statement kinds whose branch field says where control goes
// when they are left.
bool HasExit(const Instruction* statement)
{
    switch (statement->opcode) {
    case Opcodes::WHILE:
    case Opcodes::DOWHILE:
    case Opcodes::INFINITELOOP:
    case Opcodes::FOR:
    case Opcodes::FOREACH:
    case Opcodes::IFTHEN:
    case Opcodes::IFTHENELSE:
    case Opcodes::SWITCH:
    case Opcodes::ENUMSWITCH:
    case Opcodes::STRINGSWITCH:
    case Opcodes::TRY:
    case Opcodes::SYNCHRONIZED:
        return true;
    default:
        return false;
    }
}

bool IsLoop(const Instruction* statement)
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

// The slot that holds the statement itself under the labels placed on it.
Instruction** Unlabelled(Instruction** slot)
{
    for (unsigned int steps = 0; *slot != nullptr && (*slot)->opcode == Opcodes::LABEL; steps++) {
        if (steps >= DepthLimit::MAX_TREE_DEPTH)
            DepthLimit::ThrowTooDeep();
        slot = &As<FastLabel>(*slot)->instruction;
    }
    return slot;
}

// One walk over the whole tree collects, for every labelled target, the
// statements that enclose all of its labelled breaks (the common prefix of
// their enclosing paths); each label then wraps the innermost of those
// that is left to the target.
class LabelPlacer {
public:
    LabelPlacer(const int* targets, unsigned int count)
        : targets(targets), count(count), seen(count), paths(count), jumps(count), indexes(128)
    {
        for (unsigned int i = 0; i < count; i++) {
            seen.items[i] = 0;
            paths.items[i] = nullptr;
            jumps.items[i] = nullptr;
            indexes.Put(targets[i], static_cast<int>(i));
        }
    }
    ~LabelPlacer()
    {
        for (unsigned int i = 0; i < count; i++) {
            delete paths.items[i];
            delete jumps.items[i];
        }
    }
    LabelPlacer(const LabelPlacer&) = delete;
    LabelPlacer& operator=(const LabelPlacer&) = delete;

    void Walk(PtrList<Instruction>& list);
    // Wraps the statement for target k; false when there is none.
    bool Place(unsigned int k);

private:
    struct Frame {
        Instruction** slot;
        // Length of the enclosing path of the statements this frame holds.
        unsigned int depth;
    };

    const int* targets;
    unsigned int count;
    Array<unsigned char> seen;
    Array<List<Instruction**>*> paths;
    // Per target, the slots of its labelled jumps.
    Array<List<Instruction**>*> jumps;
    List<Instruction**> path{16};
    // Target -> its position in `targets`.
    NumericToValueMap<int, int> indexes;

    int IndexOf(long long target) const
    {
        if (target < -0x80000000LL || target > 0x7fffffffLL)
            return -1;
        NumericToValueMap<int, int>::Entry* entry = indexes.Get(static_cast<int>(target));
        return entry != nullptr ? entry->value : -1;
    }
    void Record(long long target, Instruction** jump);
};

void LabelPlacer::Record(long long target, Instruction** jump)
{
    int k = IndexOf(target);
    if (k < 0)
        return;
    if (jumps.items[k] == nullptr)
        jumps.items[k] = new List<Instruction**>(4);
    jumps.items[k]->Add(jump);
    if (!seen.items[k]) {
        seen.items[k] = 1;
        List<Instruction**>* copy = new List<Instruction**>(path.count + 1);
        for (unsigned int i = 0; i < path.count; i++)
            copy->Add(path.items[i]);
        paths.items[k] = copy;
        return;
    }
    List<Instruction**>* common = paths.items[k];
    unsigned int n = 0;
    while (n < common->count && n < path.count && common->items[n] == path.items[n])
        n++;
    common->count = n;
}

void LabelPlacer::Walk(PtrList<Instruction>& list)
{
    // Statements to visit, each with the length of the path that encloses
    // it; a work list instead of recursion.
    List<Frame> work(16);
    for (unsigned int i = list.count; i-- > 0;)
        work.Add(Frame{&list.items[i], 0});
    while (work.count > 0) {
        Frame frame = work.Remove(work.count - 1);
        path.count = frame.depth;
        Instruction* statement = *frame.slot;
        if (statement == nullptr)
            continue;
        unsigned int inner = frame.depth + 1;
        if (inner > DepthLimit::MAX_TREE_DEPTH)
            DepthLimit::ThrowTooDeep();
        switch (statement->opcode) {
        case Opcodes::IFBREAKLABEL:
        case Opcodes::BREAKLABEL: {
            Instruction* jump = As<FastInstruction>(statement)->instruction;
            if (jump != nullptr)
                Record(As<BranchInstruction>(jump)->GetTarget(), frame.slot);
            continue;
        }
        case Opcodes::LABEL:
            path.Add(frame.slot);
            work.Add(Frame{&As<FastLabel>(statement)->instruction, inner});
            break;
        default: {
            if (!ChildSlots::IsStatement(statement->opcode))
                break;
            // Every body, in source order: pushed as they come and then
            // turned around, so that the statements come out in source order.
            unsigned int first = work.count;
            bool holdsBodies = false;
            ChildSlots::ForEachBody(statement, [&](PtrList<Instruction>& body, ChildRole) {
                holdsBodies = true;
                for (unsigned int i = 0; i < body.count; i++)
                    work.Add(Frame{&body.items[i], inner});
                return true;
            });
            if (holdsBodies)
                path.Add(frame.slot);
            std::reverse(work.items + first, work.items + work.count);
            break;
        }
        }
    }
}

bool LabelPlacer::Place(unsigned int k)
{
    List<Instruction**>* enclosing = paths.items[k];
    if (enclosing == nullptr)
        return false;
    for (unsigned int i = enclosing->count; i-- > 0;) {
        Instruction** slot = enclosing->items[i];
        Instruction* statement = *Unlabelled(slot);
        if (statement == nullptr || !HasExit(statement))
            continue;
        if (As<BranchInstruction>(statement)->GetTarget() != targets[k])
            continue;
        *slot = new FastLabel(Opcodes::LABEL, targets[k], (*slot)->lineNumber, *slot);
        return true;
    }
    // No statement is left to the target: the jumps continue the innermost
    // enclosing loop whose continue interval holds it, which gets the label
    // right before it.
    for (unsigned int i = enclosing->count; i-- > 0;) {
        Instruction** slot = Unlabelled(enclosing->items[i]);
        Instruction* statement = *slot;
        if (statement == nullptr || !IsLoop(statement))
            continue;
        FastList* loop = As<FastList>(statement);
        if (!(loop->continueLow < targets[k] && targets[k] <= loop->continueHigh))
            continue;
        List<Instruction**>* continues = jumps.items[k];
        for (unsigned int j = 0; continues != nullptr && j < continues->count; j++)
            (*continues->items[j])->opcode = Opcodes::CONTINUELABEL;
        *slot = new FastLabel(Opcodes::LABEL, targets[k], statement->lineNumber, statement);
        return true;
    }
    return false;
}

} // namespace

void Structuring::AddLabels(PtrList<Instruction>& list, LabelMap* labels)
{
    Array<int> targets(0);
    labels->GetValues(targets);
    LabelPlacer placer(targets.items, targets.size);
    placer.Walk(list);
    for (unsigned int k = targets.size; k-- > 0;) {
        if (!placer.Place(k))
            throw new Exception(wxT("Label without statement"));
    }
}

bool Structuring::AddLabel(PtrList<Instruction>& list, int offset)
{
    LabelPlacer placer(&offset, 1);
    placer.Walk(list);
    return placer.Place(0);
}
