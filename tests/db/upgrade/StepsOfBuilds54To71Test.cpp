/*
 * Runs the upgrade steps of builds 54 to 71 against database files of those builds, and checks
 * both the new columns and what happens to rows already there. A test opens a file, adds projects,
 * cables or marks in the form that build has, calls the step and reads the result through the
 * fixture's helpers. Since m_schema and the helpers work on one storage, each openBuild starts a
 * new file, and rows have to be inserted after it. Where ids differ between files, rows are
 * compared by names, codes and paths, often with a created database opened in a storage of its
 * own.
 */
#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"
#include "db/schema/CatalogueServices.h"

#include "catalogue/builtin/BuiltinCatalogue.h"

#include "support/QStringPrinter.h"

#include <map>

// Adds the schema under test and a small case type to the fixture. Tests whose cases differ in
// more than their preparation declare a local struct with the expected outcome.
class StepsOfBuilds54To71Test : public UpgradeFixture {
protected:
    /// A file of the step's build, changed by `before` first.
    struct FileCase {
        // Streamed into the expectations, to name the case that failed.
        const char* what;
        // Statements run before the step; an empty list keeps the file as opened.
        QStringList before;
    };

    // Kept for the whole test, over whichever file openBuild opened last. Some tests also take
    // catalogue names from it, which needs no open file.
    CDRNDbSchema m_schema{m_storage};
};

// Finds the two added sleeve sizes through the paths of their drafts and compares them with a
// created database, then checks the strips' columns and the images of the special units.
TEST_F(StepsOfBuilds54To71Test, Build71GivesTheTwoNewSleeveSizesTheDraftsItAdds)
{
    // Records 1104 and 1105 are the two drafts the step adds. Their paths identify them, since the
    // ids they get depend on how far the file's counter has gone.
    const auto& drafts = BuiltinCatalogue::current().DraftCatalogue;
    // The sizes of the two drafts by their sleeve kinds, diameters and drafts' paths.
    const QString sizes = QStringLiteral("select s.Name || ':' || t.InternalDiam || ':' || d.DxfPath as n from "
                                         "SleevesTypes t, Sleeves s, DraftsInfo d where s.SleeveId = t.SleeveId and "
                                         "d.DraftInfoId = t.DraftInfoId and d.DxfPath in ('%1', '%2') order by 1")
                              .arg(QString::fromUtf8(drafts[1104].DxfPath), QString::fromUtf8(drafts[1105].DxfPath));
    const FileCase cases[] = {
        {"a file of build 71", {}},
        // The step goes on without the strips' old flag.
        {"strips without the cable-indicator flag", {QStringLiteral("alter table Strips drop column UseCableIndicator")}},
    };
    for (const auto& c : cases) {
        openBuild(71);
        run(c.before);
        // The file's draft counter is past the ids the two drafts had in a new database.
        ASSERT_GT(number(QStringLiteral("select max(DraftInfoId) as n from DraftsInfo")), 1106) << c.what;
        EXPECT_TRUE(m_schema.UpgradeFromBuild71()) << c.what;
        CDRNStorage created;
        ASSERT_EQ(created.OpenDatabase(createdPath(), QString(), false, false, QString()), 1);
        // A size linked to the catalogue's draft id instead of the id given in this file would
        // join to another draft or to none, and the text would differ from that of the created
        // database.
        EXPECT_EQ(column(sizes), columnOf(created, sizes)) << c.what;
        created.Close(true);
        // Both cases have to end alike: the new flag is there and the old one is gone, whether the
        // step had to drop it or found it missing.
        EXPECT_TRUE(hasColumn("Strips", "IsNarrow") && !hasColumn("Strips", "UseCableIndicator")) << c.what;
        // Expects as many filled plan images as there are frames with a special unit.
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from Frames_ComprUnits where SpComprUnitPackPlnImg is "
                                        "not null")),
                  number(QStringLiteral("select count(*) as n from Frames where SpecialComprUnitId is not null")))
            << c.what;
    }
}

