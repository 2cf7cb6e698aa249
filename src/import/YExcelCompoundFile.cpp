/*
 * Extracts named streams from a compound file held in memory. Opening runs in a fixed order
 * because each step uses what earlier ones stored: the header gives sector sizes and chain starts,
 * the allocation table lets chains be followed, the directory supplies the root entry, and that
 * entry locates the mini stream and the tree of streams. Reading a stream then looks its name up
 * among the listed entries and follows its chain through either the file's sectors or the mini
 * sectors. A SectorSpace describes both kinds, so one chain reader serves them.
 */
#include "import/YExcelCompoundFile.h"

#include "import/YExcelByteReader.h"

#include <algorithm>

namespace YExcel {

namespace {

// Chain walks stop at kEndOfChain and the directory walk skips kNoEntry; any other out-of-range
// number is reported as an error.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr int kHeaderSize = 512;
constexpr int kHeaderDifatEntries = 109;
constexpr int kDirectoryEntrySize = 128;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;
constexpr std::uint8_t kSignature[8] = { 0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1 };

QString hex(std::uint32_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(8, u'0');
}

} // namespace

// Returns false so that bool steps can end with `return fail(...)`; functions that return an
// optional call it and then return nullopt. Only open() clears the text, so it is meaningful only
// after a failure.
bool CompoundFile::fail(const QString& text)
{
    m_error = text;
    return false;
}

bool CompoundFile::open(const QByteArray& bytes)
{
    *this = CompoundFile();
    // The reset above drops the tables, streams and error of an earlier file. The `&&` chain stops
    // at the first failing step, so no step runs on half-read state and the error names the first
    // problem.
    m_bytes = bytes;
    return readHeader() && readAllocationTable() && readDirectory() && readMiniStream()
        && listRootStreams();
}

bool CompoundFile::readHeader()
{
    // This must come first: the signature test below reads eight bytes without checking the size.
    if (m_bytes.size() < kHeaderSize)
        return fail(QStringLiteral("header: expected at least %1 bytes, found a file of %2 bytes")
                        .arg(kHeaderSize)
                        .arg(m_bytes.size()));
    // The bytes are compared as unsigned because char may be signed, where 0xD0 would be negative
    // and never match.
    if (!std::equal(std::begin(kSignature), std::end(kSignature), m_bytes.begin(),
            [](std::uint8_t expected, char found) { return expected == std::uint8_t(found); }))
        return fail(QStringLiteral("header: expected the compound-file signature D0CF11E0A1B11AE1, "
                                   "found %1")
                        .arg(QString::fromLatin1(m_bytes.first(8).toHex().toUpper())));

    // Fields are read in file order from byte 26, so every read or skip places the ones after it:
    // the four 16-bit fields end at 34, the skip of 10 leads to the allocation-table count at 44,
    // and the last read, at 68, is the first DIFAT sector.
    ByteReader header(m_bytes, 26);
    m_majorVersion = header.u16();
    const std::uint16_t byteOrder = header.u16();
    m_sectorShift = header.u16();
    m_miniSectorShift = header.u16();
    if (byteOrder != 0xFFFE)
        return fail(QStringLiteral("header: expected byte order 0xFFFE, found %1")
                        .arg(QString::number(byteOrder, 16).toUpper()));
    if (m_majorVersion != 3 && m_majorVersion != 4)
        return fail(
            QStringLiteral("header: expected major version 3 or 4, found %1").arg(m_majorVersion));
    // Shift 9 means 512-byte sectors and shift 12 means 4096-byte ones. Holding the shift to these
    // two values bounds every later shift and offset computed from it.
    const int expectedShift = m_majorVersion == 3 ? 9 : 12;
    if (m_sectorShift != expectedShift)
        return fail(QStringLiteral("header: expected sector shift %1 for version %2, found %3")
                        .arg(expectedShift)
                        .arg(m_majorVersion)
                        .arg(m_sectorShift));
    if (m_miniSectorShift != 6)
        return fail(QStringLiteral("header: expected mini sector shift 6, found %1")
                        .arg(m_miniSectorShift));

    header.skip(10); // reserved bytes and the directory sector count
    m_fatSectorCount = header.u32();
    m_firstDirectorySector = header.u32();
    header.skip(4); // transaction signature
    m_miniStreamCutoff = header.u32();
    m_firstMiniFatSector = header.u32();
    header.skip(4); // mini allocation table sector count: its chain tells
    m_firstDifatSector = header.u32(); // its chain tells how many DIFAT sectors there are

    // The division counts a partly filled last sector too: with 512-byte sectors, 1537 bytes give
    // 1536 / 512 = 3 sectors after the header, the third holding one byte.
    const qsizetype sectorSize = qsizetype(1) << m_sectorShift;
    m_sectorCount = m_bytes.size() > sectorSize
        ? std::uint32_t((m_bytes.size() - 1) / sectorSize) // the header takes the first sector
        : 0;
    // Besides catching a bad header, this keeps the reservations in readAllocationTable() in
    // proportion to the file's size.
    if (m_fatSectorCount > m_sectorCount)
        return fail(QStringLiteral("header: expected at most %1 allocation-table sectors, found %2")
                        .arg(m_sectorCount)
                        .arg(m_fatSectorCount));
    return true;
}

// The result refers to m_bytes and m_fat instead of copying them, so it must not outlive this
// object.
CompoundFile::SectorSpace CompoundFile::fileSectors() const
{
    // Sector 0 follows the header, which fills the first sector-sized block of the file.
    return SectorSpace { m_bytes, m_fat, m_sectorShift, qsizetype(1) << m_sectorShift };
}

// Mini sector 0 starts at offset 0, as the mini stream has no header. Both members are empty until
// readMiniStream() fills them.
CompoundFile::SectorSpace CompoundFile::miniSectors() const
{
    return SectorSpace { m_miniStream, m_miniFat, m_miniSectorShift, 0 };
}

// Follows the table from `start` and returns the sector ids in reading order. A start of
// kEndOfChain gives an empty list, which is how an empty stream passes.
std::optional<std::vector<std::uint32_t>> CompoundFile::chain(
    const SectorSpace& space, std::uint32_t start, const QString& what)
{
    const qsizetype sectorSize = qsizetype(1) << space.shift;
    const qsizetype sectorsInBytes
        = (space.bytes.size() - space.firstOffset + sectorSize - 1) / sectorSize;
    // An id needs both a table entry and data behind it, so the smaller count is the limit. The
    // check against it comes before `visited[id]` and before the loop step reads
    // `space.table[id]`.
    const std::uint32_t limit = std::uint32_t(
        std::min<qsizetype>(qsizetype(space.table.size()), std::max<qsizetype>(sectorsInBytes, 0)));
    std::vector<std::uint32_t> sectors;
    std::vector<bool> visited(limit);
    for (std::uint32_t id = start; id != kEndOfChain; id = space.table[id]) {
        if (id >= limit) {
            fail(QStringLiteral("%1: expected a sector below %2 in its chain, found %3")
                     .arg(what)
                     .arg(limit)
                     .arg(hex(id)));
            return std::nullopt;
        }
        // Each sector may appear once, so a walk takes at most `limit` steps even when the table
        // loops.
        if (visited[id]) {
            fail(QStringLiteral("%1: expected the sector chain to end, found it looping back to "
                                "sector %2")
                     .arg(what)
                     .arg(id));
            return std::nullopt;
        }
        visited[id] = true;
        sectors.push_back(id);
    }
    return sectors;
}

std::optional<QByteArray> CompoundFile::readChain(const SectorSpace& space, std::uint32_t start,
    std::optional<std::uint64_t> size, const QString& what)
{
    const auto sectors = chain(space, start, what);
    if (!sectors)
        return std::nullopt;
    // The size comes from the file as 64 bits. Comparing it with the capacity before narrowing
    // keeps a huge value from turning negative or driving the reservation below.
    const std::uint64_t capacity = std::uint64_t(sectors->size()) << space.shift;
    const std::uint64_t wantedSize = size.value_or(capacity);
    if (wantedSize > capacity) {
        fail(QStringLiteral("%1: expected %2 bytes, found a sector chain of %3 bytes")
                 .arg(what)
                 .arg(wantedSize)
                 .arg(capacity));
        return std::nullopt;
    }
    const qsizetype sectorSize = qsizetype(1) << space.shift;
    QByteArray data;
    data.reserve(qsizetype(wantedSize));
    // The last sector may be taken in part: 700 bytes in 512-byte sectors are read as 512 and then
    // 188. Sectors chained beyond the wanted size are ignored.
    for (std::uint32_t id : *sectors) {
        const qsizetype wanted
            = std::min<qsizetype>(sectorSize, qsizetype(wantedSize) - data.size());
        if (wanted <= 0)
            break;
        const qsizetype offset = space.firstOffset + (qsizetype(id) << space.shift);
        // Only the wanted bytes must be present, so a stream may end inside a partly filled last
        // sector of the file. Without a given size, every sector must be whole.
        if (offset + wanted > space.bytes.size()) {
            fail(QStringLiteral("%1: expected sector %2 whole, found the data ending %3 bytes "
                                "short (truncated file)")
                     .arg(what)
                     .arg(id)
                     .arg(offset + wanted - space.bytes.size()));
            return std::nullopt;
        }
        data.append(space.bytes.constData() + offset, wanted);
    }
    return data;
}

// Works only once m_fat is filled, since it follows a chain through the file's sectors. The
// allocation table itself therefore cannot be read this way.
std::optional<std::vector<std::uint32_t>> CompoundFile::readTable(
    std::uint32_t start, const QString& what)
{
    const auto data = readChain(fileSectors(), start, std::nullopt, what);
    if (!data)
        return std::nullopt;
    std::vector<std::uint32_t> table(data->size() / 4);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = ByteReader::u32At(*data, qsizetype(i) * 4);
    return table;
}

// Works in two passes: first it gathers the ids of the sectors that hold the allocation table,
// from the header and then from the DIFAT chain, and then it reads those sectors into m_fat.
bool CompoundFile::readAllocationTable()
{
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(m_fatSectorCount);
    for (int i = 0; i < kHeaderDifatEntries && fatSectors.size() < m_fatSectorCount; ++i)
        fatSectors.push_back(ByteReader::u32At(m_bytes, 76 + 4 * i));

    const qsizetype sectorSize = qsizetype(1) << m_sectorShift;
    // The last slot of a DIFAT sector links to the next one: 512 bytes make 128 slots, so 127 ids
    // and a link.
    const int entriesPerDifatSector = int(sectorSize / 4) - 1;
    std::vector<bool> visited(m_sectorCount);
    std::uint32_t difat = m_firstDifatSector;
    // The count from the header ends this loop, not an end marker. A marker met too early is no
    // valid sector id and fails the range check.
    while (fatSectors.size() < m_fatSectorCount) {
        if (difat >= m_sectorCount)
            return fail(QStringLiteral("DIFAT: expected %1 allocation-table sectors, found %2 and "
                                       "then sector id %3")
                            .arg(m_fatSectorCount)
                            .arg(fatSectors.size())
                            .arg(hex(difat)));
        if (visited[difat])
            return fail(QStringLiteral("DIFAT: expected the sector chain to end, found it looping "
                                       "back to sector %1")
                            .arg(difat));
        visited[difat] = true;
        // The 1 added accounts for the header's block: with 512-byte sectors, sector 0 starts at
        // byte 512.
        const qsizetype offset = (qsizetype(difat) + 1) << m_sectorShift;
        if (offset + sectorSize > m_bytes.size())
            return fail(QStringLiteral("DIFAT: expected sector %1 within the file, found the file "
                                       "ending before it")
                            .arg(difat));
        const QByteArrayView sector(m_bytes.constData() + offset, sectorSize);
        for (int i = 0; i < entriesPerDifatSector && fatSectors.size() < m_fatSectorCount; ++i)
            fatSectors.push_back(ByteReader::u32At(sector, 4 * i));
        difat = ByteReader::u32At(sector, 4 * entriesPerDifatSector);
    }

    // The sectors are appended in list order, so that an index into m_fat is a sector id. With 128
    // entries per sector, entry 130 is the third one of the second sector listed.
    m_fat.reserve(fatSectors.size() * std::size_t(sectorSize / 4));
    for (std::uint32_t id : fatSectors) {
        const qsizetype offset = (qsizetype(id) + 1) << m_sectorShift;
        if (id >= m_sectorCount || offset + sectorSize > m_bytes.size())
            return fail(QStringLiteral("allocation table: expected a sector within the file's %1 "
                                       "sectors, found sector id %2")
                            .arg(m_sectorCount)
                            .arg(hex(id)));
        for (qsizetype i = 0; i < sectorSize; i += 4)
            m_fat.push_back(ByteReader::u32At(m_bytes, offset + i));
    }
    return true;
}

bool CompoundFile::readDirectory()
{
    const auto data = readChain(
        fileSectors(), m_firstDirectorySector, std::nullopt, QStringLiteral("directory"));
    if (!data)
        return false;
    const qsizetype count = data->size() / kDirectoryEntrySize;
    m_entries.reserve(count);
    // Unused slots are kept as well, because left, right and child name entries by their position
    // in this list.
    for (qsizetype i = 0; i < count; ++i) {
        ByteReader entry(*data, i * kDirectoryEntrySize);
        const QByteArrayView nameBytes = entry.bytes(64);
        // The stored length counts bytes and the terminating NUL.
        const int nameLength = std::min<int>(entry.u16(), 64) / 2 - 1;
        DirectoryEntry parsed;
        // A stored length of 10 gives 4 characters and the capped 64 gives 31. A length of 0 gives
        // -1, so the loop does not run and the name stays empty.
        for (int c = 0; c < nameLength; ++c)
            parsed.name.append(QChar(ByteReader::u16At(nameBytes, 2 * c)));
        parsed.type = entry.u8();
        entry.skip(1); // colour of the directory tree
        parsed.left = entry.u32();
        parsed.right = entry.u32();
        parsed.child = entry.u32();
        entry.skip(36); // class id, state bits, creation and modification times
        parsed.start = entry.u32();
        parsed.size = entry.u64();
        // Left in place, such a value would send a short stream to the file's sectors and make
        // readChain() refuse its size.
        if (m_majorVersion == 3) // version 3 files may leave garbage in the high half
            parsed.size &= 0xFFFFFFFFu;
        m_entries.push_back(parsed);
    }
    // The later steps take `m_entries.front()` as the root without testing again.
    if (m_entries.empty() || m_entries.front().type != kRootEntry)
        return fail(
            QStringLiteral("directory: expected the root storage (type 5) as entry 0, "
                           "found %1")
                .arg(m_entries.empty() ? QStringLiteral("no entry")
                                       : QStringLiteral("type %1").arg(m_entries.front().type)));
    return true;
}

// The mini stream is the root entry's own data and lies in ordinary file sectors, whatever its
// size; only the streams inside it use mini sectors.
bool CompoundFile::readMiniStream()
{
    const DirectoryEntry& root = m_entries.front();
    if (root.size > 0) {
        auto data = readChain(fileSectors(), root.start, root.size, QStringLiteral("mini stream"));
        if (!data)
            return false;
        m_miniStream = std::move(*data);
    }
    // With no mini table, m_miniFat stays empty and chain() rejects any mini sector id.
    if (m_firstMiniFatSector == kEndOfChain)
        return true;
    auto table = readTable(m_firstMiniFatSector, QStringLiteral("mini allocation table"));
    if (!table)
        return false;
    m_miniFat = std::move(*table);
    return true;
}

// Walks the sibling tree below the root with its own stack, so a deep tree in the file cannot
// exhaust the call stack. The `child` of the entries met is not followed, which leaves out streams
// inside nested storages.
bool CompoundFile::listRootStreams()
{
    std::vector<bool> visited(m_entries.size());
    std::vector<std::uint32_t> pending { m_entries.front().child };
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        // This precedes the range check, which would report the absent link as a bad entry.
        if (id == kNoEntry)
            continue;
        if (id >= m_entries.size())
            return fail(QStringLiteral("directory: expected an entry below %1 in the root "
                                       "storage's tree, found %2")
                            .arg(m_entries.size())
                            .arg(hex(id)));
        // Refusing a second visit stops loops and also keeps an entry from being listed twice.
        if (visited[id])
            return fail(QStringLiteral("directory: expected a tree under the root storage, found "
                                       "entry %1 reached twice")
                            .arg(id));
        visited[id] = true;
        if (m_entries[id].type == kStreamEntry)
            m_rootStreams.push_back(id);
        pending.push_back(m_entries[id].left);
        pending.push_back(m_entries[id].right);
    }
    return true;
}

// Searches the list in full instead of descending the tree by name, so the result does not depend
// on how the file sorted it. Of equal names, the first listed wins. The pointer is into m_entries
// and is invalid after the next open().
const CompoundFile::DirectoryEntry* CompoundFile::findStream(const QString& name) const
{
    for (std::uint32_t id : m_rootStreams) {
        if (m_entries[id].name.compare(name, Qt::CaseInsensitive) == 0)
            return &m_entries[id];
    }
    return nullptr;
}

bool CompoundFile::hasStream(const QString& name) const
{
    return findStream(name) != nullptr;
}

std::optional<QByteArray> CompoundFile::readStream(const QString& name)
{
    const DirectoryEntry* entry = findStream(name);
    if (!entry) {
        fail(QStringLiteral("directory: expected a stream \"%1\", found none").arg(name));
        return std::nullopt;
    }
    const QString what = QStringLiteral("stream \"%1\"").arg(entry->name);
    // Streams shorter than the header's cutoff live in mini sectors: with a cutoff of 4096, one of
    // 4095 bytes does and one of 4096 does not.
    const SectorSpace space = entry->size < m_miniStreamCutoff ? miniSectors() : fileSectors();
    return readChain(space, entry->start, entry->size, what);
}

} // namespace YExcel
