#ifndef KVX_CATALOGUE_SYNC_DRAFTSYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_DRAFTSYNCHRONIZER_H

#include "db/CDatabaseId.h"
#include "db/PreparedChange.h"

#include <QString>

#include <vector>

struct BuiltinCatalogue;
class CatalogueRowSync;
class DraftMaterialRows;
class CMFCDaoDatabase;
class CMFCDaoRecordset;

/// Copies the drafts of `DraftCatalogue` into DraftsInfo with their frame links
/// (FramesDraftsInfo), parts (FramesParts) and materials (DraftMaterials), and finds a draft's
/// row by its names. A frame draft is known by its name within a frame class.
class DraftSynchronizer {
public:
    DraftSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Draft records `first` to `last` - 1: a draft found linked to a frame of its class (and
    /// to `frameId` when that is valid) has its columns rewritten; any other gets a new row,
    /// whose id is written back into the record, then with `link` a FramesDraftsInfo row to
    /// `frameId`, its FramesParts rows (above build 87) and its DraftMaterials rows (above
    /// build 93, weights with two decimals). A sleeve draft is never found and always added.
    /// False at the first step the database refuses; the rows of the records before stay.
    bool SyncDraftsInfo(int first, int last, bool link, const CDatabaseId& frameId);
    /// A draft row and the draft record it holds.
    struct DraftOfRecord {
        CDatabaseId draftId;
        int index = 0;
    };
    /// Rewrites or adds the DraftMaterials row of `draftId` for each material of draft record
    /// `index` (the first of the draft's rows of that material, in the table's order), with
    /// the full weight; rows of other materials stay.
    bool SyncDraftMaterials(const CDatabaseId& draftId, int index);
    /// `SyncDraftMaterials` for each of `drafts` in order, over their rows read once; false
    /// at the first draft that fails.
    bool SyncDraftMaterials(const std::vector<DraftOfRecord>& drafts);

    /// Writes the DraftsInfo columns of draft record `index` into the pending row of `sync`:
    /// PackingSpaceX and PackingSpaceY above build 38, ExternalZ above 39, IsUseFlange above
    /// 42. False at the first column that cannot be set.
    bool WriteDraftInfoColumns(CatalogueRowSync& sync, int index);

    /// The first DraftsInfo row named `draftName` linked to a frame of the class named
    /// `className` (and to `frameId` when valid); null when there is none.
    CDatabaseId FindFrameDraftId(const QString& draftName, const QString& className, const CDatabaseId& frameId);
    /// The first DraftsInfo row named `draftName` that a sleeve type of the sleeve kind named
    /// `sleeveName` uses; null when there is none.
    CDatabaseId FindSleeveDraftId(const QString& sleeveName, const QString& draftName);

    /// The name of class record `classIndex`; empty for the none position (a sleeve draft's
    /// class).
    QString className(int classIndex) const;

private:
    /// `SyncDraftMaterials` of one draft over `rows`, which hold the draft's rows.
    bool syncDraftMaterials(DraftMaterialRows& rows, const CDatabaseId& draftId, int index);
    /// Inserts the FramesParts and DraftMaterials rows of the new draft `draftId`, as far as
    /// the build `drafts` (the copy's DraftsInfo rows) read has these tables.
    bool insertPartsAndMaterials(
        const CatalogueRowSync& drafts, const CDatabaseId& draftId, int index);
    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    /// The statements that write a new draft's frame link, parts and materials.
    PreparedChange m_frameLink;
    PreparedChange m_partRow;
    PreparedChange m_materialRow;
};

#endif
