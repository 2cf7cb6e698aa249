/*
 * Builds small drawings in memory, exports them to DXF files in the program folder and checks what
 * was written. Most tests parse the file back into records and compare chosen group values, so an
 * expectation names DXF codes and their text, not exporter state. Others compare whole files byte
 * for byte, or hand the file to a separate Python reader. Entities come either from the ready-made
 * drawing or from a one-entity document made by a builder function. The tests share one output
 * folder, and some scan it for leftover temporary files, so what one test leaves there can fail
 * another.
 */
#include "cad/dxf/ExportedDrawing.h"
#include "cad/AngleConstants.h"
#include "cad/dxf/RDxfExporter.h"
#include "cad/dxf/RDxfExporterFactory.h"
#include "cad/document/RBlock.h"
#include "cad/document/RLayer.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RArcEntity.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "cad/entities/RDimAlignedEntity.h"
#include "cad/entities/RHatchEntity.h"
#include "cad/entities/RPolylineEntity.h"
#include "cad/entities/RSolidEntity.h"
#include "cad/entities/RTextEntity.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/entities/RLeaderEntity.h"
#include "cad/entities/RLineEntity.h"
#include "cad/entities/RSplineEntity.h"
#include "cad/shapes/REllipse.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <limits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <thread>
#include <tuple>

namespace {

// File names are appended to this directly, with no separator put in between by the callers.
std::string folder()
{
    return programFolder().toStdString();
}

// Opened in binary so that the bytes are compared as they are on disk, line ends included. A file
// that cannot be opened gives an empty string, not an error, so a test that relies on two texts
// being equal should also know that one of them is not empty.
std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Runs the independent reader on `path`: its standard output (errors and counts).
std::string auditOf(const std::string& path)
{
    // Debian's own interpreter, beside which the reader is installed.
    const std::string python
        = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // The quotes keep a path with blanks, such as that of "по частям.dxf", one argument of the
    // shell. The script macro has to expand to a string literal, as it is joined to its neighbours
    // at compile time.
    const std::string command = python + " '" KVX_DXF_AUDIT_SCRIPT "' '" + path + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // The buffer is not null-terminated, so the count read decides how much is appended. Reading
    // until fread gives 0 drains the pipe before pclose waits for the reader to end.
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, read);
    // A reader that ends with a non-zero status fails the test even when its output looks right;
    // the output is shown to tell why.
    EXPECT_EQ(pclose(pipe), 0) << output;
    return output;
}

