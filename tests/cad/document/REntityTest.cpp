/*
 * Exercises entities and their data: how colour, lineweight and linetype resolve through the layer
 * and the stack of enclosing block references, when an entity is visible or editable, and how
 * geometric queries and transformations are answered from shapes. The fixture builds a document
 * with two extra layers and hands out unsaved entities that refer to them by id, so table rows
 * differ only in attributes, layer and stack. Tests outside the fixture mostly use a null
 * document, since geometry needs only the shapes.
 */
#include "cad/document/RBlock.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "TestEntities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const RColor kRed(255, 0, 0, 255, RColor::Fixed);
const RColor kGreen(0, 255, 0, 255, RColor::Fixed);
const RColor kBlue(0, 0, 255, 255, RColor::Fixed);
// The answer expected below whenever a by-layer or by-block colour finds nothing to resolve
// against.
const RColor kWhite(3, RColor::Fixed);

// Data without a shape part.
class ShapelessData : public REntityData {
public:
    using REntityData::REntityData;
    std::vector<RVector> getReferencePoints(int) const override { return {}; }
    bool moveReferencePoint(const RVector&, const RVector&) override { return false; }
};

// Data answering a far line and a three-segment polyline, as compound kinds do.
class TwoShapeData : public ShapelessData {
public:
    using ShapelessData::ShapelessData;
    // The far line comes first, so a query that merely took the first shape would be caught. The
    // polyline is open: four vertices give three segments, with (10, 0) to (10, 10) in the middle.
    RShapeList getShapes(const RBoundingBox&, bool) const override
    {
        auto polyline = std::make_shared<RPolyline>();
        for (const RVector& vertex : { RVector(0, 0), RVector(10, 0), RVector(10, 10), RVector(0, 10) })
            polyline->AppendVertex(vertex, 0);
        return { std::make_shared<RLine>(100, 100, 200, 100), polyline };
    }
};

// A drawing with the layers the resolution tables refer to.
class REntityResolution : public ::testing::Test {
protected:
    REntityResolution()
    {
        auto addLayer = [&](const char* name, const RColor& color, int linetypeId, int weight) {
            auto layer = std::make_shared<RLayer>(
                document.get(), name, false, false, color, linetypeId, weight);
            // Saving is what assigns the id, so the id can be read only afterwards.
            storage->saveObject(layer, false);
            return layer->getId();
        };
        // Looked up before the layers are added, because the Red layer is built with this id.
        continuousId = document->GetLinetypeId("CONTINUOUS");
        redLayer = addLayer("Red", kRed, continuousId, 35);
        // This layer's own weight is again the by-layer code, so resolving through it finds no
        // real weight and has to end in 0.
        byLayerWeightLayer = addLayer("Unweighted", kBlue, -1, REntityData::LineweightByLayer);
    }

    // A block reference (not stored) with the given colour, lineweight and linetype.
    std::unique_ptr<RBlockReferenceEntity> reference(const RColor& color, int lineweight,
        int linetypeId)
    {
        // The target block id -1 names no block; the tests use these references only for their
        // attributes.
        RBlockReferenceData data(-1, RVector(0, 0), RVector(1, 1, 1), 0);
        data.setColor(color);
        data.setLineweight(lineweight);
        data.setLinetypeId(linetypeId);
        data.setLayerId(redLayer);
        return std::make_unique<RBlockReferenceEntity>(document.get(), data);
    }

    TestLineEntity line(int layerId)
    {
        // The entity is never saved, so the layer id may name a layer that does not exist, as the
        // rows with 999 do.
        TestLineEntity entity(document.get(), RLine(0, 0, 10, 0));
        entity.getData().setLayerId(layerId);
        return entity;
    }

    // Members are initialised in the order of declaration, so document must stay above storage,
    // which is taken from it. Both are ready before the constructor body adds the layers.
    std::unique_ptr<RDocument> document = makeTestDocument();
    std::shared_ptr<RStorage> storage = document->GetStorage();
    int continuousId = -1;
    int redLayer = -1;
    int byLayerWeightLayer = -1;
};

