/*
 * Copies draft records of the built-in catalogue into DraftsInfo and the tables that hang on it.
 * SyncDraftsInfo decides for each record whether a stored draft is rewritten or a new row is
 * added, and both branches fill the columns through WriteDraftInfoColumns. Only a new row goes on
 * to get its frame link, parts and materials, which need the id that saving the row gave it.
 * SyncDraftMaterials is a separate path that brings the material weights of drafts already stored
 * up to date. The build of the opened database decides which columns and tables are written.
 */
#include "catalogue/sync/DraftSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/DraftMaterialRows.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

// The statements are given here once and run many times. Values passed to Run fill the {*} marks
// in order, so a change to a column list here must be matched in SyncDraftsInfo or
// insertPartsAndMaterials.
DraftSynchronizer::DraftSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_frameLink(database, QStringLiteral("insert into FramesDraftsInfo (FrameId, DraftInfoId) values({*}, {*})"))
    , m_partRow(database,
          QStringLiteral("insert into FramesParts (DraftInfoId, PartId, Amount) values({*}, {*}, {*})"))
    , m_materialRow(database,
          QStringLiteral("insert into DraftMaterials (DraftInfoId, MaterialId, Weight) values({*}, {*}, {*})"))
{
}

QString DraftSynchronizer::className(int classIndex) const
{
    const auto& classes = m_catalogue.ClassCatalogue;
    // A record may carry a position outside the class table, so both ends are checked before the
    // table is indexed.
    if (classIndex < 0 || classIndex >= classes.size())
        return {};
    return QString::fromUtf8(classes[classIndex].Name);
}

CDatabaseId DraftSynchronizer::FindFrameDraftId(const QString& draftName, const QString& className,
                                                const CDatabaseId& frameId)
{
    // A draft linked to three frames of the class comes out of the join three times; distinct
    // folds these into one id.
    QString sql = sqlText(
        QStringLiteral("select distinct DraftsInfo.DraftInfoId from DraftsInfo, FramesDraftsInfo, Frames, Classes "
                       "where DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and FramesDraftsInfo.FrameId = "
                       "Frames.FrameId and Frames.ClassId = Classes.ClassId and DraftsInfo.DraftInfoName = {*} and "
                       "Classes.Name = {*}"),
        draftName, className);
    // Without this clause a draft of the same name in another frame of the class would match too.
    if (frameId.IsValid())
        sql = AppendSqlClause(sql, sqlText(QStringLiteral(" and Frames.FrameId = {*}"), frameId));
    CMFCDaoRecordset rows(&m_database);
    CDatabaseId id;
    // A query that cannot be opened and one without rows both leave the id null, which
    // SyncDraftsInfo takes as not found.
    if (rows.Open(CMFCDaoRecordset::dbOpenDynaset, sql) && !rows.IsEOF())
        rows.GetId(QStringLiteral("DraftInfoId"), id);
    return id;
}

// Sleeve drafts are reached through SleevesTypes and not through frame links, so FindFrameDraftId
// cannot stand in for this lookup.
CDatabaseId DraftSynchronizer::FindSleeveDraftId(const QString& sleeveName, const QString& draftName)
{
    CMFCDaoRecordset rows(&m_database);
    CDatabaseId id;
    if (rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            sqlText(QStringLiteral("select DraftsInfo.DraftInfoId from DraftsInfo, SleevesTypes, Sleeves where "
                                   "SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId and SleevesTypes.SleeveId = "
                                   "Sleeves.SleeveId and Sleeves.Name = {*} and DraftsInfo.DraftInfoName = {*}"),
                sleeveName, draftName))
        && !rows.IsEOF())
        rows.GetId(QStringLiteral("DraftInfoId"), id);
    return id;
}

