/*
 * Runs single upgrade steps, those of builds 101, 105, 106, 107 and 112, on files of these builds.
 * A test opens the file, changes rows or tables where its case needs it, calls the step on a
 * CDRNDbSchema over m_storage and reads the outcome back with SQL. What it should find comes from
 * the built-in catalogue, from a newly created database or from the file as it was before the
 * step. The loops call openBuild anew for each case, before any change is made.
 */
#include "SchemaComparison.h"
#include "UpgradeFixture.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/schema/CDRNDbSchema.h"

#include "support/QStringPrinter.h"

class StepsOfBuilds100To112Test : public UpgradeFixture {
protected:
    long columnCount(const char* table, const char* name)
    {
        return number(QStringLiteral("select count(*) as n from pragma_table_info('%1') where name = '%2'")
                          .arg(QLatin1String(table), QLatin1String(name)));
    }
};

TEST_F(StepsOfBuilds100To112Test, Build101GivesEachTransitTheClassOfItsFrameOrNothingWhenABuiltInFrameIsMissing)
{
    struct Case {
        bool frameMissing;
        bool upgraded;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        openBuild(101);
        // A transit on frame 12 (frame record 11 of a created database); frame 100 (record 99)
        // is one of the frames the step looks for.
        run({QStringLiteral("update Project set CfgCSVFieldsSeparator = ';', CfgScalePrecisionSeparator = ',', "
                            "CfgTransitsInRouteSeparator = '/'"),
             QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, "
                            "CfgFormatCablesJournal, CfgCablesJournalMinSpace, CfgCSVFieldsSeparator) values (7, "
                            "'Проект «Восток-3»', Now(), Now(), 0, 0, ';')"),
             QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                            "UIShowOnlyEMC, FrameId) values (11, 'Проход Г-1', 7, 0, 0, 1, 0, 12)")});
        // The transit itself uses frame 12, which stays in both cases, so the failure comes from a
        // built-in frame that no row inserted here refers to.
        if (c.frameMissing)
            run(QStringLiteral("delete from Frames where FrameId = 100"));
        CDRNDbSchema schema(m_storage);
        EXPECT_EQ(schema.UpgradeFromBuild101(), c.upgraded) << c.frameMissing;
        // Every project holds ";" before the step, so "distinct" gives a single ";" if the step
        // failed and changed none of them. Together with the count of ClassId columns below, this
        // shows that a failed step leaves neither of its changes behind.
        EXPECT_EQ(column(QStringLiteral("select distinct CfgCSVFieldsSeparator as n from Project")),
                  c.upgraded ? QString() : QStringLiteral(";"));
        EXPECT_EQ(columnCount("Transit", "ClassId"), c.upgraded ? 1 : 0);
        if (c.upgraded) {
            // The join counts transits whose class equals that of their own frame; the one
            // inserted above must be among them.
            EXPECT_EQ(number(QStringLiteral("select count(*) as n from Transit, Frames where Transit.FrameId = "
                                            "Frames.FrameId and Transit.ClassId = Frames.ClassId")),
                      1);
        }
    }
}

