#ifndef KVX_DB_SCHEMAEDITOR_H
#define KVX_DB_SCHEMAEDITOR_H

#include "db/JetColumn.h"
#include "db/JetRelation.h"
#include "db/JetStatement.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class SqliteConnection;

/// Carries out the schema changes of Jet SQL on SQLite, each as one change that succeeds
/// or leaves the schema as it was (engine errors are thrown as DbException):
/// - tables with the column types of JetColumn, and triggers that store any non-zero
///   value of a Yes/No column as -1, as Jet does;
/// - indexes named per table as Jet names them (stored as "table$index");
/// - ALTER TABLE that SQLite cannot do in place (a column altered, dropped, or added as a
///   counter or as required) by rebuilding the table: its rows, counter values, indexes,
///   relations and the stored queries that read it are kept;
/// - DROP TABLE of a stored query drops the query; DROP TABLE of a table also deletes the
///   relations it takes part in;
/// - relations (JetRelation) kept in the layer's table _Relations, and stored queries as
///   views.
class SchemaEditor {
public:
    explicit SchemaEditor(SqliteConnection& connection);

    /// Runs one translated statement.
    void run(const JetStatement& statement);

    void createRelation(const JetRelation& relation);
    /// From now on relations are made without their index and their insert check (see
    /// JetRelation::insertCheckStatement), and tables without their Yes/No triggers, for a
    /// new file whose rows are written in bulk: `completeDeferredUpkeep` stores the Yes/No
    /// values written meanwhile as the triggers would have, adds the triggers, makes the
    /// relations' indexes, checks the rows once and adds the checks (it fails with 3201
    /// when a row refers to no row of a relation made meanwhile); `forgetDeferredUpkeep`
    /// drops the plan (with the rollback of what was made).
    void deferRowUpkeep();
    void completeDeferredUpkeep();
    void forgetDeferredUpkeep();
    /// Fails with 3265 when there is no relation of that name.
    void deleteRelation(const QString& name);

    /// Replaces the stored query `name` by one with the SQLite text `select`.
    void createQuery(const QString& name, const QString& select);

    /// The columns of a table, in order; empty when there is no such table.
    std::vector<JetColumn> tableColumns(const QString& table);
    /// The name of the counter column of `table`, empty for none; read from the schema once
    /// for every change of the schema.
    QString counterColumn(const QString& table);

    /// Makes the layer's own tables when they are missing: _DbProperties (Name, DaoType,
    /// Value) for the database properties and _Relations for the relations.
    void ensureLayerTables();
    bool hasTable(const QString& name);

private:
    enum class Change { Add, Drop, Alter };

    void createTable(const JetStatement& statement);
    void addColumn(const JetStatement& statement);
    void dropTable(const QString& table);
    void rebuildTable(const QString& table, Change change, const JetColumn& column);
    void refreshYesNoTriggers(const QString& table);
    /// The triggers that store any non-zero Yes/No value of `table` as -1; with
    /// `normaliseRows`, the rows it holds are first stored so.
    void createYesNoTriggers(const QString& table, bool normaliseRows);
    bool isView(const QString& name);
    /// Whether the schema holds an object of `type` ("table", "view") named `name`.
    bool hasObject(const QString& type, const QString& name);
    std::vector<JetRelation> relationsOf(const QString& table);
    std::optional<JetRelation> relation(const QString& name);
    void runAll(const QStringList& statements);
    /// Fails with 3201 when a row of an enforced `relation` refers to no row.
    void throwOnOrphans(const JetRelation& relation);

    SqliteConnection& m_connection;
    /// counterColumn's answers by table, as the schema was at `m_counterColumnsStamp`.
    QHash<QString, QString> m_counterColumns;
    std::uint64_t m_counterColumnsStamp = 0;
    bool m_deferRowUpkeep = false;
    /// The relations made without their index and insert check since `deferRowUpkeep`.
    std::vector<JetRelation> m_deferredRelations;
    /// The tables made or changed without their Yes/No triggers since `deferRowUpkeep`.
    std::vector<QString> m_deferredYesNoTables;
};

#endif
