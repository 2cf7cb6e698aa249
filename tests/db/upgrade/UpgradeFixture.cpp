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

void UpgradeFixture::openBuild(long build)
{
    const QString shared = sharedOldFile(build);
    ASSERT_FALSE(shared.isEmpty()) << "build " << build;
    m_storage.Close(true);
    BuiltinCatalogue::current().resetIds();
    ASSERT_TRUE(QFile::remove(path()) && QFile::copy(shared, path()));
    ASSERT_EQ(m_storage.OpenDatabase(path(), QString(), false, false, QString(), false), 1);
}

QString UpgradeFixture::oldFile(long build)
{
    const QString shared = sharedOldFile(build);
    const QString file = m_dir.filePath(QStringLiteral("%1.mdb").arg(build));
    const bool copied = !shared.isEmpty() && QFile::copy(shared, file);
    EXPECT_TRUE(copied) << "build " << build;
    return copied ? file : QString();
}

QString UpgradeFixture::sharedOldFile(long build)
{
    static OldBuildFiles files(createdPath());
    return files.file(build);
}

OldBuildFiles::OldBuildFiles(QString newest)
    : m_newest(std::move(newest))
{
}

QString OldBuildFiles::file(long build)
{
    if (const auto found = m_made.find(build); found != m_made.end())
        return found->second;
    // The walk down starts from the nearest build above that was made already.
    const auto above = m_made.upper_bound(build);
    const QString from = above == m_made.end() ? m_newest : above->second;
    const QString file = m_folder.filePath(QStringLiteral("%1.mdb").arg(build));
    if (!QFile::copy(from, file))
        return QString();
    CDRNStorage storage;
    installCatalogueServices(storage);
    long stored = 0;
    const bool made = storage.OpenDatabase(file, QString(), false, false, QString(), false) == 1
        && OldSchemaBuilder(storage).makeBuild(build) && storage.GetBuildNumber(stored) && stored == build;
    storage.Close(true);
    BuiltinCatalogue::current().resetIds();
    if (!made)
        return QString();
    m_made.emplace(build, file);
    return file;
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
