// Float and double literal texts: normalisation of "%G" output, the
// round-trip guarantee and independence from the process locale.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/writer/SourceWriter.h"

namespace {

std::string Normalize(const char* text, char suffix, unsigned int limit)
{
    char buffer[200];
    std::strcpy(buffer, text);
    unsigned int length = SourceWriter::NormalizeFloatText(buffer, static_cast<unsigned int>(std::strlen(text)),
                                                           suffix, limit, sizeof buffer);
    EXPECT_EQ(length, std::strlen(buffer));
    return std::string(buffer, length);
}

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint64_t DoubleBits(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string FloatText(float value)
{
    wxString text;
    EXPECT_TRUE(SourceWriter::FormatFloatText(FloatBits(value), text));
    return std::string(text.ToAscii());
}

std::string DoubleText(double value)
{
    wxString text;
    EXPECT_TRUE(SourceWriter::FormatDoubleText(DoubleBits(value), text));
    return std::string(text.ToAscii());
}

struct NormalizeCase {
    const char* input;
    char suffix;
    unsigned int limit;
    const char* expected;
};

TEST(NormalizeFloatText, Table)
{
    const NormalizeCase cases[] = {
        // A mantissa without a point gets ".0" before the exponent.
        {"1", 'F', 7, "1.0F"},
        {"100", 'F', 7, "100.0F"},
        {"1E+10", 'F', 7, "1.0E+10F"},
        {"1E+010", 'F', 7, "1.0E+010F"},
        {"-7E-05", 'D', 16, "-7.0E-05D"},
        // Fewer fraction digits than the limit: unchanged.
        {"0.1", 'F', 7, "0.1F"},
        {"1.5E-05", 'F', 7, "1.5E-05F"},
        {"123.45679", 'F', 7, "123.45679F"},
        // A dropped digit below 5, then the trailing zeros go.
        {"0.30000001", 'F', 7, "0.3F"},
        {"0.10000000000000001", 'D', 16, "0.1D"},
        {"0.33333333333333331", 'D', 16, "0.3333333333333333D"},
        // A fraction of zeros only leaves the point.
        {"1.0000000000000001", 'D', 16, "1.D"},
        // A dropped digit of 5 or more rounds up; runs of 9s carry.
        {"0.69999999", 'F', 7, "0.7F"},
        {"0.99999999999999999", 'D', 16, "1.0D"},
        {"9.9999999999999999", 'D', 16, "10.D"},
        {"-9.9999999999999999", 'D', 16, "-10.D"},
        // The carry through an integer digit 9 moves the exponent.
        {"9.9999999999999999E+22", 'D', 16, "1.0E+23D"},
        {"9.9999999999999999E+99", 'D', 16, "1.0E+100D"},
        {"9.9999999999999999E-10", 'D', 16, "1.0E-09D"},
        {"-9.9999999999999999E-01", 'D', 16, "-1.0E+00D"},
        // A cut that would change the value is not made.
        {"1.0000001", 'F', 7, "1.0000001F"},
        {"1.0000000000000002", 'D', 16, "1.0000000000000002D"},
        {"1.2000000000000002", 'D', 16, "1.2000000000000002D"},
    };
    for (const NormalizeCase& c : cases)
        EXPECT_EQ(Normalize(c.input, c.suffix, c.limit), c.expected) << c.input;
}

TEST(NormalizeFloatText, RespectsTheBufferSize)
{
    char buffer[6];
    std::strcpy(buffer, "12345");
    unsigned int length = SourceWriter::NormalizeFloatText(buffer, 5, 'F', 7, sizeof buffer);
    EXPECT_EQ(length, 5u);
    EXPECT_STREQ(buffer, "12345");
}

TEST(FloatLiteralText, FloatValues)
{
    EXPECT_EQ(FloatText(0.1f), "0.1F");
    EXPECT_EQ(FloatText(0.3f), "0.3F");
    EXPECT_EQ(FloatText(0.7f), "0.7F");
    EXPECT_EQ(FloatText(1.0f), "1.0F");
    EXPECT_EQ(FloatText(100.0f), "100.0F");
    EXPECT_EQ(FloatText(1e10f), "1.0E+10F");
    EXPECT_EQ(FloatText(1.5e-5f), "1.5E-05F");
    EXPECT_EQ(FloatText(-0.0f), "-0.0F");
    EXPECT_EQ(FloatText(-std::numeric_limits<float>::max()), "-3.4028235E+38F");
    EXPECT_EQ(FloatText(1.0000001f), "1.0000001F");
}

TEST(FloatLiteralText, DoubleValues)
{
    EXPECT_EQ(DoubleText(0.1), "0.1D");
    EXPECT_EQ(DoubleText(1.0), "1.0D");
    EXPECT_EQ(DoubleText(2.5), "2.5D");
    EXPECT_EQ(DoubleText(-0.0), "-0.0D");
    EXPECT_EQ(DoubleText(1e23), "9.999999999999999E+22D");
    EXPECT_EQ(DoubleText(1.0 / 3), "0.3333333333333333D");
}

// Eight significant digits cannot tell every float apart: such a value is
// written with nine.
TEST(FloatLiteralText, FloatThatNeedsNineDigits)
{
    EXPECT_EQ(FloatText(1000000064.0f), "1.00000006E+09F");
}

// Every finite value, read back from its literal text, is the same value.
TEST(FloatLiteralText, RoundTrips)
{
    uint32_t state = 12345;
    for (int i = 0; i < 20000; i++) {
        state = state * 1103515245u + 12345u;
        uint32_t bits = state ^ (state >> 7) << 3;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        std::string text = FloatText(value);
        ASSERT_EQ(text.back(), 'F');
        text.pop_back();
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;

        uint64_t wide = (static_cast<uint64_t>(bits) << 32) ^ (state * 2654435761u);
        double d;
        std::memcpy(&d, &wide, sizeof d);
        if (!std::isfinite(d))
            continue;
        std::string dtext = DoubleText(d);
        ASSERT_EQ(dtext.back(), 'D');
        dtext.pop_back();
        EXPECT_EQ(std::strtod(dtext.c_str(), nullptr), d) << dtext;
    }
}

// The JVM sets the C library's locale from the user's environment; a
// decimal-comma locale must not reach the literals.
TEST(FloatLiteralText, IndependentOfTheProcessLocale)
{
    std::string dir = std::string(ZQ_BINARY_DIR) + "/locales";
    std::string command = "mkdir -p '" + dir + "' && (test -d '" + dir + "/de_DE.UTF-8' || localedef -i de_DE -f UTF-8 '"
        + dir + "/de_DE.UTF-8' >/dev/null 2>&1)";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "no de_DE locale can be built here";
    const char* oldPath = std::getenv("LOCPATH");
    std::string savedPath = oldPath ? oldPath : "";
    setenv("LOCPATH", dir.c_str(), 1);
    std::string savedLocale = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        if (oldPath)
            setenv("LOCPATH", savedPath.c_str(), 1);
        else
            unsetenv("LOCPATH");
        GTEST_SKIP() << "de_DE locale not loadable";
    }
    char probe[32];
    std::snprintf(probe, sizeof probe, "%G", 0.5);
    EXPECT_STREQ(probe, "0,5"); // the locale is really in effect

    EXPECT_EQ(FloatText(0.1f), "0.1F");
    EXPECT_EQ(FloatText(0.3f), "0.3F");
    EXPECT_EQ(FloatText(1.0000001f), "1.0000001F");
    EXPECT_EQ(DoubleText(0.1), "0.1D");
    EXPECT_EQ(DoubleText(2.5), "2.5D");

    std::setlocale(LC_ALL, savedLocale.c_str());
    if (oldPath)
        setenv("LOCPATH", savedPath.c_str(), 1);
    else
        unsetenv("LOCPATH");
}

} // namespace