// First checks that all frames of one class point to the added unit, then makes the adding fail
// and checks that neither new column is left behind.
TEST_F(StepsOfBuilds54To71Test, Build70MakesTheUnitItAddsTheSpecialUnitOfOneClassOrChangesNothing)
{
    const QString unit = QString::fromUtf8(BuiltinCatalogue::current().ComprUnitCatalogue[7].Name);
    // Ends inside its where clause, so a further condition can be appended to the same text. The
    // check below does so, which keeps both counts on the same set of frames.
    const QString framesOfClass =
        QStringLiteral("select count(*) as n from Frames where ClassId = (select ClassId from Classes where Name = %1)")
            .arg(classLiteral(6));
    openBuild(70);
    EXPECT_TRUE(m_schema.UpgradeFromBuild70());
    // Without this, a class that had no frames would make the next comparison 0 against 0 and
    // prove nothing.
    EXPECT_GT(number(framesOfClass), 0);
    EXPECT_EQ(number(framesOfClass + QStringLiteral(" and SpecialComprUnitId = (select ComprUnitId from "
                                                    "CompressionUnits where Name = '%1')")
                                         .arg(unit)),
              number(framesOfClass));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from SealedComprUnits where SpecialPos is null")), 0);

    // A unit that cannot be added rolls the whole step back.
    openBuild(70);
    // The unique index and a unit of the same name make the step's own insert break the index. A
    // fresh file is opened before, as the first one already has the unit and the columns.
    run({QStringLiteral("create unique index unitname on CompressionUnits (Name)"),
         QStringLiteral("insert into CompressionUnits (Name, ExternalX, ExternalY, ImgJpg, ImgJpgEMC, PackPlnImg) "
                        "values ('%1', 40, 30, '', '', '')")
             .arg(unit)});
    EXPECT_FALSE(m_schema.UpgradeFromBuild70());
    // Both columns are looked for because the step adds them to different tables, and the rollback
    // has to take back the two alike.
    EXPECT_FALSE(hasColumn("Frames", "SpecialComprUnitId"));
    EXPECT_FALSE(hasColumn("SealedComprUnits", "SpecialPos"));
}

// Runs the step on a file whose SealedInstallation already has the depth column, with one settings
// row present, and then the step of build 68 on a file of its own.
TEST_F(StepsOfBuilds54To71Test, Build69AddsTheCableIndicatorOfTransitsAndKeepsTheInstallationsDepthThere)
{
    // Files that came through build 66 have the installations' depth already.
    openBuild(69);
    // A precondition: if the file lacked the column, the check after the step would no longer show
    // that an existing one is kept.
    ASSERT_TRUE(hasColumn("SealedInstallation", "Kor_Depth"));
    // Project, transit and settings go in this order, as each later row names the id of the one
    // before. The settings row exists before UseCableIndicator does, so the 0 read below is what
    // the step gives old rows.
    run({QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                        "CfgCablesJournalMinSpace) values (7, 'Проект «Север-2»', Now(), Now(), 0, 0)"),
         QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, UIShowOnlyEMC) values "
                        "(11, 'Проход №1', 7, 0, 0, 0)"),
         QStringLiteral("insert into TransitConfig (TransitId, UseCableIds, ShowSpecTable, DrawNotesInModules, "
                        "ShowTransitName, ShowProjectName, Font, InstallationFont, FrameBorder, "
                        "IsUnicodeUsedInDrawingTexts, InstallationFrameBorder) values (11, 1, 1, 0, 1, 1, 'ISOCPEUR', "
                        "'ISOCPEUR', 'Рамка А3', 1, 'Рамка А3')")});
    EXPECT_TRUE(m_schema.UpgradeFromBuild69());
    EXPECT_EQ(column(QStringLiteral("select UseCableIndicator as n from TransitConfig")), QStringLiteral("0"));
    EXPECT_TRUE(hasColumn("SealedInstallation", "Kor_Depth"));

    openBuild(68);
    EXPECT_TRUE(m_schema.UpgradeFromBuild68());
    EXPECT_TRUE(hasColumn("Strips", "UseCableIndicator"));
}

// Puts a cable group into a project before the step and deletes the project after it, so that the
// changed relation is seen working and not just recorded.
TEST_F(StepsOfBuilds54To71Test, Build67AddsTheJournalSettingsAndMakesDeletingAProjectDeleteItsCableGroups)
{
    openBuild(67);
    run({QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate) values (7, 'Проект "
                        "«Север-2»', Now(), Now())"),
         QStringLiteral("insert into CablesPipesGroups (GroupId, GroupName, IsForCable, ProjectId, OrderNum) values (3, "
                        "'Кабели', -1, 7, 0)")});
    EXPECT_TRUE(m_schema.UpgradeFromBuild67());
    // The project was written without this setting, so 0 is the value the step gives existing
    // projects.
    EXPECT_EQ(column(QStringLiteral("select CfgFormatCablesJournal as n from Project where ProjectId = 7")),
              QStringLiteral("0"));
    // With distinct, relations that share one attribute value give a single entry; if one of those
    // found had another value, the text would have two.
    EXPECT_EQ(column(QStringLiteral("select distinct Attributes as n from _Relations where Name in "
                                    "('FK_Cables_ProjectCables', 'FK_ProjectCables_GroupOfCablesAndPipes', "
                                    "'FK_GroupOfCablesAndPipes_Project', 'FK_Cables_Transit', 'FK_ModulesCables_Cables')")),
              QStringLiteral("4352"));
    // No statement here deletes the group itself. It goes with project 7 because of the relation
    // the step has made.
    run(QStringLiteral("delete from Project where ProjectId = 7"));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from CablesPipesGroups where GroupId = 3")), 0);

    openBuild(66);
    EXPECT_TRUE(m_schema.UpgradeFromBuild66());
    EXPECT_TRUE(hasColumn("SealedInstallation", "Kor_Depth"));
}