/// A fresh document with one entity `make` builds (in model space on layer "0").
template <class Make> std::unique_ptr<RDocument> documentWith(Make make)
{
    // The document comes first because the builders pass its address to the entity they construct.
    // The storage and the spatial index are new for each call, so nothing carries over between
    // cases.
    auto document = std::make_unique<RDocument>(
        std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
    std::shared_ptr<REntity> entity = make(*document);
    // The layer and block are set here by id, after building, so the builders need not know about
    // either. Both must be set before the entity is saved.
    entity->getData().setLayerId(document->GetLayerId("0"));
    entity->getData().setBlockId(document->GetModelSpaceBlockId());
    document->GetStorage()->saveObject(entity, false);
    return document;
}

/// The records of the file `document` exports to (R2000).
std::vector<DxfRecord> exportedRecords(RDocument& document, const std::string& name)
{
    // An existing file of that name is replaced, so callers may reuse a name within a test. The
    // empty format selects the R2000 form. A refusal is reported by EXPECT, as ASSERT cannot be
    // used in a function that returns a value; the records are then read regardless.
    const std::string path = folder() + name;
    RDxfExporter exporter(&document);
    EXPECT_TRUE(exporter.ExportFile(path, "", false)) << exporter.GetRefusal();
    return ReadDxfRecords(path);
}

// The reader's output must equal the expected counts text exactly, so an entity that is lost,
// doubled or put on the wrong layer shows up as a differing line.
TEST(RDxfExporter, FilesOfBothVersionsAreReadByAnIndependentReaderWithTheSameCounts)
{
    ExportedDrawing drawing;
    for (const auto& [format, r12] : { std::pair<const char*, bool> { "", false },
             std::pair<const char*, bool> { "AutoCAD R12 DXF", true } }) {
        // The Cyrillic names also check that a path outside ASCII reaches the file system
        // unchanged.
        const std::string path = folder() + (r12 ? "чертёж-r12.dxf" : "чертёж.dxf");
        RDxfExporter exporter(drawing.document.get());
        ASSERT_TRUE(exporter.ExportFile(path, format, true)) << format;
        // Passing true as the third argument makes the document take the path as its own file name
        // once the export succeeds. The tests that pass false do not look at that name.
        EXPECT_EQ(drawing.document->GetFileName(), path);
        const std::string audit = auditOf(path);
        EXPECT_EQ(audit.find("error"), std::string::npos) << audit;
        EXPECT_EQ(audit, drawing.ExpectedCounts(r12)) << format;
    }
}

// One drawing is exported in both versions to the same path, and the lists of blocks, tables and
// sections are compared. The blocks of dimensions and of the model and paper spaces are expected
// in the R2000 file alone.
TEST(RDxfExporter, R12FilesHaveNoBlockRecordsNoObjectsAndUnderscoredAnonymousBlocks)
{
    ExportedDrawing drawing;
    // Two anonymous blocks that no entity in the test refers to. "*X3" is expected in both files,
    // as "_X3" in R12, while "*U7" is in neither expected list and so must be left out of both.
    auto anonymous = std::make_shared<RBlock>(drawing.document.get(), "*X3", RVector(0, 0));
    drawing.document->GetStorage()->saveObject(anonymous, false);
    auto unnamed = std::make_shared<RBlock>(drawing.document.get(), "*U7", RVector(0, 0));
    drawing.document->GetStorage()->saveObject(unnamed, false);

    struct Case {
        const char* format;
        std::vector<std::string> blocks;
        bool blockRecords;
        bool objects;
        const char* version;
    };
    // The block names are compared as a sequence, so their order in the file is part of the
    // expectation. Names in Cyrillic are given as code page 1251 bytes, the encoding the file
    // holds them in.
    const Case cases[] = {
        { "", { "*Model_Space", "*Paper_Space", "*Paper_Space0", "*X3", Cp1251("Болт"),
              Cp1251("Узел"), "*D1", "*D2", "*D3", "*D4", "*D5", "*D6" }, true,
            true, "AC1015" },
        { "R12", { "_X3", Cp1251("Болт"), Cp1251("Узел") }, false, false, "AC1009" },
    };
    for (const auto& c : cases) {
        const std::string path = folder() + "блоки.dxf";
        RDxfExporter exporter(drawing.document.get());
        ASSERT_TRUE(exporter.ExportFile(path, c.format, false));
        const auto records = ReadDxfRecords(path);
        std::vector<std::string> blocks;
        for (const auto& block : RecordsOfType(records, "BLOCK"))
            blocks.push_back(block.value(2));
        EXPECT_EQ(blocks, c.blocks) << c.format;
        std::vector<std::string> tables;
        for (const auto& table : RecordsOfType(records, "TABLE"))
            tables.push_back(table.value(2));
        EXPECT_EQ(std::count(tables.begin(), tables.end(), "BLOCK_RECORD"), c.blockRecords ? 1 : 0);
        bool objects = false;
        for (const auto& section : RecordsOfType(records, "SECTION"))
            objects = objects || section.value(2) == "OBJECTS";
        EXPECT_EQ(objects, c.objects) << c.format;
        // A record runs from one 0 group to the next, and header variables have none, so the whole
        // header belongs to the first SECTION record. Its first 1 group is the version text of the
        // file.
        EXPECT_EQ(records.front().value(1), c.version) << c.format;
        // The closing EOF record shows that the writer reached the end of the file.
        EXPECT_EQ(records.back().type, "EOF");
    }
}

// Checks the symbol tables as sequences: the linetypes, layers, text styles and application names
// must appear in just this order, with nothing added.
TEST(RDxfExporter, TablesInByteOrderWithContinuousFirstAndOneStylePerText)
{
    ExportedDrawing drawing;
    auto document = drawing.document.get();
    // Names chosen to tell byte order from other orders: "B" (0x42) goes before "a" (0x61), and
    // "L10" before "L2" because '1' is less than '2'. An order that ignores case or reads numbers
    // would give another result. Cyrillic bytes of code page 1251 are above ASCII, so those layers
    // come last.
    for (const char* name : { "a", "B", "L10", "L2" }) {
        document->GetStorage()->saveObject(std::make_shared<RLayer>(document, name, false, false,
                                               RColor(RColor::ByLayer),
                                               document->GetLinetypeId("CONTINUOUS"), 25),
            false);
    }
    // A layer whose linetype is gone keeps its place as a continuous one.
    document->GetStorage()->saveObject(
        std::make_shared<RLayer>(document, Cp1251("Без типа"), false, false, RColor(), 987654, 25), false);
    const auto records = exportedRecords(*document, "таблицы.dxf");

    std::vector<std::string> linetypes;
    for (const auto& record : RecordsOfType(records, "LTYPE"))
        linetypes.push_back(record.value(2));
    // By bytes alone BYBLOCK and BYLAYER would precede CONTINUOUS; it is expected ahead of them
    // all the same.
    EXPECT_EQ(linetypes,
        (std::vector<std::string> { "CONTINUOUS", "BYBLOCK", "BYLAYER", Cp1251("ШТРИХ_2") }));
    // The library writes a layer's by-layer colour, which means nothing, as 7.
    std::vector<std::string> layers;
    // Each layer becomes one line of name, flags (70), colour (62) and linetype (6), so one
    // comparison covers all four.
    for (const auto& record : RecordsOfType(records, "LAYER"))
        layers.push_back(record.value(2) + " " + record.value(70) + " " + record.value(62) + " "
            + record.value(6));
    // The flags 5 of the last layer are 1 for frozen plus 4 for locked, and its negative colour is
    // how DXF marks a layer that is switched off. The layer with the unknown linetype id 987654 is
    // expected with CONTINUOUS.
    EXPECT_EQ(layers,
        (std::vector<std::string> { "0 0 7 CONTINUOUS", "AM_0 0 5 CONTINUOUS",
            "B 0 7 CONTINUOUS", "L10 0 7 CONTINUOUS", "L2 0 7 CONTINUOUS", "a 0 7 CONTINUOUS", Cp1251("Без типа 0 7 CONTINUOUS"),
            Cp1251("Кабели 0 1 ШТРИХ_2"), Cp1251("Скрытые линии 5 -8 ШТРИХ_2") }));

    std::vector<std::string> styles;
    for (const auto& record : RecordsOfType(records, "STYLE"))
        styles.push_back(record.value(2));
    EXPECT_EQ(styles,
        (std::vector<std::string> { "Standard", "textstyle0", "textstyle1", "textstyle2" }));
    // The labels in the blocks of dimensions keep the standard style.
    std::vector<std::string> textStyles;
    // Records are gathered type by type, not in the order of the styles, hence the sort before
    // comparing. Repeats are kept, so two texts sharing a style, or a style that no text uses,
    // would make the lists differ.
    for (const char* type : { "TEXT", "MTEXT", "ATTRIB" }) {
        for (const auto& record : RecordsOfType(records, type)) {
            if (record.value(7) != "Standard")
                textStyles.push_back(record.value(7));
        }
    }
    std::sort(textStyles.begin(), textStyles.end());
    EXPECT_EQ(textStyles, (std::vector<std::string> { "textstyle0", "textstyle1", "textstyle2" }));

    std::vector<std::string> appIds;
    for (const auto& record : RecordsOfType(records, "APPID"))
        appIds.push_back(record.value(2));
    EXPECT_EQ(appIds, (std::vector<std::string> { "ACAD", "ZIDU" }));
}

TEST(RDxfExporter, EntityEdgeCases)
{
    // Each case gives a builder, the DXF type to look for and, for some group codes, the complete
    // list of values in file order. An empty list means that the group must not occur at all.
    // Codes that are not listed are not checked.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<REntity>(RDocument&)> make;
        const char* type;
        std::vector<std::pair<int, std::vector<std::string>>> groups;
    };
    const Case cases[] = {
        { "a clockwise arc from 30 to 120 degrees is written from 120 to 30",
            [](RDocument& d) {
                // DXF arcs run counter-clockwise, so a clockwise arc has its ends exchanged: kPi /
                // 6 is 30 degrees and becomes the end (51), 2 * kPi / 3 is 120 degrees and becomes
                // the start (50).
                return std::make_shared<RArcEntity>(
                    &d, RArcData(RVector(2.5, 4), 6.35, kPi / 6, 2 * kPi / 3, true));
            },
            "ARC", { { 50, { "120.0" } }, { 51, { "30.0" } } } },
        { "a periodic spline repeats its first fit point and its end knots",
            [](RDocument& d) {
                // The flags 11 are 1 for closed, 2 for periodic and 8 for planar. The knots 0, 1,
                // 2 go out as 0, 0, 1, 2, 2, and the three fit points as four, the first one again
                // at the end.
                RSpline spline;
                spline.SetDegree(2);
                spline.SetPeriodic(true);
                spline.SetControlPoints({ RVector(0, 0), RVector(4, 7), RVector(9, 1) });
                spline.SetFitPoints({ RVector(0, 0), RVector(5, 5), RVector(9, 1) });
                spline.SetKnots({ 0, 1, 2 });
                return std::make_shared<RSplineEntity>(&d, RSplineData(spline));
            },
            "SPLINE",
            { { 70, { "11" } }, { 40, { "0.0", "0.0", "1.0", "2.0", "2.0" } },
                { 11, { "0.0", "5.0", "9.0", "0.0" } } } },
        { "a spline given by fit points alone is written by them",
            [](RDocument& d) {
                // No control points or knots are set, so the counts in 72 and 73 are 0 and no 10
                // group may appear. The four fit points are counted in 74, and the flags hold just
                // the 8 for planar.
                RSpline spline;
                spline.SetDegree(3);
                spline.SetFitPoints({ RVector(0, 0), RVector(5, 5), RVector(9, 1), RVector(14, 3) });
                return std::make_shared<RSplineEntity>(&d, RSplineData(spline));
            },
            "SPLINE",
            { { 70, { "8" } }, { 72, { "0" } }, { 73, { "0" } }, { 74, { "4" } },
                { 11, { "0.0", "5.0", "9.0", "14.0" } }, { 10, {} } } },
        { "a caret of a label is followed by a blank; a placed label adds 128",
            [](RDocument& d) {
                // A bare caret starts a control code in DXF text, and a caret with a blank after
                // it stands for the caret itself. Both carets of the label must be treated so, not
                // just the first.
                RDimensionData base(RVector(0, 5), RVector(2, 7), 1, 4, 2, 1.0, "10^2 и 3^4",
                    "standard", 0);
                // Marks the label as placed by hand. The type value is then 1 for an aligned
                // dimension plus 128, which gives 129.
                base.SetCustomTextPosition(true);
                return std::make_shared<RDimAlignedEntity>(
                    &d, RDimAlignedData(base, RVector(0, 0), RVector(10, 0)));
            },
            "DIMENSION", { { 1, { "10^ 2 и 3^ 4" } }, { 70, { "129" } } } },
        { "the linear factor goes out as a style override, beside the dimension scale",
            [](RDocument& d) {
                RDimensionData base(RVector(-10, 0), RVector::Invalid, 1, 4, 2, 1.0, "",
                    "standard", 0);
                // The override is a run of pairs in the extended data: a 1070 group names the
                // dimension variable and the 1040 after it holds the value. Variable 144 is the
                // linear factor, here 2.5, and 40 the overall scale, here 1.0.
                base.setLinearFactor(2.5);
                return std::make_shared<RDimRotatedEntity>(&d,
                    RDimRotatedData(base, RVector(0, 0), RVector(0, 26.7), kPi / 2));
            },
            "DIMENSION",
            { { 70, { "0" } }, { 1070, { "144", "40" } }, { 1040, { "2.5", "1.0" } } } },
        { "a closed polyline with linetype generation",
            [](RDocument& d) {
                // Of the three bulges only the one that is not zero is expected, so a single 42
                // group is found. The flags 129 are 1 for closed plus 128 for linetype generation.
                RPolyline outline;
                outline.AppendVertex(RVector(0, 0), 0);
                outline.AppendVertex(RVector(31.75, 0), -0.25);
                outline.AppendVertex(RVector(31.75, 19.05), 0);
                outline.SetClosed(true);
                RPolylineData data(outline);
                data.setPolylineGen(true);
                return std::make_shared<RPolylineEntity>(&d, data);
            },
            "LWPOLYLINE", { { 70, { "129" } }, { 42, { "-0.25" } } } },
        { "a solid of three corners repeats the third",
            [](RDocument& d) {
                // The DXF entity has four corners, so the third, with x = 5, appears both as 12
                // and as 13. Group 33 is the height of the fourth corner, which must be written
                // too.
                return std::make_shared<RSolidEntity>(
                    &d, RSolidData(RVector(1, 1), RVector(9, 1), RVector(5, 7.5)));
            },
            "SOLID", { { 12, { "5.0" } }, { 13, { "5.0" } }, { 33, { "0.0" } } } },
        { "a text centred on its base line",
            [](RDocument& d) {
                // The flag before the last is true here and false in the next case, which is
                // expected as MTEXT instead of TEXT. In the pair 72 and 73, 1 is centred and 0 the
                // base line.
                return std::make_shared<RTextEntity>(&d,
                    RTextData(RVector(4, 4), RVector(6, 4), 2.5, 0, RTextBasedData::VAlignBase,
                        RTextBasedData::HAlignCenter, 1, 1, 1.0, "A1", "standard", false, false,
                        0, true, false));
            },
            "TEXT", { { 72, { "1" } }, { 73, { "0" } }, { 7, { "textstyle0" } } } },
        { "the same text of several lines attaches at the top centre",
            [](RDocument& d) {
                // The insertion point is the second point given, with x = 6, not the first, with x
                // = 4. Attachment 2 is the top centre.
                return std::make_shared<RTextEntity>(&d,
                    RTextData(RVector(4, 4), RVector(6, 4), 2.5, 0, RTextBasedData::VAlignTop,
                        RTextBasedData::HAlignCenter, 1, 1, 1.0, "A1", "standard", false, false,
                        0, false, false));
            },
            "MTEXT", { { 71, { "2" } }, { 10, { "6.0" } } } },
        { "hatch edges of every kind, a spline among them, in one loop",
            [](RDocument& d) {
                // The edges join end to end: the line reaches (20, 0), the arc goes round to (20,
                // 10), the half ellipse to (10, 10), the spline to (0, 10), and the last line
                // returns to (0, 0). Edge types in group 72 are 1 line, 2 arc, 3 ellipse and 4
                // spline, in the order the edges were added.
                RHatchData hatch(true, 1, 0, "SOLID");
                hatch.newLoop();
                hatch.addBoundary(std::make_shared<RLine>(RVector(0, 0), RVector(20, 0)));
                hatch.addBoundary(std::make_shared<RArc>(RVector(20, 5), 5, -kPi / 2, kPi / 2, false));
                hatch.addBoundary(
                    std::make_shared<REllipse>(RVector(15, 10), RVector(5, 0), 0.5, 0, kPi, false));
                RSpline edge;
                edge.SetDegree(2);
                edge.SetControlPoints({ RVector(10, 10), RVector(5, 15), RVector(0, 10) });
                edge.SetKnots({ 0, 0, 1, 1 });
                hatch.addBoundary(std::make_shared<RSpline>(edge));
                hatch.addBoundary(std::make_shared<RLine>(RVector(0, 10), RVector(0, 0)));
                return std::make_shared<RHatchEntity>(&d, hatch);
            },
            "HATCH",
            { { 91, { "1" } }, { 93, { "5" } }, { 72, { "1", "2", "3", "4", "1" } } } },
        { "a leader whose second segment is an arc gives two vertices",
            [](RDocument& d) {
                // A bulge belongs to the segment that starts at its vertex, so 0.5 on the second
                // vertex bends the piece towards (20, 10). Writing stops before that piece: two
                // vertices are left, and the count in 76 must agree with them.
                RLeaderData leader;
                leader.AppendVertex(RVector(0, 0), 0);
                leader.AppendVertex(RVector(10, 10), 0.5);
                leader.AppendVertex(RVector(20, 10), 0);
                return std::make_shared<RLeaderEntity>(&d, leader);
            },
            "LEADER", { { 10, { "0.0", "10.0" } }, { 76, { "2" } } } },
    };
    for (const auto& c : cases) {
        auto document = documentWith(c.make);
        const auto records = RecordsOfType(exportedRecords(*document, "случай.dxf"), c.type);
        // Stops the test when the entity is missing or doubled, since the loop below reads the
        // first record without a check.
        ASSERT_EQ(records.size(), 1u) << c.name;
        for (const auto& [code, values] : c.groups)
            EXPECT_EQ(records[0].values(code), values) << c.name << ", group " << code;
    }
}

