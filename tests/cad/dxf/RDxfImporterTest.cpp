// Reading files, layers, linetypes, blocks, references, attributes and variables.

#include "cad/dxf/DxfImportFixture.h"
#include "cad/dxf/RDxfImporter.h"
#include "cad/dxf/RDxfImporterFactory.h"
#include "cad/document/RBlock.h"
#include "cad/document/RBlockReferenceData.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RAttributeData.h"
#include "cad/entities/RLineData.h"
#include "cad/entities/RTextData.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

/// A LINE from (1, 2, 3) to (4, 5, 6) with the extra groups (layer, colour …) after its type.
DxfGroups line(const DxfGroups& attributes)
{
    // The attributes must come right after the 0 group, because the next 0 group starts another
    // record. The z values 3 and 6 are deliberately not zero, so that a reader which kept them
    // would fail the comparisons with z = 0.
    return DxfGroups { { 0, "LINE" } } + attributes
        + DxfGroups { { 10, "1" }, { 20, "2" }, { 30, "3" }, { 11, "4" }, { 21, "5" }, { 31, "6" } };
}

DxfGroups layer(const std::string& name, const DxfGroups& attributes)
{
    return DxfGroups { { 0, "LAYER" }, { 2, name } } + attributes;
}

// The stream is a temporary, so it is flushed and closed at the end of its statement, before the
// path goes back to a caller who opens the file again. Binary mode keeps the line ends exactly as
// given. A second call with the same name overwrites the first file.
std::string writeFile(const std::string& name, const std::string& text)
{
    const std::string path = programFolder().toStdString() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A failed import must leave the document as it was. The object count and one header variable are
// taken before the import and compared afterwards, so defaults written too early would show up as
// well as stray objects.
TEST(RDxfImporter, EmptyOrMissingFilesAreNotRead)
{
    const std::string empty = writeFile("empty.dxf", "");
    // The first path exists with zero bytes, the second is not created here. Each one gets a new
    // document, so the first import can't influence what the second is compared with.
    for (const std::string& path : { empty, programFolder().toStdString() + "missing.dxf" }) {
        auto document = NewDxfDocument();
        const int objects = int(document->GetStorage()->queryAllObjects().size());
        const RVariant arrowSize = document->GetKnownVariable(RHeaderVariable::DIMASZ, RVariant());
        RDxfImporter importer(document.get());
        EXPECT_FALSE(importer.ImportFile(path, "R12", "")) << path;
        EXPECT_EQ(int(document->GetStorage()->queryAllObjects().size()), objects) << path;
        EXPECT_TRUE(document->GetKnownVariable(RHeaderVariable::DIMASZ, RVariant()) == arrowSize)
            << path;
    }
}

// The two-byte character takes bytes 1,023 and 1,024, so a cut at 1,023 bytes would leave half of
// it. The cut has to move back to byte 1,022, which is why the expected text is the x's alone.
TEST(RDxfImporter, ALineLongerThanTheParserTakesIsCutBetweenCharactersAndTheGroupsAfterItKeepTheirPairs)
{
    // 1,022 bytes, then a two-byte character across the 1,023rd, then more: from a file and
    // from a stream alike.
    const std::string value = std::string(1022, 'x') + "жёлтый кабель" + std::string(3000, 'y');
    // The long value is the last group of the TEXT, directly before the LINE. After the cut 3,025
    // bytes of it remain, more than another full buffer, so the reader has to skip to the end of
    // the line. If it took the remainder for a line of its own, codes and values would swap places
    // from there on and the LINE would be lost.
    const DxfGroups groups = DxfEntities(DxfGroups { { 0, "TEXT" }, { 8, "0" }, { 10, "1" }, { 20, "1" }, { 40, "2.5" },
                                             { 1, value } }
        + line({}));
    const std::string path = writeFile("long-line.dxf", DxfText(groups));
    auto fromFile = NewDxfDocument();
    EXPECT_TRUE(RDxfImporter(fromFile.get()).ImportFile(path, "R12", "standard"));
    const DxfImport fromStream(groups, "standard");
    ASSERT_TRUE(fromStream.read);
    for (const RDocument* document : { fromFile.get(), fromStream.document.get() }) {
        const auto texts = document->QueryAllEntities(false, true, REntity::TypeText);
        // The size is asserted, not just expected, because the next statement dereferences
        // begin(), which an empty set doesn't allow.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(static_cast<const RTextData&>(document->QueryEntityDirect(*texts.begin())->getData()).getText(),
            std::string(1022, 'x'));
        const auto lines = document->QueryAllEntities(false, true, REntity::TypeLine);
        ASSERT_EQ(lines.size(), 1u);
        const auto& read = static_cast<const RLineData&>(document->QueryEntityDirect(*lines.begin())->getData());
        EXPECT_TRUE(read.StartPoint() == RVector(1, 2, 0));
        EXPECT_TRUE(read.EndPoint() == RVector(4, 5, 0));
    }
}

