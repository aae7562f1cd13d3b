/*
 * Tests the operand-length table for all 256 opcodes, the big-endian readers, and the length
 * helpers for tableswitch, lookupswitch and wide. Each call runs on an exact-size Code block, so a
 * read past the end shows under the sanitizer, and failures must throw OutOfBoundException. Unlike
 * NextInstructionOffset, the switch and wide helpers return the offset of the instruction's last
 * byte rather than of the next instruction.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ExactCode.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/util/Exception.h"
#include "support/util/Outcome.h"

namespace {

template <typename F>
bool ThrowsOutOfBound(F f)
{
    // The exception is identified by the kind string that CaptureOutcome records.
    return CaptureOutcome(f).kind == "OutOfBoundException";
}

TEST(OpcodeUtilTest, OperandLengthsFollowTheInstructionFormats)
{
    // The formats, written as lists rather than as a 256-entry table.
    const std::set<int> one = {16, 18, 21, 22, 23, 24, 25, 54, 55, 56, 57, 58, 169, 188};
    // Inserting 153 to 168 in the loop below completes the two-byte set.
    std::set<int> two = {17, 19, 20, 132, 178, 179, 180, 181, 182, 183, 184, 187, 189, 192, 193, 198, 199};
    for (int op = 153; op <= 168; op++)
        two.insert(op);
    const std::set<int> three = {197};
    const std::set<int> four = {185, 200, 201};
    const std::set<int> variable = {170, 171, 196};
    // Each table entry is compared with the lists above. 170, 171 and 196 must give -2. 186 and
    // 203 to 253 give -1, 254 and 255 give -3, and every other opcode gives 0.
    for (int op = 0; op < 256; op++) {
        short expected;
        if (one.count(op))
            expected = 1;
        else if (two.count(op))
            expected = 2;
        else if (three.count(op))
            expected = 3;
        else if (four.count(op))
            expected = 4;
        else if (variable.count(op))
            expected = -2;
        else if (op == 186 || (op >= 203 && op <= 253))
            expected = -1;
        else if (op >= 254)
            expected = -3;
        else
            expected = 0; // breakpoint (202) included
        EXPECT_EQ(expected, OpcodeUtil::OperandLengths[op]) << "opcode " << op;
    }
}

TEST(OpcodeUtilTest, BigEndianReads)
{
    // 0x80 read as U8 is 128 and as S8 is -128. The first two bytes are 0x8001 unsigned and -32767
    // signed, and the bytes 0xFFFE at offset 2 read as -2.
    Code code({0x80, 0x01, 0xFF, 0xFE, 0x7F});
    EXPECT_EQ(0x80u, OpcodeUtil::ReadU8(code.bytes, 0));
    EXPECT_EQ(-128, OpcodeUtil::ReadS8(code.bytes, 0));
    EXPECT_EQ(0x8001u, OpcodeUtil::ReadU16(code.bytes, 0));
    EXPECT_EQ(-32767, OpcodeUtil::ReadS16(code.bytes, 0));
    EXPECT_EQ(-2, OpcodeUtil::ReadS16(code.bytes, 2));
    EXPECT_EQ(static_cast<int>(0x8001FFFEu), OpcodeUtil::ReadS32(code.bytes, 0));
    EXPECT_EQ(0x01FFFE7F, OpcodeUtil::ReadS32(code.bytes, 1));
    // 1 << 33 truncated to 32 bits would be 0, a valid index. The expected throw shows the full
    // 64-bit index is bounds-checked.
    for (long long at : {-1LL, 5LL, 1LL << 33, -(1LL << 33)})
        EXPECT_TRUE(ThrowsOutOfBound([&] { OpcodeUtil::ReadU8(code.bytes, at); })) << at;
    // Reading two bytes at offset 4, or four bytes at offset 2, would run past the five-byte
    // block.
    EXPECT_TRUE(ThrowsOutOfBound([&] { OpcodeUtil::ReadS16(code.bytes, 4); }));
    EXPECT_TRUE(ThrowsOutOfBound([&] { OpcodeUtil::ReadS32(code.bytes, 2); }));
}

// A switch at `at`, padded, with the given 32-bit words after the padding.
std::vector<unsigned char> SwitchAt(int at, unsigned char opcode, const std::vector<long long>& words,
                                    int trailing = 0)
{
    // The result is at zero bytes, then the opcode, then zeros up to the next multiple of 4, then
    // each word big-endian, then trailing zeros.
    std::vector<unsigned char> v(at, 0);
    v.push_back(opcode);
    while (v.size() % 4 != 0)
        v.push_back(0);
    for (long long w : words) {
        // The cast keeps the low 32 bits, so INT32_MIN and other negative words are written in
        // two's complement.
        unsigned int u = static_cast<unsigned int>(w);
        v.push_back(u >> 24);
        v.push_back((u >> 16) & 0xFF);
        v.push_back((u >> 8) & 0xFF);
        v.push_back(u & 0xFF);
    }
    for (int i = 0; i < trailing; i++)
        v.push_back(0);
    return v;
}

TEST(OpcodeUtilTest, TableSwitchLength)
{
    // For example, opcode 170 at 0 pads to 4, and four words end the block at 20, so the last byte
    // is 19. With the opcode at 3 there is no padding, and the block also ends at 20.
    struct Case {
        int at;
        std::vector<long long> words; // default, low, high, offsets...
        int trailing;
        int expected; // -1: throws
    } cases[] = {
        {0, {10, 0, 0, 20}, 0, 19},          // one case, padding 3
        {3, {10, 0, 0, 20}, 0, 19},          // no padding
        {1, {10, 5, 7, 1, 2, 3}, 1, 27},     // three cases
        {2, {10, -1, 1, 1, 2, 3}, 0, 27},    // negative low
        {0, {10, 0, 1, 20}, 0, -1},          // one offset missing
        {0, {10, 5, 0}, 100, -1},            // high < low
        {0, {10, 0, -5}, 100, -1},           // high - low = -5
        {0, {10, INT32_MIN, INT32_MAX}, 16, -1}, // 2^32 entries: far past the code
        {0, {10, 0}, 0, -1},                 // truncated header
        {0, {}, 0, -1},
    };
    for (const Case& c : cases) {
        Code code(SwitchAt(c.at, 170, c.words, c.trailing));
        // INT32_MIN to INT32_MAX spans 2^32 entries, more than high - low + 1 can hold in an int.
        // The helper must throw rather than wrap to a small count.
        if (c.expected < 0)
            EXPECT_TRUE(ThrowsOutOfBound([&] { OpcodeUtil::NextTableSwitchOffset(code.bytes, c.at); })) << c.at;
        else
            EXPECT_EQ(c.expected, OpcodeUtil::NextTableSwitchOffset(code.bytes, c.at)) << c.at;
    }
}

TEST(OpcodeUtilTest, LookupSwitchLength)
{
    // In the case with the opcode at 5, padding reaches 8, and 8 + 16 bytes end at 32, so the last
    // byte is 31.
    struct Case {
        int at;
        std::vector<long long> words; // default, npairs, pairs...
        int trailing;
        int expected;
    } cases[] = {
        {0, {10, 0}, 0, 11},
        {0, {10, 1, 5, 20}, 0, 19},
        {5, {10, 2, 1, 2, 3, 4}, 0, 31},
        {0, {10, 2, 1, 2}, 0, -1},          // one pair missing
        {0, {10, -1}, 200, -1},             // negative count
        {0, {10, 0x7fffffff}, 200, -1},     // count far past the code
        {0, {10, INT32_MIN}, 200, -1},
        {0, {10}, 0, -1},
    };
    for (const Case& c : cases) {
        Code code(SwitchAt(c.at, 171, c.words, c.trailing));
        // A count of 0x7fffffff needs far more than the 212 bytes present, and a negative count
        // must throw as well.
        if (c.expected < 0)
            EXPECT_TRUE(ThrowsOutOfBound([&] { OpcodeUtil::NextLookupSwitchOffset(code.bytes, c.at); })) << c.at;
        else
            EXPECT_EQ(c.expected, OpcodeUtil::NextLookupSwitchOffset(code.bytes, c.at)) << c.at;
    }
}

TEST(OpcodeUtilTest, WideLength)
{
    // Wide iload spans 4 bytes from offset 0, so its last byte is 3, and wide iinc spans 6 bytes,
    // giving 5. From offset 1, the four bytes end at 5, giving 4.
    EXPECT_EQ(3, OpcodeUtil::NextWideOffset(Code({196, 21, 1, 44}).bytes, 0));
    EXPECT_EQ(5, OpcodeUtil::NextWideOffset(Code({196, 132, 1, 44, 0, 1}).bytes, 0));
    EXPECT_EQ(4, OpcodeUtil::NextWideOffset(Code({0, 196, 169, 0, 1}).bytes, 1));
    // Truncated operands.
    EXPECT_TRUE(ThrowsOutOfBound([] { OpcodeUtil::NextWideOffset(Code({196}).bytes, 0); }));
    EXPECT_TRUE(ThrowsOutOfBound([] { OpcodeUtil::NextWideOffset(Code({196, 21, 1}).bytes, 0); }));
    EXPECT_TRUE(ThrowsOutOfBound([] { OpcodeUtil::NextWideOffset(Code({196, 132, 1, 44, 0}).bytes, 0); }));
}

} // namespace