bool DraftSynchronizer::SyncDraftsInfo(int first, int last, bool link, const CDatabaseId& frameId)
{
    CatalogueRowSync sync(m_database);
    if (!sync.Open(QStringLiteral("DraftsInfo")))
        return false;
    // A draft is found only through its link to a frame: while no draft is linked to any
    // frame (as before the frames are copied) none is looked for. Links appear meanwhile
    // only when this copy adds them.
    CMFCDaoRecordset links(&m_database);
    long linkCount = 0;
    // The test leans towards looking: with `link` set the count is not even read, and a count that
    // cannot be read is taken as links present. Only a count of 0 without `link` skips the lookup
    // for the whole range, which saves one query per record.
    const bool linksExist = link
        || !links.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select count(*) as n from FramesDraftsInfo"))
        || !links.GetLong(QStringLiteral("n"), linkCount) || linkCount > 0;
    const auto& drafts = m_catalogue.DraftCatalogue;
    // `last` is excluded: 10 and 13 handle records 10, 11 and 12.
    for (int index = first; index < last; ++index) {
        const DraftRecord& draft = drafts[index];
        const CDatabaseId found = linksExist
            ? FindFrameDraftId(QString::fromUtf8(draft.DraftInfoName), className(draft.ClassIndex), frameId)
            : CDatabaseId();
        if (found.IsValid()) {
            // A draft already there is only rewritten: its links, parts and materials stay.
            const QString filter = sqlText(QStringLiteral("DraftInfoId = {*}"), found);
            // A draft that the join found but the opened DraftsInfo rows do not contain is passed
            // over and does not end the copy.
            if (!sync.rows().FindFirst(filter))
                continue;
            // Locate must come before the columns are set, so that they go into the found row. The
            // id slot of the catalogue record is not filled on this path.
            if (!sync.Locate(filter) || !WriteDraftInfoColumns(sync, index) || !sync.Save())
                return false;
            continue;
        }
        // This is a reference into the catalogue's id slot, not a copy. The id stored there while
        // the row is added is the one the link, part and material inserts below use, and it stays
        // with the record afterwards.
        CDatabaseId& id = drafts.id(index).DraftInfoId;
        if (!sync.Add(QStringLiteral("DraftInfoId"), &id) || !WriteDraftInfoColumns(sync, index) || !sync.Save(&id))
            return false;
        // The link names the draft by its id, so it can only be inserted once the draft row has
        // been saved.
        if (link && !m_frameLink.Run({ frameId, id }))
            return false;
        if (!insertPartsAndMaterials(sync, id, index))
            return false;
    }
    return true;
}

bool DraftSynchronizer::insertPartsAndMaterials(
    const CatalogueRowSync& drafts, const CDatabaseId& draftId, int index)
{
    const DraftRecord& draft = m_catalogue.DraftCatalogue[index];
    // The comparison is strict: build 87 gets no parts, build 88 does.
    if (drafts.Above(87)) {
        for (const DraftPartEntry& part : draft.PartEntries) {
            // The first id of zero or less ends the list: ids 5, 9, 0, 4 insert parts 5 and 9
            // only.
            if (part.PartId <= 0)
                break;
            if (!m_partRow.Run({ draftId, part.PartId, part.Amount }))
                return false;
        }
    }
    if (drafts.Above(93)) {
        for (const DraftWeightEntry& material : draft.WeightEntries) {
            if (material.MaterialId <= 0)
                break;
            if (!m_materialRow.Run({ draftId, material.MaterialId, numberAsText(material.Weight) }))
                return false;
        }
    }
    return true;
}

bool DraftSynchronizer::SyncDraftMaterials(const CDatabaseId& draftId, int index)
{
    return SyncDraftMaterials({{draftId, index}});
}

