/*
 * Fills, corrects and refreshes the catalogue tables of a database from the built-in catalogue.
 * Most methods build a helper for the one call, give it the same storage and catalogue and return
 * its result, so what passes from one call to the next lies in the database and in the ids written
 * back to the catalogue. The name, size and id getters answer from the catalogue's own tables.
 * FillCatalogueAndFrames can write the base tables before the frames, and RefreshCatalogue runs a
 * fixed list of steps whose order matters. installCatalogueServices registers the factory through
 * which a storage gets this service.
 */
#include "catalogue/sync/BuiltinCatalogueServices.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/ClassFixups.h"
#include "catalogue/sync/ClassSynchronizer.h"
#include "catalogue/sync/ComponentSynchronizer.h"
#include "catalogue/sync/CompressionUnitSynchronizer.h"
#include "catalogue/sync/ConfigSynchronizer.h"
#include "catalogue/sync/CoverPlateSynchronizer.h"
#include "catalogue/sync/DraftArticleSynchronizer.h"
#include "catalogue/sync/DraftFixups.h"
#include "catalogue/sync/DraftSynchronizer.h"
#include "catalogue/sync/ExistingFrameLinks.h"
#include "catalogue/sync/FrameClassAdditions.h"
#include "catalogue/sync/FrameCorrections.h"
#include "catalogue/sync/FrameMaintenance.h"
#include "catalogue/sync/FrameModuleLinks.h"
#include "catalogue/sync/FrameDraftLinks.h"
#include "catalogue/sync/FrameSynchronizer.h"
#include "catalogue/sync/FrameTypeRetirement.h"
#include "catalogue/sync/InstallationFixups.h"
#include "catalogue/sync/InstallationSynchronizer.h"
#include "catalogue/sync/ModuleCountCorrections.h"
#include "catalogue/sync/ModuleFixups.h"
#include "catalogue/sync/ModuleSynchronizer.h"
#include "catalogue/sync/RecordName_p.h"
#include "catalogue/sync/SleeveSynchronizer.h"
#include "catalogue/sync/SleeveTypeSynchronizer.h"
#include "catalogue/sync/StripSynchronizer.h"
#include "catalogue/sync/WallTypeSynchronizer.h"
#include "db/CDRNStorage.h"
#include "db/schema/CDRNDbSchema.h"

#include <vector>

// Every helper built below receives these two, so one service works on one storage and one
// catalogue for its whole life.
BuiltinCatalogueServices::BuiltinCatalogueServices(
    CDRNStorage& storage, const BuiltinCatalogue& catalogue)
    : m_storage(storage)
    , m_catalogue(catalogue)
{
}

int BuiltinCatalogueServices::frameRecordCount() const
{
    return m_catalogue.FrameCatalogue.size();
}

// The count is one past the last position. It fits a range given as first and end, as in
// fillBaseTables; the last position of a range given as first and last is one lower.
int BuiltinCatalogueServices::draftRecordCount() const
{
    return m_catalogue.DraftCatalogue.size();
}

QString BuiltinCatalogueServices::className(int classIndex) const
{
    return recordName(m_catalogue.ClassCatalogue, classIndex);
}

QString BuiltinCatalogueServices::sleeveName(int sleeveIndex) const
{
    return recordName(m_catalogue.SleeveCatalogue, sleeveIndex);
}

QString BuiltinCatalogueServices::stripName(int stripIndex) const
{
    return recordName(m_catalogue.StripCatalogue, stripIndex);
}

QString BuiltinCatalogueServices::compressionUnitName(int position) const
{
    return recordName(m_catalogue.ComprUnitCatalogue, position);
}

// Takes the leading letters of the first strip article that begins with a letter: "AB12" would
// give "AB", while "12AB" has no leading letters and the search goes on to the next strip. An
// absent article counts as an empty one. When no article qualifies the result is empty.
QString BuiltinCatalogueServices::stripFamily() const
{
    for (const StripRecord& strip : m_catalogue.StripCatalogue) {
        const QString article = QString::fromUtf8(strip.ArticleName ? strip.ArticleName : "");
        qsizetype letters = 0;
        // The size test comes first, so an article made up of letters alone ends the loop before
        // the index passes its end.
        while (letters < article.size() && article[letters].isLetter())
            ++letters;
        if (letters > 0)
            return article.left(letters);
    }
    return {};
}

// Family 0 gives FamilyA and family 1 gives FamilyB, both from the first fixup record. Any other
// number, or an empty table, gives an empty text before the record is read.
QString BuiltinCatalogueServices::moduleFamily(int family) const
{
    if (m_catalogue.FixupModuleCatalogue.empty() || family < 0 || family > 1)
        return {};
    const FixupModuleRecord& names = m_catalogue.FixupModuleCatalogue[0];
    return QString::fromUtf8(family == 0 ? names.FamilyA : names.FamilyB);
}

