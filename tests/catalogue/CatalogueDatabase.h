#ifndef KVX_TESTS_CATALOGUE_CATALOGUEDATABASE_H
#define KVX_TESTS_CATALOGUE_CATALOGUEDATABASE_H

#include "db/CDRNStorage.h"
#include "support/DatabaseOnDisk.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// A test on a copy of a new database with the whole schema and no catalogue rows
/// (createdSchemaDatabase()), opened as the program opens it.
class CatalogueDatabase : public ::testing::Test, protected DatabaseStatements {
protected:
    CatalogueDatabase();

    CMFCDaoDatabase& database() override { return m_storage; }
    /// Adds a project with one transit whose saved installation uses the combination `id`
    /// through `column` (ClassCombinationId or SleeveCombinationId).
    void addSavedInstallation(const char* column, long id);

    QTemporaryDir m_dir;
    CDRNStorage m_storage;
};

#endif
