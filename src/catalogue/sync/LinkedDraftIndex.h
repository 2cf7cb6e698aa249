#ifndef KVX_CATALOGUE_SYNC_LINKEDDRAFTINDEX_H
#define KVX_CATALOGUE_SYNC_LINKEDDRAFTINDEX_H

#include "db/CDatabaseId.h"

#include <QString>

#include <map>
#include <tuple>

class CMFCDaoDatabase;
class CMFCDaoRecordset;

/// The frames and their linked drafts of one walk over the linked-draft join (one row per
/// frame and linked draft, with the frame's class), looked up by class name, frame type and
/// draft name as a search of the join would find them: texts compared without case, the
/// first matching row of the join winning. The refresh's frame steps look every draft of
/// every frame up; one walk replaces a search of the whole join per draft.
class LinkedDraftIndex {
public:
    /// Reads every row of `join`, open over the linked-draft join, from its first row on;
    /// false when a row's names or ids cannot be read.
    bool Read(CMFCDaoRecordset& join);
    /// Opens the linked-draft join on `database` and reads it; false when it cannot be opened
    /// or read.
    bool Read(CMFCDaoDatabase& database);

    /// The FrameId of the first row of the frame of class `className` and type `frameType`;
    /// null when the frame has no linked draft.
    CDatabaseId FrameId(const QString& className, const QString& frameType) const;
    /// The DraftInfoId of the first row linking the draft named `draftName` to that frame;
    /// null when there is none.
    CDatabaseId DraftId(
        const QString& className, const QString& frameType, const QString& draftName) const;

private:
    using FrameKey = std::tuple<QString, QString>;
    using DraftKey = std::tuple<QString, QString, QString>;

    std::map<FrameKey, CDatabaseId> m_frames;
    std::map<DraftKey, CDatabaseId> m_drafts;
};

#endif
