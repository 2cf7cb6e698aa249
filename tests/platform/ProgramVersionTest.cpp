/*
 * Checks that dotted() turns commas into points and drops blanks, so " 2, 0, 1 " gives 2.0.1, and
 * leaves a dotted version alone.
 */
#include "platform/ProgramVersion.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(ProgramVersion, TheDottedVersionHasPointsForCommasAndNoBlanks)
{
    EXPECT_EQ(ProgramVersion::dotted(ProgramVersion::text()), QStringLiteral("2.0.23"));
    EXPECT_EQ(ProgramVersion::dotted(QStringLiteral(" 2, 0, 1 ")), QStringLiteral("2.0.1"));
    EXPECT_EQ(ProgramVersion::dotted(QStringLiteral("2.0.1")), QStringLiteral("2.0.1"));
}
