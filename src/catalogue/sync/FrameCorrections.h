#ifndef KVX_CATALOGUE_SYNC_FRAMECORRECTIONS_H
#define KVX_CATALOGUE_SYNC_FRAMECORRECTIONS_H

#include "db/SqlParam.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

struct BuiltinCatalogue;
struct DraftRecord;
class CMFCDaoDatabase;

/// The corrections that upgrade steps of older databases make to stored frames and frame
/// drafts: one statement per frame record, or per draft of its first draft range, built from
/// the catalogue values. Frames are found by class name and frame type, drafts by their name
/// among the drafts linked to that frame; one that is not stored changes nothing and is no
/// failure. Each is false at the first statement refused.
class FrameCorrections {
public:
    FrameCorrections(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// The depth (ExternalZ) of every frame draft.
    bool UpdateFrameDraftsExternalZ();
    /// The opening height of the drafts named "1x1" and "3x1".
    bool UpdateFrameDraftsApertureY();
    /// The outer width and height of the drafts named "2x1", "4x1", "6x1" and "8x1".
    bool UpdateFrameDraftsExternalXY();
    /// The outer width and opening height of the drafts named "5x1" and "7x1".
    bool UpdateFrameDraftsExternalXApertureY();
    /// Sets IsActive to 0 for the frames whose records are inactive, each only in the class
    /// of its record; never back to 1.
    bool DeactivateFrames();
    /// The Ex picture and Ex type of every frame, its class found by name.
    bool UpdateFramesExTypes();

private:
    /// Runs, for each draft of each frame record's first range, `set` (the SET clause with
    /// its parameters taken by `values`) on the draft of that name linked to the frame,
    /// restricted to the names `only` when it is not empty.
    bool updateFrameDrafts(const QString& set,
        const std::function<std::vector<SqlParam>(const DraftRecord&)>& values,
        std::initializer_list<const char*> only);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
