/*
 * Runs the repair and upgrade routines of `CDRNDbSchema` against a database filled by hand and
 * checks the rows, links and relations they leave. Each test starts from a fresh copy of the
 * created schema, inserts rows through the helpers below and then calls the routine through
 * `m_schema`. The helpers leave most ids to the database's counters, so the order of the inserts
 * decides the ids that the expected texts name. Catalogue names come from `m_script`, which a test
 * may change before a call. Several tests call a routine again, or where nothing matches, since
 * that has to succeed and change nothing.
 */
#include "SchemaFixture.h"

#include "db/schema/CDRNDbSchema.h"

namespace {

// The name goes between the quotes as it stands, so it must hold no single quote. ClassId is left
// to the counter: the first class inserted in a test is 1, the next 2.
QString classRow(const QString& name)
{
    return QStringLiteral("insert into Classes(Name, ClassType, SealingModulesType, ImgJpg, Title, Description, SideNum, "
                          "IsStayplateSupport, IsSealingStripIncluded, IsActive, UseWithOnlyPlastic, IsFireResistance) "
                          "values('%1', 0, 0, '', '', '', 1, 0, 0, 1, 0, 0)")
        .arg(name);
}

QString frameRow(int classId, const QString& frameType)
{
    return QStringLiteral("insert into Frames(ClassId, FrameType, ImgJpg, EMCType, ComprUnitType, IsActive, ExImgJpg, "
                          "ExType) values(%1, '%2', '', 0, 0, 1, '', 0)")
        .arg(classId)
        .arg(frameType);
}

QString sleeveRow(const QString& name)
{
    return QStringLiteral("insert into Sleeves(Name, SpecificationType, UseWithEx) values('%1', 0, 1)").arg(name);
}

// Every module names exclusion region 1, so the tests that use this insert a row into
// ExcludeRegions first.
QString moduleRow(const QString& name)
{
    return QStringLiteral("insert into SealingModules(ModuleName, DetailedType, EMCType, IsWOC, MinValue, MaxValue, "
                          "CablesPlacesNum, ExternalX, ExternalY, ImgJpg, PackPlnImgSolid, PackPlnExImg, "
                          "ExcludeRegionId, MinWeight, MaxWeight) values('%1', 0, 1, 0, 3, 10, 1, 20, 20, '', '', '', 1, "
                          "0, 0)")
        .arg(name);
}

// The frame id is text put in without quotes, so it is read as a number. Project 1 is the row of
// `projectRow`, which therefore runs earlier.
QString transitRow(const QString& name, const QString& frameId)
{
    return QStringLiteral("insert into Transit(TransitName, ProjectId, Type, FrameId, OrderNum, ConfigType, "
                          "IsLocalProduct, WallType, InstType) values('%1', 1, 0, %2, 0, 0, 0, 0, 0)")
        .arg(name, frameId);
}

const QString projectRow = QStringLiteral("insert into Project(ProjectName, CreateDate, ModifiedDate, "
                                          "CfgFormatCablesJournal, CfgCablesJournalMinSpace) values('P', Now(), Now(), 0, 0)");

// The one helper row with a fixed id: LinkFrameDraft() is expected to link draft 1104, not
// whichever draft comes first.
const QString draftRow = QStringLiteral(
    "insert into DraftsInfo(DraftInfoId, DraftInfoName, DxfPath, ApertureNumX, ApertureNumY, ExternalX, ExternalY, "
    "ExternalDiamMin, ExternalDiamMax, ApertureX, ApertureY, ApertureDiamMin, ApertureDiamMax, InterSectionX, "
    "InterSectionY, PackingSpaceX, PackingSpaceY, ExternalZ, IsUseFlange) "
    "values(1104, '8', '', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");

class SharedStepRoutinesTest : public SchemaFixture {
protected:
    void SetUp() override
    {
        openCreatedCopy();
        // The rows that the tests insert carry these names, while the routines are expected to
        // find them through the catalogue. The keys 16 and 27 are catalogue numbers, not values of
        // ClassId.
        m_script->classNames = {{16, QStringLiteral("Рама ES")}, {27, QStringLiteral("K27")}};
        m_script->sleeveNames = {{5, QStringLiteral("Гильза 5")}, {6, QStringLiteral("Гильза 6")}};
        m_script->exclusionSuffix = QStringLiteral("ZZ");
    }

