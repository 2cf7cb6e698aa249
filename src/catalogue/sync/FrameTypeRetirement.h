#ifndef KVX_CATALOGUE_SYNC_FRAMETYPERETIREMENT_H
#define KVX_CATALOGUE_SYNC_FRAMETYPERETIREMENT_H

#include "catalogue/sync/DraftFixups.h"

#include <QString>

#include <vector>

struct BuiltinCatalogue;
class CMFCDaoDatabase;

/// The one-off repair of databases whose three affected frame classes (class records 2, 3
/// and 4) still have the odd frame types "1", "3", "5" and "7": their drafts are written
/// anew with fresh frame links, every transit whose frame and draft no longer belong
/// together moves to a replacement frame and draft of its class, and the retired frames go.
class FrameTypeRetirement {
public:
    FrameTypeRetirement(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// The whole repair in one transaction, with the refresh of class record 0's drafts:
    /// committed when every part succeeded, otherwise rolled back, and then the draft ids
    /// written into the built-in records go back to what they were. Before the retired
    /// frames are deleted, every transit still on one of them (one without a draft, or whose
    /// draft names no row) moves to the frame of the replacement type of its class, or keeps
    /// its design with no frame when its class has none: no transit is lost with a frame.
    /// True when committed.
    bool RetireFrameTypes();

    /// Deletes every frame-draft link of the frames of class records `classIndices`, then
    /// adds a new DraftsInfo row for each draft record of those classes (its id written
    /// back) and links it to every frame of its records' ranges that the database has.
    bool RebuildClassDraftLinks(const std::vector<int>& classIndices);
    /// Moves every transit whose frame and draft are not linked to the frame and draft that
    /// the rule table names for its draft name and class; where a rule says so, its
    /// compression units become the replacement unit. False when the classes, the unit or a
    /// transit's replacement are missing, or a statement is refused.
    bool RelinkOrphanTransits();
    /// Deletes the frames of the retired types of the three classes with their
    /// configuration, module, material and draft links.
    bool DeleteRetiredFrames();

private:
    /// Moves the transits that are still on a retired frame (see `RetireFrameTypes`).
    bool moveTransitsOffRetiredFrames();
    QString className(int classIndex) const;
    /// The three affected class names, first to third.
    std::vector<QString> affectedClassNames() const;

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    DraftFixups m_fixups;
    DraftSynchronizer m_drafts;
};

#endif
