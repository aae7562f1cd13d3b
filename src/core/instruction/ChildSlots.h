#ifndef ZQ_CORE_INSTRUCTION_CHILDSLOTS_H
#define ZQ_CORE_INSTRUCTION_CHILDSLOTS_H

#include <memory>

#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instruction.h"
#include "core/instruction/Opcodes.h"
#include "core/util/Array.h"
#include "core/util/List.h"

// The places where a node keeps its children, named after the node fields.
enum ChildRole : unsigned char {
    ROLE_VALUEREF,      // stores, putstatic, putfield, value return
    ROLE_ARRAYREF,      // array loads and stores, arraylength
    ROLE_INDEXREF,      // array loads and stores
    ROLE_OBJECTREF,     // field reads, receivers, casts, pop, monitors, dup store
    ROLE_VALUE,         // conditions on one value, operators, conversions, increments, throw
    ROLE_VALUE1,        // first operand, or the value of a true condition
    ROLE_VALUE2,        // second operand, or the value of a false condition
    ROLE_KEY,           // switch key
    ROLE_DIMENSION,     // newarray, anewarray
    ROLE_NEWARRAY,      // the array creation of an array initialiser
    ROLE_TEST,          // the condition of an assert, a conditional expression or a statement
    ROLE_MSG,           // the message of an assert
    ROLE_INIT,          // the statement before a for loop, a resource of a try
    ROLE_INC,           // the statement of a for loop's head run after each pass
    ROLE_VARIABLE,      // the loop variable of a for-each
    ROLE_ITERATED,      // the values a for-each iterates over
    ROLE_MONITOR,       // the lock of a synchronized block
    ROLE_WRAPPED,       // the instruction a jump, label or declaration statement wraps
    ROLE_ARGS,          // invocation arguments (list)
    ROLE_DIMENSIONS,    // multianewarray dimensions (array)
    ROLE_VALUES,        // array initialiser values (list)
    ROLE_BRANCHES,      // members of a joined condition (list)
    // The statement lists of the structured statements, their bodies; these
    // roles close the enum.
    ROLE_BODY,          // statements of a loop, if, try or synchronized block (list)
    ROLE_ELSE_BODY,     // statements of an else branch (list)
    ROLE_CASE_BODY,     // statements of a switch case group (list)
    ROLE_CATCH_BODY,    // statements of a catch block (list)
    ROLE_FINALLY_BODY   // statements of a finally block (list)
};

// The slots a walk over built statements enters to reach their jumps: the
// statement lists and the instruction that a jump, label or declaration
// statement wraps. Expressions and the conditions of built statements hold
// no jump of their own.
inline bool LeadsToStatementJumps(ChildRole role)
{
    switch (role) {
    case ROLE_BODY:
    case ROLE_ELSE_BODY:
    case ROLE_CASE_BODY:
    case ROLE_CATCH_BODY:
    case ROLE_FINALLY_BODY:
    case ROLE_WRAPPED:
        return true;
    default:
        return false;
    }
}

// One place that holds children: a single field (which may hold null), a
// list or an array. The walkers read and replace children through it.
struct ChildSlot {
    enum Kind : unsigned char { FIELD, LIST, ARRAY };

    Kind kind;
    ChildRole role;
    // A field that may be null (the "when set" children); only meaningful for
    // FIELD slots.
    bool optional;
    // The elements are operands in place of single fields (arguments,
    // dimensions), which the replacing walkers may replace one by one; the
    // other lists (initialiser values, condition members, statement lists)
    // are only descended into.
    bool operands;
    Instruction** field;
    PtrList<Instruction>* list;
    PtrArray<Instruction>* array;
};

// The one description of where each node keeps its children, and of the
// order in which walks visit them: every walker of the instruction trees
// enumerates children through it and states only how it departs from it.
//
// Order, per opcode: stores: valueref; array stores: arrayref, indexref,
// valueref; array loads: arrayref, indexref; putfield: objectref, valueref;
// invocations: objectref, then args; conditional expression: test, value1,
// value2; array initialisers: newArray, values; assert: test, msg; loops and
// ifs: test, body (for: init, inc, test, body; for-each: variable, values,
// body; if-else: test, body, else body); switch statements: test, then each
// case group from the last; try: resources from the last, body, finally
// body, then each catch from the last; synchronized: monitor, body; jump, label and declaration
// statements: the wrapped instruction. Lists are walked from their last
// element to their first. Every other node is a leaf.
class ChildSlots {
public:
    enum Order : unsigned char {
        DEFAULT_ORDER,
        // A try statement gives its catches before its finally body.
        TRY_CATCHES_BEFORE_FINALLY,
        // Lists of statements as the source text has them: a try's catches
        // from the first, then its finally body; a switch's case groups from
        // the first.
        SOURCE_ORDER
    };

    // Calls f(const ChildSlot&) for each child slot of the node in walk
    // order until f returns false. Lists are given whole; a null finally list
    // is not given. Returns false when f stopped the enumeration.
    template <typename F>
    static bool ForEach(Instruction* node, F& f, Order order = DEFAULT_ORDER);

    // Calls f(Instruction*& element) for each element of a list or array
    // slot, from the last to the first, until f returns false. Returns false
    // when f stopped.
    template <typename F>
    static bool ForEachElement(const ChildSlot& slot, F& f)
    {
        if (slot.kind == ChildSlot::LIST) {
            for (unsigned int i = slot.list->count; i-- > 0;) {
                if (i >= slot.list->count)
                    continue;
                if (!f(slot.list->items[i]))
                    return false;
            }
        } else if (slot.kind == ChildSlot::ARRAY) {
            for (unsigned int i = slot.array->size; i-- > 0;) {
                if (!f(slot.array->items[i]))
                    return false;
            }
        }
        return true;
    }

