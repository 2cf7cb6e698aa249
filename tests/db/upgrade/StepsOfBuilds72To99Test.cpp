#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"
#include "db/schema/CatalogueServices.h"

#include "support/QStringPrinter.h"

class StepsOfBuilds72To99Test : public UpgradeFixture {
protected:
    /// How many article rows name something in `column`, for each of the catalogue's kinds
    /// of product, as "column:count".
    QString articleCounts()
    {
        QStringList counts;
        for (const char* column :
             {"DraftInfoId", "SealingModuleId", "ComprUnitId", "ConfigId", "CoverPlateId", "StripId"})
            counts << QStringLiteral("%1:%2").arg(QLatin1String(column)).arg(number(
                QStringLiteral("select count(*) as n from Articles where %1 is not null").arg(QLatin1String(column))));
        return counts.join(QLatin1Char(' '));
    }
    /// The relations whose foreign table is the article table.
    long articleRelations()
    {
        return number(QStringLiteral("select count(*) as n from _Relations where ForeignTableName = 'Articles'"));
    }

    /// Expects each query to give the open file the rows it gives a created database.
    void expectRowsAsCreated(std::initializer_list<const char*> queries)
    {
        CDRNStorage created;
        ASSERT_EQ(created.OpenDatabase(createdPath(), QString(), false, false, QString(), false), 1);
        for (const char* query : queries) {
            const QString sql = QString::fromLatin1(query);
            EXPECT_EQ(column(sql), columnOf(created, sql)) << query;
        }
        created.Close(true);
    }

    CDRNDbSchema m_schema{m_storage};
};

TEST_F(StepsOfBuilds72To99Test, Build94ReplacesTheFramesMaterialsAndBringsTheCatalogueRowsOfThatBuild)
{
    openBuild(94);
    // What a file of build 94 lacks of the catalogue besides: the custom configurations from
    // list position 84 on (a new database adds them in list order), the special modules'
    // links and the current sleeve names.
    const QString sleeves = QStringLiteral("'%1', '%2'").arg(m_schema.catalogue().sleeveName(5),
                                                             m_schema.catalogue().sleeveName(6));
    run({QStringLiteral("delete from CustomConfigs where ConfigId > 84"),
         QStringLiteral("delete from FramesSealingModules where SpecialPos <> 0"),
         QStringLiteral("update Sleeves set Name = Name || ' B' where Name in (%1)").arg(sleeves)});
    ASSERT_GT(number(QStringLiteral("select count(*) as n from FramesMaterials")), 0);

    EXPECT_TRUE(m_schema.UpgradeFromBuild94());
    expectRowsAsCreated({"select FrameId as n from CustomConfigs order by FrameId",
                         "select FrameId || ':' || SealingModuleId || ':' || SpecialPos as n from FramesSealingModules "
                         "where SpecialPos <> 0 order by FrameId, SealingModuleId",
                         "select SleeveId || ':' || Name as n from Sleeves order by SleeveId"});
    // The frames' materials are dropped, not carried over to the drafts.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where name = 'FramesMaterials'")), 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from DraftMaterials")), 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from _Relations where ForeignTableName = 'DraftMaterials'")),
              2);
    EXPECT_EQ(column(QStringLiteral("select MigrationId || ':' || VERSION || ':' || MigrationNumber as n from "
                                    "Migrations")),
              QStringLiteral("1:1:10000"));
}

TEST_F(StepsOfBuilds72To99Test, Build95GivesTheProductsTheWeightsOfANewDatabase)
{
    openBuild(95);
    EXPECT_TRUE(m_schema.UpgradeFromBuild95());
    expectRowsAsCreated(
        {"select ConfigId || ':' || Weight as n from StandardConfigs order by ConfigId",
         "select ComprUnitId || ':' || Weight as n from CompressionUnits order by ComprUnitId",
         "select SealingModuleId || ':' || MinWeight || '-' || MaxWeight as n from SealingModules order by "
         "SealingModuleId",
         "select FrameId || ':' || ComprUnitWeight as n from Frames_ComprUnits order by FrameId"});
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where name = 'SleevesMaterials'")), 0);
}

TEST_F(StepsOfBuilds72To99Test, Build96MakesTheArticleTableAndWritesTheArticlesOfEveryKindOfProduct)
{
    openBuild(96);
    EXPECT_TRUE(m_schema.UpgradeFromBuild96());
    const QString counts = articleCounts();
    EXPECT_FALSE(counts.contains(QStringLiteral(":0"))) << counts.toStdString();
    // Eleven relations: those a new database has and the one to the installation types.
    EXPECT_EQ(articleRelations(), 11);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from _Relations where Name = "
                                    "'FK_Articles_InstallationTypes'")),
              1);
}

TEST_F(StepsOfBuilds72To99Test, Build96OnAFileThatHasAnArticleTableChangesNothing)
{
    openBuild(96);
    run({QStringLiteral("create table Articles(ArticleId Counter not null constraint PK_Articles primary key, Name "
                        "Text(50) not null)"),
         QStringLiteral("insert into Articles (ArticleId, Name) values (5, 'Артикул 7310-015')")});
    const long relations = articleRelations();
    EXPECT_FALSE(m_schema.UpgradeFromBuild96());
    EXPECT_EQ(column(QStringLiteral("select ArticleId || ' ' || Name as n from Articles")),
              QStringLiteral("5 Артикул 7310-015"));
    EXPECT_EQ(articleRelations(), relations);
}
