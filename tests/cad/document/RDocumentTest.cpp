/*
 * Checks a drawing document together with the storage that holds its objects and the spatial index
 * that finds entities by place. The tests save objects through the storage, which gives them their
 * ids, and then look at the results through the document's queries. The index is filled by an
 * explicit rebuild, so region tests rebuild after saving, and some tests skip that step on purpose
 * to show what the index does not know. Two drawings are shared: one with lines on plain, frozen
 * and locked layers, and one with blocks nested through references, which two fixtures build upon.
 * Expected ids and boxes follow from the default content and the placements made in the code.
 */
#include "cad/document/RBlock.h"
#include "cad/document/RDocumentVariables.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "TestEntities.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Ids = std::set<int>;

// The default ids are fixed by the order of creation: linetypes 0 to 2, layer "0" as 3, the model
// space block as 4 and the document variables as 5. Other tests in this file count on them, so a
// new default object would shift their expectations too.
TEST(RDocument, ANewDocumentHoldsExactlyTheDefaultContent)
{
    const auto document = makeTestDocument();
    const auto storage = document->GetStorage();
    EXPECT_EQ(storage->queryAllObjects(), (Ids { 0, 1, 2, 3, 4, 5 }));
    for (int id = 0; id <= 5; ++id)
        EXPECT_EQ(storage->queryObjectDirect(id)->getHandle(), id);
    // The counter holds the next id to give out, one past the last default object.
    EXPECT_EQ(storage->getObjectIdCounter(), 6);

    const std::pair<const char*, const char*> linetypes[]
        = { { "BYLAYER", "By Layer" }, { "BYBLOCK", "By Block" }, { "CONTINUOUS", "Solid line" } };
    for (int id = 0; id < 3; ++id) {
        const RDashPattern pattern = document->QueryLinetypeDirect(id)->GetPattern();
        EXPECT_EQ(pattern.GetName(), linetypes[id].first);
        EXPECT_EQ(pattern.GetDescription(), linetypes[id].second);
        EXPECT_TRUE(pattern.IsMetric());
        // None of the three default patterns counts as valid, the continuous one included, so
        // validity cannot be used to tell whether a linetype exists.
        EXPECT_FALSE(pattern.isValid());
    }
    EXPECT_TRUE(document->IsLinetypeByLayer(0));
    EXPECT_TRUE(document->IsLinetypeByBlock(1));
    EXPECT_FALSE(document->IsLinetypeByLayer(1));

    const auto layer = document->QueryLayerDirect(3);
    EXPECT_EQ(layer->getName(), "0");
    EXPECT_FALSE(layer->isFrozen());
    EXPECT_FALSE(layer->isLocked());
    EXPECT_EQ(layer->getColor(), RColor());
    // The layer names CONTINUOUS (id 2) itself, while the document's current linetype checked
    // below is BYLAYER (id 0).
    EXPECT_EQ(layer->getLinetypeId(), 2);
    EXPECT_EQ(layer->getLineweight(), 25);

    const auto block = document->QueryBlockDirect(4);
    EXPECT_EQ(block->getName(), "*Model_Space");
    EXPECT_EQ(block->getOrigin(), RVector(0, 0, 0));
    EXPECT_EQ(document->GetModelSpaceBlockId(), 4);
    EXPECT_EQ(document->GetCurrentBlockId(), 4);
    EXPECT_EQ(document->GetCurrentLayerId(), 3);
    EXPECT_EQ(document->GetCurrentLinetypeId(), 0);
    EXPECT_EQ(document->GetUnit(), 4);
    EXPECT_TRUE(document->IsMetric());
    EXPECT_EQ(document->GetDimensionFont(), "Standard");
    EXPECT_EQ(storage->getLinetypeScale(), 1.0);
    EXPECT_EQ(document->QueryDocumentVariablesDirect()->getId(), 5);
    EXPECT_EQ(document->GetFileName(), "");
    EXPECT_EQ(document->GetFileFormat(), "");

    using H = RHeaderVariable;
    const std::pair<int, RVariant> known[] = { { H::DIMTXT, RVariant(2.5) },
        { H::DIMEXE, RVariant(1.25) }, { H::DIMEXO, RVariant(0.625) },
        { H::DIMGAP, RVariant(0.625) }, { H::DIMASZ, RVariant(2.5) },
        { H::DIMSCALE, RVariant(1.0) }, { H::DIMTSZ, RVariant(0.0) }, { H::DIMLUNIT, RVariant(2) },
        { H::DIMDEC, RVariant(4) }, { H::DIMZIN, RVariant(8) }, { H::DIMAUNIT, RVariant(0) },
        { H::DIMADEC, RVariant(0) }, { H::DIMAZIN, RVariant(2) } };
    const auto variables = document->QueryDocumentVariablesDirect();
    // Counting the stored keys over the whole range catches a default that was added without being
    // listed above; the loop over `known` alone would miss it.
    int storedKeys = 0;
    for (int key = 0; key < H::Count; ++key)
        storedKeys += variables->hasKnownVariable(key);
    EXPECT_EQ(storedKeys, 13);
    for (const auto& [key, value] : known) {
        // The empty fallback makes a missing variable show as a mismatch. The type is compared as
        // well as the value, so that an integer stored where a double is expected, such as 1 for
        // 1.0, is noticed.
        const RVariant stored = document->GetKnownVariable(key, RVariant());
        EXPECT_EQ(stored.GetTypeId(), value.GetTypeId()) << key;
        EXPECT_TRUE(stored.Equals(value)) << key;
    }

    // A sorted map, so the names collected from it come out in ascending order, which is also the
    // order expected of GetVariableNames at the end.
    std::map<std::string, RVariant> named = { { "MultiPageSettings/Columns", RVariant(1) },
        { "MultiPageSettings/Rows", RVariant(1) },
        { "MultiPageSettings/GlueMarginsLeft", RVariant(0) },
        { "MultiPageSettings/GlueMarginsTop", RVariant(0) },
        { "MultiPageSettings/GlueMarginsRight", RVariant(0) },
        { "MultiPageSettings/GlueMarginsBottom", RVariant(0) },
        { "MultiPageSettings/PrintCropMarks", RVariant(false) },
        { "PageSettings/PaperWidth", RVariant(210) }, { "PageSettings/PaperHeight", RVariant(297) },
        { "PageSettings/PageOrientation", RVariant(true) },
        { "UnitSettings/PaperUnit", RVariant(4) }, { "PageSettings/OffsetX", RVariant(0) },
        { "PageSettings/OffsetY", RVariant(0) }, { "PageSettings/Scale", RVariant(true) },
        { "PageSettings/ShowPaperBorders", RVariant(true) } };
    // Each of the four suffixes adds seven grid variables, which makes 28 on top of the 15 above
    // and gives the 43 names checked below.
    for (const char* view : { "00", "01", "02", "03" }) {
        const std::string suffix = view;
        named["Grid/DisplayGrid" + suffix] = RVariant(true);
        named["Grid/IsometricGrid" + suffix] = RVariant(false);
        named["Grid/IsometricProjection" + suffix] = RVariant(0);
        named["Grid/GridSpacingX" + suffix] = RVariant(true);
        named["Grid/GridSpacingY" + suffix] = RVariant(true);
        named["Grid/MetaGridSpacingX" + suffix] = RVariant(true);
        named["Grid/MetaGridSpacingY" + suffix] = RVariant(true);
    }
    std::vector<std::string> names;
    for (const auto& [name, value] : named) {
        names.push_back(name);
        const RVariant stored = document->GetVariable(name, RVariant());
        EXPECT_EQ(stored.GetTypeId(), value.GetTypeId()) << name;
        EXPECT_TRUE(stored.Equals(value)) << name;
    }
    EXPECT_EQ(names.size(), 43u);
    // Comparing the whole list also fails on a stored variable that is not expected, which the
    // lookups by name cannot see.
    EXPECT_EQ(document->GetVariableNames(), names);
}

