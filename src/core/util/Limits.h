#ifndef ZQ_CORE_UTIL_LIMITS_H
#define ZQ_CORE_UTIL_LIMITS_H

// The search caps of the structuring and analysis passes, in one place. A
// pass that looks for a partner statement, a declaration or a class only so
// far keeps its cost bounded on crafted input; each entry says what the
// text becomes past its cap: the same meaning written longer, a method
// listed with a message that names the cap, or (the last three, left as
// they are) a cast or a name clash that goes unseen. The depth bounds of
// the recursive walks are in core/instruction/DepthLimit.h.
namespace Limits {

// Statements searched back from a store for the DupStore of its duplicated
// target (o.f += v, a[i] += v): the compiler writes it just before the store,
// with at most the statements of the assigned value between them. Past the
// cap the target is saved in a temporary (T tmp = o; tmp.f = tmp.f + v): the
// same meaning, written longer.
const unsigned int COMPOUND_STORE_SEARCH = 64;

// Statements searched after a DupStore of a bipush/sipush constant for its
// loads. Past the cap the loads keep reading the saved value, which the
// temporary declarations write as a local (int tmp = 17; a[tmp] = ...): the
// same meaning, written longer.
const unsigned int CONSTANT_LOAD_SEARCH = 256;

// Handlers (distinct handler offsets) one method's exception table may
// have: every region costs scans over the statements. Past the cap the
// method fails with "More than 1024 exception handlers".
const unsigned int MAX_EXCEPTION_HANDLERS = 1024;

// Outer classes searched for the switch map of an enum switch. The reader
// refuses inner classes nested deeper than
// ClassFileDeserializer::MAX_INNER_CLASS_DEPTH (64), a chain of 65 classes,
// so the cap is never hit: it only guards the walk.
const unsigned int SWITCH_MAP_OUTER_CLASSES = 256;

// Anonymous classes counted up the outer-class chain for the depth that
// names the captured values. Bounded by the reader's nesting depth like
// the one above: never hit, it only guards the walk.
const unsigned int ANONYMOUS_OUTER_CLASSES = 1024;

// Candidates name2 .. name999 tried for a second variable of one name in one
// list. Past the last candidate the method fails with "No free name among
// name2..name999" (keeping the name would declare it twice).
const unsigned int OWN_NAME_CANDIDATES = 1000;

// Outer classes whose fields a renamed variable must not shadow. Like the
// switch maps' walk, it covers the reader's deepest chain.
const unsigned int OWN_NAME_OUTER_CLASSES = 256;

// Classes of the request searched up a superclass chain for the overloads
// of a called method. Past the cap the overloads count as unknown, as for a
// class outside the request: only null and char[] arguments of the text
// classes get their cast, and a null passed where another overload of the
// chain could take it may be written without the cast it needs.
const unsigned int OVERLOAD_SUPERCLASS_SEARCH = 64;

// Nodes searched for the declarations of the lists nested in a list, which
// a variable of that list declared after them must not share a name with;
// and nodes of a switch's later groups searched for declarations that clash
// with a local of an earlier group. Past either cap a clash is not seen and
// the text may declare one name twice in one scope (it does not compile).
const unsigned int NESTED_DECLARATION_SEARCH = 20000;
const unsigned int CASE_LOCAL_SEARCH = 20000;

} // namespace Limits

#endif
