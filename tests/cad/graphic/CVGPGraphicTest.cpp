/*
 * Exercises a `CVGPGraphic` through its own operations and reads the result back as layer names,
 * entity counts and bounding boxes rendered as text. The helpers at the top turn those readings
 * into strings, sets and numbers that compare in one step. The merge tests build a source and a
 * target drawing and check what arrives, what stays behind and whether boxes measured earlier
 * still hold. The file access test puts fake factories into the shared factory lists, and clears
 * those lists before and after because they outlive the drawing.
 */
#include "cad/RecordingExporter.h"
#include "cad/document/RBlock.h"
#include "cad/document/RDocumentVariables.h"
#include "cad/document/REntity.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "cad/entities/RLineData.h"
#include "cad/entities/RLineEntity.h"
#include "cad/entities/RTextEntity.h"
#include "cad/graphic/CVGPGraphic.h"
#include "cad/import_export/RExporterFactoryList.h"
#include "cad/import_export/RImporterFactoryList.h"
#include "cad/variant/RTextHelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Writes the minimum corner and then the maximum, as in "(0,0)(10,6)". A box without extent gives
// the word "invalid", so an empty drawing can be compared in the same way as a full one.
std::string box(const RBoundingBox& b)
{
    if (!b.IsValid())
        return "invalid";
    return RecordingExporter::point(b.GetMinimum()) + RecordingExporter::point(b.GetMaximum());
}

// Measures shapes on visible layers only, so freezing a layer shows up in the text at once.
std::string currentBox(CVGPGraphic& graphic)
{
    return box(graphic.GetBoundingBox(/*ignoreHiddenLayers=*/true, false));
}

/// The four boxes: with and without hidden layers, of shapes and of whole entities.
std::vector<std::string> allBoxes(CVGPGraphic& graphic)
{
    std::vector<std::string> boxes;
    for (const bool ignoreHiddenLayers : { false, true }) {
        for (const bool entityBoxes : { false, true })
            boxes.push_back(box(graphic.GetBoundingBox(ignoreHiddenLayers, entityBoxes)));
    }
    return boxes;
}

// Returns a set, so two entities on one layer give a single name. Use `entityCountOn` where the
// number matters.
std::set<std::string> entityLayerNames(const RDocument& document)
{
    std::multiset<std::string> names;
    for (int id : document.QueryAllEntities(false, false, 0))
        names.insert(document.QueryEntityDirect(id)->getData().getLayerName());
    return { names.begin(), names.end() };
}

// The comparison yields 0 or 1, so the sum is the number of entities whose layer name matches
// exactly.
int entityCountOn(const RDocument& document, const std::string& layerName)
{
    int count = 0;
    for (int id : document.QueryAllEntities(false, false, 0))
        count += document.QueryEntityDirect(id)->getData().getLayerName() == layerName;
    return count;
}

// Pins the defaults of a fresh drawing and shows that an added entity takes them over: layer "0",
// linetype "BYLAYER", lineweight 15 and the model space as its block.
TEST(CVGPGraphic, NewDrawingAndAddedLine)
{
    CVGPGraphic graphic;
    EXPECT_EQ(graphic.GetLayerName(graphic.GetCurrentLayerId()), "0");
    EXPECT_EQ(graphic.GetLinetypeName(graphic.GetCurrentLinetypeId()), "BYLAYER");
    EXPECT_EQ(graphic.GetCurrentLineweight(), 15);

    ASSERT_TRUE(graphic.AddLine(RVector(0, 0), RVector(1, 0)));
    const auto ids = graphic.QueryAllEntities(false, false, 0);
    ASSERT_EQ(ids.size(), 1u);
    const auto line = graphic.QueryEntityDirect(*ids.begin());
    EXPECT_EQ(line->getType(), REntity::TypeLine);
    EXPECT_EQ(line->getData().getLayerName(), "0");
    EXPECT_EQ(line->getData().getBlockId(), graphic.GetModelSpaceBlockId());
    EXPECT_EQ(line->getData().getLineweight(), 15);
    EXPECT_TRUE(line->getData().getColor().HasByLayerMode());
    EXPECT_EQ(graphic.GetLinetypeName(line->getData().getLinetypeId()), "BYLAYER");
}

