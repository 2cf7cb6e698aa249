/*
 * Checks the in-memory storage of a drawing: how saving assigns ids, handles and draw orders, how
 * the lookups stay in step as objects are replaced, undone or deleted, and how cached boxes,
 * variables and selection behave. Most tests start from an empty storage, where ids count up from
 * 0, so expected numbers can be written out. Objects are reached in two ways, as clones through
 * the plain queries and as the stored objects themselves through the direct ones, and many
 * expectations hinge on which is used. Selection is tested through a document, because it depends
 * on the layers of the entities.
 */
#include "cad/document/RBlock.h"
#include "cad/document/RDocumentVariables.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/document/RLinetype.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "platform/InternalCheck.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(RMemoryStorage, SavingGivesIdsHandlesAndDrawOrders)
{
    RMemoryStorage storage;
    // Ids and handles come from separate counters that both start at 0. Each new object takes one
    // of each, so the two run in step here.
    const auto layer = storeLayer(storage, "0");
    EXPECT_EQ(layer->getId(), 0);
    EXPECT_EQ(layer->getHandle(), 0);

    const auto first = storeLine(storage, layer->getId(), 4);
    EXPECT_EQ(first->getId(), 1);
    EXPECT_EQ(first->getHandle(), 1);
    // The entity takes the current value as its draw order and the value then moves on, so
    // getMaxDrawOrder answers the next free order, one above the highest in use.
    EXPECT_EQ(first->getData().getDrawOrder(), 0);
    EXPECT_EQ(storage.getMaxDrawOrder(), 1);
    const auto second = storeLine(storage, layer->getId(), 4);
    EXPECT_EQ(second->getId(), 2);
    EXPECT_EQ(second->getHandle(), 2);
    EXPECT_EQ(second->getData().getDrawOrder(), 1);
    EXPECT_EQ(storage.getMaxDrawOrder(), 2);

    // A stored entity with a high draw order of its own lifts the maximum.
    first->getData().setDrawOrder(9);
    // Saving the entity again lets the storage take note of its order: 9 in use makes the next
    // free one 10.
    storage.saveObject(first, false);
    EXPECT_EQ(storage.getMaxDrawOrder(), 10);

    // Null is refused with false and leaves the stored ids as they were.
    EXPECT_FALSE(storage.saveObject(nullptr, false));
    EXPECT_EQ(storage.queryAllObjects(), (std::set<int> { 0, 1, 2 }));
}

TEST(RMemoryStorage, KeptHandlesAreUsedOnlyWhenAsked)
{
    for (const bool keepHandles : { true, false }) {
        RMemoryStorage storage;
        auto layer = std::make_shared<RLayer>(nullptr, "L", false, false, RColor(), -1, 0);
        // Giving out handle 40 moves the handle counter to 41 even before the layer is saved. When
        // handles are kept, the layer stays at 40 and the next one gets 41; otherwise the save
        // draws a new handle, 41, and the next one gets 42.
        storage.setObjectHandle(*layer, 40);
        storage.saveObject(layer, keepHandles);
        EXPECT_EQ(layer->getHandle(), keepHandles ? 40 : 41);
        EXPECT_EQ(storeLayer(storage, "M")->getHandle(), keepHandles ? 41 : 42);
        // Whichever handle the save settled on must be the one the lookup knows.
        EXPECT_EQ(storage.queryObjectByHandleDirect(layer->getHandle()), layer);
    }
}

