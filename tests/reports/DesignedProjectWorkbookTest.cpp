#include "DesignedProjectFixture.h"
#include "WorkbookReadBack.h"
#include "support/QStringPrinter.h"

#include "reports/CXLSXReport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A project of a few transits designed by the program's auto-design on a database holding
/// the built-in catalogue, written as a workbook and read back by openpyxl.
class DesignedProjectWorkbookTest : public DesignedProjectFixture {
protected:
    void SetUp() override
    {
        const QString missing = workbookReaderMissing();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        DesignedProjectFixture::SetUp();
    }

    QTemporaryDir m_out;
};

double number(const QString& text)
{
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// The rows of every section carry weights that add up to the total row; headings are merged
// over A to D, and the sheet is the library's one sheet with its columns widened.
TEST_F(DesignedProjectWorkbookTest, SectionsAddUpToTheTotalWeight)
{
    designProject(QStringLiteral("VA"), {1, 3, 7, 12, 3});
    m_project.SetName(QStringLiteral("Цех №3, отм. +4.200"));
    const QString path = m_out.filePath(QStringLiteral("цех 3.xlsx"));
    QString error;
    ASSERT_TRUE(CXLSXReport(s_storage).WriteProjectSpecification(m_project, path, false, &error))
        << error.toStdString();
    const WorkbookReadBack book = readWorkbook(path);

    EXPECT_EQ(book.sheets, QStringList{QStringLiteral("Sheet1")});
    EXPECT_TRUE(book.printGridLines);
    const QStringList columns{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    const double widths[] = {29.8, 24.8, 16.8, 12.8};
    for (int i = 0; i < 4; ++i) {
        // The library stores a width with the cell padding added.
        const double stored = book.widths.value(columns[i]).toDouble();
        EXPECT_GT(stored, widths[i]) << columns[i].toStdString();
        EXPECT_LT(stored, widths[i] + 1) << columns[i].toStdString();
    }
    EXPECT_EQ(book.widths.size(), 4);
    const QJsonObject title = book.styles.value(QStringLiteral("A1")).toObject();
    EXPECT_TRUE(title.value(QStringLiteral("bold")).toBool());
    EXPECT_EQ(title.value(QStringLiteral("size")).toDouble(), 16);
    EXPECT_EQ(book.cell(QStringLiteral("B3")), QStringLiteral("Цех №3, отм. +4.200")) << "column B keeps its dots";

    const QStringList headings{QStringLiteral("Рамы и их детали"), QStringLiteral("Гильзы"),
                               QStringLiteral("Стандартные конфигурации"), QStringLiteral("Уплотнительные модули"),
                               QStringLiteral("Компрессионные блоки, пластины-распорки, заглушки, ленты"),
                               QStringLiteral("Примечания")};
    std::vector<int> headingRows;
    for (const QString& heading : headings) {
        const int row = book.rowOf(heading);
        ASSERT_GT(row, headingRows.empty() ? 9 : headingRows.back()) << heading.toStdString();
        EXPECT_TRUE(book.merged.contains(QStringLiteral("A%1:D%1").arg(row))) << heading.toStdString();
        headingRows.push_back(row);
    }
    EXPECT_EQ(headingRows[0], 10) << "right below the table header";
    double sum = 0;
    int rows = 0;
    for (int row = headingRows.front() + 1; row < headingRows.back(); ++row) {
        const QString weight = book.cell(QStringLiteral("C%1").arg(row));
        const QString quantity = book.cell(QStringLiteral("D%1").arg(row));
        EXPECT_FALSE(weight.contains(QLatin1Char('.')) || weight.contains(QLatin1Char('*'))) << row;
        EXPECT_FALSE(quantity.contains(QLatin1Char('.')) && !quantity.endsWith(QStringLiteral("шт."))) << row;
        sum += number(weight);
        rows += quantity.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(rows, 5);
    const int total = book.rowOf(QStringLiteral("Общая масса, кг"));
    EXPECT_EQ(total, headingRows.back() + 3) << "below the project's notes, one empty line, and an empty row";
    EXPECT_TRUE(book.merged.contains(QStringLiteral("A%1:B%1").arg(total)));
    EXPECT_GT(number(book.cell(QStringLiteral("C%1").arg(total))), 0);
    // Each row is rounded to at most four decimals.
    EXPECT_NEAR(number(book.cell(QStringLiteral("C%1").arg(total))), sum, 1e-4 * rows);
}

} // namespace
