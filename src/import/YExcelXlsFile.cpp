#include "import/YExcelXlsFile.h"

#include "import/ImportFile.h"
#include "import/YExcelCompoundFile.h"
#include "import/YExcelRecordStream.h"
#include "import/YExcelWorkbook.h"
#include "import/YExcelWorksheet.h"

#include <QFile>

#include <sys/file.h>

namespace YExcel {

namespace {

constexpr QLatin1String kWorkbookStream("Workbook");

/// The BOUNDSHEET names of the worksheets, in worksheet order: each worksheet takes the
/// record that gives its BOF's offset; worksheets no record points at take the unused
/// worksheet records in order.
std::vector<QString> sheetNames(
    const std::vector<Workbook::BoundSheet>& boundSheets, const std::vector<Worksheet>& worksheets)
{
    std::vector<QString> names(worksheets.size());
    std::vector<bool> used(boundSheets.size());
    std::vector<bool> named(worksheets.size());
    for (std::size_t w = 0; w < worksheets.size(); ++w) {
        for (std::size_t b = 0; b < boundSheets.size(); ++b) {
            if (used[b] || boundSheets[b].streamOffset != worksheets[w].streamOffset)
                continue;
            names[w] = boundSheets[b].name.text;
            used[b] = named[w] = true;
            break;
        }
    }
    std::size_t next = 0;
    for (std::size_t w = 0; w < worksheets.size(); ++w) {
        while (!named[w] && next < boundSheets.size()) {
            const std::size_t b = next++;
            if (used[b] || boundSheets[b].sheetType != Workbook::BoundSheet::kWorksheet)
                continue;
            names[w] = boundSheets[b].name.text;
            used[b] = named[w] = true;
        }
    }
    return names;
}

} // namespace

bool XlsFile::fail(const QString& text)
{
    m_error = text;
    return false;
}

XlsFile::XlsFile() = default;

XlsFile::~XlsFile() = default;

bool XlsFile::Load(const QString& path)
{
    Close();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: cannot be opened (%2)").arg(path, file->errorString()));
    // A writer that locks the file holds it exclusively; the shared lock keeps it out while
    // the file is held.
    if (flock(file->handle(), LOCK_SH | LOCK_NB) != 0)
        return fail(QStringLiteral("%1: is locked by a program writing it").arg(path));
    QByteArray bytes;
    QString error;
    if (!readImportFile(*file, bytes, error))
        return fail(error);
    if (!Load(bytes, path))
        return false;
    m_storage = std::move(file);
    return true;
}

void XlsFile::Close()
{
    // Closing the file drops its lock.
    m_storage.reset();
}

bool XlsFile::Load(const QByteArray& bytes, const QString& fileName)
{
    Close();
    m_error.clear();
    CompoundFile container;
    if (!container.open(bytes))
        return fail(QStringLiteral("%1: %2").arg(fileName, container.errorString()));
    if (!container.hasStream(kWorkbookStream))
        return loadWorkbookStream({});
    const auto stream = container.readStream(kWorkbookStream);
    if (!stream)
        return fail(QStringLiteral("%1: %2").arg(fileName, container.errorString()));
    if (!loadWorkbookStream(*stream))
        return fail(QStringLiteral("%1: %2").arg(fileName, m_error));
    return true;
}

bool XlsFile::loadWorkbookStream(const QByteArray& stream)
{
    m_error.clear();
    Workbook workbook;
    std::vector<Worksheet> worksheets;
    RecordStream records(stream);
    qsizetype offset = 0;
    // The walk stops at the end of the stream or at anything but a BOF (padding after the
    // last substream).
    while (records.codeAt(offset) == kBof) {
        Record record;
        if (!records.read(offset, record))
            break;
        BOF bof;
        bof.Decode(record);
        qsizetype length = -1;
        if (bof.type == BOF::kWorkbookGlobals) {
            workbook = Workbook();
            length = workbook.Decode(records, offset);
        } else if (bof.type == BOF::kWorksheet) {
            length = worksheets.emplace_back().Decode(records, offset, workbook.codePage);
        } else {
            length = records.skipSubstream(offset);
        }
        if (length < 0)
            break;
        offset += length;
    }
    if (records.hasError())
        return fail(QStringLiteral("%1 stream, %2").arg(kWorkbookStream, records.errorString()));

    const std::vector<QString> names = sheetNames(workbook.boundSheets, worksheets);
    std::vector<std::shared_ptr<XlsSheet>> sheets;
    for (std::size_t i = 0; i < worksheets.size(); ++i) {
        auto sheet = std::make_shared<XlsSheet>(names[i]);
        QString error;
        if (!sheet->BuildGrid(worksheets[i], workbook.sharedStrings, &error))
            return fail(QStringLiteral("%1 stream, sheet \"%2\", %3")
                            .arg(kWorkbookStream, names[i], error));
        sheet->SetColInfos(worksheets[i].colInfos);
        sheets.push_back(std::move(sheet));
    }
    m_sheets = std::move(sheets);
    return true;
}

std::shared_ptr<XlsSheet> XlsFile::GetSheet(int position) const
{
    if (position < 0 || position >= GetSheetCount())
        return nullptr;
    return m_sheets[position];
}

std::shared_ptr<XlsSheet> XlsFile::GetSheet(const QString& name) const
{
    for (const auto& sheet : m_sheets) {
        if (sheet->GetName() == name)
            return sheet;
    }
    return nullptr;
}

QString XlsFile::GetSheetName(int position) const
{
    const auto sheet = GetSheet(position);
    return sheet ? sheet->GetName() : QString();
}

} // namespace YExcel
