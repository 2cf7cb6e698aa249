#ifndef KVX_TESTS_IMPORT_TESTPACKAGES_H
#define KVX_TESTS_IMPORT_TESTPACKAGES_H

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

/// One entry of a zip archive written by `zipArchive`.
struct ZipEntry {
    QString name;
    QByteArray data; ///< stored as it stands, or raw deflate data when `deflated`
    bool deflated = false;
    quint32 crc = 0; ///< of the uncompressed bytes
    quint32 size = 0; ///< the uncompressed size the headers claim
};

/// An entry stored uncompressed.
ZipEntry storedEntry(const QString& name, const QByteArray& data);

/// An entry stored deflated.
ZipEntry deflatedEntry(const QString& name, const QByteArray& data);

/// An entry that inflates to `count` zero bytes while its headers claim `claimedSize`.
ZipEntry zeroBombEntry(const QString& name, qint64 count, quint32 claimedSize);

/// A zip archive of `entries`, in memory.
QByteArray zipArchive(const std::vector<ZipEntry>& entries);

/// A worksheet of `xlsxPackage`: its name and the XML of its part, or the part's bytes as
/// they stand when `bytes` is not empty.
struct SheetXml {
    SheetXml(QString name, QString xml, QByteArray bytes = {})
        : name(std::move(name))
        , xml(std::move(xml))
        , bytes(std::move(bytes))
    {
    }

    QString name;
    QString xml;
    QByteArray bytes;
};

/// A minimal XLSX package of the worksheets in order, with an optional shared-string
/// part and styles part (given as whole XML documents); the parts are stored as they stand,
/// or deflated.
QByteArray xlsxPackage(const std::vector<SheetXml>& sheets, const QString& sharedStrings = {},
    const QString& styles = {}, bool deflated = false);

/// The XML of a worksheet whose sheetData holds `rows` (the XML of the row elements), and
/// `tail` after the sheetData (merged ranges).
QString worksheetXml(const QString& rows, const QString& tail = {});

#endif