// The family is the first word of the first module's name in ModuleTable0: "AB 20" would give
// "AB". Without a space indexOf returns -1, and QString::left then returns the whole name.
QString BuiltinCatalogueServices::relinkedModuleFamily() const
{
    if (m_catalogue.ModuleTable0.size() == 0)
        return {};
    const QString name = QString::fromUtf8(m_catalogue.ModuleTable0[0].ModuleName);
    return name.left(name.indexOf(QLatin1Char(' ')));
}

// A modules type without a table and a position outside its table both give an empty text. The
// pointer is tested first because the size is read through it.
QString BuiltinCatalogueServices::moduleName(int modulesType, int position) const
{
    const BuiltinTable<ModuleRecord>* table = m_catalogue.moduleTable(modulesType);
    return table && position >= 0 && position < table->size() ? QString::fromUtf8((*table)[position].ModuleName)
                                                                : QString();
}

// Applies the same checks as moduleName. A miss gives QSizeF(), which is -1 by -1, so the caller
// can tell it from a stored size with isValid().
QSizeF BuiltinCatalogueServices::moduleSize(int modulesType, int position) const
{
    const BuiltinTable<ModuleRecord>* table = m_catalogue.moduleTable(modulesType);
    return table && position >= 0 && position < table->size()
        ? QSizeF((*table)[position].ExternalX, (*table)[position].ExternalY)
        : QSizeF();
}

// Reads the same first fixup record as moduleFamily and has to test for an empty table for the
// same reason.
QString BuiltinCatalogueServices::laterTable1Module() const
{
    return m_catalogue.FixupModuleCatalogue.empty() ? QString()
                                                     : QString::fromUtf8(m_catalogue.FixupModuleCatalogue[0].Table1Module);
}

// Writes the frames of the given range, after the base tables when withBaseTables is set.
bool BuiltinCatalogueServices::FillCatalogueAndFrames(int first, int end, bool withBaseTables)
{
    // When the base tables fail no frame is written. A caller that passes false skips them and has
    // to know that they are filled already.
    if (withBaseTables && !fillBaseTables())
        return false;
    return FrameSynchronizer(m_storage, m_catalogue).FillFrames(first, end);
}

// FillCatalogueAndFrames does not call this or FillStandardConfigs, so a caller that wants the
// configurations has to ask for them separately.
bool BuiltinCatalogueServices::FillCustomConfigs()
{
    return ConfigSynchronizer(m_storage, m_catalogue).FillCustomConfigs();
}

bool BuiltinCatalogueServices::FillStandardConfigs()
{
    return ConfigSynchronizer(m_storage, m_catalogue).FillStandardConfigs();
}

// Fills the tables in the order in which their rows refer to each other. The first failure ends
// the fill, and the rows written by then are not taken back here.
bool BuiltinCatalogueServices::fillBaseTables()
{
    // The same component helper writes the parts and the materials; the || below leaves the
    // materials out when the parts have failed.
    ComponentSynchronizer components(m_storage, m_catalogue);
    DraftSynchronizer drafts(m_storage, m_catalogue);
    // The drafts' parts and materials name these rows.
    if (!components.SyncParts() || !components.InsertMaterials())
        return false;
    // The classes link the sleeve kinds.
    if (!SleeveSynchronizer(m_storage, m_catalogue).SyncSleeves()
        || !ClassSynchronizer(m_storage, m_catalogue).SyncClasses())
        return false;
    // SyncSealingModulesWithArticles makes this same call on its own, so a change to
    // CreateSealingModules affects both the first fill and that method.
    if (!ModuleSynchronizer(m_storage, m_catalogue).CreateSealingModules())
        return false;
    // The whole draft catalogue: the end is exclusive, so with 10 drafts the call passes 0 and 10
    // and covers positions 0 to 9.
    if (!drafts.SyncDraftsInfo(0, m_catalogue.DraftCatalogue.size(), /*link=*/false, CDatabaseId()))
        return false;
    if (!CompressionUnitSynchronizer(m_storage, m_catalogue).InsertCompressionUnits()
        || !CoverPlateSynchronizer(m_storage, m_catalogue).InsertCoverPlates())
        return false;
    // The sleeve types link the drafts just added.
    return SleeveTypeSynchronizer(m_storage, m_catalogue).AddAllSleeveTypes();
}

// A position such as -1, or one equal to the catalogue's size, succeeds without a call to the
// synchronizer, so a caller that stops on false goes on.
bool BuiltinCatalogueServices::AddSleeveOnlyClassSleeve(int sleeveIndex)
{
    // A position the catalogue does not have names no sleeve kind: there is nothing to link.
    if (sleeveIndex < 0 || sleeveIndex >= m_catalogue.SleeveCatalogue.size())
        return true;
    return SleeveSynchronizer(m_storage, m_catalogue).AddSleeveWithoutClass(sleeveIndex);
}

// The index is passed on unchecked, unlike in compressionUnitId and draftInfoId, which test theirs
// here. What a wrong index gives is up to the synchronizer.
CDatabaseId BuiltinCatalogueServices::GetClassIdByIndex(int classIndex)
{
    return ClassSynchronizer(m_storage, m_catalogue).GetClassIdByIndex(classIndex);
}

