/*
 * Feeds RecordStream hand-made byte streams and checks how it frames them: a record with its
 * CONTINUE records joined into one body, headers and bodies cut short, and a substream skipped
 * from its BOF to the matching EOF. The caller passes in the offset to read at and can advance by
 * the lengths it gets back.
 */
#include "import/YExcelRecordStream.h"

#include "support/BiffWriter.h"

#include <gtest/gtest.h>

using YExcel::Record;
using YExcel::RecordStream;

TEST(RecordStream, JoinsContinueRecordsAndStepsOverThem)
{
    BiffWriter writer;
    writer.record(0x00FC, "abc").record(0x003C, "de").record(0x003C, "").record(0x003C, "f");
    writer.record(0x0203, "xyz");
    RecordStream stream(writer.data());

    Record record;
    ASSERT_TRUE(stream.read(0, record));
    EXPECT_EQ(record.code, 0x00FC);
    EXPECT_EQ(record.body, QByteArray("abcdef"));
    // These are the places in the joined body where CONTINUE data begins: at 3 after abc, at 5
    // after de, and at 5 again because the empty record adds nothing.
    EXPECT_EQ(record.continuations, (std::vector<std::uint32_t> { 3, 5, 5 }));
    // Four headers of 4 bytes and 6 body bytes make 22, which is also the offset of the next
    // record.
    EXPECT_EQ(record.fullLength, 4u * 4 + 6);
    EXPECT_EQ(stream.codeAt(record.fullLength), 0x0203);
    // Three bytes are less than a record header, so there is no code to give.
    EXPECT_FALSE(stream.codeAt(writer.size() - 3));
}

TEST(RecordStream, RecordsRunningPastTheEndAreErrors)
{
    struct Case {
        const char* name;
        QByteArray stream;
        const char* expected;
    };
    const Case cases[] = {
        { "header cut", QByteArray::fromHex("0902"),
            "offset 0, expected a record header of 4 "
            "bytes, found 2" },
        { "body cut", QByteArray::fromHex("fc000a00010203"),
            "offset 0, SST record (0x00FC): expected a body of 10 bytes, found 3 before the end of "
            "the stream" },
        { "continue cut", QByteArray::fromHex("fc000100013c00080001"),
            "offset 5, CONTINUE record (0x003C): expected a body of 8 bytes, found 1 before the "
            "end of the stream" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordStream stream(c.stream);
        Record record;
        EXPECT_FALSE(stream.read(0, record));
        EXPECT_EQ(stream.errorString().toStdString(), c.expected);
    }
}

TEST(RecordStream, SkipsASubstreamWithTheSubstreamsNestedInIt)
{
    BiffWriter writer;
    writer.bof(BiffWriter::kChart).record(0x1001, "a");
    writer.bof(BiffWriter::kChart).eof(); // nested
    writer.record(0x1002, "bb").eof();
    const qsizetype chartLength = writer.size();
    writer.bof(BiffWriter::kWorksheet).eof();

    RecordStream stream(writer.data());
    EXPECT_EQ(stream.skipSubstream(0), chartLength);
    // The result is a length counted from the given offset, not an end offset in the stream.
    EXPECT_EQ(stream.skipSubstream(chartLength), writer.size() - chartLength);

    // An EOF record is a bare 4-byte header, so this removes just the outer EOF; the nested one
    // must not be taken for it.
    const QByteArray cut = writer.data().first(chartLength - 4);
    RecordStream unterminated(cut);
    EXPECT_EQ(unterminated.skipSubstream(0), -1);
    EXPECT_EQ(unterminated.errorString().toStdString(),
        "offset 0, BOF record (0x0809): expected the EOF record of this substream, found the "
        "end of the stream");
}
