#ifndef ZQ_CORE_ANALYSIS_DUPLOADSTATEMENTS_H
#define ZQ_CORE_ANALYSIS_DUPLOADSTATEMENTS_H

#include <unordered_map>

#include "core/instruction/ChildSlots.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instruction.h"
#include "core/util/List.h"

class DupLoad;
class DupStore;

// Where the loads of duplicated values sit in a method's statement list,
// for the passes that fold a DupStore with its loads. One walk over the list
// maps every DupLoad to the position of the statement that holds it; a pass
// then reaches the loads of a store through the store's own chain instead of
// searching the statements that follow it, so a method full of stores that
// never fold costs one walk, not one walk per store.
//
// Positions stay fixed while a pass runs: a statement the pass takes out
// leaves an empty place, and the list is closed up when this object goes
// (also when the pass ends by an exception), so no empty place outlives the
// pass. When a pass moves what remains of one statement into another (the
// arguments of a constructor call into the statement that receives the new
// object), Forward records it, and the loads that moved are found in their
// new statement. Loads are never created while a pass runs; the entries of
// the loads it deletes are never looked up again, since only the live loads
// of a store's chain are.
class DupLoadStatements {
public:
    static const unsigned int NONE = 0xFFFFFFFFu;

    explicit DupLoadStatements(PtrList<Instruction>& statements);
    ~DupLoadStatements();
    DupLoadStatements(const DupLoadStatements&) = delete;
    DupLoadStatements& operator=(const DupLoadStatements&) = delete;

    // Number of places, empty ones included.
    unsigned int Count() const { return statements.count; }
    // The statement at a place; null once taken out.
    Instruction* At(unsigned int position) const { return statements.items[position]; }
    // The statement after a place, skipping empty places; null at the end.
    unsigned int Next(unsigned int position) const;

    // The place of the statement holding the load, after every Forward;
    // NONE when no statement of the list holds it.
    unsigned int PositionOf(const DupLoad* load);
    // What remained of the statement at `from` now belongs to the one at `to`.
    void Forward(unsigned int from, unsigned int to);

    // Takes the statement out, leaving its place empty; the caller owns it.
    Instruction* Take(unsigned int position);
    // Puts a statement into an empty place.
    void Put(unsigned int position, Instruction* statement);

    // The live loads of a store, in chain order.
    static void LoadsOf(DupStore* store, List<DupLoad*>& loads);

    // The places after `after` of the statements holding loads of the
    // store, in ascending order, each once.
    void PositionsAfter(DupStore* store, unsigned int after, List<unsigned int>& positions);

    // Replaces the first load of the store that a DupLoadReplacingVisitor
    // finds in the statements after `after` (the load is deleted) and
    // returns the place of its statement; NONE when none was replaced, and
    // then the replacement still belongs to the caller.
    unsigned int ReplaceLoadAfter(DupStore* store, unsigned int after, Instruction* replacement);

private:
    unsigned int Resolve(unsigned int position);
    // Maps the loads (one walk over the list), once.
    void Build();

    PtrList<Instruction>& statements;
    std::unordered_map<const DupLoad*, unsigned int> positions;
    List<unsigned int> forward;
    bool holes;
    bool built;
};

// The place inside the tree (the root excluded) that holds the node, or
// null; every child slot is searched.
Instruction** FindSlotOf(Instruction* root, Instruction* node);

// Calls f(Instruction** slot, unsigned int position) for every node of every
// statement, the statements themselves included (their slot is the list's),
// in no particular order; f returns whether to enter the node's children.
// One work list serves the whole list, so a method of tens of thousands of
// statements costs no allocation per statement. Nodes deeper than
// DepthLimit::MAX_TREE_DEPTH throw.
template <typename F>
void ForEachNodeSlot(PtrList<Instruction>& statements, F f)
{
    struct Pending {
        Instruction** slot;
        unsigned int depth;
    };
    List<Pending> pending(64);
    for (unsigned int i = 0; i < statements.count; i++) {
        Pending root = {&statements.items[i], 0};
        pending.Add(root);
        while (pending.count > 0) {
            Pending at = pending.items[--pending.count];
            Instruction* node = *at.slot;
            if (node == nullptr || !f(at.slot, i))
                continue;
            unsigned int depth = DepthLimit::Enter(at.depth);
            auto onSlot = [&](const ChildSlot& slot) {
                if (slot.kind == ChildSlot::FIELD) {
                    Pending child = {slot.field, depth};
                    pending.Add(child);
                    return true;
                }
                auto onElement = [&](Instruction*& element) {
                    Pending child = {&element, depth};
                    pending.Add(child);
                    return true;
                };
                return ChildSlots::ForEachElement(slot, onElement);
            };
            ChildSlots::ForEach(node, onSlot);
        }
    }
}

#endif
