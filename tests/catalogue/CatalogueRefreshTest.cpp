#include "catalogue/sync/BuiltinCatalogueServices.h"

#include "FixtureCatalogue.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "db/schema/CDRNDbSchema.h"
#include "support/DatabaseOnDisk.h"

#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

/// The services of the built-in catalogue with a refresh that fails at step `failAt`, after
/// running it (so that the failing step has written what it could), or throws there.
class FailingRefresh : public BuiltinCatalogueServices {
public:
    FailingRefresh(CDRNStorage& storage, int failAt, bool throwing, int& stepsRun)
        : BuiltinCatalogueServices(storage, BuiltinCatalogue::current())
        , m_failAt(failAt)
        , m_throwing(throwing)
        , m_stepsRun(stepsRun)
    {
    }

protected:
    bool runRefreshStep(int step, const std::function<bool()>& run) override
    {
        ++m_stepsRun;
        const bool done = BuiltinCatalogueServices::runRefreshStep(step, run);
        if (step != m_failAt)
            return done;
        if (m_throwing)
            throw DbException(DbException::NoTransaction, QStringLiteral("injected"));
        return false;
    }

private:
    int m_failAt;
    bool m_throwing;
    int& m_stepsRun;
};

/// A database created by the services of a catalogue (the fixture's unless given), with a
/// user's project, a transit and its saved installation on the catalogue rows.
class CatalogueRefreshTest : public testing::Test {
protected:
    explicit CatalogueRefreshTest(const BuiltinCatalogue& catalogue = fixtureCatalogue())
        : m_saved(BuiltinCatalogue::current())
    {
        BuiltinCatalogue::current() = catalogue;
        BuiltinCatalogue::current().resetIds();
        installCatalogueServices(m_storage);
        createSchemaDatabase(m_storage, m_dir.filePath(QStringLiteral("data.mdb")));
        addUserRows();
    }
    ~CatalogueRefreshTest() override
    {
        BuiltinCatalogue::current().resetIds();
        BuiltinCatalogue::current() = m_saved;
    }

    void run(const QString& sql)
    {
        EXPECT_TRUE(m_storage.Execute(sql)) << sql.toStdString() << ": " << m_storage.lastEngineError().toStdString();
    }

