#ifndef KVX_TESTS_SUPPORT_DATABASEDAMAGE_H
#define KVX_TESTS_SUPPORT_DATABASEDAMAGE_H

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

/// Damage done to a database file as a disk or a program stopped half-way leaves it, and the
/// engine's own view of a file.

/// The numbers of the pages (from 1) of the table or index `name` (in any letter case) of the
/// database file `path`, its root page last.
QList<int> pagesOf(const QString& path, const QString& name);
/// The numbers of the pages of the tree `name` (as above) of the kind `kind`, as the engine
/// names it ("internal", "leaf", "overflow"), in the order of their numbers.
QList<int> pagesOf(const QString& path, const QString& name, const QString& kind);
/// Makes the page `page` of the tree of a table or index of the database file `path` tell one
/// cell fewer, as a write cut short can leave it: its last cell, and on an interior page the
/// subtree below it, is no longer reached. Where that cell starts the page's cell area, the
/// area starts after it, so that the page is sound in itself: only what it no longer reaches
/// is missed.
void loseLastCell(const QString& path, int page);
/// Writes `bytes(pageSize)` over each of the pages `pages` of the database file `path`.
void overwritePages(const QString& path, const QList<int>& pages, const std::function<QByteArray(int size)>& bytes);
/// `size` random bytes.
QByteArray randomBytes(int size);
/// `size` zero bytes.
QByteArray zeroBytes(int size);
/// What the engine's integrity check says of the database file `path`: "ok", or its first
/// fault (the engine's error when a page is too damaged for the check to go on).
QString integrityOf(const QString& path);
/// The rows of each table of the database file `path`, by its name, read from the table
/// itself (none of its indexes asked).
std::map<std::string, std::int64_t> rowsOfTables(const QString& path);

#endif
