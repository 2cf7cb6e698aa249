#ifndef KVX_IMPORT_YEXCELXLSFILE_H
#define KVX_IMPORT_YEXCELXLSFILE_H

#include "import/ReadFault.h"
#include "import/YExcelWorkbook.h"
#include "import/YExcelXlsSheet.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QFile;

namespace YExcel {

/// An XLS workbook (BIFF8 records in the "Workbook" stream of a compound file), read whole
/// into memory and offered as one sheet view per worksheet, in stream order. Chart sheets,
/// macro sheets and charts embedded in a worksheet are stepped over; each worksheet takes its
/// name from the BOUNDSHEET record that gives its offset. Loading reads every record as a
/// stream and keeps the stream, the workbook's shared strings and where each worksheet
/// starts; a sheet's grid is built when the sheet is first asked for, so that a workbook
/// costs its stream and the sheets read. A workbook of more than Workbook::kMaxListed
/// worksheets is refused.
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
    /// a record runs past the end of the stream, a substream lacks its EOF, a record the
    /// sheets need is broken or the workbook lists more than it may. A stream that does not
    /// open with a BOF holds no sheets.
    bool loadWorkbookStream(const QByteArray& stream);

    int GetSheetCount() const { return int(m_sheets.size()); }
    /// The sheet at `position` (0 = first), its grid built on the first call; null outside
    /// the sheet list.
    std::shared_ptr<XlsSheet> GetSheet(int position) const;
    /// The first sheet whose name equals `name` exactly (case-sensitive); null when none does.
    std::shared_ptr<XlsSheet> GetSheet(const QString& name) const;
    /// The name of the sheet at `position`; empty outside the sheet list.
    QString GetSheetName(int position) const;

    const QString& errorString() const { return m_error; }
    /// The kind of fault that made the last Load fail.
    ReadFault fault() const { return m_fault; }

private:
    /// A worksheet of the stream: its name, where it starts, the code page its 8-bit texts
    /// are read in, and its view once built.
    struct Sheet {
        QString name;
        qsizetype offset = 0;
        std::uint16_t codePage = 0;
        std::shared_ptr<XlsSheet> view;
    };

    bool fail(const QString& text, ReadFault fault = ReadFault::Damaged);
    /// Loads the file of `bytes`, releasing them, when handed over, once its stream is read.
    bool loadFile(QByteArray bytes, const QString& fileName);
    /// The view of `sheet` built from `stream`; null, with `error`, when it cannot be built.
    static std::shared_ptr<XlsSheet> buildSheet(const QByteArray& stream,
        const Workbook::SharedStringTable& sharedStrings, const Sheet& sheet, QString* error);

    std::unique_ptr<QFile> m_storage;
    QByteArray m_stream;
    Workbook::SharedStringTable m_sharedStrings;
    mutable std::vector<Sheet> m_sheets;
    QString m_error;
    ReadFault m_fault = ReadFault::Damaged;
};

} // namespace YExcel

#endif
