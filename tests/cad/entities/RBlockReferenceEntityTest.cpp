/*
 * Checks block references: how they place, query, measure, edit and export the contents of a
 * block, also when blocks nest deeply or contain themselves. BlockDrawing builds the drawings
 * through storage, and the tests read the placed lines back as text with fixed decimals. Walks
 * through placed copies stop after seventeen levels, while the bounding box is measured over every
 * level, so several tests compare the two ways. Placed copies are cached by the reference;
 * `update()` is called where a test needs them built afresh.
 */
#include "cad/RecordingExporter.h"
#include "cad/document/RBlock.h"
#include "cad/document/TestEntities.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "cad/entities/RLineEntity.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>

namespace {

// The entities take angles in radians; the tables state them in degrees and multiply by this.
constexpr double kDegree = std::numbers::pi / 180;

std::string describe(const RVector& v)
{
    char text[64];
    // Adding 0.0 turns an exact negative zero into a plain one. Tiny negative values such as -1e-9
    // still print as "-0.000000", and the loop below corrects those.
    std::snprintf(text, sizeof text, "(%.6f,%.6f)", v.GetX() + 0.0, v.GetY() + 0.0);
    std::string out = text;
    // Rounding may leave a negative zero.
    for (std::size_t at; (at = out.find("-0.000000")) != std::string::npos;)
        out.replace(at, 9, "0.000000");
    return out;
}

// The lines of `shapes` as "(x,y)-(x,y)" in order; other shapes as "?".
std::vector<std::string> describe(const RShapeList& shapes)
{
    std::vector<std::string> lines;
    for (const auto& shape : shapes) {
        const auto* line = dynamic_cast<const RLine*>(shape.get());
        lines.push_back(line == nullptr
                ? "?"
                : describe(line->StartPoint()) + "-" + describe(line->EndPoint()));
    }
    return lines;
}

// A drawing with blocks, their lines and the references to them, saved on layer "0".
struct BlockDrawing {
    // The origin is the point of the block that lands on a reference's position. Answers the id,
    // which lines and references need in order to join or target the block.
    int addBlock(const std::string& name, const RVector& origin = RVector(0, 0))
    {
        auto block = std::make_shared<RBlock>(document.get(), name, origin);
        storage->saveObject(block, false);
        return block->getId();
    }

    // Puts the entity on its layer and into its block before saving, so the stored entity already
    // belongs there. Answers the same pointer, which lets a test read its id or edit it further.
    template <class Entity>
    std::shared_ptr<Entity> save(int blockId, std::shared_ptr<Entity> entity)
    {
        entity->getData().setLayerId(document->GetLayerId("0"));
        entity->getData().setBlockId(blockId);
        storage->saveObject(entity, false);
        return entity;
    }

    std::shared_ptr<RLineEntity> addLine(int blockId, const RVector& start, const RVector& end)
    {
        return save(blockId,
            std::make_shared<RLineEntity>(document.get(), RLineData(start, end)));
    }

    // `holderId` is the block the reference lies in and `targetId` the block it draws. The target
    // isn't checked, so tests can pass a missing id or the holder itself.
    std::shared_ptr<RBlockReferenceEntity> addReference(int holderId, int targetId,
        const RVector& position, const RVector& scale = RVector(1, 1, 1), double rotation = 0)
    {
        return save(holderId,
            std::make_shared<RBlockReferenceEntity>(document.get(),
                RBlockReferenceData(targetId, position, scale, rotation)));
    }

    int modelSpace() const { return document->GetModelSpaceBlockId(); }

    // A chain of `levels` blocks, each holding a line and (but the last) a reference to the
    // next, one unit further on; answers the model-space reference to the first.
    std::shared_ptr<RBlockReferenceEntity> chain(int levels)
    {
        // Built from the innermost block outwards, because a reference needs the id of its target.
        // The line at level n starts at x = n - 1 and is 0.5 long, so the chain ends at x = levels
        // - 0.5: 16.5 for 17 levels, 29.5 for 30.
        int previous = RObject::InvalidId;
        for (int level = levels; level >= 1; --level) {
            const int block = addBlock("Уровень " + std::to_string(level));
            addLine(block, RVector(0, 0), RVector(0.5, 0));
            // Skipped in the first round, which makes the innermost block the end of the chain.
            if (previous != RObject::InvalidId)
                addReference(block, previous, RVector(1, 0));
            previous = block;
        }
        return addReference(modelSpace(), previous, RVector(0, 0));
    }

    // A block holding a line and a reference to itself one unit further on; answers the
    // model-space reference to it.
    std::shared_ptr<RBlockReferenceEntity> selfReference()
    {
        // The block must be saved first, since the reference inside it needs the block's id as
        // both holder and target.
        const int self = addBlock("Self");
        addLine(self, RVector(0, 0), RVector(1, 0));
        addReference(self, self, RVector(1, 0));
        return addReference(modelSpace(), self, RVector(0, 0));
    }

