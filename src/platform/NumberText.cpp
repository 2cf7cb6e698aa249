#include "platform/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace NumberText {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t digitsEnd(std::string_view text, std::size_t i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// The text of a non-finite value, as the standard library writes it.
std::string nonFinite(double value)
{
    return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
}

// The text from a leading number's sign on, past the blanks of the C locale's isspace.
std::string_view pastBlanks(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Switches the calling thread to the C locale while it lives, so that printf writes '.'
// even after the application has switched the process to a locale with a decimal comma.
class CLocaleScope {
public:
    CLocaleScope()
        : m_previous(uselocale(cLocale()))
    {
    }
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t cLocale()
    {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return locale;
    }

    locale_t m_previous;
};

/// `value` as "%.*g" with `digits` significant digits (at most 15) writes it, when the value
/// times 10^k is a whole number of at most `digits` digits for some k of 0 to 6 (sizes and
/// positions with few decimals); null otherwise. The value then lies within 2^-53 of that
/// number over 10^k, far below half a unit of its last digit: printf rounds it to that
/// number, and its trailing zeros are what %g drops. Much faster than printf's exact rounding.
char* writeWhenFewDecimals(char* out, double value, int digits)
{
    static constexpr double powers[] = { 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
        1e11, 1e12, 1e13, 1e14, 1e15 };
    const double limit = powers[digits];
    for (int k = 0; k <= 6; ++k) {
        const double scaled = value * powers[k];
        if (!(std::fabs(scaled) < limit))
            return nullptr;
        if (scaled != std::trunc(scaled))
            continue;
        if (std::signbit(value))
            *out++ = '-';
        auto whole = static_cast<long long>(std::fabs(scaled));
        for (; k > 0 && whole % 10 == 0 && whole != 0; --k)
            whole /= 10;
        std::array<char, 20> text;
        const int length = static_cast<int>(std::to_chars(text.data(), text.data() + text.size(), whole).ptr - text.data());
        // The exponent form starts below 1e-4.
        if (whole != 0 && length - 1 - k < -4)
            return nullptr;
        if (k == 0)
            return std::copy_n(text.data(), length, out);
        if (length > k) {
            out = std::copy_n(text.data(), length - k, out);
            *out++ = '.';
            return std::copy_n(text.data() + length - k, k, out);
        }
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, k - length, '0');
        return std::copy_n(text.data(), length, out);
    }
    return nullptr;
}

} // namespace

std::string fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Large enough for any finite double in fixed notation (309 digits) and its decimals.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    return std::string(buffer.data(), result.ptr);
}

QString fixedQ(double value, int decimals)
{
    return QString::fromStdString(fixed(value, decimals));
}

std::string shortest(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string shortestFixed(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // The shortest fixed text of any double, 5e-324 included, fits.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

std::string significant(double value, int digits)
{
    std::array<char, maxNumberSize> buffer;
    return std::string(buffer.data(), writeSignificant(buffer.data(), value, digits));
}

char* writeSignificant(char* out, double value, int digits)
{
    if (!std::isfinite(value)) {
        const std::string text = nonFinite(value);
        return std::copy(text.begin(), text.end(), out);
    }
    digits = std::clamp(digits, 1, 17);
    if (digits <= 15) {
        if (char* end = writeWhenFewDecimals(out, value, digits))
            return end;
    }
    return std::to_chars(out, out + maxNumberSize, value, std::chars_format::general, digits).ptr;
}

std::string formatted(const char* format, va_list arguments)
{
    const CLocaleScope locale;
    std::string buffer(2 * std::strlen(format) + 1, '\0');
    va_list retry;
    va_copy(retry, arguments);
    int needed = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    if (needed >= 0 && static_cast<std::size_t>(needed) >= buffer.size()) {
        buffer.resize(static_cast<std::size_t>(needed) + 1);
        needed = std::vsnprintf(buffer.data(), buffer.size(), format, retry);
    }
    va_end(retry);
    if (needed < 0)
        return std::string();
    buffer.resize(static_cast<std::size_t>(needed));
    return buffer;
}

std::string integer(long long value)
{
    std::array<char, maxNumberSize> buffer;
    return std::string(buffer.data(), writeInteger(buffer.data(), value));
}

char* writeInteger(char* out, long long value)
{
    return std::to_chars(out, out + maxNumberSize, value).ptr;
}

std::optional<double> parseDouble(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> parseDouble(QStringView text)
{
    const QByteArray latin = text.toLatin1();
    return parseDouble(std::string_view(latin.constData(), latin.size()));
}

std::optional<long long> parseInteger(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<long long> parseInteger(QStringView text)
{
    const QByteArray latin = text.toLatin1();
    return parseInteger(std::string_view(latin.constData(), latin.size()));
}

std::optional<LeadingDouble> leadingDouble(std::string_view text)
{
    text = pastBlanks(text);
    std::size_t i = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative))
        ++i;
    const std::size_t digitsStart = i;
    const std::size_t integerEnd = digitsEnd(text, i);
    std::size_t end = integerEnd;
    if (end < text.size() && text[end] == '.')
        end = digitsEnd(text, end + 1);
    if (integerEnd == digitsStart && end <= integerEnd + 1)
        return std::nullopt;
    bool negativeExponent = false;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        negativeExponent = exponent < text.size() && text[exponent] == '-';
        if (exponent < text.size() && (text[exponent] == '+' || negativeExponent))
            ++exponent;
        if (digitsEnd(text, exponent) > exponent)
            end = digitsEnd(text, exponent);
        else
            negativeExponent = false;
    }
    // from_chars takes no '+' of its own; the magnitude is read and the sign put back.
    double magnitude = 0;
    const auto result
        = std::from_chars(text.data() + digitsStart, text.data() + end, magnitude);
    const bool outOfRange = result.ec == std::errc::result_out_of_range;
    if (outOfRange)
        magnitude = negativeExponent ? 0.0 : HUGE_VAL;
    return LeadingDouble { negative ? -magnitude : magnitude, outOfRange };
}

std::optional<long long> leadingInteger(std::string_view text)
{
    text = pastBlanks(text);
    std::size_t i = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative))
        ++i;
    const std::size_t end = digitsEnd(text, i);
    if (end == i)
        return std::nullopt;
    // Read with its minus sign, so that the smallest long long is in range.
    const std::size_t start = negative ? 0 : i;
    long long value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value);
    if (result.ec == std::errc::result_out_of_range)
        return negative ? LLONG_MIN : LLONG_MAX;
    return value;
}

} // namespace NumberText
