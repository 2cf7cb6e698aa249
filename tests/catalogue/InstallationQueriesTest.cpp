/*
 * Checks the queries that choose installations, installation types and wall types by class, sleeve
 * and filter. SetUp() loads a small fixed set of rows, listed above the fixture, and each query
 * runs through a table of cases whose expected ids can be worked out from that list. A 0 for a
 * class, sleeve or type in a case means that none is given. What a missing id means differs
 * between the queries, so the same pair of ids can give different links in each test.
 */
#include "CatalogueFixture.h"

#include "catalogue/CInstallations.h"
#include "catalogue/CWallTypes.h"
#include "model/CJBSProductsFilter.h"
#include "platform/StringTable.h"

#include <vector>

namespace {

/// Installation type id and link id of every row from the current one to the end.
QList<std::pair<long, long>> installations(CInstallations& rows)
{
    QList<std::pair<long, long>> result;
    // A set that is not open gives an empty list. The loop leaves an open set at its end, so it
    // has to be opened or positioned again before a getter reads the current row.
    for (; rows.IsOpen() && !rows.IsEOF(); rows.MoveNext()) {
        long link = 0;
        EXPECT_TRUE(rows.GetLong(QStringLiteral("ClassesSleevesId"), link));
        result.append({rows.GetInstallationTypeId().GetValue(), link});
    }
    return result;
}

CJBSProductsFilter filterFor(long classId, long sleeveId)
{
    CJBSProductsFilter filter;
    filter.SetClassId(id(classId));
    filter.SetSleeveId(id(sleeveId));
    return filter;
}

// Installations (id: link, type, wall type): 1: RS alone, 1, 1; 2: RS alone, 2, 2; 3: RS
// with SL1, 1, 1; 4: RG alone, 3, 3; 5: SL1 alone, 2, 1; 91 and 92: sleeves 91 and 93 alone,
// type 3, no wall type. Materials by type: 1: 1 and 2; 2: 1; 3: 1 and 3.
class InstallationQueriesTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        run(installationChoiceStatements());
    }

    // Constructed before SetUp() has loaded the rows, so it takes just the address of the database
    // here and is opened in the tests.
    CInstallations m_installations{&m_db};
};

