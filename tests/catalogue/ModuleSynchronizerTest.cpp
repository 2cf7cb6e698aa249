/*
 * Tests how module records of the catalogue become rows of SealingModules and Articles: by
 * creation, by the refresh passes, by a single upsert and by the article writer. The fixture puts
 * five records into table 0 and one into table 7, and creation stores the row ids in the arrays
 * beside them. Later steps can read those ids, so tests clear or preset them to choose the
 * starting state. Whole tables are compared as one text from modules() and articles(). The last
 * class runs creation on the generated catalogue and checks the totals.
 */
#include "catalogue/sync/ModuleSynchronizer.h"

#include "CatalogueDatabase.h"
#include "FixtureCatalogue.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/ModuleArticleRows.h"
#include "db/SqlTemplate.h"

#include <array>
#include <set>

namespace {

// Starts from an empty record, so the region index and the parent part are 0 and the article
// entries after the first hold null numbers, which end the list. The picture names, weights and
// sizes differ from those of addModuleRow(), so a column that was written can be told from one
// that was kept.
ModuleRecord module(const char* name, int detailedType, const char* article, int isWoc = 0)
{
    ModuleRecord record {};
    record.ModuleName = name;
    record.DetailedType = detailedType;
    record.MinValue = 3.5;
    record.MaxValue = 11;
    record.CablesPlacesNum = 1;
    record.ExternalX = 20;
    record.ExternalY = 20;
    record.IsWOC = isWoc;
    record.EMCType = 1;
    record.ImgJpg = "m.jpg";
    record.PackPlnImgSolid = "solid";
    record.PackPlnExImg = "ex";
    record.MinWeight = 0.5;
    record.MaxWeight = 0.75;
    record.ModuleArticles[0] = { article, "Enu", "", "Модуль 'Север'", "EX", "Ex Enu", "Local", "Модуль Ex" };
    return record;
}

// A part other than 0 makes the record a piece of the record at index 2, which is "R 120x5" in
// m_table0. A call with parentPart is therefore meaningful only inside that table. With part 0
// there is no parent, whatever the index says.
ModuleRecord blank(const char* name, int detailedType, const char* article, int parentPart = 0, int region = 0)
{
    ModuleRecord record = module(name, detailedType, article);
    record.MinValue = record.MaxValue = 0;
    record.CablesPlacesNum = 0;
    record.ParentModuleIndex = parentPart ? 2 : 0;
    record.ParentModulePart = parentPart;
    record.ExcludeRegionIndex = region;
    return record;
}

/// A module table of modules type 0: an ordinary model and its WOC model (same name and
/// execution, told apart by DetailedType), a blank strip and its piece, and a special blank
/// with a cut-out; and one module of type 7.
class ModuleSynchronizerTest : public CatalogueDatabase {
protected:
    ModuleSynchronizerTest()
    {
        // Ids are cleared here and again in the destructor, so that no test starts from ids that
        // another one stored.
        m_catalogue.resetIds();
        m_catalogue.ModuleTable0 = BuiltinTable<ModuleRecord>(m_table0, m_ids0);
        // The other module tables are emptied, so the expected rows come from the six records of
        // this fixture alone.
        m_catalogue.ModuleTable1 = m_catalogue.ModuleTable2 = m_catalogue.ModuleTable3 = m_catalogue.ModuleTable9 = {};
        m_catalogue.ModuleTable7 = BuiltinTable<ModuleRecord>(m_table7, m_ids7);
    }
    ~ModuleSynchronizerTest() override { m_catalogue.resetIds(); }

