#ifndef ZQ_CORE_INSTRUCTION_INSTRUCTIONUTIL_H
#define ZQ_CORE_INSTRUCTION_INSTRUCTIONUTIL_H

#include "core/instruction/Instruction.h"
#include "core/util/List.h"

// Searches in an instruction tree and the copy of a simple expression. Every
// recursion is bounded by DepthLimit::MAX_TREE_DEPTH (deeper trees throw).

// Whether the node is a cast the analysis added around a constant argument:
// the searches and replacements by offset pass through it.
bool IsAddedCast(const Instruction* node);

// The node of the tree (the given one included) whose offset equals the given
// one, in pre-order; null when there is none. Only the array reference of an
// array store is searched; array loads, conditional expressions and
// structured statements are not entered.
Instruction* FindInstructionAtOffset(Instruction* node, int offset);

// The first node of the tree, depth first and the node itself first, whose
// opcode equals the given one; null when there is none. A missing operand
// that is not optional throws a new Exception "Null instruction".
Instruction* FindInstructionWithOpcode(Instruction* node, unsigned short opcode);

// The same over a statement list, searched from the last statement to the
// first.
Instruction* FindInstructionWithOpcode(PtrList<Instruction>& list, unsigned short opcode);

// A new copy of a simple expression: bipush, sipush, iload, aload, getstatic
// (also the enclosing instance), getfield and checkcast over such
// expressions; null for anything else, and for a getfield or checkcast whose
// operand cannot be copied. A DupLoad throws a new
// UnexpectedInstructionException (its store cannot be shared).
Instruction* CloneSimpleInstruction(Instruction* node);

// Where a store (local, array element, static or instance field) keeps the
// value it writes; null for any other node.
Instruction** GetStoredValueSlot(Instruction* node);

#endif
