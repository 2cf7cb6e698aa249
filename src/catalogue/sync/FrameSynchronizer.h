#ifndef KVX_CATALOGUE_SYNC_FRAMESYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_FRAMESYNCHRONIZER_H

#include "catalogue/builtin/BuiltinTable.h"
#include "catalogue/sync/SealingModuleNames.h"
#include "db/CDatabaseId.h"
#include "db/PreparedChange.h"

#include <QString>

#include <optional>

struct BuiltinCatalogue;
struct FrameRecord;
struct ModuleRecord;
class CatalogueRowSync;
class CMFCDaoDatabase;
class CMFCDaoRecordset;
class LinkedDraftIndex;

/// Copies the frames of `FrameCatalogue` into Frames with their draft links
/// (FramesDraftsInfo) and sealing-module links (FramesSealingModules), and brings the frames
/// of an existing database and their drafts' columns, materials and articles in line with the
/// catalogue. The frame ids of a new database are written back to the `FrameIdTable` (the id
/// slots of `FrameCatalogue`); an existing database's frames are found by class name and
/// frame type, and their drafts by name through the frame links.
class FrameSynchronizer {
public:
    FrameSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// The creation fill: a new Frames row for each frame record from `first` to `end` - 1,
    /// through `InsertFrame`. Needs the base tables with their written-back ids. False at the
    /// first frame that cannot be written.
    bool FillFrames(int first, int end);
    /// The frame copy of the upgrade steps: with `withClass` first adds the Classes row of
    /// class record `classIndex` (its id written back). Then every frame record of that class
    /// from `first` to `last` (both included) has its Frames row, found by class and frame
    /// type, rewritten or added (its id written into the frame id table), its compression
    /// units set, its drafts written and linked (`SyncDraftsInfo` per draft range) and, below
    /// build 104, its material rows added. False at the first step that fails; a new frame
    /// row the database refuses leaves no id.
    bool SyncFrames(int classIndex, bool withClass, int first, int last);
    /// Adds the Frames row of frame record `index` to `frames` (open over Frames), writes its
    /// id back, then its module links and draft links. The class, compression units, cover
    /// plate, modules and drafts are named by their written-back ids. False when the record
    /// has no frame type, its class has no row, or a column or link cannot be written.
    bool InsertFrame(CatalogueRowSync& frames, int index);
    /// Writes the frame's own columns of `frame` into the pending row of `frames`: IsActive
    /// above build 75, ExImgJpg and ExType above 82, MaxCablesNo (Null for no limit) above
    /// 113. False at the first column that cannot be set.
    bool WriteFrameColumns(CatalogueRowSync& frames, const FrameRecord& frame);

    /// Links the frame of record `index` to every module of `modules` that fits its packing
    /// area less `reservedHeight`; the modules of the record's special detailed type carry
    /// its special position, the others 0.
    bool InsertFrameModuleLinks(
        int index, const BuiltinTable<ModuleRecord>& modules, double reservedHeight);
    /// Links `frameId` (a stored frame, or null, which links nothing) to every SealingModules
    /// row named as a module of `modules` without cable places (same name without regard to
    /// case, same EMC type) that fits `packingX` by `packingY` less `reservedHeight`, with
    /// SpecialPos 0; a module's rows in the table's order.
    bool InsertFrameFillerLinks(const CDatabaseId& frameId,
        const BuiltinTable<ModuleRecord>& modules, double packingX, double packingY,
        double reservedHeight);

    /// The FrameId of the Frames row of frame record `index`, found by its class and frame
    /// type; null when there is none.
    CDatabaseId GetFrameIdByIndex(int index);

    /// Upgrades: links each frame record `first` to `last` (both included) to the drafts of
    /// its second draft range, by the DraftInfoIds the draft copy of the same step wrote back.
    /// False at the first link refused.
    bool LinkFrameSecondDrafts(int first, int last);
    /// Upgrades: the Frames row of every frame record whose class is stored, found by class and
    /// frame type (rewritten) or added, with the frame's own columns (`WriteFrameColumns`);
    /// ids written back. Links, drafts and compression units are left to the frame copy.
    /// False at the first row that cannot be written.
    bool SyncAllFrameRows();
    /// Refresh: in a transaction of its own, rewrites the columns of every active frame that
    /// has a linked draft, and the DraftsInfo columns of its linked drafts. Frames and drafts
    /// not found are left alone. On failure everything is rolled back and false returned.
    bool SyncFrameDrafts();
    /// Refresh: gives every stored frame of the catalogue, found by class and frame type, the
    /// module links a new database gives it (`InsertFrame`), in place of those it has. The
    /// modules are those whose ids were written back earlier in the refresh. False at the first
    /// statement refused.
    bool SyncFrameModuleLinks();
    /// Refresh: gives every stored frame of the catalogue, found by class and frame type, the
    /// compression unit, special compression unit and cover plate a new database gives it
    /// (`InsertFrame`), each the row named as the record's, Null where the record has none. A
    /// unit or plate without a row leaves its column as it is. False when a table cannot be
    /// read or a frame row cannot be written.
    bool SyncFrameUnitsAndCoverPlates();
    /// Refresh: rewrites or adds the article rows of the linked drafts of frame records
    /// `first` to `last` (both included) for their frame, then the compression units'
    /// articles. Drafts not linked to their frame are passed over.
    bool SyncFrameArticles(int first, int last);
    /// Refresh: rewrites or adds the DraftMaterials rows of the linked drafts of every frame
    /// record, active or not.
    bool SyncFrameDraftMaterialWeights();
    /// Refresh: rewrites or adds the loose parts (FramesParts) of the linked drafts of every
    /// frame record, as a new database holds them: drafts stored before their build brought
    /// parts gain theirs. Parts the catalogue does not list stay. False at the first statement
    /// refused.
    bool SyncFrameDraftParts();

private:
    /// The module links of frame record `index`, whose id is written back, as `InsertFrame`
    /// makes them: the filler modules of table 1 for the two module-family classes, else the
    /// modules of its class's table that fit.
    bool insertModuleLinksOfFrame(int index);
    /// The stored ClassId of class record `classIndex`, else the id of the Classes row of
    /// its name; null when there is none.
    CDatabaseId classId(int classIndex);
    QString className(int classIndex) const;
    /// The filter that finds the Frames rows of frame record `index` by its class, whose id
    /// `frameClass` receives, and its frame type; empty when the class has no row or the
    /// record no frame type.
    QString storedFrameFilter(int index, CDatabaseId& frameClass);
    /// Calls `work(draftIndex, draftId)` for each draft of frame record `index` (first range,
    /// then the second when both its ends are above 0) found linked to the frame in `links`.
    /// False when `work` fails.
    template <typename Work>
    bool forEachLinkedDraft(const LinkedDraftIndex& links, int index, Work work);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    /// The link inserts of `InsertFrame`, prepared once for all the frames it adds: a frame's
    /// module links go a group of rows to a statement, the last few and the filler links one
    /// row to a statement.
    PreparedChange m_moduleLink;
    PreparedChange m_moduleLinks;
    PreparedChange m_draftLink;
    /// The SealingModules rows by name, read at the first filler link: the frame copies write
    /// no module rows.
    std::optional<SealingModuleNames> m_moduleNames;
};

#endif
