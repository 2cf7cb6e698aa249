/*
 * Checks how far the resets of an installation reach and when it counts as defined. The tests fill
 * an object through its setters, call a reset and read the getters back. The resets widen step by
 * step: the derived clear drops the secondary type and the second mirror flag, ClearSecondary also
 * the other secondary ids and the strip, Clear the combinations, and Reset the main type and the
 * first mirror flag. Depth follows its own rule, with 0 for a new object and 100 after a reset
 * that touches it.
 */
#include "model/CJBSInstallation.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

/// An installation with every id and both flags set, depth 250.
CJBSInstallation fullInstallation()
{
    CJBSInstallation installation;
    installation.SetClassCombinationId(CDatabaseId(1));
    installation.SetSleeveCombinationId(CDatabaseId(2));
    installation.SetStripId(CDatabaseId(3));
    installation.SetMainInstallationTypeId(CDatabaseId(4));
    installation.SetSecondaryInstallationTypeId(CDatabaseId(5));
    installation.SetSecondaryClassId(CDatabaseId(6));
    installation.SetSecondarySleeveId(CDatabaseId(7));
    installation.SetFirstMirrored(true);
    installation.SetSecondMirrored(true);
    installation.SetDepth(250);
    return installation;
}

TEST(CJBSInstallation, DepthIsZeroWhenNewAndTheDefaultAfterAnyReset)
{
    // A stored 0 means that no depth was given. GetFrameDepth answers 100 in its place, so the two
    // getters differ until a depth is set.
    EXPECT_EQ(CJBSInstallation().GetDepth(), 0);
    // The frame is built to the default depth until one is given.
    EXPECT_EQ(CJBSInstallation().GetFrameDepth(), 100);
    EXPECT_EQ(fullInstallation().GetFrameDepth(), 250);
    // Pointers to members let one loop run the four resets, each on a freshly filled object, so
    // 250 has to become 100 every time and not 0.
    for (void (CJBSInstallation::*reset)() : { &CJBSInstallation::ClearSecondary,
             &CJBSInstallation::Clear, &CJBSInstallation::Reset, &CJBSInstallation::ResetDepth }) {
        CJBSInstallation installation = fullInstallation();
        (installation.*reset)();
        EXPECT_EQ(installation.GetDepth(), 100);
    }
}

TEST(CJBSInstallation, EachResetClearsItsOwnShare)
{
    CJBSInstallation derivedGone = fullInstallation();
    derivedGone.ClearSecondaryDerived();
    EXPECT_FALSE(derivedGone.HasSecondarySide());
    EXPECT_FALSE(derivedGone.GetSecondaryInstallationTypeId().IsValid());
    EXPECT_FALSE(derivedGone.IsSecondMirrored());
    // The choices stay.
    EXPECT_TRUE(derivedGone.IsDefined());
    EXPECT_EQ(std::tuple(derivedGone.GetStripId(), derivedGone.GetDepth()),
        std::tuple(CDatabaseId(3), 250));

    // One object passes through three resets of growing reach, so each block checks what the call
    // before it had left.
    CJBSInstallation installation = fullInstallation();
    installation.ClearSecondary();
    EXPECT_FALSE(installation.GetSecondaryClassId().IsValid());
    EXPECT_FALSE(installation.GetSecondarySleeveId().IsValid());
    EXPECT_FALSE(installation.GetSecondaryInstallationTypeId().IsValid());
    EXPECT_FALSE(installation.IsSecondMirrored());
    EXPECT_FALSE(installation.GetStripId().IsValid());
    EXPECT_TRUE(installation.IsDefined()); // combinations and main type stay

    installation.Clear();
    EXPECT_FALSE(installation.HasCombination());
    EXPECT_TRUE(installation.GetMainInstallationTypeId().IsValid());
    EXPECT_TRUE(installation.IsFirstMirrored());

    installation.Reset();
    EXPECT_FALSE(installation.GetMainInstallationTypeId().IsValid());
    EXPECT_FALSE(installation.IsFirstMirrored());
}

TEST(CJBSInstallation, DefinedNeedsAMainTypeAndACombination)
{
    struct Case {
        long mainType;
        long classCombination;
        long sleeveCombination;
        bool defined;
    };
    // An id of 0 counts as not set. Either combination is enough beside a main type, while both
    // combinations without one (0, 2, 3) are not.
    const Case cases[]
        = { { 1, 2, 0, true }, { 1, 0, 3, true }, { 1, 0, 0, false }, { 0, 2, 3, false } };
    for (const Case& c : cases) {
        CJBSInstallation installation;
        installation.SetMainInstallationTypeId(CDatabaseId(c.mainType));
        installation.SetClassCombinationId(CDatabaseId(c.classCombination));
        installation.SetSleeveCombinationId(CDatabaseId(c.sleeveCombination));
        EXPECT_EQ(installation.IsDefined(), c.defined)
            << c.mainType << c.classCombination << c.sleeveCombination;
    }
}

} // namespace
