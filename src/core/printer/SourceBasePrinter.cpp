/*
 * Builds the layout-item list behind both source printers. Each printing call either appends text
 * to the current text block, creating one when the last item is anything else, or adds a
 * structural item such as a blank line, brace, keyword marker, clause break or indent change, so
 * any non-text item makes the following text start a new block. `lastElement` records what came
 * last, and the Start/End hooks test it against the masks below to decide blank lines and breaks.
 * `brackets` pairs each closing brace with its opening one while `indentation` grows and shrinks
 * with them. Buffer printers collect items the same way and are spliced in whole by
 * Print(BufferPrinter*).
 */
#include "core/printer/SourceBasePrinter.h"

#include "core/printer/SourceBufferPrinter.h"
#include "core/util/Exception.h"
#include "core/util/StringConstants.h"

namespace {

// Masks of lastElement values after which no blank line is put in.
const unsigned int NO_BLANK_BEFORE_COMMENT = 0x2a67;
// Each mask is tested by BlankLineUnless: a blank line goes in only when lastElement shares no bit
// with the mask.
const unsigned int NO_BLANK_BEFORE_TYPE = 0x2827;
const unsigned int NO_BLANK_BEFORE_FIELD = 0x2927;
const unsigned int NO_BLANK_BEFORE_METHOD = 0x2826;
// Tested by EndOfMethodDeclaration to skip the final line break, not to decide a blank line.
const unsigned int NO_BREAK_AFTER_METHOD = 0x5000;

// True for a block's closing brace or the end of a single-statement block; null, the state before
// any item exists, gives false.
bool IsClosingItem(const SourceBufferBase* item)
{
    return item != nullptr
           && (item->kind == SourceBufferKind::CloseBrace || item->kind == SourceBufferKind::SingleStatementEnd);
}

} // namespace

// Line numbers off, empty prefixes and indentation, and characters counted in this printer's own
// counter.
SourceBasePrinter::SourceBasePrinter(const Preferences* prefs)
    : prefs(prefs), lineNumbersActive(false), lastElement(LAST_NOTHING), items(10), current(nullptr),
      lineCommentDue(false), ownPrintedCharacters(0), printedCharacters(&ownPrintedCharacters)
{
}

// The form used for buffer printers, which start with the prefixes and indentation of the printer
// that made them.
SourceBasePrinter::SourceBasePrinter(const Preferences* prefs, bool lineNumbersActive,
                                     const wxString& numberedLinePrefix, const wxString& blankLinePrefix,
                                     const wxString& indentation)
    : prefs(prefs), lineNumbersActive(lineNumbersActive), numberedLinePrefix(numberedLinePrefix),
      blankLinePrefix(blankLinePrefix), indentation(indentation), lastElement(LAST_NOTHING), items(10),
      current(nullptr), lineCommentDue(false), ownPrintedCharacters(0), printedCharacters(&ownPrintedCharacters)
{
}

SourceBasePrinter::~SourceBasePrinter()
{
}

void SourceBasePrinter::ClearItems()
{
    brackets.Clear();
    // Reset before the list is cleared, so `current` never points at a deleted item; lastElement,
    // indentation and the character count are left as they are.
    current = nullptr;
    lineCommentDue = false;
    items.Clear();
}

void SourceBasePrinter::AddItem(SourceBufferBase* item)
{
    // The list owns each item: if adding fails the item is deleted here before the error goes on,
    // so callers can pass a fresh `new` unguarded, and `current` only moves on success.
    try {
        items.Add(item);
    } catch (...) {
        delete item;
        throw;
    }
    current = item;
}

SourceBufferBlock* SourceBasePrinter::GetTextBlock(unsigned short line)
{
    // Consecutive text calls thus collect in one block until some other item is added.
    if (current != nullptr && current->kind == SourceBufferKind::TextBlock)
        return static_cast<SourceBufferBlock*>(current);
    // The new block takes a copy of the indentation in force at this moment, along with this
    // printer's prefixes.
    SourceBufferBlock* block = new SourceBufferBlock(line, prefs, numberedLinePrefix, blankLinePrefix, indentation);
    AddItem(block);
    return block;
}

