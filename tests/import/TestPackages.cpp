/*
 * Builds zip archives and minimal XLSX packages in memory for the import tests. Entries are made
 * first, each carrying its final bytes, checksum and claimed size, and zipArchive then only lays
 * them out: local headers with data, the central directory, the end record. Because the headers
 * copy what an entry claims, a test can produce an archive whose headers disagree with its
 * contents. xlsxPackage writes the sheets while it gathers the workbook and relationship XML, and
 * so adds those two parts last.
 */
#include "TestPackages.h"

#include <zlib.h>

#include <QtEndian>

namespace {

void appendLe16(QByteArray& out, quint16 value)
{
    char bytes[2];
    // Zip fields are little-endian, and this writes them so whatever the host's byte order.
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendLe32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

quint32 crcOf(const QByteArray& data)
{
    return static_cast<quint32>(
        crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

/// Raw deflate data of `data`, made in chunks.
QByteArray deflateRaw(QByteArrayView data)
{
    z_stream stream {};
    // Negative window bits give raw deflate data without the zlib header and trailer, which is
    // what a zip entry holds.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray out;
    char buffer[65536];
    qsizetype done = 0;
    int flush = Z_NO_FLUSH;
    do {
        // Input goes in pieces of at most 1 MiB, which keeps each length within zlib's uInt.
        const qsizetype chunk = std::min<qsizetype>(data.size() - done, 1 << 20);
        // The piece that reaches the end carries Z_FINISH: 2.5 MiB goes in as 1, 1 and 0.5 MiB,
        // and only the third finishes. Empty data finishes at once with a piece of 0 bytes, which
        // still yields a valid empty stream.
        flush = done + chunk == data.size() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + done));
        stream.avail_in = static_cast<uInt>(chunk);
        done += chunk;
        // A completely filled buffer may mean that more output is pending, so deflate is called
        // again until it leaves room. Only then is the input used up and next_in free to move on.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

const char* const kContentTypes
    = R"(<?xml version="1.0" encoding="UTF-8"?>)"
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";

// The target must match the name under which xlsxPackage stores the workbook part.
const char* const kRootRelationships
    = R"(<?xml version="1.0" encoding="UTF-8"?>)"
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
      R"(</Relationships>)";

// The kind is the last segment of the type URI. The target is relative to xl/, because these
// relationships belong to xl/workbook.xml.
QString relationship(const QString& id, const QString& kind, const QString& target)
{
    return QStringLiteral("<Relationship Id=\"%1\" Type=\"http://schemas.openxmlformats.org/"
                          "officeDocument/2006/relationships/%2\" Target=\"%3\"/>")
        .arg(id, kind, target);
}

QString escaped(const QString& text)
{
    // Replaces <, >, & and the double quote, which is enough for an attribute value in double
    // quotes.
    return text.toHtmlEscaped();
}

} // namespace

ZipEntry storedEntry(const QString& name, const QByteArray& data)
{
    return { name, data, false, crcOf(data), static_cast<quint32>(data.size()) };
}

ZipEntry deflatedEntry(const QString& name, const QByteArray& data)
{
    // Checksum and size are taken from the original data, not from the deflated bytes.
    return { name, deflateRaw(data), true, crcOf(data), static_cast<quint32>(data.size()) };
}

ZipEntry zeroBombEntry(const QString& name, qint64 count, quint32 claimedSize)
{
    // The zeros are built in memory before they are deflated, so count costs that much memory for
    // a moment. The checksum is left at 0 rather than computed, and claimedSize reaches the
    // headers unchanged.
    return { name, deflateRaw(QByteArray(count, '\0')), true, 0, claimedSize };
}

QByteArray zipArchive(const std::vector<ZipEntry>& entries)
{
    QByteArray out;
    // Directory records are collected beside the entries, since they must follow the last one in a
    // single run.
    QByteArray directory;
    for (const ZipEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        // 8 is the zip method number for deflate, 0 for stored.
        const quint16 method = entry.deflated ? 8 : 0;
        // Taken before the local header is written, because the directory record has to point at
        // the start of that header.
        const quint32 offset = static_cast<quint32>(out.size());
        // Local and central headers share most fields in the same order, so one lambda writes
        // both. The central one adds the "made by" version after the signature, and the comment
        // length, disk, attributes and offset before the name.
        const auto header = [&](QByteArray& to, bool central) {
            appendLe32(to, central ? 0x02014b50 : 0x04034b50);
            if (central)
                appendLe16(to, 20); // made by
            appendLe16(to, 20); // needed to extract
            appendLe16(to, 0x0800); // names in UTF-8
            appendLe16(to, method);
            appendLe16(to, 0); // time
            // A DOS date packs the day in the low five bits and the month above them: 0x21 is 32 +
            // 1, month 1 and day 1 of year 0, which is 1 January 1980.
            appendLe16(to, 0x21); // date
            appendLe32(to, entry.crc);
            // The compressed size is the real length of the data, whereas the uncompressed size is
            // whatever the entry claims.
            appendLe32(to, static_cast<quint32>(entry.data.size()));
            appendLe32(to, entry.size);
            appendLe16(to, static_cast<quint16>(name.size()));
            appendLe16(to, 0); // extra
            if (central) {
                appendLe16(to, 0); // comment
                appendLe16(to, 0); // disk
                appendLe16(to, 0); // internal attributes
                appendLe32(to, 0); // external attributes
                appendLe32(to, offset);
            }
            to += name;
        };
        header(out, false);
        out += entry.data;
        header(directory, true);
    }
    const quint32 directoryOffset = static_cast<quint32>(out.size());
    out += directory;
    // The end record starts with its signature and two disk numbers, and closes with a comment
    // length of 0.
    appendLe32(out, 0x06054b50);
    appendLe16(out, 0);
    appendLe16(out, 0);
    // The count is written twice, for this disk and for the whole archive, which are the same
    // here. Each field has 16 bits, so at most 65535 entries fit.
    appendLe16(out, static_cast<quint16>(entries.size()));
    appendLe16(out, static_cast<quint16>(entries.size()));
    appendLe32(out, static_cast<quint32>(directory.size()));
    appendLe32(out, directoryOffset);
    appendLe16(out, 0);
    return out;
}

QByteArray xlsxPackage(const std::vector<SheetXml>& sheets, const QString& sharedStrings,
    const QString& styles, bool deflated)
{
    const auto entry = [deflated](const QString& name, const QString& xml, QByteArray bytes = {}) {
        // Raw bytes win over the XML text, which lets a sheet be in another encoding or not be XML
        // at all. Empty bytes fall back to the text.
        if (bytes.isEmpty())
            bytes = xml.toUtf8();
        return deflated ? deflatedEntry(name, bytes) : storedEntry(name, bytes);
    };
    QString workbook = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets>");
    QString relationships = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    // These two parts, like the workbook and its relationships, are stored uncompressed even when
    // deflated is set.
    std::vector<ZipEntry> entries { storedEntry(
                                        QStringLiteral("[Content_Types].xml"), kContentTypes),
        storedEntry(QStringLiteral("_rels/.rels"), kRootRelationships) };
    for (size_t i = 0; i < sheets.size(); ++i) {
        // Ids and part names count from 1: the first sheet is rId1 in worksheets/sheet1.xml. The
        // id has to be the same in the workbook and in the relationships, as it is the only link
        // between sheet and part.
        const QString id = QStringLiteral("rId%1").arg(i + 1);
        const QString part = QStringLiteral("worksheets/sheet%1.xml").arg(i + 1);
        workbook += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"%3\"/>")
                        .arg(escaped(sheets[i].name))
                        .arg(i + 1)
                        .arg(id);
        relationships += relationship(id, QStringLiteral("worksheet"), part);
        entries.push_back(entry(QStringLiteral("xl/") + part, sheets[i].xml, sheets[i].bytes));
    }
    if (!sharedStrings.isEmpty()) {
        // The letter suffixes of rIdS and rIdT cannot collide with the numbered sheet ids.
        relationships += relationship(QStringLiteral("rIdS"), QStringLiteral("sharedStrings"),
            QStringLiteral("sharedStrings.xml"));
        entries.push_back(entry(QStringLiteral("xl/sharedStrings.xml"), sharedStrings));
    }
    if (!styles.isEmpty()) {
        relationships += relationship(
            QStringLiteral("rIdT"), QStringLiteral("styles"), QStringLiteral("styles.xml"));
        entries.push_back(entry(QStringLiteral("xl/styles.xml"), styles));
    }
    workbook += QStringLiteral("</sheets></workbook>");
    relationships += QStringLiteral("</Relationships>");
    entries.push_back(storedEntry(QStringLiteral("xl/workbook.xml"), workbook.toUtf8()));
    entries.push_back(
        storedEntry(QStringLiteral("xl/_rels/workbook.xml.rels"), relationships.toUtf8()));
    return zipArchive(entries);
}

QString worksheetXml(const QString& rows, const QString& tail)
{
    // Both texts go in as raw XML, so callers escape cell texts themselves. One arg call with two
    // values leaves any percent sign within them untouched.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                          "2006/main\"><sheetData>%1</sheetData>%2</worksheet>")
        .arg(rows, tail);
}
