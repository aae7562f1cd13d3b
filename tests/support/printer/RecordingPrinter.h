#ifndef ZQ_TESTS_SUPPORT_PRINTER_RECORDINGPRINTER_H
#define ZQ_TESTS_SUPPORT_PRINTER_RECORDINGPRINTER_H

#include <vector>

#include <wx/string.h>

#include "core/printer/BufferPrinter.h"
#include "core/printer/Printer.h"

// One call on a recording printer.
struct PrinterCall {
    // The operation's name as declared ("Print", "PrintKeyword", "EndOfLine",
    // ...); the three text forms of Print all record as "Print". A merge is
    // recorded as "Print(BufferPrinter)", followed by the calls it moved in.
    wxString operation;
    // Whether the operation takes a line, and the line passed.
    bool hasLine;
    unsigned short line;
    // The text argument: the text, keyword, field or method name, display
    // name, or the class-file name of StartOfTypeDeclaration.
    wxString text;
    // The other arguments in declaration order (internal name, descriptor,
    // scope), for the operations that have them.
    std::vector<wxString> arguments;
    // The identity constant the text argument is (the very object, not an
    // equal text): one of KEYWORD_DO, KEYWORD_TRY, KEYWORD_WHILE,
    // KEYWORD_ELSE, KEYWORD_CATCH, KEYWORD_FINALLY, SEMICOLON,
    // CLOSE_PARENTHESIS; null otherwise.
    const wxString* constant;

    // The constant's name ("KEYWORD_WHILE"), empty when there is none.
    wxString ConstantName() const;

    // One line: operation, "@line", the quoted text, the other arguments in
    // brackets and "=NAME" for an identity constant, e.g.
    //   PrintKeyword @0 "while" =KEYWORD_WHILE
    //   PrintFieldReference @12 "count" [a/B I a/B]
    //   StartOfStatementsBlock
    wxString ToString() const;
};

// The calls of one recording printer, in order.
class PrinterCallLog {
public:
    std::vector<PrinterCall> calls;

    void Record(const wxString& operation);
    void Record(const wxString& operation, unsigned short line, const wxString& text,
                std::vector<wxString> arguments = std::vector<wxString>());
    // The text forms that take a wide-character pointer.
    void RecordChars(unsigned short line, const wxChar* text, size_t length);
    void RecordTypeStart(const wxString& classFileName);
    // Moves the calls of a recording buffer printer here, after a
    // "Print(BufferPrinter)" record. Other printers and null are recorded
    // with no calls.
    void Merge(BufferPrinter* buffer, const void* self);

    // One call per line (PrinterCall::ToString). Without buffer calls, the
    // "NewBufferPrinter" and "Print(BufferPrinter)" records are left out so
    // that text printed through a buffer reads as if printed directly.
    wxString Dump(bool withBufferCalls = true) const;
    // The texts of every text operation, concatenated.
    wxString Text() const;
};

// Implements every operation of the printing interface by recording it.
template <typename Interface>
class RecordingPrinterBase : public Interface {
public:
    PrinterCallLog log;

    const std::vector<PrinterCall>& Calls() const { return log.calls; }
    wxString Dump(bool withBufferCalls = true) const { return log.Dump(withBufferCalls); }
    wxString Text() const { return log.Text(); }

