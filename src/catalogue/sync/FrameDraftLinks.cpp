/*
 * Rewrites the links between stored frames and drafts to follow the catalogue's frame records,
 * then deletes the drafts left over. Frames, links and transits are read into maps first;
 * decisions are taken on the maps while statements change the database. Relinking comes before the
 * clean-up because it settles which drafts lose their last link, and because it replaces the
 * entries of m_links, where the clean-up looks for a transit's new draft. The ids in `kept` pass
 * from the step for drafts outside the frames to the removal, which would otherwise delete those
 * rows.
 */
#include "catalogue/sync/FrameDraftLinks.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/DraftSynchronizer.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <algorithm>

namespace {

/// Drafts that no frame and no sleeve type links; the engine's `not in` finds nothing beside
/// a null, so null ids are left out of the lists.
const char* const unlinkedDrafts = "select DraftInfoId, DraftInfoName from DraftsInfo where "
                                   "DraftInfoId not in (select DraftInfoId from "
                                   "FramesDraftsInfo where DraftInfoId is not null) and "
                                   "DraftInfoId not in (select DraftInfoId from SleevesTypes "
                                   "where DraftInfoId is not null)";

// Folded like the names in m_links, so that the two can be compared with `==`.
QString draftName(const BuiltinCatalogue& catalogue, int index)
{
    return QString::fromUtf8(catalogue.DraftCatalogue[index].DraftInfoName).toCaseFolded();
}

} // namespace

FrameDraftLinks::FrameDraftLinks(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

bool FrameDraftLinks::Sync()
{
    // The chain stops at the first step that fails. The transits are read a second time because
    // dropLink moves them in the database only and leaves m_transits as it was.
    std::set<long> kept;
    return readFrames() && readLinks() && readTransits() && relinkFrames()
        && syncFramelessDrafts(kept) && readTransits() && removeUnlinkedDrafts(kept);
}

bool FrameDraftLinks::readTransits()
{
    // Sync reads the transits twice, and a multimap keeps duplicates: without this the second read
    // would add to the stale entries of the first.
    m_transits.clear();
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral("select TransitId, FrameId, DraftInfoId from Transit where DraftInfoId "
                           "is not null")))
        return false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        long draftId = 0;
        SavedTransit transit { 0, 0 };
        // A transit without a frame has nothing to be moved to.
        if (!rows.GetLong(QStringLiteral("DraftInfoId"), draftId)
            || !rows.GetLong(QStringLiteral("TransitId"), transit.transitId))
            return false;
        if (!rows.GetLong(QStringLiteral("FrameId"), transit.frameId))
            transit.frameId = 0;
        m_transits.emplace(draftId, transit);
    }
    return true;
}

bool FrameDraftLinks::dropLink(long frameId, const Link& link, std::vector<Link>& wanted)
{
    // The map is keyed by draft alone, so the range can also hold transits of other frames that
    // share the draft. Those do not need this frame's link, hence the test on the frame.
    const auto [first, end] = m_transits.equal_range(link.draftId);
    if (std::any_of(first, end, [&](const auto& transit) { return transit.second.frameId == frameId; })) {
        // A saved transit reads its draft through this link: it moves to the kept draft of
        // the same name, or the link stays.
        const auto same = std::find_if(wanted.begin(), wanted.end(),
            [&](const Link& other) { return other.name == link.name; });
        // Once added to `wanted`, the link is also the draft to which a later link of the same
        // name moves its transits.
        if (same == wanted.end()) {
            wanted.push_back(link);
            return true;
        }
        // The transits move before the link is deleted, so a refused update leaves them the link
        // they read through.
        if (!m_database.ExecuteWith(QStringLiteral("update Transit set DraftInfoId = {*} where "
                                                   "FrameId = {*} and DraftInfoId = {*}"),
                { same->draftId, frameId, link.draftId }))
            return false;
    }
    return m_database.ExecuteWith(
        QStringLiteral("delete from FramesDraftsInfo where FrameId = {*} and DraftInfoId = {*}"),
        { frameId, link.draftId });
}

