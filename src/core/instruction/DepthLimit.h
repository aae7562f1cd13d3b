#ifndef ZQ_CORE_INSTRUCTION_DEPTHLIMIT_H
#define ZQ_CORE_INSTRUCTION_DEPTHLIMIT_H

#include "core/util/Exception.h"

// Bounds on how deep instruction trees may nest. Trees come from untrusted
// bytecode, and every walker, comparison, rewrite and writer recurses over
// them; these bounds keep that recursion far below the stack of the thread
// that calls the library (512 KB is assumed).
namespace DepthLimit {

// Deepest expression nesting the instruction builder accepts (its operand
// stack refuses deeper trees, OperandStack::MAX_DEPTH). The writers recurse
// once per level with sizeable frames, so this is what a 512 KB stack holds
// with room to spare; a concatenation or call chain of real code stays well
// below it, and a deeper one makes its method fail rather than the request.
const unsigned int MAX_EXPRESSION_DEPTH = 512;

// Deepest nesting of structured statements (loops, ifs, switches, try and
// synchronized blocks, labels, declarations) the structuring builds.
const unsigned int MAX_STATEMENT_NESTING = 128;

// Deepest path from a statement of a method's list to a leaf that a tree walk
// accepts: one expression below every level of statements, each level counted
// with the label and declaration that may wrap it.
const unsigned int MAX_TREE_DEPTH = MAX_EXPRESSION_DEPTH + 3 * MAX_STATEMENT_NESTING;

// Shared failure path of the walks: a new Exception "Instruction tree too deep".
[[noreturn]] inline void ThrowTooDeep()
{
    throw new Exception(wxT("Instruction tree too deep"));
}

// Depth counter of one recursive walk: construct one per recursion level from
// the caller's depth; past the bound it throws.
inline unsigned int Enter(unsigned int depth, unsigned int limit = MAX_TREE_DEPTH)
{
    if (depth >= limit)
        ThrowTooDeep();
    return depth + 1;
}

} // namespace DepthLimit

#endif
