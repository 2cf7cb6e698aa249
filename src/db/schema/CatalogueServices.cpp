/*
 * Implements the empty catalogue, the default behind every virtual routine that schema creation
 * and the upgrade steps call. The routines that would write rows touch no database: those with a
 * result report true, the others just return. The look-ups hand back default-constructed values,
 * so they find nothing whatever index is passed. The class has no data members, so no call affects
 * a later one and the order of calls matters only to a class that overrides them. Parameters are
 * left unnamed because no body reads them; their meaning and ranges are given at the declarations
 * in the header.
 */
#include "db/schema/CatalogueServices.h"

// True here means that no database step failed, not that rows exist. Returning false would break
// the class contract, since callers would take it for a failed step although none was run. The
// range is half-open and matches frameRecordCount(), which is 0 in this class: first 0 and end 0
// name no frame at all.
bool CatalogueServices::FillCatalogueAndFrames(int, int, bool)
{
    return true;
}

bool CatalogueServices::FillCustomConfigs()
{
    return true;
}

bool CatalogueServices::FillStandardConfigs()
{
    return true;
}

bool CatalogueServices::AddSleeveOnlyClassSleeve(int)
{
    return true;
}

bool CatalogueServices::SyncClassSleeveInstallations()
{
    return true;
}

// The count is not examined, so 0, which asks for all strip links, and a positive count end the
// same way: there are no links to take strips from.
bool CatalogueServices::SyncInstallationStrips(int)
{
    return true;
}

bool CatalogueServices::FillWallTypes()
{
    return true;
}

bool CatalogueServices::SyncWallTypeLinks()
{
    return true;
}

bool CatalogueServices::FillMaterialInstallations()
{
    return true;
}

bool CatalogueServices::SyncSleeveDraftMaterials()
{
    return true;
}

// The end of the range is excluded here but included in AddDraftsInfoRange. With 10 and 12, this
// routine's contract covers records 10 and 11, while AddDraftsInfoRange covers 10, 11 and 12. An
// override has to keep its own convention, or it drops or repeats a record at the boundary.
bool CatalogueServices::SyncDraftArticles(int, int)
{
    return true;
}

// An override runs this in a transaction of its own; here none is opened, so true stands for
// nothing to retire.
bool CatalogueServices::RetireFrameTypes()
{
    return true;
}

bool CatalogueServices::RefreshClassDrafts(int, int, int)
{
    return true;
}

bool CatalogueServices::CorrectDraftApertureMin()
{
    return true;
}

bool CatalogueServices::AddDraftParts(int, int, int)
{
    return true;
}

bool CatalogueServices::SplitClassDrafts()
{
    return true;
}

bool CatalogueServices::AddTable3Modules()
{
    return true;
}

bool CatalogueServices::AddEmc6And7Modules()
{
    return true;
}

bool CatalogueServices::AddTable1Models28And32()
{
    return true;
}

bool CatalogueServices::AddTable7Modules()
{
    return true;
}

bool CatalogueServices::AddTable1Models51Up()
{
    return true;
}

bool CatalogueServices::AddTable9Modules()
{
    return true;
}

bool CatalogueServices::AddMissingTable0Modules()
{
    return true;
}

bool CatalogueServices::SyncModuleWeights()
{
    return true;
}

bool CatalogueServices::UpdateSpecialModule()
{
    return true;
}

// The frame is named by its stored FrameId as a plain long, whereas LinkMissingModulesToFrame
// takes a CDatabaseId. Neither is an index into the frame records.
bool CatalogueServices::LinkTable1PairToFrame(long)
{
    return true;
}

bool CatalogueServices::LinkTable1ModuleToFrame(long)
{
    return true;
}

bool CatalogueServices::LinkModulesOfNewFrame(long)
{
    return true;
}

bool CatalogueServices::LinkEmcModulesToFrame(long, long)
{
    return true;
}

bool CatalogueServices::LinkDetailedTypeModulesToFrame(long)
{
    return true;
}

bool CatalogueServices::LinkMissingModulesToFrame(const CDatabaseId&)
{
    return true;
}

bool CatalogueServices::FixFamilyLinks()
{
    return true;
}

bool CatalogueServices::AddAllClassSleeves()
{
    return true;
}

bool CatalogueServices::AddSleevesOfNewClass(int)
{
    return true;
}

// The two arguments are of different kinds: the class is a record index, the sleeve a database id.
// A null id, which is what GetSleeveIdByIndex gives in this class, is accepted without a check.
bool CatalogueServices::AddClassSleeve(int, const CDatabaseId&)
{
    return true;
}

