/*
 * Turns translated Jet schema statements, relations and stored queries into SQLite DDL. run()
 * picks the path for each statement: some go straight to the connection, while a column change
 * SQLite cannot make in place ends in rebuildTable. Changes of several steps run under a
 * SqliteSavepoint released as the last step, so an exception on the way leaves it unreleased.
 * Relations live as rows of _Relations plus triggers and an index, and are read back from there
 * whenever a table changes. Between deferRowUpkeep and completeDeferredUpkeep the two deferred
 * lists collect the work that createRelation and refreshYesNoTriggers leave out.
 */
#include "db/SchemaEditor.h"

#include "db/DbException.h"
#include "db/SqlLexer.h"
#include "db/SqliteConnection.h"
#include "db/SqliteSavepoint.h"

#include <algorithm>
#include <utility>

namespace {

QString quoted(const QString& name)
{
    return SqlLexer::quoteName(name);
}

// Jet names indexes per table, SQLite per database.
QString indexName(const QString& table, const QString& index)
{
    return quoted(table + QLatin1Char('$') + index);
}

// The trigger that stores a table's Yes/No values as Jet does on an insert ("ins") or an
// update ("upd").
QString yesNoTriggerName(const QString& table, const char* change)
{
    return quoted(QStringLiteral("_yesno_%1_%2").arg(table, QLatin1String(change)));
}

// Compares whole name tokens, so Orders2 is no mention of Orders. A column that shares the table's
// name does match, which costs only a needless drop and re-creation of the view.
bool mentionsName(const QString& sql, const QString& name)
{
    const std::vector<SqlToken> tokens = SqlLexer::tokenize(sql);
    return std::any_of(tokens.begin(), tokens.end(), [&](const SqlToken& token) {
        return token.isName() && SqlLexer::sameName(token.name(), name);
    });
}

// SQLite's ADD COLUMN takes no PRIMARY KEY or UNIQUE column, and a NOT NULL one only with a
// non-null default. A required column with default 0 is therefore added in place, the same column
// without a default by a rebuild.
bool needsRebuildToAdd(const JetColumn& column)
{
    // SQLite adds in place only columns that every existing row can take as they stand.
    return column.type == JetColumn::Counter || column.primaryKey || column.unique ||
           (column.notNull && column.defaultValue.isEmpty());
}

// The columns of _Relations selected in order, as a relation.
JetRelation relationOf(const SqliteStatement& row)
{
    return {row.text(0), row.text(1), row.text(2), static_cast<long>(row.integer(3)), row.text(4), row.text(5)};
}

// The order of these columns is the one relationOf reads by position, 0 to 5, so both must change
// together. The trailing space lets callers append their WHERE clause.
const QString relationColumns =
    QStringLiteral("SELECT Name, TableName, ForeignTableName, Attributes, FieldName, ForeignFieldName FROM _Relations ");

struct NamedSql {
    QString name;
    QString sql;
};

} // namespace

SchemaEditor::SchemaEditor(SqliteConnection& connection)
    : m_connection(connection)
{
}

void SchemaEditor::run(const JetStatement& statement)
{
    switch (statement.kind) {
    case JetStatement::Query:
        m_connection.execute(statement.sql);
        return;
    case JetStatement::CreateTable:
        createTable(statement);
        return;
    case JetStatement::CreateIndex:
        // The index columns go in as they are, unlike the names, so they must already form a valid
        // SQLite column list. All strings are passed in one arg call, which keeps a name holding
        // "%1" from being taken for a placeholder.
        m_connection.execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                 .arg(statement.unique ? QStringLiteral("UNIQUE ") : QString(),
                                      indexName(statement.table, statement.name),
                                      quoted(statement.table), statement.indexColumns));
        return;
    case JetStatement::DropIndex:
        m_connection.execute(QStringLiteral("DROP INDEX ") + indexName(statement.table, statement.name));
        return;
    case JetStatement::DropTable:
        dropTable(statement.table);
        return;
    case JetStatement::AddColumn:
        addColumn(statement);
        return;
    case JetStatement::DropColumn: {
        // A drop reads only the name; the other fields keep their defaults.
        JetColumn column;
        column.name = statement.column;
        rebuildTable(statement.table, Change::Drop, column);
        return;
    }
    case JetStatement::AlterColumn:
        rebuildTable(statement.table, Change::Alter, statement.columns.front());
        return;
    }
}

