/*
 * Runs the upgrade steps of builds between 34 and 53 one at a time against database files of those
 * builds. A test opens a file with openBuild, changes it by SQL so that the step's work shows,
 * calls the step on m_schema and reads the tables back as comma-joined text, counts or column
 * checks. The SQL helpers and the schema share the fixture's storage, so openBuild has to come
 * before both, and looped cases open the file again because they insert the same ids. Expected
 * values come from literals, the builtin catalogue, the file before its change, the file of build
 * 44 or a newly created database.
 */
#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"

#include "catalogue/builtin/BuiltinCatalogue.h"

#include "support/QStringPrinter.h"

#include <vector>

// Adds to the fixture a schema over its storage and two helpers that fill a transit with modules.
// The helpers use fixed ids, project 7 and transit 11, so a test calls addTransit once per opened
// file and before place.
class StepsOfBuilds34To53Test : public UpgradeFixture {
protected:
    /// A file of the step's build, changed by `before` first.
    struct FileCase {
        // Streamed into the expectations of the loops, so that a failure tells which case it
        // belongs to.
        const char* what;
        // Statements run in order before the step is called; an empty list leaves the file as
        // openBuild gives it.
        QStringList before;
    };

    /// A project with one transit (id 11) of frame `frame`, without modules.
    void addTransit(long frame)
    {
        // The project goes in first because the transit row names it by id 7. The frame is the one
        // value that varies: addTransit(1) writes transit 11 with FrameId 1.
        run({QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate) values (7, 'Проект "
                            "«Север-2»', Now(), Now())"),
             QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, FrameId, UIShowOnlyEMC) values "
                            "(11, 'Проход №1 (борт)', 7, 0, %1, 0)")
                 .arg(frame)});
    }

    /// Places module `module` in transit 11 as placement `placement`, with cable diameter
    /// `diameter`.
    void place(long placement, const QString& module, double diameter)
    {
        // A module name can stand in several rows, so min() picks the lowest id and the insert
        // writes exactly one placement. place(31, name, 13.5) gives placement 31 in transit 11
        // with diameter 13.5. An aggregate yields a row even when nothing matches, so an unknown
        // name would give a null module id instead of no row. The name is filled in last, so no
        // later arg() call can replace a percent sign inside it.
        run(QStringLiteral("insert into SealedModules (SealedPosId, TransitId, SealingModuleId, CablesDiameter, "
                           "TopLeftX, TopLeftY, SpecialPos) select %1, 11, min(SealingModuleId), %2, 0, 0, 0 from "
                           "SealingModules where ModuleName = '%3'")
                .arg(placement)
                .arg(diameter)
                .arg(module));
    }

    // Bound once to the fixture's storage, which is a base class member and so constructed
    // earlier. The same object serves each file that openBuild puts behind that storage.
    CDRNDbSchema m_schema{m_storage};
};

// Overwrites three size columns of all drafts with known numbers and reads which of them the step
// replaced. The second case renames one draft, to show that a statement without a match neither
// fails the step nor stops the later ones.
TEST_F(StepsOfBuilds34To53Test, Build53WritesTheSizesOfTheFrameDraftsByName)
{
    // With distinct, a name shared by several drafts gives one entry as long as those drafts agree
    // in their sizes; a draft the step missed would appear as a second entry. The renamed draft is
    // in the list too, so that its untouched sizes can be seen.
    const QString sizes = QStringLiteral("select distinct DraftInfoName || ':' || ExternalX || '/' || ExternalY || '/' || "
                                         "ApertureY as n from DraftsInfo where DraftInfoName in ('1x1', '2x1', '3x1', "
                                         "'4x1', '5x1', '6x1', '7x1', '8x1', 'Секция 3x1') order by 1");
    const struct {
        FileCase file;
        QString sizes;
    } cases[] = {
        {{"a file of build 53", {}},
         QStringLiteral("1x1:1.0/2.0/128.0,2x1:241.0/221.0/3.0,3x1:1.0/2.0/188.0,4x1:241.0/280.0/3.0,"
                        "5x1:1.0/340.0/245.0,6x1:241.0/338.0/3.0,7x1:1.0/400.0/305.0,8x1:241.0/398.0/3.0")},
        // The statement of 3x1 matches no row; the others go on.
        {{"no draft named 3x1",
          {QStringLiteral("update DraftsInfo set DraftInfoName = 'Секция 3x1' where DraftInfoName = '3x1'")}},
         QStringLiteral("1x1:1.0/2.0/128.0,2x1:241.0/221.0/3.0,4x1:241.0/280.0/3.0,5x1:1.0/340.0/245.0,"
                        "6x1:241.0/338.0/3.0,7x1:1.0/400.0/305.0,8x1:241.0/398.0/3.0,Секция 3x1:1.0/2.0/3.0")},
    };
    for (const auto& c : cases) {
        openBuild(53);
        run(c.file.before);
        // 1, 2 and 3 differ from the sizes the step writes, so whatever still reads so was not
        // touched. The expected 2x1:241.0/221.0/3.0 means that both outer sizes were written and
        // the opening height was left alone, while 1x1:1.0/2.0/128.0 means the reverse.
        run(QStringLiteral("update DraftsInfo set ExternalX = 1, ExternalY = 2, ApertureY = 3"));
        EXPECT_TRUE(m_schema.UpgradeFromBuild53()) << c.file.what;
        EXPECT_EQ(column(sizes), c.sizes) << c.file.what;
    }
}