    // Built on `m_storage`, a member of the base class and so already constructed here. The file
    // itself is opened later, in SetUp().
    CDRNDbSchema m_schema{m_storage};
};

} // namespace

TEST_F(SharedStepRoutinesTest, DuplicateRemovalKeepsTheFirstRowOfEachKey)
{
    // Sleeves 1 and 2, classes 1 and 2, frames 1 to 4 of class 1 (two pairs of the same type),
    // in a file of the builds before the unique indexes that keep them apart.
    run({"drop index frametypesizeindex on Frames", "drop index mainidsecondaryidsleeve on SleeveCombinations",
         sleeveRow("S1"), sleeveRow("S2"), classRow("K1"), classRow("K2"), frameRow(1, "8"), frameRow(1, "8"),
         frameRow(1, "8 es"), frameRow(1, "8 ES"), frameRow(2, "8"), projectRow, transitRow("T1", "2"),
         transitRow("T2", "4")});
    // ClassesSleeves gets ids 1 to 10 in this order. A null equals another null as long as the
    // other column has a value, so 5 repeats 4 and 7 repeats 6; rows 8 and 9, null in both
    // columns, are both kept. In SleeveCombinations the order of the pair counts: 5, which is (2,
    // 1), is no repeat of 1, which is (1, 2). The two installations point at combinations 2 and 4,
    // both of which are to be removed.
    run({"insert into ClassesSleeves(ClassId, SleeveId) values(1, 1)",
         "insert into ClassesSleeves(ClassId, SleeveId) values(1, 1)",
         "insert into ClassesSleeves(ClassId, SleeveId) values(1, 1)",
         "insert into ClassesSleeves(ClassId, SleeveId) values(1, null)",
         "insert into ClassesSleeves(ClassId, SleeveId) values(1, null)",
         "insert into ClassesSleeves(ClassId, SleeveId) values(null, 2)",
         "insert into ClassesSleeves(ClassId, SleeveId) values(null, 2)",
         "insert into ClassesSleeves(ClassId, SleeveId) values(null, null)",
         "insert into ClassesSleeves(ClassId, SleeveId) values(null, null)",
         "insert into ClassesSleeves(ClassId, SleeveId) values(2, 1)",
         "insert into SleeveCombinations(MainSleeveId, SecondarySleeveId) values(1, 2)",
         "insert into SleeveCombinations(MainSleeveId, SecondarySleeveId) values(1, 2)",
         "insert into SleeveCombinations(MainSleeveId, SecondarySleeveId) values(1, null)",
         "insert into SleeveCombinations(MainSleeveId, SecondarySleeveId) values(1, null)",
         "insert into SleeveCombinations(MainSleeveId, SecondarySleeveId) values(2, 1)",
         "update Transit set SealedInstallationId = TransitId",
         "insert into SealedInstallation(SleeveCombinationId) values(2)",
         "insert into SealedInstallation(SleeveCombinationId) values(4)",
         // The transit cables of the build that still numbers them.
         "drop table TransitCables",
         "create table TransitCables(TransitCablesId COUNTER not null, CableId Long not null, TransitId integer not null)",
         "insert into TransitCables(CableId, TransitId) values(1, 1)",
         "insert into TransitCables(CableId, TransitId) values(1, 1)",
         "insert into TransitCables(CableId, TransitId) values(1, 1)",
         "insert into TransitCables(CableId, TransitId) values(2, 1)"});

    // The routine is held as a function so that the loop can run it twice on the same table.
    struct Case {
        const char* table;
        std::function<bool()> remove;
        const char* remaining; // ids of the rows left
    };
    const Case cases[] = {
        {"ClassesSleeves", [this] { return m_schema.RemoveDuplicateClassSleeves(); },
         "select ClassesSleevesId as n from ClassesSleeves order by 1"},
        {"SleeveCombinations", [this] { return m_schema.RemoveDuplicateSleeveCombinations(); },
         "select SleeveCombinationId as n from SleeveCombinations order by 1"},
        {"Frames", [this] { return m_schema.RemoveDuplicateFrames(); }, "select FrameId as n from Frames order by 1"},
        {"TransitCables", [this] { return m_schema.RemoveDuplicateTransitCables(); },
         "select TransitCablesId as n from TransitCables order by 1"},
    };
    // Matched to `cases` by position, so a new case needs its entry at the same index. For the
    // frames, 2 repeats 1, and 4 repeats 3 because "8 es" and "8 ES" compare as equal; 5 has the
    // type of 1 but belongs to another class.
    const QString expected[] = {"1,4,6,8,9,10", "1,3,5", "1,3,5", "1,4"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].table);
        EXPECT_TRUE(cases[i].remove());
        EXPECT_EQ(column(QLatin1String(cases[i].remaining)), expected[i]);
        // A second run finds nothing more.
        EXPECT_TRUE(cases[i].remove());
        EXPECT_EQ(column(QLatin1String(cases[i].remaining)), expected[i]);
    }
    // What referred to a removed row refers to the row kept and was not deleted with it.
    EXPECT_EQ(column(QStringLiteral("select SleeveCombinationId as n from SealedInstallation order by 1")),
              QStringLiteral("1,3"));
    // T1 was on frame 2 and moves to 1, T2 was on frame 4 and moves to 3. Had the removal
    // cascaded, the transits would be gone.
    EXPECT_EQ(column(QStringLiteral("select TransitName || '=' || FrameId as n from Transit order by 1")),
              QStringLiteral("T1=1,T2=3"));
}

