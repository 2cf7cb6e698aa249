#ifndef KVX_TESTS_SUPPORT_COMPOUNDFILEBUILDER_H
#define KVX_TESTS_SUPPORT_COMPOUNDFILEBUILDER_H

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

/// Builds compound files (the container of XLS workbooks) for tests. Streams lie in the root
/// storage; those below 4096 bytes go into the mini stream. The sectors are laid out in this
/// order: stream data, mini stream, mini allocation table, directory, allocation table, DIFAT
/// sectors (when the allocation table needs more than the header's 109 entries). layout()
/// tells where each part went, so that tests can break one of them on purpose.
class CompoundFileBuilder {
public:
    struct Layout {
        int sectorSize = 0;
        /// First sector of each stream: a file sector, or a mini sector for small streams.
        std::map<QString, std::uint32_t> streamStart;
        std::uint32_t miniStreamStart = 0;
        std::uint32_t miniFatStart = 0;
        std::uint32_t directoryStart = 0;
        std::vector<std::uint32_t> fatSectors;
        std::vector<std::uint32_t> difatSectors;

        /// File offset of a sector.
        qsizetype sectorOffset(std::uint32_t sector) const;
        /// File offset of the allocation-table entry of a sector.
        qsizetype fatEntryOffset(std::uint32_t sector) const;
        /// File offset of a directory entry (0 is the root; streams follow in the order added).
        qsizetype directoryEntryOffset(int entry) const;
    };

    /// Version 3 files use 512-byte sectors, version 4 files 4096-byte sectors.
    explicit CompoundFileBuilder(int majorVersion = 3)
        : m_majorVersion(majorVersion)
    {
    }

    CompoundFileBuilder& addStream(const QString& name, const QByteArray& data);
    QByteArray build();
    const Layout& layout() const { return m_layout; }

private:
    struct Stream {
        QString name;
        QByteArray data;
    };

    int m_majorVersion;
    QList<Stream> m_streams;
    Layout m_layout;
};

#endif
