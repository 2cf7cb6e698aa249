#include "import/XLSXExcel.h"

#include "import/ImportFile.h"
#include "import/XlsxText.h"
#include "import/XlsxXmlReader.h"
#include "import/ZipArchive.h"
#include "platform/NumberText.h"

#include <QDir>

#include <cmath>
#include <vector>

namespace {

/// The most a single package part may expand to.
constexpr qint64 kMaxPartBytes = kMaxImportFileBytes;

/// The most characters the shared strings together, and the cells of a sheet together,
/// may hold.
constexpr qsizetype kMaxTextChars = kMaxPreviewTextChars;

/// The most shared strings a workbook may list: twice the cells a sheet may have.
constexpr qsizetype kMaxSharedStrings = 2 * kMaxPreviewCells;

/// The most relationships, sheets or number formats a workbook part may list: far more
/// than a workbook has, and a bound on what a hostile one can make the reader keep.
constexpr qsizetype kMaxListed = 65536;

QString attribute(const XlsxXmlReader& xml, QByteArrayView name)
{
    return xml.attribute(name).value_or(QString());
}

/// Whether a relationship type names `kind` ("worksheet", "sharedStrings"...): the types
/// of transitional and strict packages differ only before the last '/'.
bool isRelationship(const QString& type, QStringView kind)
{
    return type.endsWith(kind) && type.size() > kind.size()
        && type[type.size() - kind.size() - 1] == u'/';
}

/// A relationship of a package part: its type and the part it points to.
struct Relationship {
    QString type;
    QString target;
};

/// Relationships by their id.
using Relationships = std::map<QString, Relationship>;

/// A worksheet of the workbook: its name and the package part that holds it.
struct WorksheetPart {
    QString name;
    QString part;
};

/// The parts of a workbook package that the reader uses, found through the package's
/// relationships rather than assumed.
class WorkbookPackage {
public:
    explicit WorkbookPackage(const QString& fileName)
        : m_fileName(fileName)
    {
    }

    /// Opens the package and lists its worksheets; false with `error` when the bytes are
    /// not a zip package, or hold no workbook or no worksheet.
    bool open(const QByteArray& bytes, QString& error)
    {
        if (!m_zip.open(bytes)) {
            error = QStringLiteral("%1: not an XLSX workbook (not a zip package)").arg(m_fileName);
            return false;
        }
        const QString workbook = workbookPart();
        if (workbook.isEmpty() || !m_zip.contains(workbook)) {
            error = QStringLiteral("%1: not an XLSX workbook (the package holds no workbook)")
                        .arg(m_fileName);
            return false;
        }
        Relationships relationships;
        if (!readRelationships(workbook, relationships, error)
            || !readSheets(workbook, relationships, error))
            return false;
        if (m_worksheets.empty()) {
            error = QStringLiteral("%1: the workbook holds no worksheet").arg(m_fileName);
            return false;
        }
        return true;
    }

    const std::vector<WorksheetPart>& worksheets() const { return m_worksheets; }
    const QString& sharedStringsPart() const { return m_sharedStrings; }
    const QString& stylesPart() const { return m_styles; }

    /// An error in `part`: the text names the file and the part.
    QString partError(const QString& part, const QString& what) const
    {
        return QStringLiteral("%1, part %2: %3").arg(m_fileName, part, what);
    }

    /// Reads `part` through `read`, which walks the XML and returns false, with `error` set,
    /// to stop. A part that proves damaged fails with that as the error, whatever stopped
    /// the walk: damage explains the rest.
    template <typename Read>
    bool readPart(const QString& part, QString& error, Read read)
    {
        if (!m_zip.openEntry(part, kMaxPartBytes, error)) {
            error = QStringLiteral("%1: %2").arg(m_fileName, error);
            return false;
        }
        XlsxXmlReader xml([this](char* buffer, qint64 size) { return m_zip.readEntry(buffer, size); });
        const bool done = read(xml);
        if (!m_zip.finishEntry()) {
            error = QStringLiteral("%1: %2").arg(m_fileName, m_zip.entryError());
            return false;
        }
        return done;
    }

