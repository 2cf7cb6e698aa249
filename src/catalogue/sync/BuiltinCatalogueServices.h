/*
 * Declares the services that copy a built-in catalogue into a database on behalf of schema code,
 * behind the abstract `CatalogueServices` interface. The class's own fields are just two
 * references, the storage to work on and the catalogue to read, so ids, indexes and ranges pass
 * between calls as arguments and results. Most operations report failure through a false `bool`,
 * while lookups give an id, a name or a size. `RefreshCatalogue` chains its steps through the
 * protected virtual `runRefreshStep`, where a derived class can wrap or replace a single step.
 * `installCatalogueServices` connects the services to a storage and has to run before the database
 * is opened.
 */
#ifndef KVX_CATALOGUE_SYNC_BUILTINCATALOGUESERVICES_H
#define KVX_CATALOGUE_SYNC_BUILTINCATALOGUESERVICES_H

#include "db/schema/CatalogueServices.h"

#include <functional>

// A forward declaration is enough because this header only binds references to the type; a source
// file that reads its fields has to include the full definition.
struct BuiltinCatalogue;
class CDRNStorage;

/// The catalogue services of the built-in catalogue: what schema creation copies into a new
/// database, through the synchronisers of src/catalogue/sync.
class BuiltinCatalogueServices : public CatalogueServices {
public:
    // Both arguments are held by reference and not copied, so they must outlive this object. A
    // temporary catalogue would leave `m_catalogue` dangling once the constructing expression
    // ends.
    BuiltinCatalogueServices(CDRNStorage& storage, const BuiltinCatalogue& catalogue);

    int frameRecordCount() const override;
    int draftRecordCount() const override;

    // The upper bound is called `end` here but `last` in `SyncDraftArticles` and many other range
    // methods. By the usual convention 10 to `end` 12 covers 10 and 11, while 10 to `last` 12
    // covers 12 as well, so a bound should not be passed from one kind to the other unadjusted.
    bool FillCatalogueAndFrames(int first, int end, bool withBaseTables) override;
    bool FillCustomConfigs() override;
    bool FillStandardConfigs() override;
    bool SyncDraftArticles(int first, int last) override;

    bool AddSleeveOnlyClassSleeve(int sleeveIndex) override;
    // An index and a `CDatabaseId` are different number spaces: new rows get their ids from a
    // database counter, so an index can never stand in for an id. The result can be tested with
    // `IsValid()` before it is stored as a reference.
    CDatabaseId GetClassIdByIndex(int classIndex) override;
    CDatabaseId GetSleeveIdByIndex(int sleeveIndex) override;
    bool SyncSleeveDraftMaterials() override;

    bool SyncClassSleeveInstallations() override;
    /// Rebuilds the strips of every installation whatever `count`: the table is emptied first.
    bool SyncInstallationStrips(int count) override;
    bool FillWallTypes() override;
    bool SyncWallTypeLinks() override;
    bool FillMaterialInstallations() override;

    bool RetireFrameTypes() override;
    bool RefreshClassDrafts(int classIndex, int first, int last) override;
    // Returns nothing, so unlike its `bool` neighbours it gives the caller no result on which to
    // stop an upgrade. A changed return type has to be made in the base class too, or `override`
    // no longer compiles.
    void CorrectDraftDiameters() override;
    bool CorrectDraftApertureMin() override;
    bool AddDraftParts(int classIndex, int first, int last) override;
    bool SplitClassDrafts() override;
    bool AddTable3Modules() override;
    bool AddEmc6And7Modules() override;
    bool AddTable1Models28And32() override;
    bool AddTable7Modules() override;
    bool AddTable1Models51Up() override;
    bool AddTable9Modules() override;
    bool AddMissingTable0Modules() override;
    bool SyncModuleWeights() override;
    bool UpdateSpecialModule() override;
    /// Nothing for a modules type without a table or a position outside it.
    void SetModuleDiameterRange(int modulesType, int position) override;

    // The frame is a plain `long` here, whereas `LinkMissingModulesToFrame` takes a `CDatabaseId`,
    // which can also be null. That null state has to be checked before an id is reduced to a
    // number.
    bool LinkTable1PairToFrame(long frameId) override;
    bool LinkTable1ModuleToFrame(long frameId) override;
    bool LinkModulesOfNewFrame(long frameId) override;
    bool LinkEmcModulesToFrame(long frameId, long modulesType) override;
    bool LinkDetailedTypeModulesToFrame(long frameId) override;
    bool LinkMissingModulesToFrame(const CDatabaseId& frameId) override;
    bool FixFamilyLinks() override;
    bool AddAllClassSleeves() override;
    bool AddSleevesOfNewClass(int classIndex) override;
    bool AddClassSleeve(int classIndex, const CDatabaseId& sleeveId) override;
    bool UpdateSealingStripFlags() override;
    bool DeactivateClasses() override;
    void AddStayplateSupportColumn() override;
    bool UpdateFrameDraftsExternalZ() override;
    bool UpdateFrameDraftsApertureY() override;
    bool UpdateFrameDraftsExternalXY() override;
    bool UpdateFrameDraftsExternalXApertureY() override;
    bool DeactivateFrames() override;
    bool UpdateFramesExTypes() override;
    bool CorrectStandardConfigModuleCounts() override;

