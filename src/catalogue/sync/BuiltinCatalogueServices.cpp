#include "catalogue/sync/BuiltinCatalogueServices.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/ComponentSynchronizer.h"
#include "catalogue/sync/DraftArticleSynchronizer.h"
#include "catalogue/sync/DraftSynchronizer.h"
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

BuiltinCatalogueServices::BuiltinCatalogueServices(CDRNStorage& storage, BuiltinCatalogue& catalogue)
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
    // Then: the Frames rows of frame records `first` to `end` - 1 with their links to their
    // drafts (FramesDraftsInfo), written by the frame copy.
    return true;
}

bool BuiltinCatalogueServices::fillBaseTables()
{
    ComponentSynchronizer components(m_storage, m_catalogue);
    DraftSynchronizer drafts(m_storage, m_catalogue);
    return components.SyncParts() && components.InsertMaterials()
        // Then: the sleeve kinds with their combinations, the classes with their sleeve links
        // and combinations, the exclude regions, and the sealing modules with their articles.
        && drafts.SyncDraftsInfo(0, m_catalogue.DraftCatalogue.size(), /*link=*/false, CDatabaseId());
    // Then: the compression units with their articles, the cover plates with theirs, and the
    // sleeve types with the ids of their drafts.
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
