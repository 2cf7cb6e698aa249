/*
 * Pins two rules of the import form: how blank header cells get a name, and which choices of
 * columns allow loading cables or marks. The first test works on preview rows directly, the second
 * runs a table of role assignments through both predicates.
 */
#include "import/ImportFormRules.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using namespace ImportFormRules;

TEST(ImportFormRulesTest, EmptyHeaderCellsAreNamedByTheirColumn)
{
    PreviewRows rows;
    // Blank cells stand in columns 2, 4 and 5, and the one in column 4 holds only spaces. The
    // number in a name is the column's, not a count of blanks, so the second blank becomes
    // "Колонка 4".
    const QStringList header { "Обозначение", "", "Ø, мм", "  ", "", "Трасса" };
    for (int column = 1; column <= header.size(); ++column) {
        rows[1].SetAt(column, header[column - 1]);
        rows[2].SetAt(column, QString());
    }
    NameEmptyHeaderCells(rows);
    const QStringList named { "Обозначение", "Колонка 2", "Ø, мм", "Колонка 4", "Колонка 5", "Трасса" };
    for (int column = 1; column <= named.size(); ++column) {
        EXPECT_EQ(rows[1].GetAt(column), named[column - 1]);
        EXPECT_EQ(rows[2].GetAt(column), QString()) << "only the header row is named";
    }

    PreviewRows withoutHeader;
    withoutHeader[2].SetAt(1, QString());
    NameEmptyHeaderCells(withoutHeader);
    // Checked with count, because operator[] would itself insert the missing row 1.
    EXPECT_EQ(withoutHeader.count(1), 0u);
    EXPECT_EQ(withoutHeader[2].GetAt(1), QString());
}

// Columns by role: journal id, diameter, mark name, veins, cable type, route (0 none).
TEST(ImportFormRulesTest, WhichChoicesCanLoad)
{
    // In these cases a mark name without veins, or veins without a mark name, rules out cables,
    // while marks need journal id, diameter and mark name. So 1, 3, 4 with veins 0 loads marks
    // only, and 1, 0, 4, 5 loads cables only. Shorter lists leave out the trailing roles.
    const struct {
        ImportColumnRoles columns;
        bool cables;
        bool marks;
    } cases[] = {
        { { 0, 0, 0, 0, 0, 0 }, false, false },
        { { 1, 3, 0, 0, 0, 6 }, true, false },
        { { 1, 3, 0, 0, 0, 0 }, true, false },
        { { 0, 3, 0, 0, 0, 6 }, false, false },
        { { 1, 3, 4, 0, 0, 6 }, false, true },
        { { 1, 3, 0, 5, 0, 6 }, false, false },
        { { 1, 0, 4, 5, 2, 6 }, true, false },
        { { 1, 3, 4, 5, 0, 0 }, true, true },
        { { 2, 0, 4, 0, 0, 0 }, false, false },
        { { 9, 7, 8, 0, 0, 0 }, false, true },
        { { 3, 1, 2, -3 }, false, true },
        { { 3, 1, 0 }, true, false },
        { { 0, 1, 2 }, false, false },
        { {}, false, false },
    };
    for (const auto& c : cases) {
        // Spells out the columns, so a failure names its case.
        std::string what;
        for (const int column : c.columns)
            what += std::to_string(column) + ' ';
        EXPECT_EQ(CanLoadCables(c.columns), c.cables) << what;
        EXPECT_EQ(CanLoadMarks(c.columns), c.marks) << what;
    }
}

} // namespace
