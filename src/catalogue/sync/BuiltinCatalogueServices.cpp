#include "catalogue/sync/BuiltinCatalogueServices.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/ClassSynchronizer.h"
#include "catalogue/sync/ComponentSynchronizer.h"
#include "catalogue/sync/CompressionUnitSynchronizer.h"
#include "catalogue/sync/ConfigSynchronizer.h"
#include "catalogue/sync/CoverPlateSynchronizer.h"
#include "catalogue/sync/DraftArticleSynchronizer.h"
#include "catalogue/sync/DraftSynchronizer.h"
#include "catalogue/sync/FrameSynchronizer.h"
#include "catalogue/sync/ModuleSynchronizer.h"
#include "catalogue/sync/SleeveSynchronizer.h"
#include "catalogue/sync/SleeveTypeSynchronizer.h"
#include "db/CDRNStorage.h"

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

bool BuiltinCatalogueServices::FillCatalogueAndFrames(int first, int end, bool withBaseTables)
{
    if (withBaseTables && !fillBaseTables())
        return false;
    return FrameSynchronizer(m_storage, m_catalogue).FillFrames(first, end);
}

bool BuiltinCatalogueServices::FillCustomConfigs()
{
    return ConfigSynchronizer(m_storage, m_catalogue).FillCustomConfigs();
}

bool BuiltinCatalogueServices::FillStandardConfigs()
{
    return ConfigSynchronizer(m_storage, m_catalogue).FillStandardConfigs();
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

void installCatalogueServices(CDRNStorage& storage)
{
    storage.setCatalogueFactory([](CDRNStorage& target) -> std::unique_ptr<CatalogueServices> {
        return std::make_unique<BuiltinCatalogueServices>(target, BuiltinCatalogue::current());
    });
}
