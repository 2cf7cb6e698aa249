/*
 * Runs single upgrade steps of CDRNDbSchema on database files of older builds and checks what they
 * leave behind. Each test opens a file of one build, often runs SQL to give it the state such a
 * file had, calls the step and then reads the tables. The expected rows come mainly from a freshly
 * created database, read with the same query, and otherwise from literals or catalogue records.
 * The order matters: openBuild comes first, then the SQL that shapes the file, then the step,
 * because all of them work on the one open file. Several tests make a step fail and check that
 * nothing of it remains.
 */
#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"
#include "db/schema/CatalogueServices.h"

#include "catalogue/builtin/BuiltinCatalogue.h"

#include "support/QStringPrinter.h"

#include <limits>

// Adds to the fixture helpers that either write SQL text or compare the open file with a created
// database. Rows are matched by class, sleeve or draft name where ids may differ between files,
// and by id where the numbering itself has to agree. A query selects one text column named n, and
// column() gives its rows joined by commas, so two rows of 1 read as "1,1".
class StepsOfBuilds72To99Test : public UpgradeFixture {
protected:
    /// How many article rows name something in `column`, for each of the catalogue's kinds
    /// of product, as "column:count".
    QString articleCounts()
    {
        QStringList counts;
        // An article row that fills two of these columns is counted under both, so the counts need
        // not add up to the number of rows.
        for (const char* column :
             {"DraftInfoId", "SealingModuleId", "ComprUnitId", "ConfigId", "CoverPlateId", "StripId"})
            counts << QStringLiteral("%1:%2").arg(QLatin1String(column)).arg(number(
                QStringLiteral("select count(*) as n from Articles where %1 is not null").arg(QLatin1String(column))));
        // A caller finds a kind without articles by looking for ":0". Counts have no leading
        // zeros, so 10 gives ":10" and 205 gives ":205", and neither matches.
        return counts.join(QLatin1Char(' '));
    }
    /// The relations whose foreign table is the article table.
    long articleRelations()
    {
        return number(QStringLiteral("select count(*) as n from _Relations where ForeignTableName = 'Articles'"));
    }

    /// Expects each query to give the open file the rows it gives a created database.
    void expectRowsAsCreated(const QStringList& queries)
    {
        // A second storage beside the fixture's own, so that the upgraded file stays open while
        // the created one is read.
        CDRNStorage created;
        // A failed ASSERT leaves only this helper. The calling test records the failure and goes
        // on with its next statement.
        ASSERT_EQ(created.OpenDatabase(createdPath(), QString(), false, false, QString()), 1);
        // The rows are compared as one text, so a query needs an order by that settles their
        // order. Two empty results are equal as well: a test that relies on rows being there has
        // to count them itself.
        for (const QString& sql : queries)
            EXPECT_EQ(column(sql), columnOf(created, sql)) << sql.toStdString();
        created.Close(true);
    }
    /// The names of class records `first` to `last` (both included), quoted for SQL and
    /// separated by commas.
    QString classNames(int first, int last)
    {
        QStringList names;
        // The loop also ends at the first record without a name, so the largest int as `last`
        // means "to the end of the records". A `first` beyond the last record gives an empty
        // string.
        for (int index = first; index <= last && !m_schema.catalogue().className(index).isEmpty(); ++index)
            names << classLiteral(index);
        return names.join(QStringLiteral(", "));
    }
    /// A condition that `column`, holding a ClassId, names none of the classes of class records
    /// `first` to `last` (both included): the classes that later builds add, which files of
    /// older builds lack.
    QString notOfClasses(const char* column, int first, int last)
    {
        // The subquery looks the names up in whichever database runs it, so the same text fits two
        // files that number their classes differently. In a file without these classes it finds
        // nothing and the condition holds for every row; in a created database it filters their
        // rows out.
        return QStringLiteral("%1 not in (select ClassId from Classes where Name in (%2))")
            .arg(QLatin1String(column), classNames(first, last));
    }
    /// Deletes the classes of class records `first` on with their frames, which a file of the
    /// build before class `first` came does not have; the class added next gets the id after
    /// those of the classes before it, as in such a file.
    QStringList withoutClassesFrom(int first)
    {
        // Built from names, so it finds the classes only as long as their rows are still in
        // Classes.
        const QString classes = QStringLiteral("(select ClassId from Classes where Name in (%1))")
                                    .arg(classNames(first, std::numeric_limits<int>::max()));
        // The frames have to go first: once the classes are deleted the subquery finds no ids, and
        // the frames would stay. The sequence is set last, from the classes that remain. SQLite
        // numbers on from the stored value even after a delete, so if the highest ClassId left is
        // 30, the next class gets 31 only because of this update.
        return {QStringLiteral("delete from Frames where ClassId in ") + classes,
                QStringLiteral("delete from Classes where ClassId in ") + classes,
                QStringLiteral("update sqlite_sequence set seq = (select max(ClassId) from Classes) where name = "
                               "'Classes'")};
    }
    /// The frames of frame records `first` to `last` (both included) with their drafts and
    /// standard configurations, and their classes' sleeves, by names.
    QStringList rowsOfFrames(int first, int last)
    {
        const auto& records = BuiltinCatalogue::current().FrameCatalogue;
        QStringList classes;
        QStringList frames;
        // The indexes are not checked against the catalogue, so both must be valid record numbers.
        // The range must not be empty either, since the condition built from it would then be an
        // empty pair of brackets.
        for (int index = first; index <= last; ++index) {
            classes << classLiteral(records[index].ClassIndex);
            // A frame is identified by its class name and frame type together, so the condition
            // does not depend on FrameId or ClassId.
            frames << QStringLiteral("(c.Name = %1 and f.FrameType = '%2')")
                          .arg(classes.last(), QString::fromUtf8(records[index].FrameType));
        }
        // Several frames can belong to one class, which adds its name once for each of them.
        // `frames` keeps an entry for each record.
        classes.removeDuplicates();
        // The brackets keep the alternatives together. Without them the join condition would bind
        // to the first frame only, and the other alternatives would match without it. A query
        // using this text must name its tables c and f.
        const QString ofFrames = QStringLiteral("c.ClassId = f.ClassId and (%1)").arg(frames.join(QStringLiteral(" or ")));
        // Callers pick queries by position: 0 gives the frames, 1 the sleeves of their classes, 2
        // the frames' drafts and 3 their standard configurations. Sleeves are compared by
        // SleeveId, so both databases must number them alike. The coalesce keeps a link without a
        // sleeve visible, because joining a null with || would make the whole text null.
        return {QStringLiteral("select c.Name || ':' || f.FrameType as n from Classes c, Frames f where %1 order by 1")
                    .arg(ofFrames),
                QStringLiteral("select c.Name || ':' || coalesce(s.SleeveId, '-') as n from Classes c, ClassesSleeves s "
                               "where c.ClassId = s.ClassId and c.Name in (%1) order by 1")
                    .arg(classes.join(QStringLiteral(", "))),
                QStringLiteral("select c.Name || ':' || f.FrameType || ':' || d.DraftInfoName as n from Classes c, "
                               "Frames f, FramesDraftsInfo l, DraftsInfo d where %1 and l.FrameId = f.FrameId and "
                               "d.DraftInfoId = l.DraftInfoId order by 1")
                    .arg(ofFrames),
                QStringLiteral("select c.Name || ':' || s.ConfigName as n from Classes c, Frames f, StandardConfigs s "
                               "where %1 and s.FrameId = f.FrameId order by 1")
                    .arg(ofFrames)};
    }

