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

    /// The system's error number of the last write that failed; 0 while none has.
    int writeError() const { return m_writeError; }

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 written = QFile::writeData(data, size);
        if (written < 0)
            m_writeError = errno;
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
    int m_writeError = 0;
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

/// Where a write tells why it failed.
struct Failure {
    QString* error;
    int* systemError;
};

/// `system`: the system's error number behind `reason`, 0 when the system gave none.
bool fail(const Failure& failure, const QString& path, const QString& reason, int system)
{
    if (failure.error)
        *failure.error = QStringLiteral("%1: %2").arg(path, reason);
    if (failure.systemError)
        *failure.systemError = system;
    return false;
}

/// Writes the content into the open `file`, flushes it to the disk, closes it and renames
/// it over `path`. On failure the temporary file is removed.
bool commit(WrittenBackFile& file, const QString& path, const FileReplacement::ContentWriter& content,
    const Failure& failure)
{
    const QString temporary = file.fileName();
    // The system's error is taken as the step fails, before the removal can change it.
    auto discard = [&](const QString& reason, int system) {
        file.close();
        QFile::remove(temporary);
        return fail(failure, temporary, reason, system);
    };
    QString reason;
    if (!content(file, &reason)) {
        // A write the system refused gives its reason; a writer may fail for one of its own.
        const int system = file.error() != QFileDevice::NoError ? file.writeError() : 0;
        return discard(reason.isEmpty() ? file.errorString() : reason, system);
    }
    // Only a file whose bytes are on the disk may replace the previous one.
    if (!FlushWhole(file))
        return discard(file.errorString(), errno);
    if (::fsync(file.handle()) != 0)
        return discard(qt_error_string(errno), errno);
    file.close();
    if (file.error() != QFileDevice::NoError)
        return discard(file.errorString(), errno);
    // rename() replaces the previous file in one step: a reader sees the old file or the
    // new one, never a part of either.
    const ReplacedFile replaced(path);
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData())
        != 0) {
        const int renameError = errno;
        QFile::remove(temporary);
        return fail(failure, path, qt_error_string(renameError), renameError);
    }
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

} // namespace

namespace FileReplacement {

bool write(const QString& path, const QString& temporaryPath, const ContentWriter& content, QString* error,
    int* systemError)
{
    const Failure failure { error, systemError };
    WrittenBackFile file(temporaryPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(failure, temporaryPath, file.errorString(), errno);
    return commit(file, path, content, failure);
}

bool write(const QString& path, const ContentWriter& content, QString* error)
{
    const Failure failure { error, nullptr };
    const QFileInfo target(path);
    // Created exclusively under a name of its own (with the permissions of any new file), so
    // that no file of the user's is ever overwritten on the way.
    for (int attempt = 0; attempt < maxTemporaryAttempts; ++attempt) {
        WrittenBackFile file(target.dir().filePath(QStringLiteral(".%1.%2").arg(target.fileName()).arg(
            QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return commit(file, path, content, failure);
        if (!file.exists())
            return fail(failure, path, file.errorString(), errno);
    }
    return fail(failure, path, QStringLiteral("no temporary file could be created"), 0);
}

} // namespace FileReplacement
