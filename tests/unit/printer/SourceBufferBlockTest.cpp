// Text blocks and brace items: what goes between two texts of one block,
// escaping, joining blocks, and how a single-statement pair requires braces.
#include <gtest/gtest.h>

#include "core/printer/Preferences.h"
#include "core/printer/SourceBufferBase.h"
#include "support/printer/SourcePrinterHarness.h"

namespace {

// Both prefixes are nine characters wide, so numbered and blank lines line up.
const wxString NUMBERED(wxT("/* %2d */ "));
const wxString BLANK(wxT("/*    */ "));

// Each row gives two texts, whether a line break was requested between them, and the expected
// block text and break count.
struct PrepareLineCase {
    const char* name;
    unsigned short firstLine;
    bool breakRequested;
    unsigned short secondLine;
    bool showLineNumbers;
    const wxChar* expectedText;
    unsigned short expectedLineBreaks;
};

class PrepareLineTest : public ::testing::TestWithParam<PrepareLineCase> {};

TEST_P(PrepareLineTest, PutsTheRightSeparatorBetweenTwoTexts)
{
    const PrepareLineCase& c = GetParam();
    // The fourth preference comes from showLineNumbers and decides whether the prefixes are
    // written at all.
    Preferences prefs = {1, 1, 0, static_cast<unsigned char>(c.showLineNumbers ? 1 : 0), 1};
    // The arguments are the first line, preferences, numbered prefix, blank prefix and a two-space
    // indentation.
    SourceBufferBlock block(c.firstLine, &prefs, NUMBERED, BLANK, wxT("  "));
    block.AppendText(c.firstLine, wxT("a"));
    if (c.breakRequested) {
        // Requests a break the way EndOfLine does: one more line break, marked pending.
        block.lineBreaks++;
        block.lineBreakPending = 1;
    }
    block.AppendText(c.secondLine, wxT("b"));
    EXPECT_EQ(wxString(c.expectedText), block.GetText());
    EXPECT_EQ(c.expectedLineBreaks, block.lineBreaks);
    // Appending the second text always settles the pending break, whatever separator it chose.
    EXPECT_EQ(0, block.lineBreakPending);
    EXPECT_EQ(c.firstLine, block.lineNumber);
    EXPECT_EQ(c.secondLine, block.lastLineNumber);
    EXPECT_EQ(c.secondLine, block.GetLastLineNumber());
}

const PrepareLineCase PREPARE_LINE_CASES[] = {
    {"SameLineAfterBreakJoinsWithBlank", 10, true, 10, true, wxT("a b"), 2},
    {"NextLineAfterBreak", 10, true, 11, true, wxT("a\n/* 11 */   b"), 3},
    {"TwoAheadAfterBreakLeavesEmptyLine", 10, true, 12, true, wxT("a\n/*    */ \n/* 12 */   b"), 4},
    {"BehindAfterBreakLeavesEmptyLine", 10, true, 9, true, wxT("a\n/*    */ \n/*  9 */   b"), 4},
    {"LineZeroAfterBreak", 10, true, 0, true, wxT("a\n/*    */   b"), 3},
    {"NumberedAfterUnnumberedBreak", 0, true, 7, true, wxT("a\n/*  7 */   b"), 3},
    {"ContinuationLineWithoutBreak", 10, false, 11, true, wxT("a\n/* 11 */     b"), 2},
    {"ContinuationFarAheadWithoutBreak", 10, false, 14, true, wxT("a\n/* 14 */     b"), 2},
    {"SameLineWithoutBreak", 10, false, 10, true, wxT("ab"), 1},
    {"LineBehindWithoutBreak", 10, false, 9, true, wxT("ab"), 1},
    {"LineZeroWithoutBreak", 10, false, 0, true, wxT("ab"), 1},
    {"FirstNumberedWithoutBreak", 0, false, 5, true, wxT("ab"), 1},
    {"EmptyLineWithoutPrefixes", 10, true, 12, false, wxT("a\n\n  b"), 4},
    {"NextLineWithoutPrefixes", 10, true, 11, false, wxT("a\n  b"), 3},
    {"ContinuationWithoutPrefixes", 10, false, 11, false, wxT("a\n    b"), 2},
};

// Each case appears under its name field in the test output.
INSTANTIATE_TEST_SUITE_P(Cases, PrepareLineTest, ::testing::ValuesIn(PREPARE_LINE_CASES),
                         [](const ::testing::TestParamInfo<PrepareLineCase>& info) { return info.param.name; });

// A line's prefix is what the format call gives, whether the width is
// filled by hand (the printer's own prefixes) or the format is left to it.
TEST(SourceBufferBlock, NumberedPrefixIsTheFormattedLine)
{
    const wxChar* formats[] = {wxT("/* %1d */ "), wxT("/* %2d */ "), wxT("/* %5d */ "), wxT("/* %12d */ "),
                               wxT("%3d"),        wxT("%d"),          wxT("/* %05d */ "), wxT("/* %-4d */ "),
                               wxT("%3d%%"),      wxT("/* %3d"),      wxT("/* %123d */ ")};
    const unsigned short lines[] = {0, 1, 9, 10, 99, 100, 12345, 65535};
    for (const wxChar* format : formats)
        for (unsigned short line : lines)
            EXPECT_EQ(wxString::Format(format, static_cast<int>(line)), FormatNumberedLinePrefix(format, line))
                << wxString(format) << " " << line;
    // An empty format yields an empty prefix.
    EXPECT_EQ(wxString(), FormatNumberedLinePrefix(wxString(), 7));
}

TEST(SourceBufferBlock, FirstTextSetsTheLineEvenAfterAnEarlyBreak)
{
    // A block made by a line break (line 0) takes the line of its first text.
    Preferences prefs = {1, 1, 0, 1, 1};
    SourceBufferBlock block(0, &prefs, NUMBERED, BLANK, wxString());
    block.lineBreaks++;
    block.lineBreakPending = 1;
    block.AppendText(5, wxT("x"));
    EXPECT_EQ(wxString(wxT("\n/*  5 */ x")), block.GetText());
    EXPECT_EQ(5, block.lineNumber);
    EXPECT_EQ(3, block.lineBreaks);
    // A later text at line 0 still sets the last line to 0.
    block.AppendText(0, wxT("y"));
    EXPECT_EQ(5, block.lineNumber);
    EXPECT_EQ(0, block.lastLineNumber);
}

TEST(SourceBufferBlock, EscapesTextButNotItsOwnLineBreaks)
{
    // The third preference, 1 here, turns escaping on.
    Preferences prefs = {1, 1, 1, 1, 1};
    SourceBufferBlock block(3, &prefs, NUMBERED, BLANK, wxString());
    wxString text;
    text << wxT("\t|\n|") << wxChar(0x1F) << wxT("|~") << wxChar(0x7F) << wxChar(0x80) << wxT("|")
         << wxChar(0xE9) << wxT("|") << wxChar(0xFFFF) << wxT("|") << wxChar(0x1F600) << wxT("|")
         << wxChar(0x10FFFF);
    block.AppendText(3, text);
    block.lineBreaks++;
    block.lineBreakPending = 1;
    block.AppendText(4, wxString(wxChar(0xE9)));
    EXPECT_EQ(wxString(wxT("\\011|\\012|\\037|~\x7f\\u0080|\\u00E9|\\uFFFF|\\uD83D\\uDE00|\\uDBFF\\uDFFF"
                           "\n/*  4 */ \\u00E9")),
              block.GetText());
}

TEST(SourceBufferBlock, LeavesTextUnchangedWithoutEscaping)
{
    // Escaping and line prefixes are both off, so control and non-ASCII characters come back
    // unchanged.
    Preferences prefs = {1, 1, 0, 0, 1};
    SourceBufferBlock block(3, &prefs, NUMBERED, BLANK, wxString());
    wxString text;
    text << wxT("\t\n") << wxChar(0xE9) << wxChar(0x1F600);
    block.AppendText(3, text);
    EXPECT_EQ(text, block.GetText());
}

TEST(SourceBufferBlock, AppendBlockJoinsTextsAndCounts)
{
    Preferences prefs = {1, 1, 0, 1, 1};
    SourceBufferBlock a(4, &prefs, NUMBERED, BLANK, wxString());
    a.AppendText(4, wxT("x = "));
    a.lineBreakPending = 1;
    SourceBufferBlock b(0, &prefs, NUMBERED, BLANK, wxString());
    b.AppendText(5, wxT("f("));
    b.lineBreaks++;
    b.lineBreakPending = 1;
    b.AppendText(6, wxT(")"));
    ASSERT_EQ(3, b.lineBreaks);
    // b's first line joins a's "x = " with no break, so the seam line is counted once: a's 1 and
    // b's 3 give 3.
    a.AppendBlock(b);
    EXPECT_EQ(wxString(wxT("x = f(\n/*  6 */ )")), a.GetText());
    EXPECT_EQ(4, a.lineNumber);
    EXPECT_EQ(6, a.lastLineNumber);
    EXPECT_EQ(3, a.lineBreaks);
    EXPECT_EQ(1, a.lineBreakPending);

    // Into an empty block the first line comes over too.
    SourceBufferBlock empty(0, &prefs, NUMBERED, BLANK, wxString());
    empty.AppendBlock(b);
    // The empty block takes b's first line as its own.
    EXPECT_EQ(5, empty.lineNumber);
    EXPECT_EQ(6, empty.lastLineNumber);
    EXPECT_EQ(0, empty.lineBreakPending);
}

// A line comment on either side of the seam of two joined blocks puts the
// second block's text on a line of its own: nothing may follow a "//" on its
// line, and a comment block begins a line.
TEST(SourceBufferBlock, AppendBlockNeverJoinsALineComment)
{
    struct Case {
        const char* name;
        bool firstEndsWithComment;
        bool secondStartsWithComment;
        const wxChar* expected;
    };
    const Case cases[] = {
        {"code after a comment", true, false, wxT("// c\n/*    */   x();")},
        {"a comment after code", false, true, wxT("x = 1;\n/*    */   // d")},
        {"comment after comment", true, true, wxT("// c\n/*    */   // d")},
    };
    Preferences prefs = {1, 1, 0, 1, 1};
    for (const Case& c : cases) {
        SourceBufferBlock a(0, &prefs, NUMBERED, BLANK, wxT("  "));
        a.AppendText(0, c.firstEndsWithComment ? wxT("// c") : wxT("x = 1;"));
        if (c.firstEndsWithComment) {
            // As EndOfComment leaves it.
            a.endsWithLineComment = 1;
            a.lineBreaks++;
            a.lineBreakPending = 1;
        }
        SourceBufferBlock b(0, &prefs, NUMBERED, BLANK, wxT("  "));
        b.AppendText(0, c.secondStartsWithComment ? wxT("// d") : wxT("x();"));
        // b's flags are set by hand, as a block that opened with a line comment would have them.
        b.startsWithLineComment = c.secondStartsWithComment ? 1 : 0;
        if (c.secondStartsWithComment) {
            b.endsWithLineComment = 1;
            b.lineBreaks++;
            b.lineBreakPending = 1;
        }
        a.AppendBlock(b);
        EXPECT_EQ(wxString(c.expected), a.GetText()) << c.name;
        // One break between the two lines, counted as a requested break is.
        EXPECT_EQ(c.secondStartsWithComment ? 4 : 3, a.lineBreaks) << c.name;
        // The joined block ends as the second one did, its break still due
        // after a comment.
        EXPECT_EQ(c.secondStartsWithComment, a.endsWithLineComment != 0) << c.name;
        EXPECT_EQ(c.secondStartsWithComment, a.lineBreakPending != 0) << c.name;
    }
}

// A hundred ten-character pieces, 1000 characters in all, must come back whole and in order.
TEST(SourceBufferBlock, KeepsGrowingPastItsInitialCapacity)
{
    Preferences prefs = {1, 1, 0, 0, 1};
    SourceBufferBlock block(0, &prefs, NUMBERED, BLANK, wxString());
    wxString piece(wxT("0123456789"));
    wxString all;
    for (int i = 0; i < 100; i++) {
        block.AppendText(0, piece);
        all << piece;
    }
    EXPECT_EQ(all, block.GetText());
}

TEST(SourceBufferItems, RequireBracesMarksBothItemsOfAPair)
{
    struct Case {
        bool fromStart;
        unsigned short endBreaks;
        bool expected;
        unsigned short endBreaksAfter;
    };
    // Only an end with one line break is changed: it gets a second one and RequireBraces returns
    // true. Ends at 0 or 2 keep their count and return false.
    const Case cases[] = {
        {false, 1, true, 2}, {false, 0, false, 0}, {false, 2, false, 2},
        {true, 1, true, 2}, {true, 0, false, 0},
    };
    for (const Case& c : cases) {
        SourceBufferStartSingleStatementCurlyBracket start;
        SourceBufferEndSingleStatementCurlyBracket end;
        end.lineBreaks = c.endBreaks;
        // Link ties the pair together, so a request on either side sets bracesRequired on both.
        end.Link(&start);
        bool result = c.fromStart ? start.RequireBraces() : end.RequireBraces();
        EXPECT_EQ(c.expected, result) << c.fromStart << " " << c.endBreaks;
        EXPECT_EQ(1, start.bracesRequired);
        EXPECT_EQ(1, end.bracesRequired);
        EXPECT_EQ(c.endBreaksAfter, end.lineBreaks);
        // A second request changes nothing.
        EXPECT_FALSE(start.RequireBraces());
        EXPECT_FALSE(end.RequireBraces());
    }
}

TEST(SourceBufferItems, UnpairedAndMismatchedItemsAreSafe)
{
    SourceBufferEndSingleStatementCurlyBracket lone;
    // With no partner, the end still takes two line breaks and reports true, and its partner's
    // count reads as 0.
    EXPECT_TRUE(lone.RequireBraces());
    EXPECT_EQ(2, lone.lineBreaks);
    EXPECT_EQ(0, lone.PartnerLineBreaks());

    // A single-statement end closed against an open brace: the brace has no
    // braces to require, and neither counts as the other's partner.
    SourceBufferCurlyBracket open(SourceBufferKind::OpenBrace, 2);
    SourceBufferEndSingleStatementCurlyBracket end;
    end.Link(&open);
    // Link does not make a pair of mismatched kinds, so neither side finds a matching partner.
    EXPECT_EQ(nullptr, end.MatchingPartner());
    EXPECT_EQ(nullptr, open.MatchingPartner());
    EXPECT_EQ(0, end.PartnerLineBreaks());
    EXPECT_FALSE(open.RequireBraces());
    // The open brace has nothing to change and reports false; the end still changes itself and
    // reports true.
    EXPECT_TRUE(end.RequireBraces());

    SourceBufferVariableSize blank(SourceBufferKind::BlankLine, 2);
    // A blank line is not a brace item, so it reports false.
    EXPECT_FALSE(blank.RequireBraces());
}

} // namespace