    QString modules()
    {
        // Joining Null to a text gives Null in SQL, and one missing parent would wipe out the text
        // of its whole row. The two parent columns therefore go through coalesce() and show "-"
        // when they are Null. A true IsWOC reads as -1.
        return column(QStringLiteral(
            "select SealingModuleId || ':' || ModuleName || ':' || DetailedType || ':' || IsWOC || ':' || MinValue || ':' "
            "|| ImgJpg || ':' || PackPlnExImg || ':' || MinWeight || ':' || ExcludeRegionId || ':' || "
            "coalesce(ParentModuleId, '-') || ':' || coalesce(ParentModulePart, '-') as n from SealingModules "
            "order by SealingModuleId"));
    }
    QString articles()
    {
        // Null and empty text stay apart here: Null shows as "-", while an empty name leaves
        // nothing between the colons.
        return column(QStringLiteral(
            "select ArticleId || ':' || coalesce(SealingModuleId, '-') || ':' || Name || ':' || coalesce(NameEnu, '-') || ':' "
            "|| coalesce(NameLocal, '-') || ':' || coalesce(ExName, '-') || ':' || coalesce(ExArticleLocal, '-') as n "
            "from Articles order by ArticleId"));
    }
    long count(const char* table) { return number(QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table))); }
    // The ids stored in the records of table 0, in record order; a record without an id reads as
    // 0.
    std::array<long, 5> ids() const
    {
        std::array<long, 5> values {};
        for (int i = 0; i < 5; ++i)
            values[i] = m_ids0[i].GetValue();
        return values;
    }
    /// One exclude region row, the zero-size one, as the modules written by hand refer to.
    void addRegion() { run(QStringLiteral("insert into ExcludeRegions values (9, 0, 0, 0, 0)")); }
    // Adds a row with old values that a later write has to replace. It refers to region 9, so
    // addRegion() has to run first. The name goes between quotes as it stands, so a caller has to
    // double each apostrophe in it.
    void addModuleRow(int id, const QString& name, int detailedType, const QString& extra = QString())
    {
        run(QStringLiteral("insert into SealingModules (SealingModuleId, ModuleName, DetailedType, EMCType, IsWOC, MinValue, "
                           "MaxValue, CablesPlacesNum, ExternalX, ExternalY, ImgJpg, PackPlnImgSolid, PackPlnExImg, "
                           "ExcludeRegionId, MinWeight, MaxWeight%1) values (%2, '%3', %4, 1, 0, 1, 2, 1, 9, 9, 'old.jpg', "
                           "'old', 'oldex', 9, 9, 9%5)")
                .arg(extra.isEmpty() ? QString() : QStringLiteral(", ParentModuleId, ParentModulePart"))
                .arg(id)
                .arg(name)
                .arg(detailedType)
                .arg(extra));
    }

    // Positions count in this table: the strip stands at index 2, where blank() looks for a
    // parent, and before its piece at index 3, because a piece cannot be stored until its parent
    // has an id. The apostrophes in the names test the quoting of values in SQL.
    std::array<ModuleRecord, 5> m_table0 { module("Щит 'Север'", 1, "N-1"), module("Щит 'Север'", 10, "N-10", 1),
        blank("R 120x5", 15, "R-15"), blank("R 5x5", 16, "", 24), blank("R 40x40", 24, "R-24", 0, 1) };
    std::array<CDatabaseId, 5> m_ids0 {};
    std::array<ModuleRecord, 1> m_table7 { module("T 7", 49, "T-49") };
    std::array<CDatabaseId, 1> m_ids7 {};
    BuiltinCatalogue m_catalogue = fixtureCatalogue();
    ModuleSynchronizer m_sync { m_storage, m_catalogue };
};