// Writes two marks with categories, runs the step and checks that the links are unchanged, that a
// mark without a category is accepted, and that the relation still works.
TEST_F(StepsOfBuilds54To71Test, Build65LetsACableMarkGoWithoutACategoryAndKeepsTheCategoriesOfTheMarks)
{
    openBuild(65);
    // The categories go in before the marks that name them. Two of them, 41 and 42, would show a
    // step that kept the marks but mixed up or merged their categories.
    run({QStringLiteral("insert into CategoriesCables (CategoryId, Name) values (41, 'Силовые')"),
         QStringLiteral("insert into CategoriesCables (CategoryId, Name) values (42, 'Контрольные')"),
         QStringLiteral("insert into MarksCables (MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) values "
                        "(51, 41, 'ВВГнг-LS', 13.7, -1, '3x2,5')"),
         QStringLiteral("insert into MarksCables (MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) values "
                        "(52, 42, 'КВВГЭнг', 27.35, 0, '7x1,5')")});
    // A missing category reads as a dash. Without coalesce the whole text of that row would be
    // null, since concatenation with null gives null. Mark 53 is in the list from the start but
    // appears once it is inserted.
    const QString categories = QStringLiteral("select MarkCableId || ':' || coalesce(CategoryId, '-') as n from "
                                              "MarksCables where MarkCableId in (51, 52, 53) order by 1");
    EXPECT_TRUE(m_schema.UpgradeFromBuild65());
    EXPECT_EQ(column(categories), QStringLiteral("51:41,52:42"));
    // CategoryId is left out of the insert, which the table accepts after the step.
    run(QStringLiteral("insert into MarksCables (MarkCableId, Name, ExternalDiameter, Active, Veins) values (53, 'Без "
                       "категории', 9.5, -1, '1x1')"));
    EXPECT_EQ(column(categories), QStringLiteral("51:41,52:42,53:-"));
    // The category still restricts to categories there are, and follows a renumbered one.
    run(QStringLiteral("update CategoriesCables set CategoryId = 43 where CategoryId = 42"));
    // Renumbering 42 to 43 reaches mark 52 through the relation, while 51 and the mark without a
    // category stay as they were.
    EXPECT_EQ(column(categories), QStringLiteral("51:41,52:43,53:-"));
}

// Runs on a file that has installation type 9 and on one from which it was removed; both have to
// end with exactly one such type. A mark written before the step shows the value its veins get.
TEST_F(StepsOfBuilds54To71Test, Build64GivesCableMarksVeinsAndInstallationType9Once)
{
    const QString type9 = QStringLiteral("(select InstallationTypeId from InstallationTypes where InstallationType = 9)");
    // The installations that use type 9 are deleted before the type itself, because the subselect
    // needs the type's row to find their id and the rows refer to it.
    const FileCase cases[] = {
        {"a file with installation type 9", {}},
        {"a file without it",
         {QStringLiteral("delete from ClassesSleeves_Installation where InstallationTypeId in ") + type9,
          QStringLiteral("delete from InstallationTypes where InstallationType = 9")}},
    };
    for (const auto& c : cases) {
        openBuild(64);
        run(c.before);
        // The mark is written without Veins, as the column comes with the step; afterwards it
        // reads 1x1.
        run({QStringLiteral("insert into CategoriesCables (CategoryId, Name) values (41, 'Силовые')"),
             QStringLiteral("insert into MarksCables (MarkCableId, CategoryId, Name, ExternalDiameter, Active) values "
                            "(51, 41, 'ВВГнг-LS 3х2,5', 13.7, -1)")});
        EXPECT_TRUE(m_schema.UpgradeFromBuild64()) << c.what;
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from InstallationTypes where InstallationType = 9")), 1)
            << c.what;
        EXPECT_EQ(column(QStringLiteral("select Veins as n from MarksCables where MarkCableId = 51")),
                  QStringLiteral("1x1"))
            << c.what;
        // The same name with other veins is another mark now.
        run(QStringLiteral("insert into MarksCables (MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) "
                           "values (52, 41, 'ВВГнг-LS 3х2,5', 13.7, -1, '3x2,5')"));
        // Counts the row to see that the insert was accepted: it has the name, category and
        // diameter of mark 51 and differs in its veins.
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from MarksCables where MarkCableId = 52")), 1) << c.what;
    }

    openBuild(63);
    EXPECT_TRUE(m_schema.UpgradeFromBuild63());
    EXPECT_TRUE(hasColumn("Project", "TopVariationDiam"));
}

