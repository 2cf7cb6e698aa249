/*
 * Checks how quantities, weights and scales are turned into drawing text while a comma locale is
 * set, so a decimal comma in any result fails the test.
 */
#include "drawings/DrawingNumberText.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawingNumberTextTest, QuantitiesWeightsAndScalesWithAPointInAnyLocale)
{
    const CommaLocale comma;
    // Zero and negative values give a dash, but a positive value that rounds to zero gives "0":
    // 0.04 is not a dash.
    const std::pair<double, const char*> quantities[] = {
        { 3, "3" },
        { 2.5, "2.5" },
        { 10, "10" },
        { 0, "-" },
        { -1, "-" },
        { 0.04, "0" },
        { 17.35, "17.4" },
    };
    for (const auto& [value, text] : quantities)
        EXPECT_EQ(DrawingNumberText::quantity(value), QLatin1String(text)) << value;
    const std::pair<double, const char*> weights[] = {
        { 1.25, "1.25" },
        { 2, "2" },
        { 0.1, "0.1" },
        { 12.125, "12.125" },
        { 0, "-" },
        { -0.5, "-" },
        { 0.00002, "0" },
        { 3.14159265, "3.1416" },
    };
    for (const auto& [value, text] : weights)
        EXPECT_EQ(DrawingNumberText::weight(value), QLatin1String(text)) << value;
    // Below 1 the reciprocal follows "1:", so 0.3 gives 1 / 0.3 = 3.33 and "1:3.3"; from 1 upwards
    // the factor itself comes first.
    const std::pair<double, const char*> scales[] = {
        { 0.5, "1:2.0" },
        { 0.25, "1:4.0" },
        { 1, "1.0:1" },
        { 2.5, "2.5:1" },
        { 0.3, "1:3.3" },
    };
    for (const auto& [value, text] : scales)
        EXPECT_EQ(DrawingNumberText::scale(value), QLatin1String(text)) << value;
}

} // namespace
