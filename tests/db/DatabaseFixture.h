#ifndef KVX_TESTS_DB_DATABASEFIXTURE_H
#define KVX_TESTS_DB_DATABASEFIXTURE_H

#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <QStringList>
#include <QTemporaryDir>

#include "db/DbException.h"

#include <gtest/gtest.h>

#include <functional>

/// Runs each statement on `db` in one transaction and fails the test when one fails.
void runStatements(CMFCDaoDatabase& db, const QStringList& statements);
/// The column "n" of the first row of `sql` on `db` read as a Long; -999 when there is none.
long numberOf(CMFCDaoDatabase& db, const QString& sql);
/// The column "n" of every row of `sql` on `db` as text, joined by ",".
QString columnOf(CMFCDaoDatabase& db, const QString& sql);

/// A test on a new database file in a temporary folder.
class DatabaseFixture : public ::testing::Test {
protected:
    DatabaseFixture();

    QString path() const { return m_dir.filePath(QStringLiteral("data.mdb")); }

    /// Runs each statement and fails the test when one fails.
    void run(const QStringList& statements);
    /// The column "n" of the first row of `sql` read as a Long; -999 when there is none.
    long number(const QString& sql);
    /// The column "n" of every row of `sql` as text, joined by ",".
    QString column(const QString& sql);

    /// The engine error number `operation` throws; 0 (and a test failure) when it throws none.
    static int thrownError(const std::function<void()>& operation);

    QTemporaryDir m_dir;
    CMFCDaoDatabase m_db{132};
};

#endif