    void addUserRows()
    {
        run(QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                           "CfgCablesJournalMinSpace) values (1, 'Deck 4', '2026-01-02 03:04:05', "
                           "'2026-01-02 03:04:05', 0, 0)"));
        run(QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, SealedInstallationId, OrderNum, "
                           "ConfigType, IsLocalProduct, WallType, InstType) values (1, 'T-1', 1, 0, 1, 1, 0, 0, 1, 1)"));
        run(QStringLiteral("insert into SealedInstallation (SealedInstallationId, StripId, MainSideInstallationTypeId, "
                           "SecondaryInstallationTypeId, Kor_Depth) select 1, min(StripId), min(InstallationTypeId), "
                           "max(InstallationTypeId), 60 from Strips, InstallationTypes"));
    }

    /// The rows of `sql`, each as its values joined by "|", read by a connection of its own
    /// (which sees what the storage committed). Numbers with a fraction compare to single
    /// precision: a Single column holds what a recordset write rounded or what an insert
    /// statement wrote.
    QStringList rows(const QString& sql)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(m_dir.filePath(QStringLiteral("data.mdb")).toUtf8().constData(), &db,
                      SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
            << sql.toStdString();
        QStringList result;
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                if (sqlite3_column_type(statement, i) == SQLITE_FLOAT) {
                    values << QString::number(sqlite3_column_double(statement, i), 'g', 6);
                    continue;
                }
                const unsigned char* text = sqlite3_column_text(statement, i);
                values << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QStringLiteral("<null>"));
            }
            result << values.join(QLatin1Char('|'));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return result;
    }

    /// Every schema object and every row of every table, by table. The tables a refresh
    /// writes anew (the article rows, the wall-type and module links, the drafts' parts) are
    /// compared without their ids and order,
    /// the relations (two of which the refresh makes again) in any order, and the counters
    /// the refresh advances are left out.
    std::map<QString, QStringList> tables()
    {
        std::map<QString, QStringList> result;
        result[QStringLiteral("sqlite_master")]
            = rows(QStringLiteral("select type, name, tbl_name, sql from sqlite_master order by type, name"));
        for (const QString& table :
            rows(QStringLiteral("select name from sqlite_master where type = 'table' and name <> 'sqlite_sequence' "
                                "order by name"))) {
            QStringList& tableRows = result[table];
            tableRows = rows(QStringLiteral("select * from \"%1\" order by rowid").arg(table));
            if (table == QLatin1String("Articles") || table == QLatin1String("WallTypes_Classes_Inst")) {
                for (QString& row : tableRows)
                    row = row.section(QLatin1Char('|'), 1);
                tableRows.sort();
            }
            if (table == QLatin1String("FramesSealingModules") || table == QLatin1String("FramesParts"))
                tableRows.sort();
            if (table == QLatin1String("_Relations"))
                tableRows.sort();
        }
        return result;
    }

    QString dump()
    {
        QStringList out;
        for (const auto& [table, tableRows] : tables())
            out << table << tableRows;
        return out.join(QLatin1Char('\n'));
    }

    /// The standard configurations with their pictures, weights and module groups, the frames
    /// with a custom configuration and the classes' sleeve links, by name where a name is
    /// known, one sorted list.
    QStringList configurations()
    {
        const std::pair<const char*, const char*> parts[] = {
            { "config ", "select ConfigName, ImgJpg, Weight from StandardConfigs" },
            { "group ", "select ConfigName, SealingModuleId, ModulesNum from StdCfgCableGroups, StandardConfigs where "
                        "StandardConfigs.ConfigId = StdCfgCableGroups.ConfigId" },
            { "custom ", "select FrameId from CustomConfigs" },
            { "link ", "select Classes.Name || ' ' || ifnull(Sleeves.Name, '-') from ClassesSleeves join Classes on "
                       "Classes.ClassId = ClassesSleeves.ClassId left join Sleeves on Sleeves.SleeveId = "
                       "ClassesSleeves.SleeveId" },
        };
        QStringList result;
        for (const auto& [prefix, sql] : parts) {
            for (const QString& row : rows(QString::fromUtf8(sql)))
                result << QString::fromUtf8(prefix) + row;
        }
        result.sort();
        return result;
    }

    long count(const QString& sql)
    {
        const QStringList result = rows(sql);
        return result.isEmpty() ? -1 : result.first().toLong();
    }

    BuiltinCatalogue m_saved;
    QTemporaryDir m_dir;
    CDRNStorage m_storage;
};

