#include "support/BuildCache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace BuildCache {

namespace {

/// An exclusive lock on the file `path` (made when missing), waited for and held until the
/// object goes. The system releases it when its process ends, however it ends, so a process
/// killed while it held the lock leaves nothing that keeps others waiting. (A lock file that
/// names its holder's process id cannot tell that: once the ids come round, a later process
/// of the same program with that id, the waiting process itself among them, holds it for
/// as long as it runs.)
class HeldLock {
public:
    explicit HeldLock(const QString& path)
        : m_file(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        while (m_file >= 0 && ::flock(m_file, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_file);
                m_file = -1;
            }
        }
    }
    ~HeldLock()
    {
        if (m_file >= 0)
            ::close(m_file);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool held() const { return m_file >= 0; }

private:
    int m_file;
};

// One folder per test program; inside it one folder per build, named by the program's
// size and time.
QString programFolder()
{
    const QByteArray program = QCoreApplication::applicationFilePath().toUtf8();
    const QByteArray key = QCryptographicHash::hash(program, QCryptographicHash::Sha1).toHex().left(16);
    const QString root = qEnvironmentVariable(rootVariable, QDir::tempPath());
    return root + QStringLiteral("/kvx-test-cache-") + QString::fromLatin1(key);
}

QString buildName()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return QStringLiteral("%1-%2").arg(program.size()).arg(program.lastModified().toMSecsSinceEpoch());
}

// The folder of this build, made on first use; the folders of older builds are removed.
QString buildFolder()
{
    static const QString folder = [] {
        const QString programs = programFolder();
        const QString build = buildName();
        QDir(programs).mkpath(build);
        if (const HeldLock lock(programs + QStringLiteral("/clean.lock")); lock.held()) {
            for (const QString& old : QDir(programs).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                if (old != build)
                    QDir(programs + QLatin1Char('/') + old).removeRecursively();
            }
        }
        return programs + QLatin1Char('/') + build;
    }();
    return folder;
}

} // namespace

QString file(const QString& name, const Maker& make)
{
    const QString path = buildFolder() + QLatin1Char('/') + name;
    const HeldLock lock(path + QStringLiteral(".lock"));
    if (!lock.held())
        return QString();
    if (QFileInfo::exists(path))
        return path;
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    if (!make(part) || !QFile::rename(part, path)) {
        QFile::remove(part);
        return QString();
    }
    return path;
}

QString made(const QString& name)
{
    const QString path = buildFolder() + QLatin1Char('/') + name;
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace BuildCache
