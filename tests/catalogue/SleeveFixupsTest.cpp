/*
 * Damages or removes sleeve data in an upgrade database, runs the synchronizers, and checks that
 * the tables again match the catalogue records. The synchronizers and the expected values both
 * draw on catalogue(), so most expectations follow the records when these change. The repairs work
 * through the shared m_storage, and the results are read back with SQL. A new sleeve kind is built
 * up in order: the sleeve, its drafts, then its sizes.
 */
#include "catalogue/sync/SleeveSynchronizer.h"
#include "catalogue/sync/SleeveTypeSynchronizer.h"

#include "UpgradeDatabase.h"

#include "catalogue/sync/DraftFixups.h"

#include <algorithm>
#include <cmath>

namespace {

/// The sleeve repairs of older databases, on a database without sleeve kind 9 and its sizes.
class SleeveFixupsTest : public UpgradeDatabase {
protected:
    // The argument is what follows "from", a table name with an optional condition; the alias n is
    // used by the other queries given to number() too.
    long count(const QString& sql)
    {
        return number(QStringLiteral("select count(*) as n from ") + sql);
    }
    QString sleeveName(int index) const
    {
        return QString::fromUtf8(catalogue().SleeveCatalogue[index].Name);
    }
};

TEST_F(SleeveFixupsTest, ANewSleeveKindGetsItsRowMaterialsDraftsAndSizes)
{
    run({ QStringLiteral("delete from Sleeves where Name = '%1'").arg(sleeveName(9)),
        QStringLiteral(
            "create table SleevesMaterials(SleeveId Long not null, MaterialId Long not null)") });
    long sizes = 0;
    int first = -1;
    int last = -1;
    // Collects the number of sizes of kind 9 and the lowest and highest draft they use; -1 means
    // none met yet. Draft indexes 12, 10 and 15, for example, would give the range 10 to 15.
    for (const SleeveTypeRecord& type : catalogue().SleeveTypeCatalogue) {
        if (type.SleeveIndex != 9)
            continue;
        ++sizes;
        first = first < 0 ? type.DraftIndex : std::min(first, type.DraftIndex);
        last = std::max(last, type.DraftIndex);
    }
    SleeveSynchronizer sleeves(m_storage, catalogue());

    ASSERT_TRUE(sleeves.AddSleeve(9));
    ASSERT_TRUE(DraftFixups(m_storage, catalogue()).AddDraftsInfoRange(first, last));
    // Sizes come last because their rows refer to both a sleeve and a draft.
    ASSERT_TRUE(SleeveTypeSynchronizer(m_storage, catalogue()).AddSleeveTypes(9));

    const long sleeveId = catalogue().SleeveCatalogue.id(9).GetValue();
    EXPECT_EQ(number(QStringLiteral("select SleeveId as n from Sleeves where Name = '%1'")
                         .arg(sleeveName(9))),
        sleeveId);
    EXPECT_EQ(count(QStringLiteral("SleevesTypes where SleeveId = %1").arg(sleeveId)), sizes);
    long materials = 0;
    // A negative entry ends the list of materials, so it and anything behind it must not be
    // counted.
    for (std::int32_t material : catalogue().SleeveCatalogue[9].MaterialIds) {
        if (material < 0)
            break;
        ++materials;
    }
    EXPECT_EQ(
        count(QStringLiteral("SleevesMaterials where SleeveId = %1").arg(sleeveId)), materials);
}

TEST_F(SleeveFixupsTest, NamesFlagsAndDiametersComeBackFromTheRecords)
{
    // Subtracting from 1 swaps 0 and 1, so a flag is wrong afterwards whichever value it had. The
    // diameter 1 marks rows that no repair has touched.
    run({ QStringLiteral("update Sleeves set Name = lower(Name), UseWithEx = 1 - UseWithEx"),
        QStringLiteral("update SleevesTypes set InternalDiam = 1") });
    SleeveSynchronizer sleeves(m_storage, catalogue());
    setBuild(102);
    ASSERT_TRUE(sleeves.SetSleeveUseWithEx());
    ASSERT_TRUE(sleeves.RewriteSleeveNames());
    ASSERT_TRUE(SleeveTypeSynchronizer(m_storage, catalogue()).FixSleeveTypeDiameters());

    // Names and flags are checked for each kind in the catalogue, kind 9 included, unlike the
    // diameters below.
    for (int index = 0; index < catalogue().SleeveCatalogue.size(); ++index) {
        const SleeveRecord& record = catalogue().SleeveCatalogue[index];
        EXPECT_EQ(rows(QStringLiteral(
                      "select Name || ':' || UseWithEx as n from Sleeves where SleeveId = %1")
                           .arg(catalogue().SleeveCatalogue.id(index).GetValue())),
            QStringLiteral("%1:%2").arg(sleeveName(index)).arg(record.UseWithEx).toStdString());
    }
    // Kinds 0 to 8 are corrected but their 175 mm sizes; the later kinds keep what they have.
    const SleeveTypeRecord& corrected = catalogue().SleeveTypeCatalogue[0];
    // The type is found through its sleeve and draft name. Both diameters are compared as whole
    // hundredths, so 99.95 would be 9995 on either side and small floating point differences don't
    // matter.
    EXPECT_EQ(
        number(QStringLiteral(
            "select round(InternalDiam * 100) as n from SleevesTypes where TypeId = %1")
                   .arg(number(
                       QStringLiteral(
                           "select TypeId as n from SleevesTypes, DraftsInfo where "
                           "SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId and SleeveId = %1 "
                           "and DraftInfoName = '%2'")
                           .arg(catalogue().SleeveCatalogue.id(corrected.SleeveIndex).GetValue())
                           .arg(QString::fromUtf8(
                               catalogue().DraftCatalogue[corrected.DraftIndex].DraftInfoName))))),
        std::lround(corrected.InternalDiam * 100));
    EXPECT_EQ(count(QStringLiteral("SleevesTypes where InternalDiam = 1 and SleeveId = %1")
                        .arg(catalogue().SleeveCatalogue.id(9).GetValue())),
        count(QStringLiteral("SleevesTypes where SleeveId = %1")
                  .arg(catalogue().SleeveCatalogue.id(9).GetValue())));
}

} // namespace
