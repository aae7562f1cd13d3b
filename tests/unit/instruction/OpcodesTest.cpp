// The folding of wide twins into the opcode the tree stores.

#include <gtest/gtest.h>

#include "core/instruction/Opcodes.h"

namespace {

TEST(Opcodes, WideTwinsAreStoredAsTheirShortForm)
{
    EXPECT_EQ(18, Opcodes::FoldedOpcode(Opcodes::LDC_W));
    EXPECT_EQ(167, Opcodes::FoldedOpcode(Opcodes::GOTO_W));
    EXPECT_EQ(168, Opcodes::FoldedOpcode(Opcodes::JSR_W));
    EXPECT_EQ(87, Opcodes::FoldedOpcode(Opcodes::POP2));
    for (unsigned short opcode : {0, 18, 20, 87, 167, 168, 177, 197, 199})
        EXPECT_EQ(opcode, Opcodes::FoldedOpcode(opcode));
}

}  // namespace
