#ifndef ZQ_CORE_ANALYSIS_FIELDNAMEGENERATOR_H
#define ZQ_CORE_ANALYSIS_FIELDNAMEGENERATOR_H

#include <wx/string.h>

class TextBuffer;

// The generated name of a field that shares its name with another field of
// its class (legal in a class file, not in Java source): the name and the
// type spelled out, "zqField_a_of_type_JavaLangString".
class FieldNameGenerator {
public:
    static wxString GenerateName(const wxString& name, const wxString& descriptor);

    // Writes the type at the position ('_' first) and returns the position
    // after it. Stops at the end of the text, at a character that begins no
    // type, and below `depth` nested type arguments beyond the signature
    // nesting bound; a position that does not move ends the enclosing list.
    static unsigned int WriteSignature(TextBuffer& buffer, const wxChar* characters, unsigned int count,
                                       unsigned int position, unsigned int depth = 0);

    // java/lang/String -> JavaLangString: each '/'-separated part with its
    // first character upper-cased.
    static void WriteClassName(TextBuffer& buffer, const wxChar* characters, unsigned int count);
};

#endif
