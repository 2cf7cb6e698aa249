/*
 * Checks NumberText in both directions, from number to text and from text to number. Formatting is
 * held against fixed strings and, over many generated values, against printf. Reading comes in two
 * kinds: the leading functions take the number a text begins with and ignore the rest, while the
 * parse functions accept the text only if it is a number as a whole. The last test repeats key
 * cases under a locale with a decimal comma, where the results must not change.
 */
#include "platform/NumberText.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Turns a variable argument list into the va_list that NumberText::formatted takes. The result is
// stored before va_end, because the list may not be used after it.
std::string formattedText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = NumberText::formatted(format, arguments);
    va_end(arguments);
    return text;
}

} // namespace

TEST(NumberText, FormatsFixedAndShortest)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // -0.125 and 0.5 are exact in binary and lie halfway between two results; such ties go to the
    // even digit, giving -0.12 and 0.
    for (const Case& c : {Case{1.5, 2, "1.50"}, Case{2, 2, "2.00"}, Case{-0.125, 2, "-0.12"},
                          Case{1234567.891, 1, "1234567.9"}, Case{0.5, 0, "0"}}) {
        EXPECT_EQ(NumberText::fixed(c.value, c.decimals), c.expected) << c.value;
    }
    EXPECT_EQ(NumberText::shortest(0.1), "0.1");
    EXPECT_EQ(NumberText::shortest(-2), "-2");
    EXPECT_EQ(NumberText::integer(-2147483648LL), "-2147483648");

    // shortestFixed writes out all places where a shortest form could switch to an exponent: 1e-5
    // becomes 0.00001.
    EXPECT_EQ(NumberText::shortestFixed(2500.5), "2500.5");
    EXPECT_EQ(NumberText::shortestFixed(1e-5), "0.00001");
    EXPECT_EQ(NumberText::shortestFixed(-1e21), "-1000000000000000000000");
    EXPECT_EQ(NumberText::significant(1.0 / 3, 6), "0.333333");
    // Nine digits before the point exceed the 6 asked for, so the exponent form is used; 47.25
    // below needs only four and gets no padding zeros.
    EXPECT_EQ(NumberText::significant(123456789.0, 6), "1.23457e+08");
    EXPECT_EQ(NumberText::significant(47.25, 6), "47.25");
    EXPECT_EQ(NumberText::significant(-HUGE_VAL, 6), "-inf");
}

TEST(NumberText, WritesSignificantDigitsAsPrintfForEveryKindOfValue)
{
    // Values as drawings and files hold them: sizes and positions with few decimals, values
    // read from single-precision columns, results of arithmetic with every digit, and the
    // edges where the rounding carries into a new digit or switches to the exponent form.
    std::vector<double> values = { 0.0, -0.0, 12.5, 60, 240, 720, 1e6, 999999.5, 9999995, 0.0001,
        0.00009999995, 1e-5, 1e15, 123456789012345.0, 0.1 + 0.2, 1.0 / 3, 2.0 / 3,
        std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(), static_cast<double>(std::numeric_limits<float>::min()),
        static_cast<double>(std::numeric_limits<float>::denorm_min()) };
    // The fixed seed repeats the same engine sequence on each run, so a failing value can be met
    // again.
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<int> decimals(0, 7);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int i = 0; i < 20000; ++i) {
        const double sign = i % 2 ? -1.0 : 1.0;
        // A whole number up to a million divided by a power of ten: 123456 with 3 decimals becomes
        // 123.456.
        const double shortValue = std::round(std::uniform_real_distribution<double>(0, 1e6)(random))
                                  / std::pow(10.0, decimals(random));
        values.push_back(sign * shortValue);
        // Passing through float leaves a rounding error that shows at higher precision: 0.1 comes
        // back as about 0.100000001.
        values.push_back(static_cast<double>(static_cast<float>(sign * shortValue)));
        values.push_back(sign * std::uniform_real_distribution<double>(1, 10)(random) * std::pow(10.0, exponent(random)));
    }
    for (const double value : values) {
        // 17 digits are enough to tell any two doubles apart. The digit count also moves the
        // switch of form: 999999.5 prints as 1e+06 with 6 digits and as 999999.5 with 7.
        for (int digits = 1; digits <= 17; ++digits) {
            // The longest text needs 24 characters: a sign, 17 digits, a point and an exponent
            // such as e-308.
            char printed[64];
            // snprintf follows the process locale, so it is a valid reference only while the
            // decimal sign is a point.
            std::snprintf(printed, sizeof printed, "%.*g", digits, value);
            ASSERT_EQ(NumberText::significant(value, digits), printed) << digits << " digits";
        }
    }
}

