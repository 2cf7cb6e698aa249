#ifndef KVX_DB_SCHEMA_CATALOGUESERVICES_H
#define KVX_DB_SCHEMA_CATALOGUESERVICES_H

#include "db/CDatabaseId.h"

#include <QSizeF>
#include <QString>

class CDRNDbSchema;

/// What schema creation, the catalogue refresh and the upgrade steps need of the built-in
/// catalogue: the routines that copy its records into the database, and a few of its names.
/// The catalogue library implements them; the database layer only calls them, so it does
/// not depend on the catalogue.
///
/// Every routine works on the open database of the storage it was made for, inside the
/// caller's transaction, and returns true on success and false at its first failed database
/// step, leaving no recordset open. Routines read "BUILD#" to choose the columns the file
/// has. This base class is the empty catalogue: every routine succeeds without writing a
/// row, and every look-up finds nothing.
class CatalogueServices {
public:
    virtual ~CatalogueServices() = default;

    /// The number of records of the built-in frame table (319) and draft table (2145).
    virtual int frameRecordCount() const { return 0; }
    virtual int draftRecordCount() const { return 0; }

    /// With `withBaseTables`, the base catalogue tables first (materials, parts, drafts with
    /// their materials and parts, exclude regions, sealing modules, compression units, cover
    /// plates, classes with their class-and-sleeve rows, sleeves and sleeve sizes); then one
    /// `Frames` row, with its draft links, for each frame record from `first` to `end` - 1.
    virtual bool FillCatalogueAndFrames(int first, int end, bool withBaseTables);
    /// One `CustomConfigs` row for each frame the catalogue offers for custom configurations.
    virtual bool FillCustomConfigs();
    /// The standard configurations with their cable groups and articles.
    virtual bool FillStandardConfigs();
    /// A `ClassesSleeves` row with the sleeve of sleeve record `sleeveIndex` and no class.
    virtual bool AddSleeveOnlyClassSleeve(int sleeveIndex);
    virtual bool SyncClassSleeveInstallations();
    /// The strips of the class-and-sleeve installations from the last `count` strip links;
    /// 0 for all of them.
    virtual bool SyncInstallationStrips(int count);
    virtual bool FillWallTypes();
    virtual bool SyncWallTypeLinks();
    virtual bool FillMaterialInstallations();
    /// The `DraftMaterials` rows of the sleeve drafts.
    virtual bool SyncSleeveDraftMaterials();
    /// The `Articles` rows of the draft records from `first` to `last` - 1.
    virtual bool SyncDraftArticles(int first, int last);

    // The repairs that upgrade steps of older databases make to catalogue rows and to the
    // users' transits; each upgrade step names the ones it runs.

    /// Retires the odd frame types of three frame classes: their drafts written anew, the
    /// transits moved to replacement frames and drafts, the retired frames deleted, all in one
    /// transaction of its own; true when it was committed.
    virtual bool RetireFrameTypes();
    /// Rewrites the stored drafts of class record `classIndex` from draft records `first` to
    /// `last` (both included); false only when the tables cannot be read.
    virtual bool RefreshClassDrafts(int classIndex, int first, int last);
    /// Rewrites the diameters and depth of the drafts of five classes and seven sleeves.
    virtual void CorrectDraftDiameters();
    /// Rewrites the smallest opening diameter of one draft.
    virtual bool CorrectDraftApertureMin();
    /// Adds the FramesParts rows of draft records `first` to `last` - 1 of class record
    /// `classIndex`.
    virtual bool AddDraftParts(int classIndex, int first, int last);
    /// Gives each draft of the split class a row of its own, with its frame link and transits.
    virtual bool SplitClassDrafts();
    /// Sealing modules that joined the catalogue at later builds, with the zero-size region.
    virtual bool AddTable3Modules();
    virtual bool AddEmc6And7Modules();
    virtual bool AddTable1Models28And32();
    virtual bool AddTable7Modules();
    virtual bool AddTable1Models51Up();
    virtual bool AddTable9Modules();
    virtual bool AddMissingTable0Modules();
    /// The weights of every stored sealing module.
    virtual bool SyncModuleWeights();
    /// The weights of the sleeve drafts (their DraftMaterials rows) and of the standard
    /// configurations stored.
    virtual bool SyncSleeveDraftWeights();
    virtual bool SyncStandardConfigWeights();
    /// The name, height and pictures of the rows of one module model.
    virtual bool UpdateSpecialModule();
    /// The cable range of the modules named as record `position` of the module table of
    /// `modulesType`, from that record.
    virtual void SetModuleDiameterRange(int modulesType, int position);

