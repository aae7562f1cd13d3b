/*
 * Turns the layout items a source printer collects into text on an output stream. Start chooses
 * the line prefixes from the highest source line number; End then aligns, writes and resets, in
 * that order. Alignment raises or lowers the break counts of non-text items between each pair of
 * numbered items so that numbered text lands on its source line, then marks the blocks that stay
 * on one line. Writing walks the items once, tracking indentation and whether a new line is due.
 * It gathers text in a pending string that is flushed in chunks, with a direct byte path for plain
 * ASCII.
 */
#include "core/printer/SourcePrinter.h"

#include <wx/convauto.h>

#include "core/printer/Preferences.h"
#include "core/util/StringConstants.h"

namespace {

// Output is handed to the stream in pieces of about this many characters.
const size_t OUTPUT_CHUNK = 32768;

bool IsTextBlock(const SourceBufferBase* item)
{
    return item->kind == SourceBufferKind::TextBlock;
}

// Line breaks of an item as the alignment models them: a break right after
// a non-text item is the same break as that item's own, so it counts once.
unsigned short ModelledBreaks(const SourceBufferBase* item, bool textBefore)
{
    // Example: a "}" with 2 breaks counts 2 after text, but only 1 after another brace, since that
    // brace's own break already started the line.
    unsigned short n = static_cast<unsigned short>(item->lineBreaks + item->extraLineBreaks);
    if (!textBefore)
        n = static_cast<unsigned short>(n - 1);
    return n;
}

// Items that take no room in the text: the layout looks through them for
// an item's neighbours.
bool TakesNoRoom(const SourceBufferBase* item)
{
    switch (item->kind) {
    case SourceBufferKind::ImportsStart:
    case SourceBufferKind::ImportsEnd:
    case SourceBufferKind::Unindent:
    case SourceBufferKind::Indent:
        return true;
    default:
        return false;
    }
}

// Null for any other kind, so callers can test the comment flags after one check.
const SourceBufferBlock* AsTextBlock(const SourceBufferBase* item)
{
    return IsTextBlock(item) ? static_cast<const SourceBufferBlock*>(item) : nullptr;
}

} // namespace

// The text stream holds the encoding (wxConvAuto) and the line-end mode; `output` keeps the raw
// stream for the byte path in FlushOutput.
SourcePrinter::SourcePrinter(const Preferences* prefs, wxOutputStream& out, wxEOL lineEnd)
    : Printer(), SourceBasePrinter(prefs), stream(nullptr), output(out)
{
    stream = new wxTextOutputStream(out, lineEnd, wxConvAuto());
    pending.reserve(OUTPUT_CHUNK);
}

// Only the text stream is owned here; `output` belongs to the caller. Pending text reaches a
// stream only through FlushOutput, which WriteItems calls as its last step.
SourcePrinter::~SourcePrinter()
{
    delete stream;
    stream = nullptr;
}

void SourcePrinter::Start(unsigned short maxLineNumber, unsigned short /*majorVersion*/,
                          unsigned short /*minorVersion*/)
{
    // Without preferences, with line numbers turned off, or with no known line, both prefixes are
    // empty and every prefix write is skipped.
    if (prefs == nullptr || !prefs->showLineNumbers || maxLineNumber == 0) {
        lineNumbersActive = false;
        numberedLinePrefix.clear();
        blankLinePrefix.clear();
        return;
    }
    lineNumbersActive = true;
    unsigned int digits = 1;
    unsigned int limit = 9;
    // digits becomes the smallest count whose all-nines number reaches maxLineNumber: for 120,
    // limit goes 9, 99, 999 and digits ends at 3.
    while (limit < maxLineNumber) {
        limit = limit * 10 + 9;
        digits++;
    }
    numberedLinePrefix = wxString::Format(wxT("/* %%%ud */ "), digits);
    blankLinePrefix = wxString::Format(wxT("/* %s */ "), wxString(wxChar(' '), digits));
}

void SourcePrinter::End()
{
    // Writing reads the break counts, brace flags and compact marks, so alignment must run first;
    // after writing, the state is reset so the printer can be used again.
    AlignLineNumbers();
    WriteItems();
    indentation.clear();
    lastElement = LAST_NOTHING;
    ClearItems();
}

