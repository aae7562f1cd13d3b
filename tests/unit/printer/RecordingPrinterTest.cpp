// The call-recording printer that the writer tests use.
#include <memory>

#include <gtest/gtest.h>

#include "core/util/StringConstants.h"
#include "support/printer/RecordingPrinter.h"
#include "support/printer/SourcePrinterHarness.h"

using namespace StringConstants;

namespace {

// Every call becomes one Dump line, in call order, including Start, End and the declaration and
// line markers. The position follows "@" and the printed text is in quotes.
TEST(RecordingPrinter, RecordsEachCallWithLineTextAndIdentity)
{
    RecordingPrinter p;
    const wxString plainWhile(wxT("while"));
    const wxString plainSemicolon(wxT(";"));
    p.Start(12, 52, 0);
    // KEYWORD_WHILE and plainWhile hold the same text. Only the shared constant object gets the
    // "=KEYWORD_WHILE" suffix, so the recorder tells them apart by address, not by content.
    p.PrintKeyword(0, KEYWORD_WHILE);
    p.PrintKeyword(3, plainWhile);
    p.Print(3, SEMICOLON);
    p.Print(3, plainSemicolon);
    // With a length of 2 only "ab" is recorded, and only "ab" reaches Text.
    p.Print(4, wxT("abc"), 2);
    // A null text is not dropped: it is recorded as an empty string flagged "[null]".
    p.Print(4, static_cast<const wxChar*>(nullptr));
    // The field name is the recorded text; the owner, descriptor and other type go in brackets.
    p.PrintFieldReference(5, wxT("a/B"), wxT("count"), wxT("I"), wxT("a/C"));
    p.PrintNumericConstant(6, wxChar('0'));
    p.StartOfTypeDeclaration(wxT("a/B.class"));
    p.EndOfLine();
    p.End();
    EXPECT_EQ(wxString(wxT("Start [12 52 0]\n"
                           "PrintKeyword @0 \"while\" =KEYWORD_WHILE\n"
                           "PrintKeyword @3 \"while\"\n"
                           "Print @3 \";\" =SEMICOLON\n"
                           "Print @3 \";\"\n"
                           "Print @4 \"ab\"\n"
                           "Print @4 \"\" [null]\n"
                           "PrintFieldReference @5 \"count\" [a/B I a/C]\n"
                           "PrintNumericConstant @6 \"0\"\n"
                           "StartOfTypeDeclaration \"a/B.class\"\n"
                           "EndOfLine\n"
                           "End\n")),
              p.Dump());
    const std::vector<PrinterCall>& calls = p.Calls();
    // Index 1 is the first PrintKeyword, because Start took index 0.
    EXPECT_EQ(&KEYWORD_WHILE, calls[1].constant);
    EXPECT_EQ(nullptr, calls[2].constant);
    EXPECT_EQ(wxString(wxT("SEMICOLON")), calls[3].ConstantName());
    // Text joins only the printed strings: "while" twice, ";" twice, "ab", "", "count" and "0".
    // Start, the markers, EndOfLine and End add nothing, not even a line break.
    EXPECT_EQ(wxString(wxT("whilewhile;;abcount0")), p.Text());
}

TEST(RecordingPrinter, RecognisesEveryIdentityConstant)
{
    const wxString* constants[] = {&KEYWORD_DO,      &KEYWORD_TRY,      &KEYWORD_WHILE, &KEYWORD_ELSE,
                                   &KEYWORD_CATCH,   &KEYWORD_FINALLY,  &SEMICOLON,     &CLOSE_PARENTHESIS};
    const wxChar* names[] = {wxT("KEYWORD_DO"),      wxT("KEYWORD_TRY"),     wxT("KEYWORD_WHILE"),
                             wxT("KEYWORD_ELSE"),    wxT("KEYWORD_CATCH"),   wxT("KEYWORD_FINALLY"),
                             wxT("SEMICOLON"),       wxT("CLOSE_PARENTHESIS")};
    RecordingPrinter p;
    for (const wxString* c : constants)
        p.Print(0, *c);
    // KEYWORD_IF is not one of the eight recognised constants, so its call at index 8 has no
    // constant.
    p.Print(0, KEYWORD_IF);
    for (size_t i = 0; i < 8; i++)
        EXPECT_EQ(wxString(names[i]), p.Calls()[i].ConstantName());
    EXPECT_EQ(nullptr, p.Calls()[8].constant);
}

TEST(RecordingPrinter, BufferCallsMoveInOnMerge)
{
    RecordingPrinter p;
    p.Print(1, wxString(wxT("x = ")));
    std::unique_ptr<BufferPrinter> buffer(p.NewBufferPrinter());
    EXPECT_TRUE(buffer->IsEmpty());
    buffer->Print(1, wxString(wxT("wrong")));
    // Clear drops the "wrong" call, so it shows up in neither Dump nor Text.
    buffer->Clear();
    EXPECT_TRUE(buffer->IsEmpty());
    buffer->Print(1, wxString(wxT("f()")));
    buffer->Print(1, SEMICOLON);
    EXPECT_FALSE(buffer->IsEmpty());
    // Merging moves the buffer's calls into the receiver, right after a "Print(BufferPrinter)"
    // entry, and leaves the buffer empty.
    p.Print(buffer.get());
    EXPECT_TRUE(buffer->IsEmpty());
    buffer.reset();
    // A null merge is still recorded as a "Print(BufferPrinter)" entry, with nothing after it.
    p.Print(static_cast<BufferPrinter*>(nullptr));
    EXPECT_EQ(wxString(wxT("Print @1 \"x = \"\n"
                           "NewBufferPrinter\n"
                           "Print(BufferPrinter)\n"
                           "Print @1 \"f()\"\n"
                           "Print @1 \";\" =SEMICOLON\n"
                           "Print(BufferPrinter)\n")),
              p.Dump());
    // Dump(false) leaves out the NewBufferPrinter and merge entries but keeps the calls that were
    // moved in.
    EXPECT_EQ(wxString(wxT("Print @1 \"x = \"\n"
                           "Print @1 \"f()\"\n"
                           "Print @1 \";\" =SEMICOLON\n")),
              p.Dump(false));
    EXPECT_EQ(wxString(wxT("x = f();")), p.Text());
}

} // namespace
