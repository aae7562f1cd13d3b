/*
 * Tests the text helpers: how a TextBuffer grows and what it returns, Java quoting of string and
 * char literals, searching for slashes, cutting, replacing and suffix tests, the ordinal
 * comparator used with qsort, the reserved-word set, the shared string constants, and decimal
 * text. Each test builds its inputs directly and compares their UTF-8 rendering. This keeps gtest
 * failure messages readable even when non-ASCII characters are involved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "core/util/KeywordSet.h"
#include "core/util/StringConstants.h"
#include "core/util/TextBuffer.h"
#include "core/util/TextUtil.h"

namespace {

// Converts to std::string so that EXPECT_EQ compares and prints bytes; a non-ASCII character such
// as é becomes its UTF-8 sequence, which matches the narrow literal it is compared with.
std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

// The expected capacities 10, 25, 47, 80 and 130 all fit new = old * 3 / 2 + 10 in integer
// division. For example, 25 * 3 / 2 = 37, and 37 + 10 = 47. A buffer made with 0 has no storage
// until its first append.
TEST(TextBufferTest, GrowsLikeTheLists)
{
    TextBuffer empty(0);
    EXPECT_EQ(empty.chars, nullptr);
    empty.Append(wxChar('x'));
    EXPECT_EQ(empty.capacity, 10u);

    TextBuffer full(10);
    full.Append(wxString(wxT("0123456789")));
    EXPECT_EQ(full.capacity, 10u);
    // Ten characters fill capacity 10 exactly; growth only happens on the eleventh: 10 * 3 / 2 +
    // 10 = 25.
    full.Append(wxChar('!'));
    EXPECT_EQ(full.capacity, 25u);
    full.Append(-42);
    EXPECT_EQ(Utf8(full.ToString()), "0123456789!-42");

    TextBuffer big(0);
    big.Append(wxString(100, wxChar('a')));  // 10, 25, 47, 80, 130
    EXPECT_EQ(big.capacity, 130u);
    // ToString reads length characters, not capacity, so clearing length alone yields empty text.
    big.length = 0;
    EXPECT_EQ(Utf8(big.ToString()), "");
}

// Quotes and backslashes get a backslash, and \t \n \r \b \f keep their named escapes. Other
// control characters become three octal digits, so 0x0b, 0x1b and 0x1f become \013, \033 and \037.
// An apostrophe and é pass through unchanged.
TEST(TextUtilTest, StringLiterals)
{
    struct Row {
        wxString in;
        const char* out;
    } rows[] = {
        {wxT("a\"b\\"), "\"a\\\"b\\\\\""},
        {wxT(""), "\"\""},
        {wxString(wxT("\x01")), "\"\\001\""},
        {wxT("\t\n\r\b\f"), "\"\\t\\n\\r\\b\\f\""},
        {wxString(wxT("\x0b\x1b\x1f")), "\"\\013\\033\\037\""},
        {wxT("it's"), "\"it's\""},
        {wxString(wxT("\u00e9")), "\"\u00e9\""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Utf8(TextUtil::QuoteStringLiteral(row.in)), row.out);
    // An embedded NUL stays in the wxString's length and is written as \000 instead of ending the
    // text.
    wxString nul(wxT("a"));
    nul.append(1, wxChar(0));
    EXPECT_EQ(Utf8(TextUtil::QuoteStringLiteral(nul)), "\"a\\000\"");
}

// In a char literal the apostrophe is escaped but the double quote is not, the reverse of a string
// literal.
TEST(TextUtilTest, CharLiterals)
{
    struct Row {
        wxChar in;
        const char* out;
    } rows[] = {
        {wxChar('\''), "'\\''"}, {wxChar('"'), "'\"'"}, {wxChar(0), "'\\000'"},
        {wxChar('\\'), "'\\\\'"}, {wxChar('a'), "'a'"}, {wxChar(9), "'\\t'"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Utf8(TextUtil::QuoteCharLiteral(row.in)), row.out);
}

// Indexes count from 0 and -1 means not found. A start equal to the length (16) finds nothing.
// SubString's end is exclusive, so 5 to 9 gives "lang".
TEST(TextUtilTest, SearchesAndPieces)
{
    const wxString object(wxT("java/lang/Object"));
    EXPECT_EQ(TextUtil::IndexOfSlash(object), 4);
    EXPECT_EQ(TextUtil::IndexOfSlash(object, 5), 9);
    EXPECT_EQ(TextUtil::IndexOfSlash(object, 16), -1);
    EXPECT_EQ(TextUtil::IndexOfSlash(wxT("Object")), -1);
    EXPECT_EQ(Utf8(TextUtil::SubString(object.wx_str(), 5, 9)), "lang");
    EXPECT_EQ(Utf8(TextUtil::SubString(nullptr, 0, 0)), "");
    EXPECT_EQ(Utf8(TextUtil::ReplaceChar(object, '/', '.')), "java.lang.Object");
    EXPECT_EQ(Utf8(TextUtil::ReplaceChar(object, '$', '.')), "java/lang/Object");

    struct Row {
        const wxChar* text;
        const wxChar* suffix;
        bool ends;
    } rows[] = {
        {wxT("a/B.class"), wxT(".class"), true},
        {wxT("a/B.CLASS"), wxT(".class"), false},
        {wxT("lass"), wxT(".class"), false},
        {wxT("x.jar"), wxT(".jar"), true},
        {wxT("x"), wxT(""), true},
    };
    // EndsWith is case-sensitive, is false when the text is shorter than the suffix, and is true
    // for an empty suffix.
    for (const Row& row : rows)
        EXPECT_EQ(TextUtil::EndsWith(row.text, row.suffix), row.ends) << Utf8(row.text);
}

// Comparison is by character code, so 'Z' (90) sorts before 'j' (106), and a proper prefix sorts
// before the longer name.
TEST(TextUtilTest, CompareStringPointersSortsOrdinally)
{
    wxString a(wxT("java/util/List")), b(wxT("java/util")), c(wxT("Zeta"));
    wxString* names[] = {&a, &b, &c};
    qsort(names, 3, sizeof(wxString*), TextUtil::CompareStringPointers);
    EXPECT_EQ(names[0], &c);  // 'Z' sorts before 'j'
    EXPECT_EQ(names[1], &b);  // a proper prefix first
    EXPECT_EQ(names[2], &a);
}

// The count of 47 pins the set exactly. goto, @interface and the literals true and null are
// included, while the words listed below are not.
TEST(KeywordSetTest, HoldsExactlyTheReservedWords)
{
    EXPECT_EQ(keywordSet.words.count, 47u);
    for (const wxChar* word : {wxT("goto"), wxT("assert"), wxT("@interface"), wxT("true"), wxT("null"), wxT("while")})
        EXPECT_NE(keywordSet.words.Find(word), nullptr) << Utf8(word);
    for (const wxChar* word : {wxT("const"), wxT("native"), wxT("volatile"), wxT("private"), wxT("protected"),
                               wxT("strictfp"), wxT("transient"), wxT("length"), wxT("This")})
        EXPECT_EQ(keywordSet.words.Find(word), nullptr) << Utf8(word);
}

// Constants with equal text are still separate objects, so comparing addresses tells them apart.
TEST(StringConstantsTest, EqualTextsAreDistinctObjects)
{
    EXPECT_EQ(StringConstants::THIS, StringConstants::KEYWORD_THIS);
    EXPECT_NE(&StringConstants::THIS, &StringConstants::KEYWORD_THIS);
    EXPECT_EQ(Utf8(StringConstants::ASSERTIONS_DISABLED), "$assertionsDisabled");
    EXPECT_EQ(StringConstants::NEW_LINE.length(), 1u);
    EXPECT_EQ(StringConstants::NEW_LINE[0], wxChar(10));
    EXPECT_EQ(Utf8(StringConstants::MNEMONIC_RET), "ret");
    EXPECT_TRUE(StringConstants::EMPTY.empty());
}

// The decimal text agrees with the format call it replaces, at the edges of
// every width a constant can have.
TEST(TextUtilTest, DecimalTextAsTheFormatCall)
{
    // The values sit at the edges of the 8-, 16-, 32- and 64-bit ranges. The 64-bit minimum is
    // written as -max - 1 because 9223372036854775808 does not fit a long long literal.
    const long long values[] = {0, 1, -1, 9, 10, -10, 99, 100, 32767, -32768, 65535, 2147483647LL, -2147483648LL,
                                999999999999LL, 9223372036854775807LL, -9223372036854775807LL - 1};
    for (long long value : values) {
        EXPECT_EQ(Utf8(TextUtil::DecimalText(value)), Utf8(wxString::Format(wxT("%lld"), value))) << value;
        // The prefix and suffix overload must match a format of the form " %lld.0F".
        EXPECT_EQ(Utf8(TextUtil::DecimalText(value, wxT(" "), wxT(".0F"))), Utf8(wxString::Format(wxT(" %lld.0F"), value)))
            << value;
    }
}

} // namespace