TEST_F(SharedStepRoutinesTest, RelinkFrameModulesReplacesTheLinksOfMatchingClasses)
{
    // Classes and frames both get ids 1 to 3, so frame 3 is the one of "Beta". The modules get 1
    // to 4 in the order given, and module 3, "CD 10", starts out linked to frames 1 and 3.
    run({classRow("Alpha 1"), classRow("Alpha 2"), classRow("Beta"), frameRow(1, "8"), frameRow(2, "8"),
         frameRow(3, "8"), "insert into ExcludeRegions(LeftX, BottomY, ExternalX, ExternalY) values(0, 0, 0, 0)",
         moduleRow("AB 10"), moduleRow("AB 20ZZ"), moduleRow("CD 10"), moduleRow("ab 30"),
         "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values(3, 1, 5)",
         "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values(3, 3, 5)"});
    const QString links = QStringLiteral("select FrameId || ':' || SealingModuleId || ':' || SpecialPos as n from "
                                         "FramesSealingModules order by FrameId, SealingModuleId");

    // No class matches "Gamma*", so the old links must survive although modules do match "AB*".
    EXPECT_TRUE(m_schema.RelinkFrameModules(QStringLiteral("Gamma*"), QStringLiteral("AB*")));
    EXPECT_EQ(column(links), QStringLiteral("1:3:5,3:3:5"));

    EXPECT_TRUE(m_schema.RelinkFrameModules(QStringLiteral("Alpha*"), QStringLiteral("AB*")));
    // Frame 1 loses its link to module 3, and frames 1 and 2 each get modules 1 and 4 with
    // SpecialPos 0. Module 4, "ab 30", shows that the pattern ignores case; module 2, "AB 20ZZ",
    // is left out for the suffix "ZZ". Frame 3 keeps its link, as "Beta" does not match.
    EXPECT_EQ(column(links), QStringLiteral("1:1:0,1:4:0,2:1:0,2:4:0,3:3:5"));
}