// The picture entity holds no file name itself. Its 340 group carries the handle of a definition
// record, whose own handle is in group 5 and whose file path is in group 1.
TEST(RDxfExporter, AnImageRefersToItsDefinitionWhichNamesTheFile)
{
    ExportedDrawing drawing;
    const auto records = exportedRecords(*drawing.document, "картинка.dxf");
    const auto images = RecordsOfType(records, "IMAGE");
    const auto definitions = RecordsOfType(records, "IMAGEDEF");
    ASSERT_EQ(images.size(), 1u);
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(images[0].value(340), definitions[0].value(5));
    EXPECT_EQ(definitions[0].value(1), drawing.imagePath);
    // The size in drawing units: 64 × 48 pixels of a quarter unit.
    EXPECT_EQ(images[0].values(13), (std::vector<std::string> { "16.0" }));
    EXPECT_EQ(images[0].values(23), (std::vector<std::string> { "12.0" }));
}

TEST(RDxfExporter, NamedVariablesAreRecordsOfTheirTypeUnderTheApplicationsDictionary)
{
    ExportedDrawing drawing;
    const auto records = exportedRecords(*drawing.document, "переменные.dxf");
    // Maps each entry name to the handle of the object it leads to, over all dictionaries of the
    // file. Were a name used in two dictionaries, the later one would win.
    std::map<std::string, std::string> handles;
    for (const auto& dictionary : RecordsOfType(records, "DICTIONARY")) {
        const auto names = dictionary.values(3);
        const auto owned = dictionary.values(350);
        // The nth name (3) belongs to the nth handle (350). The loop stops at the shorter list, so
        // an unpaired entry is ignored.
        for (std::size_t i = 0; i < names.size() && i < owned.size(); ++i)
            handles[names[i]] = owned[i];
    }
    ASSERT_TRUE(handles.count("ZIDU_OBJECTS"));
    std::map<std::string, std::string> values;
    // A record knows just its handle, so its name is found by searching the map. The value is
    // taken from the last group of the record and kept as "code text", which checks the type along
    // with the value.
    for (const auto& record : RecordsOfType(records, "XRECORD")) {
        for (const auto& [name, handle] : handles) {
            if (record.value(5) == handle)
                values[name] = record.groups.back().first == 0
                    ? std::string()
                    : std::to_string(record.groups.back().first) + " " + record.groups.back().second;
        }
    }
    // The group code shows the type: 290 for a boolean, 90 for an integer, 40 for a real number
    // and 1000 for a string. A name that was not found gives an empty string here and so fails the
    // comparison.
    EXPECT_EQ(values["ShowHiddenLines"], "290 1");
    EXPECT_EQ(values["SheetCount"], "90 3");
    EXPECT_EQ(values[Cp1251("Масштаб")], "40 0.4");
    EXPECT_EQ(values[Cp1251("Проект")], Cp1251("1000 Блок 2, отм. +12.600"));
}

