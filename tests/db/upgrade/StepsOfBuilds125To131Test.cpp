/*
 * Runs single upgrade steps of the schema on a database file of the build they start from, then
 * checks their return value and the rows they leave. A test opens such a file, plants rows or
 * columns that the step must remove, keep or replace, calls the step on m_schema, and reads the
 * tables back with queries whose result column is named n. The schema works on the fixture's
 * m_storage, the database the planted rows go to, so the planting has to come before the call.
 */
#include "UpgradeFixture.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/schema/CDRNDbSchema.h"

#include "support/QStringPrinter.h"

class StepsOfBuilds125To131Test : public UpgradeFixture {
protected:
    /// The id of the first frame of class record `classIndex`.
    long firstFrameOf(int classIndex)
    {
        // min gives one row even for a class without frames, then with a null id.
        return number(QStringLiteral("select min(FrameId) as n from Frames, Classes where Frames.ClassId = "
                                     "Classes.ClassId and Classes.Name = %1")
                          .arg(classLiteral(classIndex)));
    }
    /// The module links of frame `frameId` as "module:special position", in module order.
    QString linksOf(long frameId)
    {
        // Module 12 at position 7 reads as 12:7. The fixed order lets two lists be compared as
        // text.
        return column(QStringLiteral("select SealingModuleId || ':' || SpecialPos as n from FramesSealingModules "
                                     "where FrameId = %1 order by SealingModuleId, SpecialPos")
                          .arg(frameId));
    }

    CDRNDbSchema m_schema{m_storage};
};

TEST_F(StepsOfBuilds125To131Test, Build125WithoutTheSortOrderIndexKeepsTheModuleLinksItHadRelinked)
{
    openBuild(125);
    run(QStringLiteral("drop index SortOrderIndex on CablesTypes"));
    const long frame = firstFrameOf(36);
    // Position 7 marks the link planted here. The list read next includes it, so a step that
    // replaced the frame's links for good would be noticed.
    run(QStringLiteral("insert into FramesSealingModules (SealingModuleId, FrameId, SpecialPos) select "
                       "max(SealingModuleId), %1, 7 from SealingModules")
            .arg(frame));
    const QString links = linksOf(frame);
    // Without SortOrderIndex the step reports failure. The links must then read as before, and the
    // index on the type names must not exist.
    EXPECT_FALSE(m_schema.UpgradeFromBuild125());
    EXPECT_EQ(linksOf(frame), links);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where name = 'CablesTypes$cablestypesname'")),
              0);
}

TEST_F(StepsOfBuilds125To131Test, Build126RemovesTheFramelessArticlesOfClass27sDrafts)
{
    openBuild(126);
    const QString draftOfClass27 =
        QStringLiteral("(select min(FramesDraftsInfo.DraftInfoId) from FramesDraftsInfo, Frames, Classes where "
                       "FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and "
                       "Classes.Name = %1)")
            .arg(classLiteral(27));
    // Both articles hang on the same draft of class 27, but KV-Т126 has a null FrameId and KV-Т127
    // a frame, and only that may decide which one goes. The draft is looked up here, while the
    // class still has its name.
    run({QStringLiteral("insert into Articles (Name, DraftInfoId) select 'KV-Т126', %1").arg(draftOfClass27),
         QStringLiteral("insert into Articles (Name, DraftInfoId, FrameId) select 'KV-Т127', %1, min(FrameId) from "
                        "Frames")
             .arg(draftOfClass27)});
    const QString kept = QStringLiteral("select Name as n from Articles where Name like 'KV-Т*' order by Name");
    // With the class renamed, class 27 is missing: nothing matches and the step commits.
    run(QStringLiteral("update Classes set Name = 'Класс снят' where Name = %1").arg(classLiteral(27)));
    EXPECT_TRUE(m_schema.UpgradeFromBuild126());
    EXPECT_EQ(column(kept), QStringLiteral("KV-Т126,KV-Т127"));
    // With the name back, the same step finds the class and removes KV-Т126 alone.
    run(QStringLiteral("update Classes set Name = %1 where Name = 'Класс снят'").arg(classLiteral(27)));
    EXPECT_TRUE(m_schema.UpgradeFromBuild126());
    EXPECT_EQ(column(kept), QStringLiteral("KV-Т127"));
}

