#ifndef KVX_IMPORT_CDRNEXCELXLSXREADER_H
#define KVX_IMPORT_CDRNEXCELXLSXREADER_H

#include "import/CDRNExcelReaderBase.h"
#include "import/XLSXExcel.h"

#include <QByteArray>

/// Reads XLSX workbooks: the sheet list keyed 0 to n-1, and one sheet as preview rows in
/// which every row has every column of the sheet (see `XLSXExcel` for the cell texts).
class CDRNExcelXLSXReader : public CDRNExcelReaderBase {
public:
    /// Replaces `sheets`, sets `sheetName` to the first sheet's name and reads that sheet.
    bool LoadFile(
        const QString& path, SheetList& sheets, PreviewRows& rows, QString& sheetName) override;
    /// The same on the bytes of a workbook; `fileName` names it in errors.
    bool LoadFile(const QByteArray& bytes, const QString& fileName, SheetList& sheets,
        PreviewRows& rows, QString& sheetName);

    /// Reads the sheet whose name equals `sheetName` exactly.
    bool LoadSheet(const QString& path, const QString& sheetName, PreviewRows& rows) override;
    bool LoadSheet(const QByteArray& bytes, const QString& fileName, const QString& sheetName,
        PreviewRows& rows);

private:
    /// Moves the grid of the sheet read into `rows`, numbered from 1: each row of the grid
    /// is released once copied, the texts being shared.
    void fillRows(PreviewRows& rows);

    XLSXExcel m_excel;
};

#endif
