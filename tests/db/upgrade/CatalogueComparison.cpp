/*
 * Renders the catalogue tables of a database file as sorted text lines, so that files whose row
 * ids differ can be compared. The CatalogueRows constructor takes the relations, table names and
 * columns from the reference database and has a RowReader read those tables from the file under
 * test. For each row, RowReader puts the key first and the other values after it, and follows ids
 * into other tables to write the key of the row they name. The difference functions at the end
 * treat the line lists as sorted multisets, so they depend on the sorting done while reading.
 */
#include "CatalogueComparison.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// The tables of a project and of the reference books: the user's rows.
const QStringList userTables = {
    QStringLiteral("Project"),          QStringLiteral("Transit"),           QStringLiteral("TransitCables"),
    QStringLiteral("TransitConfig"),    QStringLiteral("ProjectCables"),     QStringLiteral("ModulesCables"),
    QStringLiteral("SealedModules"),    QStringLiteral("SealedComprUnits"),  QStringLiteral("SealedCoverPlates"),
    QStringLiteral("SealedInstallation"), QStringLiteral("SealedSleeves"),   QStringLiteral("MarksCables"),
    QStringLiteral("MarksPipes"),       QStringLiteral("CategoriesCables"),  QStringLiteral("CategoriesPipes"),
    QStringLiteral("CablesTypes"),      QStringLiteral("CablesTypesCompatibility"),
};

// The natural key of the rows of a table, where it is not all the columns but the counter.
// A material keeps its id: the catalogue's drafts name their materials by it.
const QHash<QString, QStringList> naturalKeys = {
    {QStringLiteral("classes"), {QStringLiteral("Name")}},
    {QStringLiteral("frames"), {QStringLiteral("ClassId"), QStringLiteral("FrameType")}},
    {QStringLiteral("sleeves"), {QStringLiteral("Name")}},
    {QStringLiteral("sleevestypes"), {QStringLiteral("SleeveId"), QStringLiteral("DraftInfoId")}},
    {QStringLiteral("materials"), {QStringLiteral("MaterialId")}},
    {QStringLiteral("parts"), {QStringLiteral("PartName")}},
    {QStringLiteral("sealingmodules"), {QStringLiteral("ModuleName"), QStringLiteral("EMCType"), QStringLiteral("IsWOC")}},
    {QStringLiteral("standardconfigs"), {QStringLiteral("ConfigName"), QStringLiteral("FrameId")}},
    {QStringLiteral("compressionunits"), {QStringLiteral("Name")}},
    {QStringLiteral("coverplates"), {QStringLiteral("Name")}},
    {QStringLiteral("strips"), {QStringLiteral("Name")}},
    {QStringLiteral("walltypes"), {QStringLiteral("RUSName")}},
    {QStringLiteral("installationtypes"), {QStringLiteral("InstallationType")}},
    {QStringLiteral("classessleeves"), {QStringLiteral("ClassId"), QStringLiteral("SleeveId")}},
    {QStringLiteral("classcombinations"), {QStringLiteral("MainClassId"), QStringLiteral("SecondaryClassId")}},
    {QStringLiteral("sleevecombinations"), {QStringLiteral("MainSleeveId"), QStringLiteral("SecondarySleeveId")}},
    {QStringLiteral("classessleeves_installation"),
     {QStringLiteral("ClassesSleevesId"), QStringLiteral("InstallationTypeId")}},
};

