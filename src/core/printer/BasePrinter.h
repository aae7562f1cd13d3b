#ifndef ZQ_CORE_PRINTER_BASEPRINTER_H
#define ZQ_CORE_PRINTER_BASEPRINTER_H

#include <wx/string.h>

class BufferPrinter;

// The printing interface of the source writers. The writers never produce
// characters themselves: every keyword, name, literal and piece of
// punctuation, and every structural boundary (a member, a block, a case
// label, a comment), reaches the output as one of these calls.
//
// `line` is the source line the text comes from, 0 for none. Internal names
// are slash-separated class names; `scope` is the internal name of the class
// being written. Text handed over is final Java text (already escaped and
// prefixed by the writers).
//
// Identity: the words "do", "try", "while", "else", "catch", "finally", ";"
// and ")" have layout effects only when passed as the very global constant
// objects (StringConstants::KEYWORD_DO, ..., SEMICOLON, CLOSE_PARENTHESIS);
// the printer compares addresses, not characters.
class BasePrinter {
public:
    virtual ~BasePrinter() {}

    // Zero-terminated text; a null pointer prints nothing.
    virtual void Print(unsigned short line, const wxChar* text) = 0;
    // Text of the given length; a null pointer prints nothing.
    virtual void Print(unsigned short line, const wxChar* text, unsigned int length) = 0;
    // Plain code text: punctuation, operators, separators, blanks, markers.
    virtual void Print(unsigned short line, const wxString& text) = 0;
    // Moves everything collected in the buffer printer to the current
    // position of this printer, leaving the buffer empty; null does nothing.
    virtual void Print(BufferPrinter* buffer) = 0;

    virtual void PrintKeyword(unsigned short line, const wxString& keyword) = 0;
    // "length" after an array expression and ".".
    virtual void PrintArrayLength(unsigned short line, const wxString& text) = 0;
    virtual void PrintFieldReference(unsigned short line, const wxString& internalName, const wxString& name,
                                     const wxString& descriptor, const wxString& scope) = 0;
    virtual void PrintFieldDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                                       const wxString& descriptor) = 0;
    virtual void PrintStaticFieldReference(unsigned short line, const wxString& internalName, const wxString& name,
                                           const wxString& descriptor, const wxString& scope) = 0;
    virtual void PrintStaticFieldDeclaration(unsigned short line, const wxString& internalName,
                                             const wxString& name, const wxString& descriptor) = 0;
    virtual void PrintConstructorReference(unsigned short line, const wxString& internalName, const wxString& name,
                                           const wxString& descriptor, const wxString& scope) = 0;
    virtual void PrintConstructorDeclaration(unsigned short line, const wxString& internalName,
                                             const wxString& name, const wxString& descriptor) = 0;
    // The word "static" that opens a static initializer.
    virtual void PrintStaticConstructorDeclaration(unsigned short line, const wxString& internalName,
                                                   const wxString& keyword) = 0;
    virtual void PrintMethodReference(unsigned short line, const wxString& internalName, const wxString& name,
                                      const wxString& descriptor, const wxString& scope) = 0;
    virtual void PrintMethodDeclaration(unsigned short line, const wxString& internalName, const wxString& name,
                                        const wxString& descriptor) = 0;
    virtual void PrintStaticMethodReference(unsigned short line, const wxString& internalName,
                                            const wxString& name, const wxString& descriptor,
                                            const wxString& scope) = 0;
    virtual void PrintStaticMethodDeclaration(unsigned short line, const wxString& internalName,
                                              const wxString& name, const wxString& descriptor) = 0;
    // A one-character numeric literal (the "0" of a comparison with zero).
    virtual void PrintNumericConstant(unsigned short line, wxChar c) = 0;
    virtual void PrintNumericConstant(unsigned short line, const wxString& text) = 0;
    // A string or character literal, already quoted and escaped.
    virtual void PrintStringConstant(unsigned short line, const wxString& text, const wxString& scope) = 0;
    virtual void PrintTypeReference(unsigned short line, const wxString& internalName, const wxString& displayName,
                                    const wxString& scope) = 0;
    virtual void PrintTypeImport(unsigned short line, const wxString& internalName,
                                 const wxString& displayName) = 0;
    virtual void PrintTypeDeclaration(unsigned short line, const wxString& internalName,
                                      const wxString& displayName) = 0;

    // End of a statement, import, package statement or enum-constant line.
    virtual void EndOfLine() = 0;

    // Around a block of line comments; NewCommentLine before each further line.
    virtual void StartOfComment() = 0;
    virtual void EndOfComment() = 0;
    virtual void NewCommentLine() = 0;

    // Around a documentation comment; NewJavadocLine between its lines.
    virtual void StartOfJavadoc() = 0;
    virtual void EndOfJavadoc() = 0;
    virtual void NewJavadocLine() = 0;

    virtual void StartOfPackage() = 0;
    virtual void EndOfPackage() = 0;

    // Before the first and after the last import statement.
    virtual void StartOfImports() = 0;
    virtual void EndOfImports() = 0;

    virtual void StartOfImportStatement() = 0;
    virtual void EndOfImportStatement() = 0;

    virtual void StartOfAnnotation() = 0;
    virtual void EndOfAnnotation() = 0;

    // Around "@" and the annotation type.
    virtual void StartOfAnnotationName() = 0;
    virtual void EndOfAnnotationName() = 0;

    // The argument is the class's internal name followed by ".class".
    virtual void StartOfTypeDeclaration(const wxString& classFileName) = 0;
    virtual void EndOfTypeDeclaration() = 0;

    virtual void StartOfExtendsClause() = 0;
    virtual void EndOfExtendsClause() = 0;

    virtual void StartOfImplementsClause() = 0;
    virtual void EndOfImplementsClause() = 0;

    // EndOfFieldDeclaration comes after the field's ";".
    virtual void StartOfFieldDeclaration() = 0;
    virtual void EndOfFieldDeclaration() = 0;

    // Around one method or initializer.
    virtual void StartOfMethodDeclaration() = 0;
    virtual void EndOfMethodDeclaration() = 0;

    virtual void StartOfThrowsClause() = 0;
    virtual void EndOfThrowsClause() = 0;

    // The "{" and "}" of a class body or statement block; the printer writes
    // the braces itself.
    virtual void StartOfStatementsBlock() = 0;
    virtual void EndOfStatementsBlock() = 0;

    // Around the single statement of an if, else or loop written without
    // braces; the printer adds braces when the layout needs them.
    virtual void StartOfSingleStatementBlock() = 0;
    virtual void EndOfSingleStatementBlock() = 0;

    // Around a case or default label, up to and including its colon.
    virtual void StartOfCaseLabel() = 0;
    virtual void EndOfCaseLabel() = 0;

    // EndOfEnumConstants comes after the constants' ";".
    virtual void StartOfEnumConstants() = 0;
    virtual void EndOfEnumConstants() = 0;

    // Around text that is not valid Java.
    virtual void StartOfError() = 0;
    virtual void EndOfError() = 0;

    // A new, empty buffer printer sharing this printer's settings and current
    // indentation. The caller owns it.
    virtual BufferPrinter* NewBufferPrinter() = 0;
};

#endif
