#ifndef ZQ_CORE_INSTRUCTION_PRIORITY_H
#define ZQ_CORE_INSTRUCTION_PRIORITY_H

// Operator priorities answered by Instruction::GetPriority. A smaller number
// binds tighter; the expression writer puts an operand in parentheses when
// its priority exceeds the limit its parent passes. 1 and 11 are not used.
namespace Priority {

// Constants, loads, field accesses, calls, array accesses, creations,
// conversions and statements.
const unsigned char NONE = 0;
// Negation, cast, ++/-- by one.
const unsigned char UNARY = 2;
// * / %
const unsigned char MULTIPLICATIVE = 3;
// + -
const unsigned char ADDITIVE = 4;
// << >> >>>
const unsigned char SHIFT = 5;
// < > <= >= instanceof, and the "<" built for lcmp and the float/double compares.
const unsigned char RELATIONAL = 6;
// == !=
const unsigned char EQUALITY = 7;
// &
const unsigned char BITWISE_AND = 8;
// ^
const unsigned char BITWISE_XOR = 9;
// |
const unsigned char BITWISE_OR = 10;
// &&
const unsigned char CONDITIONAL_AND = 12;
// || and ?:
const unsigned char CONDITIONAL_OR = 13;
const unsigned char TERNARY = 13;
// = and the compound assignments; an increment by other than one.
const unsigned char ASSIGNMENT = 14;

} // namespace Priority

#endif
