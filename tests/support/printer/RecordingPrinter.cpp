/*
 * Records printer calls as data for tests. Each override of the recording printers appends a
 * PrinterCall to its PrinterCallLog through Record, RecordChars or RecordTypeStart. Merge moves a
 * recording buffer's calls into the parent log, and Dump and Text turn the log back into text.
 * Identity constants are matched by address, so a keyword printed from an equal but separate
 * string gets no constant name.
 */
#include "support/printer/RecordingPrinter.h"

#include "core/util/StringConstants.h"

namespace {

// Pairs a string constant's address with the name shown in dumps.
struct IdentityConstant {
    const wxString* object;
    const wxChar* name;
};

const IdentityConstant IDENTITY_CONSTANTS[] = {
    {&StringConstants::KEYWORD_DO, wxT("KEYWORD_DO")},
    {&StringConstants::KEYWORD_TRY, wxT("KEYWORD_TRY")},
    {&StringConstants::KEYWORD_WHILE, wxT("KEYWORD_WHILE")},
    {&StringConstants::KEYWORD_ELSE, wxT("KEYWORD_ELSE")},
    {&StringConstants::KEYWORD_CATCH, wxT("KEYWORD_CATCH")},
    {&StringConstants::KEYWORD_FINALLY, wxT("KEYWORD_FINALLY")},
    {&StringConstants::SEMICOLON, wxT("SEMICOLON")},
    {&StringConstants::CLOSE_PARENTHESIS, wxT("CLOSE_PARENTHESIS")},
};

// Compares addresses, not contents: only a reference bound to the very constant object matches.
const wxString* IdentityOf(const wxString& text)
{
    for (const IdentityConstant& c : IDENTITY_CONSTANTS) {
        if (c.object == &text)
            return c.object;
    }
    return nullptr;
}

bool IsBufferCall(const PrinterCall& call)
{
    // These are the records of buffer creation and merging, which Dump(false) leaves out.
    return call.operation == wxT("NewBufferPrinter") || call.operation == wxT("Print(BufferPrinter)");
}

} // namespace

// Looks the stored address up in the table again; an address not in the table gives an empty name.
wxString PrinterCall::ConstantName() const
{
    for (const IdentityConstant& c : IDENTITY_CONSTANTS) {
        if (c.object == constant)
            return c.name;
    }
    return wxString();
}

// Text is quoted whenever the operation takes a line, even when it is empty (Print @3 "").
// Otherwise it is quoted only when set, which is the case for StartOfTypeDeclaration.
wxString PrinterCall::ToString() const
{
    wxString s = operation;
    if (hasLine)
        s << wxT(" @") << static_cast<unsigned int>(line);
    if (hasLine || !text.empty())
        s << wxT(" \"") << text << wxT("\"");
    if (!arguments.empty()) {
        s << wxT(" [");
        for (size_t i = 0; i < arguments.size(); i++) {
            if (i > 0)
                s << wxT(" ");
            s << arguments[i];
        }
        s << wxT("]");
    }
    if (constant != nullptr)
        s << wxT(" =") << ConstantName();
    return s;
}

void PrinterCallLog::Record(const wxString& operation)
{
    PrinterCall call;
    call.operation = operation;
    call.hasLine = false;
    call.line = 0;
    call.constant = nullptr;
    calls.push_back(call);
}

void PrinterCallLog::Record(const wxString& operation, unsigned short line, const wxString& text,
                            std::vector<wxString> arguments)
{
    PrinterCall call;
    call.operation = operation;
    call.hasLine = true;
    call.line = line;
    call.text = text;
    call.arguments = std::move(arguments);
    // The address checked is that of the caller's string, so only line-taking wxString records can
    // carry a constant.
    call.constant = IdentityOf(text);
    calls.push_back(call);
}

void PrinterCallLog::RecordChars(unsigned short line, const wxChar* text, size_t length)
{
    PrinterCall call;
    call.operation = wxT("Print");
    call.hasLine = true;
    call.line = line;
    // A null pointer records an empty text plus the argument "null", which tells it apart from an
    // empty string.
    if (text != nullptr)
        call.text = wxString(text, length);
    else
        call.arguments.push_back(wxT("null"));
    // Pointer text is built into a new wxString, so it never matches an identity constant.
    call.constant = nullptr;
    calls.push_back(call);
}

void PrinterCallLog::RecordTypeStart(const wxString& classFileName)
{
    Record(wxT("StartOfTypeDeclaration"));
    // The class-file name goes in text while hasLine stays false, so ToString quotes it but Text
    // leaves it out.
    calls.back().text = classFileName;
}

void PrinterCallLog::Merge(BufferPrinter* buffer, const void* self)
{
    Record(wxT("Print(BufferPrinter)"));
    // Only a recording buffer has calls to move. A null or other printer, or a printer merging
    // itself, leaves just the marker record; a self merge would otherwise insert the log into
    // itself and then clear it.
    RecordingBufferPrinter* recording = dynamic_cast<RecordingBufferPrinter*>(buffer);
    if (recording == nullptr || static_cast<const void*>(recording) == self)
        return;
    std::vector<PrinterCall>& moved = recording->log.calls;
    calls.insert(calls.end(), moved.begin(), moved.end());
    // Emptying the buffer means merging it twice does not repeat its calls, and its IsEmpty turns
    // true.
    moved.clear();
}

wxString PrinterCallLog::Dump(bool withBufferCalls) const
{
    wxString s;
    for (const PrinterCall& call : calls) {
        if (!withBufferCalls && IsBufferCall(call))
            continue;
        s << call.ToString() << wxT("\n");
    }
    return s;
}

wxString PrinterCallLog::Text() const
{
    wxString s;
    for (const PrinterCall& call : calls) {
        // Every line-taking call contributes its text, so keywords and names are included as well
        // as Print.
        if (call.hasLine)
            s << call.text;
    }
    return s;
}

void RecordingPrinter::Start(unsigned short maxLineNumber, unsigned short majorVersion,
                             unsigned short minorVersion)
{
    log.Record(wxT("Start"));
    PrinterCall& call = log.calls.back();
    // Start's numbers are stored as decimal arguments, so the call dumps as "Start [120 52 0]".
    call.arguments.push_back(wxString::Format(wxT("%u"), static_cast<unsigned int>(maxLineNumber)));
    call.arguments.push_back(wxString::Format(wxT("%u"), static_cast<unsigned int>(majorVersion)));
    call.arguments.push_back(wxString::Format(wxT("%u"), static_cast<unsigned int>(minorVersion)));
}