// Objects, variables, the file name and the index go back to a new document's state, but the file
// format stays as well as the unit.
TEST(RDocument, ClearRestoresTheDefaultsAndKeepsTheUnit)
{
    const auto document = makeTestDocument();
    auto line = std::make_shared<TestLineEntity>(document.get(), RLine(0, 0, 1, 1));
    saveOnLayer(*document, line, document->GetLayerId("0"));
    // Puts the line into the index first; otherwise the empty search result at the end would prove
    // nothing about Clear.
    document->RebuildSpatialIndex();
    document->SetUnit(1);
    document->SetFileName("a.dxf");
    document->SetFileFormat("R15");
    document->SetVariable("Extra", RVariant(1), true);

    document->Clear();
    EXPECT_EQ(document->GetUnit(), 1);
    EXPECT_FALSE(document->IsMetric());
    EXPECT_EQ(document->GetFileName(), "");
    EXPECT_EQ(document->GetFileFormat(), "R15");
    // The ids start again from 0, so the defaults have the same ids as in a new document and the
    // line's id is gone.
    EXPECT_EQ(document->GetStorage()->queryAllObjects(), (Ids { 0, 1, 2, 3, 4, 5 }));
    // The fallback 7 comes back instead of the stored 1, which shows that the variable itself was
    // removed.
    EXPECT_EQ(document->GetVariable("Extra", RVariant(7)).AsInt(), 7);
    EXPECT_TRUE(document->GetSpatialIndex()->FindOverlapping(
        RBoundingBox(RVector(-1, -1), RVector(2, 2)), nullptr).empty());
}