CDatabaseId BuiltinCatalogueServices::GetSleeveIdByIndex(int sleeveIndex)
{
    return SleeveSynchronizer(m_storage, m_catalogue).GetSleeveIdByIndex(sleeveIndex);
}

bool BuiltinCatalogueServices::SyncSleeveDraftMaterials()
{
    return SleeveTypeSynchronizer(m_storage, m_catalogue).SyncSleeveDraftMaterials();
}

bool BuiltinCatalogueServices::SyncDraftArticles(int first, int last)
{
    return DraftArticleSynchronizer(m_storage, m_catalogue).SyncDraftArticles(first, last);
}

bool BuiltinCatalogueServices::SyncClassSleeveInstallations()
{
    return InstallationSynchronizer(m_storage, m_catalogue).SyncClassSleeveInstallations();
}

// The count is accepted but not used: whatever number is passed, the synchronizer gets no limit
// from it.
bool BuiltinCatalogueServices::SyncInstallationStrips(int /*count*/)
{
    return InstallationSynchronizer(m_storage, m_catalogue).SyncInstallationStrips();
}

bool BuiltinCatalogueServices::FillWallTypes()
{
    return WallTypeSynchronizer(m_storage, m_catalogue).AddWallTypes();
}

// Runs just one of the two wall type steps of the refresh; there RewriteWallTypeLinks follows at
// once, and this method does not call it.
bool BuiltinCatalogueServices::SyncWallTypeLinks()
{
    return WallTypeSynchronizer(m_storage, m_catalogue).SyncWallTypeLinks();
}

bool BuiltinCatalogueServices::FillMaterialInstallations()
{
    return InstallationSynchronizer(m_storage, m_catalogue).AddInstallationMaterials();
}

bool BuiltinCatalogueServices::RetireFrameTypes()
{
    return FrameTypeRetirement(m_storage, m_catalogue).RetireFrameTypes();
}

bool BuiltinCatalogueServices::RefreshClassDrafts(int classIndex, int first, int last)
{
    return DraftFixups(m_storage, m_catalogue).RefreshClassDrafts(classIndex, first, last);
}

// Has no result, so a caller cannot stop on a failure here as it can with the methods that return
// bool.
void BuiltinCatalogueServices::CorrectDraftDiameters()
{
    DraftFixups(m_storage, m_catalogue).CorrectDraftDiameters();
}

bool BuiltinCatalogueServices::CorrectDraftApertureMin()
{
    return DraftFixups(m_storage, m_catalogue).CorrectDraftApertureMin();
}

bool BuiltinCatalogueServices::AddDraftParts(int classIndex, int first, int last)
{
    return DraftFixups(m_storage, m_catalogue).AddDraftParts(classIndex, first, last);
}

bool BuiltinCatalogueServices::SplitClassDrafts()
{
    return DraftFixups(m_storage, m_catalogue).SplitClassDrafts();
}

bool BuiltinCatalogueServices::AddTable3Modules()
{
    return ModuleFixups(m_storage, m_catalogue).AddTable3Modules();
}

bool BuiltinCatalogueServices::AddEmc6And7Modules()
{
    return ModuleFixups(m_storage, m_catalogue).AddEmc6And7Modules();
}

bool BuiltinCatalogueServices::AddTable1Models28And32()
{
    return ModuleFixups(m_storage, m_catalogue).AddTable1Models28And32();
}

bool BuiltinCatalogueServices::AddTable7Modules()
{
    return ModuleFixups(m_storage, m_catalogue).AddTable7Modules();
}

bool BuiltinCatalogueServices::AddTable1Models51Up()
{
    return ModuleFixups(m_storage, m_catalogue).AddTable1Models51Up();
}

bool BuiltinCatalogueServices::AddTable9Modules()
{
    return ModuleFixups(m_storage, m_catalogue).AddTable9Modules();
}

bool BuiltinCatalogueServices::AddMissingTable0Modules()
{
    return ModuleFixups(m_storage, m_catalogue).AddMissingTable0Modules();
}

bool BuiltinCatalogueServices::SyncModuleWeights()
{
    return ModuleFixups(m_storage, m_catalogue).SyncModuleWeights();
}

bool BuiltinCatalogueServices::UpdateSpecialModule()
{
    return ModuleFixups(m_storage, m_catalogue).UpdateSpecialModule();
}

// A modules type without a table or a position outside it changes nothing, and the caller is not
// told.
void BuiltinCatalogueServices::SetModuleDiameterRange(int modulesType, int position)
{
    const BuiltinTable<ModuleRecord>* table = m_catalogue.moduleTable(modulesType);
    if (!table || position < 0 || position >= table->size())
        return;
    const ModuleRecord& record = (*table)[position];
    // The helper gets the module's name and limits, not its position, so the record is read here
    // and the three values go on together.
    ModuleFixups(m_storage, m_catalogue)
        .SetModuleDiameterRange(
            QString::fromUtf8(record.ModuleName), record.MinValue, record.MaxValue);
}

