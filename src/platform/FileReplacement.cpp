#include "platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThreadPool>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace {

/// How many names of temporary files are tried before a write gives up.
constexpr int maxTemporaryAttempts = 16;

/// The temporary file, opened by the system call itself and handed to Qt unbuffered, so that
/// every write reaches the system at once: the error number of each call that fails is taken
/// as that call returns, before any other call of the write can change it. Its bytes go to
/// the disk as they come, a step at a time, while the content is still being made: the flush
/// before the rename then waits only for the last of them.
class WrittenBackFile : public QFile {
public:
    /// Opens the file on `descriptor`, which stays this object's to close (closeHandle).
    explicit WrittenBackFile(int descriptor)
        : m_descriptor(descriptor)
    {
        open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    }
    ~WrittenBackFile() override { closeHandle(); }
    WrittenBackFile(const WrittenBackFile&) = delete;
    WrittenBackFile& operator=(const WrittenBackFile&) = delete;

    /// The system's error number of the last write that failed; 0 while none has.
    int writeError() const { return m_writeError; }

    /// Closes the descriptor; the system's error number when that fails, else 0.
    int closeHandle()
    {
        if (m_descriptor < 0)
            return 0;
        close();
        const int closed = ::close(std::exchange(m_descriptor, -1));
        return closed != 0 ? errno : 0;
    }

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 written = QFile::writeData(data, size);
        if (written < 0)
            m_writeError = errno;
        const off_t reached = ::lseek(handle(), 0, SEEK_CUR);
        if (reached - m_writtenBack >= writebackStep) {
            ::sync_file_range(handle(), m_writtenBack, reached - m_writtenBack, SYNC_FILE_RANGE_WRITE);
            m_writtenBack = reached;
        }
        return written;
    }

private:
    static constexpr off_t writebackStep = 1024 * 1024;
    int m_descriptor;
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

/// Writes the content into the temporary file `temporary`, open on `descriptor`, flushes it
/// to the disk, closes it and renames it over `path`. On failure the temporary file is
/// removed.
bool commit(int descriptor, const QString& temporary, const QString& path,
    const FileReplacement::ContentWriter& content, const Failure& failure)
{
    WrittenBackFile file(descriptor);
    // Each step's error number is the failing call's own, taken before anything else runs.
    auto discard = [&](const QString& reason, int system) {
        file.closeHandle();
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
    if (::fsync(descriptor) != 0) {
        const int syncError = errno;
        return discard(qt_error_string(syncError), syncError);
    }
    if (const int closeError = file.closeHandle(); closeError != 0)
        return discard(qt_error_string(closeError), closeError);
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

/// Creates `temporary` for writing with the permissions of any new file, `flags` added to the
/// open's; its descriptor, or -1 with the system's error number in `error`.
int createTemporary(const QString& temporary, int flags, int& error)
{
    const int descriptor
        = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
    error = descriptor < 0 ? errno : 0;
    return descriptor;
}

} // namespace

namespace FileReplacement {

bool write(const QString& path, const QString& temporaryPath, const ContentWriter& content, QString* error,
    int* systemError)
{
    const Failure failure { error, systemError };
    int openError = 0;
    const int descriptor = createTemporary(temporaryPath, O_TRUNC, openError);
    if (descriptor < 0)
        return fail(failure, temporaryPath, qt_error_string(openError), openError);
    return commit(descriptor, temporaryPath, path, content, failure);
}

bool write(const QString& path, const ContentWriter& content, QString* error, int* systemError)
{
    const Failure failure { error, systemError };
    const QFileInfo target(path);
    // Created exclusively under a name of its own (with the permissions of any new file), so
    // that no file of the user's is ever overwritten on the way.
    for (int attempt = 0; attempt < maxTemporaryAttempts; ++attempt) {
        const QString temporary = target.dir().filePath(QStringLiteral(".%1.%2").arg(target.fileName()).arg(
            QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        int openError = 0;
        const int descriptor = createTemporary(temporary, O_EXCL, openError);
        if (descriptor >= 0)
            return commit(descriptor, temporary, path, content, failure);
        if (openError != EEXIST)
            return fail(failure, path, qt_error_string(openError), openError);
    }
    return fail(failure, path, QStringLiteral("no temporary file could be created"), 0);
}

} // namespace FileReplacement