void SchemaEditor::createTable(const JetStatement& statement)
{
    QStringList definitions;
    for (const JetColumn& column : statement.columns)
        definitions << column.sqliteDefinition();
    SqliteSavepoint savepoint(m_connection);
    m_connection.execute(QStringLiteral("CREATE TABLE %1 (%2)")
                             .arg(quoted(statement.table), definitions.join(QStringLiteral(", "))));
    refreshYesNoTriggers(statement.table);
    savepoint.release();
}

void SchemaEditor::addColumn(const JetStatement& statement)
{
    const JetColumn& column = statement.columns.front();
    if (needsRebuildToAdd(column)) {
        rebuildTable(statement.table, Change::Add, column);
        return;
    }
    SqliteSavepoint savepoint(m_connection);
    m_connection.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                             .arg(quoted(statement.table), column.sqliteDefinition()));
    // SQLite gives existing rows a declared default by itself, so the fill value is written only
    // for a column without one.
    if (column.filledWhenAdded() && column.defaultValue.isEmpty()) {
        m_connection.execute(QStringLiteral("UPDATE %1 SET %2 = %3")
                                 .arg(quoted(statement.table), quoted(column.name), column.fillValue()));
    }
    refreshYesNoTriggers(statement.table);
    savepoint.release();
}

void SchemaEditor::dropTable(const QString& table)
{
    // SQLite refuses DROP TABLE on a view, so a stored query leaves here, before relations are
    // looked at.
    if (isView(table)) {
        m_connection.execute(QStringLiteral("DROP VIEW ") + quoted(table));
        return;
    }
    SqliteSavepoint savepoint(m_connection);
    // relationsOf has copied the rows into a vector, so deleting them does not disturb a running
    // query. The savepoint of each deleteRelation nests in this one, which ties the deletions to
    // the DROP TABLE that follows.
    for (const JetRelation& related : relationsOf(table))
        deleteRelation(related.name);
    m_connection.execute(QStringLiteral("DROP TABLE ") + quoted(table));
    savepoint.release();
}

