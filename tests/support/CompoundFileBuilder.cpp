/*
 * Assembles a compound file in memory: stream data is cut into sectors or mini sectors, chained
 * through allocation tables and put behind a header. build() lets the sector bytes and the table
 * grow in step, so that a sector's number is its index in the table, and notes each position in
 * m_layout. The layout functions turn these numbers into file offsets, so they need a finished
 * build().
 */
#include "support/CompoundFileBuilder.h"

#include "support/ByteWriter.h"

namespace {

constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr int kMiniSectorSize = 64;
constexpr int kMiniStreamCutoff = 4096;
constexpr int kHeaderDifatEntries = 109;

qsizetype roundUp(qsizetype value, qsizetype unit)
{
    return (value + unit - 1) / unit * unit;
}

/// Appends `data` padded to whole units to `target` and chains its units in `table`;
/// returns the first unit, or end-of-chain for no data.
std::uint32_t appendChain(
    QByteArray& target, std::vector<std::uint32_t>& table, const QByteArray& data, int unit)
{
    if (data.isEmpty())
        return kEndOfChain;
    // The table's length is the number of the next unit, which holds only while table and target
    // grow together. With 1025 bytes, units of 512 and 4 entries present, the table gains 5, 6 and
    // end-of-chain, and 511 zero bytes follow the data.
    const std::uint32_t start = std::uint32_t(table.size());
    const qsizetype units = roundUp(data.size(), unit) / unit;
    for (qsizetype i = 0; i < units; ++i)
        table.push_back(i + 1 < units ? start + std::uint32_t(i) + 1 : kEndOfChain);
    target.append(data);
    target.append(QByteArray(roundUp(data.size(), unit) - data.size(), '\0'));
    return start;
}

QByteArray directoryEntry(const QString& name, std::uint8_t type, std::uint32_t right,
    std::uint32_t child, std::uint32_t start, std::uint64_t size)
{
    ByteWriter entry;
    QByteArray nameField(64, '\0');
    for (qsizetype i = 0; i < name.size() && i < 31; ++i) {
        nameField[2 * i] = char(name[i].unicode() & 0xFF);
        nameField[2 * i + 1] = char(name[i].unicode() >> 8);
    }
    // The length is in bytes and counts the closing zero: "Root Entry" gives 22. An unused entry
    // has length 0.
    entry.bytes(nameField).u16(name.isEmpty() ? 0 : std::uint16_t((name.size() + 1) * 2));
    // The left sibling is never set, so the streams hang in one chain to the right.
    entry.u8(type).u8(1).u32(kNoEntry).u32(right).u32(child);
    entry.bytes(QByteArray(16 + 4 + 16, '\0')); // class id, state bits, times
    entry.u32(start).u64(size);
    return entry.data();
}

} // namespace

qsizetype CompoundFileBuilder::Layout::sectorOffset(std::uint32_t sector) const
{
    // The header fills the place of one sector, so sector 0 starts at 512 in a version 3 file.
    return (qsizetype(sector) + 1) * sectorSize;
}

qsizetype CompoundFileBuilder::Layout::fatEntryOffset(std::uint32_t sector) const
{
    // An entry takes 4 bytes, so a 512-byte sector holds 128 of them: the entry of sector 130 lies
    // 8 bytes into the second table sector.
    const qsizetype perSector = sectorSize / 4;
    return sectorOffset(fatSectors[sector / perSector]) + 4 * (sector % perSector);
}

qsizetype CompoundFileBuilder::Layout::directoryEntryOffset(int entry) const
{
    // The directory's sectors follow each other.
    return sectorOffset(directoryStart) + 128 * qsizetype(entry);
}

CompoundFileBuilder& CompoundFileBuilder::addStream(const QString& name, const QByteArray& data)
{
    m_streams.append(Stream { name, data });
    return *this;
}