TEST(REntity, NewDataHasTheInitialAttributes)
{
    const ShapelessData data(nullptr);
    // A code and not a width: the lineweight table below resolves -4 to 0.
    EXPECT_EQ(data.getLineweight(), -4);
    EXPECT_EQ(data.getLinetypeScale(), 1.0);
    EXPECT_EQ(data.getLayerId(), -1);
    EXPECT_EQ(data.getBlockId(), -1);
    EXPECT_EQ(data.getParentId(), -1);
    EXPECT_EQ(data.getLinetypeId(), -1);
    EXPECT_EQ(data.getDrawOrder(), 0);
    EXPECT_FALSE(data.isSelected());
    EXPECT_EQ(data.getColor(), RColor());
    EXPECT_EQ(data.getLayerName(), "");
}

TEST_F(REntityResolution, ColoursResolveThroughLayerAndReferenceStack)
{
    // The stacks in the table hold plain pointers to these references, so the references have to
    // outlive it.
    const auto green = reference(kGreen, 0, -1);
    const auto byBlockRef = reference(RColor(RColor::ByBlock), 0, -1);
    struct Case {
        const char* what;
        RColor color;
        int layerId;
        RBlockReferenceStack stack;
        bool resolve;
        RColor expected;
    };
    // Stacks run from the outermost reference to the innermost. With green followed by byBlockRef
    // the lookup starts at the end, meets another by-block colour, steps outward and answers
    // green. A lone by-block reference leaves nothing further out, which gives white.
    const Case cases[] = {
        { "by layer", RColor(RColor::ByLayer), redLayer, {}, true, kRed },
        { "by layer, no such layer", RColor(RColor::ByLayer), 999, {}, true, kWhite },
        { "by block outside references", RColor(RColor::ByBlock), redLayer, {}, true, kWhite },
        { "by block in a green reference", RColor(RColor::ByBlock), redLayer, { green.get() },
            true, kGreen },
        { "by block in a by-block reference in a green one", RColor(RColor::ByBlock), redLayer,
            { green.get(), byBlockRef.get() }, true, kGreen },
        { "by block in a lone by-block reference", RColor(RColor::ByBlock), redLayer,
            { byBlockRef.get() }, true, kWhite },
        { "fixed", kBlue, redLayer, { green.get() }, true, kBlue },
        { "stored when not resolving", RColor(RColor::ByLayer), redLayer, {}, false,
            RColor(RColor::ByLayer) },
    };
    for (const Case& c : cases) {
        TestLineEntity entity = line(c.layerId);
        entity.getData().setColor(c.color);
        const RColor color = entity.getColor(c.resolve, c.stack);
        EXPECT_EQ(color, c.expected) << c.what;
        // The mode is checked as well, so that a resolved colour is known to be fixed and the
        // unresolved row is known to have kept its by-layer mode.
        EXPECT_EQ(color.GetMode(), c.expected.GetMode()) << c.what;
    }

    // A reference resolving its own by-block colour looks past itself to the next one out.
    EXPECT_EQ(byBlockRef->getColor(true, { green.get(), byBlockRef.get() }), kGreen);
    // Once the reference itself is passed over, the stack is exhausted.
    EXPECT_EQ(byBlockRef->getColor(true, { byBlockRef.get() }), kWhite);

    // Without a document by-layer colours cannot resolve.
    TestLineEntity loose(nullptr, RLine(0, 0, 1, 0));
    loose.getData().setColor(RColor(RColor::ByLayer));
    EXPECT_EQ(loose.getColor(true, {}), kWhite);

    // Once the layer is gone, its entities fall back to white.
    TestLineEntity entity = line(redLayer);
    entity.getData().setColor(RColor(RColor::ByLayer));
    // The entity keeps the id of the deleted layer, so the lookup now fails just as it does for id
    // 999.
    storage->deleteObject(redLayer);
    EXPECT_EQ(entity.getColor(true, {}), kWhite);
}