TEST_F(CatalogueRefreshTest, RefreshRestoresDamagedCatalogueRowsAndKeepsUserRows)
{
    // The transit is drawn on a draft of its frame.
    run(QStringLiteral("update Transit set FrameId = (select FrameId from Frames where FrameType = 'FX-R 1'), "
                       "DraftInfoId = (select DraftInfoId from DraftsInfo where DxfPath = 'draw/fx_r_1x1.dxf')"));
    ASSERT_TRUE(CDRNDbSchema(m_storage).RefreshCatalogue());
    const QString intact = dump();
    ASSERT_GT(count(QStringLiteral("select count(*) from Articles where CoverPlateId is not null")), 0);
    ASSERT_GT(count(QStringLiteral("select count(*) from Articles where StripId is not null")), 0);
    ASSERT_GT(count(QStringLiteral("select count(*) from FramesParts")), 1);

    // Rows deleted and values changed across the catalogue.
    const char* damage[] = {
        "delete from Articles where ArticleId in (select min(ArticleId) from Articles)",
        "update Articles set Name = 'wrong' where CoverPlateId is not null",
        "delete from Articles where StripId is not null",
        "update Materials set RUSName = 'wrong'",
        "update Strips set IsActive = 7",
        "update InstallationTypes set ExSuffix = 'Q'",
        "update SealingModules set MinValue = -1 where SealingModuleId = (select min(SealingModuleId) from SealingModules)",
        "delete from FramesSealingModules where FrameId = (select min(FrameId) from FramesSealingModules)",
        "insert into FramesSealingModules (FrameId, SealingModuleId, SpecialPos) select max(FrameId), "
        "max(SealingModuleId), 3 from Frames, SealingModules",
        "update FramesParts set Amount = Amount + 7",
        "delete from FramesParts where rowid = (select min(rowid) from FramesParts)",
        "update CompressionUnits set ExternalY = 30",
        "update Frames set ComprUnitId = (select max(ComprUnitId) from CompressionUnits), SpecialComprUnitId = "
        "(select min(ComprUnitId) from CompressionUnits), CoverPlateId = null",
        // A second draft of one name linked to the frame, with its materials.
        "create temp table Copied as select * from DraftsInfo where DxfPath = 'draw/fx_r_1x1.dxf'",
        "update Copied set DraftInfoId = (select max(DraftInfoId) + 1 from DraftsInfo)",
        "insert into DraftsInfo select * from Copied",
        "insert into FramesDraftsInfo (DraftInfoId, FrameId) select DraftInfoId, FrameId from Copied, Frames where "
        "FrameType = 'FX-R 1'",
        "insert into DraftMaterials (DraftInfoId, MaterialId, Weight) select (select DraftInfoId from Copied), "
        "MaterialId, Weight + 1 from DraftMaterials where DraftInfoId = (select min(DraftInfoId) from DraftsInfo "
        "where DxfPath = 'draw/fx_r_1x1.dxf')",
        // A third linked to nothing, the transit moved onto it.
        "update Copied set DraftInfoId = DraftInfoId + 1",
        "insert into DraftsInfo select * from Copied",
        "update Transit set DraftInfoId = (select DraftInfoId from Copied)",
        "drop table Copied",
        // The draft of the inactive frame, and a link to another frame's draft.
        "update DraftsInfo set PackingSpaceX = 7 where DraftInfoName = '1x1' and DxfPath = ''",
        "insert into FramesDraftsInfo (DraftInfoId, FrameId) select DraftInfoId, FrameId from DraftsInfo, Frames "
        "where DxfPath = 'draw/fx_r_2x1.dxf' and FrameType = 'FX-S 1'",
    };
    for (const char* statement : damage)
        run(QString::fromUtf8(statement));
    ASSERT_NE(dump(), intact);
    ASSERT_TRUE(CDRNDbSchema(m_storage).RefreshCatalogue());
    EXPECT_EQ(dump(), intact);
    // The user's rows are untouched.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Transit where SealedInstallationId = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from SealedInstallation")), 1);

    // A draft linked to nothing that the transit names and its frame has no draft of that
    // name for is kept, and so is the transit's link to it.
    const char* named[] = {
        "create temp table Copied as select * from DraftsInfo where DxfPath = 'draw/fx_r_2x1.dxf'",
        "update Copied set DraftInfoId = (select max(DraftInfoId) + 1 from DraftsInfo), DraftInfoName = "
        "'Эскиз заказчика №2'",
        "insert into DraftsInfo select * from Copied",
        "update Transit set DraftInfoId = (select DraftInfoId from Copied)",
        "drop table Copied",
    };
    for (const char* statement : named)
        run(QString::fromUtf8(statement));
    ASSERT_TRUE(CDRNDbSchema(m_storage).RefreshCatalogue());
    EXPECT_EQ(rows(QStringLiteral("select DraftInfoName from Transit, DraftsInfo where "
                                  "Transit.DraftInfoId = DraftsInfo.DraftInfoId")),
        QStringList { QStringLiteral("Эскиз заказчика №2") });
}