// ---------------------------------------------------------------------------
// Alignment

unsigned short SourcePrinter::CountLineBreaks(unsigned int from, unsigned int to) const
{
    // The count starts with the empty lines written after the first item. textBefore tracks
    // whether the output line so far ends in text, which decides whether a following break is a
    // new one (see ModelledBreaks).
    const SourceBufferBase* first = items.items[from];
    unsigned short count = first->extraLineBreaks;
    bool textBefore = IsTextBlock(first);
    for (unsigned int i = from + 1; i < to; i++) {
        const SourceBufferBase* item = items.items[i];
        switch (item->kind) {
        case SourceBufferKind::BlankLine:
        case SourceBufferKind::OpenBrace:
        case SourceBufferKind::CloseBrace:
        case SourceBufferKind::SingleStatementStart:
        case SourceBufferKind::SingleStatementEnd:
        case SourceBufferKind::WhileKeyword:
            count = static_cast<unsigned short>(count + ModelledBreaks(item, textBefore));
            textBefore = false;
            break;
        // Optional breaks count all their breaks, matching WriteOptionalLineBreak, which ignores
        // any pending line break.
        case SourceBufferKind::ImplementsBreak:
        case SourceBufferKind::ThrowsBreak:
            count = static_cast<unsigned short>(count + item->lineBreaks);
            textBefore = false;
            break;
        case SourceBufferKind::TextBlock:
            count = static_cast<unsigned short>(count + ModelledBreaks(item, textBefore));
            textBefore = true;
            break;
        // A keyword after text goes to a new line; otherwise it stands in for text on the current
        // line.
        case SourceBufferKind::DoKeyword:
        case SourceBufferKind::TryKeyword:
            if (textBefore)
                count++;
            else
                textBefore = true;
            break;
        default:
            break;
        }
    }
    // Text ends its output line, so the item at `to` starts one more line. Example: two adjacent
    // text blocks, the first with no extra breaks, count 1.
    if (textBefore)
        count++;
    return count;
}

// A "//" comment runs to the end of its line. The item right after a block
// ending in one and the item right before a block starting with one keep the
// breaks they were made with: lowered, a "}" would fall into the comment, or
// the comment would trail the code of a "{" line.
bool SourcePrinter::KeepsLineBreaks(unsigned int index) const
{
    // Indent, unindent and import markers are skipped on both sides, so a marker between a brace
    // and a comment block does not hide the comment.
    unsigned int before = index;
    while (before > 0 && TakesNoRoom(items.items[before - 1]))
        before--;
    const SourceBufferBlock* text = before > 0 ? AsTextBlock(items.items[before - 1]) : nullptr;
    if (text != nullptr && text->endsWithLineComment)
        return true;
    unsigned int after = index + 1;
    while (after < items.count && TakesNoRoom(items.items[after]))
        after++;
    text = after < items.count ? AsTextBlock(items.items[after]) : nullptr;
    return text != nullptr && text->startsWithLineComment;
}