TEST(RDxfImporter, AFileWithoutHeaderHasTheDefaultVariables)
{
    // $DIMASX differs from $DIMASZ in its last letter only. DIMASZ is still expected at 0.18 and
    // not 7.5, so a name has to match as a whole before its value is taken.
    const DxfImport dxf(DxfSection("HEADER", { { 9, "$DIMASX" }, { 40, "7.5" } })
        + DxfEntities(line({})));
    ASSERT_TRUE(dxf.read);
    // The file states no version of its own, yet the document reports the R15 format after the
    // import.
    EXPECT_EQ(dxf.document->GetFileFormat(), "R15 (2000) DXF Drawing (dxflib) (*.dxf)");
    const auto variable = [&](int key) { return dxf.document->GetKnownVariable(key, RVariant()); };
    using V = RHeaderVariable;
    const std::pair<int, RVariant> expected[] = {
        { V::INSUNITS, RVariant(0) }, { V::DIMASZ, RVariant(0.18) }, { V::DIMAUNIT, RVariant(0) },
        { V::DIMAZIN, RVariant(0) }, { V::DIMDEC, RVariant(4) }, { V::DIMEXE, RVariant(0.18) },
        { V::DIMEXO, RVariant(0.0625) }, { V::DIMGAP, RVariant(0.09) },
        { V::DIMLUNIT, RVariant(2) }, { V::DIMTSZ, RVariant(0.0) },
        { V::DIMTXT, RVariant(0.18) }, { V::DIMZIN, RVariant(0) }, { V::LTSCALE, RVariant(1) },
    };
    for (const auto& [key, value] : expected) {
        // The type is compared apart from the value, because the defaults mix integers and
        // doubles: LTSCALE is the integer 1, DIMTSZ the double 0.0.
        EXPECT_EQ(variable(key).GetTypeId(), value.GetTypeId()) << key;
        EXPECT_TRUE(variable(key) == value) << key;
    }
}

TEST(RDxfImporter, HeaderVariablesOfTheFileReplaceTheDefaults)
{
    // The group code after the name decides the kind of value: 40 gives a double, 70 an integer,
    // and 10, 20 and 30 together one vector. The lower-case $dimasz must reach DIMASZ all the
    // same.
    const DxfImport dxf(DxfSection("HEADER",
        { { 9, "$dimasz" }, { 40, "2.5" }, { 9, "$LTSCALE" }, { 40, "10.0" }, { 9, "$INSUNITS" },
            { 70, "4" }, { 9, "$EXTMIN" }, { 10, "-1.5" }, { 20, "2" }, { 30, "0" },
            { 9, "$CLAYER" }, { 8, "WALLS" } }));
    ASSERT_TRUE(dxf.read);
    const auto variable = [&](int key) { return dxf.document->GetKnownVariable(key, RVariant()); };
    EXPECT_DOUBLE_EQ(variable(RHeaderVariable::DIMASZ).AsDouble(), 2.5);
    EXPECT_DOUBLE_EQ(variable(RHeaderVariable::LTSCALE).AsDouble(), 10.0);
    EXPECT_EQ(variable(RHeaderVariable::INSUNITS).AsInt(), 4);
    const RVariant extmin = variable(RHeaderVariable::EXTMIN);
    // DataPointer() carries no type, so the cast below is valid only once the variant is known to
    // hold a vector. The assertion ends the test before a wrong cast could happen.
    ASSERT_EQ(extmin.GetTypeId(), RVariant::Vector);
    EXPECT_TRUE(*static_cast<const RVector*>(extmin.DataPointer()) == RVector(-1.5, 2, 0));
}