TEST_F(CatalogueRefreshTest, ASavedTransitStillReadsItsDraftThroughItsFrame)
{
    run(QStringLiteral("update Transit set FrameId = (select FrameId from Frames where FrameType = 'FX-R 1'), "
                       "DraftInfoId = (select DraftInfoId from DraftsInfo where DxfPath = 'draw/fx_r_1x1.dxf')"));
    // A copy of the transit's draft, the transit moved onto it and its frame linked to it.
    const char* const copied[] = {
        "create temp table Copied as select * from DraftsInfo where DxfPath = 'draw/fx_r_1x1.dxf' and DraftInfoName "
        "= '1x1'",
        "update Copied set DraftInfoId = (select max(DraftInfoId) + 1 from DraftsInfo)",
        "insert into DraftsInfo select * from Copied",
        "insert into FramesDraftsInfo (DraftInfoId, FrameId) select DraftInfoId, FrameId from Copied, Frames where "
        "FrameType = 'FX-R 1'",
        "update Transit set DraftInfoId = (select DraftInfoId from Copied)",
    };
    const struct {
        const char* what;
        std::vector<const char*> damage;
        QString draft;
    } cases[] = {
        { "a draft of the user's own name", { "update DraftsInfo set DraftInfoName = 'Эскиз заказчика №3' where "
                                              "DraftInfoId = (select DraftInfoId from Copied)" },
            QStringLiteral("Эскиз заказчика №3") },
        { "a second draft of the catalogue's name that a frame the catalogue lacks links too",
            { "create temp table Other as select * from Frames where FrameType = 'FX-R 1'",
                "update Other set FrameId = (select max(FrameId) + 1 from Frames), FrameType = 'FX-R 9'",
                "insert into Frames select * from Other", "drop table Other",
                "insert into FramesDraftsInfo (DraftInfoId, FrameId) select DraftInfoId, FrameId from Copied, Frames "
                "where FrameType = 'FX-R 9'" },
            QStringLiteral("1x1") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* statement : copied)
            run(QString::fromUtf8(statement));
        for (const char* statement : c.damage)
            run(QString::fromUtf8(statement));
        run(QStringLiteral("drop table Copied"));
        ASSERT_TRUE(CDRNDbSchema(m_storage).RefreshCatalogue());
        EXPECT_EQ(rows(QStringLiteral("select DraftInfoName from Transit, DraftsInfo, FramesDraftsInfo where "
                                      "Transit.DraftInfoId = DraftsInfo.DraftInfoId and FramesDraftsInfo.FrameId = "
                                      "Transit.FrameId and FramesDraftsInfo.DraftInfoId = Transit.DraftInfoId")),
            QStringList { c.draft });
    }
}

// A second row of the listed configuration, as an upgrade step that adds it again stores it.
const char* const repeatedConfiguration = "insert into StandardConfigs (ConfigName, FrameId, ImgJpg, Weight) select "
                                          "ConfigName, FrameId, ImgJpg, 0 from StandardConfigs";
// A configuration no record names, as an older build stored it.
const char* const unlistedConfiguration = "insert into StandardConfigs (ConfigName, FrameId, ImgJpg, Weight) select 'ZK "
                                          "5/9', max(FrameId), '/qel_img/kit_solutions/zk/ZK5_9.jpg', 0 from Frames";
// A module group of the last configuration.
const char* const groupOfLastConfiguration = "insert into StdCfgCableGroups (ConfigId, SealingModuleId, ModulesNum) "
                                             "select max(ConfigId), min(SealingModuleId), 1 from StandardConfigs, "
                                             "SealingModules";

/// The statement linking class `className` to sleeve kind `sleeveName`, or with none to use
/// without a sleeve.
QString sleeveLink(const QString& className, const QString& sleeveName = QString())
{
    const QString sleeve = sleeveName.isEmpty()
        ? QStringLiteral("null")
        : QStringLiteral("(select SleeveId from Sleeves where Name = '%1')").arg(sleeveName);
    return QStringLiteral("insert into ClassesSleeves (ClassId, SleeveId) select ClassId, %1 from Classes where Name = "
                          "'%2'")
        .arg(sleeve, className);
}

