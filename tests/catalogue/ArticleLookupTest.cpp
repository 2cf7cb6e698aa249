/*
 * Tests finding article numbers and names in a catalogue database, and reading the parts of a
 * draft. The fixture fills the database with known rows and opens the articles, so a test consists
 * of lookups, and the expected strings tell which row was hit. Several lookups try a closer row
 * before a looser one, and a miss gives an empty text. The ex and local flags choose the
 * numbering; language 0 gives the names marked ru and 1 those marked en.
 */
#include "CatalogueFixture.h"

#include "catalogue/CArticles.h"
#include "catalogue/CParts.h"
#include "model/CJBSArticle.h"
#include "model/CJBSTransitUIConfig.h"

namespace {

class ArticleLookupTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        // The base must prepare the database before rows go in, and the articles are opened last,
        // once those rows exist. A failed OpenAll is fatal, and googletest then skips the test
        // body.
        CatalogueFixture::SetUp();
        run(sleeveAndArticleStatements());
        ASSERT_TRUE(m_articles.OpenAll());
    }

    // Built after the base class and destroyed before it, so m_db outlives this pointer to it.
    CArticles m_articles{&m_db};
};

TEST_F(ArticleLookupTest, CascadeNarrowsADraftAndMaterialByTheGivenKeys)
{
    struct Case {
        long part, frame, secondMaterial, installationType;
        const char* article;
        const char* name;
        long foundSecondMaterial;
        const char* why;
    };
    // A key of 0 is one not given. For frame 1, second material 4 and installation type 2, neither
    // the three keys together nor frame with second material has a row, so frame with installation
    // type gives A-F1-I2. The second material returned is that of the row found, not of the
    // request, hence 0 there.
    const Case cases[] = {
        {7, 0, 0, 0, "A-PART7", "ru 91", 0, "the part's row"},
        {7, 1, 2, 1, "A-PART7", "ru 91", 0, "the part comes before every other key"},
        {8, 0, 0, 0, "A-PLAIN", "plain ru", 0, "a part without a row of its own is dropped"},
        {0, 1, 2, 1, "A-F1-S2-I1", "ru 92", 2, "frame, second material and installation type"},
        {0, 1, 3, 9, "A-F1-S3", "ru 93", 3, "frame and second material"},
        {0, 1, 4, 2, "A-F1-I2", "ru 94", 0, "frame and installation type after two misses"},
        {0, 3, 2, 3, "A-F2-S2-I3", "ru 95", 2, "second material and installation type, of another frame"},
        {0, 0, 1, 0, "A-S1", "", 1, "second material alone; its name is Null"},
        {0, 1, 0, 9, "A-I9", "ru 97", 0, "installation type alone, of no frame"},
        {0, 5, 0, 0, "A-F5", "ru 98", 0, "frame alone"},
        {0, 4, 0, 0, "A-PLAIN", "plain ru", 0, "an unknown frame ends at the draft and material"},
        {0, 0, 0, 0, "A-PLAIN", "plain ru", 0, "no further key"},
    };
    for (const Case& c : cases) {
        CJBSArticle article;
        m_articles.FindArticle(id(1), id(1), false, false, 0, article, id(c.part), id(c.frame), id(c.secondMaterial),
                               id(c.installationType), QString());
        EXPECT_EQ(article.GetArticle(), QString::fromLatin1(c.article)) << c.why;
        EXPECT_EQ(article.GetName(), QString::fromLatin1(c.name)) << c.why;
        EXPECT_EQ(article.GetSecondMaterialId(), id(c.foundSecondMaterial)) << c.why;
    }
}

TEST_F(ArticleLookupTest, NumberingLanguageAndSuffix)
{
    struct Case {
        long material;
        bool ex, local;
        long language;
        const char* article;
        const char* name;
    };
    // Material 1 has a number for ex or local alone but none for both. A miss leaves the name and
    // second material set before the call; a hit replaces both, here the latter with an empty id.
    // The suffix is added only to a number that was found.
    const Case cases[] = {
        {1, false, false, 1, "A-PLAIN-s", "plain en"}, {1, false, true, 0, "L-PLAIN-s", "plain ru"},
        {1, true, false, 0, "A-PLAIN-EX-s", "ex ru"},  {1, true, false, 1, "A-PLAIN-EX-s", "ex en"},
        {1, true, true, 0, "", "kept"},                {2, false, false, 0, "", "kept"},
        {2, true, false, 0, "EX-ONLY-s", "ex only ru"}, {0, false, false, 0, "", "kept"},
    };
    for (const Case& c : cases) {
        CJBSArticle article;
        article.SetName(QStringLiteral("kept"));
        article.SetSecondMaterialId(id(5));
        m_articles.FindArticle(id(1), id(c.material), c.ex, c.local, c.language, article, CDatabaseId(),
                               CDatabaseId(), CDatabaseId(), CDatabaseId(), QStringLiteral("-s"));
        EXPECT_EQ(article.GetArticle(), QString::fromLatin1(c.article)) << c.material << c.ex << c.local;
        EXPECT_EQ(article.GetName(), QString::fromLatin1(c.name)) << c.material << c.ex << c.local;
        EXPECT_EQ(article.GetSecondMaterialId(), article.IsArticleEmpty() ? id(5) : CDatabaseId());
    }
}

