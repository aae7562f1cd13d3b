/*
 * Declares the layout-collecting core shared by the top-level source printer and its buffer
 * printers, plus a macro that routes every printing call to it. A writer drives it through the
 * Print forms and the Start/End hooks; each call extends `items`, while `current`, `lastElement`,
 * `brackets` and `indentation` track where the layout stands. Text can also be collected in buffer
 * printers from NewBufferPrinter, which share the character counter and are spliced back by
 * Print(BufferPrinter*), leaving the buffer empty. The concrete classes combine an interface base
 * with this class, and the macro supplies the overrides that send each call here.
 */
#ifndef ZQ_CORE_PRINTER_SOURCEBASEPRINTER_H
#define ZQ_CORE_PRINTER_SOURCEBASEPRINTER_H

#include <wx/string.h>

#include "core/printer/BasePrinter.h"
#include "core/printer/SourceBufferBase.h"
#include "core/util/List.h"

// Only a pointer is held and handed on, so the full type is not needed here.
struct Preferences;

// The shared implementation of both source printers. It writes nothing: it
// turns the writers' calls into a list of layout items (owned) that the
// top-level printer aligns and writes at the end. `current` is the item added
// or continued last; `brackets` holds the open block items.
class SourceBasePrinter : public BasePrinter {
public:
    // What was printed last (`lastElement`), one code at a time; the
    // blank-line rules test it against masks of these codes.
    enum : unsigned int {
        // Every code is a distinct bit, from 1 doubling to 0x8000, so a mask can combine several;
        // LAST_NOTHING is the value a new printer starts with.
        LAST_NOTHING = 1,
        LAST_COMMENT_END = 2,
        LAST_JAVADOC_END = 4,
        LAST_PACKAGE_END = 8,
        LAST_IMPORTS_END = 16,
        LAST_ANNOTATION_END = 32,
        LAST_TYPE_START = 64,
        LAST_FIELD_START = 128,
        LAST_FIELD_END = 256,
        LAST_METHOD_START = 512,
        LAST_ENUM_CONSTANTS_END = 1024,
        // Set by StartOfStatementsBlock; LAST_BLOCK_END, set by EndOfStatementsBlock, is also what
        // Print tests before keeping ";" or ")" beside a brace.
        LAST_BLOCK_START = 2048,
        LAST_BLOCK_END = 4096,
        LAST_SINGLE_STATEMENT_START = 8192,
        // Written in hex but continuing the same doubling: 0x4000 is 16384, the bit after 8192.
        LAST_SINGLE_STATEMENT_END = 0x4000,
        // Set by every text call and by keyword markers; EndOfLine requests a break only after
        // this code.
        LAST_TEXT = 0x8000,
    };

    // Handed to every text block this printer creates and to every buffer printer it makes.
    const Preferences* prefs;
    // Read in this class only when making buffer printers, which receive it unchanged.
    bool lineNumbersActive;
    // Given to each new text block, and set on every block moved in from a buffer, so all blocks
    // of one list carry the same prefixes.
    wxString numberedLinePrefix;
    wxString blankLinePrefix;
    // Grows by two spaces per open block or case-label end and shrinks by two on each close or
    // label start; new text blocks copy it.
    wxString indentation;
    // Starts as LAST_NOTHING; replaced by the hooks and text calls and copied from a buffer when
    // it is spliced in.
    unsigned int lastElement;
    // Owns every item; ClearItems deletes them and Print(BufferPrinter*) moves a buffer's items
    // in.
    PtrList<SourceBufferBase> items;
    // Null before the first item and after ClearItems; the decisions about merging text, keywords
    // after braces and splicing read it.
    SourceBufferBase* current;
    // Opening brackets not yet closed; a buffer's stack is cleared rather than merged when it is
    // spliced, so its unmatched openings are not carried over.
    SourceBufferCurlyBracketStack brackets;
    // A block of line comments was started and its first text is still to
    // come: the block that takes it begins a line.
    bool lineCommentDue;
    // Characters printed so far by this printer and by every buffer printer
    // made from it: one counter per request. A small class file can name one
    // long text many thousands of times; past MAX_PRINTED_CHARACTERS (far
    // beyond any real class) printing throws instead of taking the memory.
    unsigned long long ownPrintedCharacters;
    // Points at ownPrintedCharacters, or, in a buffer printer, at the counter its creator uses;
    // AppendText adds each text's length to the target.
    unsigned long long* printedCharacters;
    // 16 * 1024 * 1024 = 16777216 characters for a whole request, buffers included.
    static const unsigned long long MAX_PRINTED_CHARACTERS = 16ull * 1024 * 1024;

