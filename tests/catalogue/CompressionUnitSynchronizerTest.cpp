/*
 * Checks how compression units and their articles get from a built-in catalogue into the tables
 * CompressionUnits and Articles. The fixture puts a four-record table into m_catalogue; m_sync
 * reads it, writes rows through m_storage and leaves the row ids in m_ids. The tests compare the
 * tables, joined into one text, with fixed values, so the expected ids depend on the rows a test
 * inserts first. The last test copies the generated catalogue, cover plates included, and compares
 * only counts.
 */
#include "catalogue/sync/CompressionUnitSynchronizer.h"

#include "CatalogueDatabase.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/ComponentSynchronizer.h"
#include "catalogue/sync/CoverPlateSynchronizer.h"

#include <array>

namespace {

/// An article entry with the plain and Ex numbers, the Russian name and the ES number; the
/// other texts absent.
constexpr ComprUnitArticle article(const char* name, const char* exName, const char* nameLocal,
    const char* esArticle, std::int32_t materialId)
{
    // The initialiser goes by position, so the order of the members counts: the Russian name is
    // fourth and comes before the Ex number, the reverse of the parameters, and the ES number is
    // ninth.
    return { name, nullptr, nullptr, nameLocal, exName, nullptr, nullptr, nullptr, esArticle,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, materialId };
}

// Both numbers are null, which means no article and no row; an entry with empty texts, as in the
// retired units below, does get a row.
constexpr ComprUnitArticle noArticle {};

// A record's position is the index that FindCompressionUnitId and AddCompressionUnit take, and its
// id goes to the same position of m_ids. The unequal sizes 40 and 30 in the last record would show
// a swap of ExternalX and ExternalY.
const std::array<ComprUnitRecord, 4> units = { {
    { "Блок 'Люкс' 120", 120, 40, "u/cu120.jpg", "u/cu120_emc.jpg", "u/packplan/cu120", 1, 1.5,
        { article("CU120-G", "CU120-G-EX", "Блок 'Люкс' оцинк.", "CU120-G-ES", 2),
            article("CU120-S", nullptr, nullptr, nullptr, 3) } },
    { "CU 60", 60, 40, "u/cu60.jpg", "", "u/packplan/cu60", 1, 0.75,
        { article("CU60", "CU60-EX", nullptr, nullptr, -1), noArticle } },
    // Two retired units whose single entries carry empty article numbers.
    { "CU 40", 40, 40, "u/cu40.jpg", "", "u/packplan/cu40", 0, 0,
        { article("", "", "", "", -1), noArticle } },
    { "CU 30", 40, 30, "u/cu30.jpg", "", "u/packplan/cu30", 0, 0,
        { article("", "", "", "", -1), noArticle } },
} };

class CompressionUnitSynchronizerTest : public CatalogueDatabase {
protected:
    CompressionUnitSynchronizerTest()
    {
        m_catalogue.ComprUnitCatalogue = BuiltinTable<ComprUnitRecord>(units, m_ids);
        // The articles of the first unit name materials 2 and 3, and the database refuses an
        // article whose material has no row.
        run(QStringLiteral("insert into Materials values (2, 0, 0, 'Оцинковка', 'Galvanised')"));
        run(QStringLiteral("insert into Materials values (3, 0, 0, 'Нержавейка', 'Stainless')"));
    }

    QString unitRows()
    {
        // In SQL a Null operand makes the whole || text Null, so these columns are expected to be
        // set; an empty picture shows as nothing between two colons.
        return column(QStringLiteral(
            "select ComprUnitId || ':' || Name || ':' || ExternalX || ':' || ExternalY || ':' || "
            "ImgJpgEMC || ':' || IsActive || ':' || Weight as n from CompressionUnits order by "
            "ComprUnitId"));
    }
    /// Every Articles row: unit, material, number, Ex number, Russian name, ES number, and
    /// whether a link of another product is set.
    QString articleRows()
    {
        return column(
            QStringLiteral("select coalesce(ComprUnitId, '-') || ':' || coalesce(MaterialId, '-') "
                           "|| ':' || Name || ':' || "
                           "coalesce(ExName, '-') || ':' || coalesce(NameLocal, '-') || ':' || "
                           "coalesce(ESArticleEnu, '-') || ':' || "
                           "coalesce(DraftInfoId, SealingModuleId, CoverPlateId, StripId, PartId, "
                           "ConfigId, FrameId, SecondMaterialId, "
                           "InstallationTypeid, '-') as n from Articles order by ArticleId"));
    }

