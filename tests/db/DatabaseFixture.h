#ifndef KVX_TESTS_DB_DATABASEFIXTURE_H
#define KVX_TESTS_DB_DATABASEFIXTURE_H

#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"
#include "db/DbException.h"
#include "support/DatabaseOnDisk.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

/// A test on a new database file in a temporary folder.
class DatabaseFixture : public ::testing::Test, protected DatabaseStatements {
protected:
    DatabaseFixture();

    QString path() const { return m_dir.filePath(QStringLiteral("data.mdb")); }
    CMFCDaoDatabase& database() override { return m_db; }

    /// The engine error number `operation` throws; 0 (and a test failure) when it throws none.
    static int thrownError(const std::function<void()>& operation);

    QTemporaryDir m_dir;
    CMFCDaoDatabase m_db{132};
};

#endif
