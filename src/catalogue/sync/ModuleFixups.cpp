/*
 * Writes chosen records of the built-in catalogue tables into SealingModules and corrects columns
 * of rows that are already there. The methods that go through addModules supply just a table and a
 * filter; addModules finds the zero-size exclude region, opens SealingModules and hands each
 * chosen record to m_modules for an upsert. AddMissingModules takes its own path: it leaves
 * existing rows alone and also adds article rows. The weight, special-module and diameter methods
 * need no region and change existing rows only. No transaction is opened here, so rows written
 * before a failure stay unless the caller rolls them back.
 */
#include "catalogue/sync/ModuleFixups.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/ModuleRowColumns.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

namespace {

/// The records of table 3 that joined the catalogue after the others (both included).
constexpr int kTable3First = 3;
constexpr int kTable3Last = 6;

} // namespace

ModuleFixups::ModuleFixups(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_modules(database, catalogue)
{
}

CDatabaseId ModuleFixups::findEmptyRegionId()
{
    // The query has no order, so with several regions of size 0 by 0 the first row the engine
    // returns is used. When the query fails or finds nothing, the id stays null, which callers
    // test with IsValid.
    CMFCDaoRecordset regions(&m_database);
    CDatabaseId id;
    if (regions.Open(CMFCDaoRecordset::dbOpenSnapshot,
            sqlText(QStringLiteral("select ExcludeRegionId from ExcludeRegions where ExternalX = "
                                   "{*} and ExternalY = {*}"),
                0.0, 0.0))
        && !regions.IsEOF())
        regions.GetId(QStringLiteral("ExcludeRegionId"), id);
    return id;
}

bool ModuleFixups::open(CatalogueRowSync& modules, CDatabaseId& regionId)
{
    // The region comes first: without it SealingModules is not even opened, and the caller stops
    // before writing anything.
    regionId = findEmptyRegionId();
    return regionId.IsValid() && modules.Open(QStringLiteral("SealingModules"));
}

bool ModuleFixups::addModules(const BuiltinTable<ModuleRecord>& table,
    const std::function<bool(int)>& chosen, bool writeBack,
    const std::function<bool(const ModuleRecord&)>& stop)
{
    // One recordset and one region id serve the whole walk. Only module rows are written on this
    // path; Articles is not touched.
    CatalogueRowSync modules(m_database);
    CDatabaseId regionId;
    if (!open(modules, regionId))
        return false;
    for (int index = 0; index < table.size(); ++index) {
        if (!chosen(index))
            continue;
        // `stop` is asked only about records that `chosen` has let through, so a record that is
        // not chosen can never end the walk. The record that stops it is not written.
        if (stop && stop(table[index]))
            return true;
        // With `writeBack` off, the new id lands in this copy and the table keeps the id it had. A
        // piece looks up its parent's id in the table, so tables whose pieces are added together
        // with their parents need `writeBack` on.
        CDatabaseId copy;
        if (!m_modules.WriteSealingModule(
                modules, table[index], writeBack ? table.id(index) : copy, table, regionId))
            return false;
    }
    return true;
}

bool ModuleFixups::AddTable3Modules()
{
    // Both bounds are included: positions 3, 4, 5 and 6 are written, while 2 and 7 are not.
    return addModules(
        m_catalogue.ModuleTable3,
        [](int index) { return index >= kTable3First && index <= kTable3Last; }, true);
}

bool ModuleFixups::UpsertSealingModule(int modulesType, int position)
{
    // A modules type without a table gives a null pointer, and the && then returns false before it
    // is dereferenced. A position outside the table matches no index, so nothing is written and
    // the result is still true once the region and the table are found.
    const BuiltinTable<ModuleRecord>* table = m_catalogue.moduleTable(modulesType);
    return table && addModules(*table, [position](int index) { return index == position; }, true);
}

bool ModuleFixups::AddEmc6And7Modules()
{
    // Each table gets its own addModules call, which looks up the region and opens SealingModules
    // again. If table 1 fails, the rows added from table 0 remain.
    for (const BuiltinTable<ModuleRecord>* table :
        { &m_catalogue.ModuleTable0, &m_catalogue.ModuleTable1 }) {
        const auto emc6Or7 = [table](int index) {
            return (*table)[index].EMCType == 6 || (*table)[index].EMCType == 7;
        };
        if (!addModules(*table, emc6Or7, false))
            return false;
    }
    return true;
}

bool ModuleFixups::AddTable1Models28And32()
{
    const auto& table = m_catalogue.ModuleTable1;
    // The walk ends at the executions of EMC type 6, which come after the others.
    return addModules(
        table,
        [&table](int index) {
            // This test runs before the stop test. A record with detailed type 30 and EMC type 6
            // is merely skipped, while one with detailed type 28 and EMC type 6 ends the walk with
            // success.
            return table[index].DetailedType == 28 || table[index].DetailedType == 32;
        },
        false, [](const ModuleRecord& record) { return record.EMCType == 6; });
}

bool ModuleFixups::AddTable7Modules()
{
    return addModules(
        m_catalogue.ModuleTable7, [](int) { return true; }, false);
}

bool ModuleFixups::AddTable1Models51Up()
{
    const auto& table = m_catalogue.ModuleTable1;
    // No upper limit is set, so records later added to table 1 with a detailed type of 51 or more
    // are picked up too.
    return addModules(
        table, [&table](int index) { return table[index].DetailedType >= 51; }, false);
}

bool ModuleFixups::AddTable9Modules()
{
    // The ids must be written back here because a piece reads its parent's id from the table while
    // its own row is being written.
    return addModules(
        m_catalogue.ModuleTable9, [](int) { return true; }, true);
}

bool ModuleFixups::AddMissingTable0Modules()
{
    CatalogueRowSync modules(m_database);
    CatalogueRowSync articles(m_database);
    CDatabaseId regionId;
    // Both recordsets are opened before the first module is added, so an Articles table that
    // cannot be opened leaves SealingModules unchanged.
    if (!modules.Open(QStringLiteral("SealingModules"))
        || !articles.Open(QStringLiteral("Articles")))
        return false;
    regionId = findEmptyRegionId();
    return regionId.IsValid()
        && AddMissingModules(modules, m_catalogue.ModuleTable0, regionId, articles);
}

bool ModuleFixups::AddMissingModules(CatalogueRowSync& modules,
    const BuiltinTable<ModuleRecord>& table, const CDatabaseId& regionId,
    CatalogueRowSync& articles)
{
    CMFCDaoRecordset& rows = modules.rows();
    for (int index = 0; index < table.size(); ++index) {
        const ModuleRecord& record = table[index];
        // A module that already has a row is passed over completely: its columns, its articles and
        // the id held in the table all stay as they are.
        if (rows.FindFirst(moduleKey(record)))
            continue;
        CDatabaseId& id = table.id(index);
        // The chain stops at the first value that cannot be set, so Save is reached only with a
        // complete row. The parent columns are not written on this path.
        if (!modules.Add(QStringLiteral("SealingModuleId"), &id)
            || !(writeModuleValues(rows, record)
                && rows.SetId(QStringLiteral("ExcludeRegionId"), regionId)
                && rows.SetString(
                    QStringLiteral("PackPlnExImg"), QString::fromUtf8(record.PackPlnExImg))
                && rows.SetDouble(QStringLiteral("MinWeight"), record.MinWeight)
                && rows.SetDouble(QStringLiteral("MaxWeight"), record.MaxWeight))
            || !modules.Save(&id)) {
            // The table must not keep an id for a row that was not stored, since other code reads
            // these ids as links.
            id.SetNull();
            return false;
        }
        // The articles come after the module's Save because each one carries the module's id.
        // Unlike ModuleSynchronizer::WriteModuleArticles, which reuses one row, this adds a row
        // per entry.
        for (const ModuleArticle& article : record.ModuleArticles) {
            // The first entry with neither name ends the list. With entries 0 and 1 filled, 2
            // blank and 3 filled, two rows are added and entry 3 is not read.
            if (!article.Name && !article.ExName)
                break;
            if (!articles.Add()
                || !articles.rows().SetString(
                    QStringLiteral("Name"), QString::fromUtf8(article.Name))
                || !articles.rows().SetString(
                    QStringLiteral("ExName"), QString::fromUtf8(article.ExName))
                || !articles.rows().SetId(QStringLiteral("SealingModuleId"), id)
                || !articles.Save())
                return false;
        }
    }
    return true;
}

bool ModuleFixups::SyncModuleWeights()
{
    CatalogueRowSync modules(m_database);
    if (!modules.Open(QStringLiteral("SealingModules")))
        return false;
    // Table 7 takes part here, although ModuleSynchronizer::SyncSealingModules leaves it out.
    for (const BuiltinTable<ModuleRecord>* table :
        { &m_catalogue.ModuleTable0, &m_catalogue.ModuleTable1, &m_catalogue.ModuleTable2,
            &m_catalogue.ModuleTable3, &m_catalogue.ModuleTable7, &m_catalogue.ModuleTable9 }) {
        if (!UpdateModuleWeights(modules, *table))
            return false;
    }
    return true;
}

bool ModuleFixups::UpdateModuleWeights(
    CatalogueRowSync& modules, const BuiltinTable<ModuleRecord>& table)
{
    CMFCDaoRecordset& rows = modules.rows();
    for (const ModuleRecord& record : table) {
        // FindFirst makes the matching row current, and Edit then works on that row. If several
        // rows share the key, only the first one found is changed.
        if (!rows.FindFirst(moduleKey(record)))
            continue;
        if (!rows.Edit() || !rows.SetDouble(QStringLiteral("MinWeight"), record.MinWeight)
            || !rows.SetDouble(QStringLiteral("MaxWeight"), record.MaxWeight))
            return false;
        rows.Update();
    }
    return true;
}

bool ModuleFixups::UpdateSpecialModule()
{
    const auto& table = m_catalogue.ModuleTable2;
    CMFCDaoRecordset modules(&m_database);
    if (table.size() == 0
        || !modules.Open(
            CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from SealingModules")))
        return false;
    // The first record's name selects the records to apply. In a table with the names A, A, B, the
    // first two each run an update and the third is skipped.
    const QString name = QString::fromUtf8(table[0].ModuleName);
    for (const ModuleRecord& record : table) {
        if (QString::fromUtf8(record.ModuleName) != name)
            continue;
        // The five values fill the {*} marks in order. The condition names the detailed type
        // alone, so rows of every EMC type with that detailed type are changed, and if two
        // selected records share a detailed type the later one wins.
        if (!m_database.ExecuteWith(
                QStringLiteral("UPDATE SealingModules SET ModuleName = {*}, ExternalY = {*}, "
                               "ImgJpg = {*}, PackPlnImgSolid = {*} WHERE DetailedType = {*}"),
                { record.ModuleName, record.ExternalY, QString::fromUtf8(record.ImgJpg),
                    QString::fromUtf8(record.PackPlnImgSolid), record.DetailedType }))
            return false;
    }
    return true;
}

void ModuleFixups::SetModuleDiameterRange(const QString& moduleName, double min, double max)
{
    // Rows are matched by name only, so one call covers all detailed types and EMC types of that
    // name. The order of the values matters: min, max, then the name for the condition.
    m_database.ExecuteWith(
        QStringLiteral(
            "update SealingModules set MinValue = {*}, MaxValue = {*} where ModuleName = {*}"),
        { min, max, moduleName });
}
