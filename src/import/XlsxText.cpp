/*
 * Turns short texts of a worksheet into values and back: cell references and row numbers into
 * positions counted from 0, number formats into a date or not, escapes into characters, and number
 * texts into doubles. The functions are independent and keep no state between calls. Input that
 * does not fit gives an empty optional rather than an error text, so the caller decides what a bad
 * reference or number means.
 */
#include "import/XlsxText.h"

#include "import/CPreviewString.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace XlsxText {

namespace {

std::optional<int> hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return std::nullopt;
}

// ASCII digits only: QChar::isDigit also accepts digits of other scripts, for which subtracting
// u'0' would give a wrong value.
bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

/// The power of ten of the first significant digit of a decimal number of valid syntax
/// ("123e4" gives 6, "0.005" gives -3); far exponents are clamped.
long long decimalExponent(QByteArrayView number)
{
    long long integerDigits = 0; // from the first significant one
    long long leadingZeros = 0; // after the point, before the first significant digit
    bool significant = false;
    bool afterPoint = false;
    qsizetype i = number.startsWith('-') ? 1 : 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        significant = significant || c != '0';
        if (!afterPoint && significant)
            ++integerDigits;
        else if (afterPoint && !significant)
            ++leadingZeros;
    }
    long long exponent = 0;
    if (i < number.size()) {
        QByteArrayView digits = number.sliced(i + 1);
        const bool negative = digits.startsWith('-');
        if (negative || digits.startsWith('+'))
            digits = digits.sliced(1);
        // The clamp keeps an exponent of any length from overflowing.
        for (const char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 1000000LL);
        if (negative)
            exponent = -exponent;
    }
    // For "123e4" this is 4 + (3 - 1) = 6; for "0.005", with two zeros after the point, it is -(2
    // + 1) = -3.
    return exponent + (integerDigits > 0 ? integerDigits - 1 : -(leadingZeros + 1));
}

} // namespace

std::optional<int> parseRowNumber(QStringView number)
{
    // Seven digits are enough for 1048576 and keep the sum below within an int.
    if (number.isEmpty() || number.size() > 7)
        return std::nullopt;
    int value = 0;
    for (const QChar c : number) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value < 1 || value > kMaxRows)
        return std::nullopt;
    return value - 1;
}

// Letters count as digits 1 to 26 in base 26, in either case: "XFD" is 24 * 676 + 6 * 26 + 4 =
// 16384, the last column. Four letters give at least 18279 and so are refused, which is why the
// loop can stop there without overflow.
std::optional<CellPosition> parseCellReference(QStringView reference)
{
    qsizetype letters = 0;
    int column = 0;
    while (letters < reference.size() && letters < 4) {
        const char16_t u = QChar::toUpper(reference[letters].unicode());
        if (u < u'A' || u > u'Z')
            break;
        column = column * 26 + (u - u'A' + 1);
        ++letters;
    }
    if (letters == 0 || column > kMaxColumns)
        return std::nullopt;
    const std::optional<int> row = parseRowNumber(reference.sliced(letters));
    if (!row)
        return std::nullopt;
    return CellPosition { *row, column - 1 };
}

QString cellReference(CellPosition position)
{
    QString letters;
    // There is no zero digit, hence the column - 1 in both steps: column 28 gives 'B' (27 % 26 =
    // 1), then 27 / 26 = 1 gives 'A', so "AB".
    for (int column = position.column + 1; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters + QString::number(position.row + 1);
}

bool isDateFormat(int formatId, const std::optional<QString>& code)
{
    if (!code)
        return (formatId >= 14 && formatId <= 22) || (formatId >= 45 && formatId <= 47);
    // A code defined by the workbook decides alone, whatever the id. In "[Red]0.00" the d is
    // skipped with its brackets; an unclosed quote or bracket ends the scan as no date.
    const QString& text = *code;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if (u == u'[') {
            const qsizetype close = text.indexOf(u']', i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if (u == u'\\' || u == u'_' || u == u'*') {
            ++i; // the next character is shown, padded or repeated literally
        } else if (QStringView(u"dmyhsDMYHS").contains(QChar(u))) {
            return true;
        }
    }
    return false;
}

void decodeEscapes(QString& text, qsizetype from)
{
    qsizetype escape = text.indexOf(u"_x", from);
    // Returning before data() is called matters, since that call would detach a shared text.
    if (escape < 0)
        return;
    // Decoding only shortens the text: it is rewritten from the first escape on.
    QChar* out = text.data() + escape;
    qsizetype i = escape;
    while (i < text.size()) {
        if (text[i] == u'_' && i + 7 <= text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int code = 0;
            bool valid = true;
            for (qsizetype k = i + 2; valid && k < i + 6; ++k) {
                const std::optional<int> digit = hexDigit(text[k]);
                valid = digit.has_value();
                code = code * 16 + digit.value_or(0);
            }
            if (valid) {
                *out++ = QChar(static_cast<char16_t>(code));
                // The closing underscore is passed too, so it cannot open another escape:
                // "_x005F_x000A_" becomes the literal text "_x000A_". An invalid escape is copied
                // one character at a time.
                i += 7;
                continue;
            }
        }
        *out++ = text[i++];
    }
    text.truncate(out - text.constData());
}

std::optional<double> parseNumber(QStringView text)
{
    if (const std::optional<double> value = NumberText::parseDouble(text))
        return value;
    // The value may only be out of range: the XLS reader's rule reads it then.
    QByteArray number = trimBlanks(text).toLatin1();
    // std::from_chars accepts a minus sign but no leading plus.
    if (number.startsWith('+'))
        number.remove(0, 1);
    double value = 0;
    const char* end = number.constData() + number.size();
    const auto result = std::from_chars(number.constData(), end, value);
    // Only a complete number that is out of range goes on; any other text parseDouble refused is
    // no number here either.
    if (result.ec != std::errc::result_out_of_range || result.ptr != end)
        return std::nullopt;
    // The error code does not tell too large from too small, but the decimal exponent does:
    // "1e999" gives 999 and becomes infinite, "1e-999" gives -999 and becomes 0.
    if (decimalExponent(number) < 0)
        return 0.0;
    const double infinite = std::numeric_limits<double>::infinity();
    return number.startsWith('-') ? -infinite : infinite;
}

} // namespace XlsxText
