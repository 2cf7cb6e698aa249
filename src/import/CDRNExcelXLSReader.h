#ifndef KVX_IMPORT_CDRNEXCELXLSREADER_H
#define KVX_IMPORT_CDRNEXCELXLSREADER_H

#include "import/CDRNExcelReaderBase.h"
#include "import/YExcelXlsFile.h"

#include <QByteArray>

/// Reads XLS (BIFF8) workbooks through `YExcel::XlsFile`: the sheet list keyed 1 to n in
/// workbook order, and one sheet as preview rows in which every row has every column of the
/// sheet, empty rows included. Cell texts: whole numbers as integers ("7", and whole numbers
/// beyond 32 bits with their value), other numbers with two decimals ("7.25"), texts as they
/// are, formulas as their cached result.
class CDRNExcelXLSReader : public CDRNExcelReaderBase {
public:
    /// Empties `sheets` and `rows`, then fills them from the file; `sheetName` becomes the
    /// name of the first sheet, the sheet read.
    bool LoadFile(
        const QString& path, SheetList& sheets, PreviewRows& rows, QString& sheetName) override;
    /// The same on the bytes of a workbook; `fileName` names it in errors.
    bool LoadFile(const QByteArray& bytes, const QString& fileName, SheetList& sheets,
        PreviewRows& rows, QString& sheetName);

    /// Empties `rows`, then reads the sheet whose name equals `sheetName` exactly.
    bool LoadSheet(const QString& path, const QString& sheetName, PreviewRows& rows) override;
    bool LoadSheet(const QByteArray& bytes, const QString& fileName, const QString& sheetName,
        PreviewRows& rows);

private:
    bool readFirstSheet(
        const QString& fileName, SheetList& sheets, PreviewRows& rows, QString& sheetName);
    bool readSheet(const QString& fileName, const QString& sheetName, PreviewRows& rows);
    /// Copies the grid of `sheet` into `rows`, numbered from 1.
    bool FillRows(YExcel::XlsSheet& sheet, const QString& fileName, PreviewRows& rows);

    YExcel::XlsFile m_file;
};

#endif