    bool SyncFrameByName(const QString& className, const QString& frameType) override;
    bool SyncFramesByClassName() override;
    bool FillTransitClassIds() override;
    bool UpdateDraftFlanges() override;
    bool UpdateFrameCoverPlates() override;
    bool AddCoverPlates() override;
    bool SyncFrameDraftMaterials(int first, int last, int materialId) override;
    bool SetFrameDraftsMaterial() override;
    bool UpdateCompressionUnits() override;
    bool SetCompressionUnitWeights() override;
    bool RetireCompressionUnits() override;
    bool AddCompressionUnit(int position) override;
    // Callable on a const object, unlike `GetClassIdByIndex` and `GetSleeveIdByIndex`. The const
    // covers only this object's fields: `m_storage` is a reference, so a const method can still
    // use the storage in non-const ways.
    CDatabaseId compressionUnitId(int position) const override;
    CDatabaseId draftInfoId(int draftIndex) const override;
    bool UpgradeInstallationTypes() override;
    bool RewriteInstallationTypes() override;
    bool UpdateClassSleeveInstallations(bool withHorizontal) override;
    bool RewriteListedInstallations(int fromBuild) override;
    bool RemoveDuplicateInstallations(int drawingIndex) override;
    bool RewriteWallTypes() override;

    bool LinkFrameSecondDrafts(int first, int last) override;
    bool SyncFrames(int classIndex, bool withClass, int first, int last) override;
    bool AddClassWithFrames() override;
    bool AddTwoClassesWithFrames() override;
    bool AddDraftsInfoRange(int first, int last) override;
    bool AddDraftsInfoFixedRange() override;
    bool SyncDraftArticlesByName(int first, int last) override;
    bool AddSleeveCombinations(int first, int end) override;
    bool SetSleeveDraftFlangeFlags() override;

    bool AddSleeve(int sleeveIndex) override;
    bool SetSleeveUseWithEx() override;
    bool RewriteSleeveNames() override;
    bool AddSleeveTypes(int sleeveIndex) override;
    bool AddAllSleeveTypes() override;
    bool AddSleeveTypesOfDrafts(int first, int last) override;
    bool MoveSleeveTypesOfDrafts(int first, int last) override;
    bool FixSleeveTypeDiameters() override;
    bool SyncSleeveTypeDrafts() override;
    bool LinkDetailedTypeModulesToExistingFrames() override;
    bool LinkEmcModulesToExistingFrames() override;
    bool LinkFamilyFrameModules() override;
    bool LinkExtraModulesOfFrame() override;
    bool LinkFrameSpecialModules() override;
    bool LinkNamedModuleToFrames() override;

    bool SyncSealingModules() override;
    bool SyncSealingModulesWithArticles() override;
    bool SyncModuleArticles() override;
    bool SyncParts() override;
    bool FillMaterialNames() override;
    bool UpdateMaterials() override;
    bool SyncFrameArticles(int first, int last) override;
    bool UpsertComprUnitArticles() override;
    bool SyncCoverPlateArticles() override;
    bool SyncSleeveDraftWeights() override;
    bool SyncStandardConfigWeights() override;
    bool SyncStripArticles() override;
    bool SyncClassCombinations() override;
    bool SyncClasses() override;
    bool SyncSleeves() override;
    bool SyncDraftsInfo(int first, int end) override;
    bool UpdateFrameDraftsInfo() override;
    bool SyncAllFrameRows() override;
    // The pair names one module, since a position counts within its modules type: position 3 of
    // type 1 is not position 3 of type 2. `moduleName` and `moduleSize` take the same pair in the
    // same order, and as both are `int`, swapped arguments would compile unnoticed.
    bool UpsertSealingModule(int modulesType, int position) override;
    bool SyncStandardConfigs(int first, int last) override;
    bool AddStandardConfigsOfListedFrames() override;
    bool SyncStandardConfigArticles() override;
    bool AddCustomConfigs(int first, int last) override;
    bool AddCustomConfigsFromPosition(int position) override;
    bool EnsureCustomConfigOfFrame() override;

    /// Empties Articles and runs the refresh steps in order, stopping at the first that
    /// fails. Its caller holds the transaction that undoes a failed refresh.
    bool RefreshCatalogue(CDRNDbSchema& schema) override;

    QString className(int classIndex) const override;
    QString sleeveName(int sleeveIndex) const override;
    QString stripName(int stripIndex) const override;
    QString stripFamily() const override;
    QString compressionUnitName(int position) const override;
    QString moduleFamily(int family) const override;
    QString relinkedModuleFamily() const override;
    QString laterTable1Module() const override;
    QString moduleName(int modulesType, int position) const override;
    QSizeF moduleSize(int modulesType, int position) const override;

protected:
    /// Runs `run`, step `step` (from 0) of the refresh, and gives its result.
    virtual bool runRefreshStep(int step, const std::function<bool()>& run);

private:
    /// Parts, materials and the drafts with their parts and materials, in the order later
    /// rows rely on.
    bool fillBaseTables();

    // Not owned, and non-const because filling tables needs a storage that can be changed.
    // Reference members also rule out assigning one services object to another.
    CDRNStorage& m_storage;
    // Const, so the copying methods can read the catalogue but not alter it through this
    // reference.
    const BuiltinCatalogue& m_catalogue;
};

/// Makes every schema object of `storage` use the services of `BuiltinCatalogue::current()`;
/// called once at start-up, before the database is opened or created.
void installCatalogueServices(CDRNStorage& storage);

#endif