TEST_F(StepsOfBuilds100To112Test, Build105ConvertsTheOneColumnWallTypesAndKeepsTheTwoColumnOnes)
{
    // One text "id:Russian name:English name" per wall type, in catalogue order, to match the
    // query below, which sorts by id.
    QStringList builtIn;
    for (const WallTypeRecord& wall : BuiltinCatalogue::current().WallTypeCatalogue)
        builtIn << QStringLiteral("%1:%2:%3").arg(wall.WallTypeId).arg(QString::fromUtf8(wall.RUSName), QString::fromUtf8(wall.ENUName));
    for (const bool oneColumn : {true, false}) {
        openBuild(105);
        if (oneColumn) {
            run({QStringLiteral("drop table WallTypes"),
                 QStringLiteral("create table WallTypes(WallTypeId Long not null constraint PK_WallTypes primary key, "
                                "WallType Text(255) not null)"),
                 QStringLiteral("create unique index walltypeindex on WallTypes (WallType)")});
            // The old names get the ids 41 to 45. The expected list takes its ids from the
            // catalogue, so the step has to end with those, whatever the old table held.
            int id = 1;
            for (const char* name : {"Переборка", "Палуба", "Сэндвич-панель", "Шкаф", "Бетон"})
                run(QStringLiteral("insert into WallTypes (WallTypeId, WallType) values (%1, '%2')")
                        .arg(40 + id++)
                        .arg(QString::fromUtf8(name)));
        }
        CDRNDbSchema schema(m_storage);
        EXPECT_TRUE(schema.UpgradeFromBuild105()) << oneColumn;
        EXPECT_EQ(column(QStringLiteral("select WallTypeId || ':' || RUSName || ':' || ENUName as n from WallTypes "
                                        "order by WallTypeId")),
                  builtIn.join(QLatin1Char(',')))
            << oneColumn;
        EXPECT_EQ(columnCount("WallTypes", "WallType"), 0);
        // Converted files get name indexes that allow repeats; the others keep their unique ones.
        const QStringList schemaOfFile = schemaLines(path());
        // The list is searched for whole lines, so the line ending in "unique" and the one without
        // it cannot be mistaken for each other.
        EXPECT_EQ(schemaOfFile.contains(QStringLiteral("index WallTypes.ruswalltypeindex (RUSName) unique")), !oneColumn);
        EXPECT_EQ(schemaOfFile.contains(QStringLiteral("index WallTypes.ruswalltypeindex (RUSName)")), oneColumn);
        EXPECT_GT(number(QStringLiteral("select count(*) as n from Materials_Installation")), 0);
        // The view over wall types must still be there after the table was dropped and made again;
        // the colon ends its name, so a longer view name does not match.
        EXPECT_TRUE(schemaOfFile.filter(QStringLiteral("query Materials_Installation_WallTypes:")).size() == 1);
    }
}

TEST_F(StepsOfBuilds100To112Test, Build107AddsTheLaterModuleOfTheFirstTableOnlyWhenItIsMissing)
{
    const char* laterModule = BuiltinCatalogue::current().FixupModuleCatalogue[0].Table1Module;
    const QString linksOfModule =
        QStringLiteral("select FrameId as n from FramesSealingModules, SealingModules where "
                       "FramesSealingModules.SealingModuleId = SealingModules.SealingModuleId and ModuleName = '%1' "
                       "order by FrameId")
            .arg(QString::fromUtf8(laterModule));
    for (const bool missing : {false, true}) {
        openBuild(107);
        if (missing)
            run(QStringLiteral("delete from SealingModules where ModuleName = '%1'").arg(QString::fromUtf8(laterModule)));
        // Read after the deletion, and compared only when the module was left in place.
        const QString linksBefore = column(linksOfModule);
        CDRNDbSchema schema(m_storage);
        EXPECT_TRUE(schema.UpgradeFromBuild107());
        // A module that was missing is added and linked to frames 177 and 179; one already there
        // keeps exactly the links it had.
        EXPECT_EQ(column(linksOfModule), missing ? QStringLiteral("177,179") : linksBefore);
    }
}

TEST_F(StepsOfBuilds100To112Test, Builds106And112GiveFramesTheSecondDraftsTheyAddOnce)
{
    // The drafts of the frames of a class, by frame type and draft name.
    const QString links = QStringLiteral("select FrameType || ':' || DraftInfoName as n from FramesDraftsInfo, Frames, "
                                         "Classes, DraftsInfo where FramesDraftsInfo.FrameId = Frames.FrameId and "
                                         "Frames.ClassId = Classes.ClassId and FramesDraftsInfo.DraftInfoId = "
                                         "DraftsInfo.DraftInfoId and Classes.Name = %1 order by 1");
    // From the newer build down: the file of 106 is made from that of 112.
    const struct {
        long build;
        int classIndex;
    } cases[] = {{112, 27}, {106, 12}};
    // One created database serves as the model for both cases, so it stays open until the loop is
    // done.
    CDRNStorage created;
    ASSERT_EQ(created.OpenDatabase(createdPath(), QString(), false, false, QString()), 1);
    for (const auto& c : cases) {
        openBuild(c.build);
        CDRNDbSchema schema(m_storage);
        // Run again, as on a file whose frames the copy of their class gave the second drafts
        // already: each link stays single.
        for (const int pass : {1, 2}) {
            EXPECT_TRUE(c.build == 112 ? schema.UpgradeFromBuild112() : schema.UpgradeFromBuild106()) << c.build;
            // Compares frame types and draft names instead of ids, which may differ between the
            // two databases. A link stored twice would be listed twice and break the equality.
            EXPECT_EQ(column(links.arg(classLiteral(c.classIndex))),
                      columnOf(created, links.arg(classLiteral(c.classIndex))))
                << c.build << " pass " << pass;
        }
    }
    created.Close(true);
}
