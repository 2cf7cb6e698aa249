#include "CatalogueFixture.h"

#include "catalogue/CatalogueCaches.h"
#include "catalogue/CatalogueWallSleeves.h"
#include "catalogue/builtin/BuiltinCatalogue.h"

namespace {

CDatabaseId id(long value)
{
    return CDatabaseId(value);
}

class CatalogueCachesTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        CatalogueCaches::clear();
    }
    void TearDown() override { CatalogueCaches::clear(); }

    static QString className(int position)
    {
        return QString::fromUtf8(BuiltinCatalogue::current().ClassCatalogue[position].Name);
    }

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

    run({QStringLiteral("insert into Sleeves(SleeveId, Name, SpecificationType, UseWithEx) values (7, '%1', 0, 1)")
             .arg(CatalogueWallSleeves::second())});
    CatalogueCaches::CacheWallSleeveIds(&m_db);
    EXPECT_EQ(CatalogueCaches::firstWallSleeveId(), CDatabaseId());
    EXPECT_EQ(CatalogueCaches::secondWallSleeveId(), id(7));
}

} // namespace
