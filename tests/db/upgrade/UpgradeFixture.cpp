/*
 * Gives upgrade tests a database file of any older build and the means to upgrade it. Files are
 * lowered rather than stored: a copy of the created database goes through OldSchemaBuilder, and
 * the cached result is copied into the test's temporary folder. The fixture keeps one storage open
 * on path(), while OldBuildFiles and upgradeFile use a storage of their own. They all share
 * BuiltinCatalogue::current(), so its ids are reset whenever a file is closed, or the next file
 * would meet ids written back for the last one.
 */
#include "UpgradeFixture.h"

#include "CreatedDatabase.h"
#include "OldSchemaBuilder.h"
#include "SchemaComparison.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "model/CJBSProject.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/DatabaseTransitMapper.h"
#include "support/BuildCache.h"

#include <QFile>
#include <QFileInfo>

UpgradeFixture::UpgradeFixture()
{
    // ASSERT_ macros return from the function and so cannot stand in a constructor; a failed copy
    // is recorded and construction goes on.
    EXPECT_TRUE(QFile::copy(createdPath(), path()));
    installCatalogueServices(m_storage);
    EXPECT_EQ(m_storage.OpenDatabase(path(), QString(), false, false, QString()), 1);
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
    // The shared file is fetched first, so a failure there leaves the open file as it was.
    // QFile::copy never overwrites, hence the remove, which needs the file closed.
    m_storage.Close(true);
    BuiltinCatalogue::current().resetIds();
    ASSERT_TRUE(QFile::remove(path()) && QFile::copy(shared, path()));
    ASSERT_EQ(m_storage.OpenDatabase(path(), QString(), false, false, QString()), 1);
}

QString UpgradeFixture::oldFile(long build)
{
    const QString shared = sharedOldFile(build);
    const QString file = m_dir.filePath(QStringLiteral("%1.mdb").arg(build));
    // A second call for the same build in one test fails, since the copy is already there.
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
    , m_name(QFileInfo(m_newest).completeBaseName())
{
}

QString OldBuildFiles::file(long build)
{
    return BuildCache::file(fileName(build), [&](const QString& file) {
        // The walk down starts from the nearest build above that was made already.
        QString from = m_newest;
        // For build 121 with 123 and 125 already made, this tries 122, then stops at 123, leaving
        // the fewest steps down. With none made, the walk starts from m_newest.
        for (long above = build + 1; above < CDRNStorage::ProgramBuild; ++above) {
            if (const QString made = BuildCache::made(fileName(above)); !made.isEmpty()) {
                from = made;
                break;
            }
        }
        if (from.isEmpty() || !QFile::copy(from, file))
            return false;
        CDRNStorage storage;
        installCatalogueServices(storage);
        long stored = 0;
        // The build number is read back, so a file counts as made only if it really stores the
        // build asked for.
        const bool made = storage.OpenDatabase(file, QString(), false, false, QString()) == 1
            && OldSchemaBuilder(storage).makeBuild(build) && storage.GetBuildNumber(stored) && stored == build;
        storage.Close(true);
        BuiltinCatalogue::current().resetIds();
        return made;
    });
}

QString OldBuildFiles::fileName(long build) const
{
    return QStringLiteral("%1-build-%2.mdb").arg(m_name).arg(build);
}

bool UpgradeFixture::upgradeFile(const QString& file)
{
    CDRNStorage storage;
    installCatalogueServices(storage);
    long build = 0;
    // `build` is first the stored build to upgrade from, then is read again to prove where the
    // upgrade ended.
    const bool upgraded = storage.OpenDatabase(file, QString(), false, false, QString()) == 1
        && storage.GetBuildNumber(build) && storage.UpgradeSchema(static_cast<std::int32_t>(build))
        && storage.GetBuildNumber(build) && build == storage.programBuild();
    storage.Close(true);
    BuiltinCatalogue::current().resetIds();
    return upgraded;
}

bool UpgradeFixture::upgrade()
{
    long build = 0;
    // The file stays open, and the result is UpgradeSchema's own, without the second reading
    // upgradeFile does.
    return m_storage.GetBuildNumber(build) && m_storage.UpgradeSchema(static_cast<std::int32_t>(build));
}

QStringList UpgradeFixture::differencesFromCreated()
{
    return schemaDifferences(createdPath(), path());
}

bool UpgradeFixture::loadProject(CJBSProject& project, long id)
{
    // Load is given no id, so the project must carry it beforehand.
    project.SetId(CDatabaseId(id));
    DatabaseTransitMapper transits(&m_storage);
    return CJBSProject_Serializator(&m_storage, &project, transits).Load();
}

bool UpgradeFixture::saveProject(CJBSProject& project)
{
    DatabaseTransitMapper transits(&m_storage);
    return CJBSProject_Serializator(&m_storage, &project, transits).Save();
}

bool UpgradeFixture::hasColumn(const char* table, const char* column)
{
    // A missing table yields no rows, hence 0 and false. The comparison is case-sensitive:
    // InstallationTypeid does not match InstallationTypeId.
    return number(QStringLiteral("select count(*) as n from pragma_table_info('%1') where name = '%2'")
                      .arg(QLatin1String(table), QLatin1String(column)))
        == 1;
}

QString UpgradeFixture::classLiteral(int classIndex)
{
    return QLatin1Char('\'') + QString::fromUtf8(BuiltinCatalogue::current().ClassCatalogue[classIndex].Name)
        + QLatin1Char('\'');
}
