/*
 * Copies module records from the built-in catalogue into SealingModules and Articles, either as a
 * full fill or as a refresh of existing rows. The fill writes the exclude regions first, then
 * sends each record through WriteSealingModule and WriteModuleArticles, with the ids kept in the
 * catalogue tables linking the three. The refresh, SyncSealingModules, changes only rows it finds
 * and wraps the work in a transaction. Rows are matched by name, detailed type and EMC type:
 * through a database filter normally, and through the keys in m_written during a fill. Both ways
 * must treat the same records as equal.
 */
#include "catalogue/sync/ModuleSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/ModuleArticleRows.h"
#include "catalogue/sync/ModuleRowColumns.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/JetFunctions.h"
#include "db/SqlTemplate.h"

#include <algorithm>

namespace {

bool writeWeights(CMFCDaoRecordset& rows, const ModuleRecord& record)
{
    return rows.SetDouble(QStringLiteral("MinWeight"), record.MinWeight)
        && rows.SetDouble(QStringLiteral("MaxWeight"), record.MaxWeight);
}

/// A database that failed to drop the retired cabled picture still requires a value there.
bool clearRetiredPicture(CMFCDaoRecordset& rows)
{
    // A failed read is taken to mean that the column is gone, which counts as success. Only a
    // column that can still be read is written.
    QString picture;
    return !rows.GetString(QStringLiteral("PackPlnImgCabled"), picture)
        || rows.SetString(QStringLiteral("PackPlnImgCabled"), QString());
}

/// The id of the record a piece is cut from; null for a position outside the table.
CDatabaseId parentId(const BuiltinTable<ModuleRecord>& table, const ModuleRecord& record)
{
    // In a table of 10 records, positions 0 to 9 return the id stored there, while -1 and 10
    // return a null id. The stored id is filled only once the parent has been written or looked
    // up.
    const int position = record.ParentModuleIndex;
    return position >= 0 && position < table.size() ? table.id(position) : CDatabaseId();
}

bool writeParent(CMFCDaoRecordset& rows, const BuiltinTable<ModuleRecord>& table, const ModuleRecord& record)
{
    // A module that is no piece leaves both columns as they are.
    return record.ParentModulePart == 0
        || (rows.SetId(QStringLiteral("ParentModuleId"), parentId(table, record))
            && rows.SetLong(QStringLiteral("ParentModulePart"), record.ParentModulePart));
}

/// The local and Latin-script names of an article entry.
bool writeArticleNames(CMFCDaoRecordset& rows, const ModuleArticle& article)
{
    return rows.SetString(QStringLiteral("ExNameEnu"), QString::fromUtf8(article.ExNameEnu))
        && rows.SetString(QStringLiteral("ExNameLocal"), QString::fromUtf8(article.ExNameLocal))
        && rows.SetString(QStringLiteral("NameLocal"), QString::fromUtf8(article.NameLocal))
        && rows.SetString(QStringLiteral("NameEnu"), QString::fromUtf8(article.NameEnu))
        && rows.SetString(QStringLiteral("ArticleLocal"), QString::fromUtf8(article.ArticleLocal))
        && rows.SetString(
            QStringLiteral("ExArticleLocal"), QString::fromUtf8(article.ExArticleLocal));
}

} // namespace

ModuleSynchronizer::ModuleSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_regionWriter(catalogue)
{
}

// The order decides the order of writing in a fill. The ids live in these catalogue tables, so the
// pointers must refer to the originals and not to copies.
std::array<const BuiltinTable<ModuleRecord>*, 6> ModuleSynchronizer::moduleTables() const
{
    return { &m_catalogue.ModuleTable0, &m_catalogue.ModuleTable1, &m_catalogue.ModuleTable2,
        &m_catalogue.ModuleTable3, &m_catalogue.ModuleTable7, &m_catalogue.ModuleTable9 };
}

