/*
 * Fills the installation tables from the built-in catalogue, turning the positions and type codes
 * of its records into database ids on the way. An installation is identified by a class/sleeve
 * pair together with an installation type, and a record for which either is missing is skipped.
 * The strip links refer to installation rows, so SyncClassSleeveInstallations has to run before
 * SyncInstallationStrips or the links find nothing to attach to. Ids of stored installations are
 * kept in the shared catalogue, and no transaction is opened here, so undoing a partial run is up
 * to the caller.
 */
#include "catalogue/sync/InstallationSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/SyncSql_p.h"
#include "catalogue/sync/WrittenRowKeys.h"
#include "db/CMFCDaoDatabase.h"

InstallationSynchronizer::InstallationSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_types(database, catalogue)
    , m_lookup(database, catalogue)
{
}

CDatabaseId InstallationSynchronizer::GetClassesSleevesIdForDrawing(int index) const
{
    // The position is not checked here; callers must keep it within the table.
    const InstallDrawingRecord& record = m_catalogue.InstallDrawingCatalogue[index];
    return m_lookup.GetClassesSleevesId(record.ClassIndex, record.SleeveIndex);
}

bool InstallationSynchronizer::WriteInstallationColumns(
    CMFCDaoRecordset& rows, int index, CDatabaseId classesSleevesId, bool withHorizontal)
{
    const InstallDrawingRecord& record = m_catalogue.InstallDrawingCatalogue[index];
    const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
    // The row must already be in edit or add mode. Its id goes into the catalogue before the other
    // columns are written, so a later failing step leaves that id set and the caller has to deal
    // with it. The type id comes from the record's code, not from the row, and this is how a row
    // found under an old type moves to its present one.
    return rows.GetId(QStringLiteral("ClassesSleevesInstId"), m_catalogue.InstallDrawingCatalogue.id(index))
        && rows.SetId(QStringLiteral("InstallationTypeId"), m_types.GetInstallationTypeIdByCode(record.InstallationType))
        && rows.SetString(QStringLiteral("JpegPath"), text(record.JpegPath))
        && rows.SetString(QStringLiteral("DrawingPath"), text(record.DrawingPath))
        && rows.SetId(QStringLiteral("ClassesSleevesId"), classesSleevesId)
        && (!withHorizontal || rows.SetLong(QStringLiteral("IsHorizontal"), record.IsHorizontal));
}

bool InstallationSynchronizer::SyncClassSleeveInstallations()
{
    // The type rows come first, because the loop resolves each record's type code to the id of
    // such a row.
    if (!m_types.SyncInstallationTypes())
        return false;
    CatalogueRowSync installations(m_database);
    if (!installations.Open(QStringLiteral("ClassesSleeves_Installation")))
        return false;
    // The loop writes only the installations, which it finds through its own rows.
    const ClassSleeveLookup::Steady steady(m_lookup);
    WrittenRowKeys<IdPairKey> written(installations);
    const auto& table = m_catalogue.InstallDrawingCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        const CDatabaseId typeId = m_types.GetInstallationTypeIdByCode(table[index].InstallationType);
        // A skipped record does not mark its row as kept, so a row left from an earlier run goes
        // with the deletion at the end.
        if (!typeId.IsValid())
            continue;
        const CDatabaseId classesSleevesId = GetClassesSleevesIdForDrawing(index);
        if (!classesSleevesId.IsValid())
            continue;
        CDatabaseId& id = table.id(index);
        // The key and the filter below describe the same row, one in memory and one as SQL. A
        // change to what identifies an installation has to be made in both.
        const IdPairKey key = idPairKey(classesSleevesId, typeId);
        const auto filter = [&] {
            return sqlText(
                QStringLiteral("ClassesSleevesId = {*} and InstallationTypeId = {*}"), classesSleevesId, typeId);
        };
        // A half-written row is never stored: the next row drops it.
        if (!written.Locate(installations, key, filter, QStringLiteral("ClassesSleevesInstId"), &id)
            || !WriteInstallationColumns(installations.rows(), index, classesSleevesId, /*withHorizontal=*/false)
            || !installations.Save(&id)) {
            // Whichever step failed, the record must not keep the id of a row that may not have
            // been stored.
            id.SetNull();
            return false;
        }
        // The key is noted only after the save succeeded, so it stands for a stored row.
        written.Saved(installations, key, id);
    }
    // Rows of pairs no record produces go; with no record resolved nothing is deleted.
    return installations.DeleteRowsNotKept(QStringLiteral("ClassesSleeves_Installation"),
        QStringLiteral("ClassesSleevesInstId"));
}

bool InstallationSynchronizer::SyncInstallationStrips()
{
    // Emptied first, so that the searches below see only the links this run adds.
    if (!m_database.Execute(QStringLiteral("delete from Installations_strips")))
        return false;
    CMFCDaoRecordset links(&m_database);
    if (!links.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Installations_strips")))
        return false;
    // The loop writes only the strip links.
    const ClassSleeveLookup::Steady steady(m_lookup);
    const int noSleeve = m_catalogue.SleeveCatalogue.nonePosition();
    for (const InstallStripRecord& record : m_catalogue.InstallStripCatalogue) {
        const CDatabaseId stripId = m_types.GetStripIdByIndex(record.StripIndex);
        // A sleeve without a row counts as none.
        const bool withSleeve = m_lookup.GetSleeveIdByIndex(record.SleeveIndex).IsValid();
        // The fallback changes which pair is looked up: a record with class 7 and a sleeve that
        // has no row is treated as class 7 without a sleeve.
        const CDatabaseId classesSleevesId
            = m_lookup.GetClassesSleevesId(record.ClassIndex, withSleeve ? record.SleeveIndex : noSleeve);
        const CDatabaseId typeId = m_types.GetInstallationTypeIdByCode(record.InstallationType);
        if (!classesSleevesId.IsValid() || !typeId.IsValid())
            continue;
        const CDatabaseId installationId = m_lookup.FindInstallation(classesSleevesId, typeId.GetValue());
        if (!installationId.IsValid())
            continue;
        // Because of that fallback two records can end at the same installation and strip, for
        // example one with a sleeve lacking a row and one with no sleeve at all. The second finds
        // the link just added and is passed over.
        if (links.FindFirst(sqlText(QStringLiteral("ClassesSleevesInstId = {*} and StripId = {*}"), installationId,
                stripId)))
            continue;
        if (!links.AddNew() || !links.SetId(QStringLiteral("ClassesSleevesInstId"), installationId)
            || !links.SetId(QStringLiteral("StripId"), stripId) || !links.Update())
            return false;
    }
    return true;
}

bool InstallationSynchronizer::AddInstallationMaterials()
{
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Materials_Installation")))
        return false;
    for (const MaterialInstallRecord& record : m_catalogue.MaterialInstallCatalogue) {
        // The numbers are written as installation type ids directly, without resolving a code. A
        // zero ends the list early: 2, 5, 0, 0 gives two rows, and anything after the first zero
        // is ignored.
        for (const std::int32_t typeId : record.InstallationTypes) {
            if (typeId == 0)
                break;
            if (!rows.AddNew() || !rows.SetLong(QStringLiteral("MaterialId"), record.MaterialId)
                || !rows.SetLong(QStringLiteral("InstallationTypeId"), typeId) || !rows.Update())
                return false;
        }
    }
    return true;
}