// Owns one read-only connection. Copying is deleted because two owners would close the same handle
// twice. Statements prepared on it must be finalized before it goes, which holds here because they
// are locals of functions that run while the connection lives.
struct Database {
    explicit Database(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return;
        // The text columns are declared with the program's collation; the rows read here
        // compare only ids.
        sqlite3_create_collation(handle, "UNOCASE", SQLITE_UTF16, nullptr,
                                 [](void*, int leftSize, const void* left, int rightSize, const void* right) {
                                     // SQLite gives the lengths in bytes while QString counts
                                     // UTF-16 units of two bytes each, hence the halving.
                                     return QString::compare(
                                         QString(static_cast<const QChar*>(left), leftSize / 2),
                                         QString(static_cast<const QChar*>(right), rightSize / 2), Qt::CaseInsensitive);
                                 });
    }
    // Runs after a failed open too: SQLite can hand out a handle even then, and it has to be
    // closed. A null handle is ignored.
    ~Database() { sqlite3_close(handle); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle = nullptr;
};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Ties the statement to sqlite3_finalize, so that every way out of a caller releases it. SQL that
// does not compile leaves the pointer null; the callers test for that before stepping, so such a
// query reads as one without rows.
Statement prepare(const Database& db, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.handle, sql.toUtf8().constData(), -1, &statement, nullptr);
    return Statement(statement, &sqlite3_finalize);
}

// Every row of `sql`, each column as text.
QList<QStringList> textRows(const Database& db, const QString& sql)
{
    QList<QStringList> rows;
    Statement statement = prepare(db, sql);
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
        // A NULL column arrives as a null pointer, which fromUtf8 turns into a null string. Each
        // row therefore has as many entries as the query has columns, and callers can index it by
        // position.
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(statement.get()); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c)));
        rows << row;
    }
    return rows;
}

// The column of another table that a column names.
struct Target {
    QString table;
    QString column;
};

// Which column names which table: "table.column" in lower case.
using References = QHash<QString, Target>;

// The columns of each table of the reference, in lower case: a column that an older build
// left in a file is part of its schema, not of its rows.
using ReferenceColumns = QHash<QString, QStringList>;

struct Column {
    QString name;
    // Set when the declared type contains SINGLE; value() then prints the number at float
    // precision.
    bool single = false;
};

// What RowReader needs to know of a table: the columns that are compared, the AUTOINCREMENT
// column, empty if there is none, and the names of the columns that form the key.
struct Layout {
    QList<Column> columns;
    QString counter;
    QStringList key;
};

// Reads the rows of one file as CatalogueRows describes them.
class RowReader {
public:
    RowReader(const QString& path, const References& references, const ReferenceColumns& columns)
        : m_db(path)
        , m_references(references)
        , m_columns(columns)
    {
    }

    // The comparison in sqlite_master is exact in case, so the table must be spelled as in the
    // reference to be found.
    bool hasTable(const QString& table)
    {
        return !textRows(m_db, QStringLiteral("select name from sqlite_master where type = 'table' and name = '%1'")
                                  .arg(table))
                    .isEmpty();
    }

    QStringList rows(const QString& table)
    {
        const Layout& shape = layout(table);
        QStringList lines;
        Statement statement = prepare(m_db, QStringLiteral("select * from [%1]").arg(table));
        while (statement && sqlite3_step(statement.get()) == SQLITE_ROW)
            lines << describe(table, shape, statement.get());
        // SQLite promises no row order without an order by, and ids may differ between files.
        // Sorting makes the lists comparable, and std::set_difference in onlyIn requires it.
        lines.sort();
        return lines;
    }

private:
    // Works out the layout on first use and keeps it by table name, since keyOf asks for the same
    // tables again and again while rows are described.
    const Layout& layout(const QString& table)
    {
        auto found = m_layouts.find(table);
        if (found != m_layouts.end())
            return *found;
        Layout shape;
        const QString sql = textRows(m_db, QStringLiteral("select sql from sqlite_master where name = '%1'").arg(table))
                                .value(0)
                                .value(0);
        for (const QStringList& info : textRows(m_db, QStringLiteral("pragma table_info([%1])").arg(table))) {
            // A column the reference lacks is dropped here, and thereby from the lines too,
            // because describe() writes only columns it finds in the layout. Both sides are in
            // lower case, so a different spelling does not drop a column.
            if (!m_columns.value(table.toLower()).contains(info[1].toLower()))
                continue;
            shape.columns.append({info[1], info[2].contains(QLatin1String("SINGLE"), Qt::CaseInsensitive)});
            // Field 5 is the column's place in the primary key. AUTOINCREMENT is allowed only on a
            // primary key of a single column, so the column at place 1 is the counter.
            if (info[5] == QLatin1String("1") && sql.contains(QLatin1String("AUTOINCREMENT")))
                shape.counter = info[1];
        }
        // Files of older builds add columns at the end: the columns are taken by name.
        std::sort(shape.columns.begin(), shape.columns.end(), [](const Column& left, const Column& right) {
            return left.name.compare(right.name, Qt::CaseInsensitive) < 0;
        });
        shape.key = naturalKeys.value(table.toLower());
        // Without a natural key, all the columns but the counter identify the row, and nothing
        // follows the bar in its line. A single changed value then shows as one row missing and
        // one extra.
        if (shape.key.isEmpty()) {
            for (const Column& column : shape.columns) {
                if (column.name != shape.counter)
                    shape.key << column.name;
            }
        }
        return *m_layouts.insert(table, shape);
    }

