// Labels: each labelled jump target wraps the statement that its labelled
// breaks leave, found in one walk over the structured tree.
#include "core/structuring/Structuring.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/StatementPredicates.h"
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

// The lowest and the highest bytecode offset in the statement's tree; -1
// for an empty statement.
void ExtentOf(Instruction* statement, long long& low, long long& high)
{
    low = high = -1;
    if (statement == nullptr)
        return;
    TreeWalk walk(statement);
    TreeWalk::Entry node;
    auto all = [](const ChildSlot&) { return true; };
    while (walk.Pop(node)) {
        Instruction* current = *node.slot;
        if (current == nullptr)
            continue;
        if (current->offset >= 0) {
            if (low < 0 || current->offset < low)
                low = current->offset;
            if (current->offset > high)
                high = current->offset;
        }
        walk.PushChildren(node, all);
    }
}

// Where the statement starts.
long long StartOf(Instruction* statement)
{
    long long low, high;
    ExtentOf(statement, low, high);
    return low;
}

long long EndOf(Instruction* statement)
{
    long long low, high;
    ExtentOf(statement, low, high);
    return high;
}

// Whether a statement of [from, to) of the list declares a local whose slot
// a statement after them reads or writes.
bool DeclaresUsedAfter(PtrList<Instruction>& list, unsigned int from, unsigned int to)
{
    std::vector<unsigned int> declared;
    for (unsigned int i = from; i < to; i++) {
        Instruction* statement = list.items[i];
        if (statement != nullptr && statement->opcode == Opcodes::DECLARATION)
            declared.push_back(As<FastDeclaration>(statement)->index);
    }
    if (declared.empty())
        return false;
    auto all = [](const ChildSlot&) { return true; };
    for (unsigned int i = to; i < list.count; i++) {
        if (list.items[i] == nullptr)
            continue;
        TreeWalk walk(list.items[i]);
        TreeWalk::Entry node;
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            IndexInstruction* access =
                StatementPredicates::IsSlotAccess(current->opcode) ? dynamic_cast<IndexInstruction*>(current) : nullptr;
            if (access != nullptr && std::find(declared.begin(), declared.end(), access->index) != declared.end())
                return true;
            if (current->opcode == Opcodes::DECLARATION &&
                std::find(declared.begin(), declared.end(), As<FastDeclaration>(current)->index) != declared.end())
                return true;
            walk.PushChildren(node, all);
        }
    }
    return false;
}

// The slot a node reads, writes or declares; -1 for other nodes.
long long SlotOf(const Instruction* node)
{
    if (node->opcode == Opcodes::DECLARATION)
        return As<const FastDeclaration>(node)->index;
    if (!StatementPredicates::IsSlotAccess(node->opcode))
        return -1;
    const IndexInstruction* access = dynamic_cast<const IndexInstruction*>(node);
    return access != nullptr ? static_cast<long long>(access->index) : -1;
}

// Whether a local that a statement of [from, list.count) of the list
// declares is read, written or declared again by a statement of `later`,
// the case groups after the list's own (a block around those statements
// would end its scope there). A variable is told by the slot and the
// variable the writer names at the node's offset: the slots the statements
// declare, with every variable their nodes name for those slots, are
// looked for in the later groups; a node there whose slot is one of them
// and that names one of those variables, or none, is a use.
bool DeclaresUsedInLaterGroups(PtrList<Instruction>& list, unsigned int from,
                               const std::vector<PtrList<Instruction>*>& later, const LocalVariables& variables)
{
    std::unordered_set<long long> declared;
    for (unsigned int i = from; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement != nullptr && statement->opcode == Opcodes::DECLARATION)
            declared.insert(As<FastDeclaration>(statement)->index);
    }
    if (declared.empty())
        return false;
    auto all = [](const ChildSlot&) { return true; };
    auto visit = [&](Instruction* statement, const auto& each) {
        if (statement == nullptr)
            return false;
        TreeWalk walk(statement);
        TreeWalk::Entry node;
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            long long slot = SlotOf(current);
            if (slot >= 0 && declared.count(slot) != 0 &&
                each(variables.Find(static_cast<int>(slot), current->offset)))
                return true;
            walk.PushChildren(node, all);
        }
        return false;
    };
    std::unordered_set<const LocalVariable*> own;
    for (unsigned int i = from; i < list.count; i++) {
        visit(list.items[i], [&](const LocalVariable* variable) {
            own.insert(variable);
            return false;
        });
    }
    for (PtrList<Instruction>* group : later) {
        for (unsigned int i = 0; i < group->count; i++) {
            if (visit(group->items[i], [&](const LocalVariable* variable) {
                    return variable == nullptr || own.count(variable) != 0;
                }))
                return true;
        }
    }
    return false;
}

