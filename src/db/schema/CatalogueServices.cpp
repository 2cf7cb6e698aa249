#include "db/schema/CatalogueServices.h"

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

bool CatalogueServices::SyncDraftArticles(int, int)
{
    return true;
}

bool CatalogueServices::RefreshCatalogue(CDRNDbSchema&)
{
    return true;
}

CDatabaseId CatalogueServices::GetClassIdByIndex(int)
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

QString CatalogueServices::relinkExclusionSuffix() const
{
    return {};
}
