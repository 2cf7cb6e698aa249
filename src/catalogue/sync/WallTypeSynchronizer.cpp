/*
 * Fills the wall types and the links that tie them to class/sleeve installations. A link record is
 * resolved in two steps, first to the id of its class/sleeve pair and then to the pair's
 * installation of the wanted type, so those rows must be in the database before the links are
 * written. Adding and rewriting links share this resolution and therefore skip the same records.
 */
#include "catalogue/sync/WallTypeSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"

WallTypeSynchronizer::WallTypeSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_lookup(database, catalogue)
{
}

bool WallTypeSynchronizer::AddWallTypes()
{
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from WallTypes")))
        return false;
    // The ids come from the records and not from the engine, which lets the link records name a
    // wall type by number without a lookup.
    for (const WallTypeRecord& type : m_catalogue.WallTypeCatalogue) {
        if (!rows.AddNew() || !rows.SetLong(QStringLiteral("WallTypeId"), type.WallTypeId)
            || !rows.SetString(QStringLiteral("RUSName"), QString::fromUtf8(type.RUSName))
            || !rows.SetString(QStringLiteral("ENUName"), QString::fromUtf8(type.ENUName)) || !rows.Update())
            return false;
    }
    return true;
}

CDatabaseId WallTypeSynchronizer::GetClassesSleevesIdForWallLink(int index) const
{
    const WallTypeLinkRecord& record = m_catalogue.WallTypeLinkCatalogue[index];
    return m_lookup.GetClassesSleevesId(record.ClassIndex, record.SleeveIndex);
}

CDatabaseId WallTypeSynchronizer::GetInstallationIdForWallLink(CDatabaseId classesSleevesId, int index) const
{
    if (!classesSleevesId.IsValid())
        return {};
    return m_lookup.FindInstallation(
        classesSleevesId, static_cast<long>(m_catalogue.WallTypeLinkCatalogue[index].InstallationTypeId));
}

CDatabaseId WallTypeSynchronizer::linkInstallation(int index) const
{
    // Wrapping the number in an id borrows its validity test; an empty slot is dropped here before
    // any lookup is made.
    if (!CDatabaseId(m_catalogue.WallTypeLinkCatalogue[index].WallTypeId).IsValid())
        return {};
    return GetInstallationIdForWallLink(GetClassesSleevesIdForWallLink(index), index);
}

bool WallTypeSynchronizer::SyncWallTypeLinks()
{
    // With the table emptied first, each link can simply be added, with no search for an earlier
    // row.
    if (!m_database.Execute(QStringLiteral("delete from WallTypes_Classes_Inst")))
        return false;
    CatalogueRowSync links(m_database);
    if (!links.Open(QStringLiteral("WallTypes_Classes_Inst")))
        return false;
    // The loop writes only the links.
    const ClassSleeveLookup::Steady steady(m_lookup);
    const auto& table = m_catalogue.WallTypeLinkCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        CDatabaseId& id = table.id(index);
        // The row this id named has just been deleted, so it is cleared even for a record that is
        // then skipped.
        id.SetNull();
        const CDatabaseId installationId = linkInstallation(index);
        if (!installationId.IsValid())
            continue;
        if (!links.Add(QStringLiteral("WallTypesClSlId"), &id) || !links.rows().SetLong(QStringLiteral("WallTypeId"), table[index].WallTypeId)
            || !links.rows().SetId(QStringLiteral("ClassesSleevesInstId"), installationId) || !links.Save(&id)) {
            id.SetNull();
            return false;
        }
    }
    return true;
}

bool WallTypeSynchronizer::RewriteWallTypeLinks()
{
    CMFCDaoRecordset rows(&m_database);
    // Rows and records are paired by position alone, so the id order must match the record order
    // in which `SyncWallTypeLinks` adds them.
    if (!rows.Open(CMFCDaoRecordset::dbOpenDynaset,
            QStringLiteral("select * from WallTypes_Classes_Inst order by WallTypesClSlId")))
        return false;
    const ClassSleeveLookup::Steady steady(m_lookup);
    const auto& table = m_catalogue.WallTypeLinkCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        const CDatabaseId installationId = linkInstallation(index);
        // A skipped record does not use up a row: if record 1 of 0, 1 and 2 does not resolve,
        // record 0 takes the first row and record 2 the second.
        if (!installationId.IsValid())
            continue;
        // Running out of rows is a failure, while rows left over after the last record stay as
        // they are.
        if (rows.IsEOF() || !rows.Edit() || !rows.SetLong(QStringLiteral("WallTypeId"), table[index].WallTypeId)
            || !rows.SetId(QStringLiteral("ClassesSleevesInstId"), installationId) || !rows.Update())
            return false;
        rows.MoveNext();
    }
    return true;
}