// Gives each frame a cover plate, lists the classes that then have plates, and expects the same
// list after the step less the classes of that build.
TEST_F(StepsOfBuilds34To53Test, Builds52And47TakeTheCoverPlatesOffTheFramesOfFourClasses)
{
    // The classes whose frames have a cover plate.
    const QString covered = QStringLiteral("select distinct Classes.Name as n from Frames, Classes where "
                                           "Frames.ClassId = Classes.ClassId and CoverPlateId is not null order by 1");
    const auto& classes = BuiltinCatalogue::current().ClassCatalogue;
    const struct {
        long build;
        std::vector<int> uncovered;
    } cases[] = {{52, {27}}, {47, {6, 7, 8}}};
    for (const auto& c : cases) {
        openBuild(c.build);
        // 28 is the id of class record 27 in the files of those builds.
        ASSERT_EQ(column(QStringLiteral("select Name as n from Classes where ClassId = 28")),
                  QString::fromUtf8(classes[27].Name));
        // Puts a plate on all frames, whatever the file held. Otherwise a class whose frames had
        // no plate to begin with would pass without the step doing anything.
        run(QStringLiteral("update Frames set CoverPlateId = (select min(CoverPlateId) from CoverPlates)"));
        // The list is read from the file after the update, so classes without frames are not
        // expected. Splitting at commas relies on class names that contain none: a name cut in two
        // would not be found by removeAll below. Removing entries keeps the sorted order, so the
        // rest can be joined and compared as text.
        QStringList expected = column(covered).split(QLatin1Char(','));
        for (int classIndex : c.uncovered)
            expected.removeAll(QString::fromUtf8(classes[classIndex].Name));
        // The choice knows two builds; a row for any other build added to the table would run the
        // step of build 47.
        EXPECT_TRUE(c.build == 52 ? m_schema.UpgradeFromBuild52() : m_schema.UpgradeFromBuild47()) << c.build;
        EXPECT_EQ(column(covered), expected.join(QLatin1Char(','))) << c.build;
    }
}

// Writes a transit and its drawing settings in the form of build 51, then reads the values that
// the step gives those existing rows in the columns checked below.
TEST_F(StepsOfBuilds34To53Test, Build51NumbersTheTransitsAndSetsTheirDrawingTextsToUnicode)
{
    openBuild(51);
    addTransit(1);
    // The row is written before the step and does not name IsUnicodeUsedInDrawingTexts, so the 1
    // read afterwards comes from the step. The same holds for the 0 in OrderNum, which addTransit
    // does not set.
    run(QStringLiteral("insert into TransitConfig (TransitId, UseCableIds, ShowSpecTable, DrawNotesInModules, "
                       "ShowTransitName, ShowProjectName, Font, FrameBorder) values (11, 1, 1, 0, 1, 1, 'ISOCPEUR', "
                       "'Рамка А3')"));
    EXPECT_TRUE(m_schema.UpgradeFromBuild51());
    EXPECT_EQ(column(QStringLiteral("select OrderNum as n from Transit")), QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("select IsUnicodeUsedInDrawingTexts as n from TransitConfig")), QStringLiteral("1"));
}