void SourcePrinter::RemoveLineBreaks(unsigned int from, unsigned int to, unsigned short want, unsigned short have)
{
    PtrList<SourceBufferBase>& list = items;
    // Lowers one break on the item and on the running tally; `changed` tells the round it made
    // progress.
    auto lower = [&](SourceBufferBase* item, bool& changed) {
        item->lineBreaks--;
        have--;
        changed = true;
    };
    // Every lowering below goes through this test.
    auto lowerable = [&](unsigned int i) { return list.items[i]->lineBreaks > 0 && !KeepsLineBreaks(i); };
    // Each round makes the passes below in a fixed priority, each lowering at most one break per
    // item; rounds repeat until the tally reaches `want` or a whole round lowers nothing. `have`
    // is only a local tally; the caller recounts afterwards.
    while (have > want) {
        bool changed = false;
        // Closing items whose opening partner shares the line of the header.
        for (unsigned int i = from + 1; i < to && have > want; i++) {
            SourceBufferBase* item = list.items[i];
            if ((item->kind == SourceBufferKind::CloseBrace || item->kind == SourceBufferKind::SingleStatementEnd)
                && lowerable(i) && static_cast<SourceBufferCurlyBracket*>(item)->PartnerLineBreaks() == 0)
                lower(item, changed);
        }
        // Then optional implements and throws breaks, from the last one backwards.
        for (unsigned int i = to; i-- > from + 1 && have > want;) {
            SourceBufferBase* item = list.items[i];
            if ((item->kind == SourceBufferKind::ImplementsBreak || item->kind == SourceBufferKind::ThrowsBreak)
                && lowerable(i))
                lower(item, changed);
        }
        // Then opening braces, from the last one backwards, pulling "{" up onto its header line.
        for (unsigned int i = to; i-- > from + 1 && have > want;) {
            SourceBufferBase* item = list.items[i];
            if (item->kind == SourceBufferKind::OpenBrace && lowerable(i))
                lower(item, changed);
        }
        // Then optional single-statement openings, pulling the statement onto its header line.
        for (unsigned int i = to; i-- > from + 1 && have > want;) {
            SourceBufferBase* item = list.items[i];
            if (item->kind == SourceBufferKind::SingleStatementStart && lowerable(i))
                lower(item, changed);
        }
        // Then closing braces followed by else, catch, finally, ";" or ")", so that text joins the
        // "}".
        for (unsigned int i = from + 1; i < to && have > want; i++) {
            SourceBufferBase* item = list.items[i];
            if (item->kind == SourceBufferKind::CloseBrace
                && static_cast<SourceBufferVariableSize*>(item)->followedByKeyword && lowerable(i))
                lower(item, changed);
        }
        // Last, any closing item that can still be lowered.
        for (unsigned int i = from + 1; i < to && have > want; i++) {
            SourceBufferBase* item = list.items[i];
            if ((item->kind == SourceBufferKind::CloseBrace || item->kind == SourceBufferKind::SingleStatementEnd)
                && lowerable(i))
                lower(item, changed);
        }
        // Nothing lowerable is left; the gap stays wider than asked.
        if (!changed)
            break;
    }
}

void SourcePrinter::AddLineBreaks(unsigned int from, unsigned int to, unsigned short want, unsigned short have)
{
    // Nothing to do when the gap is already wide enough; narrowing is RemoveLineBreaks' job.
    if (have >= want)
        return;
    PtrList<SourceBufferBase>& list = items;

    // Blank lines first. Sweeping backwards over them one break at a time
    // gives every blank line the same share and the last ones the remainder;
    // computed at once, since a crafted line table can ask for 65535 breaks.
    unsigned int blankLines = 0;
    for (unsigned int i = from + 1; i < to; i++) {
        if (list.items[i]->kind == SourceBufferKind::BlankLine)
            blankLines++;
    }
    if (blankLines > 0) {
        // Example: 7 missing breaks over 3 blank lines give share 2 and remainder 1; the backward
        // sweep adds 3 to the last blank line and 2 to each of the other two, 7 in all.
        unsigned int missing = static_cast<unsigned int>(want - have);
        unsigned int share = missing / blankLines;
        unsigned int remainder = missing % blankLines;
        unsigned int seen = 0;
        for (unsigned int i = to; i-- > from + 1;) {
            SourceBufferBase* item = list.items[i];
            if (item->kind != SourceBufferKind::BlankLine)
                continue;
            unsigned int add = share + (seen < remainder ? 1 : 0);
            item->lineBreaks = static_cast<unsigned short>(item->lineBreaks + add);
            seen++;
        }
        have = want;
        return;
    }

    // Without blank lines, each round raises closing items from the end, then opening items from
    // the start, then gives closing items an empty line after them; rounds stop at `want` or when
    // a round changes nothing.
    while (have < want) {
        bool changed = false;
        for (unsigned int i = to; i-- > from + 1 && have < want;) {
            SourceBufferBase* item = list.items[i];
            if (item->kind == SourceBufferKind::CloseBrace) {
                // A "}" followed by ";" or ")" must stay at that line's end, so it is never
                // raised; other closing braces go up to 2 breaks.
                if (!static_cast<SourceBufferVariableSize*>(item)->continuesLine && item->lineBreaks < 2) {
                    item->lineBreaks++;
                    have++;
                    changed = true;
                }
            } else if (item->kind == SourceBufferKind::SingleStatementEnd) {
                SourceBufferCurlyBracket* end = static_cast<SourceBufferCurlyBracket*>(item);
                if (item->lineBreaks == 0) {
                    item->lineBreaks = 1;
                    have++;
                    changed = true;
                } else if (item->lineBreaks == 1 && end->PartnerLineBreaks() > 0) {
                    item->lineBreaks = 2;
                    have++;
                    changed = true;
                    end->RequireBraces();
                }
            }
        }
        for (unsigned int i = from + 1; i < to && have < want; i++) {
            SourceBufferBase* item = list.items[i];
            if (item->kind == SourceBufferKind::OpenBrace && item->lineBreaks < 2) {
                item->lineBreaks++;
                have++;
                changed = true;
            } else if (item->kind == SourceBufferKind::SingleStatementStart && item->lineBreaks < 2) {
                bool hadOne = item->lineBreaks == 1;
                item->lineBreaks++;
                have++;
                changed = true;
                // A statement on a line of its own below its header needs
                // braces; the closing item may gain a break here that the
                // recount after this adjustment sees.
                if (hadOne)
                    item->RequireBraces();
            }
        }
        for (unsigned int i = to; i-- > from + 1 && have < want;) {
            SourceBufferBase* item = list.items[i];
            if (item->kind != SourceBufferKind::CloseBrace && item->kind != SourceBufferKind::SingleStatementEnd)
                continue;
            SourceBufferVariableSize* closing = static_cast<SourceBufferVariableSize*>(item);
            // One empty line after a closing item, at most one per item, and never where a
            // keyword, ";" or ")" has to follow on the same line.
            if (!closing->followedByKeyword && !closing->continuesLine && item->extraLineBreaks == 0) {
                item->extraLineBreaks = 1;
                have++;
                changed = true;
            }
        }
        if (!changed)
            break;
    }
}

