/*
 * Fills a document with linetypes, layers, blocks, entities and variables for tests of the DXF
 * exporter, and works out from that document which records an export should hold. The constructor
 * stores each object before anything that refers to it by id, and builds the spatial index at the
 * end. ReadDxfRecords takes an exported file apart into records that can be searched by type and
 * group code. ExpectedCounts gives the matching expectation, with dxfType deciding which record
 * stands for an entity in R12 and in later formats.
 */
#include "cad/dxf/ExportedDrawing.h"

#include "cad/ShippedFonts.h"
#include "cad/document/RBlock.h"
#include "cad/document/RBlockReferenceData.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RArcEntity.h"
#include "cad/entities/RAttributeEntity.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "cad/entities/RCircleEntity.h"
#include "cad/entities/RDimAlignedEntity.h"
#include "cad/entities/RDimAngularEntity.h"
#include "cad/entities/RDimDiametricEntity.h"
#include "cad/entities/RDimOrdinateEntity.h"
#include "cad/entities/RDimRadialEntity.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/entities/REllipseEntity.h"
#include "cad/entities/RHatchEntity.h"
#include "cad/entities/RImageEntity.h"
#include "cad/entities/RLeaderEntity.h"
#include "cad/entities/RLineEntity.h"
#include "cad/entities/RPointEntity.h"
#include "cad/entities/RPolylineEntity.h"
#include "cad/entities/RRayEntity.h"
#include "cad/entities/RSolidEntity.h"
#include "cad/entities/RSplineEntity.h"
#include "cad/entities/RTextEntity.h"
#include "cad/entities/RTraceEntity.h"
#include "cad/entities/RXLineEntity.h"
#include "cad/graphic/CVGPGraphic.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RSpline.h"
#include "cad/variant/RTextHelpers.h"
#include "platform/ProgramFolder.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>

// Converts UTF-8 to single CP1251 bytes. The text may hold only ASCII and Russian letters, because
// the arithmetic fits no other characters.
std::string Cp1251(const std::string& utf8)
{
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // ASCII is the same in both encodings. A lead byte at the very end is copied too, so that
        // reading its second byte never runs past the string.
        if (lead < 0x80 || i + 1 == utf8.size()) {
            bytes += utf8[i];
            continue;
        }
        // Joins the five payload bits of the lead byte with the six of the next one: D0 A8 gives
        // 0x428, which the shift below turns into 0xD8. The increment inside the expression skips
        // the second byte.
        const unsigned code = ((lead & 0x1fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3fu);
        // These two letters lie outside the unbroken run from 0x410 to 0x44F, which maps to 0xC0
        // to 0xFF, so they need bytes of their own.
        if (code == 0x401)
            bytes += '\xa8';
        else if (code == 0x451)
            bytes += '\xb8';
        else
            bytes += static_cast<char>(code - 0x410 + 0xc0);
    }
    return bytes;
}

// A code may repeat within a record, as the coordinates of polyline vertices do, so the values
// come back in file order; none found gives an empty list.
std::vector<std::string> DxfRecord::values(int code) const
{
    std::vector<std::string> found;
    for (const auto& [groupCode, groupValue] : groups) {
        if (groupCode == code)
            found.push_back(groupValue);
    }
    return found;
}

// Takes the first value when the code repeats. A missing group and an empty value both give an
// empty string; values() tells them apart.
std::string DxfRecord::value(int code) const
{
    const auto found = values(code);
    return found.empty() ? std::string() : found.front();
}

// A missing group or a value that is not a number reads as 0, so a test for the presence of a
// group has to ask values() instead.
double DxfRecord::number(int code) const
{
    return std::strtod(value(code).c_str(), nullptr);
}