void SourceBasePrinter::AppendText(unsigned short line, const wxString& text)
{
    *printedCharacters += text.length();
    if (*printedCharacters > MAX_PRINTED_CHARACTERS)
        throw new Exception(wxT("Output too large"));
    SourceBufferBlock* block = GetTextBlock(line);
    // Only the first text of a fresh block marks it; the flag is cleared either way, so it applies
    // to a single text call.
    if (lineCommentDue && block->text.length == 0)
        block->startsWithLineComment = 1;
    lineCommentDue = false;
    block->AppendText(line, text);
    lastElement = LAST_TEXT;
}

// A requested line break: counted now, written before the next text of the
// block.
void SourceBasePrinter::LineBreak()
{
    // Goes through GetTextBlock, so a break requested after a brace or marker item opens a new
    // block holding just the break.
    SourceBufferBlock* block = GetTextBlock(0);
    block->lineBreaks++;
    block->lineBreakPending = 1;
}

void SourceBasePrinter::BlankLineUnless(unsigned int mask)
{
    // Example: StartOfImports passes LAST_NOTHING (1); just after construction lastElement is 1, 1
    // & 1 is nonzero and no blank line goes in, while after EndOfPackage (8), 8 & 1 is 0 and one
    // is added. lastElement is not changed.
    if ((lastElement & mask) == 0)
        AddItem(new SourceBufferVariableSize(SourceBufferKind::BlankLine, 2));
}

void SourceBasePrinter::Unindent()
{
    // Undoes the two spaces added per level. Example: four spaces become two; one space or an
    // empty string is left as it is.
    size_t n = indentation.length();
    if (n >= 2)
        indentation.Truncate(n - 2);
}

void SourceBasePrinter::Print(unsigned short line, const wxChar* text)
{
    // A null pointer prints nothing and counts nothing.
    if (text == nullptr)
        return;
    Print(line, wxString(text));
}

void SourceBasePrinter::Print(unsigned short line, const wxChar* text, unsigned int length)
{
    if (text == nullptr)
        return;
    // Copies exactly `length` characters of `text`.
    Print(line, wxString(text, length));
}

void SourceBasePrinter::Print(unsigned short line, const wxString& text)
{
    // A closing brace followed by ";" or ")" stays on the line of what follows.
    if (lastElement == LAST_BLOCK_END && current != nullptr && current->kind == SourceBufferKind::CloseBrace
        && (&text == &StringConstants::SEMICOLON || &text == &StringConstants::CLOSE_PARENTHESIS)) {
        // The test compares addresses, so only the shared StringConstants objects match; an equal
        // string built elsewhere prints as plain text. The brace gets one line break and the
        // followedByKeyword and continuesLine flags.
        SourceBufferVariableSize* brace = static_cast<SourceBufferVariableSize*>(current);
        brace->lineBreaks = 1;
        brace->followedByKeyword = 1;
        brace->continuesLine = 1;
    }
    AppendText(line, text);
}

SourceBasePrinter* SourceBasePrinter::SourcePartOf(BufferPrinter* buffer)
{
    // Gives null for any printer that is not a SourceBufferPrinter.
    SourceBufferPrinter* source = dynamic_cast<SourceBufferPrinter*>(buffer);
    return source;
}

