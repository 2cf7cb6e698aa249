#include "BuiltinCatalogueStorage.h"

#include "CreatedDatabase.h"

#include "catalogue/CatalogueCaches.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"

#include <QFile>

#include <gtest/gtest.h>

BuiltinCatalogueStorage::BuiltinCatalogueStorage()
{
    const QString path = m_dir.filePath(QStringLiteral("data.mdb"));
    installCatalogueServices(m_storage);
    m_open = QFile::copy(createdCatalogueDatabase(), path)
             && m_storage.OpenDatabase(path, QString(), /*readBuild=*/false, /*backup=*/false, QString(),
                                       /*compact=*/false)
                    == 1;
    EXPECT_TRUE(m_open) << m_storage.lastEngineError().toStdString();
    CatalogueCaches::clear();
    CatalogueCaches::CacheSpecialClassIds(&m_storage);
    CatalogueCaches::CacheWallSleeveIds(&m_storage);
}

BuiltinCatalogueStorage::~BuiltinCatalogueStorage()
{
    CatalogueCaches::clear();
}