    // Line numbers off, empty prefixes and indentation, and its own character counter.
    explicit SourceBasePrinter(const Preferences* prefs);
    // Takes the given prefixes and indentation; NewBufferPrinter then points the counter at its
    // creator's.
    SourceBasePrinter(const Preferences* prefs, bool lineNumbersActive, const wxString& numberedLinePrefix,
                      const wxString& blankLinePrefix, const wxString& indentation);
    // Copying is barred: two printers would own the same items, and a copy's counter pointer could
    // point into the original.
    SourceBasePrinter(const SourceBasePrinter&) = delete;
    SourceBasePrinter& operator=(const SourceBasePrinter&) = delete;
    ~SourceBasePrinter() override;

    // The current item when it is a text block, else a new block at `line`.
    SourceBufferBlock* GetTextBlock(unsigned short line);

    // Deletes every item and forgets the open blocks.
    void ClearItems();

    // Null text is ignored.
    void Print(unsigned short line, const wxChar* text) override;
    // Prints the first `length` characters; null text is ignored.
    void Print(unsigned short line, const wxChar* text, unsigned int length) override;
    // Keeps ";" or ")" on a preceding closing brace's line when given the StringConstants objects
    // themselves; otherwise prints plain text.
    void Print(unsigned short line, const wxString& text) override;
    // Moves all items of a buffer made by NewBufferPrinter into this list, merging a leading text
    // block into the current one; null, this printer and other printers are ignored. The buffer is
    // left with no items, current item or open blocks.
    void Print(BufferPrinter* buffer) override;
    void PrintKeyword(unsigned short line, const wxString& keyword) override;
    // Printed as plain text.
    void PrintArrayLength(unsigned short line, const wxString& text) override;
    // Every field form, reference or declaration, static or not, prints the name alone through the
    // virtual PrintFieldDeclaration.
    void PrintFieldReference(unsigned short line, const wxString& internalName, const wxString& name,
                             const wxString& descriptor, const wxString& scope) override;
    void PrintFieldDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                               const wxString& descriptor) override;
    void PrintStaticFieldReference(unsigned short line, const wxString& internalName, const wxString& name,
                                   const wxString& descriptor, const wxString& scope) override;
    void PrintStaticFieldDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                                     const wxString& descriptor) override;
    // Constructor forms print through the virtual PrintMethodDeclaration, like method forms.
    void PrintConstructorReference(unsigned short line, const wxString& internalName, const wxString& name,
                                   const wxString& descriptor, const wxString& scope) override;
    void PrintConstructorDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                                     const wxString& descriptor) override;
    // Prints `keyword` through PrintKeyword; the internal name is not used.
    void PrintStaticConstructorDeclaration(unsigned short line, const wxString& internalName,
                                           const wxString& keyword) override;
    // Every method form prints the name alone through the virtual PrintMethodDeclaration.
    void PrintMethodReference(unsigned short line, const wxString& internalName, const wxString& name,
                              const wxString& descriptor, const wxString& scope) override;
    void PrintMethodDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                                const wxString& descriptor) override;
    void PrintStaticMethodReference(unsigned short line, const wxString& internalName, const wxString& name,
                                    const wxString& descriptor, const wxString& scope) override;
    void PrintStaticMethodDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                                      const wxString& descriptor) override;
    // The character is printed as a one-character string.
    void PrintNumericConstant(unsigned short line, wxChar c) override;
    void PrintNumericConstant(unsigned short line, const wxString& text) override;
    // Only the text is printed; scope is not used.
    void PrintStringConstant(unsigned short line, const wxString& text, const wxString& scope) override;
    // Type references and imports print only displayName, through the virtual
    // PrintTypeDeclaration.
    void PrintTypeReference(unsigned short line, const wxString& internalName, const wxString& displayName,
                            const wxString& scope) override;
    void PrintTypeImport(unsigned short line, const wxString& internalName, const wxString& displayName) override;
    void PrintTypeDeclaration(unsigned short line, const wxString& internalName,
                              const wxString& displayName) override;
    // Requests a line break only when text was printed last.
    void EndOfLine() override;
    // Puts in a blank line unless NO_BLANK_BEFORE_COMMENT matches, then makes sure the comment
    // begins a line.
    void StartOfComment() override;
    // The comment's last line ends its line; records LAST_COMMENT_END.
    void EndOfComment() override;
    // Line breaks only; no codes change.
    void NewCommentLine() override;
    // Blank line before the Javadoc unless NO_BLANK_BEFORE_COMMENT matches; its end breaks the
    // line and records LAST_JAVADOC_END.
    void StartOfJavadoc() override;
    void EndOfJavadoc() override;
    void NewJavadocLine() override;
    // Start does nothing; end only records LAST_PACKAGE_END for the next blank-line test.
    void StartOfPackage() override;
    void EndOfPackage() override;
    // Blank line unless nothing was printed yet, then ImportsStart and ImportsEnd items around the
    // imports; the end records LAST_IMPORTS_END.
    void StartOfImports() override;
    void EndOfImports() override;
    // No-ops.
    void StartOfImportStatement() override;
    void EndOfImportStatement() override;
    // Blank line before unless NO_BLANK_BEFORE_COMMENT matches; the end breaks the line and
    // records LAST_ANNOTATION_END.
    void StartOfAnnotation() override;
    void EndOfAnnotation() override;
    // No-ops.
    void StartOfAnnotationName() override;
    void EndOfAnnotationName() override;
    // Blank line unless NO_BLANK_BEFORE_TYPE matches, then records LAST_TYPE_START; the file name
    // is not used, and the end hook does nothing.
    void StartOfTypeDeclaration(const wxString& classFileName) override;
    void EndOfTypeDeclaration() override;
    // Start adds a single space to the current text; end does nothing.
    void StartOfExtendsClause() override;
    void EndOfExtendsClause() override;
    // Start adds an ImplementsBreak item, so the types start a new text block; end does nothing.
    void StartOfImplementsClause() override;
    void EndOfImplementsClause() override;
    // Blank line unless NO_BLANK_BEFORE_FIELD matches; the end always breaks the line and records
    // LAST_FIELD_END.
    void StartOfFieldDeclaration() override;
    void EndOfFieldDeclaration() override;
    // Blank line unless NO_BLANK_BEFORE_METHOD matches; the end breaks the line unless the method
    // ended on an item in NO_BREAK_AFTER_METHOD.
    void StartOfMethodDeclaration() override;
    void EndOfMethodDeclaration() override;
    // Start adds a ThrowsBreak item, so the types start a new text block; end does nothing.
    void StartOfThrowsClause() override;
    void EndOfThrowsClause() override;
    // Brace items, paired through `brackets`, with one indentation level between them.
    void StartOfStatementsBlock() override;
    void EndOfStatementsBlock() override;
    // The same pairing and indentation as braced blocks, using single-statement bracket items.
    void StartOfSingleStatementBlock() override;
    void EndOfSingleStatementBlock() override;
    // The label goes one indentation level out and returns after it, each change also recorded as
    // an item.
    void StartOfCaseLabel() override;
    void EndOfCaseLabel() override;
    // Start does nothing; end breaks the line and records LAST_ENUM_CONSTANTS_END.
    void StartOfEnumConstants() override;
    void EndOfEnumConstants() override;
    // No-ops.
    void StartOfError() override;
    void EndOfError() override;
    // A buffer printer with this printer's state and counter, owned by the caller until it is
    // passed to Print(BufferPrinter*).
    BufferPrinter* NewBufferPrinter() override;

