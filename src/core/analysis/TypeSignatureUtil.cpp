/*
 * Walks JVM descriptors and generic Signature texts character by character, either to find where a
 * type ends or to record each class it names in a ReferenceMap. One recursive walker, SkipType,
 * handles a single type: it steps over wildcard marks and array dimensions, then reads a base
 * letter, a class with its type arguments and inner-class suffixes, or a type variable. The public
 * walkers combine it with the formal type parameter skipper for class and method texts. With a
 * null map a walk only measures length, as the parameter splitting and counting helpers use it.
 * The remaining helpers work on plain descriptor strings: leading '[' counts, internal names and
 * the newarray code mapping.
 */
#include "core/analysis/TypeSignatureUtil.h"

#include "core/analysis/ReferenceMap.h"
#include "core/util/Exception.h"

namespace {

// True for the eight primitive descriptor letters; 'V' is not among them, so IsPrimitiveDescriptor
// rejects "V" while SkipType accepts it on its own as a return type.
bool IsBaseTypeLetter(wxChar c)
{
    switch (c) {
    case 'B':
    case 'C':
    case 'D':
    case 'F':
    case 'I':
    case 'J':
    case 'S':
    case 'Z':
        return true;
    default:
        return false;
    }
}

// Returns the position just after the one type starting at start, never beyond end; depth rises
// only through the recursive call made for each type argument.
unsigned int SkipType(ReferenceMap* references, const wxChar* chars, unsigned int end, unsigned int start,
                      unsigned int depth)
{
    // An empty range yields end at once, before the depth check is made.
    if (start >= end)
        return end;
    // The top level is depth 0, so this throws once type arguments nest more than MAX_NESTING
    // deep; the exception is thrown as a pointer and carries the whole text.
    if (depth > TypeSignatureUtil::MAX_NESTING)
        throw new SignatureFormatException(wxString(chars, end));

    unsigned int p = start;
    // Wildcard bounds ('+', '-') and array dimensions only lead to the type
    // that follows them, so they are stepped over in a loop rather than by
    // recursion: a long run of them costs no stack.
    for (;;) {
        if (p >= end)
            return end;
        wxChar c = chars[p];
        if (c == '+' || c == '-') {
            p++;
            continue;
        }
        if (c != '[')
            break;
        // Dimension prefix. "L[" inside it starts an element class whose name
        // is itself an array name ('[', 'L', array name, ';'): the closing ';'
        // of that class is left outside the walk by taking the end one
        // character earlier. The end never falls behind p.
        while (p < end) {
            if (chars[p] == '[') {
                p++;
            } else if (chars[p] == 'L' && p + 1 < end && chars[p + 1] == '[') {
                p += 2;
                end--;
            } else {
                break;
            }
        }
    }
    if (p >= end)
        return end;

    for (;;) {
        wxChar c = chars[p];
        // 'V' appears as a method result and '*' as an unbounded wildcard argument; both take one
        // character.
        if (IsBaseTypeLetter(c) || c == 'V' || c == '*') {
            p++;
        } else if (c == 'L' || c == '.') {
            // For "Ljava/util/List<TT;>;" the name "java/util/List" is added, the argument walked
            // from 16 returns 18 at '>', then '>' and ';' are stepped over, giving 20, the length.
            unsigned int q = p + 1;
            while (q < end && chars[q] != ';' && chars[q] != '<')
                q++;
            // An inner-class suffix after type arguments is no reference of
            // its own: only its outer class is.
            if (c == 'L' && references != nullptr)
                references->Add(wxString(chars + p + 1, q - p - 1));
            // Arguments are walked one at a time until '>' or the end; when '>' is missing, q
            // stays at end.
            if (q < end && chars[q] == '<') {
                q++;
                while (q < end && chars[q] != '>')
                    q = SkipType(references, chars, end, q, depth + 1);
                if (q < end)
                    q++;
            }
            if (q < end && chars[q] == ';')
                q++;
            p = q;
        } else if (c == 'T') {
            unsigned int q = p + 1;
            while (q < end && chars[q] != ';')
                q++;
            p = q < end ? q + 1 : end;
        } else {
            // A character that begins no type is stepped over alone.
            p++;
        }
        // A '.' after a class starts its inner-class suffix, so the loop goes on: "Lo<TT;>.In;"
        // ends at 10, after the final ';', with only "o" added.
        if (p >= end || chars[p] != '.')
            return p < end ? p : end;
    }
}

// Index of the first occurrence of c, or -1.
long FindChar(const wxString& text, wxChar c)
{
    const wxChar* chars = text.wx_str();
    size_t length = text.length();
    for (size_t i = 0; i < length; i++)
        if (chars[i] == c)
            return static_cast<long>(i);
    return -1;
}

// Counts only '[' characters; unlike SkipType it does not treat "L[" as a dimension, so "[L[I;"
// counts 1.
unsigned int LeadingBrackets(const wxString& signature)
{
    const wxChar* chars = signature.wx_str();
    unsigned int length = static_cast<unsigned int>(signature.length());
    unsigned int i = 0;
    while (i < length && chars[i] == '[')
        i++;
    return i;
}

} // namespace