void SourcePrinter::AlignGap(unsigned int from, unsigned int to, unsigned short want, unsigned short have)
{
    // Equal counts need no change.
    if (want < have)
        RemoveLineBreaks(from, to, want, have);
    else if (want > have)
        AddLineBreaks(from, to, want, have);
}

void SourcePrinter::AlignLineNumbers()
{
    unsigned short lastLine = 0;
    unsigned int lastIndex = 0;
    // lastLine and lastIndex are the last item with a known line; each later numbered item at or
    // after that line gets the gap between the two aligned. An item numbered before lastLine is
    // left as it is.
    for (unsigned int i = 0; i < items.count; i++) {
        SourceBufferBase* item = items.items[i];
        unsigned short line = item->lineNumber;
        if (lastLine != 0 && line != 0 && line >= lastLine) {
            unsigned short want = static_cast<unsigned short>(line - lastLine);
            unsigned short have = CountLineBreaks(lastIndex, i);
            AlignGap(lastIndex, i, want, have);
            // RequireBraces can add breaks that AddLineBreaks' tally did not count, so the gap is
            // recounted and aligned once more when the count moved.
            unsigned short have2 = CountLineBreaks(lastIndex, i);
            if (have2 != have)
                AlignGap(lastIndex, i, want, have2);
        }
        unsigned short last = item->GetLastLineNumber();
        if (last != 0) {
            lastLine = last;
            lastIndex = i;
        }
    }
    MarkCompactBlocks();
}