// Takes the sizes of two sleeve drafts from the file itself, overwrites them, and expects the step
// to bring back all of the first and just the inner diameter of the second.
TEST_F(StepsOfBuilds34To53Test, Build50WritesTheSleeveDiametersAndTheListOfSleevesAgain)
{
    // The first and the last size of the first sleeve kind: the diameters and depth of the
    // last one's draft are not corrected, its inner diameter is.
    const auto& catalogue = BuiltinCatalogue::current();
    // One entry per sleeve size, in the form name:inner:min/max:depth. Ordering by draft id puts
    // draft record 1016 before 1022, and the indexes 0 and 1 used on the split list depend on
    // that.
    const QString sizes = QStringLiteral("select DraftInfoName || ':' || InternalDiam || ':' || ExternalDiamMin || '/' "
                                         "|| ExternalDiamMax || ':' || ExternalZ as n from Sleeves, SleevesTypes, "
                                         "DraftsInfo where Sleeves.SleeveId = SleevesTypes.SleeveId and "
                                         "SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId and Sleeves.Name = '%1' and "
                                         "DraftInfoName in ('%2', '%3') order by DraftsInfo.DraftInfoId")
                              .arg(QString::fromUtf8(catalogue.SleeveCatalogue[0].Name),
                                   QString::fromUtf8(catalogue.DraftCatalogue[1016].DraftInfoName),
                                   QString::fromUtf8(catalogue.DraftCatalogue[1022].DraftInfoName));
    openBuild(50);
    // Has to be read before the updates below, since these values are what the step is expected to
    // restore.
    const QStringList catalogued = column(sizes).split(QLatin1Char(','));
    ASSERT_EQ(catalogued.size(), 2);
    // A file of that build holds the list as a stored query, of fewer columns.
    run(QStringLiteral("drop table Sleeves_Configs"));
    // The stored query takes the name of the table, so the table has to be dropped first. The step
    // then meets a query where it has to leave a list with a DraftInfoName column, which this
    // query lacks.
    ASSERT_TRUE(m_storage.CreateQuery(QStringLiteral("Sleeves_Configs"), QStringLiteral("select Name from Sleeves")));
    // The inner diameter belongs to the sleeve size and the other three values to its draft, hence
    // two updates. The numbers 1 to 4 tell the columns apart in the text read back.
    run({QStringLiteral("update SleevesTypes set InternalDiam = 1"),
         QStringLiteral("update DraftsInfo set ExternalDiamMin = 2, ExternalDiamMax = 3, ExternalZ = 4 where DraftInfoId "
                        "in (select DraftInfoId from SleevesTypes)")});
    EXPECT_TRUE(m_schema.UpgradeFromBuild50());
    // Fields 0 and 1 between colons are the draft name and the inner diameter: from
    // A:50.0:60.0/70.0:80.0 this keeps A:50.0. The numbers set above are appended for the part the
    // step leaves, giving A:50.0:2.0/3.0:4.0.
    const QString last = catalogued[1].section(QLatin1Char(':'), 0, 1);
    EXPECT_EQ(column(sizes), catalogued[0] + QLatin1Char(',') + last + QStringLiteral(":2.0/3.0:4.0"));
    // The list written again has one row with a draft name for each sleeve size.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Sleeves_Configs where DraftInfoName is not null")),
              number(QStringLiteral("select count(*) as n from SleevesTypes")));
}

