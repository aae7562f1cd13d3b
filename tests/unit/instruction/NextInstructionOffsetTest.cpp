/*
 * Tests how far the bytecode scanner moves from an opcode to the next instruction. The cases cover
 * fixed-length formats, undefined opcodes, wide forms, tableswitch and lookupswitch at every
 * alignment, and malformed or out-of-range input. Each case builds an exact-size Code block, so
 * any read past its end shows under the sanitizer. Failures are checked through CaptureOutcome by
 * expecting any kind other than "none". The last test sweeps all 256 opcode values to show that a
 * scan never stands still.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ExactCode.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/util/Exception.h"
#include "support/util/Outcome.h"

namespace {

void PutS32(std::vector<unsigned char>& code, size_t at, int value)
{
    // Writes the value big-endian, high byte first, as the switch operands are laid out.
    code[at] = static_cast<unsigned char>(value >> 24);
    code[at + 1] = static_cast<unsigned char>(value >> 16);
    code[at + 2] = static_cast<unsigned char>(value >> 8);
    code[at + 3] = static_cast<unsigned char>(value);
}

TEST(NextInstructionOffsetTest, FixedLengthsAndUndefinedOpcodes)
{
    struct Row {
        unsigned char opcode;
        int length;  // bytes from the opcode to the next instruction
    };
    const Row rows[] = {
        {0, 1},      // nop
        {16, 2},     // bipush
        {17, 3},     // sipush
        {18, 2},     // ldc
        {20, 3},     // ldc2_w
        {21, 2},     // iload
        {132, 3},    // iinc
        {167, 3},    // goto
        {169, 2},    // ret
        {185, 5},    // invokeinterface
        {197, 4},    // multianewarray
        {200, 5},    // goto_w
        {202, 1},    // breakpoint
        // Undefined opcodes move on by one byte rather than stand still.
        {186, 1},
        {203, 1},
        {253, 1},
        {254, 1},
        {255, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.opcode));
        // The opcode sits at offset 3 with zero operand bytes after it, so the expected result is
        // 3 plus the length. For example, goto gives 6.
        std::vector<unsigned char> bytes(12, 0);
        bytes[3] = row.opcode;
        Code code(bytes);
        EXPECT_EQ(3 + row.length, OpcodeUtil::NextInstructionOffset(code.bytes, 3));
    }
}

TEST(NextInstructionOffsetTest, WideInstructions)
{
    // wide iinc: opcode, 132, index u16, count s16.
    Code iinc({196, 132, 0, 1, 0, 5, 0});
    // Wide iinc is 6 bytes in all, so from offset 0 the next instruction starts at 6. Wide iload
    // is 4 bytes, so it gives 4.
    EXPECT_EQ(6, OpcodeUtil::NextInstructionOffset(iinc.bytes, 0));
    // wide iload: opcode, 21, index u16.
    Code iload({196, 21, 1, 0, 0});
    EXPECT_EQ(4, OpcodeUtil::NextInstructionOffset(iload.bytes, 0));
    // Truncated wide instruction.
    Code cut({0, 196, 132, 0});
    // Starting at offset 1, wide iinc needs six bytes, but only three remain.
    EXPECT_NE("none", CaptureOutcome([&] { OpcodeUtil::NextInstructionOffset(cut.bytes, 1); }).kind);
}

TEST(NextInstructionOffsetTest, TableSwitchAtEachPadding)
{
    for (int p = 0; p < 4; p++) {
        SCOPED_TRACE(p);
        // a is the first multiple of 4 after the opcode, where the operands begin. For every p
        // from 0 to 3 it is 4, so the padding is 3, 2, 1 or 0 bytes.
        size_t a = static_cast<size_t>((p + 4) & ~3);
        // low 1, high 3: three jump entries.
        std::vector<unsigned char> bytes(a + 12 + 3 * 4 + 1, 0);
        bytes[p] = 170;
        PutS32(bytes, a, 20);
        PutS32(bytes, a + 4, 1);
        PutS32(bytes, a + 8, 3);
        Code code(bytes);
        // The next instruction is at 4 + 12 + 12 = 28, whatever the padding.
        EXPECT_EQ(static_cast<int>(a + 12 + 12), OpcodeUtil::NextInstructionOffset(code.bytes, p));
    }
}

TEST(NextInstructionOffsetTest, LookupSwitchAtEachPadding)
{
    for (int p = 0; p < 4; p++) {
        SCOPED_TRACE(p);
        size_t a = static_cast<size_t>((p + 4) & ~3);
        // Two match-offset pairs.
        std::vector<unsigned char> bytes(a + 8 + 2 * 8, 0);
        bytes[p] = 171;
        PutS32(bytes, a, 20);
        PutS32(bytes, a + 4, 2);
        Code code(bytes);
        EXPECT_EQ(static_cast<int>(a + 8 + 16), OpcodeUtil::NextInstructionOffset(code.bytes, p));
    }
}

TEST(NextInstructionOffsetTest, OffsetsOutsideTheCodeThrow)
{
    Code code({0, 0, 0});
    // Offsets 3 and 4 are at and past the end of a three-byte block. -1 and 1 << 30 cover both
    // signs.
    for (int offset : {3, 4, -1, 1 << 30}) {
        SCOPED_TRACE(offset);
        EXPECT_NE("none", CaptureOutcome([&] { OpcodeUtil::NextInstructionOffset(code.bytes, offset); }).kind);
    }
    Code empty({});
    EXPECT_NE("none", CaptureOutcome([&] { OpcodeUtil::NextInstructionOffset(empty.bytes, 0); }).kind);
}

TEST(NextInstructionOffsetTest, MalformedSwitchesThrow)
{
    // high below low; table past the end; negative pair count.
    std::vector<unsigned char> table(16, 0);
    table[0] = 170;
    // The opcode at 0 pads to 4, so default is at 4, low at 8 and high at 12. Here low is 5 and
    // high is 1.
    PutS32(table, 8, 5);
    PutS32(table, 12, 1);
    Code backwards(table);
    EXPECT_NE("none", CaptureOutcome([&] { OpcodeUtil::NextInstructionOffset(backwards.bytes, 0); }).kind);

    std::vector<unsigned char> lookup(12, 0);
    lookup[0] = 171;
    // The pair count at offset 8 is -1.
    PutS32(lookup, 8, -1);
    Code negative(lookup);
    EXPECT_NE("none", CaptureOutcome([&] { OpcodeUtil::NextInstructionOffset(negative.bytes, 0); }).kind);

    std::vector<unsigned char> longTable(16, 0);
    longTable[0] = 170;
    // Low 0 and high 1000 ask for 1001 offsets from a 16-byte block.
    PutS32(longTable, 12, 1000);
    Code past(longTable);
    EXPECT_NE("none", CaptureOutcome([&] { OpcodeUtil::NextInstructionOffset(past.bytes, 0); }).kind);
}

TEST(NextInstructionOffsetTest, EveryOpcodeMovesForward)
{
    // A scan over any bytes either moves forward or throws, never loops.
    for (int op = 0; op < 256; op++) {
        std::vector<unsigned char> bytes(64, 0);
        bytes[0] = static_cast<unsigned char>(op);
        Code code(bytes);
        // next starts at 1, so an opcode that throws still passes the positive check. Only a
        // returned value of 0 or less fails it.
        int next = 1;
        Outcome outcome = CaptureOutcome([&] { next = OpcodeUtil::NextInstructionOffset(code.bytes, 0); });
        EXPECT_FALSE(outcome.byValue) << op;
        EXPECT_GT(next, 0) << op;
    }
}

} // namespace