bool CatalogueServices::UpdateSealingStripFlags()
{
    return true;
}

bool CatalogueServices::DeactivateClasses()
{
    return true;
}

bool CatalogueServices::UpdateFrameDraftsExternalZ()
{
    return true;
}

bool CatalogueServices::UpdateFrameDraftsApertureY()
{
    return true;
}

bool CatalogueServices::UpdateFrameDraftsExternalXY()
{
    return true;
}

bool CatalogueServices::UpdateFrameDraftsExternalXApertureY()
{
    return true;
}

bool CatalogueServices::DeactivateFrames()
{
    return true;
}

bool CatalogueServices::UpdateFramesExTypes()
{
    return true;
}

bool CatalogueServices::CorrectStandardConfigModuleCounts()
{
    return true;
}

// With no return value, the caller cannot learn that the column was not added. After this call on
// the empty catalogue the Classes table is as it was before.
void CatalogueServices::AddStayplateSupportColumn() { }

void CatalogueServices::CorrectDraftDiameters() { }

void CatalogueServices::SetModuleDiameterRange(int, int) { }

bool CatalogueServices::SyncFrameByName(const QString&, const QString&)
{
    return true;
}

bool CatalogueServices::SyncFramesByClassName()
{
    return true;
}

bool CatalogueServices::FillTransitClassIds()
{
    return true;
}

bool CatalogueServices::UpdateDraftFlanges()
{
    return true;
}

bool CatalogueServices::UpdateFrameCoverPlates()
{
    return true;
}

bool CatalogueServices::AddCoverPlates()
{
    return true;
}

bool CatalogueServices::SyncFrameDraftMaterials(int, int, int)
{
    return true;
}

bool CatalogueServices::SetFrameDraftsMaterial()
{
    return true;
}

bool CatalogueServices::UpdateCompressionUnits()
{
    return true;
}

bool CatalogueServices::SetCompressionUnitWeights()
{
    return true;
}

bool CatalogueServices::RetireCompressionUnits()
{
    return true;
}

bool CatalogueServices::UpgradeInstallationTypes()
{
    return true;
}

bool CatalogueServices::RewriteInstallationTypes()
{
    return true;
}

bool CatalogueServices::UpdateClassSleeveInstallations(bool)
{
    return true;
}

bool CatalogueServices::RewriteListedInstallations(int)
{
    return true;
}

bool CatalogueServices::RemoveDuplicateInstallations(int)
{
    return true;
}

bool CatalogueServices::RewriteWallTypes()
{
    return true;
}

bool CatalogueServices::LinkFrameSecondDrafts(int, int)
{
    return true;
}

// The bool sits between ints, and C++ converts between the two silently, so swapped arguments
// still compile. Check call sites by hand if this order ever changes.
bool CatalogueServices::SyncFrames(int, bool, int, int)
{
    return true;
}

bool CatalogueServices::AddClassWithFrames()
{
    return true;
}

bool CatalogueServices::AddTwoClassesWithFrames()
{
    return true;
}

bool CatalogueServices::AddDraftsInfoRange(int, int)
{
    return true;
}

bool CatalogueServices::AddDraftsInfoFixedRange()
{
    return true;
}

bool CatalogueServices::SyncDraftArticlesByName(int, int)
{
    return true;
}

bool CatalogueServices::AddSleeveCombinations(int, int)
{
    return true;
}

bool CatalogueServices::SetSleeveDraftFlangeFlags()
{
    return true;
}

bool CatalogueServices::AddSleeve(int)
{
    return true;
}

bool CatalogueServices::SetSleeveUseWithEx()
{
    return true;
}

bool CatalogueServices::RewriteSleeveNames()
{
    return true;
}

bool CatalogueServices::AddSleeveTypes(int)
{
    return true;
}

bool CatalogueServices::AddAllSleeveTypes()
{
    return true;
}

bool CatalogueServices::SyncSleeveTypeDrafts()
{
    return true;
}

bool CatalogueServices::FixSleeveTypeDiameters()
{
    return true;
}

bool CatalogueServices::LinkDetailedTypeModulesToExistingFrames()
{
    return true;
}

bool CatalogueServices::LinkEmcModulesToExistingFrames()
{
    return true;
}

bool CatalogueServices::LinkFamilyFrameModules()
{
    return true;
}

bool CatalogueServices::LinkExtraModulesOfFrame()
{
    return true;
}

bool CatalogueServices::LinkFrameSpecialModules()
{
    return true;
}

bool CatalogueServices::LinkNamedModuleToFrames()
{
    return true;
}

bool CatalogueServices::SyncSealingModules()
{
    return true;
}

