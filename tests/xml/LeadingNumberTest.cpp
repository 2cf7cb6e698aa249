/*
 * Checks two readers that take the number at the start of a C string, ignore what follows it, and
 * give 0 for a null pointer, an empty string or a text without a leading number.
 */
#include "xml/LeadingNumber.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(LeadingNumber, ReadsTheLeadingIntegerLikeTheStandardConversion)
{
    const std::pair<const char*, long long> cases[] = {
        { nullptr, 0 },
        { "", 0 },
        { "42", 42 },
        { " \t\r\n-17abc", -17 },
        { "+5", 5 },
        { "+-5", 0 },
        { "1.9", 1 },
        { "True", 0 },
        { "0x10", 0 },
        { "99999999999999999999", std::numeric_limits<long long>::max() },
        { "-99999999999999999999", std::numeric_limits<long long>::min() },
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(XML::LeadingInteger(text), value) << (text ? text : "(null)");
}

TEST(LeadingNumber, ReadsTheLeadingDoubleInEveryLocale)
{
    // Has to live until the loop has ended. The comma never counts as a decimal sign: "1,5" stops
    // at the comma and gives 1, while "0.5" is read in full.
    const CommaLocale locale;
    const std::pair<const char*, double> cases[] = {
        { nullptr, 0 },
        { "", 0 },
        { "0.5", 0.5 },
        { "  -1.5e3xyz", -1500 },
        { "+2", 2 },
        { "1,5", 1 },
        { "12.", 12 },
        { ".25", 0.25 },
        { "abc", 0 },
        { "1e999", HUGE_VAL },
        { "-1e999", -HUGE_VAL },
        { "1e-999", 0 },
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(XML::LeadingDouble(text), value) << (text ? text : "(null)");
}