    // Works on the fixture's storage, so one schema object serves a test that opens several builds
    // in turn.
    CDRNDbSchema m_schema{m_storage};
};

// Each step gets a file in which the values it has to set were first made wrong, so a step that
// does nothing fails the test.
TEST_F(StepsOfBuilds72To99Test, Builds72And73MoveTwoSleeveSizesAndSetOneDraftsDiameterRange)
{
    openBuild(73);
    // A range that is wrong at both ends: the step must raise the minimum from 80.5 and lower the
    // maximum from 90, both to 85.
    run(QStringLiteral("update DraftsInfo set ExternalDiamMin = 80.5, ExternalDiamMax = 90 where DraftInfoId = 751"));
    EXPECT_TRUE(m_schema.UpgradeFromBuild73());
    // SQLite writes a real number with its decimal point when it is joined to text, hence "85.0"
    // and not "85".
    EXPECT_EQ(column(QStringLiteral("select ExternalDiamMin || ':' || ExternalDiamMax as n from DraftsInfo where "
                                    "DraftInfoId = 751")),
              QStringLiteral("85.0:85.0"));

    // The two sizes of build 71 on the first sleeve kind, as that build wrote them; the file's
    // sizes are numbered as a new database numbers them, so that the ids build 71 handed out
    // in the files of its time name other sizes here.
    openBuild(72);
    // Shows the sleeve by name, so a size that is moved to another sleeve kind changes the text
    // even though its TypeId stays the same.
    const QString sizes = QStringLiteral("select TypeId || ' ' || Sleeves.Name || ' ' || DxfPath as n from SleevesTypes, "
                                         "Sleeves, DraftsInfo where Sleeves.SleeveId = SleevesTypes.SleeveId and "
                                         "DraftsInfo.DraftInfoId = SleevesTypes.DraftInfoId order by TypeId");
    // The expected state is read from the opened file itself, so it has to be taken before the
    // next update moves the sizes.
    const QString asCreated = column(sizes);
    const auto& drafts = BuiltinCatalogue::current().DraftCatalogue;
    // Puts the sizes of the two drafts on the sleeve with the lowest id. The drafts are found by
    // their path, not by an id.
    run(QStringLiteral("update SleevesTypes set SleeveId = (select min(SleeveId) from Sleeves) where DraftInfoId in "
                       "(select DraftInfoId from DraftsInfo where DxfPath in ('%1', '%2'))")
            .arg(QString::fromUtf8(drafts[1104].DxfPath), QString::fromUtf8(drafts[1105].DxfPath)));
    // Makes sure the update did move something. Otherwise the last comparison would hold even if
    // the step changed nothing.
    ASSERT_NE(column(sizes), asCreated);
    EXPECT_TRUE(m_schema.UpgradeFromBuild72());
    EXPECT_EQ(column(sizes), asCreated);
}

