// Temporaries (DupStores) that the statement list uses once or never: the
// value moves into its one use, or the store goes.
#include "core/structuring/Structuring.h"

#include <algorithm>
#include <functional>

#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DupLoadReplacingVisitor.h"
#include "core/instruction/Instructions.h"

namespace {

// The loads of every DupStore found in a list's statements: which store,
// and the index of the statement that holds the load.
struct LoadSite {
    const DupStore* store;
    unsigned int statement;
};

void CollectLoads(PtrList<Instruction>& list, List<LoadSite>& sites)
{
    for (unsigned int i = 0; i < list.count; i++) {
        TreeWalk walk(list.items[i]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* current = *entry.slot;
            if (current == nullptr || current->opcode == Opcodes::ASSERT)
                continue;
            if (current->opcode == Opcodes::DUPLOAD) {
                DupStore* store = As<DupLoad>(current)->dupStore;
                if (store != nullptr)
                    sites.Add(LoadSite{store, i});
                continue;
            }
            walk.PushChildren(entry);
        }
    }
    std::sort(sites.items, sites.items + sites.count, [](const LoadSite& a, const LoadSite& b) {
        return std::less<const DupStore*>()(a.store, b.store) || (a.store == b.store && a.statement < b.statement);
    });
}

} // namespace

// s = v; ... f(s) ...  (one use, in a later statement)  -> ... f(v) ...
// s = v;               (no use at all)                  -> (removed)
void Structuring::InlineSingleUseDupStores(PtrList<Instruction>& list)
{
    if (list.count == 0)
        return;
    // One walk finds every load; a store's loads are then looked up, not
    // searched for again.
    List<LoadSite> sites(16);
    CollectLoads(list, sites);
    auto sitesOf = [&](const DupStore* store, unsigned int& first) {
        const LoadSite* begin = std::lower_bound(
            sites.items, sites.items + sites.count, store,
            [](const LoadSite& a, const DupStore* s) { return std::less<const DupStore*>()(a.store, s); });
        const LoadSite* end = begin;
        while (end < sites.items + sites.count && end->store == store)
            end++;
        first = static_cast<unsigned int>(begin - sites.items);
        return static_cast<unsigned int>(end - begin);
    };

    CompactOnExit<Instruction> compact(list);
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement == nullptr || statement->opcode != Opcodes::DUPSTORE)
            continue;
        DupStore* store = As<DupStore>(statement);
        unsigned int first = 0;
        unsigned int found = sitesOf(store, first);
        unsigned int later = 0;
        unsigned int useAt = 0;
        for (unsigned int k = first; k < first + found; k++) {
            if (sites.items[k].statement > i) {
                if (later == 0)
                    useAt = sites.items[k].statement;
                later++;
            }
        }
        // A load anywhere else (an earlier statement, another list)
        // keeps the store: its value cannot move.
        if (later > 1 || store->CountLoads() != later)
            continue;
        if (later == 1) {
            Instruction* user = list.items[useAt];
            DupLoadReplacingVisitor visitor(store, store->objectref);
            visitor.Visit(user);
            if (visitor.parent == nullptr)
                continue;
            store->objectref = nullptr;
        }
        list.items[i] = nullptr;
        delete store;
    }
}
