/*
 * Exercises the byte streams beneath the XML reader and writer: input streams turn CR LF into LF,
 * output streams turn LF into CR LF, and failures of a device or file must surface as exceptions
 * instead of as a shortened document. A device with a limited byte budget and /dev/full provoke
 * failures. The larger tests write random pieces from a fixed seed and compare the gathered bytes
 * with an expectation built separately, or with what a file stream wrote from the same random
 * state.
 */
#include "XmlTestSupport.h"

#include "xml/DeviceInputStream.h"
#include "xml/DeviceOutputStream.h"
#include "xml/FileException.h"
#include "xml/FileInputStream.h"
#include "xml/FileOutputStream.h"
#include "xml/Parser.h"
#include "xml/TextOutputStream.h"
#include "xml/Writer.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

/// A device that takes or gives `budget` bytes and then fails.
class FailingDevice : public QIODevice {
public:
    FailingDevice(QByteArray content, qint64 budget)
        : m_content(std::move(content))
        , m_budget(budget)
    {
    }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        // The smallest of request, budget and remaining content decides. Both a spent budget and
        // the end of the content give -1, so this device reports an error where an ordinary one
        // would report the end.
        const qint64 count = std::min({ size, m_budget, qint64(m_content.size()) - m_position });
        if (count <= 0)
            return -1;
        std::memcpy(data, m_content.constData() + m_position, count);
        m_position += count;
        m_budget -= count;
        return count;
    }
    qint64 writeData(const char*, qint64 size) override
    {
        // A write larger than the budget is taken in part: with 100 left, a write of 1000 bytes
        // returns 100 and the next call returns -1. A caller has to handle the short count to
        // notice the failure.
        const qint64 count = std::min(size, m_budget);
        m_budget -= count;
        return count > 0 ? count : -1;
    }

private:
    QByteArray m_content;
    qint64 m_budget;
    qint64 m_position = 0;
};

std::string readAll(XML::InputStream& stream, std::size_t blockSize)
{
    std::string text;
    std::string block(blockSize, '\0');
    // A read may be short, so only count bytes are appended. A count of 0 ends the loop, which is
    // why blockSize must be above 0.
    while (const std::size_t count = stream.Read(block.data(), blockSize))
        text.append(block.data(), count);
    return text;
}

} // namespace

TEST(DeviceInputStream, TurnsCrLfIntoLfInEveryBlockSize)
{
    // Only a CR directly before an LF is dropped: b CR CR LF becomes b CR LF, and the CR at the
    // very end stays. With a block size of 1 no pair fits into one read, so the stream must join
    // pairs across calls.
    QByteArray bytes("a\r\nb\r\r\nc\rd\r\n\r\n");
    bytes += QByteArray(2047, 'x') + "\r\n" + "\r";
    const std::string expected = "a\nb\r\nc\rd\n\n" + std::string(2047, 'x') + "\n\r";
    for (std::size_t blockSize : { 1, 2, 3, 2048, 4096 }) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        XML::DeviceInputStream stream(buffer);
        EXPECT_EQ(readAll(stream, blockSize), expected) << blockSize;
    }
}

TEST(FileInputStream, MissingFileIsNotOpenAndFailsTheParse)
{
    XML::FileInputStream stream(QStringLiteral("/nonexistent/kvx/state"));
    EXPECT_FALSE(stream.IsOpen());
    XML::Parser parser(stream);
    try {
        parser.Parse(RecordEverything, nullptr);
        FAIL() << "a stream that never opened was read as an empty document";
    } catch (const XML::ParseException& exception) {
        EXPECT_EQ(exception.code, XML::ParseError::PrematureEof);
    }
}

TEST(DeviceInputStream, ReadErrorFailsTheParse)
{
    // The first block arrives, then the device fails: not a clean end of the input.
    FailingDevice device(QByteArray("<a id=\"1\"/>") + QByteArray(5000, ' ') + "<b/>", 2048);
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    XML::DeviceInputStream stream(device);
    XML::Parser parser(stream);
    ElementTrace trace;
    try {
        parser.Parse(RecordEverything, &trace);
        FAIL() << "a read error was taken for the end of the input";
    } catch (const XML::ParseException& exception) {
        EXPECT_EQ(exception.code, XML::ParseError::PrematureEof);
    }
    EXPECT_EQ(trace.text, "<a id=1></>");
}

TEST(FileOutputStream, WritesCrLfAndReportsFailures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("out.xml"));
    {
        XML::FileOutputStream stream(path);
        stream.Write("one\ntwo\r\n");
        stream.Close();
        EXPECT_THROW(stream.Write("late"), XML::FileException);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each LF gains a CR without regard to the byte before it, so an input that already has CR LF
    // ends up with CR CR LF.
    EXPECT_EQ(file.readAll(), QByteArray("one\r\ntwo\r\r\n"));

    try {
        XML::FileOutputStream stream(folder.filePath(QStringLiteral("missing/out.xml")));
        FAIL() << "a file in a missing folder was opened";
    } catch (const XML::FileException& exception) {
        EXPECT_EQ(exception.errorNumber, ENOENT);
    }

    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full to fill";
    // A full disk surfaces at the latest when the file is closed.
    try {
        // Opening is expected to succeed. The error may come from Write or from Close, depending
        // on how much the stream holds back, so both stand inside the try.
        XML::FileOutputStream stream(QStringLiteral("/dev/full"));
        stream.Write(std::string(100000, 'x'));
        stream.Close();
        FAIL() << "writing to a full device succeeded";
    } catch (const XML::FileException& exception) {
        EXPECT_EQ(exception.errorNumber, ENOSPC);
    }
}