    /// Frame-module links of the frames and modules later builds added; a frame is named by
    /// its FrameId.
    virtual bool LinkTable1PairToFrame(long frameId);
    virtual bool LinkTable1ModuleToFrame(long frameId);
    virtual bool LinkModulesOfNewFrame(long frameId);
    virtual bool LinkEmcModulesToFrame(long frameId, long modulesType);
    virtual bool LinkDetailedTypeModulesToFrame(long frameId);
    /// Links only the modules the frame is not linked to yet.
    virtual bool LinkMissingModulesToFrame(const CDatabaseId& frameId);
    /// Rebuilds the frame links of two module families.
    virtual bool FixFamilyLinks();
    /// Class-and-sleeve links, added without looking for existing ones.
    virtual bool AddAllClassSleeves();
    virtual bool AddSleevesOfNewClass(int classIndex);
    virtual bool AddClassSleeve(int classIndex, const CDatabaseId& sleeveId);
    /// Class columns set from the class records.
    virtual bool UpdateSealingStripFlags();
    virtual bool DeactivateClasses();
    /// Adds, fills and requires Classes.IsStayplateSupport in a transaction of its own.
    virtual void AddStayplateSupportColumn();
    /// Corrections of stored frames and frame drafts.
    virtual bool UpdateFrameDraftsExternalZ();
    virtual bool UpdateFrameDraftsApertureY();
    virtual bool UpdateFrameDraftsExternalXY();
    virtual bool UpdateFrameDraftsExternalXApertureY();
    virtual bool DeactivateFrames();
    virtual bool UpdateFramesExTypes();
    /// The module counts of stored standard configurations, in a transaction of its own.
    virtual bool CorrectStandardConfigModuleCounts();

    /// Frames and frame drafts found by their names.
    virtual bool SyncFrameByName(const QString& className, const QString& frameType);
    virtual bool SyncFramesByClassName();
    virtual bool FillTransitClassIds();
    virtual bool UpdateDraftFlanges();
    virtual bool UpdateFrameCoverPlates();
    /// The CoverPlates row of every cover plate record, found by name or added, its id written
    /// back; above build 96 with its article.
    virtual bool AddCoverPlates();
    /// Deletes material `materialId` of the drafts of frame records `first` to `last` (both
    /// included).
    virtual bool SyncFrameDraftMaterials(int first, int last, int materialId);
    virtual bool SetFrameDraftsMaterial();
    /// Compression units found by name.
    virtual bool UpdateCompressionUnits();
    virtual bool SetCompressionUnitWeights();
    virtual bool RetireCompressionUnits();
    /// Adds the row of compression unit record `position` without looking for one; its id is
    /// the one `compressionUnitId` gives afterwards.
    virtual bool AddCompressionUnit(int position);
    /// The ComprUnitId written back to compression unit record `position`; the null id when
    /// none was.
    virtual CDatabaseId compressionUnitId(int position) const;
    /// The DraftInfoId written back to draft record `draftIndex` (by `SyncDraftsInfo` for a
    /// row it added); the null id when none was.
    virtual CDatabaseId draftInfoId(int draftIndex) const;
    /// Installation types by code, class-and-sleeve installations and wall types.
    virtual bool UpgradeInstallationTypes();
    virtual bool RewriteInstallationTypes();
    virtual bool UpdateClassSleeveInstallations(bool withHorizontal);
    /// The repair list of the upgrade step from build `fromBuild` (60 or 64).
    virtual bool RewriteListedInstallations(int fromBuild);
    virtual bool RemoveDuplicateInstallations(int drawingIndex);
    virtual bool RewriteWallTypes();