// A block is compact when it and everything inside it stay on one line; an
// enclosing block stays one line only when its inner blocks are compact.
void SourcePrinter::MarkCompactBlocks()
{
    // The stack holds the one-line state of each enclosing block while an inner block is scanned.
    List<bool> stack(10);
    bool oneLine = true;
    bool textBefore = false;
    for (unsigned int i = 0; i < items.count; i++) {
        SourceBufferBase* item = items.items[i];
        // Breaks are modelled as in CountLineBreaks, so a break right after a brace does not count
        // twice.
        bool noBreaks = ModelledBreaks(item, textBefore) == 0;
        switch (item->kind) {
        case SourceBufferKind::BlankLine:
        case SourceBufferKind::WhileKeyword:
            oneLine = oneLine && noBreaks;
            textBefore = false;
            break;
        case SourceBufferKind::ImplementsBreak:
        case SourceBufferKind::ThrowsBreak:
            oneLine = oneLine && item->lineBreaks == 0;
            textBefore = false;
            break;
        case SourceBufferKind::TextBlock:
            oneLine = oneLine && noBreaks;
            textBefore = true;
            break;
        case SourceBufferKind::OpenBrace:
        case SourceBufferKind::SingleStatementStart:
            // An opening saves the enclosing state and starts its own block afresh, one line only
            // if the opening itself does not break.
            stack.Add(oneLine);
            oneLine = noBreaks;
            textBefore = false;
            break;
        case SourceBufferKind::CloseBrace:
        case SourceBufferKind::SingleStatementEnd:
            // Example: "{", text and "}" with no modelled breaks leave oneLine true, so the "}" is
            // marked compact. The enclosing block then stays one line only if it was and this
            // closing does not break; an unmatched closing restarts from its own breaks.
            static_cast<SourceBufferCurlyBracket*>(item)->compact = oneLine ? 1 : 0;
            if (stack.count > 0)
                oneLine = oneLine && stack.items[--stack.count] && noBreaks;
            else
                oneLine = noBreaks;
            textBefore = false;
            break;
        case SourceBufferKind::DoKeyword:
        case SourceBufferKind::TryKeyword:
            // A keyword after text starts a new line, which ends the one-line state of the
            // enclosing block.
            if (textBefore)
                oneLine = false;
            else
                textBefore = true;
            break;
        default:
            break;
        }
    }
}

