#include "import/XLSXExcel.h"

#include "import/XlsxText.h"
#include "import/ZipArchive.h"
#include "platform/NumberText.h"

#include <QDir>
#include <QXmlStreamReader>

#include <vector>

namespace {

using Latin1 = QLatin1StringView;

/// The most a single package part may expand to.
constexpr qint64 kMaxPartBytes = 256LL * 1024 * 1024;

/// The most shared strings a workbook may list: twice the cells a sheet may have.
constexpr qsizetype kMaxSharedStrings = 2 * kMaxPreviewCells;

QString xmlError(const QXmlStreamReader& xml)
{
    return QStringLiteral("malformed XML at line %1, column %2: %3")
        .arg(xml.lineNumber())
        .arg(xml.columnNumber())
        .arg(xml.errorString());
}

QString attribute(const QXmlStreamReader& xml, QLatin1StringView name)
{
    return xml.attributes().value(name).toString();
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

    /// Reads a part; `error` names the file and the part.
    bool read(const QString& part, QByteArray& data, QString& error)
    {
        if (m_zip.read(part, kMaxPartBytes, data, error))
            return true;
        error = QStringLiteral("%1: %2").arg(m_fileName, error);
        return false;
    }

    /// An error in `part`: the text names the file and the part.
    QString partError(const QString& part, const QString& what) const
    {
        return QStringLiteral("%1, part %2: %3").arg(m_fileName, part, what);
    }

    /// Reads the XML of `part` and hands every start element to `onElement`, which may
    /// read further into the element; it returns false, with `error` set, to stop the walk.
    template <typename OnElement>
    bool walk(const QString& part, QString& error, OnElement onElement)
    {
        QByteArray data;
        if (!read(part, data, error))
            return false;
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && !onElement(xml))
                return false;
        }
        if (xml.hasError()) {
            error = partError(part, xmlError(xml));
            return false;
        }
        return true;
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
        return walk(rels, error, [&](const QXmlStreamReader& xml) {
            if (xml.name() != u"Relationship"
                || attribute(xml, Latin1("TargetMode")) == u"External")
                return true;
            const QString target = attribute(xml, Latin1("Target"));
            relationships[attribute(xml, Latin1("Id"))] = { attribute(xml, Latin1("Type")),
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
        return walk(workbook, error, [&](const QXmlStreamReader& xml) {
            if (xml.name() != u"sheet")
                return true;
            // The relationship id is the one "id" attribute in a namespace.
            QString id;
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                    id = a.value().toString();
            }
            const auto relationship = relationships.find(id);
            if (relationship != relationships.end()
                && isRelationship(relationship->second.type, u"worksheet"))
                m_worksheets.push_back(
                    { attribute(xml, Latin1("name")), relationship->second.target });
            return true;
        });
    }

    QString m_fileName;
    ZipArchive m_zip;
    std::vector<WorksheetPart> m_worksheets;
    QString m_sharedStrings;
    QString m_styles;
};

/// The text of the current element (a shared string item or an inline string): its text
/// elements joined, the phonetic runs left out.
QString readRichText(QXmlStreamReader& xml)
{
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            text += xml.readElementText();
        } else if (xml.name() == u"r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t")
                    text += xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return XlsxText::decodeEscapes(text);
}

bool readSharedStrings(WorkbookPackage& package, std::vector<QString>& strings, QString& error)
{
    const QString& part = package.sharedStringsPart();
    if (part.isEmpty())
        return true;
    return package.walk(part, error, [&](QXmlStreamReader& xml) {
        if (xml.name() != u"si")
            return true;
        if (static_cast<qsizetype>(strings.size()) >= kMaxSharedStrings) {
            error = package.partError(
                part, QStringLiteral("more than %1 shared strings").arg(kMaxSharedStrings));
            return false;
        }
        strings.push_back(readRichText(xml));
        return true;
    });
}

/// For every cell format of the workbook (by index), whether it shows numbers as dates.
bool readDateStyles(WorkbookPackage& package, std::vector<bool>& dateStyles, QString& error)
{
    const QString& part = package.stylesPart();
    if (part.isEmpty())
        return true;
    std::map<int, QString> codes;
    return package.walk(part, error, [&](QXmlStreamReader& xml) {
        if (xml.name() == u"numFmt") {
            codes[attribute(xml, Latin1("numFmtId")).toInt()]
                = attribute(xml, Latin1("formatCode"));
            return true;
        }
        if (xml.name() != u"cellXfs")
            return true;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"xf") {
                const int id = attribute(xml, Latin1("numFmtId")).toInt();
                const auto code = codes.find(id);
                dateStyles.push_back(XlsxText::isDateFormat(
                    id, code == codes.end() ? std::nullopt : std::optional(code->second)));
            }
            xml.skipCurrentElement();
        }
        return true;
    });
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

    bool parse(const QByteArray& data, QString& error)
    {
        m_xml.addData(data);
        if (m_xml.readNextStartElement()) {
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == u"sheetData")
                    readSheetData();
                else if (m_xml.name() == u"mergeCells")
                    readMerges();
                else
                    m_xml.skipCurrentElement();
            }
        }
        if (!m_xml.hasError())
            return true;
        error = m_error.isEmpty() ? rowPlace() + xmlError(m_xml) : m_error;
        return false;
    }