    /// Links frame records `first` to `last` (both included) to the drafts of their second
    /// draft range, added earlier in the same step.
    virtual bool LinkFrameSecondDrafts(int first, int last);
    /// Frames of a class from frame records `first` to `last` (both included), with the class
    /// row first when `withClass`; their drafts written and linked.
    virtual bool SyncFrames(int classIndex, bool withClass, int first, int last);
    /// The classes that later builds added, with their frames and what depends on them.
    virtual bool AddClassWithFrames();
    virtual bool AddTwoClassesWithFrames();
    /// DraftsInfo rows added for draft records `first` to `last` (both included), or for the
    /// sleeve drafts of one later build.
    virtual bool AddDraftsInfoRange(int first, int last);
    virtual bool AddDraftsInfoFixedRange();
    /// The articles of draft records `first` to `last` - 1, each draft found by its names.
    virtual bool SyncDraftArticlesByName(int first, int last);
    /// The sleeve combinations of records `first` to `end` - 1, added without looking for
    /// them.
    virtual bool AddSleeveCombinations(int first, int end);
    /// IsUseFlange of every sleeve draft.
    virtual bool SetSleeveDraftFlangeFlags();

    /// Sleeve kinds and sizes of later builds.
    virtual bool AddSleeve(int sleeveIndex);
    virtual bool SetSleeveUseWithEx();
    virtual bool RewriteSleeveNames();
    virtual bool AddSleeveTypes(int sleeveIndex);
    /// The SleevesTypes rows of the sleeve tables that the step of build 33 makes: one for each
    /// size whose sleeve kind and draft have rows (see `SyncSleeves`, `SyncDraftsInfo`),
    /// without looking for existing ones.
    virtual bool AddAllSleeveTypes();
    /// The sleeve sizes drawn by draft records `first` to `last` (both included), on the ids
    /// those drafts were given when they were added earlier in the same step.
    virtual bool AddSleeveTypesOfDrafts(int first, int last);
    /// Gives the stored sleeve sizes drawn by draft records `first` to `last` (both included)
    /// the sleeve kinds of their type records, each size found by its draft's name and path.
    virtual bool MoveSleeveTypesOfDrafts(int first, int last);
    virtual bool FixSleeveTypeDiameters();
    /// The DraftsInfo rows and inner diameters of the sleeve sizes stored, in a transaction of
    /// its own; the sizes of later builds are passed over.
    virtual bool SyncSleeveTypeDrafts();
    /// Module links added to the frames already stored.
    virtual bool LinkDetailedTypeModulesToExistingFrames();
    virtual bool LinkEmcModulesToExistingFrames();
    virtual bool LinkFamilyFrameModules();
    virtual bool LinkExtraModulesOfFrame();
    /// Links each stored frame outside the two module-family classes to the modules of its
    /// special detailed type, at its special position.
    virtual bool LinkFrameSpecialModules();
    virtual bool LinkNamedModuleToFrames();

    /// Catalogue copies that upgrade steps run again on an existing database.
    /// The rows of the sealing modules already stored, rewritten in a transaction of its own.
    virtual bool SyncSealingModules();
    /// Adds the exclude regions again, then writes every sealing module with its articles,
    /// moving the modules to the regions just added.
    virtual bool SyncSealingModulesWithArticles();
    /// The articles of every sealing module stored.
    virtual bool SyncModuleArticles();
    virtual bool SyncParts();
    /// Both names of every material, its row found by MaterialId; false when one has no row.
    virtual bool FillMaterialNames();
    /// The Ex flag (and from build 94 on the Russian name) of every material stored.
    virtual bool UpdateMaterials();
    /// The articles of the drafts and compression units of frame records `first` to `last`
    /// (both included).
    virtual bool SyncFrameArticles(int first, int last);
    virtual bool UpsertComprUnitArticles();
    /// The article rows of the cover plates and of the strips stored, rewritten or added.
    virtual bool SyncCoverPlateArticles();
    virtual bool SyncStripArticles();
    virtual bool SyncClassCombinations();

