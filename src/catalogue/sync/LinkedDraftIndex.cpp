/*
 * Reads the join of classes, frames and linked drafts once and answers later id searches from two
 * maps in memory. Read must succeed before the lookups mean anything, and changes made to the
 * database afterwards are not seen until it runs again. Keys are case-folded both when stored and
 * when looked up, so the two sides must stay alike.
 */
#include "catalogue/sync/LinkedDraftIndex.h"

#include "db/CMFCDaoRecordset.h"

namespace {

/// One row per frame and linked draft, with the frame's class beside them.
const char* const linkedDraftJoin = "select * from DraftsInfo, Frames, FramesDraftsInfo, Classes "
                                    "where Frames.ClassId = Classes.ClassId and "
                                    "FramesDraftsInfo.FrameId = Frames.FrameId and "
                                    "FramesDraftsInfo.DraftInfoId = DraftsInfo.DraftInfoId";

} // namespace

bool LinkedDraftIndex::Read(CMFCDaoDatabase& database)
{
    CMFCDaoRecordset join(&database);
    return join.Open(CMFCDaoRecordset::dbOpenDynaset, QString::fromLatin1(linkedDraftJoin))
        && Read(join);
}

bool LinkedDraftIndex::Read(CMFCDaoRecordset& join)
{
    // A second read replaces the first instead of adding to it. When it fails midway, the maps
    // hold just the rows read up to then.
    m_frames.clear();
    m_drafts.clear();
    // Both flags together mean an empty join, which is a valid result; there is no first row to
    // move to.
    if (join.IsBOF() && join.IsEOF())
        return true;
    join.MoveFirst();
    for (; !join.IsEOF(); join.MoveNext()) {
        QString className;
        QString frameType;
        QString draftName;
        CDatabaseId frameId;
        CDatabaseId draftId;
        // Column names carry their table, because the join selects ids such as FrameId from more
        // than one table.
        if (!join.GetString(QStringLiteral("Classes.Name"), className)
            || !join.GetString(QStringLiteral("Frames.FrameType"), frameType)
            || !join.GetString(QStringLiteral("DraftsInfo.DraftInfoName"), draftName)
            || !join.GetId(QStringLiteral("Frames.FrameId"), frameId)
            || !join.GetId(QStringLiteral("DraftsInfo.DraftInfoId"), draftId))
            return false;
        // Names match without regard to case, as the join's filters compare them.
        className = className.toCaseFolded();
        frameType = frameType.toCaseFolded();
        // try_emplace leaves an existing key alone, so the first row wins. A frame with three
        // linked drafts appears in three rows but gets one frame entry and, if the names differ,
        // three draft entries.
        m_frames.try_emplace(FrameKey(className, frameType), frameId);
        m_drafts.try_emplace(DraftKey(className, frameType, draftName.toCaseFolded()), draftId);
    }
    return true;
}

CDatabaseId LinkedDraftIndex::FrameId(const QString& className, const QString& frameType) const
{
    const auto found = m_frames.find(FrameKey(className.toCaseFolded(), frameType.toCaseFolded()));
    return found == m_frames.end() ? CDatabaseId() : found->second;
}

CDatabaseId LinkedDraftIndex::DraftId(
    const QString& className, const QString& frameType, const QString& draftName) const
{
    const auto found = m_drafts.find(
        DraftKey(className.toCaseFolded(), frameType.toCaseFolded(), draftName.toCaseFolded()));
    return found == m_drafts.end() ? CDatabaseId() : found->second;
}