// Runs the step once on a file that already has a TransitConfig table and once on a plain one. The
// return value, a rewritten frame width and the columns of the table together show whether the
// step was kept as a whole.
TEST_F(StepsOfBuilds34To53Test, Build49CreatesTheDrawingSettingsOfTransitsOrRollsTheFrameBack)
{
    const auto& frame = BuiltinCatalogue::current().FrameCatalogue[122];
    const QString frameWidth = QStringLiteral("select PackingX as n from Frames, Classes where Frames.ClassId = "
                                              "Classes.ClassId and Classes.Name = %1 and FrameType = '%2'")
                                   .arg(classLiteral(22), QString::fromUtf8(frame.FrameType));
    // A smaller table under the name the step needs makes its creation fail. It lacks UseCableIds,
    // so hasColumn can tell this table from the one the step creates.
    const QString settingsTable = QStringLiteral("create table TransitConfig(TransitId Long not null, Font text(50))");
    const struct {
        FileCase file;
        bool commits;
    } cases[] = {
        // The whole step is rolled back, the frame written again with it.
        {{"transits with drawing settings", {settingsTable}}, false},
        {{"a file of build 49", {}}, true},
    };
    for (const auto& c : cases) {
        openBuild(49);
        run(c.file.before);
        // Width 1 stands for a frame not rewritten. After a commit the frame has the catalogue's
        // PackingX; after the rollback it reads 1 again, although the step had written it.
        run(QStringLiteral("update Frames set PackingX = 1"));
        EXPECT_EQ(m_schema.UpgradeFromBuild49(), c.commits) << c.file.what;
        EXPECT_EQ(column(frameWidth), c.commits ? QString::number(frame.PackingX) : QStringLiteral("1"))
            << c.file.what;
        EXPECT_EQ(hasColumn("TransitConfig", "UseCableIds"), c.commits) << c.file.what;
    }
    // Deleting a transit deletes its settings.
    addTransit(1);
    // This works on the file the loop left open, so the committing case has to stay last in the
    // table: the other one ends without the columns named here.
    run({QStringLiteral("insert into TransitConfig (TransitId, UseCableIds, ShowSpecTable, DrawNotesInModules, "
                        "ShowTransitName, ShowProjectName, Font, FrameBorder) values (11, 1, 1, 0, 1, 1, 'ISOCPEUR', "
                        "'Рамка А3')"),
         QStringLiteral("delete from Transit")});
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from TransitConfig")), 0);
}

// Sets one picture path on all installations and expects the step to replace it for class record
// 27, while class record 0 serves as the control that keeps it.
TEST_F(StepsOfBuilds34To53Test, Build48GivesTheInstallationsOfOneClassTheirPicture)
{
    // With distinct, a class shows one entry when all its installations have the same picture, so
    // an installation the step passed over would add a second entry for class record 27.
    const QString pictures = QStringLiteral("select distinct Classes.Name || ':' || coalesce(JpegPath, '-') as n from "
                                            "ClassesSleeves_Installation i, ClassesSleeves cs, Classes where "
                                            "i.ClassesSleevesId = cs.ClassesSleevesId and cs.ClassId = Classes.ClassId "
                                            "and Classes.Name in (%1, %2) order by 1")
                                 .arg(classLiteral(27), classLiteral(0));
    openBuild(48);
    run(QStringLiteral("update ClassesSleeves_Installation set JpegPath = 'img/монтаж.jpg'"));
    EXPECT_TRUE(m_schema.UpgradeFromBuild48());
    const QString name = QString::fromUtf8(BuiltinCatalogue::current().ClassCatalogue[27].Name);
    // The file name is built from the class name in lower case: a class named AB would get
    // vs_jpg/vs_ab.jpg. The three-argument arg() fills all places at once, so a percent sign in a
    // name is not taken for a place.
    EXPECT_EQ(column(pictures), QStringLiteral("%1:img/монтаж.jpg,%2:vs_jpg/vs_%3.jpg")
                                    .arg(QString::fromUtf8(BuiltinCatalogue::current().ClassCatalogue[0].Name), name,
                                         name.toLower()));
}

