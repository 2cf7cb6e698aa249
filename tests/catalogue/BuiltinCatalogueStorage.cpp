#include "BuiltinCatalogueStorage.h"

#include "catalogue/CatalogueCaches.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"

#include <gtest/gtest.h>

BuiltinCatalogueStorage::BuiltinCatalogueStorage()
{
    installCatalogueServices(m_storage);
    int error = 0;
    m_created = m_storage.CreateDatabase(m_dir.filePath(QStringLiteral("data.mdb")), QString(), error);
    EXPECT_TRUE(m_created) << "error " << error << ", " << m_storage.lastEngineError().toStdString();
    CatalogueCaches::clear();
    CatalogueCaches::CacheSpecialClassIds(&m_storage);
    CatalogueCaches::CacheWallSleeveIds(&m_storage);
}

BuiltinCatalogueStorage::~BuiltinCatalogueStorage()
{
    CatalogueCaches::clear();
}