bool DraftSynchronizer::SyncDraftMaterials(const std::vector<DraftOfRecord>& drafts)
{
    // With no drafts there is nothing to read, so success is reported without opening any rows.
    if (drafts.empty())
        return true;
    // The ids are gathered first so that one Open reads the rows of all the drafts, in place of
    // one query per draft.
    std::vector<CDatabaseId> ids;
    ids.reserve(drafts.size());
    for (const DraftOfRecord& draft : drafts)
        ids.push_back(draft.draftId);
    DraftMaterialRows rows(m_database);
    if (!rows.Open(ids))
        return false;
    for (const DraftOfRecord& draft : drafts) {
        if (!syncDraftMaterials(rows, draft.draftId, draft.index))
            return false;
    }
    return true;
}

bool DraftSynchronizer::syncDraftMaterials(DraftMaterialRows& rows, const CDatabaseId& draftId, int index)
{
    CatalogueRowSync& sync = rows.sync();
    for (const DraftWeightEntry& material : m_catalogue.DraftCatalogue[index].WeightEntries) {
        if (material.MaterialId <= 0)
            break;
        if (!rows.Take(draftId, material.MaterialId))
            return false;
        // Found tells whether Take met a stored row for this draft and material. Only a new row
        // needs its two key columns; in a stored one they already hold these values, and just the
        // weight changes.
        if (!sync.Found()
            && (!sync.rows().SetId(QStringLiteral("DraftInfoId"), draftId)
                || !sync.rows().SetLong(QStringLiteral("MaterialId"), material.MaterialId)))
            return false;
        if (!sync.rows().SetDouble(QStringLiteral("Weight"), material.Weight)
            || !rows.Save(draftId, material.MaterialId))
            return false;
    }
    return true;
}

bool DraftSynchronizer::WriteDraftInfoColumns(CatalogueRowSync& sync, int index)
{
    const DraftRecord& draft = m_catalogue.DraftCatalogue[index];
    CMFCDaoRecordset& rows = sync.rows();
    const std::pair<QString, double> sizes[] = {
        { QStringLiteral("ExternalX"), draft.ExternalX },
        { QStringLiteral("ExternalY"), draft.ExternalY },
        { QStringLiteral("ExternalDiamMin"), draft.ExternalDiamMin },
        { QStringLiteral("ExternalDiamMax"), draft.ExternalDiamMax },
        { QStringLiteral("ApertureX"), draft.ApertureX },
        { QStringLiteral("ApertureY"), draft.ApertureY },
        { QStringLiteral("ApertureDiamMin"), draft.ApertureDiamMin },
        { QStringLiteral("ApertureDiamMax"), draft.ApertureDiamMax },
        { QStringLiteral("InterSectionX"), draft.InterSectionX },
        { QStringLiteral("InterSectionY"), draft.InterSectionY },
    };
    if (!sync.SetText(QStringLiteral("DraftInfoName"), draft.DraftInfoName)
        || !rows.SetLong(QStringLiteral("ApertureNumX"), draft.ApertureNumX)
        || !rows.SetLong(QStringLiteral("ApertureNumY"), draft.ApertureNumY)
        || !sync.SetText(QStringLiteral("DxfPath"), draft.DxfPath))
        return false;
    // The first column that fails ends the work, and SyncDraftsInfo then leaves the pending row
    // unsaved.
    for (const auto& [column, value] : sizes) {
        if (!rows.SetDouble(column, value))
            return false;
    }
    // A column the build lacks must not be set, so each group counts as done when the build is too
    // low. Build 39 gets the two packing columns but neither ExternalZ nor IsUseFlange; build 40
    // adds ExternalZ, and build 43 is the first to get all of them.
    return (!sync.Above(38)
               || (rows.SetDouble(QStringLiteral("PackingSpaceX"), draft.PackingSpaceX)
                   && rows.SetDouble(QStringLiteral("PackingSpaceY"), draft.PackingSpaceY)))
        && (!sync.Above(39) || rows.SetDouble(QStringLiteral("ExternalZ"), draft.ExternalZ))
        && (!sync.Above(42) || rows.SetLong(QStringLiteral("IsUseFlange"), draft.IsUseFlange));
}