// The second call has to find the layer made by the first, so the count grows by one and not by
// two. The circle then shows that the named layer has also become the current one.
TEST(CVGPGraphic, SetCurrentLayerByNameAddsTheLayerOnce)
{
    CVGPGraphic graphic;
    const std::size_t layers = graphic.QueryAllLayers().size();
    graphic.SetCurrentLayerByName("Notes");
    graphic.SetCurrentLayerByName("Notes");
    EXPECT_EQ(graphic.QueryAllLayers().size(), layers + 1);
    graphic.AddCircle(0, 0, 1);
    EXPECT_EQ(entityLayerNames(graphic), std::set<std::string> { "Notes" });
}

// Each character becomes a backslash, "U+" and four lower-case hex digits, a line feed becomes
// "\P", and a zero character ends the text, so "A\0B" keeps only its A. Spaces are escaped like
// letters.
TEST(CVGPGraphic, EscapeTextForCad)
{
    struct Case {
        std::u16string text;
        const char* escaped;
    };
    const Case cases[] = {
        { u"A\nB", "\\U+0041\\P\\U+0042" },
        { u"\u0416", "\\U+0416" },
        { u"\u044f", "\\U+044f" },
        { u"", "" },
        { std::u16string(u"A\0B", 3), "\\U+0041" },
        { u" ", "\\U+0020" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeTextForCad(c.text), c.escaped);
    // Seven characters for A, two for the line break and seven for B make 16.
    EXPECT_EQ(EscapeTextForCad(u"A\nB").size(), 16u);
}

// A factor of -1 is stored as 1.0, while 0 is kept as 0 and not taken for "not given". The text is
// stored in its escaped form, which is also why it does not count as simple.
TEST(CVGPGraphic, AddTextSpacingFactor)
{
    CVGPGraphic graphic;
    struct Case {
        double factor;
        double stored;
    };
    for (const Case c : { Case { -1, 1.0 }, Case { 0, 0 }, Case { 1.5, 1.5 } }) {
        auto text = graphic.AddText(u"Ab", RVector(1, 2), 2.5, 0, "standard", c.factor);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getData().getLineSpacingFactor(), c.stored) << c.factor;
        EXPECT_EQ(text->getData().getText(), "\\U+0041\\U+0062");
        EXPECT_FALSE(text->getData().isSimple());
        EXPECT_EQ(text->getData().getHeight(), 2.5);
        EXPECT_EQ(text->getData().getPosition(), RVector(1, 2));
    }
}

// One drawing goes through the whole chain, and each expected box builds on the one before. A box
// is read after each change, so a measure kept from an earlier step would be noticed at the next.
TEST(CVGPGraphic, EveryEditGivesTheRightBoundingBox)
{
    CVGPGraphic graphic;
    graphic.AddLine(RVector(0, 0), RVector(10, 0));
    EXPECT_EQ(currentBox(graphic), "(0,0)(10,0)");
    // The circle spans 4 to 6 in both directions; only its top at y = 6 reaches beyond the line.
    graphic.AddCircle(5, 5, 1);
    EXPECT_EQ(currentBox(graphic), "(0,0)(10,6)");

    graphic.MoveAll(RVector(100, 0));
    EXPECT_EQ(currentBox(graphic), "(100,0)(110,6)");
    // The base point (100,0) stays put, while x = 110 moves to 120 and y = 6 to 12.
    graphic.ScaleAll(2, RVector(100, 0));
    EXPECT_EQ(currentBox(graphic), "(100,0)(120,12)");
    // The two points lie on the y axis, so x changes sign: 100 to 120 becomes -120 to -100, and y
    // is kept.
    graphic.MirrorAll(RVector(0, 0), RVector(0, 1));
    EXPECT_EQ(currentBox(graphic), "(-120,0)(-100,12)");
    graphic.MirrorAll(RVector(0, 0), RVector(0, 1e-7));
    EXPECT_EQ(currentBox(graphic), "(-120,0)(-100,12)") << "points too close: nothing happens";

    graphic.SetCurrentLayerByName("Extra");
    // This line alone carries the box to x = 0 and y = 50, so the steps below can tell from the
    // box whether "Extra" is shown.
    graphic.AddLine(RVector(0, 0), RVector(0, 50));
    EXPECT_EQ(currentBox(graphic), "(-120,0)(0,50)");
    graphic.SetLayerFrozen("Extra", true);
    EXPECT_EQ(currentBox(graphic), "(-120,0)(-100,12)");
    graphic.ToggleLayerFrozen("Extra");
    EXPECT_EQ(currentBox(graphic), "(-120,0)(0,50)");
    // "Ex" matches "Extra" but not "0", so the older entities stay visible and the box falls back
    // to theirs.
    graphic.ToggleLayersFrozenByPrefix("Ex");
    EXPECT_EQ(currentBox(graphic), "(-120,0)(-100,12)");
    graphic.ToggleLayersFrozenByPrefix("Ex");
    EXPECT_EQ(box(graphic.GetLayerBoundingBox(graphic.GetLayerId("Extra"))), "(0,0)(0,50)");

    // Deletes what lies on the layer and keeps the layer itself, as the valid id below shows.
    graphic.DeleteLayerEntities("Extra");
    EXPECT_EQ(currentBox(graphic), "(-120,0)(-100,12)");
    EXPECT_NE(graphic.GetLayerId("Extra"), RObject::InvalidId);
    // An empty prefix matches each layer name, so nothing is left to measure.
    graphic.DeleteEntitiesByLayerPrefix("");
    EXPECT_EQ(currentBox(graphic), "invalid");
}