    virtual bool SyncClasses();
    virtual bool SyncSleeves();
    /// The DraftsInfo rows of draft records `first` to `end` - 1, found by name or added.
    virtual bool SyncDraftsInfo(int first, int end);
    /// The columns of every stored frame that has linked drafts, and those drafts' columns.
    virtual bool UpdateFrameDraftsInfo();
    /// The Frames row of every frame record whose class is stored, found by class and frame
    /// type or added, with the frame's own columns.
    virtual bool SyncAllFrameRows();
    /// Record `position` of the module table of `modulesType`, written with the exclude region
    /// of size 0 by 0.
    virtual bool UpsertSealingModule(int modulesType, int position);
    /// Standard configurations of frame records `first` to `last` (both included), or of the
    /// three frames whose configurations a later build listed, with their cable groups.
    virtual bool SyncStandardConfigs(int first, int last);
    virtual bool AddStandardConfigsOfListedFrames();
    virtual bool SyncStandardConfigArticles();
    /// Custom configurations of frame records `first` to `last` (both included), or of the one
    /// frame a later build ensured.
    virtual bool AddCustomConfigs(int first, int last);
    /// Custom configurations of the frames of the catalogue's list from `position` on that
    /// are stored.
    virtual bool AddCustomConfigsFromPosition(int position);
    virtual bool EnsureCustomConfigOfFrame();

    /// Rewrites the catalogue rows of an existing database from the built-in tables; runs
    /// `schema`'s own routines where the refresh needs them.
    virtual bool RefreshCatalogue(CDRNDbSchema& schema);

    /// The `ClassId` of the `Classes` row named as class record `classIndex`; the null id
    /// when there is no such row.
    virtual CDatabaseId GetClassIdByIndex(int classIndex);
    /// The `SleeveId` of the `Sleeves` row named as sleeve record `sleeveIndex`; the null id
    /// when there is no such row.
    virtual CDatabaseId GetSleeveIdByIndex(int sleeveIndex);

    /// The name of class record `classIndex` and of sleeve record `sleeveIndex`; empty when
    /// there is no such record.
    virtual QString className(int classIndex) const;
    virtual QString sleeveName(int sleeveIndex) const;
    /// The name of strip record `stripIndex`; empty when there is no such record.
    virtual QString stripName(int stripIndex) const;
    /// The name of compression unit record `position`; empty when there is no such record.
    virtual QString compressionUnitName(int position) const;
    /// The family name that the names of the strips carried before their sizes in older
    /// builds: the letters that begin the strips' article numbers; empty when no strip has one.
    virtual QString stripFamily() const;
    /// The first word of the names of sealing-module family `family` (0 or 1), whose frame
    /// links upgrade steps rebuild; empty when there is no such family.
    virtual QString moduleFamily(int family) const;
    /// The first word of the names of the sealing modules of the first module table, which
    /// the frames of most classes take and which the module relinks of builds 125 and 130
    /// give the frames of the classes they name; empty when there is no such table.
    virtual QString relinkedModuleFamily() const;
    /// The name of the module of the first module table that joined the catalogue at a later
    /// build; empty when there is none.
    virtual QString laterTable1Module() const;
    /// The name of record `position` of the module table of `modulesType`; empty when there
    /// is no such record.
    virtual QString moduleName(int modulesType, int position) const;
    /// The outer width and height of record `position` of the module table of `modulesType`;
    /// an empty size when there is no such record.
    virtual QSizeF moduleSize(int modulesType, int position) const;
    /// The two-letter suffix that ends the names of the one sealing-module family that
    /// frames are never relinked to by `CDRNDbSchema::RelinkFrameModules`.
    virtual QString relinkExclusionSuffix() const;
};

#endif