// The source holds a frozen layer, a block with content, a reference to it, an undone line and a
// deleted one, so that ids, states and links between objects are all put to the test by one copy.
TEST(RDocument, ACopyHoldsTheSourcesObjectsUnderTheirIdsAndStandsApartFromIt)
{
    const auto source = makeTestDocument();
    const auto from = source->GetStorage();
    const int walls = saveLayer(*source, "Walls", true);
    const auto lineOn = [&](const RLine& shape) {
        return saveOnLayer(*source, std::make_shared<TestLineEntity>(source.get(), shape), walls);
    };
    const auto line = lineOn(RLine(0, 0, 4, 2));
    auto block = std::make_shared<RBlock>(source.get(), "B", RVector(0, 0));
    // The block must be saved before the circle and the reference are set up, because both store
    // the id it receives here.
    from->saveObject(block, false);
    auto circle = std::make_shared<TestCircleEntity>(source.get(), RCircle(RVector(0, 0), 1));
    circle->getData().setLayerId(walls);
    circle->getData().setBlockId(block->getId());
    from->saveObject(circle, false);
    const auto reference = saveOnLayer(*source,
        std::make_shared<RBlockReferenceEntity>(
            source.get(), RBlockReferenceData(block->getId(), RVector(10, 10), RVector(1, 1, 1), 0)),
        walls);
    const auto undone = lineOn(RLine(5, 5, 6, 6));
    // An undone object stays in the storage with its id, so the copy has to take it over together
    // with its undone state.
    from->setUndoStatus(undone->getId(), true);
    const auto gone = lineOn(RLine(7, 7, 8, 8));
    // This line was saved last, so its id lies above those of the objects that remain. A copy that
    // worked out its counters from the objects it received could then fall behind the source,
    // which the counter checks below would show.
    from->deleteObject(gone->getId());
    source->SetUnit(1);
    source->SetDimensionFont("gost");
    source->SetVariable("Extra", RVariant(3), true);
    source->SetFileName("frame.dxf");
    source->SetFileFormat("R15");
    source->RebuildSpatialIndex();

    // A drawing with content of its own and a pen of its own.
    const auto copy = makeTestDocument();
    // This layer must vanish, since copying replaces the content and does not merge it. The
    // lineweight set next must survive, since the current pen is not taken from the source.
    saveLayer(*copy, "Old");
    copy->SetCurrentLineweight(35);
    ASSERT_TRUE(copy->CopyContent(*source));

    const auto to = copy->GetStorage();
    EXPECT_EQ(to->queryAllObjects(), from->queryAllObjects());
    EXPECT_EQ(copy->QueryAllEntities(true, true, 0), source->QueryAllEntities(true, true, 0));
    for (int id : copy->QueryAllEntities(true, true, 0)) {
        const auto original = source->QueryEntityDirect(id);
        const auto copied = copy->QueryEntityDirect(id);
        // Equal ids must not mean shared objects: a shared entity would carry edits from one
        // drawing into the other.
        EXPECT_NE(copied, original) << id;
        EXPECT_EQ(copied->getHandle(), original->getHandle()) << id;
        EXPECT_EQ(copied->getData().getDrawOrder(), original->getData().getDrawOrder()) << id;
        // The entity and its data each give a document, and both have to name the copy. One left
        // pointing at the source would look up layers and blocks there, and would dangle once the
        // source is destroyed.
        EXPECT_EQ(copied->getDocument(), copy.get()) << id;
        EXPECT_EQ(copied->getData().getDocument(), copy.get()) << id;
        EXPECT_EQ(copied->isUndone(), original->isUndone()) << id;
    }
    EXPECT_FALSE(copy->QueryLayer("Old"));
    EXPECT_TRUE(copy->IsLayerFrozen(walls));
    EXPECT_EQ(copy->GetUnit(), 1);
    EXPECT_EQ(copy->GetDimensionFont(), "gost");
    // Stored as "Extra" and asked for as "extra": variable names are found regardless of case.
    EXPECT_EQ(copy->GetVariable("extra", RVariant()).AsInt(), 3);
    EXPECT_EQ(copy->GetFileName(), "frame.dxf");
    EXPECT_EQ(copy->GetFileFormat(), "R15");
    EXPECT_EQ(copy->GetCurrentLineweight(), 35);
    EXPECT_EQ(to->getObjectIdCounter(), from->getObjectIdCounter());
    EXPECT_EQ(to->getObjectHandleCounter(), from->getObjectHandleCounter());
    EXPECT_EQ(to->getMaxDrawOrder(), from->getMaxDrawOrder());
    // The reference draws the copy's block, and the index holds the copied entities.
    const auto boxOf = [](const RDocument& document, int id) {
        return document.QueryEntityDirect(id)->getBoundingBox(false);
    };
    // The circle of radius 1 around the block's origin is placed at (10, 10), so the reference's
    // box starts at 10 - 1 = 9 in both directions.
    EXPECT_EQ(boxOf(*copy, reference->getId()).GetMinimum(), RVector(9, 9));
    // The test never rebuilds the copy's index, so CopyContent must have filled it.
    const auto found = copy->GetSpatialIndex()->FindOverlapping(
        RBoundingBox(RVector(-1, -1), RVector(12, 12)), nullptr);
    EXPECT_TRUE(found.contains(line->getId()));
    EXPECT_TRUE(found.contains(reference->getId()));

    // Edits of the copy leave the source alone, and both give the next object the same id.
    copy->QueryEntityDirect(line->getId())->move(RVector(100, 0));
    copy->QueryBlockDirect(block->getId())->setOrigin(RVector(1, 1));
    EXPECT_EQ(boxOf(*source, line->getId()).GetMinimum(), RVector(0, 0));
    EXPECT_EQ(source->QueryBlockDirect(block->getId())->getOrigin(), RVector(0, 0));
    auto next = std::make_shared<TestLineEntity>(copy.get(), RLine(0, 0, 1, 0));
    auto sourceNext = std::make_shared<TestLineEntity>(source.get(), RLine(0, 0, 1, 0));
    // The layer id from the source can be used in both documents because the copy keeps ids. Equal
    // counters then give both new lines the same id and handle.
    saveOnLayer(*copy, next, walls);
    saveOnLayer(*source, sourceNext, walls);
    EXPECT_EQ(next->getId(), sourceNext->getId());
    EXPECT_EQ(next->getHandle(), sourceNext->getHandle());
}

