#include "CreatedCatalogueSuite.h"

#include "CreatedDatabase.h"

#include "catalogue/CatalogueCaches.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "support/DatabaseOnDisk.h"

#include <QFile>

#include <memory>
#include <QTemporaryDir>

QTemporaryDir* CreatedCatalogueSuite::s_folder = nullptr;
CDRNStorage* CreatedCatalogueSuite::s_storage = nullptr;

void CreatedCatalogueSuite::SetUpTestSuite()
{
    s_folder = new QTemporaryDir;
    const QString path = s_folder->filePath(QStringLiteral("data.mdb"));
    ASSERT_TRUE(QFile::copy(createdCatalogueDatabase(), path));
    auto storage = std::make_unique<CDRNStorage>();
    installCatalogueServices(*storage);
    ASSERT_EQ(storage->OpenDatabase(path, QString(), false, false, QString(), false), 1);
    CatalogueCaches::clear();
    CatalogueCaches::CacheSpecialClassIds(storage.get());
    CatalogueCaches::CacheWallSleeveIds(storage.get());
    s_storage = storage.release();
}

void CreatedCatalogueSuite::TearDownTestSuite()
{
    CatalogueCaches::clear();
    delete s_storage;
    delete s_folder;
    s_storage = nullptr;
    s_folder = nullptr;
}

CDatabaseId CreatedCatalogueSuite::idOf(const QString& sql)
{
    return CDatabaseId(numberOf(*s_storage, sql));
}
