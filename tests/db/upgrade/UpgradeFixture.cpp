#include "UpgradeFixture.h"

#include "CreatedDatabase.h"
#include "OldSchemaBuilder.h"
#include "SchemaComparison.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"

#include <QFile>

UpgradeFixture::UpgradeFixture()
{
    EXPECT_TRUE(QFile::copy(createdPath(), path()));
    installCatalogueServices(m_storage);
    EXPECT_EQ(m_storage.OpenDatabase(path(), QString(), false, false, QString(), false), 1);
    BuiltinCatalogue::current().resetIds();
}

UpgradeFixture::~UpgradeFixture()
{
    m_storage.Close(true);
    BuiltinCatalogue::current().resetIds();
}

QString UpgradeFixture::createdPath()
{
    return createdCatalogueDatabase();
}

void UpgradeFixture::makeBuild(long build)
{
    ASSERT_TRUE(OldSchemaBuilder(m_storage).makeBuild(build)) << "build " << build;
}

QString UpgradeFixture::oldFile(long build)
{
    const QString file = m_dir.filePath(QStringLiteral("%1.mdb").arg(build));
    EXPECT_TRUE(QFile::copy(createdPath(), file));
    CDRNStorage storage;
    installCatalogueServices(storage);
    EXPECT_EQ(storage.OpenDatabase(file, QString(), false, false, QString(), false), 1);
    long stored = 0;
    const bool made = OldSchemaBuilder(storage).makeBuild(build) && storage.GetBuildNumber(stored) && stored == build;
    storage.Close(true);
    BuiltinCatalogue::current().resetIds();
    EXPECT_TRUE(made) << "build " << build;
    return made ? file : QString();
}

bool UpgradeFixture::upgradeFile(const QString& file)
{
    CDRNStorage storage;
    installCatalogueServices(storage);
    long build = 0;
    const bool upgraded = storage.OpenDatabase(file, QString(), false, false, QString(), false) == 1
        && storage.GetBuildNumber(build) && storage.UpgradeSchema(static_cast<std::int32_t>(build))
        && storage.GetBuildNumber(build) && build == storage.programBuild();
    storage.Close(true);
    BuiltinCatalogue::current().resetIds();
    return upgraded;
}

bool UpgradeFixture::upgrade()
{
    long build = 0;
    return m_storage.GetBuildNumber(build) && m_storage.UpgradeSchema(static_cast<std::int32_t>(build));
}

QStringList UpgradeFixture::differencesFromCreated()
{
    return schemaDifferences(createdPath(), path());
}

QString UpgradeFixture::classLiteral(int classIndex)
{
    return QLatin1Char('\'') + QString::fromUtf8(BuiltinCatalogue::current().ClassCatalogue[classIndex].Name)
        + QLatin1Char('\'');
}