TEST_F(InstallationQueriesTest, TheIdsChooseTheLinkAndTheFilterAndTypeNarrowIt)
{
    // RG includes the sealing strip: the links without a class must still come once each.
    run({"update Classes set IsSealingStripIncluded = true where ClassId = 2",
         "update InstallationTypes set IsExCompatible = 0 where InstallationTypeId = 2"});
    CJBSProductsFilter ex;
    ex.SetEx(true);
    const CJBSProductsFilter plain;
    using Rows = QList<std::pair<long, long>>;
    // An expected row is the installation type id followed by the link id.
    struct Case {
        long classId;
        long sleeveId;
        const CJBSProductsFilter* filter;
        long type;
        Rows expected;
    };
    // One id alone picks the link that has nothing on the other side: {1, 0} gives link 1 and not
    // link 2, which joins class 1 with the sleeve. With neither id all links come. The Ex filter
    // drops type 2, made incompatible above, and so empties {0, 1}, whose link 4 has no other
    // type.
    const Case cases[] = {
        {1, 1, nullptr, 0, {{1, 2}}},
        {1, 0, nullptr, 0, {{1, 1}, {2, 1}}},
        {0, 1, nullptr, 0, {{2, 4}}},
        {0, 0, nullptr, 0, {{1, 1}, {1, 2}, {2, 1}, {2, 4}, {3, 3}, {3, 91}, {3, 92}}},
        {1, 0, &ex, 0, {{1, 1}}},
        {0, 1, &ex, 0, {}},
        {1, 0, &plain, 0, {{1, 1}, {2, 1}}},
        {1, 0, nullptr, 2, {{2, 1}}},
        {0, 0, nullptr, 3, {{3, 3}, {3, 91}, {3, 92}}},
        {2, 1, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        // Opening succeeds even when nothing matches, as for class 2 with sleeve 1; the empty set
        // is no error.
        ASSERT_TRUE(m_installations.OpenForClassSleeve(id(c.classId), id(c.sleeveId), c.filter, id(c.type)));
        EXPECT_EQ(installations(m_installations), c.expected)
            << c.classId << " " << c.sleeveId << " " << (c.filter == &ex) << " " << c.type;
    }

    ASSERT_TRUE(m_installations.OpenForClassSleeve(id(2), CDatabaseId(), nullptr, CDatabaseId()));
    EXPECT_NE(m_installations.GetIsSealingStripIncluded(id(3)), 0);
    ASSERT_TRUE(m_installations.OpenForClassSleeve(CDatabaseId(), CDatabaseId(), nullptr, id(3)));
    // Type 3 also belongs to the link of class 2, so the set has to be moved to a link that has no
    // class.
    ASSERT_TRUE(m_installations.FindFirst(QStringLiteral("ClassesSleevesId = 91")));
    EXPECT_EQ(m_installations.GetIsSealingStripIncluded(CDatabaseId()), 0) << "a link without a class";
}

TEST_F(InstallationQueriesTest, GettersReadTheKindNameMirrorAndPicture)
{
    run({"update InstallationTypes set IsMirror = true where InstallationTypeId = 2"});
    ASSERT_TRUE(m_installations.OpenForClassSleeve(id(1), CDatabaseId(), nullptr, CDatabaseId()));
    // A getter given an id moves the set to that type's row, and one given an invalid id reads the
    // row it stands on. The order of these checks therefore matters: type 2 is current for the
    // first mirror check, type 1 for the name read after the second.
    EXPECT_EQ(m_installations.GetInstallationType(id(2)), StringTable::text(10902));
    EXPECT_FALSE(StringTable::text(10902).isEmpty());
    EXPECT_TRUE(m_installations.GetIsMirror(CDatabaseId())) << "positioned on type 2";
    EXPECT_FALSE(m_installations.GetIsMirror(id(1)));
    EXPECT_EQ(m_installations.GetInstallationType(CDatabaseId()), StringTable::text(10901));
    // Type 3 is not in the set.
    EXPECT_EQ(m_installations.GetInstallationType(id(3)), QString());
    EXPECT_FALSE(m_installations.GetIsMirror(id(3)));
    EXPECT_EQ(m_installations.GetIsSealingStripIncluded(id(3)), 0);

    EXPECT_EQ(m_installations.GetJpegPath(id(2), id(1)), QStringLiteral("inst2.jpg"));
    EXPECT_EQ(m_installations.GetJpegPath(id(2), id(2)), QString());
    // An invalid first id gives an empty path here, instead of falling back to the current row as
    // the getters above do.
    EXPECT_EQ(m_installations.GetJpegPath(CDatabaseId(), id(1)), QString());

    // A row whose kind code is not read names string 10900.
    ASSERT_TRUE(m_installations.Open(CMFCDaoRecordset::dbOpenSnapshot,
                                     QStringLiteral("select InstallationTypeId from InstallationTypes")));
    EXPECT_EQ(m_installations.GetInstallationType(id(2)), StringTable::text(10900));
}

TEST_F(InstallationQueriesTest, AllowedInstallationTypesTakeOnlyLinksWithoutSleeveWhenNoneIsGiven)
{
    const int noWall = CJBSProductsFilter::NoWallTypeRadioId;
    const int noMaterial = CJBSProductsFilter::NoMaterialRadioId;
    struct Case {
        long classId;
        long sleeveId;
        int wallRadio; // 14516 wall type 1, 14517 wall type 2
        int materialRadio; // 14502 material 2, 14503 materials 3 and 8
        QList<long> expected;
    };
    // Links without a class don't count: {0, 1} gives type 1 from installation 3, but not type 2
    // from installation 5, which is the sleeve alone. In the last case wall type 1 leaves class 1
    // with type 1, whose materials are 1 and 2, so materials 3 and 8 leave nothing.
    const Case cases[] = {
        {0, 0, noWall, noMaterial, {1, 2, 3}}, {1, 0, noWall, noMaterial, {1, 2}}, {1, 1, noWall, noMaterial, {1}},
        {0, 1, noWall, noMaterial, {1}},       {1, 0, 14517, noMaterial, {2}},     {1, 0, noWall, 14502, {1}},
        {2, 0, noWall, 14502, {}},             {0, 0, noWall, 14503, {3}},         {1, 0, 14516, 14503, {}},
    };
    for (const Case& c : cases) {
        CJBSProductsFilter filter = filterFor(c.classId, c.sleeveId);
        filter.SetWallTypeRadioId(c.wallRadio);
        filter.SetMaterialRadioId(c.materialRadio);
        EXPECT_EQ(idValues(m_installations.GetAllowedInstallationTypeIds(filter)), c.expected)
            << c.classId << " " << c.sleeveId << " " << c.wallRadio << " " << c.materialRadio;
        // The query must not leave the set open, since the same object serves the next case.
        EXPECT_FALSE(m_installations.IsOpen());
    }
}

TEST_F(InstallationQueriesTest, AllowedWallTypesTakeLinksWithAndWithoutSleeveWhenNoneIsGiven)
{
    const int noType = CJBSProductsFilter::NoInstallationTypeRadioId;
    struct Case {
        long classId;
        long sleeveId;
        int installationRadio; // 14531 type 1, 14532 type 2
        QList<long> expected;
    };
    // For class 1, type 2 leaves installation 2 and so wall type 2. Class 2 has type 3 alone, so
    // asking for type 1 gives an empty list.
    const Case cases[] = {{0, 0, noType, {1, 2, 3}}, {1, 0, noType, {1, 2}}, {1, 1, noType, {1}},
                          {0, 1, noType, {1}},       {1, 0, 14532, {2}},     {2, 0, 14531, {}}};
    CWallTypes wallTypes(&m_db);
    for (const Case& c : cases) {
        CJBSProductsFilter filter = filterFor(c.classId, c.sleeveId);
        filter.SetInstallationTypeRadioId(c.installationRadio);
        EXPECT_EQ(idValues(wallTypes.GetAllowedWallTypeIds(filter)), c.expected)
            << c.classId << " " << c.sleeveId << " " << c.installationRadio;
        EXPECT_FALSE(wallTypes.IsOpen());
    }
}

} // namespace