// Names the frame by its database id, while methods such as SyncFrameArticles take positions in
// the frame catalogue; the two numbers must not be mixed up.
bool BuiltinCatalogueServices::LinkTable1PairToFrame(long frameId)
{
    return FrameModuleLinks(m_storage, m_catalogue).LinkTable1PairToFrame(frameId);
}

bool BuiltinCatalogueServices::LinkTable1ModuleToFrame(long frameId)
{
    return FrameModuleLinks(m_storage, m_catalogue).LinkTable1ModuleToFrame(frameId);
}

bool BuiltinCatalogueServices::LinkModulesOfNewFrame(long frameId)
{
    return FrameModuleLinks(m_storage, m_catalogue).LinkModulesOfNewFrame(frameId);
}

// Both parameters are of type long, so the compiler does not notice swapped arguments: the frame
// id comes first, the modules type second.
bool BuiltinCatalogueServices::LinkEmcModulesToFrame(long frameId, long modulesType)
{
    return FrameModuleLinks(m_storage, m_catalogue).LinkEmcModulesToFrame(frameId, modulesType);
}

bool BuiltinCatalogueServices::LinkDetailedTypeModulesToFrame(long frameId)
{
    return FrameModuleLinks(m_storage, m_catalogue).LinkDetailedTypeModulesToFrame(frameId);
}

// Takes the frame id as a CDatabaseId, where the link methods above take a long.
bool BuiltinCatalogueServices::LinkMissingModulesToFrame(const CDatabaseId& frameId)
{
    return FrameModuleLinks(m_storage, m_catalogue).LinkMissingModulesToFrame(frameId);
}

bool BuiltinCatalogueServices::FixFamilyLinks()
{
    return FrameModuleLinks(m_storage, m_catalogue).FixFamilyLinks();
}

bool BuiltinCatalogueServices::AddAllClassSleeves()
{
    return ClassFixups(m_storage, m_catalogue).AddAllClassSleeves();
}

bool BuiltinCatalogueServices::AddSleevesOfNewClass(int classIndex)
{
    return ClassFixups(m_storage, m_catalogue).AddSleevesOfNewClass(classIndex);
}

// Mixes two ways of naming a row: the class by its catalogue index, the sleeve by its database id.
// A caller that has only a sleeve index can get the id from GetSleeveIdByIndex first.
bool BuiltinCatalogueServices::AddClassSleeve(int classIndex, const CDatabaseId& sleeveId)
{
    return ClassFixups(m_storage, m_catalogue).AddClassSleeve(classIndex, sleeveId);
}

bool BuiltinCatalogueServices::UpdateSealingStripFlags()
{
    return ClassFixups(m_storage, m_catalogue).UpdateSealingStripFlags();
}

bool BuiltinCatalogueServices::DeactivateClasses()
{
    return ClassFixups(m_storage, m_catalogue).DeactivateClasses();
}

bool BuiltinCatalogueServices::UpdateFrameDraftsExternalZ()
{
    return FrameCorrections(m_storage, m_catalogue).UpdateFrameDraftsExternalZ();
}

bool BuiltinCatalogueServices::UpdateFrameDraftsApertureY()
{
    return FrameCorrections(m_storage, m_catalogue).UpdateFrameDraftsApertureY();
}

bool BuiltinCatalogueServices::UpdateFrameDraftsExternalXY()
{
    return FrameCorrections(m_storage, m_catalogue).UpdateFrameDraftsExternalXY();
}

bool BuiltinCatalogueServices::UpdateFrameDraftsExternalXApertureY()
{
    return FrameCorrections(m_storage, m_catalogue).UpdateFrameDraftsExternalXApertureY();
}

bool BuiltinCatalogueServices::DeactivateFrames()
{
    return FrameCorrections(m_storage, m_catalogue).DeactivateFrames();
}

bool BuiltinCatalogueServices::UpdateFramesExTypes()
{
    return FrameCorrections(m_storage, m_catalogue).UpdateFramesExTypes();
}

bool BuiltinCatalogueServices::CorrectStandardConfigModuleCounts()
{
    return ModuleCountCorrections(m_storage, m_catalogue).CorrectStandardConfigModuleCounts();
}

// Like CorrectDraftDiameters this gives no result, so success cannot be read from the call.
void BuiltinCatalogueServices::AddStayplateSupportColumn()
{
    ClassFixups(m_storage, m_catalogue).AddStayplateSupportColumn();
}

// Both names are QStrings, so swapped arguments would compile; the class name comes first.
bool BuiltinCatalogueServices::SyncFrameByName(const QString& className, const QString& frameType)
{
    return FrameMaintenance(m_storage, m_catalogue).SyncFrameByName(className, frameType);
}

bool BuiltinCatalogueServices::SyncFramesByClassName()
{
    return FrameMaintenance(m_storage, m_catalogue).SyncFramesByClassName();
}

bool BuiltinCatalogueServices::FillTransitClassIds()
{
    return FrameMaintenance(m_storage, m_catalogue).FillTransitClassIds();
}

bool BuiltinCatalogueServices::UpdateDraftFlanges()
{
    return FrameMaintenance(m_storage, m_catalogue).UpdateDraftFlanges();
}