// Each row gives the groups put into one LINE and the properties the stored entity must have,
// including the fallbacks for groups that are absent or can't be used.
TEST(RDxfImporter, EntitiesTakeLayerColourLinetypeAndLineweightFromTheirRecord)
{
    struct Case {
        const char* name;
        DxfGroups attributes;
        std::string layer;
        RColor colour;
        std::string linetype;
        int lineweight;
        double linetypeScale;
    };
    const RColor byLayer(RColor::ByLayer);
    // Group 420 packs red, green and blue into one number: 1056816 is 0x102030, so 16, 32, 48. It
    // overrides an index such as 3, but not 256, which stays by layer. A negative index also ends
    // as by layer. A linetype the document doesn't know becomes BYLAYER, the weights 10 and 2 snap
    // to 9 and 0, a missing weight is -1, and a linetype scale of -2.5 loses its sign.
    const Case cases[] = {
        { "no attributes", {}, "0", byLayer, "BYLAYER", -1, 1.0 },
        { "by layer with RGB", { { 8, "Кабели" }, { 62, "256" }, { 420, "1056816" } }, "Кабели",
            byLayer, "BYLAYER", -1, 1.0 },
        { "index and RGB", { { 62, "3" }, { 420, "1056816" } }, "0",
            RColor(16, 32, 48, 255, RColor::Fixed), "BYLAYER", -1, 1.0 },
        { "index alone", { { 62, "1" } }, "0", RColor(255, 0, 0, 255, RColor::Fixed), "BYLAYER",
            -1, 1.0 },
        { "by block", { { 62, "0" } }, "0", RColor(RColor::ByBlock), "BYLAYER", -1, 1.0 },
        { "negative index", { { 62, "-5" } }, "0", byLayer, "BYLAYER", -1, 1.0 },
        { "undefined linetype", { { 6, "DASHED" }, { 370, "35" } }, "0", byLayer, "BYLAYER", 35,
            1.0 },
        { "continuous, snapped weight", { { 6, "CONTINUOUS" }, { 370, "10" } }, "0", byLayer,
            "CONTINUOUS", 9, 1.0 },
        { "negative linetype scale", { { 48, "-2.5" }, { 370, "2" } }, "0", byLayer, "BYLAYER",
            0, 2.5 },
    };
    for (const Case& c : cases) {
        // A document per case keeps layers made by one row, such as "Кабели", out of the next.
        const DxfImport dxf(DxfEntities(line(c.attributes)));
        ASSERT_TRUE(dxf.read) << c.name;
        const auto& data = dxf.OnlyData<RLineData>(REntity::TypeLine);
        EXPECT_EQ(data.getLayerName(), c.layer) << c.name;
        EXPECT_TRUE(data.getColor() == c.colour) << c.name;
        EXPECT_EQ(dxf.document->GetLinetypeName(data.getLinetypeId()), c.linetype) << c.name;
        EXPECT_EQ(data.getLineweight(), c.lineweight) << c.name;
        EXPECT_DOUBLE_EQ(data.getLinetypeScale(), c.linetypeScale) << c.name;
        // No row has a 67 group, so each line belongs to the model space.
        EXPECT_EQ(data.getBlockId(), dxf.document->GetModelSpaceBlockId()) << c.name;
        // The z values are dropped.
        EXPECT_TRUE(data.StartPoint() == RVector(1, 2, 0)) << c.name;
        EXPECT_TRUE(data.EndPoint() == RVector(4, 5, 0)) << c.name;
    }
}

TEST(RDxfImporter, ALayerNamedOnlyByAnEntityIsMadeFromTheEntity)
{
    // There is no TABLES section, so group 8 of the line is the only mention of WALLS. The new
    // layer takes over the line's colour (index 5, blue), linetype and lineweight. Group 5 is the
    // handle in hexadecimal: 2F is 47.
    const DxfImport dxf(DxfEntities(
        line({ { 8, "WALLS" }, { 62, "5" }, { 6, "CONTINUOUS" }, { 370, "50" }, { 5, "2F" } })));
    ASSERT_TRUE(dxf.read);
    const auto walls = dxf.document->QueryLayer("WALLS");
    ASSERT_NE(walls, nullptr);
    EXPECT_TRUE(walls->getColor() == RColor(0, 0, 255, 255, RColor::Fixed));
    EXPECT_EQ(dxf.document->GetLinetypeName(walls->getLinetypeId()), "CONTINUOUS");
    EXPECT_EQ(walls->getLineweight(), 50);
    // The line has to point at the very layer that is found by name, and not at a second one or at
    // layer 0.
    EXPECT_EQ(dxf.Only(REntity::TypeLine)->getLayerId(), walls->getId());
    // The handle of the file keeps new handles above it.
    EXPECT_GT(dxf.document->GetStorage()->getObjectHandleCounter(), 0x2F);
}

