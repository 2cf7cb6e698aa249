/*
 * Runs the queries of CMaterials against the fixture's database and compares the rows they deliver
 * with lists written out here. Within a test one recordset object is opened again and again, and
 * rows() reads it through to its end, so a set has to be reopened before it can be read a second
 * time. The cases cover the language of the names, the order of materials inside a draft, the
 * materials of a sleeve, the lookup by id and the filter for allowed materials.
 */
#include "CatalogueFixture.h"

#include "catalogue/CMaterials.h"
#include "model/CJBSProductsFilter.h"

#include <vector>

namespace {

/// MaterialId and MaterialName of every row from the current one to the end.
QList<std::pair<long, QString>> rows(CMaterials& materials)
{
    QList<std::pair<long, QString>> result;
    // A closed set gives an empty list and no failure, so a test that expects no rows has to check
    // IsOpen() itself. The null id passed to GetMaterialName() asks for the name in the current
    // row without moving, which lets MoveNext() walk on from there.
    for (; materials.IsOpen() && !materials.IsEOF(); materials.MoveNext())
        result.append({materials.GetMaterialId().GetValue(), materials.GetMaterialName(CDatabaseId())});
    return result;
}

class MaterialQueriesTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        run(installationChoiceStatements());
    }

    CMaterials m_materials{&m_db};
};

TEST_F(MaterialQueriesTest, NamesFollowTheLanguageNumberZeroForRussian)
{
    using Rows = QList<std::pair<long, QString>>;
    const Rows russian{{1, "M1"}, {2, "M2"}, {3, "M3"}};
    const Rows english{{1, "EN1"}, {2, "EN2"}, {3, "EN3"}};
    // Language 0 gives the Russian names and the other three numbers, the unknown 7 and the
    // negative -1 among them, give the English ones. Draft 1 uses all three materials, so both
    // queries share one expected list.
    for (long language : {0L, 1L, 7L, -1L}) {
        const Rows& expected = language == 0 ? russian : english;
        ASSERT_TRUE(m_materials.OpenAll(language));
        EXPECT_EQ(rows(m_materials), expected) << language;
        ASSERT_TRUE(m_materials.OpenForDraft(CDatabaseId(1), language));
        EXPECT_EQ(rows(m_materials), expected) << language;
    }
    // Draft 5 uses material 2 alone. Draft 1 could not show that the query restricts by draft,
    // since its result equals that of OpenAll().
    ASSERT_TRUE(m_materials.OpenForDraft(CDatabaseId(5), 0));
    EXPECT_EQ(rows(m_materials), (Rows{{2, "M2"}}));
    // The null draft opens a set without rows.
    ASSERT_TRUE(m_materials.OpenForDraft(CDatabaseId(), 0));
    EXPECT_TRUE(m_materials.IsEOF());
}

TEST_F(MaterialQueriesTest, TheFirstMaterialOfADraftIsTheOneWithTheLowestId)
{
    // Draft 2's material 1 is stored after its material 3.
    run({"insert into DraftMaterials(MaterialId, DraftInfoId, Weight) values (3, 2, 1)",
         "delete from DraftMaterials where DraftInfoId = 2 and MaterialId = 1",
         "insert into DraftMaterials(MaterialId, DraftInfoId, Weight) values (1, 2, 1)"});
    // Material 1 was just inserted again behind material 3, so a query that followed the stored
    // order would not start with it.
    ASSERT_TRUE(m_materials.OpenForDraft(CDatabaseId(2), 1));
    EXPECT_EQ(m_materials.GetMaterialId(), CDatabaseId(1));
}