TEST(RDocument, ACopiedReferenceOutlivesItsSourceAndShowsTheCopysBlock)
{
    // Copied by the storage alone or as a whole drawing, after the source's reference cached
    // its placed circle and box, with the counts of changes of the source when it cached and
    // of the copy made equal, as they may be by chance.
    for (const bool wholeDrawing : { false, true }) {
        SCOPED_TRACE(wholeDrawing);
        auto source = makeTestDocument();
        auto block = std::make_shared<RBlock>(source.get(), "Болт", RVector(0, 0));
        source->GetStorage()->saveObject(block, false);
        auto circle
            = std::make_shared<TestCircleEntity>(source.get(), RCircle(RVector(0, 0), 1.5));
        circle->getData().setLayerId(source->GetCurrentLayerId());
        circle->getData().setBlockId(block->getId());
        source->GetStorage()->saveObject(circle, false);
        auto reference = saveOnLayer(*source,
            std::make_shared<RBlockReferenceEntity>(source.get(),
                RBlockReferenceData(block->getId(), RVector(10, 10), RVector(1, 1, 1), 0)),
            source->GetCurrentLayerId());
        // Copies the source by the route under test: the whole drawing, or its storage alone.
        const auto copyInto = [&](RDocument& copy) {
            return wholeDrawing ? copy.CopyContent(*source)
                                : copy.GetStorage()->copyFrom(*source->GetStorage());
        };
        // Redoing the circle, which is not undone, counts as a change of its block.
        const int circleId = circle->getId();
        // Raises a document's count of block changes to `changes`. A count that is already higher
        // is left alone, since it cannot be lowered here; the assertion after the second copy
        // would report that.
        const auto countUpTo = [&](RDocument& document, std::uint64_t changes) {
            while (document.GetBlockContentVersion() < changes)
                document.GetStorage()->setUndoStatus(circleId, false);
        };
        // Copying changes the count of the receiving document by an amount not known beforehand.
        // The trial copy measures it, so that the source can be brought at least that far before
        // its reference caches anything. The real copy then starts no higher than the source and
        // can be counted up to match it.
        const auto trial = makeTestDocument();
        ASSERT_TRUE(copyInto(*trial));
        countUpTo(*source, trial->GetBlockContentVersion());
        source->RebuildSpatialIndex();
        // Asking for the box is what makes the source's reference fill its cache. With radius 1.5
        // around (10, 10) the box starts at 8.5.
        ASSERT_EQ(reference->getBoundingBox(false).GetMinimum(), RVector(8.5, 8.5));

        const auto copy = makeTestDocument();
        ASSERT_TRUE(copyInto(*copy));
        countUpTo(*copy, source->GetBlockContentVersion());
        ASSERT_EQ(copy->GetBlockContentVersion(), source->GetBlockContentVersion());
        const auto copied = copy->QueryEntityDirect(reference->getId());
        // These pointers share ownership of the source's objects, so they are released before the
        // document; otherwise they would keep the old entities alive and hide a copy that still
        // leans on them. The ids needed later were read before this point.
        reference.reset();
        circle.reset();
        block.reset();
        source.reset();
        const auto& data = static_cast<const RBlockReferenceData&>(copied->getData());
        // A cache carried over from the source would pass for current here, because both counts
        // are equal. The placed circle must nevertheless belong to the copy.
        const auto placed = data.getTransformedEntity(circleId);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->getDocument(), copy.get());
        // The far corner is 10 + 1.5 = 11.5, worked out after the source is gone.
        EXPECT_EQ(copied->getBoundingBox(false).GetMaximum(), RVector(11.5, 11.5));
        EXPECT_EQ(copied->getShapes(RBoundingBox(), false).size(), 1U);
    }
}

// The constructor has already created the defaults, as the layer lookup before Init shows, so this
// Init runs on a storage that holds them.
TEST(RDocument, InitKeepsDefaultObjectsThatExist)
{
    auto storage = std::make_shared<RMemoryStorage>();
    RDocument first(storage, std::make_shared<RSpatialIndexSimple>());
    first.QueryLayerDirect("0")->setLineweight(50);
    first.SetCurrentLinetype("CONTINUOUS");

    // Existing objects keep their changes, here lineweight 50 instead of the default 25, while the
    // current linetype goes back from CONTINUOUS to BYLAYER. No second layer "0" or model space is
    // added.
    first.Init();
    EXPECT_EQ(first.GetLayerId("0"), 3);
    EXPECT_EQ(first.QueryLayerDirect(3)->getLineweight(), 50);
    EXPECT_EQ(first.GetCurrentLinetypeId(), 0);
    EXPECT_EQ(first.GetBlockNames(), (std::set<std::string> { "*Model_Space" }));
}

TEST(RDocument, AStorageOutlivingItsDocumentForgetsIt)
{
    // The test shares ownership of the storage, so it lives on after the inner scope destroys the
    // document. The storage's pointer back to the document has to be cleared then, or it would
    // dangle.
    auto storage = std::make_shared<RMemoryStorage>();
    {
        const RDocument document(storage, std::make_shared<RSpatialIndexSimple>());
        EXPECT_EQ(storage->getDocument(), &document);
    }
    EXPECT_EQ(storage->getDocument(), nullptr);
}

