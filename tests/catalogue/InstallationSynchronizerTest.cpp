/*
 * Checks how the catalogue's strips, installation types, installations and their links are written
 * to the database, and how the row ids get back to the catalogue. Small tables take the place of
 * the built-in ones; their records name classes, sleeves and strips by position, and a record
 * whose parts have no rows is skipped or makes the call fail, depending on the table. Links need
 * installations, and these need the class and sleeve rows, so the tests fill the database in that
 * order. Repeated runs show which rows keep their ids and which are made anew.
 */
#include "catalogue/sync/InstallationSynchronizer.h"
#include "catalogue/sync/StripSynchronizer.h"
#include "catalogue/sync/WallTypeSynchronizer.h"

#include "CatalogueDatabase.h"

#include "catalogue/builtin/BuiltinCatalogue.h"

#include <array>

namespace {

// Positions of the none class and the none sleeve of the tables below.
constexpr int noClass = 2;
// Both positions equal the size of their table, one past its last record. A third class or sleeve
// record would take position 2, so the constant has to grow with its table.
constexpr int noSleeve = 2;

// The apostrophe in the second name tests the quoting in the SQL, and its null article must add no
// Articles row.
const std::array<StripRecord, 3> strips = { {
    { "20x10", 1, 1, "ST-1", 0 },
    { "O'Neil 5", 0, 0, nullptr, 1 }, // no article
    { "30x10", 0, 1, "ST-3", 1 },
} };

const std::array<InstallTypeRecord, 3> types = { {
    { 1, 1, 1, "", 0 },
    { 2, 0, 0, "W", 1 },
    { 3, 0, 1, "X", 1 },
} };

// Class records name the Classes rows; the sleeve records the Sleeves rows.
const std::array<ClassRecord, 2> classes = [] {
    // The braces set all fields to zero or null, so only the name, by which the row is found, has
    // to be filled in.
    std::array<ClassRecord, 2> records {};
    records[0].Name = "FX-R";
    records[1].Name = "FX-K"; // has no ClassesSleeves row without a sleeve
    return records;
}();
const std::array<SleeveRecord, 2> sleeves = [] {
    std::array<SleeveRecord, 2> records {};
    records[0].Name = "FS-100";
    records[1].Name = "FS-KIT"; // has no Sleeves row
    return records;
}();

// Each record gives the class position, sleeve position, type code, picture, drawing and
// horizontal flag. The first three resolve to installations; the other three each fail for a
// different reason. The expected id arrays follow this order.
const std::array<InstallDrawingRecord, 6> drawings = { {
    { 0, noSleeve, 1, "a.jpg", "a.dxf", 1 }, // the class alone
    { noClass, 0, 2, "b.jpg", "b.dxf", 0 }, // the sleeve alone
    { 0, 0, 3, "c.jpg", "c.dxf", 1 }, // both
    { 1, noSleeve, 1, "d.jpg", "d.dxf", 0 }, // no pair row
    { 0, noSleeve, 9, "e.jpg", "e.dxf", 0 }, // no installation type 9
    { 0, 0, 0, nullptr, nullptr, 0 }, // empty slot
} };

class InstallationSynchronizerTest : public CatalogueDatabase {
protected:
    // Ties each table to an id array of the fixture, so the tests can read the ids that a run
    // writes back. The synchronizers are constructed before this body runs, and some tests assign
    // further tables later, so they have to see the changes made to m_catalogue.
    InstallationSynchronizerTest()
    {
        m_catalogue.StripCatalogue = BuiltinTable<StripRecord>(strips, m_stripIds);
        m_catalogue.InstallTypeCatalogue = BuiltinTable<InstallTypeRecord>(types, m_typeIds);
        m_catalogue.ClassCatalogue = BuiltinTable<ClassRecord>(classes, m_classIds);
        m_catalogue.SleeveCatalogue = BuiltinTable<SleeveRecord>(sleeves, m_sleeveIds);
        m_catalogue.InstallDrawingCatalogue = BuiltinTable<InstallDrawingRecord>(drawings, m_drawingIds);
    }