bool FrameDraftLinks::readFrames()
{
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral(
                "select Frames.FrameId, Classes.Name, Frames.FrameType from Frames, Classes where "
                "Frames.ClassId = Classes.ClassId order by Frames.FrameId")))
        return false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        long frameId = 0;
        QString className;
        QString frameType;
        if (!rows.GetLong(QStringLiteral("FrameId"), frameId)
            || !rows.GetString(QStringLiteral("Name"), className)
            || !rows.GetString(QStringLiteral("FrameType"), frameType))
            return false;
        // The rows come in FrameId order and try_emplace keeps the first value: of two stored
        // frames with one class name and type, the one with the lower FrameId stands for the
        // record and the other is not relinked.
        m_frames.try_emplace({ className.toCaseFolded(), frameType.toCaseFolded() }, frameId);
    }
    return true;
}

bool FrameDraftLinks::readLinks()
{
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral("select FramesDraftsInfo.FrameId, DraftsInfo.DraftInfoId, "
                           "DraftsInfo.DraftInfoName from "
                           "FramesDraftsInfo, DraftsInfo where FramesDraftsInfo.DraftInfoId = "
                           "DraftsInfo.DraftInfoId "
                           "order by DraftsInfo.DraftInfoId")))
        return false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        long frameId = 0;
        Link link;
        if (!rows.GetLong(QStringLiteral("FrameId"), frameId)
            || !rows.GetLong(QStringLiteral("DraftInfoId"), link.draftId)
            || !rows.GetString(QStringLiteral("DraftInfoName"), link.name))
            return false;
        link.name = link.name.toCaseFolded();
        // A link stored twice gives two entries here; relinkFrames relies on that to count them.
        m_links[frameId].push_back(link);
    }
    return true;
}

std::map<int, long> FrameDraftLinks::recordFrames() const
{
    std::map<int, long> result;
    const auto& frames = m_catalogue.FrameCatalogue;
    const auto& classes = m_catalogue.ClassCatalogue;
    for (int index = 0; index < frames.size(); ++index) {
        const FrameRecord& frame = frames[index];
        // Such a record cannot name a stored frame, so its position is left out of the result, as
        // is that of a record whose frame is not stored.
        if (frame.ClassIndex < 0 || frame.ClassIndex >= classes.size() || !frame.FrameType)
            continue;
        const auto found
            = m_frames.find({ QString::fromUtf8(classes[frame.ClassIndex].Name).toCaseFolded(),
                QString::fromUtf8(frame.FrameType).toCaseFolded() });
        if (found != m_frames.end())
            result.emplace(index, found->second);
    }
    return result;
}

std::vector<int> FrameDraftLinks::draftsOfRecord(int index) const
{
    const FrameRecord& frame = m_catalogue.FrameCatalogue[index];
    std::vector<int> drafts;
    // The end position is not included: a range from 10 to 13 gives the drafts 10, 11 and 12.
    for (int draft = frame.FirstDraftIndex; draft < frame.EndDraftIndex; ++draft)
        drafts.push_back(draft);
    // A second range counts only when both its bounds are above 0, so a record with zeros there
    // has one range.
    if (frame.SecondFirstDraftIndex > 0 && frame.SecondEndDraftIndex > 0) {
        for (int draft = frame.SecondFirstDraftIndex; draft < frame.SecondEndDraftIndex; ++draft)
            drafts.push_back(draft);
    }
    return drafts;
}

long FrameDraftLinks::linkedDraft(long frameId, const QString& name) const
{
    const auto links = m_links.find(frameId);
    if (links == m_links.end())
        return 0;
    // While the links are as readLinks left them, the lowest DraftInfoId of that name is found.
    // After relinkFrames the list follows the record's drafts, with the links kept for transits at
    // its end.
    const auto found = std::find_if(links->second.begin(), links->second.end(),
        [&](const Link& link) { return link.name == name; });
    return found == links->second.end() ? 0 : found->draftId;
}