unsigned int TypeSignatureUtil::SkipSignature(ReferenceMap* references, const wxChar* chars, unsigned int end,
                                              unsigned int start)
{
    return SkipType(references, chars, end, start, 0);
}

unsigned int TypeSignatureUtil::SkipTypeParameters(ReferenceMap* references, const wxChar* chars,
                                                   unsigned int count)
{
    // count is tested first, so an empty text never has chars[0] read.
    if (count == 0 || chars[0] != '<')
        return 0;
    unsigned int p = 1;
    for (;;) {
        // Each bound, class or interface, follows a ':'; a parameter whose
        // class bound is empty has two in a row.
        while (p < count && chars[p] != ':')
            p++;
        if (p >= count)
            return count;
        p++;
        if (p < count && chars[p] == ':')
            p++;
        // Each bound is a top-level type, so it is walked from depth 0.
        p = SkipType(references, chars, count, p, 0);
        if (p >= count)
            return count;
        // Otherwise p sits on the ':' of a further interface bound, where the scan above stops at
        // once, or on the next parameter's name, which is scanned over without being recorded.
        // "<T:Ljava/lang/Object;>Ljava/lang/Object;" returns 22.
        if (chars[p] == '>')
            return p + 1;
    }
}

// Without type parameters p starts at 0; the remaining types, the super class and then each
// interface, are walked one after another to the end.
void TypeSignatureUtil::AddClassSignatureReferences(ReferenceMap* references, const wxString& signature)
{
    const wxChar* chars = signature.wx_str();
    unsigned int length = static_cast<unsigned int>(signature.length());
    unsigned int p = SkipTypeParameters(references, chars, length);
    while (p < length)
        p = SkipType(references, chars, length, p, 0);
}

unsigned int TypeSignatureUtil::AddSignatureReferences(ReferenceMap* references, const wxString& signature)
{
    return SkipType(references, signature.wx_str(), static_cast<unsigned int>(signature.length()), 0, 0);
}

unsigned int TypeSignatureUtil::AddMethodSignatureReferences(ReferenceMap* references, const wxString& signature)
{
    const wxChar* chars = signature.wx_str();
    unsigned int length = static_cast<unsigned int>(signature.length());
    unsigned int p = SkipTypeParameters(references, chars, length);
    if (p >= length || chars[p] != '(')
        throw new SignatureFormatException(signature);
    p++;
    while (p < length && chars[p] != ')')
        p = SkipType(references, chars, length, p, 0);
    // Without a ')' the text ends inside the parameters, and its length is returned.
    if (p >= length)
        return length;
    // The result is the position after the return type, 4 for "(I)V"; anything after it, such as a
    // '^' throws part, is left unwalked.
    return SkipType(references, chars, length, p + 1, 0);
}

void TypeSignatureUtil::GetParameterSignatures(wxArrayString* parameterSignatures, const wxString& descriptor)
{
    // The first '(' is searched for anywhere, so leading type parameters are passed over unwalked;
    // without a '(' nothing is appended.
    long open = FindChar(descriptor, '(');
    if (open < 0)
        return;
    const wxChar* chars = descriptor.wx_str();
    unsigned int length = static_cast<unsigned int>(descriptor.length());
    unsigned int p = static_cast<unsigned int>(open) + 1;
    while (p < length && chars[p] != ')') {
        // "(I[JLjava/lang/String;)V" appends "I", "[J" and "Ljava/lang/String;"; the null map
        // keeps the walk from recording classes.
        unsigned int next = SkipType(nullptr, chars, length, p, 0);
        parameterSignatures->Add(wxString(chars + p, next - p));
        p = next;
    }
}