bool BuiltinCatalogueServices::UpdateFrameCoverPlates()
{
    return FrameMaintenance(m_storage, m_catalogue).UpdateFrameCoverPlates();
}

// Makes the same call as fillBaseTables does for the cover plates. The refresh does not insert
// them this way; it has a step for their articles.
bool BuiltinCatalogueServices::AddCoverPlates()
{
    return CoverPlateSynchronizer(m_storage, m_catalogue).InsertCoverPlates();
}

// The three numbers are all int: first and last give the range, and the material id comes at the
// end.
bool BuiltinCatalogueServices::SyncFrameDraftMaterials(int first, int last, int materialId)
{
    return FrameMaintenance(m_storage, m_catalogue)
        .SyncFrameDraftMaterials(first, last, materialId);
}

bool BuiltinCatalogueServices::SetFrameDraftsMaterial()
{
    return FrameMaintenance(m_storage, m_catalogue).SetFrameDraftsMaterial();
}

// Not the same operation as in the refresh, which writes the compression units through
// SyncCompressionUnitRows; a change to one does not reach the other by way of this class.
bool BuiltinCatalogueServices::UpdateCompressionUnits()
{
    return CompressionUnitSynchronizer(m_storage, m_catalogue).UpdateCompressionUnits();
}

bool BuiltinCatalogueServices::SetCompressionUnitWeights()
{
    return CompressionUnitSynchronizer(m_storage, m_catalogue).SetCompressionUnitWeights();
}

bool BuiltinCatalogueServices::AddCompressionUnit(int position)
{
    return CompressionUnitSynchronizer(m_storage, m_catalogue).AddCompressionUnit(position);
}

// Reads the id slot that belongs to the catalogue record and does not query the database, so the
// answer is only as fresh as the last write to that slot. A position outside the table gives a
// default CDatabaseId.
CDatabaseId BuiltinCatalogueServices::compressionUnitId(int position) const
{
    const auto& units = m_catalogue.ComprUnitCatalogue;
    return position >= 0 && position < units.size() ? units.id(position) : CDatabaseId();
}

// The slot of a draft is a record of its own, from which just DraftInfoId is taken. The range test
// matches that of compressionUnitId.
CDatabaseId BuiltinCatalogueServices::draftInfoId(int draftIndex) const
{
    const auto& drafts = m_catalogue.DraftCatalogue;
    return draftIndex >= 0 && draftIndex < drafts.size() ? drafts.id(draftIndex).DraftInfoId : CDatabaseId();
}

bool BuiltinCatalogueServices::RetireCompressionUnits()
{
    return CompressionUnitSynchronizer(m_storage, m_catalogue).RetireCompressionUnits();
}

bool BuiltinCatalogueServices::UpgradeInstallationTypes()
{
    return InstallationFixups(m_storage, m_catalogue).UpgradeInstallationTypes();
}

bool BuiltinCatalogueServices::RewriteInstallationTypes()
{
    return InstallationFixups(m_storage, m_catalogue).RewriteInstallationTypes();
}

bool BuiltinCatalogueServices::UpdateClassSleeveInstallations(bool withHorizontal)
{
    return InstallationFixups(m_storage, m_catalogue)
        .UpdateClassSleeveInstallations(withHorizontal);
}

bool BuiltinCatalogueServices::RewriteListedInstallations(int fromBuild)
{
    return InstallationFixups(m_storage, m_catalogue).RewriteListedInstallations(fromBuild);
}

bool BuiltinCatalogueServices::RemoveDuplicateInstallations(int drawingIndex)
{
    return InstallationFixups(m_storage, m_catalogue).RemoveDuplicateInstallations(drawingIndex);
}

bool BuiltinCatalogueServices::RewriteWallTypes()
{
    return InstallationFixups(m_storage, m_catalogue).RewriteWallTypes();
}

bool BuiltinCatalogueServices::LinkFrameSecondDrafts(int first, int last)
{
    return FrameSynchronizer(m_storage, m_catalogue).LinkFrameSecondDrafts(first, last);
}

// int and bool convert into each other silently, so the order needs care: class index, class flag,
// then the range.
bool BuiltinCatalogueServices::SyncFrames(int classIndex, bool withClass, int first, int last)
{
    return FrameSynchronizer(m_storage, m_catalogue).SyncFrames(classIndex, withClass, first, last);
}

bool BuiltinCatalogueServices::AddClassWithFrames()
{
    return FrameClassAdditions(m_storage, m_catalogue).AddClassWithFrames();
}

bool BuiltinCatalogueServices::AddTwoClassesWithFrames()
{
    return FrameClassAdditions(m_storage, m_catalogue).AddTwoClassesWithFrames();
}

// Goes through DraftFixups, while SyncDraftsInfo below goes through DraftSynchronizer. The two
// ranges also differ in form: this one is given by its last position, that one by its end.
bool BuiltinCatalogueServices::AddDraftsInfoRange(int first, int last)
{
    return DraftFixups(m_storage, m_catalogue).AddDraftsInfoRange(first, last);
}