void SourceBasePrinter::Print(BufferPrinter* buffer)
{
    if (buffer == nullptr)
        return;
    SourceBasePrinter* other = SourcePartOf(buffer);
    // Null, a foreign printer or this printer itself is ignored; the last would move the list into
    // itself.
    if (other == nullptr || other == this)
        return;
    PtrList<SourceBufferBase>& moved = other->items;
    // Both sides hold text at the seam: the buffer's first block is merged into the current block
    // instead of standing as a block of its own.
    if (moved.count > 0 && current != nullptr && current->kind == SourceBufferKind::TextBlock
        && moved.items[0]->kind == SourceBufferKind::TextBlock) {
        // Taken out of the list first so the buffer no longer owns it; if AppendBlock throws it is
        // deleted here and nothing leaks.
        SourceBufferBlock* first = static_cast<SourceBufferBlock*>(moved.Remove(0));
        // Keeps `other->current` off the removed block: the buffer's new last item, or null.
        other->current = moved.count > 0 ? moved.items[moved.count - 1] : nullptr;
        try {
            static_cast<SourceBufferBlock*>(current)->AppendBlock(*first);
        } catch (...) {
            delete first;
            throw;
        }
        delete first;
    }
    if (moved.count > 0) {
        // Moved blocks are switched to this printer's prefixes before they join the list.
        for (unsigned int i = 0; i < moved.count; i++) {
            if (moved.items[i]->kind == SourceBufferKind::TextBlock)
                static_cast<SourceBufferBlock*>(moved.items[i])->SetPrefixes(numberedLinePrefix, blankLinePrefix);
        }
        // MoveAllTo grows the receiver to exactly the sum of both counts.
        moved.MoveAllTo(items);
        // Example: current block "x = ", buffer [TextBlock "y", CloseBrace]: "y" joins "x = ",
        // CloseBrace is moved and becomes `current`.
        current = items.items[items.count - 1];
    }
    // The buffer is left empty: its items belong to this printer now.
    other->current = nullptr;
    other->brackets.Clear();
    // Copied even when the buffer had no items, so the next blank-line and break tests see what
    // the buffer printed last.
    lastElement = other->lastElement;
}

void SourceBasePrinter::PrintKeyword(unsigned short line, const wxString& keyword)
{
    SourceBufferKind marker;
    if (&keyword == &StringConstants::KEYWORD_DO)
        marker = SourceBufferKind::DoKeyword;
    else if (&keyword == &StringConstants::KEYWORD_TRY)
        marker = SourceBufferKind::TryKeyword;
    else if (&keyword == &StringConstants::KEYWORD_WHILE && line == 0)
        marker = SourceBufferKind::WhileKeyword;
    else {
        // else, catch and finally right after a closing item flag it, so the keyword follows that
        // item; after anything else they are only printed.
        if ((&keyword == &StringConstants::KEYWORD_ELSE || &keyword == &StringConstants::KEYWORD_CATCH
             || &keyword == &StringConstants::KEYWORD_FINALLY)
            && IsClosingItem(current))
            static_cast<SourceBufferVariableSize*>(current)->followedByKeyword = 1;
        AppendText(line, keyword);
        return;
    }
    AddItem(new SourceBufferVariableSize(marker, 1));
    // Set here because the marker path skips AppendText, which sets it on the text path; a
    // marker's keyword is not counted against the limit.
    lastElement = LAST_TEXT;
}

void SourceBasePrinter::PrintArrayLength(unsigned short line, const wxString& text)
{
    AppendText(line, text);
}

void SourceBasePrinter::PrintFieldReference(unsigned short line, const wxString& internalName, const wxString& name,
                                            const wxString& descriptor, const wxString& /*scope*/)
{
    // Every field form ends in the virtual PrintFieldDeclaration, which prints the name alone;
    // descriptor and scope play no part in the layout.
    PrintFieldDeclaration(line, internalName, name, descriptor);
}

void SourceBasePrinter::PrintFieldDeclaration(unsigned short line, const wxString& /*internalName*/,
                                              const wxString& name, const wxString& /*descriptor*/)
{
    AppendText(line, name);
}

void SourceBasePrinter::PrintStaticFieldReference(unsigned short line, const wxString& internalName,
                                                  const wxString& name, const wxString& descriptor,
                                                  const wxString& /*scope*/)
{
    PrintFieldDeclaration(line, internalName, name, descriptor);
}

