#ifndef KVX_TESTS_DB_SCHEMAFIXTURE_H
#define KVX_TESTS_DB_SCHEMAFIXTURE_H

#include "DatabaseFixture.h"
#include "RecordingCatalogue.h"

#include "db/CDRNStorage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

/// What a database holds of its own schema, the layer's objects left out.
struct SchemaCounts {
    long tables = 0;
    long columns = 0;
    long relations = 0;
    long indexes = 0;
    long views = 0;

    bool operator==(const SchemaCounts&) const = default;
};

void PrintTo(const SchemaCounts& counts, std::ostream* out);

SchemaCounts schemaCounts(CMFCDaoDatabase& db);

/// The definition of every object of the database, its relations and its properties, as
/// text to compare a database before and after an operation.
QString schemaSnapshot(CMFCDaoDatabase& db);

/// A test on a database file in a temporary folder, whose catalogue services record what
/// schema objects call (`m_script`).
class SchemaFixture : public ::testing::Test, protected DatabaseStatements {
protected:
    SchemaFixture();

    QString path() const { return m_dir.filePath(QStringLiteral("data.mdb")); }

    /// Creates the database with the whole schema (CreateDatabase); the test fails when
    /// that fails.
    void create();
    /// Opens a copy of a database created with the whole schema and no catalogue rows
    /// (createdSchemaDatabase()), as create() leaves it; for tests of what comes after
    /// creation.
    void openCreatedCopy();

    CMFCDaoDatabase& database() override { return m_storage; }

    std::shared_ptr<RecordingCatalogue::Script> m_script = std::make_shared<RecordingCatalogue::Script>();
    QTemporaryDir m_dir;
    CDRNStorage m_storage;
};

#endif
