/*
 * Finds pages of an SQLite file, damages them and shows what the engine still makes of the file.
 * pagesOf() asks the engine's dbstat table for page numbers; loseLastCell() and overwritePages()
 * take such numbers and change the bytes directly, past the engine. integrityOf() and
 * rowsOfTables() then read the file through a connection again.
 */
#include "support/DatabaseDamage.h"

#include "db/SqliteConnection.h"
#include "db/TableRows.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The numbers of the pages of the tree `name` of the database file `path` that `kind` admits,
// in the order `order` gives.
QList<int> pagesWhere(const QString& path, const QString& name, const QString& kind, const QString& order)
{
    SqliteConnection connection;
    connection.open(path, /*create=*/false);
    // Only the name is bound; `kind` and `order` become part of the SQL and must be valid
    // expressions.
    SqliteStatement read = connection.prepare(
        QStringLiteral("SELECT pageno FROM dbstat WHERE name = ?1 COLLATE NOCASE AND %1 ORDER BY %2").arg(kind, order));
    read.bindText(1, name);
    QList<int> pages;
    while (read.step())
        pages << static_cast<int>(read.integer(0));
    return pages;
}

} // namespace

QList<int> pagesOf(const QString& path, const QString& name)
{
    // The comparison gives 1 for the root page alone and 0 for the others, which puts the root
    // last.
    return pagesWhere(path, name, QStringLiteral("1"), QStringLiteral("path = '/', pageno"));
}

QList<int> pagesOf(const QString& path, const QString& name, const QString& kind)
{
    return pagesWhere(path, name, QStringLiteral("pagetype = '%1'").arg(kind), QStringLiteral("pageno"));
}

namespace {

int pageSizeOf(QFile& file)
{
    file.seek(16);
    const QByteArray stored = file.read(2);
    const int size = (static_cast<unsigned char>(stored[0]) << 8) | static_cast<unsigned char>(stored[1]);
    // 65536 does not fit in two bytes, so the file format stores it as 1.
    return size == 1 ? 65536 : size;
}

int twoBytes(const QByteArray& bytes, int at)
{
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

void putTwoBytes(QByteArray& bytes, int at, int value)
{
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value & 0xff);
}

} // namespace

void loseLastCell(const QString& path, int page)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const int pageSize = pageSizeOf(file);
    const qint64 start = static_cast<qint64>(page - 1) * pageSize;
    ASSERT_TRUE(file.seek(start));
    QByteArray bytes = file.read(pageSize);
    ASSERT_EQ(bytes.size(), pageSize);
    // The first page holds the file's header before its own.
    const int header = page == 1 ? 100 : 0;
    // These are the interior pages of an index and of a table. Their header is 12 bytes long
    // instead of 8, as it ends with the right-most child's page number.
    const bool interior = bytes[header] == 0x02 || bytes[header] == 0x05;
    const int cells = twoBytes(bytes, header + 3);
    ASSERT_GE(cells, 2);
    const int pointers = header + (interior ? 12 : 8);
    // Cell pointers are in key order, so the last one belongs to the highest key, wherever its
    // cell lies in the page.
    const int lost = twoBytes(bytes, pointers + 2 * (cells - 1));
    int firstKept = pageSize;
    for (int cell = 0; cell < cells - 1; ++cell)
        firstKept = std::min(firstKept, twoBytes(bytes, pointers + 2 * cell));
    putTwoBytes(bytes, header + 3, cells - 1);
    // With cells at 4000, 3900 and 3800, losing the one at 3800 moves the start of the area to
    // 3900. If the lost cell is at 4000, the start stays at 3800.
    if (lost == twoBytes(bytes, header + 5) && lost < firstKept)
        putTwoBytes(bytes, header + 5, firstKept);
    ASSERT_TRUE(file.seek(start));
    ASSERT_EQ(file.write(bytes), pageSize);
}

void overwritePages(const QString& path, const QList<int>& pages, const std::function<QByteArray(int size)>& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const int pageSize = pageSizeOf(file);
    for (const int page : pages) {
        ASSERT_TRUE(file.seek(static_cast<qint64>(page - 1) * pageSize));
        // `bytes` is called anew for each page and must return exactly one page, or the test
        // fails.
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
    // The open is inside the block as well, so a file that cannot be opened yields its error text
    // instead of an exception.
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

std::map<std::string, std::int64_t> rowsOfTables(const QString& path)
{
    SqliteConnection connection;
    connection.open(path, /*create=*/false);
    std::map<std::string, std::int64_t> rows;
    for (const auto& [table, count] : TableRows::ofEveryTable(connection).asKeyValueRange())
        rows[table.toStdString()] = count;
    return rows;
}

QByteArray zeroBytes(int size)
{
    return QByteArray(size, '\0');
}
