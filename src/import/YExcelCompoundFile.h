#ifndef KVX_IMPORT_YEXCELCOMPOUNDFILE_H
#define KVX_IMPORT_YEXCELCOMPOUNDFILE_H

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace YExcel {

/// Reads the streams of a compound file (the container of XLS workbooks) held whole in
/// memory: its header, sector allocation table with the DIFAT that lists it, directory,
/// mini allocation table and mini stream. Every sector number, chain and size taken from
/// the file is checked before use; a broken container gives an error naming the place,
/// what was expected and what was found.
class CompoundFile {
public:
    /// Reads the header, the allocation tables and the directory of `bytes`. Returns false,
    /// with errorString(), when they do not describe a sound compound file.
    bool open(const QByteArray& bytes);

    /// True when the root storage holds a stream of that name (compared without regard to
    /// case, as compound files compare names).
    bool hasStream(const QString& name) const;

    /// The whole content of the named stream of the root storage; none, with errorString(),
    /// when there is no such stream or its sectors cannot be read.
    std::optional<QByteArray> readStream(const QString& name);

    const QString& errorString() const { return m_error; }

private:
    struct DirectoryEntry {
        QString name;
        std::uint8_t type = 0;
        std::uint32_t left = 0;
        std::uint32_t right = 0;
        std::uint32_t child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    bool readHeader();
    bool readAllocationTable();
    bool readDirectory();
    bool readMiniStream();
    bool listRootStreams();
    /// Sectors of one size, numbered from 0, and the table that chains them: the file's
    /// sectors, or the mini sectors inside the mini stream.
    struct SectorSpace {
        const QByteArray& bytes;
        const std::vector<std::uint32_t>& table;
        int shift;
        qsizetype firstOffset;
    };

    SectorSpace fileSectors() const;
    SectorSpace miniSectors() const;
    std::optional<std::vector<std::uint32_t>> chain(
        const SectorSpace& space, std::uint32_t start, const QString& what);
    /// Reads `size` bytes along the chain from `start`, or the whole chain when no size is given.
    std::optional<QByteArray> readChain(const SectorSpace& space, std::uint32_t start,
        std::optional<std::uint64_t> size, const QString& what);
    std::optional<std::vector<std::uint32_t>> readTable(std::uint32_t start, const QString& what);
    const DirectoryEntry* findStream(const QString& name) const;
    bool fail(const QString& text);

    QByteArray m_bytes;
    QString m_error;
    int m_majorVersion = 0;
    int m_sectorShift = 0;
    int m_miniSectorShift = 0;
    std::uint32_t m_sectorCount = 0;
    std::uint32_t m_fatSectorCount = 0;
    std::uint32_t m_firstDirectorySector = 0;
    std::uint32_t m_miniStreamCutoff = 0;
    std::uint32_t m_firstMiniFatSector = 0;
    std::uint32_t m_firstDifatSector = 0;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<DirectoryEntry> m_entries;
    std::vector<std::uint32_t> m_rootStreams;
    QByteArray m_miniStream;
};

} // namespace YExcel

#endif
