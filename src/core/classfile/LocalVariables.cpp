#include "core/classfile/LocalVariables.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Lists shorter than this are scanned: the index would cost more than it
// saves, and most methods have a few dozen entries at most.
const unsigned int INDEXED_FROM = 32;
// Lookups answered by scans after a change before the index is built.
const unsigned int SCANS_BEFORE_INDEX = 16;

long long EndOf(const LocalVariable* lv)
{
    // 64-bit sum: start and length are as large as the file makes them.
    return static_cast<long long>(lv->startPc) + lv->length;
}

} // namespace

// The entries of each slot in list order, each slot's under a tree of the
// least start and the greatest end of its ranges, so that the last entry
// starting at or before pc (and the last covering pc) is found by descending
// from the right. It describes the list as
// it was at one version and count: the lookups rebuild it when either moved.
class LocalVariables::Lookup {
public:
    unsigned int version;
    unsigned int count;
    LocalVariable** items;

    Lookup(const PtrList<LocalVariable>& entries, unsigned int version)
        : version(version), count(entries.count), items(entries.items)
    {
        std::vector<unsigned int> order;
        order.reserve(entries.count);
        for (unsigned int i = 0; i < entries.count; i++) {
            const LocalVariable* lv = entries.items[i];
            if (lv == nullptr)
                continue;
            order.push_back(i);
        }
        std::stable_sort(order.begin(), order.end(), [&entries](unsigned int a, unsigned int b) {
            return entries.items[a]->slot < entries.items[b]->slot;
        });
        for (size_t k = 0; k < order.size();) {
            int slot = entries.items[order[k]]->slot;
            size_t end = k;
            while (end < order.size() && entries.items[order[end]]->slot == slot)
                end++;
            Group group;
            group.slot = slot;
            group.first = k;
            group.size = end - k;
            group.leaves = 1;
            while (group.leaves < group.size)
                group.leaves *= 2;
            group.base = minStart.size();
            minStart.resize(group.base + 2 * group.leaves, INT_MAX);
            maxEnd.resize(group.base + 2 * group.leaves, LLONG_MIN);
            for (size_t j = 0; j < group.size; j++) {
                const LocalVariable* lv = entries.items[order[k + j]];
                minStart[group.base + group.leaves + j] = lv->startPc;
                maxEnd[group.base + group.leaves + j] = EndOf(lv);
            }
            for (size_t node = group.leaves; node-- > 1;) {
                minStart[group.base + node] =
                    std::min(minStart[group.base + 2 * node], minStart[group.base + 2 * node + 1]);
                maxEnd[group.base + node] = std::max(maxEnd[group.base + 2 * node], maxEnd[group.base + 2 * node + 1]);
            }
            groups.push_back(group);
            k = end;
        }
        positions = std::move(order);
    }

    // The position in the list of the last entry of the slot that starts at
    // or before pc and, when `covering`, ends after it; -1 for none.
    long Last(int slot, int pc, bool covering) const
    {
        auto found = std::lower_bound(groups.begin(), groups.end(), slot,
                                      [](const Group& g, int s) { return g.slot < s; });
        if (found == groups.end() || found->slot != slot)
            return -1;
        long leaf = Rightmost(*found, 1, pc, covering);
        return leaf < 0 ? -1 : static_cast<long>(positions[found->first + static_cast<size_t>(leaf)]);
    }

    // Takes in the entry at position `at`, whose slot is above every slot
    // indexed: a group of its own, the last one.
    void AppendAbove(const LocalVariable* lv, unsigned int at)
    {
        Group group;
        group.slot = lv->slot;
        group.first = positions.size();
        group.size = 1;
        group.leaves = 1;
        group.base = minStart.size();
        // A one-leaf tree: node 1 is both the root and the leaf.
        minStart.resize(group.base + 2, INT_MAX);
        maxEnd.resize(group.base + 2, LLONG_MIN);
        minStart[group.base + 1] = lv->startPc;
        maxEnd[group.base + 1] = EndOf(lv);
        positions.push_back(at);
        groups.push_back(group);
    }

    // The highest slot indexed; false when nothing is.
    bool HighestSlot(int& slot) const
    {
        if (groups.empty())
            return false;
        slot = groups.back().slot;
        return true;
    }

private:
    struct Group {
        int slot;
        // Its entries are positions[first .. first + size), leaves of a
        // tree of 2 * leaves nodes from minStart[base] and maxEnd[base].
        size_t first;
        size_t size;
        size_t leaves;
        size_t base;
    };

    // The last leaf under the node whose entry qualifies, or -1. When the
    // slot's starts rise (the list's own order), a subtree left of the
    // answer holds only starts at or before pc and one right of it only
    // later starts, so the descent visits a logarithmic number of nodes.
    long Rightmost(const Group& group, size_t node, int pc, bool covering) const
    {
        if (minStart[group.base + node] > pc || (covering && maxEnd[group.base + node] <= pc))
            return -1;
        if (node >= group.leaves)
            return node - group.leaves < group.size ? static_cast<long>(node - group.leaves) : -1;
        long right = Rightmost(group, 2 * node + 1, pc, covering);
        return right >= 0 ? right : Rightmost(group, 2 * node, pc, covering);
    }

