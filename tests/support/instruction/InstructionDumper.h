#ifndef ZQ_TESTS_SUPPORT_INSTRUCTION_INSTRUCTIONDUMPER_H
#define ZQ_TESTS_SUPPORT_INSTRUCTION_INSTRUCTIONDUMPER_H

#include <string>

#include "core/instruction/Instruction.h"

// Text form of instruction trees for tests: one node per line, children
// indented by two blanks under their parent and prefixed with the field they
// sit in. Each line reads
//
//   [field: ]<opcode> <mnemonic> @<offset> L<line>[ <operand>=<value>...]
//
// for example
//
//   306 ifthen @12 L3 branch=4
//     test: 260 if @10 L3 branch=6 cmp=7
//       value: 21 iload @9 L3 index=1
//     instructions[0]: 132 iinc @11 L3 index=1 count=1
//
// Operands shown: pool index or slot, constant value, branch, comparison
// code, stored signature (when not empty), operator and priority, counts,
// switch tables, and the records of try and switch statements. Every line
// ends with "\n". The text is stable: tests compare it verbatim.
namespace InstructionDumper {

std::string Dump(Instruction* node);
std::string Dump(const PtrList<Instruction>& statements);

// Lower-case mnemonic of an opcode ("iload", "ifthen"); "?" when unused.
std::string Mnemonic(unsigned short opcode);

} // namespace InstructionDumper

#endif