bool FrameDraftLinks::relinkFrames()
{
    const std::map<int, long> frames = recordFrames();
    // The draft each draft record stands for: the one the first frame naming it links.
    std::map<int, long> shared;
    // Two passes are needed, since a frame can only be relinked once the row of each draft record
    // is settled. If two frames name draft record 7, the first linking row 40 and the second row
    // 55, record 7 stands for row 40. The second pass then gives the second frame a link to 40 and
    // drops its link to 55.
    for (const auto& [index, frameId] : frames) {
        for (const int draft : draftsOfRecord(index)) {
            // A record that has its row already gives 0, as does a name the frame does not link,
            // so an earlier frame's choice is not replaced.
            const long draftId
                = shared.count(draft) ? 0 : linkedDraft(frameId, draftName(m_catalogue, draft));
            if (draftId != 0)
                shared.emplace(draft, draftId);
        }
    }
    for (const auto& [index, frameId] : frames) {
        std::vector<Link> wanted;
        for (const int draft : draftsOfRecord(index)) {
            // A draft record that no frame links by name has no row and is passed over; no draft
            // is created here. `known` reads `found`, so it may run only after the test against
            // end().
            const auto found = shared.find(draft);
            const auto known = [&](const Link& link) { return link.draftId == found->second; };
            if (found != shared.end() && std::none_of(wanted.begin(), wanted.end(), known))
                wanted.push_back({ found->second, draftName(m_catalogue, draft) });
        }
        // A frame without links gets an empty list here, and all its wanted drafts are then
        // inserted.
        std::vector<Link>& links = m_links[frameId];
        // dropLink can add to `wanted`, so each link is tested against the list as it stands by
        // then. The second entry of a doubled link that was kept is therefore not dropped.
        for (const Link& link : links) {
            const auto same = [&](const Link& other) { return other.draftId == link.draftId; };
            if (std::none_of(wanted.begin(), wanted.end(), same)
                && !dropLink(frameId, link, wanted))
                return false;
        }
        for (const Link& link : wanted) {
            // The count is of the links as they were read. At 0 the link is only inserted; at 2
            // the delete removes both rows, since they share the same two ids, and the insert
            // writes one back.
            const auto count = std::count_if(links.begin(), links.end(),
                [&](const Link& other) { return other.draftId == link.draftId; });
            if (count == 1)
                continue;
            // A link held twice is written once again.
            if ((count > 1
                    && !m_database.ExecuteWith(
                        QStringLiteral("delete from FramesDraftsInfo where FrameId = {*} and "
                                       "DraftInfoId = {*}"),
                        { frameId, link.draftId }))
                || !m_database.ExecuteWith(
                    QStringLiteral(
                        "insert into FramesDraftsInfo (FrameId, DraftInfoId) values({*}, {*})"),
                    { frameId, link.draftId }))
                return false;
        }
        // linkedDraft must see the links as they are now stored when removeUnlinkedDrafts asks it
        // where a transit can move.
        links = wanted;
    }
    // The frame refresh passes inactive frames over; their drafts are the catalogue's all the same.
    CatalogueRowSync rows(m_database);
    if (!rows.Open(QStringLiteral("DraftsInfo")))
        return false;
    DraftSynchronizer columns(m_database, m_catalogue);
    for (const auto& [index, frameId] : frames) {
        if (m_catalogue.FrameCatalogue[index].IsActive != 0)
            continue;
        for (const int draft : draftsOfRecord(index)) {
            const auto found = shared.find(draft);
            if (found != shared.end() && !writeColumns(rows, columns, found->second, draft))
                return false;
        }
    }
    return true;
}

bool FrameDraftLinks::writeColumns(
    CatalogueRowSync& rows, DraftSynchronizer& columns, long draftId, int draft)
{
    // Each call needs the one before it: the row is made current, opened for editing, filled and
    // saved. A row that is not found is a failure, because the ids passed in come from rows read
    // earlier in the same run.
    return rows.rows().FindFirst(sqlText(QStringLiteral("DraftInfoId = {*}"), CDatabaseId(draftId)))
        && rows.rows().Edit() && columns.WriteDraftInfoColumns(rows, draft) && rows.Save();
}