private:
    /// The most row visits all merged ranges together may take: far more than any real
    /// sheet needs, and a bound on the time a hostile one can cost.
    static constexpr long long kMaxMergeWork = 16 * kMaxPreviewCells;

    QString rowPlace() const
    {
        return QStringLiteral("%1, row %2: ").arg(m_place, QString::number(m_row + 1));
    }

    void raise(const QString& what)
    {
        m_error = rowPlace() + what;
        m_xml.raiseError(m_error);
    }

    void readSheetData()
    {
        int nextRow = 0;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"row") {
                m_xml.skipCurrentElement();
                continue;
            }
            m_row = nextRow;
            const QXmlStreamAttributes attributes = m_xml.attributes();
            const QStringView number = attributes.value(Latin1("r"));
            if (!number.isEmpty()) {
                const std::optional<int> row = XlsxText::parseRowNumber(number);
                if (!row)
                    return raise(QStringLiteral("the row number \"%1\" is not one of 1 to %2")
                                     .arg(number.left(40), QString::number(XlsxText::kMaxRows)));
                m_row = *row;
            }
            nextRow = m_row + 1;
            int nextColumn = 0;
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == u"c")
                    readCell(nextColumn);
                else
                    m_xml.skipCurrentElement();
            }
        }
    }

    void readCell(int& nextColumn)
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QStringView reference = attributes.value(Latin1("r"));
        const QString type = attributes.value(Latin1("t")).toString();
        const int style = attributes.value(Latin1("s")).toInt();
        XlsxText::CellPosition position { m_row, nextColumn };
        if (!reference.isEmpty()) {
            const auto parsed = XlsxText::parseCellReference(reference);
            if (!parsed)
                return raise(QStringLiteral("the cell reference \"%1\" is not one of A1 to %2")
                                 .arg(reference.left(40),
                                     XlsxText::cellReference(
                                         { XlsxText::kMaxRows - 1, XlsxText::kMaxColumns - 1 })));
            position = *parsed;
        } else if (nextColumn >= XlsxText::kMaxColumns) {
            return raise(
                QStringLiteral("the row holds more than %1 cells").arg(XlsxText::kMaxColumns));
        }
        nextColumn = position.column + 1;

        std::optional<QString> value;
        std::optional<QString> inlineText;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"v")
                value = m_xml.readElementText();
            else if (m_xml.name() == u"is")
                inlineText = readRichText(m_xml);
            else
                m_xml.skipCurrentElement();
        }
        if (m_xml.hasError())
            return;
        const std::optional<QString> text = cellText(position, type, style, value, inlineText);
        if (text)
            store(position, *text);
    }

    /// The text of a cell; none when the cell holds no value.
    std::optional<QString> cellText(XlsxText::CellPosition position, const QString& type, int style,
        const std::optional<QString>& value, const std::optional<QString>& inlineText)
    {
        if (type == u"inlineStr")
            return inlineText;
        if (!value)
            return std::nullopt;
        if (type == u"s") {
            bool isIndex = false;
            const qlonglong index = value->toLongLong(&isIndex);
            if (!isIndex || index < 0 || index >= static_cast<qlonglong>(m_strings.size())) {
                raise(QStringLiteral("cell %1 refers to shared string \"%2\", but the workbook "
                                     "has %3")
                          .arg(XlsxText::cellReference(position), value->left(40),
                              QString::number(m_strings.size())));
                return std::nullopt;
            }
            return m_strings[static_cast<size_t>(index)];
        }
        if (type == u"str")
            return XlsxText::decodeEscapes(*value);
        if (!type.isEmpty() && type != u"n")
            return QString(); // booleans, errors and ISO dates give no text
        if (trimBlanks(*value).isEmpty())
            return std::nullopt;
        const std::optional<double> number = NumberText::parseDouble(QStringView(*value));
        if (!number) {
            raise(QStringLiteral("cell %1 should hold a number, found \"%2\"")
                      .arg(XlsxText::cellReference(position), value->left(40)));
            return std::nullopt;
        }
        const bool isDate = style >= 0 && style < static_cast<int>(m_dateStyles.size())
            && m_dateStyles[static_cast<size_t>(style)];
        return isDate ? QString() : NumberText::fixedQ(*number, 2);
    }

    void store(XlsxText::CellPosition position, const QString& text)
    {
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
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"mergeCell") {
                const QString range = m_xml.attributes().value(Latin1("ref")).toString();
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
            m_xml.skipCurrentElement();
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
    QXmlStreamReader m_xml;
    QString m_error;
    int m_row = 0;
    long long m_stored = 0;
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
    QByteArray data;
    if (!readSharedStrings(package, strings, error) || !readDateStyles(package, dateStyles, error)
        || !package.read(worksheet.part, data, error))
        return fail(error);
    const QString place = QStringLiteral("%1, sheet \"%2\"").arg(fileName, worksheet.name);
    SheetParser parser(place, strings, dateStyles, m_cells);
    if (!parser.parse(data, error)) {
        m_cells.clear();
        return fail(error);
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

bool XLSXExcel::fail(const QString& text)
{
    m_errorString = text;
    return false;
}