// Reads one LAYER entry per row and puts a line on that layer, so the entry and the link from the
// entity are checked together.
TEST(RDxfImporter, LayerEntries)
{
    struct Case {
        const char* name;
        DxfGroups attributes;
        bool frozen;
        bool locked;
        RColor colour;
        std::string linetype;
        int lineweight;
    };
    // In group 70 the value 1 freezes and 4 locks. A negative colour means the layer is off, which
    // is stored as frozen with the positive index: -3 gives green. The RGB number 1193046 is
    // 0x123456, so 18, 52, 86, and wins over index 2. Without group 6 the linetype is BYLAYER, but
    // an undefined one becomes CONTINUOUS, unlike for entities, where it becomes BYLAYER. A weight
    // that is missing or -1 is stored as 5.
    const Case cases[] = {
        { "plain", { { 70, "0" }, { 62, "7" }, { 6, "CONTINUOUS" }, { 370, "25" } }, false,
            false, RColor(255, 255, 255, 255, RColor::Fixed), "CONTINUOUS", 25 },
        { "off", { { 70, "0" }, { 62, "-3" }, { 370, "18" } }, true, false,
            RColor(0, 255, 0, 255, RColor::Fixed), "BYLAYER", 18 },
        { "frozen", { { 70, "1" }, { 62, "1" } }, true, false,
            RColor(255, 0, 0, 255, RColor::Fixed), "BYLAYER", 5 },
        { "locked", { { 70, "4" }, { 62, "2" } }, false, true,
            RColor(255, 255, 0, 255, RColor::Fixed), "BYLAYER", 5 },
        { "RGB", { { 70, "0" }, { 62, "2" }, { 420, "1193046" } }, false, false,
            RColor(18, 52, 86, 255, RColor::Fixed), "BYLAYER", 5 },
        { "undefined linetype, by-layer weight",
            { { 70, "0" }, { 62, "0" }, { 6, "DASHED" }, { 370, "-1" } }, false, false,
            RColor(RColor::ByBlock), "CONTINUOUS", 5 },
    };
    for (const Case& c : cases) {
        // An entity on the layer is stored although the layer ends up locked.
        const DxfImport dxf(DxfSection("TABLES", DxfTable("LAYER", layer("Слой 1", c.attributes)))
            + DxfEntities(line({ { 8, "Слой 1" } })));
        ASSERT_TRUE(dxf.read) << c.name;
        const auto stored = dxf.document->QueryLayer("Слой 1");
        ASSERT_NE(stored, nullptr) << c.name;
        EXPECT_EQ(stored->isFrozen(), c.frozen) << c.name;
        EXPECT_EQ(stored->isLocked(), c.locked) << c.name;
        EXPECT_TRUE(stored->getColor() == c.colour) << c.name;
        EXPECT_EQ(dxf.document->GetLinetypeName(stored->getLinetypeId()), c.linetype) << c.name;
        EXPECT_EQ(stored->getLineweight(), c.lineweight) << c.name;
        // The entity uses the layer from the table. Had a second layer been made from the entity's
        // own groups, the ids would differ.
        EXPECT_EQ(dxf.Only(REntity::TypeLine)->getLayerId(), stored->getId()) << c.name;
    }
}

TEST(RDxfImporter, TheFilesLayerZeroReplacesTheDocumentsOwn)
{
    const DxfImport dxf(DxfSection("TABLES", DxfTable("LAYER", layer("0", { { 62, "1" } }))));
    ASSERT_TRUE(dxf.read);
    // A new document already has a layer 0. The entry must change that one, so the set still holds
    // a single name while the colour becomes the red of index 1.
    EXPECT_EQ(dxf.document->GetLayerNames(), std::set<std::string> { "0" });
    EXPECT_TRUE(dxf.document->QueryLayer("0")->getColor() == RColor(255, 0, 0, 255, RColor::Fixed));
}

// A dash of length 0 is a dot. It becomes a dash of 0.1, and the gaps next to it shrink by the
// same amount in total, so the pattern keeps its length wherever it has a gap to shorten.
TEST(RDxfImporter, LinetypeDotsBecomeShortDashes)
{
    struct Case {
        std::vector<std::string> dashes;
        std::vector<double> pattern;
    };
    // In the first row both gaps give up 0.05: 0.5 + 0.2 + 0.1 + 0.2 is still 1. In the second and
    // fourth rows there is one gap, which gives up the whole 0.1: 0.2 becomes 0.1, and 0.25
    // becomes 0.15. A lone dot has no gap to take from and simply grows. The last row has no dot
    // and stays as it is, without any conversion of units.
    const Case cases[] = {
        { { "0.5", "-0.25", "0", "-0.25" }, { 0.5, -0.2, 0.1, -0.2 } },
        { { "0", "-0.2" }, { 0.1, -0.1 } },
        { { "0" }, { 0.1 } },
        { { "0.5", "-0.25", "0" }, { 0.5, -0.15, 0.1 } },
        { { "12.7", "-6.35" }, { 12.7, -6.35 } },
    };
    for (const Case& c : cases) {
        // The dashes of a by-layer entry, which the document has of its own, are no part of
        // the next one.
        DxfGroups entries { { 0, "LTYPE" }, { 2, "ByLayer" }, { 70, "0" }, { 3, "" },
            { 72, "65" }, { 73, "1" }, { 40, "2" }, { 49, "1" }, { 0, "LTYPE" },
            { 2, "Пунктир" }, { 70, "0" }, { 3, "- . -" }, { 72, "65" },
            { 73, std::to_string(c.dashes.size()) }, { 40, "1" } };
        // Group 49 repeats once per dash, and the count in group 73 above has to agree with the
        // number of entries added here.
        for (const std::string& dash : c.dashes)
            entries.emplace_back(49, dash);
        const DxfImport dxf(DxfSection("TABLES", DxfTable("LTYPE", entries)));
        ASSERT_TRUE(dxf.read);
        const auto linetype = dxf.document->QueryLinetype("Пунктир");
        ASSERT_NE(linetype, nullptr);
        const RDashPattern pattern = linetype->GetPattern();
        EXPECT_EQ(pattern.GetDescription(), "- . -");
        ASSERT_EQ(pattern.DashCount(), int(c.pattern.size())) << c.dashes.size();
        // The gaps are results of floating-point subtraction, so they are compared with a
        // tolerance.
        for (int i = 0; i < pattern.DashCount(); ++i)
            EXPECT_NEAR(pattern.GetDashAt(i), c.pattern[std::size_t(i)], 1e-12) << i;
        // The file's ByLayer entry has one dash, but the document's own BYLAYER must stay without
        // any.
        EXPECT_TRUE(dxf.document->QueryLinetype("BYLAYER")->GetPattern().DashCount() == 0);
    }
}

