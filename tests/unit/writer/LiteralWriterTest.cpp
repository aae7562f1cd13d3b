// Constants written as Java literals through the printer.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/classfile/Annotation.h"
#include "core/classfile/Constant.h"
#include "core/util/Exception.h"
#include "core/util/StringConstants.h"
#include "core/writer/SourceWriter.h"
#include "support/printer/RecordingPrinter.h"
#include "WriterTestSupport.h"
#include "support/util/Outcome.h"

namespace {

// Fixture for one constant: a model of class p/A and a printer that records each call it receives.
// Each helper adds its constant to the model and finishes the model before writing. Each case
// below builds a fresh Literal and calls one helper on it.
struct Literal {
    ModelBuilder model;
    RecordingPrinter printer;

    Literal() : model(wxT("p/A")) {}

    // Writes the constant through WriteConstantValue, with the type letter as the hint. It returns
    // the printer's Dump, which lists each call with the 3 passed here (the "@3" in expectations)
    // and, for string constants, the class name "[p/A]".
    wxString Value(Constant* constant, wxChar type)
    {
        model.Add(constant);
        model.Finish();
        SourceWriter::WriteConstantValue(&printer, 3, model.classFile.get(), constant, type);
        return printer.Dump();
    }
    // Same path as Value, but through the hexadecimal writer, which takes no type letter. The
    // cases below show hex for Integer and Long constants and the plain literal for any other
    // kind.
    wxString Hex(Constant* constant)
    {
        model.Add(constant);
        model.Finish();
        SourceWriter::WriteConstantValueInHex(&printer, 3, model.classFile.get(), constant);
        return printer.Dump();
    }
};

TEST(LiteralWriter, Integers)
{
    struct Case {
        int value;
        wxChar type;
        const wxChar* expected;
    };
    // Each row is a value, the type letter and the expected Dump. 'C' quotes and escapes a char;
    // 0x10041 also gives 'A', because only its low 16 bits, 0x0041 = 65, reach the char. 'Z' turns
    // any non-zero value into true. Other letters and 0 give the decimal number. INT_MIN is
    // spelled -2147483647 - 1 so that the expression stays an int.
    const Case cases[] = {
        {65, 'C', wxT("PrintStringConstant @3 \"'A'\" [p/A]\n")},
        {10, 'C', wxT("PrintStringConstant @3 \"'\\n'\" [p/A]\n")},
        {39, 'C', wxT("PrintStringConstant @3 \"'\\''\" [p/A]\n")},
        {0x10041, 'C', wxT("PrintStringConstant @3 \"'A'\" [p/A]\n")},
        {65, 'Z', wxT("PrintKeyword @3 \"true\"\n")},
        {0, 'Z', wxT("PrintKeyword @3 \"false\"\n")},
        {65, 'I', wxT("PrintNumericConstant @3 \"65\"\n")},
        {-5, 'B', wxT("PrintNumericConstant @3 \"-5\"\n")},
        {-2147483647 - 1, 0, wxT("PrintNumericConstant @3 \"-2147483648\"\n")},
    };
    for (const Case& c : cases) {
        Literal literal;
        EXPECT_EQ(literal.Value(new ConstantInteger(c.value), c.type), c.expected) << c.value;
    }
}

// Long literals end in L. Hex drops leading zero digits, so 4294967295 gives 0xFFFFFFFFL rather
// than sixteen digits. Integer -1 gives its 32-bit pattern 0xFFFFFFFF, with no L.
TEST(LiteralWriter, LongsAndHexadecimal)
{
    {
        Literal literal;
        EXPECT_EQ(literal.Value(new ConstantLong(-1), 'J'), wxT("PrintNumericConstant @3 \"-1L\"\n"));
    }
    {
        Literal literal;
        EXPECT_EQ(literal.Hex(new ConstantLong(-1)), wxT("PrintNumericConstant @3 \"0xFFFFFFFFFFFFFFFFL\"\n"));
    }
    {
        Literal literal;
        EXPECT_EQ(literal.Hex(new ConstantLong(4294967295LL)), wxT("PrintNumericConstant @3 \"0xFFFFFFFFL\"\n"));
    }
    {
        Literal literal;
        EXPECT_EQ(literal.Hex(new ConstantInteger(-1)), wxT("PrintNumericConstant @3 \"0xFFFFFFFF\"\n"));
    }
    {
        Literal literal;
        EXPECT_EQ(literal.Hex(new ConstantInteger(255)), wxT("PrintNumericConstant @3 \"0xFF\"\n"));
    }
    {
        // Anything else in hexadecimal is the plain literal.
        Literal literal;
        // ConstantFloat takes raw IEEE 754 bits. The plain "1.0F" shows that a float ignores the
        // hex request.
        EXPECT_EQ(literal.Hex(new ConstantFloat(0x3F800000u)), wxT("PrintNumericConstant @3 \"1.0F\"\n"));
    }
}

TEST(LiteralWriter, FloatsAndDoubles)
{
    struct FloatCase {
        uint32_t bits;
        const wxChar* expected;
    };
    const wxChar* nan = wxT("(0.0F / 0.0F)");
    // Raw float bits: the smallest subnormal and the largest finite values, both signs of infinity
    // and several NaN patterns, negative and positive zero, and 0.1F written short. Infinities and
    // NaNs become divisions because Java has no literal for them. Negative zero keeps its sign.
    const FloatCase floats[] = {
        {0x00000001u, wxT("1.4E-45F")},
        {0x7F7FFFFFu, wxT("3.4028235E+38F")},
        {0xFF7FFFFFu, wxT("-3.4028235E+38F")},
        {0x7F800000u, wxT("(1.0F / 0.0F)")},
        {0xFF800000u, wxT("(-1.0F / 0.0F)")},
        {0x7FC00000u, nan},
        // Every NaN is the same Java expression, whatever its bits.
        {0x7FC00001u, nan},
        {0x7F800001u, nan},
        {0xFFC00000u, nan},
        {0xFFFFFFFFu, nan},
        {0x80000000u, wxT("-0.0F")},
        {0x00000000u, wxT("0.0F")},
        {0x42C80000u, wxT("100.0F")},
        {0x3DCCCCCDu, wxT("0.1F")},
    };
    for (const FloatCase& c : floats) {
        Literal literal;
        literal.Value(new ConstantFloat(c.bits), 'F');
        // Text joins only the printed text, so call names and tags are ignored; std::hex shows the
        // failing bits in hex.
        EXPECT_EQ(literal.printer.Text(), c.expected) << std::hex << c.bits;
    }

    struct DoubleCase {
        uint64_t bits;
        const wxChar* expected;
    };
    const wxChar* dnan = wxT("(0.0D / 0.0D)");
    // Doubles follow the same rules with a D suffix. Positive, negative and signalling NaN
    // patterns all map to the one NaN expression.
    const DoubleCase doubles[] = {
        {0x0000000000000001ull, wxT("4.9E-324D")},
        {0x7FEFFFFFFFFFFFFFull, wxT("1.7976931348623157E+308D")},
        {0x7FF0000000000000ull, wxT("(1.0D / 0.0D)")},
        {0xFFF0000000000000ull, wxT("(-1.0D / 0.0D)")},
        {0x7FF8000000000000ull, dnan},
        {0x7FF0000000000001ull, dnan},
        {0xFFF8000000000000ull, dnan},
        {0x8000000000000000ull, wxT("-0.0D")},
        {0x3FB999999999999Aull, wxT("0.1D")},
    };
    for (const DoubleCase& c : doubles) {
        Literal literal;
        literal.Value(new ConstantDouble(c.bits), 'D');
        EXPECT_EQ(literal.printer.Text(), c.expected) << std::hex << c.bits;
    }

    // The division's parts: numbers as numeric constants, ")" the constant.
    Literal literal;
    // Type 0 still yields a float literal, so the kind comes from the constant, not the hint. The
    // Dump shows the division as separate calls: the parentheses and the slash as plain text, each
    // number as a numeric constant, and the closing parenthesis tagged CLOSE_PARENTHESIS.
    literal.Value(new ConstantFloat(0x7F800000u), 0);
    EXPECT_EQ(literal.printer.Dump(), wxT("Print @3 \"(\"\nPrintNumericConstant @3 \"1.0F\"\nPrint @3 \" / \"\n"
                                          "PrintNumericConstant @3 \"0.0F\"\nPrint @3 \")\" =CLOSE_PARENTHESIS\n"));
}

TEST(LiteralWriter, Strings)
{
    Literal literal;
    unsigned int text = literal.model.Utf8(wxT("a\nb\"c\\"));
    EXPECT_EQ(literal.Value(new ConstantString(text), 'L'),
              wxT("PrintStringConstant @3 \"\"a\\nb\\\"c\\\\\"\" [p/A]\n"));

    Literal empty;
    // Index 0 is written as an empty string literal and does not throw.
    EXPECT_EQ(empty.Value(new ConstantString(0), 0), wxT("PrintStringConstant @3 \"\"\"\" [p/A]\n"));

    // A string whose index names no Utf8 entry.
    for (unsigned int index : {5000u, 2u}) { // past the pool; the Class entry of p/A
        // A pool index past the end and an index naming a non-Utf8 entry both throw
        // OutOfBoundException. CaptureOutcome reports the thrown kind by name.
        Literal bad;
        EXPECT_EQ("OutOfBoundException", CaptureOutcome([&] { bad.Value(new ConstantString(index), 0); }).kind)
            << index;
    }

    // Other kinds print nothing.
    Literal other;
    // A Class constant is no literal value, so the Dump stays empty.
    EXPECT_EQ(other.Value(new ConstantClass(1), 0), wxT(""));
}

// A surrogate that is not half of a valid pair is written as an escape, so
// the text holds no unpaired surrogate and compiles back to the same value.
TEST(LiteralWriter, UnpairedSurrogatesAreEscaped)
{
    struct Case {
        std::vector<unsigned int> units;
        const wxChar* expected;
    };
    const Case strings[] = {
        {{'a', 0xD800, 'b'}, wxT("\"a\\uD800b\"")},
        {{0xDC00}, wxT("\"\\uDC00\"")},
        {{'x', 0xDBFF}, wxT("\"x\\uDBFF\"")},
        {{0xDFFF, 0xD800}, wxT("\"\\uDFFF\\uD800\"")},
        // After a backslash the escape still starts a new one: "\\\uD800".
        {{'\\', 0xD800}, wxT("\"\\\\\\uD800\"")},
        // The text of an escape stays text.
        {{'\\', 'u', 'D', '8', '0', '0'}, wxT("\"\\\\uD800\"")},
        // A character beyond U+FFFF and others are unchanged.
        {{0x1F600, 0xE9}, wxT("\"\U0001F600\u00E9\"")},
    };
    for (const Case& c : strings) {
        wxString text;
        for (unsigned int unit : c.units)
            text += static_cast<wxChar>(unit);
        // QuoteStringLiteral needs no model and is called directly; the surrounding quotes are
        // part of its result.
        EXPECT_EQ(SourceWriter::QuoteStringLiteral(text), c.expected) << c.expected;
    }
    EXPECT_EQ(SourceWriter::QuoteCharLiteral(static_cast<wxChar>(0xD800)), wxT("'\\uD800'"));
    EXPECT_EQ(SourceWriter::QuoteCharLiteral(static_cast<wxChar>(0xDFFF)), wxT("'\\uDFFF'"));
    // Every char past ASCII, and DEL, is an escape; ASCII stays itself.
    EXPECT_EQ(SourceWriter::QuoteCharLiteral(static_cast<wxChar>(0xD7FF)), wxT("'\\uD7FF'"));
    // Unlike the string rows, which kept U+00E9 as it is, a char literal escapes everything
    // outside printable ASCII. That covers 0xD7FF and 0xE000 on either side of the surrogate
    // range, as well as 0x7F, 0x80, 0xE9 and 0xFFFF.
    EXPECT_EQ(SourceWriter::QuoteCharLiteral(static_cast<wxChar>(0xE000)), wxT("'\\uE000'"));
    EXPECT_EQ(SourceWriter::QuoteCharLiteral(static_cast<wxChar>(0x7F)), wxT("'\\u007F'"));
    EXPECT_EQ(SourceWriter::QuoteCharLiteral(static_cast<wxChar>(0x80)), wxT("'\\u0080'"));
    EXPECT_EQ(SourceWriter::QuoteCharLiteral(static_cast<wxChar>(0xE9)), wxT("'\\u00E9'"));
    EXPECT_EQ(SourceWriter::QuoteCharLiteral(static_cast<wxChar>(0xFFFF)), wxT("'\\uFFFF'"));
    EXPECT_EQ(SourceWriter::QuoteCharLiteral(wxChar('~')), wxT("'~'"));

    // Through the constant writers: a char constant, a string constant and
    // an annotation's string element.
    Literal character;
    // The low surrogate 0xDC00 with type 'C' reaches the same escape through WriteConstantValue.
    EXPECT_EQ(character.Value(new ConstantInteger(0xDC00), 'C'), wxT("PrintStringConstant @3 \"'\\uDC00'\" [p/A]\n"));
    Literal string;
    // A single high surrogate, used below both as a string constant and as an annotation element.
    wxString lone(static_cast<wxChar>(0xD800));
    EXPECT_EQ(string.Value(new ConstantString(string.model.Utf8(lone)), 0),
              wxT("PrintStringConstant @3 \"\"\\uD800\"\" [p/A]\n"));
    Literal element;
    unsigned int index = element.model.Utf8(lone);
    // Finish returns the class file, in which the element writer looks up the Utf8 index. The
    // element is written with 0, shown as @0.
    ClassFile* classFile = element.model.Finish();
    ElementValuePrimitiveType value('s', index);
    SourceWriter::WriteElementValuePrimitiveType(&element.printer, 0, classFile, &value);
    EXPECT_EQ(element.printer.Dump(), wxT("PrintStringConstant @0 \"\"\\uD800\"\" [p/A]\n"));
}

TEST(LiteralWriter, ElementValueConstants)
{
    struct Case {
        unsigned char type;
        Constant* constant;
        const wxChar* expected;
    };
    // The element's type tag decides how an Integer constant is formatted. 120 becomes 'x' and 1
    // becomes true, while a byte or short is a plain number. The tags 'J', 'F' and 'D' add their
    // suffixes to Long, Float and Double.
    Case cases[] = {
        {'C', new ConstantInteger(120), wxT("'x'")},
        {'Z', new ConstantInteger(1), wxT("true")},
        {'B', new ConstantInteger(-3), wxT("-3")},
        {'S', new ConstantInteger(300), wxT("300")},
        {'J', new ConstantLong(7), wxT("7L")},
        {'F', new ConstantFloat(0x3FC00000u), wxT("1.5F")},
        {'D', new ConstantDouble(0x3FF8000000000000ull), wxT("1.5D")},
    };
    for (Case& c : cases) {
        ModelBuilder model(wxT("p/A"));
        // Add returns the new constant's pool index, which the element value refers to.
        unsigned int index = model.Add(c.constant);
        ClassFile* classFile = model.Finish();
        ElementValuePrimitiveType value(c.type, index);
        RecordingPrinter printer;
        SourceWriter::WriteElementValuePrimitiveType(&printer, 0, classFile, &value);
        EXPECT_EQ(printer.Text(), c.expected) << c.type;
    }

    // One shared pool: a text, a Long whose following slot holds nullptr, then a Utf8. So utf8
    // names a text entry and longIndex + 1 names an empty slot.
    ModelBuilder model(wxT("p/A"));
    unsigned int text = model.Utf8(wxT("tab\there"));
    unsigned int longIndex = model.Add(new ConstantLong(1));
    model.Add(nullptr); // the slot after the Long
    unsigned int utf8 = model.Utf8(wxT("x"));
    ClassFile* classFile = model.Finish();
    {
        ElementValuePrimitiveType value('s', text);
        RecordingPrinter printer;
        SourceWriter::WriteElementValuePrimitiveType(&printer, 0, classFile, &value);
        // The tab is escaped as \t inside the quoted string.
        EXPECT_EQ(printer.Dump(), wxT("PrintStringConstant @0 \"\"tab\\there\"\" [p/A]\n"));
    }
    {
        // The empty slot after a Long shows nothing.
        ElementValuePrimitiveType value('I', longIndex + 1);
        // An element pointing at the empty slot after the Long prints nothing and does not throw.
        RecordingPrinter printer;
        SourceWriter::WriteElementValuePrimitiveType(&printer, 0, classFile, &value);
        EXPECT_EQ(printer.Dump(), wxT(""));
    }
    // An index outside the pool, or naming a text, throws.
    const std::pair<unsigned char, unsigned int> bad[] = {{'I', 9999}, {'I', utf8}, {'s', 9999}};
    // Each pair is a type tag and an index. An Integer tag on a Utf8 entry throws the same
    // OutOfBoundException as an index past the pool.
    for (const auto& b : bad) {
        ElementValuePrimitiveType value(b.first, b.second);
        RecordingPrinter printer;
        EXPECT_EQ("OutOfBoundException",
            CaptureOutcome([&] { SourceWriter::WriteElementValuePrimitiveType(&printer, 0, classFile, &value); }).kind);
    }
}

} // namespace
