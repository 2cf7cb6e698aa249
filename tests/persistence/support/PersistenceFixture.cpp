/*
 * Builds the rows that the mapper tests start from and gives the tests helpers to add, read and
 * refuse rows. The reference-book statements are appended to those of the catalogue fixture, and
 * catalogueStatements() hands over the whole list. The reading helpers go through open(), which
 * records a test failure itself when a query does not open, so they can return a plain value.
 * Triggers in the database make writes fail, which breaks a save without touching the mapper.
 */
#include "PersistenceFixture.h"

#include "db/CMFCDaoRecordset.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransitUIConfig.h"

#include <tuple>

QStringList persistenceCatalogueStatements()
{
    QStringList rows = catalogueFixtureStatements();
    // Only the first element is spelled as a tuple; it fixes the type of the list and the braced
    // ones convert to it.
    for (const auto& [id, name] : {std::tuple{1, "Power"}, {2, "Control"}, {3, "Signal"}})
        rows << QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (%1, '%2')")
                    .arg(id)
                    .arg(QString::fromLatin1(name));
    rows << "insert into CategoriesPipes(CategoryId, Name) values (1, 'Water')";
    // Categories are kept as text so that "null" goes into the SQL unquoted and leaves mark 8 with
    // no category.
    for (const auto& [id, category, name, diameter, veins] :
         {std::tuple{5, "1", "VVG", "12.5", "3x2.5"}, {6, "2", "KVVG", "14", "7x1.5"}, {8, "null", "NYM", "9", "2x1.5"}})
        rows << QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, "
                               "Veins) values (%1, %2, '%3', %4, -1, '%5')")
                    .arg(id)
                    .arg(QString::fromLatin1(category), QString::fromLatin1(name), QString::fromLatin1(diameter),
                         QString::fromLatin1(veins));
    rows << "insert into MarksPipes(MarkPipeId, CategoryId, Name, ExternalDiameter, Active) "
            "values (7, 1, 'PE32', 32, -1)";
    for (const auto& [id, name, color] : {std::tuple{1, "Power", 0x0000FF}, {2, "Data", 0x00FF00}, {3, "Fibre", 0xFF0000}})
        rows << QStringLiteral("insert into CablesTypes(CableTypeId, Name, Color, SortOrder) values (%1, '%2', %3, %1)")
                    .arg(id)
                    .arg(QString::fromLatin1(name))
                    .arg(color);
    // Stored with the larger id first, so a search of FirstTypeId alone would miss the partner of
    // type 1.
    rows << "insert into CablesTypesCompatibility(FirstTypeId, SecondTypeId) values (2, 1)";
    return rows;
}

PersistenceFixture::PersistenceFixture() = default;

// Defined here because the header only declares CJBSProject, and the unique_ptr needs the full
// type to delete it.
PersistenceFixture::~PersistenceFixture() = default;

CJBSProject& PersistenceFixture::project()
{
    if (!m_project)
        m_project = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
    return *m_project;
}

std::unique_ptr<CMFCDaoRecordset> PersistenceFixture::open(const QString& sql)
{
    auto rows = std::make_unique<CMFCDaoRecordset>(&m_db);
    // EXPECT, not ASSERT, since ASSERT returns without a value. The recordset comes back even when
    // it did not open, which is why text() and isNull() check IsOpen().
    EXPECT_TRUE(rows->Open(CMFCDaoRecordset::dbOpenSnapshot, sql))
        << sql.toStdString() << ": " << m_db.lastEngineError().toStdString();
    return rows;
}

long PersistenceFixture::count(const QString& table, const QString& where)
{
    QString sql = QStringLiteral("select count(*) as N from ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    // Starts at -1 so that a failed read cannot pass for an empty table.
    long n = -1;
    EXPECT_TRUE(open(sql)->GetLong(QStringLiteral("N"), n)) << sql.toStdString();
    return n;
}

QString PersistenceFixture::text(const QString& sql, const QString& column)
{
    const auto rows = open(sql);
    QString value;
    if (rows->IsOpen() && !rows->IsEOF())
        rows->GetString(column, value);
    return value;
}

bool PersistenceFixture::isNull(const QString& sql, const QString& column)
{
    const auto rows = open(sql);
    return !rows->IsOpen() || rows->IsEOF() || rows->IsFieldNull(column);
}

void PersistenceFixture::addProjectRow(long projectId, const QString& name)
{
    run({QStringLiteral("insert into Project(ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                        "CfgCablesJournalMinSpace) values (%1, '%2', '2024-01-02 03:04:05', '2024-01-02 03:04:05', 0, 0)")
             .arg(projectId)
             .arg(name)});
}

void PersistenceFixture::addTransitRow(long transitId, long projectId, const QString& name, int orderNumber)
{
    run({QStringLiteral("insert into Transit(TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                        "IsLocalProduct, WallType, InstType) values (%1, '%2', %3, 0, %4, 0, 0, 0, 0)")
             .arg(transitId)
             .arg(name)
             .arg(projectId)
             .arg(orderNumber)});
}

void PersistenceFixture::failWritesTo(const QString& table, const QString& condition)
{
    // A trigger covers one event, hence two: for Transit, fail_Transit_insert and
    // fail_Transit_update. In SQLite, raise(abort) undoes only the refused statement and keeps the
    // transaction open, so undoing the rest of a save is left to the code under test. A second
    // call for the same table needs allowWritesTo() first, as the names would clash.
    for (const char* event : {"insert", "update"}) {
        const QString sql = QStringLiteral("create trigger fail_%1_%2 before %2 on %1 when %3 "
                                           "begin select raise(abort, 'refused by the test'); end")
                                .arg(table, QString::fromLatin1(event), condition);
        ASSERT_TRUE(m_db.Execute(sql)) << sql.toStdString() << ": " << m_db.lastEngineError().toStdString();
    }
}

void PersistenceFixture::allowWritesTo(const QString& table)
{
    for (const char* event : {"insert", "update"})
        ASSERT_TRUE(m_db.Execute(QStringLiteral("drop trigger fail_%1_%2").arg(table, QString::fromLatin1(event))));
}
