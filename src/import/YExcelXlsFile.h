#ifndef KVX_IMPORT_YEXCELXLSFILE_H
#define KVX_IMPORT_YEXCELXLSFILE_H

#include "import/YExcelXlsSheet.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QFile;

namespace YExcel {

/// An XLS workbook (BIFF8 records in the "Workbook" stream of a compound file), read whole
/// into memory and kept as one sheet view per worksheet, in stream order. Chart sheets,
/// macro sheets and charts embedded in a worksheet are stepped over; each worksheet takes its
/// name from the BOUNDSHEET record that gives its offset.
class XlsFile {
public:
    XlsFile();
    /// Closes the file.
    ~XlsFile();

    /// Closes the file held so far, then reads the file at `path` whole and keeps it open
    /// under a shared lock until `Close`, the next `Load` or destruction, so that programs
    /// that lock a file before writing it cannot change it meanwhile. False, with
    /// errorString() naming the file, the place, what was expected and what was found, when
    /// the file cannot be read, is locked for writing, is not a sound compound file or holds a
    /// broken BIFF8 stream; the content is then unchanged and no file is held.
    /// A compound file without a "Workbook" stream (a workbook older than BIFF8 keeps its
    /// records in a "Book" stream) loads as a workbook without sheets.
    bool Load(const QString& path);
    /// Releases the file that `Load` holds, if any; the sheets read stay.
    void Close();
    /// Whether a file is held.
    bool IsOpen() const { return m_storage != nullptr; }
    /// As above, on the bytes of a file; `fileName` names it in errors.
    bool Load(const QByteArray& bytes, const QString& fileName);

    /// Reads the records of a "Workbook" stream given whole. False, with errorString(), when
    /// a record runs past the end of the stream, a substream lacks its EOF or a record the
    /// sheets need is broken. A stream that does not open with a BOF holds no sheets.
    bool loadWorkbookStream(const QByteArray& stream);

    int GetSheetCount() const { return int(m_sheets.size()); }
    /// The sheet at `position` (0 = first); null outside the sheet list.
    std::shared_ptr<XlsSheet> GetSheet(int position) const;
    /// The first sheet whose name equals `name` exactly (case-sensitive); null when none does.
    std::shared_ptr<XlsSheet> GetSheet(const QString& name) const;
    /// The name of the sheet at `position`; empty outside the sheet list.
    QString GetSheetName(int position) const;

    const QString& errorString() const { return m_error; }

private:
    bool fail(const QString& text);

    std::unique_ptr<QFile> m_storage;
    std::vector<std::shared_ptr<XlsSheet>> m_sheets;
    QString m_error;
};

} // namespace YExcel

#endif
