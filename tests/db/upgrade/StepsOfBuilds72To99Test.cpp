#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"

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

    CDRNDbSchema m_schema{m_storage};
};

TEST_F(StepsOfBuilds72To99Test, Build95GivesTheProductsTheWeightsOfANewDatabase)
{
    openBuild(95);
    EXPECT_TRUE(m_schema.UpgradeFromBuild95());
    CDRNStorage created;
    ASSERT_EQ(created.OpenDatabase(createdPath(), QString(), false, false, QString(), false), 1);
    for (const char* weights :
         {"select ConfigId || ':' || Weight as n from StandardConfigs order by ConfigId",
          "select ComprUnitId || ':' || Weight as n from CompressionUnits order by ComprUnitId",
          "select SealingModuleId || ':' || MinWeight || '-' || MaxWeight as n from SealingModules order by "
          "SealingModuleId",
          "select FrameId || ':' || ComprUnitWeight as n from Frames_ComprUnits order by FrameId"}) {
        const QString sql = QString::fromLatin1(weights);
        EXPECT_EQ(column(sql), columnOf(created, sql)) << weights;
    }
    created.Close(true);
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
