/*
 * Pins down the exact texts written for numbers, lengths and angles, with one table per formatter.
 * Units, formats and precisions are plain integers whose meaning shows in the rows, and unknown
 * formats give an empty text instead of an error. The common thread is rounding: a value is
 * rounded at the requested precision, and a carry then moves into the larger part, such as seconds
 * into minutes or inches into feet. The locale test repeats a few calls while a decimal comma is
 * in force.
 */
#include "cad/variant/RNumberFormat.h"

#include "cad/AngleConstants.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

// The degree sign as its two UTF-8 bytes, independent of this source's encoding.
const std::string kDegree = "\xC2\xB0";

// Gives radians, as FormatAngleText takes them. The parts are simply added, so a negative angle
// needs the minus on each part that is not zero: degrees(0, -59, -59.7) is just short of -1
// degree.
double degrees(double d, double m = 0, double s = 0)
{
    return (d + m / 60 + s / 3600) * kPi / 180;
}

TEST(RNumberFormat, FormatDecimalRoundsHalvesAwayFromZero)
{
    // A small negative value that rounds to nothing keeps its minus here (-0.001 gives -0), but
    // -0.0 itself is written without one. NaN and infinity ignore the precision.
    const struct {
        double value;
        int precision;
        bool showTrailing;
        std::string expected;
    } cases[] = {
        { 12.5, 2, false, "12.5" },
        { 12.5, 2, true, "12.50" },
        { 12, 2, false, "12" },
        { 0, 2, false, "0" },
        { -0.001, 2, false, "-0" },
        { 0.5, 3, true, "0.500" },
        { 100, 0, false, "100" },
        { 1.005, 2, false, "1.01" }, // the double lies just below the half
        { 2.5, 0, false, "3" },
        { -2.5, 0, false, "-3" },
        { 2500.5, 0, false, "2501" }, // beyond the reach of a fixed nudge
        { 12345.125, 2, false, "12345.13" },
        { 99.995, 2, true, "100.00" }, // carries through every digit
        { 9.96, 1, true, "10.0" },
        { 0.1234, 3, true, "0.123" },
        { 1e-14, 13, true, "0.0000000000000" },
        { 7.25, -1, true, "7" }, // a negative precision counts as 0
        { -0.0, 2, true, "0.00" },
        { 1e20, 1, false, "100000000000000000000" },
        { std::numeric_limits<double>::quiet_NaN(), 2, true, "nan" },
        { -std::numeric_limits<double>::infinity(), 2, true, "-inf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.value, c.precision, true, c.showTrailing), c.expected)
            << c.value << " at " << c.precision;
    // Leading zeros are always written.
    EXPECT_EQ(FormatDecimal(0.25, 2, false, true), "0.25");
}

TEST(RNumberFormat, LengthFormats)
{
    // In formats 5 and 7 the precision is the power of two in the denominator. At 2 the value is
    // counted in quarters: 0.99 is 3.96 quarters, rounds to 4 and is written 1. With onlyPrecise,
    // 0.3 is 1.2 quarters and gives an empty text, while 0.75 is exactly 3 quarters.
    const struct {
        double value;
        int unit, format, precision;
        bool showUnit, showTrailing, onlyPrecise;
        std::string expected;
    } cases[] = {
        // decimal
        { 25, 4, 2, 1, true, true, false, "25.0mm" },
        { 25, 4, 2, 1, false, false, false, "25" },
        // scientific
        { 123.456, 4, 1, 2, true, true, false, "1.23E+02mm" },
        { 123.456, 4, 1, 2, false, true, false, "1.23E+02" },
        { 123.456, 0, 1, -3, false, true, false, "1E+02" },
        // fractional (5 and 7)
        { 3.25, 1, 5, 2, true, true, false, "3 1/4" },
        { 0.375, 1, 7, 3, false, true, false, "3/8" },
        { 2.0, 1, 5, 6, false, true, false, "2" },
        { -1.5, 1, 5, 1, false, true, false, "-1 1/2" },
        { 0.99, 1, 5, 2, false, true, false, "1" },
        { -0.01, 1, 5, 2, false, true, false, "0" },
        { 0.3, 1, 5, 2, false, true, true, "" },
        { 0.75, 1, 5, 2, false, true, true, "3/4" },
        { 2.3, 1, 5, 0, false, true, false, "2" },
        // architectural (4 and 6)
        { 30, 1, 4, 4, false, true, false, "2'-6\"" },
        { 0.5, 1, 4, 4, false, true, false, "1/2\"" },
        { -30, 1, 6, 4, false, true, false, "-2'-6\"" },
        { 11.999, 1, 4, 2, false, true, false, "1'-0\"" },
        { 2.5, 2, 4, 4, false, true, false, "2'-6\"" },
        { 30.5, 1, 4, 4, false, true, false, "2'-6 1/2\"" },
        { 30, 4, 4, 4, false, true, false, "" },
        // engineering
        { 40.25, 1, 3, 2, false, true, false, "3'-4.25\"" },
        { 6, 1, 3, 2, false, true, false, "6\"" },
        { 23.999, 1, 3, 2, false, true, false, "2'-0\"" },
        { 30, 6, 3, 2, false, true, false, "" },
        // no such format
        { 30, 4, 0, 2, false, true, false, "" },
        { 30, 4, 8, 2, false, true, false, "" },
    };
    // Formats 3, 4 and 6 split a length into feet and inches: 2.5 feet are 30 inches, written
    // 2'-6". In format 4, 11.999 inches at quarters round to 12 and carry to 1'-0".
    for (const auto& c : cases)
        EXPECT_EQ(FormatLengthText(c.value, c.unit, c.format, c.precision, c.showUnit, true,
                      c.showTrailing, c.onlyPrecise),
            c.expected)
            << c.value << " in format " << c.format << " at " << c.precision;
}

TEST(RNumberFormat, AngleFormats)
{
    // Format 1 writes degrees, minutes and seconds. Precision 0 stops at degrees, 1 at minutes, 2
    // at whole seconds, 3 adds a decimal, and -1 acts as 2. For 30.5125 degrees, 0.5125·60 = 30.75
    // minutes and 0.75·60 = 45 seconds.
    const struct {
        double angle;
        int format, precision;
        bool showTrailing;
        std::string expected;
    } cases[] = {
        { kPi / 4, 0, 0, true, "45" + kDegree },
        { kPi / 4, 2, 0, true, "50g" },
        { kPi / 4, 3, 4, true, "0.7854r" },
        { kPi / 4, 4, 2, true, "" },
        { kPi / 4, -1, 2, true, "" },
        { degrees(30.5125), 1, 0, true, "31" + kDegree },
        { degrees(30.5125), 1, 1, true, "30" + kDegree + " 31'" },
        { degrees(30.5125), 1, 2, true, "30" + kDegree + " 30' 45\"" },
        { degrees(30.5125), 1, 3, true, "30" + kDegree + " 30' 45.0\"" },
        { degrees(30.5125), 1, -1, true, "30" + kDegree + " 30' 45\"" },
        { degrees(10, 59, 59.7), 1, 2, true, "11" + kDegree + " 0' 0\"" },
        { degrees(10, 59, 59.97), 1, 3, true, "11" + kDegree + " 0' 0.0\"" },
        { degrees(10, 59, 59.7), 1, 1, true, "11" + kDegree + " 0'" },
        { degrees(10, 29, 59.7), 1, 0, true, "10" + kDegree },
        { degrees(10, 20, 59.7), 1, 1, true, "10" + kDegree + " 21'" },
        // negative angles are their magnitude with a sign
        { degrees(-10.5), 1, 1, true, "-10" + kDegree + " 30'" },
        { degrees(-10.5), 1, 0, true, "-11" + kDegree },
        { degrees(-12.25), 0, 2, false, "-12.25" + kDegree },
        // a negative angle that rounds to nothing has no sign
        { -1e-9, 1, 2, true, "0" + kDegree + " 0' 0\"" },
        { degrees(0, 0, -0.04), 1, 3, true, "0" + kDegree + " 0' 0.0\"" },
        { degrees(0, 0, -0.06), 1, 3, true, "-0" + kDegree + " 0' 0.1\"" },
        { degrees(0, 0, -29), 1, 1, true, "0" + kDegree + " 0'" },
        { degrees(0, 0, -31), 1, 1, true, "-0" + kDegree + " 1'" },
        { degrees(0, -29, 0), 1, 0, true, "0" + kDegree },
        { degrees(0, -59, -59.7), 1, 2, true, "-1" + kDegree + " 0' 0\"" },
    };
    // Rounding happens once, at the last part written: 10° 29' 59.7" at precision 0 stays 10°,
    // although rounding to 30' first would lead to 11°. In format 1 the sign is decided after
    // rounding, so -29 seconds written to minutes lose it, and -31 seconds keep it as -0° 1'.
    for (const auto& c : cases)
        EXPECT_EQ(FormatAngleText(c.angle, c.format, c.precision, true, c.showTrailing), c.expected)
            << c.angle << " in format " << c.format << " at " << c.precision;
}

TEST(RNumberFormat, TextsDoNotFollowTheProcessLocale)
{
    // The object lives to the end of the test, so the calls below run with the decimal comma in
    // force.
    const CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(FormatLengthText(1234.5, 4, 1, 1, true, true, true, false), "1.2E+03mm");
    EXPECT_EQ(FormatLengthText(12.5, 4, 2, 2, false, true, true, false), "12.50");
    EXPECT_EQ(FormatAngleText(degrees(30.5125), 1, 3, true, true), "30" + kDegree + " 30' 45.0\"");
}

TEST(RNumberFormat, UnitSymbolsAndMetricUnits)
{
    // Unit numbers outside the table, here -1 and 21, get no symbol and count as metric, just as 0
    // does.
    const struct {
        int unit;
        std::string symbol;
        bool metric;
    } cases[] = {
        { 0, "", true },
        { 1, "\"", false },
        { 2, "'", false },
        { 3, "mi", false },
        { 4, "mm", true },
        { 6, "m", true },
        { 8, "\xC2\xB5\"", true },
        { 9, "mil", false },
        { 10, "yd", false },
        { 11, "A", true },
        { 13, "\xC2\xB5m", true },
        { 15, "dam", true },
        { 18, "astro", true },
        { 20, "pc", true },
        { 21, "", true },
        { -1, "", true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitSymbol(c.unit), c.symbol) << c.unit;
        EXPECT_EQ(IsMetricUnit(c.unit), c.metric) << c.unit;
    }
}

} // namespace