    /// Reads the XML of `part` and hands every start element to `onElement`, which may
    /// read further into the element; it returns false, with `error` set, to stop the walk.
    template <typename OnElement>
    bool walk(const QString& part, QString& error, OnElement onElement)
    {
        return readPart(part, error, [&](XlsxXmlReader& xml) {
            while (!xml.atEnd()) {
                if (xml.readNext() == XlsxXmlReader::Token::StartElement && !onElement(xml))
                    return false;
            }
            if (!xml.hasError())
                return true;
            error = partError(part, xml.errorString());
            return false;
        });
    }

private:
    /// The workbook part named by the package relationships; the usual name when the
    /// package has none.
    QString workbookPart()
    {
        Relationships relationships;
        QString ignored;
        if (!m_zip.contains(QStringLiteral("_rels/.rels"))
            || !readRelationshipPart(
                QStringLiteral("_rels/.rels"), QString(), relationships, ignored))
            return QStringLiteral("xl/workbook.xml");
        for (const auto& [id, relationship] : relationships) {
            if (isRelationship(relationship.type, u"officeDocument"))
                return relationship.target;
        }
        return QString();
    }

    /// Reads the relationships of `part` (by id: type and resolved target part).
    bool readRelationships(const QString& part, Relationships& relationships, QString& error)
    {
        const QString folder = part.left(part.lastIndexOf(u'/') + 1);
        const QString rels
            = folder + QStringLiteral("_rels/") + part.mid(folder.size()) + QStringLiteral(".rels");
        if (!m_zip.contains(rels))
            return true;
        return readRelationshipPart(rels, folder, relationships, error);
    }

    bool readRelationshipPart(
        const QString& rels, const QString& folder, Relationships& relationships, QString& error)
    {
        return walk(rels, error, [&](const XlsxXmlReader& xml) {
            if (xml.name() != "Relationship" || attribute(xml, "TargetMode") == u"External")
                return true;
            if (static_cast<qsizetype>(relationships.size()) >= kMaxListed) {
                error = partError(rels, QStringLiteral("more than %1 relationships").arg(kMaxListed));
                return false;
            }
            const QString target = attribute(xml, "Target");
            relationships[attribute(xml, "Id")] = { attribute(xml, "Type"),
                QDir::cleanPath(target.startsWith(u'/') ? target.mid(1) : folder + target) };
            return true;
        });
    }

    bool readSheets(const QString& workbook, const Relationships& relationships, QString& error)
    {
        for (const auto& [id, relationship] : relationships) {
            if (isRelationship(relationship.type, u"sharedStrings"))
                m_sharedStrings = relationship.target;
            else if (isRelationship(relationship.type, u"styles"))
                m_styles = relationship.target;
        }
        return walk(workbook, error, [&](const XlsxXmlReader& xml) {
            if (xml.name() != "sheet")
                return true;
            if (static_cast<qsizetype>(m_worksheets.size()) >= kMaxListed) {
                error = partError(workbook, QStringLiteral("more than %1 sheets").arg(kMaxListed));
                return false;
            }
            // The relationship id is the one "id" attribute in a namespace.
            const QString id = xml.prefixedAttribute("id").value_or(QString());
            const auto relationship = relationships.find(id);
            if (relationship != relationships.end()
                && isRelationship(relationship->second.type, u"worksheet"))
                m_worksheets.push_back({ attribute(xml, "name"), relationship->second.target });
            return true;
        });
    }