// With an empty prefix both the toggle and the deletion would reach the whole drawing. The last
// part gives the contrast: the prefix "B" removes one line and leaves the one on "C".
TEST(CVGPGraphic, EmptyPrefixesMatchEveryLayer)
{
    CVGPGraphic graphic;
    graphic.AddLayer("A");
    // The layers start thawed, so one toggle leaves them frozen, including the "0" that the
    // drawing came with.
    graphic.ToggleLayersFrozenByPrefix("");
    for (int id : graphic.QueryAllLayers())
        EXPECT_TRUE(graphic.IsLayerFrozen(id)) << graphic.GetLayerName(id);

    graphic.SetLayerFrozen("missing", true); // no such layer: nothing happens
    graphic.SetCurrentLayerByName("B");
    graphic.AddLine(RVector(0, 0), RVector(1, 1));
    graphic.SetCurrentLayerByName("C");
    graphic.AddLine(RVector(0, 0), RVector(1, 1));
    graphic.DeleteEntitiesByLayerPrefix("B");
    EXPECT_EQ(entityLayerNames(graphic), std::set<std::string> { "C" });
}

// Layers whose names begin with the given prefix are left out together with their entities. The
// rest is copied under new ids, and a layer that the target already has by name is reused.
TEST(CVGPGraphic, MergeDrawingTwiceWithThePrefixRule)
{
    CVGPGraphic source;
    source.SetCurrentLayerByName("_frame");
    source.AddLine(RVector(0, 0), RVector(1, 0));
    source.SetCurrentLayerByName("A");
    source.AddLine(RVector(0, 0), RVector(0, 1));
    source.SetCurrentLayerByName("0");
    source.AddCircle(0, 0, 1);

    // The destination already holds more objects, so the source's ids mean other things here.
    CVGPGraphic target;
    // Two extra layers and a line shift the target's numbering away from the source's. An id
    // copied without translation would then point at a wrong object or at none.
    target.SetCurrentLayerByName("Own1");
    target.SetCurrentLayerByName("Own2");
    target.AddLine(RVector(5, 5), RVector(6, 6));

    // Merging twice doubles the entities on "A" and "0" but must not add a second layer "A".
    target.MergeDrawing(source, "_");
    target.MergeDrawing(source, "_");

    EXPECT_EQ(target.GetLayerId("_frame"), RObject::InvalidId);
    EXPECT_EQ(entityCountOn(target, "_frame"), 0);
    EXPECT_EQ(entityCountOn(target, "A"), 2);
    EXPECT_EQ(entityCountOn(target, "0"), 2);
    EXPECT_EQ(entityCountOn(target, "Own2"), 1);
    int layersNamedA = 0;
    for (int id : target.QueryAllLayers())
        layersNamedA += target.GetLayerName(id) == "A";
    EXPECT_EQ(layersNamedA, 1);

    // Every object has its own id and handle, and new objects get fresh ones.
    target.AddLine(RVector(0, 0), RVector(2, 2));
    auto storage = target.GetStorage();
    // Equal handles fall together in the set, so its size matches the object count only if no
    // handle occurs twice.
    std::set<int> handles;
    std::size_t objects = 0;
    for (int id : storage->queryAllObjects()) {
        auto object = storage->queryObjectDirect(id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getId(), id);
        EXPECT_NE(object->getHandle(), RObject::InvalidHandle);
        handles.insert(object->getHandle());
        ++objects;
    }
    EXPECT_EQ(handles.size(), objects);
    // Each entity must name a layer that the target itself holds, not the id that its layer had in
    // the source.
    for (int id : target.QueryAllEntities(false, false, 0)) {
        const int layerId = target.QueryEntityDirect(id)->getLayerId();
        EXPECT_NE(target.QueryLayerDirect(layerId), nullptr) << "entity " << id;
    }
    // The circle of radius 1 around the origin gives the lower corner, and the target's own line
    // gives the upper one.
    EXPECT_EQ(currentBox(target), "(-1,-1)(6,6)");
}

