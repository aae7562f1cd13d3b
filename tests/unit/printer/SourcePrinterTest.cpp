// The top-level source printer: line prefixes, the alignment of numbered
// statements to their source lines, and the text it writes.
#include <ctime>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/printer/BufferPrinter.h"
#include "core/printer/SourcePrinter.h"
#include "core/util/Exception.h"
#include "core/util/StringConstants.h"
#include "support/printer/SourcePrinterHarness.h"
#include "support/util/Outcome.h"

using namespace StringConstants;

namespace {

using Script = std::function<void(Printer&)>;

// Runs Start(highest), the script and End on a fresh printer; the text, with
// LF line ends.
std::string Render(unsigned short highest, const Script& script, bool showLineNumbers = true)
{
    SourcePrinterHarness h(showLineNumbers);
    h->Start(highest, 52, 0);
    script(*h);
    h->End();
    return h.Bytes();
}

void Statement(Printer& p, unsigned short line, const wxChar* text)
{
    p.Print(line, wxString(text));
    p.Print(line, SEMICOLON);
    p.EndOfLine();
}

void Header(Printer& p, unsigned short line, const wxChar* text)
{
    p.Print(line, wxString(text));
}

// ---------------------------------------------------------------------------
// Start and the line prefixes

TEST(SourcePrinterStart, PrefixWidthIsTheDigitCountOfTheHighestLine)
{
    struct Case {
        bool show;
        unsigned short highest;
        bool active;
        const wxChar* numbered;
        const wxChar* blank;
    };
    const Case cases[] = {
        {true, 1, true, wxT("/* %1d */ "), wxT("/*   */ ")},
        {true, 9, true, wxT("/* %1d */ "), wxT("/*   */ ")},
        {true, 10, true, wxT("/* %2d */ "), wxT("/*    */ ")},
        {true, 99, true, wxT("/* %2d */ "), wxT("/*    */ ")},
        {true, 100, true, wxT("/* %3d */ "), wxT("/*     */ ")},
        {true, 9999, true, wxT("/* %4d */ "), wxT("/*      */ ")},
        {true, 10000, true, wxT("/* %5d */ "), wxT("/*       */ ")},
        {true, 65535, true, wxT("/* %5d */ "), wxT("/*       */ ")},
        {true, 0, false, wxT(""), wxT("")},
        {false, 500, false, wxT(""), wxT("")},
    };
    for (const Case& c : cases) {
        SourcePrinterHarness h(c.show);
        h->Start(c.highest, 52, 0);
        EXPECT_EQ(c.active, h.printer->lineNumbersActive) << c.highest;
        EXPECT_EQ(wxString(c.numbered), h.printer->numberedLinePrefix) << c.highest;
        EXPECT_EQ(wxString(c.blank), h.printer->blankLinePrefix) << c.highest;
    }
}

TEST(SourcePrinterStart, NumbersAreRightAlignedAndOtherLinesBlank)
{
    std::string text = Render(120, [](Printer& p) {
        Statement(p, 7, wxT("a()"));
        Statement(p, 8, wxT("b()"));
        Statement(p, 120, wxT("c()"));
    });
    // The first line always carries the blank prefix.
    EXPECT_EQ("/*     */ a();\n"
              "/*   8 */ b();\n"
              "/*     */ \n"
              "/* 120 */ c();",
              text);
}

TEST(SourcePrinterStart, NoPrefixesWithoutLineNumbers)
{
    Script script = [](Printer& p) {
        Statement(p, 7, wxT("a()"));
        Statement(p, 8, wxT("b()"));
        p.StartOfStatementsBlock();
        Statement(p, 9, wxT("c()"));
        p.EndOfStatementsBlock();
    };
    // The statements are still aligned: "{" joins the line before c().
    EXPECT_EQ("a();\nb(); {\n  c();\n}", Render(120, script, false));
    EXPECT_EQ("a();\nb(); {\n  c();\n}", Render(0, script, true));
}

TEST(SourcePrinterStart, ItemsPrintedBeforeStartAreKept)
{
    SourcePrinterHarness h;
    h->Print(0, wxString(wxT("early")));
    h->EndOfLine();
    h->Start(9, 52, 0);
    Statement(*h, 3, wxT("late()"));
    h->End();
    // The early block was made without prefixes; its break, taken after Start,
    // writes the numbered prefix of the new line.
    EXPECT_EQ("/*   */ early\n/* 3 */ late();", h.Bytes());
}

TEST(SourcePrinterLayout, MembersAreSetOffByBlankLines)
{
    std::string text = Render(0, [](Printer& p) {
        p.StartOfTypeDeclaration(wxT("A.class"));
        Header(p, 0, wxT("class A"));
        p.StartOfStatementsBlock();
        p.StartOfFieldDeclaration();
        Statement(p, 0, wxT("int a"));
        p.EndOfFieldDeclaration();
        p.StartOfFieldDeclaration();
        Header(p, 0, wxT("int b;"));
        p.EndOfFieldDeclaration();
        p.StartOfMethodDeclaration();
        Header(p, 0, wxT("void f()"));
        p.StartOfStatementsBlock();
        p.EndOfStatementsBlock();
        p.EndOfMethodDeclaration();
        p.StartOfFieldDeclaration();
        Header(p, 0, wxT("int d;"));
        p.EndOfFieldDeclaration();
        p.StartOfAnnotation();
        p.StartOfAnnotationName();
        Header(p, 0, wxT("@Deprecated"));
        p.EndOfAnnotationName();
        p.EndOfAnnotation();
        p.StartOfMethodDeclaration();
        Header(p, 0, wxT("void g()"));
        p.StartOfStatementsBlock();
        p.EndOfStatementsBlock();
        p.EndOfMethodDeclaration();
        p.StartOfJavadoc();
        Header(p, 0, wxT("/** @deprecated */"));
        p.EndOfJavadoc();
        p.StartOfFieldDeclaration();
        Header(p, 0, wxT("int c;"));
        p.EndOfFieldDeclaration();
        p.EndOfStatementsBlock();
        p.EndOfTypeDeclaration();
    });
    // The first field follows the brace; no blank between fields, after an
    // annotation or a javadoc comment; one before a method and after one.
    EXPECT_EQ("class A\n"
              "{\n"
              "  int a;\n"
              "  int b;\n"
              "\n"
              "  void f()\n"
              "  {\n"
              "  }\n"
              "\n"
              "  int d;\n"
              "\n"
              "  @Deprecated\n"
              "  void g()\n"
              "  {\n"
              "  }\n"
              "\n"
              "  /** @deprecated */\n"
              "  int c;\n"
              "}",
              text);
}

TEST(SourcePrinterLayout, CommentLinesAndEnumConstants)
{
    std::string text = Render(0, [](Printer& p) {
        Header(p, 0, wxT("enum E"));
        p.StartOfStatementsBlock();
        p.StartOfEnumConstants();
        Header(p, 0, wxT("A, B"));
        p.Print(0, SEMICOLON);
        p.EndOfEnumConstants();
        p.StartOfMethodDeclaration();
        Header(p, 0, wxT("void f()"));
        p.StartOfStatementsBlock();
        p.StartOfComment();
        Header(p, 0, wxT("// first"));
        p.NewCommentLine();
        Header(p, 0, wxT("// second"));
        p.EndOfComment();
        p.EndOfStatementsBlock();
        p.EndOfMethodDeclaration();
        p.EndOfStatementsBlock();
    });
    EXPECT_EQ("enum E\n"
              "{\n"
              "  A, B;\n"
              "\n"
              "  void f()\n"
              "  {\n"
              "    // first\n"
              "    // second\n"
              "  }\n"
              "}",
              text);
}

// ---------------------------------------------------------------------------
// Alignment

TEST(SourcePrinterAlignment, AGapNeedingFewerLinesPullsTheBraceUp)
{
    std::string text = Render(9, [](Printer& p) {
        Header(p, 2, wxT("if (c)"));
        p.StartOfStatementsBlock();
        Statement(p, 3, wxT("x()"));
        p.EndOfStatementsBlock();
        Statement(p, 6, wxT("y()"));
    });
    // "{" joins the if line; the closing brace gets a blank line after it so
    // that y() stays three lines below x().
    EXPECT_EQ("/*   */ if (c) {\n"
              "/* 3 */   x();\n"
              "/*   */ }\n"
              "/*   */ \n"
              "/* 6 */ y();",
              text);
}

TEST(SourcePrinterAlignment, WithoutNumbersBracesKeepTheirOwnLines)
{
    std::string text = Render(9, [](Printer& p) {
        Header(p, 0, wxT("if (c)"));
        p.StartOfStatementsBlock();
        Statement(p, 0, wxT("x()"));
        p.EndOfStatementsBlock();
    });
    EXPECT_EQ("/*   */ if (c)\n/*   */ {\n/*   */   x();\n/*   */ }", text);
}

TEST(SourcePrinterAlignment, AGapNeedingMoreLinesRaisesTheBlankLineFirst)
{
    Script script = [](Printer& p) {
        p.StartOfStatementsBlock();
        p.StartOfMethodDeclaration();
        Header(p, 0, wxT("void a()"));
        p.StartOfStatementsBlock();
        Statement(p, 3, wxT("x()"));
        p.EndOfStatementsBlock();
        p.EndOfMethodDeclaration();
        p.StartOfMethodDeclaration();
        Header(p, 0, wxT("void b()"));
        p.StartOfStatementsBlock();
        Statement(p, 12, wxT("y()"));
        p.EndOfStatementsBlock();
        p.EndOfMethodDeclaration();
        p.EndOfStatementsBlock();
    };
    SourcePrinterHarness h;
    h->Start(12, 52, 0);
    script(*h);
    SourcePrinter& sp = *h.printer;
    // x() block, "}", blank line, "void b()", "{", y() block.
    ASSERT_EQ(SourceBufferKind::BlankLine, sp.items.Get(5)->kind);
    sp.AlignLineNumbers();
    EXPECT_EQ(2 + 4, sp.items.Get(5)->lineBreaks);
    EXPECT_EQ(2, sp.items.Get(4)->lineBreaks);
    EXPECT_EQ(0, sp.items.Get(4)->extraLineBreaks);
    EXPECT_EQ(2, sp.items.Get(7)->lineBreaks);

    // The blank line is still written as one line.
    EXPECT_EQ("/*    */ \n"
              "/*    */ {\n"
              "/*    */   void a()\n"
              "/*    */   {\n"
              "/*  3 */     x();\n"
              "/*    */   }\n"
              "/*    */ \n"
              "/*    */   void b()\n"
              "/*    */   {\n"
              "/* 12 */     y();\n"
              "/*    */   }\n"
              "/*    */ }",
              Render(12, script));
}

TEST(SourcePrinterAlignment, MissingLinesAreSharedOutAmongTheBlankLines)
{
    // Sweeping backwards one break at a time: every blank line of the gap
    // gets the same share, the last ones one more for the remainder.
    struct Case {
        unsigned short want;
        unsigned short have;
        unsigned short expected[3];
    };
    const Case cases[] = {
        {10, 3, {4, 4, 5}},
        {11, 3, {4, 5, 5}},
        {9, 3, {4, 4, 4}},
        {4, 3, {2, 2, 3}},
        {3, 3, {2, 2, 2}},
        {65535, 0, {21847, 21847, 21847}},
    };
    for (const Case& c : cases) {
        SourcePrinterHarness h;
        h->Print(1, wxString(wxT("a")));
        for (int i = 0; i < 3; i++) {
            h->StartOfMethodDeclaration();
            h->Print(0, wxString(wxT("m")));
            h->StartOfThrowsClause();
        }
        h->Print(9, wxString(wxT("b")));
        SourcePrinter& sp = *h.printer;
        sp.AddLineBreaks(0, sp.items.count - 1, c.want, c.have);
        unsigned short got[3];
        int n = 0;
        for (unsigned int i = 0; i < sp.items.count; i++) {
            SourceBufferBase* item = sp.items.items[i];
            if (item->kind == SourceBufferKind::BlankLine) {
                got[n++] = item->lineBreaks;
            } else if (item->kind == SourceBufferKind::ThrowsBreak) {
                EXPECT_EQ(1, item->lineBreaks);
            }
        }
        ASSERT_EQ(3, n);
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(c.expected[k], got[k]) << c.want << " " << c.have << " #" << k;
    }
}

TEST(SourcePrinterAlignment, ASingleStatementGetsBracesOnlyWhenItNeedsItsOwnLines)
{
    auto script = [](unsigned short bodyLine, unsigned short nextLine) {
        return [bodyLine, nextLine](Printer& p) {
            Header(p, 2, wxT("if (c)"));
            p.StartOfSingleStatementBlock();
            Statement(p, bodyLine, wxT("x()"));
            p.EndOfSingleStatementBlock();
            Statement(p, nextLine, wxT("y()"));
        };
    };
    EXPECT_EQ("/*   */ if (c)\n"
              "/* 3 */   x();\n"
              "/* 4 */ y();",
              Render(9, script(3, 4)));
    EXPECT_EQ("/*   */ if (c)\n"
              "/*   */ {\n"
              "/* 4 */   x();\n"
              "/*   */ }\n"
              "/* 6 */ y();",
              Render(9, script(4, 6)));
    // With braces but too little room below, "}" shares the next line.
    EXPECT_EQ("/*   */ if (c)\n"
              "/*   */ {\n"
              "/* 4 */   x();\n"
              "/* 5 */ }y();",
              Render(9, script(4, 5)));
    // On the line of its header it stays there.
    EXPECT_EQ("/*   */ if (c) x();\n"
              "/* 3 */ y();",
              Render(9, script(2, 3)));
}

TEST(SourcePrinterAlignment, OneLineMethodBody)
{
    std::string text = Render(9, [](Printer& p) {
        p.StartOfFieldDeclaration();
        Header(p, 3, wxT("int x = 1;"));
        p.EndOfFieldDeclaration();
        p.StartOfMethodDeclaration();
        Header(p, 0, wxT("int get()"));
        p.StartOfStatementsBlock();
        Statement(p, 5, wxT("return x"));
        p.EndOfStatementsBlock();
        p.EndOfMethodDeclaration();
        p.StartOfMethodDeclaration();
        Header(p, 0, wxT("void set()"));
        p.StartOfStatementsBlock();
        Statement(p, 7, wxT("x = 2"));
        p.EndOfStatementsBlock();
        p.EndOfMethodDeclaration();
    });
    // The header line takes the number of the statement that joins it.
    EXPECT_EQ("/*   */ int x = 1;\n"
              "/*   */ \n"
              "/* 5 */ int get() { return x; } \n"
              "/*   */ void set() {\n"
              "/* 7 */   x = 2;\n"
              "/*   */ }",
              text);
}

TEST(SourcePrinterAlignment, ElseStaysOnTheClosingBracesLine)
{
    std::string text = Render(9, [](Printer& p) {
        Header(p, 2, wxT("if (c)"));
        p.StartOfStatementsBlock();
        Statement(p, 3, wxT("x()"));
        p.EndOfStatementsBlock();
        p.PrintKeyword(0, KEYWORD_ELSE);
        p.StartOfStatementsBlock();
        Statement(p, 5, wxT("y()"));
        p.EndOfStatementsBlock();
    });
    EXPECT_EQ("/*   */ if (c) {\n"
              "/* 3 */   x();\n"
              "/*   */ } else {\n"
              "/* 5 */   y();\n"
              "/*   */ }",
              text);
}

TEST(SourcePrinterAlignment, ASemicolonAfterABlockFollowsTheBrace)
{
    std::string text = Render(9, [](Printer& p) {
        Header(p, 2, wxT("Runnable r = new Runnable()"));
        p.StartOfStatementsBlock();
        p.StartOfMethodDeclaration();
        Header(p, 0, wxT("public void run()"));
        p.StartOfStatementsBlock();
        Statement(p, 4, wxT("x()"));
        p.EndOfStatementsBlock();
        p.EndOfMethodDeclaration();
        p.EndOfStatementsBlock();
        p.Print(2, SEMICOLON);
        p.EndOfLine();
        Statement(p, 7, wxT("r.run()"));
    });
    // The ";" keeps its statement's line number; a later statement of the
    // same block further down is set off by an empty line.
    EXPECT_EQ("/*   */ Runnable r = new Runnable() {\n"
              "/*   */   public void run() {\n"
              "/* 4 */     x();\n"
              "/*   */   }\n"
              "/* 2 */ };\n"
              "/*   */ \n"
              "/* 7 */ r.run();",
              text);
}

TEST(SourcePrinterAlignment, AClosingBraceCanShareTheLineOfTheNextStatement)
{
    // Too few lines: the brace moves onto the next statement's line, which
    // carries that statement's number.
    std::string text = Render(9, [](Printer& p) {
        Header(p, 1, wxT("if (c)"));
        p.StartOfStatementsBlock();
        Statement(p, 3, wxT("x()"));
        p.EndOfStatementsBlock();
        Statement(p, 4, wxT("y()"));
    });
    EXPECT_EQ("/*   */ if (c)\n"
              "/*   */ {\n"
              "/* 3 */   x();\n"
              "/* 4 */ }y();",
              text);
}

TEST(SourcePrinterAlignment, DoWhileAndInfiniteLoops)
{
    std::string text = Render(9, [](Printer& p) {
        Statement(p, 2, wxT("a()"));
        p.PrintKeyword(0, KEYWORD_WHILE);
        p.Print(0, wxString(wxT(" (")));
        p.PrintKeyword(0, KEYWORD_TRUE);
        p.Print(0, CLOSE_PARENTHESIS);
        p.StartOfStatementsBlock();
        Statement(p, 4, wxT("b()"));
        p.EndOfStatementsBlock();
        p.PrintKeyword(0, KEYWORD_DO);
        p.StartOfStatementsBlock();
        Statement(p, 6, wxT("c()"));
        p.EndOfStatementsBlock();
        p.PrintKeyword(7, KEYWORD_WHILE);
        p.Print(7, wxString(wxT(" (d)")));
        p.Print(7, SEMICOLON);
        p.EndOfLine();
    });
    // A brace whose block opened on a line of its own, pulled up to what
    // follows, is written right before it.
    EXPECT_EQ("/*   */ a();\n"
              "/*   */ while (true) {\n"
              "/* 4 */   b();\n"
              "/*   */ }do {\n"
              "/* 6 */   c();\n"
              "/* 7 */ }while (d);",
              text);
}

TEST(SourcePrinterAlignment, ImportsAndThrowsBreaks)
{
    std::string text = Render(9, [](Printer& p) {
        p.StartOfPackage();
        p.PrintKeyword(0, KEYWORD_PACKAGE);
        p.Print(0, wxString(wxT(" a")));
        p.Print(0, SEMICOLON);
        p.EndOfLine();
        p.EndOfPackage();
        p.StartOfImports();
        p.StartOfImportStatement();
        p.PrintKeyword(0, KEYWORD_IMPORT);
        p.Print(0, SPACE);
        p.PrintTypeImport(0, wxT("b/C"), wxT("b.C"));
        p.Print(0, SEMICOLON);
        p.EndOfLine();
        p.EndOfImportStatement();
        p.EndOfImports();
        p.StartOfTypeDeclaration(wxT("a/A.class"));
        p.PrintKeyword(0, KEYWORD_CLASS);
        p.Print(0, SPACE);
        p.PrintTypeDeclaration(0, wxT("a/A"), wxT("A"));
        p.StartOfImplementsClause();
        p.PrintKeyword(0, KEYWORD_IMPLEMENTS);
        p.Print(0, wxString(wxT(" Runnable")));
        p.EndOfImplementsClause();
        p.StartOfStatementsBlock();
        p.StartOfMethodDeclaration();
        Header(p, 0, wxT("void f()"));
        p.StartOfThrowsClause();
        p.PrintKeyword(0, KEYWORD_THROWS);
        p.Print(0, wxString(wxT(" E")));
        p.EndOfThrowsClause();
        p.StartOfStatementsBlock();
        Statement(p, 5, wxT("g()"));
        p.EndOfStatementsBlock();
        p.EndOfMethodDeclaration();
        p.EndOfStatementsBlock();
        p.EndOfTypeDeclaration();
    });
    EXPECT_EQ("/*   */ package a;\n"
              "/*   */ \n"
              "/*   */ import b.C;\n"
              "/*   */ \n"
              "/*   */ class A\n"
              "/*   */   implements Runnable\n"
              "/*   */ {\n"
              "/*   */   void f()\n"
              "/*   */     throws E\n"
              "/*   */   {\n"
              "/* 5 */     g();\n"
              "/*   */   }\n"
              "/*   */ }",
              text);
}

TEST(SourcePrinterAlignment, SwitchLabelsStepBack)
{
    std::string text = Render(9, [](Printer& p) {
        Header(p, 2, wxT("switch (k)"));
        p.StartOfStatementsBlock();
        p.StartOfCaseLabel();
        p.PrintKeyword(0, KEYWORD_CASE);
        p.Print(0, wxString(wxT(" 1:")));
        p.EndOfCaseLabel();
        Statement(p, 4, wxT("a()"));
        p.PrintKeyword(5, KEYWORD_BREAK);
        p.Print(5, SEMICOLON);
        p.EndOfLine();
        p.StartOfCaseLabel();
        p.PrintKeyword(0, KEYWORD_DEFAULT);
        p.Print(0, COLON);
        p.EndOfCaseLabel();
        Statement(p, 7, wxT("b()"));
        p.EndOfStatementsBlock();
    });
    EXPECT_EQ("/*   */ switch (k) {\n"
              "/*   */ case 1:\n"
              "/* 4 */   a();\n"
              "/* 5 */   break;\n"
              "/*   */ default:\n"
              "/* 7 */   b();\n"
              "/*   */ }",
              text);
}

// ---------------------------------------------------------------------------
// Compact blocks

TEST(SourcePrinterCompact, ABlockIsCompactOnlyWhenAllItsInnerBlocksAre)
{
    struct Case {
        const char* name;
        unsigned short innerTextBreaks;
        unsigned short outerTextBreaks;
        bool innerCompact;
        bool outerCompact;
    };
    const Case cases[] = {
        {"all on one line", 1, 1, true, true},
        {"inner block breaks", 2, 1, false, false},
        {"outer text breaks before the inner block", 1, 2, true, false},
    };
    for (const Case& c : cases) {
        SourcePrinterHarness h;
        h->Print(0, wxString(wxT("a")));
        h->StartOfStatementsBlock();
        h->Print(0, wxString(wxT("b")));
        h->StartOfStatementsBlock();
        h->Print(0, wxString(wxT("c")));
        h->EndOfStatementsBlock();
        h->EndOfStatementsBlock();
        SourcePrinter& sp = *h.printer;
        // a { b { c } }
        for (unsigned int i = 0; i < sp.items.count; i++) {
            if (sp.items.items[i]->kind != SourceBufferKind::TextBlock)
                sp.items.items[i]->lineBreaks = 0;
        }
        sp.items.Get(2)->lineBreaks = c.outerTextBreaks;
        sp.items.Get(4)->lineBreaks = c.innerTextBreaks;
        sp.AlignLineNumbers();
        EXPECT_EQ(c.innerCompact, static_cast<SourceBufferCurlyBracket*>(sp.items.Get(5))->compact != 0) << c.name;
        EXPECT_EQ(c.outerCompact, static_cast<SourceBufferCurlyBracket*>(sp.items.Get(6))->compact != 0) << c.name;
    }
}

TEST(SourcePrinterCompact, ACompactBlockClosesOnItsLine)
{
    // Everything of the block on one line while its "}" stands for two
    // breaks: "}" follows on the same line and the break comes after it.
    std::string text = Render(9, [](Printer& p) {
        Header(p, 2, wxT("int[] a = new int[]"));
        p.StartOfStatementsBlock();
        p.Print(2, wxString(wxT("1, 2")));
        p.EndOfStatementsBlock();
        Statement(p, 4, wxT("y()"));
    });
    EXPECT_EQ("/*   */ int[] a = new int[] { 1, 2 }\n"
              "/*   */ \n"
              "/* 4 */ y();",
              text);
}

// ---------------------------------------------------------------------------
// The closing-brace writer

TEST(SourcePrinterWriting, ClosingBraceRows)
{
    struct Case {
        const char* name;
        unsigned short openBreaks;
        unsigned short closeBreaks;
        unsigned char followedByKeyword;
        unsigned char continuesLine;
        unsigned char compact;
        unsigned short extra;
        const char* expected;
    };
    // a { b } c, with c at line 7.
    const Case cases[] = {
        {"no break", 0, 0, 0, 0, 0, 0, "/*   */ a { b } c"},
        {"continues line", 2, 1, 1, 1, 0, 0, "/*   */ a\n/*   */ {\n/*   */   b\n/* 7 */ }c"},
        {"followed by keyword", 2, 1, 1, 0, 0, 0, "/*   */ a\n/*   */ {\n/*   */   b\n/* 7 */ } c"},
        {"opened on its own line", 2, 1, 0, 0, 0, 0, "/*   */ a\n/*   */ {\n/*   */   b\n/* 7 */ }c"},
        {"opened on the header line", 0, 1, 0, 0, 0, 0, "/*   */ a { b }\n/* 7 */ c"},
        {"compact", 0, 2, 0, 0, 1, 0, "/*   */ a { b }\n/*   */ \n/* 7 */ c"},
        {"own line", 1, 2, 0, 0, 0, 0, "/*   */ a {\n/*   */   b\n/*   */ }\n/* 7 */ c"},
        {"own line and blank", 1, 2, 0, 0, 0, 1, "/*   */ a {\n/*   */   b\n/*   */ }\n/*   */ \n/* 7 */ c"},
        {"blank dropped before keyword", 1, 2, 1, 0, 0, 1, "/*   */ a {\n/*   */   b\n/*   */ }\n/* 7 */ c"},
    };
    for (const Case& c : cases) {
        SourcePrinterHarness h;
        h->Start(9, 52, 0);
        h->Print(0, wxString(wxT("a")));
        h->StartOfStatementsBlock();
        h->Print(0, wxString(wxT("b")));
        h->EndOfStatementsBlock();
        h->Print(7, wxString(wxT("c")));
        SourcePrinter& sp = *h.printer;
        auto* open = static_cast<SourceBufferCurlyBracket*>(sp.items.Get(1));
        auto* close = static_cast<SourceBufferCurlyBracket*>(sp.items.Get(3));
        open->lineBreaks = c.openBreaks;
        close->lineBreaks = c.closeBreaks;
        close->followedByKeyword = c.followedByKeyword;
        close->continuesLine = c.continuesLine;
        close->compact = c.compact;
        close->extraLineBreaks = c.extra;
        sp.WriteItems();
        EXPECT_EQ(std::string(c.expected), h.Bytes()) << c.name;
        sp.ClearItems();
    }
}

TEST(SourcePrinterWriting, AnUnpairedClosingBraceIsWrittenSafely)
{
    std::string text = Render(9, [](Printer& p) {
        Statement(p, 2, wxT("a()"));
        p.EndOfStatementsBlock();
        p.EndOfSingleStatementBlock();
        Statement(p, 3, wxT("b()"));
        p.StartOfStatementsBlock();
        p.EndOfSingleStatementBlock();
        Statement(p, 6, wxT("c()"));
        p.StartOfSingleStatementBlock();
        p.EndOfStatementsBlock();
    });
    EXPECT_EQ("/*   */ a(); }\n"
              "/* 3 */ b();\n"
              "/*   */ {\n"
              "/*   */ \n"
              "/* 6 */ c();\n"
              "/*   */ }",
              text);
}

TEST(SourcePrinterWriting, TheLastItemHasNoFollowingText)
{
    // A closing brace at the very end reads no item after it. (A "{" on its
    // own line begins with a line break, even as the first item.)
    EXPECT_EQ("/*   */ \n/*   */ {\n/*   */ }", Render(9, [](Printer& p) {
                  p.StartOfStatementsBlock();
                  p.EndOfStatementsBlock();
              }));
    EXPECT_EQ("/*   */ x", Render(9, [](Printer& p) {
                  p.Print(0, wxString(wxT("x")));
                  p.StartOfSingleStatementBlock();
                  p.EndOfSingleStatementBlock();
              }));
}

TEST(SourcePrinterWriting, AnUnnumberedLineTakesTheNumberOfTextLaterOnIt)
{
    // "}" and "else" at line 0 are followed on their line by the numbered
    // text of the else body when the alignment puts them together.
    SourcePrinterHarness h;
    h->Start(9, 52, 0);
    h->Print(0, wxString(wxT("a")));
    h->StartOfThrowsClause();
    h->Print(4, wxString(wxT("b")));
    h->StartOfStatementsBlock();
    h->Print(0, wxString(wxT("c")));
    SourcePrinter& sp = *h.printer;
    sp.items.Get(1)->lineBreaks = 0;
    EXPECT_EQ(4, sp.FindNextLineNumber(1, sp.items.count));
    // A break with line breaks ends the search; so does a brace that has them.
    EXPECT_EQ(0, sp.FindNextLineNumber(3, sp.items.count));
    sp.items.Get(1)->lineBreaks = 1;
    EXPECT_EQ(0, sp.FindNextLineNumber(1, sp.items.count));
    // Text right at the start is on the same line already: no number from it.
    EXPECT_EQ(0, sp.FindNextLineNumber(0, sp.items.count));
    EXPECT_EQ(0, sp.FindNextLineNumber(2, 2));
}

TEST(SourcePrinterAlignment, CountsTheBreaksBetweenTwoItems)
{
    SourcePrinterHarness h;
    h->Print(1, wxString(wxT("a")));
    h->EndOfLine();
    h->StartOfMethodDeclaration();                 // blank line (2)
    h->Print(0, wxString(wxT("h")));               // text (1)
    h->PrintKeyword(0, KEYWORD_TRY);               // try after text
    h->StartOfStatementsBlock();                   // open (2)
    h->PrintKeyword(0, KEYWORD_DO);                // do after a brace
    h->StartOfThrowsClause();                      // break (1)
    h->StartOfCaseLabel();                         // nothing
    h->Print(9, wxString(wxT("b")));
    SourcePrinter& sp = *h.printer;
    // blank 2 + text 0 + try after text 1 + open 2 + do 0 + throws 1.
    EXPECT_EQ(6, sp.CountLineBreaks(0, sp.items.count - 1));
    EXPECT_EQ(2, sp.CountLineBreaks(0, 2));
    // From a non-text item: the text's own line counts once, at the end.
    EXPECT_EQ(1, sp.CountLineBreaks(1, 3));
    sp.items.Get(0)->extraLineBreaks = 3;
    EXPECT_EQ(9, sp.CountLineBreaks(0, sp.items.count - 1));
}

// ---------------------------------------------------------------------------
// Cycles, line ends, encoding, cost

TEST(SourcePrinterOutput, TwoCyclesOnOnePrinter)
{
    SourcePrinterHarness h;
    h->Start(9, 52, 0);
    h->StartOfTypeDeclaration(wxT("A.class"));
    h->PrintKeyword(0, KEYWORD_CLASS);
    h->StartOfStatementsBlock();
    Statement(*h, 3, wxT("x()"));
    h->End();
    std::string first = h.Bytes();
    EXPECT_EQ("/*   */ class\n/*   */ {\n/* 3 */   x();", first);
    EXPECT_EQ(0u, h.printer->items.count);
    EXPECT_EQ(nullptr, h.printer->current);
    EXPECT_TRUE(h.printer->brackets.IsEmpty());
    EXPECT_EQ(wxString(), h.printer->indentation);
    EXPECT_EQ(1u, h.printer->lastElement);
    EXPECT_EQ(wxString(wxT("/* %1d */ ")), h.printer->numberedLinePrefix);

    // Start afresh, this time with no line numbers; no blank line before the
    // type since the printer starts over.
    h->Start(0, 52, 0);
    h->StartOfTypeDeclaration(wxT("B.class"));
    h->PrintKeyword(0, KEYWORD_INTERFACE);
    h->End();
    EXPECT_EQ(first + "interface", h.Bytes());
}

TEST(SourcePrinterOutput, NothingIsWrittenBeforeEnd)
{
    SourcePrinterHarness h;
    h->Start(9, 52, 0);
    Statement(*h, 3, wxT("x()"));
    EXPECT_EQ(0u, h.out.GetLength());
    h->End();
    EXPECT_EQ("/*   */ x();", h.Bytes());
}

Script MixedScript()
{
    return [](Printer& p) {
        p.StartOfJavadoc();
        p.Print(0, wxString(wxT("/** @deprecated */")));
        p.EndOfJavadoc();
        Header(p, 2, wxT("if (c)"));
        p.StartOfStatementsBlock();
        wxString text;
        text << wxT("s = \"") << wxChar(0xE9) << wxChar(0x1F600) << wxT("\"");
        Statement(p, 3, text.wx_str());
        p.EndOfStatementsBlock();
        Statement(p, 6, wxT("y()"));
    };
}

// Plain ASCII text, written as its own bytes, and text with other
// characters, written through the text stream, end their lines alike.
Script AsciiScript()
{
    return [](Printer& p) {
        Header(p, 2, wxT("if (c)\t"));
        p.StartOfStatementsBlock();
        Statement(p, 3, wxT("s = \"~ !\""));
        p.EndOfStatementsBlock();
        Statement(p, 6, wxT("y()"));
    };
}

TEST(SourcePrinterOutput, LineEndModesDifferOnlyInLineEnds)
{
    for (const Script& script : {MixedScript(), AsciiScript()}) {
        SourcePrinterHarness unix(true, false, wxEOL_UNIX);
        SourcePrinterHarness dos(true, false, wxEOL_DOS);
        for (SourcePrinterHarness* h : {&unix, &dos}) {
            (*h)->Start(9, 52, 0);
            script(**h);
            (*h)->End();
        }
        std::string lf = unix.Bytes();
        std::string crlf = dos.Bytes();
        ASSERT_NE(std::string::npos, lf.find('\n'));
        EXPECT_EQ(std::string::npos, lf.find('\r'));
        std::string converted;
        for (char c : lf) {
            if (c == '\n')
                converted += "\r\n";
            else
                converted += c;
        }
        EXPECT_EQ(converted, crlf);
    }
    EXPECT_EQ("/*   */ if (c)\t {\n/* 3 */   s = \"~ !\";\n/*   */ }\n/*   */ \n/* 6 */ y();",
              Render(9, AsciiScript()));
}

TEST(SourcePrinterOutput, TextIsUtf8WithoutByteOrderMark)
{
    std::string bytes = Render(9, MixedScript());
    EXPECT_EQ("/*   */ /** @deprecated */\n"
              "/* 2 */ if (c) {\n"
              "/* 3 */   s = \"\xC3\xA9\xF0\x9F\x98\x80\";\n"
              "/*   */ }\n"
              "/*   */ \n"
              "/* 6 */ y();",
              bytes);
}

TEST(SourcePrinterOutput, EscapedTextGoesOutAsAscii)
{
    SourcePrinterHarness h(false, true);
    h->Start(0, 52, 0);
    wxString text;
    text << wxT("\"") << wxChar(0xE9) << wxChar('\t') << wxChar(0x1F600) << wxT("\"");
    h->PrintStringConstant(0, text, wxT("A"));
    h->End();
    EXPECT_EQ("\"\\u00E9\\011\\uD83D\\uDE00\"", h.Bytes());
}

TEST(SourcePrinterOutput, WildLineNumbersAreLaidOutQuickly)
{
    // A thousand statements alternating between lines 1 and 65000, each
    // after a blank line and inside a block, so that every gap asks the
    // blank lines for tens of thousands of breaks.
    SourcePrinterHarness h;
    h->Start(65000, 52, 0);
    h->StartOfStatementsBlock();
    for (int i = 0; i < 1000; i++) {
        h->StartOfMethodDeclaration();
        Header(*h, 0, wxT("void m()"));
        h->StartOfStatementsBlock();
        for (int k = 0; k < 5; k++) {
            h->StartOfSingleStatementBlock();
            h->Print(0, wxString(wxT("z")));
            h->EndOfSingleStatementBlock();
        }
        Statement(*h, i % 2 == 0 ? 1 : 65000, wxT("x()"));
        h->EndOfStatementsBlock();
        h->EndOfMethodDeclaration();
    }
    h->EndOfStatementsBlock();
    // Processor time, not wall time: the suite runs its tests in parallel.
    // The sweep this guards against took seconds; the closed form takes
    // milliseconds even under the sanitizers.
    std::clock_t begin = std::clock();
    h->End();
    double seconds = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 1.0);
    std::string text = h.Bytes();
    EXPECT_NE(std::string::npos, text.find("/* 65000 */"));
    EXPECT_NE(std::string::npos, text.find("/*     1 */"));
}

} // namespace

