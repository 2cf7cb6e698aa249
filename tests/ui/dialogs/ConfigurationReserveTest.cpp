/*
 * Checks the text that gives a configuration's reserve in percent with one decimal, warns when it
 * is below the required value, and is empty for a negative reserve.
 */
#include "ui/dialogs/ConfigurationReserve.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigurationReserve, TellsTheReserveAndWarnsWhenItFallsShortOfTheTransits)
{
    // A reserve equal to the requirement brings no warning; 11.5 against 12.0 does.
    const struct {
        double reserve;
        double required;
        const char* text;
    } cases[] = {
        { 37.46, 0.0, "(запас 37.5%)" },
        { 0.0, 0.0, "(запас 0.0%)" },
        { 12.0, 5e-7, "(запас 12.0%)" },
        { 12.0, 12.0, "(запас 12.0%)" },
        { 11.5, 12.0, "(запас 11.5% меньше требуемого)" },
        { 3.27, 20.0, "(запас 3.3% меньше требуемого)" },
        { -1.0, 0.0, "" },
        { -1.0, 15.0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigurationReserveText(c.reserve, c.required), QString::fromUtf8(c.text))
            << c.reserve << " " << c.required;
}

} // namespace
