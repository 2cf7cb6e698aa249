#ifndef KVX_CATALOGUE_SYNC_DRAFTFIXUPS_H
#define KVX_CATALOGUE_SYNC_DRAFTFIXUPS_H

#include "catalogue/builtin/DraftRecord.h"
#include "catalogue/sync/DraftSynchronizer.h"

struct BuiltinCatalogue;
class CMFCDaoDatabase;

/// The one-off repairs that upgrade steps of older databases make to draft rows already
/// stored: extra parts of one class's drafts, the split of one class's drafts into rows of
/// their own, and corrections of draft dimensions. A stored draft is found by the name of its
/// frame class (or sleeve) and its own name, never by an id.
class DraftFixups {
public:
    DraftFixups(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// For draft records `first` to `last` - 1 of class record `classIndex`: the draft's id,
    /// found by class and draft name, is written back into the record, and one FramesParts
    /// row is inserted for each of the record's parts. False when a statement is refused
    /// (a draft the database lacks names id 0, which the relation refuses).
    bool AddDraftParts(int classIndex, int first, int last);

    /// Gives each stored draft of the split class (the class of the split records) a new
    /// DraftsInfo row of its own, for the first frame found linked to it: that frame's link,
    /// the transits built on the old draft with that frame, move to the new row, and the old
    /// draft's article rows of that frame go. The records keep both ids. A draft the database
    /// lacks is passed over. False when a recordset cannot be opened or a new row written.
    bool SplitClassDrafts();

    /// Rewrites every DraftsInfo column of the stored drafts of class record `classIndex`
    /// from draft records `first` to `last` (both included), each found by name among the
    /// drafts linked to the class's frames. A row whose columns cannot all be written is
    /// left as it was. False only when a recordset cannot be opened.
    bool RefreshClassDrafts(int classIndex, int first, int last);

    /// Rewrites the diameter ranges and the depth of the drafts of five frame classes and
    /// seven sleeves; a draft not found, or a statement refused, is passed over.
    void CorrectDraftDiameters();
    /// The correction of one draft: `record` (a copy) of the class or sleeve named `name`.
    void UpdateDraftDiameters(DraftRecord record, const QString& name, bool sleeveGroup);

    /// Rewrites the smallest opening diameter of one draft; the result of the statement (a
    /// draft the database lacks changes nothing and succeeds).
    bool CorrectDraftApertureMin();

    /// Adds a DraftsInfo row for each of draft records `first` to `last` (both included),
    /// without looking for one, its id written back; no link, part or material. A row the
    /// database refuses leaves no id and fails.
    bool AddDraftsInfoRange(int first, int last);
    /// The same for the sleeve drafts that a later build added to one sleeve kind.
    bool AddDraftsInfoFixedRange();

private:
    QString className(int classIndex) const;
    QString sleeveName(int sleeveIndex) const;

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    DraftSynchronizer m_drafts;
};

#endif