    // Goes by the type SQLite stored in this cell, not by the declared one. Only integers are
    // looked up as references: an article with InstallationTypeId 3, where row 3 of
    // InstallationTypes has the InstallationType "Flange", yields "{installationtype=Flange}",
    // whatever the id is in another file.
    QString value(const QString& table, const Column& column, sqlite3_stmt* row, int index)
    {
        switch (sqlite3_column_type(row, index)) {
        case SQLITE_NULL:
            return QStringLiteral("null");
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(row, index);
            const auto target = m_references.find(table.toLower() + QLatin1Char('.') + column.name.toLower());
            if (target == m_references.end())
                return QString::number(number);
            return QLatin1Char('{') + keyOf(target->table, target->column, number) + QLatin1Char('}');
        }
        case SQLITE_FLOAT: {
            const double number = sqlite3_column_double(row, index);
            // Seven digits hide the noise of single precision: 0.1 kept as a float reads back as
            // 0.10000000149011612, and both it and a plain 0.1 print as "0.1". Seventeen digits
            // are enough to tell any two doubles apart.
            return column.single ? QString::number(static_cast<float>(number), 'g', 7) : QString::number(number, 'g', 17);
        }
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, index)));
        }
    }

    // The key of the row and its other values, each as "column=value".
    QString describe(const QString& table, const Layout& shape, sqlite3_stmt* row, bool keyOnly = false)
    {
        QStringList key;
        QStringList others;
        for (int c = 0; c < sqlite3_column_count(row); ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(row, c));
            const auto column = std::find_if(shape.columns.begin(), shape.columns.end(),
                                             [&](const Column& known) { return known.name == name; });
            // Skips columns outside the layout and the counter, unless the counter is itself part
            // of the key; otherwise a table keyed by its id would lose it.
            if (column == shape.columns.end() || (name == shape.counter && !shape.key.contains(name)))
                continue;
            // Files of older builds spell some columns in another case.
            (shape.key.contains(name) ? key : others) << name.toLower() + QLatin1Char('=')
                    + value(table, *column, row, c);
        }
        // Sorted as text, so the place of a column in the file does not matter. The names lead
        // each entry, which keeps a value tied to its column.
        key.sort();
        if (keyOnly)
            return key.join(QLatin1Char(' '));
        others.sort();
        return key.join(QLatin1Char(' ')) + QStringLiteral(" | ") + others.join(QLatin1Char(' '));
    }

    // Together with describe() and value() this recurses along the references, for a key that
    // contains an id needs the key of the row it names. Chains of references must therefore end;
    // the cache cannot cut a loop, as it is filled only after the key is complete.
    QString keyOf(const QString& table, const QString& column, sqlite3_int64 id)
    {
        const QString cacheKey = QStringLiteral("%1.%2.%3").arg(table, column).arg(id);
        if (const auto known = m_keys.find(cacheKey); known != m_keys.end())
            return *known;
        const Layout& shape = layout(table);
        Statement statement = prepare(m_db, QStringLiteral("select * from [%1] where [%2] = %3").arg(table, column).arg(id));
        // An id without a row is written out, as "no Classes 7" for id 7 of Classes, so a dangling
        // reference stays visible instead of failing the read.
        const QString key = statement && sqlite3_step(statement.get()) == SQLITE_ROW
            ? describe(table, shape, statement.get(), /*keyOnly=*/true)
            : QStringLiteral("no %1 %2").arg(table).arg(id);
        m_keys.insert(cacheKey, key);
        return key;
    }

    Database m_db;
    // Both maps are held by reference and must outlive the reader; the CatalogueRows constructor
    // declares them before it.
    const References& m_references;
    const ReferenceColumns& m_columns;
    QHash<QString, Layout> m_layouts;
    QHash<QString, QString> m_keys;
};

} // namespace