bool ModuleSynchronizer::CreateSealingModules()
{
    // The regions must be written before any module, because WriteModuleTable takes the region ids
    // from the catalogue. It does not read them from this recordset, which can therefore be closed
    // before the modules are opened.
    CatalogueRowSync regions(m_database);
    if (!regions.Open(QStringLiteral("ExcludeRegions")) || !m_regionWriter.WriteExcludeRegions(regions))
        return false;
    regions.rows().Close();
    CatalogueRowSync modules(m_database);
    ModuleArticleRows articles(m_database);
    if (!modules.Open(QStringLiteral("SealingModules")) || !articles.Open())
        return false;
    // Into an empty table, every row a record's key can find is one this fill writes.
    m_written.emplace(modules);
    // all_of stops at the first table that fails, so later tables are not started. Rows already
    // written are not rolled back here.
    const bool written = std::ranges::all_of(moduleTables(), [&](const BuiltinTable<ModuleRecord>* table) {
        return WriteModuleTable(modules, articles, *table);
    });
    // The collected keys describe this fill only. After the reset, locateModule goes back to
    // searching the table itself.
    m_written.reset();
    return written;
}

bool ModuleSynchronizer::WriteModuleTable(
    CatalogueRowSync& modules, ModuleArticleRows& articles, const BuiltinTable<ModuleRecord>& table)
{
    const auto& regions = m_catalogue.ExcludeRegionCatalogue;
    for (int position = 0; position < table.size(); ++position) {
        const ModuleRecord& record = table[position];
        // An index outside the region table gives a null region id, which WriteSealingModule
        // cannot write, so the walk ends there with false.
        const int region = record.ExcludeRegionIndex;
        const CDatabaseId regionId = region >= 0 && region < regions.size() ? regions.id(region) : CDatabaseId();
        // This refers to the table's own slot. The id stored in it links the article row just
        // below, and it is what pieces later in the table read as their parent's id.
        CDatabaseId& id = table.id(position);
        if (!WriteSealingModule(modules, record, id, table, regionId) || !WriteModuleArticles(record, id, articles))
            return false;
    }
    return true;
}

bool ModuleSynchronizer::WriteSealingModule(CatalogueRowSync& modules, const ModuleRecord& record, CDatabaseId& id,
    const BuiltinTable<ModuleRecord>& table, const CDatabaseId& regionId)
{
    auto& rows = modules.rows();
    // locateModule has to come first, since the setters act on the row it makes pending, and Save
    // last, so that a failed value stores nothing. The picture and weight columns are touched only
    // past their builds, because an older database may not have them yet.
    if (locateModule(modules, record, id) && writeModuleValues(rows, record)
        && rows.SetId(QStringLiteral("ExcludeRegionId"), regionId) && clearRetiredPicture(rows)
        && writeParent(rows, table, record)
        && (!modules.Above(82)
            || rows.SetString(
                QStringLiteral("PackPlnExImg"), QString::fromUtf8(record.PackPlnExImg)))
        && (!modules.Above(95) || writeWeights(rows, record)) && modules.Save(&id)) {
        // During a fill, the saved key lets a later record with the same key be matched to this
        // row instead of being added a second time.
        if (m_written)
            m_written->Saved(modules, keyOf(record), id);
        return true;
    }
    // A row that was to be added and was not stored leaves no id behind.
    if (!modules.Found())
        id.SetNull();
    return false;
}

bool ModuleSynchronizer::locateModule(CatalogueRowSync& modules, const ModuleRecord& record, CDatabaseId& id)
{
    const QString idColumn = QStringLiteral("SealingModuleId");
    // Outside CreateSealingModules no keys are collected, so the row is looked up in the table by
    // filter.
    if (!m_written)
        return modules.Locate(moduleKey(record), idColumn, &id);
    // The filter is passed as a function, so its text is built only if the lookup asks for it.
    return m_written->Locate(modules, keyOf(record), [&] { return moduleKey(record); }, idColumn, &id);
}

ModuleSynchronizer::ModuleKey ModuleSynchronizer::keyOf(const ModuleRecord& record)
{
    // These must stay the same three fields that moduleKey filters on; otherwise a fill and a
    // later sync would disagree about which row belongs to a record.
    return { record.DetailedType, record.EMCType, QString::fromUtf8(record.ModuleName) };
}

bool ModuleSynchronizer::ModuleKeyLess::operator()(const ModuleKey& first, const ModuleKey& second) const
{
    if (first.detailedType != second.detailedType)
        return first.detailedType < second.detailedType;
    if (first.emcType != second.emcType)
        return first.emcType < second.emcType;
    // Names that differ only in case compare as 0, so neither sorts before the other: (28, 6, abc)
    // and (28, 6, ABC) are one key, as they are for the engine's filter.
    return JetFunctions::compareWithoutCase(first.name, second.name) < 0;
}