TEST(DeviceOutputStream, ReportsADeviceThatStopsTakingBytes)
{
    FailingDevice device(QByteArray(), 100);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    XML::DeviceOutputStream stream(device);
    XML::Writer writer(stream);
    // More than 1000 bytes go to a device that takes 100. Flush belongs inside the checked block,
    // as the stream may hold bytes back until then.
    EXPECT_THROW(
        {
            XML::WriteXmlDeclaration(writer);
            writer.StartElement("project");
            writer.WriteAttribute("notes", std::string(1000, 'n'));
            writer.EndStartTag();
            writer.EndElement();
            stream.Flush();
        },
        XML::FileException);
}

TEST(DeviceOutputStream, HandsEveryByteOverInOrderWithCrLfWhateverTheSizeOfThePieces)
{
    // Cable rows of random lengths, some longer than the stream gathers at once.
    std::mt19937 random(20261212);
    std::vector<std::string> pieces;
    for (int i = 0; i < 400; ++i) {
        // Indices 0, 97, 194, 291 and 388 may draw up to 150000 bytes, but index 0 is also a
        // multiple of 7, so its piece is replaced below by an empty run and ends up as a single
        // line end.
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, i % 97 == 0 ? 150000 : 300)(random);
        std::string piece(length, static_cast<char>('a' + i % 26));
        if (length > 0 && i % 3 == 0)
            piece[length / 2] = '\n';
        if (i % 7 == 0)
            piece = std::string(static_cast<std::size_t>(i % 41), '\n'); // short runs of line ends
        pieces.push_back(piece + (i % 5 == 0 ? "\n" : ""));
    }
    pieces.emplace_back("\n\nКабель К-14 Ø 12,5\n");
    QByteArray expected;
    for (const std::string& piece : pieces)
        expected += QByteArray::fromStdString(piece).replace("\n", "\r\n");

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XML::DeviceOutputStream stream(buffer);
    for (const std::string& piece : pieces)
        stream.Write(piece);
    stream.Flush();
    EXPECT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected);
}

/// The bytes a writer gives through each stream that gathers them in memory.
struct MemoryStreamCase {
    const char* name;
    std::function<QByteArray(const std::function<void(XML::Writer&)>&)> bytesOf;

    // GoogleTest finds this friend by argument-dependent lookup and shows a case by its name.
    friend void PrintTo(const MemoryStreamCase& streamCase, std::ostream* out) { *out << streamCase.name; }
};

class MemoryOutputStreams : public ::testing::TestWithParam<MemoryStreamCase> {};

TEST_P(MemoryOutputStreams, GiveTheWritersBytesAsAFileStreamDoesAcrossTheirRoom)
{
    // A journal of cables with names of random lengths, quotes and ampersands, and notes
    // longer than a stream gathers at once: the writer's parts land at every place of the
    // gathered bytes, their ends included, and some need more room than they hold.
    std::mt19937 random(20261214);
    const auto write = [&random](XML::Writer& writer) {
        XML::WriteXmlDeclaration(writer);
        writer.StartElement("project");
        writer.WriteAttribute("notes", std::string(70000, 'n') + "&\"<>\n");
        writer.EndStartTag();
        for (int i = 0; i < 3000; ++i) {
            const std::size_t length = std::uniform_int_distribution<std::size_t>(0, i % 500 == 0 ? 20000 : 40)(random);
            std::string name = "Кабель «" + std::to_string(i) + "» " + std::string(length, 'x');
            if (i % 3 == 0)
                name += " & \"ШВВП\" <3x2,5>";
            writer.StartElement("cable");
            writer.WriteAttribute("id", std::int32_t { i });
            writer.WriteAttribute("journal_id", name);
            writer.WriteAttribute("diameter", std::uniform_real_distribution<double>(4.0, 90.0)(random));
            writer.EndStartTag();
            writer.EndElement();
        }
        writer.EndElement();
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("journal.xml"));
    // The lambda holds the generator by reference and advances it, so a second run alone would
    // write other names and diameters. This copy is put back before that run, and both then draw
    // the same values, which the byte comparison needs.
    const std::mt19937 start = random;
    {
        XML::FileOutputStream stream(path);
        XML::Writer writer(stream);
        write(writer);
        stream.Close();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = file.readAll();
    random = start;
    const QByteArray bytes = GetParam().bytesOf(write);
    // Guards the test itself: a room of 1000 bytes reaches only 128000 after seven doublings, so
    // this size needs an eighth.
    EXPECT_GT(bytes.size(), 200000);
    EXPECT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected);
}

// The last argument turns the name of a case into the suffix of its test name, so the names must
// be unique and fit for an identifier.
INSTANTIATE_TEST_SUITE_P(Streams, MemoryOutputStreams,
    ::testing::Values(
        // Over a buffer, in gathered pieces.
        MemoryStreamCase { "Device", writtenBytes },
        // Into its own text, from a room of 1000 bytes that doubles many times.
        MemoryStreamCase { "Text",
            [](const std::function<void(XML::Writer&)>& write) {
                XML::TextOutputStream stream(1000);
                XML::Writer writer(stream);
                write(writer);
                return stream.Take();
            } }),
    [](const ::testing::TestParamInfo<MemoryStreamCase>& info) { return std::string(info.param.name); });
