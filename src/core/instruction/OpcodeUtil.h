#ifndef ZQ_CORE_INSTRUCTION_OPCODEUTIL_H
#define ZQ_CORE_INSTRUCTION_OPCODEUTIL_H

#include "core/util/Array.h"

// Bytecode layout: the operand byte count of every opcode and the lengths of
// the three variable-length instructions, plus big-endian operand reads. All
// reads go through the bounds-checked access of the code array, so a read
// past the code throws OutOfBoundException.
class OpcodeUtil {
public:
    // Operand bytes after each opcode byte. -2: variable length (tableswitch,
    // lookupswitch, wide); -1 and -3: no such instruction.
    static const short OperandLengths[256];

    // Offset of the last byte of the tableswitch, lookupswitch or wide
    // instruction whose opcode is at offset. A table with high < low or a
    // negative pair count, and an instruction that would end at or before its
    // own offset or past the code, throw OutOfBoundException: the check comes
    // before anyone sizes anything from the table. The arithmetic is 64-bit.
    static int NextTableSwitchOffset(const Array<unsigned char>& code, int offset);
    static int NextLookupSwitchOffset(const Array<unsigned char>& code, int offset);
    static int NextWideOffset(const Array<unsigned char>& code, int offset);

    // Offset of the instruction that follows the one at offset: the
    // variable-length instructions by their rules, an undefined opcode by one
    // byte (so every scan moves forward), every other opcode by its operand
    // bytes. An offset outside the code throws OutOfBoundException.
    static int NextInstructionOffset(const Array<unsigned char>& code, int offset);

    // First byte after the padding of a switch whose opcode is at offset.
    static long long SwitchTableStart(int offset) { return (static_cast<long long>(offset) + 4) & ~3LL; }

    static unsigned int ReadU8(const Array<unsigned char>& code, long long offset);
    static int ReadS8(const Array<unsigned char>& code, long long offset);
    static unsigned int ReadU16(const Array<unsigned char>& code, long long offset);
    static int ReadS16(const Array<unsigned char>& code, long long offset);
    static int ReadS32(const Array<unsigned char>& code, long long offset);
};

#endif
