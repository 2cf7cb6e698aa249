#ifndef KVX_TESTS_CATALOGUE_CATALOGUEDATABASE_H
#define KVX_TESTS_CATALOGUE_CATALOGUEDATABASE_H

#include "db/CDRNStorage.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// A test on a new database with the whole schema and no catalogue rows.
class CatalogueDatabase : public ::testing::Test {
protected:
    CatalogueDatabase();

    /// Runs `sql` and fails the test when it fails.
    void run(const QString& sql);
    /// Adds a project with one transit whose saved installation uses the combination `id`
    /// through `column` (ClassCombinationId or SleeveCombinationId).
    void addSavedInstallation(const char* column, long id);
    /// The column "n" of the first row of `sql` as a Long; -999 when there is none.
    long number(const QString& sql);
    /// The column "n" of every row of `sql` as text, joined by ",".
    QString column(const QString& sql);

    QTemporaryDir m_dir;
    CDRNStorage m_storage;
};

#endif
