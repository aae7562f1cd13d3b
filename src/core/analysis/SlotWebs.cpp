/*
 * Splits each local variable slot of a method's raw bytecode into webs, groups of stores and loads
 * that carry the same value, so that a slot reused for unrelated values can become separate
 * variables. Build decodes the code into instructions and builds the flow graph with exception
 * handler edges. Then, for each slot stored at two places or more, it runs backward liveness and
 * forward reaching stores, joining stores with a union-find where they meet at a live instruction.
 * The sets become pc intervals, overlapping ones merged, and each load or store is recorded with
 * its web number in accesses. WebAt reads that record for a slot and an offset, so it only has
 * answers after a Build that returned true.
 */
#include "core/analysis/SlotWebs.h"

#include <algorithm>
#include <numeric>

#include "core/classfile/Attribute.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/util/Exception.h"

namespace {

// Bytecode values read here (raw code, before any folding).
const unsigned char OP_ILOAD = 21;
const unsigned char OP_LLOAD = 22;
const unsigned char OP_DLOAD = 24;
const unsigned char OP_ALOAD = 25;
const unsigned char OP_ILOAD_0 = 26;
const unsigned char OP_ALOAD_3 = 45;
const unsigned char OP_ISTORE = 54;
const unsigned char OP_LSTORE = 55;
const unsigned char OP_DSTORE = 57;
const unsigned char OP_ASTORE = 58;
const unsigned char OP_ISTORE_0 = 59;
const unsigned char OP_ASTORE_3 = 78;
const unsigned char OP_IINC = 132;
const unsigned char OP_IFEQ = 153;
const unsigned char OP_IF_ACMPNE = 166;
const unsigned char OP_GOTO = 167;
const unsigned char OP_JSR = 168;
const unsigned char OP_RET = 169;
const unsigned char OP_TABLESWITCH = 170;
const unsigned char OP_LOOKUPSWITCH = 171;
const unsigned char OP_IRETURN = 172;
const unsigned char OP_RETURN = 177;
const unsigned char OP_ATHROW = 191;
const unsigned char OP_WIDE = 196;
const unsigned char OP_IFNULL = 198;
const unsigned char OP_IFNONNULL = 199;
const unsigned char OP_GOTO_W = 200;
const unsigned char OP_JSR_W = 201;

// Bounds that keep a crafted method from costing quadratic time: beyond
// them the webs are not built and every slot stays one variable.
const size_t MAX_INSTRUCTIONS = 65536;
// MAX_WORK bounds both the instructions covered by handlers, summed over all handlers, and the
// worklist steps summed over every slot in Build.
const size_t MAX_WORK = 20000000;

// Bit flags that may be combined: iinc both reads and writes its slot (USE | DEF), and KILL marks
// the second slot clobbered by a long or double store.
enum AccessKind : unsigned char { USE = 1, DEF = 2, KILL = 4 };

// One decoded instruction; slot stays -1 and kind 0 when the instruction touches no local.
struct Decoded {
    int offset;
    int slot = -1;
    unsigned char kind = 0;
    // The second slot of a long or double store, which it makes unusable.
    int killed = -1;
    bool fallsThrough = true;
    // The jump targets: targetCount entries of the method's flat list of
    // targets, from firstTarget on (one list for all, not one per jump).
    size_t firstTarget = 0;
    size_t targetCount = 0;
};

// Decode uses this for non-wide stores only; a wide store checks its inner opcode against
// OP_LSTORE and OP_DSTORE itself.
bool IsTwoSlotStore(unsigned char op)
{
    return op == OP_LSTORE || op == OP_DSTORE || (op >= 63 && op <= 66) || (op >= 71 && op <= 74);
}

// Decodes one instruction; false for a subroutine, whose return through a
// slot the webs do not follow.
bool Decode(const Array<unsigned char>& code, int pc, Decoded& d, std::vector<int>& targets)
{
    // firstTarget is taken before any push, so that targetCount, computed at the end as the growth
    // of targets, counts only this instruction's targets.
    d.offset = pc;
    d.firstTarget = targets.size();
    unsigned char op = static_cast<unsigned char>(OpcodeUtil::ReadU8(code, pc));
    if (op == OP_JSR || op == OP_JSR_W || op == OP_RET)
        return false;
    // A wide prefix carries a two-byte slot at pc + 2; an inner opcode that is not a load, store
    // or iinc leaves the instruction with no slot.
    if (op == OP_WIDE) {
        unsigned char inner = static_cast<unsigned char>(OpcodeUtil::ReadU8(code, pc + 1));
        int slot = static_cast<int>(OpcodeUtil::ReadU16(code, pc + 2));
        if (inner == OP_RET)
            return false;
        if (inner >= OP_ILOAD && inner <= OP_ALOAD) {
            d.slot = slot;
            d.kind = USE;
        } else if (inner >= OP_ISTORE && inner <= OP_ASTORE) {
            d.slot = slot;
            d.kind = DEF;
            if (inner == OP_LSTORE || inner == OP_DSTORE)
                d.killed = slot + 1;
        } else if (inner == OP_IINC) {
            d.slot = slot;
            d.kind = USE | DEF;
        }
        return true;
    }
    if (op >= OP_ILOAD && op <= OP_ALOAD) {
        d.slot = static_cast<int>(OpcodeUtil::ReadU8(code, pc + 1));
        d.kind = USE;
    } else if (op >= OP_ILOAD_0 && op <= OP_ALOAD_3) {
        // The short forms come in runs of four, so the remainder of the distance from the run's
        // first opcode is the slot: OP_ILOAD_0 + 5 gives 5 % 4 = 1.
        d.slot = (op - OP_ILOAD_0) % 4;
        d.kind = USE;
    } else if (op >= OP_ISTORE && op <= OP_ASTORE) {
        d.slot = static_cast<int>(OpcodeUtil::ReadU8(code, pc + 1));
        d.kind = DEF;
    } else if (op >= OP_ISTORE_0 && op <= OP_ASTORE_3) {
        d.slot = (op - OP_ISTORE_0) % 4;
        d.kind = DEF;
    } else if (op == OP_IINC) {
        d.slot = static_cast<int>(OpcodeUtil::ReadU8(code, pc + 1));
        d.kind = USE | DEF;
    } else if ((op >= OP_IFEQ && op <= OP_IF_ACMPNE) || op == OP_IFNULL || op == OP_IFNONNULL) {
        // Branch offsets are relative to the branch's own pc: a branch at 10 with offset -6
        // targets 4. Conditional branches keep falling through.
        targets.push_back(pc + OpcodeUtil::ReadS16(code, pc + 1));
    } else if (op == OP_GOTO) {
        targets.push_back(pc + OpcodeUtil::ReadS16(code, pc + 1));
        d.fallsThrough = false;
    } else if (op == OP_GOTO_W) {
        targets.push_back(pc + OpcodeUtil::ReadS32(code, pc + 1));
        d.fallsThrough = false;
    } else if (op == OP_TABLESWITCH) {
        // Default and case offsets begin after padding to a four-byte boundary, at
        // SwitchTableStart; the default is pushed first.
        long long base = OpcodeUtil::SwitchTableStart(pc);
        targets.push_back(pc + OpcodeUtil::ReadS32(code, base));
        long long low = OpcodeUtil::ReadS32(code, base + 4);
        // The table holds high - low + 1 offsets after low and high: low 3, high 5 reads three
        // offsets at base + 12, 16 and 20. The count is capped at 65536 so a huge range cannot
        // make the loop run for billions of steps.
        long long high = OpcodeUtil::ReadS32(code, base + 8);
        for (long long k = 0; k <= high - low && k < 65536; k++)
            targets.push_back(pc + OpcodeUtil::ReadS32(code, base + 12 + 4 * k));
        d.fallsThrough = false;
    } else if (op == OP_LOOKUPSWITCH) {
        long long base = OpcodeUtil::SwitchTableStart(pc);
        targets.push_back(pc + OpcodeUtil::ReadS32(code, base));
        long long pairs = OpcodeUtil::ReadS32(code, base + 4);
        // Each lookupswitch pair is a match value then an offset, 8 bytes, so pair k's offset sits
        // at base + 12 + 8k, the pairs starting at base + 8.
        for (long long k = 0; k < pairs && k < 65536; k++)
            targets.push_back(pc + OpcodeUtil::ReadS32(code, base + 12 + 8 * k));
        d.fallsThrough = false;
    } else if ((op >= OP_IRETURN && op <= OP_RETURN) || op == OP_ATHROW) {
        d.fallsThrough = false;
    }
    // Only non-wide stores reach here with a slot; a long or double store also kills slot + 1, so
    // a store to slot 4 makes slot 5 unreadable until it is stored again.
    if ((op >= OP_ISTORE && op <= OP_ASTORE) || (op >= OP_ISTORE_0 && op <= OP_ASTORE_3))
        if (IsTwoSlotStore(op))
            d.killed = d.slot + 1;
    d.targetCount = targets.size() - d.firstTarget;
    (void)OP_LLOAD;
    (void)OP_DLOAD;
    return true;
}

// Find with path halving: each step points x at its grandparent, which keeps later finds short.
int Find(std::vector<int>& parent, int x)
{
    while (parent[static_cast<size_t>(x)] != x) {
        parent[static_cast<size_t>(x)] = parent[static_cast<size_t>(parent[static_cast<size_t>(x)])];
        x = parent[static_cast<size_t>(x)];
    }
    return x;
}

// The lower index becomes the root, so each set's root is its lowest member, the store that comes
// first in instruction order among the set's stores of that slot.
void Union(std::vector<int>& parent, int a, int b)
{
    a = Find(parent, a);
    b = Find(parent, b);
    if (a != b)
        parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
}

// A list of instruction indexes per instruction, all in one array: the list
// of i is items[start[i]] .. items[start[i + 1] - 1]. Filled in two passes
// over the same entries: Count each, Allocate, then Put each in the order
// the list is to hold.
struct Adjacency {
    std::vector<int> start;
    std::vector<int> items;
    std::vector<int> fill;