// A merge may build on boxes measured before it, so its result is compared with one measured from
// scratch. The four starting states cover a drawing without a measure, one with a measure, and one
// whose contents changed behind that measure.
TEST(CVGPGraphic, MergeDrawingLeavesTheBoxesAFullMeasureGives)
{
    // What happens to the destination between its last measure and the merge.
    enum class Before { NotMeasured, Measured, SavedAfterMeasure, DeletedAfterMeasure };
    for (const Before before :
        { Before::NotMeasured, Before::Measured, Before::SavedAfterMeasure, Before::DeletedAfterMeasure }) {
        SCOPED_TRACE(static_cast<int>(before));
        CVGPGraphic source;
        source.SetCurrentLayerByName("Shown");
        source.AddLine(RVector(-3, 0), RVector(1, 2));
        source.SetCurrentLayerByName("Hidden");
        source.AddLine(RVector(0, 0), RVector(40, -40));
        source.SetCurrentLayerByName("HiddenHere");
        source.AddLine(RVector(0, 0), RVector(0, 90));
        // Its layer "HiddenHere" is frozen in the target though not in the source, so the text and
        // the long line beside it bear on how the boxes with and without hidden layers differ.
        source.AddText(u"Merged", RVector(7, 7), 2.5, 0, "standard", 1.0);
        source.SetLayerFrozen("Hidden", true);

        CVGPGraphic target;
        target.SetCurrentLayerByName("HiddenHere");
        target.SetLayerFrozen("HiddenHere", true);
        target.SetCurrentLayerByName("Own");
        target.AddLine(RVector(5, 5), RVector(6, 6));
        target.AddLine(RVector(-20, -20), RVector(-19, -19));
        // The ids come in ascending order, so this is the greatest one in the target before the
        // merge.
        const int last = *target.QueryAllEntities(false, false, 0).rbegin();
        if (before != Before::NotMeasured)
            target.GetBoundingBox(true, false);
        // Stored past the drawing's own operations: the boxes are not told.
        if (before == Before::SavedAfterMeasure)
            target.GetStorage()->saveObject(std::make_shared<RLineEntity>(&target,
                                                RLineData(RVector(60, 60), RVector(61, 61))),
                false);
        if (before == Before::DeletedAfterMeasure)
            target.GetStorage()->deleteObject(last);

        target.MergeDrawing(source, "");
        // The boxes and the lineweight must be read before the invalidation below; afterwards both
        // sides would come from the same fresh measure and the comparison would say nothing.
        const std::vector<std::string> merged = allBoxes(target);
        const int mergedLineweight = target.GetStorage()->getMaxLineweight();
        target.GetStorage()->invalidateBoundingBoxes();
        EXPECT_EQ(merged, allBoxes(target));
        EXPECT_EQ(mergedLineweight, target.GetStorage()->getMaxLineweight());
    }
}