TEST(RMemoryStorage, ALayerReplacesTheStoredLayerOfExactlyItsName)
{
    RMemoryStorage storage;
    // These take ids 0 to 2, which is why the layer gets 3 and why the linetype replaced at the
    // end has id 1.
    for (const char* name : { "BYLAYER", "BYBLOCK", "CONTINUOUS" })
        storage.saveObject(std::make_shared<RLinetype>(nullptr, RDashPattern(true, name, "")), false);
    const auto old = storeLayer(storage, "0");
    // storeLayer answers the stored object, so this protects the layer inside the storage. The
    // replacement is built without protection and has to take it over.
    old->setProtected(true);
    ASSERT_EQ(old->getId(), 3);

    const auto replacement = std::make_shared<RLayer>(nullptr, "0", true, false, RColor(), 2, 50);
    // The replacement arrives without an id; its name alone puts it in the place of the stored
    // layer.
    storage.saveObject(replacement, false);
    EXPECT_EQ(replacement->getId(), 3);
    EXPECT_TRUE(replacement->isProtected());
    EXPECT_EQ(storage.queryLayerDirect(3), replacement);
    EXPECT_EQ(storage.queryObjectDirect(3), replacement);
    EXPECT_EQ(storage.queryLayerDirect("0"), replacement);
    EXPECT_EQ(storage.queryAllLayers(true), (std::set<int> { 3 }));
    // The replacement takes over the handle of the layer it replaces: no object is left
    // without a handle, and the old handle finds the layer now stored.
    EXPECT_EQ(replacement->getHandle(), 3);
    EXPECT_EQ(storage.queryObjectByHandleDirect(3), replacement);
    EXPECT_EQ(storage.queryObjectByHandleDirect(-1), nullptr);
    // Taking over id 3 must not use up a new one, so the counter still stands just above it.
    EXPECT_EQ(storage.getObjectIdCounter(), 4);

    // Names compare exactly.
    storeLayer(storage, "WALLS");
    const auto walls = storeLayer(storage, "Walls");
    // WALLS took id 4, so a 5 here shows that Walls was added beside it and did not replace it.
    EXPECT_EQ(walls->getId(), 5);
    EXPECT_EQ(storage.getLayerNames(), (std::set<std::string> { "0", "WALLS", "Walls" }));

    // Blocks and linetypes are replaced by name in the same way.
    const auto block = std::make_shared<RBlock>(nullptr, "Frame", RVector(0, 0));
    storage.saveObject(block, false);
    // The trailing blank is cut on construction, so this block is called Frame as well and
    // replaces the first one.
    const auto sameBlock = std::make_shared<RBlock>(nullptr, "Frame ", RVector(5, 5));
    storage.saveObject(sameBlock, false);
    EXPECT_EQ(sameBlock->getId(), block->getId());
    EXPECT_EQ(storage.queryBlockDirect(block->getId())->getOrigin(), RVector(5, 5));
    const auto linetype = std::make_shared<RLinetype>(nullptr, RDashPattern(true, "BYBLOCK", "x"));
    storage.saveObject(linetype, false);
    EXPECT_EQ(linetype->getId(), 1);
    EXPECT_EQ(storage.getLinetypeDescription(1), "x");
}

TEST(RMemoryStorage, AnObjectWithItsOwnIdKeepsTheMapsConsistent)
{
    RMemoryStorage storage;
    const int layerId = storeLayer(storage, "0")->getId();

    // An id at or above the counter moves the counter past it.
    auto line = std::make_shared<TestXLineEntity>(nullptr, RLine(0, 0, 1, 1));
    line->getData().setLayerId(layerId);
    // The counter stands at 1 here. The id is kept and not renumbered, and the counter jumps to 21
    // so that ids given out later cannot collide with it.
    line->setId(20);
    storage.saveObject(line, false);
    EXPECT_EQ(storage.getObjectIdCounter(), 21);
    EXPECT_EQ(storage.queryInfiniteEntities(), (std::set<int> { 20 }));
    EXPECT_EQ(storeLayer(storage, "A")->getId(), 21);

    // An object saved under the id of another kind takes its place in every map.
    auto block = std::make_shared<RBlock>(nullptr, "B", RVector(0, 0));
    block->setId(20);
    storage.saveObject(block, false);
    // The line has to leave the entity maps as well, or entity queries would go on answering with
    // an id that now names a block.
    EXPECT_EQ(storage.queryEntityDirect(20), nullptr);
    EXPECT_EQ(storage.queryBlockDirect(20), block);
    EXPECT_TRUE(storage.queryAllEntities(true, true, 0).empty());
    EXPECT_TRUE(storage.queryInfiniteEntities().empty());
    // The handle goes with the place taken over, just as when an object is replaced by name.
    EXPECT_EQ(block->getHandle(), line->getHandle());
}

