#ifndef KVX_PLATFORM_NUMBERTEXT_H
#define KVX_PLATFORM_NUMBERTEXT_H

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

/// Number formatting and parsing for text that goes into SQL, XML, DXF, CSV and other
/// files. Always '.' as the decimal separator and no grouping, whatever the process
/// locale: a Russian locale would otherwise write "0,5".
namespace NumberText {

/// Fixed-point text with `decimals` digits after the point, as printf's "%.*f" in the C
/// locale ("1.50" for 1.5 with two decimals).
std::string fixed(double value, int decimals);
QString fixedQ(double value, int decimals);

/// Shortest text that reads back to the same double ("0.1", "1e+300", "-2").
std::string shortest(double value);

/// Decimal text of an integer.
std::string integer(long long value);

/// Parses a whole decimal number (optional sign, digits, '.', exponent); blanks around the
/// number are allowed, anything else is not. Empty result for malformed or out-of-range text.
std::optional<double> parseDouble(std::string_view text);
std::optional<double> parseDouble(QStringView text);

/// Parses a whole decimal integer with optional sign; blanks around it are allowed.
std::optional<long long> parseInteger(std::string_view text);
std::optional<long long> parseInteger(QStringView text);

} // namespace NumberText

#endif
