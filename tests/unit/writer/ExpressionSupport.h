#ifndef ZQ_TESTS_UNIT_WRITER_EXPRESSIONSUPPORT_H
#define ZQ_TESTS_UNIT_WRITER_EXPRESSIONSUPPORT_H

// Hand-built trees for the expression and statement writers: a class model
// with its pool, the method's local variables, node factories, and a compact
// rendering of the calls a recording printer received.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ReferenceMap.h"
#include "core/instruction/Comparison.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/Priority.h"
#include "core/printer/Preferences.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "core/util/StringConstants.h"
#include "core/writer/FastSourceWriterVisitor.h"
#include "core/writer/SourceWriter.h"
#include "support/instruction/Nodes.h"
#include "support/printer/RecordingPrinter.h"
#include "support/printer/SourcePrinterHarness.h"
#include "support/util/Outcome.h"
#include "WriterTestSupport.h"

// The calls of a recording printer, one token each, separated by blanks:
//   'text'@line          Print (consecutive plain prints on one line merged)
//   K'word'@line         PrintKeyword;  N, S: numeric and string constants
//   F, SF, M, SM, C, T   field, static field, method, static method,
//                        constructor and type references (the name shown)
//   L'length'@line       PrintArrayLength
//   $;@line  $)@line     the identity constants SEMICOLON, CLOSE_PARENTHESIS
//   K$while@line         an identity keyword (do, try, while, else, catch, finally)
//   { } <1 1> [c c] E( )E EOL   blocks, single-statement blocks, case labels,
//                        error markers, end of line
inline std::string CompactCalls(const std::vector<PrinterCall>& calls)
{
    std::string out;
    auto add = [&out](const std::string& token) {
        if (!out.empty())
            out += ' ';
        out += token;
    };
    std::string pending;
    int pendingLine = -1;
    auto flush = [&]() {
        if (pendingLine >= 0)
            add("'" + pending + "'@" + std::to_string(pendingLine));
        pending.clear();
        pendingLine = -1;
    };
    for (const PrinterCall& call : calls) {
        std::string text = call.text.ToStdString(wxConvUTF8);
        std::string line = std::to_string(call.line);
        const wxString& op = call.operation;
        if (op == wxT("Print") && call.constant == nullptr) {
            if (pendingLine >= 0 && pendingLine != call.line)
                flush();
            pendingLine = call.line;
            pending += text;
            continue;
        }
        flush();
        if (call.constant != nullptr) {
            add((op == wxT("PrintKeyword") ? "K$" : "$") + text + "@" + line);
            continue;
        }
        static const struct {
            const wxChar* operation;
            const char* prefix;
        } prefixes[] = {{wxT("PrintKeyword"), "K"},
                        {wxT("PrintNumericConstant"), "N"},
                        {wxT("PrintStringConstant"), "S"},
                        {wxT("PrintFieldReference"), "F"},
                        {wxT("PrintStaticFieldReference"), "SF"},
                        {wxT("PrintMethodReference"), "M"},
                        {wxT("PrintStaticMethodReference"), "SM"},
                        {wxT("PrintConstructorReference"), "C"},
                        {wxT("PrintTypeReference"), "T"},
                        {wxT("PrintArrayLength"), "L"}};
        bool done = false;
        for (const auto& p : prefixes) {
            if (op == p.operation) {
                add(std::string(p.prefix) + "'" + text + "'@" + line);
                done = true;
                break;
            }
        }
        if (done)
            continue;
        static const struct {
            const wxChar* operation;
            const char* token;
        } markers[] = {{wxT("StartOfStatementsBlock"), "{"},    {wxT("EndOfStatementsBlock"), "}"},
                       {wxT("StartOfSingleStatementBlock"), "<1"}, {wxT("EndOfSingleStatementBlock"), "1>"},
                       {wxT("StartOfCaseLabel"), "[c"},         {wxT("EndOfCaseLabel"), "c]"},
                       {wxT("StartOfError"), "E("},             {wxT("EndOfError"), ")E"},
                       {wxT("EndOfLine"), "EOL"}};
        for (const auto& m : markers) {
            if (op == m.operation) {
                add(m.token);
                done = true;
                break;
            }
        }
        if (!done)
            add(op.ToStdString(wxConvUTF8));
    }
    flush();
    return out;
}

// A class p/C (or as named) with a pool, a method's local variables and a
// recording printer, to write hand-built trees.
class WriterFixture {
public:
    ModelBuilder model;
    ClassFile* classFile;
    Preferences prefs;
    ReferenceMap references;
    LocalVariables locals;
    RecordingPrinter printer;
    unsigned short methodFlags;

    explicit WriterFixture(const wxString& name = wxT("p/C"), unsigned short classFlags = 0x0021)
        : model(name, classFlags), classFile(nullptr), prefs(), methodFlags(0)
    {
        classFile = model.Finish();
    }

    ConstantPool& Pool() { return classFile->constants; }
    unsigned int Utf8(const wxString& text) { return model.Utf8(text); }

    // A local variable over offsets [start, start + length).
    LocalVariable* Local(int slot, const wxString& name, const wxString& signature, int start = 0,
                         int length = 1000)
    {
        LocalVariable* variable = new LocalVariable(start, length, static_cast<int>(Utf8(name)),
                                                    static_cast<int>(Utf8(signature)), slot);
        locals.Add(variable);
        return variable;
    }
    // "this" in slot 0.
    void ThisLocal() { Local(0, wxT("this"), wxT("L") + classFile->thisClassName + wxT(";")); }

    // Writes the tree with a fresh visitor; returns the compact calls.
    std::string Write(Instruction* tree, unsigned short* lastLine = nullptr)
    {
        printer.log.calls.clear();
        FastSourceWriterVisitor visitor(&prefs, &printer, &references, &Pool(), &locals, classFile, methodFlags);
        unsigned short line = visitor.Visit(tree);
        if (lastLine != nullptr)
            *lastLine = line;
        return CompactCalls(printer.Calls());
    }

    // Writes one statement through the statement writer.
    std::string WriteStatement(Instruction* statement)
    {
        printer.log.calls.clear();
        Method method(methodFlags, 0, 0);
        FastSourceWriterVisitor visitor(&prefs, &printer, &references, &Pool(), &locals, classFile, methodFlags);
        SourceWriter::WriteStatement(&printer, &visitor, &references, classFile, &method, statement);
        return CompactCalls(printer.Calls());
    }

    // The concatenated text of the last write.
    std::string Text() const { return printer.Text().ToStdString(wxConvUTF8); }
};

#endif