TEST(RMemoryStorage, TheBlockIndexHoldsOneEntryPerEntity)
{
    RMemoryStorage storage;
    const int layerId = storeLayer(storage, "0")->getId();
    // Blocks 7 and 8 are never stored in this test: the index works from the block ids that the
    // entities carry.
    const auto line = storeLine(storage, layerId, 7);
    const int id = line->getId();

    // Saving a copy replaces the entry, and the index holds the copy.
    const auto copy = storage.queryEntity(id);
    // The plain query answered a clone, so line and copy are now two objects with one id, and the
    // save puts copy in the place of line.
    copy->getData().setSelected(true);
    storage.saveObject(copy, false);
    storage.saveObject(copy, false);
    // Saving twice must still leave a single entry, and an undone entity must not be listed at
    // all.
    EXPECT_EQ(storage.queryBlockEntities(7), (std::set<int> { id }));
    storage.setUndoStatus(id, true);
    EXPECT_TRUE(storage.queryBlockEntities(7).empty());
    // The status went to the copy, which is the stored object now; the object it replaced stays as
    // it was.
    EXPECT_FALSE(line->isUndone());
    storage.setUndoStatus(id, false);

    // An entity moved to another block is listed under that block only.
    copy->getData().setBlockId(8);
    storage.saveObject(copy, false);
    EXPECT_TRUE(storage.queryBlockEntities(7).empty());
    EXPECT_EQ(storage.queryBlockEntities(8), (std::set<int> { id }));

    // What is not an entity, be it a layer or null, answers false.
    EXPECT_FALSE(storage.removeFromBlockIndex(storage.queryObjectDirect(layerId)));
    EXPECT_FALSE(storage.removeFromBlockIndex(nullptr));
    // This object was replaced long ago and still names block 7, yet the entry under 8 goes, so
    // entries are matched by the entity's id. The second call on it also answers true, although no
    // entry is left to remove.
    EXPECT_TRUE(storage.removeFromBlockIndex(line));
    EXPECT_TRUE(storage.queryBlockEntities(8).empty());
    EXPECT_TRUE(storage.removeFromBlockIndex(line));

    // Deleting leaves no entry behind.
    storage.saveObject(copy, false);
    // The save just before has put the entry back under block 8, so the deletion has something to
    // clear.
    EXPECT_TRUE(storage.deleteObject(id));
    EXPECT_TRUE(storage.queryBlockEntities(8).empty());
    EXPECT_EQ(storage.queryEntityDirect(id), nullptr);
    EXPECT_EQ(storage.queryObjectByHandleDirect(copy->getHandle()), nullptr);
}

TEST(RMemoryStorage, DeletingRemovesTheObjectFromEveryLookup)
{
    RMemoryStorage storage;
    const auto linetype = std::make_shared<RLinetype>(nullptr, RDashPattern(true, "DASHED", ""));
    storage.saveObject(linetype, false);
    const auto layer = storeLayer(storage, "Walls");

    const std::set<int> before = storage.queryAllObjects();
    // Deleting an id that is not stored answers true as well, so only the unchanged set of ids
    // shows that nothing was removed.
    EXPECT_TRUE(storage.deleteObject(99));
    EXPECT_EQ(storage.queryAllObjects(), before);

    EXPECT_TRUE(storage.deleteObject(layer->getId()));
    EXPECT_EQ(storage.getLayerId("Walls"), -1);
    // The test's own shared pointer keeps the layer alive, so its handle can still be read after
    // the deletion.
    EXPECT_EQ(storage.queryObjectByHandle(layer->getHandle()), nullptr);
    EXPECT_TRUE(storage.deleteObject(linetype->getId()));
    EXPECT_EQ(storage.queryLinetype(linetype->getId()), nullptr);
    EXPECT_TRUE(storage.queryAllObjects().empty());
}

