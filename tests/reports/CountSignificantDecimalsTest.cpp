/*
 * Runs a table of values through CountSignificantDecimals, which is expected to round to four
 * places first: 99.99999 becomes 100.0000 and counts 0, while 0.12345 keeps 4.
 */
#include "reports/CountSignificantDecimals.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CountSignificantDecimalsTest, DecimalsLeftOfFourAfterTrailingZerosGo)
{
    struct Case {
        double value;
        int decimals;
    };
    const Case cases[] = {
        {2.5, 1},       {3.0, 0},          {0.12345, 4},  {12.25, 2},   {0.125, 3},     {0.1234, 4},
        {0.00001, 0},   {100.0, 0},        {0.0, 0},      {99.99999, 0}, {12.75, 2},    {0.0625, 4},
        {1234.5678, 4}, {-7.35, 2},        {0.30000000000000004, 1},     {2.4499999999999997, 2},
        {std::numeric_limits<double>::infinity(), 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed value tells which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(CountSignificantDecimals(c.value), c.decimals) << c.value;
}

} // namespace
