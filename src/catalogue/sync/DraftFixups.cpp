/*
 * Brings draft rows already stored in the database into line with the built-in catalogue, which
 * supplies the values. Most repairs turn a record's position into an owner name and a draft name,
 * look up the stored id by those names, then write columns or dependent rows; AddDraftsInfoRange
 * inserts without a search. The catalogue's id slots are shared state: AddDraftParts,
 * SplitClassDrafts and AddDraftsInfoRange leave the ids they find or create there. The fixed
 * ranges are positions in DraftCatalogue, so inserting or reordering records ahead of them would
 * redirect the repairs to other drafts.
 */
#include "catalogue/sync/DraftFixups.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/RecordName_p.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <algorithm>

namespace {

/// The drafts of the class whose drafts the split gives rows of their own (both included).
constexpr int kSplitFirstDraft = 1309;
// Both ends count, so the split covers 1428 - 1309 + 1 = 120 records.
constexpr int kSplitLastDraft = 1428;

/// One group of the diameter correction: the drafts `first` to `last` (both included) of
/// class record `owner`, or of sleeve record `owner` when `sleeve` is set.
struct DiameterGroup {
    bool sleeve;
    // A position in ClassCatalogue or SleeveCatalogue depending on `sleeve`; the same number names
    // unrelated records in the two.
    int owner;
    int first;
    int last;
};

/// In the order they are corrected. A sleeve group stops one short of its block of drafts:
/// the block's last draft, the largest size, keeps its stored diameters.
constexpr DiameterGroup kDiameterGroups[] = {
    { false, 11, 712, 718 },
    { false, 22, 744, 765 },
    { false, 23, 766, 773 },
    { false, 24, 774, 777 },
    { false, 26, 1010, 1011 },
    { true, 0, 1016, 1021 },
    { true, 1, 1023, 1042 },
    { true, 2, 1044, 1049 },
    { true, 3, 1051, 1070 },
    { true, 5, 1076, 1079 },
    { true, 6, 1081, 1085 },
    { true, 4, 1072, 1074 },
};

/// The sleeve drafts that one later build added (both included).
constexpr int kFixedRangeFirst = 1106;
constexpr int kFixedRangeLast = 1124;

/// The one draft whose smallest opening diameter is corrected, and its class record.
constexpr int kApertureMinClass = 22;
// This record also lies in the class 22 group above (744 to 765), so the full diameter correction
// rewrites it too.
constexpr int kApertureMinDraft = 761;

} // namespace