unsigned short SourcePrinter::FindNextLineNumber(unsigned int start, unsigned int end) const
{
    // Looks forward for the source line of text sharing the current output line, for the prefix of
    // an unnumbered block. sameLine starts true, so text right after the block gives 0.
    bool sameLine = true;
    for (unsigned int i = start; i < end && i < items.count; i++) {
        const SourceBufferBase* item = items.items[i];
        switch (item->kind) {
        case SourceBufferKind::BlankLine:
        case SourceBufferKind::ImportsStart:
        case SourceBufferKind::ImportsEnd:
        case SourceBufferKind::DoKeyword:
        case SourceBufferKind::TryKeyword:
        case SourceBufferKind::WhileKeyword:
            // Items that end or separate lines stop the search with no borrowed number.
            return 0;
        case SourceBufferKind::Unindent:
        case SourceBufferKind::Indent:
            break;
        case SourceBufferKind::ImplementsBreak:
        case SourceBufferKind::ThrowsBreak:
        case SourceBufferKind::OpenBrace:
        case SourceBufferKind::CloseBrace:
        case SourceBufferKind::SingleStatementStart:
        case SourceBufferKind::SingleStatementEnd:
            // A brace or optional break that breaks the line stops the search; one that does not
            // means the text after it shares this output line.
            if (item->lineBreaks != 0)
                return 0;
            sameLine = false;
            break;
        case SourceBufferKind::TextBlock:
            if (sameLine)
                return 0;
            if (item->lineNumber != 0)
                return item->lineNumber;
            sameLine = true;
            break;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Writing

void SourcePrinter::Write(const wxString& text)
{
    // Text accumulates in `pending`; once it reaches OUTPUT_CHUNK the whole piece is flushed, so a
    // piece may exceed the chunk by its last append.
    pending += text;
    if (pending.length() >= OUTPUT_CHUNK)
        FlushOutput();
}

// A block's text straight from its buffer, without a string of its own.
void SourcePrinter::Write(const wxChar* chars, size_t length)
{
    pending.append(chars, length);
    if (pending.length() >= OUTPUT_CHUNK)
        FlushOutput();
}

void SourcePrinter::FlushOutput()
{
    if (pending.empty())
        return;
    // A piece of printable ASCII and line feeds (nearly every piece) is its
    // own UTF-8: its bytes are written as the text stream would write them,
    // each line feed as the stream's line end, without the stream's copy of
    // the piece one character at a time and its conversion. Anything else
    // goes through the stream.
    wxEOL mode = stream->GetMode();
    const wchar_t* text = pending.wc_str();
    size_t length = pending.length();
    // Only Unix and DOS line ends take the byte path; any other mode sends every piece through the
    // stream.
    bool plain = mode == wxEOL_UNIX || mode == wxEOL_DOS;
    bool crlf = mode == wxEOL_DOS;
    // One pass: the bytes are made while the piece is checked; a character
    // of another kind sends the whole piece to the stream instead.
    encoded.resize(crlf ? 2 * length : length);
    // `encoded` is sized for the worst case, two bytes per character with DOS line ends, and `to`
    // walks it as bytes are made.
    char* to = &encoded[0];
    if (plain && !crlf) {
        // Line feeds stay as they are: every character goes to its byte,
        // and one flag gathers whether any was of another kind, without a
        // branch per character.
        // (Tab and line feed are 9 and 10.)
        bool other = false;
        for (size_t i = 0; i < length; i++) {
            unsigned int c = static_cast<unsigned int>(text[i]);
            // Unsigned wrap makes each test one compare: c - 0x20 >= 0x5f holds below space and
            // from 0x7F up, c - 9 >= 2 holds for everything but tab and line feed. Example:
            // carriage return 13 meets both, so `other` is set; line feed 10 fails the second.
            other |= (c - 0x20u >= 0x5fu) & (c - 9u >= 2u);
            to[i] = static_cast<char>(c);
        }
        plain = !other;
        to += length;
    } else {
        // The loop stops at the first character outside printable ASCII, tab and line feed, since
        // the whole piece then goes through the stream.
        for (size_t i = 0; plain && i < length; i++) {
            wchar_t c = text[i];
            if (c == L'\n') {
                // In DOS mode a carriage return is put before each line feed.
                if (crlf)
                    *to++ = '\r';
            } else if (!((c >= 0x20 && c < 0x7f) || c == L'\t')) {
                plain = false;
            }
            *to++ = static_cast<char>(c);
        }
    }
    if (!plain) {
        // The text stream converts and writes line ends itself; the bytes already made in
        // `encoded` are dropped.
        stream->WriteString(pending);
        pending.clear();
        return;
    }
    // Trims to the bytes made, fewer than the worst-case size whenever DOS mode met fewer line
    // feeds than characters.
    encoded.resize(static_cast<size_t>(to - &encoded[0]));
    // Written straight to the underlying stream, not through the text stream.
    output.Write(encoded.data(), encoded.size());
    pending.clear();
}

void SourcePrinter::WriteNewLine()
{
    Write(StringConstants::NEW_LINE);
}

void SourcePrinter::WriteBlankPrefix()
{
    if (lineNumbersActive)
        Write(blankLinePrefix);
}

void SourcePrinter::WriteNumberedPrefix(unsigned short line)
{
    if (!lineNumbersActive)
        return;
    // Formats the prefix straight into `pending`, with the same chunk check as Write.
    AppendNumberedLinePrefix(pending, numberedLinePrefix, line);
    if (pending.length() >= OUTPUT_CHUNK)
        FlushOutput();
}

// A new line for the text that follows at line `next` (0: none).
void SourcePrinter::WriteLineFor(unsigned short next)
{
    // The number labels the output line whose text comes from line `next`; without one, the blank
    // prefix keeps the columns aligned.
    WriteNewLine();
    if (next != 0)
        WriteNumberedPrefix(next);
    else
        WriteBlankPrefix();
    Write(indentation);
}

void SourcePrinter::WriteExtraLineBreaks(const SourceBufferBase* item)
{
    // Each extra break is an empty line carrying only the blank prefix, with no indentation.
    for (unsigned int n = item->extraLineBreaks; n > 0; n--) {
        WriteNewLine();
        WriteBlankPrefix();
    }
}

unsigned short SourcePrinter::NextTextLine(unsigned int index) const
{
    // Only the item right after counts: a closing brace uses it to number the line it starts,
    // which that text shares (as in "} else").
    if (index + 1 >= items.count)
        return 0;
    const SourceBufferBase* next = items.items[index + 1];
    return IsTextBlock(next) ? next->lineNumber : 0;
}

bool SourcePrinter::WriteBlankLine(bool newlineDue)
{
    // One empty line, whatever the count the alignment gave the item.
    if (newlineDue) {
        // Without a due line break nothing is written; returning true still makes the next item
        // start a new line.
        WriteNewLine();
        WriteBlankPrefix();
    }
    return true;
}

bool SourcePrinter::WriteOptionalLineBreak(const SourceBufferVariableSize* item)
{
    // With 0 breaks "implements" or "throws" stays on the header line after a space; otherwise it
    // goes on an unnumbered continuation line indented two spaces further. Returning false keeps
    // what follows on that line.
    if (item->lineBreaks == 0) {
        Write(StringConstants::SPACE);
    } else {
        WriteNewLine();
        WriteBlankPrefix();
        Write(indentation);
        Write(wxT("  "));
    }
    return false;
}

bool SourcePrinter::WriteTextBlock(unsigned int index, const SourceBufferBlock* block, bool newlineDue)
{
    // An empty block writes nothing and passes the due line break on to the next item.
    if (block->text.length == 0)
        return newlineDue;
    if (newlineDue) {
        WriteNewLine();
        unsigned short line = block->lineNumber;
        // An unnumbered block borrows the number of text sharing its output line, or gets the
        // blank prefix.
        if (line == 0)
            line = FindNextLineNumber(index + 1, items.count);
        if (line != 0)
            WriteNumberedPrefix(line);
        else
            WriteBlankPrefix();
        Write(indentation);
    }
    Write(block->text.chars, block->text.length);
    WriteExtraLineBreaks(block);
    // Text always ends its line as far as the next item is told; braces ignore this flag and place
    // themselves by their own counts, so " {" still lands after the text.
    return true;
}

bool SourcePrinter::WriteOpeningBracket(const SourceBufferCurlyBracket* item)
{
    // 0 breaks: the block opens inline and its body follows on the same line.
    if (item->lineBreaks == 0) {
        Write(wxT(" { "));
        return false;
    }
    // 1 break: "{" ends the header line and the body starts below.
    if (item->lineBreaks == 1) {
        Write(wxT(" {"));
        return true;
    }
    // 2 or more: "{" on a line of its own, at the indentation WriteItems has not yet increased.
    WriteNewLine();
    WriteBlankPrefix();
    Write(indentation);
    Write(StringConstants::OPEN_BRACE);
    return true;
}

bool SourcePrinter::WriteClosingBracket(SourceBufferCurlyBracket* item, unsigned short next)
{
    // The caller has already run Unindent. With 1 break, a "}" before ";" or ")", before a
    // keyword, or closing a block whose "{" broke its line goes on a new line numbered by the
    // following text; otherwise " }" ends the current line.
    bool result;
    if (item->lineBreaks == 0) {
        Write(wxT(" } "));
        result = false;
    } else if (item->lineBreaks == 1) {
        if (item->continuesLine) {
            WriteLineFor(next);
            Write(StringConstants::CLOSE_BRACE);
            result = false;
        } else if (item->followedByKeyword) {
            WriteLineFor(next);
            Write(wxT("} "));
            result = false;
        } else if (item->PartnerLineBreaks() != 0) {
            WriteLineFor(next);
            Write(StringConstants::CLOSE_BRACE);
            result = false;
        } else {
            Write(wxT(" }"));
            result = true;
        }
    } else if (item->compact) {
        // A compact block stays on one line even with 2 breaks: " }" ends it and the second break
        // becomes an extra empty line, added to the item's own count so WriteExtraLineBreaks below
        // writes it.
        Write(wxT(" }"));
        item->extraLineBreaks++;
        result = true;
    } else {
        WriteNewLine();
        WriteBlankPrefix();
        Write(indentation);
        Write(StringConstants::CLOSE_BRACE);
        result = true;
    }
    // A following keyword must share the "}" line, so no empty lines are written before it.
    if (!item->followedByKeyword)
        WriteExtraLineBreaks(item);
    return result;
}

bool SourcePrinter::WriteSingleStatementEnd(SourceBufferEndSingleStatementCurlyBracket* item, unsigned short next)
{
    // Required braces are written like a block's; otherwise the end writes nothing visible but a
    // space when the next item continues the line.
    if (item->bracesRequired)
        return WriteClosingBracket(item, next);
    if (item->lineBreaks == 0)
        Write(StringConstants::SPACE);
    if (!item->followedByKeyword)
        WriteExtraLineBreaks(item);
    // True when the next item has to start a new line.
    return item->lineBreaks != 0;
}

bool SourcePrinter::WriteKeyword(const SourceBufferBase* item, bool newlineDue)
{
    // A keyword after text starts its own unnumbered line.
    if (newlineDue) {
        WriteNewLine();
        WriteBlankPrefix();
        Write(indentation);
    }
    if (item->kind == SourceBufferKind::DoKeyword)
        Write(StringConstants::KEYWORD_DO);
    else if (item->kind == SourceBufferKind::TryKeyword)
        Write(StringConstants::KEYWORD_TRY);
    else
        Write(StringConstants::KEYWORD_WHILE);
    // Whatever follows, such as "{" or the statement, stays on the keyword's line.
    return false;
}

void SourcePrinter::WriteItems()
{
    // Indentation grows by two spaces at each opening brace, single-statement start and Indent
    // item; Unindent runs before each closing item is written, so the brace goes out at the
    // indentation Unindent leaves.
    indentation.clear();
    // The first output line always carries the blank prefix.
    WriteBlankPrefix();
    // The previous item's answer: whether the next text or keyword must start a new line.
    bool newlineDue = false;
    for (unsigned int i = 0; i < items.count; i++) {
        SourceBufferBase* item = items.items[i];
        switch (item->kind) {
        case SourceBufferKind::BlankLine:
            newlineDue = WriteBlankLine(newlineDue);
            break;
        case SourceBufferKind::ImportsStart:
        case SourceBufferKind::ImportsEnd:
            break;
        case SourceBufferKind::ImplementsBreak:
        case SourceBufferKind::ThrowsBreak:
            newlineDue = WriteOptionalLineBreak(static_cast<SourceBufferVariableSize*>(item));
            break;
        case SourceBufferKind::TextBlock:
            newlineDue = WriteTextBlock(i, static_cast<SourceBufferBlock*>(item), newlineDue);
            break;
        case SourceBufferKind::OpenBrace:
            newlineDue = WriteOpeningBracket(static_cast<SourceBufferCurlyBracket*>(item));
            indentation += wxT("  ");
            break;
        case SourceBufferKind::CloseBrace:
            Unindent();
            newlineDue = WriteClosingBracket(static_cast<SourceBufferCurlyBracket*>(item), NextTextLine(i));
            break;
        case SourceBufferKind::SingleStatementStart: {
            SourceBufferStartSingleStatementCurlyBracket* start =
                static_cast<SourceBufferStartSingleStatementCurlyBracket*>(item);
            // An optional opening without required braces shows nothing: a space keeps the
            // statement on the header line, or the next item starts a new line; the body is
            // indented either way.
            if (start->bracesRequired) {
                newlineDue = WriteOpeningBracket(start);
            } else if (start->lineBreaks == 0) {
                Write(StringConstants::SPACE);
                newlineDue = false;
            } else {
                newlineDue = true;
            }
            indentation += wxT("  ");
            break;
        }
        case SourceBufferKind::SingleStatementEnd:
            Unindent();
            newlineDue = WriteSingleStatementEnd(static_cast<SourceBufferEndSingleStatementCurlyBracket*>(item),
                                                 NextTextLine(i));
            break;
        case SourceBufferKind::Unindent:
            Unindent();
            break;
        case SourceBufferKind::Indent:
            indentation += wxT("  ");
            break;
        case SourceBufferKind::DoKeyword:
        case SourceBufferKind::TryKeyword:
        case SourceBufferKind::WhileKeyword:
            newlineDue = WriteKeyword(item, newlineDue);
            break;
        }
    }
    // Writes the last piece, shorter than a chunk.
    FlushOutput();
}