bool BuiltinCatalogueServices::AddDraftsInfoFixedRange()
{
    return DraftFixups(m_storage, m_catalogue).AddDraftsInfoFixedRange();
}

bool BuiltinCatalogueServices::SyncDraftArticlesByName(int first, int last)
{
    return DraftArticleSynchronizer(m_storage, m_catalogue).SyncDraftArticlesByName(first, last);
}

bool BuiltinCatalogueServices::AddSleeveCombinations(int first, int end)
{
    return SleeveSynchronizer(m_storage, m_catalogue).AddSleeveCombinations(first, end);
}

bool BuiltinCatalogueServices::SetSleeveDraftFlangeFlags()
{
    return SleeveTypeSynchronizer(m_storage, m_catalogue).SetSleeveDraftFlangeFlags();
}

bool BuiltinCatalogueServices::LinkDetailedTypeModulesToExistingFrames()
{
    return ExistingFrameLinks(m_storage, m_catalogue).LinkDetailedTypeModulesToExistingFrames();
}

bool BuiltinCatalogueServices::LinkEmcModulesToExistingFrames()
{
    return ExistingFrameLinks(m_storage, m_catalogue).LinkEmcModulesToExistingFrames();
}

bool BuiltinCatalogueServices::LinkFamilyFrameModules()
{
    return ExistingFrameLinks(m_storage, m_catalogue).LinkFamilyFrameModules();
}

bool BuiltinCatalogueServices::LinkExtraModulesOfFrame()
{
    return ExistingFrameLinks(m_storage, m_catalogue).LinkExtraModulesOfFrame();
}

bool BuiltinCatalogueServices::LinkFrameSpecialModules()
{
    return ExistingFrameLinks(m_storage, m_catalogue).LinkFrameSpecialModules();
}

bool BuiltinCatalogueServices::LinkNamedModuleToFrames()
{
    return ExistingFrameLinks(m_storage, m_catalogue).LinkNamedModuleToFrames();
}

// The index is passed on unchecked, whereas AddSleeveOnlyClassSleeve turns away positions outside
// the catalogue itself.
bool BuiltinCatalogueServices::AddSleeve(int sleeveIndex)
{
    return SleeveSynchronizer(m_storage, m_catalogue).AddSleeve(sleeveIndex);
}

bool BuiltinCatalogueServices::SetSleeveUseWithEx()
{
    return SleeveSynchronizer(m_storage, m_catalogue).SetSleeveUseWithEx();
}

bool BuiltinCatalogueServices::RewriteSleeveNames()
{
    return SleeveSynchronizer(m_storage, m_catalogue).RewriteSleeveNames();
}

bool BuiltinCatalogueServices::AddSleeveTypes(int sleeveIndex)
{
    return SleeveTypeSynchronizer(m_storage, m_catalogue).AddSleeveTypes(sleeveIndex);
}

// Also the final step of fillBaseTables. The sleeve types link drafts, so the drafts have to be
// stored before this is called alone.
bool BuiltinCatalogueServices::AddAllSleeveTypes()
{
    return SleeveTypeSynchronizer(m_storage, m_catalogue).AddAllSleeveTypes();
}

bool BuiltinCatalogueServices::AddSleeveTypesOfDrafts(int first, int last)
{
    return SleeveTypeSynchronizer(m_storage, m_catalogue).AddSleeveTypesOfDrafts(first, last);
}

bool BuiltinCatalogueServices::MoveSleeveTypesOfDrafts(int first, int last)
{
    return SleeveTypeSynchronizer(m_storage, m_catalogue).MoveSleeveTypesOfDrafts(first, last);
}

bool BuiltinCatalogueServices::FixSleeveTypeDiameters()
{
    return SleeveTypeSynchronizer(m_storage, m_catalogue).FixSleeveTypeDiameters();
}

bool BuiltinCatalogueServices::SyncSleeveTypeDrafts()
{
    return SleeveTypeSynchronizer(m_storage, m_catalogue).SyncSleeveTypeDrafts();
}

// The refresh makes this call for the modules and writes their articles in a later step. A caller
// that wants both has to call SyncModuleArticles as well.
bool BuiltinCatalogueServices::SyncSealingModules()
{
    return ModuleSynchronizer(m_storage, m_catalogue).SyncSealingModules();
}

// Despite the different name this is the CreateSealingModules call of fillBaseTables, not
// SyncSealingModules followed by SyncModuleArticles.
bool BuiltinCatalogueServices::SyncSealingModulesWithArticles()
{
    return ModuleSynchronizer(m_storage, m_catalogue).CreateSealingModules();
}

bool BuiltinCatalogueServices::SyncModuleArticles()
{
    return ModuleSynchronizer(m_storage, m_catalogue).SyncModuleArticles();
}

// The parts have to be stored before the drafts, which name them; fillBaseTables keeps that order,
// and a caller of the single methods must keep it too.
bool BuiltinCatalogueServices::SyncParts()
{
    return ComponentSynchronizer(m_storage, m_catalogue).SyncParts();
}

bool BuiltinCatalogueServices::FillMaterialNames()
{
    return ComponentSynchronizer(m_storage, m_catalogue).FillMaterialNames();
}

