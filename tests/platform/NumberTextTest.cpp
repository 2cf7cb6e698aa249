#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

/// Switches LC_NUMERIC to a locale whose decimal separator is a comma, for one test.
class CommaLocale {
public:
    CommaLocale() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                m_active = true;
                return;
            }
        }
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

} // namespace

TEST(NumberText, FormatsFixedAndShortest)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    for (const Case& c : {Case{1.5, 2, "1.50"}, Case{2, 2, "2.00"}, Case{-0.125, 2, "-0.12"},
                          Case{1234567.891, 1, "1234567.9"}, Case{0.5, 0, "0"}}) {
        EXPECT_EQ(NumberText::fixed(c.value, c.decimals), c.expected) << c.value;
    }
    EXPECT_EQ(NumberText::shortest(0.1), "0.1");
    EXPECT_EQ(NumberText::shortest(-2), "-2");
    EXPECT_EQ(NumberText::integer(-2147483648LL), "-2147483648");
}

TEST(NumberText, ParsesOnlyWholeNumbers)
{
    EXPECT_EQ(NumberText::parseDouble(" 12.5 "), 12.5);
    EXPECT_EQ(NumberText::parseDouble("+1e3"), 1000.0);
    EXPECT_EQ(NumberText::parseDouble(QStringLiteral("-0.25")), -0.25);
    for (const char* bad : {"", " ", "1,5", "12abc", "--1", "1e999"})
        EXPECT_FALSE(NumberText::parseDouble(bad).has_value()) << bad;

    EXPECT_EQ(NumberText::parseInteger("  -42"), -42);
    for (const char* bad : {"", "4.2", "99999999999999999999", "0x10"})
        EXPECT_FALSE(NumberText::parseInteger(bad).has_value()) << bad;
}

TEST(NumberText, IgnoresTheProcessLocale)
{
    CommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 1.5);
    ASSERT_STREQ(printed, "1,50") << "the locale switch did not take effect";

    EXPECT_EQ(NumberText::fixed(1.5, 2), "1.50");
    EXPECT_EQ(NumberText::parseDouble("1.5"), 1.5);
    EXPECT_FALSE(NumberText::parseDouble("1,5").has_value());
}