wxString TypeSignatureUtil::GetReturnedSignature(const wxString& descriptor)
{
    // "(I)V" gives "V".
    long close = FindChar(descriptor, ')');
    if (close < 0)
        return descriptor;
    return descriptor.Mid(static_cast<size_t>(close) + 1);
}

// Counts types, not slots: "(JD)V" gives 2, although long and double take two slots each.
unsigned int TypeSignatureUtil::CountParameters(const wxString& descriptor)
{
    long open = FindChar(descriptor, '(');
    if (open < 0)
        return 0;
    const wxChar* chars = descriptor.wx_str();
    unsigned int length = static_cast<unsigned int>(descriptor.length());
    unsigned int p = static_cast<unsigned int>(open) + 1;
    unsigned int n = 0;
    while (p < length && chars[p] != ')') {
        p = SkipType(nullptr, chars, length, p, 0);
        n++;
    }
    return n;
}

// Codes 4 to 11 are the JVM newarray atype values, boolean through long; 0 is no letter and marks
// any other code.
wxChar TypeSignatureUtil::NewArrayTypeToDescriptor(unsigned int type)
{
    switch (type) {
    case 4:
        return 'Z';
    case 5:
        return 'C';
    case 6:
        return 'F';
    case 7:
        return 'D';
    case 8:
        return 'B';
    case 9:
        return 'S';
    case 10:
        return 'I';
    case 11:
        return 'J';
    default:
        return 0;
    }
}

// The inverse mapping; only a one-letter text can match, so "[I" or "Ljava/lang/String;" give 0,
// which no valid code uses.
unsigned char TypeSignatureUtil::DescriptorToNewArrayType(const wxString& signature)
{
    if (signature.length() != 1)
        return 0;
    switch (static_cast<wxChar>(signature[0])) {
    case 'Z':
        return 4;
    case 'C':
        return 5;
    case 'F':
        return 6;
    case 'D':
        return 7;
    case 'B':
        return 8;
    case 'S':
        return 9;
    case 'I':
        return 10;
    case 'J':
        return 11;
    default:
        return 0;
    }
}

// "[[I" gives "I"; a text without a leading '[' is returned unchanged.
wxString TypeSignatureUtil::StripArrayDimensions(const wxString& signature)
{
    unsigned int n = LeadingBrackets(signature);
    return n == 0 ? signature : signature.Mid(n);
}

// For "[[Ljava/lang/String;" n is 2, and the 16 characters from index 3 give "java/lang/String";
// the last character is dropped whatever it is.
wxString TypeSignatureUtil::GetInternalName(const wxString& signature)
{
    unsigned int n = LeadingBrackets(signature);
    size_t length = signature.length();
    if (n < length && signature[n] == 'L') {
        // Between the 'L' and the last character; nothing when the 'L' is the
        // last character itself.
        if (length - n < 2)
            return wxString();
        return signature.Mid(n + 1, length - n - 2);
    }
    return signature.Mid(n);
}

bool TypeSignatureUtil::IsPrimitiveDescriptor(const wxString& signature)
{
    return signature.length() == 1 && IsBaseTypeLetter(signature[0]);
}

unsigned int TypeSignatureUtil::CountArrayDimensions(const wxString& signature)
{
    return LeadingBrackets(signature);
}

// Unlike GetInternalName, this stops at the first ';' and keeps the rest when there is none:
// "Lfoo" gives "foo" here but "fo" there.
wxString TypeSignatureUtil::GetElementInternalName(const wxString& signature)
{
    unsigned int n = LeadingBrackets(signature);
    size_t length = signature.length();
    if (n < length && signature[n] == 'L') {
        const wxChar* chars = signature.wx_str();
        size_t q = n + 1;
        while (q < length && chars[q] != ';')
            q++;
        return signature.Mid(n + 1, q - n - 1);
    }
    return signature.Mid(n);
}