protected:
    // `indentation` one level shorter, when it has a level.
    void Unindent();

private:
    // Takes ownership of `item` and makes it `current`; on failure the item is deleted and the
    // error rethrown.
    void AddItem(SourceBufferBase* item);
    // Counts the text against the limit, appends it to the current or a new text block and records
    // LAST_TEXT.
    void AppendText(unsigned short line, const wxString& text);
    // Counts a break on the current text block, creating one if needed.
    void LineBreak();
    // Adds a blank-line item when lastElement shares no bit with `mask`.
    void BlankLineUnless(unsigned int mask);
    // Adds a block's opening (closing) bracket item, indents (unindents) and
    // records `last` as what was printed last.
    void OpenBlock(SourceBufferCurlyBracket* open, unsigned int last);
    // Linking happens only when the stack yields an open bracket.
    void CloseBlock(SourceBufferCurlyBracket* close, unsigned int last);
    // The source-printer part of a buffer printer made by NewBufferPrinter,
    // null for any other printer.
    static SourceBasePrinter* SourcePartOf(BufferPrinter* buffer);
};

// The interface side of a concrete source printer: every operation of the
// printing interface handed to its SourceBasePrinter part, unchanged. Used in
// the class bodies of SourcePrinter and SourceBufferPrinter, which derive
// from an interface class and, second, from SourceBasePrinter.
#define ZQ_SOURCE_BASE_PRINTER_FORWARDERS                                                                           \
    void Print(unsigned short line, const wxChar* text) override { SourceBasePrinter::Print(line, text); }         \
    void Print(unsigned short line, const wxChar* text, unsigned int length) override                              \
    {                                                                                                              \
        SourceBasePrinter::Print(line, text, length);                                                              \
    }                                                                                                              \
    void Print(unsigned short line, const wxString& text) override { SourceBasePrinter::Print(line, text); }       \
    void Print(BufferPrinter* buffer) override { SourceBasePrinter::Print(buffer); }                               \
    void PrintKeyword(unsigned short line, const wxString& keyword) override                                       \
    {                                                                                                              \
        SourceBasePrinter::PrintKeyword(line, keyword);                                                            \
    }                                                                                                              \
    void PrintArrayLength(unsigned short line, const wxString& text) override                                      \
    {                                                                                                              \
        SourceBasePrinter::PrintArrayLength(line, text);                                                           \
    }                                                                                                              \
    void PrintFieldReference(unsigned short line, const wxString& internalName, const wxString& name,              \
                             const wxString& descriptor, const wxString& scope) override                           \
    {                                                                                                              \
        SourceBasePrinter::PrintFieldReference(line, internalName, name, descriptor, scope);                       \
    }                                                                                                              \
    void PrintFieldDeclaration(unsigned short line, const wxString& internalName, const wxString& name,            \
                               const wxString& descriptor) override                                                \
    {                                                                                                              \
        SourceBasePrinter::PrintFieldDeclaration(line, internalName, name, descriptor);                            \
    }                                                                                                              \
    void PrintStaticFieldReference(unsigned short line, const wxString& internalName, const wxString& name,        \
                                   const wxString& descriptor, const wxString& scope) override                     \
    {                                                                                                              \
        SourceBasePrinter::PrintStaticFieldReference(line, internalName, name, descriptor, scope);                 \
    }                                                                                                              \
    void PrintStaticFieldDeclaration(unsigned short line, const wxString& internalName, const wxString& name,      \
                                     const wxString& descriptor) override                                          \
    {                                                                                                              \
        SourceBasePrinter::PrintStaticFieldDeclaration(line, internalName, name, descriptor);                      \
    }                                                                                                              \
    void PrintConstructorReference(unsigned short line, const wxString& internalName, const wxString& name,        \
                                   const wxString& descriptor, const wxString& scope) override                     \
    {                                                                                                              \
        SourceBasePrinter::PrintConstructorReference(line, internalName, name, descriptor, scope);                 \
    }                                                                                                              \
    void PrintConstructorDeclaration(unsigned short line, const wxString& internalName, const wxString& name,      \
                                     const wxString& descriptor) override                                          \
    {                                                                                                              \
        SourceBasePrinter::PrintConstructorDeclaration(line, internalName, name, descriptor);                      \
    }                                                                                                              \
    void PrintStaticConstructorDeclaration(unsigned short line, const wxString& internalName,                      \
                                           const wxString& keyword) override                                       \
    {                                                                                                              \
        SourceBasePrinter::PrintStaticConstructorDeclaration(line, internalName, keyword);                         \
    }                                                                                                              \
    void PrintMethodReference(unsigned short line, const wxString& internalName, const wxString& name,             \
                              const wxString& descriptor, const wxString& scope) override                          \
    {                                                                                                              \
        SourceBasePrinter::PrintMethodReference(line, internalName, name, descriptor, scope);                      \
    }                                                                                                              \
    void PrintMethodDeclaration(unsigned short line, const wxString& internalName, const wxString& name,           \
                                const wxString& descriptor) override                                               \
    {                                                                                                              \
        SourceBasePrinter::PrintMethodDeclaration(line, internalName, name, descriptor);                           \
    }                                                                                                              \
    void PrintStaticMethodReference(unsigned short line, const wxString& internalName, const wxString& name,       \
                                    const wxString& descriptor, const wxString& scope) override                    \
    {                                                                                                              \
        SourceBasePrinter::PrintStaticMethodReference(line, internalName, name, descriptor, scope);                \
    }                                                                                                              \
    void PrintStaticMethodDeclaration(unsigned short line, const wxString& internalName, const wxString& name,     \
                                      const wxString& descriptor) override                                         \
    {                                                                                                              \
        SourceBasePrinter::PrintStaticMethodDeclaration(line, internalName, name, descriptor);                     \
    }                                                                                                              \
    void PrintNumericConstant(unsigned short line, wxChar c) override                                              \
    {                                                                                                              \
        SourceBasePrinter::PrintNumericConstant(line, c);                                                          \
    }                                                                                                              \
    void PrintNumericConstant(unsigned short line, const wxString& text) override                                  \
    {                                                                                                              \
        SourceBasePrinter::PrintNumericConstant(line, text);                                                       \
    }                                                                                                              \
    void PrintStringConstant(unsigned short line, const wxString& text, const wxString& scope) override            \
    {                                                                                                              \
        SourceBasePrinter::PrintStringConstant(line, text, scope);                                                 \
    }                                                                                                              \
    void PrintTypeReference(unsigned short line, const wxString& internalName, const wxString& displayName,        \
                            const wxString& scope) override                                                        \
    {                                                                                                              \
        SourceBasePrinter::PrintTypeReference(line, internalName, displayName, scope);                             \
    }                                                                                                              \
    void PrintTypeImport(unsigned short line, const wxString& internalName, const wxString& displayName) override  \
    {                                                                                                              \
        SourceBasePrinter::PrintTypeImport(line, internalName, displayName);                                       \
    }                                                                                                              \
    void PrintTypeDeclaration(unsigned short line, const wxString& internalName,                                   \
                              const wxString& displayName) override                                                \
    {                                                                                                              \
        SourceBasePrinter::PrintTypeDeclaration(line, internalName, displayName);                                  \
    }                                                                                                              \
    void EndOfLine() override { SourceBasePrinter::EndOfLine(); }                                                  \
    void StartOfComment() override { SourceBasePrinter::StartOfComment(); }                                        \
    void EndOfComment() override { SourceBasePrinter::EndOfComment(); }                                            \
    void NewCommentLine() override { SourceBasePrinter::NewCommentLine(); }                                        \
    void StartOfJavadoc() override { SourceBasePrinter::StartOfJavadoc(); }                                        \
    void EndOfJavadoc() override { SourceBasePrinter::EndOfJavadoc(); }                                            \
    void NewJavadocLine() override { SourceBasePrinter::NewJavadocLine(); }                                        \
    void StartOfPackage() override { SourceBasePrinter::StartOfPackage(); }                                        \
    void EndOfPackage() override { SourceBasePrinter::EndOfPackage(); }                                            \
    void StartOfImports() override { SourceBasePrinter::StartOfImports(); }                                        \
    void EndOfImports() override { SourceBasePrinter::EndOfImports(); }                                            \
    void StartOfImportStatement() override { SourceBasePrinter::StartOfImportStatement(); }                        \
    void EndOfImportStatement() override { SourceBasePrinter::EndOfImportStatement(); }                            \
    void StartOfAnnotation() override { SourceBasePrinter::StartOfAnnotation(); }                                  \
    void EndOfAnnotation() override { SourceBasePrinter::EndOfAnnotation(); }                                      \
    void StartOfAnnotationName() override { SourceBasePrinter::StartOfAnnotationName(); }                          \
    void EndOfAnnotationName() override { SourceBasePrinter::EndOfAnnotationName(); }                              \
    void StartOfTypeDeclaration(const wxString& classFileName) override                                            \
    {                                                                                                              \
        SourceBasePrinter::StartOfTypeDeclaration(classFileName);                                                  \
    }                                                                                                              \
    void EndOfTypeDeclaration() override { SourceBasePrinter::EndOfTypeDeclaration(); }                            \
    void StartOfExtendsClause() override { SourceBasePrinter::StartOfExtendsClause(); }                            \
    void EndOfExtendsClause() override { SourceBasePrinter::EndOfExtendsClause(); }                                \
    void StartOfImplementsClause() override { SourceBasePrinter::StartOfImplementsClause(); }                      \
    void EndOfImplementsClause() override { SourceBasePrinter::EndOfImplementsClause(); }                          \
    void StartOfFieldDeclaration() override { SourceBasePrinter::StartOfFieldDeclaration(); }                      \
    void EndOfFieldDeclaration() override { SourceBasePrinter::EndOfFieldDeclaration(); }                          \
    void StartOfMethodDeclaration() override { SourceBasePrinter::StartOfMethodDeclaration(); }                    \
    void EndOfMethodDeclaration() override { SourceBasePrinter::EndOfMethodDeclaration(); }                        \
    void StartOfThrowsClause() override { SourceBasePrinter::StartOfThrowsClause(); }                              \
    void EndOfThrowsClause() override { SourceBasePrinter::EndOfThrowsClause(); }                                  \
    void StartOfStatementsBlock() override { SourceBasePrinter::StartOfStatementsBlock(); }                        \
    void EndOfStatementsBlock() override { SourceBasePrinter::EndOfStatementsBlock(); }                            \
    void StartOfSingleStatementBlock() override { SourceBasePrinter::StartOfSingleStatementBlock(); }              \
    void EndOfSingleStatementBlock() override { SourceBasePrinter::EndOfSingleStatementBlock(); }                  \
    void StartOfCaseLabel() override { SourceBasePrinter::StartOfCaseLabel(); }                                    \
    void EndOfCaseLabel() override { SourceBasePrinter::EndOfCaseLabel(); }                                        \
    void StartOfEnumConstants() override { SourceBasePrinter::StartOfEnumConstants(); }                            \
    void EndOfEnumConstants() override { SourceBasePrinter::EndOfEnumConstants(); }                                \
    void StartOfError() override { SourceBasePrinter::StartOfError(); }                                            \
    void EndOfError() override { SourceBasePrinter::EndOfError(); }                                                \
    BufferPrinter* NewBufferPrinter() override { return SourceBasePrinter::NewBufferPrinter(); }

#endif