    // Must stay ahead of `storage`, whose initialiser reads it.
    std::unique_ptr<RDocument> document = makeTestDocument();
    std::shared_ptr<RStorage> storage = document->GetStorage();
};

// The drawing helpers are a separate base so that a test can also create further, independent
// drawings.
class BlockReferences : public ::testing::Test, public BlockDrawing { };

TEST_F(BlockReferences, AReferenceAnswersItsBlockMovedScaledRotatedAndMirrored)
{
    // Each point is taken relative to the origin (1,1), scaled, turned, then moved to the
    // position. In the quarter-turn case (3,2) becomes (2,1), then (4,2), then (-2,4), and with
    // (10,0) added ends at (8,4). With uneven scales, turning before scaling would give other
    // points.
    const int mark = addBlock("Марка", RVector(1, 1));
    addLine(mark, RVector(1, 1), RVector(2, 1));
    addLine(mark, RVector(3, 2), RVector(2, 5));

    struct Case {
        const char* what;
        RVector position;
        RVector scale;
        double rotation;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { "moved and scaled", RVector(10, 0), RVector(2, 2, 1), 0,
            { "(10.000000,0.000000)-(12.000000,0.000000)",
                "(14.000000,2.000000)-(12.000000,8.000000)" } },
        { "turned a quarter", RVector(10, 0), RVector(2, 2, 1), 90 * kDegree,
            { "(10.000000,0.000000)-(10.000000,2.000000)",
                "(8.000000,4.000000)-(2.000000,2.000000)" } },
        { "mirrored, scaled unevenly, turned 30 degrees", RVector(-37.5, 212.25),
            RVector(0.5, -3, 1), 30 * kDegree,
            { "(-37.500000,212.250000)-(-37.066987,212.500000)",
                "(-35.133975,210.151924)-(-31.066987,202.107695)" } },
        { "turned backwards past a half", RVector(4.2, -9.6), RVector(1.75, 1.75, 1),
            -121 * kDegree,
            { "(4.200000,-9.600000)-(3.298683,-11.100043)",
                "(3.897410,-13.501402)-(9.298854,-14.705309)" } },
    };
    for (const Case& c : cases) {
        const auto reference = addReference(modelSpace(), mark, c.position, c.scale, c.rotation);
        EXPECT_EQ(describe(reference->getShapes(RBoundingBox(), false)), c.lines) << c.what;

        // The box spans the placed lines; the distance is the nearest of them.
        const RBoundingBox box = reference->getBoundingBox(false);
        const RShapeList shapes = reference->getShapes(RBoundingBox(), false);
        // Built from the placed shapes themselves, so the reference's own box is checked against
        // an independent result.
        RBoundingBox expected;
        for (const auto& shape : shapes)
            expected.ExtendBy(shape->ComputeBounds());
        EXPECT_TRUE(box.GetMinimum().AlmostEquals(expected.GetMinimum(), 1e-9)) << c.what;
        EXPECT_TRUE(box.GetMaximum().AlmostEquals(expected.GetMaximum(), 1e-9)) << c.what;
        const RVector probe(3.5, 17.25);
        // The last argument is an upper limit for the distance. 1e300 is far beyond these
        // drawings, so it doesn't cut off a result.
        const double nearest = std::min(
            shapes[0]->DistanceTo(probe, true, 1e300), shapes[1]->DistanceTo(probe, true, 1e300));
        EXPECT_NEAR(reference->getDistanceTo(probe, true, 0, false, 1e300), nearest, 1e-9)
            << c.what;
    }
}

TEST_F(BlockReferences, WithoutItsBlockOrDocumentAReferenceIsEmpty)
{
    // No block has the id 999, so the reference has a document to search but finds no target.
    const auto missing = addReference(modelSpace(), 999, RVector(3, 4));
    EXPECT_TRUE(missing->getShapes(RBoundingBox(), false).empty());
    EXPECT_TRUE(missing->getShapes(RBoundingBox(RVector(0, 0), RVector(9, 9)), false).empty());
    EXPECT_FALSE(missing->getBoundingBox(false).IsValid());
    // With nothing to measure, the limit passed in comes back unchanged.
    EXPECT_EQ(missing->getDistanceTo(RVector(0, 0), true, 0, false, 1e300), 1e300);
    EXPECT_TRUE(missing->getNestedReferencePoints(0).empty());
    RecordingExporter exporter(document.get());
    exporter.ExportEntity(*missing, false, false, false);
    // The reference itself is still announced to the exporter, but no content follows.
    EXPECT_EQ(exporter.calls, (std::vector<std::string> { "start top" }));

    // The reverse case: the block exists, but data built without a document has no way to reach
    // it. The distance is then nan, not the limit as for the missing block.
    const RBlockReferenceData loose(addBlock("Loose"), RVector(3, 4), RVector(1, 1, 1), 0);
    EXPECT_TRUE(loose.getShapes(RBoundingBox(), false).empty());
    EXPECT_FALSE(loose.getBoundingBox(false).IsValid());
    EXPECT_TRUE(std::isnan(loose.getDistanceTo(RVector(0, 0), true, 0, false, 1e300)));
    EXPECT_EQ(loose.getTargetBlockName(), "");
    EXPECT_EQ(missing->getData().getTargetBlockName(), "");
}

TEST_F(BlockReferences, AQueryBoxIsTakenBackIntoTheBlock)
{
    const int far = addBlock("Far", RVector(5, 5));
    const int near = addLine(far, RVector(5, 5), RVector(6, 5))->getId();
    // A line shape that reports itself as a text, so the filtering by type can be seen in the same
    // kind of output as real lines.
    const int text = save(far,
        std::make_shared<TestShapeEntity<RLine, REntity::TypeText>>(
            document.get(), RLine(5, 5.5, 6, 5.5)))->getId();
    save(far,
        std::make_shared<TestShapeEntity<RLine, REntity::TypeAttribute>>(
            document.get(), RLine(5, 5.25, 6, 5.25)));
    const int distant = addLine(far, RVector(45, 25), RVector(46, 27))->getId();
    // The expected lists below name the lines in order of their ids, which these two assertions
    // pin down.
    ASSERT_LT(near, text);
    ASSERT_LT(text, distant);
    const auto reference
        = addReference(modelSpace(), far, RVector(100, -50), RVector(2, 2, 1), 90 * kDegree);
    // Rebuilt after the last save, so the boxed queries below find the new entities.
    document->RebuildSpatialIndex();

    const std::string nearLine = "(100.000000,-50.000000)-(100.000000,-48.000000)";
    const std::string textLine = "(99.000000,-50.000000)-(99.000000,-48.000000)";
    const std::string distantLine = "(60.000000,30.000000)-(56.000000,32.000000)";
    // A box is given in drawing coordinates and must be carried backwards. The centre (58,31) lies
    // (-42,81) from the position; turned back a quarter that is (81,42), halved (40.5,21), and
    // with the origin (5,5) added it becomes (45.5,26), the middle of the distant line. The centre
    // (80,0) goes to (30,15), between the near and the distant entities.
    struct Case {
        const char* what;
        RBoundingBox box;
        bool splitComplex;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { "everything: attributes are always left out", RBoundingBox(), false,
            { nearLine, textLine, distantLine } },
        { "everything, split: texts left out too", RBoundingBox(), true, { nearLine, distantLine } },
        { "around the distant line", RBoundingBox(RVector(58, 31), 3), false, { distantLine } },
        { "around the near line and the text", RBoundingBox(RVector(99.5, -49), 2), false,
            { nearLine, textLine } },
        { "the same, split", RBoundingBox(RVector(99.5, -49), 2), true, { nearLine } },
        { "where the block has nothing", RBoundingBox(RVector(80, 0), 5), false, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(reference->getShapes(c.box, c.splitComplex)), c.lines) << c.what;
}

TEST_F(BlockReferences, ASelfReferencingBlockStopsAtSeventeenLevels)
{
    const auto top = selfReference();
    const int self = top->getData().getTargetBlockId();
    // The reference inside the block was saved before the one in model space.
    const int inner = *document->QueryBlockReferences(self).begin();
    ASSERT_NE(inner, top->getId());

    // Each reference that runs adds its line one unit further; the seventeenth nested one is
    // cut and loses its block for good.
    for (int round = 0; round < 2; ++round) {
        // Drops the placed copies, so the second round walks the nesting again. An equal result
        // shows that the first cut leaves nothing behind that shortens a later walk.
        top->update();
        const RShapeList shapes = top->getShapes(RBoundingBox(), false);
        ASSERT_EQ(shapes.size(), 17u);
        EXPECT_EQ(describe(shapes).back(), "(16.000000,0.000000)-(17.000000,0.000000)");
    }
    // Goes down through the placed copies by hand. The top reference and sixteen nested ones still
    // have their target; the seventeenth nested one has lost it.
    const RBlockReferenceData* level = &top->getData();
    for (int depth = 1; depth <= 17; ++depth) {
        EXPECT_EQ(level->getTargetBlockId(), self) << depth;
        const auto nested = level->getTransformedEntity(inner);
        ASSERT_NE(nested, nullptr) << depth;
        // The pointer outlives the local `nested`, so this relies on the parent reference keeping
        // its placed copy.
        level = &static_cast<const RBlockReferenceData&>(nested->getData());
    }
    EXPECT_EQ(level->getTargetBlockId(), RObject::InvalidId);
    // The cut applies to the placed copy. The stored reference must still point at its block,
    // otherwise one walk would damage the drawing.
    EXPECT_EQ(document->QueryEntityDirect(inner)->getType(), REntity::TypeBlockReference);
    EXPECT_EQ(static_cast<const RBlockReferenceData&>(document->QueryEntityDirect(inner)->getData())
                  .getTargetBlockId(),
        self);

    // Every other walk stops the same way.
    const RBoundingBox box = top->getBoundingBox(false);
    EXPECT_EQ(describe(box.GetMaximum()), "(17.000000,0.000000)");
    // The last line runs from x = 16 to 17, so (16.5,2) is 2 above it and (18,0) is 1 past its
    // end. A walk stopping a level earlier would give larger distances.
    EXPECT_NEAR(top->getDistanceTo(RVector(16.5, 2), true, 0, false, 1e300), 2, 1e-9);
    EXPECT_NEAR(top->getDistanceTo(RVector(18, 0), true, 0, false, 1e300), 1, 1e-9);
    RecordingExporter exporter(document.get());
    exporter.ExportEntity(*top, false, false, false);
    // The top reference and sixteen nested ones hand on a line each. Together with the cut
    // seventeenth nested one, that makes eighteen references started.
    EXPECT_EQ(exporter.callsStartingWith("line").size(), 17u);
    // The cut reference is exported too, and hands on nothing.
    EXPECT_EQ(exporter.callsStartingWith("start top").size(), 18u);
}

TEST_F(BlockReferences, WalksOnTwoThreadsDoNotCutEachOther)
{
    // The deepest nesting allowed: seventeen references in a row.
    const auto deepest = chain(17);
    ASSERT_EQ(deepest->getShapes(RBoundingBox(), false).size(), 17u);

    // Another drawing, whose walks are cut, runs on a second thread.
    BlockDrawing other;
    const auto cut = other.selfReference();

    constexpr int kRounds = 1000;
    std::atomic<bool> go = false;
    std::thread cutting([&] {
        // The thread waits for the flag, so that its loop doesn't run to its end before the main
        // thread begins its own.
        while (!go)
            std::this_thread::yield();
        for (int i = 0; i < kRounds; ++i) {
            cut->update();
            cut->getShapes(RBoundingBox(), false);
            cut->getBoundingBox(false);
        }
    });
    go = true;
    int whole = 0;
    for (int i = 0; i < kRounds; ++i) {
        // Without this, later rounds could be answered from the cached copies and would no longer
        // walk the nesting.
        deepest->update();
        // Counts a round only if all 17 lines came and the box reached its full width. The chain
        // ends at x = 16.5; one missing level would end it at 15.5, below the bound of 16.4.
        whole += deepest->getShapes(RBoundingBox(), false).size() == 17
            && deepest->getBoundingBox(false).GetMaximum().GetX() > 16.4;
    }
    // The thread uses `cut` by reference, so it has to finish before the test's locals are
    // destroyed.
    cutting.join();
    EXPECT_EQ(whole, kRounds);
}

TEST_F(BlockReferences, ABoxSpansANestingDeeperThanTheWalkLimit)
{
    // Thirty blocks in a row: the walks through placed copies stop at seventeen, the box
    // takes in every level, also once a block has changed and everything is measured again.
    const auto top = chain(30);
    EXPECT_EQ(describe(top->getBoundingBox(false).GetMaximum()), "(29.500000,0.000000)");
    EXPECT_EQ(top->getShapes(RBoundingBox(), false).size(), 17u);

    // The new line goes into the innermost block, thirty levels down, and raises the top of the
    // box from 0 to 3. The right edge stays, as the line has no width.
    addLine(document->GetBlockId("Уровень 30"), RVector(0, 0), RVector(0, 3));
    EXPECT_EQ(describe(top->getBoundingBox(false).GetMaximum()), "(29.500000,3.000000)");

    // Twenty blocks, each inserting the one before four times 1.5 apart: 4^19 copies of a
    // line, nested deeper than one walk goes, measured once per stored reference.
    std::vector<int> fan;
    // Inserting at the front makes the block created last the innermost one, so the order of
    // creation runs against the nesting.
    for (int level = 0; level < 20; ++level)
        fan.insert(fan.begin(), addBlock("Веер " + std::to_string(level)));
    addLine(fan.front(), RVector(0, 0), RVector(1, 1));
    // The four copies start at 0, 1.5, 3 and 4.5, so each of the 19 levels widens the box by 4.5.
    // With the line's own width of 1 the right edge is 19 * 4.5 + 1 = 86.5. Going through the
    // copies one by one would mean more than 10^11 lines.
    for (int level = 1; level < 20; ++level) {
        for (int copy = 0; copy < 4; ++copy)
            addReference(fan[level], fan[level - 1], RVector(1.5 * copy, 0));
    }
    const auto fanned = addReference(modelSpace(), fan.back(), RVector(0, 0));
    EXPECT_EQ(describe(fanned->getBoundingBox(false).GetMaximum()), "(86.500000,1.000000)");
}

// A mirrored reference gets twice the axis angle minus its old rotation, and a negated y scale.
// From 30 degrees, the x axis gives -30, answered as 330; the y axis 180 - 30 = 150; the diagonal
// 90 - 30 = 60. No block is needed, since only the reference's own values change.
TEST_F(BlockReferences, MirroringTurnsTheRotationAndNegatesTheYScale)
{
    struct Case {
        const char* what;
        RLine axis;
        double rotation;
        RVector position;
    };
    const Case cases[] = {
        { "across the x axis", RLine(-4, 0, 7, 0), 330 * kDegree, RVector(3, -4) },
        { "across the y axis", RLine(0, 2, 0, 9), 150 * kDegree, RVector(-3, 4) },
        { "across the diagonal", RLine(1, 1, 2, 2), 60 * kDegree, RVector(4, 3) },
    };
    for (const Case& c : cases) {
        RBlockReferenceData data(RObject::InvalidId, RVector(3, 4), RVector(1.5, 2.5, 1), 30 * kDegree);
        EXPECT_TRUE(data.mirror(c.axis)) << c.what;
        EXPECT_NEAR(data.getRotation(), c.rotation, 1e-9) << c.what;
        EXPECT_EQ(data.getScaleFactors(), RVector(1.5, -2.5, 1)) << c.what;
        EXPECT_TRUE(data.getPosition().AlmostEquals(c.position, 1e-9)) << c.what;
    }
    RBlockReferenceData flipped(RObject::InvalidId, RVector(3, 4), RVector(1, 1, 1), 30 * kDegree);
    // A vertical flip acts on rotation and scale like mirroring across the x axis.
    EXPECT_TRUE(flipped.flipVertical());
    EXPECT_NEAR(flipped.getRotation(), 330 * kDegree, 1e-9);
    EXPECT_EQ(flipped.getScaleFactors(), RVector(1, -1, 1));
}

TEST_F(BlockReferences, ANestedReferenceOfAMirroredOneIsItsMirrorImage)
{
    const double r = 40 * kDegree;
    const int inner = addBlock("Inner");
    addLine(inner, RVector(0, 0), RVector(1, 0));
    const int outer = addBlock("Outer");
    // Turned by 40 degrees inside the outer block, so the mirroring has to change its rotation as
    // well as its position.
    const int nestedId = addReference(outer, inner, RVector(2, 1), RVector(1, 1, 1), r)->getId();
    const auto plain = addReference(modelSpace(), outer, RVector(0, 0));
    const auto mirrored = addReference(modelSpace(), outer, RVector(0, 0), RVector(1, -1, 1), 0);

    const auto nested = mirrored->getData().getTransformedEntity(nestedId);
    ASSERT_NE(nested, nullptr);
    const auto& data = static_cast<const RBlockReferenceData&>(nested->getData());
    // Here the rotation comes back as -40 degrees, not brought into the range from 0 to 360 as
    // `mirror` does.
    EXPECT_NEAR(data.getRotation(), -r, 1e-12);
    EXPECT_EQ(data.getScaleFactors(), RVector(1, -1, 1));
    EXPECT_TRUE(data.getPosition().AlmostEquals(RVector(2, -1), 1e-12));

    // The whole nested block comes out as the mirror image of the plain reference's.
    const RShapeList shapes = plain->getShapes(RBoundingBox(), false);
    ASSERT_EQ(shapes.size(), 1u);
    // Mirrors the plain reference's line in place across the x axis, which is what the scale
    // (1,-1) of the other reference has to amount to.
    shapes.front()->MirrorAcross(RLine(0, 0, 1, 0));
    EXPECT_EQ(describe(mirrored->getShapes(RBoundingBox(), false)), describe(shapes));
}

TEST_F(BlockReferences, EditingChangesTheReferenceAndDropsItsCaches)
{
    const int block = addBlock("Знак", RVector(2, 2));
    const int lineId = addLine(block, RVector(2, 2), RVector(5, 6))->getId();
    const auto reference = addReference(modelSpace(), block, RVector(10, 10));
    const RBoundingBox box = reference->getBoundingBox(false);
    // Serves as a marker for the cache: getting the same pointer again means the placed copies
    // were kept, another one means they were rebuilt. Holding it also prevents a rebuilt copy from
    // reusing its address.
    const auto placed = reference->getData().getTransformedEntity(lineId);

    // Null moves and turns change nothing and keep the caches.
    EXPECT_FALSE(reference->move(RVector(0, 0)));
    // An invalid vector counts as no move, and a turn of 1e-10 radians as no turn; both answer
    // false.
    EXPECT_FALSE(reference->move(RVector::Invalid));
    EXPECT_FALSE(reference->rotate(1e-10, RVector(3, 3)));
    EXPECT_EQ(reference->getData().getTransformedEntity(lineId), placed);
    EXPECT_EQ(reference->getData().getPosition(), RVector(10, 10));

    // A copy places the block's entities itself, and the original keeps its own.
    const auto copy = reference->clone();
    auto& copyData = static_cast<RBlockReferenceEntity&>(*copy).getData();
    // The clone must not share placed entities with the original, or editing one would show in the
    // other. It has to arrive at the same box with copies of its own.
    const auto copyPlaced = copyData.getTransformedEntity(lineId);
    ASSERT_NE(copyPlaced, nullptr);
    EXPECT_NE(copyPlaced, placed);
    EXPECT_EQ(copyPlaced->getBoundingBox(false).GetMaximum(),
        placed->getBoundingBox(false).GetMaximum());
    EXPECT_EQ(reference->getData().getTransformedEntity(lineId), placed);

    EXPECT_TRUE(reference->move(RVector(3, -2)));
    EXPECT_EQ(reference->getData().getPosition(), RVector(13, 8));
    EXPECT_NE(reference->getData().getTransformedEntity(lineId), placed);
    EXPECT_TRUE(reference->getBoundingBox(false).GetMinimum().AlmostEquals(
        box.GetMinimum().Plus(RVector(3, -2)), 1e-9));

    // The position (13,8) lies (0,8) from the centre of rotation. A quarter turn makes that
    // (-8,0), which gives (5,0).
    EXPECT_TRUE(reference->rotate(90 * kDegree, RVector(13, 0)));
    EXPECT_TRUE(reference->getData().getPosition().AlmostEquals(RVector(5, 0), 1e-9));
    EXPECT_NEAR(reference->getData().getRotation(), 90 * kDegree, 1e-12);

    // Scaling about (1,2) moves the position as well: (5,0) goes to (1 + 4 * 2, 2 - 2 * 0.5) =
    // (9,1).
    EXPECT_TRUE(reference->scale(RVector(2, 0.5, 1), RVector(1, 2)));
    EXPECT_TRUE(reference->getData().getPosition().AlmostEquals(RVector(9, 1), 1e-9));
    EXPECT_EQ(reference->getData().getScaleFactors(), RVector(2, 0.5, 1));
    // The line's far end lies (3,4) from the origin; scaled it is (6,2), turned a quarter (-2,6),
    // and with the position added (7,7).
    EXPECT_EQ(describe(reference->getShapes(RBoundingBox(), false)),
        (std::vector<std::string> { "(9.000000,1.000000)-(7.000000,7.000000)" }));

    const auto describeAll = [](const std::vector<RVector>& points) {
        std::string text;
        for (const RVector& point : points)
            text += describe(point);
        return text;
    };
    // The reference's own grip is its position; the grips of the block's line are answered
    // separately, at their placed coordinates.
    EXPECT_EQ(describeAll(reference->getReferencePoints(0)), "(9.000000,1.000000)");
    EXPECT_EQ(describeAll(reference->getNestedReferencePoints(0)),
        "(9.000000,1.000000)(7.000000,7.000000)");
}

// The box of the lines a reference draws, its nested blocks expanded copy by copy.
RBoundingBox expandedBox(const REntity& reference)
{
    // Stays as constructed if the reference draws nothing, so callers have to check that it is
    // valid before comparing.
    RBoundingBox box;
    for (const auto& shape : reference.getShapes(RBoundingBox(), false))
        box.ExtendBy(shape->ComputeBounds());
    return box;
}

bool sameBox(const RBoundingBox& a, const RBoundingBox& b)
{
    return a.GetMinimum().AlmostEquals(b.GetMinimum(), 1e-9)
        && a.GetMaximum().AlmostEquals(b.GetMaximum(), 1e-9);
}

bool containsBox(const RBoundingBox& outer, const RBoundingBox& inner)
{
    // Works on a copy, as `outer` is const, and widens it slightly so that rounding at a shared
    // edge doesn't count as sticking out.
    return RBoundingBox(outer).Grow(1e-9).ContainsBox(inner);
}

// The angle is in degrees here and is converted when the reference is made.
struct Placement {
    RVector position;
    RVector scale;
    double degrees;
};

// Three levels of blocks: "Деталь" holds two lines, "Узел" a line and two references to it,
// "Сборка" a line and two references to "Узел"; the model space holds one reference to
// "Сборка". Answers that reference; `leafLines` receives the ids of the two lines of "Деталь".
std::shared_ptr<RBlockReferenceEntity> threeLevels(BlockDrawing& drawing,
    const std::array<Placement, 5>& placements, std::vector<int>* leafLines = nullptr)
{
    // Blocks are filled from the inside out. Placements 0 and 1 put "Деталь" into "Узел", 2 and 3
    // put "Узел" into "Сборка", and 4 puts "Сборка" into the model space. Expanded, that makes 2 *
    // (2 * 2 + 1) + 1 = 11 lines.
    const auto place = [&](int holder, int target, const Placement& p) {
        drawing.addReference(holder, target, p.position, p.scale, p.degrees * kDegree);
    };
    // This block and "Сборка" have origins away from (0,0), so a missing shift by the origin would
    // show in the boxes.
    const int leaf = drawing.addBlock("Деталь", RVector(1, 0.5));
    const int first = drawing.addLine(leaf, RVector(1, 0.5), RVector(4, 1.5))->getId();
    const int second = drawing.addLine(leaf, RVector(2, 2.5), RVector(3, -0.5))->getId();
    if (leafLines != nullptr)
        *leafLines = { first, second };
    const int part = drawing.addBlock("Узел");
    drawing.addLine(part, RVector(-1, 0), RVector(0, 1));
    place(part, leaf, placements[0]);
    place(part, leaf, placements[1]);
    const int assembly = drawing.addBlock("Сборка", RVector(-2, 3));
    drawing.addLine(assembly, RVector(5, 5), RVector(6, 5));
    place(assembly, part, placements[2]);
    place(assembly, part, placements[3]);
    return drawing.addReference(drawing.modelSpace(), assembly, placements[4].position,
        placements[4].scale, placements[4].degrees * kDegree);
}

TEST_F(BlockReferences, TheBoxOfNestedReferencesIsThatOfTheirExpandedCopies)
{
    // Turned by right angles, scaled, mirrored (a negative y scale) or scaled unevenly where
    // the block holds lines alone, every copy's box is carried over exactly. Turned by any
    // other angle, the box carried by its corners holds every copy.
    struct Case {
        // Why other angles are inexact: a line from (0,0) to (1,1) turned by 45 degrees becomes
        // vertical with no width, while the turned corners of its unit box span about 1.41. The
        // carried box may be too large but must not be too small.
        const char* what;
        std::array<Placement, 5> placements;
        bool exact;
    };
    const Case cases[] = {
        { "moved only",
            { { { { 2, 1 }, { 1, 1, 1 }, 0 }, { { -3, 4 }, { 1, 1, 1 }, 0 },
                { { 10, 0 }, { 1, 1, 1 }, 0 }, { { 0, -7 }, { 1, 1, 1 }, 0 },
                { { 100, 50 }, { 1, 1, 1 }, 0 } } },
            true },
        { "right angles, scales and mirrors at every level",
            { { { { 2, 1 }, { 2, 0.5, 1 }, 0 }, { { -3, 4 }, { 1, -1, 1 }, 90 },
                { { 10, 0 }, { 0.5, 0.5, 1 }, 180 }, { { 0, -7 }, { 1.5, -1.5, 1 }, -90 },
                { { 100, 50 }, { 2, 2, 1 }, 90 } } },
            true },
        { "mirrored outermost",
            { { { { 2, 1 }, { 3, 3, 1 }, 270 }, { { -3, 4 }, { 1, 1, 1 }, 180 },
                { { 10, 0 }, { 1, -1, 1 }, 90 }, { { 0, -7 }, { 1, 1, 1 }, 0 },
                { { -40.5, 12.25 }, { 0.25, -0.25, 1 }, 180 } } },
            true },
        { "any angles",
            { { { { 2, 1 }, { 1, 1, 1 }, 30 }, { { -3, 4 }, { 2, -2, 1 }, 200 },
                { { 10, 0 }, { 0.5, 0.5, 1 }, -121 }, { { 0, -7 }, { 1, 1, 1 }, 45 },
                { { 100, 50 }, { 1.75, 1.75, 1 }, 17 } } },
            false },
    };
    for (const Case& c : cases) {
        // A new drawing for each case, because the same block names are used again.
        BlockDrawing drawing;
        const auto reference = threeLevels(drawing, c.placements);
        const RBoundingBox expanded = expandedBox(*reference);
        ASSERT_TRUE(expanded.IsValid()) << c.what;
        // The expansion above has filled the caches; dropping them makes the box be measured on
        // its own.
        reference->update();
        const RBoundingBox box = reference->getBoundingBox(false);
        if (c.exact)
            EXPECT_TRUE(sameBox(box, expanded)) << c.what;
        else
            EXPECT_TRUE(containsBox(box, expanded)) << c.what;
    }
}

TEST_F(BlockReferences, EditingAnEntityOfANestedBlockChangesTheBoxesOfTheReferences)
{
    std::vector<int> leafLines;
    // The same placements as the exact case with scales and mirrors, so the box can be compared
    // for equality after every edit.
    const auto reference = threeLevels(*this,
        { { { { 2, 1 }, { 2, 0.5, 1 }, 0 }, { { -3, 4 }, { 1, -1, 1 }, 90 },
            { { 10, 0 }, { 0.5, 0.5, 1 }, 180 }, { { 0, -7 }, { 1.5, -1.5, 1 }, -90 },
            { { 100, 50 }, { 2, 2, 1 }, 90 } } },
        &leafLines);
    document->RebuildSpatialIndex();
    // The line of "Сборка" was saved before its references.
    const int assemblyLine = *document->QueryBlockEntities(document->GetBlockId("Сборка")).begin();
    const auto moveAndSave = [&](int id, const RVector& offset) {
        auto line = storage->queryEntity(id);
        line->move(offset);
        storage->saveObject(line, false);
    };

    struct Edit {
        const char* what;
        std::function<void()> apply;
    };
    // The edits run in this order on one drawing and build on each other: the line moved first is
    // then deleted, and the undone line is the one moved just before.
    const Edit edits[] = {
        { "a line of the innermost block moved and saved",
            [&] { moveAndSave(leafLines[0], RVector(30, -12)); } },
        { "that line deleted", [&] { storage->deleteObject(leafLines[0]); } },
        { "the other line moved and saved while its block is current, after the box was taken",
            [&] {
                document->SetCurrentBlock("Деталь");
                // Leaves a freshly measured box in place while the block is current, so the
                // following save has an existing result to invalidate.
                reference->getBoundingBox(false);
                moveAndSave(leafLines[1], RVector(-20, 15));
            } },
        { "the line of the outer block moved and saved",
            [&] { moveAndSave(assemblyLine, RVector(-80, 60)); } },
        { "that line undone", [&] { storage->setUndoStatus(assemblyLine, true); } },
        { "that line redone", [&] { storage->setUndoStatus(assemblyLine, false); } },
        { "the origin of the middle block moved",
            [&] {
                auto block = storage->queryBlock("Узел");
                block->setOrigin(RVector(-6, 2));
                storage->saveObject(block, false);
            } },
    };
    RBoundingBox before = reference->getBoundingBox(false);
    for (const Edit& edit : edits) {
        edit.apply();
        // Taken without a call to `update()`, so the reference has to notice the edit through the
        // document by itself.
        const RBoundingBox after = reference->getBoundingBox(false);
        // Each edit shifts at least one outer edge. Otherwise a stale box could pass unnoticed.
        EXPECT_FALSE(sameBox(after, before)) << edit.what;
        // Needed for the comparison below: it drops the placed copies, so the expansion reflects
        // the edit and not the earlier contents.
        reference->getData().update();
        EXPECT_TRUE(sameBox(after, expandedBox(*reference))) << edit.what;
        before = after;
    }
}

TEST_F(BlockReferences, ExportHandsTheBlocksLinesOnInDrawOrderWhereTheTransformsPutThem)
{
    const int mark = addBlock("Mark", RVector(1, 1));
    // The line saved first gets the higher draw order, so the export has to start with the second
    // one; the order of saving would give the opposite result.
    addLine(mark, RVector(1, 1), RVector(2, 1))->getData().setDrawOrder(5);
    addLine(mark, RVector(3, 2), RVector(2, 5))->getData().setDrawOrder(2);
    const auto turned = addReference(modelSpace(), mark, RVector(10, 0), RVector(2, 2, 1), 90 * kDegree);
    const auto mirrored
        = addReference(modelSpace(), mark, RVector(-37.5, 212.25), RVector(0.5, -3, 1), 30 * kDegree);

    RecordingExporter exporter(document.get());
    exporter.ExportEntity(*turned, false, false, false);
    exporter.ExportEntity(*mirrored, false, false, false);
    std::vector<std::string> calls;
    for (const auto& call : exporter.calls) {
        if (call.rfind("segment", 0) != 0)
            calls.push_back(call);
    }
    // A reference is announced as "start top" and each of its lines as "start nested". Coordinates
    // are recorded with four significant digits, so -35.133975 reads -35.13 and 210.151924 reads
    // 210.2.
    EXPECT_EQ(calls,
        (std::vector<std::string> { "start top", "start nested", "line (8,4)(2,2) offset nan",
            "start nested", "line (10,0)(10,2) offset nan", "start top", "start nested",
            "line (-35.13,210.2)(-31.07,202.1) offset nan", "start nested",
            "line (-37.5,212.2)(-37.07,212.5) offset nan" }));
}

} // namespace
