#ifndef KVX_CATALOGUE_SYNC_SLEEVETYPESYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_SLEEVETYPESYNCHRONIZER_H

#include "catalogue/sync/DraftArticleSynchronizer.h"
#include "catalogue/sync/DraftSynchronizer.h"
#include "catalogue/sync/SleeveSynchronizer.h"
#include "db/CDatabaseId.h"

#include <QString>

struct BuiltinCatalogue;
class CatalogueRowSync;
class DraftArticleRows;
class CMFCDaoDatabase;
class CMFCDaoRecordset;

/// Copies the sizes of the sleeve kinds (`SleeveTypeCatalogue`) into SleevesTypes and keeps
/// the rows of their sleeve drafts in step with the draft records: DraftsInfo, DraftMaterials,
/// Articles and the type's InternalDiam. A sleeve draft is found through its type, by the
/// sleeve kind's name and the draft's name (and for the weights also the diameter).
class SleeveTypeSynchronizer {
public:
    SleeveTypeSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Creation: adds a SleevesTypes row for every type record, without looking for one,
    /// linking its sleeve kind's row and its draft's written-back DraftInfoId; the TypeId is
    /// written back. False at the first type whose sleeve or draft has no id, or whose row
    /// cannot be saved. Below build 34, in the sleeve tables the upgrade of build 33 has just
    /// made, the types whose sleeve or draft has no id are of later builds and passed over.
    bool AddAllSleeveTypes();

    /// The catalogue refresh, in one transaction of its own: for every type record rewrites
    /// its sleeve draft's DraftsInfo row, DraftMaterials rows and article rows, and the
    /// type's InternalDiam. Every type must already have its rows; at the first one missing
    /// or failing write nothing of the pass is kept and the result is false.
    bool SyncSleeveDrafts();
    /// The same for the files of older builds, which have neither draft materials nor article
    /// rows: rewrites the DraftsInfo row and the InternalDiam of every type record stored; a
    /// type record not stored (of a later build) is passed over.
    bool SyncSleeveTypeDrafts();
    /// The catalogue refresh, after `SyncSleeveDrafts`: rewrites or adds the DraftMaterials
    /// rows of every sleeve draft found by its type's diameter, sleeve name and draft name;
    /// a type not found (or whose sleeve kind has no row) is skipped.
    bool SyncSleeveDraftWeights();
    /// Creation: as `SyncSleeveDraftWeights`, the draft found without the diameter; writes
    /// nothing below build 114.
    bool SyncSleeveDraftMaterials();
    /// Rewrites IsUseFlange of the sleeve draft of every type record, found by the sleeve
    /// kind's name and the draft's name; a draft that is not stored changes nothing. False at
    /// the first statement refused.
    bool SetSleeveDraftFlangeFlags();
    /// Adds the SleevesTypes rows of every type record of sleeve kind `sleeveIndex`, without
    /// looking for them, on the ids its drafts were given earlier in the run. False at the
    /// first type whose sleeve or draft has no id, or whose row is refused.
    bool AddSleeveTypes(int sleeveIndex);
    /// The same for the type records drawn by draft records `first` to `last` (both
    /// included), whatever their sleeve kind.
    bool AddSleeveTypesOfDrafts(int first, int last);
    /// Gives the stored sizes drawn by draft records `first` to `last` (both included) the
    /// sleeve kinds of their type records: each size is found by its draft's name and path, its
    /// kind by name. A size or kind not stored changes nothing. False at the first statement
    /// refused.
    bool MoveSleeveTypesOfDrafts(int first, int last);
    /// Rewrites InternalDiam of the stored types of sleeve kinds 0 to 8 (the 175 mm sizes of
    /// kinds 1 and 3 excepted), each found by its sleeve's and its draft's names.
    bool FixSleeveTypeDiameters();

private:
    bool AddSleeveTypeRow(CatalogueRowSync& types, int position, const CDatabaseId& draftId);
    /// Rewrites the DraftMaterials rows of every sleeve draft found in the join by
    /// `draftKey`; with `byDiameter` a type whose sleeve kind has no row is skipped first.
    bool syncDraftWeights(bool byDiameter);
    /// `SyncSleeveDrafts`, or with `withArticles` false `SyncSleeveTypeDrafts`.
    bool syncSleeveDrafts(bool withArticles);
    /// The refresh of type record `position`, its draft materials and articles only with
    /// `articles`; false at its first missing row or failed write.
    bool syncSleeveDraft(int position, CMFCDaoRecordset& join, CatalogueRowSync& drafts,
        CatalogueRowSync& types, DraftArticleRows* articles);
    /// What finds the sleeve draft of type record `position` in the join: its sleeve's and
    /// its draft's names, and its size.
    struct JoinKey {
        QString sleeveName;
        QString draftName;
        double internalDiam = 0;
    };
    JoinKey joinKey(int position) const;
    /// The filter that finds the sleeve draft of type record `position` in the join.
    QString draftKey(int position, bool byDiameter) const;

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    SleeveSynchronizer m_sleeves;
    DraftSynchronizer m_drafts;
    DraftArticleSynchronizer m_articles;
};

#endif