// Covers a block reference that has cached shapes in its source drawing. After the merge and the
// end of the source, the copy must not show those shapes or reach for the old block.
TEST(CVGPGraphic, AMergedReferenceKeepsNothingOfTheDrawingItCameFrom)
{
    auto source = std::make_unique<CVGPGraphic>();
    source->SetCurrentLayerByName("Крепёж");
    auto block = std::make_shared<RBlock>(source.get(), "Шайба", RVector(0, 0));
    source->GetStorage()->saveObject(block, false);
    auto line = std::make_shared<RLineEntity>(
        source.get(), RLineData(RVector(-2.5, 0), RVector(2.5, 0.75)));
    // Entities stored directly get no layer or block from the drawing, so both are set by hand.
    // With the block's id the line belongs to the block and shows only through a reference to it.
    line->getData().setLayerId(source->GetCurrentLayerId());
    line->getData().setBlockId(block->getId());
    source->GetStorage()->saveObject(line, false);
    auto reference = std::make_shared<RBlockReferenceEntity>(source.get(),
        RBlockReferenceData(block->getId(), RVector(30, 20), RVector(2, 2, 1), 0));
    reference->getData().setLayerId(source->GetCurrentLayerId());
    reference->getData().setBlockId(source->GetModelSpaceBlockId());
    source->GetStorage()->saveObject(reference, false);
    // The counts of changes of the source when its reference caches and of the drawing merged
    // into are made equal, as they may be by chance: redoing a block, which is not undone,
    // counts as a change.
    const auto countUpTo = [](RDocument& document, int blockId, std::uint64_t changes) {
        // Counts upwards only: a drawing that is already past `changes` is left as it is, which is
        // why the equality is asserted separately further down.
        while (document.GetBlockContentVersion() < changes)
            document.GetStorage()->setUndoStatus(blockId, false);
    };
    // This trial merge only serves to learn which count a freshly merged drawing reaches. The
    // source has to be brought to it before its box is measured, because measuring is what makes
    // the reference cache.
    CVGPGraphic trial;
    trial.MergeDrawing(*source, "");
    countUpTo(*source, block->getId(), trial.GetBlockContentVersion());
    // The block's line spans -2.5 to 2.5 by 0 to 0.75. Doubled and moved to (30,20) it gives 25 to
    // 35 by 20 to 21.5.
    ASSERT_EQ(currentBox(*source), "(25,20)(35,21.5)");

    // The merge copies the model space alone: the reference's block stays behind.
    CVGPGraphic target;
    target.MergeDrawing(*source, "");
    countUpTo(target, target.GetModelSpaceBlockId(), source->GetBlockContentVersion());
    ASSERT_EQ(target.GetBlockContentVersion(), source->GetBlockContentVersion());
    // The local pointers share ownership of the objects, so they must be released as well;
    // otherwise the block and its line would outlive the source and hide a stale access.
    reference.reset();
    line.reset();
    block.reset();
    source.reset();
    // Only the reference has arrived, since the line belongs to the block and not to the model
    // space.
    const std::set<int> merged = target.QueryAllEntities(false, false, 0);
    ASSERT_EQ(merged.size(), 1U);
    const auto copy = target.QueryEntityDirect(*merged.begin());
    ASSERT_EQ(copy->getType(), REntity::TypeBlockReference);
    EXPECT_TRUE(copy->getShapes(RBoundingBox(), false).empty());
    EXPECT_EQ(box(copy->getBoundingBox(false)), "invalid");
    EXPECT_EQ(currentBox(target), "invalid");
}

// Here an empty prefix excludes nothing, so even "_frame" is copied. In
// `DeleteEntitiesByLayerPrefix` the same empty string selects everything.
TEST(CVGPGraphic, MergeDrawingWithoutPrefixCopiesEveryLayer)
{
    CVGPGraphic source;
    source.SetCurrentLayerByName("_frame");
    source.AddLine(RVector(0, 0), RVector(1, 0));
    CVGPGraphic target;
    target.MergeDrawing(source, "");
    EXPECT_EQ(entityCountOn(target, "_frame"), 1);
}