// Splits the file into records, each begun by a group 0 whose value becomes the type. A file that
// cannot be opened gives an empty list, the same as an empty file.
std::vector<DxfRecord> ReadDxfRecords(const std::string& path)
{
    // Binary mode may leave the carriage returns in the lines, so they are removed by hand below.
    std::ifstream file(path, std::ios::binary);
    std::vector<DxfRecord> records;
    std::string codeLine;
    std::string valueLine;
    const auto trimmed = [](std::string text) {
        while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        while (!text.empty() && text.front() == ' ')
            text.erase(text.begin());
        return text;
    };
    // Lines are taken in pairs, code and then value; a code line without a value ends the reading
    // and is dropped.
    while (std::getline(file, codeLine) && std::getline(file, valueLine)) {
        const int code = std::atoi(trimmed(codeLine).c_str());
        // Values keep their leading blanks: texts may start with one.
        std::string value = valueLine;
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        // Groups ahead of the first group 0 belong to no record and are skipped. SECTION, ENDSEC
        // and EOF become records like any other.
        if (code == 0) {
            records.push_back({ trimmed(value), {} });
        } else if (!records.empty()) {
            // Only group 1 keeps its blanks; other values lose them at both ends, so a padded "
            // 35" compares equal to "35".
            records.back().groups.emplace_back(code, code == 1 ? value : trimmed(value));
        }
    }
    return records;
}

// Answers copies in file order, so the result stays valid after the full list is gone.
std::vector<DxfRecord> RecordsOfType(const std::vector<DxfRecord>& records, const std::string& type)
{
    std::vector<DxfRecord> found;
    for (const DxfRecord& record : records) {
        if (record.type == type)
            found.push_back(record);
    }
    return found;
}

namespace {

/// A PNG file of that pixel size: the signature and the header chunk are all a reader of
/// its size needs.
void writePng(const std::string& path, int width, int height)
{
    std::ofstream file(path, std::ios::binary);
    const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    file.write(reinterpret_cast<const char*>(signature), sizeof signature);
    // PNG stores its numbers high byte first whatever the machine does: a width of 64 goes out as
    // 00 00 00 40.
    const auto bigEndian = [&](unsigned value) {
        const char bytes[] = { char(value >> 24), char(value >> 16), char(value >> 8), char(value) };
        file.write(bytes, 4);
    };
    // The length of the chunk's data: 4 bytes of width, 4 of height and the 5 bytes of rest make
    // 13. The chunk's name is not counted.
    bigEndian(13);
    file.write("IHDR", 4);
    bigEndian(unsigned(width));
    bigEndian(unsigned(height));
    const char rest[] = { 8, 2, 0, 0, 0 };
    file.write(rest, sizeof rest);
    bigEndian(0);
}

// Unlike entities, a layer gets its look complete at construction. The linetype has to be stored
// already, since the layer knows it by id alone.
int saveLayer(RDocument& document, const std::string& name, bool frozen, bool locked,
    const RColor& colour, int linetypeId, int lineweight)
{
    auto layer = std::make_shared<RLayer>(
        &document, name, frozen, locked, colour, linetypeId, lineweight);
    document.GetStorage()->saveObject(layer, false);
    return layer->getId();
}

/// Saves `entity` on `layerId` in block `blockId` and answers its id. An entity whose
/// attributes were not set takes them from its layer, as drawn entities do.
int save(RDocument& document, const std::shared_ptr<REntity>& entity, int layerId, int blockId)
{
    REntityData& data = entity->getData();
    // The lineweight alone tells whether attributes were set. An entity given a colour or linetype
    // but no lineweight loses them here, so one with a look of its own must set its lineweight as
    // well.
    if (data.getLineweight() == REntityData::LineweightUnset) {
        data.setLineweight(REntityData::LineweightByLayer);
        data.setColor(RColor(RColor::ByLayer));
        data.setLinetypeId(document.GetLinetypeId("BYLAYER"));
    }
    entity->getData().setLayerId(layerId);
    entity->getData().setBlockId(blockId);
    document.GetStorage()->saveObject(entity, false);
    return entity->getId();
}

// The common start of all six dimensions. Callers choose the definition point and the text, and
// change anything else through setters on the result before building the entity from it.
RDimensionData dimensionBase(const RVector& definitionPoint, const std::string& text)
{
    return RDimensionData(definitionPoint, RVector::Invalid, 1, 4, 2, 1.0, text, "standard", 0);
}

/// The DXF record type the exporter writes for an entity; empty for none.
std::string dxfType(const REntity& entity, bool r12)
{
    // Each type code leads to its record name and to whether R12 holds that record. Texts and
    // dimensions are missing because they are decided in code below.
    static const std::map<int, std::pair<const char*, bool>> types = {
        { REntity::TypeAttribute, { "ATTRIB", true } },
        { REntity::TypeBlockReference, { "INSERT", true } },
        { REntity::TypePoint, { "POINT", true } },
        { REntity::TypeLine, { "LINE", true } },
        { REntity::TypeXLine, { "XLINE", false } },
        { REntity::TypeRay, { "RAY", false } },
        { REntity::TypePolyline, { "LWPOLYLINE", true } },
        { REntity::TypeArc, { "ARC", true } },
        { REntity::TypeCircle, { "CIRCLE", true } },
        { REntity::TypeEllipse, { "ELLIPSE", false } },
        { REntity::TypeSolid, { "SOLID", true } },
        { REntity::TypeTrace, { "TRACE", true } },
        { REntity::TypeHatch, { "HATCH", false } },
        { REntity::TypeImage, { "IMAGE", false } },
        { REntity::TypeLeader, { "LEADER", false } },
        { REntity::TypeSpline, { "SPLINE", false } },
    };
    std::string type;
    bool inR12 = false;
    if (entity.getType() == REntity::TypeText) {
        // A simple text becomes TEXT, known to both formats; any other becomes MTEXT, which is
        // left out of the R12 counts.
        inR12 = static_cast<const RTextEntity&>(entity).getData().isSimple();
        type = inR12 ? "TEXT" : "MTEXT";
    } else if (REntity::isDimensionKind(entity.getType())) {
        // inR12 stays false here, so dimensions are expected only in the later format.
        type = "DIMENSION";
    } else if (auto found = types.find(entity.getType()); found != types.end()) {
        type = found->second.first;
        inR12 = found->second.second;
    }
    // The table marks LWPOLYLINE as present in R12 because the polyline is written there under its
    // older name. This test has to come before the last return, which would let the newer name
    // through.
    if (r12 && type == "LWPOLYLINE")
        return "POLYLINE";
    // An entity kind in none of the branches has an empty type, and so answers empty for both
    // formats.
    return r12 && !inR12 ? "" : type;
}

} // namespace

