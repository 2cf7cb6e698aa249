#ifndef KVX_PLATFORM_NUMBERTEXT_H
#define KVX_PLATFORM_NUMBERTEXT_H

#include <QString>
#include <QStringView>

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

/// The one path of the program by which numbers become text and text becomes numbers, for
/// SQL, XML, DXF, CSV, drawings and every other file. Always '.' as the decimal separator and
/// no grouping, whatever the process locale: a Russian locale would otherwise write "0,5".
namespace NumberText {

/// Fixed-point text with `decimals` digits after the point, as printf's "%.*f" in the C
/// locale ("1.50" for 1.5 with two decimals).
std::string fixed(double value, int decimals);
QString fixedQ(double value, int decimals);

/// Shortest text that reads back to the same double ("0.1", "1e+300", "-2").
std::string shortest(double value);

/// Shortest text in fixed notation that reads back to the same double ("2500.5", and
/// "0.00001" for 1e-5).
std::string shortestFixed(double value);

/// Text with at most `digits` significant digits (1 to 17, the digits a double holds), as
/// printf's "%.*g" in the C locale ("0.333333" for 1/3 with six digits, "1e+20").
std::string significant(double value, int digits);

/// Room enough for the text of significant() and of integer().
constexpr std::size_t maxNumberSize = 32;

/// significant() written at `out`, which has room for maxNumberSize characters; the end of
/// the text. For writers of many numbers: nothing is allocated.
char* writeSignificant(char* out, double value, int digits);

/// integer() written at `out`, which has room for maxNumberSize characters; the end of the
/// text.
char* writeInteger(char* out, long long value);

/// printf-style text of `format` and its `arguments`, of any length, numbers written in the
/// C locale. The empty text when the formatter rejects the template.
std::string formatted(const char* format, va_list arguments);

/// Decimal text of an integer.
std::string integer(long long value);

/// Parses a whole decimal number (optional sign, digits, '.', exponent); blanks around the
/// number are allowed, anything else is not. Empty result for malformed or out-of-range text.
std::optional<double> parseDouble(std::string_view text);
std::optional<double> parseDouble(QStringView text);

/// Parses a whole decimal integer with optional sign; blanks around it are allowed.
std::optional<long long> parseInteger(std::string_view text);
std::optional<long long> parseInteger(QStringView text);

/// A number read from the start of a text; `outOfRange` tells that its magnitude lay beyond
/// the double range (`value` is then ±infinity) or below it (`value` is then ±0).
struct LeadingDouble {
    double value;
    bool outOfRange;
};

/// The decimal number that `text` starts with, as the standard text-to-number conversion
/// reads it: after blanks (space, tab, line feed, vertical tab, form feed, carriage return)
/// an optional sign, digits with an optional '.' and more digits (one digit at least), and
/// an optional exponent (e or E, optional sign, digits; left out when no digit follows).
/// Whatever follows is ignored. Empty when the text starts with no such number.
std::optional<LeadingDouble> leadingDouble(std::string_view text);

/// The decimal integer that `text` starts with: blanks as above, an optional sign, digits;
/// whatever follows is ignored ("1.9" gives 1). A value beyond the range of long long gives
/// its nearest limit. Empty when the text starts with no such number.
std::optional<long long> leadingInteger(std::string_view text);

} // namespace NumberText

#endif
