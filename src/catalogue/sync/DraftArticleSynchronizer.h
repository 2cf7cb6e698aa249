#ifndef KVX_CATALOGUE_SYNC_DRAFTARTICLESYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_DRAFTARTICLESYNCHRONIZER_H

#include "catalogue/sync/DraftSynchronizer.h"
#include "db/CDatabaseId.h"

#include <QString>

struct ArticleItem;
struct BuiltinCatalogue;
class DraftArticleRows;
class FrameDraftNames;
class CMFCDaoDatabase;

/// Copies the article lists of the drafts of `DraftCatalogue` into Articles: one row per
/// material block and item, owned by the draft's DraftsInfo row and qualified by part,
/// frame, second material and installation type where the item has them. Creation finds a
/// row by its article number; the refresh by draft, material and qualifiers; both write the
/// same rows. Every filter names the draft, so a draft's items never reach another
/// product's rows.
class DraftArticleSynchronizer {
public:
    DraftArticleSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Writes the articles of draft records `first` to `last` - 1 under their written-back
    /// DraftInfoId. False at the first draft whose articles cannot be written.
    bool SyncDraftArticles(int first, int last);
    /// The same, each draft's id found first by the name of its class (a frame draft) or of
    /// its sleeve kind (a sleeve draft) and its own name, and written back; a draft that is
    /// not stored is passed over. False for a frame draft without a class, or at the first
    /// draft whose articles cannot be written.
    bool SyncDraftArticlesByName(int first, int last);

    /// Writes the articles of draft record `index` through `articles` (open) under
    /// `draftId`; a null `draftId` is looked up by the draft's class and name. An item is
    /// found by its article number, else by its Ex article number, and an item with neither
    /// by the draft's row with neither; an item restricted to one frame carries that frame's
    /// id, and fails the copy when the database has no such frame linked to the draft. Text
    /// columns other than the numbers are written above build 114. False when a row cannot
    /// be written (also for a draft id that names no row). `names`, when given, answers the
    /// lookups it can (the links must not change meanwhile).
    bool SyncDraftRecordArticles(
        DraftArticleRows& articles, int index, CDatabaseId draftId, FrameDraftNames* names = nullptr);

    /// The frame of the class named `className` and type `frameType` linked to the draft
    /// `draftId` named `draftName`; null when there is none.
    CDatabaseId FindDraftFrameId(const QString& className, const QString& draftName,
        const CDatabaseId& draftId, const QString& frameType);

    /// The refresh's article copy of draft record `index` for one frame (`frameId`, null for
    /// a sleeve draft): every item (skipping, with a `frameTypeFilter`, the items restricted
    /// to another frame type) rewrites the row of its draft, material and qualifiers, or adds
    /// one. A qualifier the item lacks must be Null on the row, so that no two items share a
    /// row. Only an item restricted to one frame carries a frame (`frameId`, or without one
    /// the item's frame found through the draft's base draft, and no row when there is none);
    /// the others have no frame, as in a new database. False when a row cannot be written.
    bool SyncDraftVariantArticles(const CDatabaseId& draftId, const CDatabaseId& frameId,
        DraftArticleRows& articles, int index, const char* frameTypeFilter);

    /// Refresh: the article rows of the frame drafts that no frame record lists, which the
    /// frames' copy does not reach, through `SyncDraftVariantArticles` without a frame. Their
    /// rows are the DraftsInfo rows of their name linked to no frame and no sleeve type,
    /// paired with the records of that name in order; a draft without a row is passed over.
    /// False when the rows cannot be read or an article row cannot be written.
    bool SyncUnlistedDraftArticles();

private:
    /// `draftId`, or when it is null the row of draft record `index` found by its class and
    /// name (null when there is none), answered from `names` where they can.
    CDatabaseId draftRow(int index, const CDatabaseId& draftId, FrameDraftNames* names = nullptr);
    /// `DraftSynchronizer::FindFrameDraftId` without a frame, answered from `names` (when
    /// given) where they can.
    CDatabaseId frameDraftId(const QString& draftName, const QString& className, FrameDraftNames* names);
    /// The FrameId of an item restricted to one frame (`ArticleItem::FrameNumber` 0 or
    /// above) of draft record `index` with the row `draftId`, found through the draft's base
    /// draft when it has one; null when not found. A base draft without a written-back id is
    /// found by name with `baseByName`, else stands for the frame's id in a new database.
    CDatabaseId itemFrameId(const ArticleItem& item, int index, const CDatabaseId& draftId, bool baseByName,
        FrameDraftNames* names);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    DraftSynchronizer m_drafts;
};

#endif
