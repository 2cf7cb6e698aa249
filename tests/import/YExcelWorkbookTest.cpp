/*
 * Checks the workbook globals, the substream that comes ahead of the sheets, and the records
 * decoded from it. Workbook::Decode walks a RecordStream from the BOF, collects the code page,
 * sheet entries and shared strings, and returns the length it consumed, or -1 with the message
 * left in the stream. Style and SharedStringTable are also tried alone, on a single record taken
 * through frame().
 */
#include "import/YExcelWorkbook.h"

#include "import/YExcelRecordStream.h"

#include "support/BiffWriter.h"

#include <gtest/gtest.h>

#include <functional>

using YExcel::Record;
using YExcel::RecordStream;
using YExcel::Workbook;

namespace {

// Gives the first record the writer holds, for decoders that take a record and not a stream. The
// body is detached so that it stays valid when the caller passes a temporary writer.
Record frame(const BiffWriter& writer)
{
    RecordStream stream(writer.data());
    Record record;
    // ASSERT_TRUE can't be used in a function that returns a value, so a failed read is reported
    // and the caller goes on with the record as it is.
    EXPECT_TRUE(stream.read(0, record)) << stream.errorString().toStdString();
    record.body.detach(); // the writer goes away
    return record;
}

} // namespace

TEST(Workbook, StyleReadsIdentifierAndLevelOrName)
{
    // The top bit of the first word chooses the form: 0x8010 has it set, so an identifier byte and
    // a level byte follow. 0x0011 below has it clear, so a name follows instead.
    Workbook::Style builtIn;
    builtIn.Decode(
        frame(BiffWriter().record(0x0293, ByteWriter().u16(0x8010).u8(3).u8(0xFF).data())),
        YExcel::CodePage());
    EXPECT_TRUE(builtIn.isBuiltIn());
    EXPECT_EQ(builtIn.builtInIdentifier, 3);
    EXPECT_EQ(builtIn.outlineLevel, 0xFF);
    EXPECT_TRUE(builtIn.name.text.isEmpty());

    Workbook::Style named;
    named.Decode(frame(BiffWriter().record(
                     0x0293, ByteWriter().u16(0x0011).bytes(BiffWriter::string16("Итог")).data())),
        YExcel::CodePage());
    EXPECT_FALSE(named.isBuiltIn());
    EXPECT_EQ(named.name.text, QStringLiteral("Итог"));
    EXPECT_TRUE(named.name.isSixteenBit());
}

TEST(Workbook, ReadsGlobalsUpToTheirEofAndDecodesByTheCodePage)
{
    QStringList strings;
    // Every third string is Latin with a multiplication sign and fits 8-bit storage, while the
    // others need 16 bits, so the table mixes both widths.
    for (int i = 0; i < 500; ++i)
        strings << (i % 3 ? QStringLiteral("строка %1 журнала кабелей").arg(i)
                          : QStringLiteral("line %1 \u00D7 2").arg(i));
    BiffWriter writer;
    writer.bof(BiffWriter::kGlobals).codePage(1251);
    writer.record(
        0x0085, ByteWriter().u32(1234).u8(1).u8(0).u8(3).u8(0).bytes("\xCB\xE8\xF1").data());
    // The limit of 300 forces the table to be split many times, which puts the string reader
    // through CONTINUE boundaries at varied places.
    writer.sst(strings, 300).eof(); // many CONTINUE records shorter than the longest allowed
    const qsizetype globalsLength = writer.size();
    // The following BOF shows that decoding stops behind the globals' own EOF and leaves the next
    // substream alone.
    writer.bof(BiffWriter::kWorksheet);

    RecordStream stream(writer.data());
    Workbook workbook;
    EXPECT_EQ(workbook.Decode(stream, 0), globalsLength) << stream.errorString().toStdString();
    EXPECT_EQ(workbook.codePage.identifier(), 1251);
    ASSERT_EQ(workbook.boundSheets.size(), 1u);
    EXPECT_EQ(workbook.boundSheets[0].streamOffset, 1234u);
    EXPECT_EQ(workbook.boundSheets[0].visibility, 1);
    // The name is stored as the bytes CB E8 F1, so it comes out right when code page 1251 is
    // applied to sheet names too.
    EXPECT_EQ(workbook.boundSheets[0].name.text, QStringLiteral("Лис"));
    ASSERT_EQ(workbook.sharedStrings.size(), 500u);
    for (int i = 0; i < 500; ++i) {
        // The writer stores "\u00D7" as the 8-bit byte 0xD7, which code page 1251 reads as "Ч".
        QString expected = strings[i];
        expected.replace(QChar(0xD7), QStringLiteral("Ч"));
        EXPECT_EQ(workbook.sharedStrings.text(i), expected) << i;
    }
}

