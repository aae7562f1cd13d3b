#ifndef ZQ_CORE_UTIL_LIMITS_H
#define ZQ_CORE_UTIL_LIMITS_H

// The search caps of the structuring, analysis and writing passes, in one
// place. A pass that looks for a partner statement or a class only so far
// keeps its cost bounded on crafted input; each entry says what the text
// becomes past its cap: the same meaning written longer or more cautiously,
// a method listed with a message that names the cap, or, for the two caps
// of the local-variable inference's joins, two variables where one would
// do. The depth bounds of the recursive walks are in
// core/instruction/DepthLimit.h.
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

// Outer classes whose fields a renamed variable must not shadow. Like the
// switch maps' walk, it covers the reader's deepest chain.
const unsigned int OWN_NAME_OUTER_CLASSES = 256;

// Classes of the request searched up a superclass chain for the overloads
// of a called method. Past the cap the overloads count as unknown, as for a
// class outside the request; a call whose argument would need a cast were
// they known (m((String) null) beside m(Integer)) fails its method with
// "Superclass chain longer than 64 classes".
const unsigned int OVERLOAD_SUPERCLASS_SEARCH = 64;

// The value of a store searched for loads of the stored slot, which join
// the store's variable with the loaded one: the value and at most this many
// values saved by the dup family, at most this many nodes in all. Past the
// cap a load deeper in is not joined, and the two ranges may be typed and
// named as two variables.
const unsigned int JOIN_VALUE_ROOTS = 16;
const unsigned int JOIN_VALUE_NODES = 4096;

// Longest code of a field-operation accessor (access$NNN for f++, f op= v):
// the compilers' take a few bytes. A longer method is not an accessor: it
// is written as a method and its calls as calls.
const unsigned int ACCESSOR_CODE_BYTES = 64;

// Outer classes and superclasses walked by the writer (qualifying a field,
// naming an outer instance) and by the request's class look-up. Outer
// chains stay within the reader's nesting depth; past the cap on a
// superclass chain (or round a cycle) the writer takes the cautious answer,
// as for a chain that leaves the request: the field is qualified
// (((O) this).f, O.this.f), which means the same.
const unsigned int WRITER_CLASS_CHAIN = 256;
const unsigned int REQUEST_NESTING_WALK = 256;

// Copies of copies followed back to the duplicated value for its type. An
// array initialiser copies the copy left by the element before once per
// element (thousands in generated tables); the passes make each initialiser
// one expression before anything asks a copy's type, so only a chain that is
// no initialiser (a crafted method) is followed, once per copy. Past the cap
// the method fails with "Chain of copies too long".
const unsigned int COPY_CHAIN_TYPING = 512;

// Enclosing classes whose type variables are in scope in an inner class's
// body. Like the walks above it covers the reader's deepest chain: never
// hit, it only guards the walk.
const unsigned int TYPE_VARIABLE_OUTER_CLASSES = 256;

// Calls followed down their receivers to find a value of a type variable
// that a chain of calls on it returns (a.add(b).negate()). Past the cap the
// value counts as of another type, and a receiver cast is written with the
// raw bound: the text may not compile.
const unsigned int VARIABLE_RECEIVER_CHAIN = 64;

} // namespace Limits

#endif
