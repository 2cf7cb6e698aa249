/*
 * Takes the measure of a database's schema by querying SQLite's `sqlite_master` and the tables
 * `_Relations` and `_DbProperties`, and prepares the storage that schema tests work on. The
 * constructor gives the storage its catalogue factory, so it is in place before create() or
 * openCreatedCopy() makes the file; the counts and the snapshot are then read from the open
 * database.
 */
#include "SchemaFixture.h"

#include <ostream>

namespace {

// A condition without its own "where", so that both counts can append it to their query.
const QString ownTable = QStringLiteral("type = 'table' and substr(name, 1, 1) <> '_' and substr(name, 1, 7) <> 'sqlite_'");

} // namespace

void PrintTo(const SchemaCounts& counts, std::ostream* out)
{
    *out << counts.tables << " tables, " << counts.columns << " columns, " << counts.relations << " relations, "
         << counts.indexes << " indexes, " << counts.views << " views";
}

SchemaCounts schemaCounts(CMFCDaoDatabase& db)
{
    SchemaCounts counts;
    counts.tables = numberOf(db, QStringLiteral("select count(*) as n from sqlite_master where ") + ownTable);
    counts.columns = numberOf(db, QStringLiteral("select sum((select count(*) from pragma_table_info(m.name))) as n "
                                                 "from sqlite_master m where ") + ownTable);
    counts.relations = numberOf(db, QStringLiteral("select count(*) as n from _Relations"));
    // Indexes the program makes are kept as "table$index"; the relations' own are not counted.
    counts.indexes = numberOf(db, QStringLiteral("select count(*) as n from sqlite_master where type = 'index' and "
                                                 "instr(name, '$') > 0"));
    counts.views = numberOf(db, QStringLiteral("select count(*) as n from sqlite_master where type = 'view'"));
    return counts;
}

QString schemaSnapshot(CMFCDaoDatabase& db)
{
    // SQLite keeps no text for the indexes it makes by itself, hence the null test. Sorting by
    // name keeps the order of creation out of the comparison.
    return columnOf(db, QStringLiteral("select sql as n from sqlite_master where sql is not null order by name")) + "\n"
        + columnOf(db, QStringLiteral("select Name as n from _Relations order by Name")) + "\n"
        + columnOf(db, QStringLiteral("select Name as n from _DbProperties order by Name")) + "\n"
        + columnOf(db, QStringLiteral("select Value as n from _DbProperties order by Name"));
}

SchemaFixture::SchemaFixture()
{
    m_storage.setCatalogueFactory(RecordingCatalogue::factory(m_script));
}

void SchemaFixture::create()
{
    ASSERT_TRUE(createSchemaDatabase(m_storage, path()));
}

void SchemaFixture::openCreatedCopy()
{
    ASSERT_TRUE(openDatabaseCopy(m_storage, createdSchemaDatabase(), path()));
}