TEST_F(REntityResolution, LineweightsResolveToWeightsOrZero)
{
    // One reference carries a real weight and the other a code without one, so that the -2 rows
    // show both outcomes.
    const auto weighted = reference(RColor(), 50, -1);
    const auto unweighted = reference(RColor(), REntityData::LineweightDefault, -1);
    struct Case {
        int lineweight;
        int layerId;
        RBlockReferenceStack stack;
        bool resolve;
        int expected;
    };
    // Negative lineweights are codes: -1 asks the layer, -2 asks the enclosing reference, and -3
    // and -4 have no weight behind them. Resolving gives a real weight or 0, so -1 on Red answers
    // 35, while -2 outside any reference answers 0. Without resolving, the stored code comes back
    // unchanged.
    const Case cases[] = {
        { 25, redLayer, {}, true, 25 },
        { -3, redLayer, {}, true, 0 },
        { -4, redLayer, {}, true, 0 },
        { -1, redLayer, {}, true, 35 },
        { -1, byLayerWeightLayer, {}, true, 0 },
        { -1, 999, {}, true, 0 },
        { -2, redLayer, {}, true, 0 },
        { -2, redLayer, { weighted.get() }, true, 50 },
        { -2, redLayer, { unweighted.get() }, true, 0 },
        { -1, redLayer, {}, false, -1 },
        { -4, redLayer, {}, false, -4 },
    };
    for (const Case& c : cases) {
        TestLineEntity entity = line(c.layerId);
        entity.getData().setLineweight(c.lineweight);
        EXPECT_EQ(entity.getLineweight(c.resolve, c.stack), c.expected)
            << c.lineweight << " on layer " << c.layerId;
    }
}

TEST_F(REntityResolution, LinetypesResolveByLayerAndByBlock)
{
    // For linetypes, by-layer and by-block are entries with ids found by name, unlike colours,
    // where they are modes.
    const int byLayer = document->GetLinetypeId("BYLAYER");
    const int byBlock = document->GetLinetypeId("BYBLOCK");
    // The id 17 is only a marker: the rows check that this number comes through, not what it
    // names.
    const auto dashed = reference(RColor(), 0, 17);
    struct Case {
        int linetypeId;
        int layerId;
        RBlockReferenceStack stack;
        int expected;
    };
    // What cannot be resolved answers -1, for a missing layer as well as for by-block outside any
    // reference. An id that is neither by-layer nor by-block comes back as it is.
    const Case cases[] = {
        { byLayer, redLayer, {}, continuousId },
        { byLayer, 999, {}, -1 },
        { byBlock, redLayer, {}, -1 },
        { byBlock, redLayer, { dashed.get() }, 17 },
        { 17, redLayer, {}, 17 },
    };
    for (const Case& c : cases) {
        TestLineEntity entity = line(c.layerId);
        entity.getData().setLinetypeId(c.linetypeId);
        EXPECT_EQ(entity.getLinetypeId(true, c.stack), c.expected) << c.linetypeId;
        EXPECT_EQ(entity.getLinetypeId(false, c.stack), c.linetypeId);
    }

    // With no document there is no layer to ask, and the stored by-layer id itself is answered
    // instead of -1.
    TestLineEntity loose(nullptr, RLine(0, 0, 1, 0));
    loose.getData().setLinetypeId(byLayer);
    EXPECT_EQ(loose.getLinetypeId(true, {}), byLayer);
}

TEST_F(REntityResolution, LinetypeIsSetAndReadByPattern)
{
    TestLineEntity entity = line(redLayer);
    // setLinetype stores the id of the document's linetype that bears the pattern's name. The
    // match is case-sensitive, so the lower-case name further down finds nothing and resets the id
    // to -1.
    entity.getData().setLinetype(RDashPattern(true, "CONTINUOUS", ""));
    EXPECT_EQ(entity.getData().getLinetypeId(), continuousId);
    EXPECT_EQ(entity.getData().getDashPattern().GetName(), "CONTINUOUS");
    entity.getData().setLinetype(RDashPattern(true, "continuous", ""));
    EXPECT_EQ(entity.getData().getLinetypeId(), -1);
    EXPECT_EQ(entity.getData().getDashPattern().GetName(), "");
    EXPECT_EQ(entity.getData().getLayerName(), "Red");

    ShapelessData loose(nullptr);
    // Without a document the name cannot be looked up, and the id set here must be left standing
    // instead of being reset to -1.
    loose.setLinetypeId(5);
    loose.setLinetype(RDashPattern(true, "CONTINUOUS", ""));
    EXPECT_EQ(loose.getLinetypeId(), 5);
}