// The database and the catalogue are held by reference and must outlive this object.
DraftFixups::DraftFixups(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_drafts(database, catalogue)
{
}

// The index is a position in the built-in class list, not a ClassId of the database.
QString DraftFixups::className(int classIndex) const
{
    return recordName(m_catalogue.ClassCatalogue, classIndex);
}

QString DraftFixups::sleeveName(int sleeveIndex) const
{
    return recordName(m_catalogue.SleeveCatalogue, sleeveIndex);
}

bool DraftFixups::AddDraftParts(int classIndex, int first, int last)
{
    CMFCDaoRecordset drafts(&m_database);
    if (!drafts.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from DraftsInfo")))
        return false;
    const QString name = className(classIndex);
    const auto& records = m_catalogue.DraftCatalogue;
    // `last` is exclusive here, so it is capped at the size itself, not at size - 1.
    last = std::min(last, records.size());
    for (int index = first; index < last; ++index) {
        CDatabaseId& id = records.id(index).DraftInfoId;
        // `id` refers to the record's own slot, so the result replaces whatever the record held,
        // even when the search finds nothing.
        id = m_drafts.FindFrameDraftId(
            QString::fromUtf8(records[index].DraftInfoName), name, CDatabaseId());
        for (const DraftPartEntry& part : records[index].PartEntries) {
            // The first PartId of zero or less ends the list: with ids 5, 9, 0, 7 only 5 and 9 are
            // inserted.
            if (part.PartId <= 0)
                break;
            if (!m_database.ExecuteWith(QStringLiteral("insert into FramesParts (DraftInfoId, "
                                                       "PartId, Amount) values({*}, {*}, {*})"),
                    { id, part.PartId, part.Amount }))
                return false;
        }
    }
    return true;
}

bool DraftFixups::SplitClassDrafts()
{
    const auto& records = m_catalogue.DraftCatalogue;
    // The whole range must exist, at least 1429 records; a shorter catalogue has nothing to split
    // and counts as success.
    if (records.size() <= kSplitLastDraft)
        return true;
    CMFCDaoRecordset pairs(&m_database);
    CatalogueRowSync drafts(m_database);
    // A draft linked to three frames appears here three times. The snapshot keeps the links as
    // they stood at opening, so the moves made in the loop do not alter later searches. The class
    // of the first split record stands for the whole range.
    if (!pairs.Open(CMFCDaoRecordset::dbOpenSnapshot,
            sqlText(
                QStringLiteral(
                    "select DraftsInfo.DraftInfoId as DraftInfoId, DraftsInfo.DraftInfoName as "
                    "DraftInfoName, "
                    "FramesDraftsInfo.FrameId as FrameId from DraftsInfo, FramesDraftsInfo, "
                    "Frames, Classes where "
                    "DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and "
                    "FramesDraftsInfo.FrameId = "
                    "Frames.FrameId and Frames.ClassId = Classes.ClassId and Classes.Name = {*}"),
                className(records[kSplitFirstDraft].ClassIndex)))
        || !drafts.Open(QStringLiteral("DraftsInfo")))
        return false;
    for (int index = kSplitFirstDraft; index <= kSplitLastDraft; ++index) {
        DraftIds& ids = records.id(index);
        if (!pairs.FindFirst(
                sqlText(QStringLiteral("DraftInfoName = {*}"), records[index].DraftInfoName)))
            continue;
        long frame = 0;
        if (!pairs.GetId(QStringLiteral("DraftInfoId"), ids.DraftInfoId)
            || !pairs.GetLong(QStringLiteral("FrameId"), frame))
            continue;
        // The new row has to be saved before anything is moved, because the updates below point to
        // its id.
        if (!drafts.Add(QStringLiteral("DraftInfoId"), &ids.NewDraftInfoId)
            || !m_drafts.WriteDraftInfoColumns(drafts, index) || !drafts.Save(&ids.NewDraftInfoId))
            return false;
        // For example, with old id 40, new id 95 and first frame 7, the link 40-7 becomes 95-7,
        // while a link 40-9 stays with the old draft.
        const CDatabaseId oldId = ids.DraftInfoId;
        const CDatabaseId newId = ids.NewDraftInfoId;
        // A link or transit that cannot be moved leaves the rest of this draft as it is.
        if (!m_database.ExecuteWith(
                QStringLiteral("update FramesDraftsInfo set DraftInfoId = {*} where "
                               "DraftInfoId = {*} and FrameId = {*}"),
                { newId, oldId, frame })
            || !m_database.ExecuteWith(
                QStringLiteral("update Transit set DraftInfoId = {*} where DraftInfoId = "
                               "{*} and FrameId = {*}"),
                { newId, oldId, frame }))
            continue;
        // Reached only once both moves have succeeded. Articles with a Null FrameId do not match
        // the condition, so the old draft keeps them. A refused delete does not stop the split.
        m_database.ExecuteWith(
            QStringLiteral("delete from Articles where DraftInfoId = {*} and FrameId = {*}"),
            { oldId, frame });
    }
    return true;
}

bool DraftFixups::RefreshClassDrafts(int classIndex, int first, int last)
{
    CMFCDaoRecordset linked(&m_database);
    CatalogueRowSync drafts(m_database);
    // The join only serves to find a draft among those of this class, since the name alone could
    // match another class's draft; the writing goes by id through `drafts`.
    if (!linked.Open(CMFCDaoRecordset::dbOpenSnapshot,
            sqlText(
                QStringLiteral(
                    "select DraftsInfo.* from DraftsInfo, FramesDraftsInfo, Frames, Classes where "
                    "DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and "
                    "FramesDraftsInfo.FrameId = "
                    "Frames.FrameId and Frames.ClassId = Classes.ClassId and Classes.Name={*}"),
                className(classIndex)))
        || !drafts.Open(QStringLiteral("DraftsInfo")))
        return false;
    const auto& records = m_catalogue.DraftCatalogue;
    // `last` is inclusive here, hence size - 1: with 10 records, a `last` of 12 becomes 9.
    last = std::min(last, records.size() - 1);
    for (int index = first; index <= last; ++index) {
        CDatabaseId id;
        if (!linked.FindFirst(
                sqlText(QStringLiteral("DraftInfoName={*}"), records[index].DraftInfoName))
            || !linked.GetId(QStringLiteral("DraftInfoId"), id))
            continue;
        const QString filter = sqlText(QStringLiteral("DraftInfoId={*}"), id);
        // Searching first means a draft without a row in the open set is skipped before Locate is
        // asked for it.
        if (!drafts.rows().FindFirst(filter))
            continue;
        // A row is stored only with all its columns: after a failed write the next search
        // discards the pending edit, and the row stays as it was.
        if (drafts.Locate(filter) && m_drafts.WriteDraftInfoColumns(drafts, index))
            drafts.Save();
    }
    return true;
}

void DraftFixups::CorrectDraftDiameters()
{
    const auto& records = m_catalogue.DraftCatalogue;
    // The gaps between sleeve groups are deliberate: 1016 to 1021 is followed by 1023, so record
    // 1022 is not touched.
    for (const DiameterGroup& group : kDiameterGroups) {
        const QString name = group.sleeve ? sleeveName(group.owner) : className(group.owner);
        for (int index = group.first; index <= group.last && index < records.size(); ++index)
            UpdateDraftDiameters(records[index], name, group.sleeve);
    }
}

void DraftFixups::UpdateDraftDiameters(DraftRecord record, const QString& name, bool sleeveGroup)
{
    const QString draftName = QString::fromUtf8(record.DraftInfoName);
    // The two lookups take the owner's name and the draft's name in opposite order. Both are
    // QString, so a swap would still compile. The null id asks for the draft without naming a
    // frame.
    const CDatabaseId id = sleeveGroup ? m_drafts.FindSleeveDraftId(name, draftName)
                                       : m_drafts.FindFrameDraftId(draftName, name, CDatabaseId());
    if (!id.IsValid())
        return;
    // Values fill the placeholders by position, so the list must follow the column order, with the
    // id last.
    m_database.ExecuteWith(
        QStringLiteral("UPDATE DraftsInfo SET ApertureDiamMin = {*}, ApertureDiamMax = {*}, "
                       "ExternalDiamMin  = {*}, ExternalDiamMax = {*}, ExternalZ = {*} WHERE "
                       "DraftInfoId = {*}"),
        { record.ApertureDiamMin, record.ApertureDiamMax, record.ExternalDiamMin,
            record.ExternalDiamMax, record.ExternalZ, id });
}

bool DraftFixups::CorrectDraftApertureMin()
{
    const auto& records = m_catalogue.DraftCatalogue;
    if (kApertureMinDraft >= records.size())
        return true;
    const DraftRecord& record = records[kApertureMinDraft];
    const CDatabaseId id = m_drafts.FindFrameDraftId(
        QString::fromUtf8(record.DraftInfoName), className(kApertureMinClass), CDatabaseId());
    // Only this one column is written; the draft's other diameters and its depth stay as stored.
    return m_database.ExecuteWith(
        QStringLiteral("UPDATE DraftsInfo SET ApertureDiamMin = {*} WHERE DraftInfoId = {*}"),
        { record.ApertureDiamMin, id });
}

bool DraftFixups::AddDraftsInfoRange(int first, int last)
{
    CatalogueRowSync drafts(m_database);
    if (!drafts.Open(QStringLiteral("DraftsInfo")))
        return false;
    const auto& records = m_catalogue.DraftCatalogue;
    // A negative `first` starts at 0, and the size check ends the loop early: -3 to 2 adds records
    // 0, 1 and 2.
    for (int index = std::max(first, 0); index <= last && index < records.size(); ++index) {
        CDatabaseId& id = records.id(index).DraftInfoId;
        if (!drafts.Add(QStringLiteral("DraftInfoId"), &id)
            || !m_drafts.WriteDraftInfoColumns(drafts, index) || !drafts.Save(&id)) {
            // Add and Save were both given this slot, so it is cleared to keep the record from
            // naming a row that was not stored. Rows added for earlier records remain, with their
            // ids.
            id.SetNull();
            return false;
        }
    }
    return true;
}

bool DraftFixups::AddDraftsInfoFixedRange()
{
    // Covers 19 records when the catalogue holds them all; with 1110 records only 1106 to 1109 are
    // added.
    return AddDraftsInfoRange(kFixedRangeFirst, kFixedRangeLast);
}