// Creates a table with the new columns, fills it by one INSERT from SELECT, drops the old table
// and renames the new one. What goes with the old table, or reads it, is collected before the
// savepoint and made again after the rename. `columns` and `sources` stay in step by position:
// dropping B from A, B, C leaves A, C in both.
void SchemaEditor::rebuildTable(const QString& table, Change change, const JetColumn& column)
{
    std::vector<JetColumn> columns = tableColumns(table);
    if (columns.empty())
        throw DbException(DbException::ItemNotFound, QStringLiteral("no table %1").arg(table));
    const std::vector<JetRelation> relations = relationsOf(table);

    // The new columns and, for each, its value taken from the old table.
    QStringList sources;
    for (const JetColumn& existing : columns)
        sources << quoted(existing.name);
    const auto at = std::find_if(columns.begin(), columns.end(), [&](const JetColumn& existing) {
        return SqlLexer::sameName(existing.name, column.name);
    });
    // Kept as a number because erase makes `at` invalid, and `sources` needs the same position
    // afterwards.
    const std::size_t index = static_cast<std::size_t>(at - columns.begin());
    if (change == Change::Add) {
        if (at != columns.end())
            throw DbException(DbException::FieldDefinedTwice,
                              QStringLiteral("%1 already has a column %2").arg(table, column.name));
        columns.push_back(column);
        // A new counter numbers the existing rows in row id order: rows with ids 5, 9 and 12 get
        // 1, 2 and 3.
        if (column.type == JetColumn::Counter)
            sources << QStringLiteral("row_number() OVER (ORDER BY rowid)");
        else
            sources << (column.filledWhenAdded() ? column.fillValue() : QStringLiteral("NULL"));
    } else {
        if (at == columns.end())
            throw DbException(DbException::ItemNotFound,
                              QStringLiteral("%1 has no column %2").arg(table, column.name));
        if (change == Change::Drop) {
            // The column may stand on either side of a relation, so both ends are compared, each
            // with its own table.
            const bool related = std::any_of(relations.begin(), relations.end(), [&](const JetRelation& r) {
                return (SqlLexer::sameName(r.table, table) && SqlLexer::sameName(r.field, column.name)) ||
                       (SqlLexer::sameName(r.foreignTable, table) && SqlLexer::sameName(r.foreignField, column.name));
            });
            if (related)
                throw DbException(DbException::FieldInRelation,
                                  QStringLiteral("%1.%2 is part of a relation").arg(table, column.name));
            columns.erase(at);
            sources.removeAt(static_cast<qsizetype>(index));
        } else {
            JetColumn altered = column;
            // The table's own spelling of the name is kept, whatever the statement wrote.
            altered.name = at->name;
            // A new type keeps the column in the table's primary key, as Jet keeps its index.
            altered.primaryKey = altered.primaryKey || at->primaryKey;
            *at = altered;
            // Old nulls would break the NOT NULL constraint during the copy. With a fill value of
            // 0, the values 7 and NULL arrive as 7 and 0.
            if (altered.notNull) {
                sources[static_cast<qsizetype>(index)] =
                    QStringLiteral("coalesce(%1, %2)").arg(quoted(altered.name), altered.fillValue());
            }
        }
    }
    const bool hasCounter = std::any_of(columns.begin(), columns.end(), [](const JetColumn& c) {
        return c.type == JetColumn::Counter;
    });
    QStringList definitions;
    QStringList targets;
    for (const JetColumn& newColumn : columns) {
        definitions << newColumn.sqliteDefinition();
        targets << quoted(newColumn.name);
    }
    // A table without a counter keeps its row ids too.
    if (!hasCounter) {
        // Without this the copy would number its rows afresh, and ids 3 and 8 would become 1 and
        // 2.
        targets << QStringLiteral("rowid");
        sources << QStringLiteral("rowid");
    }

    // Read now because SQLite deletes a table's row of sqlite_sequence together with the table.
    // The sequence table itself exists only once an AUTOINCREMENT table has been made, hence the
    // test before the query.
    std::optional<std::int64_t> sequence;
    if (hasTable(QStringLiteral("sqlite_sequence"))) {
        SqliteStatement read = m_connection.prepare(
            QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1 COLLATE NOCASE"));
        read.bindText(1, table);
        if (read.step())
            sequence = read.integer(0);
    }
    // Indexes that SQLite makes itself for UNIQUE and PRIMARY KEY have no SQL text; they are left
    // out because the new CREATE TABLE brings its own.
    QStringList indexes;
    {
        SqliteStatement read = m_connection.prepare(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
                           "COLLATE NOCASE AND sql IS NOT NULL ORDER BY rowid"));
        read.bindText(1, table);
        while (read.step())
            indexes << read.text(0);
    }
    std::vector<NamedSql> views;
    {
        SqliteStatement read = m_connection.prepare(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'view' ORDER BY rowid"));
        while (read.step()) {
            if (mentionsName(read.text(1), table))
                views.push_back({read.text(0), read.text(1)});
        }
    }

    SqliteSavepoint savepoint(m_connection);
    // Views were read in order of creation, and a view built on another usually follows it. They
    // are dropped last made first and made again in the original order at the end.
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        m_connection.execute(QStringLiteral("DROP VIEW ") + quoted(view->name));
    // DROP TABLE removes only the triggers attached to that table, so a relation trigger that sits
    // on the other table has to be dropped by name.
    for (const JetRelation& related : relations)
        runAll(related.dropTriggerStatements());
    const QString rebuilt = table + QStringLiteral("__kvx_rebuild");
    m_connection.execute(QStringLiteral("CREATE TABLE %1 (%2)")
                             .arg(quoted(rebuilt), definitions.join(QStringLiteral(", "))));
    // Targets and sources pair up by position. Dropping B from a table T (A, B) without a counter
    // gives, quoting aside, INSERT INTO T__kvx_rebuild (A, rowid) SELECT A, rowid FROM T.
    m_connection.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                             .arg(quoted(rebuilt), targets.join(QStringLiteral(", ")),
                                  sources.join(QStringLiteral(", ")), quoted(table)));
    m_connection.execute(QStringLiteral("DROP TABLE ") + quoted(table));
    // The legacy rename touches nothing but the table: the triggers and views that read it
    // were taken away above and are made again below.
    m_connection.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        m_connection.execute(
            QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(rebuilt), quoted(table)));
    } catch (const DbException&) {
        m_connection.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    m_connection.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    // The copy sets the sequence only to the highest value copied. If rows up to 5 remain of a
    // counter that once reached 9, max(5, 9) restores 9 and the next value is 10. The rename gave
    // the table exactly the spelling of `table`, so a plain comparison finds its row.
    if (sequence && hasCounter) {
        // A counter never hands out a value again, also after the rebuild.
        SqliteStatement keep = m_connection.prepare(
            QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"));
        keep.bindText(1, table);
        keep.bindInteger(2, *sequence);
        keep.run();
    }
    runAll(indexes);
    for (const JetRelation& related : relations) {
        // A relation still waiting for completeDeferredUpkeep is restored without its insert
        // check, since that call adds it later.
        const bool deferred = std::any_of(m_deferredRelations.begin(), m_deferredRelations.end(),
            [&](const JetRelation& made) { return SqlLexer::sameName(made.name, related.name); });
        runAll(related.triggerStatements(/*withInsertCheck=*/!deferred));
    }
    // Without deferral this also normalises a column just altered to Yes/No: a 5 copied from the
    // old type becomes -1.
    refreshYesNoTriggers(table);
    for (const NamedSql& view : views)
        m_connection.execute(view.sql);
    savepoint.release();
}

void SchemaEditor::refreshYesNoTriggers(const QString& table)
{
    // The trigger text lists the Yes/No columns of the table, so a change of columns means new
    // triggers, not kept ones.
    m_connection.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + yesNoTriggerName(table, "ins"));
    m_connection.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + yesNoTriggerName(table, "upd"));
    if (!m_deferRowUpkeep) {
        createYesNoTriggers(table, /*normaliseRows=*/true);
        return;
    }
    // A table is noted once however often it changes, because completeDeferredUpkeep creates its
    // triggers without dropping any first.
    if (std::none_of(m_deferredYesNoTables.begin(), m_deferredYesNoTables.end(),
                     [&](const QString& deferred) { return SqlLexer::sameName(deferred, table); }))
        m_deferredYesNoTables.push_back(table);
}