    std::array<CDatabaseId, 4> m_ids {};
    BuiltinCatalogue m_catalogue;
    CompressionUnitSynchronizer m_sync { m_storage, m_catalogue };
};

// The units have ids 2 to 5 here, as the creation test starts with a row of id 2. In "4:-:::::-"
// the unit is 4, the material is Null, the four texts are empty but not Null, and no other product
// is linked.
const QString createdArticles
    = QStringLiteral("2:2:CU120-G:CU120-G-EX:Блок 'Люкс' "
                     "оцинк.:CU120-G-ES:-,2:3:CU120-S:-:-:-:-,3:-:CU60:CU60-EX:-:-:-,"
                     "4:-:::::-,5:-:::::-");

TEST_F(CompressionUnitSynchronizerTest,
    CreationRewritesFoundRowsAddsMissingOnesAndRepeatsWithoutChange)
{
    // The first unit's row exists under a differently cased name: it is rewritten and keeps id 2.
    run(QStringLiteral(
        "insert into CompressionUnits values (2, 'БЛОК ''ЛЮКС'' 120', 1, 1, 'a', 'b', 'c', 7, 9)"));
    // The row is found although the case differs in Cyrillic letters, which SQLite's own NOCASE
    // does not fold. The other three names have no row and get the next ids, 3 to 5.
    ASSERT_TRUE(m_sync.InsertCompressionUnits());
    const QString created
        = QStringLiteral("2:Блок 'Люкс' 120:120.0:40.0:u/cu120_emc.jpg:1:1.5,3:CU "
                         "60:60.0:40.0::1:0.75,4:CU 40:40.0:40.0::0:0.0,"
                         "5:CU 30:40.0:30.0::0:0.0");
    EXPECT_EQ(unitRows(), created);
    EXPECT_EQ(m_ids,
        (std::array<CDatabaseId, 4> {
            CDatabaseId(2), CDatabaseId(3), CDatabaseId(4), CDatabaseId(5) }));
    // One row per present entry; material -1 leaves MaterialId Null; the retired units keep
    // an empty-numbered row each.
    EXPECT_EQ(articleRows(), createdArticles);

    // With the ids null again, the second run has to find its rows by name; a missed match would
    // show as an extra unit row.
    m_catalogue.ComprUnitCatalogue.resetIds();
    ASSERT_TRUE(m_sync.InsertCompressionUnits());
    EXPECT_EQ(unitRows(), created);
    EXPECT_EQ(articleRows(), createdArticles);
    EXPECT_EQ(m_ids,
        (std::array<CDatabaseId, 4> {
            CDatabaseId(2), CDatabaseId(3), CDatabaseId(4), CDatabaseId(5) }));
}

// The builds lie on both sides of each first writing: IsActive from 71, articles from 97,
// NameLocal from 115, ESArticleEnu from 123. Weight is still unwritten at 71 and written at 96;
// the cases do not narrow it further.
TEST_F(CompressionUnitSynchronizerTest, ColumnsAreWrittenOnlyAboveTheirBuild)
{
    struct Case {
        long build;
        QString units;
        QString articles;
    };
    // The rows exist beforehand with IsActive 7 and Weight 9, so an unwritten column shows.
    const Case cases[] = {
        { 70, QStringLiteral("1:7:9.0"), QString() },
        { 71, QStringLiteral("1:1:9.0"), QString() },
        { 96, QStringLiteral("1:1:1.5"), QString() },
        { 97, QStringLiteral("1:1:1.5"), QStringLiteral("CU120-G:CU120-G-EX:-:-,CU120-S:-:-:-") },
        { 114, QStringLiteral("1:1:1.5"), QStringLiteral("CU120-G:CU120-G-EX:-:-,CU120-S:-:-:-") },
        { 115, QStringLiteral("1:1:1.5"),
            QStringLiteral("CU120-G:CU120-G-EX:Блок 'Люкс' оцинк.:-,CU120-S:-:-:-") },
        { 122, QStringLiteral("1:1:1.5"),
            QStringLiteral("CU120-G:CU120-G-EX:Блок 'Люкс' оцинк.:-,CU120-S:-:-:-") },
        { 123, QStringLiteral("1:1:1.5"),
            QStringLiteral("CU120-G:CU120-G-EX:Блок 'Люкс' оцинк.:CU120-G-ES,CU120-S:-:-:-") },
    };
    m_catalogue.ComprUnitCatalogue
        = BuiltinTable<ComprUnitRecord>(std::span(units).first(1), std::span(m_ids).first(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        run(QStringLiteral("delete from CompressionUnits"));
        run(QStringLiteral("insert into CompressionUnits values (1, 'Блок ''Люкс'' 120', 1, 1, "
                           "'a', 'b', 'c', 7, 9)"));
        // The build has to be set before the call: which columns get written depends on the
        // storage's build number.
        ASSERT_TRUE(m_storage.SetBuildNumber(c.build));
        ASSERT_TRUE(m_sync.InsertCompressionUnits());
        EXPECT_EQ(column(QStringLiteral("select ComprUnitId || ':' || IsActive || ':' || Weight as "
                                        "n from CompressionUnits")),
            c.units);
        EXPECT_EQ(column(QStringLiteral(
                      "select Name || ':' || coalesce(ExName, '-') || ':' || coalesce(NameLocal, "
                      "'-') || ':' "
                      "|| coalesce(ESArticleEnu, '-') as n from Articles order by ArticleId")),
            c.articles);
    }
}

TEST_F(CompressionUnitSynchronizerTest, ArticleSyncPairsRowsInIdOrderAndLeavesOtherProductsAlone)
{
    ASSERT_TRUE(m_sync.InsertCompressionUnits());
    run(QStringLiteral("delete from Articles"));
    // Another product's row with an empty number, and a unit row of a stale unit and text.
    run(QStringLiteral("insert into CoverPlates values (1, 'CP', 'cp.jpg')"));
    // The retired units have empty numbers too, so matching by number alone would take this row
    // for one of theirs.
    run(QStringLiteral("insert into Articles (ArticleId, Name, CoverPlateId) values (1, '', 1)"));
    run(QStringLiteral("insert into Articles (ArticleId, Name, ComprUnitId, NameLocal) values (2, "
                       "'CU60', 4, 'old')"));
    m_catalogue.ComprUnitCatalogue.resetIds();

    ASSERT_TRUE(m_sync.SyncComprUnitArticles());
    EXPECT_EQ(m_ids,
        (std::array<CDatabaseId, 4> {
            CDatabaseId(1), CDatabaseId(2), CDatabaseId(3), CDatabaseId(4) }));
    // Article 1 keeps its cover plate. Article 2 is found by its number CU60: its unit goes from 4
    // to 2 and the Ex number is filled in, while 'old' stays because the record has no Russian
    // name. The remaining four entries get new rows after them.
    const QString synced
        = QStringLiteral("-:-::-:-:-:1,2:-:CU60:CU60-EX:old:-:-,1:2:CU120-G:CU120-G-EX:Блок 'Люкс' "
                         "оцинк.:CU120-G-ES:-,1:3:CU120-S:-:-:-:-,"
                         "3:-:::::-,4:-:::::-");
    EXPECT_EQ(articleRows(), synced);
    ASSERT_TRUE(m_sync.SyncComprUnitArticles());
    EXPECT_EQ(articleRows(), synced);

    // With fewer unit rows than records, the records beyond the last row get no articles.
    run(QStringLiteral("delete from Articles"));
    // m_ids still holds 3 and 4 from the last run, yet no article is written for them.
    run(QStringLiteral("delete from CompressionUnits where ComprUnitId > 2"));
    ASSERT_TRUE(m_sync.SyncComprUnitArticles());
    EXPECT_EQ(articleRows(),
        QStringLiteral("1:2:CU120-G:CU120-G-EX:Блок 'Люкс' "
                       "оцинк.:CU120-G-ES:-,1:3:CU120-S:-:-:-:-,2:-:CU60:CU60-EX:-:-:-"));
}

TEST_F(CompressionUnitSynchronizerTest, ARefusedArticleOrUnitFails)
{
    // Material 3 has no row: the second article breaks a relation and is refused.
    run(QStringLiteral("delete from Materials where MaterialId = 3"));
    // The first article stays although the call fails, and CU60 has none: the work stops at the
    // refusal and is not undone.
    EXPECT_FALSE(m_sync.InsertCompressionUnits());
    EXPECT_EQ(
        articleRows(), QStringLiteral("1:2:CU120-G:CU120-G-EX:Блок 'Люкс' оцинк.:CU120-G-ES:-"));
    EXPECT_FALSE(m_sync.SyncComprUnitArticles());

    // A unit without its required picture is refused and leaves no id behind.
    const std::array<ComprUnitRecord, 1> broken
        = { { { "CU X", 1, 1, nullptr, "", "p", 1, 1, { noArticle, noArticle } } } };
    m_catalogue.ComprUnitCatalogue
        = BuiltinTable<ComprUnitRecord>(broken, std::span(m_ids).first(1));
    EXPECT_FALSE(m_sync.InsertCompressionUnits());
    // This position served a stored unit in the fill above, so null also shows that no old id
    // remains.
    EXPECT_FALSE(m_ids[0].IsValid());
}

TEST_F(CompressionUnitSynchronizerTest, FindCompressionUnitIdFindsTheRowByName)
{
    run(QStringLiteral(
        "insert into CompressionUnits values (6, 'блок ''люкс'' 120', 1, 1, 'a', 'b', 'c', 1, 1)"));
    // Index 0 matches the lower-case name. The lookup only returns the id: m_ids[0] stays null.
    EXPECT_EQ(m_sync.FindCompressionUnitId(0), CDatabaseId(6));
    EXPECT_FALSE(m_sync.FindCompressionUnitId(1).IsValid());
    EXPECT_FALSE(m_ids[0].IsValid());
}

TEST_F(CompressionUnitSynchronizerTest, AddingAUnitAddsItsRowWithoutLookingAndNoArticles)
{
    // The unit has a row already: another is added all the same, and its id written back.
    run(QStringLiteral("insert into CompressionUnits values (6, 'CU 60', 1, 1, 'a', 'b', 'c', 1, 1)"));
    ASSERT_TRUE(m_sync.AddCompressionUnit(1));
    EXPECT_EQ(m_ids[1], CDatabaseId(7));
    EXPECT_EQ(unitRows(), QStringLiteral("6:CU 60:1.0:1.0:b:1:1.0,7:CU 60:60.0:40.0::1:0.75"));
    EXPECT_EQ(articleRows(), QString());

    // No such record, or a row refused (no picture): false, and no id.
    EXPECT_FALSE(m_sync.AddCompressionUnit(4));
    const std::array<ComprUnitRecord, 1> broken
        = { { { "CU X", 1, 1, nullptr, "", "p", 1, 1, { noArticle, noArticle } } } };
    m_catalogue.ComprUnitCatalogue = BuiltinTable<ComprUnitRecord>(broken, std::span(m_ids).first(1));
    EXPECT_FALSE(m_sync.AddCompressionUnit(0));
    EXPECT_FALSE(m_ids[0].IsValid());
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from CompressionUnits")), 2);
}

using BuiltinUnitsAndPlates = CatalogueDatabase;

TEST_F(BuiltinUnitsAndPlates, EveryUnitAndPlateIsCopiedWithItsArticles)
{
    const BuiltinCatalogue catalogue = BuiltinCatalogue::generated();
    // Materials go in first, as articles name them by id.
    ASSERT_TRUE(ComponentSynchronizer(m_storage, catalogue).InsertMaterials());
    ASSERT_TRUE(CompressionUnitSynchronizer(m_storage, catalogue).InsertCompressionUnits());
    ASSERT_TRUE(CoverPlateSynchronizer(m_storage, catalogue).InsertCoverPlates());
    long unitArticles = 0;
    for (const ComprUnitRecord& unit : catalogue.ComprUnitCatalogue) {
        // Tests the pointers, not the texts: an entry with empty numbers counts, as it gets a row;
        // one with both null does not.
        for (const ComprUnitArticle& entry : unit.ComprUnitArticles)
            unitArticles += (entry.Name || entry.ExName) ? 1 : 0;
    }
    long plateArticles = 0;
    for (const CoverPlateRecord& plate : catalogue.CoverPlateCatalogue)
        plateArticles += plate.Article ? 1 : 0;
    catalogue.resetIds();
    // Equal counts also need distinct unit names, since a second record of the same name would
    // rewrite the row found.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from CompressionUnits")),
        catalogue.ComprUnitCatalogue.size());
    EXPECT_EQ(
        number(QStringLiteral("select count(*) as n from Articles where ComprUnitId is not null")),
        unitArticles);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from CoverPlates")),
        catalogue.CoverPlateCatalogue.size());
    EXPECT_EQ(
        number(QStringLiteral("select count(*) as n from Articles where CoverPlateId is not null")),
        plateArticles);
}

} // namespace