    /// Classes FX-R (id 1) and FX-K (2), sleeve FS-100 (id 1), and the pairs FX-R alone (1),
    /// FS-100 alone (2) and FX-R with FS-100 (3).
    void addClassesAndSleeves()
    {
        // The ids come from the order of the inserts into empty tables, and the expected rows
        // below rely on them, so the order must stay.
        for (const char* name : { "FX-R", "FX-K" })
            run(QStringLiteral("insert into Classes (Name, ClassType, SealingModulesType, ImgJpg, Title, "
                               "Description, SideNum, IsStayplateSupport, IsSealingStripIncluded, IsActive, "
                               "UseWithOnlyPlastic, IsFireResistance) values ('%1', 0, 0, '', '', '', 1, 0, 0, 1, 0, 0)")
                    .arg(QString::fromLatin1(name)));
        run(QStringLiteral("insert into Sleeves (Name, SpecificationType, UseWithEx) values ('FS-100', 0, 0)"));
        run(QStringLiteral("insert into ClassesSleeves (ClassId, SleeveId) values (1, null)"));
        run(QStringLiteral("insert into ClassesSleeves (ClassId, SleeveId) values (null, 1)"));
        run(QStringLiteral("insert into ClassesSleeves (ClassId, SleeveId) values (1, 1)"));
    }

    // Gives rows such as "8:20x10:110": id, name, then the three flags. abs() is there because a
    // true flag may be stored as -1.
    QString stripRows()
    {
        return column(QStringLiteral("select StripId || ':' || Name || ':' || abs(OnlyForEqualWall) || abs(IsNarrow) || IsActive "
                                     "as n from Strips order by StripId"));
    }
    QString articleRows()
    {
        return column(QStringLiteral("select Name || ':' || StripId as n from Articles order by ArticleId"));
    }
    QString typeRows()
    {
        return column(QStringLiteral("select InstallationTypeId || ':' || InstallationType || ':' || abs(IsWall) || "
                                     "IsExCompatible || ExSuffix || abs(IsMirror) as n from InstallationTypes "
                                     "order by InstallationTypeId"));
    }
    QString installationRows()
    {
        // An added installation has a Null horizontal flag, and a Null operand would turn the
        // whole joined text into Null; coalesce() shows it as '-' instead.
        return column(QStringLiteral("select ClassesSleevesInstId || ':' || InstallationTypeId || ':' || "
                                     "ClassesSleevesId || ':' || JpegPath || ':' || DrawingPath || ':' || "
                                     "coalesce(abs(IsHorizontal), '-') as n from ClassesSleeves_Installation "
                                     "order by ClassesSleevesInstId"));
    }

    std::array<CDatabaseId, 3> m_stripIds {};
    std::array<CDatabaseId, 3> m_typeIds {};
    std::array<CDatabaseId, 2> m_classIds {};
    std::array<CDatabaseId, 2> m_sleeveIds {};
    std::array<CDatabaseId, 6> m_drawingIds {};
    BuiltinCatalogue m_catalogue;
    // Handles the strips as well as the types: SyncInstallationTypes() writes both.
    StripSynchronizer m_types { m_storage, m_catalogue };
    InstallationSynchronizer m_installations { m_storage, m_catalogue };
    WallTypeSynchronizer m_walls { m_storage, m_catalogue };
};

TEST_F(InstallationSynchronizerTest, StripsAndTypesAreAddedOnceAndRewrittenInPlace)
{
    // An existing strip (found although its name holds an apostrophe) and an existing type.
    run(QStringLiteral("insert into Strips values (7, 'O''Neil 5', 1, 1, 0)"));
    run(QStringLiteral("insert into InstallationTypes values (5, 2, 1, 1, '', 0)"));
    // With the ids reset, the second pass has to find each row again by its name or code; it must
    // add nothing and give back the same ids.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        m_catalogue.StripCatalogue.resetIds();
        m_catalogue.InstallTypeCatalogue.resetIds();
        ASSERT_TRUE(m_types.SyncInstallationTypes());
        // Row 7 keeps its id while its flags change from 110 to the record's 001. The two missing
        // strips get the next ids, 8 and 9.
        EXPECT_EQ(stripRows(), QStringLiteral("7:O'Neil 5:001,8:20x10:110,9:30x10:011"));
        // Only the strips added get their article, once.
        EXPECT_EQ(articleRows(), QStringLiteral("ST-1:8,ST-3:9"));
        EXPECT_EQ(typeRows(), QStringLiteral("5:2:00W1,6:1:110,7:3:01X1"));
        EXPECT_EQ(m_stripIds, (std::array { CDatabaseId(8), CDatabaseId(7), CDatabaseId(9) }));
        EXPECT_EQ(m_typeIds, (std::array { CDatabaseId(6), CDatabaseId(5), CDatabaseId(7) }));
    }
    EXPECT_EQ(m_types.GetStripIdByIndex(2), CDatabaseId(9));
    EXPECT_EQ(m_types.GetInstallationTypeIdByCode(3), CDatabaseId(7));
    for (const long code : { 0L, 4L, 10L })
        EXPECT_FALSE(m_types.GetInstallationTypeIdByCode(code).IsValid()) << code;
    run(QStringLiteral("delete from Strips where StripId = 9"));
    // The id is checked against the table: position 2 gave 9 a moment ago, but gives nothing once
    // that row is gone.
    EXPECT_FALSE(m_types.GetStripIdByIndex(2).IsValid());
}