TEST_F(SharedStepRoutinesTest, RelinkFrameModulesExcludesNoModuleWhenTheCatalogueNamesNoFamilyToExclude)
{
    // Every name ends with an empty text, so a plain suffix test would exclude all modules. Here
    // module 2, left out in the test above, has to be linked too.
    m_script->exclusionSuffix.clear();
    run({classRow("Alpha 1"), frameRow(1, "8"),
         "insert into ExcludeRegions(LeftX, BottomY, ExternalX, ExternalY) values(0, 0, 0, 0)", moduleRow("AB 10"),
         moduleRow("AB 20ZZ"), moduleRow("CD 10")});
    EXPECT_TRUE(m_schema.RelinkFrameModules(QStringLiteral("Alpha*"), QStringLiteral("AB*")));
    EXPECT_EQ(column(QStringLiteral("select SealingModuleId as n from FramesSealingModules order by 1")),
              QStringLiteral("1,2"));
}

// The ids 2, 5 and 9 leave gaps on purpose, so that a renumbering shows at once as 1, 2 and 3. The
// letters in DrawingPath identify the rows whatever their ids become.
TEST_F(SharedStepRoutinesTest, RenumberClassSleeveInstallations)
{
    // The index of an upgraded file, on the installation's id.
    run({"drop index ClSlInstIndex on ClassesSleeves_Installation",
         "create unique index ClSlInstIndex on ClassesSleeves_Installation (ClassesSleevesInstId)",
         "insert into InstallationTypes(InstallationType, IsWall, IsExCompatible, ExSuffix, IsMirror) "
         "values(1, 0, 0, '', 0)",
         "insert into ClassesSleeves(ClassId, SleeveId) values(null, null)",
         "insert into ClassesSleeves_Installation(ClassesSleevesInstId, InstallationTypeId, ClassesSleevesId, "
         "DrawingPath) values(2, 1, 1, 'a')",
         "insert into ClassesSleeves_Installation(ClassesSleevesInstId, InstallationTypeId, ClassesSleevesId, "
         "DrawingPath) values(5, 1, 1, 'b')",
         "insert into ClassesSleeves_Installation(ClassesSleevesInstId, InstallationTypeId, ClassesSleevesId, "
         "DrawingPath) values(9, 1, 1, 'c')"});
    const QString relations = QStringLiteral(
        "select Name as n from _Relations where Name in ('FK_Classes_WallTypes_Classes_Inst', "
        "'FK_InstallationTypes_Installations_Strips', 'FK_ClassesSleevesInstallation_Installations_Strips') order by 1");
    const QString installations = QStringLiteral(
        "select ClassesSleevesInstId || DrawingPath as n from ClassesSleeves_Installation order by DrawingPath");

    // A file made by schema creation keeps its relations and ids.
    const QString created = schemaSnapshot(m_storage);
    // The snapshot holds definitions, relations and properties but no rows of this table, so the
    // ids are checked apart from it.
    EXPECT_TRUE(m_schema.RenumberClassSleeveInstallations());
    EXPECT_EQ(schemaSnapshot(m_storage), created);
    EXPECT_EQ(column(installations), QStringLiteral("2a,5b,9c"));

    // A file of an older build, whose strips relation has the upgrade's name, gets fresh ids.
    ASSERT_TRUE(m_storage.DeleteRelation(QStringLiteral("FK_InstallationTypes_Installations_Strips")));
    // Only the name of the strips relation tells the routine that this is an older file; the rows
    // are the same as in the call before.
    ASSERT_TRUE(m_storage.CreateRelation(QStringLiteral("FK_ClassesSleevesInstallation_Installations_Strips"),
                                         QStringLiteral("ClassesSleeves_Installation"),
                                         QStringLiteral("Installations_Strips"), 4352,
                                         QStringLiteral("ClassesSleevesInstId"), QStringLiteral("ClassesSleevesInstId")));
    EXPECT_TRUE(m_schema.RenumberClassSleeveInstallations());
    EXPECT_EQ(column(installations), QStringLiteral("1a,2b,3c"));
    EXPECT_EQ(column(relations),
              QStringLiteral("FK_Classes_WallTypes_Classes_Inst,FK_ClassesSleevesInstallation_Installations_Strips"));
    // After the renumbering id 3 belongs to row "c", so a second 3 must be refused. The insert
    // without an id then has to get 4, which shows that the counter goes on from the new ids and
    // not from the old 9.
    EXPECT_FALSE(m_storage.Execute(QStringLiteral(
        "insert into ClassesSleeves_Installation(ClassesSleevesInstId, InstallationTypeId, ClassesSleevesId) "
        "values(3, 1, 1)")));
    EXPECT_TRUE(m_storage.Execute(QStringLiteral(
        "insert into ClassesSleeves_Installation(InstallationTypeId, ClassesSleevesId) values(1, 1)")));
    EXPECT_EQ(number(QStringLiteral("select max(ClassesSleevesInstId) as n from ClassesSleeves_Installation")), 4);

    // A file of a build before the wall-type links has nothing to renumber.
    ASSERT_TRUE(m_storage.DeleteRelation(QStringLiteral("FK_Classes_WallTypes_Classes_Inst")));
    const QString old = schemaSnapshot(m_storage);
    EXPECT_TRUE(m_schema.RenumberClassSleeveInstallations());
    EXPECT_EQ(schemaSnapshot(m_storage), old);
}