TEST(RMemoryStorage, LookupsByNameFollowRenamesUndoAndOtherKindsUnderTheId)
{
    RMemoryStorage storage;
    // The Cyrillic names check that lookups by name also work for text beyond ASCII.
    const int walls = storeLayer(storage, "Стены")->getId();
    const auto dashed = std::make_shared<RLinetype>(nullptr, RDashPattern(true, "DASHED", ""));
    storage.saveObject(dashed, false);

    // A layer and a linetype saved under a stored id with another name take the old name away.
    const auto doors = std::make_shared<RLayer>(nullptr, "Двери", false, false, RColor(), 0, 25);
    // With the id set by hand, the save is matched by id and amounts to a rename, so the name
    // index has to drop the old name and learn the new one.
    doors->setId(walls);
    storage.saveObject(doors, false);
    EXPECT_EQ(storage.getLayerId("Стены"), -1);
    EXPECT_EQ(storage.getLayerId("Двери"), walls);
    const auto dotted = std::make_shared<RLinetype>(nullptr, RDashPattern(true, "DOT", ""));
    dotted->setId(dashed->getId());
    storage.saveObject(dotted, false);
    EXPECT_EQ(storage.getLinetypeId("DASHED"), -1);
    EXPECT_EQ(storage.getLinetypeId("DOT"), dashed->getId());

    // An undone layer is passed over by the plain lookup, not by the direct one; a namesake
    // saved meanwhile is a layer of its own, and the lowest id wins once both are done.
    storage.setUndoStatus(walls, true);
    EXPECT_EQ(storage.getLayerId("Двери"), -1);
    EXPECT_EQ(storage.queryLayerDirect("Двери"), doors);
    // The undone layer must not be replaced by its namesake, or it could not be brought back
    // afterwards; the new layer therefore gets an id of its own.
    const int second = storeLayer(storage, "Двери")->getId();
    EXPECT_NE(second, walls);
    EXPECT_EQ(storage.getLayerId("Двери"), second);
    storage.setUndoStatus(walls, false);
    EXPECT_EQ(storage.getLayerId("Двери"), walls);

    // A block saved under the layer's id leaves no layer of that name behind it.
    auto block = std::make_shared<RBlock>(nullptr, "Двери", RVector(0, 0));
    block->setId(walls);
    storage.saveObject(block, false);
    // Names are looked up per kind: among layers the name now leads to the second one, among
    // blocks to the object under the first layer's id.
    EXPECT_EQ(storage.getLayerId("Двери"), second);
    EXPECT_EQ(storage.getBlockId("Двери"), walls);
}

TEST(RMemoryStorage, CopiesAreApartAndDirectQueriesAreTheStoredObjects)
{
    RMemoryStorage storage;
    const auto layer = storeLayer(storage, "Walls");
    const auto copy = storage.queryLayer(layer->getId());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, layer);
    // The change is made to a clone and must not reach the stored layer.
    copy->setFrozen(true);
    EXPECT_FALSE(storage.isLayerFrozen(layer->getId()));
    EXPECT_EQ(storage.queryLayerDirect(layer->getId()), layer);
    EXPECT_EQ(storage.queryObjectDirect(layer->getId()), layer);
    EXPECT_NE(storage.queryObject(layer->getId()), layer);
    // A failed lookup answers null, both for an unknown name and for an id that belongs to another
    // kind of object.
    EXPECT_EQ(storage.queryLayer("Nothing"), nullptr);
    EXPECT_EQ(storage.queryEntity(layer->getId()), nullptr);
    EXPECT_FALSE(storage.isEntity(layer->getId()));

    // Undone objects drop out of name lookups, except the direct ones.
    storage.toggleUndoStatus(layer->getId());
    EXPECT_TRUE(storage.isObjectUndone(layer->getId()));
    EXPECT_EQ(storage.queryLayer("Walls"), nullptr);
    EXPECT_EQ(storage.queryLayerDirect("Walls"), layer);
    EXPECT_TRUE(storage.getLayerNames().empty());
    // By id an undone layer is still answered, even by the plain query.
    EXPECT_EQ(storage.queryLayer(layer->getId())->getName(), "Walls");
    storage.toggleUndoStatus(std::set<int> { layer->getId() });
    EXPECT_FALSE(storage.isObjectUndone(layer->getId()));
    // Unlike deletion, setting the status of an id that is not stored reports false.
    EXPECT_FALSE(storage.setUndoStatus(42, true));
}

