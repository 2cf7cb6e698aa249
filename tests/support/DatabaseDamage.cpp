#include "support/DatabaseDamage.h"

#include "db/SqliteConnection.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

QList<int> pagesOf(const QString& path, const QString& name)
{
    SqliteConnection connection;
    connection.open(path, /*create=*/false);
    SqliteStatement read = connection.prepare(
        QStringLiteral("SELECT pageno FROM dbstat WHERE name = ?1 COLLATE NOCASE ORDER BY path = '/', pageno"));
    read.bindText(1, name);
    QList<int> pages;
    while (read.step())
        pages << static_cast<int>(read.integer(0));
    return pages;
}

void overwritePages(const QString& path, const QList<int>& pages, const std::function<QByteArray(int size)>& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(18);
    const int stored = (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
    const int pageSize = stored == 1 ? 65536 : stored;
    for (const int page : pages) {
        ASSERT_TRUE(file.seek(static_cast<qint64>(page - 1) * pageSize));
        ASSERT_EQ(file.write(bytes(pageSize)), pageSize);
    }
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QString integrityOf(const QString& path)
{
    try {
        SqliteConnection connection;
        connection.open(path, /*create=*/false);
        SqliteStatement check = connection.prepare(QStringLiteral("PRAGMA integrity_check"));
        return check.step() ? check.text(0) : QString();
    } catch (const DbException& error) {
        // A page too damaged for the check to go on.
        return error.text();
    }
}

QByteArray zeroBytes(int size)
{
    return QByteArray(size, '\0');
}
