/*
 * Checks, against a small catalogue database, what the packing plan places by itself: modules in
 * the frame corners, compression units at the top of the apertures, and cover plates. Tests change
 * catalogue rows where they need to, make a transit, build a plan over it and the database, call
 * one placing method and read the result back from the transit's container of sealed objects. Plan
 * coordinates are in millimetres with y growing upward, so an object's position is its left and
 * its top, and rectangles read left, top, right, bottom. Expected lists follow container order, so
 * the order of placing is checked as well.
 */
#include "design/CJBSPackingPlan.h"

#include "DesignFixture.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace DesignCatalogue;

namespace {

/// Where a sealed object lies: its special position and upper-left corner.
struct Placement {
    int specialPos;
    double x, y;

    // Compares the doubles exactly, with no tolerance; the expected positions are whole
    // millimetres.
    bool operator==(const Placement&) const = default;
};

// Lets a failed comparison of placement lists print readable values. It has to stay in the
// namespace of Placement, where googletest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Placement& p)
{
    return out << "{" << p.specialPos << ", " << p.x << ", " << p.y << "}";
}

/// The placements of the transit's objects of `kind`, in container order.
std::vector<Placement> placementsOf(const CJBSTransit& transit, int kind)
{
    std::vector<Placement> result;
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject* object = objects.GetAt(i);
        // An empty slot in the container is passed over like an object of another kind.
        if (!object || object->GetKind() != kind)
            continue;
        Placement placement { object->GetSpecialPos(), 0, 0 };
        object->GetPosition(placement.x, placement.y);
        result.push_back(placement);
    }
    return result;
}

// Width and height as a pair, so that one comparison checks both.
std::pair<double, double> sizeOf(const CJBSSealedObject& object)
{
    std::pair<double, double> size;
    object.GetExternalSize(size.first, size.second);
    return size;
}

/// The modules with a special position, in container order.
std::vector<Placement> cornersOf(const CJBSTransit& transit)
{
    std::vector<Placement> corners = placementsOf(transit, CJBSSealedObject::KindModule);
    // Ordinary modules carry special position 0. Dropping them keeps modules a test added itself
    // out of the expected corners.
    std::erase_if(corners, [](const Placement& p) { return p.specialPos == 0; });
    return corners;
}

std::vector<Placement> unitsOf(const CJBSTransit& transit)
{
    return placementsOf(transit, CJBSSealedObject::KindCompressionUnit);
}

// The height of 180 leaves room between the corners: the upper 60 x 60 modules take y 180 to 120,
// the lower ones 60 to 0. Across, two of them fill the width of 120 exactly, touching at x = 60.
class PackingPlanSpecialPositions : public DesignFixture {
protected:
    /// The one-aperture frame becomes 120 x 180 and takes the 60 x 60 corner filler too.
    void SetUp() override
    {
        // The base goes first: an SQL update of a row that does not exist yet changes nothing, and
        // the frame would keep its old height.
        DesignFixture::SetUp();
        run({ QStringLiteral("update Frames set PackingY = 180 where FrameId = %1")
                  .arg(FrameOneAperture),
            QStringLiteral("insert into FramesSealingModules(SealingModuleId, FrameId, "
                           "SpecialPos) values (%1, %2, 1)")
                .arg(CornerFiller60x60)
                .arg(FrameOneAperture) });
    }

    /// A module of catalogue module `moduleId` carrying a cable (so it is kept), placed with
    /// its upper-left corner at (x, y).
    CJBSSealedModule* keptModule(CJBSTransit& transit, long moduleId, double x, double y)
    {
        CJBSSealedModule* module = addModule(transit, moduleId, { 10.0 });
        module->SetPosition(x, y);
        return module;
    }
};