void SchemaEditor::createYesNoTriggers(const QString& table, bool normaliseRows)
{
    QStringList names;
    QStringList assignments;
    for (const JetColumn& column : tableColumns(table)) {
        if (column.type != JetColumn::YesNo)
            continue;
        const QString name = quoted(column.name);
        names << name;
        // 1 and 5 become -1, while 0, -1 and NULL stay as they are.
        assignments << QStringLiteral("%1 = CASE WHEN %1 IS NULL OR %1 IN (0, -1) THEN %1 ELSE -1 END")
                           .arg(name);
    }
    if (names.isEmpty())
        return;
    // Whether a row of `row` (empty for the updated table's own) holds a value to normalise.
    const auto anyNotNormal = [&](const QString& row) {
        // NULL NOT IN (0, -1) gives NULL, which WHERE and WHEN treat as not true, so a null alone
        // never makes a row count.
        QStringList conditions;
        for (const QString& name : names)
            conditions << QStringLiteral("%1%2 NOT IN (0, -1)").arg(row, name);
        return conditions.join(QStringLiteral(" OR "));
    };
    // Ends in WHERE because it is completed twice: by the condition for the whole table, and by
    // the row id of the written row inside the triggers.
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE ")
                               .arg(quoted(table), assignments.join(QStringLiteral(", ")));
    // Rows written while the triggers were left out get what the triggers would have stored.
    if (normaliseRows)
        m_connection.execute(update + anyNotNormal(QString()));
    // The WHEN clause also ends the chain of triggers: the UPDATE run after an insert fires the
    // update trigger, which then finds only 0, -1 or NULL and does nothing.
    const QString body = QStringLiteral(" WHEN %1 BEGIN %2rowid = NEW.rowid; END")
                             .arg(anyNotNormal(QStringLiteral("NEW.")), update);
    m_connection.execute(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2")
                             .arg(yesNoTriggerName(table, "ins"), quoted(table)) + body);
    m_connection.execute(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3")
                             .arg(yesNoTriggerName(table, "upd"), names.join(QStringLiteral(", ")), quoted(table)) +
                         body);
}