TEST(RDocument, DimensionSettingsReadStoredValuesOrDefaults)
{
    const auto document = makeTestDocument();
    EXPECT_EQ(document->GetDimLinearFormat(), 2);
    EXPECT_EQ(document->GetDimLinearPrecision(), 4);
    EXPECT_EQ(document->GetDimAngularFormat(), 0);
    EXPECT_EQ(document->GetDimAngularPrecision(), 0);
    // The default DIMZIN of 8 hides trailing zeroes and keeps leading ones; the value 4 set
    // further down does the reverse. For angles the default DIMAZIN of 2 likewise hides only the
    // trailing ones.
    EXPECT_TRUE(document->ShowLeadingZeroes());
    EXPECT_FALSE(document->ShowTrailingZeroes());
    EXPECT_TRUE(document->ShowLeadingZeroesAngle());
    EXPECT_FALSE(document->ShowTrailingZeroesAngle());

    // Document variables without dimension settings give the readers' own defaults.
    document->GetStorage()->saveObject(std::make_shared<RDocumentVariables>(document.get()), false);
    EXPECT_EQ(document->GetDimLinearFormat(), 2);
    EXPECT_EQ(document->GetDimLinearPrecision(), 4);
    // The fallback differs from the value a new document stores: without DIMADEC the precision is
    // 2, while the stored default is 0. Leading zeroes of angles change in the same way, from
    // shown to hidden.
    EXPECT_EQ(document->GetDimAngularPrecision(), 2);
    EXPECT_FALSE(document->ShowTrailingZeroes());
    EXPECT_FALSE(document->ShowLeadingZeroesAngle());
    EXPECT_FALSE(document->ShowTrailingZeroesAngle());

    document->SetKnownVariable(RHeaderVariable::DIMZIN, RVariant(4));
    EXPECT_FALSE(document->ShowLeadingZeroes());
    EXPECT_TRUE(document->ShowTrailingZeroes());
    document->SetKnownVariable(RHeaderVariable::EXTMAX, RVector(3, 4, 0));
    const RVariant extent = document->GetKnownVariable(RHeaderVariable::EXTMAX, RVariant());
    // DataPointer carries no type, so the cast below is valid only once the stored type is known
    // to be a vector. ASSERT ends the test before a wrong cast.
    ASSERT_EQ(extent.GetTypeId(), RVariant::Vector);
    EXPECT_EQ(*static_cast<const RVector*>(extent.DataPointer()), RVector(3, 4, 0));
}

// The current layer and block must not be undone objects. The fallback is layer "0" for layers and
// the model space for blocks.
TEST(RDocument, UndoingTheCurrentLayerOrBlockFallsBackToTheDefaults)
{
    const auto document = makeTestDocument();
    const auto storage = document->GetStorage();
    const int walls = saveLayer(*document, "Walls");
    const int doors = saveLayer(*document, "Doors");
    document->SetCurrentLayer(walls);

    // Undoing a layer that is not the current one leaves the current one as it is.
    storage->setUndoStatus(doors, true);
    EXPECT_EQ(document->GetCurrentLayerId(), walls);
    storage->setUndoStatus(walls, true);
    EXPECT_EQ(document->GetCurrentLayerId(), document->GetLayerId("0"));
    // Redoing the layer does not make it current again, because the document does not remember the
    // earlier choice.
    storage->setUndoStatus(walls, false);
    EXPECT_EQ(document->GetCurrentLayerId(), document->GetLayerId("0"));

    auto block = std::make_shared<RBlock>(document.get(), "Frame", RVector(0, 0));
    storage->saveObject(block, false);
    document->SetCurrentBlock("Frame");
    EXPECT_EQ(document->GetCurrentBlockId(), block->getId());
    // The block was not undone, so the toggle undoes it and has the same effect as setting the
    // status to true.
    storage->toggleUndoStatus(block->getId());
    EXPECT_EQ(document->GetCurrentBlockId(), document->GetModelSpaceBlockId());

    // An unknown name still leaves the document with a valid current block.
    document->SetCurrentBlock("Missing");
    EXPECT_EQ(document->GetCurrentBlockId(), document->GetModelSpaceBlockId());
}

// A drawing for region queries: lines on plain, frozen and locked layers, a diagonal line,
// an arc and a construction line far away, and a line in another block.
class RDocumentRegions : public ::testing::Test {
protected:
    // Saves the entities first and rebuilds the index last, since later queries find only what was
    // there at the rebuild. The small lines on the three layers have the same coordinates, so only
    // the layer can decide which of them a query returns.
    RDocumentRegions()
    {
        const int plain = saveLayer(*document, "Plain");
        const int frozen = saveLayer(*document, "Frozen", true);
        const int locked = saveLayer(*document, "Locked", false, true);
        auto line = [&](int layerId, double x1, double y1, double x2, double y2) {
            return saveOnLayer(*document,
                std::make_shared<TestLineEntity>(document.get(), RLine(x1, y1, x2, y2)), layerId)
                ->getId();
        };
        small = line(plain, 0, 0, 1, 1);
        diagonal = line(plain, 10, 0, 20, 10);
        onFrozen = line(frozen, 0, 0, 1, 1);
        onLocked = line(locked, 0, 0, 1, 1);
        arc = saveOnLayer(*document,
            std::make_shared<TestArcEntity>(document.get(), RArc(RVector(50, 50), 5, 0, 1, false)),
            plain)->getId();
        xline = saveOnLayer(*document,
            std::make_shared<TestXLineEntity>(document.get(), RLine(1000, 1000, 1001, 1000)),
            plain)->getId();
        auto other = std::make_shared<TestLineEntity>(document.get(), RLine(0, 0, 1, 1));
        other->getData().setLayerId(plain);
        // Marks the line as belonging to another block. It also has the coordinates of the small
        // line, so a query that ignored the block would return it by mistake.
        other->getData().setBlockId(99);
        storage->saveObject(other, false);
        elsewhere = other->getId();
        document->RebuildSpatialIndex();
    }

