#ifndef ZQ_CORE_PRINTER_SOURCEBUFFERBASE_H
#define ZQ_CORE_PRINTER_SOURCEBUFFERBASE_H

#include <wx/string.h>

#include "core/util/List.h"
#include "core/util/TextBuffer.h"

struct Preferences;

// The layout items a source printer collects: text blocks and the separate
// items around them (blank lines, braces, optional line breaks, indentation
// changes, keyword markers). The alignment moves statements up or down by
// changing only the line-break counts of the non-text items.
enum class SourceBufferKind : unsigned short {
    BlankLine = 0,
    ImportsStart = 1,
    ImportsEnd = 2,
    ImplementsBreak = 3,
    ThrowsBreak = 4,
    TextBlock = 5,
    OpenBrace = 6,
    CloseBrace = 7,
    SingleStatementStart = 8,
    SingleStatementEnd = 9,
    Unindent = 10,
    Indent = 11,
    DoKeyword = 12,
    TryKeyword = 13,
    WhileKeyword = 14,
};

// Root of the items. `lineNumber` is the source line of the item's first
// text (0 for every item but text blocks), `lineBreaks` how many line breaks
// the item stands for, `extraLineBreaks` the blank lines the alignment adds
// after it.
class SourceBufferBase {
public:
    SourceBufferKind kind;
    unsigned short lineNumber;
    unsigned short lineBreaks;
    unsigned short extraLineBreaks;

    SourceBufferBase(SourceBufferKind kind, unsigned short lineBreaks)
        : kind(kind), lineNumber(0), lineBreaks(lineBreaks), extraLineBreaks(0)
    {
    }
    SourceBufferBase(const SourceBufferBase&) = delete;
    SourceBufferBase& operator=(const SourceBufferBase&) = delete;
    virtual ~SourceBufferBase() {}

    virtual unsigned short GetLastLineNumber() const { return lineNumber; }

    // Marks a single-statement pair as needing braces; answers true exactly
    // when this raised the closing item from one to two line breaks. Items
    // that are not single-statement brackets have no braces to require.
    virtual bool RequireBraces() { return false; }
};

// An item whose line breaks the alignment may change, with the two flags of
// a closing brace: followed on its line by "else", "catch", "finally", ";"
// or ")" (`followedByKeyword`), and followed by ";" or ")" (`continuesLine`).
class SourceBufferVariableSize : public SourceBufferBase {
public:
    unsigned char followedByKeyword;
    unsigned char continuesLine;

    SourceBufferVariableSize(SourceBufferKind kind, unsigned short lineBreaks)
        : SourceBufferBase(kind, lineBreaks), followedByKeyword(0), continuesLine(0)
    {
    }
};

// One brace of a block, linked with its matching brace (`partner`, not
// owned). `compact` is set by the alignment when the whole block stays on
// one line.
class SourceBufferCurlyBracket : public SourceBufferVariableSize {
public:
    SourceBufferCurlyBracket* partner;
    unsigned char compact;

    SourceBufferCurlyBracket(SourceBufferKind kind, unsigned short lineBreaks)
        : SourceBufferVariableSize(kind, lineBreaks), partner(nullptr), compact(0)
    {
    }

    void Link(SourceBufferCurlyBracket* other)
    {
        partner = other;
        if (other != nullptr)
            other->partner = this;
    }

    // The partner when it is the other half of the same kind of block (an
    // open brace for a close brace, a single-statement start for its end),
    // else null. Unbalanced block calls can link mismatched items; the
    // layout then treats the item as unpaired.
    SourceBufferCurlyBracket* MatchingPartner() const;

    // The partner's line breaks, 0 without a matching partner.
    unsigned short PartnerLineBreaks() const
    {
        const SourceBufferCurlyBracket* p = MatchingPartner();
        return p == nullptr ? 0 : p->lineBreaks;
    }
};

// The optional "{" before the single statement of an if, else or loop.
class SourceBufferStartSingleStatementCurlyBracket : public SourceBufferCurlyBracket {
public:
    unsigned char bracesRequired;

    explicit SourceBufferStartSingleStatementCurlyBracket(SourceBufferKind kind = SourceBufferKind::SingleStatementStart,
                                                          unsigned short lineBreaks = 1)
        : SourceBufferCurlyBracket(kind, lineBreaks), bracesRequired(0)
    {
    }

    bool RequireBraces() override;
};

// The optional "}" after such a statement.
class SourceBufferEndSingleStatementCurlyBracket : public SourceBufferStartSingleStatementCurlyBracket {
public:
    SourceBufferEndSingleStatementCurlyBracket()
        : SourceBufferStartSingleStatementCurlyBracket(SourceBufferKind::SingleStatementEnd, 1)
    {
    }

    bool RequireBraces() override;
};

// A run of text with the line breaks, line prefixes and indentation between
// its lines already in it. The prefixes are those of the printer that holds
// the block (rebound when a merge moves the block); `indentation` is the
// printer's indentation when the block was made: a run of spaces shared by
// every block of that width, or the block's own copy of anything else.
//
// A "//" comment runs to the end of its line, so the layout must not join
// anything to a comment line: `startsWithLineComment` marks a block whose
// first text is a line comment (it begins a line of its own), and
// `endsWithLineComment` one whose last text is (what follows it begins a new
// line).
class SourceBufferBlock : public SourceBufferBase {
public:
    const Preferences* prefs;
    const wxString* numberedLinePrefix;
    const wxString* blankLinePrefix;
    TextBuffer text;
    wxString ownIndentation;
    const wxString& indentation;
    unsigned short lastLineNumber;
    unsigned char lineBreakPending;
    unsigned char startsWithLineComment;
    unsigned char endsWithLineComment;

    SourceBufferBlock(unsigned short line, const Preferences* prefs, const wxString& numberedLinePrefix,
                      const wxString& blankLinePrefix, const wxString& indentation);

    unsigned short GetLastLineNumber() const override { return lastLineNumber; }

    wxString GetText() const { return text.ToString(); }

    // Appends text from the given line, first putting in the line break, the
    // blank or the continuation line the line numbers call for.
    void AppendText(unsigned short line, const wxString& value);

    // What goes before new text from the given line.
    void PrepareLine(unsigned short line);

    // Appends another block's text and counts (a buffer merged into a
    // printer whose current item is text). A line comment on either side of
    // the seam puts the other block's text on a new line.
    void AppendBlock(const SourceBufferBlock& other);

    void SetPrefixes(const wxString& numbered, const wxString& blank)
    {
        numberedLinePrefix = &numbered;
        blankLinePrefix = &blank;
    }

private:
    bool ShowLineNumbers() const;
    void AppendNewLine(unsigned short line);
    void AppendEscaped(const wxString& value);
};

// The numbered line prefix: a printf format with one integer conversion.
wxString FormatNumberedLinePrefix(const wxString& format, unsigned short line);
// The same prefix appended to the text in place.
void AppendNumberedLinePrefix(wxString& out, const wxString& format, unsigned short line);
void AppendNumberedLinePrefix(TextBuffer& out, const wxString& format, unsigned short line);

// The open block items of a printer (not owned), most recent last.
class SourceBufferCurlyBracketStack {
public:
    List<SourceBufferCurlyBracket*> list;

    SourceBufferCurlyBracketStack() : list(0) {}

    void Push(SourceBufferCurlyBracket* item) { list.Add(item); }
    // The most recent open item, null when there is none.
    SourceBufferCurlyBracket* Pop() { return list.count == 0 ? nullptr : list.items[--list.count]; }
    bool IsEmpty() const { return list.count == 0; }
    void Clear() { list.Clear(); }
};

#endif