void SourceBasePrinter::PrintStaticFieldDeclaration(unsigned short line, const wxString& internalName,
                                                    const wxString& name, const wxString& descriptor)
{
    PrintFieldDeclaration(line, internalName, name, descriptor);
}

void SourceBasePrinter::PrintConstructorReference(unsigned short line, const wxString& internalName,
                                                  const wxString& name, const wxString& descriptor,
                                                  const wxString& /*scope*/)
{
    // Constructor and method forms all end in the virtual PrintMethodDeclaration, which prints the
    // name alone.
    PrintMethodDeclaration(line, internalName, name, descriptor);
}

void SourceBasePrinter::PrintConstructorDeclaration(unsigned short line, const wxString& internalName,
                                                    const wxString& name, const wxString& descriptor)
{
    PrintMethodDeclaration(line, internalName, name, descriptor);
}

void SourceBasePrinter::PrintStaticConstructorDeclaration(unsigned short line, const wxString& /*internalName*/,
                                                          const wxString& keyword)
{
    // The keyword goes through PrintKeyword, so its marker and brace rules apply here as well.
    PrintKeyword(line, keyword);
}

void SourceBasePrinter::PrintMethodReference(unsigned short line, const wxString& internalName,
                                             const wxString& name, const wxString& descriptor,
                                             const wxString& /*scope*/)
{
    PrintMethodDeclaration(line, internalName, name, descriptor);
}

void SourceBasePrinter::PrintMethodDeclaration(unsigned short line, const wxString& /*internalName*/,
                                               const wxString& name, const wxString& /*descriptor*/)
{
    AppendText(line, name);
}

void SourceBasePrinter::PrintStaticMethodReference(unsigned short line, const wxString& internalName,
                                                   const wxString& name, const wxString& descriptor,
                                                   const wxString& /*scope*/)
{
    PrintMethodDeclaration(line, internalName, name, descriptor);
}

void SourceBasePrinter::PrintStaticMethodDeclaration(unsigned short line, const wxString& internalName,
                                                     const wxString& name, const wxString& descriptor)
{
    PrintMethodDeclaration(line, internalName, name, descriptor);
}

void SourceBasePrinter::PrintNumericConstant(unsigned short line, wxChar c)
{
    // The single character becomes a one-character string and is counted like any text.
    AppendText(line, wxString(c));
}

void SourceBasePrinter::PrintNumericConstant(unsigned short line, const wxString& text)
{
    AppendText(line, text);
}

void SourceBasePrinter::PrintStringConstant(unsigned short line, const wxString& text, const wxString& /*scope*/)
{
    AppendText(line, text);
}

void SourceBasePrinter::PrintTypeReference(unsigned short line, const wxString& internalName,
                                           const wxString& displayName, const wxString& /*scope*/)
{
    // Type references and imports end in PrintTypeDeclaration, which prints only displayName.
    PrintTypeDeclaration(line, internalName, displayName);
}

void SourceBasePrinter::PrintTypeImport(unsigned short line, const wxString& internalName,
                                        const wxString& displayName)
{
    PrintTypeDeclaration(line, internalName, displayName);
}

void SourceBasePrinter::PrintTypeDeclaration(unsigned short line, const wxString& /*internalName*/,
                                             const wxString& displayName)
{
    AppendText(line, displayName);
}

void SourceBasePrinter::EndOfLine()
{
    // A break is requested only when text came last; after a brace, a marker or a declaration
    // boundary, this call adds nothing.
    if (lastElement == LAST_TEXT)
        LineBreak();
}

// A block of line comments begins a line: after text of the current block
// through a line break, else in a block of its own that the layout keeps off
// the line of the items before it.
void SourceBasePrinter::StartOfComment()
{
    BlankLineUnless(NO_BLANK_BEFORE_COMMENT);
    if (current != nullptr && current->kind == SourceBufferKind::TextBlock) {
        SourceBufferBlock* block = static_cast<SourceBufferBlock*>(current);
        if (block->text.length > 0) {
            // Skipped when a break is already pending, so a comment right after EndOfLine gets one
            // break, not two.
            if (!block->lineBreakPending)
                LineBreak();
            return;
        }
    }
    // No current text block, or an empty one: AppendText will mark whichever block receives the
    // comment's first text.
    lineCommentDue = true;
}

