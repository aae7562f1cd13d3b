#ifndef ZQ_CORE_INSTRUCTION_SWITCH_H
#define ZQ_CORE_INSTRUCTION_SWITCH_H

#include "core/instruction/Instruction.h"

// Switch on `key` (owned). `defaultOffset` and every entry of `offsets` are
// jumps relative to the switch's own offset. Never created on its own. The
// tables are allocated from the case count, which the caller must have
// checked against the bytes of the instruction before building the node.
class Switch : public Instruction {
public:
    Instruction* key;
    int defaultOffset;
    Array<int> offsets;

    Switch(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* key, int defaultOffset,
           unsigned int caseCount)
        : Instruction(opcode, offset, lineNumber), key(key), defaultOffset(defaultOffset), offsets(caseCount)
    {
        ClearInts(offsets);
    }
    ~Switch() override;

protected:
    static void ClearInts(Array<int>& array);
};

// tableswitch (170): case i has the value low + i.
class TableSwitch : public Switch {
public:
    int low;
    int high;

    // `offsets` gets caseCount slots for the caller to fill.
    TableSwitch(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* key, int defaultOffset,
                int low, int high, unsigned int caseCount)
        : Switch(opcode, offset, lineNumber, key, defaultOffset, caseCount), low(low), high(high)
    {
    }
};

// lookupswitch (171): `keys` holds the case value of each entry of `offsets`.
class LookupSwitch : public Switch {
public:
    Array<int> keys;

    // `keys` and `offsets` get caseCount slots each for the caller to fill.
    LookupSwitch(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* key, int defaultOffset,
                 unsigned int caseCount)
        : Switch(opcode, offset, lineNumber, key, defaultOffset, caseCount), keys(caseCount)
    {
        ClearInts(keys);
    }
};

#endif
