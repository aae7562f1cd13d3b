#include "core/printer/SourceBufferBase.h"

#include "core/printer/Preferences.h"

namespace {

// The widths of indentation that blocks share: far deeper than any class
// nests.
const size_t SHARED_INDENTATION = 64;

// The shared string of as many spaces as the indentation has, or null when
// it holds anything else or is wider.
const wxString* SharedSpaces(const wxString& indentation)
{
    static const struct Runs {
        wxString spaces[SHARED_INDENTATION + 1];
        Runs()
        {
            for (size_t n = 0; n <= SHARED_INDENTATION; n++)
                spaces[n] = wxString(n, wxT(' '));
        }
    } runs;
    size_t length = indentation.length();
    if (length > SHARED_INDENTATION)
        return nullptr;
    const wxChar* chars = indentation.wx_str();
    for (size_t i = 0; i < length; i++)
        if (chars[i] != wxT(' '))
            return nullptr;
    return &runs.spaces[length];
}

} // namespace

SourceBufferCurlyBracket* SourceBufferCurlyBracket::MatchingPartner() const
{
    if (partner == nullptr)
        return nullptr;
    SourceBufferKind expected;
    switch (kind) {
    case SourceBufferKind::OpenBrace: expected = SourceBufferKind::CloseBrace; break;
    case SourceBufferKind::CloseBrace: expected = SourceBufferKind::OpenBrace; break;
    case SourceBufferKind::SingleStatementStart: expected = SourceBufferKind::SingleStatementEnd; break;
    case SourceBufferKind::SingleStatementEnd: expected = SourceBufferKind::SingleStatementStart; break;
    default: return nullptr;
    }
    return partner->kind == expected ? partner : nullptr;
}

bool SourceBufferStartSingleStatementCurlyBracket::RequireBraces()
{
    if (bracesRequired)
        return false;
    bracesRequired = 1;
    return partner == nullptr ? false : partner->RequireBraces();
}

bool SourceBufferEndSingleStatementCurlyBracket::RequireBraces()
{
    if (bracesRequired)
        return false;
    bracesRequired = 1;
    bool raised = partner == nullptr ? false : partner->RequireBraces();
    if (lineBreaks == 1) {
        lineBreaks = 2;
        return true;
    }
    return raised;
}

// A block's first storage stays below the size from which malloc serves a
// request from its large bins: such a request first sweeps every small block
// freed since the last one, and a request makes thousands of blocks.
static const unsigned int BLOCK_FIRST_CAPACITY = 240;

SourceBufferBlock::SourceBufferBlock(unsigned short line, const Preferences* prefs,
                                     const wxString& numberedLinePrefix, const wxString& blankLinePrefix,
                                     const wxString& indentation)
    : SourceBufferBase(SourceBufferKind::TextBlock, 1), prefs(prefs), numberedLinePrefix(&numberedLinePrefix),
      blankLinePrefix(&blankLinePrefix), text(BLOCK_FIRST_CAPACITY),
      ownIndentation(SharedSpaces(indentation) == nullptr ? indentation : wxString()),
      indentation(SharedSpaces(indentation) != nullptr ? *SharedSpaces(indentation) : ownIndentation),
      lastLineNumber(line), lineBreakPending(0), startsWithLineComment(0), endsWithLineComment(0)
{
    lineNumber = line;
}

bool SourceBufferBlock::ShowLineNumbers() const
{
    return prefs != nullptr && prefs->showLineNumbers != 0;
}

namespace {

void AppendChars(wxString& out, const wxChar* chars, size_t count)
{
    out.append(chars, count);
}

void AppendChars(TextBuffer& out, const wxChar* chars, size_t count)
{
    out.EnsureCapacity(static_cast<unsigned int>(count));
    for (size_t i = 0; i < count; i++)
        out.chars[out.length + i] = chars[i];
    out.length += static_cast<unsigned int>(count);
}

// Appends the prefix of `line` to `out` in place, without a string of its
// own.
template <typename Out>
void AppendPrefix(Out& out, const wxString& format, unsigned short line)
{
    if (format.empty())
        return;
    // The printer's prefixes hold one "%Nd" (N a width of one or two digits)
    // and no other '%': the number is right-aligned in N columns by hand, as
    // the format would, without a format call per line. Any other format is
    // left to the format call.
    size_t percent = format.find(wxT('%'));
    size_t at = percent + 1;
    size_t width = 0;
    while (percent != wxString::npos && at < format.length() && at < percent + 3 && format[at] >= wxT('0') &&
           format[at] <= wxT('9')) {
        width = width * 10 + static_cast<size_t>(format[at] - wxT('0'));
        at++;
    }
    if (percent == wxString::npos || at == percent + 1 || format[percent + 1] == wxT('0') || at >= format.length() ||
        format[at] != wxT('d') || format.find(wxT('%'), at) != wxString::npos) {
        wxString formatted = wxString::Format(format, static_cast<int>(line));
        AppendChars(out, formatted.wx_str(), formatted.length());
        return;
    }
    // The number, right-aligned in `width` columns (at most 99).
    wxChar number[104];
    size_t count = 0;
    unsigned int value = line;
    do {
        number[sizeof(number) / sizeof(number[0]) - 1 - count++] = static_cast<wxChar>(wxT('0') + value % 10);
        value /= 10;
    } while (value > 0);
    while (count < width)
        number[sizeof(number) / sizeof(number[0]) - 1 - count++] = wxT(' ');
    const wxChar* chars = format.wx_str();
    AppendChars(out, chars, percent);
    AppendChars(out, number + sizeof(number) / sizeof(number[0]) - count, count);
    AppendChars(out, chars + at + 1, format.length() - at - 1);
}

} // namespace

