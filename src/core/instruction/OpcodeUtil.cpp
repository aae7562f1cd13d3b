#include "core/instruction/OpcodeUtil.h"

#include "core/util/Exception.h"

// clang-format off
const short OpcodeUtil::OperandLengths[256] = {
    // 0: nop, aconst_null, iconst_m1..iconst_5, lconst_0, lconst_1
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 11: fconst_0..2, dconst_0..1
    0, 0, 0, 0, 0,
    // 16: bipush, sipush, ldc, ldc_w, ldc2_w
    1, 2, 1, 2, 2,
    // 21: iload, lload, fload, dload, aload
    1, 1, 1, 1, 1,
    // 26: iload_0 .. aload_3
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 46: iaload .. saload
    0, 0, 0, 0, 0, 0, 0, 0,
    // 54: istore, lstore, fstore, dstore, astore
    1, 1, 1, 1, 1,
    // 59: istore_0 .. astore_3
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 79: iastore .. sastore
    0, 0, 0, 0, 0, 0, 0, 0,
    // 87: pop, pop2, dup, dup_x1, dup_x2, dup2, dup2_x1, dup2_x2, swap
    0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 96: arithmetic and logic up to lxor (131)
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 132: iinc
    2,
    // 133: conversions i2l .. i2s
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 148: lcmp, fcmpl, fcmpg, dcmpl, dcmpg
    0, 0, 0, 0, 0,
    // 153: ifeq .. if_acmpne, goto, jsr
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    // 169: ret, tableswitch, lookupswitch
    1, -2, -2,
    // 172: ireturn .. return
    0, 0, 0, 0, 0, 0,
    // 178: getstatic, putstatic, getfield, putfield
    2, 2, 2, 2,
    // 182: invokevirtual, invokespecial, invokestatic, invokeinterface, 186
    2, 2, 2, 4, -1,
    // 187: new, newarray, anewarray, arraylength, athrow
    2, 1, 2, 0, 0,
    // 192: checkcast, instanceof, monitorenter, monitorexit, wide, multianewarray
    2, 2, 0, 0, -2, 3,
    // 198: ifnull, ifnonnull, goto_w, jsr_w, breakpoint
    2, 2, 4, 4, 0,
    // 203 .. 253: undefined
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    // 254, 255: reserved
    -3, -3,
};
// clang-format on

namespace {

// The offset of an instruction's last byte, once it is known to lie inside
// the code and behind the opcode.
int CheckedLastByte(const Array<unsigned char>& code, int offset, long long last)
{
    if (last <= offset || last >= static_cast<long long>(code.size))
        ThrowOutOfBound();
    return static_cast<int>(last);
}

} // namespace

unsigned int OpcodeUtil::ReadU8(const Array<unsigned char>& code, long long offset)
{
    if (offset < 0 || offset >= static_cast<long long>(code.size))
        ThrowOutOfBound();
    return code.Get(static_cast<unsigned int>(offset));
}

int OpcodeUtil::ReadS8(const Array<unsigned char>& code, long long offset)
{
    return static_cast<signed char>(ReadU8(code, offset));
}

unsigned int OpcodeUtil::ReadU16(const Array<unsigned char>& code, long long offset)
{
    unsigned int high = ReadU8(code, offset);
    return (high << 8) | ReadU8(code, offset + 1);
}

int OpcodeUtil::ReadS16(const Array<unsigned char>& code, long long offset)
{
    return static_cast<short>(ReadU16(code, offset));
}

int OpcodeUtil::ReadS32(const Array<unsigned char>& code, long long offset)
{
    unsigned int value = ReadU16(code, offset);
    value = (value << 16) | ReadU16(code, offset + 2);
    return static_cast<int>(value);
}

int OpcodeUtil::NextTableSwitchOffset(const Array<unsigned char>& code, int offset)
{
    long long a = SwitchTableStart(offset);
    long long low = ReadS32(code, a + 4);
    long long high = ReadS32(code, a + 8);
    if (high < low)
        ThrowOutOfBound();
    return CheckedLastByte(code, offset, a + 15 + 4 * (high - low));
}

int OpcodeUtil::NextLookupSwitchOffset(const Array<unsigned char>& code, int offset)
{
    long long a = SwitchTableStart(offset);
    long long n = ReadS32(code, a + 4);
    if (n < 0)
        ThrowOutOfBound();
    return CheckedLastByte(code, offset, a + 7 + 8 * n);
}

int OpcodeUtil::NextWideOffset(const Array<unsigned char>& code, int offset)
{
    long long p = offset;
    long long last = ReadU8(code, p + 1) == 132 ? p + 5 : p + 3;
    return CheckedLastByte(code, offset, last);
}