TEST_F(InstallationSynchronizerTest, TypeColumnsOfLaterBuildsWaitForTheirBuild)
{
    // `types` lists the rows as typeRows() spells them. For code 2, build 91 gives "01-0", where
    // only IsWall is written; build 92 gives "00W0", with the Ex flag and suffix too; build 110
    // gives "00W1", with the mirror flag as well.
    struct Case {
        long build;
        const char* types;
    };
    // Every row exists with other values; IsWall is always written.
    const Case cases[] = {
        { 91, "1:1:11-0,2:2:01-0,3:3:01-0" },
        { 92, "1:1:110,2:2:00W0,3:3:01X0" },
        { 109, "1:1:110,2:2:00W0,3:3:01X0" },
        { 110, "1:1:110,2:2:00W1,3:3:01X1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        run(QStringLiteral("delete from InstallationTypes"));
        // For code 2 every starting value differs from the record's, so a column that was not
        // written shows up.
        for (int code = 1; code <= 3; ++code)
            run(QStringLiteral("insert into InstallationTypes values (%1, %1, 1, 1, '-', 0)").arg(code));
        ASSERT_TRUE(m_storage.SetBuildNumber(c.build));
        ASSERT_TRUE(m_types.SyncInstallationTypes());
        EXPECT_EQ(typeRows(), QString::fromUtf8(c.types));
    }
}

TEST_F(InstallationSynchronizerTest, InstallationsOfResolvedPairsAreKeptAndOthersDeleted)
{
    addClassesAndSleeves();
    // The table is empty, so the types get the ids 1, 2 and 3, which the rows inserted below use.
    ASSERT_TRUE(m_types.SyncInstallationTypes());
    // A row of a pair no record produces, and the row of the third record written earlier
    // with other paths and a horizontal flag, which the copy leaves alone.
    run(QStringLiteral("insert into ClassesSleeves_Installation values (20, 2, 1, 'x.dxf', 'x.jpg', 0)"));
    run(QStringLiteral("insert into ClassesSleeves_Installation values (21, 3, 3, 'old.dxf', 'old.jpg', -1)"));
    // Rows added leave IsHorizontal Null.
    const QString rows = QStringLiteral("21:3:3:c.jpg:c.dxf:1,22:1:1:a.jpg:a.dxf:-,23:2:2:b.jpg:b.dxf:-");
    // Row 20 is deleted. Row 21 keeps its id and horizontal flag but takes the record's paths, and
    // the two missing installations become 22 and 23. The second pass must change nothing.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        m_catalogue.InstallDrawingCatalogue.resetIds();
        ASSERT_TRUE(m_installations.SyncClassSleeveInstallations());
        EXPECT_EQ(installationRows(), rows);
        // The ids stand in record order, so the third record points to the older row 21. Records
        // that don't resolve keep an invalid id.
        EXPECT_EQ(m_drawingIds,
            (std::array { CDatabaseId(22), CDatabaseId(23), CDatabaseId(21), CDatabaseId(), CDatabaseId(),
                CDatabaseId() }));
    }
    // Record 3 names FX-K alone, a class without a pair row.
    EXPECT_EQ(m_installations.GetClassesSleevesIdForDrawing(3), CDatabaseId());
}

TEST_F(InstallationSynchronizerTest, InstallationStripsAreRebuiltFromTheLinksThatResolve)
{
    // Each link gives the strip position, class position, sleeve position and type code. The
    // second one takes strip 3 and the pair of FX-R with FS-100 in type 3, which is installation
    // 3, hence "3:3". The first, third and fifth all come down to "1:1", which must be written
    // once.
    const std::array<InstallStripRecord, 5> links = { {
        { 0, 0, noSleeve, 1 },
        { 2, 0, 0, 3 },
        { 0, 0, noSleeve, 1 }, // the same link again
        { 2, 0, noSleeve, 2 }, // no installation of FX-R alone in type 2
        { 0, 0, 1, 1 }, // a sleeve without a row counts as none: FX-R alone
    } };
    m_catalogue.InstallStripCatalogue = links;
    addClassesAndSleeves();
    // Called without SyncInstallationTypes(): this call alone has to bring in the strips and types
    // that the links need.
    ASSERT_TRUE(m_installations.SyncClassSleeveInstallations());
    // No link gives this row, so the rebuild must remove it.
    run(QStringLiteral("insert into Installations_Strips values (2, 1)"));
    const QString rows = QStringLiteral("1:1,3:3");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(m_installations.SyncInstallationStrips());
        EXPECT_EQ(column(QStringLiteral("select ClassesSleevesInstId || ':' || StripId as n from Installations_Strips "
                                        "order by 1")),
            rows);
    }
    // A strip without a row fails once the links before it are written.
    run(QStringLiteral("delete from Strips where StripId = 3"));
    EXPECT_FALSE(m_installations.SyncInstallationStrips());
}