QByteArray CompoundFileBuilder::build()
{
    const int sectorSize = m_majorVersion == 3 ? 512 : 4096;
    const int perSector = sectorSize / 4;
    m_layout = Layout();
    m_layout.sectorSize = sectorSize;

    QByteArray sectors;
    std::vector<std::uint32_t> fat;
    QByteArray miniStream;
    std::vector<std::uint32_t> miniFat;
    for (const Stream& stream : m_streams) {
        // A stream of 4095 bytes goes to the mini stream, one of 4096 to sectors of its own. The
        // start is looked up by name again for the directory, so stream names must differ.
        m_layout.streamStart[stream.name] = stream.data.size() < kMiniStreamCutoff
            ? appendChain(miniStream, miniFat, stream.data, kMiniSectorSize)
            : appendChain(sectors, fat, stream.data, sectorSize);
    }
    // The mini stream is complete only after the loop, and its start must be known before the root
    // entry is written.
    m_layout.miniStreamStart = appendChain(sectors, fat, miniStream, sectorSize);

    ByteWriter miniFatBytes;
    for (std::uint32_t entry : miniFat)
        miniFatBytes.u32(entry);
    m_layout.miniFatStart = appendChain(sectors, fat, miniFatBytes.data(), sectorSize);

    ByteWriter directory;
    // The root entry carries the start and size of the mini stream; its child, entry 1, is the
    // first stream.
    directory.bytes(directoryEntry(QStringLiteral("Root Entry"), 5, kNoEntry,
        m_streams.isEmpty() ? kNoEntry : 1, m_layout.miniStreamStart, miniStream.size()));
    for (int i = 0; i < m_streams.size(); ++i) {
        // Stream i is described by entry i + 1, so its right sibling is entry i + 2.
        const std::uint32_t right = i + 1 < m_streams.size() ? std::uint32_t(i) + 2 : kNoEntry;
        directory.bytes(directoryEntry(m_streams[i].name, 2, right, kNoEntry,
            m_layout.streamStart[m_streams[i].name], m_streams[i].data.size()));
    }
    // Two streams and the root take 384 bytes, so a 512-byte sector gets one unused entry.
    while (directory.size() % sectorSize != 0)
        directory.bytes(directoryEntry(QString(), 0, kNoEntry, kNoEntry, 0, 0));
    m_layout.directoryStart = appendChain(sectors, fat, directory.data(), sectorSize);

    // The allocation table covers its own sectors and the DIFAT sectors as well.
    const std::uint32_t dataSectors = std::uint32_t(fat.size());
    std::uint32_t fatCount = 0;
    std::uint32_t difatCount = 0;
    // The table's own sectors need entries too, so the counts are worked out again until they stop
    // changing. With 128 entries per sector, 128 data sectors ask for 1 table sector at first,
    // then for 2, which also covers these two.
    while (true) {
        const std::uint32_t neededFat
            = (dataSectors + fatCount + difatCount + perSector - 1) / perSector;
        // The last slot of a DIFAT sector links to the next one, which leaves 127 of 128 for table
        // sectors: 110 to 236 table sectors need one DIFAT sector, 237 need two.
        const std::uint32_t neededDifat = neededFat > kHeaderDifatEntries
            ? (neededFat - kHeaderDifatEntries + perSector - 2) / (perSector - 1)
            : 0;
        if (neededFat == fatCount && neededDifat == difatCount)
            break;
        fatCount = neededFat;
        difatCount = neededDifat;
    }
    for (std::uint32_t i = 0; i < fatCount; ++i) {
        m_layout.fatSectors.push_back(std::uint32_t(fat.size()));
        fat.push_back(kFatSector);
    }
    for (std::uint32_t i = 0; i < difatCount; ++i) {
        m_layout.difatSectors.push_back(std::uint32_t(fat.size()));
        fat.push_back(kDifatSector);
    }
    // The loop above made the table large enough, so this only adds free entries up to a whole
    // sector.
    fat.resize(std::size_t(fatCount) * perSector, kFree);
    ByteWriter fatBytes;
    for (std::uint32_t entry : fat)
        fatBytes.u32(entry);
    sectors.append(fatBytes.data());

    ByteWriter difatBytes;
    for (std::uint32_t d = 0; d < difatCount; ++d) {
        for (int i = 0; i < perSector - 1; ++i) {
            const std::size_t index = kHeaderDifatEntries + std::size_t(d) * (perSector - 1) + i;
            difatBytes.u32(index < m_layout.fatSectors.size() ? m_layout.fatSectors[index] : kFree);
        }
        difatBytes.u32(d + 1 < difatCount ? m_layout.difatSectors[d + 1] : kEndOfChain);
    }
    sectors.append(difatBytes.data());

    ByteWriter header;
    header.bytes(QByteArray::fromHex("D0CF11E0A1B11AE1")).bytes(QByteArray(16, '\0'));
    header.u16(0x003E).u16(std::uint16_t(m_majorVersion)).u16(0xFFFE);
    // Sizes are stored as powers of two: 9 for 512, 12 for 4096 and 6 for the 64-byte mini sector.
    header.u16(m_majorVersion == 3 ? 9 : 12).u16(6).bytes(QByteArray(6, '\0'));
    header.u32(m_majorVersion == 3 ? 0 : std::uint32_t(directory.size() / sectorSize));
    header.u32(fatCount).u32(m_layout.directoryStart).u32(0).u32(kMiniStreamCutoff);
    header.u32(m_layout.miniFatStart)
        .u32(std::uint32_t(roundUp(miniFatBytes.size(), sectorSize) / sectorSize));
    header.u32(difatCount ? m_layout.difatSectors.front() : kEndOfChain).u32(difatCount);
    for (int i = 0; i < kHeaderDifatEntries; ++i)
        header.u32(std::size_t(i) < m_layout.fatSectors.size() ? m_layout.fatSectors[i] : kFree);
    // The fields above take exactly 512 bytes, so only version 4 headers are padded.
    header.bytes(QByteArray(sectorSize - header.size(), '\0'));
    return header.data() + sectors;
}
