/*
 * Brings the rows older databases hold in InstallationTypes, ClassesSleeves_Installation and
 * WallTypes into line with the built-in catalogue. Installation types are searched by their code,
 * while an installation is searched by two resolved ids, its class/sleeve pair and its
 * installation type, so type rows must be in place before installations are moved between types.
 * The installation columns are written through InstallationSynchronizer, which also reads the
 * row's id back into the drawing record. No transaction is opened here: rows stored before a
 * failure stay stored unless the caller rolls them back.
 */
#include "catalogue/sync/InstallationFixups.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <utility>
#include <vector>

namespace {

/// The rows each listed repair moves: (drawing record, the installation type id older builds
/// wrote).
const std::vector<std::pair<int, long>> kListOfBuild60 { { 20, 5 }, { 22, 5 }, { 35, 5 }, { 36, 5 },
    { 24, 6 }, { 38, 6 } };
// The entry { 25, 6 } means that the row of drawing record 25's class/sleeve pair with
// InstallationTypeId 6 gets the type that record 25 names now. The first number is a position in
// InstallDrawingCatalogue, so reordering that table would make both lists point at other drawings.
const std::vector<std::pair<int, long>> kListOfBuild64 { { 12, 3 }, { 23, 3 }, { 26, 3 },
    { 25, 6 } };

} // namespace

InstallationFixups::InstallationFixups(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_installations(database, catalogue)
    , m_types(database, catalogue)
{
}

bool InstallationFixups::UpgradeInstallationTypes()
{
    CatalogueRowSync types(m_database);
    if (!types.Open(QStringLiteral("InstallationTypes")))
        return false;
    const auto& records = m_catalogue.InstallTypeCatalogue;
    for (int index = 0; index < records.size(); ++index) {
        const InstallTypeRecord& type = records[index];
        CDatabaseId& id = records.id(index);
        CMFCDaoRecordset& row = types.rows();
        // Locate has to run first, because Found and the pending row depend on it. The code itself
        // is written only to a new row, since a found row has already matched on it. At build 91
        // just IsWall is rewritten; the three further columns need a later build.
        const bool written
            = types.Locate(sqlText(QStringLiteral("InstallationType = {*}"), type.InstallationType),
                  QStringLiteral("InstallationTypeId"), &id)
            && (types.Found()
                || row.SetLong(QStringLiteral("InstallationType"), type.InstallationType))
            && row.SetLong(QStringLiteral("IsWall"), type.IsWall)
            && (!types.Above(91)
                || (row.SetLong(QStringLiteral("IsExCompatible"), type.IsExCompatible)
                    && row.SetString(QStringLiteral("ExSuffix"), QString::fromUtf8(type.ExSuffix))
                    && row.SetLong(QStringLiteral("IsMirror"), type.IsMirror)));
        const bool added = !types.Found();
        if (!written) {
            // The id of a row that was never stored must not stay in the catalogue, where it would
            // pass for a valid link. A row that already existed keeps its id.
            if (added)
                id.SetNull();
            return false;
        }
        // A refused edit is passed over; a refused new row leaves no id and fails.
        if (!types.Save(added ? &id : nullptr) && added)
            return false;
    }
    return true;
}

bool InstallationFixups::RewriteInstallationTypes()
{
    CatalogueRowSync types(m_database);
    if (!types.Open(QStringLiteral("InstallationTypes")))
        return false;
    CMFCDaoRecordset& row = types.rows();
    for (const InstallTypeRecord& type : m_catalogue.InstallTypeCatalogue) {
        // IsWall, IsExCompatible and ExSuffix are written without a build check, so the table must
        // already have these columns when this runs; only IsMirror is guarded.
        if (!row.FindFirst(sqlText(QStringLiteral("InstallationType = {*}"), type.InstallationType))
            || !row.Edit() || !row.SetLong(QStringLiteral("IsWall"), type.IsWall)
            || !row.SetLong(QStringLiteral("IsExCompatible"), type.IsExCompatible)
            || !row.SetString(QStringLiteral("ExSuffix"), QString::fromUtf8(type.ExSuffix))
            || (types.Above(110) && !row.SetLong(QStringLiteral("IsMirror"), type.IsMirror)))
            return false;
        row.Update();
    }
    return true;
}

bool InstallationFixups::UpdateClassSleeveInstallations(bool withHorizontal)
{
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenDynaset,
            QStringLiteral("select * from ClassesSleeves_Installation")))
        return false;
    const auto& drawings = m_catalogue.InstallDrawingCatalogue;
    for (int index = 0; index < drawings.size(); ++index) {
        const CDatabaseId pair = m_installations.GetClassesSleevesIdForDrawing(index);
        const CDatabaseId typeId
            = m_types.GetInstallationTypeIdByCode(drawings[index].InstallationType);
        // In SQL a comparison with null by the equals sign is never true, so a drawing whose pair
        // has no id needs the separate "is null" filter to find its row.
        const QString filter = pair.IsValid()
            ? sqlText(
                QStringLiteral("ClassesSleevesId = {*} and InstallationTypeId = {*}"), pair, typeId)
            : sqlText(
                QStringLiteral("ClassesSleevesId is null and InstallationTypeId = {*}"), typeId);
        // A row is stored only with all its columns written.
        if (rows.FindFirst(filter) && rows.Edit()
            && m_installations.WriteInstallationColumns(rows, index, pair, withHorizontal))
            rows.Update();
    }
    return true;
}