    // Whether the slot is one of the statement lists (bodies) of a
    // structured statement.
    static bool IsBody(const ChildSlot& slot) { return slot.kind == ChildSlot::LIST && slot.role >= ROLE_BODY; }

    // Calls f(PtrList<Instruction>& body, ChildRole role) for each body of
    // the node in source order (loop or if: body; if-else: then, else; try:
    // body, each catch, finally; switch: each case group; synchronized:
    // body) until f returns false. Returns false when f stopped. A step that
    // looks into some bodies only filters them where it calls this.
    template <typename F>
    static bool ForEachBody(Instruction* node, F&& f)
    {
        auto onSlot = [&f](const ChildSlot& slot) { return !IsBody(slot) || f(*slot.list, slot.role); };
        return ForEach(node, onSlot, SOURCE_ORDER);
    }

    // Whether the opcode is one of the structured statements.
    static bool IsStatement(unsigned short opcode) { return opcode >= Opcodes::WHILE && opcode <= Opcodes::BLOCK; }

};

// An iterative pre-order walk over a tree, in the order of ChildSlots: the
// pending child slots are kept in the walk's own small array and, past it,
// on the heap, not on the call stack, so a walk costs no more stack however
// deep or wide the tree. A walker pops a slot, looks at (or
// replaces) the node in it, and pushes the children it wants to enter; the
// children come out in walk order, each after the whole subtree of the one
// before it, so the walk visits nodes exactly as a recursive one would.
// Entering a node deeper than DepthLimit::MAX_TREE_DEPTH throws.
class TreeWalk {
public:
    struct Entry {
        // Where the node sits: a field, a list or array element, or the
        // walk's own root holder.
        Instruction** slot;
        // The node that holds the slot; null for the root.
        Instruction* parent;
        unsigned int depth;
        // The slot is a single field or an operand element (arguments,
        // dimensions), which the replacing walkers may replace.
        bool operand;
        // The slot is a "when set" field: null there is normal.
        bool optional;
    };

    explicit TreeWalk(Instruction* node) : root(node)
    {
        Entry entry = {&root, nullptr, 0, false, true};
        pending.Add(entry);
    }
    TreeWalk(const TreeWalk&) = delete;
    TreeWalk& operator=(const TreeWalk&) = delete;

    bool Pop(Entry& entry)
    {
        if (pending.count == 0)
            return false;
        entry = pending.items[--pending.count];
        return true;
    }

    // Pushes the child slots of the node that accept(const ChildSlot&)
    // admits, so that they are popped in walk order. Null fields are pushed
    // too (the walker decides what a missing child means); list and array
    // elements are pushed one by one.
    template <typename Accept>
    void PushChildren(const Entry& at, Accept& accept, ChildSlots::Order order = ChildSlots::DEFAULT_ORDER)
    {
        Instruction* node = *at.slot;
        unsigned int depth = DepthLimit::Enter(at.depth);
        unsigned int first = pending.count;
        auto onSlot = [&](const ChildSlot& slot) {
            if (!accept(slot))
                return true;
            if (slot.kind == ChildSlot::FIELD) {
                Push(slot.field, node, depth, true, slot.optional);
                return true;
            }
            auto onElement = [&](Instruction*& element) {
                Push(&element, node, depth, slot.operands, false);
                return true;
            };
            return ChildSlots::ForEachElement(slot, onElement);
        };
        ChildSlots::ForEach(node, onSlot, order);
        // Pushed in walk order; reverse so that the first comes out first.
        for (unsigned int i = first, j = pending.count; i + 1 < j; i++, j--) {
            Entry swap = pending.items[i];
            pending.items[i] = pending.items[j - 1];
            pending.items[j - 1] = swap;
        }
    }

    // Pushes every child slot.
    void PushChildren(const Entry& at, ChildSlots::Order order = ChildSlots::DEFAULT_ORDER)
    {
        auto all = [](const ChildSlot&) { return true; };
        PushChildren(at, all, order);
    }

private:
    void Push(Instruction** slot, Instruction* parent, unsigned int depth, bool operand, bool optional)
    {
        Entry entry = {slot, parent, depth, operand, optional};
        pending.Add(entry);
    }

    // The pending slots: the first few in the walk itself (most walks of a
    // statement never hold more, and cost no allocation), then a heap array
    // that doubles.
    class Pending {
    public:
        Entry* items = local;
        unsigned int count = 0;

        Pending() = default;
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;

        void Add(const Entry& entry)
        {
            if (count == capacity)
                Grow();
            items[count++] = entry;
        }

    private:
        static const unsigned int LOCAL = 8;
        Entry local[LOCAL];
        unsigned int capacity = LOCAL;
        std::unique_ptr<Entry[]> heap;

        void Grow()
        {
            std::unique_ptr<Entry[]> grown(new Entry[2 * static_cast<size_t>(capacity)]);
            for (unsigned int i = 0; i < count; i++)
                grown[i] = items[i];
            heap = std::move(grown);
            items = heap.get();
            capacity *= 2;
        }
    };

    Instruction* root;
    Pending pending;
};

// The slots of each node (the template bodies of ForEach).
#include "core/instruction/ChildSlotsEmit.h"

#endif