wxString FormatNumberedLinePrefix(const wxString& format, unsigned short line)
{
    wxString text;
    AppendPrefix(text, format, line);
    return text;
}

void AppendNumberedLinePrefix(wxString& out, const wxString& format, unsigned short line)
{
    AppendPrefix(out, format, line);
}

void AppendNumberedLinePrefix(TextBuffer& out, const wxString& format, unsigned short line)
{
    AppendPrefix(out, format, line);
}

// A line feed, the prefix of the new line and the block's indentation.
void SourceBufferBlock::AppendNewLine(unsigned short line)
{
    text.Append(wxChar('\n'));
    lineBreaks++;
    if (ShowLineNumbers())
        AppendNumberedLinePrefix(text, *numberedLinePrefix, line);
    text.Append(indentation);
}

void SourceBufferBlock::PrepareLine(unsigned short line)
{
    if (lineBreakPending) {
        lineBreakPending = 0;
        if (lastLineNumber == 0 || line == 0) {
            text.Append(wxChar('\n'));
            lineBreaks++;
            if (ShowLineNumbers()) {
                if (line == 0)
                    text.Append(*blankLinePrefix);
                else
                    AppendNumberedLinePrefix(text, *numberedLinePrefix, line);
            }
            text.Append(indentation);
        } else if (line == lastLineNumber) {
            text.Append(wxChar(' '));
        } else if (line == static_cast<unsigned int>(lastLineNumber) + 1) {
            AppendNewLine(line);
        } else {
            // An empty line, then the new one.
            text.Append(wxChar('\n'));
            if (ShowLineNumbers())
                text.Append(*blankLinePrefix);
            text.Append(wxChar('\n'));
            lineBreaks = static_cast<unsigned short>(lineBreaks + 2);
            if (ShowLineNumbers())
                AppendNumberedLinePrefix(text, *numberedLinePrefix, line);
            text.Append(indentation);
        }
        return;
    }
    // An expression spanning several source lines goes on over a
    // continuation line.
    if (line != 0 && lastLineNumber != 0 && line > lastLineNumber) {
        AppendNewLine(line);
        text.Append(wxChar(' '));
        text.Append(wxChar(' '));
    }
}

// Characters below 0x20 become octal escapes, those above 0x7F \u escapes of
// their UTF-16 units (a character outside the basic plane gives a surrogate
// pair).
void SourceBufferBlock::AppendEscaped(const wxString& value)
{
    static const wxChar hex[] = wxT("0123456789ABCDEF");
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it) {
        unsigned long c = static_cast<unsigned long>(static_cast<wxUChar>(*it));
        if (c < 0x20) {
            text.Append(wxChar('\\'));
            text.Append(wxChar('0'));
            text.Append(static_cast<wxChar>('0' + c / 8));
            text.Append(static_cast<wxChar>('0' + c % 8));
            continue;
        }
        if (c <= 0x7F) {
            text.Append(static_cast<wxChar>(c));
            continue;
        }
        unsigned long units[2];
        int count = 0;
        if (c > 0xFFFF && c <= 0x10FFFF) {
            unsigned long v = c - 0x10000;
            units[count++] = 0xD800 + (v >> 10);
            units[count++] = 0xDC00 + (v & 0x3FF);
        } else {
            // Beyond the Unicode range only the low 16 bits can be shown.
            units[count++] = c & 0xFFFF;
        }
        for (int i = 0; i < count; i++) {
            text.Append(wxChar('\\'));
            text.Append(wxChar('u'));
            text.Append(hex[(units[i] >> 12) & 0xF]);
            text.Append(hex[(units[i] >> 8) & 0xF]);
            text.Append(hex[(units[i] >> 4) & 0xF]);
            text.Append(hex[units[i] & 0xF]);
        }
    }
}

void SourceBufferBlock::AppendText(unsigned short line, const wxString& value)
{
    bool wasEmpty = text.length == 0;
    PrepareLine(line);
    if (prefs != nullptr && prefs->escapeCharacters)
        AppendEscaped(value);
    else
        text.Append(value);
    if (wasEmpty)
        lineNumber = line;
    lastLineNumber = line;
    endsWithLineComment = 0;
}

void SourceBufferBlock::AppendBlock(const SourceBufferBlock& other)
{
    bool wasEmpty = text.length == 0;
    if (!wasEmpty && other.text.length > 0 && (endsWithLineComment || other.startsWithLineComment)) {
        // The break a line comment needs, as a requested line break and the
        // next text would make it.
        if (!lineBreakPending) {
            lineBreaks++;
            lineBreakPending = 1;
        }
        PrepareLine(other.lineNumber);
    }
    if (other.text.length > 0) {
        text.EnsureCapacity(other.text.length);
        for (unsigned int i = 0; i < other.text.length; i++)
            text.chars[text.length + i] = other.text.chars[i];
        text.length += other.text.length;
    }
    if (wasEmpty) {
        lineNumber = other.lineNumber;
        startsWithLineComment = other.startsWithLineComment;
    }
    if (other.text.length > 0) {
        endsWithLineComment = other.endsWithLineComment;
        // The line after a comment is due whoever asked for it.
        if (other.endsWithLineComment)
            lineBreakPending = other.lineBreakPending;
    }
    lastLineNumber = other.lastLineNumber;
    lineBreaks = static_cast<unsigned short>(lineBreaks + other.lineBreaks - 1);
}