bool BuiltinCatalogueServices::UpdateMaterials()
{
    return ComponentSynchronizer(m_storage, m_catalogue).UpdateMaterials();
}

// The last position belongs to the range: for a catalogue of 10 frames the refresh passes 0 and 9.
bool BuiltinCatalogueServices::SyncFrameArticles(int first, int last)
{
    return FrameSynchronizer(m_storage, m_catalogue).SyncFrameArticles(first, last);
}

// The refresh has no step of its own for these articles, because its frame articles step ends with
// them.
bool BuiltinCatalogueServices::UpsertComprUnitArticles()
{
    return CompressionUnitSynchronizer(m_storage, m_catalogue).SyncComprUnitArticles();
}

bool BuiltinCatalogueServices::SyncSleeveDraftWeights()
{
    return SleeveTypeSynchronizer(m_storage, m_catalogue).SyncSleeveDraftWeights();
}

bool BuiltinCatalogueServices::SyncStandardConfigWeights()
{
    return ConfigSynchronizer(m_storage, m_catalogue).UpdateStandardConfigWeights();
}

bool BuiltinCatalogueServices::SyncCoverPlateArticles()
{
    return CoverPlateSynchronizer(m_storage, m_catalogue).SyncCoverPlateArticles();
}

bool BuiltinCatalogueServices::SyncStripArticles()
{
    return StripSynchronizer(m_storage, m_catalogue).SyncStripArticles();
}

bool BuiltinCatalogueServices::SyncClassCombinations()
{
    return ClassSynchronizer(m_storage, m_catalogue).SyncClassCombinations();
}

// The classes link the sleeve kinds, so in a database that has no sleeves yet SyncSleeves must run
// first, as in fillBaseTables.
bool BuiltinCatalogueServices::SyncClasses()
{
    return ClassSynchronizer(m_storage, m_catalogue).SyncClasses();
}

bool BuiltinCatalogueServices::SyncSleeves()
{
    return SleeveSynchronizer(m_storage, m_catalogue).SyncSleeves();
}

// The end is exclusive here. The link flag is fixed to false and the id left at its default, the
// same values as in fillBaseTables, so a caller cannot ask for linking through this method.
bool BuiltinCatalogueServices::SyncDraftsInfo(int first, int end)
{
    return DraftSynchronizer(m_storage, m_catalogue).SyncDraftsInfo(first, end, /*link=*/false, CDatabaseId());
}

// Runs SyncFrameDrafts alone. In the refresh FrameDraftLinks comes before it, so that each
// catalogue draft has its row when the columns are written; here that must already hold.
bool BuiltinCatalogueServices::UpdateFrameDraftsInfo()
{
    return FrameSynchronizer(m_storage, m_catalogue).SyncFrameDrafts();
}

bool BuiltinCatalogueServices::SyncAllFrameRows()
{
    return FrameSynchronizer(m_storage, m_catalogue).SyncAllFrameRows();
}

// Modules type and position go on without the table and range checks that moduleName and
// SetModuleDiameterRange make.
bool BuiltinCatalogueServices::UpsertSealingModule(int modulesType, int position)
{
    return ModuleFixups(m_storage, m_catalogue).UpsertSealingModule(modulesType, position);
}

bool BuiltinCatalogueServices::SyncStandardConfigs(int first, int last)
{
    return ConfigSynchronizer(m_storage, m_catalogue).SyncStandardConfigs(first, last);
}

bool BuiltinCatalogueServices::AddStandardConfigsOfListedFrames()
{
    return ConfigSynchronizer(m_storage, m_catalogue).AddStandardConfigsOfListedFrames();
}

// The articles name the stored configuration rows, so this belongs after the configurations have
// been written; the refresh places it behind both configuration steps.
bool BuiltinCatalogueServices::SyncStandardConfigArticles()
{
    return ConfigSynchronizer(m_storage, m_catalogue).SyncStandardConfigArticles();
}

bool BuiltinCatalogueServices::AddCustomConfigs(int first, int last)
{
    return ConfigSynchronizer(m_storage, m_catalogue).AddCustomConfigs(first, last);
}

// Position 0 starts at the beginning of the table, which is how the refresh calls it.
bool BuiltinCatalogueServices::AddCustomConfigsFromPosition(int position)
{
    return ConfigSynchronizer(m_storage, m_catalogue).AddCustomConfigsFromPosition(position);
}

bool BuiltinCatalogueServices::EnsureCustomConfigOfFrame()
{
    return ConfigSynchronizer(m_storage, m_catalogue).EnsureCustomConfigOfFrame();
}