TEST(RMemoryStorage, EntityQueriesFilterByBlockLayerTypeAndUndone)
{
    RMemoryStorage storage;
    const int a = storeLayer(storage, "A")->getId();
    const int b = storeLayer(storage, "B")->getId();
    // Block 10 is made current because queries with the flags off look there only. Entities in
    // block 11 show what gets left out.
    storage.setCurrentBlock(10);
    const int line10 = storeLine(storage, a, 10)->getId();
    const int line11 = storeLine(storage, b, 11)->getId();
    auto xline = std::make_shared<TestXLineEntity>(nullptr, RLine(0, 0, 1, 0));
    xline->getData().setLayerId(b);
    xline->getData().setBlockId(10);
    storage.saveObject(xline, false);
    RBlockReferenceData referenceData(11, RVector(0, 0), RVector(1, 1, 1), 0);
    referenceData.setLayerId(a);
    referenceData.setBlockId(10);
    auto reference = std::make_shared<RBlockReferenceEntity>(nullptr, referenceData);
    storage.saveObject(reference, false);
    const int undone = storeLine(storage, a, 10)->getId();
    storage.setUndoStatus(undone, true);
    auto child = storeLine(storage, b, 10);
    // child is the stored object, so the parent set here counts for the child queries without
    // another save.
    child->getData().setParentId(reference->getId());

    using Ids = std::set<int>;
    // With both flags off, only live entities of the current block are answered, and type 0 stands
    // for every type. line11 is missing for its block, the undone line for its status.
    EXPECT_EQ(storage.queryAllEntities(false, false, 0),
        (Ids { line10, xline->getId(), reference->getId(), child->getId() }));
    // With both flags on, the undone line and the line in block 11 join in, while the type filter
    // drops the xline and the reference.
    EXPECT_EQ(storage.queryAllEntities(true, true, REntity::TypeLine),
        (Ids { line10, line11, undone, child->getId() }));
    // The undone line also lies on layer A but is left out. For layer B the flag is on, and line11
    // comes along although its block is not the current one.
    EXPECT_EQ(storage.queryLayerEntities(a, false), (Ids { line10, reference->getId() }));
    EXPECT_EQ(storage.queryLayerEntities(b, true), (Ids { line11, xline->getId(), child->getId() }));
    EXPECT_EQ(storage.queryInfiniteEntities(), (Ids { xline->getId() }));
    // References are found by the block they point to, 11, and not by the block they lie in, 10.
    EXPECT_EQ(storage.queryBlockReferences(11), (Ids { reference->getId() }));
    EXPECT_TRUE(storage.queryBlockReferences(10).empty());
    EXPECT_EQ(storage.queryAllBlockReferences(), (Ids { reference->getId() }));
    EXPECT_EQ(storage.queryChildEntities(reference->getId(), 0), (Ids { child->getId() }));
    EXPECT_TRUE(storage.queryChildEntities(reference->getId(), REntity::TypeArc).empty());
    // A parent id of -1 is what entities without a parent carry, so asking for it must not answer
    // with all of those.
    EXPECT_TRUE(storage.queryChildEntities(-1, 0).empty());
    EXPECT_TRUE(storage.hasChildEntities(reference->getId()));
    EXPECT_FALSE(storage.hasChildEntities(line10));
}

// A storage with a line on a visible and one on a frozen layer in the current block 1, and
// a heavier line in block 2.
std::unique_ptr<RMemoryStorage> storageWithBoxes()
{
    auto storage = std::make_unique<RMemoryStorage>();
    // Known variables can be set only when this object is stored, and one of the cache cases below
    // sets one.
    storage->saveObject(std::make_shared<RDocumentVariables>(nullptr), false);
    storage->setCurrentBlock(1);
    const int visible = storeLayer(*storage, "Visible")->getId();
    const int frozen = storeLayer(*storage, "Frozen", true)->getId();
    // The last two arguments give the corner where the line starts; it ends one unit further in x
    // and y. This one fills the box (0, 0) to (1, 1), the next one (10, 10) to (11, 11).
    storeLine(*storage, visible, 1, 0, 0)->getData().setLineweight(35);
    storeLine(*storage, frozen, 1, 10, 10);
    storeLine(*storage, visible, 2, 100, 100)->getData().setLineweight(70);
    return storage;
}

RBoundingBox flatBox(double x1, double y1, double x2, double y2)
{
    return RBoundingBox(RVector(x1, y1), RVector(x2, y2));
}

bool sameBox(const RBoundingBox& a, const RBoundingBox& b)
{
    // Validity is part of the comparison, so a box that has become invalid differs from any valid
    // one. The clearing case below relies on this.
    return a.IsValid() == b.IsValid() && a.GetMinimum() == b.GetMinimum()
        && a.GetMaximum() == b.GetMaximum();
}