    void Print(unsigned short line, const wxChar* text) override
    {
        if (text != nullptr)
            log.RecordChars(line, text, wxStrlen(text));
        else
            log.RecordChars(line, nullptr, 0);
    }
    void Print(unsigned short line, const wxChar* text, unsigned int length) override
    {
        log.RecordChars(line, text, length);
    }
    void Print(unsigned short line, const wxString& text) override { log.Record(wxT("Print"), line, text); }
    void Print(BufferPrinter* buffer) override { log.Merge(buffer, this); }
    void PrintKeyword(unsigned short line, const wxString& keyword) override
    {
        log.Record(wxT("PrintKeyword"), line, keyword);
    }
    void PrintArrayLength(unsigned short line, const wxString& text) override
    {
        log.Record(wxT("PrintArrayLength"), line, text);
    }
    void PrintFieldReference(unsigned short line, const wxString& internalName, const wxString& name,
                             const wxString& descriptor, const wxString& scope) override
    {
        log.Record(wxT("PrintFieldReference"), line, name, {internalName, descriptor, scope});
    }
    void PrintFieldDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                               const wxString& descriptor) override
    {
        log.Record(wxT("PrintFieldDeclaration"), line, name, {internalName, descriptor});
    }
    void PrintStaticFieldReference(unsigned short line, const wxString& internalName, const wxString& name,
                                   const wxString& descriptor, const wxString& scope) override
    {
        log.Record(wxT("PrintStaticFieldReference"), line, name, {internalName, descriptor, scope});
    }
    void PrintStaticFieldDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                                     const wxString& descriptor) override
    {
        log.Record(wxT("PrintStaticFieldDeclaration"), line, name, {internalName, descriptor});
    }
    void PrintConstructorReference(unsigned short line, const wxString& internalName, const wxString& name,
                                   const wxString& descriptor, const wxString& scope) override
    {
        log.Record(wxT("PrintConstructorReference"), line, name, {internalName, descriptor, scope});
    }
    void PrintConstructorDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                                     const wxString& descriptor) override
    {
        log.Record(wxT("PrintConstructorDeclaration"), line, name, {internalName, descriptor});
    }
    void PrintStaticConstructorDeclaration(unsigned short line, const wxString& internalName,
                                           const wxString& keyword) override
    {
        log.Record(wxT("PrintStaticConstructorDeclaration"), line, keyword, {internalName});
    }
    void PrintMethodReference(unsigned short line, const wxString& internalName, const wxString& name,
                              const wxString& descriptor, const wxString& scope) override
    {
        log.Record(wxT("PrintMethodReference"), line, name, {internalName, descriptor, scope});
    }
    void PrintMethodDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                                const wxString& descriptor) override
    {
        log.Record(wxT("PrintMethodDeclaration"), line, name, {internalName, descriptor});
    }
    void PrintStaticMethodReference(unsigned short line, const wxString& internalName, const wxString& name,
                                    const wxString& descriptor, const wxString& scope) override
    {
        log.Record(wxT("PrintStaticMethodReference"), line, name, {internalName, descriptor, scope});
    }
    void PrintStaticMethodDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                                      const wxString& descriptor) override
    {
        log.Record(wxT("PrintStaticMethodDeclaration"), line, name, {internalName, descriptor});
    }
    void PrintNumericConstant(unsigned short line, wxChar c) override
    {
        log.Record(wxT("PrintNumericConstant"), line, wxString(c));
    }
    void PrintNumericConstant(unsigned short line, const wxString& text) override
    {
        log.Record(wxT("PrintNumericConstant"), line, text);
    }
    void PrintStringConstant(unsigned short line, const wxString& text, const wxString& scope) override
    {
        log.Record(wxT("PrintStringConstant"), line, text, {scope});
    }
    void PrintTypeReference(unsigned short line, const wxString& internalName, const wxString& displayName,
                            const wxString& scope) override
    {
        log.Record(wxT("PrintTypeReference"), line, displayName, {internalName, scope});
    }
    void PrintTypeImport(unsigned short line, const wxString& internalName, const wxString& displayName) override
    {
        log.Record(wxT("PrintTypeImport"), line, displayName, {internalName});
    }
    void PrintTypeDeclaration(unsigned short line, const wxString& internalName,
                              const wxString& displayName) override
    {
        log.Record(wxT("PrintTypeDeclaration"), line, displayName, {internalName});
    }
    void EndOfLine() override { log.Record(wxT("EndOfLine")); }
    void StartOfComment() override { log.Record(wxT("StartOfComment")); }
    void EndOfComment() override { log.Record(wxT("EndOfComment")); }
    void NewCommentLine() override { log.Record(wxT("NewCommentLine")); }
    void StartOfJavadoc() override { log.Record(wxT("StartOfJavadoc")); }
    void EndOfJavadoc() override { log.Record(wxT("EndOfJavadoc")); }
    void NewJavadocLine() override { log.Record(wxT("NewJavadocLine")); }
    void StartOfPackage() override { log.Record(wxT("StartOfPackage")); }
    void EndOfPackage() override { log.Record(wxT("EndOfPackage")); }
    void StartOfImports() override { log.Record(wxT("StartOfImports")); }
    void EndOfImports() override { log.Record(wxT("EndOfImports")); }
    void StartOfImportStatement() override { log.Record(wxT("StartOfImportStatement")); }
    void EndOfImportStatement() override { log.Record(wxT("EndOfImportStatement")); }
    void StartOfAnnotation() override { log.Record(wxT("StartOfAnnotation")); }
    void EndOfAnnotation() override { log.Record(wxT("EndOfAnnotation")); }
    void StartOfAnnotationName() override { log.Record(wxT("StartOfAnnotationName")); }
    void EndOfAnnotationName() override { log.Record(wxT("EndOfAnnotationName")); }
    void StartOfTypeDeclaration(const wxString& classFileName) override { log.RecordTypeStart(classFileName); }
    void EndOfTypeDeclaration() override { log.Record(wxT("EndOfTypeDeclaration")); }
    void StartOfExtendsClause() override { log.Record(wxT("StartOfExtendsClause")); }
    void EndOfExtendsClause() override { log.Record(wxT("EndOfExtendsClause")); }
    void StartOfImplementsClause() override { log.Record(wxT("StartOfImplementsClause")); }
    void EndOfImplementsClause() override { log.Record(wxT("EndOfImplementsClause")); }
    void StartOfFieldDeclaration() override { log.Record(wxT("StartOfFieldDeclaration")); }
    void EndOfFieldDeclaration() override { log.Record(wxT("EndOfFieldDeclaration")); }
    void StartOfMethodDeclaration() override { log.Record(wxT("StartOfMethodDeclaration")); }
    void EndOfMethodDeclaration() override { log.Record(wxT("EndOfMethodDeclaration")); }
    void StartOfThrowsClause() override { log.Record(wxT("StartOfThrowsClause")); }
    void EndOfThrowsClause() override { log.Record(wxT("EndOfThrowsClause")); }
    void StartOfStatementsBlock() override { log.Record(wxT("StartOfStatementsBlock")); }
    void EndOfStatementsBlock() override { log.Record(wxT("EndOfStatementsBlock")); }
    void StartOfSingleStatementBlock() override { log.Record(wxT("StartOfSingleStatementBlock")); }
    void EndOfSingleStatementBlock() override { log.Record(wxT("EndOfSingleStatementBlock")); }
    void StartOfCaseLabel() override { log.Record(wxT("StartOfCaseLabel")); }
    void EndOfCaseLabel() override { log.Record(wxT("EndOfCaseLabel")); }
    void StartOfEnumConstants() override { log.Record(wxT("StartOfEnumConstants")); }
    void EndOfEnumConstants() override { log.Record(wxT("EndOfEnumConstants")); }
    void StartOfError() override { log.Record(wxT("StartOfError")); }
    void EndOfError() override { log.Record(wxT("EndOfError")); }
    BufferPrinter* NewBufferPrinter() override;
};

// A buffer printer that records; merged into a recording printer, its calls
// move over.
class RecordingBufferPrinter : public RecordingPrinterBase<BufferPrinter> {
public:
    void Clear() override { log.calls.clear(); }
    bool IsEmpty() override { return log.calls.empty(); }
};

// A top-level printer that records every call, Start and End included.
class RecordingPrinter : public RecordingPrinterBase<Printer> {
public:
    void Start(unsigned short maxLineNumber, unsigned short majorVersion, unsigned short minorVersion) override;
    void End() override { log.Record(wxT("End")); }
};

template <typename Interface>
BufferPrinter* RecordingPrinterBase<Interface>::NewBufferPrinter()
{
    log.Record(wxT("NewBufferPrinter"));
    return new RecordingBufferPrinter();
}

#endif
