#include "cad/variant/RTextHelpers.h"

#include "platform/InternalCheck.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <optional>
#include <regex>

namespace {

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

std::optional<std::regex> compiled(const std::string& pattern)
{
    try {
        return std::regex(pattern, std::regex::ECMAScript);
    } catch (const std::regex_error&) {
        InternalCheck::report("pattern is a valid regular expression", __FILE__, __LINE__);
        return std::nullopt;
    }
}

// A copy in which the bytes first..last move by `shift`; every other byte is kept.
std::string withCaseMapped(std::string text, char first, char last, int shift)
{
    for (char& c : text) {
        if (c >= first && c <= last)
            c = static_cast<char>(c + shift);
    }
    return text;
}

} // namespace

std::string FormatToString(const char* format, ...)
{
    const CLocaleScope locale;
    std::string buffer(2 * std::strlen(format) + 1, '\0');
    va_list arguments;
    va_start(arguments, format);
    va_list retry;
    va_copy(retry, arguments);
    int needed = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    if (needed >= 0 && static_cast<std::size_t>(needed) >= buffer.size()) {
        buffer.resize(static_cast<std::size_t>(needed) + 1);
        needed = std::vsnprintf(buffer.data(), buffer.size(), format, retry);
    }
    va_end(retry);
    va_end(arguments);
    if (needed < 0)
        return std::string();
    buffer.resize(static_cast<std::size_t>(needed));
    return buffer;
}

int RoundHalfUp(double x)
{
    const double rounded = std::floor(x + 0.5);
    // The comparisons also fail for NaN.
    if (!(rounded >= INT_MIN && rounded <= INT_MAX))
        return INT_MIN;
    return static_cast<int>(rounded);
}

std::string ToLowerCase(const std::string& text)
{
    return withCaseMapped(text, 'A', 'Z', 'a' - 'A');
}

// The two copies below stop at the first zero byte, as a zero-terminated copy would.
std::string LowerCaseCopy(const std::string& text)
{
    return ToLowerCase(text.c_str());
}

std::string UpperCaseCopy(const std::string& text)
{
    return withCaseMapped(text.c_str(), 'a', 'z', 'A' - 'a');
}

std::vector<std::string> SplitByRegex(const std::string& text, const std::string& pattern)
{
    const std::optional<std::regex> expression = compiled(pattern);
    std::smatch match;
    if (!expression || !std::regex_search(text, match, *expression))
        return {};
    std::vector<std::string> parts;
    parts.reserve(match.size());
    for (const auto& part : match)
        parts.push_back(part.matched ? part.str() : std::string());
    return parts;
}

void ReplaceByRegex(std::string& text, const std::string& pattern, const std::string& replacement)
{
    const std::optional<std::regex> expression = compiled(pattern);
    if (expression)
        text = std::regex_replace(text, *expression, replacement);
}

bool ReplaceFirst(std::string& text, const std::string& search, const std::string& replacement)
{
    const std::size_t position = text.find(search);
    if (position == std::string::npos)
        return false;
    text.replace(position, search.size(), replacement);
    return true;
}

int LastRegexMatchIndex(const std::string& text, const std::string& expression)
{
    const std::optional<std::regex> compiledExpression = compiled(expression);
    if (!compiledExpression)
        return -1;
    // The iterator steps past empty matches itself, and positions count from the text's start.
    int index = -1;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), *compiledExpression);
         it != std::sregex_iterator(); ++it)
        index = static_cast<int>(it->position());
    return index;
}
