#ifndef KVX_IMPORT_CDRNEXCELREADERBASE_H
#define KVX_IMPORT_CDRNEXCELREADERBASE_H

#include "import/CPreviewString.h"
#include "import/ReadFault.h"

#include <QByteArray>
#include <QString>

/// Reads a cable journal or mark list from one spreadsheet file into preview rows.
/// A reader is made for one call; it shows no message and reports failure by returning
/// false, with the reason in `errorString()`.
class CDRNExcelReaderBase {
public:
    virtual ~CDRNExcelReaderBase();

    /// Reads the first sheet of the file at `path` (or the whole text of a CSV file) into
    /// `rows`; a workbook also fills `sheets` and `sheetName`, the name of the sheet read.
    virtual bool LoadFile(
        const QString& path, SheetList& sheets, PreviewRows& rows, QString& sheetName);

    /// Reads the sheet named `sheetName` of the workbook at `path` into `rows`.
    virtual bool LoadSheet(const QString& path, const QString& sheetName, PreviewRows& rows);

    /// Why the last call failed, naming the file and, where it applies, sheet and row;
    /// empty after a call that succeeded.
    QString errorString() const;
    /// The kind of fault that made the last call fail.
    ReadFault fault() const { return m_fault; }

protected:
    /// Clears the error text at the start of a call; returns true for use as a result.
    bool clearError();
    /// Keeps `text` as the error text and `fault` as its kind; returns false for use as a
    /// result.
    bool fail(const QString& text, ReadFault fault = ReadFault::Damaged);
    /// Reads the whole file at `path` into `bytes` (readImportFile); when it cannot, keeps
    /// why as fail() does and returns false.
    bool readFile(const QString& path, QByteArray& bytes);

private:
    QString m_errorString;
    ReadFault m_fault = ReadFault::Damaged;
};

#endif
