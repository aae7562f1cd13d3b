// The layout items the source printers collect for the writers' calls:
// blank-line rules, what was printed last, braces, indentation, case labels,
// the identity words, buffer printers and merging.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "core/printer/Preferences.h"
#include "core/printer/SourceBasePrinter.h"
#include "core/printer/SourceBufferPrinter.h"
#include "core/printer/SourcePrinter.h"
#include "core/util/StringConstants.h"
#include "support/printer/RecordingPrinter.h"
#include "support/printer/SourcePrinterHarness.h"

using namespace StringConstants;

namespace {

// Gives each SourceBufferKind the short label that Items prints; "?" covers any value outside the
// listed kinds.
const wxChar* KindName(SourceBufferKind kind)
{
    switch (kind) {
    case SourceBufferKind::BlankLine: return wxT("Blank");
    case SourceBufferKind::ImportsStart: return wxT("ImportsStart");
    case SourceBufferKind::ImportsEnd: return wxT("ImportsEnd");
    case SourceBufferKind::ImplementsBreak: return wxT("Implements");
    case SourceBufferKind::ThrowsBreak: return wxT("Throws");
    case SourceBufferKind::TextBlock: return wxT("Text");
    case SourceBufferKind::OpenBrace: return wxT("Open");
    case SourceBufferKind::CloseBrace: return wxT("Close");
    case SourceBufferKind::SingleStatementStart: return wxT("SingleStart");
    case SourceBufferKind::SingleStatementEnd: return wxT("SingleEnd");
    case SourceBufferKind::Unindent: return wxT("Unindent");
    case SourceBufferKind::Indent: return wxT("Indent");
    case SourceBufferKind::DoKeyword: return wxT("Do");
    case SourceBufferKind::TryKeyword: return wxT("Try");
    case SourceBufferKind::WhileKeyword: return wxT("While");
    }
    return wxT("?");
}

// The printer's items as "Kind(lineBreaks)" separated by blanks.
wxString Items(const SourceBasePrinter& p)
{
    wxString s;
    // Walks the item array up to count, in the order the printer laid the items out.
    for (unsigned int i = 0; i < p.items.count; i++) {
        if (i > 0)
            s << wxT(" ");
        // The bracketed line-break count is what most expectations below check; for example,
        // "Text(2)" is a text block whose line was ended.
        s << KindName(p.items.items[i]->kind) << wxT("(") << p.items.items[i]->lineBreaks << wxT(")");
    }
    return s;
}

// Casts without checking the kind, so callers must already know that the item at index is a
// variable-size one, such as a brace or a marker.
SourceBufferVariableSize* VariableItem(SourceBasePrinter& p, unsigned int index)
{
    return static_cast<SourceBufferVariableSize*>(p.items.Get(index));
}

SourceBufferBlock* BlockItem(SourceBasePrinter& p, unsigned int index)
{
    SourceBufferBase* item = p.items.Get(index);
    // A kind mismatch is reported but does not stop the test, so the cast below still happens.
    EXPECT_EQ(SourceBufferKind::TextBlock, item->kind);
    return static_cast<SourceBufferBlock*>(item);
}

// Each test gets a fresh printer over the same preferences.
class LayoutTest : public ::testing::Test {
protected:
    // These fields are positional. The third, 0 here, turns escaping off, and the fourth, 1, turns
    // the numbered and blank line prefixes on, as the block tests show.
    Preferences prefs = {1, 1, 0, 1, 1};
    SourceBasePrinter p{&prefs};
};

// ---------------------------------------------------------------------------
// Blank lines and what was printed last

struct StartRule {
    const char* name;
    // Runs the operation under test on the given printer.
    std::function<void(SourceBasePrinter&)> call;
    // lastElement values after which no blank line is put in.
    std::vector<unsigned int> noBlankAfter;
    // lastElement afterwards; 0 when the operation leaves it unchanged.
    unsigned int lastElementAfter;
};

TEST_F(LayoutTest, BlankLinesFollowWhatWasPrintedLast)
{
    // The codes are the bit values lastElement takes: 1 for a new buffer printer, 2 comment end, 4
    // Javadoc end, 8 package end, 16 imports, 32 annotation end, 64 type declaration, 128 and 256
    // field declaration start and end, 512 method declaration, 1024 enum constants end, 2048 and
    // 4096 block start and end, 8192 and 0x4000 single-statement start and end, 0x8000 text.
    const std::vector<StartRule> rules = {
        {"StartOfComment", [](SourceBasePrinter& q) { q.StartOfComment(); }, {1, 2, 4, 32, 64, 512, 2048, 8192}, 0},
        {"StartOfJavadoc", [](SourceBasePrinter& q) { q.StartOfJavadoc(); }, {1, 2, 4, 32, 64, 512, 2048, 8192}, 0},
        {"StartOfAnnotation", [](SourceBasePrinter& q) { q.StartOfAnnotation(); },
         {1, 2, 4, 32, 64, 512, 2048, 8192}, 0},
        {"StartOfTypeDeclaration", [](SourceBasePrinter& q) { q.StartOfTypeDeclaration(wxT("a/B.class")); },
         {1, 2, 4, 32, 2048, 8192}, 64},
        {"StartOfFieldDeclaration", [](SourceBasePrinter& q) { q.StartOfFieldDeclaration(); },
         {1, 2, 4, 32, 256, 2048, 8192}, 128},
        {"StartOfMethodDeclaration", [](SourceBasePrinter& q) { q.StartOfMethodDeclaration(); },
         {2, 4, 32, 2048, 8192}, 512},
    };
    for (const StartRule& rule : rules) {
        // Tries all sixteen single-bit codes, from 1 up to 0x8000, against each rule.
        for (unsigned int code = 1; code <= 0x8000; code <<= 1) {
            // Clearing the items between runs keeps each expectation to what this one call laid
            // out.
            p.ClearItems();
            p.lastElement = code;
            rule.call(p);
            // A code outside the quiet list must yield exactly one BlankLine item with two line
            // breaks. For example, StartOfMethodDeclaration after 256 lays out Blank(2), adds
            // nothing after 2048, and sets lastElement to 512 in both cases.
            bool quiet = std::find(rule.noBlankAfter.begin(), rule.noBlankAfter.end(), code) != rule.noBlankAfter.end();
            EXPECT_EQ(quiet ? wxString() : wxString(wxT("Blank(2)")), Items(p)) << rule.name << " after " << code;
            EXPECT_EQ(rule.lastElementAfter == 0 ? code : rule.lastElementAfter, p.lastElement) << rule.name;
        }
    }
}

TEST_F(LayoutTest, ImportsGetABlankLineUnlessTheyComeFirst)
{
    // Only code 1 suppresses the blank line; after any other code, even 2 for a comment, imports
    // get Blank(2). The two import markers carry no line breaks of their own, and lastElement ends
    // at 16 every time.
    for (unsigned int code = 1; code <= 0x8000; code <<= 1) {
        p.ClearItems();
        p.lastElement = code;
        p.StartOfImports();
        p.EndOfImports();
        EXPECT_EQ(code == 1 ? wxString(wxT("ImportsStart(0) ImportsEnd(0)"))
                            : wxString(wxT("Blank(2) ImportsStart(0) ImportsEnd(0)")),
                  Items(p))
            << code;
        EXPECT_EQ(16u, p.lastElement);
    }
}

TEST_F(LayoutTest, EachOperationRecordsWhatWasPrintedLast)
{
    struct Case {
        const char* name;
        std::function<void(SourceBasePrinter&)> call;
        unsigned int expected; // 0: unchanged
    };
    // Every printing call sets 0x8000. This includes PrintKeyword with KEYWORD_DO, which lays out
    // a marker rather than text.
    const Case cases[] = {
        {"EndOfComment", [](SourceBasePrinter& q) { q.EndOfComment(); }, 2},
        {"EndOfJavadoc", [](SourceBasePrinter& q) { q.EndOfJavadoc(); }, 4},
        {"EndOfPackage", [](SourceBasePrinter& q) { q.EndOfPackage(); }, 8},
        {"EndOfAnnotation", [](SourceBasePrinter& q) { q.EndOfAnnotation(); }, 32},
        {"EndOfFieldDeclaration", [](SourceBasePrinter& q) { q.EndOfFieldDeclaration(); }, 256},
        {"EndOfEnumConstants", [](SourceBasePrinter& q) { q.EndOfEnumConstants(); }, 1024},
        {"StartOfStatementsBlock", [](SourceBasePrinter& q) { q.StartOfStatementsBlock(); }, 2048},
        {"EndOfStatementsBlock", [](SourceBasePrinter& q) { q.EndOfStatementsBlock(); }, 4096},
        {"StartOfSingleStatementBlock", [](SourceBasePrinter& q) { q.StartOfSingleStatementBlock(); }, 8192},
        {"EndOfSingleStatementBlock", [](SourceBasePrinter& q) { q.EndOfSingleStatementBlock(); }, 0x4000},
        {"Print", [](SourceBasePrinter& q) { q.Print(1, wxString(wxT("x"))); }, 0x8000},
        {"PrintKeyword", [](SourceBasePrinter& q) { q.PrintKeyword(1, KEYWORD_INT); }, 0x8000},
        {"PrintKeywordDo", [](SourceBasePrinter& q) { q.PrintKeyword(0, KEYWORD_DO); }, 0x8000},
        {"PrintFieldReference",
         [](SourceBasePrinter& q) { q.PrintFieldReference(1, wxT("a/B"), wxT("f"), wxT("I"), wxT("a/B")); }, 0x8000},
        {"PrintNumericConstant", [](SourceBasePrinter& q) { q.PrintNumericConstant(1, wxChar('0')); }, 0x8000},
        {"PrintStaticConstructorDeclaration",
         [](SourceBasePrinter& q) { q.PrintStaticConstructorDeclaration(0, wxT("a/B"), KEYWORD_STATIC); }, 0x8000},
        {"PrintTypeImport", [](SourceBasePrinter& q) { q.PrintTypeImport(0, wxT("a/B"), wxT("a.B")); }, 0x8000},
        {"StartOfExtendsClause", [](SourceBasePrinter& q) { q.StartOfExtendsClause(); }, 0},
        {"EndOfLine", [](SourceBasePrinter& q) { q.EndOfLine(); }, 0},
        {"NewCommentLine", [](SourceBasePrinter& q) { q.NewCommentLine(); }, 0},
        {"EndOfMethodDeclaration", [](SourceBasePrinter& q) { q.EndOfMethodDeclaration(); }, 0},
        {"StartOfThrowsClause", [](SourceBasePrinter& q) { q.StartOfThrowsClause(); }, 0},
        {"StartOfImplementsClause", [](SourceBasePrinter& q) { q.StartOfImplementsClause(); }, 0},
        {"StartOfCaseLabel", [](SourceBasePrinter& q) { q.StartOfCaseLabel(); }, 0},
        {"StartOfError", [](SourceBasePrinter& q) { q.StartOfError(); }, 0},
    };
    for (const Case& c : cases) {
        p.ClearItems();
        // Starting from 512 makes "unchanged" visible: operations listed with 0 must leave it at
        // 512, and the rest set their own code.
        p.lastElement = 512;
        c.call(p);
        EXPECT_EQ(c.expected == 0 ? 512u : c.expected, p.lastElement) << c.name;
    }
}

TEST_F(LayoutTest, LineBreaksAreRequestedOnlyAfterText)
{
    // EndOfLine breaks only right after text.
    p.EndOfLine();
    // With no text yet, EndOfLine lays out nothing at all.
    EXPECT_EQ(wxString(), Items(p));
    p.Print(3, wxString(wxT("a();")));
    p.EndOfLine();
    // After text, EndOfLine raises the block's count from 1 to 2. The break stays pending and is
    // written only when more text arrives.
    EXPECT_EQ(wxString(wxT("Text(2)")), Items(p));
    EXPECT_EQ(1, BlockItem(p, 0)->lineBreakPending);

    // EndOfMethodDeclaration breaks unless a block or single statement ended.
    for (unsigned int code : {4096u, 0x4000u, 0x8000u, 256u}) {
        p.ClearItems();
        p.lastElement = code;
        p.EndOfMethodDeclaration();
        // After 4096 or 0x4000 nothing is added. After 0x8000 or 256 a Text(2) block appears, even
        // though the items were cleared and no text was printed.
        EXPECT_EQ(code == 4096 || code == 0x4000 ? wxString() : wxString(wxT("Text(2)")), Items(p)) << code;
    }
}

TEST_F(LayoutTest, StatementsOnConsecutiveLinesShareOneBlock)
{
    // Lines 10 and 11, each ended: one block, four line breaks, a break pending.
    p.numberedLinePrefix = wxT("/* %2d */ ");
    p.indentation = wxT("  ");
    p.Print(10, wxString(wxT("a();")));
    p.EndOfLine();
    p.Print(11, wxString(wxT("b();")));
    p.EndOfLine();
    ASSERT_EQ(1u, p.items.count);
    SourceBufferBlock* block = BlockItem(p, 0);
    EXPECT_EQ(wxString(wxT("a();\n/* 11 */   b();")), block->GetText());
    EXPECT_EQ(4, block->lineBreaks);
    EXPECT_EQ(1, block->lineBreakPending);
    EXPECT_EQ(10, block->lineNumber);
    EXPECT_EQ(11, block->GetLastLineNumber());
}

// ---------------------------------------------------------------------------
// Braces, indentation, case labels

TEST_F(LayoutTest, BlocksNestAndLinkTheirBraces)
{
    // Each block start deepens the indentation by two spaces, and the matching end takes them off
    // again.
    p.StartOfStatementsBlock();
    EXPECT_EQ(wxString(wxT("  ")), p.indentation);
    p.StartOfSingleStatementBlock();
    EXPECT_EQ(wxString(wxT("    ")), p.indentation);
    p.EndOfSingleStatementBlock();
    p.EndOfStatementsBlock();
    EXPECT_EQ(wxString(), p.indentation);
    // Braces of full blocks take two line breaks; single-statement ones take one.
    EXPECT_EQ(wxString(wxT("Open(2) SingleStart(1) SingleEnd(1) Close(2)")), Items(p));
    auto* open = static_cast<SourceBufferCurlyBracket*>(p.items.Get(0));
    auto* single = static_cast<SourceBufferCurlyBracket*>(p.items.Get(1));
    // Full-block braces point at each other, and the single-statement start points at its end.
    EXPECT_EQ(p.items.Get(3), open->partner);
    EXPECT_EQ(open, static_cast<SourceBufferCurlyBracket*>(p.items.Get(3))->partner);
    EXPECT_EQ(p.items.Get(2), single->partner);
    // The bracket stack is empty again once every start has met its end.
    EXPECT_TRUE(p.brackets.IsEmpty());
}

TEST_F(LayoutTest, UnbalancedBlockEndsLeaveTheClosingItemUnpaired)
{
    // Ends with no start on the stack still lay out their closing items, with no partner. The
    // indentation stays empty rather than going below none.
    p.EndOfStatementsBlock();
    p.EndOfSingleStatementBlock();
    EXPECT_EQ(nullptr, static_cast<SourceBufferCurlyBracket*>(p.items.Get(0))->partner);
    EXPECT_EQ(nullptr, static_cast<SourceBufferCurlyBracket*>(p.items.Get(1))->partner);
    EXPECT_EQ(wxString(), p.indentation);
}

TEST_F(LayoutTest, CaseLabelsStepTheIndentationBackForTheirLine)
{
    p.StartOfStatementsBlock();
    // The label's line is drawn one step out, so the indentation drops back to none while the
    // label is laid out.
    p.StartOfCaseLabel();
    EXPECT_EQ(wxString(), p.indentation);
    p.PrintKeyword(0, KEYWORD_CASE);
    p.EndOfCaseLabel();
    EXPECT_EQ(wxString(wxT("  ")), p.indentation);
    // Unindent and Indent carry no line breaks and only bracket the label's text item.
    // EndOfCaseLabel restores the block's two spaces.
    EXPECT_EQ(wxString(wxT("Open(2) Unindent(0) Text(1) Indent(0)")), Items(p));
    // Never below no indentation.
    p.indentation.clear();
    p.StartOfCaseLabel();
    EXPECT_EQ(wxString(), p.indentation);
}

TEST_F(LayoutTest, TextKeepsTheIndentationOfItsBlock)
{
    p.StartOfStatementsBlock();
    p.Print(0, wxString(wxT("a")));
    p.StartOfStatementsBlock();
    p.Print(0, wxString(wxT("b")));
    // Items 0 and 2 are the opening braces. Each text block keeps the indentation in force when it
    // was made: two spaces inside one block, four inside two.
    EXPECT_EQ(wxString(wxT("  ")), BlockItem(p, 1)->indentation);
    EXPECT_EQ(wxString(wxT("    ")), BlockItem(p, 3)->indentation);
}

// Blocks share one string per width of spaces; any other indentation, and
// one wider than the shared ones, is the block's own: each stays as it was
// when the block was made, whatever the printer's indentation becomes, and
// goes before each new line of the block.
TEST_F(LayoutTest, BlockIndentationStaysAsMadeWhateverItHolds)
{
    // The cases are no indentation, two spaces, mixed tab and space, 64 spaces, 65 spaces, and
    // text that is not whitespace.
    const wxString cases[] = {wxString(), wxString(wxT("  ")), wxString(wxT("\t ")), wxString(64, wxT(' ')),
                              wxString(65, wxT(' ')), wxString(wxT("  x"))};
    for (const wxString& indentation : cases) {
        p.ClearItems();
        p.indentation = indentation;
        p.Print(0, wxString(wxT("a")));
        p.EndOfLine();
        // Changing the printer's indentation after the line ended must not reach the block already
        // made.
        p.indentation = wxT("    ");
        p.Print(0, wxString(wxT("b")));
        // EndOfLine keeps the block current, so "b" joins it on a new line.
        ASSERT_EQ(1u, p.items.count);
        EXPECT_EQ(indentation, BlockItem(p, 0)->indentation) << indentation.length();
        // The second line starts with the block's own indentation, not the four spaces set
        // afterwards.
        EXPECT_EQ(wxT("a\n") + indentation + wxT("b"), BlockItem(p, 0)->GetText()) << indentation.length();
    }
}

TEST_F(LayoutTest, ClausesAndExtendsGetTheirItems)
{
    p.Print(0, wxString(wxT("class A")));
    // StartOfExtendsClause lays out no item of its own. The blank between "class A" and "extends"
    // comes from the printer, not from either text.
    p.StartOfExtendsClause();
    p.PrintKeyword(0, KEYWORD_EXTENDS);
    p.StartOfImplementsClause();
    p.StartOfThrowsClause();
    // The implements and throws clauses each add a break marker with one line break after the text
    // block.
    EXPECT_EQ(wxString(wxT("Text(1) Implements(1) Throws(1)")), Items(p));
    EXPECT_EQ(wxString(wxT("class A extends")), BlockItem(p, 0)->GetText());
}

// ---------------------------------------------------------------------------
// The words recognised by identity

TEST_F(LayoutTest, KeywordMarkersAreRecognisedByIdentityOnly)
{
    struct Case {
        const char* name;
        const wxString& keyword;
        unsigned short line;
        const wxChar* items;
    };
    // These hold the same words as the constants but are other objects, so they must lay out as
    // plain text.
    const wxString plainDo(wxT("do")), plainTry(wxT("try")), plainWhile(wxT("while"));
    const Case cases[] = {
        {"do", KEYWORD_DO, 0, wxT("Do(1)")},
        {"do with a line", KEYWORD_DO, 7, wxT("Do(1)")},
        {"try", KEYWORD_TRY, 0, wxT("Try(1)")},
        {"while at line 0", KEYWORD_WHILE, 0, wxT("While(1)")},
        {"while with a line", KEYWORD_WHILE, 7, wxT("Text(1)")},
        {"other do", plainDo, 0, wxT("Text(1)")},
        {"other try", plainTry, 0, wxT("Text(1)")},
        {"other while", plainWhile, 0, wxT("Text(1)")},
    };
    for (const Case& c : cases) {
        p.ClearItems();
        p.lastElement = 1;
        p.PrintKeyword(c.line, c.keyword);
        EXPECT_EQ(wxString(c.items), Items(p)) << c.name;
        // For lastElement, markers count as printed text, just like text blocks.
        EXPECT_EQ(0x8000u, p.lastElement) << c.name;
        if (p.items.Get(0)->kind == SourceBufferKind::TextBlock)
            EXPECT_EQ(c.keyword, BlockItem(p, 0)->GetText()) << c.name;
        else
            EXPECT_EQ(0, p.items.Get(0)->lineNumber) << c.name;
    }
}

TEST_F(LayoutTest, ElseCatchFinallyKeepTheClosingItemOnTheirLine)
{
    struct Case {
        const char* name;
        std::function<void(SourceBasePrinter&)> close;
        const wxString& keyword;
        bool marked;
    };
    const wxString plainElse(wxT("else"));
    // Each lambda leaves a different last item: a closing brace, a single-statement end, or a text
    // block.
    auto block = [](SourceBasePrinter& q) {
        q.StartOfStatementsBlock();
        q.EndOfStatementsBlock();
    };
    auto single = [](SourceBasePrinter& q) {
        q.StartOfSingleStatementBlock();
        q.EndOfSingleStatementBlock();
    };
    auto text = [](SourceBasePrinter& q) { q.Print(0, wxString(wxT("x;"))); };
    const Case cases[] = {
        {"else after block", block, KEYWORD_ELSE, true},
        {"catch after block", block, KEYWORD_CATCH, true},
        {"finally after block", block, KEYWORD_FINALLY, true},
        {"else after single statement", single, KEYWORD_ELSE, true},
        {"other else", block, plainElse, false},
        {"else after text", text, KEYWORD_ELSE, false},
    };
    for (const Case& c : cases) {
        p.ClearItems();
        c.close(p);
        // The closing item's index is taken before the keyword adds its own item after it.
        unsigned int closing = p.items.count - 1;
        p.PrintKeyword(0, c.keyword);
        SourceBufferBase* last = p.items.Get(closing);
        if (last->kind != SourceBufferKind::TextBlock) {
            // Only the constants, and only after a closing item, set followedByKeyword.
            // continuesLine stays 0 for them, unlike a semicolon after a block.
            EXPECT_EQ(c.marked ? 1 : 0, static_cast<SourceBufferVariableSize*>(last)->followedByKeyword) << c.name;
            EXPECT_EQ(0, static_cast<SourceBufferVariableSize*>(last)->continuesLine) << c.name;
        }
        // In every case the keyword ends the last text block, whether that is a new block or the
        // "x;" block it was appended to.
        EXPECT_EQ(c.keyword, BlockItem(p, p.items.count - 1)->GetText().Right(c.keyword.length())) << c.name;
    }
}

TEST_F(LayoutTest, SemicolonOrParenthesisAfterABlockJoinsTheBracesLine)
{
    struct Case {
        const char* name;
        const wxString& text;
        bool marked;
    };
    const wxString plainSemicolon(wxT(";")), plainParenthesis(wxT(")"));
    const Case cases[] = {
        {"semicolon", SEMICOLON, true},
        {"parenthesis", CLOSE_PARENTHESIS, true},
        {"other semicolon", plainSemicolon, false},
        {"other parenthesis", plainParenthesis, false},
        {"other text", COLON, false},
    };
    for (const Case& c : cases) {
        p.ClearItems();
        p.StartOfStatementsBlock();
        p.EndOfStatementsBlock();
        p.Print(0, c.text);
        SourceBufferVariableSize* close = VariableItem(p, 1);
        // A marked semicolon or parenthesis shares the brace's line: the close brace drops from
        // two line breaks to one and gets both flags. The text itself is still a new block at
        // index 2.
        EXPECT_EQ(c.marked ? 1 : 2, close->lineBreaks) << c.name;
        EXPECT_EQ(c.marked ? 1 : 0, close->followedByKeyword) << c.name;
        EXPECT_EQ(c.marked ? 1 : 0, close->continuesLine) << c.name;
        EXPECT_EQ(c.text, BlockItem(p, 2)->GetText()) << c.name;
    }
    // Only right after the end of a block: after a single statement it is text.
    p.ClearItems();
    p.StartOfSingleStatementBlock();
    p.EndOfSingleStatementBlock();
    p.Print(0, SEMICOLON);
    // The join applies only after a full block's close, 4096. After a single-statement end,
    // 0x4000, the end keeps its one line break and is not continued.
    EXPECT_EQ(0, VariableItem(p, 1)->continuesLine);
    EXPECT_EQ(1, VariableItem(p, 1)->lineBreaks);
}

TEST(SourceBufferPrinter, SemicolonAfterAClearedBlockEndIsPlainText)
{
    // lastElement survives Clear while the brace it names is gone.
    Preferences prefs = {1, 1, 0, 1, 1};
    SourceBasePrinter parent(&prefs);
    std::unique_ptr<BufferPrinter> buffer(parent.NewBufferPrinter());
    buffer->StartOfStatementsBlock();
    buffer->EndOfStatementsBlock();
    buffer->Clear();
    // lastElement still says 4096, but the brace it names was cleared, so the semicolon and
    // parenthesis become plain text in one block.
    buffer->Print(0, SEMICOLON);
    buffer->Print(0, CLOSE_PARENTHESIS);
    auto* source = dynamic_cast<SourceBufferPrinter*>(buffer.get());
    EXPECT_EQ(wxString(wxT("Text(1)")), Items(*source));

    // The same after an empty merge, which hands over the buffer's lastElement.
    parent.Print(0, wxString(wxT("x")));
    buffer->Clear();
    buffer->StartOfStatementsBlock();
    buffer->EndOfStatementsBlock();
    buffer->Clear();
    // An empty buffer's merge hands over its lastElement, 4096, without any items.
    parent.Print(buffer.get());
    EXPECT_EQ(4096u, parent.lastElement);
    parent.Print(0, SEMICOLON);
    EXPECT_EQ(wxString(wxT("Text(1)")), Items(parent));
    // The receiver's last item is the "x" block, so the semicolon joins it as text instead of
    // marking a brace.
    EXPECT_EQ(wxString(wxT("x;")), BlockItem(parent, 0)->GetText());
}

TEST_F(LayoutTest, NullTextPrintsNothing)
{
    p.lastElement = 64;
    // Neither form lays out an item or changes lastElement, including the one with a length of 5.
    p.Print(3, static_cast<const wxChar*>(nullptr));
    p.Print(3, static_cast<const wxChar*>(nullptr), 5);
    EXPECT_EQ(wxString(), Items(p));
    EXPECT_EQ(64u, p.lastElement);
    p.Print(3, wxT("ab"));
    // The length limits the text to its first two characters, "cd".
    p.Print(3, wxT("cdef"), 2);
    EXPECT_EQ(wxString(wxT("abcd")), BlockItem(p, 0)->GetText());
}

// ---------------------------------------------------------------------------
// Buffer printers and merging

TEST_F(LayoutTest, BufferPrintersShareSettingsAndIndentation)
{
    p.lineNumbersActive = true;
    p.numberedLinePrefix = wxT("/* %1d */ ");
    p.blankLinePrefix = wxT("/*   */ ");
    p.StartOfStatementsBlock();
    p.lastElement = 0x8000;
    // The buffer is made after the parent opened a block and set lastElement, to show what is
    // copied and what is not.
    std::unique_ptr<BufferPrinter> buffer(p.NewBufferPrinter());
    auto* source = dynamic_cast<SourceBufferPrinter*>(buffer.get());
    ASSERT_NE(nullptr, source);
    // The buffer shares the preferences object itself. It copies the line-number state, both
    // prefixes and the current indentation.
    EXPECT_EQ(&prefs, source->prefs);
    EXPECT_TRUE(source->lineNumbersActive);
    EXPECT_EQ(p.numberedLinePrefix, source->numberedLinePrefix);
    EXPECT_EQ(p.blankLinePrefix, source->blankLinePrefix);
    EXPECT_EQ(wxString(wxT("  ")), source->indentation);
    // lastElement is not copied: a new buffer starts at 1 whatever the parent last printed.
    EXPECT_EQ(1u, source->lastElement);
    EXPECT_TRUE(buffer->IsEmpty());

    // A buffer printer hands out buffer printers of its own.
    buffer->StartOfStatementsBlock();
    std::unique_ptr<BufferPrinter> inner(buffer->NewBufferPrinter());
    // A nested buffer takes the indentation of the buffer that made it, including the block that
    // buffer opened.
    EXPECT_EQ(wxString(wxT("    ")), dynamic_cast<SourceBufferPrinter*>(inner.get())->indentation);
}

TEST(SourceBufferPrinter, IsEmptyUntilSomethingIsLaidOut)
{
    Preferences prefs = {1, 1, 0, 1, 1};
    struct Case {
        const char* name;
        std::function<void(BasePrinter&)> call;
        bool empty;
    };
    // An empty string still makes a text item. EndOfLine without text and the quiet operations
    // make none.
    const Case cases[] = {
        {"nothing", [](BasePrinter&) {}, true},
        {"text", [](BasePrinter& b) { b.Print(0, wxString(wxT("x"))); }, false},
        {"empty text", [](BasePrinter& b) { b.Print(0, wxString()); }, false},
        {"blank line", [](BasePrinter& b) { b.StartOfMethodDeclaration(); }, false},
        {"brace", [](BasePrinter& b) { b.StartOfStatementsBlock(); }, false},
        {"break marker", [](BasePrinter& b) { b.StartOfThrowsClause(); }, false},
        {"case label", [](BasePrinter& b) { b.StartOfCaseLabel(); }, false},
        {"keyword marker", [](BasePrinter& b) { b.PrintKeyword(0, KEYWORD_TRY); }, false},
        {"comment end", [](BasePrinter& b) { b.EndOfComment(); }, false},
        {"end of line without text", [](BasePrinter& b) { b.EndOfLine(); }, true},
        {"quiet operations",
         [](BasePrinter& b) {
             b.StartOfComment();
             b.StartOfTypeDeclaration(wxT("a/B.class"));
             b.StartOfPackage();
             b.EndOfPackage();
             b.StartOfError();
             b.EndOfError();
             b.StartOfEnumConstants();
             b.EndOfTypeDeclaration();
         },
         true},
    };
    for (const Case& c : cases) {
        // The arguments are the preferences, line numbers off, empty numbered and blank prefixes,
        // and two spaces of indentation.
        SourceBufferPrinter buffer(&prefs, false, wxString(), wxString(), wxT("  "));
        BufferPrinter& b = buffer;
        c.call(b);
        EXPECT_EQ(c.empty, b.IsEmpty()) << c.name;
        // Set just before Clear to show that Clear keeps lastElement while it drops the items and
        // the indentation.
        buffer.lastElement = 0x8000;
        b.Clear();
        EXPECT_TRUE(b.IsEmpty()) << c.name;
        EXPECT_EQ(wxString(), buffer.indentation) << c.name;
        EXPECT_EQ(0u, buffer.items.count) << c.name;
        EXPECT_EQ(0x8000u, buffer.lastElement) << c.name;
    }
}

TEST_F(LayoutTest, MergeJoinsLeadingTextIntoTheCurrentBlock)
{
    p.Print(4, wxString(wxT("x = ")));
    // "f(" and the parenthesis form one block. The parenthesis does not follow a block, so it is
    // not marked.
    BufferPrinter* buffer = p.NewBufferPrinter();
    buffer->Print(4, wxString(wxT("f(")));
    buffer->Print(4, CLOSE_PARENTHESIS);
    buffer->StartOfStatementsBlock();
    buffer->EndOfStatementsBlock();
    // The buffer's leading text is joined into the receiver's current block, "x = " plus "f()".
    // The braces after it are moved, and the buffer is left empty.
    p.Print(buffer);
    EXPECT_TRUE(buffer->IsEmpty());
    delete buffer;
    EXPECT_EQ(wxString(wxT("Text(1) Open(2) Close(2)")), Items(p));
    EXPECT_EQ(wxString(wxT("x = f()")), BlockItem(p, 0)->GetText());
    // current ends at the last moved item, the close brace at index 2, and lastElement takes the
    // buffer's 4096.
    EXPECT_EQ(p.items.Get(2), p.current);
    EXPECT_EQ(4096u, p.lastElement);
}

TEST_F(LayoutTest, MergeMovesItemsAfterANonTextItem)
{
    p.StartOfStatementsBlock();
    std::unique_ptr<BufferPrinter> buffer(p.NewBufferPrinter());
    buffer->Print(5, wxString(wxT("a();")));
    buffer->EndOfLine();
    p.Print(buffer.get());
    // The receiver ends with an open brace, not text, so the buffer's block is moved whole instead
    // of joined.
    EXPECT_EQ(wxString(wxT("Open(2) Text(2)")), Items(p));
    EXPECT_EQ(p.items.Get(1), p.current);
    EXPECT_EQ(0x8000u, p.lastElement);
    // The receiver goes on in the moved block, the pending break written.
    p.Print(6, wxString(wxT("b();")));
    EXPECT_EQ(wxString(wxT("Open(2) Text(3)")), Items(p));
}

TEST_F(LayoutTest, EmptyOrNullMergesOnlyHandOverWhatWasPrintedLast)
{
    p.Print(0, wxString(wxT("x")));
    // A null merge changes nothing, lastElement included.
    p.Print(static_cast<BufferPrinter*>(nullptr));
    EXPECT_EQ(0x8000u, p.lastElement);
    std::unique_ptr<BufferPrinter> buffer(p.NewBufferPrinter());
    p.Print(buffer.get());
    // An empty buffer lays out no items, but its lastElement, 1 for a new buffer, replaces the
    // receiver's 0x8000.
    EXPECT_EQ(1u, p.lastElement);
    EXPECT_EQ(wxString(wxT("Text(1)")), Items(p));

    // A printer of another kind is not merged.
    RecordingBufferPrinter recording;
    recording.Print(0, wxString(wxT("y")));
    p.lastElement = 64;
    // The receiver merges only its own kind of buffer. The recording buffer's "y" is ignored, and
    // lastElement stays 64.
    p.Print(&recording);
    EXPECT_EQ(64u, p.lastElement);
    EXPECT_EQ(wxString(wxT("x")), BlockItem(p, 0)->GetText());
}

TEST(SourceBufferPrinter, MergingIntoItselfDoesNothing)
{
    Preferences prefs = {1, 1, 0, 1, 1};
    SourceBufferPrinter buffer(&prefs, false, wxString(), wxString(), wxString());
    BufferPrinter& b = buffer;
    b.Print(0, wxString(wxT("a")));
    b.StartOfStatementsBlock();
    // Merging into itself leaves its items and its open bracket in place.
    b.Print(&buffer);
    EXPECT_EQ(wxString(wxT("Text(1) Open(2)")), Items(buffer));
    EXPECT_FALSE(b.IsEmpty());
    b.EndOfStatementsBlock();
    // The open brace is still on the bracket stack, so the later end pairs up; the close item
    // lands at index 2.
    EXPECT_NE(nullptr, static_cast<SourceBufferCurlyBracket*>(buffer.items.Get(2))->partner);
}

TEST_F(LayoutTest, AMergedBufferIsEmptyAndIndependent)
{
    // The buffer is left with nothing that refers to the moved items: later
    // calls on it build new items of its own and never touch the receiver.
    p.Print(1, wxString(wxT("head")));
    p.StartOfStatementsBlock();
    std::unique_ptr<BufferPrinter> buffer(p.NewBufferPrinter());
    buffer->Print(2, wxString(wxT("a")));
    buffer->StartOfStatementsBlock();
    buffer->Print(3, wxString(wxT("b")));
    p.Print(buffer.get());
    EXPECT_TRUE(buffer->IsEmpty());
    auto* source = dynamic_cast<SourceBufferPrinter*>(buffer.get());
    // The merge empties both the item list and the bracket stack, so nothing in the buffer refers
    // to the moved items.
    EXPECT_EQ(0u, source->items.count);
    EXPECT_TRUE(source->brackets.IsEmpty());

    buffer->Print(9, wxString(wxT("later")));
    buffer->EndOfStatementsBlock();
    buffer->Print(0, SEMICOLON);
    // The buffer's new close brace finds no open one and stays unpaired. The semicolon after it
    // still takes its line, dropping it to one line break.
    EXPECT_EQ(wxString(wxT("Text(1) Close(1) Text(1)")), Items(*source));
    EXPECT_EQ(nullptr, static_cast<SourceBufferCurlyBracket*>(source->items.Get(1))->partner);
    // The receiver holds "head", its own brace, the moved "a", the buffer's moved brace and "b".
    // The later buffer calls added nothing here.
    EXPECT_EQ(wxString(wxT("Text(1) Open(2) Text(1) Open(2) Text(1)")), Items(p));
    EXPECT_EQ(wxString(wxT("b")), BlockItem(p, 4)->GetText());

    // Deleting the buffer leaves the merged items intact.
    buffer.reset();
    // reset deletes the buffer before the receiver closes its block.
    p.EndOfStatementsBlock();
    // It closes the receiver's own open block; the buffer's stays unpaired.
    EXPECT_EQ(p.items.Get(1), static_cast<SourceBufferCurlyBracket*>(p.items.Get(5))->partner);
    EXPECT_EQ(nullptr, static_cast<SourceBufferCurlyBracket*>(p.items.Get(3))->partner);
}

TEST(SourceBufferPrinter, MovedBlocksUseTheReceiversPrefixes)
{
    // The harness wraps a source printer set up by Start and returns its output as bytes.
    SourcePrinterHarness h;
    h->Start(20, 52, 0);
    BufferPrinter* buffer = h->NewBufferPrinter();
    buffer->Print(0, wxString(wxT("{")));
    buffer->StartOfThrowsClause();
    buffer->Print(3, wxString(wxT("a();")));
    buffer->EndOfLine();
    h->Print(buffer);
    delete buffer;
    // Continues the moved block after its owner is gone.
    h->Print(4, wxString(wxT("b();")));
    h->End();
    EXPECT_EQ(std::string("/*    */ {\n/*    */   a();\n/*  4 */ b();"), h.Bytes());
}

} // namespace