TEST(RDxfExporter, ExportsOnTwoThreadsAtOnceWriteWhatOneAtATimeWrites)
{
    // Drawings are saved on a worker thread while the window may save another one.
    ExportedDrawing first;
    // A second drawing made in the same way, so each thread has a document to itself. Its export
    // must equal that of the first byte for byte, handles included.
    ExportedDrawing second;
    const std::string alone = folder() + "один.dxf";
    RDxfExporter(first.document.get()).ExportFile(alone, "", false);
    const std::string expected = fileText(alone);
    // The result of the lone export is not looked at, so this guards against comparing one empty
    // file with another.
    ASSERT_FALSE(expected.empty());

    std::vector<std::string> paths { folder() + "поток-1.dxf", folder() + "поток-2.dxf" };
    // Each thread writes its own element and its own path, so they need no lock. The values are
    // read after both joins.
    bool written[2] = { false, false };
    std::thread one([&] { written[0] = RDxfExporter(first.document.get()).ExportFile(paths[0], "", false); });
    std::thread two([&] { written[1] = RDxfExporter(second.document.get()).ExportFile(paths[1], "", false); });
    one.join();
    two.join();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(written[i]);
        EXPECT_EQ(fileText(paths[i]), expected) << paths[i];
    }
}

/// The records with the values of the groups that hold handles taken out: the handles of a
/// file written in parts are handed out in another order.
std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> withoutHandles(
    const std::vector<DxfRecord>& records)
{
    // Works on a copy, leaving the caller's records as they were.
    std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> kept;
    for (const DxfRecord& record : records) {
        kept.emplace_back(record.type, record.groups);
        for (auto& [code, value] : kept.back().second) {
            // Group 5 is a record's own handle, 105 that of a dimension style, and the others
            // refer to other objects. The value is replaced, not removed, so the presence and
            // place of each such group are still compared.
            if (code == 5 || code == 105 || code == 330 || code == 340 || code == 350 || code == 360)
                value = "handle";
        }
    }
    return kept;
}