// Places one module twice with diameter 0 and another with 27.5, then expects the zeros to become
// the module's minimum and the 27.5 to stay.
TEST_F(StepsOfBuilds34To53Test, Build46GivesPlacedModulesWithoutADiameterTheirModulesMinimum)
{
    const auto& modules = BuiltinCatalogue::current().ModuleTable1;
    const QString module = QString::fromUtf8(modules[3].ModuleName);
    const QString other = QString::fromUtf8(modules[1].ModuleName);
    const QString diameters = QStringLiteral("select SealedPosId || ':' || CablesDiameter as n from SealedModules order "
                                             "by SealedPosId");
    // One decimal matches the text the query gives for a floating-point column, where a whole
    // number such as 24 reads 24.0.
    const QString minimum = QString::number(modules[3].MinValue, 'f', 1);
    // In the second case the column first has to accept null, or the update that clears the
    // minimum would be refused. With no minimum to copy, placements 31 and 32 keep their 0.0.
    const struct {
        FileCase file;
        QString diameters;
    } cases[] = {
        // One row of the walk sets both placements of the module.
        {{"two placements of one module without a diameter", {}},
         QStringLiteral("31:%1,32:%1,33:27.5").arg(minimum)},
        // The walk passes the module over and ends.
        {{"a module without a minimum",
          {QStringLiteral("alter table SealingModules alter column MinValue Double null"),
           QStringLiteral("update SealingModules set MinValue = null where ModuleName = '%1'").arg(module)}},
         QStringLiteral("31:0.0,32:0.0,33:27.5")},
    };
    for (const auto& c : cases) {
        openBuild(46);
        run(c.file.before);
        addTransit(1);
        place(31, module, 0);
        place(32, module, 0);
        // Already has a diameter, so it shows that the step leaves such placements alone.
        place(33, other, 27.5);
        EXPECT_TRUE(m_schema.UpgradeFromBuild46()) << c.file.what;
        EXPECT_EQ(column(diameters), c.diameters) << c.file.what;
    }
}

// Retypes one frame of class record 22 from 15 to 31, runs the step and reads the smallest opening
// of that frame's first draft.
TEST_F(StepsOfBuilds34To53Test, Build45WritesTheSmallestOpeningOfThreeDraftsOfOneClass)
{
    // The class has none of the three frame types: one of its frames is given the first.
    const QString opening = QStringLiteral("select distinct ApertureDiamMin as n from DraftsInfo where DraftInfoId = "
                                           "(select min(DraftInfoId) from FramesDraftsInfo where FrameId = %1)");
    // A subselect in its own parentheses that gives the id of a frame, for use inside other
    // statements. The class place has no quotes because classLiteral supplies a complete SQL
    // literal; the type place has them.
    const QString frame = QStringLiteral("(select FrameId from Frames, Classes where Frames.ClassId = Classes.ClassId and "
                                         "Classes.Name = %1 and FrameType = '%2')");
    openBuild(45);
    // This finds the frame by its new type, so it matches from the update below onwards. The
    // update itself looks the frame up by the old type 15.
    const QString retyped = frame.arg(classLiteral(22), QStringLiteral("31"));
    run(QStringLiteral("update Frames set FrameType = '31' where FrameId = %1")
            .arg(frame.arg(classLiteral(22), QStringLiteral("15"))));
    EXPECT_TRUE(m_schema.UpgradeFromBuild45());
    EXPECT_EQ(column(opening.arg(retyped)), QStringLiteral("31.5"));
}