bool FrameDraftLinks::syncFramelessDrafts(std::set<long>& kept)
{
    std::set<int> ofFrames;
    // Every frame record counts, even one whose frame is not stored: its drafts still belong to a
    // frame and are not handled here.
    for (int index = 0; index < m_catalogue.FrameCatalogue.size(); ++index) {
        for (const int draft : draftsOfRecord(index))
            ofFrames.insert(draft);
    }
    CatalogueRowSync drafts(m_database);
    if (!drafts.Open(QStringLiteral("DraftsInfo")))
        return false;
    DraftSynchronizer columns(m_database, m_catalogue);
    const auto& table = m_catalogue.DraftCatalogue;
    // A SleeveIndex equal to the size of the sleeve catalogue, one past its last position, marks a
    // draft without a sleeve. With 4 sleeves, the indexes 0 to 3 are passed over and 4 is handled.
    for (int draft = 0; draft < table.size(); ++draft) {
        // A sleeve draft names a sleeve; its row is the sleeve types' to keep.
        if (ofFrames.count(draft) || table[draft].SleeveIndex != m_catalogue.SleeveCatalogue.size())
            continue;
        CMFCDaoRecordset rows(&m_database);
        if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                sqlText(QString::fromLatin1(unlinkedDrafts)
                        + QStringLiteral(" and DraftInfoId not in (select DraftInfoId from "
                                         "Transit where DraftInfoId is not null) and "
                                         "DraftInfoName = {*} order by DraftInfoId"),
                    QString::fromUtf8(table[draft].DraftInfoName))))
            return false;
        long draftId = 0;
        // Takes the lowest id that no earlier draft record has taken. With rows 30 and 31 of one
        // name and 30 already in `kept`, the loop reads 30, finds it taken and goes on to 31.
        for (; !rows.IsEOF() && (draftId == 0 || kept.count(draftId)); rows.MoveNext()) {
            if (!rows.GetLong(QStringLiteral("DraftInfoId"), draftId))
                return false;
        }
        // Either no row has this name or all of them are taken. The record then stays without a
        // row, as this step only updates stored ones.
        if (draftId == 0 || kept.count(draftId))
            continue;
        kept.insert(draftId);
        if (!writeColumns(drafts, columns, draftId, draft)
            || !columns.SyncDraftMaterials(CDatabaseId(draftId), draft))
            return false;
    }
    return true;
}

bool FrameDraftLinks::removeUnlinkedDrafts(const std::set<long>& kept)
{
    // The snapshot fixes the list of drafts, so the deletes below do not disturb the walk through
    // it.
    CMFCDaoRecordset unlinked(&m_database);
    if (!unlinked.Open(CMFCDaoRecordset::dbOpenSnapshot, QString::fromLatin1(unlinkedDrafts)))
        return false;
    for (; !unlinked.IsEOF(); unlinked.MoveNext()) {
        long draftId = 0;
        QString name;
        if (!unlinked.GetLong(QStringLiteral("DraftInfoId"), draftId)
            || !unlinked.GetString(QStringLiteral("DraftInfoName"), name))
            return false;
        if (kept.count(draftId))
            continue;
        // One transit that cannot move is enough to keep the draft, but the others still move. If
        // draft 60 is named by transits of two frames and only the first links a draft of that
        // name, the first transit is moved and draft 60 stays for the second.
        bool stillNamed = false;
        const auto [first, end] = m_transits.equal_range(draftId);
        for (auto transit = first; transit != end; ++transit) {
            const long target = linkedDraft(transit->second.frameId, name.toCaseFolded());
            stillNamed = stillNamed || target == 0;
            if (target != 0
                && !m_database.ExecuteWith(
                    QStringLiteral("update Transit set DraftInfoId = {*} where TransitId = {*}"),
                    { target, transit->second.transitId }))
                return false;
        }
        if (stillNamed)
            continue;
        // The draft's own row goes last, after the rows that refer to it. If a delete fails on the
        // way, the draft is still stored and unlinked, so another run finds it again.
        for (const char* table : { "DraftMaterials", "FramesParts", "Articles", "DraftsInfo" }) {
            if (!m_database.ExecuteWith(QStringLiteral("delete from %1 where DraftInfoId = {*}")
                                            .arg(QLatin1String(table)),
                    { draftId }))
                return false;
        }
    }
    return true;
}
