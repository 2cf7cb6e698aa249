/*
 * Reads integers from the start of a text and does bounded arithmetic for layout. Both readers let
 * skipSign() move the position past blanks and one sign, then digitsFrom() collects the digits up
 * to a cap of 2^40, which is still far above the limit that clampLength() applies. mulDiv()
 * multiplies in 64 bits without a check, so a × b must fit there.
 */
#include "ui/controls/HtmlNumbers_p.h"

#include <algorithm>
#include <cstdlib>

namespace HtmlNumbers {

namespace {

/// Digits from `pos` on in `base`, stopping at the first other character; saturates.
std::int64_t digitsFrom(const QString& text, qsizetype pos, int base)
{
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t u = text[pos].unicode();
        // Starting at `base` makes a character that is no digit fail the same test as a digit too
        // large for the base, such as 8 in octal.
        int digit = base;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit >= base)
            break;
        // Capping at each step keeps the next product small, at most 2^40 × 16, so a digit string
        // of any length cannot overflow.
        value = std::min<std::int64_t>(value * base + digit, std::int64_t(1) << 40);
    }
    return value;
}

/// Skips blanks and a sign; returns -1 for a minus sign, else 1.
int skipSign(const QString& text, qsizetype& pos)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        return text[pos++] == u'-' ? -1 : 1;
    return 1;
}

} // namespace

std::int64_t leadingInteger(const QString& text)
{
    qsizetype pos = 0;
    const int sign = skipSign(text, pos);
    return sign * digitsFrom(text, pos, 10);
}

std::int64_t leadingNumber(const QString& text)
{
    qsizetype pos = 0;
    const int sign = skipSign(text, pos);
    // "0x1F" gives 31, "017" gives 15 and "-0x10" gives -16; "08" gives 0, because the octal
    // reading stops at the 8.
    if (pos < text.size() && text[pos] == u'0') {
        if (pos + 1 < text.size() && (text[pos + 1] == u'x' || text[pos + 1] == u'X'))
            return sign * digitsFrom(text, pos + 2, 16);
        return sign * digitsFrom(text, pos, 8);
    }
    return sign * digitsFrom(text, pos, 10);
}

std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (c == 0)
        return 0;
    const std::int64_t product = a * b;
    const bool negative = (product < 0) != (c < 0);
    // Adding half the divisor to the magnitude rounds halves away from zero: 7 / 2 becomes (7 + 1)
    // / 2 = 4, and -7 / 2 becomes -4.
    const std::int64_t magnitude = (std::abs(product) + std::abs(c) / 2) / std::abs(c);
    return negative ? -magnitude : magnitude;
}

int clampLength(std::int64_t value)
{
    return int(std::clamp(value, -kHtmlLengthLimit, kHtmlLengthLimit));
}

int addClamped(int value, std::int64_t delta)
{
    // The sum is formed in 64 bits before it is clamped, so it cannot wrap as an int would.
    return int(std::clamp(std::int64_t(value) + delta, -kHtmlCoordinateLimit, kHtmlCoordinateLimit));
}

} // namespace HtmlNumbers
