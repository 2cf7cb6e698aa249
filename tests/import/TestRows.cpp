/*
 * Flattens preview rows into nested lists for comparison in one expectation; a gap in the
 * numbering fails the test, but the texts are still returned.
 */
#include "TestRows.h"

#include <gtest/gtest.h>

Rows plainRows(const PreviewRows& rows)
{
    Rows result;
    int expectedNumber = 1;
    for (const auto& [number, row] : rows) {
        EXPECT_EQ(number, expectedNumber++) << "rows are numbered consecutively from 1";
        std::vector<QString> cells;
        for (int column = 1; column <= row.GetCount(); ++column)
            cells.push_back(row.GetAt(column));
        result.push_back(cells);
    }
    return result;
}
