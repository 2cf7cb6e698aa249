#ifndef KVX_TESTS_DB_UPGRADE_UPGRADEFIXTURE_H
#define KVX_TESTS_DB_UPGRADE_UPGRADEFIXTURE_H

#include "db/CDRNStorage.h"
#include "support/DatabaseOnDisk.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class CJBSProject;

/// Files of older builds made from one file of the program build, each once per build of
/// the test program (BuildCache), from the nearest newer one made before; never to be
/// written. They are cached under the file name of `newest`, which names one set of files.
class OldBuildFiles {
public:
    explicit OldBuildFiles(QString newest);

    /// The file of `build`; empty when it cannot be made.
    QString file(long build);

private:
    QString fileName(long build) const;

    QString m_newest;
    QString m_name;
};

/// A test of upgrade steps on a file of an older build: a copy of the database the program
/// creates with the built-in catalogue, open with the built-in catalogue services, which the
/// test lowers to the build it needs. The created database and the files of older builds are
/// made once per test program and copied. The built-in catalogue's written-back ids are null
/// at the start and the end.
class UpgradeFixture : public ::testing::Test, protected DatabaseStatements {
protected:
    UpgradeFixture();
    ~UpgradeFixture() override;

    CMFCDaoDatabase& database() override { return m_storage; }
    QString path() const { return m_dir.filePath(QStringLiteral("data.mdb")); }
    /// The database as the program creates it, to compare with.
    static QString createdPath();

    /// Makes the open file one of `build` (OldSchemaBuilder), keeping the rows it holds; the
    /// test fails when it cannot.
    void makeBuild(long build);
    /// Replaces the open file by a copy of the created database made a file of `build`, and
    /// opens it; the test fails when it cannot.
    void openBuild(long build);
    /// A copy of the created database made a file of `build`, beside the open one, closed;
    /// empty (and a test failure) when it cannot be made.
    QString oldFile(long build);
    /// The created database made a file of `build`, shared by the tests of the program: made
    /// once, from the nearest higher build made before; never to be written. Empty when it
    /// cannot be made.
    static QString sharedOldFile(long build);
    /// Upgrades the closed file `file` as the program does; whether it reached the program
    /// build.
    bool upgradeFile(const QString& file);
    /// Runs the program's upgrade ladder on the open file from its stored build; true when
    /// the file reached the program build.
    bool upgrade();
    /// The differences of the open file's schema from that of a created database.
    QStringList differencesFromCreated();

    /// Loads `project` from its row `id` of the open file as the program does.
    bool loadProject(CJBSProject& project, long id);
    /// Saves `project` into the open file as the program does.
    bool saveProject(CJBSProject& project);
    /// Whether the open file's `table` has `column`.
    bool hasColumn(const char* table, const char* column);

    /// The name of class record `classIndex`, quoted for SQL.
    static QString classLiteral(int classIndex);

    QTemporaryDir m_dir;
    CDRNStorage m_storage;
};

#endif
