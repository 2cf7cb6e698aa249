#include "platform/FileReplacement.h"

#include "platform/WholeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThreadPool>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

/// How many names of temporary files are tried before a write gives up.
constexpr int maxTemporaryAttempts = 16;

/// A file whose bytes the system starts writing to the disk as they come, a step at a time,
/// while the content is still being made: the flush before the rename then waits only for
/// the last of them.
class WrittenBackFile : public QFile {
public:
    using QFile::QFile;

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 written = QFile::writeData(data, size);
        // The bytes that reached the system; those in the file's own buffer follow later.
        const off_t reached = ::lseek(handle(), 0, SEEK_CUR);
        if (reached - m_writtenBack >= writebackStep) {
            ::sync_file_range(handle(), m_writtenBack, reached - m_writtenBack, SYNC_FILE_RANGE_WRITE);
            m_writtenBack = reached;
        }
        return written;
    }

private:
    static constexpr off_t writebackStep = 1024 * 1024;
    off_t m_writtenBack = 0;
};

/// The file that a rename is about to replace, held over the rename: the rename then only
/// unlinks it, and the system frees its blocks (milliseconds for a file of megabytes) when
/// the handle is closed, which a pool thread does after the write has returned. Nothing is
/// held when no file is there.
class ReplacedFile {
public:
    explicit ReplacedFile(const QString& path)
        : m_handle(::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC))
    {
    }
    ~ReplacedFile()
    {
        if (m_handle >= 0)
            QThreadPool::globalInstance()->start([handle = m_handle] { ::close(handle); });
    }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

private:
    int m_handle;
};

/// Makes a finished rename durable: the folder's entry is flushed too. A folder that cannot
/// be opened or flushed is passed over; the file itself is complete on the disk already.
void syncFolder(const QString& folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

bool fail(QString* error, const QString& path, const QString& reason)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

/// Writes the content into the open `file`, flushes it to the disk, closes it and renames
/// it over `path`. On failure the temporary file is removed.
bool commit(WrittenBackFile& file, const QString& path, const FileReplacement::ContentWriter& content,
    QString* error)
{
    const QString temporary = file.fileName();
    auto discard = [&](const QString& reason) {
        file.close();
        QFile::remove(temporary);
        return fail(error, temporary, reason);
    };
    QString reason;
    if (!content(file, &reason))
        return discard(reason.isEmpty() ? file.errorString() : reason);
    // Only a file whose bytes are on the disk may replace the previous one.
    if (!FlushWhole(file))
        return discard(file.errorString());
    if (::fsync(file.handle()) != 0)
        return discard(qt_error_string(errno));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return discard(file.errorString());
    // rename() replaces the previous file in one step: a reader sees the old file or the
    // new one, never a part of either.
    const ReplacedFile replaced(path);
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData())
        != 0) {
        const QString renameError = qt_error_string(errno);
        QFile::remove(temporary);
        return fail(error, path, renameError);
    }
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

} // namespace

namespace FileReplacement {

bool write(
    const QString& path, const QString& temporaryPath, const ContentWriter& content, QString* error)
{
    WrittenBackFile file(temporaryPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(error, temporaryPath, file.errorString());
    return commit(file, path, content, error);
}

bool write(const QString& path, const ContentWriter& content, QString* error)
{
    const QFileInfo target(path);
    // Created exclusively under a name of its own (with the permissions of any new file), so
    // that no file of the user's is ever overwritten on the way.
    for (int attempt = 0; attempt < maxTemporaryAttempts; ++attempt) {
        WrittenBackFile file(target.dir().filePath(QStringLiteral(".%1.%2").arg(target.fileName()).arg(
            QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return commit(file, path, content, error);
        if (!file.exists())
            return fail(error, path, file.errorString());
    }
    return fail(error, path, QStringLiteral("no temporary file could be created"));
}

} // namespace FileReplacement