TEST_F(ModuleSynchronizerTest, CreationRewritesFoundRowsInPlaceAndAddsTheOthersWithTheirLinks)
{
    // The WOC model's row exists already (with a stale parent link); the other rows are added.
    addRegion();
    addModuleRow(40, QStringLiteral("Щит ''Север''"), 10);
    // The row becomes its own parent, a link that no record describes. If it is still there after
    // creation, the found row kept its link.
    run(QStringLiteral("update SealingModules set ParentModuleId = 40, ParentModulePart = 3"));
    ASSERT_TRUE(m_sync.CreateSealingModules());

    // The regions are rows 10 to 12; the zero-size region 10 serves every module but the
    // special blank. Only the piece gets a parent; a found row keeps its own parent link.
    EXPECT_EQ(modules(), QStringLiteral("40:Щит 'Север':10:-1:3.5:m.jpg:ex:0.5:10:40:3,"
                                        "41:Щит 'Север':1:0:3.5:m.jpg:ex:0.5:10:-:-,"
                                        "42:R 120x5:15:0:0.0:m.jpg:ex:0.5:10:-:-,"
                                        "43:R 5x5:16:0:0.0:m.jpg:ex:0.5:10:42:24,"
                                        "44:R 40x40:24:0:0.0:m.jpg:ex:0.5:11:-:-,"
                                        "45:T 7:49:0:3.5:m.jpg:ex:0.5:10:-:-"));
    // The ids follow the order of the records, not that of the rows. The second record took over
    // the existing row 40, so the first one got the new row 41.
    EXPECT_EQ(ids(), (std::array<long, 5> { 41, 40, 42, 43, 44 }));
    EXPECT_EQ(m_ids7[0], CDatabaseId(45));
    // One article row per module, with every name; an empty article number is a number.
    EXPECT_EQ(articles(), QStringLiteral("1:41:N-1:Enu:Модуль 'Север':EX:Local,2:40:N-10:Enu:Модуль 'Север':EX:Local,"
                                         "3:42:R-15:Enu:Модуль 'Север':EX:Local,4:43::Enu:Модуль 'Север':EX:Local,"
                                         "5:44:R-24:Enu:Модуль 'Север':EX:Local,6:45:T-49:Enu:Модуль 'Север':EX:Local"));

    // Running the refresh passes over it changes nothing.
    const QString moduleRows = modules();
    const QString articleRows = articles();
    ASSERT_TRUE(m_sync.SyncSealingModules());
    ASSERT_TRUE(m_sync.SyncModuleArticles());
    EXPECT_EQ(modules(), moduleRows);
    EXPECT_EQ(articles(), articleRows);
    EXPECT_EQ(ids(), (std::array<long, 5> { 41, 40, 42, 43, 44 }));
}

TEST_F(ModuleSynchronizerTest, IntoAnEmptyTableALaterRecordWithTheKeyOfAnEarlierOneTakesItsRow)
{
    // The module of type 7 has the first module's key, its name written in other cases.
    m_table7[0] = module("щит 'СЕВЕР'", 1, "T-1");
    // Table 7 is written after table 0, and its record finds the row that the first record has
    // just added. The comparison of names ignores case, for Cyrillic letters too. Six records thus
    // give five rows, and both records hold the same id.
    ASSERT_TRUE(m_sync.CreateSealingModules());
    EXPECT_EQ(m_ids7[0], m_ids0[0]);
    EXPECT_EQ(count("SealingModules"), 5);
    // The later record wins: the row carries its spelling of the name. A single line in the result
    // also shows that the module has one article row, now with T-1 in place of N-1.
    EXPECT_EQ(column(QStringLiteral("select ModuleName || ':' || a.Name as n from SealingModules m, Articles a "
                                    "where a.SealingModuleId = m.SealingModuleId and m.SealingModuleId = %1")
                         .arg(m_ids7[0].GetValue())),
        QStringLiteral("щит 'СЕВЕР':T-1"));
}