// Gives one class a combination with another, runs the step and checks that this class has none
// left while the number of combinations of the others is unchanged.
TEST_F(StepsOfBuilds54To71Test, Build62CombinesOneClassWithNoOtherAndMovesTheTransitsToTheInstallationSettings)
{
    openBuild(62);
    // In parentheses, so that it can serve both as a selected value and as the set after in and
    // not in.
    const QString mainClass =
        QStringLiteral("(select ClassId from Classes where Name = %1)").arg(classLiteral(25));
    // Makes sure there is a combination for the step to remove, whatever the file holds.
    // min(ClassId) is simply a class id that exists.
    run(QStringLiteral("insert into ClassCombinations (MainClassId, SecondaryClassId) select %1, min(ClassId) from "
                       "Classes")
            .arg(mainClass));
    // Counted after the insert but without the main class, so the number is not affected by the
    // added row. Once the main class is down to 0, the total after the step has to equal it.
    const long others = number(QStringLiteral("select count(*) as n from ClassCombinations where SecondaryClassId is "
                                              "not null and MainClassId not in ") + mainClass);
    EXPECT_TRUE(m_schema.UpgradeFromBuild62());
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from ClassCombinations where SecondaryClassId is not null and "
                                    "MainClassId in ") + mainClass),
              0);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from ClassCombinations where SecondaryClassId is not null")),
              others);
    EXPECT_TRUE(hasColumn("TransitConfig", "InstallationFont") && hasColumn("ClassesSleeves_Installation", "IsHorizontal"));
    EXPECT_FALSE(hasColumn("Transit", "PathDocDxfFrame") || hasColumn("Transit", "UIShowBySize"));
}

// Overwrites both paths of all installations and expects the step to write the table again as the
// file first had it.
TEST_F(StepsOfBuilds54To71Test, Build61WritesTheInstallationsOfTheCatalogueAgain)
{
    // The order by id and the ids inside the text make this a check of content and sequence: rows
    // written again in another order would not match.
    const QString installations = QStringLiteral("select ClassesSleevesId || ':' || InstallationTypeId || ':' || "
                                                 "JpegPath || ':' || DrawingPath as n from ClassesSleeves_Installation "
                                                 "order by ClassesSleevesInstId");
    openBuild(61);
    // The file's own rows are the expected result, so they have to be read before the update
    // replaces their paths.
    const QString asCatalogued = column(installations);
    run(QStringLiteral("update ClassesSleeves_Installation set JpegPath = 'img/монтаж.jpg', DrawingPath = "
                       "'draw/старый монтаж.dxf'"));
    EXPECT_TRUE(m_schema.UpgradeFromBuild61());
    EXPECT_EQ(column(installations), asCatalogued);
}