// Checks the parts of these steps separately: the return value, the two settings, the removal of
// the old column and the heights of the special module. One part can fail while the others still
// take effect.
TEST_F(StepsOfBuilds72To99Test, TheLegendAndCableIndicatorSettingsAndTheSpecialModuleStandOnTheirOwn)
{
    // A project whose one transit has its settings: those of every build, and the settings
    // each case's file has besides.
    const auto settingsOfATransit = [](const QString& columns, const QString& values) {
        // The three inserts build on each other: the transit names project 7 and the settings name
        // transit 11. The setting columns come from the caller because TransitConfig has
        // UseCableIndicator in build 74 and NotUseCableIndicator in build 78. `columns` and
        // `values` must list their entries in the same order.
        return QStringList{
            QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                           "CfgCablesJournalMinSpace) values (7, 'Проект «Север-2»', Now(), Now(), 0, 0)"),
            QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, UIShowOnlyEMC) values "
                           "(11, 'Проход №1', 7, 0, 0, 0)"),
            QStringLiteral("insert into TransitConfig (TransitId, UseCableIds, ShowSpecTable, DrawNotesInModules, "
                           "ShowTransitName, ShowProjectName, Font, InstallationFont, FrameBorder, "
                           "IsUnicodeUsedInDrawingTexts, InstallationFrameBorder, %1) values (11, 1, 1, 0, 1, 1, "
                           "'ISOCPEUR', 'ISOCPEUR', 'Рамка А3', 1, 'Рамка А3', %2)")
                .arg(columns, values)};
    };
    // The special module's rows with a height of no build: a step that updates it gives them
    // the catalogue's.
    const int specialType = BuiltinCatalogue::current().ModuleTable2[0].DetailedType;
    // The module name stands beside the height, so a height written to the wrong module shows up
    // too.
    const QString special =
        QStringLiteral("select ModuleName || ':' || ExternalY as n from SealingModules where DetailedType = %1 order by 1")
            .arg(specialType);
    // One call on one file, with what it has to return and what it has to leave in the transit's
    // settings and in the special module's rows.
    struct Case {
        const char* what;
        long build;
        QStringList settings;
        bool (CDRNDbSchema::*call)();
        // The value the call returns. False does not mean an unchanged file: the last case returns
        // false, yet its old column must be gone and its special module updated.
        bool committed;
        // The transit's ShowLegend and NotUseCableIndicator afterwards.
        const char* after;
        // When false, the height of 1 set before the call must still be there afterwards.
        bool updatesSpecialModule;
    };
    // In build 74 UseCableIndicator 1 turns into NotUseCableIndicator 0, the opposite sense, and
    // the legend is switched on: "1:0". Where the file already has ShowLegend 0, that value stays
    // while the indicator is still converted: "0:0". In build 78 the setting has its new sense
    // already, so 1 stays 1, both in the step and when the inversion is called directly.
    const Case cases[] = {
        // From the newest build down: each file is made from the one before.
        {"build 78, inverted by build 74 already", 78,
         settingsOfATransit(QStringLiteral("ShowLegend, NotUseCableIndicator"), QStringLiteral("1, 1")),
         &CDRNDbSchema::UpgradeFromBuild78, true, "1:1", true},
        {"the setting inverted again", 78,
         settingsOfATransit(QStringLiteral("ShowLegend, NotUseCableIndicator"), QStringLiteral("1, 1")),
         &CDRNDbSchema::InvertCableIndicatorSetting, false, "1:1", false},
        {"build 74", 74, settingsOfATransit(QStringLiteral("UseCableIndicator"), QStringLiteral("1")),
         &CDRNDbSchema::UpgradeFromBuild74, true, "1:0", true},
        {"build 74 on a file that has the legend setting", 74,
         QStringList{QStringLiteral("alter table TransitConfig add ShowLegend Long not null")}
             + settingsOfATransit(QStringLiteral("UseCableIndicator, ShowLegend"), QStringLiteral("1, 0")),
         &CDRNDbSchema::UpgradeFromBuild74, false, "0:0", true},
    };
    for (const Case& c : cases) {
        openBuild(c.build);
        run(c.settings);
        // Has to come before the call, so that the rows read next are a known state which differs
        // from the catalogue's.
        run(QStringLiteral("update SealingModules set ExternalY = 1 where DetailedType = %1").arg(specialType));
        const QString untouched = column(special);
        EXPECT_EQ((m_schema.*c.call)(), c.committed) << c.what;
        EXPECT_EQ(column(QStringLiteral("select ShowLegend || ':' || NotUseCableIndicator as n from TransitConfig where "
                                        "TransitId = 11")),
                  QString::fromLatin1(c.after))
            << c.what;
        // Expected in all the cases, including those where the call returns false.
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from pragma_table_info('TransitConfig') where name = "
                                        "'UseCableIndicator'")),
                  0)
            << c.what;
        if (c.updatesSpecialModule)
            expectRowsAsCreated({special});
        else
            EXPECT_EQ(column(special), untouched) << c.what;
    }
}

