/*
 * Steps from one instruction to the next, sending the two switches and wide to their length rules
 * and sizing every other opcode from OperandLengths.
 */
#include "core/instruction/OpcodeUtil.h"

#include "core/instruction/Opcodes.h"

int OpcodeUtil::NextInstructionOffset(const Array<unsigned char>& code, int offset)
{
    if (offset < 0 || static_cast<unsigned int>(offset) >= code.size)
        ThrowOutOfBound();
    unsigned char opcode = code.items[offset];
    switch (opcode) {
    case Opcodes::TABLESWITCH:
        // The helpers give the instruction's last byte, hence the + 1.
        return NextTableSwitchOffset(code, offset) + 1;
    case Opcodes::LOOKUPSWITCH:
        return NextLookupSwitchOffset(code, offset) + 1;
    case Opcodes::WIDE:
        return NextWideOffset(code, offset) + 1;
    default:
        break;
    }
    long long next = static_cast<long long>(offset) + 1;
    // An undefined opcode (-1, -3) is stepped over alone.
    if (OperandLengths[opcode] > 0)
        next += OperandLengths[opcode];
    return static_cast<int>(next);
}