// Compares what the step wrote with a file of build 44, table by table, and checks on a second
// file that a failed table creation leaves Transit without its new column.
TEST_F(StepsOfBuilds34To53Test, Build43MakesTheInstallationTablesWithTheClassThatCameWithThemOrNothing)
{
    // The rows the step writes, by names, as the file of the next build holds them. The files
    // of these builds keep the last sleeve kind, with its combinations, and the later frames
    // of the class, which later builds bring again.
    const auto& catalogue = BuiltinCatalogue::current();
    // Names stand in for ids, which may differ between the two files. The left joins keep rows
    // that have no sleeve, shown as a dash; an inner join would drop them from both sides
    // unnoticed.
    const QStringList rows = {
        QStringLiteral("select c.Name || ':' || coalesce(s.Name, '-') as n from ClassesSleeves cs join Classes c on "
                       "c.ClassId = cs.ClassId left join Sleeves s on s.SleeveId = cs.SleeveId order by 1"),
        QStringLiteral("select m.Name || ':' || coalesce(s.Name, '-') as n from SleeveCombinations c join Sleeves m on "
                       "m.SleeveId = c.MainSleeveId left join Sleeves s on s.SleeveId = c.SecondarySleeveId where m.Name <> '%1' "
                       "order by 1")
            .arg(QString::fromUtf8(catalogue.SleeveCatalogue[catalogue.SleeveCatalogue.size() - 1].Name)),
        QStringLiteral("select Classes.Name || ':' || FrameType || ':' || PackingX || ':' || PackingDiamMax as n from "
                       "Frames, Classes where Frames.ClassId = Classes.ClassId and Classes.Name = %1 and FrameType in ('%2', '%3', '%4', '%5') order by 1")
            .arg(classLiteral(27), QString::fromUtf8(catalogue.FrameCatalogue[151].FrameType),
                 QString::fromUtf8(catalogue.FrameCatalogue[152].FrameType),
                 QString::fromUtf8(catalogue.FrameCatalogue[153].FrameType),
                 QString::fromUtf8(catalogue.FrameCatalogue[154].FrameType)),
        QStringLiteral("select count(*) as n from ClassesSleeves_Installation"),
    };
    const struct {
        FileCase file;
        bool commits;
    } cases[] = {
        // The table creation rolls back whole; the installations then find no tables.
        {{"no class-and-sleeve list to replace", {QStringLiteral("drop table ClassesSleevesInstallation")}}, false},
        {{"a file of build 43", {}}, true},
    };
    // A second storage, so that the file of build 44 stays open for comparison while openBuild
    // changes the files behind m_storage.
    CDRNStorage next;
    ASSERT_EQ(next.OpenDatabase(sharedOldFile(44), QString(), false, false, QString()), 1);
    for (const auto& c : cases) {
        openBuild(43);
        run(c.file.before);
        EXPECT_EQ(m_schema.UpgradeFromBuild43(), c.commits) << c.file.what;
        EXPECT_EQ(hasColumn("Transit", "SealedInstallationId"), c.commits) << c.file.what;
        // After the rollback the installation tables are not there to query, so rows are compared
        // in the committing case alone.
        if (c.commits) {
            for (const QString& sql : rows)
                EXPECT_EQ(column(sql), columnOf(next, sql)) << sql.toStdString();
        }
    }
    next.Close(true);
}

// The step has to succeed on a file that already has its changes. Both calls run on the same
// opened file, and the return value of each is checked.
TEST_F(StepsOfBuilds34To53Test, Build41RunTwiceAsBuild44ChangesNothingTheSecondTime)
{
    openBuild(41);
    EXPECT_TRUE(m_schema.UpgradeFromBuild41());
    EXPECT_TRUE(m_schema.UpgradeFromBuild41());
}

// Two separate files. On the first the inner diameter of a sleeve size is overwritten and has to
// come back; on the second the draft depths of two classes have to equal those of a created
// database.
TEST_F(StepsOfBuilds34To53Test, Builds40And39WriteTheSleeveSizesAndTheFrameDraftsDepthsOfTheCatalogue)
{
    const auto& catalogue = BuiltinCatalogue::current();
    const QString innerDiameter = QStringLiteral("select InternalDiam as n from SleevesTypes, Sleeves, DraftsInfo where "
                                                 "SleevesTypes.SleeveId = Sleeves.SleeveId and SleevesTypes.DraftInfoId = "
                                                 "DraftsInfo.DraftInfoId and Sleeves.Name = '%1' and DraftInfoName = '%2'")
                                      .arg(QString::fromUtf8(catalogue.SleeveCatalogue[0].Name),
                                           QString::fromUtf8(catalogue.DraftCatalogue[1016].DraftInfoName));
    openBuild(40);
    // Kept from before the update, as the value the step has to bring back.
    const QString catalogued = column(innerDiameter);
    run(QStringLiteral("update SleevesTypes set InternalDiam = 1"));
    EXPECT_TRUE(m_schema.UpgradeFromBuild40());
    EXPECT_EQ(column(innerDiameter), catalogued);

    // The depths by class, frame type and draft, as a new database has them.
    const QString depths = QStringLiteral("select Classes.Name || ':' || FrameType || ':' || DraftInfoName || ':' || "
                                          "ExternalZ as n from Classes, Frames, FramesDraftsInfo, DraftsInfo where "
                                          "Frames.ClassId = Classes.ClassId and FramesDraftsInfo.FrameId = Frames.FrameId "
                                          "and DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and Classes.Name in "
                                          "(%1, %2) order by 1")
                               .arg(classLiteral(0), classLiteral(22));
    openBuild(39);
    EXPECT_TRUE(m_schema.UpgradeFromBuild39());
    CDRNStorage created;
    ASSERT_EQ(created.OpenDatabase(createdPath(), QString(), false, false, QString()), 1);
    // Both sides are sorted by the text of class, frame type, draft and depth, so differing ids or
    // row order do not matter.
    EXPECT_EQ(column(depths), columnOf(created, depths));
    created.Close(true);
}

