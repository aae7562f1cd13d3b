/*
 * Lets passes that fold a DupStore with its loads find the statement holding each load without
 * rescanning the list. The first PositionOf, Forward, Take or Put walks the list once, mapping
 * every DupLoad to the index of its top-level statement and giving each place a forwarding entry
 * that points at itself. Forward merges places in a union-find table that Resolve compresses. Take
 * leaves null places that the destructor closes up, so indexes stay fixed while the object lives.
 * FindSlotOf is a separate helper that searches one tree.
 */
#include "core/analysis/DupLoadStatements.h"

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DupLoadReplacingVisitor.h"
#include "core/instruction/DupStore.h"

DupLoadStatements::DupLoadStatements(PtrList<Instruction>& statements)
    : statements(statements), forward(0), holes(false), built(false)
{
}

// The walk is made when a pass first asks for a load or changes a place:
// most passes over most methods find no statement to fold and only read
// the places, and then cost no walk. Until then the list is as it was made.
void DupLoadStatements::Build()
{
    if (built)
        return;
    built = true;
    forward.SetCapacity(statements.count + 1);
    for (unsigned int i = 0; i < statements.count; i++)
        forward.Add(i);
    // Stops at a DupLoad, returning false so its children are not entered; any other node returns
    // true so the walk goes down into it.
    auto record = [&](Instruction** slot, unsigned int position) {
        if ((*slot)->opcode != Opcodes::DUPLOAD)
            return true;
        positions[As<DupLoad>(*slot)] = position;
        return false;
    };
    ForEachNodeSlot(statements, record);
}

DupLoadStatements::~DupLoadStatements()
{
    // Only Take sets holes, so a pass that never took a statement out leaves the list untouched.
    if (holes)
        Compact(statements);
}

unsigned int DupLoadStatements::Next(unsigned int position) const
{
    for (unsigned int i = position + 1; i < statements.count; i++) {
        if (statements.items[i] != nullptr)
            return i;
    }
    return NONE;
}

// Follows the forwarding chain to its root, then points every place on the way at that root.
// Example: with forward = [0,2,3,3], Resolve(1) finds 3 and sets forward[1] to 3.
unsigned int DupLoadStatements::Resolve(unsigned int position)
{
    unsigned int root = position;
    while (forward.items[root] != root)
        root = forward.items[root];
    // Every place on the way now points straight at the end of the chain.
    while (forward.items[position] != root) {
        unsigned int next = forward.items[position];
        forward.items[position] = root;
        position = next;
    }
    return root;
}

unsigned int DupLoadStatements::PositionOf(const DupLoad* load)
{
    Build();
    auto found = positions.find(load);
    if (found == positions.end())
        return NONE;
    return Resolve(found->second);
}

void DupLoadStatements::Forward(unsigned int from, unsigned int to)
{
    Build();
    // Links roots, not the raw places, so loads forwarded to `from` earlier also reach `to`.
    unsigned int a = Resolve(from);
    unsigned int b = Resolve(to);
    if (a != b)
        forward.items[a] = b;
}

Instruction* DupLoadStatements::Take(unsigned int position)
{
    Build();
    holes = true;
    return statements.Set(position, nullptr);
}

void DupLoadStatements::Put(unsigned int position, Instruction* statement)
{
    Build();
    // Refuses an occupied place, so Put never overwrites a statement.
    if (statements.Get(position) != nullptr)
        throw new Exception(wxT("Statement place not empty"));
    statements.Set(position, statement);
}

void DupLoadStatements::LoadsOf(DupStore* store, List<DupLoad*>& loads)
{
    for (DupLoad* load = store->loads; load != nullptr; load = load->nextLoad)
        loads.Add(load);
}

void DupLoadStatements::PositionsAfter(DupStore* store, unsigned int after, List<unsigned int>& found)
{
    for (DupLoad* load = store->loads; load != nullptr; load = load->nextLoad) {
        unsigned int position = PositionOf(load);
        if (position == NONE || position <= after)
            continue;
        // A store has a handful of loads: sorted insertion without repeats.
        unsigned int at = found.count;
        // Sorted insertion. With [3,7], position 5 goes in at index 1, giving [3,5,7]; a second 7
        // matches the entry before its insertion point and is skipped.
        while (at > 0 && found.items[at - 1] > position)
            at--;
        if (at > 0 && found.items[at - 1] == position)
            continue;
        found.Insert(at, position);
    }
}

unsigned int DupLoadStatements::ReplaceLoadAfter(DupStore* store, unsigned int after, Instruction* replacement)
{
    List<unsigned int> candidates(4);
    PositionsAfter(store, after, candidates);
    // Tries the places in ascending order with a new visitor for each; the first visitor that sets
    // parent wins.
    for (unsigned int k = 0; k < candidates.count; k++) {
        unsigned int position = candidates.items[k];
        DupLoadReplacingVisitor visitor(store, replacement);
        visitor.Visit(statements.items[position]);
        if (visitor.parent != nullptr)
            return position;
    }
    return NONE;
}

Instruction** FindSlotOf(Instruction* root, Instruction* node)
{
    if (root == nullptr || node == nullptr)
        return nullptr;
    TreeWalk walk(root);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr)
            continue;
        // The parent check leaves out the root itself; other matches return the slot their parent
        // holds.
        if (current == node && entry.parent != nullptr)
            return entry.slot;
        walk.PushChildren(entry);
    }
    return nullptr;
}