// Follows one installation through the move of its type to the main side, and compares
// combinations, types and installations with the old rows plus those of the sleeve kinds the step
// adds. One case breaks the second transaction, to separate its work from that of the first.
TEST_F(StepsOfBuilds54To71Test, Build60MovesTheInstallationTypeToTheMainSideAndLinksTwoSleeveKindsToNoClass)
{
    // The installations by class, sleeve kind and installation type, and the sleeve
    // combinations and installation types, by names and codes.
    const QString installations = QStringLiteral(
        "select coalesce(c.Name, '-') || ':' || coalesce(s.Name, '-') || ':' || t.InstallationType || ':' || "
        "i.DrawingPath as n from ClassesSleeves_Installation i join ClassesSleeves cs on cs.ClassesSleevesId = "
        "i.ClassesSleevesId left join Classes c on c.ClassId = cs.ClassId left join Sleeves s on s.SleeveId = "
        "cs.SleeveId join InstallationTypes t on t.InstallationTypeId = i.InstallationTypeId order by 1");
    const QString combinations = QStringLiteral(
        "select m.Name || ':' || coalesce(s.Name, '-') as n from SleeveCombinations c join Sleeves m on m.SleeveId = "
        "c.MainSleeveId left join Sleeves s on s.SleeveId = c.SecondarySleeveId order by 1");
    const QString types = QStringLiteral("select InstallationType || ':' || IsWall as n from InstallationTypes order by 1");
    // Looks the id up by code, because the id of type 3 may differ from its code. It is used for
    // the row written before the step and again in the check after it.
    const QString type3 = QStringLiteral("(select InstallationTypeId from InstallationTypes where InstallationType = 3)");
    const struct {
        const char* what;
        QStringList before;
        // What the step returns. It is false when the second transaction fails, even though the
        // work of the first is kept.
        bool secondCommits;
    } cases[] = {
        {"a file of build 60, whose installation types have the wall flag", {}, true},
        {"installation types without the wall flag",
         {QStringLiteral("update InstallationTypes set IsWall = 0"),
          QStringLiteral("alter table InstallationTypes drop column IsWall")},
         true},
        // The second transaction fails at its first item; the first stays committed.
        {"class-and-sleeve rows without their class relation", {}, false},
    };
    CDRNStorage created;
    ASSERT_EQ(created.OpenDatabase(createdPath(), QString(), false, false, QString()), 1);
    // The rows the file had, with those of the two sleeve kinds the step adds as a created
    // database has them, less those of the sleeve kinds of later builds (9 on), which the
    // file lacks as it lacks their classes.
    const CatalogueServices& catalogue = m_schema.catalogue();
    // Tells whether a row's text mentions a sleeve kind from 9 on. The catalogue returns an empty
    // name past its last sleeve, which ends the loop; this test has to stay in the loop condition,
    // since any text contains the empty string.
    const auto ofLaterKind = [&](const QString& row) {
        for (int sleeve = 9; !catalogue.sleeveName(sleeve).isEmpty(); ++sleeve) {
            if (row.contains(catalogue.sleeveName(sleeve)))
                return true;
        }
        return false;
    };
    // Builds the expected text from the file's rows before the step and the created database's
    // rows for sleeves 7 and 8. A combination of sleeve 7 with sleeve 9 mentions an added kind but
    // is left out, as the file has no sleeve 9.
    const auto withRowsOfKindsAdded = [&](const QString& before, const QString& rows) {
        QStringList expected = before.split(QLatin1Char(','));
        for (const QString& row : columnOf(created, rows).split(QLatin1Char(','))) {
            if ((row.contains(catalogue.sleeveName(7)) || row.contains(catalogue.sleeveName(8))) && !ofLaterKind(row))
                expected << row;
        }
        // The added rows were appended at the end, while the queries return theirs sorted, so the
        // list is sorted again before it is joined.
        expected.sort();
        return expected.join(QLatin1Char(','));
    };
    for (const auto& c : cases) {
        openBuild(60);
        run(c.before);
        // The relation is deleted through the storage and not by a statement in the case's list,
        // so the case is recognised by its expected result.
        if (!c.secondCommits) {
            ASSERT_TRUE(m_storage.DeleteRelation(QStringLiteral("FK_Classes_ClassesSleeves")));
        }
        // Installation 23 is written with the old InstallationTypeId column, which the step has to
        // carry over to the main side.
        run({QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate) values (7, 'Проект "
                            "«Север-2»', Now(), Now())"),
             QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, UIShowOnlyEMC, "
                            "SealedInstallationId) values (11, 'Проход №1 (борт)', 7, 0, 0, 0, 23)"),
             QStringLiteral("insert into SealedInstallation (SealedInstallationId, InstallationTypeId) select 23, ") +
                 type3});
        // Both texts are taken after the case's own changes and before the step, so that such
        // changes count as part of the old file.
        const QString combinationsBefore = column(combinations);
        const QString installationsBefore = column(installations);
        EXPECT_EQ(m_schema.UpgradeFromBuild60(), c.secondCommits) << c.what;
        // The count is 1 if installation 23 kept its type on the main side and has no secondary
        // type. This is checked in all cases, as it does not depend on the second transaction.
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from SealedInstallation where SealedInstallationId = 23 "
                                        "and SecondaryInstallationTypeId is null and MainSideInstallationTypeId = ") +
                         type3),
                  1)
            << c.what;
        EXPECT_FALSE(hasColumn("SealedInstallation", "InstallationTypeId")) << c.what;
        EXPECT_EQ(column(combinations), withRowsOfKindsAdded(combinationsBefore, combinations)) << c.what;
        // Compared with a created database and not with the old file: in the case without the wall
        // flag the step has to supply the flags that were cleared and dropped.
        EXPECT_EQ(column(types), columnOf(created, types)) << c.what;
        // After a commit the installations include those of the added kinds. After a failure no
        // row without a class may remain, which shows that the second transaction left nothing
        // half done.
        if (c.secondCommits)
            EXPECT_EQ(column(installations), withRowsOfKindsAdded(installationsBefore, installations)) << c.what;
        else
            EXPECT_EQ(number(QStringLiteral("select count(*) as n from ClassesSleeves where ClassId is null")), 0)
                << c.what;
    }
    created.Close(true);
}

