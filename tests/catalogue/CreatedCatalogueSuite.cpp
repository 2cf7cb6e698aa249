#include "CreatedCatalogueSuite.h"

#include "CreatedDatabase.h"

#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "support/DatabaseOnDisk.h"

#include <QFile>
#include <QTemporaryDir>

QTemporaryDir* CreatedCatalogueSuite::s_folder = nullptr;
CDRNStorage* CreatedCatalogueSuite::s_storage = nullptr;

void CreatedCatalogueSuite::SetUpTestSuite()
{
    s_folder = new QTemporaryDir;
    s_storage = new CDRNStorage;
    const QString path = s_folder->filePath(QStringLiteral("data.mdb"));
    ASSERT_TRUE(QFile::copy(createdCatalogueDatabase(), path));
    installCatalogueServices(*s_storage);
    ASSERT_EQ(s_storage->OpenDatabase(path, QString(), false, false, QString(), false), 1);
}

void CreatedCatalogueSuite::TearDownTestSuite()
{
    delete s_storage;
    delete s_folder;
    s_storage = nullptr;
    s_folder = nullptr;
}

CDatabaseId CreatedCatalogueSuite::idOf(const QString& sql)
{
    return CDatabaseId(numberOf(*s_storage, sql));
}