TEST(RDxfImporter, ReferencesFindTheirBlocksWhereverTheBlockComes)
{
    // The base point (5, -2) is not the origin and the circle lies far from it, so a placement
    // that forgot to subtract the base point would miss the search box further down.
    const DxfGroups door { { 0, "BLOCK" }, { 8, "0" }, { 2, "Door" }, { 70, "0" }, { 10, "5" },
        { 20, "-2" }, { 30, "0" }, { 3, "Door" }, { 0, "CIRCLE" }, { 8, "0" }, { 10, "100" },
        { 20, "100" }, { 40, "1" }, { 0, "ENDBLK" }, { 8, "0" } };
    // A block named like this holds the drawn picture of a dimension. It is left out together with
    // its contents, so neither the block nor the layer "Скрытый", which only its line names, may
    // appear in the document.
    const DxfGroups dimensionBlock { { 0, "BLOCK" }, { 8, "0" }, { 2, "*D12" }, { 70, "1" },
        { 10, "0" }, { 20, "0" }, { 3, "*D12" }, { 0, "LINE" }, { 8, "Скрытый" }, { 10, "0" },
        { 20, "0" }, { 11, "1" }, { 21, "1" }, { 0, "ENDBLK" }, { 8, "0" } };
    // The name is written DOOR here, Door in the block and door in the query, so names must match
    // regardless of case. The circle's centre (100, 100) minus the base point is (95, 102), scaled
    // (190, 306), turned by 90 degrees (-306, 190), and moved by (10, 20) it ends at (-296, 210).
    const DxfGroups insert { { 0, "INSERT" }, { 8, "0" }, { 2, "DOOR" }, { 10, "10" },
        { 20, "20" }, { 41, "2" }, { 42, "3" }, { 50, "90" } };
    // With the entities first, the reference is read before its block exists, so the link can only
    // be made once the block is known. Both orders must give the same result.
    for (bool blockFirst : { true, false }) {
        const DxfGroups blocks = DxfSection("BLOCKS", dimensionBlock + door);
        const DxfGroups entities = DxfEntities(insert + line({}));
        const DxfImport dxf(blockFirst ? blocks + entities : entities + blocks);
        ASSERT_TRUE(dxf.read);
        const auto block = dxf.document->QueryBlock("door");
        ASSERT_NE(block, nullptr) << blockFirst;
        EXPECT_TRUE(block->getOrigin() == RVector(5, -2, 0));
        EXPECT_EQ(dxf.document->GetBlockId("*d12"), RObject::InvalidId);
        EXPECT_EQ(dxf.document->QueryLayer("Скрытый"), nullptr);
        const auto& reference = dxf.OnlyData<RBlockReferenceData>(REntity::TypeBlockReference);
        EXPECT_EQ(reference.getTargetBlockId(), block->getId()) << blockFirst;
        EXPECT_TRUE(reference.getPosition() == RVector(10, 20, 0));
        EXPECT_TRUE(reference.getScaleFactors() == RVector(2, 3, 0));
        // The file gives the angle in degrees, the reference holds it in radians.
        EXPECT_NEAR(reference.getRotation(), std::numbers::pi / 2, 1e-12);
        // The line after the dimension block is in the model space again.
        EXPECT_EQ(dxf.OnlyData<RLineData>(REntity::TypeLine).getBlockId(),
            dxf.document->GetModelSpaceBlockId());
        // The index knows the reference by its block's circle.
        // (100, 100) in the block is (-296, 210) in the drawing.
        const auto found = dxf.document->QueryIntersectedEntitiesXY(
            RBoundingBox(RVector(-300, 205), RVector(-290, 215)), true, true, -1, {});
        // Scaled and turned, the circle of radius 1 reaches 3 units in x and 2 in y, so it covers
        // -299 to -293 and 208 to 212, inside the box searched. When the block comes last, this
        // needs an index entry that takes in the block's contents after they are read, not just
        // when the reference is stored.
        EXPECT_TRUE(found.contains(dxf.Only(REntity::TypeBlockReference)->getId()));
    }
}

