#include "import/YExcelXlsFile.h"

#include "import/ImportFile.h"
#include "import/YExcelCompoundFile.h"
#include "import/YExcelRecordStream.h"
#include "import/YExcelWorkbook.h"
#include "import/YExcelWorksheet.h"

#include <QFile>

#include <algorithm>
#include <numeric>

#include <sys/file.h>

namespace YExcel {

namespace {

constexpr QLatin1String kWorkbookStream("Workbook");

using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;

/// Notes the highest shared-string index that the cells of a worksheet name.
class StringIndexes : public CellSink {
public:
    void take(const CellBlock& cell) override
    {
        if (const auto* label = std::get_if<CellBlock::LabelSST>(&cell.record))
            highest = std::max<qint64>(highest, label->sstIndex);
    }

    qint64 highest = -1;
};

/// The BOUNDSHEET names of the worksheets at `offsets`, in worksheet order: each worksheet
/// takes the first record that gives its BOF's offset; worksheets no record points at take
/// the unused worksheet records in order.
std::vector<QString> sheetNames(
    const std::vector<Workbook::BoundSheet>& boundSheets, const std::vector<qsizetype>& offsets)
{
    std::vector<QString> names(offsets.size());
    std::vector<bool> used(boundSheets.size());
    std::vector<bool> named(offsets.size());
    // The records by offset, those of one offset in file order; worksheets have distinct
    // offsets, so each takes the first record of its own.
    std::vector<std::size_t> byOffset(boundSheets.size());
    std::iota(byOffset.begin(), byOffset.end(), std::size_t(0));
    std::stable_sort(byOffset.begin(), byOffset.end(), [&](std::size_t a, std::size_t b) {
        return boundSheets[a].streamOffset < boundSheets[b].streamOffset;
    });
    for (std::size_t w = 0; w < offsets.size(); ++w) {
        const auto first = std::lower_bound(byOffset.begin(), byOffset.end(), offsets[w],
            [&](std::size_t b, qsizetype offset) { return boundSheets[b].streamOffset < offset; });
        if (first == byOffset.end() || boundSheets[*first].streamOffset != offsets[w])
            continue;
        names[w] = boundSheets[*first].name.text;
        used[*first] = named[w] = true;
    }
    std::size_t next = 0;
    for (std::size_t w = 0; w < offsets.size(); ++w) {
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

bool XlsFile::fail(const QString& text, ReadFault fault)
{
    m_error = text;
    m_fault = fault;
    return false;
}

XlsFile::XlsFile() = default;

XlsFile::~XlsFile() = default;

bool XlsFile::Load(const QString& path)
{
    Close();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: cannot be opened (%2)").arg(path, file->errorString()),
            ReadFault::Unreadable);
    // A writer that locks the file holds it exclusively; the shared lock keeps it out while
    // the file is held.
    if (flock(file->handle(), LOCK_SH | LOCK_NB) != 0)
        return fail(QStringLiteral("%1: is locked by a program writing it").arg(path), ReadFault::Unreadable);
    QByteArray bytes;
    QString error;
    ReadFault fault = ReadFault::Damaged;
    if (!readImportFile(*file, bytes, error, &fault))
        return fail(error, fault);
    if (!loadFile(std::move(bytes), path))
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
    return loadFile(bytes, fileName);
}

bool XlsFile::loadFile(QByteArray bytes, const QString& fileName)
{
    m_error.clear();
    std::optional<QByteArray> stream;
    {
        CompoundFile container;
        if (!container.open(bytes))
            return fail(QStringLiteral("%1: %2").arg(fileName, container.errorString()));
        if (!container.hasStream(kWorkbookStream))
            return loadWorkbookStream({});
        stream = container.readStream(kWorkbookStream);
        if (!stream)
            return fail(QStringLiteral("%1: %2").arg(fileName, container.errorString()));
    }
    bytes = QByteArray(); // the stream is read: the file's bytes are not needed beside it
    if (!loadWorkbookStream(*stream))
        return fail(QStringLiteral("%1: %2").arg(fileName, m_error));
    return true;
}

bool XlsFile::loadWorkbookStream(const QByteArray& stream)
{
    m_error.clear();
    Workbook workbook;
    std::vector<Sheet> sheets;
    std::vector<qsizetype> offsets;
    std::vector<qint64> highestStrings;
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
            if (sheets.size() >= Workbook::kMaxListed) {
                records.fail(record,
                    QStringLiteral("the workbook holds more than %1 worksheets, more than an "
                                   "import takes")
                        .arg(Workbook::kMaxListed));
                break;
            }
            // Read whole to find its end and check its records; its cells are not kept.
            StringIndexes strings;
            length = Worksheet().Decode(records, offset, workbook.codePage, strings);
            sheets.push_back({ QString(), offset, workbook.codePage.identifier(), nullptr });
            offsets.push_back(offset);
            highestStrings.push_back(strings.highest);
        } else {
            length = records.skipSubstream(offset);
        }
        if (length < 0)
            break;
        offset += length;
    }
    if (records.hasError())
        return fail(QStringLiteral("%1 stream, %2").arg(kWorkbookStream, records.errorString()));

    const std::vector<QString> names = sheetNames(workbook.boundSheets, offsets);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        sheets[i].name = names[i];
        if (highestStrings[i] < qint64(workbook.sharedStrings.size()))
            continue;
        // A cell names a string the table does not hold: building the sheet tells which.
        QString error;
        buildSheet(stream, workbook.sharedStrings, sheets[i], &error);
        return fail(
            QStringLiteral("%1 stream, sheet \"%2\", %3").arg(kWorkbookStream, names[i], error));
    }
    m_stream = stream;
    m_sharedStrings = std::move(workbook.sharedStrings);
    m_sheets = std::move(sheets);
    return true;
}

std::shared_ptr<XlsSheet> XlsFile::buildSheet(const QByteArray& stream,
    const Workbook::SharedStringTable& sharedStrings, const Sheet& sheet, QString* error)
{
    RecordStream records(stream);
    auto view = std::make_shared<XlsSheet>(sheet.name);
    if (!view->BuildGrid(records, sheet.offset, CodePage(sheet.codePage), sharedStrings, error))
        return nullptr;
    return view;
}

std::shared_ptr<XlsSheet> XlsFile::GetSheet(int position) const
{
    if (position < 0 || position >= GetSheetCount())
        return nullptr;
    Sheet& sheet = m_sheets[std::size_t(position)];
    if (!sheet.view) {
        // Load read this worksheet whole and checked its strings: building it succeeds.
        QString error;
        sheet.view = buildSheet(m_stream, m_sharedStrings, sheet, &error);
    }
    return sheet.view;
}

std::shared_ptr<XlsSheet> XlsFile::GetSheet(const QString& name) const
{
    for (std::size_t i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets[i].name == name)
            return GetSheet(int(i));
    }
    return nullptr;
}

QString XlsFile::GetSheetName(int position) const
{
    if (position < 0 || position >= GetSheetCount())
        return QString();
    return m_sheets[std::size_t(position)].name;
}

} // namespace YExcel
