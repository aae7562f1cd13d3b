/*
 * Checks JavaString's conversions between UTF-16 unit arrays and wxString. Decoding joins
 * surrogate pairs, keeps embedded nulls, and refuses lone surrogates while leaving the output
 * empty. Encoding splits characters above the BMP into pairs, and the round trip restores the
 * text.
 */
#include <gtest/gtest.h>

#include "intellij/JavaString.h"

namespace {

TEST(JavaStringTest, DecodesPairsAndRefusesLoneSurrogates)
{
    // Five units decode to four characters, because 0xD83D followed by 0xDE00 forms the single
    // character 0x1F600.
    const unsigned short smile[] = {0x0061, 0x0000, 0xD83D, 0xDE00, 0x00E9};
    wxString text;
    ASSERT_TRUE(JavaString::FromUtf16(smile, 5, text));
    ASSERT_EQ(4u, text.length());
    EXPECT_EQ(wxT('a'), text[0]);
    EXPECT_EQ(wxT('\0'), text[1]);
    EXPECT_EQ(static_cast<wxChar>(0x1F600), text[2]);
    EXPECT_EQ(static_cast<wxChar>(0xE9), text[3]);

    const unsigned short loneHigh[] = {0x0061, 0xD83D};
    const unsigned short loneHighThenText[] = {0xD83D, 0x0061};
    const unsigned short loneLow[] = {0xDE00, 0x0061};
    for (auto units : {loneHigh, loneHighThenText, loneLow}) {
        // Filled beforehand, so the check shows a failed decode clears the output.
        wxString out = wxT("previous");
        EXPECT_FALSE(JavaString::FromUtf16(units, 2, out));
        EXPECT_TRUE(out.empty());
    }
    EXPECT_TRUE(JavaString::FromUtf16(nullptr, 0, text));
    EXPECT_TRUE(text.empty());
}

TEST(JavaStringTest, EncodesCharactersAboveTheBmpAsPairs)
{
    wxString text = wxT("a");
    text += wxT('\0');
    text += static_cast<wxChar>(0x10FFFF);
    text += static_cast<wxChar>(0x1F600);
    Array<unsigned short> units;
    unsigned int length = 0;
    ASSERT_TRUE(JavaString::ToUtf16(text, units, length));
    // 0x10FFFF minus 0x10000 is 0xFFFFF, giving high 0xD800+0x3FF=0xDBFF and low
    // 0xDC00+0x3FF=0xDFFF.
    const unsigned short expected[] = {0x61, 0x00, 0xDBFF, 0xDFFF, 0xD83D, 0xDE00};
    ASSERT_EQ(6u, length);
    for (unsigned int i = 0; i < length; i++)
        EXPECT_EQ(expected[i], units.items[i]) << i;

    wxString back;
    ASSERT_TRUE(JavaString::FromUtf16(units.items, length, back));
    EXPECT_EQ(text, back);

    wxString tooHigh;
    // One past the highest code point has no UTF-16 form.
    tooHigh += static_cast<wxChar>(0x110000);
    EXPECT_FALSE(JavaString::ToUtf16(tooHigh, units, length));
}

}  // namespace