// Compares the IsActive marks of classes, frames and compression units with those of a created
// database, after giving one frame type back its older name.
TEST_F(StepsOfBuilds72To99Test, Build79MarksTheCataloguesInactiveClassesFramesAndCompressionUnits)
{
    openBuild(79);
    // A file of build 79 has neither the classes builds 82 to 104 add nor the EMC frame types'
    // names.
    run(QStringLiteral("update Frames set FrameType = '8 ES' where FrameType = '8 EMC' and ClassId = (select ClassId "
                       "from Classes where Name = %1)")
            .arg(classLiteral(16)));
    // These classes are left out by name on both sides, so the step is not held to their marks.
    const QString others = classNames(28, 35);
    EXPECT_TRUE(m_schema.UpgradeFromBuild79());
    expectRowsAsCreated(
        {QStringLiteral("select Name || ':' || IsActive as n from Classes where Name not in (%1) order by 1").arg(others),
         QStringLiteral("select c.Name || ':' || f.FrameType || ':' || f.IsActive as n from Frames f, Classes c where "
                        "c.ClassId = f.ClassId and c.Name not in (%1) order by 1")
             .arg(others),
         QStringLiteral("select Name || ':' || IsActive as n from CompressionUnits order by 1")});
    // The comparison alone would also hold if no frame were inactive in either database. This
    // requires at least one frame marked 0.
    EXPECT_GT(number(QStringLiteral("select count(*) as n from Frames where IsActive = 0")), 0);
}

// The sizes and combinations are compared with a created database, the class links with two named
// catalogue records.
TEST_F(StepsOfBuilds72To99Test, Build80AddsASleeveKindWithItsSizesCombinationsAndTwoClassLinks)
{
    openBuild(80);
    const QString sleeve = QStringLiteral("'%1'").arg(m_schema.catalogue().sleeveName(9));
    // The sleeve must be missing beforehand. Only then do the rows found later come from the step.
    ASSERT_EQ(number(QStringLiteral("select count(*) as n from Sleeves where Name = %1").arg(sleeve)), 0);

    EXPECT_TRUE(m_schema.UpgradeFromBuild80());
    // The second query takes combinations in which the sleeve is either the main or the secondary
    // one. The left join keeps those without a secondary sleeve, which show as "name+-".
    expectRowsAsCreated(
        {QStringLiteral("select t.InternalDiam || ':' || d.DraftInfoName || ':' || d.DxfPath as n from Sleeves s, "
                        "SleevesTypes t, DraftsInfo d where t.SleeveId = s.SleeveId and d.DraftInfoId = t.DraftInfoId "
                        "and s.Name = %1 order by t.InternalDiam")
             .arg(sleeve),
         QStringLiteral("select m.Name || '+' || coalesce(x.Name, '-') as n from SleeveCombinations c join Sleeves m "
                        "on m.SleeveId = c.MainSleeveId left join Sleeves x on x.SleeveId = c.SecondarySleeveId where "
                        "m.Name = %1 or x.Name = %1 order by 1")
             .arg(sleeve)});
    // The query orders by name while the records stand in catalogue order, so the expected names
    // are sorted before they are joined.
    QStringList classes = {m_schema.catalogue().className(11), m_schema.catalogue().className(22)};
    classes.sort();
    EXPECT_EQ(column(QStringLiteral("select c.Name as n from Classes c, ClassesSleeves l, Sleeves s where c.ClassId = "
                                    "l.ClassId and s.SleeveId = l.SleeveId and s.Name = %1 order by 1")
                         .arg(sleeve)),
              classes.join(QLatin1Char(',')));
}