TEST_F(CatalogueRefreshTest, RefreshGivesTheConfigurationsAndSleeveLinksTheCatalogueLists)
{
    const QStringList intact = configurations();
    ASSERT_EQ(count(QStringLiteral("select count(*) from StdCfgCableGroups")), 2);
    ASSERT_EQ(count(QStringLiteral("select count(*) from CustomConfigs")), 2);
    const struct {
        const char* what;
        QStringList damage;
    } cases[] = {
        { "a module group missing",
          { QStringLiteral("delete from StdCfgCableGroups where rowid = (select min(rowid) from StdCfgCableGroups)") } },
        { "a wrong weight and a group of another module",
          { QStringLiteral("update StandardConfigs set Weight = 0"),
            QStringLiteral("insert into StdCfgCableGroups (ConfigId, SealingModuleId, ModulesNum) select min(ConfigId), "
                           "max(SealingModuleId), 9 from StandardConfigs, SealingModules") } },
        { "a configuration stored twice, with its groups",
          { QString::fromUtf8(repeatedConfiguration), QString::fromUtf8(groupOfLastConfiguration) } },
        { "a configuration no record names, with a group",
          { QString::fromUtf8(unlistedConfiguration), QString::fromUtf8(groupOfLastConfiguration) } },
        { "a frame without its custom configuration",
          { QStringLiteral("delete from CustomConfigs where ConfigId = (select min(ConfigId) from CustomConfigs)") } },
        { "sleeve links the classes do not list",
          { sleeveLink(QStringLiteral("FX-R"), QStringLiteral("FS-100")), sleeveLink(QStringLiteral("FX-K")) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& statement : c.damage)
            run(statement);
        ASSERT_NE(configurations(), intact);
        ASSERT_TRUE(CDRNDbSchema(m_storage).RefreshCatalogue());
        EXPECT_EQ(configurations(), intact);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from Transit where SealedInstallationId = 1")), 1);
}

TEST_F(CatalogueRefreshTest, RefreshKeepsTheConfigurationsAndSleeveLinksSavedTransitsUse)
{
    const QStringList intact = configurations();
    // The first transit chose a second row of the listed configuration, the second transit a
    // configuration no record names and a sleeve of a kind its class does not list; the third
    // transit has no sleeve, a use its class does not list either.
    const QStringList saved = {
        QString::fromUtf8(repeatedConfiguration),
        QStringLiteral("update Transit set ConfigId = (select max(ConfigId) from StandardConfigs) where TransitId = 1"),
        QString::fromUtf8(unlistedConfiguration),
        QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                       "IsLocalProduct, WallType, InstType, ClassId, ConfigId, SealedSleeveId) select 2, 'Т-2 «гильза»', "
                       "1, 1, 2, 0, 0, 1, 1, ClassId, (select max(ConfigId) from StandardConfigs), 7 from Classes where "
                       "Name = 'FX-R'"),
        QStringLiteral("insert into SealedSleeves (SealedSleeveId, SleeveTypeId, MaterialId) select 7, max(TypeId), "
                       "(select min(MaterialId) from Materials) from SleevesTypes, Sleeves where SleevesTypes.SleeveId = "
                       "Sleeves.SleeveId and Sleeves.Name = 'FS-KIT'"),
        QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                       "IsLocalProduct, WallType, InstType, ClassId) select 3, 'T-3', 1, 0, 3, 0, 0, 1, 1, ClassId from "
                       "Classes where Name = 'FX-K'"),
        sleeveLink(QStringLiteral("FX-R"), QStringLiteral("FS-KIT")),
        sleeveLink(QStringLiteral("FX-K")),
        // Used by no transit.
        sleeveLink(QStringLiteral("FX-R"), QStringLiteral("FS-100")),
    };
    for (const QString& statement : saved)
        run(statement);
    ASSERT_TRUE(CDRNDbSchema(m_storage).RefreshCatalogue());

    QStringList kept = intact;
    kept << QStringLiteral("config ZK 5/9|/qel_img/kit_solutions/zk/ZK5_9.jpg|0") << QStringLiteral("link FX-K -")
         << QStringLiteral("link FX-R FS-KIT");
    kept.sort();
    EXPECT_EQ(configurations(), kept);
    EXPECT_EQ(rows(QStringLiteral("select TransitId, StandardConfigs.ConfigName from Transit left join StandardConfigs "
                                  "on StandardConfigs.ConfigId = Transit.ConfigId order by TransitId")),
              QStringList({ QStringLiteral("1|SC-1"), QStringLiteral("2|ZK 5/9"), QStringLiteral("3|<null>") }));
    EXPECT_EQ(count(QStringLiteral("select count(*) from SealedSleeves")), 1);
}