    struct Range {
        const int* first;
        const int* last;
        const int* begin() const { return first; }
        const int* end() const { return last; }
    };

    Range operator[](size_t i) const { return Range{items.data() + start[i], items.data() + start[i + 1]}; }

    void Begin(size_t n) { start.assign(n + 1, 0); }
    void Count(int from) { start[static_cast<size_t>(from) + 1]++; }
    // Counts become prefix sums: counts 2, 0, 1 for three instructions give start = 0, 2, 2, 3,
    // and fill starts each list's write position at its start.
    void Allocate()
    {
        for (size_t i = 1; i < start.size(); i++)
            start[i] += start[i - 1];
        items.resize(static_cast<size_t>(start.back()));
        fill.assign(start.begin(), start.end() - 1);
    }
    // Each source must get exactly as many Put calls as Count calls, so that every list ends
    // exactly where the next begins.
    void Put(int from, int to) { items[static_cast<size_t>(fill[static_cast<size_t>(from)]++)] = to; }
    // Only the write positions are freed; the lists stay readable through operator[].
    void Done() { fill = std::vector<int>(); }
};

} // namespace

bool SlotWebs::Build(const Array<unsigned char>& code, const PtrArray<CodeException>* handlers, int firstSlot,
                     const std::vector<Join>& joins)
{
    // Cleared first, so that a Build that fails early leaves no webs from an earlier method and
    // WebAt answers -1 everywhere.
    accesses.clear();
    std::vector<Decoded> instructions;
    std::vector<int> targets;
    // Maps a byte offset to its instruction's index; offsets inside an instruction stay -1, so a
    // jump or handler into the middle of one fails the build.
    std::vector<int> indexAt(code.size, -1);
    // Any Exception* thrown while decoding is deleted and the build fails.
    try {
        for (int pc = 0; pc >= 0 && static_cast<unsigned int>(pc) < code.size;) {
            if (instructions.size() >= MAX_INSTRUCTIONS)
                return false;
            Decoded d;
            if (!Decode(code, pc, d, targets))
                return false;
            indexAt[static_cast<size_t>(pc)] = static_cast<int>(instructions.size());
            instructions.push_back(std::move(d));
            int next = OpcodeUtil::NextInstructionOffset(code, pc);
            // An offset that does not advance would loop forever, so it fails the build.
            if (next <= pc)
                return false;
            pc = next;
        }
    } catch (Exception* e) {
        delete e;
        return false;
    }
    size_t n = instructions.size();
    // Empty code has nothing to group and counts as failure.
    if (n == 0)
        return false;
    auto indexOf = [&](int pc) -> int {
        if (pc < 0 || static_cast<unsigned int>(pc) >= code.size)
            return -1;
        return indexAt[static_cast<size_t>(pc)];
    };
    // Most methods store no slot (from firstSlot on) at two places: there
    // is nothing to group, and only the checks of the jump and handler
    // targets are made, without the flow graph.
    {
        int highest = -1;
        for (const Decoded& d : instructions)
            highest = std::max(highest, std::max(d.slot, d.killed));
        // Stores below firstSlot are not counted, so only a slot from firstSlot on can set
        // grouped.
        std::vector<int> storeCount(static_cast<size_t>(std::max(highest, 0)) + 1, 0);
        bool grouped = false;
        for (const Decoded& d : instructions)
            if (d.slot >= 0 && d.slot >= firstSlot && (d.kind & DEF) &&
                ++storeCount[static_cast<size_t>(d.slot)] >= 2)
                grouped = true;
        // Nothing to split: after the checks, accesses gets one empty list per slot, so WebAt
        // returns -1 for every slot and offset.
        if (!grouped) {
            for (int target : targets)
                if (indexOf(target) < 0)
                    return false;
            size_t coveredCount = 0;
            for (unsigned int h = 0; handlers != nullptr && h < handlers->size; h++) {
                const CodeException* handler = handlers->items[h];
                if (handler == nullptr)
                    continue;
                if (indexOf(handler->handlerPc) < 0)
                    return false;
                auto first = std::lower_bound(instructions.begin(), instructions.end(), handler->startPc,
                                              [](const Decoded& d, int pc) { return d.offset < pc; });
                auto past = std::lower_bound(first, instructions.end(), handler->endPc,
                                             [](const Decoded& d, int pc) { return d.offset < pc; });
                // The same MAX_WORK bound as the full path, applied to the instructions covered by
                // all handlers together.
                coveredCount += static_cast<size_t>(past - first);
                if (coveredCount > MAX_WORK)
                    return false;
            }
            if (highest >= 0)
                accesses.resize(static_cast<size_t>(highest) + 1);
            return true;
        }
    }
    // Successors (normal flow) and, per instruction, the handlers that cover
    // it; then the same edges the other way, sources in instruction order.
    Adjacency successors, covering, predecessors, handlerSources;
    // Two passes with the same conditions: the first counts each edge and the second puts it, in
    // the same order, as Adjacency requires.
    successors.Begin(n);
    for (size_t i = 0; i < n; i++) {
        const Decoded& d = instructions[i];
        // The last instruction gets no fall-through edge even when it would fall through.
        if (d.fallsThrough && i + 1 < n)
            successors.Count(static_cast<int>(i));
        for (size_t k = d.firstTarget; k < d.firstTarget + d.targetCount; k++) {
            // A target outside the code or inside an instruction fails the build here, before
            // Allocate.
            if (indexOf(targets[k]) < 0)
                return false;
            successors.Count(static_cast<int>(i));
        }
    }
    successors.Allocate();
    for (size_t i = 0; i < n; i++) {
        const Decoded& d = instructions[i];
        if (d.fallsThrough && i + 1 < n)
            successors.Put(static_cast<int>(i), static_cast<int>(i + 1));
        for (size_t k = d.firstTarget; k < d.firstTarget + d.targetCount; k++)
            successors.Put(static_cast<int>(i), indexOf(targets[k]));
    }
    successors.Done();
    // The instructions each handler covers, as index ranges.
    struct Covered {
        size_t first, past;
        int target;
    };
    // ranges keeps each handler's covered index range, so the second pass can Put without
    // searching again; covered counts covered instructions across all handlers against MAX_WORK.
    std::vector<Covered> ranges;
    size_t covered = 0;
    covering.Begin(n);
    if (handlers != nullptr) {
        for (unsigned int h = 0; h < handlers->size; h++) {
            const CodeException* handler = handlers->items[h];
            if (handler == nullptr)
                continue;
            int target = indexOf(handler->handlerPc);
            if (target < 0)
                return false;
            auto first = std::lower_bound(instructions.begin(), instructions.end(), handler->startPc,
                                          [](const Decoded& d, int pc) { return d.offset < pc; });
            size_t i = static_cast<size_t>(first - instructions.begin());
            size_t from = i;
            // endPc is exclusive: an instruction starting exactly at endPc is not covered.
            for (; i < n && instructions[i].offset < handler->endPc; i++) {
                if (++covered > MAX_WORK)
                    return false;
                covering.Count(static_cast<int>(i));
            }
            ranges.push_back(Covered{from, i, target});
        }
    }
    covering.Allocate();
    for (const Covered& range : ranges)
        for (size_t i = range.first; i < range.past; i++)
            covering.Put(static_cast<int>(i), range.target);
    covering.Done();
    predecessors.Begin(n);
    handlerSources.Begin(n);
    // Reversing the edges with i rising leaves each predecessor and handler-source list in
    // instruction order.
    for (size_t i = 0; i < n; i++) {
        for (int s : successors[i])
            predecessors.Count(s);
        for (int h : covering[i])
            handlerSources.Count(h);
    }
    predecessors.Allocate();
    handlerSources.Allocate();
    for (size_t i = 0; i < n; i++) {
        for (int s : successors[i])
            predecessors.Put(s, static_cast<int>(i));
        for (int h : covering[i])
            handlerSources.Put(h, static_cast<int>(i));
    }
    predecessors.Done();
    handlerSources.Done();

    // The slots worth grouping: stored at two places or more.
    int maxSlot = -1;
    for (const Decoded& d : instructions)
        maxSlot = std::max(maxSlot, std::max(d.slot, d.killed));
    if (maxSlot < 0)
        return true;
    // Per slot, the instructions that read, write or clear it.
    std::vector<std::vector<int>> bySlot(static_cast<size_t>(maxSlot) + 1);
    // stores counts the places each slot is written; a slot needs two or more to be split.
    std::vector<int> stores(static_cast<size_t>(maxSlot) + 1, 0);
    for (size_t i = 0; i < n; i++) {
        const Decoded& d = instructions[i];
        if (d.slot >= 0) {
            bySlot[static_cast<size_t>(d.slot)].push_back(static_cast<int>(i));
            if (d.kind & DEF)
                stores[static_cast<size_t>(d.slot)]++;
        }
        if (d.killed >= 0 && d.killed <= maxSlot)
            bySlot[static_cast<size_t>(d.killed)].push_back(static_cast<int>(i));
    }
    // Each Join names two offsets of one slot whose values must end in the same web; joins for
    // slots outside the range are dropped.
    std::vector<std::vector<const Join*>> joinsBySlot(static_cast<size_t>(maxSlot) + 1);
    for (const Join& join : joins)
        if (join.slot >= 0 && join.slot <= maxSlot)
            joinsBySlot[static_cast<size_t>(join.slot)].push_back(&join);
    accesses.resize(static_cast<size_t>(maxSlot) + 1);

    // Work arrays over all instructions; each slot resets what it touched.
    size_t work = 0;
    std::vector<char> liveIn(n, 0);
    // in and out hold one store id per instruction, not a set: the first store to arrive is kept
    // and later arrivals are unioned with it, so that id's set stands for every store reaching the
    // instruction.
    std::vector<int> in(n, -1), out(n, -1), defOf(n, -1);
    // Every instruction whose liveIn, in or out a slot sets is listed here, so the next slot
    // resets only those instead of all n.
    std::vector<int> touched;
    std::vector<int> worklist;
    for (int slot = std::max(firstSlot, 0); slot <= maxSlot; slot++) {
        // A slot written fewer than twice holds one value and keeps an empty list, so WebAt
        // returns -1 for it.
        if (stores[static_cast<size_t>(slot)] < 2)
            continue;
        const std::vector<int>& own = bySlot[static_cast<size_t>(slot)];
        for (int i : touched) {
            liveIn[static_cast<size_t>(i)] = 0;
            in[static_cast<size_t>(i)] = -1;
            out[static_cast<size_t>(i)] = -1;
        }
        touched.clear();
        // The kind of access for this slot: the instruction's own kind if it names the slot, KILL
        // if it is a long or double store to the slot below, else 0.
        auto kindOf = [&](size_t i) -> unsigned char {
            const Decoded& d = instructions[i];
            if (d.slot == slot)
                return d.kind;
            return d.killed == slot ? static_cast<unsigned char>(KILL) : static_cast<unsigned char>(0);
        };
        // Liveness, backwards. An instruction inside a try also leads to
        // its handlers, before and after its own store.
        worklist.clear();
        // Liveness is seeded at every load of the slot, including each iinc.
        for (int i : own)
            if (kindOf(static_cast<size_t>(i)) & USE) {
                liveIn[static_cast<size_t>(i)] = 1;
                touched.push_back(i);
                worklist.push_back(i);
            }
        while (!worklist.empty()) {
            if (++work > MAX_WORK) {
                accesses.clear();
                return false;
            }
            size_t i = static_cast<size_t>(worklist.back());
            worklist.pop_back();
            // A normal predecessor that stores or kills the slot ends liveness, since a later load
            // reads its value instead; through a handler edge the covered instruction may throw
            // before its store runs, so the slot stays live on entry to it.
            auto reach = [&](int p, bool throughHandler) {
                size_t q = static_cast<size_t>(p);
                if (liveIn[q])
                    return;
                unsigned char k = kindOf(q);
                if (!throughHandler && (k & (DEF | KILL)))
                    return;
                liveIn[q] = 1;
                touched.push_back(p);
                worklist.push_back(p);
            };
            for (int p : predecessors[i])
                reach(p, false);
            for (int p : handlerSources[i])
                reach(p, true);
        }
        // Reaching stores, forwards, as sets of stores joined where the
        // slot is live: every store that reaches a load is one variable.
        std::vector<int> parent;
        // Each store gets an id in instruction order and starts as its own set in parent.
        for (int i : own)
            if (kindOf(static_cast<size_t>(i)) & DEF) {
                defOf[static_cast<size_t>(i)] = static_cast<int>(parent.size());
                parent.push_back(static_cast<int>(parent.size()));
            }
        // The value that leaves an instruction: its own store id after a store, nothing after a
        // kill, otherwise what came in.
        auto outOf = [&](size_t i) -> int {
            unsigned char k = kindOf(i);
            if (k & DEF) {
                // An iinc adds to the value it reads: one variable.
                if ((k & USE) && in[i] >= 0)
                    Union(parent, in[i], defOf[i]);
                return defOf[i];
            }
            return (k & KILL) ? -1 : in[i];
        };
        worklist.clear();
        for (int i : own)
            if (kindOf(static_cast<size_t>(i)) & DEF) {
                out[static_cast<size_t>(i)] = outOf(static_cast<size_t>(i));
                touched.push_back(i);
                worklist.push_back(i);
            }
        // Values only enter instructions where the slot is live, so a store that no load reads
        // reaches nothing. The first arrival sets in and, if the instruction passes a value on,
        // queues it; a later arrival only joins sets, so a non-store instruction is queued at most
        // once per slot.
        auto flow = [&](int value, int target) {
            size_t t = static_cast<size_t>(target);
            if (value < 0 || !liveIn[t])
                return;
            if (in[t] < 0) {
                in[t] = value;
                int o = outOf(t);
                if (o >= 0) {
                    out[t] = o;
                    worklist.push_back(target);
                }
            } else {
                // Example: stores S0 (id 0) and S1 (id 1) on two branches meet at a load L; the
                // first arrival sets in[L] = 0, the second unions 0 and 1, so both stores and L
                // end in one web.
                Union(parent, in[t], value);
            }
        };
        while (!worklist.empty()) {
            if (++work > MAX_WORK) {
                accesses.clear();
                return false;
            }
            size_t i = static_cast<size_t>(worklist.back());
            worklist.pop_back();
            for (int s : successors[i])
                flow(out[i], s);
            // A covered instruction may throw before or after its own store, so both the value it
            // receives and the one it produces reach the handler.
            for (int h : covering[i]) {
                flow(in[i], h);
                flow(out[i], h);
            }
        }
        // The set an offset's access belongs to: the store's own id, the incoming value at a load,
        // or -1 when the offset is no access or no store reaches it.
        auto rootAt = [&](int offset) -> int {
            int i = indexOf(offset);
            if (i < 0)
                return -1;
            unsigned char k = kindOf(static_cast<size_t>(i));
            if (k & DEF)
                return defOf[static_cast<size_t>(i)];
            return (k & USE) ? in[static_cast<size_t>(i)] : -1;
        };
        // Join pairs whose offsets both carry a value for this slot are forced into one set.
        for (const Join* join : joinsBySlot[static_cast<size_t>(slot)]) {
            int a = rootAt(join->offset);
            int b = rootAt(join->other);
            if (a >= 0 && b >= 0)
                Union(parent, a, b);
        }
        // The webs' pc spans; overlapping spans are merged.
        struct Span {
            int low, high, root;
        };
        // raw follows own, which is in instruction order, so offsets rise; WebAt's binary search
        // depends on that order.
        std::vector<std::pair<int, int>> raw; // (offset, root)
        for (int index : own) {
            size_t i = static_cast<size_t>(index);
            unsigned char k = kindOf(i);
            // Entries that only kill the slot are not accesses and get no web.
            if (!(k & (USE | DEF)))
                continue;
            // Roots are taken through Find after all unions, so accesses of one set share one
            // root.
            int root;
            if (k & DEF)
                root = Find(parent, defOf[i]);
            else if (in[i] >= 0)
                root = Find(parent, in[i]);
            else
                root = -1;
            raw.emplace_back(instructions[i].offset, root);
        }
        // defOf is not reset through touched, so the slot's own entries are cleared here.
        for (int i : own)
            defOf[static_cast<size_t>(i)] = -1;
        std::vector<Span> spans;
        {
            // Per root, the lowest and highest offset of the accesses in its set.
            std::vector<int> low(parent.size(), -1), high(parent.size(), -1);
            for (const auto& access : raw) {
                if (access.second < 0)
                    continue;
                size_t r = static_cast<size_t>(access.second);
                if (low[r] < 0 || access.first < low[r])
                    low[r] = access.first;
                high[r] = std::max(high[r], access.first);
            }
            for (size_t r = 0; r < parent.size(); r++)
                if (low[r] >= 0)
                    spans.push_back(Span{low[r], high[r], static_cast<int>(r)});
        }
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.low < b.low; });
        std::vector<int> webOfRoot(parent.size(), -1);
        // Each web's pc interval, in rising order.
        std::vector<std::pair<int, int>> intervals;
        // Spans sorted by start merge while they overlap or touch: roots spanning 4..20 and 10..30
        // form one interval 4..30 (web 0), and a root spanning 40..50 forms web 1.
        for (const Span& span : spans) {
            if (intervals.empty() || span.low > intervals.back().second)
                intervals.emplace_back(span.low, span.high);
            else
                intervals.back().second = std::max(intervals.back().second, span.high);
            // Web numbers are interval indexes, so they rise with pc, and two roots whose spans
            // overlap share one web even when no value joins them.
            webOfRoot[static_cast<size_t>(span.root)] = static_cast<int>(intervals.size()) - 1;
        }
        std::vector<Access>& list = accesses[static_cast<size_t>(slot)];
        for (const auto& access : raw) {
            int w = -1;
            if (access.second >= 0) {
                w = webOfRoot[static_cast<size_t>(access.second)];
            } else {
                // A load that no store reaches (unreachable code): the web
                // whose interval holds it, if any.
                auto after = std::upper_bound(intervals.begin(), intervals.end(), access.first,
                                              [](int pc, const std::pair<int, int>& v) { return pc < v.first; });
                // Example with intervals 4..30 and 40..50: a load at 20 finds 40..50 as the first
                // start above it, steps back to 4..30 and gets web 0; a load at 35 lies past 30
                // and keeps web -1.
                if (after != intervals.begin() && access.first <= (after - 1)->second)
                    w = static_cast<int>(after - intervals.begin()) - 1;
            }
            list.push_back(Access{access.first, w});
        }
    }
    return true;
}

// Looks for the access recorded at exactly this offset: -1 for a slot out of range or not split,
// an offset with no access of that slot, or an access that belongs to no web.
int SlotWebs::WebAt(int slot, int offset) const
{
    if (slot < 0 || static_cast<size_t>(slot) >= accesses.size())
        return -1;
    const std::vector<Access>& list = accesses[static_cast<size_t>(slot)];
    auto it = std::lower_bound(list.begin(), list.end(), offset,
                               [](const Access& a, int value) { return a.offset < value; });
    if (it == list.end() || it->offset != offset)
        return -1;
    return it->web;
}