// Covers the step twice: once on a complete file, and once on a file lacking a sleeve, where
// neither rows nor the new column may remain.
TEST_F(StepsOfBuilds72To99Test, Build82AddsTwoClassesAndASleeveKindWithTheirFramesSizesAndLinks)
{
    openBuild(82);
    const QString classes = classNames(28, 29);
    const QString sleeve = QStringLiteral("'%1'").arg(m_schema.catalogue().sleeveName(10));
    // Takes only the frames and their drafts from rowsOfFrames. The class links are checked
    // further down against fixed names. The last query lists all sleeve combinations, so one that
    // the step adds wrongly between older sleeves would show as well.
    const QStringList added = {
        rowsOfFrames(155, 172)[0],
        rowsOfFrames(155, 172)[2],
        QStringLiteral("select t.InternalDiam || ':' || d.DraftInfoName || ':' || d.DxfPath as n from Sleeves s, "
                       "SleevesTypes t, DraftsInfo d where t.SleeveId = s.SleeveId and d.DraftInfoId = t.DraftInfoId "
                       "and s.Name = %1 order by t.InternalDiam")
            .arg(sleeve),
        QStringLiteral("select m.Name || '+' || coalesce(x.Name, '-') as n from SleeveCombinations c join Sleeves m on "
                       "m.SleeveId = c.MainSleeveId left join Sleeves x on x.SleeveId = c.SecondarySleeveId order by 1"),
    };
    // The classes and the sleeve must be absent before the step, or the later comparison would
    // prove nothing about it.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Classes where Name in (%1)").arg(classes)), 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Sleeves where Name = %1").arg(sleeve)), 0);

    EXPECT_TRUE(m_schema.UpgradeFromBuild82());
    expectRowsAsCreated(added);
    // The classes there already are open to any cable; the two it adds are the round seals of
    // one plastic pipe, for plastic pipes only.
    EXPECT_EQ(column(QStringLiteral("select distinct UseWithOnlyPlastic as n from Classes where Name not in (%1)")
                         .arg(classes)),
              QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("select UseWithOnlyPlastic as n from Classes where Name in (%1)").arg(classes)),
              QStringLiteral("1,1"));
    // The sleeves of the step's class links; later builds change those of the second class.
    const CatalogueServices& catalogue = m_schema.catalogue();
    // Class record 28 gets one sleeve and class record 29 gets two, so exactly three links are
    // expected. An extra link makes the joined text longer and fails the comparison.
    QStringList links = {catalogue.className(28) + QLatin1Char(':') + catalogue.sleeveName(10),
                         catalogue.className(29) + QLatin1Char(':') + catalogue.sleeveName(1),
                         catalogue.className(29) + QLatin1Char(':') + catalogue.sleeveName(3)};
    links.sort();
    EXPECT_EQ(column(QStringLiteral("select c.Name || ':' || s.Name as n from Classes c, ClassesSleeves l, Sleeves s "
                                    "where c.ClassId = l.ClassId and s.SleeveId = l.SleeveId and c.Name in (%1) order "
                                    "by 1")
                         .arg(classes)),
              links.join(QLatin1Char(',')));

    // A sleeve that one of the new class links needs and the file lacks undoes the whole step.
    openBuild(82);
    run(QStringLiteral("delete from Sleeves where Name = '%1'").arg(m_schema.catalogue().sleeveName(3)));
    EXPECT_FALSE(m_schema.UpgradeFromBuild82());
    // `classes` holds names, not ids, so it can still be used after the second openBuild.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Classes where Name in (%1)").arg(classes)), 0);
    // The added column has to disappear together with the rows. SQLite can roll back an alter
    // table when it runs inside the same transaction as the inserts.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from pragma_table_info('Classes') where name = "
                                    "'UseWithOnlyPlastic'")),
              0);
}

// Both things the step has to change are first set back: one frame type gets its old name and all
// frames are marked active.
TEST_F(StepsOfBuilds72To99Test, Build83RenamesTheEmcFrameTypesAndMarksTheInactiveFrames)
{
    openBuild(83);
    run({QStringLiteral("update Frames set FrameType = '8 ES' where FrameType = '8 EMC' and ClassId = (select ClassId "
                        "from Classes where Name = %1)")
             .arg(classLiteral(16)),
         QStringLiteral("update Frames set IsActive = 1")});
    EXPECT_TRUE(m_schema.UpgradeFromBuild83());
    // Compared by FrameId, so the step has to update the frames in place and keep their numbers.
    expectRowsAsCreated({QStringLiteral("select FrameId || ':' || FrameType || ':' || IsActive as n from Frames where %1 "
                                        "order by FrameId")
                             .arg(notOfClasses("ClassId", 30, 35))});
}

// One module of EMC type 2 is enough to give its transit configuration type 2, whatever other
// modules stand beside it.
TEST_F(StepsOfBuilds72To99Test, Build84GivesTheTransitsHoldingEmcModulesConfigurationType2)
{
    openBuild(84);
    // A transit with a module of EMC type 2 beside one of type 1, one with a module of type 1
    // only, one without modules.
    const QString module = QStringLiteral(
        "insert into SealedModules (SealedPosId, TransitId, SealingModuleId, CablesDiameter, TopLeftX, TopLeftY, "
        "SpecialPos, RotatePos) select %1, %2, min(SealingModuleId), 13.7, 0, 0, 0, 0 from SealingModules where "
        "EMCType = %3");
    // %1 stands for both the id and the order number, and a single arg() call fills both places;
    // the next call then fills the name.
    const QString transit = QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, "
                                           "UIShowOnlyEMC) values (%1, '%2', 7, 0, %1, 0)");
    // Positions 31 and 32 put a module of type 2 and one of type 1 into transit 11. Position 33
    // puts one of type 1 into transit 12, and transit 13 stays empty. The project and the transits
    // are inserted before the modules that refer to them.
    run({QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                        "CfgCablesJournalMinSpace) values (7, 'Проект «Север-2»', Now(), Now(), 0, 0)"),
         transit.arg(11).arg(QStringLiteral("Проход №1")), transit.arg(12).arg(QStringLiteral("Проход №2")),
         transit.arg(13).arg(QStringLiteral("Проход 3-бис")), module.arg(31).arg(11).arg(2), module.arg(32).arg(11).arg(1),
         module.arg(33).arg(12).arg(1)});
    EXPECT_TRUE(m_schema.UpgradeFromBuild84());
    // Transit 11 gets 2 because of position 31. Transit 12 has only type 1 and transit 13 has no
    // modules, so both show 0.
    EXPECT_EQ(column(QStringLiteral("select TransitId || ':' || ConfigType as n from Transit where ProjectId = 7 order "
                                    "by TransitId")),
              QStringLiteral("11:2,12:0,13:0"));
}