TEST_F(ModuleSynchronizerTest, TheUpsertWritesGatedColumnsOnlyAboveTheirBuilds)
{
    addRegion();
    addModuleRow(5, QStringLiteral("Щит ''Север''"), 1);
    struct Case {
        long build;
        const char* row;
    };
    // Picture of the Ex execution above 82, weights above 95; the other columns always.
    const Case cases[] = {
        { 82, "5:Щит 'Север':1:0:3.5:m.jpg:oldex:9.0:9:-:-" },
        { 83, "5:Щит 'Север':1:0:3.5:m.jpg:ex:9.0:9:-:-" },
        { 95, "5:Щит 'Север':1:0:3.5:m.jpg:ex:9.0:9:-:-" },
        { 96, "5:Щит 'Север':1:0:3.5:m.jpg:ex:0.5:9:-:-" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        // Puts the old values back before each case. Otherwise a column written at a higher build
        // would still look written in a case that must leave it alone.
        run(QStringLiteral("update SealingModules set MinValue = 1, ImgJpg = 'old.jpg', PackPlnExImg = 'oldex', MinWeight = 9"));
        ASSERT_TRUE(m_storage.SetBuildNumber(c.build));
        CatalogueRowSync rows(m_storage);
        ASSERT_TRUE(rows.Open(QStringLiteral("SealingModules")));
        CDatabaseId id;
        // The id is an output: the upsert finds the row by its key and hands back 5.
        ASSERT_TRUE(m_sync.WriteSealingModule(rows, m_table0[0], id, m_catalogue.ModuleTable0, CDatabaseId(9)));
        rows.rows().Close();
        EXPECT_EQ(modules(), QString::fromUtf8(c.row));
        EXPECT_EQ(id, CDatabaseId(5));
    }
}

TEST_F(ModuleSynchronizerTest, AnUpsertThatCannotBeStoredFailsAndLeavesNoIdBehind)
{
    addRegion();
    struct Case {
        const char* name;
        int position;
        long build;
        CDatabaseId region;
    };
    // Build 132 lies above the limits for the picture and the weights, so in the last three cases
    // the region or the parent alone causes the failure. The piece at index 3 fails because no
    // creation has run and its parent at index 2 has no id yet.
    const Case cases[] = {
        // The weights are required: a new row cannot be stored without them.
        { "new row below the weights' build", 0, 95, CDatabaseId(9) },
        { "no region", 0, 132, CDatabaseId() },
        { "a region that is no row", 0, 132, CDatabaseId(99) },
        { "a piece before its parent", 3, 132, CDatabaseId(9) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_storage.SetBuildNumber(c.build));
        CatalogueRowSync rows(m_storage);
        ASSERT_TRUE(rows.Open(QStringLiteral("SealingModules")));
        // Starts as a valid id, so the check below proves that a failed write clears it and does
        // not merely leave it as it was.
        CDatabaseId id(77);
        EXPECT_FALSE(m_sync.WriteSealingModule(rows, m_table0[c.position], id, m_catalogue.ModuleTable0, c.region));
        EXPECT_FALSE(id.IsValid());
        rows.rows().Close();
        EXPECT_EQ(count("SealingModules"), 0);
    }
}

TEST_F(ModuleSynchronizerTest, TheUpsertClearsTheRetiredPictureWhereTheColumnIsLeft)
{
    addRegion();
    addModuleRow(5, QStringLiteral("Щит ''Север''"), 1);
    // The fixture's table has no such column, so it is added here to imitate a database that still
    // carries it.
    run(QStringLiteral("alter table SealingModules add column PackPlnImgCabled Text(255)"));
    run(QStringLiteral("update SealingModules set PackPlnImgCabled = 'cabled'"));
    CatalogueRowSync rows(m_storage);
    ASSERT_TRUE(rows.Open(QStringLiteral("SealingModules")));
    CDatabaseId id;
    ASSERT_TRUE(m_sync.WriteSealingModule(rows, m_table0[0], id, m_catalogue.ModuleTable0, CDatabaseId(9)));
    rows.rows().Close();
    // The brackets separate empty text from Null: empty text gives "[]", while Null would make the
    // whole expression Null.
    EXPECT_EQ(column(QStringLiteral("select '[' || PackPlnImgCabled || ']' as n from SealingModules")), QStringLiteral("[]"));
}

TEST_F(ModuleSynchronizerTest, TheRefreshPassRewritesExistingRowsOnlyAndKeepsTheirLinks)
{
    ASSERT_TRUE(m_sync.CreateSealingModules());
    // Creation has stored the ids 1 to 6. They are cleared so that the refresh has to find the
    // rows by their keys, and so that ids it stored itself would show at the end.
    m_catalogue.resetIds();
    // Changed values, another region and no parent on the piece; a deleted module; a changed
    // module of type 7; stale numbers on two article rows of the first module.
    run(QStringLiteral("update SealingModules set MinValue = 1, ImgJpg = 'x', PackPlnExImg = 'y', MinWeight = 9, "
                       "ExcludeRegionId = 2, ParentModuleId = Null, ParentModulePart = Null where SealingModuleId <> 5"));
    // Row 5 is "R 40x40". The refresh must not bring it back, since adding modules is left to
    // creation.
    run(QStringLiteral("delete from SealingModules where SealingModuleId = 5"));
    run(QStringLiteral("update Articles set Name = 'old', ExName = 'oldex', NameEnu = 'mine' where SealingModuleId = 1"));
    // A second article row for module 1, without any names, shows that the pass updates each row
    // of a module and removes none.
    run(QStringLiteral("insert into Articles (Name, SealingModuleId) values ('old2', 1)"));

    ASSERT_TRUE(m_sync.SyncSealingModules());
    // Rows 1 to 4 have their own values again but keep region 2 and the missing parent, so the
    // pass does not write links. Row 6, the module of type 7, keeps all the changed values because
    // the pass leaves that table out.
    EXPECT_EQ(modules(), QStringLiteral("1:Щит 'Север':1:0:3.5:m.jpg:ex:0.5:2:-:-,"
                                        "2:Щит 'Север':10:-1:3.5:m.jpg:ex:0.5:2:-:-,"
                                        "3:R 120x5:15:0:0.0:m.jpg:ex:0.5:2:-:-,"
                                        "4:R 5x5:16:0:0.0:m.jpg:ex:0.5:2:-:-,"
                                        "6:T 7:49:0:1.0:x:y:9.0:2:-:-"));
    // Both rows get the two article numbers. The names are left alone: "mine" stays in the first
    // row and Null in the second.
    EXPECT_EQ(column(QStringLiteral("select Name || ':' || ExName || ':' || coalesce(NameEnu, '-') as n from Articles "
                                    "where SealingModuleId = 1 order by ArticleId")),
        QStringLiteral("N-1:EX:mine,N-1:EX:-"));
    // The pass stores no id in the records.
    EXPECT_EQ(ids(), (std::array<long, 5> {}));
}

TEST_F(ModuleSynchronizerTest, ARefusedRowUndoesTheWholeRefreshPass)
{
    ASSERT_TRUE(m_sync.CreateSealingModules());
    run(QStringLiteral("update SealingModules set ImgJpg = 'x'"));
    run(QStringLiteral("update Articles set Name = 'old'"));
    // Has to come after the two updates above, as it would refuse the first of them too. It stops
    // the pass at the last record of table 0, when the four rows before it have been rewritten and
    // have to be rolled back.
    run(QStringLiteral("create trigger RefuseBlank before update on SealingModules when new.ModuleName = 'R 40x40' "
                       "begin select raise(abort, 'refused'); end"));
    EXPECT_FALSE(m_sync.SyncSealingModules());
    // A single "x" comes back only if no row has kept its new picture name.
    EXPECT_EQ(column(QStringLiteral("select distinct ImgJpg as n from SealingModules")), QStringLiteral("x"));
    EXPECT_EQ(column(QStringLiteral("select distinct Name as n from Articles")), QStringLiteral("old"));
}

// Calls the article writer directly. The two module rows exist so that articles have ids to refer
// to; their names match no record, which does not matter here because the caller passes the module
// id.
class ModuleArticlesTest : public ModuleSynchronizerTest {
protected:
    ModuleArticlesTest()
    {
        addRegion();
        addModuleRow(1, QStringLiteral("A"), 1);
        addModuleRow(2, QStringLiteral("B"), 2);
    }
    bool write(const ModuleRecord& record, const CDatabaseId& moduleId)
    {
        // Each write opens its own set of article rows, so it reads the table as the statements
        // before it left it.
        ModuleArticleRows rows(m_storage);
        return rows.Open() && m_sync.WriteModuleArticles(record, moduleId, rows);
    }
};

TEST_F(ModuleArticlesTest, AModuleKeepsOneRowAndOtherProductsKeepTheirs)
{
    // Module 1 has three rows, module 2 one; row 5 belongs to no module.
    for (const char* values : { "'a1', 1", "'b', 2", "'a2', 1", "'a3', 1", "'', Null" })
        run(QStringLiteral("insert into Articles (Name, SealingModuleId) values (%1)").arg(QLatin1String(values)));
    // Module 1 owns rows 1, 3 and 4. The first is rewritten and the other two are deleted, while
    // row 2 of module 2 and row 5 without a module stay as they were.
    ASSERT_TRUE(write(m_table0[0], CDatabaseId(1)));
    EXPECT_EQ(articles(), QStringLiteral("1:1:N-1:Enu:Модуль 'Север':EX:Local,2:2:b:-:-:-:-,5:-::-:-:-:-"));

    // A module without a row gets one; a second write changes nothing.
    run(QStringLiteral("delete from Articles where SealingModuleId = 2"));
    // The new article becomes row 6. Row 5 belongs to no module and has an empty name, but it is
    // not taken as a free row.
    ASSERT_TRUE(write(m_table0[1], CDatabaseId(2)));
    const QString rows = articles();
    EXPECT_EQ(rows, QStringLiteral("1:1:N-1:Enu:Модуль 'Север':EX:Local,5:-::-:-:-:-,6:2:N-10:Enu:Модуль 'Север':EX:Local"));
    ASSERT_TRUE(write(m_table0[1], CDatabaseId(2)));
    EXPECT_EQ(articles(), rows);
}

TEST_F(ModuleArticlesTest, WithoutAModuleRowNothingIsWrittenOrTaken)
{
    run(QStringLiteral("insert into Articles (Name) values ('')"));
    // The stored row has Null as its module. A write with the null id must not match it and take
    // it over, and id 99 names no module row at all.
    for (const CDatabaseId& moduleId : { CDatabaseId(), CDatabaseId(99) }) {
        SCOPED_TRACE(moduleId.GetValue());
        EXPECT_FALSE(write(m_table0[0], moduleId));
        EXPECT_EQ(articles(), QStringLiteral("1:-::-:-:-:-"));
    }
}

TEST_F(ModuleArticlesTest, NamesAreWrittenAbove114AndOnlyNullEntriesEndTheList)
{
    run(QStringLiteral("insert into Articles (Name, SealingModuleId, NameEnu, NameLocal, ExArticleLocal) "
                       "values ('a', 1, 'e', 'l', 'x')"));
    // Works on a copy, so the records of the fixture keep their articles.
    ModuleRecord record = m_table0[0];
    // Empty numbers are an entry; the second entry has no ordinary number, the third none at all.
    record.ModuleArticles[0].Name = record.ModuleArticles[0].ExName = "";
    record.ModuleArticles[1] = { nullptr, "Enu2", "", "Л2", "EX2", "", "", "" };
    record.ModuleArticles[2] = { nullptr, "Enu3", "", "", nullptr, "", "", "" };
    struct Case {
        long build;
        const char* row;
    };
    // Later entries overwrite earlier ones in the same row. The first entry turns "a" into an
    // empty name, the second has a null number and leaves that, but sets EX2. The third has
    // neither number and ends the list, so "Enu3" never appears. At build 114 the names e, l and x
    // stay; at 115 they become those of the second entry.
    for (const Case& c : { Case { 114, "1:1::e:l:EX2:x" }, Case { 115, "1:1::Enu2:Л2:EX2:" } }) {
        SCOPED_TRACE(c.build);
        ASSERT_TRUE(m_storage.SetBuildNumber(c.build));
        ASSERT_TRUE(write(record, CDatabaseId(1)));
        EXPECT_EQ(articles(), QString::fromUtf8(c.row));
    }
}

TEST_F(ModuleArticlesTest, TheArticlePassSkipsModulesWithoutARow)
{
    // Row 7 has the name and detailed type of the record at index 2, so the pass can find it
    // although that record has no id yet.
    addModuleRow(7, QStringLiteral("R 120x5"), 15);
    // A stale id that leads to no row. The module itself is absent too, so the pass skips the
    // record: it writes no article and leaves the 3 in place.
    m_ids0[0] = CDatabaseId(3);
    ASSERT_TRUE(m_sync.SyncModuleArticles());
    EXPECT_EQ(articles(), QStringLiteral("1:7:R-15:Enu:Модуль 'Север':EX:Local"));
    // Unlike the refresh of modules, this pass stores the id of a row it finds, here the 7.
    EXPECT_EQ(ids(), (std::array<long, 5> { 3, 0, 7, 0, 0 }));
}

/// The whole demonstration catalogue, as a new database receives it.
class DemonstrationModulesTest : public CatalogueDatabase {
protected:
    DemonstrationModulesTest() { m_catalogue.resetIds(); }
    ~DemonstrationModulesTest() override { m_catalogue.resetIds(); }

    // The condition follows "from" directly, so it can be a table, a table with a where clause or
    // a subquery in parentheses. The id replaces {*} where the text has one; the calls without a
    // placeholder leave it at its default.
    long count(const QString& condition, const CDatabaseId& id = CDatabaseId())
    {
        QString sql;
        FormatSql(sql, QStringLiteral("select count(*) as n from ") + condition, id);
        return number(sql);
    }

    // The catalogue is constant as far as its records go, but creation still stores row ids
    // through it, and the test reads them back by id().
    const BuiltinCatalogue m_catalogue = BuiltinCatalogue::generated();
};

TEST_F(DemonstrationModulesTest, ANewDatabaseHoldsEveryModuleWithItsRegionParentAndArticle)
{
    ASSERT_TRUE(ModuleSynchronizer(m_storage, m_catalogue).CreateSealingModules());

    long modules = 0, withRegion = 0, pieces = 0;
    std::set<long> ids;
    for (const auto* table : { &m_catalogue.ModuleTable0, &m_catalogue.ModuleTable1, &m_catalogue.ModuleTable2,
             &m_catalogue.ModuleTable3, &m_catalogue.ModuleTable7, &m_catalogue.ModuleTable9 }) {
        for (int i = 0; i < table->size(); ++i) {
            const ModuleRecord& record = (*table)[i];
            ++modules;
            withRegion += record.ExcludeRegionIndex != 0;
            pieces += record.ParentModulePart != 0;
            // The set folds equal ids together. If two records had been given the same row, it
            // would end up smaller than the number of modules.
            ids.insert(table->id(i).GetValue());
            QString sql;
            // Searching by id and key together proves that the stored id leads to the row of this
            // very record and not just to some row.
            FormatSql(sql, QStringLiteral("select count(*) as n from SealingModules where SealingModuleId = {*} and "
                                          "ModuleName = {*} and DetailedType = {*} and EMCType = {*}"),
                table->id(i), record.ModuleName, record.DetailedType, record.EMCType);
            EXPECT_EQ(number(sql), 1) << record.ModuleName;
        }
    }
    // 0 is what a record without an id contributes. Once it is removed, the size matches only if
    // every record has a row of its own.
    ids.erase(0);
    EXPECT_EQ(static_cast<long>(ids.size()), modules);
    EXPECT_EQ(count(QStringLiteral("SealingModules")), modules);
    EXPECT_EQ(count(QStringLiteral("ExcludeRegions")), m_catalogue.ExcludeRegionCatalogue.size());
    // Modules whose record has region index 0 are tied to the region at index 0, so the rows with
    // another region have to be exactly as many as the records that name one.
    EXPECT_EQ(count(QStringLiteral("SealingModules where ExcludeRegionId <> {*}"), m_catalogue.ExcludeRegionCatalogue.id(0)),
        withRegion);
    EXPECT_EQ(count(QStringLiteral("SealingModules where ParentModuleId > 0")), pieces);
    EXPECT_EQ(count(QStringLiteral("Articles")), modules);
    // Together with the count above this means that no two article rows share a module.
    EXPECT_EQ(count(QStringLiteral("(select distinct SealingModuleId from Articles)")), modules);
}

} // namespace
