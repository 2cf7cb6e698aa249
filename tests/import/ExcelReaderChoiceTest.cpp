/*
 * Checks that a path's extension selects the file kind and that each kind yields its own reader.
 */
#include "import/ExcelReaderChoice.h"

#include "import/CDRNExcelCSVReader.h"
#include "import/CDRNExcelXLSXReader.h"

#include <gtest/gtest.h>

TEST(ExcelReaderChoice, ChoosesByExtensionWithoutRegardToCase)
{
    // Only the last extension counts, so "journal.part2.XlSx" is Xlsx. A path without one falls to
    // Xls, even when a folder name contains "csv".
    const struct {
        const char* path;
        ExcelFileKind kind;
    } cases[] = {
        { "/data/journal.csv", ExcelFileKind::Csv },
        { "/data/JOURNAL.CSV", ExcelFileKind::Csv },
        { "journal.xlsx", ExcelFileKind::Xlsx },
        { "JOURNAL.XLSX", ExcelFileKind::Xlsx },
        { "journal.part2.XlSx", ExcelFileKind::Xlsx },
        { "journal.xls", ExcelFileKind::Xls },
        { "JOURNAL.XLS", ExcelFileKind::Xls },
        { "/data/csv.folder/journal", ExcelFileKind::Xls },
    };
    for (const auto& c : cases)
        EXPECT_EQ(excelFileKind(QString::fromUtf8(c.path)), c.kind) << c.path;

    EXPECT_NE(dynamic_cast<CDRNExcelCSVReader*>(newExcelReader(ExcelFileKind::Csv).get()), nullptr);
    EXPECT_NE(
        dynamic_cast<CDRNExcelXLSXReader*>(newExcelReader(ExcelFileKind::Xlsx).get()), nullptr);
    const auto xls = newExcelReader(ExcelFileKind::Xls);
    // Stops the test on null, since dynamic_cast of a null pointer gives null and the two checks
    // below would then pass without a reader.
    ASSERT_NE(xls, nullptr);
    EXPECT_EQ(dynamic_cast<CDRNExcelCSVReader*>(xls.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CDRNExcelXLSXReader*>(xls.get()), nullptr);
}
