/*
 * Builds compound files in memory, reads them back with CompoundFile and compares the streams,
 * then damages such images in chosen places and checks the error text. The builder writes the
 * image first, and its layout() then tells where sectors, table entries and directory entries
 * ended up, so a test can overwrite one exact field. Reading takes two steps, open() and then
 * readStream(), and damage may surface at either; the message is fetched through errorString().
 */
#include "import/YExcelCompoundFile.h"

#include "support/ByteWriter.h"
#include "support/CompoundFileBuilder.h"

#include <gtest/gtest.h>

#include <functional>

using YExcel::CompoundFile;

namespace {

// Fills byte i with i * 31 + seed modulo 256, so seed 1 gives 1, 32, 63 and so on. The same size
// and seed give the same bytes again, which lets a test rebuild the expected stream instead of
// keeping it.
QByteArray pattern(qsizetype size, int seed)
{
    QByteArray data(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char((i * 31 + seed) & 0xFF);
    return data;
}

// Overwrites four existing bytes, lowest first, as compound files store numbers: 0x00FFFFFF
// becomes FF FF FF 00. The array is not enlarged, so offset + 3 must lie inside it.
void setU32(QByteArray& bytes, qsizetype offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

TEST(CompoundFile, ReadsStreamsFromFileSectorsAndTheMiniStream)
{
    struct Case {
        int version;
        qsizetype workbookSize;
        qsizetype otherSize;
    };
    // Below 4096 bytes a stream lives in the mini stream; 7.3 MB need DIFAT sectors in a
    // version 3 file (more than 109 allocation-table sectors).
    for (const Case& c : { Case { 3, 100, 5000 }, Case { 3, 5000, 64 }, Case { 4, 4096, 4095 },
             Case { 4, 70000, 0 }, Case { 3, 7'300'000, 10 } }) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", " << c.workbookSize);
        CompoundFileBuilder builder(c.version);
        builder.addStream(QStringLiteral("\x05SummaryInformation"), pattern(c.otherSize, 7));
        builder.addStream(QStringLiteral("Workbook"), pattern(c.workbookSize, 1));
        const QByteArray file = builder.build();
        // 7,300,000 bytes fill 14,258 sectors of 512 bytes, and at 128 entries per allocation
        // sector that takes at least 112 of them, past the 109 the header can list. The assertion
        // makes sure the large case really has DIFAT sectors to read.
        if (c.workbookSize > 7'000'000) {
            ASSERT_FALSE(builder.layout().difatSectors.empty());
        }

        CompoundFile compound;
        ASSERT_TRUE(compound.open(file)) << compound.errorString().toStdString();
        // Names match without regard to case, while "Book" must not match as a part of "Workbook".
        EXPECT_TRUE(compound.hasStream(QStringLiteral("WORKBOOK")));
        EXPECT_FALSE(compound.hasStream(QStringLiteral("Book")));
        const auto workbook = compound.readStream(QStringLiteral("Workbook"));
        ASSERT_TRUE(workbook) << compound.errorString().toStdString();
        EXPECT_EQ(*workbook, pattern(c.workbookSize, 1));
        // An absent optional is unequal to any byte array, so the zero-length stream must come
        // back present and empty.
        EXPECT_EQ(
            compound.readStream(QStringLiteral("\x05SummaryInformation")), pattern(c.otherSize, 7));
        EXPECT_FALSE(compound.readStream(QStringLiteral("Book")));
    }
}

TEST(CompoundFile, BrokenContainersGiveAnErrorNamingThePlace)
{
    using Layout = CompoundFileBuilder::Layout;
    struct Case {
        const char* name;
        qsizetype workbookSize;
        std::function<void(QByteArray&, const Layout&)> corrupt;
        const char* expected;
        // Damage in the stream's own chain or size need not stop open(); such cases set this to
        // false and go on to read the stream.
        bool failsOnOpen = true;
    };
    const std::uint32_t bigStart = 0; // the first stream's first sector
    const Case cases[] = {
        { "not a compound file", 5000,
            [](QByteArray& f, const Layout&) { f = QByteArray("a;b;c\n1;2;3\n").repeated(100); },
            "expected the compound-file signature" },
        { "shorter than a header", 5000, [](QByteArray& f, const Layout&) { f.truncate(300); },
            "expected at least 512 bytes, found a file of 300 bytes" },
        { "wrong byte order", 5000, [](QByteArray& f, const Layout&) { f[28] = 0; },
            "expected byte order 0xFFFE" },
        { "unknown version", 5000, [](QByteArray& f, const Layout&) { f[26] = 5; },
            "expected major version 3 or 4, found 5" },
        { "more allocation sectors than the file holds", 5000,
            [](QByteArray& f, const Layout&) { setU32(f, 44, 0x10000000); }, "expected at most" },
        { "allocation sector beyond the file", 5000,
            [](QByteArray& f, const Layout&) { setU32(f, 76, 0x00FFFFFF); },
            "allocation table: expected a sector within the file" },
        { "directory chain loops", 5000,
            [](QByteArray& f, const Layout& l) {
                // The allocation entry of a sector holds the number of the next one, so an entry
                // holding its own number makes the chain endless.
                setU32(f, l.fatEntryOffset(l.directoryStart), l.directoryStart);
            },
            "directory: expected the sector chain to end, found it looping back" },
        { "sibling tree loops", 5000,
            [](QByteArray& f, const Layout& l) { setU32(f, l.directoryEntryOffset(1) + 72, 1); },
            "found entry 1 reached twice" },
        { "sibling beyond the directory", 5000,
            [](QByteArray& f, const Layout& l) { setU32(f, l.directoryEntryOffset(1) + 72, 900); },
            "expected an entry below" },
        { "stream chain loops", 5000,
            [bigStart](QByteArray& f, const Layout& l) {
                setU32(f, l.fatEntryOffset(bigStart), bigStart);
            },
            "stream \"Workbook\": expected the sector chain to end", false },
        { "stream chain leaves the file", 5000,
            [bigStart](QByteArray& f, const Layout& l) {
                setU32(f, l.fatEntryOffset(bigStart), 0x7FFFFFF0);
            },
            "stream \"Workbook\": expected a sector below", false },
        { "stream larger than its chain", 5000,
            [](QByteArray& f, const Layout& l) {
                // Offset 120 of a directory entry is the stream size. The 5000 bytes written take
                // ten sectors of 512, hence the 5120 in the message.
                setU32(f, l.directoryEntryOffset(1) + 120, 1'000'000);
            },
            "expected 1000000 bytes, found a sector chain of 5120 bytes", false },
        { "mini stream chain loops", 100,
            [](QByteArray& f, const Layout& l) { setU32(f, l.sectorOffset(l.miniFatStart), 0); },
            "stream \"Workbook\": expected the sector chain to end", false },
        { "file cut inside the stream", 5000,
            [](QByteArray& f, const Layout& l) { f.truncate(l.sectorOffset(3) + 100); },
            "allocation table: expected a sector within the file" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompoundFileBuilder builder;
        builder.addStream(QStringLiteral("Workbook"), pattern(c.workbookSize, 3));
        QByteArray file = builder.build();
        c.corrupt(file, builder.layout());

        CompoundFile compound;
        const bool opened = compound.open(file);
        // A stream case also passes when open() itself refuses the file, since the message is
        // checked below in both outcomes.
        if (c.failsOnOpen) {
            EXPECT_FALSE(opened);
        } else if (opened) {
            EXPECT_FALSE(compound.readStream(QStringLiteral("Workbook")));
        }
        EXPECT_FALSE(compound.errorString().isEmpty());
        EXPECT_TRUE(compound.errorString().contains(QLatin1String(c.expected)))
            << compound.errorString().toStdString();
    }
}

TEST(CompoundFile, AllocationTableListedInALoopingDifatFails)
{
    CompoundFileBuilder builder;
    builder.addStream(QStringLiteral("Workbook"), pattern(7'300'000, 2));
    QByteArray file = builder.build();
    const auto& layout = builder.layout();
    ASSERT_EQ(layout.difatSectors.size(), 1u);
    // Claim more allocation sectors than listed and let the DIFAT chain point at itself.
    setU32(file, 44, std::uint32_t(layout.fatSectors.size() + 200));
    // The last four bytes of a 512-byte DIFAT sector, at 508, name the next one; the 127 entries
    // before them list allocation sectors. The claimed count is at least 112 + 200 = 312, more
    // than the 109 + 127 = 236 that the header and this sector can list, so the reader has to
    // follow the link back to the same sector.
    setU32(file, layout.sectorOffset(layout.difatSectors[0]) + 508, layout.difatSectors[0]);

    CompoundFile compound;
    EXPECT_FALSE(compound.open(file));
    EXPECT_TRUE(compound.errorString().startsWith(QLatin1String("DIFAT: expected the sector "
                                                                "chain to end")))
        << compound.errorString().toStdString();
}
