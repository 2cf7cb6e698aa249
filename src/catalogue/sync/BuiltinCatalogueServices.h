#ifndef KVX_CATALOGUE_SYNC_BUILTINCATALOGUESERVICES_H
#define KVX_CATALOGUE_SYNC_BUILTINCATALOGUESERVICES_H

#include "db/schema/CatalogueServices.h"

struct BuiltinCatalogue;
class CDRNStorage;

/// The catalogue services of the built-in catalogue: what schema creation copies into a new
/// database, through the synchronisers of src/catalogue/sync. The routines not overridden
/// here (installations, wall types, sleeve drafts, the refresh) keep the
/// empty catalogue's behaviour of the base class until their copies exist.
class BuiltinCatalogueServices : public CatalogueServices {
public:
    BuiltinCatalogueServices(CDRNStorage& storage, const BuiltinCatalogue& catalogue);

    int frameRecordCount() const override;
    int draftRecordCount() const override;

    bool FillCatalogueAndFrames(int first, int end, bool withBaseTables) override;
    bool FillCustomConfigs() override;
    bool FillStandardConfigs() override;
    bool SyncDraftArticles(int first, int last) override;

    bool AddSleeveOnlyClassSleeve(int sleeveIndex) override;
    CDatabaseId GetClassIdByIndex(int classIndex) override;
    bool SyncSleeveDraftMaterials() override;

    QString className(int classIndex) const override;
    QString sleeveName(int sleeveIndex) const override;

private:
    /// Parts, materials and the drafts with their parts and materials, in the order later
    /// rows rely on.
    bool fillBaseTables();

    CDRNStorage& m_storage;
    const BuiltinCatalogue& m_catalogue;
};

/// Makes every schema object of `storage` use the services of `BuiltinCatalogue::current()`;
/// called once at start-up, before the database is opened or created.
void installCatalogueServices(CDRNStorage& storage);

#endif