// One walk over the whole tree collects, for every labelled target, the
// statements that enclose all of its labelled breaks (the common prefix of
// their enclosing paths); each label then wraps the innermost of those
// that is left to the target.
class LabelPlacer {
public:
    LabelPlacer(const int* targets, unsigned int count, Method* method = nullptr)
        : targets(targets), count(count), method(method), code(method != nullptr ? method->code : nullptr), seen(count), paths(count), jumps(count), shared(count), indexes(128)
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
    // Whether a placing moved statements into a new block: the places
    // walked before no longer hold for the other targets.
    bool Moved() const { return moved; }

private:
    struct Frame {
        Instruction** slot;
        // Length of the enclosing path of the statements this frame holds.
        unsigned int depth;
        // The list that holds the statement and its index there (none for
        // the statement of a label, which sits at its label's place).
        PtrList<Instruction>* list;
        unsigned int index;
        // Length of the path of list places that encloses the statement.
        unsigned int places;
    };
    // A statement's place: its list and its index there.
    struct Spot {
        PtrList<Instruction>* list;
        unsigned int index;
    };
    // Per target, the list places its labelled jumps share, outermost
    // first; at the innermost shared list, the lowest and highest index
    // that holds one of the jumps.
    struct Shared {
        std::vector<Spot> places;
        unsigned int low = 0;
        unsigned int high = 0;
    };

    const int* targets;
    unsigned int count;
    // The method and its bytecode, or null.
    Method* method;
    const Array<unsigned char>* code;
    Array<unsigned char> seen;
    Array<List<Instruction**>*> paths;
    // Per target, the slots of its labelled jumps.
    Array<List<Instruction**>*> jumps;
    List<Instruction**> path{16};
    std::vector<Spot> places;
    std::vector<Shared> shared;
    bool moved = false;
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
    void RecordPlaces(int k);
    bool WrapBlock(unsigned int k);
    bool WrapToGroupEnd(unsigned int k, const Spot& owner, PtrList<Instruction>& list, unsigned int low);
    bool StartsAt(PtrList<Instruction>& list, unsigned int index, int target) const;
    bool Continues(const FastList* loop, int target) const;
};