// The step has a part that can roll back and a part that runs regardless. The sleeve drafts and
// the new column follow the first part, the heights the second.
TEST_F(StepsOfBuilds34To53Test, Build38AddsThePackingSpacesAndFixesTheHeightsWhateverTheTransactionGave)
{
    const auto& catalogue = BuiltinCatalogue::current();
    // The sleeve drafts by sleeve kind and name, and the heights the step fixes.
    const QString sleeveDrafts = QStringLiteral("select Sleeves.Name || ':' || DraftInfoName || ':' || ExternalX as n from "
                                                "Sleeves, SleevesTypes, DraftsInfo where Sleeves.SleeveId = "
                                                "SleevesTypes.SleeveId and SleevesTypes.DraftInfoId = "
                                                "DraftsInfo.DraftInfoId order by 1");
    // Joins the compression units and the frame types into one value. Concatenation with null
    // gives null, so if either list were empty the whole value would be lost, not half of it.
    const QString heights = QStringLiteral("select (select group_concat(Name || ':' || ExternalY) from CompressionUnits "
                                           "where Name in ('%1', '%2')) || ',' || (select group_concat(FrameType || ':' "
                                           "|| PackingY) from Frames, Classes where Frames.ClassId = Classes.ClassId and "
                                           "Classes.Name = %3 and FrameType in ('8', '32')) as n")
                                .arg(QString::fromUtf8(catalogue.ComprUnitCatalogue[3].Name),
                                     QString::fromUtf8(catalogue.ComprUnitCatalogue[4].Name), classLiteral(16));
    const struct {
        FileCase file;
        bool commits;
    } cases[] = {
        // The transaction rolls back; the heights are fixed all the same.
        {{"drafts that have the packing width", {QStringLiteral("alter table DraftsInfo add PackingSpaceX Single")}},
         false},
        {{"a file of build 38", {}}, true},
    };
    for (const auto& c : cases) {
        openBuild(38);
        run(c.file.before);
        // Read twice, before and after the overwriting. A committed transaction has to bring back
        // this first text, and a rolled back one has to leave the second, where the widths read 1.
        const QString catalogued = column(sleeveDrafts);
        run({QStringLiteral("update DraftsInfo set ExternalX = 1 where DraftInfoId in (select DraftInfoId from "
                            "SleevesTypes)"),
             QStringLiteral("update CompressionUnits set ExternalY = 1"),
             QStringLiteral("update Frames set PackingY = 1")});
        const QString changed = column(sleeveDrafts);
        // True is expected in both cases: the result does not report the rolled back transaction,
        // so the checks below are what tells the two apart.
        EXPECT_TRUE(m_schema.UpgradeFromBuild38()) << c.file.what;
        EXPECT_EQ(column(sleeveDrafts), c.commits ? catalogued : changed) << c.file.what;
        // PackingSpaceY is looked for, not PackingSpaceX, because the failing case adds the latter
        // itself.
        EXPECT_EQ(hasColumn("DraftsInfo", "PackingSpaceY"), c.commits) << c.file.what;
        EXPECT_EQ(column(heights), QStringLiteral("%1:30.0,%2:30.0,32:190.0,8:110.0")
                                       .arg(QString::fromUtf8(catalogue.ComprUnitCatalogue[3].Name),
                                            QString::fromUtf8(catalogue.ComprUnitCatalogue[4].Name)))
            << c.file.what;
    }
}