// Exports the drawing whole, then again in two parts, and requires the same records apart from
// their handles. The whole export comes first because the steps after it take the model space
// apart.
TEST(RDxfExporter, ADrawingWrittenPartByPartIsTheDrawingWrittenWhole)
{
    ExportedDrawing drawing;
    RDocument& document = *drawing.document;
    const std::vector<DxfRecord> whole = exportedRecords(document, "целиком.dxf");

    // The model space given to the exporter in two parts, each dropped once written, as a
    // drawing made piece by piece is: the insert with its attribute and what follows it in the
    // second part (the dimensions and the image among them).
    const std::set<int> ids = document.QueryBlockEntities(document.GetModelSpaceBlockId());
    // This id divides the model space: smaller ids form the first part, this one and larger ids
    // the second.
    const int insert = *document.QueryAllEntities(false, false, REntity::TypeBlockReference).begin();
    std::vector<std::shared_ptr<REntity>> second;
    for (int id : ids) {
        if (id >= insert) {
            // The shared pointer keeps the entity alive after the storage lets go of it, so that
            // it can be saved again for the second part.
            second.push_back(document.QueryEntityDirect(id));
            document.GetStorage()->deleteObject(id);
        }
    }
    ASSERT_FALSE(second.empty());
    const std::string path = folder() + "по частям.dxf";
    RDxfExporter exporter(&document);
    // The order of calls is BeginParts once, WritePart for each part while its entities are in the
    // model space, then FinishParts, whose result tells whether the file was made.
    ASSERT_TRUE(exporter.BeginParts(path, ""));
    exporter.WritePart();
    // The first part is dropped before the second is put in, so the second WritePart finds just
    // the new entities. Left in place, the first ones would still be in the model space for that
    // call.
    for (int id : ids) {
        if (id < insert)
            document.GetStorage()->deleteObject(id);
    }
    for (const auto& entity : second)
        document.GetStorage()->saveObject(entity, true);
    exporter.WritePart();
    ASSERT_TRUE(exporter.FinishParts(false)) << exporter.GetRefusal();

    const std::vector<DxfRecord> records = ReadDxfRecords(path);
    EXPECT_EQ(withoutHandles(records), withoutHandles(whole));
    std::set<std::string> handles;
    for (const DxfRecord& record : records) {
        // With handles masked in the comparison above, their uniqueness is checked apart:
        // inserting one a second time fails. Records without a 5 group are passed over, and so are
        // SECTION records, as the header's can take in a 5 group that belongs to a variable.
        if (const std::string handle = record.value(5); !handle.empty() && record.type != "SECTION") {
            EXPECT_TRUE(handles.insert(handle).second) << record.type << ' ' << handle;
        }
    }
    const std::string audit = auditOf(path);
    EXPECT_EQ(audit.find("error"), std::string::npos) << audit;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(RDxfExporter, CorrectedFileNames)
{
    // The correction works on the name alone, so an exporter without a document is enough.
    RDxfExporter exporter(nullptr);
    // Lower-case ".dxf" inside the name is enough to leave it alone, even with ".bak" after it.
    // The match respects case, so "PLAN.DXF" gets a second extension. Folders and blanks are kept.
    const std::pair<const char*, const char*> cases[] = {
        { "plan", "plan.dxf" },
        { "plan.dxf.bak", "plan.dxf.bak" },
        { "PLAN.DXF", "PLAN.DXF.dxf" },
        { "Чертежи/узел 3", "Чертежи/узел 3.dxf" },
    };
    for (const auto& [name, corrected] : cases)
        EXPECT_EQ(exporter.CorrectedFileName(name, "*.dxf"), corrected) << name;
}

TEST(RDxfExporter, AFileThatCannotBeWrittenIsAFailureThatLeavesAnEarlierOneAsItWas)
{
    ExportedDrawing drawing;
    RDxfExporter exporter(drawing.document.get());
    // The folder does not exist and must not be created. The document keeps its empty name
    // although true asks for it to be set, since that happens on success alone.
    const std::string missing = folder() + "нет такой папки/план.dxf";
    EXPECT_FALSE(exporter.ExportFile(missing, "", true));
    EXPECT_EQ(drawing.document->GetFileName(), "");
    EXPECT_FALSE(std::filesystem::exists(missing));

    // An earlier save, then a write that runs out of room part way (the file size limit
    // stands in for a full disk, which no permission of a test run as root can make).
    const std::string path = folder() + "план.dxf";
    ASSERT_TRUE(exporter.ExportFile(path, "", false));
    const std::string earlier = fileText(path);
    rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default a write beyond the size limit ends the process with SIGXFSZ. Ignored, the signal
    // lets the write fail with an error that the exporter can report. It must be ignored before
    // the limit is lowered.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit is lowered; the hard one stays, so the old value can be restored without
    // privileges. The drawing has to need more than 8192 bytes for the write to fail.
    rlimit small = previous;
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit and the handler are restored, because the
    // limit holds for the whole process and would also cut short a report written by the test
    // framework.
    const bool written = exporter.ExportFile(path, "", false);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    // The earlier file must be unchanged to the byte, neither cut short nor partly overwritten.
    EXPECT_EQ(fileText(path), earlier);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(std::count_if(left.begin(), left.end(),
                  [](const std::string& name) { return name.find(".tmp") != std::string::npos; }),
        0);
}

// Each kind of entity is tried with each bad number in both formats: 9 × 4 × 2 = 72 rounds. A
// round first saves a sound file, then tries to replace it with the bad drawing.
TEST(RDxfExporter, NumbersTheFormatCannotHoldAreRefusedAndTheEarlierFileStays)
{
    using Make = std::function<std::shared_ptr<REntity>(RDocument&, double)>;
    // Each builder puts its argument into a single measure or point and leaves the rest sound, so
    // a refusal can come from that number alone. With 2.5 every one of them must export.
    const std::pair<const char*, Make> entities[] = {
        { "line end", [](RDocument& d, double v) {
             return std::make_shared<RLineEntity>(&d, RLineData(RVector(0, 0), RVector(v, 3)));
         } },
        { "arc radius", [](RDocument& d, double v) {
             return std::make_shared<RArcEntity>(&d, RArcData(RVector(1, 1), v, 0, 1, false));
         } },
        { "polyline vertex", [](RDocument& d, double v) {
             RPolyline outline;
             outline.AppendVertex(RVector(0, 0), 0);
             outline.AppendVertex(RVector(4, v), 0);
             return std::make_shared<RPolylineEntity>(&d, RPolylineData(outline));
         } },
        { "text height", [](RDocument& d, double v) {
             return std::make_shared<RTextEntity>(&d,
                 RTextData(RVector(4, 4), RVector(6, 4), v, 0, RTextBasedData::VAlignBase,
                     RTextBasedData::HAlignLeft, 1, 1, 1.0, "Щ-7", "standard", false, false, 0,
                     true, false));
         } },
        { "dimension extension point", [](RDocument& d, double v) {
             RDimensionData base(
                 RVector(0, 5), RVector::Invalid, 1, 4, 2, 1.0, "", "standard", 0);
             return std::make_shared<RDimAlignedEntity>(
                 &d, RDimAlignedData(base, RVector(0, 0), RVector(v, 0)));
         } },
        { "spline control point", [](RDocument& d, double v) {
             RSpline spline;
             spline.SetDegree(2);
             spline.SetControlPoints({ RVector(0, 0), RVector(v, 7), RVector(9, 1) });
             spline.SetKnots({ 0, 0, 1, 1 });
             return std::make_shared<RSplineEntity>(&d, RSplineData(spline));
         } },
        { "hatch edge", [](RDocument& d, double v) {
             RHatchData hatch(true, 1, 0, "SOLID");
             hatch.newLoop();
             // The number sits in the corner shared by two edges, so the triangle stays closed
             // whatever its value.
             hatch.addBoundary(std::make_shared<RLine>(RVector(0, 0), RVector(v, 0)));
             hatch.addBoundary(std::make_shared<RLine>(RVector(v, 0), RVector(0, 5)));
             hatch.addBoundary(std::make_shared<RLine>(RVector(0, 5), RVector(0, 0)));
             return std::make_shared<RHatchEntity>(&d, hatch);
         } },
        { "leader vertex", [](RDocument& d, double v) {
             RLeaderData leader;
             leader.AppendVertex(RVector(0, 0), 0);
             leader.AppendVertex(RVector(v, 10), 0);
             return std::make_shared<RLeaderEntity>(&d, leader);
         } },
        { "solid corner", [](RDocument& d, double v) {
             return std::make_shared<RSolidEntity>(
                 &d, RSolidData(RVector(1, 1), RVector(9, v), RVector(5, 7.5)));
         } },
    };
    // Two are finite but huge, one of them negative; the other two are not numbers of a finite
    // size at all. A check for finite values alone would let the first two through.
    const double hostile[] = { 1e250, -1e308, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity() };
    const std::string path = folder() + "узел.dxf";
    for (const char* format : { "", "AutoCAD R12 DXF" }) {
        for (const auto& [name, make] : entities) {
            for (double value : hostile) {
                const std::string label
                    = std::string(name) + " " + (std::ostringstream() << value).str() + " " + format;
                {
                    // The inner scope ends this document and its exporter before the bad one is
                    // made; just the file remains.
                    auto fine = documentWith([&](RDocument& d) { return make(d, 2.5); });
                    RDxfExporter exporter(fine.get());
                    ASSERT_TRUE(exporter.ExportFile(path, format, false)) << label;
                }
                const std::string earlier = fileText(path);
                auto document = documentWith([&](RDocument& d) { return make(d, value); });
                RDxfExporter exporter(document.get());
                const bool written = exporter.ExportFile(path, format, true);
                // With no refusal the export must have succeeded, and the format must be the R12
                // one, shown by its text not being empty. The file has then been replaced and the
                // document named, so the checks below do not apply to this round.
                if (exporter.GetRefusal().empty()) {
                    // Only an entity R12 does not know is not written, and nothing refused.
                    EXPECT_TRUE(written && *format != 0) << label;
                    continue;
                }
                EXPECT_FALSE(written) << label;
                // The message has to mention the group code, so that the user can be told which
                // value was refused.
                EXPECT_NE(exporter.GetRefusal().find("group code"), std::string::npos) << label;
                EXPECT_EQ(fileText(path), earlier) << label;
                EXPECT_EQ(document->GetFileName(), "") << label;
            }
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(RDxfExporterFactory, OffersDxfForDxfNamesAndFilters)
{
    RDxfExporterFactory factory;
    EXPECT_EQ(factory.GetFilters(),
        (std::vector<std::string> { "R15 (2000/LT2000) DXF Drawing (dxflib) (*.dxf)" }));
    // An upper-case extension matches, with 100. In "frame.old.dxf" the text after the first dot
    // is "old.dxf", and the answer is -1. A matching filter gives 1 even when the name ends in
    // another extension.
    const std::tuple<const char*, const char*, int> cases[] = {
        { "drawing.DXF", "", 100 },
        { "frame.old.dxf", "", -1 },
        { "plan.pdf", "R15 (2000/LT2000) DXF Drawing (dxflib) (*.dxf)", 1 },
    };
    for (const auto& [name, filter, priority] : cases)
        EXPECT_EQ(factory.GetPriority(name, filter), priority) << name << " " << filter;
    auto document = documentWith([](RDocument& d) {
        return std::make_shared<RLineEntity>(&d, RLineData(RVector(0, 0), RVector(1, 1)));
    });
    // The temporary that owns the exporter lives to the end of the whole expression, long enough
    // for the cast. The resulting pointer is just compared with null and must not be kept.
    EXPECT_NE(dynamic_cast<RDxfExporter*>(factory.CreateExporter(document.get()).get()), nullptr);
}

} // namespace
