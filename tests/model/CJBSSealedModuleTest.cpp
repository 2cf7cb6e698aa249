/*
 * Checks a sealed module's rules for the cable diameters it accepts, the cables it holds, the way
 * it turns and the changes that make its owning transit revalidate. Cables come from a test helper
 * and are handed to the module as pointers, which the tests compare by identity. Rotation links
 * size, position and state: a quarter turn swaps the sides, may shift the corner and moves the
 * state on. The rotation steps build on one another, so their order matters.
 */
#include "model/CJBSSealedModule.h"

#include "ModelTestSupport.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSMark.h"

#include <gtest/gtest.h>

namespace {

using namespace ModelTestSupport;

TEST(CJBSSealedModule, FitsWithTheReserveAboveTheDiameter)
{
    struct Case {
        double diameter;
        double reserve;
        bool fits;
    };
    // A module for 10 to 20 mm.
    const Case cases[] = {
        { 20.0, 0.0, true },
        { 20.0, 5.0, false }, // 21 > 20 + 1e-6
        { 19.0, 5.0, true }, // 19.95
        { 10.0, 0.0, true },
        { 10.0 - 5e-7, 0.0, true }, // within the tolerance
        { 9.99, 0.0, false },
        { 20.0000005, 0.0, true },
    };
    CJBSSealedModule module;
    module.SetDiameterRange(10.0, 20.0);
    for (const Case& c : cases)
        EXPECT_EQ(module.Fits(c.diameter, c.reserve), c.fits) << c.diameter << " " << c.reserve;
}

TEST(CJBSSealedModule, UnfitCablesAreJudgedByTheirEffectiveDiameter)
{
    Cables cables;
    CJBSProjectCablePipe* small = cables.add(8.0);
    CJBSProjectCablePipe* marked = cables.add(12.0);
    CJBSMark mark(true);
    mark.SetDiameter(25.0);
    // Its own 12 mm would fit the range of 10 to 20; the mark's diameter takes precedence and
    // makes it unfit.
    marked->SetMark(&mark); // 25 mm in effect
    CJBSProjectCablePipe* fitting = cables.add(15.0);

    CJBSSealedModule module;
    module.SetDiameterRange(10.0, 20.0);
    module.AddCable(small);
    module.AddCable(marked);
    module.AddCable(fitting);
    module.AddCable(nullptr); // ignored
    CCablesPipes unfit;
    module.CollectUnfitCables(unfit);
    // Stops the test on a wrong count, because the reads below need two entries. They come back in
    // the order in which the cables were added.
    ASSERT_EQ(unfit.GetCount(), 2);
    EXPECT_EQ(unfit.GetAt(0), small);
    EXPECT_EQ(unfit.GetAt(1), marked);
}

TEST(CJBSSealedModule, CablesPlacesAndKeeping)
{
    Cables cables;
    CJBSProjectCablePipe* first = cables.add(10.0);
    CJBSProjectCablePipe* second = cables.add(10.0);
    CJBSSealedModule module;
    module.SetCablesPlacesNum(2);
    EXPECT_TRUE(module.IsEmpty());
    EXPECT_FALSE(module.IsKept());

    module.AddCable(first);
    module.AddCable(second);
    // The module is not selected, so it is the cables alone that keep it.
    EXPECT_TRUE(module.IsKept());
    EXPECT_FALSE(module.HasFreePlaces());
    EXPECT_TRUE(module.ContainsCable(second));

    module.RemoveCable(first);
    module.RemoveCable(first); // absent: nothing
    EXPECT_TRUE(module.HasFreePlaces());
    module.RemoveCable(second);
    EXPECT_FALSE(module.IsKept()); // unselected, and the last cable is gone
    module.SetSelected(true);
    EXPECT_TRUE(module.IsKept());
}

TEST(CJBSSealedModule, FirstCableTypeSkipsPipesAndUntypedCables)
{
    Cables cables;
    CJBSCablesType pipeType;
    CJBSCablesType cableType;
    CJBSProjectCablePipe* pipe = cables.add(10.0);
    // The pipe has a type as well, so it must be passed over for not being a cable, not for
    // lacking a type.
    pipe->SetCable(false);
    pipe->SetCablesType(&pipeType);
    CJBSProjectCablePipe* untyped = cables.add(10.0);
    CJBSProjectCablePipe* typed = cables.add(10.0);
    typed->SetCablesType(&cableType);

    CJBSSealedModule module;
    module.AddCable(pipe);
    module.AddCable(untyped);
    // With no typed cable in the module the answer is null, so callers have to check for it.
    EXPECT_EQ(module.GetFirstCableType(), nullptr);
    module.AddCable(typed);
    EXPECT_EQ(module.GetFirstCableType(), &cableType);
}

TEST(CJBSSealedModule, FourRotationsReturnToTheStartAndKeepTheFootprintAnchored)
{
    struct Step {
        int state;
        double width;
        double height;
        double x;
        double y;
        bool quarterTurned;
    };
    // A 40 x 60 module with its top-left corner at (100, 200).
    const Step steps[] = {
        { 1, 60, 40, 100, 200, true }, { 2, 40, 60, 120, 200, false }, // x + 60 - 40
        { 4, 60, 40, 100, 180, true }, // x and y + 40 - 60
        { 0, 40, 60, 100, 200, false }, // y - 40 + 60
    };
    // Starting at 40 x 60, the first turn only swaps the sides. The second moves x by 60 - 40 to
    // 120, which holds the right edge at 160. The third takes x back to 100 and y to 180, and the
    // fourth returns y to 200. Leaving out one shift would make the module drift with every full
    // circle.
    CJBSSealedModule module;
    module.SetExternalSize(40.0, 60.0);
    module.SetPosition(100.0, 200.0);
    // One module goes through all rows, so each row expects the result of the turns before it. The
    // states run 1, 2, 4, 0 and never pass through 3.
    for (const Step& step : steps) {
        module.Rotate();
        SCOPED_TRACE(step.state);
        double width = 0.0;
        double height = 0.0;
        module.GetExternalSize(width, height);
        double x = 0.0;
        double y = 0.0;
        module.GetPosition(x, y);
        EXPECT_EQ(module.GetRotation(), step.state);
        EXPECT_EQ(width, step.width);
        EXPECT_EQ(height, step.height);
        EXPECT_EQ(x, step.x);
        EXPECT_EQ(y, step.y);
        EXPECT_EQ(module.IsQuarterTurned(), step.quarterTurned);
    }
}

TEST(CJBSSealedModule, AnUnplacedModuleStaysUnplacedWhileTurning)
{
    CJBSSealedModule module;
    module.SetExternalSize(40.0, 60.0);
    // Four turns cover the whole cycle, including the ones that shift the corner. Those shifts
    // must not give a position to a module that has none, so the rectangle stays null although the
    // size is set.
    for (int i = 0; i < 4; ++i) {
        module.Rotate();
        EXPECT_TRUE(module.GetBoundingRect().isNull()) << i;
    }
}

TEST(CJBSSealedModule, SetRotationTurnsOnlyWhenAsked)
{
    struct Case {
        int state;
        bool apply;
        double width;
    };
    // States 1 and 4 swap the sides, giving a width of 60, while 2 and 3 keep 40. With apply off,
    // state 1 is recorded but the width stays 40, so the state alone does not tell whether the
    // size has been turned.
    const Case cases[]
        = { { 1, true, 60 }, { 2, true, 40 }, { 4, true, 60 }, { 3, true, 40 }, { 1, false, 40 } };
    for (const Case& c : cases) {
        // A new module per case, since a turn works on the current size and would otherwise add to
        // the previous one.
        CJBSSealedModule module;
        module.SetExternalSize(40.0, 60.0);
        module.SetRotation(c.state, c.apply);
        double width = 0.0;
        double height = 0.0;
        module.GetExternalSize(width, height);
        EXPECT_EQ(module.GetRotation(), c.state);
        EXPECT_EQ(width, c.width) << c.state << " " << c.apply;
    }
}

TEST(CJBSSealedModule, MovingOrTurningRevalidatesTheOwner)
{
    CJBSTransit transit;
    StatusCounter counter;
    transit.SetStatusObserver(&counter);
    CJBSSealedModule* module = transit.NewSealedModule(CDatabaseId(3), /*add=*/true);
    EXPECT_EQ(module->GetOwner(), &transit);
    EXPECT_EQ(module->GetComponentId().GetValue(), 3);

    module->SetPosition(0.0, 60.0);
    // The count is read again after each step, so each check sees just the notifications of the
    // call before it.
    int calls = counter.calls;
    EXPECT_GT(calls, 0);
    module->Rotate();
    EXPECT_GT(counter.calls, calls);
    calls = counter.calls;
    // Taking the position away counts as a move too.
    module->ClearPosition();
    EXPECT_GT(counter.calls, calls);
    calls = counter.calls;
    // A caller that needs the owner's status refreshed after this call has to start the validation
    // itself.
    module->SetRotation(1, true); // turning into a stored state does not revalidate
    EXPECT_EQ(counter.calls, calls);
}

} // namespace
