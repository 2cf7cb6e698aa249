/*
 * Checks which classes, frames and materials the catalogue's queries list for a product filter, a
 * cable count and cable diameters. Each test alters the fixture's database or fills a filter,
 * opens a recordset through the shared query object and compares the ids or names read from it, in
 * row order where whole lists are compared. Bounds and diameters stay set on the query object from
 * one case to the next, so the loops set those they depend on again. Reading a list moves its
 * recordset to the end, so it must be opened again before a second reading.
 */
#include "CatalogueFixture.h"

#include "catalogue/CAttributes.h"
#include "catalogue/CClasses.h"
#include "catalogue/CDRNCustomCfgs.h"
#include "db/CDRNStorage.h"
#include "model/CJBSProductsFilter.h"

namespace {

// Sets the level whether or not EMC is wanted; the calls here that leave EMC off pass level 0.
CJBSProductsFilter filterFor(bool ex, bool emc, int emcLevel)
{
    CJBSProductsFilter filter;
    filter.SetEx(ex);
    filter.SetEmc(emc);
    filter.SetEmcLevel(emcLevel);
    return filter;
}

/// The values of `column` from the current row to the end.
QList<long> values(CMFCDaoRecordset& rows, const QString& column)
{
    QList<long> result;
    // A recordset that is not open gives an empty list instead of a failure, so callers that care
    // assert the opening first.
    for (; rows.IsOpen() && !rows.IsEOF(); rows.MoveNext()) {
        long value = 0;
        // EXPECT rather than ASSERT, because the function returns a value; a column that cannot be
        // read fails the test and the loop goes on.
        EXPECT_TRUE(rows.GetLong(column, value));
        result << value;
    }
    return result;
}

// In name order, as the queries return them. The lists are compared element by element, so a
// change of sorting fails the tests too.
const QStringList allClasses{"PB", "RG", "RS", "WF"};

class ProductFilterQueriesTest : public CatalogueFixture {
protected:
    QList<long> frameIds() { return values(m_frames, QStringLiteral("FrameId")); }

