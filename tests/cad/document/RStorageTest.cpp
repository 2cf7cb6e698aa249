/*
 * Exercises the id and handle counters, draw order, current settings and document variables of a
 * storage through RMemoryStorage. Each test starts with a fresh storage, and many expected values
 * rely on its first object getting id 0. The current block, color, lineweight and linetype work
 * without any other object, whereas the current layer, unit, dimension font and linetype scale
 * take effect only once an RDocumentVariables object has been saved.
 */
#include "cad/document/RDocumentVariables.h"
#include "cad/document/RLinetype.h"
#include "platform/InternalCheck.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RStorage, IdAndHandleCountersCountIndependentlyFromZero)
{
    RMemoryStorage storage;
    EXPECT_EQ(storage.getNewObjectId(), 0);
    EXPECT_EQ(storage.getNewObjectId(), 1);
    EXPECT_EQ(storage.getNewObjectId(), 2);
    // Reading the counter gives the next id without using it up: 3 after 0, 1 and 2 were handed
    // out.
    EXPECT_EQ(storage.getObjectIdCounter(), 3);
    EXPECT_EQ(storage.getObjectHandleCounter(), 0);
    EXPECT_EQ(storage.getNewObjectHandle(), 0);
    EXPECT_EQ(storage.getObjectHandleCounter(), 1);

    // setObjectId writes the id only.
    RLayer layer(nullptr, "L", false, false, RColor(), -1, 0);
    storage.setObjectId(layer, 50);
    EXPECT_EQ(layer.getId(), 50);
    EXPECT_EQ(storage.getObjectIdCounter(), 3);
}

TEST(RStorage, SetObjectHandleKeepsTheCounterAheadOfIt)
{
    struct Case {
        int handle;
        int counterAfter;
    };
    // Five handles are taken first, so the counter stands at 5. Handle 7 moves it to 8, and handle
    // 5, equal to the counter, moves it to 6. Handle 3 is already behind it and leaves it at 5, as
    // the counter must never go back and hand out a used handle.
    for (const Case c : { Case { 7, 8 }, Case { 5, 6 }, Case { 3, 5 } }) {
        RMemoryStorage storage;
        for (int i = 0; i < 5; ++i)
            storage.getNewObjectHandle();
        RLayer layer(nullptr, "L", false, false, RColor(), -1, 0);
        storage.setObjectHandle(layer, c.handle);
        EXPECT_EQ(layer.getHandle(), c.handle);
        EXPECT_EQ(storage.getObjectHandleCounter(), c.counterAfter) << c.handle;
    }
}

TEST(RStorage, SortsByDrawOrderThenId)
{
    RMemoryStorage storage;
    // The layer takes id 0, which is why the lines get 1 to 5.
    const int layerId = storeLayer(storage, "0")->getId();
    for (int i = 0; i < 5; ++i)
        storeLine(storage, layerId, 1);
    // Entities 1 to 5 exist; give them draw orders out of id order.
    const std::pair<int, int> orders[] = { { 1, 7 }, { 2, 3 }, { 3, 7 }, { 4, 10 }, { 5, -1 } };
    // The direct query gives the stored entity itself, so the new order counts without saving it
    // again.
    for (const auto& [id, order] : orders)
        storage.queryEntityDirect(id)->getData().setDrawOrder(order);

    // Nothing is stored under id 9, so it is left out of the answer.
    EXPECT_EQ(storage.sortByDrawOrder({ 4, 2, 9 }), (std::vector<int> { 2, 4 }));
    // Ids 1 and 3 share draw order 7 and fall back to id order. Id 0 is the layer, not an entity,
    // and is dropped.
    EXPECT_EQ(storage.sortByDrawOrder({ 1, 2, 3, 4, 5, 0 }), (std::vector<int> { 5, 2, 1, 3, 4 }));
    EXPECT_TRUE(storage.sortByDrawOrder({}).empty());
}

TEST(RStorage, BottomDrawOrderLiesBelowTheCurrentBlock)
{
    RMemoryStorage storage;
    const int layerId = storeLayer(storage, "0")->getId();
    // The block is only an id here; no block object is stored under 10, 11 or 12.
    storage.setCurrentBlock(10);
    EXPECT_EQ(storage.getBottomDrawOrder(), -1);

    storeLine(storage, layerId, 10)->getData().setDrawOrder(5);
    storeLine(storage, layerId, 10)->getData().setDrawOrder(2);
    storeLine(storage, layerId, 11)->getData().setDrawOrder(-7);
    // The lowest order in block 10 is 2, giving 1. The -7 belongs to block 11 and must not count.
    EXPECT_EQ(storage.getBottomDrawOrder(), 1);

    storage.setCurrentBlock(12);
    // Block 12 holds no entities, so the answer falls back to one below the storage's maximum draw
    // order.
    EXPECT_EQ(storage.getBottomDrawOrder(), storage.getMaxDrawOrder() - 1);
}

