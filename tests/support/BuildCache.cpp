#include "support/BuildCache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace BuildCache {

namespace {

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
        QLockFile lock(programs + QStringLiteral("/clean.lock"));
        lock.setStaleLockTime(0);
        if (lock.lock()) {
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
    // A lock left by a process that died is taken over.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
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
