/*
 * Writes lengths and angles as drawing text. FormatLengthText and FormatAngleText choose a
 * formatter by number and give the empty text for a number they do not know. Decimal output goes
 * through roundedDecimal, which rounds on the digits of the text and not on the binary value;
 * engineering and architectural lengths share feetAndInches and differ in how the inches are
 * written. Rounding can fill a unit up, so carries run from seconds to minutes to degrees, from
 * inches to feet and from a fraction to the whole.
 */
#include "cad/variant/RNumberFormat.h"

#include "cad/shapes/RMath.h"
#include "cad/variant/RTextHelpers.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr const char* kDegreeSign = "\xC2\xB0";
constexpr int kMaximumDecimals = 100;
// 2 to the power 30 is the largest power of two that a 32-bit int holds.
constexpr int kMaximumFractionPower = 30;

// Adds one unit in the last place to a text of decimal digits; true when it carried out of
// the first digit.
bool incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    // An empty text also ends here, which passes a carry straight on to the whole part when no
    // decimals are kept.
    return true;
}

// |value| with exactly `decimals` decimals, rounded half away from zero on its shortest
// decimal text, and the sign of a negative value.
std::string roundedDecimal(double value, int decimals)
{
    // As a double, 1.005 lies slightly below its written value; working on the text "1.005" still
    // gives 1.01 for two decimals.
    const std::string text = NumberText::shortestFixed(std::fabs(value));
    if (!std::isfinite(value))
        return (value < 0 ? "-" : "") + text;

    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (fraction.size() > static_cast<std::size_t>(decimals)) {
        const bool roundUp = fraction[static_cast<std::size_t>(decimals)] >= '5';
        fraction.resize(static_cast<std::size_t>(decimals));
        // 9.96 with one decimal: the fraction 9 turns to 0 and carries, the whole 9 does the same,
        // and the inserted 1 gives 10.0. The whole part is touched only when the fraction carried.
        if (roundUp && incrementDigits(fraction) && incrementDigits(whole))
            whole.insert(0, 1, '1');
    }
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    std::string result = value < 0 ? "-" + whole : whole;
    if (decimals > 0)
        result += "." + fraction;
    return result;
}

// Feet and inches of an engineering or architectural length: the inches are written by
// `inchText`; a text of exactly 12 inches carries into the feet.
template <typename InchText> std::string feetAndInches(double value, int unit, InchText inchText)
{
    if (unit != 1 && unit != 2)
        return std::string();
    double inches = unit == 2 ? value * 12 : value;
    const char* sign = inches < 0 ? "-" : "";
    inches = std::fabs(inches);
    double feet = std::floor(inches / 12);
    std::string text = inchText(inches - 12 * feet);
    // 23.99 inches with one decimal leave 1 foot and 11.99, written as "12", and become 2'-0". The
    // comparison needs an inch text without trailing zeros, as both callers supply.
    if (text == "12") {
        text = "0";
        feet += 1;
    }
    if (feet != 0)
        return FormatToString("%s%.0f'-%s\"", sign, feet, text.c_str());
    return FormatToString("%s%s\"", sign, text.c_str());
}

std::string degreesMinutesSeconds(double angle, int precision, bool showLeading, bool showTrailing)
{
    double degrees = RadiansToDegrees(angle);
    const bool negative = degrees < 0;
    degrees = std::fabs(degrees);
    double whole = std::floor(degrees);
    const double fraction = degrees - whole;
    double minutes = std::floor(fraction * 60);
    const double seconds = (fraction - minutes / 60) * 3600;
    // The sign of what is written: an angle that rounds to nothing has none.
    const auto sign = [&](bool nothing) { return negative && !nothing ? "-" : ""; };

    if (precision >= 2 || precision < 0) {
        // Precision 2 means whole seconds and 3 one decimal; a negative precision also means whole
        // seconds.
        const int decimals = precision < 0 ? 0 : precision - 2;
        std::string secondsText = FormatDecimal(seconds, decimals, showLeading, showTrailing);
        const std::string noSeconds = FormatDecimal(0, decimals, showLeading, showTrailing);
        // Seconds that print as 60 (also as 60.0) carry into the minutes.
        if (secondsText == FormatDecimal(60, decimals, showLeading, showTrailing)) {
            secondsText = noSeconds;
            minutes += 1;
        }
        if (minutes == 60) {
            minutes = 0;
            whole += 1;
        }
        // Comparing texts drops the sign of an angle such as minus 0.3 seconds, which whole
        // seconds show as all zeros.
        return FormatToString("%s%.0f%s %.0f' %s\"", sign(whole == 0 && minutes == 0 && secondsText == noSeconds),
            whole, kDegreeSign, minutes, secondsText.c_str());
    }
    if (precision == 1) {
        if (seconds >= 30)
            minutes += 1;
        if (minutes == 60) {
            minutes = 0;
            whole += 1;
        }
        return FormatToString("%s%.0f%s %.0f'", sign(whole == 0 && minutes == 0), whole, kDegreeSign, minutes);
    }
    // The minutes decide the rounding to degrees: 12 degrees 30 minutes become 13.
    if (minutes >= 30)
        whole += 1;
    return FormatToString("%s%.0f%s", sign(whole == 0), whole, kDegreeSign);
}

} // namespace

