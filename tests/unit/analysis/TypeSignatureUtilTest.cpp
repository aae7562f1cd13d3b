/*
 * Exercises TypeSignatureUtil's walks over class-file type signatures and descriptors. Each table
 * of texts is checked against the returned end position and against the class names counted into a
 * ReferenceMap, which Contents flattens for exact comparison. Further tests bound the walks: no
 * read past the given end, progress from every start, no stack use for long prefixes, a
 * SignatureFormatException for deep type-argument nesting, and run time that grows linearly. The
 * last tests cover the descriptor helpers: parameter splitting, the returned part, newarray codes,
 * array dimensions and internal names.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/analysis/ReferenceMap.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/util/Exception.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"

namespace {

// Keyed by class name with the number of times it was added; std::map equality checks both names
// and counts, whatever the insertion order.
typedef std::map<std::wstring, unsigned int> Counts;

// Copies each Reference's name and counter out of the map, so an empty map compares equal to the
// {} written in the cases.
Counts Contents(const ReferenceMap& map)
{
    Array<Reference*> values;
    map.references.GetValues(values);
    Counts out;
    for (unsigned int i = 0; i < values.size; i++)
        out[values.items[i]->name.ToStdWstring()] = values.items[i]->counter;
    return out;
}

// Runs a call that may throw one of the program's exceptions by pointer;
// returns whether it did, releasing the exception.
template <typename F>
bool ThrowsSignatureFormat(F f, wxString* message = nullptr)
{
    // Both the kind and the by-pointer throw must match; the same exception thrown by value counts
    // as no match. The message is handed back so tests can check that it repeats the rejected
    // text.
    Outcome outcome = CaptureOutcome(f);
    if (message != nullptr)
        *message = wxString::FromUTF8(outcome.message.data(), outcome.message.size());
    return outcome.kind == "SignatureFormatException" && !outcome.byValue;
}

// ----------------------------------------------------------------------------
// SkipSignature

struct SkipCase {
    const wchar_t* text;
    unsigned int start;
    // An index one past the walked type, not a length: for "IJ" started at 1 it is 2.
    unsigned int expected;
    Counts references;
};

TEST(TypeSignatureUtilTest, SkipSignatureWalksOneTypeAndAddsItsClasses)
{
    // Worked row: "Ljava/lang/String;I" ends at 18, that is 'L', the 16 name characters and ';',
    // leaving the 'I' unread. Type variables such as TT; add nothing. When the start equals the
    // end, as for "I" from 1 or "" from 0, the start comes back unchanged.
    const SkipCase cases[] = {
        {L"I", 0, 1, {}},
        {L"V", 0, 1, {}},
        {L"*", 0, 1, {}},
        {L"IJ", 1, 2, {}},
        {L"[[I", 0, 3, {}},
        {L"Ljava/lang/String;I", 0, 18, {{L"java/lang/String", 1}}},
        {L"[Ljava/util/Map;", 0, 16, {{L"java/util/Map", 1}}},
        {L"TT;I", 0, 3, {}},
        {L"+Ljava/lang/Number;", 0, 19, {{L"java/lang/Number", 1}}},
        {L"-TT;", 0, 4, {}},
        {L"Ljava/util/Map<TK;[Ljava/lang/String;>;", 0, 39, {{L"java/util/Map", 1}, {L"java/lang/String", 1}}},
        {L"Ljava/util/List<*>;", 0, 19, {{L"java/util/List", 1}}},
        {L"Ljava/util/List<+Ljava/util/List<Ljava/lang/Integer;>;>;", 0, 56,
         {{L"java/util/List", 2}, {L"java/lang/Integer", 1}}},
        // Inner class of a parameterised class: the suffix is no reference.
        {L"Lp/Outer<Ljava/lang/String;>.Inner;", 0, 35, {{L"p/Outer", 1}, {L"java/lang/String", 1}}},
        {L"Lp/Outer<TT;>.Inner<TU;>.Deeper;I", 0, 32, {{L"p/Outer", 1}}},
        // A class name without its ';' ends at the end of the text.
        {L"Ljava/lang/String", 0, 17, {{L"java/lang/String", 1}}},
        {L"TT", 0, 2, {}},
        {L"Ljava/util/List<Ljava/lang/String;", 0, 34, {{L"java/util/List", 1}, {L"java/lang/String", 1}}},
        // Array whose element class name is itself an array name.
        {L"[L[I;", 0, 4, {}},
        {L"[L[Ljava/lang/String;;", 0, 21, {{L"java/lang/String", 1}}},
        // A character that begins no type costs one position.
        {L"?I", 0, 1, {}},
        {L">", 0, 1, {}},
        {L"I", 1, 1, {}},
        {L"", 0, 0, {}},
    };
    for (const SkipCase& c : cases) {
        wxString text(c.text);
        ReferenceMap map;
        unsigned int end = static_cast<unsigned int>(text.length());
        // The end passed is the whole text length, so the cases without ';' or '>' show where the
        // walk stops at the end.
        EXPECT_EQ(c.expected, TypeSignatureUtil::SkipSignature(&map, text.wx_str(), end, c.start)) << c.text;
        EXPECT_EQ(c.references, Contents(map)) << c.text;
        // A null map must give the same end as a real one, so collecting references cannot change
        // how far the walk goes.
        EXPECT_EQ(c.expected, TypeSignatureUtil::SkipSignature(nullptr, text.wx_str(), end, c.start)) << c.text;
    }
}

TEST(TypeSignatureUtilTest, SkipSignatureNeverReadsPastItsEnd)
{
    // The walk is given an end inside a longer text; what lies behind it
    // must not be looked at. The texts are copied into exact-size heap blocks
    // so that the sanitizer sees any read past the end.
    const wchar_t* texts[] = {L"L[", L"[L[", L"[L[L[L[", L"[", L"L", L"Lx<", L"Lx<Ly<", L"T", L"+", L"[+-[",
                              L"Lx<+", L"Lx<TT;", L"Lx;.", L"I.", L"I.L", L"[L"};
    for (const wchar_t* t : texts) {
        size_t n = wcslen(t);
        // The block holds no terminating zero, so a walk that looks for one instead of honouring n
        // reads outside the allocation.
        wxChar* block = new wxChar[n];
        for (size_t i = 0; i < n; i++)
            block[i] = t[i];
        ReferenceMap map;
        unsigned int result = TypeSignatureUtil::SkipSignature(&map, block, static_cast<unsigned int>(n), 0);
        // Every text is non-empty and starts at 0, so a result in 1..n means the walk both
        // advanced and stayed inside the block.
        EXPECT_LE(result, n) << t;
        EXPECT_GE(result, 1u) << t;
        delete[] block;
    }
}

TEST(TypeSignatureUtilTest, EveryWalkMovesForwardOnArbitraryText)
{
    // A walk over every start position of texts full of stray characters
    // must make progress at each step.
    const wchar_t* texts[] = {L"<>:;.()^?", L"L<L<L<", L"T;T;.", L"[L[L[;;;", L"+-+-*", L"Lx<>.y<>;"};
    for (const wchar_t* t : texts) {
        wxString text(t);
        unsigned int n = static_cast<unsigned int>(text.length());
        // Requiring next to exceed start guarantees that a caller looping over any text by
        // repeated SkipSignature calls terminates.
        for (unsigned int start = 0; start < n; start++) {
            unsigned int next = TypeSignatureUtil::SkipSignature(nullptr, text.wx_str(), n, start);
            EXPECT_GT(next, start) << t << " at " << start;
            EXPECT_LE(next, n) << t << " at " << start;
        }
    }
}

TEST(TypeSignatureUtilTest, LongRunsOfWildcardsAndDimensionsCostNoStack)
{
    for (wxChar lead : {wxChar('+'), wxChar('-'), wxChar('[')}) {
        // 60000 copies of one prefix character precede a single class. Getting back the full
        // length with one java/lang/Object reference shows the whole run was consumed as one type.
        wxString text(lead, 60000);
        text += wxT("Ljava/lang/Object;");
        ReferenceMap map;
        EXPECT_EQ(text.length(), TypeSignatureUtil::AddSignatureReferences(&map, text));
        EXPECT_EQ((Counts{{L"java/lang/Object", 1}}), Contents(map));
    }
    wxString plusOnly(wxChar('+'), 60000);
    EXPECT_EQ(plusOnly.length(), TypeSignatureUtil::AddSignatureReferences(nullptr, plusOnly));
    // With only '+' after '(', the whole run is read as one parameter, so the count is 1.
    EXPECT_EQ(1u, TypeSignatureUtil::CountParameters(wxT("(") + plusOnly));
}

TEST(TypeSignatureUtilTest, DeepTypeArgumentNestingIsRefused)
{
    // 10,000 nested type arguments: a SignatureFormatException instead of a
    // stack overflow, from every walk that can meet it.
    wxString deep;
    // Each step opens a class and its argument list without closing it: 30000 characters and 10000
    // levels.
    for (int i = 0; i < 10000; i++)
        deep += wxT("La<");
    wxString bare(wxChar('<'), 10000);
    wxString message;
    EXPECT_TRUE(ThrowsSignatureFormat(
        [&] {
            ReferenceMap map;
            TypeSignatureUtil::AddSignatureReferences(&map, deep);
        },
        &message));
    EXPECT_EQ(deep, message);
    // Every entry point that descends into type arguments must refuse the same nesting, whether it
    // sits in a parameter list or in a type-parameter bound.
    EXPECT_TRUE(ThrowsSignatureFormat([&] { TypeSignatureUtil::CountParameters(wxT("(") + deep + wxT(")V")); }));
    EXPECT_TRUE(ThrowsSignatureFormat([&] {
        wxArrayString out;
        TypeSignatureUtil::GetParameterSignatures(&out, wxT("(") + deep);
    }));
    EXPECT_TRUE(ThrowsSignatureFormat([&] {
        TypeSignatureUtil::AddClassSignatureReferences(nullptr, wxT("<T:") + deep + wxT(">Ljava/lang/Object;"));
    }));
    // Bare '<' begin no type; each is stepped over alone.
    EXPECT_EQ(1u, TypeSignatureUtil::AddSignatureReferences(nullptr, bare));
    TypeSignatureUtil::AddClassSignatureReferences(nullptr, bare);
    EXPECT_EQ(bare.length(), TypeSignatureUtil::SkipTypeParameters(nullptr, bare.wx_str(), bare.length()));
    // This text has no parameter list, which AddMethodSignatureReferences refuses.
    EXPECT_TRUE(ThrowsSignatureFormat([&] { TypeSignatureUtil::AddMethodSignatureReferences(nullptr, bare); }));

    // Nesting that real code uses stays well inside the bound.
    wxString nested;
    for (unsigned int i = 0; i < 100; i++)
        nested += wxT("Ljava/util/List<");
    nested += wxT("Ljava/lang/String;");
    for (unsigned int i = 0; i < 100; i++)
        nested += wxT(">;");
    ReferenceMap map;
    // 100 levels are accepted: one java/util/List reference per level, and the whole text is
    // consumed.
    EXPECT_EQ(nested.length(), TypeSignatureUtil::AddSignatureReferences(&map, nested));
    EXPECT_EQ((Counts{{L"java/util/List", 100}, {L"java/lang/String", 1}}), Contents(map));
}

TEST(TypeSignatureUtilTest, HostileTextsEndInBoundedTime)
{
    // Texts of 60,000 characters against 30,000: quadratic behaviour would
    // show up as seconds here.
    auto run = [](unsigned int length) {
        // Each text repeats a character or a pair that could make a walk rescan: wildcards, dots,
        // colons, open argument lists and alternating array and class starts.
        std::vector<wxString> texts;
        texts.push_back(wxString(wxChar('+'), length));
        texts.push_back(wxString(wxChar('.'), length));
        texts.push_back(wxString(wxChar(':'), length));
        texts.push_back(wxT("<") + wxString(wxChar(':'), length));
        texts.push_back(wxT("L") + wxString(wxChar('.'), length));
        texts.push_back(wxT("Lx<") + wxString(wxChar('*'), length));
        wxString inner;
        for (unsigned int i = 0; i < length / 3; i++)
            inner += wxT("L[");
        texts.push_back(wxT("[") + inner);
        double seconds = ThreadSeconds([&] {
            for (const wxString& t : texts) {
                ReferenceMap map;
                TypeSignatureUtil::AddSignatureReferences(&map, t);
                TypeSignatureUtil::AddClassSignatureReferences(&map, t);
                TypeSignatureUtil::CountParameters(wxT("(") + t);
                wxArrayString out;
                TypeSignatureUtil::GetParameterSignatures(&out, wxT("(") + t);
                // Wrapped because texts without '(' make this call throw; the result is ignored.
                ThrowsSignatureFormat([&] { TypeSignatureUtil::AddMethodSignatureReferences(&map, t); });
            }
        });
        EXPECT_LT(seconds, 5.0);
        return seconds;
    };
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 30000)));
}

// ----------------------------------------------------------------------------
// Type parameters and whole signatures

TEST(TypeSignatureUtilTest, SkipTypeParameters)
{
    // The expected value is the index after the closing '>', or 0 when the text does not open with
    // '<'. Example: "<T:Ljava/lang/Object;>Ljava/lang/Object;" gives 1 for '<', 2 for "T:", 18 for
    // the bound and 1 for '>', so 22, and only the bound is counted. Bounds such as TU; and
    // arguments such as <TT;> count nothing, and an empty class bound "::" is stepped over.
    struct Case {
        const wchar_t* text;
        unsigned int expected;
        Counts references;
    } cases[] = {
        {L"Ljava/lang/Object;", 0, {}},
        {L"", 0, {}},
        {L"<T:Ljava/lang/Object;>Ljava/lang/Object;", 22, {{L"java/lang/Object", 1}}},
        {L"<T::Ljava/lang/Comparable<TT;>;>()V", 32, {{L"java/lang/Comparable", 1}}},
        {L"<K:Ljava/lang/Object;V::Ljava/lang/Runnable;:Ljava/io/Serializable;>X", 68,
         {{L"java/lang/Object", 1}, {L"java/lang/Runnable", 1}, {L"java/io/Serializable", 1}}},
        {L"<T:TU;U:Ljava/lang/Number;>", 27, {{L"java/lang/Number", 1}}},
        // Without its '>' the list runs to the end of the text.
        {L"<T:Ljava/lang/Object;", 21, {{L"java/lang/Object", 1}}},
        {L"<T", 2, {}},
        {L"<T:", 3, {}},
        {L"<", 1, {}},
    };
    for (const Case& c : cases) {
        wxString text(c.text);
        ReferenceMap map;
        EXPECT_EQ(c.expected, TypeSignatureUtil::SkipTypeParameters(&map, text.wx_str(), text.length())) << c.text;
        EXPECT_EQ(c.references, Contents(map)) << c.text;
    }
}

TEST(TypeSignatureUtilTest, AddClassSignatureReferences)
{
    // Each occurrence is counted, so the two identical Comparable<Lp/A;> supertypes give 2 for
    // both names. A class name missing its ';' at the end is still counted.
    struct Case {
        const wchar_t* text;
        Counts references;
    } cases[] = {
        {L"<T:Ljava/lang/Object;>Ljava/util/AbstractList<TT;>;Ljava/util/RandomAccess;",
         {{L"java/lang/Object", 1}, {L"java/util/AbstractList", 1}, {L"java/util/RandomAccess", 1}}},
        {L"Ljava/lang/Object;Ljava/lang/Comparable<Lp/A;>;Ljava/lang/Comparable<Lp/A;>;",
         {{L"java/lang/Object", 1}, {L"java/lang/Comparable", 2}, {L"p/A", 2}}},
        {L"", {}},
        {L"<T:", {}},
        {L"Lp/A", {{L"p/A", 1}}},
    };
    for (const Case& c : cases) {
        ReferenceMap map;
        TypeSignatureUtil::AddClassSignatureReferences(&map, c.text);
        EXPECT_EQ(c.references, Contents(map)) << c.text;
    }
}

TEST(TypeSignatureUtilTest, AddMethodSignatureReferences)
{
    // First row: 2 for "(I", 18 for the String, 16 for the Map array, 1 for ')' and 16 for the
    // List return, so 53, the full length. In the third row, 31 is the index of the first '^'.
    struct Case {
        const wchar_t* text;
        unsigned int end;
        Counts references;
    } cases[] = {
        {L"(ILjava/lang/String;[Ljava/util/Map;)Ljava/util/List;", 53,
         {{L"java/lang/String", 1}, {L"java/util/Map", 1}, {L"java/util/List", 1}}},
        {L"()V", 3, {}},
        // Type parameters; a throws part is not walked.
        {L"<T:Ljava/lang/Exception;>(TT;)V^TT;^Ljava/io/IOException;", 31, {{L"java/lang/Exception", 1}}},
        // Texts that end early stop at the end.
        {L"(I", 2, {}},
        {L"(Ljava/lang/String", 18, {{L"java/lang/String", 1}}},
        {L"(I)", 3, {}},
        {L"(", 1, {}},
    };
    for (const Case& c : cases) {
        ReferenceMap map;
        EXPECT_EQ(c.end, TypeSignatureUtil::AddMethodSignatureReferences(&map, c.text)) << c.text;
        EXPECT_EQ(c.references, Contents(map)) << c.text;
    }
}

TEST(TypeSignatureUtilTest, AddMethodSignatureReferencesWithoutParameterListThrows)
{
    // Each text lacks a '(' where the parameters must begin, even after complete type parameters;
    // the message is the text itself.
    const wchar_t* texts[] = {L"", L"V", L"Ljava/lang/String;", L"<T:Ljava/lang/Object;>V", L"<T:Ljava/lang/Object;",
                              L")V"};
    for (const wchar_t* t : texts) {
        wxString message;
        ReferenceMap map;
        EXPECT_TRUE(ThrowsSignatureFormat([&] { TypeSignatureUtil::AddMethodSignatureReferences(&map, t); },
                                          &message))
            << t;
        EXPECT_EQ(wxString(t), message);
    }
}

TEST(TypeSignatureUtilTest, AddSignatureReferencesReturnsTheEndOfTheType)
{
    ReferenceMap map;
    // Only the first type is walked: 18 is the end of "Ljava/lang/String;", and "Lx;" is never
    // counted.
    EXPECT_EQ(18u, TypeSignatureUtil::AddSignatureReferences(&map, wxT("Ljava/lang/String;Lx;")));
    EXPECT_EQ(0u, TypeSignatureUtil::AddSignatureReferences(&map, wxT("")));
    // A lone "L" consumes one character and adds an empty class name, as the expected Counts below
    // record.
    EXPECT_EQ(1u, TypeSignatureUtil::AddSignatureReferences(&map, wxT("L")));
    EXPECT_EQ((Counts{{L"java/lang/String", 1}, {L"", 1}}), Contents(map));
}

// ----------------------------------------------------------------------------
// Method descriptors

TEST(TypeSignatureUtilTest, ParametersAndReturnedSignature)
{
    // Per the rows, parameters are the type texts between '(' and ')', and the returned part is
    // what follows the first ')', throws suffix included. A text starting with neither '(' nor '<'
    // yields no parameters, and an unknown character such as '?' still forms one parameter.
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> parameters;
        const wchar_t* returned;
    } cases[] = {
        {L"(IJ[Ljava/lang/String;D)V", {L"I", L"J", L"[Ljava/lang/String;", L"D"}, L"V"},
        {L"()Ljava/lang/Object;", {}, L"Ljava/lang/Object;"},
        {L"V", {}, L"V"},
        {L"", {}, L""},
        {L"([[IZLjava/util/List<TT;>;TT;)[J", {L"[[I", L"Z", L"Ljava/util/List<TT;>;", L"TT;"}, L"[J"},
        {L"<T:Ljava/lang/Object;>(TT;)TT;^Ljava/io/IOException;", {L"TT;"}, L"TT;^Ljava/io/IOException;"},
        // Without ')' the parameters run to the end and nothing is returned... the whole text is.
        {L"(I", {L"I"}, L"(I"},
        {L"(ILjava/lang/Str", {L"I", L"Ljava/lang/Str"}, L"(ILjava/lang/Str"},
        {L"(", {}, L"("},
        {L"x)I(", {}, L"I("},
        {L"(?)V", {L"?"}, L"V"},
    };
    for (const Case& c : cases) {
        wxArrayString parameters;
        // A seeded entry checks that GetParameterSignatures appends to the array rather than
        // clearing it.
        parameters.Add(wxT("kept"));
        TypeSignatureUtil::GetParameterSignatures(&parameters, c.text);
        ASSERT_EQ(c.parameters.size() + 1, parameters.size()) << c.text;
        EXPECT_EQ(wxString(wxT("kept")), parameters[0]);
        for (size_t i = 0; i < c.parameters.size(); i++)
            EXPECT_EQ(wxString(c.parameters[i]), parameters[i + 1]) << c.text;
        // The count must agree with the number of signatures the split produced.
        EXPECT_EQ(c.parameters.size(), TypeSignatureUtil::CountParameters(c.text)) << c.text;
        EXPECT_EQ(wxString(c.returned), TypeSignatureUtil::GetReturnedSignature(c.text)) << c.text;
    }
}

// ----------------------------------------------------------------------------
// Descriptor helpers

TEST(TypeSignatureUtilTest, NewArrayTypeCodes)
{
    // The newarray type codes 4 to 11 map in order to these letters, so code 10 gives letters[6],
    // 'I'. Every other code up to 299 gives 0, and each letter maps back to its code.
    const wchar_t letters[] = L"ZCFDBSIJ";
    for (unsigned int code = 0; code < 300; code++) {
        wxChar expected = (code >= 4 && code <= 11) ? letters[code - 4] : 0;
        EXPECT_EQ(expected, TypeSignatureUtil::NewArrayTypeToDescriptor(code)) << code;
        if (expected != 0) {
            EXPECT_EQ(code, TypeSignatureUtil::DescriptorToNewArrayType(wxString(expected)));
        }
    }
    // Anything but one of those eight letters gives 0, including "V", two letters, an array and
    // lower case.
    const wchar_t* others[] = {L"", L"V", L"L", L"II", L"[I", L"Ljava/lang/Object;", L"i"};
    for (const wchar_t* t : others)
        EXPECT_EQ(0, TypeSignatureUtil::DescriptorToNewArrayType(t)) << t;
}

TEST(TypeSignatureUtilTest, ArrayDimensionsAndNames)
{
    // Per the rows, GetInternalName keeps a primitive letter and, for an 'L' text, drops the first
    // and last characters whatever the last one is, so "Lp/A" gives "p/". GetElementInternalName
    // stops at ';' or the end and gives "p/A". IsPrimitiveDescriptor holds only for a primitive
    // letter with no dimensions, so "V" and "[I" are not primitive.
    struct Case {
        const wchar_t* text;
        const wchar_t* stripped;
        unsigned int dimensions;
        const wchar_t* internalName;
        const wchar_t* elementName;
        bool primitive;
    } cases[] = {
        {L"[[Ljava/util/List;", L"Ljava/util/List;", 2, L"java/util/List", L"java/util/List", false},
        {L"[I", L"I", 1, L"I", L"I", false},
        {L"[[I", L"I", 2, L"I", L"I", false},
        {L"I", L"I", 0, L"I", L"I", true},
        {L"Z", L"Z", 0, L"Z", L"Z", true},
        {L"V", L"V", 0, L"V", L"V", false},
        {L"[Lp/A;", L"Lp/A;", 1, L"p/A", L"p/A", false},
        {L"Lp/A;", L"Lp/A;", 0, L"p/A", L"p/A", false},
        // Texts cut short.
        {L"", L"", 0, L"", L"", false},
        {L"[", L"", 1, L"", L"", false},
        {L"[[[", L"", 3, L"", L"", false},
        {L"L", L"L", 0, L"", L"", false},
        {L"[L", L"L", 1, L"", L"", false},
        {L"Lp/A", L"Lp/A", 0, L"p/", L"p/A", false},
        {L"[Lp/A;;", L"Lp/A;;", 1, L"p/A;", L"p/A", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wxString(c.stripped), TypeSignatureUtil::StripArrayDimensions(c.text)) << c.text;
        EXPECT_EQ(c.dimensions, TypeSignatureUtil::CountArrayDimensions(c.text)) << c.text;
        EXPECT_EQ(wxString(c.internalName), TypeSignatureUtil::GetInternalName(c.text)) << c.text;
        EXPECT_EQ(wxString(c.elementName), TypeSignatureUtil::GetElementInternalName(c.text)) << c.text;
        EXPECT_EQ(c.primitive, TypeSignatureUtil::IsPrimitiveDescriptor(c.text)) << c.text;
    }
}

} // namespace
