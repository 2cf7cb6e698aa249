#ifndef KVX_TESTS_CATALOGUE_UPGRADEDATABASE_H
#define KVX_TESTS_CATALOGUE_UPGRADEDATABASE_H

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/CDRNStorage.h"
#include "support/DatabaseOnDisk.h"

#include <QString>
#include <QTemporaryDir>

#include <string>

#include <gtest/gtest.h>

/// A test of a repair that an upgrade step makes: on a copy of a database that the program
/// created with the built-in catalogue (made once per test program), with "BUILD#" set by the
/// test and the built-in catalogue's written-back ids null at the start and the end.
class UpgradeDatabase : public ::testing::Test, protected DatabaseStatements {
protected:
    UpgradeDatabase();
    ~UpgradeDatabase() override;

    CMFCDaoDatabase& database() override { return m_storage; }
    const BuiltinCatalogue& catalogue() const { return BuiltinCatalogue::current(); }
    void setBuild(long build) { ASSERT_TRUE(m_storage.SetBuildNumber(build)); }

    /// The name of class record `classIndex`, quoted for SQL.
    QString classLiteral(int classIndex) const;
    /// The id of the frame of type `frameType` of class record `classIndex`; -999 when none.
    long frameOf(int classIndex, const char* frameType);
    /// The id of the DraftsInfo row named `name` linked to frame `frameId`; -999 when none.
    long linkedDraft(long frameId, const QString& name);
    /// Adds a frame of type `frameType` to class record `classIndex`; its id.
    long addFrame(int classIndex, const char* frameType);
    /// Adds a DraftsInfo row named `name`, linked to `frameId` unless it is 0; its id.
    long addDraft(const QString& name, long frameId);
    /// Adds a transit of project 1 (made on first use) on frame `frameId` and draft
    /// `draftId` (Null for 0), with one compression unit `unitId` placed unless it is 0.
    long addTransit(const QString& name, long frameId, long draftId, long unitId = 0);
    /// `column`, as UTF-8 for readable test messages.
    std::string rows(const QString& sql) { return column(sql).toStdString(); }

    QTemporaryDir m_dir;
    CDRNStorage m_storage;

private:
    bool m_project = false;
};

#endif