TEST_F(PackingPlanSpecialPositions, CornerModulesGoIntoTheFourCorners)
{
    // For the upper-right module at left edge 60, 5 mm to the right is x = 65, which is outside
    // the upper-left one's 0 to 60; at x = 60 itself the two meet.
    struct Case {
        int apertureRows;
        // Matters with two rows: true keeps the upper corners at the top of one aperture, y = 180,
        // false moves them to the top of both, 2 x 180 = 360. The lower corners stay at y = 60, as
        // y counts from the bottom.
        bool withoutComprUnit;
        std::vector<Placement> corners;
    };
    // Each corner module first takes out the corner object at its test point. In a frame of
    // a single aperture 120 wide the upper-right module is looked for 5 mm right of its own
    // edge, so the upper-left one, whose right edge lies there, stays. With two apertures the
    // look-up is at the edge itself, and the upper-right module takes the upper-left one's
    // place. The area is one aperture, or the whole packing area of two apertures one above
    // the other.
    const Case cases[] = {
        { 1, true, { { 1, 0, 180 }, { 2, 60, 180 }, { 4, 60, 60 }, { 8, 0, 60 } } },
        { 1, false, { { 1, 0, 180 }, { 2, 60, 180 }, { 4, 60, 60 }, { 8, 0, 60 } } },
        { 2, true, { { 2, 60, 180 }, { 4, 60, 60 }, { 8, 0, 60 } } },
        { 2, false, { { 2, 60, 360 }, { 4, 60, 60 }, { 8, 0, 60 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.apertureRows << " rows, " << c.withoutComprUnit);
        // Set for every case, since the row keeps the value of the case before, and ahead of
        // newTransit, so that transit and plan both start from the new row count.
        run({ QStringLiteral("update DraftsInfo set ApertureNumY = %1 where DraftInfoId = %2")
                  .arg(c.apertureRows)
                  .arg(DraftOneAperture) });
        CJBSTransit& transit = newTransit(FrameOneAperture);
        CJBSPackingPlan plan(&transit, &m_db);
        plan.PlaceSpecialPositionModules(c.withoutComprUnit);
        EXPECT_EQ(cornersOf(transit), c.corners);
    }
}

TEST_F(PackingPlanSpecialPositions, PlacingCornerModulesAgainReplacesThem)
{
    CJBSTransit& transit = newTransit(FrameOneAperture);
    CJBSPackingPlan plan(&transit, &m_db);
    plan.PlaceSpecialPositionModules(false);
    // A reference to the transit's own container, so it also shows the state after the second
    // placing.
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i)
        objects.GetAt(i)->SetWeight(-1.0); // marks the first ones
    plan.PlaceSpecialPositionModules(false);
    // Four and not eight: the second round leaves none of the first behind.
    ASSERT_EQ(objects.GetCount(), 4);
    // The mark tells old from new where an address could not, as a new object may be given the
    // address of a deleted one.
    for (int i = 0; i < objects.GetCount(); ++i)
        EXPECT_NE(objects.GetAt(i)->GetWeight(), -1.0) << i;
    EXPECT_EQ(cornersOf(transit),
        (std::vector<Placement> { { 1, 0, 180 }, { 2, 60, 180 }, { 4, 60, 60 }, { 8, 0, 60 } }));
}

TEST_F(PackingPlanSpecialPositions, CornerModulesComeFromTheCatalogue)
{
    CJBSTransit& transit = newTransit(FrameOneAperture);
    CJBSPackingPlan plan(&transit, &m_db);
    plan.PlaceSpecialPositionModules(false);
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    ASSERT_EQ(objects.GetCount(), 4);
    // The upper-left module is placed first and so has index 0. The cast is to the module class,
    // whose members are checked below.
    auto* upperLeft = dynamic_cast<CJBSSealedModule*>(objects.GetAt(0));
    ASSERT_NE(upperLeft, nullptr);
    EXPECT_EQ(upperLeft->GetComponentId().GetValue(), CornerFiller60x60);
    EXPECT_EQ(upperLeft->GetImage(), QStringLiteral("solid.jpg"));
    EXPECT_FALSE(upperLeft->IsKept()); // a later clear of the plan removes it
    // The cut-out at the lower-left of the upper-left corner module.
    EXPECT_EQ(upperLeft->GetRect(), (PlanRect { 0, 140, 20, 120 }));
}

TEST_F(PackingPlanSpecialPositions, CornerModulesDisplaceWhatTheyOverlapOutsideTheirCutOut)
{
    CJBSTransit& transit = newTransit(FrameOneAperture);
    // Covers x 40 to 80 and y 180 to 120, so it reaches 20 mm into both upper corner modules.
    CJBSSealedModule* under = keptModule(transit, Module40x60, 40, 180);
    // Its lower edge, 100 - 40 = 60, is the top edge of the lower-right corner module. A shared
    // edge is no overlap.
    CJBSSealedModule* beside = keptModule(transit, Module40x40, 60, 100); // touches one
    // A filler entirely inside the cut-out of the upper-left corner module.
    CJBSSealedModule* inCutOut = addModule(transit, Filler20x10);
    // Covers x 0 to 20 and y 140 to 130, within the notch of x 0 to 20 and y 140 to 120.
    inCutOut->SetPosition(0, 140);
    CJBSPackingPlan plan(&transit, &m_db);
    plan.PlaceSpecialPositionModules(false);
    EXPECT_FALSE(under->IsPlaced());
    EXPECT_TRUE(transit.GetSealedObjects().IndexOf(under) >= 0); // kept: only unplaced
    EXPECT_TRUE(beside->IsPlaced());
    EXPECT_TRUE(inCutOut->IsPlaced());
    EXPECT_EQ(cornersOf(transit).size(), 4u);
}

TEST_F(PackingPlanSpecialPositions, NoCornerModuleWithoutASpecialPositionFiller)
{
    run({ QStringLiteral("delete from FramesSealingModules where SpecialPos <> 0") });
    CJBSTransit& transit = newTransit();
    // Lies where an upper-left corner module would go, so one placed by mistake would displace it
    // as well as raise the count.
    CJBSSealedModule* module = keptModule(transit, Module60x60, 0, 120);
    CJBSPackingPlan plan(&transit, &m_db);
    plan.PlaceSpecialPositionModules(false);
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 1);
    EXPECT_TRUE(module->IsPlaced());

    // Nor without a defined frame.
    CJBSTransit& undefined = newTransit();
    undefined.GetSealedFrame().Reset();
    CJBSPackingPlan undefinedPlan(&undefined, &m_db);
    undefinedPlan.PlaceSpecialPositionModules(false);
    EXPECT_EQ(undefined.GetSealedObjects().GetCount(), 0);
}