// The reference decides what is compared: a table that only the file at `path` has does not appear
// in the result.
CatalogueRows::CatalogueRows(const QString& path, const QString& reference)
{
    const Database created(reference);
    References references;
    for (const QStringList& relation :
         textRows(created, QStringLiteral("select TableName, FieldName, ForeignTableName, ForeignFieldName from "
                                          "_Relations"))) {
        // The first two fields of a relation are the table and column referred to, the last two
        // the column that refers. The map runs from the referring column, in the lower-case form
        // value() looks up, to the target.
        references.insert(relation[2].toLower() + QLatin1Char('.') + relation[3].toLower(),
                          {relation[0], relation[1]});
    }
    // The articles name their installation type without a relation.
    references.insert(QStringLiteral("articles.installationtypeid"),
                      {QStringLiteral("InstallationTypes"), QStringLiteral("InstallationTypeId")});
    QStringList tables;
    ReferenceColumns columns;
    for (const QStringList& table :
         textRows(created, QStringLiteral("select name from sqlite_master where type = 'table' and substr(name, 1, 1) "
                                          "<> '_' and substr(name, 1, 7) <> 'sqlite_' order by name"))) {
        if (userTables.contains(table[0]))
            continue;
        tables << table[0];
        for (const QStringList& info : textRows(created, QStringLiteral("pragma table_info([%1])").arg(table[0])))
            columns[table[0].toLower()] << info[1].toLower();
    }
    RowReader file(path, references, columns);
    for (const QString& table : std::as_const(tables)) {
        // The marker tells a lacking table from an empty one: against 12 expected rows it is
        // reported as -12 +1, an empty table as -12 +0.
        m_tables.insert(table, file.hasTable(table) ? file.rows(table) : QStringList{QStringLiteral("<missing>")});
    }
}

namespace {

// The rows only `left` holds, as many times as it holds them more than `right`.
QStringList onlyIn(const QStringList& left, const QStringList& right)
{
    QStringList only;
    // Both lists must be sorted. For "a", "a", "b" on the left and "a", "c" on the right this
    // gives "a", "b".
    std::set_difference(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(only));
    return only;
}

} // namespace

QStringList rowCountDifferences(const CatalogueRows& expected, const CatalogueRows& actual)
{
    QStringList lines;
    for (auto table = expected.tables().begin(); table != expected.tables().end(); ++table) {
        // value() returns a copy, empty for an unknown table, and the const reference keeps it
        // alive for this pass of the loop.
        const QStringList& held = actual.tables().value(table.key());
        // A row whose key is unchanged but with another value counts on both sides, as -1 +1,
        // because whole lines are compared.
        const qsizetype missing = onlyIn(*table, held).size();
        const qsizetype extra = onlyIn(held, *table).size();
        if (missing != 0 || extra != 0)
            lines << QStringLiteral("%1: -%2 +%3").arg(table.key()).arg(missing).arg(extra);
    }
    return lines;
}

QString rowDifferences(const CatalogueRows& expected, const CatalogueRows& actual, int perTable)
{
    QStringList lines;
    for (auto table = expected.tables().begin(); table != expected.tables().end(); ++table) {
        const QStringList& held = actual.tables().value(table.key());
        for (const auto& [sign, rows] : {std::pair{'-', onlyIn(*table, held)}, std::pair{'+', onlyIn(held, *table)}}) {
            for (const QString& row : rows.mid(0, perTable))
                lines << QStringLiteral("%1 %2 %3").arg(QLatin1Char(sign)).arg(table.key(), row.left(400));
        }
    }
    return lines.join(QLatin1Char('\n'));
}