namespace {

// A small class file can name one long text many thousands of times; the
// printer refuses such output, buffer printers included, instead of taking
// the memory.
TEST(SourcePrinterOutput, OutputFarBeyondAnyClassIsRefused)
{
    const wxString chunk(60000, wxChar('a'));
    for (bool throughBuffer : {false, true}) {
        SourcePrinterHarness h(false);
        BufferPrinter* buffer = throughBuffer ? h->NewBufferPrinter() : nullptr;
        BasePrinter* target = throughBuffer ? static_cast<BasePrinter*>(buffer) : static_cast<BasePrinter*>(&*h);
        int printed = 0;
        Outcome outcome = CaptureOutcome([&] {
            for (; printed < 1000; printed++)
                target->Print(1, chunk);
        });
        delete buffer;
        EXPECT_EQ("Output too large", outcome.Thrown()) << throughBuffer;
        EXPECT_LT(printed, 300) << throughBuffer;
        EXPECT_GT(printed, 200) << throughBuffer;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Line comments: a "//" comment runs to the end of its line, so the layout
// never joins anything to a comment line, and a block of line comments (the
// "// ERROR //" marker, a bytecode listing) begins a line of its own, even
// where the alignment pulls braces together.

// A failed method between two numbered ones whose lines are close: the gap
// asks for far fewer lines than the listing has, so the alignment lowers
// every brace it may.
void FailedMethodBetweenNumberedOnes(Printer& p)
{
    p.StartOfTypeDeclaration(wxT("A.class"));
    Header(p, 0, wxT("class A"));
    p.StartOfStatementsBlock();
    p.StartOfMethodDeclaration();
    Header(p, 0, wxT("int a()"));
    p.StartOfStatementsBlock();
    Statement(p, 3, wxT("return 1"));
    p.EndOfStatementsBlock();
    p.EndOfMethodDeclaration();
    p.StartOfMethodDeclaration();
    p.StartOfComment();
    Header(p, 0, wxT("// ERROR //"));
    p.EndOfComment();
    Header(p, 0, wxT("void f()"));
    p.StartOfStatementsBlock();
    p.StartOfComment();
    Header(p, 0, wxT("// Byte code:"));
    p.NewCommentLine();
    Header(p, 0, wxT("//   0: return"));
    p.EndOfComment();
    p.EndOfStatementsBlock();
    p.EndOfMethodDeclaration();
    p.StartOfMethodDeclaration();
    Header(p, 0, wxT("int b()"));
    p.StartOfStatementsBlock();
    Statement(p, 4, wxT("return 2"));
    p.EndOfStatementsBlock();
    p.EndOfMethodDeclaration();
    p.EndOfStatementsBlock();
}

// An anonymous class in a statement, its one method failed, and the next
// statement on the following source line: the class's "{" would be pulled
// onto the statement's line, and the marker after it.
void FailedMethodOfAnAnonymousClass(Printer& p)
{
    Header(p, 2, wxT("Runnable r = new Runnable()"));
    p.StartOfStatementsBlock();
    p.StartOfMethodDeclaration();
    p.StartOfComment();
    Header(p, 0, wxT("// ERROR //"));
    p.EndOfComment();
    Header(p, 0, wxT("public void run()"));
    p.StartOfStatementsBlock();
    p.StartOfComment();
    Header(p, 0, wxT("// Byte code:"));
    p.NewCommentLine();
    Header(p, 0, wxT("//   0: return"));
    p.EndOfComment();
    p.EndOfStatementsBlock();
    p.EndOfMethodDeclaration();
    p.EndOfStatementsBlock();
    p.Print(2, SEMICOLON);
    p.EndOfLine();
    Statement(p, 3, wxT("r.run()"));
}

// Each text in both line-end modes: CR LF differs only in its line ends.
TEST(SourcePrinterLineComments, NothingFollowsACommentLineAndCommentsBeginLines)
{
    struct Case {
        const char* name;
        Script script;
        bool lineNumbers;
        const char* expected;
    };
    const Case cases[] = {
        // The "}" after the listing keeps its own line; the marker and the
        // listing begin theirs. The numbered methods are still pulled up.
        {"failed method, numbered", FailedMethodBetweenNumberedOnes, true,
         "/*   */ class A\n"
         "/*   */ {\n"
         "/*   */   int a()\n"
         "/*   */   {\n"
         "/* 3 */     return 1; } \n"
         "/*   */   // ERROR //\n"
         "/*   */   void f()\n"
         "/*   */   {\n"
         "/*   */     // Byte code:\n"
         "/*   */     //   0: return\n"
         "/*   */   }\n"
         "/*   */ \n"
         "/* 4 */   int b() { return 2;\n"
         "/*   */   }\n"
         "/*   */ }"},
        {"failed method, no numbers", FailedMethodBetweenNumberedOnes, false,
         "class A\n"
         "{\n"
         "  int a()\n"
         "  {\n"
         "    return 1; } \n"
         "  // ERROR //\n"
         "  void f()\n"
         "  {\n"
         "    // Byte code:\n"
         "    //   0: return\n"
         "  }\n"
         "\n"
         "  int b() { return 2;\n"
         "  }\n"
         "}"},
        // The class's "{" stays off the statement's line, so the marker
        // begins one; the class's "}" and ";" may still join the method's.
        {"anonymous class, numbered", FailedMethodOfAnAnonymousClass, true,
         "/*   */ Runnable r = new Runnable()\n"
         "/*   */ {\n"
         "/*   */   // ERROR //\n"
         "/*   */   public void run()\n"
         "/*   */   {\n"
         "/*   */     // Byte code:\n"
         "/*   */     //   0: return\n"
         "/*   */   } } ;\n"
         "/* 3 */ r.run();"},
        {"anonymous class, no numbers", FailedMethodOfAnAnonymousClass, false,
         "Runnable r = new Runnable()\n"
         "{\n"
         "  // ERROR //\n"
         "  public void run()\n"
         "  {\n"
         "    // Byte code:\n"
         "    //   0: return\n"
         "  } } ;\n"
         "r.run();"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(c.expected), Render(9, c.script, c.lineNumbers));
        SourcePrinterHarness dos(c.lineNumbers, false, wxEOL_DOS);
        dos->Start(9, 52, 0);
        c.script(*dos);
        dos->End();
        std::string crlf;
        for (const char* k = c.expected; *k != '\0'; k++)
            crlf += *k == '\n' ? std::string("\r\n") : std::string(1, *k);
        EXPECT_EQ(crlf, dos.Bytes());
    }
}

// A comment block asked for right after code on the same line still begins
// a line, also where no blank line comes between them (after a method
// header, say); text after the comment goes below it.
TEST(SourcePrinterLineComments, ACommentAfterTextOnItsLineBeginsANewOne)
{
    SourcePrinterHarness h;
    h->Start(9, 52, 0);
    h->Print(2, wxString(wxT("int x = 1;")));
    h.printer->lastElement = SourceBasePrinter::LAST_METHOD_START;
    h->StartOfComment();
    Header(*h, 0, wxT("// c"));
    h->EndOfComment();
    Statement(*h, 3, wxT("y()"));
    h->End();
    EXPECT_EQ("/*   */ int x = 1;\n"
              "/*   */ // c\n"
              "/* 3 */ y();",
              h.Bytes());
}