TEST_F(StepsOfBuilds125To131Test, Build129OnAFileThatHasTheDrawingNameChangesNothing)
{
    openBuild(129);
    // NameDraw is put in before the step runs, and the changed part name marks a value that must
    // survive it.
    run({QStringLiteral("alter table Transit add column NameDraw Text(255)"),
         QStringLiteral("update Parts set PartName = 'Деталь прежняя' where PartId = (select min(PartId) from Parts)")});
    const QString strips = column(QStringLiteral("select Name as n from Strips order by StripId"));
    // Two empty lists would compare equal after the step, so the names are first shown to exist
    // and to contain " x ".
    EXPECT_TRUE(strips.contains(QStringLiteral(" x "))) << strips.toStdString();
    EXPECT_FALSE(m_schema.UpgradeFromBuild129());
    EXPECT_EQ(column(QStringLiteral("select Name as n from Strips order by StripId")), strips);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Parts where PartName = 'Деталь прежняя'")), 1);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from pragma_table_info('Transit') where name = 'NumDraw'")),
              0);
}

TEST_F(StepsOfBuilds125To131Test, Build130LinksAClassesFramesToTheModuleFamilyAtPositionZero)
{
    openBuild(130);
    const long frame = firstFrameOf(11);
    // The planted link goes to a module outside the family and to position 5, so it cannot be
    // taken for one the step writes.
    run(QStringLiteral("insert into FramesSealingModules (SealingModuleId, FrameId, SpecialPos) select "
                       "max(SealingModuleId), %1, 5 from SealingModules where ModuleName not like 'TM *'")
            .arg(frame));
    EXPECT_TRUE(m_schema.UpgradeFromBuild130());
    // Equal lists mean that the planted link is gone too: with modules 3 and 4 in the family, only
    // 3:0,4:0 passes.
    EXPECT_EQ(linksOf(frame),
              column(QStringLiteral("select SealingModuleId || ':0' as n from SealingModules where ModuleName like "
                                    "'TM *' order by SealingModuleId")));
    // The modules moved to the exclude regions written again, and only those stay.
    const QString regions = QStringLiteral("select LeftX || ' ' || BottomY || ' ' || ExternalX || ' ' || ExternalY as n "
                                           "from ExcludeRegions order by LeftX, ExternalX");
    // The expected regions are read from a second database, opened in a storage of its own, and
    // not written out here.
    CDRNStorage created;
    ASSERT_EQ(created.OpenDatabase(createdPath(), QString(), false, false, QString()), 1);
    EXPECT_EQ(column(regions), columnOf(created, regions));
    created.Close(true);
    // A module with a null ExcludeRegionId is not counted, as null is not "not in" a filled list
    // in SQL.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from SealingModules where ExcludeRegionId not in (select "
                                    "ExcludeRegionId from ExcludeRegions)")),
              0);
}

TEST_F(StepsOfBuilds125To131Test, Build131RemovesMaterial4FromTheDraftsOfFrameRecords42To49Only)
{
    openBuild(131);
    const auto& frames = BuiltinCatalogue::current().FrameCatalogue;
    // The material-4 rows of the drafts of frame record `record`, made for every draft first.
    const auto material4Rows = [&](int record) {
        // The text begins at "from" so that it can follow both a delete and a select count.
        return QStringLiteral("from DraftMaterials where MaterialId = 4 and DraftInfoId in (select DraftInfoId from "
                              "FramesDraftsInfo, Frames, Classes where FramesDraftsInfo.FrameId = Frames.FrameId and "
                              "Frames.ClassId = Classes.ClassId and Classes.Name = %1 and FrameType = '%2')")
            .arg(classLiteral(frames[record].ClassIndex), QString::fromUtf8(frames[record].FrameType));
    };
    // Two records on either side of 42 to 49 are prepared as well, so a range that reaches too far
    // shows.
    for (int record = 40; record <= 51; ++record) {
        // Deleting first and selecting distinct leaves one row for each draft, even for a draft
        // linked to several frames.
        run({QStringLiteral("delete ") + material4Rows(record),
             QStringLiteral("insert into DraftMaterials (MaterialId, DraftInfoId, Weight) select distinct 4, "
                            "DraftInfoId, 1.25 from FramesDraftsInfo, Frames, Classes where FramesDraftsInfo.FrameId "
                            "= Frames.FrameId and Frames.ClassId = Classes.ClassId and Classes.Name = %1 and "
                            "FrameType = '%2'")
                 .arg(classLiteral(frames[record].ClassIndex), QString::fromUtf8(frames[record].FrameType))});
    }
    EXPECT_TRUE(m_schema.UpgradeFromBuild131());
    for (int record = 40; record <= 51; ++record) {
        const long left = number(QStringLiteral("select count(*) as n ") + material4Rows(record));
        if (record >= 42 && record <= 49)
            EXPECT_EQ(left, 0) << record;
        else
            EXPECT_GT(left, 0) << record;
    }
}
