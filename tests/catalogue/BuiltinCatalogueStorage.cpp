/*
 * Sets up a private catalogue database for tests and fills the static caches from it.
 */
#include "BuiltinCatalogueStorage.h"

#include "CreatedDatabase.h"

#include "catalogue/CatalogueCaches.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"

#include <gtest/gtest.h>

BuiltinCatalogueStorage::BuiltinCatalogueStorage()
{
    installCatalogueServices(m_storage);
    m_open = openCreatedCatalogueCopy(m_storage, m_dir.filePath(QStringLiteral("data.mdb")));
    // Not fatal: the caching below still runs after a failed open, which IsOpen() then reports.
    EXPECT_TRUE(m_open) << m_storage.lastEngineError().toStdString();
    CatalogueCaches::clear();
    CatalogueCaches::CacheSpecialClassIds(&m_storage);
    CatalogueCaches::CacheWallSleeveIds(&m_storage);
}

BuiltinCatalogueStorage::~BuiltinCatalogueStorage()
{
    // Runs before the members go: m_storage first, then the folder holding its file.
    CatalogueCaches::clear();
}