TEST(RMemoryStorage, BoxesOfTheCurrentBlockLeaveHiddenLayersOutOnRequest)
{
    const auto storage = storageWithBoxes();
    // The first flag leaves out entities on hidden layers: without the frozen line the box shrinks
    // from 11 to 1. The line at (100, 100) counts in neither case, because it lies in block 2 and
    // block 1 is current.
    EXPECT_TRUE(sameBox(storage->getBoundingBox(false, false), flatBox(0, 0, 11, 11)));
    EXPECT_TRUE(sameBox(storage->getBoundingBox(true, false), flatBox(0, 0, 1, 1)));
    EXPECT_TRUE(sameBox(storage->getBoundingBox(true, true), flatBox(0, 0, 1, 1)));
    // The heaviest line lies in block 2, so the maximum, unlike the boxes, is not confined to the
    // current block.
    EXPECT_EQ(storage->getMaxLineweight(), 70);

    // An entity whose layer is not stored counts as hidden; saving it is reported.
    auto orphan = std::make_shared<TestLineEntity>(nullptr, RLine(-5, -5, -4, -4));
    orphan->getData().setLayerId(77);
    orphan->getData().setBlockId(1);
    {
        // The capture has to be alive during the save to collect the failure. The condition is
        // compared as text, so rewording that check in the storage also means changing the string
        // here.
        const InternalCheck::Capture capture;
        storage->saveObject(orphan, false);
        ASSERT_EQ(capture.failures().size(), 1u);
        EXPECT_EQ(capture.failures()[0].condition, "queryLayerDirect(entity->getLayerId()).get()");
    }
    // The failed check is only reported: the line is stored all the same.
    ASSERT_EQ(storage->queryEntityDirect(orphan->getId()), orphan);
    // The queries above have cached the boxes, and saving does not refresh them. Without this call
    // the old box, (0, 0) to (11, 11), would be answered again.
    storage->invalidateBoundingBoxes();
    EXPECT_TRUE(sameBox(storage->getBoundingBox(false, false), flatBox(-5, -5, 11, 11)));
    EXPECT_TRUE(sameBox(storage->getBoundingBox(true, false), flatBox(0, 0, 1, 1)));

    storage->setCurrentBlock(3);
    // No entity lies in block 3, and the box of nothing is invalid instead of being an empty one
    // at the origin.
    EXPECT_FALSE(storage->getBoundingBox(false, false).IsValid());
}

TEST(RMemoryStorage, CachedBoxesGoStaleOnlyThroughTheirTriggers)
{
    // Each action adds or removes an entity that would change the box once recomputed.
    const auto addLine = [](RMemoryStorage& s) { storeLine(s, s.getLayerId("Visible"), 1, 50, 50); };
    struct Case {
        const char* what;
        std::function<void(RMemoryStorage&)> act;
        bool stale;
    };
    // An added line at (50, 50) would stretch a recomputed box from 11 to 51, so an unchanged box
    // proves that the cached one was answered.
    const Case cases[] = {
        { "saving an entity", addLine, false },
        { "freezing and saving a layer",
            [&](RMemoryStorage& s) {
                // A clone is frozen and then saved, so the case runs through a real layer save.
                // The extra line on the frozen layer would still change a recomputed box, because
                // the box compared includes hidden layers.
                auto layer = s.queryLayer("Visible");
                layer->setFrozen(true);
                s.saveObject(layer, false);
                storeLine(s, s.getLayerId("Frozen"), 1, 50, 50);
            },
            false },
        { "deleting an entity",
            [](RMemoryStorage& s) { s.deleteObject(*s.queryAllEntities(false, false, 0).begin()); },
            false },
        { "selecting and undoing",
            [&](RMemoryStorage& s) {
                addLine(s);
                s.selectAllEntities(nullptr);
                s.toggleUndoStatus(*s.queryAllEntities(false, false, 0).begin());
            },
            false },
        { "invalidating",
            [&](RMemoryStorage& s) {
                addLine(s);
                s.invalidateBoundingBoxes();
            },
            true },
        { "setting the current block",
            [&](RMemoryStorage& s) {
                addLine(s);
                // Block 1 is current already: the call itself drops the boxes, even when the block
                // stays the same.
                s.setCurrentBlock(1);
            },
            true },
        { "setting a known variable",
            [&](RMemoryStorage& s) {
                addLine(s);
                // A linetype scale does not alter the extent of the lines, but setting it drops
                // the cached boxes all the same.
                s.setKnownVariable(RHeaderVariable::LTSCALE, RVariant(2.0));
            },
            true },
        { "clearing", [](RMemoryStorage& s) { s.clear(); }, true },
    };
    for (const Case& c : cases) {
        const auto storage = storageWithBoxes();
        // This query fills the cache; without it there would be no old box that could go stale.
        const RBoundingBox before = storage->getBoundingBox(false, false);
        c.act(*storage);
        EXPECT_EQ(!sameBox(before, storage->getBoundingBox(false, false)), c.stale) << c.what;
    }
}

