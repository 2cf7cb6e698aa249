/*
 * Reads numbers from the texts of a parsed row and works out the row's import status. GetStatus
 * builds on IsVeinsValid and GetDiameterValue, which both take the leading number of a text and
 * ignore what follows it. It does not look at the record's state; the reader combines the two
 * afterwards.
 */
#include "import/DRNXLSRecord.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

/// The tolerance of diameter comparisons, millimetres.
constexpr double DiameterTolerance = 0.000001;

// Digits of other scripts are left out on purpose: the code below subtracts u'0' and narrows
// characters to char, which works only for ASCII.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSpaceChar(QChar c)
{
    const char16_t u = c.unicode();
    // Tab to carriage return are five consecutive codes, so with the space this is the same set as
    // isBlankChar.
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

/// The position after the run of digits that starts at `at`.
qsizetype skipDigits(const QString& text, qsizetype at)
{
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    return at;
}

/// The leading whole number of `text` (after blanks, an optional sign and digits), 0 when
/// there is none; held at the ends of the 64-bit range.
qint64 leadingInteger(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && isSpaceChar(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    qint64 value = 0;
    for (; at < text.size() && isAsciiDigit(text[at]); ++at) {
        const int digit = text[at].unicode() - u'0';
        // Tests before multiplying, since signed overflow is undefined. After 922337203685477580 a
        // 7 still fits and gives the maximum, while an 8 stops here and returns the end of the
        // range that matches the sign.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min()
                            : std::numeric_limits<qint64>::max();
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace

// Takes the longest leading number, with only "." as the decimal point: "12.5mm" gives 12.5, but
// "12,5" gives 12. Text without a number gives 0.
double leadingDecimalNumber(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && isSpaceChar(text[start]))
        ++start;
    qsizetype at = start;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    const qsizetype integerEnd = skipDigits(text, at);
    qsizetype end = integerEnd;
    bool hasDigits = integerEnd > at;
    if (end < text.size() && text[end] == u'.') {
        const qsizetype fractionEnd = skipDigits(text, end + 1);
        hasDigits = hasDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    // Also catches a lone "." or sign, so the buffer below holds at least one digit and its first
    // character can be read.
    if (!hasDigits)
        return 0.0;
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        const qsizetype exponentEnd = skipDigits(text, exponent);
        // The exponent counts only if it has digits: "2e3" is 2000, while "2em" ends before the
        // "e" and gives 2.
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    // The number's characters are ASCII; a short one stays in the string's own buffer.
    std::string number(static_cast<std::size_t>(end - start), '\0');
    for (qsizetype i = start; i < end; ++i)
        number[static_cast<std::size_t>(i - start)] = static_cast<char>(text[i].unicode());
    const char* first = number.data();
    // std::from_chars accepts a leading minus but no plus, so the plus is stepped over.
    if (*first == '+')
        ++first;
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(first, number.data() + number.size(), value);
    // A number beyond the range of a double gives no diameter.
    return read.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

bool diametersDiffer(double first, double second)
{
    return std::abs(first - second) > DiameterTolerance;
}

// Zero, which also stands for a text without a number, and negative values count as not given.
bool isDiameterGiven(double diameter)
{
    return diameter > DiameterTolerance;
}

bool DRNXLSRecord::IsVeinsValid() const
{
    if (veins.isEmpty())
        return false;
    // A text passes if it is exactly a whole number ("4") or a number with two decimals ("2.50");
    // others go on to the character check.
    if (veins == QString::number(leadingInteger(veins)))
        return true;
    if (veins == QString::number(leadingDecimalNumber(veins), 'f', 2))
        return true;
    static const QString allowed = QStringLiteral("0123456789xх-#/,.");
    // Only the characters are checked, not their order: "3x2.5" passes, "+5" does not.
    for (const QChar c : veins) {
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

// The first failed check decides the code the row is shown under, so the order matters: a mark row
// lacking both veins and name is an invalid record, not one without a mark.
ImportRowCode DRNXLSRecord::GetStatus(bool marksMode, bool withMarks, bool hasDiameter) const
{
    if (marksMode) {
        if (!IsVeinsValid())
            return ImportInvalidRecord;
        if (markName.isEmpty())
            return ImportNoMark;
        // An exact comparison works because leadingDecimalNumber returns a literal 0.0 when it
        // finds no number.
        if (GetDiameterValue() == 0.0)
            return ImportInvalidDiameter;
        return ImportLoaded;
    }
    if (journalId.isEmpty())
        return ImportInvalidRecord;
    // A given diameter is enough to build the cable, so the mark is examined only when there is
    // none.
    if (!withMarks || hasDiameter)
        return ImportLoaded;
    if (!markName.isEmpty() && IsVeinsValid())
        return ImportLoaded;
    return ImportNoMark;
}

double DRNXLSRecord::GetDiameterValue() const
{
    return leadingDecimalNumber(diameter);
}