TEST(Workbook, SkipsTheSharedStringIndexAndReadsTheRecordsAfterIt)
{
    BiffWriter writer;
    writer.bof(BiffWriter::kGlobals).codePage(1200);
    writer.sst({ QStringLiteral("ВВГнг-LS 3×1,5"), QStringLiteral("Кабельный журнал") });
    // EXTSST: 8 strings per bucket, one bucket for the two strings.
    writer.record(0x00FF, ByteWriter().u16(8).u32(0x0214).u16(12).u16(0).data());
    writer.boundSheet(QStringLiteral("Трасса 1"));
    writer.eof();

    RecordStream stream(writer.data());
    Workbook workbook;
    EXPECT_EQ(workbook.Decode(stream, 0), writer.size()) << stream.errorString().toStdString();
    EXPECT_EQ(workbook.sharedStrings.size(), 2u);
    ASSERT_EQ(workbook.boundSheets.size(), 1u);
    EXPECT_EQ(workbook.boundSheets[0].name.text, QStringLiteral("Трасса 1"));
    // The record written above says 8, so 0 here shows that the index was stepped over and not
    // decoded.
    EXPECT_EQ(workbook.extSst.stringsPerBucket, 0);
    EXPECT_TRUE(workbook.extSst.buckets.empty());
}

// A body that ends exactly between two strings is accepted even when the count promises more. A
// body that ends inside a string is an error, as the SST case of the next test shows.
TEST(Workbook, SharedStringTableKeepsThePresentStringsOfAnOverstatedCount)
{
    const QByteArray body = ByteWriter()
                                .u32(9)
                                .u32(1'000'000)
                                .bytes(BiffWriter::string16("a"))
                                .bytes(BiffWriter::string16("bc"))
                                .data();
    Workbook::SharedStringTable table;
    QString error;
    ASSERT_TRUE(table.Decode(frame(BiffWriter().record(0x00FC, body)), YExcel::CodePage(), &error));
    // The count keeps what the record claims, while size() gives the strings really present, so
    // loops over the table have to go by size().
    EXPECT_EQ(table.uniqueCount, 1'000'000u);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.text(1), QStringLiteral("bc"));
}

TEST(Workbook, BrokenGlobalsAreErrors)
{
    struct Case {
        const char* name;
        std::function<void(BiffWriter&)> records;
        const char* expected;
    };
    // The BOF record takes 20 bytes, so the first record after it is reported at offset 20, and
    // the 6-byte CODEPAGE record moves the end of the stream to 26. Strings are numbered from 0 in
    // messages: "string 1" is the second one.
    const Case cases[] = {
        { "no EOF", [](BiffWriter& w) { w.codePage(1200); },
            "offset 26, expected the EOF record of the workbook globals, found the end of the "
            "stream" },
        { "string cut in the SST",
            [](BiffWriter& w) {
                w.record(0x00FC,
                    ByteWriter()
                        .u32(2)
                        .u32(2)
                        .bytes(BiffWriter::string16("a"))
                        .u16(40)
                        .u8(0)
                        .latin1("short")
                        .data());
            },
            "offset 20, SST record (0x00FC): string 1: expected 40 characters, found the body "
            "ending after 5" },
        { "sheet name cut",
            [](BiffWriter& w) {
                w.record(0x0085, ByteWriter().u32(0).u8(0).u8(0).u8(20).u8(0).latin1("abc").data());
            },
            "offset 20, BOUNDSHEET record (0x0085): sheet name: expected 20 characters, found the "
            "body ending after 3" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BiffWriter writer;
        writer.bof(BiffWriter::kGlobals);
        c.records(writer);
        RecordStream stream(writer.data());
        Workbook workbook;
        EXPECT_EQ(workbook.Decode(stream, 0), -1);
        // Errors found while decoding a record's content also arrive through the stream, with the
        // record's offset and name put before them.
        EXPECT_EQ(stream.errorString().toStdString(), c.expected);
    }
}