// Checks the strip names in all cases, and the numbering of installation rows by whether the ids
// were there before. The case with an existing column shows which changes are rolled back and
// which stay.
TEST_F(StepsOfBuilds54To71Test, Build59NamesTheStripsAsTheCatalogueAndLinksStripsToSingleInstallations)
{
    const CatalogueServices& catalogue = m_schema.catalogue();
    const QString strips = QStringLiteral("select Name as n from Strips order by Name");
    // Reads as distinct:min:max:count. Five rows numbered without gaps or repeats give 5:1:5:5,
    // and an empty table gives 0:-:-:0.
    const QString ids = QStringLiteral("select count(distinct ClassesSleevesInstId) || ':' || "
                                       "coalesce(min(ClassesSleevesInstId), '-') || ':' || "
                                       "coalesce(max(ClassesSleevesInstId), '-') || ':' || count(*) as n from "
                                       "ClassesSleeves_Installation");
    const QString withoutIds = QStringLiteral("alter table ClassesSleeves_Installation drop column ClassesSleevesInstId");
    const struct {
        const char* what;
        QStringList before;
        bool commits;
        // True where the case removed the ids, so that the step has to number the rows itself.
        bool numbered;
    } cases[] = {
        {"a file of build 59, whose installation rows have ids", {}, true, false},
        {"installation rows without ids", {withoutIds}, true, true},
        {"no installation rows, without ids",
         {QStringLiteral("delete from ClassesSleeves_Installation"), withoutIds},
         true, true},
        // The strips are renamed and added all the same.
        {"transits with the grouping setting", {QStringLiteral("alter table Transit add UIGrouping YesNo")}, false,
         false},
    };
    for (const auto& c : cases) {
        openBuild(59);
        run(c.before);
        // Without the column the query could not run, so it is skipped for the cases that dropped
        // the ids. Where they exist, the step has to leave them as they are.
        const QString idsBefore = c.numbered ? QString() : column(ids);
        const long rows = number(QStringLiteral("select count(*) as n from ClassesSleeves_Installation"));
        EXPECT_EQ(m_schema.UpgradeFromBuild59(), c.commits) << c.what;
        // The step spells the first strip with spaces round the x, so that AxB becomes A x B, and
        // the other three as the catalogue does. The name is copied first, because replace()
        // changes the string it is called on.
        QStringList named{QString(catalogue.stripName(0)).replace(QLatin1Char('x'), QStringLiteral(" x "))};
        for (int strip = 1; strip < 4; ++strip)
            named << catalogue.stripName(strip);
        named.sort();
        EXPECT_EQ(column(strips), named.join(QLatin1Char(','))) << c.what;
        if (c.numbered)
            EXPECT_EQ(column(ids), rows == 0 ? QStringLiteral("0:-:-:0") : QStringLiteral("%1:1:%1:%1").arg(rows))
                << c.what;
        else
            EXPECT_EQ(column(ids), idsBefore) << c.what;
        // Both columns follow the result of the step: in the case where UIGrouping already exists
        // they are absent, although the strips have been renamed.
        EXPECT_EQ(hasColumn("Installations_Strips", "ClassesSleevesInstId"), c.commits) << c.what;
        EXPECT_EQ(hasColumn("Transit", "UIShowBySize"), c.commits) << c.what;
    }
}