TEST(NumberText, FormatsPrintfTemplatesOfAnyLength)
{
    const std::string mark(300, 'x');
    // 12.345 is stored slightly above its decimal value, so it rounds up to 12.35; this is not a
    // tie.
    EXPECT_EQ(formattedText("%.2f|%d|%s", 12.345, -7, "Ø 32"), "12.35|-7|Ø 32");
    // The result is 303 characters long, to show that length is not cut; 0.25 is an exact tie and
    // goes to the even 0.2.
    EXPECT_EQ(formattedText("%s%.1f", mark.c_str(), 0.25), mark + "0.2");
    EXPECT_EQ(formattedText("no numbers"), "no numbers");
}

TEST(NumberText, ReadsTheNumberATextStartsWith)
{
    struct Case {
        const char* text;
        double value;
        bool outOfRange;
    };
    const double huge = std::numeric_limits<double>::infinity();
    // Reading stops at the first character that cannot continue the number, so "1,5" gives 1,
    // "0x10" gives 0, and "1e" gives 1 because its exponent has no digits. Too large a number
    // becomes an infinity of its sign and too small a one becomes 0, both with outOfRange set.
    for (const Case& c : {Case{"  -1.5e3xyz", -1500, false}, Case{"+2", 2, false},
             Case{"12.", 12, false}, Case{".25", 0.25, false}, Case{"1,5", 1, false},
             Case{"2E-2mm", 0.02, false}, Case{"1e", 1, false}, Case{"7e+", 7, false},
             Case{"\v\f 31.75 mm", 31.75, false}, Case{"0x10", 0, false},
             Case{"1e999", huge, true}, Case{"-1e999", -huge, true},
             Case{"1e-999", 0, true}}) {
        const auto number = NumberText::leadingDouble(c.text);
        // The checks below dereference the optional, so an empty one has to end the test here.
        ASSERT_TRUE(number.has_value()) << c.text;
        EXPECT_EQ(number->value, c.value) << c.text;
        EXPECT_EQ(number->outOfRange, c.outOfRange) << c.text;
    }
    // -0 and 0 compare equal, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(NumberText::leadingDouble("-0")->value));
    // At least one digit is required: "-.e5" has a sign, a point and an exponent but no digit. The
    // words inf and nan are not numbers here.
    for (const char* none : {"", " ", "abc", ".", "-.e5", "+-1", "inf", "nan", "Ø32"})
        EXPECT_FALSE(NumberText::leadingDouble(none).has_value()) << none;
}

TEST(NumberText, ReadsTheIntegerATextStartsWith)
{
    // A value out of range is clamped to the nearest end of long long. "1.9" gives 1 because
    // reading stops at the point, not because of rounding.
    const std::pair<const char*, long long> cases[] = {
        {"42", 42}, {" \t\r\n-17abc", -17}, {"+5", 5}, {"1.9", 1},
        {"-9223372036854775808", std::numeric_limits<long long>::min()},
        {"99999999999999999999", std::numeric_limits<long long>::max()},
        {"-99999999999999999999", std::numeric_limits<long long>::min()},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(NumberText::leadingInteger(text), value) << text;
    for (const char* none : {"", "-", "+-5", "True", ".5"})
        EXPECT_FALSE(NumberText::leadingInteger(none).has_value()) << none;
}

TEST(NumberText, ParsesOnlyWholeNumbers)
{
    EXPECT_EQ(NumberText::parseDouble(" 12.5 "), 12.5);
    EXPECT_EQ(NumberText::parseDouble("+1e3"), 1000.0);
    EXPECT_EQ(NumberText::parseDouble(QStringLiteral("-0.25")), -0.25);
    // Blanks around the number are accepted, but any other remainder rejects the text. An overflow
    // such as 1e999 gives no value here, where leadingDouble gives infinity and a flag.
    for (const char* bad : {"", " ", "1,5", "12abc", "--1", "1e999"})
        EXPECT_FALSE(NumberText::parseDouble(bad).has_value()) << bad;

    EXPECT_EQ(NumberText::parseInteger("  -42"), -42);
    // Twenty nines are refused here, while leadingInteger clamps the same text to the largest
    // value.
    for (const char* bad : {"", "4.2", "99999999999999999999", "0x10"})
        EXPECT_FALSE(NumberText::parseInteger(bad).has_value()) << bad;
}

TEST(NumberText, IgnoresTheProcessLocale)
{
    const CommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 1.5);
    // Shows that the comma is in force for printf; without it the checks below would pass and
    // prove nothing.
    ASSERT_STREQ(printed, "1,50") << "the locale switch did not take effect";

    EXPECT_EQ(NumberText::fixed(1.5, 2), "1.50");
    EXPECT_EQ(formattedText("%.2f", 1.5), "1.50");
    EXPECT_EQ(NumberText::significant(0.5, 6), "0.5");
    EXPECT_EQ(NumberText::parseDouble("1.5"), 1.5);
    EXPECT_FALSE(NumberText::parseDouble("1,5").has_value());
    // The comma is no decimal sign even under this locale, so reading stops after the 1.
    EXPECT_EQ(NumberText::leadingDouble("1,5")->value, 1);
}