    std::vector<Group> groups;
    std::vector<unsigned int> positions;
    std::vector<int> minStart;
    std::vector<long long> maxEnd;
};

LocalVariables::LocalVariables() : entries(1), firstLocalIndex(0), version(0), queried{0, 0, nullptr, 0} {}

LocalVariables::~LocalVariables() {}

// While the list keeps changing (the analysis extends ranges between
// lookups), rebuilding the index for every lookup would cost more than the
// scans it saves: it is built only once the list answered a few lookups
// unchanged, which bounds its cost by that of the scans before it.
const LocalVariables::Lookup* LocalVariables::CurrentLookup() const
{
    if (entries.count < INDEXED_FROM)
        return nullptr;
    if (lookup != nullptr && lookup->version == version && lookup->count == entries.count &&
        lookup->items == entries.items)
        return lookup.get();
    if (queried.version != version || queried.count != entries.count || queried.items != entries.items) {
        lookup.reset();
        queried = Shape{version, entries.count, entries.items, 0};
    }
    if (++queried.lookups < SCANS_BEFORE_INDEX)
        return nullptr;
    lookup.reset(new Lookup(entries, version));
    return lookup.get();
}

#include "core/classfile/ConstantPool.h"

void LocalVariables::Add(LocalVariable* entry)
{
    if (entry == nullptr)
        return;
    unsigned int position = 0;
    for (; position < entries.count; position++) {
        LocalVariable* other = entries.items[position];
        if (other == nullptr)
            continue;
        if (other->slot > entry->slot || (other->slot == entry->slot && other->startPc > entry->startPc))
            break;
    }
    entries.Insert(position, entry);
    version++;
}

void LocalVariables::Append(LocalVariable* entry)
{
    if (entry == nullptr)
        return;
    // The index holds every entry of the list: its highest slot is the
    // list's.
    bool current = lookup != nullptr && lookup->version == version && lookup->count == entries.count &&
                   lookup->items == entries.items;
    int highest;
    if (current && lookup->HighestSlot(highest) && highest >= entry->slot)
        current = false;
    entries.Add(entry);
    if (!current)
        return;
    lookup->AppendAbove(entry, entries.count - 1);
    lookup->count = entries.count;
    lookup->items = entries.items;
}

// Adding the entries one by one in table order, each after the equal ones
// already there, is a stable sort by (slot, start pc): done as one, so that a
// table of tens of thousands of entries does not cost quadratic time.
void LocalVariables::AddAll(PtrArray<LocalVariable>& table)
{
    entries.Clear();
    entries.SetCapacity(table.size);
    for (unsigned int i = 0; i < table.size; i++) {
        LocalVariable* entry = table.items[i];
        table.items[i] = nullptr;
        if (entry != nullptr) {
            entry->tableFlag = 1;
            entries.Add(entry);
        }
    }
    std::stable_sort(entries.items, entries.items + entries.count, [](const LocalVariable* a, const LocalVariable* b) {
        return a->slot < b->slot || (a->slot == b->slot && a->startPc < b->startPc);
    });
    version++;
}

long LocalVariables::Position(int slot, int pc) const
{
    if (const Lookup* index = CurrentLookup())
        return index->Last(slot, pc, true);
    for (unsigned int i = entries.count; i-- > 0;) {
        LocalVariable* lv = entries.items[i];
        if (lv == nullptr || lv->slot != slot || lv->startPc > pc)
            continue;
        if (static_cast<long long>(pc) < EndOf(lv))
            return static_cast<long>(i);
    }
    return -1;
}

LocalVariable* LocalVariables::Find(int slot, int pc) const
{
    long position = Position(slot, pc);
    return position < 0 ? nullptr : entries.items[position];
}

LocalVariable* LocalVariables::FindStartingBefore(int slot, int pc) const
{
    if (const Lookup* index = CurrentLookup()) {
        long position = index->Last(slot, pc, false);
        return position < 0 ? nullptr : entries.items[position];
    }
    for (unsigned int i = entries.count; i-- > 0;) {
        LocalVariable* lv = entries.items[i];
        if (lv != nullptr && lv->slot == slot && lv->startPc <= pc)
            return lv;
    }
    return nullptr;
}

// A scan: names change in place while the analysis names its entries, and
// the question is asked only when the writer leaves out "this.".
bool LocalVariables::ContainsName(int nameIndex) const
{
    for (unsigned int i = entries.count; i-- > 0;) {
        LocalVariable* lv = entries.items[i];
        if (lv != nullptr && lv->nameIndex == nameIndex)
            return true;
    }
    return false;
}

bool LocalVariables::ContainsName(const ConstantPool& pool, const wxString& name) const
{
    for (unsigned int i = entries.count; i-- > 0;) {
        LocalVariable* lv = entries.items[i];
        if (lv == nullptr || lv->nameIndex <= 0
            || !pool.HasConstant(static_cast<unsigned int>(lv->nameIndex), Constant::TAG_UTF8))
            continue;
        if (pool.GetConstantUtf8(static_cast<unsigned int>(lv->nameIndex)) == name)
            return true;
    }
    return false;
}

void LocalVariables::Remove(int slot, int pc)
{
    long position = Position(slot, pc);
    if (position < 0)
        return;
    delete entries.Remove(static_cast<unsigned int>(position));
    version++;
}
