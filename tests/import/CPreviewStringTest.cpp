/*
 * Checks that a preview row keeps its cells by column number, whatever order they are set in, and
 * trims them when read.
 */
#include "import/CPreviewString.h"

#include <gtest/gtest.h>

TEST(CPreviewString, GetAtTrimsTheSixBlanksAndGivesEmptyForAMissingColumn)
{
    CPreviewString row;
    row.SetAt(1, QStringLiteral(" \t12\r\n\v\f"));
    row.SetAt(2, QStringLiteral("\u00A0nbsp\u00A0"));
    row.SetAt(3, QStringLiteral("old"));
    row.SetAt(3, QStringLiteral("new"));
    EXPECT_EQ(row.GetAt(1), QStringLiteral("12"));
    EXPECT_EQ(row.GetAt(2), QStringLiteral("\u00A0nbsp\u00A0"))
        << "only the six blanks are trimmed";
    EXPECT_EQ(row.GetAt(3), QStringLiteral("new"));
    EXPECT_EQ(row.GetAt(4), QString());
    // Column 3 was set twice but counts once.
    EXPECT_EQ(row.GetCount(), 3);
    row.SetAt(7, QStringLiteral("seventh"));
    row.SetAt(5, QStringLiteral("fifth"));
    EXPECT_EQ(row.GetAt(5), QStringLiteral("fifth")) << "a cell set before a later column's";
    EXPECT_EQ(row.GetAt(6), QString());
    EXPECT_EQ(row.GetAt(7), QStringLiteral("seventh"));
    EXPECT_EQ(row.GetAt(0), QString());
    // Counts the columns that were set, 1, 2, 3, 5 and 7, not the highest number. Reading 0, 4 and
    // 6 added none.
    EXPECT_EQ(row.GetCount(), 5);

    const CPreviewString copy = row;
    row.SetAt(1, QStringLiteral("changed"));
    EXPECT_EQ(copy.GetAt(1), QStringLiteral("12")) << "a copy has its own cells";
}