    // Returns the ids found, each with its positions in the index. The corners are handed on as
    // given, so a case can pass them reversed.
    std::map<int, std::set<int>> query(double x1, double y1, double x2, double y2,
        bool boxOnly, bool includeLocked = false, std::vector<int> excluded = {})
    {
        return document->QueryIntersectedEntitiesXY(
            RBoundingBox(RVector(x1, y1), RVector(x2, y2)), boxOnly, includeLocked, -1, excluded);
    }

    // Drops the index positions, for the cases that care only about which entities were found.
    static Ids keys(const std::map<int, std::set<int>>& result)
    {
        Ids ids;
        for (const auto& entry : result)
            ids.insert(entry.first);
        return ids;
    }

    // Declared before `storage`, which is initialised from it; members are initialised in the
    // order of declaration.
    std::unique_ptr<RDocument> document = makeTestDocument();
    std::shared_ptr<RStorage> storage = document->GetStorage();
    int small = -1, diagonal = -1, onFrozen = -1, onLocked = -1, arc = -1, xline = -1;
    int elsewhere = -1;
};

// The line on the frozen layer appears in no result, not even when locked layers are included,
// although it lies exactly on the small line.
TEST_F(RDocumentRegions, RegionQueriesFilterByLayerTypeAndPlace)
{
    struct Case {
        const char* what;
        // Filled while the table is built, so all queries have run before the first comparison.
        std::map<int, std::set<int>> result;
        Ids expected;
    };
    // The diagonal from (10, 0) to (20, 10) passes (14, 4) and (15, 5), inside the box 14..16 by
    // 3..5. The corner 10..12 by 8..10 lies in its bounding box, but at y = 8 the line is already
    // at x = 18. The arc starts at (55, 50), inside 54..56 by 0..52. The construction line runs
    // along y = 1000, so an exact test far below it rejects it.
    const Case cases[] = {
        { "far away, boxes only: construction lines alone", query(-500, -500, -400, -400, true),
            { xline } },
        { "far away, exact: construction lines are candidates", query(-500, -500, -400, -400, false),
            {} },
        { "around the small line", query(-1, -1, 2, 2, false), { small } },
        { "around the small line, locked layers too", query(-1, -1, 2, 2, false, true),
            { small, onLocked } },
        { "corners reversed", query(2, 2, -1, -1, false), { small } },
        { "crossing the diagonal", query(14, 3, 16, 5, false), { diagonal } },
        { "crossing the arc", query(54, 0, 56, 52, false), { arc } },
        { "the diagonal's box corner it does not cross", query(10, 8, 12, 10, false), {} },
        // Testing boxes only, every candidate passes, construction lines included.
        { "the same corner, boxes only", query(10, 8, 12, 10, true), { diagonal, xline } },
        { "arcs left out", query(40, 40, 60, 60, true, false, { REntity::TypeArc }), { xline } },
        { "lines left out", query(40, 40, 60, 60, true, false, { REntity::TypeLine }), { arc, xline } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys(c.result), c.expected) << c.what;

    // Index positions come along; entities taken without the index carry none.
    EXPECT_EQ(query(-1, -1, 2, 2, false).at(small), (std::set<int> { 0 }));
    // An empty set marks an entity that was taken as a candidate without a hit in the index.
    EXPECT_EQ(query(-500, -500, -400, -400, true).at(xline), std::set<int>());
}

TEST_F(RDocumentRegions, ABoxHoldingTheWholeDrawingTakesEveryEntityWithoutTheIndex)
{
    // Saved after the rebuild: the index does not know it.
    const int late = saveOnLayer(*document,
        std::make_shared<TestLineEntity>(document.get(), RLine(5, 5, 6, 6)),
        document->GetLayerId("Plain"))->getId();
    EXPECT_EQ(keys(query(2, 2, 8, 8, false)), Ids {});

    document->GetStorage()->invalidateBoundingBoxes();
    // The late line is found although the index does not hold it, so this query did not depend on
    // the index. Frozen and locked layers and the other block are still filtered out.
    EXPECT_EQ(keys(query(-2000, -2000, 2000, 2000, false)), (Ids { small, diagonal, arc, xline, late }));

    document->RebuildSpatialIndex();
    // After the rebuild the same small box that found nothing before now finds the late line
    // through the index.
    EXPECT_EQ(keys(query(2, 2, 8, 8, false)), (Ids { late }));
    // Asking for block 99 turns the choice round: only the line of that block is found, not the
    // small line at the same place.
    EXPECT_EQ(keys(document->QueryIntersectedEntitiesXY(RBoundingBox(RVector(-1, -1), RVector(2, 2)),
                  false, false, 99, {})),
        (Ids { elsewhere }));
}

// Blocks A, B, C where A holds a reference to B and B one to C; block S holds itself.
struct BlockDrawing {
    BlockDrawing()
    {
        // All the blocks are saved before the first reference, since a reference needs the ids of
        // both its blocks.
        for (const char* name : { "A", "B", "C", "S", "Free" }) {
            auto block = std::make_shared<RBlock>(document.get(), name, RVector(0, 0));
            storage->saveObject(block, false);
            blocks[name] = block->getId();
        }
        reference("A", "B");
        reference("B", "C");
        reference("S", "S");
    }

    // The holder's id goes into the entity's block and the target's id into the reference data, so
    // reference("A", "B") nests B inside A. The entity is left out of the index until a rebuild.
    int reference(const char* holder, const char* target)
    {
        RBlockReferenceData data(blocks[target], RVector(0, 0), RVector(1, 1, 1), 0);
        auto entity = std::make_shared<RBlockReferenceEntity>(document.get(), data);
        entity->getData().setLayerId(document->GetLayerId("0"));
        entity->getData().setBlockId(blocks[holder]);
        storage->saveObject(entity, false);
        return entity->getId();
    }

    std::unique_ptr<RDocument> document = makeTestDocument();
    std::shared_ptr<RStorage> storage = document->GetStorage();
    std::map<std::string, int> blocks;
};

// The drawing is a plain struct apart from the test base, so that a test can also create a second
// one as a local object.
class RDocumentBlocks : public ::testing::Test, public BlockDrawing { };

TEST_F(RDocumentBlocks, RecursionIsFoundThroughChainsOfReferences)
{
    // The answer is true when the first block is the second or holds it at some depth: A reaches C
    // through B, while C holds nothing and cannot reach A. The direction therefore matters.
    EXPECT_TRUE(document->CheckRecursion(blocks["B"], blocks["B"]));
    EXPECT_TRUE(document->CheckRecursion(blocks["A"], blocks["C"]));
    EXPECT_TRUE(document->CheckRecursion(blocks["A"], blocks["B"]));
    EXPECT_FALSE(document->CheckRecursion(blocks["C"], blocks["A"]));
    EXPECT_FALSE(document->CheckRecursion(blocks["A"], blocks["Free"]));
    // A block holding itself counts as recursive once the nesting runs too deep.
    EXPECT_TRUE(document->CheckRecursion(blocks["S"], blocks["Free"]));
}

TEST_F(RDocumentBlocks, NestingDepthsAreCountedPerThread)
{
    // A chain of 17 blocks, the deepest nesting checked, is not recursive; a block holding
    // itself is. Checked on two threads at once, neither answer may change.
    std::string previous = "C";
    // Sixteen new blocks on top of C: Chain0 holds C, Chain1 holds Chain0, and so on up to
    // Chain15, which makes 17 levels with C.
    for (int level = 0; level < 16; ++level) {
        const std::string name = "Chain" + std::to_string(level);
        auto block = std::make_shared<RBlock>(document.get(), name, RVector(0, 0));
        storage->saveObject(block, false);
        blocks[name] = block->getId();
        reference(name.c_str(), previous.c_str());
        previous = name;
    }
    // The answer must be right on one thread first, or the loop below would compare against a
    // wrong starting point.
    ASSERT_FALSE(document->CheckRecursion(blocks[previous], blocks["Free"]));

    // Each thread reads its own drawing.
    BlockDrawing other;
    bool chainAnswersStayed = true;
    // Checking S runs into the depth limit again and again. If both threads shared one depth
    // counter, these levels would add to the chain's 17 and turn its answer into true. The thread
    // only reads `other` and leaves the flag to the main thread, so the two share no test data.
    std::thread selfChecks([&] {
        for (int i = 0; i < 300; ++i)
            other.document->CheckRecursion(other.blocks["S"], other.blocks["Free"]);
    });
    // Once one answer is wrong the flag stays false, and the short circuit skips the remaining
    // checks.
    for (int i = 0; i < 300; ++i)
        chainAnswersStayed = chainAnswersStayed
            && !document->CheckRecursion(blocks[previous], blocks["Free"]);
    // The thread refers to `other`, a local, so it has to end before that goes out of scope;
    // destroying a thread that is still joinable would end the program.
    selfChecks.join();
    EXPECT_TRUE(chainAnswersStayed);

    // One block more and the nesting counts as recursive.
    auto top = std::make_shared<RBlock>(document.get(), "Top", RVector(0, 0));
    storage->saveObject(top, false);
    blocks["Top"] = top->getId();
    reference("Top", previous.c_str());
    // The chain still does not hold "Free", so true can only come from its 18 levels exceeding the
    // depth checked.
    EXPECT_TRUE(document->CheckRecursion(blocks["Top"], blocks["Free"]));
}

TEST_F(RDocumentBlocks, ChangingTheCurrentBlockKeepsReferencesInTheIndexInStep)
{
    const int inModel = reference("*Model_Space", "A");
    document->RebuildSpatialIndex();
    // Large enough in z as well, so that the search returns every entry of the index.
    const RBoundingBox everywhere(RVector(-1e9, -1e9, -1e9), RVector(1e9, 1e9, 1e9));
    const auto indexed = [&]() {
        Ids ids;
        for (const auto& entry : document->GetSpatialIndex()->FindOverlapping(everywhere, nullptr))
            ids.insert(entry.first);
        return ids;
    };
    // The state to compare with. The check that follows makes sure that the reference to A is in
    // it, since its removal could not be seen otherwise.
    const Ids all = indexed();
    ASSERT_EQ(all.count(inModel), 1u);

    // Editing block B takes out the references showing B and those showing A, which holds B.
    document->SetCurrentBlock(blocks["B"]);
    EXPECT_EQ(document->GetCurrentBlockId(), blocks["B"]);
    Ids expected = all;
    expected.erase(inModel);
    // Only one reference shows B, the one held by A, so the first of the set is the right one.
    // References to C and S show no B at any depth and stay in the index.
    expected.erase(*document->QueryBlockReferences(blocks["B"]).begin());
    EXPECT_EQ(indexed(), expected);

    document->SetCurrentBlock(document->GetModelSpaceBlockId());
    // Going back restores the entries without a rebuild by the test.
    EXPECT_EQ(indexed(), all);

    // Without references only the current block changes.
    document->SetCurrentBlock(blocks["Free"]);
    EXPECT_EQ(indexed(), all);
}

// A block "Frame" (origin (2, 2)) holding an L of two lines, placed twice as large at
// (100, 100) by references on a plain, a frozen and a locked layer, and by one to a frozen
// copy of the block; a construction line lies far away.
class RDocumentReferenceRegions : public ::testing::Test, public BlockDrawing {
protected:
    RDocumentReferenceRegions()
    {
        for (const char* name : { "Frame", "Frozen frame" }) {
            auto block = std::make_shared<RBlock>(document.get(), name, RVector(2, 2));
            // The loop variable is a character pointer, so one side is made a string in order to
            // compare the text and not the addresses.
            block->setFrozen(name != std::string("Frame"));
            storage->saveObject(block, false);
            blocks[name] = block->getId();
            // The foot runs from (2, 2) to (12, 2) and the post from (2, 2) to (2, 7). Less the
            // origin, doubled and moved, (12, 2) becomes (120, 100) and (2, 7) becomes (100, 110),
            // so the placed box is 100..120 by 100..110.
            for (const RLine& line : { RLine(2, 2, 12, 2), RLine(2, 2, 2, 7) }) {
                auto entity = std::make_shared<TestLineEntity>(document.get(), line);
                entity->getData().setLayerId(document->GetLayerId("0"));
                entity->getData().setBlockId(block->getId());
                storage->saveObject(entity, false);
            }
        }
        plain = place("Frame", "Plain");
        onFrozen = place("Frame", "Frozen", /*frozen=*/true);
        onLocked = place("Frame", "Locked", false, /*locked=*/true);
        ofFrozenBlock = place("Frozen frame", "Plain");
        xline = saveOnLayer(*document,
            std::make_shared<TestXLineEntity>(document.get(), RLine(-900, -900, -899, -900)),
            document->GetLayerId("0"))->getId();
        document->RebuildSpatialIndex();
    }

    int place(const char* block, const char* layer, bool frozen = false, bool locked = false)
    {
        // A layer is saved only on its first use. For a name that exists, the frozen and locked
        // arguments have no effect, as for the second reference placed on "Plain".
        const int layerId = document->GetLayerId(layer) != RObject::InvalidId
            ? document->GetLayerId(layer)
            : saveLayer(*document, layer, frozen, locked);
        return saveOnLayer(*document,
            std::make_shared<RBlockReferenceEntity>(document.get(),
                RBlockReferenceData(blocks[block], RVector(100, 100), RVector(2, 2, 1), 0)),
            layerId)->getId();
    }

    Ids query(const RVector& centre, double range, bool boxOnly, bool includeLocked = false)
    {
        Ids ids;
        for (const auto& entry : document->QueryIntersectedEntitiesXY(
                 RBoundingBox(centre, range), boxOnly, includeLocked, -1, {}))
            ids.insert(entry.first);
        return ids;
    }

    int plain = -1, onFrozen = -1, onLocked = -1, ofFrozenBlock = -1, xline = -1;
};

// The references on the frozen layer and to the frozen block cover the same place as the plain one
// and must stay out of every result.
TEST_F(RDocumentReferenceRegions, RegionQueriesSeeReferencesByTheirPlacedBlocks)
{
    struct Case {
        const char* what;
        Ids found;
        Ids expected;
    };
    // (110, 100) lies on the placed foot, which runs from (100, 100) to (120, 100). (110, 105) is
    // inside the placed box but off both lines, so only the test of boxes finds the reference
    // there. (7, 4) is near the block's own lines, which are not entities of the drawing itself
    // and so give no hit.
    const Case cases[] = {
        { "crossing the placed foot of the L", query(RVector(110, 100), 1, false), { plain } },
        { "the same, locked layers too", query(RVector(110, 100), 1, false, true),
            { plain, onLocked } },
        { "inside the reference's box, off its lines", query(RVector(110, 105), 1, false), {} },
        // Testing boxes only, construction lines always pass.
        { "the same, boxes only", query(RVector(110, 105), 1, true), { plain, xline } },
        { "where the block's own lines lie", query(RVector(7, 4), 6, false), {} },
        { "far away, boxes only: construction lines alone", query(RVector(-500, 500), 10, true),
            { xline } },
        { "around the whole drawing", query(RVector(0, 0), 2000, false), { plain, xline } },
        { "around the whole drawing, locked layers too", query(RVector(0, 0), 2000, false, true),
            { plain, onLocked, xline } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;
}

TEST_F(RDocumentReferenceRegions, ReferencesComeBackIntoTheIndexWithTheirBlockAsEdited)
{
    // Editing the block takes its references out of the index, so the placed foot is no longer
    // found.
    document->SetCurrentBlock(blocks["Frame"]);
    EXPECT_EQ(query(RVector(110, 100), 1, false), Ids {});
    auto post = std::make_shared<TestLineEntity>(document.get(), RLine(2, 2, 2, 52));
    // The line joins the block being edited, as the hit at (100, 190) below shows.
    saveOnLayer(*document, post, document->GetLayerId("0"));

    document->SetCurrentBlock(document->GetModelSpaceBlockId());
    // The new post reaches y = 100 + (52 - 2) * 2 = 200, while the old one ended at 110. A hit at
    // 190 therefore shows that the reference went back into the index with its new box, not the
    // one from before the edit.
    EXPECT_EQ(query(RVector(100, 190), 1, false), (Ids { plain }));
    // The old foot is still found, so the edit has added to the placed content and not replaced
    // it.
    EXPECT_EQ(query(RVector(110, 100), 1, false), (Ids { plain }));
}

} // namespace
