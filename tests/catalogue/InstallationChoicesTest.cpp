/*
 * Checks which opposite sides and sealing strips are offered for a transit's frame and sleeve.
 * Making an offer is more than a query: it can replace or clear the chosen strip and reset the
 * depth, so the tests look at the installation after the call as well as at the offer. The fixture
 * holds one transit, which give() sets up by looking ids up by name in the created database.
 */
#include "catalogue/InstallationChoices.h"

#include "CreatedCatalogueSuite.h"

#include "catalogue/CInstallations.h"
#include "db/CDRNStorage.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

namespace {

using namespace InstallationChoices;

const CDatabaseId screwing(3);

/// Transits on the created database with the built-in catalogue.
class InstallationChoicesTest : public CreatedCatalogueSuite {
protected:
    /// A transit whose frame is of class `className`, screwed, with the sleeve `sleeveName`
    /// when given.
    void give(const char* className, const char* sleeveName = nullptr)
    {
        transit.GetSealedFrame().SetClassId(
            idOf(QStringLiteral("select ClassId as n from Classes where Name = '%1'").arg(QString::fromUtf8(className))));
        if (sleeveName) {
            transit.GetSealedSleeve().SetSleeveId(idOf(
                QStringLiteral("select SleeveId as n from Sleeves where Name = '%1'").arg(QString::fromUtf8(sleeveName))));
        }
        installation.SetMainInstallationTypeId(screwing);
    }
    // Opens the installations of the transit's class and sleeve under its own product filter and
    // makes the strip offer from them. The filter is read anew at each call, so a test can change
    // it between two calls.
    StripOffer strips()
    {
        CInstallations installations(storage());
        EXPECT_TRUE(installations.OpenForClassSleeve(transit.GetSealedFrame().GetClassId(),
                                                     transit.GetSealedSleeve().GetSleeveId(),
                                                     &transit.GetUIConfig().GetProductsFilter(), CDatabaseId()));
        return offerStrips(storage(), installations, transit, transit.GetInstallation());
    }
    static QStringList texts(const OppositeOffer& offer)
    {
        QStringList result;
        for (const Choice& side : offer.sides)
            result << side.text;
        return result;
    }

    CJBSTransit transit;
    // Refers into `transit` and so must be declared after it; what an offer changes there shows
    // here at once.
    CJBSInstallation& installation = transit.GetInstallation();

};

TEST_F(InstallationChoicesTest, ASleeveOffersTheSleevesItCombinesWith)
{
    give("YA", "SP-A");
    const CDatabaseId sleeve = transit.GetSealedSleeve().GetSleeveId();
    // The choice is stored as the id of the pair of sleeves, not of the second sleeve, so both
    // ends are needed to find it.
    const CDatabaseId withWallSleeve = idOf(
        QStringLiteral("select c.SleeveCombinationId as n from SleeveCombinations c, Sleeves s where "
                       "c.MainSleeveId = %1 and c.SecondarySleeveId = s.SleeveId and s.Name = 'WS-1'")
            .arg(sleeve.GetValue()));
    ASSERT_TRUE(withWallSleeve.IsValid());
    installation.SetSleeveCombinationId(withWallSleeve);

    const OppositeOffer offer = offerOppositeSides(storage(), transit, transit.GetInstallation());
    EXPECT_FALSE(offer.none);
    EXPECT_TRUE(offer.enabled);
    EXPECT_EQ(texts(offer),
              QStringList({ StringTable::text(13025), QString(), StringTable::text(361).arg(QStringLiteral("WS-1")) }));
    EXPECT_EQ(offer.chosen, withWallSleeve);
}

TEST_F(InstallationChoicesTest, OppositeSidesNeedAChosenCombinationAndClearTheSideWhenNoneIsOffered)
{
    give("VA");
    installation.SetStripId(CDatabaseId(3));
    installation.SetDepth(340);
    EXPECT_TRUE(offerOppositeSides(storage(), transit, transit.GetInstallation()).none);
    EXPECT_EQ(installation.GetDepth(), 340) << "nothing offered, nothing changed";

    // A combination chosen with a fastening the class does not offer: no side at all.
    installation.SetClassCombinationId(CDatabaseId(1));
    installation.SetMainInstallationTypeId(CDatabaseId(1));
    const OppositeOffer offer = offerOppositeSides(storage(), transit, transit.GetInstallation());
    EXPECT_FALSE(offer.none);
    EXPECT_FALSE(offer.enabled);
    EXPECT_TRUE(offer.sides.empty());
    // Unlike the first offer, this one resets the installation: the depth goes from 340 to the
    // default and strip 3 is cleared.
    EXPECT_EQ(installation.GetDepth(), CJBSInstallation::DefaultDepth);
    EXPECT_FALSE(installation.GetStripId().IsValid());
}

TEST_F(InstallationChoicesTest, AClassWithItsOwnSealingStripTakesNoTape)
{
    give("YA");
    installation.SetStripId(CDatabaseId(3));
    const StripOffer offer = strips();
    EXPECT_TRUE(offer.strips.empty());
    // An empty list has two meanings, and this flag tells them apart: false here, true for the Ex
    // filter in the next test.
    EXPECT_FALSE(offer.suppliedWithKit);
    EXPECT_FALSE(installation.GetStripId().IsValid());
}

TEST_F(InstallationChoicesTest, TheStandardStripReplacesAnotherOnlyWhereTheTapeCanBeChosen)
{
    give("VA");
    // Starting from strip 1 shows that the offer itself puts strip 3 in its place.
    installation.SetStripId(CDatabaseId(1));
    StripOffer offer = strips();
    ASSERT_EQ(offer.strips.size(), 1u);
    EXPECT_EQ(offer.strips.front().text, QStringLiteral("30x8"));
    EXPECT_EQ(installation.GetStripId(), CDatabaseId(3));
    EXPECT_TRUE(isStripForFlatWallsOnly(storage(), installation));

    // Only the filter changes: the strip that the first offer set is cleared again, and with no
    // strip left the flat wall check turns false.
    transit.GetUIConfig().GetProductsFilter().SetEx(true);
    offer = strips();
    EXPECT_TRUE(offer.strips.empty());
    EXPECT_TRUE(offer.suppliedWithKit);
    EXPECT_FALSE(installation.GetStripId().IsValid());
    EXPECT_FALSE(isStripForFlatWallsOnly(storage(), installation));
}

} // namespace