TEST_F(MaterialQueriesTest, SleeveMaterialsComeOnceInTheInterfaceLanguage)
{
    // Sleeve 1 has three types on two drafts that share material 1.
    struct Case {
        long sleeve;
        bool emcOnly;
        QList<std::pair<long, QString>> expected;
    };
    // The interface is Russian, language 0: the Russian names.
    const Case cases[] = {{1, false, {{1, "M1"}, {2, "M2"}, {3, "M3"}}},
                          {1, true, {{2, "M2"}}},
                          {93, false, {{2, "M2"}}},
                          {92, false, {}},
                          {0, false, {}}};
    ASSERT_EQ(GetUiLanguageId(), 0);
    for (const Case& c : cases) {
        CMaterials::OpenForSleeve(CDatabaseId(c.sleeve), c.emcOnly, m_materials);
        // Sleeves 92 and 0 must give an open set without rows. Without this check a set that
        // failed to open would pass as well, because rows() returns an empty list for both.
        ASSERT_TRUE(m_materials.IsOpen());
        EXPECT_EQ(rows(m_materials), c.expected) << c.sleeve << " " << c.emcOnly;
    }
    // The loop ended on the empty set of sleeve 0, so the set is opened again before a row is
    // looked up.
    CMaterials::OpenForSleeve(CDatabaseId(1), false, m_materials);
    ASSERT_TRUE(m_materials.FindByMaterialId(CDatabaseId(3)));
    // Both flags start at the opposite of the expected value, so a GetBool() that left its output
    // untouched would be noticed.
    bool ex = false;
    bool emc = true;
    EXPECT_TRUE(m_materials.GetBool(QStringLiteral("IsEx"), ex));
    EXPECT_TRUE(m_materials.GetBool(QStringLiteral("IsEMC"), emc));
    EXPECT_TRUE(ex);
    EXPECT_FALSE(emc);
}

TEST_F(MaterialQueriesTest, MaterialNameByIdPositionsTheSetAndGivesEmptyTextWhenMissing)
{
    EXPECT_EQ(m_materials.GetMaterialName(CDatabaseId(1)), QString()) << "never opened";
    ASSERT_TRUE(m_materials.OpenAll(0));
    // Looking up id 3 moves the set to that row, which is why the null id in the next call answers
    // "M3" too.
    EXPECT_EQ(m_materials.GetMaterialName(CDatabaseId(3)), QStringLiteral("M3"));
    EXPECT_EQ(m_materials.GetMaterialName(CDatabaseId()), QStringLiteral("M3"));
    EXPECT_EQ(m_materials.GetMaterialName(CDatabaseId(8)), QString());
    EXPECT_FALSE(m_materials.FindByMaterialId(CDatabaseId()));

    // This set has no name column. The name is then empty, yet the lookup still moves the set to
    // material 2.
    ASSERT_TRUE(m_materials.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select MaterialId from Materials")));
    EXPECT_EQ(m_materials.GetMaterialName(CDatabaseId(2)), QString());
    EXPECT_EQ(m_materials.GetMaterialId(), CDatabaseId(2));
}

TEST_F(MaterialQueriesTest, AllowedMaterialsAreThoseOfFramesOfInstalledClasses)
{
    // RS (class 1) has installations of types 1 and 2, RG (class 2) of type 3; WF (class 4)
    // has frames but no installation. Radio 14531 stands for type 1, 14533 for 3, 8 and 9.
    const int noChoice = CJBSProductsFilter::NoInstallationTypeRadioId;
    struct Case {
        long classId;
        int installationRadio;
        QList<long> expected;
    };
    // Class and radio narrow the result together, and class 0 stands for no restriction. With
    // class 0 and radio 14533 only type 3 is left, which belongs to class 2, so the result is
    // material 1; class 1 with the same radio has no such installation and gives an empty list.
    const Case cases[] = {{0, noChoice, {1, 2, 3}}, {1, noChoice, {1, 2, 3}}, {2, noChoice, {1}},
                          {4, noChoice, {}},        {1, 14531, {1, 2, 3}},    {1, 14533, {}},
                          {2, 14533, {1}},          {0, 14533, {1}},          {2, 14531, {}}};
    for (const Case& c : cases) {
        CJBSProductsFilter filter;
        filter.SetClassId(CDatabaseId(c.classId));
        filter.SetInstallationTypeRadioId(c.installationRadio);
        EXPECT_EQ(idValues(m_materials.GetAllowedMaterialIds(filter)), c.expected)
            << c.classId << " " << c.installationRadio;
        // The ids come back as a value, and the recordset on which the call was made is not left
        // open.
        EXPECT_FALSE(m_materials.IsOpen());
    }
}

} // namespace