/// A catalogue to make the new database with.
struct CatalogueSource {
    const char* name;
    BuiltinCatalogue (*make)();
};

class NewDatabaseRefreshTest : public CatalogueRefreshTest, public testing::WithParamInterface<CatalogueSource> {
protected:
    NewDatabaseRefreshTest()
        : CatalogueRefreshTest(GetParam().make())
    {
    }
};

TEST_P(NewDatabaseRefreshTest, ARefreshOfANewDatabaseChangesNoTable)
{
    const std::map<QString, QStringList> created = tables();
    ASSERT_GT(count(QStringLiteral("select count(*) from Articles")), 0);
    // The refresh runs in a later program run, which starts without written-back ids.
    BuiltinCatalogue::current().resetIds();
    ASSERT_TRUE(CDRNDbSchema(m_storage).RefreshCatalogue());
    const std::map<QString, QStringList> refreshed = tables();
    ASSERT_EQ(refreshed.size(), created.size());
    for (const auto& [table, createdRows] : created) {
        SCOPED_TRACE(table.toStdString());
        const QStringList& refreshedRows = refreshed.at(table);
        EXPECT_EQ(refreshedRows.size(), createdRows.size());
        // The first row that differs, rather than the whole table.
        const auto differs = std::mismatch(createdRows.begin(), createdRows.end(), refreshedRows.begin(),
                                           refreshedRows.end());
        if (differs.first != createdRows.end() && differs.second != refreshedRows.end()) {
            EXPECT_EQ(differs.second->toStdString(), differs.first->toStdString());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, NewDatabaseRefreshTest,
    testing::Values(CatalogueSource { "Fixture", &fixtureCatalogue },
        CatalogueSource { "BuiltIn", &BuiltinCatalogue::generated }),
    [](const testing::TestParamInfo<CatalogueSource>& info) { return std::string(info.param.name); });

TEST_F(CatalogueRefreshTest, AFailureAtAnyStepLeavesTheDatabaseAsItWas)
{
    struct Injection {
        int failAt;
        bool throwing;
        int stepsRun = 0;
    };
    Injection injection { 0, false };
    m_storage.setCatalogueFactory([&](CDRNStorage& storage) -> std::unique_ptr<CatalogueServices> {
        return std::make_unique<FailingRefresh>(storage, injection.failAt, injection.throwing, injection.stepsRun);
    });
    for (const bool throwing : { false, true }) {
        // Damage that the refresh repairs, so that the steps have something to write.
        run(QStringLiteral("update Strips set IsActive = 7"));
        run(QStringLiteral("delete from Articles where CoverPlateId is not null"));
        const QString before = dump();
        // Each step in turn, until the step to fail is past the last one.
        for (int failAt = 0;; ++failAt) {
            SCOPED_TRACE(testing::Message() << "step " << failAt << (throwing ? ", thrown" : ""));
            injection = Injection { failAt, throwing };
            bool failed = false;
            try {
                failed = !CDRNDbSchema(m_storage).RefreshCatalogue();
            } catch (const DbException&) {
                failed = true;
            }
            if (injection.stepsRun <= failAt) {
                EXPECT_FALSE(failed);
                EXPECT_GT(failAt, 10);
                break;
            }
            EXPECT_TRUE(failed);
            ASSERT_EQ(injection.stepsRun, failAt + 1);
            ASSERT_EQ(dump(), before);
        }
    }
}

} // namespace