// Covers a block that inserts itself, a pair that insert each other and a ring of three. A single
// reference that closed such a loop would make drawing or measuring the block endless.
TEST(RDxfImporter, BlocksThatWouldContainThemselvesAreNotConnected)
{
    const auto block = [](const std::string& name, const std::string& inserted) {
        return DxfGroups { { 0, "BLOCK" }, { 2, name }, { 70, "0" }, { 10, "0" }, { 20, "0" },
            { 0, "INSERT" }, { 2, inserted }, { 10, "1" }, { 20, "1" }, { 0, "ENDBLK" } };
    };
    const DxfImport dxf(DxfSection("BLOCKS",
                            block("A", "A") + block("B", "C") + block("C", "B") + block("D", "E")
                                + block("E", "F") + block("F", "D"))
        + DxfEntities({ { 0, "INSERT" }, { 2, "B" }, { 10, "0" }, { 20, "0" } }));
    ASSERT_TRUE(dxf.read);
    // Maps each containing block to the targets of its references. Every reference adds a
    // semicolon, so one without a target still shows as ";" and can be told from one that was not
    // stored at all.
    std::map<std::string, std::string> targets;
    for (const auto& reference : dxf.Entities(REntity::TypeBlockReference)) {
        const auto& data = static_cast<const RBlockReferenceData&>(reference->getData());
        targets[dxf.document->GetBlockName(data.getBlockId()) + " inserts"]
            += dxf.document->GetBlockName(data.getTargetBlockId()) + ";";
    }
    // B and C may not both insert each other, nor D, E and F go round; the references
    // connected first stay.
    const std::map<std::string, std::string> expected { { "a inserts", ";" },
        { "b inserts", "c;" }, { "c inserts", ";" }, { "d inserts", "e;" }, { "e inserts", "f;" },
        { "f inserts", ";" }, { "*Model_Space inserts", "b;" } };
    // B to C is connected first, so C to B would close the loop and stays without a target. In the
    // ring, D to E and E to F hold and F to D is the one left open. The model space may still
    // insert B, because nothing leads back to it.
    EXPECT_EQ(targets, expected);
}

TEST(RDxfImporter, ADrawingThatWouldDrawMoreThanTheBoundIsRefusedAtOnce)
{
    // Block k inserts block k - 1 `fanOut` times; block 0 holds a line; the model space
    // inserts the last block: fanOut^(depth - 1) lines drawn.
    const auto nested = [](int fanOut, int depth) {
        DxfGroups blocks;
        for (int k = 0; k < depth; ++k) {
            blocks = blocks + DxfGroups { { 0, "BLOCK" }, { 2, "N" + std::to_string(k) }, { 70, "0" }, { 10, "0" }, { 20, "0" } };
            if (k == 0)
                blocks = blocks + line({});
            // The test of k keeps block 0 free of references, since there is no block before it.
            // Copy i is shifted by i units in x, which is what makes the copies widen the bounding
            // box.
            for (int i = 0; k > 0 && i < fanOut; ++i)
                blocks = blocks + DxfGroups { { 0, "INSERT" }, { 2, "N" + std::to_string(k - 1) }, { 10, std::to_string(i) }, { 20, "0" } };
            blocks = blocks + DxfGroups { { 0, "ENDBLK" } };
        }
        return DxfSection("BLOCKS", blocks)
            + DxfEntities({ { 0, "INSERT" }, { 2, "N" + std::to_string(depth - 1) }, { 10, "0" }, { 20, "0" } });
    };
    // The rows draw 32, 524,288, 2^39, 2^78, 10,000 and 1,002,001 lines, so the bound lies between
    // 524,288 and 1,002,001. The 2^78 row matters for the counting: a 64-bit counter that wrapped
    // would arrive at 0 and let the drawing through. The refused counts also mean that the check
    // can't work by visiting every copy.
    const struct {
        int fanOut;
        int depth;
        bool read;
    } cases[] = { { 2, 6, true }, { 2, 20, true }, { 2, 40, false }, { 4, 40, false }, { 100, 3, true },
        { 1001, 3, false } };
    for (const auto& c : cases) {
        const DxfImport dxf(nested(c.fanOut, c.depth));
        EXPECT_EQ(dxf.read, c.read) << c.fanOut << "^" << c.depth;
        // Read, the drawing spans every copy, however deep: each level adds fanOut - 1 units
        // to the line from (1, 2) to (4, 5).
        if (c.read) {
            // For 2 and 20 the right edge is 4 + 1 * 19 = 23, for 100 and 3 it is 4 + 99 * 2 =
            // 202. The left edge stays at 1, because copy 0 is not shifted at any level.
            const RBoundingBox box = dxf.document->GetBoundingBox(false, false);
            EXPECT_NEAR(box.GetMinimum().GetX(), 1, 1e-9) << c.fanOut << "^" << c.depth;
            EXPECT_NEAR(box.GetMaximum().GetX(), 4 + (c.fanOut - 1) * (c.depth - 1), 1e-9)
                << c.fanOut << "^" << c.depth;
            EXPECT_NEAR(box.GetMaximum().GetY(), 5, 1e-9) << c.fanOut << "^" << c.depth;
        }
        // Refused, no reference draws its block.
        int connected = 0;
        for (const auto& reference : dxf.Entities(REntity::TypeBlockReference))
            connected += static_cast<const RBlockReferenceData&>(reference->getData()).getTargetBlockId() != RObject::InvalidId;
        // Each block but the first holds fanOut references and the model space one more: 19 * 2 +
        // 1 = 39 for 2 and 20. A refusal disconnects all of them, including those in the inner
        // blocks that would be small enough on their own.
        EXPECT_EQ(connected, c.read ? (c.depth - 1) * c.fanOut + 1 : 0) << c.fanOut << "^" << c.depth;
    }
}

