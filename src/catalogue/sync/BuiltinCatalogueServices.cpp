#include "catalogue/sync/BuiltinCatalogueServices.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/ClassSynchronizer.h"
#include "catalogue/sync/ComponentSynchronizer.h"
#include "catalogue/sync/CompressionUnitSynchronizer.h"
#include "catalogue/sync/CoverPlateSynchronizer.h"
#include "catalogue/sync/DraftArticleSynchronizer.h"
#include "catalogue/sync/DraftSynchronizer.h"
#include "catalogue/sync/InstallationSynchronizer.h"
#include "catalogue/sync/ModuleSynchronizer.h"
#include "catalogue/sync/SleeveSynchronizer.h"
#include "catalogue/sync/SleeveTypeSynchronizer.h"
#include "catalogue/sync/StripSynchronizer.h"
#include "catalogue/sync/WallTypeSynchronizer.h"
#include "db/CDRNStorage.h"
#include "db/schema/CDRNDbSchema.h"

#include <vector>

namespace {

/// The name of record `position` of `table`; empty for a position outside it.
template <typename Table> QString recordName(const Table& table, int position)
{
    if (position < 0 || position >= table.size())
        return {};
    return QString::fromUtf8(table[position].Name);
}

} // namespace

BuiltinCatalogueServices::BuiltinCatalogueServices(CDRNStorage& storage, const BuiltinCatalogue& catalogue)
    : m_storage(storage)
    , m_catalogue(catalogue)
{
}

int BuiltinCatalogueServices::frameRecordCount() const
{
    return m_catalogue.FrameCatalogue.size();
}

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

bool BuiltinCatalogueServices::FillCatalogueAndFrames(int /*first*/, int /*end*/, bool withBaseTables)
{
    if (withBaseTables && !fillBaseTables())
        return false;
    // Extension point, frame copy: the Frames rows of frame records `first` to `end` - 1,
    // each with its links to its drafts (FramesDraftsInfo) and its sealing modules.
    return true;
}

bool BuiltinCatalogueServices::fillBaseTables()
{
    ComponentSynchronizer components(m_storage, m_catalogue);
    DraftSynchronizer drafts(m_storage, m_catalogue);
    // The drafts' parts and materials name these rows.
    if (!components.SyncParts() || !components.InsertMaterials())
        return false;
    // The classes link the sleeve kinds.
    if (!SleeveSynchronizer(m_storage, m_catalogue).SyncSleeves()
        || !ClassSynchronizer(m_storage, m_catalogue).SyncClasses())
        return false;
    if (!ModuleSynchronizer(m_storage, m_catalogue).CreateSealingModules())
        return false;
    if (!drafts.SyncDraftsInfo(0, m_catalogue.DraftCatalogue.size(), /*link=*/false, CDatabaseId()))
        return false;
    if (!CompressionUnitSynchronizer(m_storage, m_catalogue).InsertCompressionUnits()
        || !CoverPlateSynchronizer(m_storage, m_catalogue).InsertCoverPlates())
        return false;
    // The sleeve types link the drafts just added.
    return SleeveTypeSynchronizer(m_storage, m_catalogue).AddAllSleeveTypes();
}

bool BuiltinCatalogueServices::AddSleeveOnlyClassSleeve(int sleeveIndex)
{
    // A position the catalogue does not have names no sleeve kind: there is nothing to link.
    if (sleeveIndex < 0 || sleeveIndex >= m_catalogue.SleeveCatalogue.size())
        return true;
    return SleeveSynchronizer(m_storage, m_catalogue).AddSleeveWithoutClass(sleeveIndex);
}

CDatabaseId BuiltinCatalogueServices::GetClassIdByIndex(int classIndex)
{
    return ClassSynchronizer(m_storage, m_catalogue).GetClassIdByIndex(classIndex);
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

bool BuiltinCatalogueServices::SyncInstallationStrips(int /*count*/)
{
    return InstallationSynchronizer(m_storage, m_catalogue).SyncInstallationStrips();
}

bool BuiltinCatalogueServices::FillWallTypes()
{
    return WallTypeSynchronizer(m_storage, m_catalogue).AddWallTypes();
}

bool BuiltinCatalogueServices::SyncWallTypeLinks()
{
    return WallTypeSynchronizer(m_storage, m_catalogue).SyncWallTypeLinks();
}

bool BuiltinCatalogueServices::FillMaterialInstallations()
{
    return InstallationSynchronizer(m_storage, m_catalogue).AddInstallationMaterials();
}

namespace {

/// The steps of the refresh, in order. Articles is emptied first and every product's
/// article rows are written again by the step of that product. The installations come before
/// the strips and wall types linked to them, so that an installation added again gets its
/// links in the same refresh.
std::vector<std::function<bool()>> refreshSteps(
    CDRNStorage& storage, const BuiltinCatalogue& catalogue, CDRNDbSchema& schema)
{
    return {
        [&] { return storage.Execute(QStringLiteral("delete from Articles")); },
        // Extension point, class refresh: the classes, their sleeve links and combinations.
        [&] { return ComponentSynchronizer(storage, catalogue).UpdateMaterials(); },
        // Extension point, sleeve refresh: the sleeve kinds and sleeve combinations.
        [&] { return schema.RenumberClassSleeveInstallations(); },
        [&] { return ModuleSynchronizer(storage, catalogue).SyncSealingModules(); },
        // Extension point, configuration refresh: the pictures of the standard configurations.
        [&] { return ModuleSynchronizer(storage, catalogue).SyncModuleArticles(); },
        [&] { return InstallationSynchronizer(storage, catalogue).SyncClassSleeveInstallations(); },
        [&] { return InstallationSynchronizer(storage, catalogue).SyncInstallationStrips(); },
        [&] { return StripSynchronizer(storage, catalogue).SyncStripArticles(); },
        [&] { return WallTypeSynchronizer(storage, catalogue).SyncWallTypeLinks(); },
        [&] { return WallTypeSynchronizer(storage, catalogue).RewriteWallTypeLinks(); },
        // Extension point, frame refresh: the frames and the DraftsInfo columns of their drafts.
        [&] { return DraftArticleSynchronizer(storage, catalogue).SyncDraftArticles(0, catalogue.DraftCatalogue.size()); },
        [&] { return CompressionUnitSynchronizer(storage, catalogue).SyncComprUnitArticles(); },
        [&] { return CoverPlateSynchronizer(storage, catalogue).SyncCoverPlateArticles(); },
        // Extension point, frame refresh: the DraftMaterials rows of the frame drafts.
        // Extension point, sleeve refresh: the sleeve drafts and their weights.
    };
}

} // namespace

bool BuiltinCatalogueServices::runRefreshStep(int /*step*/, const std::function<bool()>& run)
{
    return run();
}

bool BuiltinCatalogueServices::RefreshCatalogue(CDRNDbSchema& schema)
{
    const std::vector<std::function<bool()>> steps = refreshSteps(m_storage, m_catalogue, schema);
    for (std::size_t step = 0; step < steps.size(); ++step) {
        if (!runRefreshStep(static_cast<int>(step), steps[step]))
            return false;
    }
    return true;
}

void installCatalogueServices(CDRNStorage& storage)
{
    storage.setCatalogueFactory([](CDRNStorage& target) -> std::unique_ptr<CatalogueServices> {
        return std::make_unique<BuiltinCatalogueServices>(target, BuiltinCatalogue::current());
    });
}