// The comment's last line ends the line: whatever follows goes below it.
void SourceBasePrinter::EndOfComment()
{
    // Marks the block holding the comment's last line, creating one when the current item is not
    // text.
    GetTextBlock(0)->endsWithLineComment = 1;
    LineBreak();
    lastElement = LAST_COMMENT_END;
}

void SourceBasePrinter::NewCommentLine()
{
    LineBreak();
}

void SourceBasePrinter::StartOfJavadoc()
{
    // Same blank-line rule as line comments, but the first text is not marked as a line comment.
    BlankLineUnless(NO_BLANK_BEFORE_COMMENT);
}

void SourceBasePrinter::EndOfJavadoc()
{
    LineBreak();
    lastElement = LAST_JAVADOC_END;
}

void SourceBasePrinter::NewJavadocLine()
{
    LineBreak();
}

void SourceBasePrinter::StartOfPackage()
{
}

void SourceBasePrinter::EndOfPackage()
{
    // Nothing is added; the code only steers the blank-line test of what follows.
    lastElement = LAST_PACKAGE_END;
}

void SourceBasePrinter::StartOfImports()
{
    // A blank line goes in unless nothing at all has been printed yet.
    BlankLineUnless(LAST_NOTHING);
    // ImportsStart and ImportsEnd enclose the import lines in the list; being non-text, each also
    // makes the next text start a new block.
    AddItem(new SourceBufferBase(SourceBufferKind::ImportsStart, 0));
}

void SourceBasePrinter::EndOfImports()
{
    AddItem(new SourceBufferBase(SourceBufferKind::ImportsEnd, 0));
    lastElement = LAST_IMPORTS_END;
}

void SourceBasePrinter::StartOfImportStatement()
{
}

void SourceBasePrinter::EndOfImportStatement()
{
}

void SourceBasePrinter::StartOfAnnotation()
{
    BlankLineUnless(NO_BLANK_BEFORE_COMMENT);
}

void SourceBasePrinter::EndOfAnnotation()
{
    lastElement = LAST_ANNOTATION_END;
    LineBreak();
}

void SourceBasePrinter::StartOfAnnotationName()
{
}

void SourceBasePrinter::EndOfAnnotationName()
{
}

void SourceBasePrinter::StartOfTypeDeclaration(const wxString& /*classFileName*/)
{
    BlankLineUnless(NO_BLANK_BEFORE_TYPE);
    // Set after the test, so the rule sees what came before the type and members after it see the
    // type start.
    lastElement = LAST_TYPE_START;
}

void SourceBasePrinter::EndOfTypeDeclaration()
{
}

void SourceBasePrinter::StartOfExtendsClause()
{
    // Written straight into the block, bypassing AppendText: lastElement stays as it was.
    GetTextBlock(0)->AppendText(0, StringConstants::SPACE);
}

void SourceBasePrinter::EndOfExtendsClause()
{
}

void SourceBasePrinter::StartOfImplementsClause()
{
    // Non-text, so the implemented types that follow start in a new text block.
    AddItem(new SourceBufferVariableSize(SourceBufferKind::ImplementsBreak, 1));
}

void SourceBasePrinter::EndOfImplementsClause()
{
}

void SourceBasePrinter::StartOfFieldDeclaration()
{
    BlankLineUnless(NO_BLANK_BEFORE_FIELD);
    // Set after the test, so a following member sees the field start rather than what preceded it.
    lastElement = LAST_FIELD_START;
}

void SourceBasePrinter::EndOfFieldDeclaration()
{
    LineBreak();
    // A field always ends its line.
    lastElement = LAST_FIELD_END;
}

void SourceBasePrinter::StartOfMethodDeclaration()
{
    BlankLineUnless(NO_BLANK_BEFORE_METHOD);
    // Set after the test, so the blank-line rule sees what came before the method.
    lastElement = LAST_METHOD_START;
}