TEST(RDxfImporter, AttributesBelongToTheirInsertAndPaperSpaceToItsBlock)
{
    const DxfGroups blocks = DxfSection("BLOCKS",
        { { 0, "BLOCK" }, { 2, "*Paper_Space" }, { 70, "0" }, { 10, "0" }, { 20, "0" },
            { 0, "ENDBLK" }, { 0, "BLOCK" }, { 2, "Марка" }, { 70, "2" }, { 10, "0" },
            { 20, "0" }, { 0, "ENDBLK" } });
    // Group 66 announces attributes, and the ATTRIB records up to SEQEND belong to the INSERT
    // before them. The LINE follows SEQEND, so it must not be taken for part of the insert, and
    // its group 67 puts it in the paper space.
    const DxfGroups entities = DxfEntities({ { 0, "INSERT" }, { 66, "1" }, { 2, "Марка" },
        { 10, "3" }, { 20, "4" }, { 0, "ATTRIB" }, { 10, "3" }, { 20, "5" }, { 40, "2.5" },
        { 1, "MCT-120" }, { 2, "ТИП" }, { 70, "0" }, { 0, "SEQEND" }, { 0, "LINE" }, { 67, "1" },
        { 10, "0" }, { 20, "0" }, { 11, "1" }, { 21, "0" } });
    const DxfImport dxf(blocks + entities, "standard");
    ASSERT_TRUE(dxf.read);
    const auto insert = dxf.Only(REntity::TypeBlockReference);
    const auto& attribute = dxf.OnlyData<RAttributeData>(REntity::TypeAttribute);
    // The attribute is tied to its insert by id, so the insert has to be stored and have its id
    // before the attribute is.
    EXPECT_EQ(attribute.getParentId(), insert->getId());
    EXPECT_EQ(attribute.getTag(), "ТИП");
    EXPECT_EQ(attribute.getText(), "MCT-120");
    // The ATTRIB names no text style, and the font is the one passed to the import.
    EXPECT_EQ(attribute.getFontName(), "standard");
    EXPECT_EQ(dxf.OnlyData<RLineData>(REntity::TypeLine).getBlockId(),
        dxf.document->GetBlockId("*paper_space"));
}