    QString m_fileName;
    ZipArchive m_zip;
    std::vector<WorksheetPart> m_worksheets;
    QString m_sharedStrings;
    QString m_styles;
};

/// Appends the text of the current element (a shared string item or an inline string) to
/// `text`: its text elements joined, the phonetic runs left out, the escapes decoded. False
/// when the reader stopped, among others at a text longer than `maxSize`.
bool appendRichText(XlsxXmlReader& xml, QString& text, qsizetype maxSize)
{
    const qsizetype start = text.size();
    while (xml.readNextStartElement()) {
        if (xml.name() == "t") {
            xml.appendElementText(text, maxSize);
        } else if (xml.name() == "r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == "t")
                    xml.appendElementText(text, maxSize);
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    XlsxText::decodeEscapes(text, start);
    return !xml.hasError();
}

bool readSharedStrings(WorkbookPackage& package, std::vector<QString>& strings, QString& error)
{
    const QString& part = package.sharedStringsPart();
    if (part.isEmpty())
        return true;
    qsizetype total = 0;
    return package.walk(part, error, [&](XlsxXmlReader& xml) {
        if (xml.name() != "si")
            return true;
        if (static_cast<qsizetype>(strings.size()) >= kMaxSharedStrings) {
            error = package.partError(
                part, QStringLiteral("more than %1 shared strings").arg(kMaxSharedStrings));
            return false;
        }
        QString text;
        if (!appendRichText(xml, text, kMaxTextChars - total))
            return true; // the walk reports the reader's error
        total += text.size();
        strings.push_back(std::move(text));
        return true;
    });
}

/// For every cell format of the workbook (by index), whether it shows numbers as dates.
bool readDateStyles(WorkbookPackage& package, std::vector<bool>& dateStyles, QString& error)
{
    const QString& part = package.stylesPart();
    if (part.isEmpty())
        return true;
    // Whether each number format the workbook defines shows dates.
    std::map<int, bool> defined;
    return package.walk(part, error, [&](XlsxXmlReader& xml) {
        if (xml.name() == "numFmt") {
            const int id = attribute(xml, "numFmtId").toInt();
            // Format ids are 16-bit; more are no format a cell can name.
            if (id >= 0 && id < kMaxListed)
                defined[id] = XlsxText::isDateFormat(id, attribute(xml, "formatCode"));
            return true;
        }
        if (xml.name() != "cellXfs")
            return true;
        while (xml.readNextStartElement()) {
            if (xml.name() == "xf") {
                const int id = attribute(xml, "numFmtId").toInt();
                const auto format = defined.find(id);
                dateStyles.push_back(format != defined.end() ? format->second
                                                             : XlsxText::isDateFormat(id, std::nullopt));
            }
            xml.skipCurrentElement();
        }
        return true;
    });
}

/// The text of a number cell: its value with two decimals; empty beyond the range of a
/// double, as the XLS reader has it; none when the text is no number.
std::optional<QString> numberText(QStringView value)
{
    const std::optional<double> number = XlsxText::parseNumber(value);
    if (!number)
        return std::nullopt;
    return std::isfinite(*number) ? NumberText::fixedQ(*number, 2) : QString();
}

/// Reads the cells of one worksheet part into a sparse grid of texts.
class SheetParser {
public:
    SheetParser(const QString& place, const std::vector<QString>& strings,
        const std::vector<bool>& dateStyles, std::map<int, std::map<int, QString>>& cells)
        : m_place(place)
        , m_strings(strings)
        , m_dateStyles(dateStyles)
        , m_cells(cells)
    {
    }

    /// False, with `error` saying where and why, when the sheet cannot be read, among others
    /// when its part is no worksheet (a relationship pointing at another part, the
    /// workbook itself for one).
    bool parse(XlsxXmlReader& xml, QString& error)
    {
        m_xml = &xml;
        if (xml.readNextStartElement()) {
            if (xml.name() != "worksheet") {
                m_error = QStringLiteral("%1: the part is no worksheet: its document element is "
                                         "<%2>")
                              .arg(m_place, QString::fromUtf8(xml.name().first(std::min<qsizetype>(xml.name().size(), 40))));
                xml.raiseError(m_error);
            }
            while (xml.readNextStartElement()) {
                if (xml.name() == "sheetData")
                    readSheetData();
                else if (xml.name() == "mergeCells")
                    readMerges();
                else
                    xml.skipCurrentElement();
            }
        }
        if (!xml.hasError())
            return true;
        error = m_error.isEmpty() ? rowPlace() + xml.errorString() : m_error;
        return false;
    }

    /// The kind of fault the parse met.
    ReadFault fault() const { return m_fault; }

private:
    /// The most row visits all merged ranges together may take: far more than any real
    /// sheet needs, and a bound on the time a hostile one can cost.
    static constexpr long long kMaxMergeWork = 16 * kMaxPreviewCells;

    QString rowPlace() const
    {
        return QStringLiteral("%1, row %2: ").arg(m_place, QString::number(m_row + 1));
    }

    void raise(const QString& what, ReadFault fault = ReadFault::Damaged)
    {
        m_fault = fault;
        m_error = rowPlace() + what;
        m_xml->raiseError(m_error);
    }

    void readSheetData()
    {
        int nextRow = 0;
        while (m_xml->readNextStartElement()) {
            if (m_xml->name() != "row") {
                m_xml->skipCurrentElement();
                continue;
            }
            m_row = nextRow;
            const QString number = attribute(*m_xml, "r");
            if (!number.isEmpty()) {
                const std::optional<int> row = XlsxText::parseRowNumber(number);
                if (!row)
                    return raise(QStringLiteral("the row number \"%1\" is not one of 1 to %2")
                                     .arg(number.left(40), QString::number(XlsxText::kMaxRows)),
                        ReadFault::OutsideTheSheet);
                m_row = *row;
            }
            nextRow = m_row + 1;
            int nextColumn = 0;
            while (m_xml->readNextStartElement()) {
                if (m_xml->name() == "c")
                    readCell(nextColumn);
                else
                    m_xml->skipCurrentElement();
            }
        }
    }

    void readCell(int& nextColumn)
    {
        const QString reference = attribute(*m_xml, "r");
        const QString type = attribute(*m_xml, "t");
        const int style = attribute(*m_xml, "s").toInt();
        XlsxText::CellPosition position { m_row, nextColumn };
        if (!reference.isEmpty()) {
            const auto parsed = XlsxText::parseCellReference(reference);
            if (!parsed)
                return raise(QStringLiteral("the cell reference \"%1\" is not one of A1 to %2")
                                 .arg(reference.left(40),
                                     XlsxText::cellReference(
                                         { XlsxText::kMaxRows - 1, XlsxText::kMaxColumns - 1 })),
                    ReadFault::OutsideTheSheet);
            position = *parsed;
        } else if (nextColumn >= XlsxText::kMaxColumns) {
            return raise(
                QStringLiteral("the row holds more than %1 cells").arg(XlsxText::kMaxColumns));
        }
        nextColumn = position.column + 1;

        // The cell's value or inline text, read straight into the one text it becomes.
        std::optional<QString> content;
        const qsizetype room = kMaxTextChars - m_textChars;
        while (m_xml->readNextStartElement()) {
            if (m_xml->name() == (type == u"inlineStr" ? "is" : "v")) {
                content.emplace();
                const bool read = type == u"inlineStr" ? appendRichText(*m_xml, *content, room)
                                                       : m_xml->appendElementText(*content, room);
                if (!read)
                    return;
            } else {
                m_xml->skipCurrentElement();
            }
        }
        if (m_xml->hasError() || !content)
            return;
        if (const std::optional<QString> text = cellText(position, type, style, std::move(*content)))
            store(position, *text);
    }

    /// The text of a cell from its value or inline text; none when it holds no value.
    std::optional<QString> cellText(
        XlsxText::CellPosition position, const QString& type, int style, QString content)
    {
        if (type == u"inlineStr")
            return content;
        if (type == u"s") {
            bool isIndex = false;
            const qlonglong index = content.toLongLong(&isIndex);
            if (!isIndex || index < 0 || index >= static_cast<qlonglong>(m_strings.size())) {
                raise(QStringLiteral("cell %1 refers to shared string \"%2\", but the workbook "
                                     "has %3")
                          .arg(XlsxText::cellReference(position), content.left(40),
                              QString::number(m_strings.size())));
                return std::nullopt;
            }
            return m_strings[static_cast<size_t>(index)];
        }
        if (type == u"str") {
            XlsxText::decodeEscapes(content);
            return content;
        }
        if (!type.isEmpty() && type != u"n")
            return QString(); // booleans, errors and ISO dates give no text
        if (trimBlanks(content).isEmpty())
            return std::nullopt;
        const std::optional<QString> number = numberText(content);
        if (!number) {
            raise(QStringLiteral("cell %1 should hold a number, found \"%2\"")
                      .arg(XlsxText::cellReference(position), content.left(40)));
            return std::nullopt;
        }
        const bool isDate = style >= 0 && style < static_cast<int>(m_dateStyles.size())
            && m_dateStyles[static_cast<size_t>(style)];
        return isDate ? QString() : *number;
    }

    void store(XlsxText::CellPosition position, const QString& text)
    {
        m_textChars += text.size();
        if (m_textChars > kMaxTextChars)
            return raise(QStringLiteral("the cells hold more text than an import takes"));
        const bool added = m_cells[position.row].insert_or_assign(position.column, text).second;
        if (added && ++m_stored > kMaxPreviewCells)
            raise(QStringLiteral("the sheet holds more than %1 cells, more than an import "
                                 "takes")
                      .arg(kMaxPreviewCells));
    }

    /// Merged ranges keep their value in the top-left cell only. The ranges follow the
    /// cells in a worksheet, so they are applied as they are read.
    void readMerges()
    {
        while (m_xml->readNextStartElement()) {
            if (m_xml->name() == "mergeCell") {
                const QString range = attribute(*m_xml, "ref");
                const QStringList corners = range.split(u':');
                const auto first = XlsxText::parseCellReference(corners.front());
                const auto last = XlsxText::parseCellReference(corners.back());
                if (corners.size() > 2 || !first || !last)
                    return raise(QStringLiteral("the merged range \"%1\" is not a range of "
                                                "cells")
                                     .arg(range.left(40)));
                if (!clearMerged(std::min(first->row, last->row),
                        std::min(first->column, last->column), std::max(first->row, last->row),
                        std::max(first->column, last->column)))
                    return;
            }
            m_xml->skipCurrentElement();
        }
    }

    bool clearMerged(int top, int left, int bottom, int right)
    {
        for (auto row = m_cells.lower_bound(top); row != m_cells.end() && row->first <= bottom;) {
            if (++m_mergeWork > kMaxMergeWork) {
                raise(QStringLiteral("the merged ranges cover more cells than an import takes"));
                return false;
            }
            auto& columns = row->second;
            for (auto cell = columns.lower_bound(left);
                 cell != columns.end() && cell->first <= right;) {
                if (row->first == top && cell->first == left) {
                    ++cell;
                    continue;
                }
                cell = columns.erase(cell);
                --m_stored;
            }
            row = columns.empty() ? m_cells.erase(row) : std::next(row);
        }
        return true;
    }

    QString m_place;
    const std::vector<QString>& m_strings;
    const std::vector<bool>& m_dateStyles;
    std::map<int, std::map<int, QString>>& m_cells;
    XlsxXmlReader* m_xml = nullptr;
    QString m_error;
    ReadFault m_fault = ReadFault::Damaged;
    int m_row = 0;
    long long m_stored = 0;
    qsizetype m_textChars = 0;
    long long m_mergeWork = 0;
};

} // namespace

bool XLSXExcel::ReadSheetNames(const QByteArray& bytes, const QString& fileName)
{
    m_errorString.clear();
    m_sheetList.clear();
    WorkbookPackage package(fileName);
    QString error;
    if (!package.open(bytes, error))
        return fail(error);
    int key = 0;
    for (const WorksheetPart& worksheet : package.worksheets())
        m_sheetList[key++] = worksheet.name;
    return true;
}

bool XLSXExcel::ReadSheet(
    const QByteArray& bytes, const QString& fileName, int position, bool header)
{
    m_errorString.clear();
    m_cells.clear();
    m_rowCount = 0;
    m_columnCount = 0;
    WorkbookPackage package(fileName);
    QString error;
    if (!package.open(bytes, error))
        return fail(error);
    const auto& worksheets = package.worksheets();
    if (position < 0 || position >= static_cast<int>(worksheets.size()))
        return fail(QStringLiteral("%1: the workbook has no worksheet at position %2")
                        .arg(fileName, QString::number(position)));
    const WorksheetPart& worksheet = worksheets[static_cast<size_t>(position)];

    std::vector<QString> strings;
    std::vector<bool> dateStyles;
    if (!readSharedStrings(package, strings, error) || !readDateStyles(package, dateStyles, error))
        return fail(error);
    const QString place = QStringLiteral("%1, sheet \"%2\"").arg(fileName, worksheet.name);
    SheetParser parser(place, strings, dateStyles, m_cells);
    if (!package.readPart(worksheet.part, error,
            [&](XlsxXmlReader& xml) { return parser.parse(xml, error); })) {
        m_cells.clear();
        return fail(error, parser.fault());
    }

    if (m_cells.empty())
        return true;
    const long long rows = m_cells.rbegin()->first + 1LL;
    long long columns = 0;
    for (const auto& [row, cells] : m_cells)
        columns = std::max(columns, cells.rbegin()->first + 1LL);
    if (rows * columns > kMaxPreviewCells) {
        m_cells.clear();
        return fail(QStringLiteral("%1: the cells from A1 to %2 are more than the %3 an import "
                                   "takes")
                        .arg(place,
                            XlsxText::cellReference(
                                { static_cast<int>(rows - 1), static_cast<int>(columns - 1) }),
                            QString::number(kMaxPreviewCells)));
    }
    m_firstRow = header ? 1 : 0;
    m_rowCount = static_cast<int>(std::max(0LL, rows - m_firstRow));
    m_columnCount = static_cast<int>(columns);
    return true;
}

QString XLSXExcel::GetCell(int row, int column) const
{
    const auto cells = m_cells.find(row + m_firstRow);
    if (cells == m_cells.end())
        return QString();
    const auto cell = cells->second.find(column);
    return cell == cells->second.end() ? QString() : cell->second;
}

void XLSXExcel::ReleaseRow(int row)
{
    m_cells.erase(row + m_firstRow);
}

int XLSXExcel::rowCount() const
{
    return m_rowCount;
}

int XLSXExcel::columnCount() const
{
    return m_columnCount;
}

const SheetList& XLSXExcel::sheetList() const
{
    return m_sheetList;
}

QString XLSXExcel::errorString() const
{
    return m_errorString;
}

bool XLSXExcel::fail(const QString& text, ReadFault fault)
{
    m_errorString = text;
    m_fault = fault;
    return false;
}