TEST(RMemoryStorage, NamedVariablesIgnoreCaseAndKeepTheLastSpelling)
{
    RMemoryStorage storage;
    storage.setVariable("Scale", RVariant(2), true);
    EXPECT_EQ(storage.getVariable("SCALE").AsInt(), 2);
    EXPECT_TRUE(storage.hasVariable("scale"));

    // The last argument allows overwriting. With it on, the value and the spelling are both
    // replaced, and no second entry appears for the other case.
    storage.setVariable("SCALE", RVariant(3), true);
    EXPECT_EQ(storage.getVariableNames(), (std::vector<std::string> { "SCALE" }));
    EXPECT_EQ(storage.getVariable("Scale").AsInt(), 3);

    // With overwriting off, an existing variable stays as it is: value 3 and spelling SCALE both
    // survive.
    storage.setVariable("scale", RVariant(4), false);
    EXPECT_EQ(storage.getVariable("scale").AsInt(), 3);
    EXPECT_EQ(storage.getVariableNames(), (std::vector<std::string> { "SCALE" }));

    // For a name that is not yet known the flag makes no difference, and the variable is added.
    storage.setVariable("b", RVariant("x"), false);
    storage.setVariable("A", RVariant(1.5), false);
    // The names are sorted with upper case before lower case, so b comes after SCALE although
    // lookups ignore case.
    EXPECT_EQ(storage.getVariableNames(), (std::vector<std::string> { "A", "SCALE", "b" }));
    EXPECT_FALSE(storage.hasVariable("missing"));
    EXPECT_EQ(storage.getVariable("missing").GetTypeId(), RVariant::Invalid);
}

TEST(RMemoryStorage, KnownVariablesNeedStoredDocumentVariables)
{
    RMemoryStorage storage;
    // There is no object to hold the value yet, so setting it has no effect and the read answers
    // an invalid variant.
    storage.setKnownVariable(RHeaderVariable::DIMTXT, RVariant(3.5));
    EXPECT_EQ(storage.getKnownVariable(RHeaderVariable::DIMTXT).GetTypeId(), RVariant::Invalid);
    storage.saveObject(std::make_shared<RDocumentVariables>(nullptr), false);
    storage.setKnownVariable(RHeaderVariable::DIMTXT, RVariant(3.5));
    EXPECT_EQ(storage.getKnownVariable(RHeaderVariable::DIMTXT).AsDouble(), 3.5);
    EXPECT_EQ(storage.queryDocumentVariables()->getKnownVariable(RHeaderVariable::DIMTXT).AsDouble(), 3.5);
    // The plain query answers a clone here too, so the pointers differ although the values agree.
    EXPECT_NE(storage.queryDocumentVariables(), storage.queryDocumentVariablesDirect());
}

// Entities of a document, so that selection sees their layers: two plain lines, one on a
// locked and one on a frozen layer, one in another block, and a block reference with an
// attribute.
class RMemoryStorageSelection : public ::testing::Test {
protected:
    RMemoryStorageSelection()
    {
        auto line = [&](int layerId) {
            return saveOnLayer(*document, std::make_shared<TestLineEntity>(document.get(), RLine(0, 0, 1, 1)), layerId)->getId();
        };
        const int plain = saveLayer(*document, "Plain");
        first = line(plain);
        second = line(plain);
        onLocked = line(saveLayer(*document, "Locked", false, true));
        onFrozen = line(saveLayer(*document, "Frozen", true));
        auto other = std::make_shared<TestLineEntity>(document.get(), RLine(5, 5, 6, 6));
        other->getData().setLayerId(plain);
        // Block 99 is not the current one, which keeps this line out of select-all. The reference
        // below points to the same block.
        other->getData().setBlockId(99);
        storage->saveObject(other, false);
        elsewhere = other->getId();
        RBlockReferenceData data(99, RVector(0, 0), RVector(1, 1, 1), 0);
        referenceId = saveOnLayer(*document, std::make_shared<RBlockReferenceEntity>(document.get(), data), plain)->getId();
        attributeId = line(plain);
        // The parent id is what makes this line an attribute of the reference. It is set on the
        // stored entity after both have been saved, when the ids are known.
        storage->queryEntityDirect(attributeId)->getData().setParentId(referenceId);
    }

