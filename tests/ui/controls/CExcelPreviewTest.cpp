/*
 * Drives a preview grid through its public calls and through real help, mouse and key events. The
 * fixture fills five rows, and the tests then hand over row states, which map an import outcome
 * code to the rows it concerns, and look at the colours and tips that follow. Rows are counted
 * from 0 with the header row included, so the cables start at row 1. Other tests cover very long
 * cells, the absence of any selection, and what is left after clearing.
 */
#include "ui/controls/CExcelPreview.h"

#include "import/DRNXLSRecord.h"
#include "platform/StringTable.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

/// A preview of a journal's header row and four cable rows in three columns.
class ExcelPreviewTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int column = 0; column < 3; ++column)
            preview.AddColumn(column);
        // The last row has two cells for three columns, which gives the tests a cell that was
        // never supplied; row 3 has one that was supplied but is empty.
        preview.AppendRows({ { "№", "Марка", "Маршрут" }, { "1Э-14", "КВВГнг(А)-LS 4х1,5", "ЩР-1, Отсек 12" },
            { "1Э-15", "ВВГ 3х2,5", "ГРЩ" }, { "2Э-3", "", "шкаф А3" }, { "2Э-4", "ПвПу 1х240" } });
        // The size and the showing give the cells real rectangles, which the tip and click tests
        // aim at.
        preview.resize(700, 300);
        preview.show();
    }

    /// The tip shown when the mouse rests on the cell at `row`, `column`; empty when none.
    QString shownTip(int row, int column)
    {
        // visualRect answers in viewport coordinates, so the event goes to the viewport and not to
        // the preview itself.
        const QRect cell = preview.visualRect(preview.model()->index(row, column));
        QHelpEvent help(QEvent::ToolTip, cell.center(), preview.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(preview.viewport(), &help);
        // A tip from an earlier cell may still be on screen, so visibility alone would not prove
        // that this cell has one; the event must have been accepted too.
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    CExcelPreview preview;
};

// Builds row states from pairs of a code and its rows, keeping the order of the rows. Loaded rows
// get an empty first field and the others a dummy "id". A code given with no rows adds no entry,
// because the map is only touched inside the inner loop.
ImportRowStates states(std::initializer_list<std::pair<int, std::vector<int>>> codes)
{
    ImportRowStates result;
    for (const auto& [code, rows] : codes) {
        for (const int row : rows)
            result[code].push_back({ code == ImportLoaded ? QString() : QStringLiteral("id"), row });
    }
    return result;
}

TEST_F(ExcelPreviewTest, BeforeTheFirstBuildRowsHaveDefaultColoursAndNoTips)
{
    EXPECT_EQ(preview.GetRowCount(), 5);
    EXPECT_EQ(preview.GetColumnCount(), 3);
    EXPECT_EQ(preview.columnWidth(1), CExcelPreview::ColumnWidth);
    // The row was appended with two cells; reading the third gives an empty string.
    EXPECT_EQ(preview.GetItemText(4, 2), QString());
    for (int row = 0; row < 5; ++row) {
        EXPECT_FALSE(preview.GetRowColour(row).isValid());
        EXPECT_FALSE(preview.model()->index(row, 0).data(Qt::BackgroundRole).isValid());
    }
    EXPECT_EQ(shownTip(1, 1), QString());
}

// A row takes the colour and tip of the lowest code that lists it: loaded rows are green and
// tip their cells' texts, the others red with the reason of their code.
TEST_F(ExcelPreviewTest, RowsTakeTheOutcomeOfTheirLowestCode)
{
    const QColor green(178, 255, 178);
    const QColor red(255, 125, 125);
    // Rows 2 and 3 come up several times with different outcomes, so the table also shows that new
    // states replace the old ones: row 2 is red under code 9 and has no colour in the last case.
    // There, rows 7 and -1 lie outside the grid and must do no harm. Code 9 gets the same reason
    // as an invalid diameter, and a loaded row whose cell is empty stays green without a tip.
    const struct {
        ImportRowStates states;
        int row;
        QColor colour;
        QString tipOfColumn1;
    } cases[] = {
        { states({ { ImportLoaded, { 1, 2 } } }), 1, green, QStringLiteral("КВВГнг(А)-LS 4х1,5") },
        { states({ { ImportRepeatedCable, { 2 } } }), 2, red, StringTable::text(40114) },
        { states({ { ImportLoaded, { 3 } }, { ImportRepeatedMark, { 3 } } }), 3, red, StringTable::text(40113) },
        { states({ { ImportNoMark, { 4 } }, { ImportInvalidRecord, { 4 } } }), 4, red, StringTable::text(40112) },
        { states({ { ImportInvalidRecord, { 1 } } }), 1, red, StringTable::text(40111) },
        { states({ { ImportInvalidDiameter, { 1 } } }), 1, red, StringTable::text(40115) },
        { states({ { 9, { 2 } } }), 2, red, StringTable::text(40115) },
        { states({ { ImportLoaded, { 3 } } }), 3, green, QString() },
        { states({ { ImportLoaded, { 1, 7, -1 } } }), 2, QColor(), QString() },
    };
    for (const auto& c : cases) {
        preview.SetRowStates(c.states);
        const std::string what = "row " + std::to_string(c.row);
        EXPECT_EQ(preview.GetRowColour(c.row), c.colour) << what;
        // Read from column 2 while the tip is read from column 1, since the colour belongs to the
        // whole row. An unlisted row yields an empty variant, which converts to the invalid QColor
        // expected for it.
        EXPECT_EQ(preview.model()->index(c.row, 2).data(Qt::BackgroundRole).value<QColor>(), c.colour) << what;
        EXPECT_EQ(preview.GetToolText(c.row, 1), c.tipOfColumn1) << what;
        EXPECT_EQ(shownTip(c.row, 1), c.tipOfColumn1) << what;
    }
}

TEST_F(ExcelPreviewTest, LongCellTextsAreTippedWhole)
{
    const QString note = QStringLiteral("Кабель проложен в лотке вдоль переборки 14, далее по трассе машинного отделения до щита ГРЩ");
    preview.AppendRows({ { "3Э-1", note } });
    // The fixture fills rows 0 to 4, so the appended row is number 5.
    preview.SetRowStates(states({ { ImportLoaded, { 5 } } }));
    // Guards the test's own data: a shortened note would no longer try a long text.
    EXPECT_GE(note.size(), 80);
    EXPECT_EQ(shownTip(5, 1), note);
}

// A damaged journal may hold megabytes in one cell: its rows after a quotation mark that a
// much later one closes. The grid shows and tips the cell's beginning, never splitting a
// character; the text itself stays whole.
TEST_F(ExcelPreviewTest, ACellOfMegabytesShowsAndTipsItsBeginning)
{
    QString swallowed;
    // Each pass ends one journal row and begins the next; the first adds "от щита №3;12.5;ВВГ
    // 3х2.5;ЩР-1", a line break and "4Э-00003;". The size counts UTF-16 units, so the text takes
    // about 4 MB of memory.
    for (int r = 3; swallowed.size() < 2 * 1024 * 1024; ++r)
        swallowed += QStringLiteral("от щита №%1;12.5;ВВГ 3х2.5;ЩР-1\n%2Э-%3;").arg(r % 40).arg(r % 9 + 1).arg(r, 5, 10, QLatin1Char('0'));
    const QString pair = QStringLiteral("\U0001F50C");
    const int shown = CExcelPreview::ShownCharacters;
    // In the second case the pair fills units shown - 1 and shown, so a cut after the limit would
    // leave half of it; the cut moves one unit back. In the third the pair ends exactly at the
    // limit, so nothing is cut and no ellipsis is added.
    const struct {
        const char* what;
        QString text;
        QString expected;
    } cases[] = {
        { "megabytes", swallowed, swallowed.left(shown) + QChar(0x2026) },
        { "a character of two units across the cut", QString(shown - 1, QLatin1Char('x')) + pair + QStringLiteral("yz"),
            QString(shown - 1, QLatin1Char('x')) + QChar(0x2026) },
        { "as long as is shown", QString(shown - 2, QLatin1Char('x')) + pair, QString(shown - 2, QLatin1Char('x')) + pair },
    };
    // Starts at the first free row and moves on with each append, so every case has a row of its
    // own.
    int row = preview.GetRowCount();
    for (const auto& c : cases) {
        preview.AppendRows({ { "1Э-3", c.text } });
        // Without a loaded state the row would have no tip to compare.
        preview.SetRowStates(states({ { ImportLoaded, { row } } }));
        EXPECT_EQ(preview.model()->index(row, 1).data(Qt::DisplayRole).toString(), c.expected) << c.what;
        EXPECT_EQ(shownTip(row, 1), c.expected) << c.what;
        EXPECT_EQ(preview.GetItemText(row, 1), c.text) << c.what;
        ++row;
    }
}

TEST_F(ExcelPreviewTest, ClicksAndArrowKeysSelectNothing)
{
    preview.SetRowStates(states({ { ImportLoaded, { 1, 2, 3, 4 } } }));
    const QRect cell = preview.visualRect(preview.model()->index(2, 1));
    QTest::mouseClick(preview.viewport(), Qt::LeftButton, {}, cell.center());
    // One cell height further down is row 3; with Shift held, a grid that allowed selection would
    // extend it over both rows.
    QTest::mouseClick(preview.viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center() + QPoint(0, cell.height()));
    QTest::keyClick(&preview, Qt::Key_Down);
    QTest::keyClick(&preview, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&preview, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(preview.selectionModel()->hasSelection());
}

TEST_F(ExcelPreviewTest, ClearLeavesNoColumnsRowsOrColours)
{
    preview.SetRowStates(states({ { ImportRepeatedCable, { 0, 1 } } }));
    preview.Clear();
    EXPECT_EQ(preview.GetRowCount(), 0);
    EXPECT_EQ(preview.GetColumnCount(), 0);
    preview.AddColumn(0);
    // Row 1 exists again after the clearing; it was red before, so a state kept by row number
    // would colour the new row.
    preview.AppendRows({ { "1Э-1" }, { "1Э-2" } });
    EXPECT_FALSE(preview.GetRowColour(1).isValid());
    EXPECT_EQ(preview.GetToolText(1, 0), QString());
}

} // namespace