bool CatalogueServices::SyncSealingModulesWithArticles()
{
    return true;
}

bool CatalogueServices::SyncModuleArticles()
{
    return true;
}

bool CatalogueServices::SyncParts()
{
    return true;
}

// Holds trivially: false is reserved for a material without a row, and an empty catalogue has no
// materials to look up.
bool CatalogueServices::FillMaterialNames()
{
    return true;
}

bool CatalogueServices::UpdateMaterials()
{
    return true;
}

bool CatalogueServices::SyncFrameArticles(int, int)
{
    return true;
}

bool CatalogueServices::UpsertComprUnitArticles()
{
    return true;
}

bool CatalogueServices::SyncSleeveDraftWeights()
{
    return true;
}

bool CatalogueServices::SyncStandardConfigWeights()
{
    return true;
}

bool CatalogueServices::SyncCoverPlateArticles()
{
    return true;
}

bool CatalogueServices::SyncStripArticles()
{
    return true;
}

bool CatalogueServices::SyncClassCombinations()
{
    return true;
}

bool CatalogueServices::SyncClasses()
{
    return true;
}

bool CatalogueServices::SyncSleeves()
{
    return true;
}

bool CatalogueServices::SyncDraftsInfo(int, int)
{
    return true;
}

bool CatalogueServices::UpdateFrameDraftsInfo()
{
    return true;
}

bool CatalogueServices::SyncAllFrameRows()
{
    return true;
}

bool CatalogueServices::UpsertSealingModule(int, int)
{
    return true;
}

bool CatalogueServices::SyncStandardConfigs(int, int)
{
    return true;
}

bool CatalogueServices::AddStandardConfigsOfListedFrames()
{
    return true;
}

bool CatalogueServices::SyncStandardConfigArticles()
{
    return true;
}

bool CatalogueServices::AddCustomConfigs(int, int)
{
    return true;
}

bool CatalogueServices::AddCustomConfigsFromPosition(int)
{
    return true;
}

bool CatalogueServices::EnsureCustomConfigOfFrame()
{
    return true;
}

// The schema is passed by reference and never used, so the forward declaration in the header is
// enough for this file. An override that calls the schema's routines needs its full definition.
bool CatalogueServices::RefreshCatalogue(CDRNDbSchema&)
{
    return true;
}

// Not const, unlike the name look-ups further down. An override must leave const off as well, or
// it declares a separate function that calls through the base never reach.
CDatabaseId CatalogueServices::GetClassIdByIndex(int)
{
    return {};
}

CDatabaseId CatalogueServices::GetSleeveIdByIndex(int)
{
    return {};
}

// Overrides rely on the drafts having been added earlier in the same step, because the sizes are
// stored on the ids those drafts received.
bool CatalogueServices::AddSleeveTypesOfDrafts(int, int)
{
    return true;
}

bool CatalogueServices::MoveSleeveTypesOfDrafts(int, int)
{
    return true;
}

bool CatalogueServices::AddCompressionUnit(int)
{
    return true;
}

// Stays null even after a successful add: AddCompressionUnit(3) returns true, yet
// compressionUnitId(3) still gives the null id. Test the id itself before using it as a key.
CDatabaseId CatalogueServices::compressionUnitId(int) const
{
    return {};
}

CDatabaseId CatalogueServices::draftInfoId(int) const
{
    return {};
}

QString CatalogueServices::className(int) const
{
    return {};
}

QString CatalogueServices::sleeveName(int) const
{
    return {};
}

QString CatalogueServices::stripName(int) const
{
    return {};
}

QString CatalogueServices::compressionUnitName(int) const
{
    return {};
}

QString CatalogueServices::stripFamily() const
{
    return {};
}

QString CatalogueServices::moduleFamily(int) const
{
    return {};
}

// Test the result for emptiness before matching names with it, because QString::startsWith is true
// for an empty prefix and would select every module.
QString CatalogueServices::relinkedModuleFamily() const
{
    return {};
}

QString CatalogueServices::laterTable1Module() const
{
    return {};
}

QString CatalogueServices::moduleName(int, int) const
{
    return {};
}

// A default QSizeF is -1 by -1, not 0 by 0, so isEmpty() is true but isNull() is false. Callers
// should test isEmpty() before calculating with the sides.
QSizeF CatalogueServices::moduleSize(int, int) const
{
    return {};
}

// The same care applies as with relinkedModuleFamily: QString::endsWith is true for an empty
// suffix, so an unchecked match would exclude every name.
QString CatalogueServices::relinkExclusionSuffix() const
{
    return {};
}
