// Texts of float and double literals: "%G" formatting in the C locale and its
// normalisation into Java syntax.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "core/writer/SourceWriter.h"

namespace {

// The C locale, made once. The JVM sets the C library's locale from the
// user's environment, where "%G" and strtod would use a decimal comma; every
// conversion here runs in this locale instead.
class CLocale {
public:
    locale_t locale;

    CLocale() : locale(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {}
    ~CLocale()
    {
        if (locale != static_cast<locale_t>(0))
            freelocale(locale);
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

    static locale_t Get()
    {
        static CLocale instance;
        return instance.locale;
    }
};

// Switches the calling thread to the C locale for the life of the object.
class ScopedCLocale {
public:
    ScopedCLocale() : previous(static_cast<locale_t>(0))
    {
        locale_t c = CLocale::Get();
        if (c != static_cast<locale_t>(0))
            previous = uselocale(c);
    }
    ~ScopedCLocale()
    {
        if (previous != static_cast<locale_t>(0))
            uselocale(previous);
    }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous;
};

// Reads a literal text (mantissa and exponent, no suffix) back as the type the
// suffix names, widened to double for the comparison.
double ReadBack(const std::string& text, char suffix)
{
    ScopedCLocale scope;
    if (suffix == 'F')
        return static_cast<double>(std::strtof(text.c_str(), nullptr));
    return std::strtod(text.c_str(), nullptr);
}

// Adds one to the exponent text ("E", sign, digits), keeping at least its
// digit count: E+09 gives E+10, E-10 gives E-09, E+99 gives E+100.
std::string IncrementExponent(const std::string& exponent)
{
    if (exponent.size() < 2)
        return exponent;
    size_t digitsStart = 1;
    bool negative = false;
    if (exponent[1] == '+' || exponent[1] == '-') {
        negative = exponent[1] == '-';
        digitsStart = 2;
    }
    long value = 0;
    for (size_t i = digitsStart; i < exponent.size(); i++) {
        if (exponent[i] < '0' || exponent[i] > '9' || value > 100000)
            return exponent;
        value = value * 10 + (exponent[i] - '0');
    }
    long updated = (negative ? -value : value) + 1;
    std::string digits = std::to_string(updated < 0 ? -updated : updated);
    size_t width = exponent.size() - digitsStart;
    while (digits.size() < width)
        digits.insert(digits.begin(), '0');
    return std::string(1, exponent[0]) + (updated < 0 ? "-" : "+") + digits;
}

// Drops the last fraction digit of the mantissa (which has a point), rounding
// half up in decimal. May change the exponent when the carry passes the only
// integer digit 9 of an exponent form.
void CutLastDigit(std::string& mantissa, std::string& exponent)
{
    size_t point = mantissa.find('.');
    char dropped = mantissa.back();
    mantissa.pop_back();
    if (dropped < '5') {
        while (mantissa.size() > point + 1 && mantissa.back() == '0')
            mantissa.pop_back();
        return;
    }
    // A run of 9s turns into a carry and is dropped.
    while (mantissa.size() > point + 1 && mantissa.back() == '9')
        mantissa.pop_back();
    if (mantissa.size() > point + 1) {
        mantissa.back()++;
        return;
    }
    // The carry reached the point: the integer part is increased and the
    // fraction becomes 0.
    std::string integer = mantissa.substr(0, point);
    size_t firstDigit = (!integer.empty() && (integer[0] == '-' || integer[0] == '+')) ? 1 : 0;
    size_t i = integer.size();
    bool carry = true;
    while (carry && i > firstDigit) {
        i--;
        if (integer[i] == '9') {
            integer[i] = '0';
        } else {
            integer[i]++;
            carry = false;
        }
    }
    if (!carry) {
        mantissa = integer + ".0";
        return;
    }
    // Every integer digit was 9.
    if (exponent.empty()) {
        integer.insert(firstDigit, 1, '1');
        mantissa = integer + ".";
        return;
    }
    mantissa = integer.substr(0, firstDigit) + "1.0";
    exponent = IncrementExponent(exponent);
}

} // namespace

unsigned int SourceWriter::NormalizeFloatText(char* chars, unsigned int length, char suffix, unsigned int digitLimit,
                                              unsigned int capacity)
{
    if (chars == nullptr || capacity == 0)
        return 0;
    if (length >= capacity)
        length = capacity - 1;
    std::string text(chars, length);
    size_t exponentStart = text.find_last_of("Ee");
    if (exponentStart == std::string::npos)
        exponentStart = text.size();
    std::string mantissa = text.substr(0, exponentStart);
    std::string exponent = text.substr(exponentStart);

    size_t point = mantissa.find('.');
    std::string result;
    if (point == std::string::npos) {
        result = mantissa + ".0" + exponent;
    } else if (mantissa.size() - point - 1 >= digitLimit && digitLimit > 0) {
        std::string cutMantissa = mantissa;
        std::string cutExponent = exponent;
        CutLastDigit(cutMantissa, cutExponent);
        std::string cut = cutMantissa + cutExponent;
        // The shorter text is only kept when it denotes the same number.
        result = ReadBack(cut, suffix) == ReadBack(text, suffix) ? cut : text;
    } else {
        result = text;
    }
    result += suffix;
    if (result.size() >= capacity)
        result.resize(capacity - 1);
    std::memcpy(chars, result.data(), result.size());
    chars[result.size()] = '\0';
    return static_cast<unsigned int>(result.size());
}

namespace {

// Formats the value with "%.<precision>G" in the C locale; false on failure.
bool FormatG(double value, int precision, char* buffer, size_t size, unsigned int& length)
{
    ScopedCLocale scope;
    int n = std::snprintf(buffer, size, "%.*G", precision, value);
    if (n < 0 || static_cast<size_t>(n) >= size)
        return false;
    length = static_cast<unsigned int>(n);
    return true;
}

} // namespace

bool SourceWriter::FormatFloatText(uint32_t bits, wxString& text)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    char buffer[200];
    unsigned int length = 0;
    // Eight significant digits do not tell every float apart (1000000064f
    // would read back as 1000000128f); nine always do.
    if (!FormatG(static_cast<double>(value), 8, buffer, sizeof buffer, length))
        return false;
    if (ReadBack(std::string(buffer, length), 'F') != static_cast<double>(value)
        && !FormatG(static_cast<double>(value), 9, buffer, sizeof buffer, length))
        return false;
    length = NormalizeFloatText(buffer, length, 'F', 7, sizeof buffer);
    text = wxString::FromAscii(buffer, length);
    return true;
}

bool SourceWriter::FormatDoubleText(uint64_t bits, wxString& text)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    char buffer[200];
    unsigned int length = 0;
    if (!FormatG(value, 17, buffer, sizeof buffer, length))
        return false;
    length = NormalizeFloatText(buffer, length, 'D', 16, sizeof buffer);
    text = wxString::FromAscii(buffer, length);
    return true;
}
