/*
 * Formats, case-maps, searches, replaces and escapes texts, and rounds a double to int, in free
 * functions that share no state. The three regular-expression helpers first send their pattern
 * through one compile step, and a pattern it rejects leaves each of them with its no-match result.
 * The case helpers share one loop over a byte range, and both escape functions share one routine
 * that spells a single UTF-16 unit.
 */
#include "cad/variant/RTextHelpers.h"

#include "platform/InternalCheck.h"
#include "platform/NumberText.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <regex>

namespace {

// Turns the exception of a bad pattern into nullopt, so callers must test the result before they
// dereference it.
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

// Writes the high byte and then the low byte of one UTF-16 unit: 0x00E9 becomes \U+00e9. A
// character outside the basic plane arrives as two surrogates and so gives two escapes.
void appendEscaped(std::string& escaped, char16_t c)
{
    char code[16];
    std::snprintf(code, sizeof code, "\\U+%02x%02x", static_cast<unsigned>(c >> 8),
        static_cast<unsigned>(c & 0xFF));
    escaped += code;
}

} // namespace

std::string FormatToString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = NumberText::formatted(format, arguments);
    va_end(arguments);
    return text;
}

int RoundHalfUp(double x)
{
    // Halves go up, not away from zero: 2.5 gives 3, but -2.5 gives floor(-2.0) = -2.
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
    // A group that took no part still gets an entry, so that index i stays group i: (a)|(b) on "b"
    // gives "b", "", "b".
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

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    // An empty search text would be found at the same position for ever, since start would not
    // advance.
    if (from.empty())
        return text;
    std::string result;
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string::npos;
         found = text.find(from, start)) {
        // Copies the stretch before the match, then the replacement. With "aa" to "b", "aaa"
        // matches at 0, start becomes 2, and the tail "a" gives "ba".
        result.append(text, start, found - start).append(to);
        start = found + from.size();
    }
    return result.append(text, start, std::string::npos);
}

int LastRegexMatchIndex(const std::string& text, const std::string& expression)
{
    const std::optional<std::regex> compiledExpression = compiled(expression);
    if (!compiledExpression)
        return -1;
    // The iterator steps past empty matches itself, and positions count from the text's start.
    int index = -1;
    // Walks all matches from the front and keeps the latest position: [0-9]+ on "a1b22" gives 1,
    // then 3.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), *compiledExpression);
         it != std::sregex_iterator(); ++it)
        index = static_cast<int>(it->position());
    return index;
}

std::string EscapeTextForCad(std::u16string_view text)
{
    std::string escaped;
    for (char16_t c : text) {
        if (c == 0)
            break;
        if (c == u'\n')
            escaped += "\\P";
        else
            appendEscaped(escaped, c);
    }
    return escaped;
}

std::string EscapeNonAsciiForCad(std::u16string_view text)
{
    std::string escaped;
    for (char16_t c : text) {
        if (c == 0)
            break;
        // A line feed is below 0x80 and stays a raw byte here, unlike in EscapeTextForCad.
        if (c < 0x80)
            escaped += static_cast<char>(c);
        else
            appendEscaped(escaped, c);
    }
    return escaped;
}