// Writes the first two strips beforehand and expects four names afterwards, with no second row for
// the first strip in its spaced spelling.
TEST_F(StepsOfBuilds54To71Test, Build59AddsNoStripTheFileHoldsUnderEitherSpelling)
{
    const CatalogueServices& catalogue = m_schema.catalogue();
    // The installations of build 43 wrote the catalogue's strips; the first is held as it is
    // spelt from build 129 on, the second as the step spells it.
    openBuild(59);
    run({QStringLiteral("insert into Strips (Name, OnlyForEqualWall) values ('%1', -1)").arg(catalogue.stripName(0)),
         QStringLiteral("insert into Strips (Name, OnlyForEqualWall) values ('%1', -1)").arg(catalogue.stripName(1))});
    EXPECT_TRUE(m_schema.UpgradeFromBuild59());
    // Here all four names are taken as the catalogue spells them. A duplicate of either strip
    // would make the list longer, since the query does not use distinct.
    QStringList named;
    for (int strip = 0; strip < 4; ++strip)
        named << catalogue.stripName(strip);
    named.sort();
    EXPECT_EQ(column(QStringLiteral("select Name as n from Strips order by Name")), named.join(QLatin1Char(',')));
}

TEST_F(StepsOfBuilds54To71Test, Build58AddsTheRotationOfPlacedModules)
{
    openBuild(58);
    EXPECT_TRUE(m_schema.UpgradeFromBuild58());
    EXPECT_TRUE(hasColumn("SealedModules", "RotatePos"));
}

// Works out the expected ties from the placements as read before the step, with the last row
// winning for a cable held more than once, and compares them with the cables afterwards.
TEST_F(StepsOfBuilds54To71Test, Build57TiesEveryCableAPlacedModuleHoldsToTheModulesTransit)
{
    // What the step reads, in its order: a cable held by several modules takes the last.
    const QString placements = QStringLiteral(
        "Select Cables.CableId || ':' || SealedModules.TransitId || ':' || SealedModules.CablesDiameter as n from "
        "SealedModules, ModulesCables, Cables where SealedModules.SealedPosId = ModulesCables.SealedPosId and "
        "ModulesCables.CableId = Cables.CableId");
    // One entry per cable as id:transit:IsCable:diameter, with a dash for a missing transit or
    // diameter.
    const QString cables = QStringLiteral("select CableId || ':' || coalesce(TransitId, '-') || ':' || IsCable || ':' "
                                          "|| coalesce(Diameter, '-') as n from Cables order by CableId");
    // The places are placement id, transit and diameter. The kind of module does not matter here,
    // so the lowest id in the table is taken.
    const QString module = QStringLiteral("insert into SealedModules (SealedPosId, TransitId, SealingModuleId, "
                                          "CablesDiameter, TopLeftX, TopLeftY, SpecialPos) select %1, %2, "
                                          "min(SealingModuleId), %3, 0, 0, 0 from SealingModules");
    const QString holds = QStringLiteral("insert into ModulesCables (CableId, SealedPosId) values (%1, %2)");
    const struct {
        const char* what;
        QStringList placed;
    } cases[] = {
        // Cable 22 is held by modules of both transits, cable 23 by none.
        {"modules of two transits",
         {module.arg(31).arg(11).arg(13.5), module.arg(32).arg(11).arg(27.25), module.arg(33).arg(12).arg(30.5),
          holds.arg(21).arg(31), holds.arg(22).arg(32), holds.arg(22).arg(33)}},
        {"no placed modules", {}},
    };
    for (const auto& c : cases) {
        openBuild(57);
        run({QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate) values (7, 'Проект "
                            "«Север-2»', Now(), Now())"),
             QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, UIShowOnlyEMC) "
                            "values (11, 'Проход №1 (борт)', 7, 0, 0, 0)"),
             QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, UIShowOnlyEMC) "
                            "values (12, 'Проход №2', 7, 0, 1, 0)")});
        // The cables start with IsCable 0 and without a transit, so a cable the step does not
        // reach can be told from one it has tied. They have to exist before the case's rows name
        // them.
        for (int cable : {21, 22, 23})
            run(QStringLiteral("insert into Cables (CableId, JournalId, IsCable) values (%1, 'К-%1/А', 0)").arg(cable));
        run(c.placed);
        std::map<QString, QString> tied;
        // With no placements the text is empty, and a plain split would give one empty row that
        // has no second or third value to read.
        for (const QString& row : column(placements).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList values = row.split(QLatin1Char(':'));
            // Assigning by key lets a later row replace an earlier one, which is how a cable in
            // two modules gets the last. The row 21:11:13.5 is stored for cable 21 as 11:-1:13.5,
            // where -1 is the IsCable value expected of a tied cable.
            tied[values[0]] = values[1] + QStringLiteral(":-1:") + values[2];
        }
        QStringList expected;
        for (const char* cable : {"21", "22", "23"}) {
            const auto found = tied.find(QLatin1String(cable));
            // Cable 21 becomes 21:11:-1:13.5, and cable 23, which no module holds, becomes
            // 23:-:0:- as it was inserted.
            expected << QLatin1String(cable) + QLatin1Char(':')
                    + (found == tied.end() ? QStringLiteral("-:0:-") : found->second);
        }
        EXPECT_TRUE(m_schema.UpgradeFromBuild57()) << c.what;
        EXPECT_EQ(column(cables), expected.join(QLatin1Char(','))) << c.what;
        EXPECT_TRUE(hasColumn("ProjectCables", "GroupId") && hasColumn("CablesPipesGroups", "ProjectId")) << c.what;
    }
}

