#ifndef ZQ_CORE_STRUCTURING_FASTSWITCH_H
#define ZQ_CORE_STRUCTURING_FASTSWITCH_H

#include "core/instruction/BranchInstruction.h"

// One case group of a switch statement (a plain record, not an
// instruction). Owns its statements.
class FastSwitchPair {
public:
    // 1 for the default group.
    unsigned char isDefault;
    // The case value (0 for the default); in a STRINGSWITCH the constant-pool
    // index of the case's String literal.
    int key;
    // Absolute offset of the group's first instruction.
    int offset;
    PtrList<Instruction> instructions;

    FastSwitchPair(unsigned char isDefault, int key, int offset) : isDefault(isDefault), key(key), offset(offset) {}
    FastSwitchPair(const FastSwitchPair&) = delete;
    FastSwitchPair& operator=(const FastSwitchPair&) = delete;
    virtual ~FastSwitchPair();
};

// SWITCH (314), ENUMSWITCH (315), STRINGSWITCH (316): switch (test) with
// the case groups in written order. Both owned. The inherited `branch` is
// where control goes when the statement is left, relative to its offset.
class FastSwitch : public BranchInstruction {
public:
    Instruction* test;
    PtrList<FastSwitchPair> pairs;
    // Set while the switch's exit lies past the statements that follow it
    // in its list (javac's switch that ends an if's then-branch and whose
    // last group cannot complete: its breaks go straight past the else).
    // Only the if-else that ends at that exit, with the switch ending its
    // then-branch, may clear it; a list that still holds such a switch once
    // its ifs are built fails the method.
    bool leavesPastElse = false;

    FastSwitch(unsigned short opcode, int offset, unsigned short lineNumber, int branch, Instruction* test)
        : BranchInstruction(opcode, offset, lineNumber, branch), test(test)
    {
    }
    ~FastSwitch() override;
};

#endif
