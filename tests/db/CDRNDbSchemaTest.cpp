/*
 * Checks the database schema from its creation to the rules it enforces on rows: what a new file
 * contains, that a failed creation leaves nothing behind, how deletes cascade or are refused, how
 * Yes/No values are stored, and which names and text lengths are accepted. A scripted catalogue
 * stands in for the real one; it records the fill routines called and lets a test make one of them
 * insert rows or fail. Tests that need data call create() first and then run projectRows, whose
 * statements refer to each other by literal ids and so need empty tables.
 */
#include "SchemaFixture.h"

#include "db/schema/CDRNDbSchema.h"
#include "db/schema/ExpectedSchema.h"

#include <QFileInfo>

namespace {

using CDRNDbSchemaTest = SchemaFixture;

// Catalogue rows, a project with one transit carrying one of everything a transit can hold,
// and a second project whose transit uses material 1 and mark 1.
const QStringList projectRows = {
    QStringLiteral("insert into Materials(MaterialId, IsEMC, IsEx, RUSName, ENUName) values(1, 0, 0, 'Сталь', 'Steel')"),
    QStringLiteral("insert into Materials(MaterialId, IsEMC, IsEx, RUSName, ENUName) values(2, 0, 0, 'Алюминий', "
                   "'Aluminium')"),
    QStringLiteral("insert into Classes(Name, ClassType, SealingModulesType, ImgJpg, Title, Description, SideNum, "
                   "IsStayplateSupport, IsSealingStripIncluded, IsActive, UseWithOnlyPlastic, IsFireResistance) "
                   "values('K', 0, 0, '', '', '', 1, 0, 0, 1, 0, 0)"),
    QStringLiteral("insert into Frames(ClassId, FrameType, ImgJpg, EMCType, ComprUnitType, IsActive, ExImgJpg, ExType) "
                   "values(1, '8', '', 0, 0, 1, '', 0)"),
    QStringLiteral("insert into DraftsInfo(DraftInfoName, DxfPath, ApertureNumX, ApertureNumY, ExternalX, ExternalY, "
                   "ExternalDiamMin, ExternalDiamMax, ApertureX, ApertureY, ApertureDiamMin, ApertureDiamMax, "
                   "InterSectionX, InterSectionY, PackingSpaceX, PackingSpaceY, ExternalZ, IsUseFlange) "
                   "values('1x1', '', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
    QStringLiteral("insert into DraftMaterials(MaterialId, DraftInfoId, Weight) values(2, 1, 1.5)"),
    QStringLiteral("insert into ExcludeRegions(LeftX, BottomY, ExternalX, ExternalY) values(0, 0, 0, 0)"),
    QStringLiteral("insert into SealingModules(ModuleName, DetailedType, EMCType, IsWOC, MinValue, MaxValue, "
                   "CablesPlacesNum, ExternalX, ExternalY, ImgJpg, PackPlnImgSolid, PackPlnExImg, ExcludeRegionId, "
                   "MinWeight, MaxWeight) values('M', 0, 1, 0, 3, 10, 1, 20, 20, '', '', '', 1, 0, 0)"),
    QStringLiteral("insert into CompressionUnits(Name, ExternalX, ExternalY, ImgJpg, ImgJpgEMC, PackPlnImg, IsActive, "
                   "Weight) values('U', 0, 0, '', '', '', 1, 0)"),
    QStringLiteral("insert into CoverPlates(Name, PackPlanImg) values('P', '')"),
    QStringLiteral("insert into Sleeves(Name, SpecificationType, UseWithEx) values('S', 0, 1)"),
    QStringLiteral("insert into SleevesTypes(SleeveId, ImgJpg, InternalDiam, DraftInfoId) values(1, '', 50, 1)"),
    QStringLiteral("insert into Strips(Name, OnlyForEqualWall, IsNarrow, IsActive) values('St', 0, 0, 1)"),
    QStringLiteral("insert into InstallationTypes(InstallationType, IsWall, IsExCompatible, ExSuffix, IsMirror) "
                   "values(1, 0, 0, '', 0)"),
    QStringLiteral("insert into CategoriesCables(Name) values('Силовые')"),
    QStringLiteral("insert into MarksCables(CategoryId, Name, ExternalDiameter, Active, Veins) "
                   "values(1, 'ВВГ', 12.5, -1, '3x2.5')"),
    QStringLiteral("insert into CablesTypes(Name) values('T')"),
    QStringLiteral("insert into Project(ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                   "CfgCablesJournalMinSpace) values('P1', Now(), Now(), 0, 0)"),
    QStringLiteral("insert into Project(ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                   "CfgCablesJournalMinSpace) values('P2', Now(), Now(), 0, 0)"),
    QStringLiteral("insert into Transit(TransitName, ProjectId, Type, ClassId, FrameId, MaterialId, DraftInfoId, "
                   "SealedSleeveId, SealedInstallationId, OrderNum, ConfigType, IsLocalProduct, WallType, InstType) "
                   "values('T1', 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0)"),
    QStringLiteral("insert into Transit(TransitName, ProjectId, Type, MaterialId, OrderNum, ConfigType, IsLocalProduct, "
                   "WallType, InstType) values('T1', 2, 0, 1, 0, 0, 0, 0, 0)"),
    QStringLiteral("insert into SealedSleeves(SleeveTypeId, MaterialId) values(1, 1)"),
    QStringLiteral("insert into SealedInstallation(StripId, MainSideInstallationTypeId) values(1, 1)"),
    QStringLiteral("insert into SealedModules(TransitId, SealingModuleId, CablesDiameter, TopLeftX, TopLeftY, "
                   "SpecialPos, RotatePos) values(1, 1, 5, 0, 0, 0, 0)"),
    QStringLiteral("insert into SealedComprUnits(TransitId, ComprUnitId, TopLeftX, TopLeftY, SpecialPos) "
                   "values(1, 1, 0, 0, 0)"),
    QStringLiteral("insert into SealedCoverPlates(TransitId, CoverPlateId, TopLeftX, TopLeftY) values(1, 1, 0, 0)"),
    QStringLiteral("insert into TransitConfig(TransitId, UseCableIds, NotUseCableIndicator, ShowSpecTable, "
                   "DrawNotesInModules, ShowTransitName, ShowProjectName, Font, FrameBorder, "
                   "IsUnicodeUsedInDrawingTexts, ShowLegend, InstallationFrameBorder) "
                   "values(1, 0, 0, 0, 0, 0, 0, 'f', 'b', 0, 0, 'b')"),
    QStringLiteral("insert into ProjectCables(JournalId, MarkCableId, CategoryCableId, IsPlastic, CableTypeId, IsCable, "
                   "ProjectId) values('K1', 1, 1, 0, 1, -1, 1)"),
    QStringLiteral("insert into ProjectCables(JournalId, MarkCableId, IsPlastic, IsCable, ProjectId) "
                   "values('K1', 1, 0, -1, 2)"),
    QStringLiteral("insert into TransitCables(CableId, TransitId) values(1, 1)"),
    QStringLiteral("insert into ModulesCables(CableId, SealedPosId) values(1, 1)"),
};

} // namespace

TEST_F(CDRNDbSchemaTest, CreatesEveryTableRelationIndexAndStoredQuery)
{
    create();
    // These are exact totals, so a change to the schema has to change them too; the last one, 5,
    // agrees with the five stored queries read further down.
    EXPECT_EQ(schemaCounts(m_storage), (SchemaCounts{47, 321, 78, 20, 5}));
    // This count shows that the expected row is there, and the next one that it is the only row.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Migrations where MigrationId = 10000 and VERSION = 1 "
                                    "and MigrationNumber = 1")),
              1);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Migrations")), 1);
    long build = 0;
    EXPECT_TRUE(m_storage.GetBuildNumber(build));
    EXPECT_EQ(build, CDRNStorage::ProgramBuild);
    // Indexes keep the table they were made on, and the tables their declared columns.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where name = 'Frames$frametypesizeindex'")), 1);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from pragma_table_info('Transit')")), 23);
    // Every stored query reads its tables.
    for (const char* query : {"Materials_Installation_WallTypes", "Frames_ComprUnits", "Frames_CoverPlates",
                              "Sleeves_Configs", "Sleeves_Configs_EMC"})
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from %1").arg(QLatin1String(query))), 0) << query;

    // The catalogue is filled in its order, the whole built-in tables at a time.
    EXPECT_EQ(m_script->calls,
              QStringList({"FillCatalogueAndFrames(0,319,1)", "FillCustomConfigs()", "FillStandardConfigs()",
                           "AddSleeveOnlyClassSleeve(7)", "AddSleeveOnlyClassSleeve(8)",
                           "SyncClassSleeveInstallations()", "SyncInstallationStrips(0)", "FillWallTypes()",
                           "SyncWallTypeLinks()", "FillMaterialInstallations()", "SyncSleeveDraftMaterials()",
                           "SyncDraftArticles(0,2145)"}));
}