TEST_F(InstallationSynchronizerTest, MaterialInstallationsEndAtTheFirstEmptySlot)
{
    run(QStringLiteral("insert into Materials values (4, 0, 0, 'A', 'A')"));
    run(QStringLiteral("insert into Materials values (5, 0, 0, 'B', 'B')"));
    ASSERT_TRUE(m_types.SyncInstallationTypes());
    // Material 4 gets types 1 and 3; the 0 ends its list, so the 2 behind it is not read. Material
    // 5 starts with 0 and gets nothing.
    const std::array<MaterialInstallRecord, 2> records = { {
        { 4, { 1, 3, 0, 2 } },
        { 5, { 0, 1 } },
    } };
    m_catalogue.MaterialInstallCatalogue = records;
    ASSERT_TRUE(m_installations.AddInstallationMaterials());
    EXPECT_EQ(column(QStringLiteral("select MaterialId || ':' || InstallationTypeId as n from Materials_Installation")),
        QStringLiteral("4:1,4:3"));
}

TEST_F(InstallationSynchronizerTest, WallTypeLinksNameTheInstallationsThatExist)
{
    // Each link gives the class position, sleeve position, wall type and installation type code.
    // Only the first two name an installation that exists, so the others write no row, and this is
    // not an error.
    const std::array<WallTypeLinkRecord, 5> links = { {
        { 0, noSleeve, 1, 1 },
        { noClass, 0, 2, 2 },
        { 0, 0, 5, 1 }, // no installation of FX-R with FS-100 in type 1
        { 1, noSleeve, 3, 1 }, // no pair row
        { 0, 0, 0, 0 }, // empty slot
    } };
    std::array<CDatabaseId, 5> ids {};
    m_catalogue.WallTypeLinkCatalogue = BuiltinTable<WallTypeLinkRecord>(links, ids);
    const std::array<WallTypeRecord, 2> wallTypes = { { { 1, "Стальная перегородка", "Metal" },
        { 2, "Бетонная стена", "Concrete" } } };
    m_catalogue.WallTypeCatalogue = wallTypes;
    addClassesAndSleeves();
    ASSERT_TRUE(m_installations.SyncClassSleeveInstallations());
    ASSERT_TRUE(m_walls.AddWallTypes());
    EXPECT_EQ(column(QStringLiteral("select WallTypeId || ':' || RUSName || ':' || ENUName as n from WallTypes")),
        QStringLiteral("1:Стальная перегородка:Metal,2:Бетонная стена:Concrete"));

    const auto linkRows = [&] {
        return column(QStringLiteral("select WallTypeId || ':' || ClassesSleevesInstId as n from WallTypes_Classes_Inst "
                                     "order by WallTypesClSlId"));
    };
    ASSERT_TRUE(m_walls.SyncWallTypeLinks());
    EXPECT_EQ(linkRows(), QStringLiteral("1:1,2:2"));
    EXPECT_EQ(ids, (std::array { CDatabaseId(1), CDatabaseId(2), CDatabaseId(), CDatabaseId(), CDatabaseId() }));
    // A second run gives new rows of the same pairs.
    ASSERT_TRUE(m_walls.SyncWallTypeLinks());
    EXPECT_EQ(linkRows(), QStringLiteral("1:1,2:2"));
    // The second run replaced the rows, so the first link went from id 1 to id 3 although the
    // pairs read the same. Ids kept from before a run must not be used after it.
    EXPECT_EQ(ids[0], CDatabaseId(3));
    // The rewrite puts changed rows right again, in id order.
    run(QStringLiteral("update WallTypes_Classes_Inst set WallTypeId = 2, ClassesSleevesInstId = 1"));
    // The rewrite updates the rows in place: rows 3 and 4, in id order, take the first and second
    // link that resolve.
    ASSERT_TRUE(m_walls.RewriteWallTypeLinks());
    EXPECT_EQ(linkRows(), QStringLiteral("1:1,2:2"));
    EXPECT_FALSE(m_walls.GetInstallationIdForWallLink(CDatabaseId(), 0).IsValid());
    // Too few rows to rewrite is a failure.
    run(QStringLiteral("delete from WallTypes_Classes_Inst where WallTypesClSlId = 4"));
    // Two links resolve but only row 3 is left, so the second has no row to go to.
    EXPECT_FALSE(m_walls.RewriteWallTypeLinks());
}

} // namespace