// The two steps are tested on separate files, so the step of build 86 does not rely here on that
// of build 85 having run just before.
TEST_F(StepsOfBuilds72To99Test, Builds85And86AddTheExColumnsWithTheCataloguesValues)
{
    // From the newest build down: each file is made from the one before.
    openBuild(86);
    EXPECT_TRUE(m_schema.UpgradeFromBuild86());
    expectRowsAsCreated({QStringLiteral("select MaterialId || ':' || IsEx as n from Materials order by MaterialId"),
                         QStringLiteral("select FrameId || ':' || ExType || ':' || ExImgJpg as n from Frames where %1 "
                                        "order by FrameId")
                             .arg(notOfClasses("ClassId", 30, 35))});
    openBuild(85);
    EXPECT_TRUE(m_schema.UpgradeFromBuild85());
    // Requires only that no module is left without a value in this column; the values themselves
    // are not compared.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from SealingModules where PackPlnExImg is null")), 0);
}

// The parts are compared by id and name, their amounts only for drafts linked to frames of class
// record 10.
TEST_F(StepsOfBuilds72To99Test, Build87MakesThePartsWithThoseOfTheDraftsOfOneClass)
{
    openBuild(87);
    EXPECT_TRUE(m_schema.UpgradeFromBuild87());
    expectRowsAsCreated(
        {QStringLiteral("select PartId || ':' || PartName as n from Parts order by PartId"),
         QStringLiteral("select d.DraftInfoName || ':' || p.PartName || ':' || s.Amount as n from FramesParts s, Parts p, "
                        "DraftsInfo d where p.PartId = s.PartId and d.DraftInfoId = s.DraftInfoId and d.DraftInfoId in "
                        "(select l.DraftInfoId from FramesDraftsInfo l, Frames f, Classes c where f.FrameId = l.FrameId "
                        "and c.ClassId = f.ClassId and c.Name = %1) order by 1")
             .arg(classLiteral(10))});
    // Guards against an empty table, for which the comparison of the amounts could also hold.
    EXPECT_GT(number(QStringLiteral("select count(*) as n from FramesParts")), 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from _Relations where ForeignTableName = 'FramesParts'")), 2);
}

// Runs the step on a file from which the classes and their frames were removed, then again with a
// table missing so that it fails.
TEST_F(StepsOfBuilds72To99Test, Build88AddsThreeClassesWithTheirFramesAndConfigurations)
{
    openBuild(88);
    // Removes all classes from record 30 to the end of the records, not just the three that the
    // step adds. It also resets the numbering, so the step's classes get the ids that follow the
    // remaining ones.
    run(withoutClassesFrom(30));
    EXPECT_TRUE(m_schema.UpgradeFromBuild88());
    // The configurations of frame records 177 and 179 come with the next step.
    expectRowsAsCreated(rowsOfFrames(173, 176) + rowsOfFrames(178, 178) + rowsOfFrames(180, 186));

    // A module link that fails undoes the whole step.
    openBuild(88);
    // Needed again after the second openBuild, or classes already in the file would be counted as
    // left behind by the step.
    run(withoutClassesFrom(30));
    run(QStringLiteral("drop table FramesSealingModules"));
    EXPECT_FALSE(m_schema.UpgradeFromBuild88());
    EXPECT_EQ(column(QStringLiteral("select count(*) as n from Classes where Name in (%1)").arg(classNames(30, 32))),
              QStringLiteral("0"));
}

// Takes away the configurations that the step adds and spoils the counts that it corrects, then
// compares the module counts of the cable groups.
TEST_F(StepsOfBuilds72To99Test, Build89CorrectsTheModuleCountsAndAddsTheConfigurationsOfTwoFrames)
{
    openBuild(89);
    const BuiltinCatalogue& catalogue = BuiltinCatalogue::current();
    QStringList added;
    // Collects the names from the catalogue, so the deletion below follows the records if
    // configurations of these two frames are added or renamed.
    for (const StandardConfigRecord& config : catalogue.StandardConfigCatalogue) {
        if (config.FrameIndex == 177 || config.FrameIndex == 179)
            added << QStringLiteral("'%1'").arg(QString::fromUtf8(config.ConfigName));
    }
    // An empty list would delete nothing, and the test would pass without the step adding any
    // configuration.
    ASSERT_FALSE(added.isEmpty());
    run(QStringLiteral("delete from StandardConfigs where ConfigName in (%1)").arg(added.join(QStringLiteral(", "))));
    // Each pair of configuration and module named in a correction gets the count 99. A pair that
    // the step passes over then shows up as 99 in the comparison.
    for (const ModuleCountCorrectionRecord& correction : catalogue.ModuleCountCorrectionCatalogue)
        run(QStringLiteral("update StdCfgCableGroups set ModulesNum = 99 where ConfigId in (select ConfigId from "
                           "StandardConfigs where ConfigName = '%1') and SealingModuleId in (select SealingModuleId "
                           "from SealingModules where ModuleName = '%2')")
                .arg(QString::fromUtf8(correction.ConfigName), QString::fromUtf8(correction.ModuleName)));
    EXPECT_TRUE(m_schema.UpgradeFromBuild89());
    // Class records 33 to 35 come with builds 92 and 104.
    expectRowsAsCreated({QStringLiteral("select s.ConfigName || ':' || m.ModuleName || ':' || m.EMCType || ':' || "
                                        "g.ModulesNum as n from StandardConfigs s, StdCfgCableGroups g, SealingModules m, "
                                        "Frames f where g.ConfigId = s.ConfigId and m.SealingModuleId = g.SealingModuleId "
                                        "and f.FrameId = s.FrameId and %1 order by 1")
                             .arg(notOfClasses("f.ClassId", 33, 35))});
}

// Runs four steps through one table, each on its own file, and compares the rows it touches with a
// created database.
TEST_F(StepsOfBuilds72To99Test, Builds90To93BringTheCatalogueRowsOfANewDatabase)
{
    // `lacks` is run after openBuild and before the step. An empty list means the file is used as
    // opened.
    struct Case {
        long build;
        bool (CDRNDbSchema::*step)();
        // What a file of the build lacks of the catalogue besides what the step adds.
        QStringList lacks;
        QStringList queries;
    };
    // For build 90 the type of class record 32 is set to 0, and the step has to bring back the
    // created value. For build 92 the classes from record 33 on are removed, and the step has to
    // add the class of frame record 187 together with its frame, links and configurations.
    const Case cases[] = {
        // From the newest build down: each file is made from the one before.
        {93,
         &CDRNDbSchema::UpgradeFromBuild93,
         {},
         {QStringLiteral("select MaterialId || ':' || RUSName || ':' || ENUName as n from Materials order by MaterialId")}},
        // The class and its frame come with the step.
        {92, &CDRNDbSchema::UpgradeFromBuild92, withoutClassesFrom(33), rowsOfFrames(187, 187)},
        {91,
         &CDRNDbSchema::UpgradeFromBuild91,
         {},
         {QStringLiteral("select InstallationType || ':' || IsWall || ':' || IsExCompatible || ':' || ExSuffix as n "
                         "from InstallationTypes order by InstallationType")}},
        {90,
         &CDRNDbSchema::UpgradeFromBuild90,
         {QStringLiteral("update Classes set SealingModulesType = 0 where Name = %1").arg(classLiteral(32))},
         {QStringLiteral("select Name || ':' || SealingModulesType as n from Classes where %1 order by Name")
              .arg(notOfClasses("ClassId", 33, 35))}},
    };
    for (const Case& c : cases) {
        openBuild(c.build);
        run(c.lacks);
        EXPECT_TRUE((m_schema.*c.step)()) << c.build;
        expectRowsAsCreated(c.queries);
    }
}

// The step needs a row for each catalogue material. With one missing it has to fail and take back
// the name column it adds, not leave a table with part of the names filled in.
TEST_F(StepsOfBuilds72To99Test, Build93RollsBackOnAFileWithoutOneOfTheCataloguesMaterials)
{
    openBuild(93);
    run(QStringLiteral("delete from Materials where MaterialId = 9"));
    EXPECT_FALSE(m_schema.UpgradeFromBuild93());
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from pragma_table_info('Materials') where name = 'RUSName'")),
              0);
}