TEST_F(REntityResolution, VisibilityAndEditabilityFollowLayersAndBlocks)
{
    // The two optional flags of saveLayer are frozen and locked, in that order.
    const int plain = saveLayer(*document, "Plain");
    const int frozen = saveLayer(*document, "Frozen", true);
    const int locked = saveLayer(*document, "Locked", false, true);
    const int frozenAndLocked = saveLayer(*document, "Both", true, true);
    auto frozenBlock = std::make_shared<RBlock>(document.get(), "Hidden", RVector(0, 0));
    frozenBlock->setFrozen(true);
    storage->saveObject(frozenBlock, false);

    struct Case {
        const char* what;
        int layerId;
        int targetBlockId; // -1: a line, else a reference to that block
        bool visible;
        bool editable;
        bool editableAllowingInvisible;
    };
    // Freezing hides an entity and so also forbids editing it, unless invisible entities are
    // allowed. Locking forbids editing either way but leaves the entity visible. A reference
    // follows its target block as well as its own layer, and a target that does not exist, such as
    // 999, hides nothing.
    const Case cases[] = {
        { "plain layer", plain, -1, true, true, true },
        { "frozen layer", frozen, -1, false, false, true },
        { "locked layer", locked, -1, true, false, false },
        { "frozen and locked", frozenAndLocked, -1, false, false, false },
        { "reference to a frozen block", plain, frozenBlock->getId(), false, false, true },
        { "reference to a visible block", plain, document->GetModelSpaceBlockId(), true, true,
            true },
        { "reference to no block", plain, 999, true, true, true },
    };
    for (const Case& c : cases) {
        std::unique_ptr<REntity> entity;
        if (c.targetBlockId == -1) {
            entity = std::make_unique<TestLineEntity>(line(c.layerId));
        } else {
            RBlockReferenceData data(c.targetBlockId, RVector(0, 0), RVector(1, 1, 1), 0);
            data.setLayerId(c.layerId);
            entity = std::make_unique<RBlockReferenceEntity>(document.get(), data);
        }
        EXPECT_EQ(entity->isVisible(), c.visible) << c.what;
        EXPECT_EQ(entity->isEditable(false), c.editable) << c.what;
        EXPECT_EQ(entity->isEditable(true), c.editableAllowingInvisible) << c.what;
    }

    // The layer id names the frozen layer, but without a document there is nothing to look it up
    // in, so the entity counts as visible and editable.
    TestLineEntity loose(nullptr, RLine(0, 0, 1, 0));
    loose.getData().setLayerId(frozen);
    EXPECT_TRUE(loose.isVisible());
    EXPECT_TRUE(loose.isEditable(false));
}

TEST(REntity, KindClassification)
{
    for (int type = 0; type <= 31; ++type) {
        // Types 19 to 26 are the dimensions, and each of them counts as compound too. Type 27 is
        // compound without being a dimension, while its neighbours 18 and 28 are neither, which
        // pins both ends of the range.
        const bool dimension = type >= 19 && type <= 26;
        const bool compound = type == 2 || type == 16 || type == 17 || dimension || type == 27;
        EXPECT_EQ(REntity::isDimensionKind(type), dimension) << type;
        EXPECT_EQ(REntity::isCompoundKind(type), compound) << type;
    }
}