    // GoogleTest builds a new fixture object for each test, so what is set on the query lasts for
    // one test but carries over between the cases inside it.
    CDRNCustomCfgs m_query{&m_db};
    CAttributes m_frames{&m_db};
    CClasses m_classes{&m_db};
};

TEST_F(ProductFilterQueriesTest, FramesPassTheEmcConditionByTheirVariantBitsOrAnEmcMaterial)
{
    struct Case {
        // A bit mask: 3 is the plain bit 1 plus bit 2, so it passes both without EMC and at level
        // 1. In the cases level 3 asks for 4, level 4 for 8, level 5 for 16 and level 7 for 64,
        // which is 1 << (level - 1). Thus 17, being 16 + 1, passes level 5.
        int frameEmcType;
        bool emcMaterial; // whether material 2 of the frame's first draft is an EMC material
        bool emc;
        int level;
        bool listed;
    };
    const Case cases[] = {
        // Without EMC: frames without variants and frames with the plain bit.
        {0, false, false, 0, true}, {0, true, false, 0, true}, {1, false, false, 0, true},
        {3, false, false, 0, true}, {2, false, false, 0, false}, {16, false, false, 0, false},
        // Levels 3 to 7 ask their own bit, every other level bit 2.
        {2, false, true, 0, true}, {2, false, true, 2, true}, {2, false, true, 9, true},
        {3, false, true, 1, true}, {4, false, true, 0, false}, {2, false, true, 5, false},
        {16, false, true, 5, true}, {17, false, true, 5, true}, {4, false, true, 3, true},
        {8, false, true, 4, true}, {64, false, true, 7, true}, {32, false, true, 7, false},
        // A frame without variants answers EMC through an EMC material only.
        {0, true, true, 5, true}, {0, false, true, 5, false}, {1, true, true, 0, false},
    };
    for (const Case& c : cases) {
        // Both values are written for every case, so nothing set by the case before can decide the
        // result.
        run({QStringLiteral("update Frames set EMCType = %1 where FrameId = 1").arg(c.frameEmcType),
             QStringLiteral("update Materials set IsEMC = %1 where MaterialId = 2")
                 .arg(c.emcMaterial ? QStringLiteral("true") : QStringLiteral("false"))});
        ASSERT_TRUE(m_query.OpenFramesOfClass(id(1), filterFor(false, c.emc, c.level), false, m_frames));
        // Looks for frame 1 alone, because class 1 also holds frame 2, whose own EMC type the
        // cases leave as it is.
        EXPECT_EQ(frameIds().contains(1), c.listed)
            << "EMC type " << c.frameEmcType << ", EMC material " << c.emcMaterial << ", EMC " << c.emc
            << ", level " << c.level;
    }
}

TEST_F(ProductFilterQueriesTest, FramesPassTheExConditionByTheirTypeOrAnExMaterial)
{
    struct Case {
        int frameExType;
        bool exMaterial; // whether material 3 of the frame's first draft is an Ex material
        bool ex;
        bool listed;
    };
    // With Ex wanted, type 2 passes by itself, type 0 needs an Ex material, and type 1 is refused
    // even with one. Without Ex, types 0, 1 and 2 are all listed, unlike EMC, where a frame
    // lacking the plain bit drops out.
    const Case cases[] = {{2, false, true, true},  {1, false, true, false}, {1, true, true, false},
                          {0, true, true, true},   {0, false, true, false}, {1, false, false, true},
                          {0, false, false, true}, {2, false, false, true}};
    for (const Case& c : cases) {
        run({QStringLiteral("update Frames set ExType = %1 where FrameId = 1").arg(c.frameExType),
             QStringLiteral("update Materials set IsEx = %1 where MaterialId = 3")
                 .arg(c.exMaterial ? QStringLiteral("true") : QStringLiteral("false"))});
        ASSERT_TRUE(m_query.OpenFramesOfClass(id(1), filterFor(c.ex, false, 0), false, m_frames));
        EXPECT_EQ(frameIds().contains(1), c.listed)
            << "Ex type " << c.frameExType << ", Ex material " << c.exMaterial << ", Ex " << c.ex;
    }
}

TEST_F(ProductFilterQueriesTest, ClassesByCableCountAndPackingBounds)
{
    struct Case {
        long cables;
        // The lower and upper packing bounds must both fit into a frame's range. 20 alone fits 10
        // to 50 but not 30 to 50, so frame 1 remains; 25 to 60 fits neither, as 60 exceeds 50.
        // Values of -1, 0 and 1e-5 count as no bound. Once a bound is set, frames without a range
        // drop out.
        double lowerBound;
        double upperBound;
        QStringList classes;
        // A limit equal to the count still passes: 10 cables keep frame 1, 11 lose it, and 25 lose
        // frame 2 as well, which removes RS from the classes. A count of 0 asks for no limit.
        QList<long> frames; // of OpenFrameClasses, by class name
    };
    // Frame 1 (RS) packs 10 to 50 mm and takes 10 cables, frame 2 (RS) 30 to 50 mm and 20
    // cables; the frames of GA (6), RG (3) and WC (5) have no range and no limit.
    const Case cases[] = {
        {0, -1, -1, allClasses, {6, 3, 1, 2, 5}},
        {10, -1, -1, allClasses, {6, 3, 1, 2, 5}},
        {11, -1, -1, allClasses, {6, 3, 2, 5}},
        {25, -1, -1, {"PB", "RG", "WF"}, {6, 3, 5}},
        {0, 20, -1, {"RS"}, {1}},
        {0, 1e-5, 0, allClasses, {6, 3, 1, 2, 5}},
        {0, -1, 40, {"RS"}, {1, 2}},
        {0, 35, 45, {"RS"}, {1, 2}},
        {15, 35, 45, {"RS"}, {2}},
        {0, 25, 60, {}, {}},
    };
    const CJBSProductsFilter plain = filterFor(false, false, 0);
    for (const Case& c : cases) {
        // Both bounds are set in every case, with -1 to clear one, because the query object keeps
        // the values of the case before.
        m_query.SetPackingDiamMin(c.lowerBound);
        m_query.SetPackingDiamMax(c.upperBound);
        ASSERT_TRUE(m_query.OpenClasses(plain, c.cables, m_classes));
        EXPECT_EQ(names(m_classes), c.classes) << c.cables << " cables, " << c.lowerBound << " to " << c.upperBound;
        // The order 6, 3, 1, 2, 5 follows the class names PB, RG, RS, RS, WF and not the frame
        // ids.
        ASSERT_TRUE(m_query.OpenFrameClasses(plain, c.cables, m_classes));
        EXPECT_EQ(values(m_classes, QStringLiteral("FrameId")), c.frames);
    }
}

// `change` is an SQL statement run before the queries; an empty string leaves the catalogue as the
// fixture made it.
struct ClassFlagCase {
    const char* change;
    bool fireResistant;
    QStringList classes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClassFlagCase; without it a failing case is printed as raw bytes.
void PrintTo(const ClassFlagCase& c, std::ostream* out)
{
    *out << '"' << c.change << '"' << (c.fireResistant ? ", fire-resistant" : "");
}

// Joins the query fixture with GoogleTest's parameter interface, so the parameterised test has the
// same query object and recordsets as the plain tests.
class ProductFilterClassFlagsTest : public ProductFilterQueriesTest,
                                    public ::testing::WithParamInterface<ClassFlagCase> {};

// Every class query asks for active classes that are not plastic-only, and for
// fire-resistant classes when the filter does.
TEST_P(ProductFilterClassFlagsTest, ClassQueriesFollowTheClassFlags)
{
    const ClassFlagCase& c = GetParam();
    if (*c.change)
        run({QString::fromLatin1(c.change)});
    CJBSProductsFilter filter = filterFor(false, false, 0);
    filter.SetFireResistant(c.fireResistant);
    // One cable is asked for, but no diameter has been set on this test's query object, so the
    // frames' packing ranges exclude no class.
    ASSERT_TRUE(m_query.OpenClasses(filter, 1, m_classes));
    EXPECT_EQ(names(m_classes), c.classes);
    m_query.OpenClassNames(filter, 1, m_classes);
    EXPECT_EQ(names(m_classes), c.classes);
    ASSERT_TRUE(m_query.OpenFrameClasses(filter, 1, m_classes));
    QStringList frameClasses = names(m_classes);
    // RS has two frames and so comes twice. Removing duplicates keeps the first of each name, and
    // with it the order to compare.
    frameClasses.removeDuplicates();
    EXPECT_EQ(frameClasses, c.classes);
    // Only RG and RS have sleeve, installation and wall-type rows.
    QStringList withInstallations = c.classes;
    // From PB and RS, for example, RS remains, since PB has no installation rows to join.
    withInstallations.removeIf([](const QString& name) { return name != "RG" && name != "RS"; });
    m_query.OpenClassCriteria(filter, m_classes, true, false);
    EXPECT_EQ(names(m_classes), withInstallations);
}

// The ids in the statements are RS 1, RG 2, WF 4 and PB 5. Switching off 2 and 5 therefore leaves
// RS and WF, and making 1 and 4 plastic-only leaves PB and RG.
INSTANTIATE_TEST_SUITE_P(
    Flags, ProductFilterClassFlagsTest,
    ::testing::Values(ClassFlagCase{"", false, allClasses},
                      ClassFlagCase{"update Classes set IsFireResistance = 1 where ClassId in (1, 5)", true,
                                    {"PB", "RS"}},
                      ClassFlagCase{"update Classes set IsActive = 0 where ClassId in (2, 5)", false, {"RS", "WF"}},
                      ClassFlagCase{"update Classes set UseWithOnlyPlastic = 1 where ClassId in (1, 4)", false,
                                    {"PB", "RG"}}));

TEST_F(ProductFilterQueriesTest, ClassNamesByChosenListsAndTheSingleCablesDiameter)
{
    // These ids mean that nothing is chosen in their list, so that list adds no condition to the
    // query.
    const int noMaterial = CJBSProductsFilter::NoMaterialRadioId;
    const int noWallType = CJBSProductsFilter::NoWallTypeRadioId;
    const int noInstallation = CJBSProductsFilter::NoInstallationTypeRadioId;
    struct Case {
        int material;     // radio ids: 14501 materials 1 and 7, 14502 material 2
        int wallType;     // 14516 to 14518: wall types 1 to 3
        int installation; // 14532 type 2, 14533 types 3, 8 and 9
        long cables;
        double diameter;
        QStringList classes;
    };
    // Choices in several lists must hold together. Material 2 alone gives RS and installation
    // types 3, 8 and 9 alone give RG, so asking for both gives nothing. A single cable of 20 mm
    // fits frame 1 of RS, one of 60 mm fits no frame, and 0.00001 counts as no diameter.
    const Case cases[] = {
        // Nothing chosen: the classes with frames, with or without installation rows.
        {noMaterial, noWallType, noInstallation, 0, -1, allClasses},
        // A choice joins the installations: WC and GA have none.
        {noMaterial, 14516, noInstallation, 0, -1, {"RS"}},
        {noMaterial, 14518, noInstallation, 0, -1, {"RG"}},
        {14502, noWallType, noInstallation, 0, -1, {"RS"}},
        {14501, noWallType, noInstallation, 0, -1, {"RG", "RS"}},
        {noMaterial, noWallType, 14533, 0, -1, {"RG"}},
        {noMaterial, noWallType, 14532, 0, -1, {"RS"}},
        {14502, noWallType, 14533, 0, -1, {}},
        // One cable must lie in a frame's packing range; more cables ask no range.
        {noMaterial, noWallType, noInstallation, 1, 20, {"RS"}},
        {noMaterial, noWallType, noInstallation, 1, 60, {}},
        {noMaterial, noWallType, noInstallation, 2, 20, allClasses},
        {noMaterial, noWallType, noInstallation, 1, 0.00001, allClasses},
        {14501, noWallType, noInstallation, 1, 20, {"RS"}},
    };
    for (const Case& c : cases) {
        // A new filter for each case, so no radio id is left from the case before.
        CJBSProductsFilter filter;
        filter.SetMaterialRadioId(c.material);
        filter.SetWallTypeRadioId(c.wallType);
        filter.SetInstallationTypeRadioId(c.installation);
        m_query.SetCableDiameter(c.diameter);
        m_query.OpenClassNames(filter, c.cables, m_classes);
        EXPECT_EQ(names(m_classes), c.classes) << c.material << " " << c.wallType << " " << c.installation << ", "
                                               << c.cables << " cables of " << c.diameter;
    }
}

TEST_F(ProductFilterQueriesTest, ClassCriteriaListTheCombinationsTheCatalogueOffers)
{
    // Turns the rows into text, so that a whole result is compared at once, including its order.
    // It reads to the end, so each call needs a newly opened set.
    const auto criteria = [this] {
        QStringList rows;
        for (; m_classes.IsOpen() && !m_classes.IsEOF(); m_classes.MoveNext()) {
            rows << QStringLiteral("%1: %2 %3 %4")
                        .arg(m_classes.GetClassId().GetValue())
                        .arg(m_classes.GetMaterialId().GetValue())
                        .arg(m_classes.GetWallTypeId().GetValue())
                        .arg(m_classes.GetInstallationTypeId().GetValue());
        }
        return rows;
    };
    struct Case {
        long classId;
        long sleeveId;
        bool ex;
        QStringList rows; // "class: material wall-type installation-type"
    };
    // RG (class 2) sorts before RS (class 1). RS has materials 1 to 3, each with wall type 1 and
    // installation type 1 or with wall type 2 and installation type 2, which makes six rows.
    // Sleeve 1 keeps the first of these pairs, so three rows remain. An id of 0 sets no condition.
    const Case cases[] = {
        {0, 0, false, {"2: 1 3 3", "1: 1 1 1", "1: 1 2 2", "1: 2 1 1", "1: 2 2 2", "1: 3 1 1", "1: 3 2 2"}},
        {2, 0, false, {"2: 1 3 3"}},
        {0, 1, false, {"1: 1 1 1", "1: 2 1 1", "1: 3 1 1"}},
        {2, 1, false, {}},
        // Only frame 2 of RS is an Ex frame; its drafts have materials 1 and 2.
        {0, 0, true, {"1: 1 1 1", "1: 1 2 2", "1: 2 1 1", "1: 2 2 2"}},
    };
    for (const Case& c : cases) {
        CJBSProductsFilter filter = filterFor(c.ex, false, 0);
        filter.SetClassId(id(c.classId));
        filter.SetSleeveId(id(c.sleeveId));
        m_query.OpenClassCriteria(filter, m_classes, false, false);
        EXPECT_EQ(criteria(), c.rows) << "class " << c.classId << ", sleeve " << c.sleeveId << ", Ex " << c.ex;
    }

    CJBSProductsFilter ofClass;
    ofClass.SetClassId(id(2));
    m_query.OpenClassCriteria(ofClass, m_classes, true, false);
    EXPECT_EQ(names(m_classes), (QStringList{"RG", "RS"})) << "names only ask no class";

    // The third argument asks for class names only, the fourth lets plastic-only classes in. RG,
    // now plastic-only, is therefore missing from the first list and back in the second.
    run({"update Classes set UseWithOnlyPlastic = 1 where ClassId = 2"});
    m_query.OpenClassCriteria(CJBSProductsFilter(), m_classes, true, false);
    EXPECT_EQ(names(m_classes), QStringList{"RS"});
    m_query.OpenClassCriteria(CJBSProductsFilter(), m_classes, true, true);
    EXPECT_EQ(names(m_classes), (QStringList{"RG", "RS"})) << "plastic-only classes allowed";
}

TEST_F(ProductFilterQueriesTest, FramesOfAClassByTheCableDiameter)
{
    struct Case {
        double diameter;
        bool useDiameter;
        QList<long> frames;
    };
    // Frame 1 packs 10 to 50 mm, frame 2 (inactive, still listed) 30 to 50 mm.
    const Case cases[] = {{40, true, {1, 2}},  {20, true, {1}},    {20, false, {1, 2}}, {60, true, {}},
                          {50, true, {1, 2}},  {-5, true, {1, 2}}, {0.00001, true, {1, 2}}};
    const CJBSProductsFilter plain = filterFor(false, false, 0);
    for (const Case& c : cases) {
        m_query.SetCableDiameter(c.diameter);
        ASSERT_TRUE(m_query.OpenFramesOfClass(id(1), plain, c.useDiameter, m_frames));
        EXPECT_EQ(frameIds(), c.frames) << c.diameter << " " << c.useDiameter;
    }
    // The loop has read the set to its end, so it is opened again before single frames are looked
    // up by id.
    ASSERT_TRUE(m_query.OpenFramesOfClass(id(1), plain, false, m_frames));
    EXPECT_EQ(m_frames.GetIsActive(id(2)), 0);
    EXPECT_EQ(m_frames.GetName(id(2)), QStringLiteral("RS"));
}

TEST_F(ProductFilterQueriesTest, FramesForAFilterNeedDraftsMaterialsAndInstallationsOfTheirClass)
{
    struct Case {
        long classId;
        long sleeveId;
        long materialId;
        long installationTypeId;
        QList<long> frames;
    };
    // An id of 0 asks nothing. Material 3 occurs in frame 1 but not in frame 2, so it narrows
    // class 1 to {1}. Installation type 3 belongs to class 2, so class 1 gives no frame for it and
    // class 2 gives frame 3.
    const Case cases[] = {
        {1, 0, 0, 0, {1, 2}}, {4, 0, 0, 0, {}}, // WC's frame has drafts but its class no installations
        {1, 1, 0, 0, {1, 2}}, {2, 1, 0, 0, {}},  {1, 0, 3, 0, {1}},   {1, 0, 2, 2, {1, 2}},
        {1, 0, 0, 3, {}},     {2, 0, 0, 3, {3}}, {2, 0, 2, 0, {}},
    };
    const CJBSProductsFilter plain = filterFor(false, false, 0);
    for (const Case& c : cases) {
        ASSERT_TRUE(m_query.OpenFramesForFilter(id(c.classId), id(c.sleeveId), plain, false, m_frames,
                                                id(c.materialId), id(c.installationTypeId)));
        EXPECT_EQ(frameIds(), c.frames) << c.classId << " " << c.sleeveId << " " << c.materialId << " "
                                        << c.installationTypeId;
    }
    m_query.SetCableDiameter(20);
    ASSERT_TRUE(m_query.OpenFramesForFilter(id(1), CDatabaseId(), plain, true, m_frames, CDatabaseId(), CDatabaseId()));
    EXPECT_EQ(frameIds(), QList<long>{1});
    // The diameter of 20 is still set on the query object, but the false argument leaves it out.
    // Otherwise frame 2, which packs from 30 mm, could not be listed.
    ASSERT_TRUE(m_query.OpenFramesForFilter(id(1), CDatabaseId(), filterFor(true, false, 0), false, m_frames,
                                            CDatabaseId(), CDatabaseId()));
    EXPECT_EQ(frameIds(), QList<long>{2}) << "the Ex condition";
}

TEST_F(ProductFilterQueriesTest, OneFrameAndTheMaterialsOfFramesAndDrafts)
{
    ASSERT_TRUE(m_query.OpenFrame(id(2), m_frames));
    // An invalid id reads the current row, here the one frame that was opened.
    EXPECT_EQ(m_frames.GetFrameType(CDatabaseId()), QStringLiteral("S4"));
    EXPECT_EQ(m_frames.GetSealingModulesType(CDatabaseId()), 1);
    ASSERT_TRUE(m_query.OpenFrame(id(4), m_frames));
    EXPECT_TRUE(m_frames.IsEOF()) << "the class of frame 4 is no main class";

    struct Case {
        bool frame; // OpenFrameMaterials, else OpenDraftMaterials
        long id;
        bool emcOnly;
        QList<long> materials;
    };
    // Material 2 is the EMC material, so asking for EMC only reduces {1, 2, 3} to {2} and leaves
    // frame 3 with an empty but open result.
    const Case cases[] = {{true, 1, false, {1, 2, 3}}, {true, 1, true, {2}},  {true, 3, true, {}},
                          {true, 2, false, {1, 2}},    {false, 1, true, {2}}, {false, 5, false, {2}},
                          {false, 1, false, {1, 2, 3}}};
    CMFCDaoRecordset materials(&m_db);
    for (const Case& c : cases) {
        if (c.frame)
            m_query.OpenFrameMaterials(id(c.id), c.emcOnly, materials);
        else
            m_query.OpenDraftMaterials(id(c.id), c.emcOnly, materials);
        ASSERT_TRUE(materials.IsOpen());
        EXPECT_EQ(values(materials, QStringLiteral("MaterialId")), c.materials)
            << (c.frame ? "frame " : "draft ") << c.id << " " << c.emcOnly;
    }

    // The program's language number is 0, Russian: the Russian names.
    ASSERT_EQ(GetUiLanguageId(), 0);
    // Material 2 is the one EMC material of draft 1, so the name and the flag can be read from the
    // first row without a search.
    m_query.OpenDraftMaterials(id(1), true, materials);
    QString name;
    EXPECT_TRUE(materials.GetString(QStringLiteral("MaterialName"), name));
    EXPECT_EQ(name, QStringLiteral("M2"));
    bool emc = false;
    EXPECT_TRUE(materials.GetBool(QStringLiteral("IsEMC"), emc));
    EXPECT_TRUE(emc);
}

} // namespace