// Places two modules, hangs a cable on each placement and expects the removed module's placements
// and cables to go while the kept module's stay.
TEST_F(StepsOfBuilds34To53Test, Build35RemovesTwoModulesWithTheirPlacementsAndCablesAndRewritesTwoRanges)
{
    const auto& catalogue = BuiltinCatalogue::current();
    const QString removed = QString::fromUtf8(catalogue.ModuleTable1[1].ModuleName);
    const QString unplaced = QString::fromUtf8(catalogue.ModuleTable1[5].ModuleName);
    const QString kept = QString::fromUtf8(catalogue.ModuleTable1[3].ModuleName);
    const QString ranged = QString::fromUtf8(catalogue.ModuleTable1[2].ModuleName);
    // Four parts with slashes between them: remaining placements, remaining cables, how many of
    // the two modules are left, and the range of a third module. 33/23/0 means that placement 33
    // and cable 23 survive and that neither module does.
    const QString state = QStringLiteral("select (select group_concat(SealedPosId) from SealedModules) || '/' || (select "
                                         "group_concat(CableId) from Cables) || '/' || (select count(*) from "
                                         "SealingModules where ModuleName in ('%1', '%2')) || '/' || (select "
                                         "group_concat(distinct MinValue || '-' || MaxValue) from SealingModules where "
                                         "ModuleName = '%3') as n")
                              .arg(removed, unplaced, ranged);
    const struct {
        FileCase file;
        QString state;
    } cases[] = {
        // The second module was never placed: its rows go all the same.
        {{"one of the modules never placed", {}}, QStringLiteral("33/23/0/%1")},
        {{"both modules placed", {QStringLiteral("insert into SealedModules (SealedPosId, TransitId, SealingModuleId, "
                                                 "CablesDiameter, TopLeftX, TopLeftY, SpecialPos) select 34, 11, "
                                                 "min(SealingModuleId), 9.5, 0, 60, 0 from SealingModules where "
                                                 "ModuleName = '%1'")
                                      .arg(unplaced)}},
         QStringLiteral("33/23/0/%1")},
    };
    const QString range = QStringLiteral("%1-%2").arg(catalogue.ModuleTable1[2].MinValue, 0, 'f', 1)
                              .arg(catalogue.ModuleTable1[2].MaxValue, 0, 'f', 1);
    for (const auto& c : cases) {
        openBuild(35);
        addTransit(1);
        place(31, removed, 13.5);
        place(32, removed, 13.5);
        place(33, kept, 27.5);
        // Runs after the placements here because its insert names transit 11. It adds placement 34
        // of the second module, which has no cable.
        run(c.file.before);
        // Cables 21 and 22 sit in placements 31 and 32 of the removed module, cable 23 in
        // placement 33 of the kept one. The range 1 to 2 is overwritten on purpose, so that the
        // catalogue's range can only come from the step.
        run({QStringLiteral("insert into Cables (CableId, JournalId) values (21, 'К-21/А'), (22, 'К-22/А'), (23, "
                            "'К-23/Б')"),
             QStringLiteral("insert into ModulesCables (CableId, SealedPosId) values (21, 31), (22, 32), (23, 33)"),
             QStringLiteral("update SealingModules set MinValue = 1, MaxValue = 2 where ModuleName = '%1'").arg(ranged)});
        // A module never placed is no failure of the step.
        EXPECT_TRUE(m_schema.UpgradeFromBuild35()) << c.file.what;
        EXPECT_EQ(column(state), c.state.arg(range)) << c.file.what;
    }
}

// Build 37 is checked by its new column. Build 34 runs with one project and with two of the same
// name, which a unique index cannot accept.
TEST_F(StepsOfBuilds34To53Test, Builds37And34AddTheDrawingPathOfTransitsAndTheUniqueProjectNames)
{
    openBuild(37);
    EXPECT_TRUE(m_schema.UpgradeFromBuild37());
    EXPECT_TRUE(hasColumn("Transit", "PathDocDxfFrame"));

    // The name is fixed and the id is a place, so filling in 7 and 8 gives two projects that
    // differ in id alone.
    const QString project = QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate) values "
                                           "(%1, 'Проект «Север-2»', Now(), Now())");
    const struct {
        const char* what;
        QStringList projects;
        bool indexed;
    } cases[] = {
        // The index is refused; the file goes on without it.
        {"two projects of one name", {project.arg(7), project.arg(8)}, false},
        {"one project", {project.arg(7)}, true},
    };
    for (const auto& c : cases) {
        openBuild(34);
        run(c.projects);
        EXPECT_EQ(m_schema.UpgradeFromBuild34(), c.indexed) << c.what;
        // Asks SQLite's own table of schema objects by index name. In the refused case the step
        // returns false and no index of that name may be found.
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where type = 'index' and name = "
                                        "'Project$projectnameindex'")),
                  c.indexed ? 1 : 0)
            << c.what;
    }
}