// Checks one step that touches several tables at once: custom configurations, special module
// links, sleeve names, materials and the migration record.
TEST_F(StepsOfBuilds72To99Test, Build94ReplacesTheFramesMaterialsAndBringsTheCatalogueRowsOfThatBuild)
{
    openBuild(94);
    // What a file of build 94 lacks of the catalogue besides: the custom configurations from
    // list position 84 on (a new database adds them in list order), the special modules'
    // links and the current sleeve names; the classes of build 104 with their frames.
    const QString sleeves = QStringLiteral("'%1', '%2'").arg(m_schema.catalogue().sleeveName(5),
                                                             m_schema.catalogue().sleeveName(6));
    // Appending " B" gives the two sleeves names that the created database does not have, so the
    // comparison by SleeveId fails unless the step renames them.
    run({QStringLiteral("delete from CustomConfigs where ConfigId > 84"),
         QStringLiteral("delete from FramesSealingModules where SpecialPos <> 0"),
         QStringLiteral("update Sleeves set Name = Name || ' B' where Name in (%1)").arg(sleeves)});
    // There must be rows to begin with. Only then does the empty DraftMaterials further down show
    // that they were dropped and not merely that there were none.
    ASSERT_GT(number(QStringLiteral("select count(*) as n from FramesMaterials")), 0);

    EXPECT_TRUE(m_schema.UpgradeFromBuild94());
    // A subquery and not a list of ids, so each database picks the frames by its own class ids.
    const QString earlierFrames =
        QStringLiteral("(select FrameId from Frames where %1)").arg(notOfClasses("ClassId", 34, 35));
    // Custom configurations are compared by the frame they belong to, not by ConfigId. A frame
    // listed twice or missing still changes the text.
    expectRowsAsCreated({QStringLiteral("select FrameId as n from CustomConfigs where FrameId in %1 order by FrameId")
                             .arg(earlierFrames),
                         "select FrameId || ':' || SealingModuleId || ':' || SpecialPos as n from FramesSealingModules "
                         "where SpecialPos <> 0 order by FrameId, SealingModuleId",
                         "select SleeveId || ':' || Name as n from Sleeves order by SleeveId"});
    // The frames' materials are dropped, not carried over to the drafts.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where name = 'FramesMaterials'")), 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from DraftMaterials")), 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from _Relations where ForeignTableName = 'DraftMaterials'")),
              2);
    // Exactly one row is expected; a second one would add a comma and another entry to the text.
    EXPECT_EQ(column(QStringLiteral("select MigrationId || ':' || VERSION || ':' || MigrationNumber as n from "
                                    "Migrations")),
              QStringLiteral("10000:1:1"));
}

