#ifndef ZQ_CORE_INSTRUCTION_INSTRUCTIONLISTUTIL_H
#define ZQ_CORE_INSTRUCTION_INSTRUCTIONLISTUTIL_H

#include "core/instruction/Instruction.h"
#include "core/util/List.h"

// Lookups in a statement list kept in ascending bytecode-offset order (every
// pass that edits a list keeps that order, which is what makes these binary
// searches valid).
class InstructionListUtil {
public:
    // The first statement whose offset is at least the given one; null when
    // there is none.
    static Instruction* GetInstructionForOffset(const PtrList<Instruction>& list, int offset);

    // The index of that statement; -1 when there is none.
    static int GetIndexForOffset(const PtrList<Instruction>& list, int offset);

    // False when a statement with index in [from, to) is a goto or a
    // conditional jump whose target lies in (low, high]; true otherwise.
    // Targets are computed in 64 bits. An index outside the list throws
    // OutOfBoundException.
    static bool CheckNoJumpToInterval(const PtrList<Instruction>& list, int from, int to, int low, int high);
};

#endif