// Runs the steps of builds 55 and 56 one after the other on the same file, with a mark given to a
// cable in between, so that the second step meets real data.
TEST_F(StepsOfBuilds54To71Test, Build56And55GiveCablesAndPipesTheirMarksAndCategories)
{
    openBuild(55);
    run({QStringLiteral("insert into Cables (CableId, JournalId) values (21, 'К-21/А')")});
    EXPECT_TRUE(m_schema.UpgradeFromBuild55());
    // Possible from here on, as the first step brings the marks. The category goes in before the
    // mark, and the mark before the cable that is set to it.
    run({QStringLiteral("insert into CategoriesCables (CategoryId, Name) values (41, 'Силовые')"),
         QStringLiteral("insert into MarksCables (MarkCableId, CategoryId, Name, ExternalDiameter, Active) values (51, "
                        "41, 'ВВГнг-LS 3х2,5', 13.7, -1)"),
         QStringLiteral("update Cables set MarkCableId = 51 where CableId = 21")});
    EXPECT_TRUE(m_schema.UpgradeFromBuild56());
    // The link made between the two steps has to survive the second one.
    EXPECT_EQ(column(QStringLiteral("select CableId || ':' || MarkCableId as n from Cables")), QStringLiteral("21:51"));
    EXPECT_EQ(column(QStringLiteral("select type as n from pragma_table_info('Cables') where name = 'IsCable'")),
              QStringLiteral("YESNO INT"));
}

// Overwrites the sizes of all frame drafts and expects the step to write the catalogue's sizes
// back, comparing for each draft just the columns that are written for its name.
TEST_F(StepsOfBuilds54To71Test, Build54WritesTheSizesOfTheFrameDraftsFromTheCatalogue)
{
    // The sizes each walk writes: the opening height of the drafts 1x1 and 3x1, the outer
    // sizes of 2x1 to 8x1 by twos, the outer width and opening height of 5x1 and 7x1. A draft
    // that the frames of two classes share takes the sizes of the class written last.
    const QString sizes = QStringLiteral(
        "select DraftInfoId || ':' || DraftInfoName || ':' || case when DraftInfoName in ('1x1', '3x1') then "
        "ApertureY when DraftInfoName in ('5x1', '7x1') then ExternalX || '/' || ApertureY else ExternalX || '/' || "
        "ExternalY end as n from DraftsInfo where DraftInfoName in ('1x1', '2x1', '3x1', '4x1', '5x1', '6x1', '7x1', "
        "'8x1') and DraftInfoId not in (select DraftInfoId from FramesDraftsInfo, Frames where "
        "FramesDraftsInfo.FrameId = Frames.FrameId group by DraftInfoId having count(distinct ClassId) > 1) order by "
        "DraftInfoId");
    const FileCase cases[] = {
        {"a file of build 54", {}},
        // The statements of the other drafts match nothing; the walk completes.
        {"frames without a 5x1 draft",
         {QStringLiteral("update DraftsInfo set DraftInfoName = '5x1 (старый)' where DraftInfoName = '5x1'")}},
    };
    for (const auto& c : cases) {
        openBuild(54);
        run(c.before);
        // Read after the case's own change, so a renamed 5x1 draft is missing from the text on
        // both sides. It has to come before the update, which destroys the sizes.
        const QString catalogued = column(sizes);
        run(QStringLiteral("update DraftsInfo set ExternalX = 1, ExternalY = 2, ApertureY = 3"));
        // Makes sure the overwriting shows in the compared text; otherwise the last check would
        // pass even if the step wrote nothing.
        ASSERT_NE(column(sizes), catalogued) << c.what;
        EXPECT_TRUE(m_schema.UpgradeFromBuild54()) << c.what;
        EXPECT_EQ(column(sizes), catalogued) << c.what;
    }
}