TEST(REntity, GeometricQueriesWorkOnTheShapes)
{
    TestLineEntity line(nullptr, RLine(0, 0, 10, 0));
    EXPECT_EQ(line.getPointOnEntity(), RVector(0, 0));
    EXPECT_EQ(line.getBoundingBox(false).GetMaximum(), RVector(10, 0));
    ASSERT_EQ(line.getBoundingBoxes(false).size(), 1u);
    // A default-constructed box puts no limit on the query: both end points come back.
    EXPECT_EQ(line.getEndPoints(RBoundingBox()), (std::vector<RVector> { RVector(0, 0), RVector(10, 0) }));
    EXPECT_EQ(line.getMiddlePoints(RBoundingBox()), (std::vector<RVector> { RVector(5, 0) }));
    // The vector runs from the closest point to the given one: from (5, 0) to (5, 3) is (0, 3).
    EXPECT_EQ(line.getVectorToPoint(RVector(5, 3), true, 1e300), RVector(0, 3));
    EXPECT_DOUBLE_EQ(line.getDistanceTo(RVector(5, 3), true, 0, false, 1e300), 3);
    // The tolerance lies between the two offsets tried here: 0.00005 off the line still counts as
    // on it, 0.001 does not.
    EXPECT_TRUE(line.liesOnEntity(RVector(5, 0.00005), true));
    EXPECT_FALSE(line.liesOnEntity(RVector(5, 0.001), true));
    EXPECT_TRUE(line.liesInsideBox(RBoundingBox(RVector(-1, -1), RVector(10, 1))));
    // The box ends at x = 9 while the line runs on to 10, so lying partly inside is not enough.
    EXPECT_FALSE(line.liesInsideBox(RBoundingBox(RVector(-1, -1), RVector(9, 1))));
    // NaN as the range sets no limit. The point (20, 5) projects to x = 20, beyond the segment, so
    // the answer is its end (10, 0).
    EXPECT_EQ(line.getClosestPointOnEntity(RVector(20, 5), std::nan(""), true), RVector(10, 0));

    // A circle has no end points: the point on it is the one nearest the origin.
    TestCircleEntity circle(nullptr, RCircle(RVector(10, 0), 5));
    // Centre (10, 0) and radius 5 put the circle on the x axis at 5 and 15, and 5 is nearer the
    // origin.
    EXPECT_TRUE(circle.getPointOnEntity().AlmostEquals(RVector(5, 0), 1e-9));
    EXPECT_EQ(circle.getCentrePoints(RBoundingBox()), (std::vector<RVector> { RVector(10, 0) }));

    // Without shapes there is nothing to measure.
    const ShapelessData shapeless(nullptr);
    // NaN says that nothing was measured. It compares unequal to everything, itself included, so
    // it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(shapeless.getDistanceTo(RVector(1, 1), true, 0, false, 1e300)));
    EXPECT_FALSE(shapeless.getBoundingBox(false).IsValid());
    EXPECT_FALSE(shapeless.getPointOnEntity().IsValid());
    EXPECT_EQ(shapeless.getNearestShape(RVector(0, 0), std::nan(""), false), nullptr);
}

TEST(REntity, TransformationsNeedAShapePart)
{
    ShapelessData shapeless(nullptr);
    // The return value is the sign that nothing was transformed, so each call must answer false
    // instead of succeeding without effect.
    EXPECT_FALSE(shapeless.move(RVector(1, 0)));
    EXPECT_FALSE(shapeless.rotate(1, RVector(0, 0)));
    EXPECT_FALSE(shapeless.scale(2, RVector(0, 0)));
    EXPECT_FALSE(shapeless.mirror(RVector(0, 0), RVector(0, 1)));
    EXPECT_FALSE(shapeless.flipHorizontal());

    // The steps build on each other. Moving by (1, 0) gives (2, 1) to (4, 1), doubling about the
    // origin gives (4, 2) to (8, 2), the horizontal flip negates x for a start of (-4, 2), and the
    // vertical flip negates y for (-4, -2).
    TestLineEntity line(nullptr, RLine(1, 1, 3, 1));
    EXPECT_TRUE(line.move(RVector(1, 0)));
    EXPECT_EQ(line.getData().StartPoint(), RVector(2, 1));
    EXPECT_TRUE(line.scale(2, RVector(0, 0)));
    EXPECT_EQ(line.getData().EndPoint(), RVector(8, 2));
    EXPECT_TRUE(line.flipHorizontal());
    EXPECT_TRUE(line.getData().StartPoint().AlmostEquals(RVector(-4, 2), 1e-9));
    EXPECT_TRUE(line.flipVertical());
    EXPECT_TRUE(line.getData().StartPoint().AlmostEquals(RVector(-4, -2), 1e-9));
    // The data object is itself the shape, so the pointer must lead to the entity's own data and
    // not to a copy.
    EXPECT_EQ(line.asShapeReadOnly(), static_cast<const RShape*>(&line.getData()));
}