TEST_F(SharedStepRoutinesTest, LinkFrameDraftLinksDraft1104ToFrame8OfClass27Once)
{
    // "K27" becomes class 1 and "K28" class 2, so frame 1 is an "8" of the wrong class. The class
    // has to be found by its catalogue name.
    run({classRow("K27"), classRow("K28"), frameRow(2, "8"), draftRow});
    const QString links = QStringLiteral("select DraftInfoId || ':' || FrameId as n from FramesDraftsInfo");

    // No frame "8" of that class: nothing to link.
    EXPECT_TRUE(m_schema.LinkFrameDraft());
    EXPECT_EQ(column(links), QString());

    run({frameRow(1, "8")});
    EXPECT_TRUE(m_schema.LinkFrameDraft());
    // The second call must not add the link again. The frame inserted last is frame 2, hence the
    // single "1104:2".
    EXPECT_TRUE(m_schema.LinkFrameDraft());
    EXPECT_EQ(column(links), QStringLiteral("1104:2"));
}

TEST_F(SharedStepRoutinesTest, RenamesTakeTheCurrentCatalogueNames)
{
    // Sleeves 5 and 6 have catalogue names and lose their " B"; the script has none for 7, so that
    // row stays as it is. Frames 1 and 2 belong to "Рама ES" and change from "ES" to "EMC", while
    // frame 3 has the same type in class 2 and keeps it.
    run({classRow("Рама ES"), classRow("Other"), frameRow(1, "8 ES"), frameRow(1, "32 ES"), frameRow(2, "8 ES"),
         sleeveRow("Гильза 5 B"), sleeveRow("Гильза 6 B"), sleeveRow("Гильза 7 B")});
    EXPECT_TRUE(m_schema.RenameOldSleeves());
    EXPECT_TRUE(m_schema.RenameEmcFrameTypes());
    EXPECT_EQ(column(QStringLiteral("select Name as n from Sleeves order by SleeveId")),
              QStringLiteral("Гильза 5,Гильза 6,Гильза 7 B"));
    EXPECT_EQ(column(QStringLiteral("select FrameType as n from Frames order by FrameId")),
              QStringLiteral("8 EMC,32 EMC,8 ES"));

    // Without the class nothing matches, and that is no failure.
    m_script->classNames.clear();
    run({"update Frames set FrameType = '8 ES' where FrameId = 1"});
    EXPECT_TRUE(m_schema.RenameEmcFrameTypes());
    EXPECT_EQ(column(QStringLiteral("select FrameType as n from Frames order by FrameId")),
              QStringLiteral("8 ES,32 EMC,8 ES"));
}