void SourceBasePrinter::EndOfMethodDeclaration()
{
    // When lastElement has a bit of NO_BREAK_AFTER_METHOD the method already ended on that item,
    // and no further break is requested.
    if ((lastElement & NO_BREAK_AFTER_METHOD) == 0)
        LineBreak();
}

void SourceBasePrinter::StartOfThrowsClause()
{
    // Non-text, so the thrown types start in a new text block.
    AddItem(new SourceBufferVariableSize(SourceBufferKind::ThrowsBreak, 1));
}

void SourceBasePrinter::EndOfThrowsClause()
{
}

void SourceBasePrinter::StartOfStatementsBlock()
{
    // Opening brace pushed and matched later by EndOfStatementsBlock.
    OpenBlock(new SourceBufferCurlyBracket(SourceBufferKind::OpenBrace, 2), LAST_BLOCK_START);
}

void SourceBasePrinter::EndOfStatementsBlock()
{
    CloseBlock(new SourceBufferCurlyBracket(SourceBufferKind::CloseBrace, 2), LAST_BLOCK_END);
}

void SourceBasePrinter::StartOfSingleStatementBlock()
{
    // Same stack as braced blocks, so nested single-statement and braced blocks close in order.
    OpenBlock(new SourceBufferStartSingleStatementCurlyBracket(), LAST_SINGLE_STATEMENT_START);
}

void SourceBasePrinter::EndOfSingleStatementBlock()
{
    CloseBlock(new SourceBufferEndSingleStatementCurlyBracket(), LAST_SINGLE_STATEMENT_END);
}

void SourceBasePrinter::OpenBlock(SourceBufferCurlyBracket* open, unsigned int last)
{
    // Added before being pushed: if AddItem fails the bracket is already deleted and never left on
    // the stack.
    AddItem(open);
    brackets.Push(open);
    // Two spaces per level, matching Unindent.
    indentation += wxT("  ");
    lastElement = last;
}

// The closing item is linked to the open one it matches, when there is one.
void SourceBasePrinter::CloseBlock(SourceBufferCurlyBracket* close, unsigned int last)
{
    AddItem(close);
    // When Pop gives null the closing item stays unlinked, yet the indentation still shrinks.
    SourceBufferCurlyBracket* open = brackets.Pop();
    if (open != nullptr)
        close->Link(open);
    Unindent();
    lastElement = last;
}

void SourceBasePrinter::StartOfCaseLabel()
{
    // The label goes one level out and EndOfCaseLabel restores it. Example: "    " becomes "  "
    // for the label, then "    " again; both changes are also recorded as items.
    AddItem(new SourceBufferVariableSize(SourceBufferKind::Unindent, 0));
    Unindent();
}

void SourceBasePrinter::EndOfCaseLabel()
{
    AddItem(new SourceBufferVariableSize(SourceBufferKind::Indent, 0));
    indentation += wxT("  ");
}

void SourceBasePrinter::StartOfEnumConstants()
{
}

void SourceBasePrinter::EndOfEnumConstants()
{
    // The constant list always ends its line.
    LineBreak();
    lastElement = LAST_ENUM_CONSTANTS_END;
}

// Error sections add no items and leave lastElement as it is.
void SourceBasePrinter::StartOfError()
{
}

void SourceBasePrinter::EndOfError()
{
}

BufferPrinter* SourceBasePrinter::NewBufferPrinter()
{
    // The buffer starts at this printer's indentation and prefixes; the caller owns it and hands
    // it back through Print(BufferPrinter*).
    SourceBufferPrinter* buffer =
        new SourceBufferPrinter(prefs, lineNumbersActive, numberedLinePrefix, blankLinePrefix, indentation);
    // All buffers share one limit with their creator, so the counter must outlive every buffer
    // made from it.
    buffer->printedCharacters = printedCharacters;
    return buffer;
}