void LabelPlacer::Record(long long target, Instruction** jump)
{
    int k = IndexOf(target);
    if (k < 0)
        return;
    if (jumps.items[k] == nullptr)
        jumps.items[k] = new List<Instruction**>(4);
    jumps.items[k]->Add(jump);
    RecordPlaces(k);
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

void LabelPlacer::RecordPlaces(int k)
{
    Shared& at = shared[static_cast<unsigned int>(k)];
    if (!seen.items[k]) {
        at.places = places;
        at.low = at.high = places.empty() ? 0 : places.back().index;
        return;
    }
    size_t n = 0;
    while (n < at.places.size() && n < places.size() && at.places[n].list == places[n].list)
        n++;
    if (n == 0) {
        at.places.clear();
        return;
    }
    unsigned int index = places[n - 1].index;
    if (n < at.places.size()) {
        // The jumps so far all sit in the statement at this place.
        at.low = at.high = at.places[n - 1].index;
        at.places.resize(n);
    }
    at.low = std::min(at.low, index);
    at.high = std::max(at.high, index);
}

void LabelPlacer::Walk(PtrList<Instruction>& list)
{
    // Statements to visit, each with the length of the path that encloses
    // it; a work list instead of recursion.
    List<Frame> work(16);
    for (unsigned int i = list.count; i-- > 0;)
        work.Add(Frame{&list.items[i], 0, &list, i, 0});
    while (work.count > 0) {
        Frame frame = work.Remove(work.count - 1);
        path.count = frame.depth;
        places.resize(frame.places);
        if (frame.list != nullptr)
            places.push_back(Spot{frame.list, frame.index});
        unsigned int placesInner = static_cast<unsigned int>(places.size());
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
            work.Add(Frame{&As<FastLabel>(statement)->instruction, inner, nullptr, 0, placesInner});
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
                    work.Add(Frame{&body.items[i], inner, &body, i, placesInner});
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

namespace {

// Whether the statement in the path's slot at the index is the last
// statement of a then or else block of the if enclosing it, and that if is
// left to the target: completing the statement then goes to the target.
bool EndsIfBlockLeftTo(const List<Instruction**>& path, unsigned int index, int target)
{
    if (index == 0)
        return false;
    Instruction* parent = *path.items[index - 1];
    while (parent != nullptr && parent->opcode == Opcodes::LABEL)
        parent = As<FastLabel>(parent)->instruction;
    if (parent == nullptr || (parent->opcode != Opcodes::IFTHEN && parent->opcode != Opcodes::IFTHENELSE) ||
        As<BranchInstruction>(parent)->GetTarget() != target)
        return false;
    Instruction** slot = path.items[index];
    bool last = false;
    ChildSlots::ForEachBody(parent, [&](PtrList<Instruction>& body, ChildRole) {
        if (body.count > 0 && &body.items[body.count - 1] == slot)
            last = true;
        return true;
    });
    return last;
}

} // namespace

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
        // A try's recorded exit is the first target its blocks jump to
        // beyond the statement, not where it completes (a break out of a
        // loop around the try lands there too). It is left to the target by
        // a break of its own only where it completes there: as the last
        // statement of an if's block whose exit is the target. With a
        // finally block such a break would run the finally code first, so
        // never. Otherwise the label goes to an enclosing statement left to
        // the target, or a block.
        if (statement->opcode == Opcodes::TRY &&
            (As<FastTry>(statement)->finallyInstructions != nullptr || !EndsIfBlockLeftTo(*enclosing, i, targets[k])))
            continue;
        // A synchronized block's recorded exit is found the same way.
        if (statement->opcode == Opcodes::SYNCHRONIZED && !EndsIfBlockLeftTo(*enclosing, i, targets[k]))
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
        if (!Continues(loop, targets[k]))
            continue;
        List<Instruction**>* continues = jumps.items[k];
        for (unsigned int j = 0; continues != nullptr && j < continues->count; j++)
            (*continues->items[j])->opcode = Opcodes::CONTINUELABEL;
        *slot = new FastLabel(Opcodes::LABEL, targets[k], statement->lineNumber, statement);
        return true;
    }
    return WrapBlock(k);
}

// Whether a jump to the target continues the loop: the target lies in its
// continue interval, or is a goto (or a chain of them) that lands there
// (javac's loop closed by a goto that a labelled continue reaches).
bool LabelPlacer::Continues(const FastList* loop, int target) const
{
    if (loop->continueLow < target && target <= loop->continueHigh)
        return true;
    if (loop->continueLow < 0 || loop->continueHigh <= loop->continueLow)
        return false;
    for (int to = loop->continueLow + 1; to <= loop->continueHigh; to++) {
        if (to != target && Structuring::IsGotoChainTo(method, target, to))
            return true;
    }
    return false;
}

// Whether control that reaches the target runs the statement at the index
// from its start: the statement's first node is at the target, or only the
// `new`, `dup` and constructor call that the statement's string
// concatenation folded away stand before it; the statement before it lies
// wholly before the target.
bool LabelPlacer::StartsAt(PtrList<Instruction>& list, unsigned int index, int target) const
{
    long long start = StartOf(list.items[index]);
    if (start < target)
        return false;
    if (index > 0 && EndOf(list.items[index - 1]) >= target)
        return false;
    if (start == target)
        return true;
    if (code == nullptr || start > static_cast<long long>(code->size))
        return false;
    for (int offset = target; offset < start;) {
        unsigned char op = code->items[offset];
        if (op != Opcodes::NEW && op != Opcodes::DUP && op != Opcodes::INVOKESPECIAL)
            return false;
        int next = OpcodeUtil::NextInstructionOffset(*code, offset);
        if (next <= offset)
            return false;
        offset = next;
    }
    return true;
}

// A forward jump that leaves no statement and continues no loop ends a
// block: in the innermost list that holds all its jumps, or one that
// encloses it, the statements from the first that holds a jump up to the
// one that starts at the target become a labelled block, and the jumps are
// its breaks:
//   { a; if (c) goto T; b; } T: d;  ->  labelT: { a; if (c) break labelT; b; } d;
bool LabelPlacer::WrapBlock(unsigned int k)
{
    Shared& at = shared[k];
    if (jumps.items[k] == nullptr || at.places.empty())
        return false;
    unsigned int low = at.low;
    unsigned int high = at.high;
    for (size_t level = at.places.size(); level-- > 0;) {
        if (level + 1 < at.places.size())
            low = high = at.places[level].index;
        PtrList<Instruction>& list = *at.places[level].list;
        for (unsigned int next = high + 1; next < list.count; next++) {
            if (!StartsAt(list, next, targets[k]))
                continue;
            // A local declared in the block and used after it would leave
            // its scope: the method fails rather than print that.
            if (DeclaresUsedAfter(list, low, next))
                return false;
            std::unique_ptr<FastList> block(new FastList(Opcodes::BLOCK, targets[k], 0, 0));
            list.MoveRange(block->instructions, low, next);
            Instruction* label = new FastLabel(Opcodes::LABEL, targets[k], 0, block.release());
            list.Insert(low, label);
            moved = true;
            return true;
        }
        if (level > 0 && WrapToGroupEnd(k, at.places[level - 1], list, low))
            return true;
    }
    return false;
}

// A case group whose jumps go to the start of the next group: the jumps
// land where the group falls through, so the statements from the first that
// holds a jump to the group's end become a labelled block, and a break of it
// goes on into the next group:
//   case 1: a; if (c) goto T; b; case 2: T: d;
//     ->  case 1: labelT: { a; if (c) break labelT; b; } case 2: d;
// Each group between is empty and starts at the target too, the block lies
// wholly before the target, and no local it declares is used by a later
// group (the block would end its scope).
bool LabelPlacer::WrapToGroupEnd(unsigned int k, const Spot& owner, PtrList<Instruction>& list, unsigned int low)
{
    Instruction* statement = *Unlabelled(&owner.list->items[owner.index]);
    if (statement == nullptr ||
        (statement->opcode != Opcodes::SWITCH && statement->opcode != Opcodes::ENUMSWITCH &&
         statement->opcode != Opcodes::STRINGSWITCH))
        return false;
    FastSwitch* switchStatement = As<FastSwitch>(statement);
    unsigned int group = 0;
    while (group < switchStatement->pairs.count && &switchStatement->pairs.items[group]->instructions != &list)
        group++;
    if (group >= switchStatement->pairs.count || low >= list.count)
        return false;
    const int target = targets[k];
    bool reached = false;
    std::vector<PtrList<Instruction>*> later;
    for (unsigned int next = group + 1; next < switchStatement->pairs.count; next++) {
        FastSwitchPair* pair = switchStatement->pairs.items[next];
        later.push_back(&pair->instructions);
        if (reached)
            continue;
        if (pair->offset != target)
            return false;
        if (pair->instructions.count == 0)
            continue;
        if (!StartsAt(pair->instructions, 0, target))
            return false;
        reached = true;
    }
    if (!reached)
        return false;
    for (unsigned int i = low; i < list.count; i++) {
        if (EndOf(list.items[i]) >= target)
            return false;
    }
    if (method == nullptr || DeclaresUsedInLaterGroups(list, low, later, method->localVariables))
        return false;
    std::unique_ptr<FastList> block(new FastList(Opcodes::BLOCK, target, 0, 0));
    list.MoveRange(block->instructions, low, list.count);
    list.Add(new FastLabel(Opcodes::LABEL, target, 0, block.release()));
    moved = true;
    return true;
}

// A loop labelled for its continues and, outside that, for the breaks that
// leave it (`label47: label4: while (...)`) needs one label: the breaks name
// the loop's own label, which leaves the same statement.
class LoopLabelMerger {
public:
    void Merge(PtrList<Instruction>& list)
    {
        for (unsigned int i = 0; i < list.count; i++)
            Collect(list.items[i]);
        for (unsigned int i = 0; i < list.count; i++) {
            MergeAt(&list.items[i]);
            TreeWalk walk(list.items[i]);
            TreeWalk::Entry node;
            bool root = true;
            while (walk.Pop(node)) {
                if (*node.slot == nullptr)
                    continue;
                if (!root)
                    MergeAt(node.slot);
                root = false;
                walk.PushChildren(node);
            }
        }
    }

private:
    // Per label target, its breaks and whether a continue names it.
    struct Jumps {
        std::vector<FastInstruction*> breaks;
        bool continued = false;
    };
    std::map<long long, Jumps> jumps;

    void Collect(Instruction* statement)
    {
        TreeWalk walk(statement);
        TreeWalk::Entry node;
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            switch (current->opcode) {
            case Opcodes::BREAKLABEL:
            case Opcodes::IFBREAKLABEL:
            case Opcodes::CONTINUELABEL: {
                Instruction* jump = As<FastInstruction>(current)->instruction;
                if (jump == nullptr)
                    break;
                Jumps& at = jumps[As<BranchInstruction>(jump)->GetTarget()];
                if (current->opcode == Opcodes::CONTINUELABEL)
                    at.continued = true;
                else
                    at.breaks.push_back(As<FastInstruction>(current));
                break;
            }
            default:
                break;
            }
            walk.PushChildren(node);
        }
    }

    // Whether only continues name the label.
    bool ContinuesOnly(long long target) const
    {
        auto at = jumps.find(target);
        return at != jumps.end() && at->second.continued && at->second.breaks.empty();
    }

    // Whether only breaks name the label.
    bool BreaksOnly(long long target) const
    {
        auto at = jumps.find(target);
        return at != jumps.end() && !at->second.continued && !at->second.breaks.empty();
    }

    // Takes the outer labels of the chain in the slot away while the
    // chain ends in a loop under a label of its continues, and the outer
    // label is named by breaks only.
    void MergeAt(Instruction** slot)
    {
        for (unsigned int steps = 0; *slot != nullptr && (*slot)->opcode == Opcodes::LABEL; steps++) {
            if (steps >= DepthLimit::MAX_TREE_DEPTH)
                DepthLimit::ThrowTooDeep();
            FastLabel* outer = As<FastLabel>(*slot);
            if (outer->instruction == nullptr || outer->instruction->opcode != Opcodes::LABEL)
                return;
            // The innermost label, right on the statement.
            FastLabel* inner = As<FastLabel>(outer->instruction);
            for (unsigned int depth = 0; inner->instruction != nullptr && inner->instruction->opcode == Opcodes::LABEL;
                 depth++) {
                if (depth >= DepthLimit::MAX_TREE_DEPTH)
                    DepthLimit::ThrowTooDeep();
                inner = As<FastLabel>(inner->instruction);
            }
            if (inner->instruction == nullptr || !IsLoop(inner->instruction) || !ContinuesOnly(inner->offset) ||
                !BreaksOnly(outer->offset))
                return;
            for (FastInstruction* jump : jumps[outer->offset].breaks)
                jump->label = inner->offset;
            *slot = outer->instruction;
            outer->instruction = nullptr;
            delete outer;
        }
    }
};

} // namespace

void Structuring::AddLabels(PtrList<Instruction>& list, LabelMap* labels, Method* method)
{
    Array<int> targets(0);
    labels->GetValues(targets);
    std::vector<int> pending(targets.items, targets.items + targets.size);
    // A labelled block moves statements: the targets left are walked anew.
    while (!pending.empty()) {
        LabelPlacer placer(pending.data(), static_cast<unsigned int>(pending.size()), method);
        placer.Walk(list);
        for (unsigned int k = static_cast<unsigned int>(pending.size()); k-- > 0;) {
            if (!placer.Place(k))
                throw new Exception(wxT("Label without statement"));
            pending.pop_back();
            if (placer.Moved())
                break;
        }
    }
    LoopLabelMerger().Merge(list);
}

bool Structuring::AddLabel(PtrList<Instruction>& list, int offset)
{
    LabelPlacer placer(&offset, 1);
    placer.Walk(list);
    return placer.Place(0);
}
