#ifndef ZQ_CORE_WRITER_SIGNATUREWRITER_H
#define ZQ_CORE_WRITER_SIGNATUREWRITER_H

#include <wx/string.h>

class BasePrinter;
class ClassFile;
class Method;
class ReferenceMap;

// Writes the type texts of a class file (descriptors and generic signatures)
// as Java syntax: types with their type arguments and wildcards, type
// parameter lists, the generic header of a class and the header of a method
// with its parameters. Class names are shortened to what the file can use
// (SourceWriter::GetDisplayName). Stateless.
//
// Hostile texts: a character that begins no type prints nothing and is
// stepped over, so every loop over a text ends; nesting deeper than
// kMaxDepth throws a SignatureFormatException carrying the text.
class SignatureWriter {
public:
    static const unsigned int kMaxDepth = 200;

    // Writes one type starting at `start` (text of `end` characters) at the
    // given line; returns the index after it.
    static unsigned int WriteSignature(BasePrinter* printer, unsigned short line, ReferenceMap* references,
                                       ClassFile* classFile, const wxString& text, unsigned int end,
                                       unsigned int start);
    // Writes the one type of the whole text.
    static void WriteSignature(BasePrinter* printer, unsigned short line, ReferenceMap* references,
                               ClassFile* classFile, const wxString& text);

    // Writes "<", the parameters with their bounds, ">" when the text starts
    // with "<"; returns the index after ">" (0 when there is no list).
    static unsigned int WriteTypeParameters(BasePrinter* printer, unsigned short line, ReferenceMap* references,
                                            ClassFile* classFile, const wxString& text, unsigned int length);

    // Whether text[from, to) is exactly "Ljava/lang/Object;".
    static bool IsJavaLangObject(const wxString& text, unsigned int from, unsigned int to);

    // The header of a class from its Signature attribute: name, type
    // parameters, extends and implements clauses.
    static void WriteClassSignature(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                    const wxString& signature);

    // The header of a method: type parameters, return type, name and the
    // parameter list, from the Signature attribute's text or the descriptor.
    static void WriteMethodSignature(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                     Method* method, const wxString& typeText, bool isDescriptor);

    // Number of parameter types of a method type text; 0 without "(".
    static unsigned int CountParameters(const wxString& typeText);

    // Index of the first "^" (a thrown type) after the return type of a
    // method's Signature text; the text's length when it lists none.
    static unsigned int GetThrowsIndex(const wxString& typeText);

    // The keyword of a base type letter (B, C, D, F, I, J, S, V, Z and the
    // program's own int-like X and Y); null for any other character.
    static const wxString* BaseTypeKeyword(wxChar c);

private:
    // `inHeader`: the type stands in the class's own header, outside its
    // body, where the simple names of its member classes are not in scope.
    static unsigned int WriteType(BasePrinter* printer, unsigned short line, ReferenceMap* references,
                                  ClassFile* classFile, const wxString& text, unsigned int end, unsigned int start,
                                  unsigned int depth, bool inHeader = false);
    static unsigned int WriteTypeParameterList(BasePrinter* printer, unsigned short line, ReferenceMap* references,
                                               ClassFile* classFile, const wxString& text, unsigned int length,
                                               bool inHeader);
};

#endif