TEST_F(ArticleLookupTest, CompressionUnitsFallBackToMaterialTwoThenToAnyRow)
{
    struct Case {
        long unit, material;
        bool ex;
        long emcType;
        const char* main;
        const char* local;
        const char* localName;
    };
    // Unit 1 has no row for material 1 and falls back to CU-M2, although material 3 has one too;
    // unit 92 has neither 1 nor 2 and gives CU92-M3. The fallback does not cross the ex flag: unit
    // 1 with ex gives nothing.
    const Case cases[] = {
        {1, 3, false, 1, "CU-M3", "CU-L-M3", "cu ru 3"},
        {1, 1, false, 1, "CU-M2", "CU-L-M2", ""},
        {1, 3, false, 2, "CU-ES-M3", "", "cu es ru 3"},
        {1, 3, true, 1, "", "", ""},
        {92, 1, false, 1, "CU92-M3", "", ""},
        {93, 3, false, 1, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_articles.GetComprUnitArticle(id(c.unit), id(c.material), c.ex, c.emcType),
                  QString::fromLatin1(c.main));
        EXPECT_EQ(m_articles.GetComprUnitLocalArticle(id(c.unit), id(c.material), c.ex, c.emcType),
                  QString::fromLatin1(c.local));
        EXPECT_EQ(m_articles.GetComprUnitArticleName(id(c.unit), id(c.material), c.ex, 0, c.emcType),
                  QString::fromLatin1(c.localName));
    }
}

TEST_F(ArticleLookupTest, ProductGettersAndModuleNumberings)
{
    EXPECT_EQ(m_articles.GetCoverPlateArticle(id(1)), QStringLiteral("CP-ART"));
    EXPECT_EQ(m_articles.GetStripArticle(id(91)), QStringLiteral("ST-ART"));
    EXPECT_EQ(m_articles.GetStripArticle(CDatabaseId()), QString());
    EXPECT_EQ(m_articles.GetStandardConfigArticle(id(1), false), QStringLiteral("CFG1"));
    EXPECT_EQ(m_articles.GetStandardConfigArticle(id(1), true), QStringLiteral("CFG1-EX"));

    struct Case {
        long module;
        bool ex, local;
        const char* article;
    };
    // For module 27 ex outranks local, so both flags together give MOD27-EX. Module 33 answers
    // with its L- number though local is false, but 34 with local true gives an empty text.
    const Case cases[] = {
        {27, false, false, "MOD27"}, {27, false, true, "L-MOD27"}, {27, true, false, "MOD27-EX"},
        {27, true, true, "MOD27-EX"}, {33, false, false, "L-MOD33"}, {34, false, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_articles.GetModuleArticle(id(c.module), c.ex, c.local), QString::fromLatin1(c.article));

    // This overload takes both flags from the products filter, so it must agree with the row for
    // module 27 with ex alone.
    CJBSTransitUIConfig config;
    config.GetProductsFilter().SetLocalProductPreferred(false);
    config.GetProductsFilter().SetEx(true);
    EXPECT_EQ(m_articles.GetModuleArticle(id(27), config), QStringLiteral("MOD27-EX"));
}

TEST_F(ArticleLookupTest, NameByArticleNumberInEitherNumbering)
{
    // Main and local numbers are both found, and the last flag picks the name: true gives ru,
    // false en. An ordinary number searched with ex true is not found.
    EXPECT_EQ(m_articles.GetNameByArticle(QStringLiteral("A-PLAIN"), false, true), QStringLiteral("plain ru"));
    EXPECT_EQ(m_articles.GetNameByArticle(QStringLiteral("L-PLAIN"), false, false), QStringLiteral("plain en"));
    EXPECT_EQ(m_articles.GetNameByArticle(QStringLiteral("A-PLAIN-EX"), true, false), QStringLiteral("ex en"));
    // The apostrophe has to count as part of the number and not end a quoted text in a statement.
    EXPECT_EQ(m_articles.GetNameByArticle(QStringLiteral("O'NEIL"), false, false), QStringLiteral("quoted"));
    EXPECT_EQ(m_articles.GetNameByArticle(QStringLiteral("A-PLAIN"), true, false), QString());
    EXPECT_EQ(m_articles.GetNameByArticle(QString(), false, false), QString());
}

TEST_F(ArticleLookupTest, PartsOfADraftWithTheirAmounts)
{
    CParts parts(&m_db);
    parts.OpenForDraft(id(1));
    ASSERT_TRUE(parts.IsOpen() && !parts.IsEOF());
    EXPECT_EQ(parts.GetPartId(), id(7));
    EXPECT_EQ(parts.GetAmount(id(7)), 4) << "the first of the part's two rows";
    EXPECT_EQ(parts.GetAmount(id(8)), 2);
    // -1 stands for a part that the draft does not have, and for an empty id.
    EXPECT_EQ(parts.GetAmount(id(9)), -1);
    EXPECT_EQ(parts.GetAmount(CDatabaseId()), -1);

    // Opening again on the same object replaces the parts of draft 1. Having no rows is not a
    // failure: the set is open, stands at its end and gives an empty part id.
    parts.OpenForDraft(id(2));
    EXPECT_TRUE(parts.IsOpen() && parts.IsEOF()) << "a draft without parts";
    EXPECT_EQ(parts.GetPartId(), CDatabaseId());
}

} // namespace