TEST_F(PackingPlanSpecialPositions, OneCompressionUnitPerAperture)
{
    struct Case {
        const char* name;
        bool corner;
        // Four zeros stand for the whole plan. Otherwise an aperture gets a unit when its test
        // point lies in the rectangle, edges included: x 121 to 130 and y 119 to 110 take in (125,
        // 115) but not (5, 115).
        int left, top, right, bottom;
        std::vector<Placement> units;
    };
    // Apertures of 120 x 120 side by side; their test points are (5, 115) and (125, 115).
    const Case cases[] = {
        { "whole plan", false, 0, 0, 0, 0, { { 0, 0, 120 }, { 0, 120, 120 } } },
        { "second test point only", false, 121, 119, 130, 110, { { 0, 120, 120 } } },
        { "first test point on the edge", false, 5, 115, 5, 115, { { 0, 0, 120 } } },
        { "no test point", false, 10, 119, 120, 100, {} },
        // A 40 mm high object in the upper-left corner: the first unit goes below it.
        { "below a corner object", true, 0, 0, 0, 0, { { 0, 0, 80 }, { 0, 120, 120 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit();
        CJBSPackingPlan plan(&transit, &m_db);
        if (c.corner) {
            CJBSSealedModule* corner = addModule(transit, Module40x40);
            corner->SetPosition(0, 120);
            // The special position, not the place alone, makes this a corner object. It covers y
            // 120 to 80, so the first unit starts at 120 - 40 = 80, while the second aperture is
            // unaffected.
            corner->SetSpecialPos(CJBSSealedObject::SpecialPosUpperLeft);
        }
        plan.PlaceComprUnitsInRect(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(unitsOf(transit), c.units);
    }
}

TEST_F(PackingPlanSpecialPositions, CompressionUnitsComeFromTheDraft)
{
    CJBSTransit& transit = newTransit();
    CJBSPackingPlan plan(&transit, &m_db);
    plan.PlaceCompressionUnits();
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    // One unit for each of the two apertures of the default frame.
    ASSERT_EQ(objects.GetCount(), 2);
    const CJBSSealedObject* unit = objects.GetAt(0);
    EXPECT_EQ(unit->GetComponentId().GetValue(), ComprUnitId);
    EXPECT_EQ(unit->GetImage(), QStringLiteral("cu.jpg"));
    EXPECT_EQ(unit->GetWeight(), 0.5);
    EXPECT_EQ(unit->GetBoundingRect(), (PlanRect { 0, 120, 120, 100 }));
}

TEST_F(PackingPlanSpecialPositions, CompressionUnitsDisplaceTheModulesUnderThem)
{
    CJBSTransit& transit = newTransit();
    // Covers x 100 to 140, so it lies under both units, which meet at x = 120.
    CJBSSealedModule* under = keptModule(transit, Module40x40, 100, 120);
    // The units are 20 high and end at y = 100, exactly where this module begins.
    CJBSSealedModule* below = keptModule(transit, Module40x40, 0, 100); // touches the unit
    CJBSSealedModule* fillerUnder = addModule(transit, Filler20x10);
    fillerUnder->SetPosition(150, 115);
    CJBSPackingPlan plan(&transit, &m_db);
    plan.PlaceCompressionUnits();
    EXPECT_FALSE(under->IsPlaced());
    EXPECT_TRUE(below->IsPlaced());
    // Looks up the pointer's value without following it, because the filler has left the transit.
    EXPECT_EQ(transit.GetSealedObjects().IndexOf(fillerUnder), -1); // not kept: removed
    EXPECT_EQ(unitsOf(transit).size(), 2u);
}

TEST_F(PackingPlanSpecialPositions, NoCompressionUnitsOverAPlacedUnitOrPlateOrWithoutAType)
{
    {
        SCOPED_TRACE("a unit is placed");
        CJBSTransit& transit = newTransit();
        CJBSPackingPlan plan(&transit, &m_db);
        plan.PlaceCompressionUnits();
        // The second call finds units placed and adds nothing, so the count stays at two instead
        // of four.
        plan.PlaceCompressionUnits();
        EXPECT_EQ(unitsOf(transit).size(), 2u);
    }
    {
        SCOPED_TRACE("a cover plate is placed");
        CJBSTransit& transit = newTransit();
        CJBSPackingPlan plan(&transit, &m_db);
        CJBSSealedObject* plate = plan.NewCoverPlate(/*append=*/true);
        ASSERT_NE(plate, nullptr);
        // A new plate has no place yet, and it is the placed plate that counts. It covers just the
        // first aperture, x 0 to 120, yet the second gets no unit either.
        plate->SetPosition(0, 120);
        plan.PlaceCompressionUnits();
        EXPECT_TRUE(unitsOf(transit).empty());
    }
    {
        SCOPED_TRACE("the frame takes no unit");
        CJBSTransit& transit = newTransit(FrameOneAperture);
        CJBSPackingPlan plan(&transit, &m_db);
        plan.PlaceCompressionUnits();
        EXPECT_EQ(plan.AddCompressionUnitAt(0, 120, 0), nullptr);
        EXPECT_EQ(transit.GetSealedObjects().GetCount(), 0);
    }
}

TEST_F(PackingPlanSpecialPositions, SingleCompressionUnit)
{
    // The weight of 0.7 differs from the draft's 0.5 on purpose of the check below: it shows which
    // of the two rows the weight is read from.
    run({ "insert into CompressionUnits(ComprUnitId, Name, ExternalX, ExternalY, ImgJpg, "
          "ImgJpgEMC, PackPlnImg, IsActive, Weight) values (2, 'SCU', 120, 20, 'scu.jpg', "
          "'scue.jpg', 'scu', 1, 0.7)",
        "update Frames set SpecialComprUnitId = 2 where FrameId = 1" });
    struct Case {
        int specialPos;
        long componentId;
        const char* image;
    };
    // Special position 0 gives the draft's usual unit, position 2 the frame's special one.
    const Case cases[] = { { 0, ComprUnitId, "cu.jpg" }, { 2, 2, "scu.jpg" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.specialPos);
        CJBSTransit& transit = newTransit();
        CJBSSealedModule* under = keptModule(transit, Module40x40, 0, 120);
        CJBSPackingPlan plan(&transit, &m_db);
        const CJBSSealedObject* unit = plan.AddCompressionUnitAt(0, 120, c.specialPos);
        ASSERT_NE(unit, nullptr);
        // Appended after the module, which has index 0.
        EXPECT_EQ(transit.GetSealedObjects().IndexOf(unit), 1);
        EXPECT_EQ(unit->GetComponentId().GetValue(), c.componentId);
        EXPECT_EQ(unit->GetImage(), QString::fromLatin1(c.image));
        EXPECT_EQ(unit->GetSpecialPos(), c.specialPos);
        // The draft's unit size and weight, whichever unit it is.
        EXPECT_EQ(sizeOf(*unit), std::pair(120.0, 20.0));
        EXPECT_EQ(unit->GetWeight(), 0.5);
        // Unlike PlaceCompressionUnits, this call leaves the module in place although the unit
        // lies right over it.
        EXPECT_TRUE(under->IsPlaced()); // displacing is the caller's
    }
}

TEST_F(PackingPlanSpecialPositions, CoverPlates)
{
    for (bool append : { false, true }) {
        SCOPED_TRACE(append);
        CJBSTransit& transit = newTransit();
        keptModule(transit, Module60x60, 0, 120);
        CJBSPackingPlan plan(&transit, &m_db);
        CJBSSealedObject* plate = plan.NewCoverPlate(append);
        ASSERT_NE(plate, nullptr);
        // Owned by the caller unless appended.
        std::unique_ptr<CJBSSealedObject> owned(append ? nullptr : plate);
        EXPECT_EQ(transit.GetSealedObjects().GetCount(), append ? 2 : 1);
        EXPECT_EQ(transit.GetSealedObjects().IndexOf(plate), append ? 1 : -1);
        EXPECT_EQ(plate->GetKind(), CJBSSealedObject::KindCoverPlate);
        EXPECT_EQ(plate->GetComponentId().GetValue(), CoverPlateId);
        EXPECT_EQ(plate->GetImage(), QStringLiteral("cp.jpg"));
        // Appending puts the plate into the container but gives it no position.
        EXPECT_FALSE(plate->IsPlaced());
        EXPECT_EQ(sizeOf(*plate), std::pair(120.0, 120.0));
    }
    CJBSTransit& withoutPlate = newTransit(FrameOneAperture);
    CJBSPackingPlan plan(&withoutPlate, &m_db);
    // With no plate for the frame the result is null even when appending is asked for, and the
    // container stays empty.
    EXPECT_EQ(plan.NewCoverPlate(true), nullptr);
    EXPECT_EQ(withoutPlate.GetSealedObjects().GetCount(), 0);
}

TEST_F(PackingPlanSpecialPositions, SpecialPositionModuleIdLeavesTheSpecialTypesOut)
{
    CJBSTransit& transit = newTransit();
    CJBSPackingPlan plan(&transit, &m_db);
    // The corner filler is of a special type.
    EXPECT_FALSE(plan.GetSpecialPositionModuleId().IsValid());
    run({ QStringLiteral("update FramesSealingModules set SpecialPos = 4 where SealingModuleId = "
                         "%1 and FrameId = 1")
              .arg(Filler60x100) });
    // The same plan answers differently after the update, so the id is looked up on each call and
    // not remembered from the first.
    EXPECT_EQ(plan.GetSpecialPositionModuleId().GetValue(), Filler60x100);
}

} // namespace