TEST(RStorage, CurrentLinetypeByNameIgnoresCaseAndOtherLookupsDoNot)
{
    RMemoryStorage storage;
    // Saved in this order, they get ids 0, 1 and 2. The last two names differ only in case.
    for (const char* name : { "BYLAYER", "CONTINUOUS", "Continuous" })
        storage.saveObject(std::make_shared<RLinetype>(nullptr, RDashPattern(true, name, "")), false);

    storage.setCurrentLinetype("continuous");
    // Both id 1 and id 2 match when case is ignored, and the lower id is chosen.
    EXPECT_EQ(storage.getCurrentLinetypeId(), 1);
    EXPECT_EQ(storage.getCurrentLinetypePattern().GetName(), "CONTINUOUS");
    EXPECT_EQ(storage.getLinetypeId("continuous"), -1);
    EXPECT_EQ(storage.getLinetypeId("Continuous"), 2);
    EXPECT_TRUE(storage.hasLinetype("BYLAYER"));
    EXPECT_FALSE(storage.hasLinetype("bylayer"));

    // An unknown name leaves the current linetype as it was.
    storage.setCurrentLinetype("DASHED");
    EXPECT_EQ(storage.getCurrentLinetypeId(), 1);
    // An id, unlike a name, is taken without checking that it exists. The object query then gives
    // null, while the pattern lookup still returns a pattern.
    storage.setCurrentLinetype(99);
    EXPECT_EQ(storage.queryCurrentLinetype(), nullptr);
    EXPECT_EQ(storage.getCurrentLinetypePattern().GetName(), "");
}

TEST(RStorage, CurrentLayerByNameChangesOnlyForAnExistingName)
{
    RMemoryStorage storage;
    // The current layer is kept in the document variables, so these must be saved before any layer
    // can be made current.
    storage.saveObject(std::make_shared<RDocumentVariables>(nullptr), false);
    const int walls = storeLayer(storage, "Walls")->getId();
    storage.setCurrentLayer(walls);
    storeLayer(storage, "Cables");

    storage.setCurrentLayer("Doors");
    EXPECT_EQ(storage.getCurrentLayerId(), walls);
    storage.setCurrentLayer("Cables");
    EXPECT_EQ(storage.getCurrentLayerId(), storage.getLayerId("Cables"));
    EXPECT_EQ(storage.queryCurrentLayer()->getName(), "Cables");
    // Reads the stored variables directly to show that the setter wrote to them.
    EXPECT_EQ(storage.queryDocumentVariablesDirect()->getCurrentLayerId(), storage.getLayerId("Cables"));
}

TEST(RStorage, DocumentVariableAccessorsHaveDefaultsWithoutThem)
{
    RMemoryStorage storage;
    EXPECT_EQ(storage.getDimensionFont(), "Standard");
    EXPECT_EQ(storage.getLinetypeScale(), 1.0);
    EXPECT_EQ(storage.getCurrentLayerId(), -1);
    EXPECT_EQ(storage.getUnit(), 0);

    // Without document variables these setters change nothing. Only setUnit is checked for a
    // reported failure.
    storage.setDimensionFont("iso");
    storage.setLinetypeScale(3);
    storage.setCurrentLayer(4);
    EXPECT_EQ(storage.getDimensionFont(), "Standard");
    EXPECT_EQ(storage.getCurrentLayerId(), -1);
    {
        const InternalCheck::Capture capture;
        storage.setUnit(1);
        // Has to stop the test on a mismatch, because the next line reads the first failure.
        ASSERT_EQ(capture.failures().size(), 1u);
        // Compares the reported condition as text, so rewording that condition in the storage
        // breaks this line.
        EXPECT_EQ(capture.failures()[0].condition, "docVars.get()");
    }
    EXPECT_EQ(storage.getUnit(), 0);

    // Once stored, every write is read back at once.
    storage.saveObject(std::make_shared<RDocumentVariables>(nullptr), false);
    storage.setDimensionFont("iso");
    storage.setLinetypeScale(3);
    storage.setUnit(1);
    EXPECT_EQ(storage.getDimensionFont(), "iso");
    EXPECT_EQ(storage.getLinetypeScale(), 3);
    EXPECT_EQ(storage.getUnit(), 1);
}

TEST(RStorage, ClearRestartsCountersAndKeepsTheCurrentSettings)
{
    RMemoryStorage storage;
    const int layerId = storeLayer(storage, "0")->getId();
    storeLine(storage, layerId, 7);
    storage.setCurrentBlock(7);
    storage.setCurrentColor(RColor(1, 2, 3, 255, RColor::Fixed));
    storage.setCurrentLineweight(35);
    // No linetype has id 2; setting by id needs none.
    storage.setCurrentLinetype(2);

    // Drops the objects and restarts both counters and the maximum draw order. The current
    // settings stay, even where their ids no longer refer to anything stored.
    storage.clear();
    EXPECT_EQ(storage.getObjectIdCounter(), 0);
    EXPECT_EQ(storage.getObjectHandleCounter(), 0);
    EXPECT_EQ(storage.getMaxDrawOrder(), 0);
    EXPECT_EQ(storage.getCurrentBlockId(), 7);
    EXPECT_EQ(storage.getCurrentColor(), RColor(1, 2, 3, 255, RColor::Fixed));
    EXPECT_EQ(storage.getCurrentLineweight(), 35);
    EXPECT_EQ(storage.getCurrentLinetypeId(), 2);

    // The first object after clearing gets id and handle 0 again, so ids held from before may now
    // name other objects.
    const auto layer = storeLayer(storage, "0");
    EXPECT_EQ(layer->getId(), 0);
    EXPECT_EQ(layer->getHandle(), 0);
}

TEST(RStorage, StartsWithByLayerSettingsAndNoCurrentObjects)
{
    const RMemoryStorage storage;
    EXPECT_TRUE(storage.getCurrentColor().HasByLayerMode());
    EXPECT_EQ(storage.getCurrentLineweight(), -1);
    EXPECT_EQ(storage.getCurrentLinetypeId(), -1);
    EXPECT_EQ(storage.getCurrentBlockId(), -1);
    // With the block id at -1 the query answers null.
    EXPECT_EQ(storage.queryCurrentBlock(), nullptr);
    EXPECT_EQ(storage.getDocument(), nullptr);
}

} // namespace
