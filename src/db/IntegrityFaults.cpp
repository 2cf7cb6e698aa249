#include "db/IntegrityFaults.h"

#include "db/DbException.h"
#include "db/SqliteConnection.h"
#include "db/TableRows.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <functional>

namespace {

/// How many faults are shown to the user.
constexpr int shownFaults = 3;
/// How many faults the check names before it stops, when each of them is weighed: beyond any
/// count of rows the program's files hold.
constexpr int weighedFaults = 100000000;

// Runs the engine's integrity check on `connection`, naming at most `limit` faults, and hands
// each fault to `fault` until it returns false. A page too damaged for the check to go on
// ends it: the engine's words go to `stopped`. False when the check finds the file whole. A
// page the disk could not read is thrown as the disk's error, as is every other engine error.
bool check(SqliteConnection& connection, int limit, const std::function<bool(const QString&)>& fault,
    const std::function<void(const QString&)>& stopped)
{
    bool found = false;
    try {
        SqliteStatement run = connection.prepare(QStringLiteral("PRAGMA integrity_check(%1)").arg(limit));
        while (run.step()) {
            const QString text = run.text(0);
            if (text == QStringLiteral("ok"))
                return false;
            if (text.contains(QStringLiteral("unable to get the page")))
                throw DbException(DbException::DiskIoError, text);
            for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                // The engine heads its lines with the database's name.
                if (line.startsWith(QStringLiteral("***")))
                    continue;
                found = true;
                if (!fault(line))
                    return true;
            }
        }
    } catch (const DbException& error) {
        if (error.number() != DbException::NotADatabase)
            throw;
        stopped(error.text());
        return true;
    }
    return found;
}

/// The indexes of a file and the pages of its trees, as far as they are reached from their roots.
struct Trees {
    struct Index {
        QString name;
        QString table;
    };
    /// Every index (the engine's own, of key constraints, included), by its name in lower case.
    QHash<QString, Index> indexes;
    QSet<std::int64_t> indexPages;
    /// The pages of the tables, the file's own schema included.
    QSet<std::int64_t> tablePages;
};

Trees treesOf(SqliteConnection& connection)
{
    Trees trees;
    SqliteStatement indexes = connection.prepare(
        QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND rootpage > 0"));
    while (indexes.step())
        trees.indexes.insert(indexes.text(0).toLower(), {indexes.text(0), indexes.text(1)});
    // A page the engine cannot take is listed under the tree that reaches it; what lies
    // below it is reached by none.
    SqliteStatement pages = connection.prepare(QStringLiteral("SELECT name, pageno FROM dbstat"));
    while (pages.step()) {
        QSet<std::int64_t>& pagesOfTree
            = trees.indexes.contains(pages.text(0).toLower()) ? trees.indexPages : trees.tablePages;
        pagesOfTree.insert(pages.integer(1));
    }
    return trees;
}

/// Whose a fault of the check is.
enum class Whose {
    /// It names an index: rows the index lacks, its count of entries, a duplicate in it.
    IndexNamed,
    /// The page it was found on is reached from an index alone.
    IndexPage,
    /// A table's, the free list's, a page's never used (what such a page held cannot be
    /// told), or one the engine words otherwise.
    Other
};

Whose whoseFault(const QString& fault, const Trees& trees)
{
    static const QRegularExpression namedIndex(
        QStringLiteral("^(?:row \\d+ missing from|wrong # of entries in|non-unique entry in) index (.+)$"));
    static const QRegularExpression neverUsed(QStringLiteral("\\bnever used\\b"));
    // "Page 20: ...", "On tree page 20 cell 3: ...", "Tree 3 page 20 cell 3: ...",
    // "Fragmentation of 6 bytes reported as 0 on page 20".
    static const QRegularExpression pageOfFault(
        QStringLiteral("^(?:Tree \\d+ page|On tree page|On page|Page) (\\d+)\\b|\\b(?:on|of) page (\\d+)$"));
    if (const QRegularExpressionMatch index = namedIndex.match(fault); index.hasMatch())
        return trees.indexes.contains(index.captured(1).toLower()) ? Whose::IndexNamed : Whose::Other;
    if (neverUsed.match(fault).hasMatch())
        return Whose::Other;
    const QRegularExpressionMatch page = pageOfFault.match(fault);
    if (!page.hasMatch())
        return Whose::Other;
    const std::int64_t number = (page.hasCaptured(1) ? page.captured(1) : page.captured(2)).toLongLong();
    return trees.indexPages.contains(number) && !trees.tablePages.contains(number) ? Whose::IndexPage : Whose::Other;
}

// Whether an index of `trees` holds more entries than its table reaches: rows lost from the
// table, which an index made anew from it would lose too.
bool indexHoldsMoreThanItsTable(SqliteConnection& connection, const Trees& trees)
{
    // Every cell of an index's tree is an entry; a page the engine cannot take counts none.
    SqliteStatement entriesOf = connection.prepare(QStringLiteral(
        "SELECT coalesce(sum(ncell), 0) FROM dbstat WHERE name = ?1 AND pagetype IN ('internal', 'leaf')"));
    QHash<QString, std::int64_t> rowsOfTable;
    for (const Trees::Index& index : trees.indexes) {
        entriesOf.reset();
        entriesOf.bindText(1, index.name);
        const std::int64_t entries = entriesOf.step() ? entriesOf.integer(0) : 0;
        const QString table = index.table.toLower();
        if (!rowsOfTable.contains(table))
            rowsOfTable.insert(table, TableRows::of(connection, index.table));
        if (entries > rowsOfTable.value(table))
            return true;
    }
    return false;
}

} // namespace

namespace IntegrityFaults {

std::optional<QString> of(SqliteConnection& connection)
{
    QStringList faults;
    const auto note = [&](const QString& fault) {
        faults << fault;
        return true;
    };
    const bool found = check(connection, shownFaults, note, note);
    if (!found)
        return std::nullopt;
    return faults.mid(0, shownFaults).join(QStringLiteral("; "));
}

bool onlyIndexes(SqliteConnection& connection)
{
    const Trees trees = treesOf(connection);
    bool indexesOnly = true;
    bool indexPageNamed = false;
    int named = 0;
    const bool found = check(
        connection, weighedFaults,
        [&](const QString& fault) {
            ++named;
            const Whose whose = whoseFault(fault, trees);
            indexesOnly = whose != Whose::Other;
            indexPageNamed = indexPageNamed || whose == Whose::IndexPage;
            return indexesOnly;
        },
        // The check reads the pages it has named when it compares rows with their indexes: it
        // stops on one of them, since it would have named a page of a table it could not take.
        [&](const QString&) { indexesOnly = indexPageNamed; });
    // A check that stopped at its limit left faults unnamed.
    if (!found || !indexesOnly || named >= weighedFaults)
        return false;
    return !indexHoldsMoreThanItsTable(connection, trees);
}

} // namespace IntegrityFaults