TEST(RDxfImporter, NamedVariablesComeBackFromTheirDictionaryOnly)
{
    // The group code of the value sets the type of the variable: 290 gives a bool, 40 a double, 90
    // an integer and 1 a string. Group 280 comes before the value and must not be mistaken for it.
    const auto xrecord = [](const std::string& handle, int code, const std::string& value) {
        return DxfGroups { { 0, "XRECORD" }, { 5, handle }, { 100, "AcDbXrecord" },
            { 280, "1" }, { code, value } };
    };
    // The root dictionary C leads to 1A under ZIDU_OBJECTS and to 1F under OTHER. Names and values
    // are stored apart: a dictionary pairs a name with a handle, and the XRECORD with that handle
    // holds the value, so "Масштаб" goes through 1C to 0.4. "Stray" has a complete chain too, but
    // it hangs on 1F and is therefore ignored.
    const DxfGroups objects = DxfSection("OBJECTS",
        DxfGroups { { 0, "DICTIONARY" }, { 5, "C" }, { 3, "ZIDU_OBJECTS" }, { 350, "1A" },
            { 3, "OTHER" }, { 350, "1F" }, { 0, "DICTIONARY" }, { 5, "1A" },
            { 3, "ShowHiddenLines" }, { 350, "1B" }, { 3, "Масштаб" }, { 350, "1C" },
            { 3, "SheetCount" }, { 350, "1D" }, { 3, "Проект" }, { 350, "1E" },
            { 0, "DICTIONARY" }, { 5, "1F" }, { 3, "Stray" }, { 350, "20" } }
            + xrecord("1B", 290, "1") + xrecord("1C", 40, "0.4") + xrecord("1D", 90, "3")
            + xrecord("1E", 1, "Блок 2, отм. +12.600") + xrecord("20", 1, "lost"));
    const DxfImport dxf(objects);
    ASSERT_TRUE(dxf.read);
    const auto variable = [&](const std::string& name) {
        return dxf.document->GetVariable(name, RVariant());
    };
    EXPECT_EQ(variable("ShowHiddenLines").GetTypeId(), RVariant::Bool);
    EXPECT_TRUE(variable("ShowHiddenLines").AsBool());
    EXPECT_EQ(variable("Масштаб").GetTypeId(), RVariant::Double);
    EXPECT_DOUBLE_EQ(variable("Масштаб").AsDouble(), 0.4);
    EXPECT_EQ(variable("SheetCount").GetTypeId(), RVariant::Int);
    EXPECT_EQ(variable("SheetCount").AsInt(), 3);
    EXPECT_EQ(variable("Проект").AsString(), "Блок 2, отм. +12.600");
    // The invalid type is that of the default passed to GetVariable, which shows that no variable
    // of this name was set.
    EXPECT_EQ(variable("Stray").GetTypeId(), RVariant::Invalid);
}

TEST(RDxfImporter, TextStylesGiveBoldAndItalicFromTheirExtendedData)
{
    // The first style has ACAD extended data, whose 1071 number carries the bold and italic flags;
    // the second has none, so both flags are false.
    const DxfGroups styles = DxfTable("STYLE",
        { { 0, "STYLE" }, { 2, "Заголовок" }, { 70, "0" }, { 40, "0" }, { 41, "1" }, { 50, "0" },
            { 71, "0" }, { 42, "2.5" }, { 3, "" }, { 4, "" }, { 1001, "ACAD" },
            { 1000, "Arial" }, { 1071, "50331682" }, { 0, "STYLE" }, { 2, "Plain" }, { 70, "0" },
            { 40, "0" }, { 41, "1" }, { 50, "0" }, { 71, "0" }, { 42, "2.5" }, { 3, "txt" },
            { 4, "" } });
    const auto text = [](const std::string& style, const std::string& value) {
        return DxfGroups { { 0, "TEXT" }, { 10, "0" }, { 20, "0" }, { 40, "2.5" }, { 1, value },
            { 7, style } };
    };
    // The third text names a style that the table doesn't hold. It must still be read, with
    // neither flag set.
    const DxfImport dxf(DxfSection("TABLES", styles)
            + DxfEntities(text("Заголовок", "A") + text("Plain", "B") + text("None", "C")),
        "txt");
    ASSERT_TRUE(dxf.read);
    std::map<std::string, std::pair<bool, bool>> flags;
    for (const auto& entity : dxf.Entities(REntity::TypeText)) {
        const auto& data = static_cast<const RTextData&>(entity->getData());
        // The font passed to the import applies to every text. The Arial in the extended data of
        // the first style doesn't replace it.
        EXPECT_EQ(data.getFontName(), "txt");
        // Keyed by the text itself, so the result doesn't depend on the order in which the
        // entities are returned.
        flags[data.getText()] = { data.isBold(), data.isItalic() };
    }
    const std::map<std::string, std::pair<bool, bool>> expected {
        { "A", { true, true } }, { "B", { false, false } }, { "C", { false, false } } };
    EXPECT_EQ(flags, expected);
}

TEST(RDxfImporterFactory, OffersDxfForDxfNamesAndFilters)
{
    RDxfImporterFactory factory;
    EXPECT_EQ(factory.GetFilters(), (std::vector<std::string> { "DXF Files (dxflib) (*.dxf)" }));
    // Either the name or the filter can settle the priority, and -1 means the file is not taken.
    // Case doesn't matter in "drawing.DXF" or "*.DXF", and the latter gives 100 even for a name
    // without a suffix. The factory's own full filter accepts plan.pdf too, but only with 1, so an
    // importer that offers a higher number can go first.
    const std::tuple<const char*, const char*, int> cases[] = {
        { "drawing.DXF", ".dxf", 100 },
        { "frame.old.dxf", "", -1 },
        { "frame.old.dxf", ".dxf", 100 },
        { "plan.pdf", "DXF Files (dxflib) (*.dxf)", 1 },
        { "plan.pdf", "DXFLIB", -1 },
        { "frame", "*.DXF", 100 },
        { "a.dxfx", "", 100 },
    };
    for (const auto& [name, filter, priority] : cases)
        EXPECT_EQ(factory.GetPriority(name, filter), priority) << name << " " << filter;
}

} // namespace