std::string FormatDecimal(double value, int precision, bool, bool showTrailing)
{
    std::string text = roundedDecimal(value, std::clamp(precision, 0, kMaximumDecimals));
    // Without a point the zeros belong to the number: 100 would shrink to 1 below.
    if (showTrailing || text.find('.') == std::string::npos)
        return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string FormatScientific(double value, int unit, int precision, bool showUnit, bool, bool, bool)
{
    const std::string symbol = showUnit ? UnitSymbol(unit) : std::string();
    return FormatToString(
        "%.*E%s", std::clamp(precision, 0, kMaximumDecimals), value, symbol.c_str());
}

std::string FormatDecimalLength(
    double value, int unit, int precision, bool showUnit, bool showLeading, bool showTrailing, bool)
{
    std::string text = FormatDecimal(value, precision, showLeading, showTrailing);
    if (showUnit)
        text += UnitSymbol(unit);
    return text;
}

std::string FormatEngineering(double value, int unit, int precision, bool, bool, bool, bool)
{
    // Trailing zeros are off whatever the caller asks, since feetAndInches looks for "12".
    return feetAndInches(value, unit,
        [precision](double inches) { return FormatDecimal(inches, precision, true, false); });
}

std::string FormatArchitectural(
    double value, int unit, int precision, bool showUnit, bool, bool, bool)
{
    return feetAndInches(value, unit, [precision, showUnit](double inches) {
        // The last argument is false because FormatFractional could otherwise return an empty text
        // and leave the length without its inches.
        return FormatFractional(inches, 1, precision, showUnit, true, false, false);
    });
}

std::string FormatFractional(double value, int, int precision, bool, bool, bool, bool onlyPrecise)
{
    if (!std::isfinite(value))
        return FormatDecimal(value, 0, true, false);
    const char* sign = value < 0 ? "-" : "";
    value = std::fabs(value);
    double whole = std::floor(value);
    int denominator = 1 << std::clamp(precision, 0, kMaximumFractionPower);
    // Precision 3 counts eighths: 2.376 gives 3.008 parts, rounded to 3, and is written 2 3/8.
    const double parts = (value - whole) * denominator;
    int numerator
        = static_cast<int>(parts - std::floor(parts) >= 0.5 ? std::ceil(parts) : std::floor(parts));
    // 2.99 in eighths rounds to 8 parts, which is a whole unit, and is written 3.
    if (numerator == denominator) {
        whole += 1;
        numerator = 0;
        denominator = 0;
    }
    // A zero numerator without a carry keeps its denominator, so the check below sees 0/8 for an
    // exact whole number.
    if (numerator != 0 && denominator != 0) {
        const int divisor = GreatestCommonDivisor(numerator, denominator);
        numerator /= divisor;
        denominator /= divisor;
    }
    // With the carry above the fraction is 0/0, which matches nothing.
    if (onlyPrecise
        && !FuzzyCompare(static_cast<double>(numerator) / denominator + whole, value, 1e-9))
        return std::string();
    if (whole != 0 && numerator != 0)
        return FormatToString("%s%.0f %d/%d", sign, whole, numerator, denominator);
    if (whole != 0)
        return FormatToString("%s%.0f", sign, whole);
    if (numerator != 0)
        return FormatToString("%s%d/%d", sign, numerator, denominator);
    return "0";
}

std::string FormatLengthText(double value, int unit, int format, int precision, bool showUnit,
    bool showLeading, bool showTrailing, bool onlyPrecise)
{
    using Formatter = std::string (*)(double, int, int, bool, bool, bool, bool);
    // The position is the format number less 1, so the order carries meaning; 4 and 6 share a
    // formatter, as do 5 and 7. All take the same arguments and ignore those that do not apply to
    // them.
    static constexpr std::array<Formatter, 7> kFormatters = {
        FormatScientific,
        FormatDecimalLength,
        FormatEngineering,
        FormatArchitectural,
        FormatFractional,
        FormatArchitectural,
        FormatFractional,
    };
    if (format < 1 || format > static_cast<int>(kFormatters.size()))
        return std::string();
    return kFormatters[static_cast<std::size_t>(format - 1)](
        value, unit, precision, showUnit, showLeading, showTrailing, onlyPrecise);
}

std::string FormatAngleText(
    double angle, int format, int precision, bool showLeading, bool showTrailing)
{
    // The angle comes in radians and is converted where the format needs it: a quarter turn gives
    // 90 degrees, 100 gon or about 1.57 radians.
    switch (format) {
    case 0:
        return FormatDecimal(RadiansToDegrees(angle), precision, showLeading, showTrailing)
            + kDegreeSign;
    case 1:
        return degreesMinutesSeconds(angle, precision, showLeading, showTrailing);
    case 2:
        return FormatDecimal(RadiansToGon(angle), precision, showLeading, showTrailing) + "g";
    case 3:
        return FormatDecimal(angle, precision, showLeading, showTrailing) + "r";
    default:
        return std::string();
    }
}

std::string UnitSymbol(int unit)
{
    // The index is the unit number; feetAndInches relies on 1 being inches and 2 feet.
    static constexpr std::array<const char*, 21> kSymbols = {
        "",
        "\"",
        "'",
        "mi",
        "mm",
        "cm",
        "m",
        "km",
        "\xC2\xB5\"", // microinches: micro sign and inch mark
        "mil",
        "yd",
        "A",
        "nm",
        "\xC2\xB5m", // microns
        "dm",
        "dam",
        "hm",
        "Gm",
        "astro",
        "ly",
        "pc",
    };
    if (unit < 0 || unit >= static_cast<int>(kSymbols.size()))
        return std::string();
    return kSymbols[static_cast<std::size_t>(unit)];
}

bool IsMetricUnit(int unit)
{
    // The numbers tested are positions in the symbol table of UnitSymbol (1 is the inch mark, 3 is
    // mi, 10 is yd), so reordering that table means changing this line as well.
    return unit != 1 && unit != 2 && unit != 3 && unit != 9 && unit != 10;
}
