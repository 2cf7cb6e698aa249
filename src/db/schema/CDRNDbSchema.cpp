#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"
#include "db/schema/CatalogueServices.h"
#include "db/schema/SchemaStatements.h"

namespace {

// Sleeve records whose sleeves are also offered without a class.
constexpr int firstSleeveOnlyRecord = 7;
constexpr int secondSleeveOnlyRecord = 8;

} // namespace

CDRNDbSchema::CDRNDbSchema(CDRNStorage& storage)
    : m_storage(&storage)
    , m_catalogue(storage.createCatalogueServices())
{
}

CDRNDbSchema::~CDRNDbSchema() = default;

bool CDRNDbSchema::execute(const QString& format, std::initializer_list<SqlParam> params)
{
    QString sql;
    FormatSql(sql, format, params);
    return m_storage->Execute(sql);
}

bool CDRNDbSchema::executeAll(std::span<const char* const> statements)
{
    for (const char* statement : statements) {
        if (!m_storage->Execute(QString::fromLatin1(statement)))
            return false;
    }
    return true;
}

bool CDRNDbSchema::inTransaction(const std::function<bool()>& work)
{
    if (!m_storage->BeginTrans())
        return false;
    bool done = false;
    try {
        done = work();
    } catch (...) {
        m_storage->RollbackTrans();
        throw;
    }
    if (!done) {
        m_storage->RollbackTrans();
        return false;
    }
    m_storage->CommitTrans();
    return true;
}

bool CDRNDbSchema::CreateSchema()
{
    return inTransaction([this] {
        // Every table exists before the relations, and the relations before the first
        // catalogue row, so that their cascades and refusals hold during the fills (a new
        // file's relations get their indexes and insert checks when its transaction commits).
        // The other indexes follow the rows: the rows go in without their upkeep, and a
        // unique index still refuses the file when two rows share a key.
        return createTables() && createRelations() && fillCatalogueAndQueries() && createIndexes();
    });
}

bool CDRNDbSchema::createTables()
{
    return executeAll(SchemaStatements::tablesThroughMigrations())
        && execute(QString::fromLatin1(SchemaStatements::migrationsRow()))
        && executeAll(SchemaStatements::tablesAfterMigrations());
}

bool CDRNDbSchema::createRelations()
{
    return createRelations(SchemaStatements::relations());
}

bool CDRNDbSchema::createRelations(std::span<const SchemaStatements::Relation> relations)
{
    for (const SchemaStatements::Relation& relation : relations) {
        if (!m_storage->CreateRelation(QString::fromLatin1(relation.name), QString::fromLatin1(relation.table),
                                       QString::fromLatin1(relation.foreignTable), relation.attributes,
                                       QString::fromLatin1(relation.field),
                                       QString::fromLatin1(relation.foreignField)))
            return false;
    }
    return true;
}

bool CDRNDbSchema::createIndexes()
{
    return executeAll(SchemaStatements::indexes());
}

bool CDRNDbSchema::fillCatalogueAndQueries()
{
    CatalogueServices& fill = *m_catalogue;
    // The stored queries are made after the tables they read are filled.
    const std::function<bool()> steps[] = {
        [&] { return fill.FillCatalogueAndFrames(0, fill.frameRecordCount(), /*withBaseTables=*/true); },
        [&] { return fill.FillCustomConfigs(); },
        [&] { return fill.FillStandardConfigs(); },
        [&] { return fill.AddSleeveOnlyClassSleeve(firstSleeveOnlyRecord); },
        [&] { return fill.AddSleeveOnlyClassSleeve(secondSleeveOnlyRecord); },
        [&] { return fill.SyncClassSleeveInstallations(); },
        [&] { return fill.SyncInstallationStrips(/*count=*/0); },
        [&] { return fill.FillWallTypes(); },
        [&] { return fill.SyncWallTypeLinks(); },
        [&] { return fill.FillMaterialInstallations(); },
        [&] { return createQueries(0, 1); },
        [&] { return createQueries(1, 2); },
        [&] { return createQueries(3, 2); },
        [&] { return fill.SyncSleeveDraftMaterials(); },
        [&] { return fill.SyncDraftArticles(0, fill.draftRecordCount()); },
    };
    for (const std::function<bool()>& step : steps) {
        if (!step())
            return false;
    }
    return true;
}

bool CDRNDbSchema::createQueries(std::size_t first, std::size_t count)
{
    bool created = true;
    for (const SchemaStatements::Query& query : SchemaStatements::queries().subspan(first, count)) {
        QString sql;
        FormatSql(sql, QString::fromLatin1(query.sql), {0});
        created = m_storage->CreateQuery(QString::fromLatin1(query.name), sql) && created;
    }
    return created;
}

bool CDRNDbSchema::RefreshCatalogue()
{
    return inTransaction([this] { return m_catalogue->RefreshCatalogue(*this); });
}