ExportedDrawing::ExportedDrawing()
    : document(std::make_unique<RDocument>(
          std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>()))
{
    // The fonts have to be in place before the texts and dimension labels below are laid out.
    InstallShippedFonts(programFolder());
    RDocument& d = *document;
    constexpr double pi = std::numbers::pi;
    const int model = d.GetModelSpaceBlockId();

    auto dashed = std::make_shared<RLinetype>(&d,
        RDashPattern(true, Cp1251("ШТРИХ_2"), Cp1251("Штрих и пробел"), std::vector<double> { 6.35, -2.4, 0, -2.4 }));
    // Stored ahead of the layers and the line, which take its id.
    d.GetStorage()->saveObject(dashed, false);
    const int continuous = d.GetLinetypeId("CONTINUOUS");
    const int cables = saveLayer(d, Cp1251("Кабели"), false, false, RColor(255, 0, 0, 255, RColor::Fixed),
        dashed->getId(), 35);
    const int frame = saveLayer(d, "AM_0", false, false, RColor(0, 0, 255, 255, RColor::Fixed),
        continuous, 50);
    // The one layer that is both frozen and locked, so a test can see whether the two flags
    // survive. The closed outline and the hatch lie on it.
    const int hidden = saveLayer(d, Cp1251("Скрытые линии"), true, true,
        RColor(128, 128, 128, 255, RColor::Fixed), dashed->getId(), 18);
    const int zero = d.GetLayerId("0");

    // A block "Болт" of two lines, nested in the block "Узел" with a circle.
    auto bolt = std::make_shared<RBlock>(&d, Cp1251("Болт"), RVector(0, 0));
    // Both blocks are stored before their contents: entities take the block's id as their owner,
    // and the reference nested in node also takes bolt's id as its target.
    d.GetStorage()->saveObject(bolt, false);
    auto node = std::make_shared<RBlock>(&d, Cp1251("Узел"), RVector(12.5, -3.75));
    d.GetStorage()->saveObject(node, false);
    save(d, std::make_shared<RLineEntity>(&d, RLineData(RVector(-2.1, 0), RVector(2.1, 0))), zero,
        bolt->getId());
    save(d, std::make_shared<RLineEntity>(&d, RLineData(RVector(0, -2.1), RVector(0, 2.1))), zero,
        bolt->getId());
    save(d, std::make_shared<RCircleEntity>(&d, RCircleData(RVector(12.5, -3.75), 7.3)), frame,
        node->getId());
    save(d,
        std::make_shared<RBlockReferenceEntity>(&d,
            RBlockReferenceData(bolt->getId(), RVector(14.0, -3.0), RVector(1, 1, 1), 0)),
        frame, node->getId());

    // Model space: every kind, a line with attributes of its own.
    auto line = std::make_shared<RLineEntity>(&d, RLineData(RVector(0, 0), RVector(123.456, 78.9)));
    line->getData().setColor(RColor(0, 160, 60, 255, RColor::Fixed));
    // Setting the lineweight is what keeps save() from replacing the colour and linetype set here
    // with those of the layer.
    line->getData().setLineweight(35);
    line->getData().setLinetypeId(dashed->getId());
    line->getData().setLinetypeScale(2.5);
    save(d, line, cables, model);
    save(d, std::make_shared<RArcEntity>(&d,
                RArcData(RVector(40.5, 20.25), 17.8, pi / 6, 2 * pi / 3, true)),
        cables, model);
    save(d, std::make_shared<RCircleEntity>(&d, RCircleData(RVector(-30.2, 44.1), 21.65)), frame,
        model);
    save(d,
        std::make_shared<REllipseEntity>(&d,
            REllipseData(RVector(5, 5), RVector(30, 10), 0.4, 0.3, 4.1, false)),
        frame, model);
    save(d, std::make_shared<RPointEntity>(&d, RPointData(RVector(3.3, -7.7))), zero, model);
    save(d, std::make_shared<RXLineEntity>(&d, RXLineData(RVector(1, 2), RVector(0.6, 0.8))), zero,
        model);
    save(d, std::make_shared<RRayEntity>(&d, RRayData(RVector(-1, -2), RVector(0, 1))), zero, model);
    RPolyline outline;
    outline.AppendVertex(RVector(0, 0), 0);
    outline.AppendVertex(RVector(48.3, 0), 0.4142);
    outline.AppendVertex(RVector(48.3, 26.7), 0);
    outline.AppendVertex(RVector(0, 26.7), 0);
    // The fourth side, from (0, 26.7) back to (0, 0), comes from this flag and not from a repeated
    // vertex.
    outline.SetClosed(true);
    RPolylineData polyline(outline);
    polyline.setPolylineGen(true);
    save(d, std::make_shared<RPolylineEntity>(&d, polyline), hidden, model);
    RSpline curve;
    curve.SetDegree(3);
    curve.SetControlPoints({ RVector(0, 0), RVector(10, 15), RVector(25, 12), RVector(33, 0) });
    // The knot count is points plus degree minus one: 4 + 3 - 1 = 6. The end values stand as many
    // times as the degree, which makes the curve start and end on its outer control points.
    curve.SetKnots({ 0, 0, 0, 1, 1, 1 });
    save(d, std::make_shared<RSplineEntity>(&d, RSplineData(curve)), cables, model);
    save(d,
        std::make_shared<RSolidEntity>(
            &d, RSolidData(RVector(60, 0), RVector(70, 0), RVector(65, 8.66))),
        frame, model);
    // The corners go in the crossed order DXF uses for traces: the third, (80, 2), lies above the
    // first and not next to the second.
    save(d,
        std::make_shared<RTraceEntity>(&d,
            RTraceData(RVector(80, 0), RVector(90, 0), RVector(80, 2), RVector(90, 2))),
        frame, model);

    RTextData simple(RVector(10, 60), RVector(10, 60), 3.5, 0, RTextBasedData::VAlignBase,
        RTextBasedData::HAlignCenter, 1, 1, 1.0, EscapeTextForCad(u"Проход № 7"), "standard", false, false,
        0.25, true, false);
    save(d, std::make_shared<RTextEntity>(&d, simple), zero, model);
    // The \P between the two escaped parts is the paragraph code of multi-line text. It is added
    // raw, outside the escaping, to remain a code.
    RTextData multi(RVector(10, 70), RVector(10, 70), 2.5, 60, RTextBasedData::VAlignTop,
        RTextBasedData::HAlignLeft, 1, 1, 1.0, EscapeTextForCad(u"Кабель") + "\\P" + EscapeTextForCad(u"ВКШ 3×2,5"), "standard", true, false, 0,
        false, true);
    save(d, std::make_shared<RTextEntity>(&d, multi), zero, model);

    // The reference is saved before its attribute, which needs the id answered here to name the
    // insert it belongs to.
    const int insert = save(d,
        std::make_shared<RBlockReferenceEntity>(&d,
            RBlockReferenceData(node->getId(), RVector(100, 50), RVector(1.5, 1.5, 1), pi / 8)),
        frame, model);
    RTextData tagText(RVector(100, 58), RVector(100, 58), 2.5, 0, RTextBasedData::VAlignBase,
        RTextBasedData::HAlignLeft, 1, 1, 1.0, "MCT-120", "standard", false, false, 0, true, false);
    save(d, std::make_shared<RAttributeEntity>(&d, RAttributeData(tagText, insert, Cp1251("МАРКА"))), frame,
        model);

    // The six dimension kinds; the aligned one with its label placed by hand and a power.
    RDimensionData alignedBase = dimensionBase(RVector(0, -20), "10^2" + EscapeTextForCad(u" мм"));
    alignedBase.setTextPosition(RVector(24, -24));
    alignedBase.SetCustomTextPosition(true);
    save(d,
        std::make_shared<RDimAlignedEntity>(&d,
            RDimAlignedData(alignedBase, RVector(0, -5), RVector(48.3, -5))),
        frame, model);
    // The measured points are the ends of the outline's left side, 26.7 apart, and the rotation of
    // pi / 2 turns the dimension upright.
    RDimensionData rotatedBase = dimensionBase(RVector(-10, 0), "");
    rotatedBase.setLinearFactor(2.5);
    save(d,
        std::make_shared<RDimRotatedEntity>(&d,
            RDimRotatedData(rotatedBase, RVector(0, 0), RVector(0, 26.7), pi / 2)),
        frame, model);
    save(d,
        std::make_shared<RDimRadialEntity>(&d,
            RDimRadialData(dimensionBase(RVector(-30.2, 44.1), ""), RVector(-15.89, 56.27))),
        frame, model);
    // The two points are opposite ends of the circle stored above: -30.2 - 21.65 = -51.85 and
    // -30.2 + 21.65 = -8.55, both at the centre's height of 44.1.
    save(d,
        std::make_shared<RDimDiametricEntity>(&d,
            RDimDiametricData(dimensionBase(RVector(-51.85, 44.1), ""), RVector(-8.55, 44.1))),
        frame, model);
    // The four points make two lines from the shared corner (100, 0): one along x, the other
    // rising 12 over 18, about 33.7 degrees apart.
    save(d,
        std::make_shared<RDimAngularEntity>(&d,
            RDimAngularData(dimensionBase(RVector(110, 30), ""), RVector(100, 0), RVector(130, 0),
                RVector(100, 0), RVector(118, 12))),
        frame, model);
    // Both points stand at x = 48.3, the right side of the outline, and the flag below picks that
    // coordinate and not y.
    RDimOrdinateData ordinate(dimensionBase(RVector(0, 0), ""), RVector(48.3, 40), RVector(48.3, 26.7));
    ordinate.setMeasuresX(true);
    save(d, std::make_shared<RDimOrdinateEntity>(&d, ordinate), frame, model);

    // A hatch with one loop of every edge kind and a circle of its own.
    RHatchData hatch(false, 0.75, pi / 4, "ANSI31");
    hatch.newLoop();
    // Each edge starts where the one before ends, and the last returns to the start: (200, 0),
    // (240, 0), by the arc to (240, 20), by the half ellipse to (220, 20), by the spline to (200,
    // 20), and back. Moving one edge means moving its neighbours.
    hatch.addBoundary(std::make_shared<RLine>(RVector(200, 0), RVector(240, 0)));
    hatch.addBoundary(std::make_shared<RArc>(RVector(240, 10), 10, -pi / 2, pi / 2, false));
    hatch.addBoundary(std::make_shared<REllipse>(
        RVector(230, 20), RVector(10, 0), 0.5, 0, pi, false));
    RSpline edge;
    edge.SetDegree(2);
    edge.SetControlPoints({ RVector(220, 20), RVector(210, 30), RVector(200, 20) });
    // The same knot count as for the curve above: 3 points + degree 2 - 1 = 4.
    edge.SetKnots({ 0, 0, 1, 1 });
    hatch.addBoundary(std::make_shared<RSpline>(edge));
    hatch.addBoundary(std::make_shared<RLine>(RVector(200, 20), RVector(200, 0)));
    // Opens a second loop for the circle, which lies wholly within the first: x from 211.8 to
    // 218.2, y from 4.8 to 11.2.
    hatch.newLoop();
    hatch.addBoundary(std::make_shared<RCircle>(RVector(215, 8), 3.2));
    save(d, std::make_shared<RHatchEntity>(&d, hatch), hidden, model);

    imagePath = programFolder().toStdString() + "frame-3.png";
    // The picture is on disk before an entity names it, so whatever looks up its size can find 64
    // by 48 pixels.
    writePng(imagePath, 64, 48);
    save(d,
        std::make_shared<RImageEntity>(&d,
            RImageData(imagePath, RVector(150, 0), RVector(0.25, 0), RVector(0, 0.25), 50, 50, 0)),
        zero, model);

    RLeaderData leader;
    leader.AppendVertex(RVector(60, 40), 0);
    leader.AppendVertex(RVector(75, 55), 0);
    leader.AppendVertex(RVector(95, 55), 0);
    save(d, std::make_shared<RLeaderEntity>(&d, leader), cables, model);

    // Names the encoding of the bytes that Cp1251 produced for the layer, block and variable
    // names.
    d.SetKnownVariable(RHeaderVariable::DWGCODEPAGE, RVariant("ANSI_1251"));
    // The four variables hold a bool, a double, an int and a string, because the round trip
    // compares the type of a value as well as the value.
    d.SetVariable("ShowHiddenLines", RVariant(true), true);
    d.SetVariable(Cp1251("Масштаб"), RVariant(0.4), true);
    d.SetVariable("SheetCount", RVariant(3), true);
    d.SetVariable(Cp1251("Проект"), RVariant(Cp1251("Блок 2, отм. +12.600")), true);
    // The entities went straight into the storage, so the index is built once, after the last of
    // them.
    d.RebuildSpatialIndex();
}

// Counts what the document really holds, so an entity added to the constructor is expected without
// a change here, provided dxfType knows its kind. Contents of a block count once, however often
// the block is inserted.
std::string ExportedDrawing::ExpectedCounts(bool r12) const
{
    std::map<std::string, int> counts;
    const int model = document->GetModelSpaceBlockId();
    for (int id : document->QueryAllEntities(false, true, 0)) {
        const auto entity = document->QueryEntityDirect(id);
        const std::string type = dxfType(*entity, r12);
        // Entities the format has no record for leave no line at all, not a line with a zero.
        if (type.empty())
            continue;
        const std::string scope = entity->getData().getBlockId() == model ? "model" : "block";
        // The two lines of bolt share one key and end as "block", "LINE", "0", 2; the six
        // dimensions end as "model", "DIMENSION", "AM_0", 6 outside R12.
        ++counts[scope + "\t" + type + "\t" + entity->getData().getLayerName()];
    }
    std::string text;
    // The map hands the keys over sorted, so the text does not depend on the order of ids and can
    // be compared as a whole.
    for (const auto& [key, count] : counts)
        text += key + "\t" + std::to_string(count) + "\n";
    return text;
}
