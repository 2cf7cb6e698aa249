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

    /// Whether the open archive has an entry named `name`.
    bool contains(const QString& name);

    /// Reads the entry `name` into `data`. Fails, with `error` saying why, when the entry
    /// is missing or damaged, or would expand to more than `maxBytes` (so a small archive
    /// cannot make the reader allocate without bound).
    bool read(const QString& name, qint64 maxBytes, QByteArray& data, QString& error);

private:
    std::unique_ptr<ZipSource> m_source;
    void* m_zip = nullptr;
};

#endif
