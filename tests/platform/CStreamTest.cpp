/*
 * Drives CStream::SaveToFile with a sequential device that returns short reads and can fail
 * midway, then judges the outcome by the file on disk. A stream that ends normally has to arrive
 * byte for byte, in place of whatever the path held before. An empty stream, a stream that breaks
 * off or a missing folder has to give false, and in the first two cases no file may remain.
 */
#include "platform/CStream.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// A stream that hands its bytes over a few at a time and, when asked, fails after some.
class PiecewiseStream : public QIODevice {
public:
    PiecewiseStream(QByteArray bytes, qint64 piece, qint64 failAt = -1)
        : m_bytes(std::move(bytes)), m_piece(piece), m_failAt(failAt)
    {
        // Unbuffered keeps QIODevice from reading ahead into a buffer of its own, so the short
        // counts of readData reach the reader.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        // The limit is tested only between pieces: with pieces of 1024 and failAt 2048, two full
        // pieces succeed and the next read fails.
        if (m_failAt >= 0 && m_position >= m_failAt)
            return -1;
        // At the end of the bytes the count is 0, so -1 from a read means failure alone.
        const qint64 count = std::min({ size, m_piece, qint64(m_bytes.size()) - m_position });
        std::copy_n(m_bytes.constData() + m_position, count, data);
        m_position += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_piece;
    qint64 m_failAt;
    qint64 m_position = 0;
};

// The marker text keeps a missing file apart from an empty one, which would both read as no bytes.
QByteArray contentsOrMissing(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(CStream, AStreamReadInShortPiecesReplacesALongerFileWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Насосная.xml"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than the new contents of under 2200 bytes, so an overwrite without truncation would
    // show a tail of these letters.
    old.write(QByteArray(5000, 'o'));
    old.close();

    QByteArray project = "<project name=\"Насосная, отм. +4.200\" version=\"1\">\r\n";
    project += QByteArray(2100, ' ') + "</project>\r\n";
    PiecewiseStream stream(project, 7);
    EXPECT_TRUE(CStream::SaveToFile(stream, path));
    EXPECT_EQ(contentsOrMissing(path), project);
}

TEST(CStream, AnEmptyOrFailingStreamLeavesNoFile)
{
    QTemporaryDir folder;
    const QByteArray bytes(3000, 'x');
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 failAt;
    };
    const Case cases[] = {
        { "empty", QByteArray(), -1 },
        { "failing after 2048 bytes", bytes, 2048 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath(QString::fromUtf8(c.what));
        PiecewiseStream stream(c.bytes, 1024, c.failAt);
        EXPECT_FALSE(CStream::SaveToFile(stream, path));
        EXPECT_FALSE(QFile::exists(path));
    }
    // This stream is whole and would save; only the missing folder makes the call fail.
    PiecewiseStream stream(bytes, 1024);
    EXPECT_FALSE(CStream::SaveToFile(stream, folder.filePath(QStringLiteral("no-folder/x.xml"))));
}
