/*
 * Brings stored frames, and the transits, drafts, materials and articles that hang on them, in
 * line with the catalogue's frame records. The methods are separate steps and share the frame
 * synchronizer m_frames, which writes frame columns and gives frame ids. One pair finds or adds
 * frames by class name and type; the others run one or more statements per frame or draft. They
 * treat a missing row or a refused statement differently, so the result of each has to be read by
 * its own rule. Statements that ran before a failure are not undone here.
 */
#include "catalogue/sync/FrameMaintenance.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/ClassSynchronizer.h"
#include "catalogue/sync/LinkedDraftIndex.h"
#include "catalogue/sync/RecordName_p.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <algorithm>

namespace {

/// The frame records whose transits get their class (the frames of the build that added the
/// column), both included.
constexpr int kClassFillFirstFrame = 0;
constexpr int kClassFillLastFrame = 187;
/// The frame records whose drafts move to one material, and that material.
constexpr int kMaterialFirstFrame = 181;
// Both bounds are included, so six records are covered when the catalogue is long enough.
constexpr int kMaterialLastFrame = 186;
// Written as it stands into MaterialId, without a lookup in the catalogue.
constexpr int kMovedToMaterial = 5;

} // namespace

FrameMaintenance::FrameMaintenance(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_frames(database, catalogue)
{
}

QString FrameMaintenance::className(int classIndex) const
{
    return recordName(m_catalogue.ClassCatalogue, classIndex);
}

// Both the stored class and a catalogue record must match the names, otherwise nothing is written.
// The frame is then located by class id and type; a row that is not found becomes a new one, which
// needs its ClassId set before the other columns are written.
bool FrameMaintenance::SyncFrameByName(const QString& name, const QString& frameType)
{
    CMFCDaoRecordset classes(&m_database);
    CDatabaseId classId;
    if (!classes.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Classes"))
        || !classes.FindFirst(sqlText(QStringLiteral("Name = {*}"), name))
        || !classes.GetId(QStringLiteral("ClassId"), classId))
        return false;
    const auto& records = m_catalogue.FrameCatalogue;
    int index = 0;
    // The bound is tested first, so the records are not read past the end when no name matches.
    while (index < records.size()
        && (className(records[index].ClassIndex).compare(name, Qt::CaseInsensitive) != 0
            || QString::fromUtf8(records[index].FrameType).compare(frameType, Qt::CaseInsensitive)
                != 0))
        ++index;
    if (index == records.size())
        return false;
    CatalogueRowSync frames(m_database);
    // A reference to the id held in the catalogue, not a copy: what is stored here is what later
    // users of this record's id see.
    CDatabaseId& id = records.id(index);
    if (!frames.Open(QStringLiteral("Frames"))
        || !frames.Locate(
            sqlText(QStringLiteral("ClassId = {*} and FrameType = {*}"), classId, frameType),
            QStringLiteral("FrameId"), &id)
        || (!frames.Found() && !frames.rows().SetId(QStringLiteral("ClassId"), classId))
        || !m_frames.WriteFrameColumns(frames, records[index])) {
        // The new row was not saved, so the record must not keep an id that belongs to no stored
        // frame.
        if (!frames.Found())
            id.SetNull();
        return false;
    }
    const bool added = !frames.Found();
    if (frames.Save(added ? &id : nullptr))
        return true;
    // An edited row that the database refuses is passed over, as every edit here; a refused
    // new row leaves no id and fails.
    return !added;
}

bool FrameMaintenance::SyncFramesByClassName()
{
    CMFCDaoRecordset classes(&m_database);
    if (!classes.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Classes")))
        return false;
    ClassSynchronizer classIds(m_database, m_catalogue);
    // The name comes from the stored class row, not from the record. The result of each call is
    // not looked at, so one frame that cannot be written does not stop the rest, and the method
    // fails only when the classes cannot be opened.
    for (const FrameRecord& frame : m_catalogue.FrameCatalogue) {
        QString name;
        if (classes.FindFirst(sqlText(
                QStringLiteral("ClassId = {*}"), classIds.GetClassIdByIndex(frame.ClassIndex)))
            && classes.GetString(QStringLiteral("Name"), name) && !name.isEmpty())
            SyncFrameByName(name, QString::fromUtf8(frame.FrameType));
    }
    return true;
}

bool FrameMaintenance::FillTransitClassIds()
{
    CMFCDaoRecordset frames(&m_database);
    if (!frames.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Frames")))
        return false;
    // Keeps the range inside a shorter catalogue: with 150 records the last position is 149, and
    // with none it is -1, so the loop does not run.
    const int last = std::min(kClassFillLastFrame, m_catalogue.FrameCatalogue.size() - 1);
    for (int index = kClassFillFirstFrame; index <= last; ++index) {
        const CDatabaseId frameId = m_frames.GetFrameIdByIndex(index);
        CDatabaseId classId;
        // The class id is taken from the stored frame, not from the record. A frame without a
        // valid id or a stored row ends the step with false, and the transits of later frames are
        // left as they were.
        if (!frameId.IsValid()
            || !frames.FindFirst(sqlText(QStringLiteral("FrameId = {*}"), frameId))
            || !frames.GetId(QStringLiteral("ClassId"), classId)
            || !m_database.ExecuteWith(
                QStringLiteral("update Transit set ClassId = {*} where FrameId = {*}"),
                { classId, frameId }))
            return false;
    }
    return true;
}

bool FrameMaintenance::UpdateDraftFlanges()
{
    const auto& drafts = m_catalogue.DraftCatalogue;
    for (const FrameRecord& frame : m_catalogue.FrameCatalogue) {
        // Only the first draft range of the record is covered. The second bound stops the loop at
        // the end of the draft catalogue if the record's range reaches further.
        for (int index = frame.FirstDraftIndex;
             index < frame.EndDraftIndex && index < drafts.size(); ++index) {
            // The subquery stands after `=`, so it has to give at most one draft for the class,
            // type and name. When it gives none, no row changes and the step goes on.
            if (!m_database.ExecuteWith(
                    QStringLiteral(
                        "update DraftsInfo set IsUseFlange = {*} where DraftInfoId = (select  "
                        "DraftsInfo.DraftinfoId from Classes, Frames, FramesDraftsInfo, DraftsInfo "
                        "where "
                        "Classes.Name = {*} and Frames.ClassId = Classes.ClassId and "
                        "Frames.FrameType = {*} "
                        "and FramesDraftsInfo.FrameId = Frames.FrameId and "
                        "FramesDraftsInfo.DraftInfoId = "
                        "DraftsInfo.DraftinfoId and DraftsInfo.DraftInfoName = {*}) "),
                    { drafts[index].IsUseFlange, className(frame.ClassIndex), frame.FrameType,
                        drafts[index].DraftInfoName }))
                return false;
        }
    }
    return true;
}

bool FrameMaintenance::UpdateFrameCoverPlates()
{
    const auto& plates = m_catalogue.CoverPlateCatalogue;
    // A refused statement is remembered but does not end the loop, so the remaining frames still
    // get their cover plate.
    bool updated = true;
    for (const FrameRecord& frame : m_catalogue.FrameCatalogue) {
        // A position outside the cover plate catalogue means the record names no plate; the stored
        // CoverPlateId is then left alone rather than cleared.
        if (frame.CoverPlateIndex < 0 || frame.CoverPlateIndex >= plates.size())
            continue;
        if (!m_database.ExecuteWith(
                QStringLiteral("UPDATE Frames SET CoverPlateId = {*} WHERE FrameType = {*} AND "
                               "ClassId IN (SELECT ClassId FROM Classes WHERE Name = {*})"),
                { plates.id(frame.CoverPlateIndex), frame.FrameType, className(frame.ClassIndex) }))
            updated = false;
    }
    return updated;
}

// Deletes the one material `materialId` from the drafts of the frame records `first` to `last`,
// both included; it adds none. A negative `first` counts as 0, so -1 to 2 covers the records 0, 1
// and 2.
bool FrameMaintenance::SyncFrameDraftMaterials(int first, int last, int materialId)
{
    // Read once for all frames. The loop deletes only from DraftMaterials, so the links between
    // frames and drafts stay as they were read.
    LinkedDraftIndex links;
    if (!links.Read(m_database))
        return false;
    const auto& frames = m_catalogue.FrameCatalogue;
    const auto& drafts = m_catalogue.DraftCatalogue;
    for (int index = std::max(first, 0); index <= last && index < frames.size(); ++index) {
        const FrameRecord& frame = frames[index];
        for (int draft = frame.FirstDraftIndex;
             draft < frame.EndDraftIndex && draft < drafts.size(); ++draft) {
            const CDatabaseId id = links.DraftId(className(frame.ClassIndex),
                QString::fromUtf8(frame.FrameType), QString::fromUtf8(drafts[draft].DraftInfoName));
            // A draft that is not linked to its frame is a failure here, whereas
            // SetFrameDraftsMaterial passes it over.
            if (!id.IsValid()
                || !m_database.ExecuteWith(
                    QStringLiteral(
                        "delete from DraftMaterials where DraftInfoId = {*} and MaterialId = {*}"),
                    { id, materialId }))
                return false;
        }
    }
    return true;
}

bool FrameMaintenance::SetFrameDraftsMaterial()
{
    LinkedDraftIndex links;
    if (!links.Read(m_database))
        return false;
    const auto& frames = m_catalogue.FrameCatalogue;
    const auto& drafts = m_catalogue.DraftCatalogue;
    for (int index = kMaterialFirstFrame; index <= kMaterialLastFrame && index < frames.size();
         ++index) {
        const FrameRecord& frame = frames[index];
        for (int draft = frame.FirstDraftIndex;
             draft < frame.EndDraftIndex && draft < drafts.size(); ++draft) {
            const CDatabaseId id = links.DraftId(className(frame.ClassIndex),
                QString::fromUtf8(frame.FrameType), QString::fromUtf8(drafts[draft].DraftInfoName));
            if (!id.IsValid())
                continue;
            // Every material row of the draft gets the new material, whatever it held before. The
            // articles of the draft change with it, so that both tables name the same material.
            if (!m_database.ExecuteWith(
                    QStringLiteral(
                        "update DraftMaterials set MaterialId = {*} where DraftInfoId = {*}"),
                    { kMovedToMaterial, id })
                || !m_database.ExecuteWith(
                    QStringLiteral("update Articles set MaterialId = {*} where DraftInfoId = {*}"),
                    { kMovedToMaterial, id }))
                return false;
        }
    }
    return true;
}
