/*
 * Tests how the ids of special classes and wall sleeves are found in a database by name, kept in
 * static caches and then used to judge an installation. A test first adds rows, then calls the
 * caching functions, then reads the ids or asks the predicates; rows added after a caching call
 * stay unknown until the next one. The expected class names come from the current built-in
 * catalogue, so the tests hold no class names of their own.
 */
#include "CatalogueFixture.h"

#include "catalogue/CatalogueCaches.h"
#include "catalogue/CatalogueWallSleeves.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "model/CJBSInstallation.h"

namespace {

class CatalogueCachesTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // The caches are static and outlive a test. An id left from another database would count
        // as known and would not be looked up again.
        CatalogueCaches::clear();
    }
    void TearDown() override { CatalogueCaches::clear(); }

    static QString className(int position)
    {
        return QString::fromUtf8(BuiltinCatalogue::current().ClassCatalogue[position].Name);
    }

    // The name is pasted between quotes unchanged, so it must not contain an apostrophe. The id
    // must differ from those the base fixture has already inserted.
    void addClass(int id, const QString& name)
    {
        run({QStringLiteral("insert into Classes(ClassId, Name, ClassType, SealingModulesType, ImgJpg, Title, "
                            "Description, SideNum, IsStayplateSupport, IsSealingStripIncluded, IsActive, "
                            "UseWithOnlyPlastic, IsFireResistance) values (%1, '%2', 1, 1, '', '', '', 1, 0, false, "
                            "1, 0, 0)")
                 .arg(id)
                 .arg(name)});
    }
};

TEST_F(CatalogueCachesTest, SpecialClassesResolvedByTheirCatalogueNamesOnlyWhileUnknown)
{
    addClass(27, className(27));
    addClass(34, className(34));
    CatalogueCaches::CacheSpecialClassIds(&m_db);
    EXPECT_EQ(CatalogueCaches::specialClassAId(), id(27));
    EXPECT_EQ(CatalogueCaches::specialClassBId(), id(34));
    EXPECT_EQ(CatalogueCaches::noSecondaryClassId(), CDatabaseId()) << "the database lacks it";

    // A second call looks up only the missing class: renamed rows keep their cached ids.
    run({QStringLiteral("update Classes set Name = 'renamed' where ClassId in (27, 34)")});
    // The row id 40 differs from the catalogue position 4, which shows that the lookup goes by
    // name. For 27 and 34 the two numbers happen to agree.
    addClass(40, className(4));
    CatalogueCaches::CacheSpecialClassIds(&m_db);
    EXPECT_EQ(CatalogueCaches::specialClassAId(), id(27));
    EXPECT_EQ(CatalogueCaches::specialClassBId(), id(34));
    EXPECT_EQ(CatalogueCaches::noSecondaryClassId(), id(40));
}

TEST_F(CatalogueCachesTest, WallSleevesResolvedByTheirFixedNames)
{
    CatalogueCaches::CacheWallSleeveIds(&m_db);
    EXPECT_EQ(CatalogueCaches::firstWallSleeveId(), CDatabaseId());
    EXPECT_EQ(CatalogueCaches::secondWallSleeveId(), CDatabaseId());

    // Adding just the second sleeve shows that the two ids are resolved independently, and that a
    // failed lookup is repeated on the next call.
    run({QStringLiteral("insert into Sleeves(SleeveId, Name, SpecificationType, UseWithEx) values (7, '%1', 0, 1)")
             .arg(CatalogueWallSleeves::second())});
    CatalogueCaches::CacheWallSleeveIds(&m_db);
    EXPECT_EQ(CatalogueCaches::firstWallSleeveId(), CDatabaseId());
    EXPECT_EQ(CatalogueCaches::secondWallSleeveId(), id(7));
}

// The installation mapper, the reports and the settings forms ask these same predicates.
TEST_F(CatalogueCachesTest, SpecialClassesOfAnInstallationsSecondarySide)
{
    addClass(27, className(27));
    addClass(34, className(34));
    run({QStringLiteral("insert into Sleeves(SleeveId, Name, SpecificationType, UseWithEx) values (7, '%1', 0, 1)")
             .arg(CatalogueWallSleeves::first()),
         QStringLiteral("insert into Sleeves(SleeveId, Name, SpecificationType, UseWithEx) values (8, '%1', 0, 1)")
             .arg(CatalogueWallSleeves::second())});
    // Both calls must follow the inserts; with the ids still null the predicates below would have
    // nothing to match.
    CatalogueCaches::CacheSpecialClassIds(&m_db);
    CatalogueCaches::CacheWallSleeveIds(&m_db);
    EXPECT_EQ(CatalogueCaches::specialClassAName(), className(27));
    EXPECT_EQ(CatalogueCaches::specialClassBName(), className(34));

    struct Case {
        long secondaryClass;
        long secondarySleeve;
        bool classA;
        bool classB;
        bool sleeve;
    };
    // Either wall sleeve also counts as class A, as {0, 7} shows with no class set. Class 34 with
    // sleeve 8 therefore satisfies all three predicates, while the ordinary class 2 and sleeve 1
    // satisfy none.
    const Case cases[] = {
        {0, 0, false, false, false}, {27, 0, true, false, false}, {34, 0, false, true, false},
        {2, 0, false, false, false}, {0, 7, true, false, true},   {0, 8, true, false, true},
        {34, 8, true, true, true},   {0, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.secondaryClass << ", sleeve " << c.secondarySleeve);
        CJBSInstallation installation;
        installation.SetSecondaryClassId(id(c.secondaryClass));
        installation.SetSecondarySleeveId(id(c.secondarySleeve));
        EXPECT_EQ(CatalogueCaches::UsesSpecialClassA(installation), c.classA);
        EXPECT_EQ(CatalogueCaches::UsesSpecialClassB(installation), c.classB);
        EXPECT_EQ(CatalogueCaches::UsesSpecialSleeve(installation), c.sleeve);
    }
    EXPECT_FALSE(CatalogueCaches::IsNoSecondaryClass(CDatabaseId())) << "the database lacks that class";
}

// A catalogue without the special rows: an installation without secondary side uses none.
TEST_F(CatalogueCachesTest, MissingSpecialRowsMatchNoInstallation)
{
    CatalogueCaches::CacheSpecialClassIds(&m_db);
    CatalogueCaches::CacheWallSleeveIds(&m_db);
    // The installation has no secondary class and the cached ids are null too. A plain comparison
    // would call them equal, so the predicates have to rule out null ids.
    const CJBSInstallation installation;
    EXPECT_FALSE(CatalogueCaches::UsesSpecialClassA(installation));
    EXPECT_FALSE(CatalogueCaches::UsesSpecialClassB(installation));
}

} // namespace