bool ModuleSynchronizer::SyncSealingModules()
{
    if (!m_database.BeginTrans())
        return false;
    bool synced = false;
    {
        // The inner block ends the recordset's life before the transaction is committed or rolled
        // back.
        CatalogueRowSync modules(m_database);
        synced = modules.Open(QStringLiteral("SealingModules"));
        // After a failure the loop still runs on, but `synced` keeps the remaining tables from
        // being written.
        for (const BuiltinTable<ModuleRecord>* table : moduleTables()) {
            // The two modules of type 7 are written only when a database is filled.
            if (synced && table != &m_catalogue.ModuleTable7)
                synced = UpdateSealingModules(modules, *table);
        }
    }
    // A commit that fails is handled like a failed update and goes on to the rollback.
    if (synced && m_database.CommitTrans())
        return true;
    m_database.RollbackTrans();
    return false;
}

// Rows changed before a false return are undone only by the caller's transaction, which
// SyncSealingModules provides. The weights are written without a build check, so their columns
// must exist.
bool ModuleSynchronizer::UpdateSealingModules(CatalogueRowSync& modules, const BuiltinTable<ModuleRecord>& table)
{
    auto& rows = modules.rows();
    for (const ModuleRecord& record : table) {
        if (!rows.FindFirst(moduleKey(record)))
            continue;
        // The id is needed for the Articles statement below. It stays local, so the id slot in the
        // catalogue table is not changed.
        CDatabaseId id;
        if (!rows.GetId(QStringLiteral("SealingModuleId"), id) || !rows.Edit()
            || !writeModuleValues(rows, record) || !writeWeights(rows, record)
            || (modules.Above(82)
                && !rows.SetString(
                    QStringLiteral("PackPlnExImg"), QString::fromUtf8(record.PackPlnExImg)))
            || !rows.Update())
            return false;
        // Only the first entry is used, and the statement gives its two names to all article rows
        // of the module. It runs even when the entry is blank, unlike WriteModuleArticles, which
        // stops there.
        const ModuleArticle& article = record.ModuleArticles[0];
        QString sql;
        FormatSql(sql,
            QStringLiteral(
                "update Articles set Name = {*}, ExName = {*} where SealingModuleId = {*}"),
            QString::fromUtf8(article.Name), QString::fromUtf8(article.ExName), id);
        if (!m_database.Execute(sql))
            return false;
    }
    return true;
}

bool ModuleSynchronizer::WriteModuleArticles(const ModuleRecord& record, const CDatabaseId& moduleId, ModuleArticleRows& articles)
{
    auto& rows = articles.sync().rows();
    for (const ModuleArticle& article : record.ModuleArticles) {
        // If the very first entry is blank, the method returns true without touching the module's
        // existing article rows.
        if (!article.Name && !article.ExName)
            break;
        // Take makes the module's article row pending, so it must precede the setters. Prune comes
        // after Save, so an entry that cannot be stored does not reach the deletion of the other
        // rows.
        if (!articles.Take(moduleId)
            || !rows.SetString(QStringLiteral("Name"), QString::fromUtf8(article.Name))
            || !rows.SetString(QStringLiteral("ExName"), QString::fromUtf8(article.ExName))
            || !rows.SetId(QStringLiteral("SealingModuleId"), moduleId)
            || (articles.sync().Above(114) && !writeArticleNames(rows, article))
            || !articles.Save(moduleId) || !articles.Prune(moduleId))
            return false;
    }
    return true;
}

bool ModuleSynchronizer::SyncModuleArticles()
{
    // The modules are only searched for their ids, so a read-only snapshot is enough; all writing
    // goes to Articles.
    CMFCDaoRecordset modules(&m_database);
    ModuleArticleRows articles(m_database);
    if (!modules.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select * from SealingModules"))
        || !articles.Open())
        return false;
    for (const BuiltinTable<ModuleRecord>* table : moduleTables()) {
        for (int position = 0; position < table->size(); ++position) {
            const ModuleRecord& record = (*table)[position];
            if (!modules.FindFirst(moduleKey(record)))
                continue;
            // GetId writes straight into the catalogue table's slot, so the id found here replaces
            // the one a record held before.
            CDatabaseId& id = table->id(position);
            if (!modules.GetId(QStringLiteral("SealingModuleId"), id) || !WriteModuleArticles(record, id, articles))
                return false;
        }
    }
    return true;
}