TEST(REntity, IntersectionsComeFromTheShapes)
{
    TestLineEntity rising(nullptr, RLine(0, 0, 2, 2));
    TestLineEntity falling(nullptr, RLine(0, 2, 2, 0));
    // A vertical line at x = 10 from y = 0 to 5. The rising diagonal reaches x = 10 at (10, 10),
    // beyond the ends of both lines, so the point is found only when the query is not limited to
    // the segments.
    const RLine far(10, 0, 10, 5);
    EXPECT_EQ(rising.getIntersectionPoints(falling, true, RBoundingBox(), false),
        (std::vector<RVector> { RVector(1, 1) }));
    EXPECT_EQ(rising.getIntersectionPoints(falling.getData(), true, RBoundingBox()),
        (std::vector<RVector> { RVector(1, 1) }));
    EXPECT_TRUE(rising.intersectsWith(falling.getData()));
    EXPECT_FALSE(rising.intersectsWith(far));
    EXPECT_TRUE(rising.getIntersectionPoints(far, true, RBoundingBox(), false).empty());
    EXPECT_EQ(rising.getIntersectionPoints(far, false, RBoundingBox(), false),
        (std::vector<RVector> { RVector(10, 10) }));

    // A stored polyline met with itself asks for its self-intersections only (each crossing
    // is found from both of its segments).
    const auto document = makeTestDocument();
    // The first segment, (0, 0) to (2, 2), and the third, (2, 0) to (0, 2), cross at (1, 1); the
    // second only joins them.
    RPolyline crossing;
    for (const RVector& vertex : { RVector(0, 0), RVector(2, 2), RVector(2, 0), RVector(0, 2) })
        crossing.AppendVertex(vertex, 0);
    // Saving gives the polyline an id, and the id is what marks both sides of the query below as
    // the same entity.
    const auto polyline = saveOnLayer(*document,
        std::make_shared<TestPolylineEntity>(document.get(), crossing), document->GetLayerId("0"));
    const std::vector<RVector> selfPoints
        = polyline->getIntersectionPoints(*polyline, true, RBoundingBox(), false);
    ASSERT_EQ(selfPoints.size(), 2u);
    for (const RVector& point : selfPoints)
        EXPECT_TRUE(point.AlmostEquals(RVector(1, 1), 1e-9));
    // A copy under another id is another entity: every segment meets every other.
    TestPolylineEntity other(*polyline);
    other.setId(polyline->getId() + 1);
    EXPECT_GT(polyline->getIntersectionPoints(other, true, RBoundingBox(), false).size(), 1u);
}

TEST(REntity, NearestShapeIsTheSingleShapeOrTheNearestPiece)
{
    // One shape is answered however far away the point lies.
    TestLineEntity line(nullptr, RLine(0, 0, 10, 0));
    const auto only = line.getNearestShape(RVector(500, 500), std::nan(""), false);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(dynamic_cast<RLine&>(*only).EndPoint(), RVector(10, 0));

    // Among several, explodable shapes count piece by piece.
    const TwoShapeData data(nullptr);
    // The point (11, 5) is 1 away from the middle segment and more than 5 from the other two. The
    // answer is that segment as a line of its own and not the whole polyline, which the cast
    // checks.
    const auto nearest = data.getNearestShape(RVector(11, 5), std::nan(""), true);
    const auto* segment = dynamic_cast<const RLine*>(nearest.get());
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->StartPoint(), RVector(10, 0));
    EXPECT_EQ(segment->EndPoint(), RVector(10, 10));
    // The point lies 1 above the far line, which is a single piece and is answered as it stands.
    const auto far = data.getNearestShape(RVector(150, 101), std::nan(""), true);
    ASSERT_NE(dynamic_cast<const RLine*>(far.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const RLine&>(*far).StartPoint(), RVector(100, 100));
}

} // namespace