// Each case makes CreateSchema fail at a different stage and compares the whole database before
// and after. The last catalogue routine called shows how far the creation got.
TEST_F(CDRNDbSchemaTest, RollsBackCompletelyAtTheFirstFailure)
{
    struct Case {
        const char* what;
        QStringList before;      // statements run before the creation
        // Routine name without arguments, as the script's answers are keyed; lastCall has the
        // arguments too, as the calls are recorded.
        const char* failingFill; // a catalogue routine that fails, or null
        const char* lastCall;    // the last catalogue routine called
    };
    // The expected last calls fix the order of the stages. A table that already exists stops the
    // creation before any fill. The clash with the stored query Frames_CoverPlates comes after
    // FillMaterialInstallations and before SyncSleeveDraftMaterials, so the stored queries are
    // made between those two fills.
    const Case cases[] = {
        {"a table of the schema exists", {"create table Parts(X Long)"}, nullptr, nullptr},
        {"an index name is taken on its table", {"create table Frames(X Long)", "create index x on Frames (X)"},
         nullptr, nullptr},
        {"a catalogue fill fails", {}, "SyncWallTypeLinks", "SyncWallTypeLinks()"},
        {"a stored query's name is a table", {"create table Frames_CoverPlates(X Long)"}, nullptr,
         "FillMaterialInstallations()"},
        {"the last fill fails", {}, "SyncDraftArticles", "SyncDraftArticles(0,2145)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case has its own directory, storage and script instead of the fixture's, so nothing
        // left by one case can affect the next. The storage is declared after the directory and is
        // therefore destroyed before the directory is removed.
        QTemporaryDir dir;
        CDRNStorage storage;
        auto script = std::make_shared<RecordingCatalogue::Script>();
        storage.setCatalogueFactory(RecordingCatalogue::factory(script));
        storage.createFile(dir.filePath(QStringLiteral("data.mdb")));
        // Done before the snapshot, so whatever this writes belongs to the state that the rollback
        // has to restore.
        ASSERT_TRUE(storage.SetBuildNumber(132));
        if (!test.before.isEmpty())
            runStatements(storage, test.before);
        // A fill that writes rows before a later one fails: its rows go as well.
        script->answers.insert(QStringLiteral("FillCatalogueAndFrames"), [&storage] {
            // The result of the insert is the routine's answer, so the creation goes on past this
            // fill and a later failure has a real row to undo.
            return storage.Execute(QStringLiteral("insert into Parts(PartId, PartName) values(1, 'Болт')"));
        });
        // The failing routines in the table are other ones than FillCatalogueAndFrames, so this
        // adds an answer and does not replace the one above.
        if (test.failingFill)
            script->answers.insert(QString::fromLatin1(test.failingFill), [] { return false; });
        // Taken after the case's own statements: the rollback must keep the tables they made and
        // remove only what CreateSchema added.
        const QString before = schemaSnapshot(storage);

        EXPECT_FALSE(CDRNDbSchema(storage).CreateSchema());
        EXPECT_EQ(schemaSnapshot(storage), before);
        // An empty list has no last element to read, so an empty string stands for "no routine
        // called" on both sides.
        EXPECT_EQ(script->calls.isEmpty() ? QString() : script->calls.last(),
                  test.lastCall ? QString::fromLatin1(test.lastCall) : QString());
        // The transaction is over: the file takes new work.
        EXPECT_TRUE(storage.Execute(QStringLiteral("create table Other(X Long)")));
    }
}

// Here the tables in the way are those of a finished schema, so the rollback of the second attempt
// must not take away what the first one made.
TEST_F(CDRNDbSchemaTest, CreatingTwiceFailsAndChangesNothing)
{
    create();
    const QString before = schemaSnapshot(m_storage);
    EXPECT_FALSE(CDRNDbSchema(m_storage).CreateSchema());
    EXPECT_EQ(schemaSnapshot(m_storage), before);
}

TEST_F(CDRNDbSchemaTest, RelationsCascadeToWhatBelongsToARowAndProtectRowsInUse)
{
    create();
    // Project 1 owns transit 1 with its sleeve, module, plates and cables; project 2 owns a bare
    // transit, also named T1, and one cable. Material 1 and mark 1 are used by both projects,
    // which the cases below depend on.
    run(projectRows);
    const QStringList transitTables = {"Transit",          "TransitConfig",      "TransitCables",
                                       "SealedModules",    "ModulesCables",      "SealedComprUnits",
                                       "SealedCoverPlates", "SealedSleeves",     "SealedInstallation",
                                       "ProjectCables"};
    const auto rows = [this](const QString& table) {
        return number(QStringLiteral("select count(*) as n from %1").arg(table));
    };
    // Without this check, a table that the rows never filled would pass the test for 0 rows after
    // the delete.
    for (const QString& table : transitTables)
        ASSERT_GT(rows(table), 0) << table.toStdString();

    // Deleting a project deletes its transits with all they hold, and its cables.
    CMFCDaoRecordset projects(&m_storage);
    ASSERT_TRUE(projects.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Project")));
    // Only the Project row is deleted here; the rows in the other tables must go through the
    // relations.
    ASSERT_TRUE(projects.FindFirstAndDelete(QStringLiteral("ProjectName = 'P1'")));
    for (const QString& table : transitTables) {
        // Project 2 keeps its one transit and its one cable. The other tables were filled for
        // project 1 alone, so they must be empty.
        const long left = table == QLatin1String("Transit") || table == QLatin1String("ProjectCables") ? 1 : 0;
        EXPECT_EQ(rows(table), left) << table.toStdString();
    }
    // The count of 1 does not tell which transit survived; the project id does.
    EXPECT_EQ(column(QStringLiteral("select ProjectId as n from Transit")), QStringLiteral("2"));
    // The delete must not reach the rows that a transit merely refers to, such as its material or
    // frame.
    for (const char* table : {"Materials", "Classes", "Frames", "DraftsInfo", "SealingModules", "Sleeves", "Strips"})
        EXPECT_GT(rows(QLatin1String(table)), 0) << table;

    // Rows still in use cannot be deleted where the relation does not cascade deletes; a
    // cascading one takes its rows along.
    struct Case {
        const char* table;
        const char* filter;
        bool deleted;
        int status;
        const char* referring; // rows that refer to the row
        // Number of referring rows after the attempt: still 1 where the delete is refused, 0 where
        // it cascades.
        long referringAfter;
    };
    // These counts hold only after project 1 is gone. Material 1 was used by two transits, and now
    // one is left, that of project 2, which is enough to refuse the delete. In the same way mark 1
    // is held by the cable of project 2, and category 1 by mark 1. Material 2 is referred to only
    // by a DraftMaterials row, which goes with it.
    const Case cases[] = {
        {"Materials", "MaterialId = 1", false, CMFCDaoRecordset::StatusRelatedRecords,
         "select count(*) as n from Transit where MaterialId = 1", 1},
        {"MarksCables", "MarkCableId = 1", false, CMFCDaoRecordset::StatusRelatedRecords,
         "select count(*) as n from ProjectCables where MarkCableId = 1", 1},
        {"CategoriesCables", "CategoryId = 1", false, CMFCDaoRecordset::StatusRelatedRecords,
         "select count(*) as n from MarksCables where CategoryId = 1", 1},
        {"Materials", "MaterialId = 2", true, CMFCDaoRecordset::StatusOk,
         "select count(*) as n from DraftMaterials", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.table);
        // A new recordset for each case, so that the status read below cannot come from an earlier
        // delete.
        CMFCDaoRecordset recordset(&m_storage);
        ASSERT_TRUE(recordset.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from %1").arg(test.table)));
        // Delete works on the current record, so the search has to succeed first.
        ASSERT_TRUE(recordset.FindFirst(QLatin1String(test.filter)));
        EXPECT_EQ(recordset.Delete(), test.deleted);
        EXPECT_EQ(recordset.GetLastStatus(), test.status);
        EXPECT_EQ(number(QLatin1String(test.referring)), test.referringAfter);
    }
}

TEST_F(CDRNDbSchemaTest, ANewFileWhoseCatalogueRowsReferToNoRowIsNotMadeAndLaterSuchRowsAreRefused)
{
    // The catalogue rows go in unchecked and are checked together before they are committed:
    // a row that refers to no row leaves no file.
    const QString orphanFrame = QStringLiteral(
        "insert into Frames(ClassId, FrameType, ImgJpg, EMCType, ComprUnitType, IsActive, ExImgJpg, ExType) "
        "values(7, '120x60', 'рама.jpg', 0, 0, 1, '', 0)");
    // The frame names class 7 while Classes is empty. The insert itself is expected to succeed
    // during creation, so the fill reports success and the failure has to come from the joint
    // check at the end.
    m_script->answers.insert(QStringLiteral("FillCatalogueAndFrames"),
        [this, orphanFrame] { return m_storage.Execute(orphanFrame); });
    int error = 0;
    // Called directly and not through create(), because this creation is expected to fail and its
    // error code is needed.
    EXPECT_FALSE(m_storage.CreateDatabase(path(), QString(), error));
    EXPECT_EQ(error, CMFCDaoDatabase::CreateEngineError);
    EXPECT_FALSE(QFileInfo::exists(path()));

    // With the answer removed, the fill inserts no orphan row and the creation at the same path
    // can succeed.
    m_script->answers.remove(QStringLiteral("FillCatalogueAndFrames"));
    create();
    // The same statement that passed during creation is now refused at once, so the checks are
    // back on for ordinary work.
    EXPECT_FALSE(m_storage.Execute(orphanFrame));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Frames")), 0);
    // Later transactions write and commit their rows as before.
    run(projectRows);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Transit")), 2);
}

TEST_F(CDRNDbSchemaTest, ANewFileHoldsItsCatalogueRowsYesNoValuesAsJetStoresThem)
{
    // The catalogue's rows, written and rewritten while the file is made, end as -1 for any
    // value other than No, as rows written later do.
    const auto material = [](int id, const char* emc, const char* ex, const char* name) {
        // The two Yes/No values are passed as text so that they reach the SQL exactly as written,
        // for example -4 or 7.
        return QStringLiteral("insert into Materials(MaterialId, IsEMC, IsEx, RUSName, ENUName) "
                              "values(%1, %2, %3, '%4', 'Steel')")
            .arg(id)
            .arg(QLatin1String(emc), QLatin1String(ex), QString::fromUtf8(name));
    };
    // Covers both inserts and updates during creation. Material 3 is inserted with IsEMC 1;
    // material 8 starts with IsEMC 0 and IsEx 7 and is then changed to 2 and 0; material 11
    // already has -1. The && chain stops at the first statement that fails and makes the fill fail
    // with it.
    m_script->answers.insert(QStringLiteral("FillCatalogueAndFrames"), [this, material] {
        return m_storage.Execute(material(3, "1", "0", "Сталь 09Г2С"))
            && m_storage.Execute(material(8, "0", "7", "Медь М1"))
            && m_storage.Execute(material(11, "-1", "0", "Латунь Л63"))
            && m_storage.Execute(QStringLiteral("update Materials set IsEMC = 2 where MaterialId = 8"))
            && m_storage.Execute(QStringLiteral("update Materials set IsEx = 0 where MaterialId = 8"));
    });
    create();
    // From here on the rows are written to the finished file, to show that the same rule holds
    // there: -4 in a new row, then 9 in an update of a row made during creation.
    run(material(12, "-4", "0", "Бронза БрАЖ"));
    run(QStringLiteral("update Materials set IsEx = 9 where MaterialId = 3"));
    // In the order 3, 8, 11, 12, the values written last were 1, 2, -1 and -4, and each must read
    // as -1.
    EXPECT_EQ(column(QStringLiteral("select IsEMC as n from Materials order by MaterialId")), "-1,-1,-1,-1");
    // Material 3 got 9 after creation and reads as -1; material 8 had 7 but was set back to 0,
    // which stays 0.
    EXPECT_EQ(column(QStringLiteral("select IsEx as n from Materials order by MaterialId")), "-1,0,0,0");
}

TEST_F(CDRNDbSchemaTest, UniqueNamesIgnoreCase)
{
    create();
    run(projectRows);
    struct Case {
        const char* statement;
        bool accepted;
    };
    // The statements run in order on one database, and accepted rows stay for the later ones: 't2'
    // is accepted in project 1 although project 2 has 'T2', and then makes the last 'T2' fail.
    // Marks are compared by name and veins together, so 'ввг' with '3X2.5' clashes with the
    // existing row while 'ВВГ' with '5x4' does not. The Cyrillic cases matter because SQLite's own
    // NOCASE folds only ASCII letters.
    const Case cases[] = {
        {"update Project set ProjectName = 'p1' where ProjectName = 'P2'", false},
        {"insert into CategoriesCables(Name) values('СИЛОВЫЕ')", false},
        {"insert into MarksCables(Name, ExternalDiameter, Active, Veins) values('ввг', 10, 0, '3X2.5')", false},
        {"insert into MarksCables(Name, ExternalDiameter, Active, Veins) values('ВВГ', 10, 0, '5x4')", true},
        {"insert into Frames(ClassId, FrameType, ImgJpg, EMCType, ComprUnitType, IsActive, ExImgJpg, ExType) "
         "values(1, '8', '', 0, 0, 1, '', 0)",
         false},
        // Transit names are unique within their project only.
        {"insert into Transit(TransitName, ProjectId, Type, OrderNum, ConfigType, IsLocalProduct, WallType, InstType) "
         "values('t1', 2, 0, 1, 0, 0, 0, 0)",
         false},
        {"insert into Transit(TransitName, ProjectId, Type, OrderNum, ConfigType, IsLocalProduct, WallType, InstType) "
         "values('T2', 2, 0, 1, 0, 0, 0, 0)",
         true},
        {"insert into Transit(TransitName, ProjectId, Type, OrderNum, ConfigType, IsLocalProduct, WallType, InstType) "
         "values('t2', 1, 0, 1, 0, 0, 0, 0)",
         true},
        {"insert into Transit(TransitName, ProjectId, Type, OrderNum, ConfigType, IsLocalProduct, WallType, InstType) "
         "values('T2', 1, 0, 1, 0, 0, 0, 0)",
         false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(m_storage.Execute(QString::fromUtf8(test.statement)), test.accepted) << test.statement;
}

// The limit the fields take from the schema is the length a new database keeps and no more.
TEST_F(CDRNDbSchemaTest, TheTextLimitOfAColumnIsTheLengthTheDatabaseKeeps)
{
    create();
    // The two update cases below need existing rows: an update that matches no row would accept a
    // text of any length.
    run(projectRows);
    struct Case {
        const char16_t* table; // in any letter case, as the engine takes names
        const char16_t* column;
        const char* statement; // %1: the text, %2: a number of its own
        int limit;
    };
    const Case cases[] = {
        {u"CategoriesCables", u"Name", "insert into CategoriesCables(Name) values('%1')", 50},
        {u"cablestypes", u"NAME", "insert into CablesTypes(Name, Color, SortOrder) values('%1', 255, %2)", 50},
        {u"ProjectCables", u"JournalId",
         "insert into ProjectCables(JournalId, IsPlastic, IsCable, ProjectId) values('%1', 0, -1, 1)", 50},
        {u"Transit", u"NameDraw", "update Transit set NameDraw = '%1' where %2 > 0", 255},
        {u"Project", u"CfgCSVFieldsSeparator", "update Project set CfgCSVFieldsSeparator = '%1' where %2 > 0",
         5},
    };
    // Raised for each statement built, so inserts that use it never repeat a number, and the
    // updates' condition "%2 > 0" is true for every row. Inside this test the name hides the
    // fixture's number().
    int number = 9000;
    for (const Case& c : cases) {
        const QString column = QString::fromUtf16(c.column);
        SCOPED_TRACE(column.toStdString());
        EXPECT_EQ(ExpectedSchema::textLimit(QString::fromUtf16(c.table), column), c.limit);
        const auto statement = [&](int length) {
            // The letter takes two bytes in UTF-8, so the limit is shown to count characters: 50
            // of them are 100 bytes and must still fit.
            return QString::fromUtf8(c.statement).arg(QString(length, QChar(u'Ж')), QString::number(++number));
        };
        EXPECT_TRUE(m_storage.Execute(statement(c.limit)));
        // One character more, 51 for a limit of 50, must be refused. It is also a different text
        // from the one just stored, so a unique name cannot be the cause of the refusal.
        EXPECT_FALSE(m_storage.Execute(statement(c.limit + 1)));
    }
    // Columns of other types, and names the schema lacks, have no limit of characters.
    EXPECT_EQ(ExpectedSchema::textLimit(u"Transit", u"TransitId"), 0);
    // An unknown column and an unknown table both give 0, the same as a column that is not text,
    // so the result does not tell a misspelt name from a column without a limit.
    EXPECT_EQ(ExpectedSchema::textLimit(u"Project", u"Notes2"), 0);
    EXPECT_EQ(ExpectedSchema::textLimit(u"Transits", u"TransitName"), 0);
}
