#include "db/schema/ExpectedSchema.h"

#include "db/CMFCDaoDatabase.h"
#include "db/JetColumn.h"
#include "db/JetSqlTranslator.h"
#include "db/JetStatement.h"
#include "db/schema/SchemaStatements.h"

#include <QHash>
#include <QSet>

#include <optional>
#include <span>

namespace {

/// A table of a new database with its columns, as the statements declare them.
struct Table {
    QString name;
    std::vector<JetColumn> columns;
};

void read(std::span<const char* const> statements, std::vector<Table>& tables)
{
    for (const char* text : statements) {
        QString error;
        const std::optional<JetStatement> statement = JetSqlTranslator::translate(QString::fromLatin1(text), &error);
        // The program's own statements: a new database could not be made with one that fails.
        if (!statement)
            continue;
        // The statements make tables and their indexes; only the tables hold columns.
        if (statement->kind != JetStatement::CreateTable)
            continue;
        Table& table = tables.emplace_back(Table{statement->table, {}});
        table.columns = statement->columns;
    }
}

/// Read once: the statements do not change while the program runs.
const std::vector<Table>& newDatabaseTables()
{
    static const std::vector<Table> tables = [] {
        std::vector<Table> made;
        read(SchemaStatements::tablesThroughMigrations(), made);
        read(SchemaStatements::tablesAfterMigrations(), made);
        return made;
    }();
    return tables;
}

} // namespace

std::vector<ExpectedSchema::Missing> ExpectedSchema::missingFrom(CMFCDaoDatabase& database)
{
    const QHash<QString, QSet<QString>> held = database.TableColumnNames();
    std::vector<Missing> missing;
    for (const Table& table : newDatabaseTables()) {
        const auto columns = held.constFind(table.name.toLower());
        if (columns == held.constEnd()) {
            missing.push_back({table.name, QString()});
            continue;
        }
        for (const JetColumn& column : table.columns) {
            if (!columns->contains(column.name.toLower()))
                missing.push_back({table.name, column.name});
        }
    }
    return missing;
}

int ExpectedSchema::textLimit(QStringView table, QStringView column)
{
    for (const Table& made : newDatabaseTables()) {
        if (made.name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        for (const JetColumn& declared : made.columns) {
            if (declared.type == JetColumn::Text && declared.name.compare(column, Qt::CaseInsensitive) == 0)
                return declared.size;
        }
    }
    return 0;
}