void SchemaEditor::createRelation(const JetRelation& relation)
{
    // Comes before the savepoint, so the layer's tables are not part of what a refused relation
    // undoes.
    ensureLayerTables();
    SqliteSavepoint savepoint(m_connection);
    if (this->relation(relation.name))
        throw DbException(DbException::ObjectExists,
                          QStringLiteral("the relation %1 exists already").arg(relation.name));
    const auto hasColumn = [this](const QString& table, const QString& name) {
        const std::vector<JetColumn> columns = tableColumns(table);
        return std::any_of(columns.begin(), columns.end(),
                           [&](const JetColumn& column) { return SqlLexer::sameName(column.name, name); });
    };
    // tableColumns is empty for a missing table, so this one test covers a missing table and a
    // missing column.
    if (!hasColumn(relation.table, relation.field) ||
        !hasColumn(relation.foreignTable, relation.foreignField))
        throw DbException(DbException::ItemNotFound,
                          QStringLiteral("the relation %1 names a missing table or column").arg(relation.name));
    // Runs under deferral as well, for the rows present so far; those written later are checked by
    // completeDeferredUpkeep.
    throwOnOrphans(relation);
    SqliteStatement insert = m_connection.prepare(QStringLiteral(
        "INSERT INTO _Relations (Name, TableName, ForeignTableName, Attributes, FieldName, "
        "ForeignFieldName) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    insert.bindText(1, relation.name);
    insert.bindText(2, relation.table);
    insert.bindText(3, relation.foreignTable);
    insert.bindInteger(4, relation.attributes);
    insert.bindText(5, relation.field);
    insert.bindText(6, relation.foreignField);
    insert.run();
    if (!m_deferRowUpkeep)
        m_connection.execute(relation.indexStatement());
    runAll(relation.triggerStatements(/*withInsertCheck=*/!m_deferRowUpkeep));
    savepoint.release();
    // Noted only after the release, so a relation that failed to be made is never waiting for
    // completion.
    if (m_deferRowUpkeep)
        m_deferredRelations.push_back(relation);
}

void SchemaEditor::throwOnOrphans(const JetRelation& relation)
{
    // One step is enough, since a single row from the query already proves an orphan. A relation
    // that is not enforced is not queried.
    if (relation.isEnforced() && m_connection.prepare(relation.orphanQuery()).step())
        throw DbException(DbException::RelatedRecordRequired,
                          QStringLiteral("rows of %1 refer to no row of %2").arg(relation.foreignTable, relation.table));
}

void SchemaEditor::deferRowUpkeep()
{
    m_deferRowUpkeep = true;
}

void SchemaEditor::completeDeferredUpkeep()
{
    // The lists are emptied and the flag cleared before any work, so an exception below ends the
    // deferral too. No savepoint is opened here: undoing a half-done completion is up to the
    // caller.
    const std::vector<JetRelation> relations = std::exchange(m_deferredRelations, {});
    const std::vector<QString> yesNoTables = std::exchange(m_deferredYesNoTables, {});
    m_deferRowUpkeep = false;
    // A table dropped meanwhile has no columns, so createYesNoTriggers returns without doing
    // anything for it.
    for (const QString& table : yesNoTables)
        createYesNoTriggers(table, /*normaliseRows=*/true);
    for (const JetRelation& made : relations) {
        // A relation deleted meanwhile has no index or check to add.
        if (!this->relation(made.name))
            continue;
        m_connection.execute(made.indexStatement());
        throwOnOrphans(made);
        if (made.isEnforced())
            m_connection.execute(made.insertCheckStatement());
    }
}

void SchemaEditor::forgetDeferredUpkeep()
{
    m_deferRowUpkeep = false;
    m_deferredRelations.clear();
    m_deferredYesNoTables.clear();
}

void SchemaEditor::deleteRelation(const QString& name)
{
    const std::optional<JetRelation> found = relation(name);
    if (!found)
        throw DbException(DbException::ItemNotFound, QStringLiteral("no relation %1").arg(name));
    SqliteSavepoint savepoint(m_connection);
    runAll(found->dropTriggerStatements());
    m_connection.execute(found->dropIndexStatement());
    SqliteStatement remove =
        m_connection.prepare(QStringLiteral("DELETE FROM _Relations WHERE Name = ?1"));
    remove.bindText(1, found->name);
    remove.run();
    savepoint.release();
}

void SchemaEditor::createQuery(const QString& name, const QString& select)
{
    QString body = select.trimmed();
    // Further SQL text is put around the body, so the closing semicolons go: "SELECT 1;;" becomes
    // "SELECT 1".
    while (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    // Covers the drop and the creation together, so a new text that SQLite rejects does not cost
    // the old query.
    SqliteSavepoint savepoint(m_connection);
    try {
        m_connection.execute(QStringLiteral("DROP VIEW IF EXISTS ") + quoted(name));
    } catch (const DbException&) {
        // A table of that name: the creation below fails and reports it.
    }
    m_connection.execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(quoted(name), body));
    savepoint.release();
}

std::vector<JetColumn> SchemaEditor::tableColumns(const QString& table)
{
    // The hidden = 0 filter leaves out generated columns and the hidden ones of virtual tables,
    // which table_xinfo lists as well.
    SqliteStatement read = m_connection.prepare(QStringLiteral(
        "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_xinfo(?1) WHERE hidden = 0"));
    read.bindText(1, table);
    std::vector<JetColumn> columns;
    while (read.step()) {
        JetColumn column;
        column.name = read.text(0);
        column.type = JetColumn::typeFromDeclared(read.text(1), &column.size);
        column.notNull = read.integer(2) != 0;
        column.defaultValue = read.isNull(3) ? QString() : read.text(3);
        // pk is the column's place in the primary key counted from 1, and 0 outside it, so every
        // column of a composite key is marked.
        column.primaryKey = read.integer(4) != 0;
        columns.push_back(column);
    }
    return columns;
}

QString SchemaEditor::counterColumn(const QString& table)
{
    const std::uint64_t schemaStamp = m_connection.tableChanges().allChangedStamp();
    // One stamp serves the whole cache: when it differs, the answers for all tables are dropped.
    if (schemaStamp != m_counterColumnsStamp) {
        m_counterColumns.clear();
        m_counterColumnsStamp = schemaStamp;
    }
    const auto known = m_counterColumns.constFind(table);
    if (known != m_counterColumns.constEnd())
        return *known;
    QString counter;
    for (const JetColumn& column : tableColumns(table)) {
        if (column.type == JetColumn::Counter)
            counter = column.name;
    }
    // The empty answer is kept too, so a table without a counter is not read again. Entries go by
    // the spelling asked for: ORDERS and Orders each get one.
    m_counterColumns.insert(table, counter);
    return counter;
}

void SchemaEditor::ensureLayerTables()
{
    m_connection.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS _DbProperties (Name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, "
        "DaoType INT NOT NULL, Value)"));
    m_connection.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS _Relations (Name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, "
        "TableName TEXT NOT NULL, ForeignTableName TEXT NOT NULL, Attributes INT NOT NULL, "
        "FieldName TEXT NOT NULL, ForeignFieldName TEXT NOT NULL)"));
}