    // storage is taken from document, so document must stay declared first.
    std::unique_ptr<RDocument> document = makeTestDocument();
    std::shared_ptr<RStorage> storage = document->GetStorage();
    int first = -1, second = -1, onLocked = -1, onFrozen = -1, elsewhere = -1;
    int referenceId = -1, attributeId = -1;
};

TEST_F(RMemoryStorageSelection, SelectingSkipsLockedAndFrozenLayersAndTakesAttributesAlong)
{
    using Ids = std::set<int>;
    std::set<int> affected;
    // The flag true adds to the selection, false replaces it. The set receives the ids whose state
    // changed; entities on locked or frozen layers cannot be edited and are not among them.
    storage->selectEntities({ first, onLocked, onFrozen }, true, &affected);
    EXPECT_EQ(affected, (Ids { first }));
    EXPECT_EQ(storage->querySelectedEntities(), (Ids { first }));

    affected.clear();
    // Replacing the selection also changes first, which gets deselected and is therefore reported.
    // The attribute follows its reference without being named.
    storage->selectEntity(referenceId, false, &affected);
    EXPECT_EQ(affected, (Ids { first, referenceId, attributeId }));
    EXPECT_EQ(storage->querySelectedEntities(), (Ids { referenceId, attributeId }));
    EXPECT_TRUE(storage->isSelected(attributeId));
    EXPECT_TRUE(storage->hasSelection());

    // A null set is allowed when the changes are of no interest.
    storage->selectEntity(second, true, nullptr);
    EXPECT_EQ(storage->querySelectedEntities(), (Ids { second, referenceId, attributeId }));

    affected.clear();
    // The attribute leaves the selection together with its reference, just as it entered it.
    storage->deselectEntity(referenceId, &affected);
    EXPECT_EQ(affected, (Ids { referenceId, attributeId }));

    affected.clear();
    storage->clearEntitySelection(&affected);
    EXPECT_EQ(affected, (Ids { second }));
    EXPECT_FALSE(storage->hasSelection());
    EXPECT_FALSE(storage->getSelectionBox().IsValid());
}

TEST_F(RMemoryStorageSelection, SelectAllTakesTheEditableEntitiesOfTheCurrentBlock)
{
    std::set<int> affected;
    storage->selectAllEntities(&affected);
    // One line is left out because of its block, two because of their layers.
    EXPECT_EQ(affected, (std::set<int> { first, second, referenceId, attributeId }));
    EXPECT_FALSE(storage->isSelected(elsewhere));
    EXPECT_FALSE(storage->isSelected(onLocked));
    EXPECT_FALSE(storage->isSelected(onFrozen));
    // The box spans the selected lines from (0, 0) to (1, 1). The reference does not widen it,
    // although a line at (5, 5) carries the id of the block it points to.
    const RBoundingBox box = storage->getSelectionBox();
    EXPECT_EQ(box.GetMinimum(), RVector(0, 0));
    EXPECT_EQ(box.GetMaximum(), RVector(1, 1));
}

TEST(RMemoryStorage, ClearEmptiesEverything)
{
    RMemoryStorage storage;
    storage.saveObject(std::make_shared<RDocumentVariables>(nullptr), false);
    const int layerId = storeLayer(storage, "0")->getId();
    storeLine(storage, layerId, 1);
    storage.setVariable("Scale", RVariant(2), true);

    storage.clear();
    EXPECT_TRUE(storage.queryAllObjects().empty());
    EXPECT_TRUE(storage.queryAllEntities(true, true, 0).empty());
    EXPECT_TRUE(storage.queryBlockEntities(1).empty());
    // The document variables go as well, so known variables cannot be set again until a new object
    // is saved.
    EXPECT_EQ(storage.queryDocumentVariablesDirect(), nullptr);
    EXPECT_TRUE(storage.getVariableNames().empty());
    EXPECT_FALSE(storage.hasVariable("Scale"));
    // The id counter starts over too, so the first object saved after clearing gets id 0 again.
    EXPECT_EQ(storeLayer(storage, "0")->getId(), 0);
}

} // namespace
