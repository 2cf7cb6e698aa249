/*
 * Picks the reader for an import in two steps: the path's extension gives a kind, and the kind
 * gives a new reader that the caller owns.
 */
#include "import/ExcelReaderChoice.h"

#include "import/CDRNExcelCSVReader.h"
#include "import/CDRNExcelXLSXReader.h"

#include <QFileInfo>

ExcelFileKind excelFileKind(const QString& path)
{
    const QString extension = QFileInfo(path).suffix();
    if (extension.contains(u"csv", Qt::CaseInsensitive))
        return ExcelFileKind::Csv;
    if (extension.contains(u"xlsx", Qt::CaseInsensitive))
        return ExcelFileKind::Xlsx;
    // Whatever is left ends here, "xls" as well as a path without extension.
    return ExcelFileKind::Xls;
}

std::unique_ptr<CDRNExcelReaderBase> newExcelReader(ExcelFileKind kind)
{
    switch (kind) {
    case ExcelFileKind::Csv:
        return std::make_unique<CDRNExcelCSVReader>();
    case ExcelFileKind::Xlsx:
        return std::make_unique<CDRNExcelXLSXReader>();
    case ExcelFileKind::Xls:
        break;
    }
    return newExcelXLSReader();
}
