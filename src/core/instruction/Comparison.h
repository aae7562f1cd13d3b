#ifndef ZQ_CORE_INSTRUCTION_COMPARISON_H
#define ZQ_CORE_INSTRUCTION_COMPARISON_H

#include <wx/string.h>

class Instruction;

// Comparison codes held in the `cmp` field of IF, IFCMP and IFXNULL nodes:
// the jump is taken when the tested value compared with zero (IF), the
// reference compared with null (IFXNULL) or the first value compared with
// the second (IFCMP) holds under the code. Codes 3 and 4 ("" and "!") have no
// constant and never come from bytecode. The inverse of code c is 7 - c.
const unsigned char CMP_EQ = 0;
const unsigned char CMP_LT = 1;
const unsigned char CMP_GT = 2;
const unsigned char CMP_LE = 5;
const unsigned char CMP_GE = 6;
const unsigned char CMP_NE = 7;

// Logical operator held in the `cmp` field of a joined condition
// (COMPLEXCONDITIONALBRANCH). 1 marks a joined condition whose operator is
// not decided yet; any value but LOGICAL_AND is written as " || ".
const unsigned char LOGICAL_AND = 0;
const unsigned char LOGICAL_UNDECIDED = 1;
const unsigned char LOGICAL_OR = 2;

namespace Comparison {

// Operator text of a comparison code: "==", "<", ">", "", "!", "<=", ">=",
// "!=" for 0 to 7; the empty text for any code outside the table.
const wxString& GetOperator(unsigned char cmp);

// 7 - cmp: the code under which the jump is taken exactly when it is not
// taken under cmp.
inline unsigned char InvertCode(unsigned char cmp)
{
    return static_cast<unsigned char>(7 - cmp);
}

// 2 - op: swaps LOGICAL_AND and LOGICAL_OR and keeps the undecided 1 (the
// operator of a joined condition once De Morgan has negated its members).
inline unsigned char InvertLogicalOperator(unsigned char op)
{
    return static_cast<unsigned char>(2 - op);
}

// Negates a condition in place: an IF, IFCMP or IFXNULL node takes the
// inverse code; a joined condition takes the inverse operator and every
// member (from the last) is negated; a conditional expression negates its
// two values, not its test. Any other node (null included) is left alone.
// The members are visited from a work list, so nesting costs no stack.
void InvertCondition(Instruction* condition);

} // namespace Comparison

#endif