// Compares the weights of configurations, compression units, modules and frames by id, so the
// products must be numbered as in a created database.
TEST_F(StepsOfBuilds72To99Test, Build95GivesTheProductsTheWeightsOfANewDatabase)
{
    openBuild(95);
    // A configuration of a later build: the file does not hold it yet, nor the classes of
    // build 104 with their frames.
    const long later = number(QStringLiteral("select max(ConfigId) as n from StandardConfigs"));
    // Takes the configuration with the highest id as the later one. The same id is left out of the
    // query below, because the created database still holds it.
    run(QStringLiteral("delete from StandardConfigs where ConfigId = %1").arg(later));
    EXPECT_TRUE(m_schema.UpgradeFromBuild95());
    expectRowsAsCreated(
        {QStringLiteral("select ConfigId || ':' || Weight as n from StandardConfigs where ConfigId <> %1 order by "
                        "ConfigId")
             .arg(later),
         "select ComprUnitId || ':' || Weight as n from CompressionUnits order by ComprUnitId",
         "select SealingModuleId || ':' || MinWeight || '-' || MaxWeight as n from SealingModules order by "
         "SealingModuleId",
         QStringLiteral("select FrameId || ':' || ComprUnitWeight as n from Frames_ComprUnits where FrameId in (select "
                        "FrameId from Frames where %1) order by FrameId")
             .arg(notOfClasses("ClassId", 34, 35))});
    // After the step the file must have no table of this name.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where name = 'SleevesMaterials'")), 0);
}

// Checks that each of the six product columns is filled in at least one article row, and that the
// relations of the table are recorded. The articles themselves are not compared with a created
// database.
TEST_F(StepsOfBuilds72To99Test, Build96MakesTheArticleTableAndWritesTheArticlesOfEveryKindOfProduct)
{
    openBuild(96);
    EXPECT_TRUE(m_schema.UpgradeFromBuild96());
    const QString counts = articleCounts();
    EXPECT_FALSE(counts.contains(QStringLiteral(":0"))) << counts.toStdString();
    // Eleven relations: those a new database has and the one to the installation types.
    EXPECT_EQ(articleRelations(), 11);
    // The count of eleven alone would not show which relations are there, so this one is also
    // looked up by name.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from _Relations where Name = "
                                    "'FK_Articles_InstallationTypes'")),
              1);
}

// The step must stop at an article table that is already there: it returns false, and neither the
// table's row nor the recorded relations may change.
TEST_F(StepsOfBuilds72To99Test, Build96OnAFileThatHasAnArticleTableChangesNothing)
{
    openBuild(96);
    // The table has only two columns and one row with an id of its own, so a replaced or refilled
    // table would show in the query below.
    run({QStringLiteral("create table Articles(ArticleId Counter not null constraint PK_Articles primary key, Name "
                        "Text(50) not null)"),
         QStringLiteral("insert into Articles (ArticleId, Name) values (5, 'Артикул 7310-015')")});
    // Read before the step, so the check compares the file with itself and does not depend on how
    // many relations it starts with.
    const long relations = articleRelations();
    EXPECT_FALSE(m_schema.UpgradeFromBuild96());
    EXPECT_EQ(column(QStringLiteral("select ArticleId || ' ' || Name as n from Articles")),
              QStringLiteral("5 Артикул 7310-015"));
    EXPECT_EQ(articleRelations(), relations);
}