bool SchemaEditor::hasTable(const QString& name)
{
    return hasObject(QStringLiteral("table"), name);
}

bool SchemaEditor::isView(const QString& name)
{
    return hasObject(QStringLiteral("view"), name);
}

bool SchemaEditor::hasObject(const QString& type, const QString& name)
{
    SqliteStatement read = m_connection.prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ?1 AND name = ?2 COLLATE NOCASE"));
    read.bindText(1, type);
    read.bindText(2, name);
    return read.step();
}

std::vector<JetRelation> SchemaEditor::relationsOf(const QString& table)
{
    std::vector<JetRelation> relations;
    // A database in which ensureLayerTables has not run has no _Relations, and preparing a query
    // on it would throw; it counts as having no relations.
    if (!hasTable(QStringLiteral("_Relations")))
        return relations;
    SqliteStatement read = m_connection.prepare(
        relationColumns +
        QStringLiteral("WHERE TableName = ?1 COLLATE NOCASE OR ForeignTableName = ?1 COLLATE NOCASE ORDER BY rowid"));
    read.bindText(1, table);
    while (read.step())
        relations.push_back(relationOf(read));
    return relations;
}

std::optional<JetRelation> SchemaEditor::relation(const QString& name)
{
    if (!hasTable(QStringLiteral("_Relations")))
        return std::nullopt;
    // The column is declared COLLATE NOCASE in ensureLayerTables, so this plain comparison ignores
    // ASCII case.
    SqliteStatement read = m_connection.prepare(relationColumns + QStringLiteral("WHERE Name = ?1"));
    read.bindText(1, name);
    if (!read.step())
        return std::nullopt;
    return relationOf(read);
}

// Stops at the first statement that fails, with the earlier ones done, so callers hold a savepoint
// around it.
void SchemaEditor::runAll(const QStringList& statements)
{
    for (const QString& sql : statements)
        m_connection.execute(sql);
}