namespace {

/// The steps of the refresh, in order. Articles is emptied first and every product's
/// article rows are written again by the step of that product. The installations come before
/// the strips and wall types linked to them, so that an installation added again gets its
/// links in the same refresh.
std::vector<std::function<bool()>> refreshSteps(
    CDRNStorage& storage, const BuiltinCatalogue& catalogue, CDRNDbSchema& schema)
{
    // Building the list runs nothing: each synchronizer is created when its step is called. The
    // steps outlive this function, which works because they capture only its reference parameters
    // and so refer to the caller's objects; a captured local variable would be gone by then.
    return {
        [&] { return storage.Execute(QStringLiteral("delete from Articles")); },
        [&] { return ClassSynchronizer(storage, catalogue).SyncClasses(); },
        [&] { return ClassSynchronizer(storage, catalogue).DeleteUnlistedSleeveLinks(); },
        [&] { return ComponentSynchronizer(storage, catalogue).UpdateMaterials(); },
        [&] { return SleeveSynchronizer(storage, catalogue).SyncSleeves(); },
        [&] { return schema.RenumberClassSleeveInstallations(); },
        [&] { return ModuleSynchronizer(storage, catalogue).SyncSealingModules(); },
        [&] { return ConfigSynchronizer(storage, catalogue).RefreshStandardConfigImages(); },
        [&] { return ModuleSynchronizer(storage, catalogue).SyncModuleArticles(); },
        [&] { return InstallationSynchronizer(storage, catalogue).SyncClassSleeveInstallations(); },
        [&] { return InstallationSynchronizer(storage, catalogue).SyncInstallationStrips(); },
        [&] { return StripSynchronizer(storage, catalogue).SyncStripArticles(); },
        [&] { return WallTypeSynchronizer(storage, catalogue).SyncWallTypeLinks(); },
        [&] { return WallTypeSynchronizer(storage, catalogue).RewriteWallTypeLinks(); },
        // One draft row per catalogue draft before the drafts' columns are written.
        [&] { return FrameDraftLinks(storage, catalogue).Sync(); },
        [&] { return FrameSynchronizer(storage, catalogue).SyncFrameDrafts(); },
        // The compression units before the frames that name them.
        [&] { return CompressionUnitSynchronizer(storage, catalogue).SyncCompressionUnitRows(); },
        [&] { return FrameSynchronizer(storage, catalogue).SyncFrameUnitsAndCoverPlates(); },
        // After the module articles, which write back the ids of the stored modules.
        [&] { return FrameSynchronizer(storage, catalogue).SyncFrameModuleLinks(); },
        // The frame articles end with the compression units' articles.
        [&] {
            // SyncFrameArticles takes the last position, not the end, hence the size less one.
            return FrameSynchronizer(storage, catalogue)
                .SyncFrameArticles(0, catalogue.FrameCatalogue.size() - 1);
        },
        [&] { return DraftArticleSynchronizer(storage, catalogue).SyncUnlistedDraftArticles(); },
        [&] { return CoverPlateSynchronizer(storage, catalogue).SyncCoverPlateArticles(); },
        // After the frames and the module articles, which write back the ids of the stored
        // modules; before the configurations' articles, which name the kept rows.
        [&] { return ConfigSynchronizer(storage, catalogue).RefreshStandardConfigs(); },
        [&] { return ConfigSynchronizer(storage, catalogue).AddCustomConfigsFromPosition(0); },
        [&] { return ConfigSynchronizer(storage, catalogue).SyncStandardConfigArticles(); },
        [&] { return FrameSynchronizer(storage, catalogue).SyncFrameDraftMaterialWeights(); },
        [&] { return FrameSynchronizer(storage, catalogue).SyncFrameDraftParts(); },
        [&] { return SleeveTypeSynchronizer(storage, catalogue).SyncSleeveDrafts(); },
        [&] { return SleeveTypeSynchronizer(storage, catalogue).SyncSleeveDraftWeights(); },
    };
}

} // namespace

// Every step of the refresh passes through here. The step number is not used, so the order comes
// from the list alone.
bool BuiltinCatalogueServices::runRefreshStep(int /*step*/, const std::function<bool()>& run)
{
    return run();
}

bool BuiltinCatalogueServices::RefreshCatalogue(CDRNDbSchema& schema)
{
    // The list is built from this service's own storage and catalogue; only the schema comes from
    // the caller, and it has to live until the last step has run.
    const std::vector<std::function<bool()>> steps = refreshSteps(m_storage, m_catalogue, schema);
    for (std::size_t step = 0; step < steps.size(); ++step) {
        // The first failure ends the refresh, and the later steps do not run. Step 0 has emptied
        // Articles by then and nothing here brings the rows back, so a caller that needs all or
        // nothing has to undo the work itself.
        if (!runRefreshStep(static_cast<int>(step), steps[step]))
            return false;
    }
    return true;
}

// Has to be called for a storage before that storage can build its catalogue services through this
// factory.
void installCatalogueServices(CDRNStorage& storage)
{
    // The factory captures nothing and works on the storage passed to it as target, so it does not
    // depend on the variable used to register it.
    storage.setCatalogueFactory([](CDRNStorage& target) -> std::unique_ptr<CatalogueServices> {
        // BuiltinCatalogue::current() is asked at each call of the factory, not at registration,
        // so a service gets the catalogue that is current when it is made. The caller owns the new
        // service through the unique_ptr.
        return std::make_unique<BuiltinCatalogueServices>(target, BuiltinCatalogue::current());
    });
}
