/*
 * Checks the point, range and rectangle searches of the object container, and the module lists it
 * can collect. One fixture lays out a row of objects from y = 0 to 10 and a plate above it, and
 * the tests query that layout. The container owns the objects and deletes them at the end, whereas
 * the lists filled by the collecting methods only borrow them. Those lists are therefore emptied
 * without deletion before they are reused or go out of scope.
 */
#include "model/CJBSSealedObjects.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ModelTestSupport;

/// A container of objects owned by the test: two modules, a compression unit, a cover plate
/// at a special position, and an unplaced module.
class CJBSSealedObjectsTest : public testing::Test {
protected:
    // Resulting layout: `full` covers 0..20 by 0..10, `unit` 20..40 by 0..10, `empty` 40..60 by
    // 0..10 and `plate` 0..20 by 20..30. Neighbours share edges on purpose, and the order of the
    // calls is the order that the searches see.
    void SetUp() override
    {
        full = add(new CJBSSealedModule, 20, 10, 0, 10);
        full->SetCablesPlacesNum(1);
        full->AddCable(cables.add(12.0));
        full->SetDiameterRange(10.0, 15.0);
        unit = add(new CJBSSealedObject(CJBSSealedObject::KindCompressionUnit), 20, 10, 20, 10);
        plate = add(new CJBSSealedObject(CJBSSealedObject::KindCoverPlate), 20, 10, 0, 30);
        plate->SetSpecialPos(CJBSSealedObject::SpecialPosLowerRight); // turned twice: same size
        empty = add(new CJBSSealedModule, 20, 10, 40, 10);
        empty->SetCablesPlacesNum(2);
        empty->SetDiameterRange(5.0, 30.0);
        unplaced = add(new CJBSSealedModule, 20, 10, -1, -1);
        unplaced->SetCablesPlacesNum(1);
        unplaced->SetDiameterRange(10.0, 15.0);
        // Selection makes this module kept, so it counts as unplaced although it carries no cable.
        unplaced->SetSelected(true);
        // The trailing null makes every search in the tests meet an empty entry.
        objects.Add(nullptr);
    }

    // Frees the objects created with new in SetUp. A test must not delete them itself.
    void TearDown() override { objects.RemoveAll(/*bDelete=*/true); }

    /// Gives `object` its size and, unless x is negative, its position, and appends it.
    template <class T> T* add(T* object, double width, double height, double x, double y)
    {
        object->SetExternalSize(width, height);
        if (x >= 0)
            object->SetPosition(x, y);
        objects.Add(object);
        return object;
    }

    Cables cables;
    CJBSSealedObjects objects;
    CJBSSealedModule* full = nullptr;
    CJBSSealedObject* unit = nullptr;
    CJBSSealedObject* plate = nullptr;
    CJBSSealedModule* empty = nullptr;
    CJBSSealedModule* unplaced = nullptr;
};

TEST_F(CJBSSealedObjectsTest, FindObjectAtPointWithTheSpecialFilters)
{
    struct Case {
        int x;
        int y;
        bool nonSpecialOnly;
        bool specialOnly;
        const CJBSSealedObject* expected;
    };
    // Edges belong to the object. The point (20, 10) lies on the right edge of `full` and the left
    // edge of `unit`, and the earlier entry is returned.
    const Case cases[] = {
        { 5, 5, false, false, full },
        { 20, 10, false, false, full }, // shared edge: the first wins
        { 25, 5, false, false, unit },
        { 5, 25, false, false, plate },
        { 5, 25, true, false, nullptr },
        { 5, 5, false, true, nullptr },
        { 5, 25, false, true, plate },
        { 70, 5, false, false, nullptr },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(objects.FindObjectAtPoint(c.x, c.y, c.nonSpecialOnly, c.specialOnly), c.expected)
            << c.x << "," << c.y << " " << c.nonSpecialOnly << c.specialOnly;
    }
}

TEST_F(CJBSSealedObjectsTest, CompressionUnitsAreFoundByTheCentreOfTheirOutline)
{
    // The unit spans 20..40 x 0..10: centre (30, 5).
    EXPECT_EQ(objects.FindCompressionUnitInRange(30, 30, 5, 5), unit);
    EXPECT_EQ(objects.FindCompressionUnitInRange(0, 29, 0, 10), nullptr);
    EXPECT_EQ(objects.FindCompressionUnitInRange(0, 100, 6, 10), nullptr);
}

TEST_F(CJBSSealedObjectsTest, CollectObjectsInRectLeavesOutUnitsAndPartlyCoveredObjects)
{
    CJBSContainer<CJBSSealedObject> inside;
    objects.CollectObjectsInRect(PlanRect { 0, 40, 40, 0 }, false, inside, false);
    ASSERT_EQ(inside.GetCount(), 2); // the unit is never collected, the empty module sticks out
    EXPECT_EQ(inside.GetAt(0), full);
    EXPECT_EQ(inside.GetAt(1), plate);
    // Without deletion, because the collected objects still belong to `objects`.
    inside.RemoveAll(false);
    // With the flag set, the plate at its special position is left out. The rectangle now reaches
    // x = 60, so `empty` fits inside it.
    objects.CollectObjectsInRect(PlanRect { 0, 40, 60, 0 }, true, inside, false);
    ASSERT_EQ(inside.GetCount(), 2);
    EXPECT_EQ(inside.GetAt(1), empty);
    inside.RemoveAll(false);
}

TEST_F(CJBSSealedObjectsTest, ModuleListsRunFromTheLastObject)
{
    // `empty` is placed and `full` is too, which leaves the selected module.
    EXPECT_EQ(objects.CountUnplacedModules(), 1);

    CJBSContainer<CJBSSealedModule> modules;
    // The whole range must fit the module: 11..14 lies within 10..15 and within 5..30. Below,
    // 9..14 starts under 10, so only the wider module remains.
    objects.CollectModulesForRange(modules, 11.0, 14.0);
    ASSERT_EQ(modules.GetCount(), 2); // the full module has no free place
    EXPECT_EQ(modules.GetAt(0), unplaced);
    EXPECT_EQ(modules.GetAt(1), empty);
    modules.RemoveAll(false);
    objects.CollectModulesForRange(modules, 9.0, 14.0);
    ASSERT_EQ(modules.GetCount(), 1);
    EXPECT_EQ(modules.GetAt(0), empty);
    modules.RemoveAll(false);

    objects.CollectEmptyModules(modules);
    ASSERT_EQ(modules.GetCount(), 2);
    EXPECT_EQ(modules.GetAt(0), unplaced);
    EXPECT_EQ(modules.GetAt(1), empty);
    modules.RemoveAll(false);

    // Even a cable of diameter 0 counts as a cable and moves this module from the empty ones to
    // those with cables.
    empty->AddCable(cables.add(0.0));
    objects.CollectModulesWithCables(modules);
    ASSERT_EQ(modules.GetCount(), 2);
    EXPECT_EQ(modules.GetAt(0), empty);
    EXPECT_EQ(modules.GetAt(1), full);
    modules.RemoveAll(false);
}

} // namespace
