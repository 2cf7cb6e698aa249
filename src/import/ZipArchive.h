#ifndef KVX_IMPORT_ZIPARCHIVE_H
#define KVX_IMPORT_ZIPARCHIVE_H

#include <QByteArray>
#include <QString>

#include <memory>

struct ZipSource;

/// Read access to the entries of a zip archive held in memory. Entry names are compared
/// without regard to case, as package part names are.
class ZipArchive {
public:
    ZipArchive();
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    /// Opens the archive held in `bytes`; false when they are not a zip archive.
    bool open(const QByteArray& bytes);

    /// Whether the open archive has an entry named `name`; closes the open entry.
    bool contains(const QString& name);

    /// Opens the entry `name` for reading in pieces, closing an entry open before. Fails,
    /// with `error` saying why, when the entry is missing or damaged, or would expand to more
    /// than `maxBytes` (so a small archive cannot make the reader produce without bound).
    bool openEntry(const QString& name, qint64 maxBytes, QString& error);

    /// Reads up to `size` further bytes of the open entry into `buffer`: the count, 0 at its
    /// end, -1 when it is damaged or none is open (entryError() says why).
    qint64 readEntry(char* buffer, qint64 size);

    /// Reads the rest of the open entry and closes it; false, with entryError() saying why,
    /// when it is damaged or fails its checksum.
    bool finishEntry();

    /// Why the open entry failed; empty while it reads soundly.
    QString entryError() const { return m_entryError; }

private:
    std::unique_ptr<ZipSource> m_source;
    void* m_zip = nullptr;
    QString m_entryName; ///< empty when no entry is open
    QString m_entryError;
};

#endif
