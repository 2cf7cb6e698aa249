#ifndef KVX_TESTS_SUPPORT_DATABASEDAMAGE_H
#define KVX_TESTS_SUPPORT_DATABASEDAMAGE_H

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

/// Damage done to a database file as a disk or a program stopped half-way leaves it, and the
/// engine's own view of a file.

/// The numbers of the pages (from 1) of the table or index `name` (in any letter case) of the
/// database file `path`, its root page last.
QList<int> pagesOf(const QString& path, const QString& name);
/// Writes `bytes(pageSize)` over each of the pages `pages` of the database file `path`.
void overwritePages(const QString& path, const QList<int>& pages, const std::function<QByteArray(int size)>& bytes);
/// `size` random bytes.
QByteArray randomBytes(int size);
/// `size` zero bytes.
QByteArray zeroBytes(int size);
/// What the engine's integrity check says of the database file `path`: "ok", or its first
/// fault (the engine's error when a page is too damaged for the check to go on).
QString integrityOf(const QString& path);

#endif
