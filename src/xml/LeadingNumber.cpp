#include "xml/LeadingNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace XML {

namespace {

/// The text from its number on: past leading blanks (as isspace in the C locale) and a
/// plus sign. Empty when a minus follows the plus, which the standard conversions reject.
std::string_view numberText(const char* text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    std::string_view rest(text);
    if (rest.starts_with('+')) {
        rest.remove_prefix(1);
        if (rest.starts_with('-'))
            return {};
    }
    return rest;
}

} // namespace

long long LeadingInteger(const char* text)
{
    if (!text)
        return 0;
    const std::string_view rest = numberText(text);
    long long value = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return rest.starts_with('-') ? std::numeric_limits<long long>::min()
                                     : std::numeric_limits<long long>::max();
    return result.ec == std::errc() ? value : 0;
}

double LeadingDouble(const char* text)
{
    if (!text)
        return 0;
    const std::string_view rest = numberText(text);
    double value = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const std::string_view number(rest.data(), result.ptr - rest.data());
        const std::size_t exponent = number.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size()
            && number[exponent + 1] == '-';
        const double magnitude = tiny ? 0.0 : HUGE_VAL;
        return rest.starts_with('-') ? -magnitude : magnitude;
    }
    return result.ec == std::errc() ? value : 0;
}

} // namespace XML