// Sets one value through its own setter, one known variable as a decimal and one as a whole
// number, so that each kind is seen to arrive.
TEST(CVGPGraphic, CopyDimensionSettings)
{
    CVGPGraphic source;
    source.QueryDocumentVariablesDirect()->setLinetypeScale(2.5);
    source.QueryDocumentVariablesDirect()->setKnownVariable(RHeaderVariable::DIMTXT, 3.5);
    source.QueryDocumentVariablesDirect()->setKnownVariable(RHeaderVariable::DIMAZIN, 1);
    CVGPGraphic target;
    target.CopyDimensionSettings(source);
    auto variables = target.QueryDocumentVariablesDirect();
    EXPECT_EQ(variables->getLinetypeScale(), 2.5);
    EXPECT_EQ(variables->getKnownVariable(RHeaderVariable::DIMTXT).AsDouble(), 3.5);
    EXPECT_EQ(variables->getKnownVariable(RHeaderVariable::DIMAZIN).AsInt(), 1);
}

// File access through fake factories that record what the drawing asks for.
struct FileCalls {
    // One line of text per call, in the order of the calls.
    std::vector<std::string> calls;
};

// The drawing creates the importers and exporters itself and the test never holds them, so they
// report to this shared record. It keeps its contents until someone clears it.
FileCalls& fileCalls()
{
    static FileCalls calls;
    return calls;
}

class FakeImporter : public RFileImporter {
public:
    using RFileImporter::RFileImporter;
    bool ImportFile(const std::string& fileName, const std::string& formatName,
        const std::string& fontName) override
    {
        // Records the arguments and reports success without opening the file, so the names in the
        // test need not exist on disk.
        fileCalls().calls.push_back("import " + fileName + " " + formatName + " " + fontName);
        return true;
    }
};

class FakeExporter : public RFileExporter {
public:
    explicit FakeExporter(RDocument* document) : RFileExporter(document) { }
    // Hands the name back unchanged, so the record shows the name that the drawing was given.
    std::string CorrectedFileName(const std::string& fileName, const std::string&) override
    {
        return fileName;
    }
    bool ExportFile(const std::string& fileName, const std::string& formatName,
        bool setFileName) override
    {
        // The brackets make an empty format name visible as "[]".
        fileCalls().calls.push_back("export " + fileName + " [" + formatName + "] "
            + (setFileName ? "set" : "keep"));
        return true;
    }
    // `ExportFile` above calls none of these, so they have nothing to record.
    void ExportLineSegment(const RLine&, double) override { }
    void ExportXLine(const RXLine&) override { }
    void ExportRay(const RRay&) override { }
    void ExportPoint(const RPoint&) override { }
    void ExportTriangle(const RTriangle&) override { }
};

// Takes any file when the filter is ".dxf", as the drawing always asks.
class FakeFactories : public RFileImporterFactory, public RFileExporterFactory {
public:
    std::vector<std::string> GetFilters() const override { return { "fake" }; }
    // Only the filter decides and the file name is ignored, which is why "frame.txt" is accepted
    // in the test below.
    int GetPriority(const std::string&, const std::string& filter) const override
    {
        return filter == ".dxf" ? 100 : -1;
    }
    std::unique_ptr<RFileImporter> CreateImporter(RDocument* document) const override
    {
        return std::make_unique<FakeImporter>(document);
    }
    std::unique_ptr<RFileExporter> CreateExporter(RDocument* document) const override
    {
        return std::make_unique<FakeExporter>(document);
    }
};

TEST(CVGPGraphic, FilesGoThroughTheRegisteredFactories)
{
    // The lists are shared by the whole program, so entries left by other tests must go before the
    // failure without a factory can be shown.
    RImporterFactoryList::Clear();
    RExporterFactoryList::Clear();
    CVGPGraphic graphic;
    EXPECT_FALSE(graphic.ImportFile("frame.dxf", "standard"));
    EXPECT_FALSE(graphic.ExportFile("out.dxf"));

    // One object implements both interfaces and can therefore stand in both lists.
    auto factories = std::make_shared<FakeFactories>();
    RImporterFactoryList::Register(factories);
    RExporterFactoryList::Register(factories);
    fileCalls().calls.clear();
    EXPECT_TRUE(graphic.ImportFile("frame.txt", "gost"));
    EXPECT_TRUE(graphic.ExportFile("out.dxf"));
    // Shows what the drawing adds by itself: the format "R12" for reading, an empty format for
    // writing, and the request to set the file name.
    EXPECT_EQ(fileCalls().calls,
        (std::vector<std::string> { "import frame.txt R12 gost", "export out.dxf [] set" }));
    RImporterFactoryList::Clear();
    RExporterFactoryList::Clear();
}

} // namespace
