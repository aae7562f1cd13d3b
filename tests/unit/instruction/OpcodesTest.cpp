// The program's own opcode numbers and the folding of wide twins.

#include <gtest/gtest.h>

#include "core/instruction/Opcodes.h"

namespace {

TEST(Opcodes, OwnNumbersAreConsecutive)
{
    const unsigned short generic[] = {
        Opcodes::ICONST,
        Opcodes::LCONST,
        Opcodes::FCONST,
        Opcodes::DCONST,
        Opcodes::IF,
        Opcodes::IFCMP,
        Opcodes::IFXNULL,
        Opcodes::DUPLOAD,
        Opcodes::DUPSTORE,
        Opcodes::ASSIGNMENT,
        Opcodes::UNARYOPERATOR,
        Opcodes::BINARYOPERATOR,
        Opcodes::LOAD,
        Opcodes::STORE,
        Opcodes::EXCEPTIONLOAD,
        Opcodes::ARRAYLOAD,
        Opcodes::ARRAYSTORE,
        Opcodes::VALUERETURN,
        Opcodes::INVOKENEW,
        Opcodes::CONVERT,
        Opcodes::WIDENINGCONVERT,
        Opcodes::PREINCREMENT,
        Opcodes::POSTINCREMENT,
        Opcodes::RETURNADDRESSLOAD,
        Opcodes::TERNARYOPSTORE,
        Opcodes::TERNARYOPERATOR,
        Opcodes::INITARRAY,
        Opcodes::NEWINITARRAY,
        Opcodes::COMPLEXCONDITIONALBRANCH,
        Opcodes::OUTERCLASSTHIS,
        Opcodes::ASSERT,
    };
    for (unsigned int i = 0; i < sizeof(generic) / sizeof(generic[0]); i++)
        EXPECT_EQ(256 + i, generic[i]) << i;
    const unsigned short statements[] = {
        Opcodes::WHILE,
        Opcodes::DOWHILE,
        Opcodes::INFINITELOOP,
        Opcodes::FOR,
        Opcodes::FOREACH,
        Opcodes::IFTHEN,
        Opcodes::IFTHENELSE,
        Opcodes::IFCONTINUE,
        Opcodes::IFBREAK,
        Opcodes::IFBREAKLABEL,
        Opcodes::CONTINUE,
        Opcodes::BREAK,
        Opcodes::BREAKLABEL,
        Opcodes::SWITCH,
        Opcodes::ENUMSWITCH,
        Opcodes::STRINGSWITCH,
        Opcodes::DECLARATION,
        Opcodes::TRY,
        Opcodes::SYNCHRONIZED,
        Opcodes::LABEL,
    };
    for (unsigned int i = 0; i < sizeof(statements) / sizeof(statements[0]); i++)
        EXPECT_EQ(301 + i, statements[i]) << i;
}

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