bool InstallationFixups::RewriteListedInstallations(int fromBuild)
{
    if (fromBuild != 60 && fromBuild != 64)
        return true;
    // Types the table lacks get their rows before an installation is moved to one of them. The
    // step from build 64 goes without this.
    if (fromBuild == 60 && !UpgradeInstallationTypes())
        return false;
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenDynaset,
            QStringLiteral("select * from ClassesSleeves_Installation")))
        return false;
    // The search uses the old type id, and the write then puts in the id that the record's present
    // type code resolves to. Once the two differ, a moved row no longer matches its list entry,
    // and a repeated run passes it over.
    for (const auto& [index, oldTypeId] : fromBuild == 60 ? kListOfBuild60 : kListOfBuild64) {
        // The lists hold fixed positions, so an entry past the end of a shorter catalogue is
        // skipped before the table is indexed with it.
        if (index >= m_catalogue.InstallDrawingCatalogue.size())
            continue;
        const CDatabaseId pair = m_installations.GetClassesSleevesIdForDrawing(index);
        if (pair.IsValid()
            && rows.FindFirst(
                sqlText(QStringLiteral("ClassesSleevesId = {*} and InstallationTypeId = {*}"), pair,
                    oldTypeId))
            && rows.Edit() && m_installations.WriteInstallationColumns(rows, index, pair, false))
            rows.Update();
    }
    return true;
}

bool InstallationFixups::RemoveDuplicateInstallations(int index)
{
    // A position outside the catalogue counts as nothing to do, not as a failure.
    if (index < 0 || index >= m_catalogue.InstallDrawingCatalogue.size())
        return true;
    const CDatabaseId typeId = m_types.GetInstallationTypeIdByCode(
        m_catalogue.InstallDrawingCatalogue[index].InstallationType);
    const CDatabaseId pair = m_installations.GetClassesSleevesIdForDrawing(index);
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            sqlText(
                QStringLiteral("select ClassesSleevesInstId from ClassesSleeves_Installation where "
                               "ClassesSleevesId = "
                               "{*} and InstallationTypeId = {*} order by ClassesSleevesInstId"),
                pair, typeId)))
        return false;
    // The ids are collected during the walk and deleted afterwards in one statement. With ids 4, 9
    // and 12, row 4 is kept and 9 and 12 are listed; an id that cannot be read is left out, so its
    // row stays.
    std::vector<CDatabaseId> repeated;
    for (bool first = true; !rows.IsEOF(); rows.MoveNext(), first = false) {
        CDatabaseId id;
        if (!first && rows.GetId(QStringLiteral("ClassesSleevesInstId"), id))
            repeated.push_back(id);
    }
    // Without duplicates the list between the brackets of "in" would be empty, so no statement is
    // run.
    if (!repeated.empty())
        m_database.ExecuteWith(
            QStringLiteral(
                "delete from ClassesSleeves_Installation where ClassesSleevesInstId in ({*})"),
            { repeated });
    return true;
}

bool InstallationFixups::RewriteWallTypes()
{
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenDynaset,
            QStringLiteral("select * from WallTypes order by WallTypeId")))
        return false;
    for (const WallTypeRecord& wall : m_catalogue.WallTypeCatalogue) {
        // Rows and records are paired by position: the row with the lowest WallTypeId takes the
        // first record, the next row the second. The id is itself overwritten, so it cannot serve
        // as the search key. Fewer rows than records gives false, and rows beyond the last record
        // stay as they are.
        if (rows.IsEOF() || !rows.Edit()
            || !rows.SetLong(QStringLiteral("WallTypeId"), wall.WallTypeId)
            || !rows.SetString(QStringLiteral("RUSName"), QString::fromUtf8(wall.RUSName))
            || !rows.SetString(QStringLiteral("ENUName"), QString::fromUtf8(wall.ENUName)))
            return false;
        rows.Update();
        rows.MoveNext();
    }
    return true;
}
