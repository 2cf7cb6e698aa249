/*
 * Checks how a transit's installation is completed: the class combination with its secondary
 * installation type, then the strip. The table-driven test builds a transit with a cable and a
 * pipe, gives it an earlier combination and strip, runs the two choosing functions against the
 * created database and compares what they leave in the installation. Expected combinations are
 * looked up by class name, so the cases do not depend on how the catalogue numbers its classes.
 */
#include "catalogue/NewTransitInstallation.h"

#include "CreatedCatalogueSuite.h"

#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

namespace {

using namespace NewTransitInstallation;

/// Transits on the created database with the built-in catalogue.
class NewTransitInstallationTest : public CreatedCatalogueSuite {
protected:
    static CDatabaseId classId(const char* name)
    {
        return idOf(QStringLiteral("select ClassId as n from Classes where Name = '%1'").arg(QString::fromUtf8(name)));
    }
    /// The combination of `main` with the secondary class `secondary`.
    static CDatabaseId combinationId(const char* main, const char* secondary)
    {
        // The pair is ordered: the frame's class goes in as the main class, so swapping the
        // arguments asks for a different row.
        return idOf(QStringLiteral("select ClassCombinationId as n from ClassCombinations where MainClassId = %1 and "
                                   "SecondaryClassId = %2")
                        .arg(classId(main).GetValue())
                        .arg(classId(secondary).GetValue()));
    }
};

/// The combination expected: the one the transit had, none, or that with the case's secondary
/// class.
enum class Combination { Earlier, None, With };

TEST_F(NewTransitInstallationTest, CombinationSecondaryTypeAndStripFollowWallInstallationAndPlasticPipes)
{
    using enum Combination;
    // The combination a transit starts with.
    const CDatabaseId earlier(7);
    // The strip the transit starts with. Installation types 3 and 9 replace it by 3, while types
    // 1, 2, 5 and 8 are expected to end with 1.
    const CDatabaseId strip(1);
    const struct {
        const char* name;
        const char* frameClass;
        long wallType;
        long installationType;
        bool plasticPipe;
        Combination combination;
        // Null unless `combination` is With, since the other two outcomes do not look up a
        // secondary class.
        const char* secondaryClass;
        long secondaryType;
        long strip;
    } cases[] = {
        { "sandwich panel, concreted, no secondary class allowed, plastic step skipped", "VA", 4, 2, true,
          None, nullptr, 0, 1 },
        { "sandwich panel, fastened, only the class itself allowed", "VP", 4, 9, false, Earlier, nullptr, 3, 3 },
        { "sandwich panel, screwed, another class allowed", "VA", 4, 3, false, With, "ZB", 3, 3 },
        { "sandwich panel, welded: nothing to combine", "VA", 4, 1, false, Earlier, nullptr, 0, 1 },
        { "metal wall, screwed, no plastic", "VA", 1, 3, false, Earlier, nullptr, 0, 3 },
        { "metal wall, plastic pipes, no plastic-pipe class allowed", "VA", 1, 3, true, Earlier, nullptr, 3, 3 },
        { "metal wall, plastic pipes through a round seal", "YA", 1, 3, true, With, "ZA", 3, 3 },
        { "sandwich panel, sealed in the wall, plastic pipes", "YA", 4, 5, true, With, "ZA", 3, 1 },
        { "installation type 8 keeps its strip", "YL", 1, 8, false, Earlier, nullptr, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit transit;
        CJBSProjectCablePipe pipe;
        pipe.SetCable(false);
        pipe.SetDiameter(63.0);
        pipe.SetPlastic(c.plasticPipe);
        CJBSProjectCablePipe cable;
        cable.SetDiameter(17.4);
        // The list receives addresses of objects local to this pass of the loop, so they must be
        // taken out again before the pass ends.
        transit.GetCablesPipes().Add(&cable);
        transit.GetCablesPipes().Add(&pipe);
        transit.GetSealedFrame().SetClassId(classId(c.frameClass));
        ASSERT_TRUE(transit.GetSealedFrame().GetClassId().IsValid());
        transit.GetSealedFrame().SetWallTypeId(CDatabaseId(c.wallType));
        CJBSInstallation& installation = transit.GetInstallation();
        installation.SetMainInstallationTypeId(CDatabaseId(c.installationType));
        installation.SetClassCombinationId(earlier);
        installation.SetStripId(strip);

        ChooseInstallationCombination(storage(), transit);
        ChooseInstallationStrip(transit);

        // For a YA frame with plastic pipes and installation type 3 this looks up the pair YA and
        // ZA; Earlier stays 7, and None is an invalid id.
        const CDatabaseId expected = c.combination == Earlier ? earlier
            : c.combination == None                           ? CDatabaseId()
                                                              : combinationId(c.frameClass, c.secondaryClass);
        EXPECT_EQ(installation.GetClassCombinationId().GetValue(), expected.GetValue());
        EXPECT_EQ(installation.GetSecondaryInstallationTypeId().GetValue(), c.secondaryType);
        EXPECT_EQ(installation.GetStripId().GetValue(), c.strip);
        // The cable and the pipe live on the stack, so the list has to let go of them without
        // deleting them.
        transit.GetCablesPipes().RemoveAll(false);
    }
}

} // namespace
