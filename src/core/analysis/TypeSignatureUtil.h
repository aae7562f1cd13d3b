#ifndef ZQ_CORE_ANALYSIS_TYPESIGNATUREUTIL_H
#define ZQ_CORE_ANALYSIS_TYPESIGNATUREUTIL_H

#include <wx/arrstr.h>
#include <wx/string.h>

class ReferenceMap;

// Stateless helpers over JVM field and method descriptors and generic
// Signature texts: splitting a method descriptor, counting its parameters,
// array dimensions and internal names, newarray type codes, and walks over
// whole signatures that add every class they name to a ReferenceMap.
//
// Every walk stops at the end of its text and never reads past it; a
// character that begins no type is stepped over alone, so each walk moves
// forward. Type arguments nest at most MAX_NESTING levels deep; a deeper text
// throws SignatureFormatException, so that a crafted signature cannot
// exhaust the stack.
class TypeSignatureUtil {
public:
    static const unsigned int MAX_NESTING = 256;

    // Position after the one type that begins at start; with a map, every
    // class type met is added to it. At most end; end when start >= end.
    static unsigned int SkipSignature(ReferenceMap* references, const wxChar* chars, unsigned int end,
                                      unsigned int start);

    // 0 when the text does not start with '<'; else the position after the
    // '>' that closes the formal type parameters, whose bounds are walked
    // (and added to the map when there is one).
    static unsigned int SkipTypeParameters(ReferenceMap* references, const wxChar* chars, unsigned int count);

    // Adds every class of a class Signature: type parameter bounds, super
    // class, interfaces.
    static void AddClassSignatureReferences(ReferenceMap* references, const wxString& signature);

    // Adds every class of one field or type signature; returns the end
    // position of the type.
    static unsigned int AddSignatureReferences(ReferenceMap* references, const wxString& signature);

    // Adds every class of the type parameters, parameters and return type of a
    // method descriptor or Signature (a throws part is not walked); returns the
    // position after the return type. Throws SignatureFormatException (the
    // text as message) when no '(' follows the type parameters.
    static unsigned int AddMethodSignatureReferences(ReferenceMap* references, const wxString& signature);

    // Appends the text of each parameter type, in order.
    static void GetParameterSignatures(wxArrayString* parameterSignatures, const wxString& descriptor);

    // The text after the first ')'; the whole text when there is none.
    static wxString GetReturnedSignature(const wxString& descriptor);

    // Number of parameter types (not slots); 0 when there is no '('.
    static unsigned int CountParameters(const wxString& descriptor);

    // Descriptor letter of a newarray type code, 0 for an unknown code.
    static wxChar NewArrayTypeToDescriptor(unsigned int type);

    // newarray type code of a one-letter primitive descriptor, else 0.
    static unsigned char DescriptorToNewArrayType(const wxString& signature);

    // The text after the leading '[' characters.
    static wxString StripArrayDimensions(const wxString& signature);

    // Leading '[' removed; then the text between an 'L' and the last
    // character, or the remaining text (a primitive letter).
    static wxString GetInternalName(const wxString& signature);

    static bool IsPrimitiveDescriptor(const wxString& signature);

    static unsigned int CountArrayDimensions(const wxString& signature);

    // Leading '[' removed; the text between an 'L' and the closing ';' (the
    // end when there is none), or the remaining text.
    static wxString GetElementInternalName(const wxString& signature);
};

#endif
