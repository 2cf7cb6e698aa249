// A drawing written by the DXF exporter and read back by the DXF importer.

#include "cad/dxf/DxfImportFixture.h"
#include "cad/dxf/ExportedDrawing.h"
#include "cad/dxf/RDxfHelper.h"
#include "cad/dxf/RDxfExporter.h"
#include "cad/dxf/RDxfImporter.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/entities/RDimRotatedData.h"
#include "cad/entities/RDimensionData.h"
#include "cad/entities/RHatchData.h"
#include "cad/entities/RTextData.h"
#include "cad/variant/RTextHelpers.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <dxflib/dl_codes.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

/// What an entity is and where it stands: its block, type code, layer, its text for texts.
std::string placeOf(const RDocument& document, const REntity& entity)
{
    const REntityData& data = entity.getData();
    const int block = data.getBlockId();
    std::string place = (block == document.GetModelSpaceBlockId() ? "model" : document.GetBlockName(block))
        + "\t" + std::to_string(entity.getType()) + "\t" + data.getLayerName();
    // The writer spells the escapes of texts with upper-case digits, and an underlined
    // multi-line text as an underlined group.
    if (entity.getType() == REntity::TypeText)
        place += "\t" + ToLowerCase(static_cast<const RTextBasedData&>(data).getFormattedText());
    return place;
}

/// The points an entity is defined by. A hatch's loops are compared by their edges' count (a
/// file holds a circle edge as a full arc); a dimension leaves out its label, which it places
/// again by itself.
std::vector<RVector> pointsOf(const REntity& entity)
{
    if (entity.getType() == REntity::TypeHatch) {
        const auto& hatch = static_cast<const RHatchData&>(entity.getData());
        std::vector<RVector> edges;
        for (int i = 0; i < hatch.getLoopCount(); ++i)
            edges.emplace_back(i, double(hatch.getLoop(i).size()));
        return edges;
    }
    std::vector<RVector> points = entity.getReferencePoints(0);
    // The rotation of a rotated dimension, as a point of its own.
    if (entity.getType() == REntity::TypeDimRotated) {
        const double rotation = static_cast<const RDimRotatedData&>(entity.getData()).getRotation();
        points.emplace_back(rotation, rotation, rotation);
    }
    if (REntity::isDimensionKind(entity.getType())) {
        const auto& dimension = static_cast<const RDimensionData&>(entity.getData());
        std::erase_if(points, [&](const RVector& point) {
            return point.AlmostEquals(dimension.getTextPosition(), 1e-9)
                || point.AlmostEquals(dimension.getSideTextPosition(), 1e-9);
        });
    }
    return points;
}

/// The entities by place, each with its reference points in the order of ids, sorted: a file
/// holds every arc counter-clockwise, so a reversed arc comes back with its ends swapped.
std::map<std::string, std::vector<std::vector<RVector>>> inventory(const RDocument& document)
{
    std::map<std::string, std::vector<std::vector<RVector>>> found;
    for (int id : document.QueryAllEntities(false, true, 0)) {
        const auto entity = document.QueryEntityDirect(id);
        std::vector<RVector> points = pointsOf(*entity);
        std::sort(points.begin(), points.end(), [](const RVector& a, const RVector& b) {
            return std::tuple(a.GetX(), a.GetY(), a.GetZ()) < std::tuple(b.GetX(), b.GetY(), b.GetZ());
        });
        found[placeOf(document, *entity)].push_back(points);
    }
    return found;
}

TEST(DxfRoundTrip, EveryWrittenKindComesBackOnItsLayerAtItsPointsWithTheVariables)
{
    ExportedDrawing drawing;
    const std::string path = programFolder().toStdString() + "туда и обратно.dxf";
    RDxfExporter exporter(drawing.document.get());
    ASSERT_TRUE(exporter.ExportFile(path, "", false));
    auto read = NewDxfDocument();
    RDxfImporter importer(read.get());
    ASSERT_TRUE(importer.ImportFile(path, "R12", "standard"));

    const auto written = inventory(*drawing.document);
    const auto back = inventory(*read);
    ASSERT_EQ(back.size(), written.size());
    for (const auto& [place, entities] : written) {
        const auto found = back.find(place);
        ASSERT_NE(found, back.end()) << place;
        ASSERT_EQ(found->second.size(), entities.size()) << place;
        for (std::size_t i = 0; i < entities.size(); ++i) {
            ASSERT_EQ(found->second[i].size(), entities[i].size()) << place;
            for (std::size_t p = 0; p < entities[i].size(); ++p) {
                const RVector& a = found->second[i][p];
                const RVector& b = entities[i][p];
                EXPECT_TRUE(a.AlmostEquals(b, 1e-6)) << place << " point " << p << ": (" << a.GetX()
                    << ", " << a.GetY() << ", " << a.GetZ() << ") instead of (" << b.GetX() << ", "
                    << b.GetY() << ", " << b.GetZ() << ")";
            }
        }
    }

    for (const std::string& name : drawing.document->GetLayerNames()) {
        const auto before = drawing.document->QueryLayer(name);
        const auto after = read->QueryLayer(name);
        ASSERT_NE(after, nullptr) << name;
        EXPECT_EQ(after->isFrozen(), before->isFrozen()) << name;
        EXPECT_EQ(after->isLocked(), before->isLocked()) << name;
        // Black and white are one colour number, 7.
        EXPECT_EQ(RDxfHelper::ColorToAci(after->getColor(), dxfColors),
            RDxfHelper::ColorToAci(before->getColor(), dxfColors)) << name;
        EXPECT_EQ(after->getLineweight(), before->getLineweight()) << name;
        EXPECT_EQ(read->GetLinetypeName(after->getLinetypeId()),
            drawing.document->GetLinetypeName(before->getLinetypeId())) << name;
    }
    const std::string dashed = Cp1251("ШТРИХ_2");
    ASSERT_NE(read->QueryLinetype(dashed), nullptr);
    EXPECT_EQ(read->QueryLinetype(dashed)->GetPattern().DashCount(), 4);

    for (int key = 0; key < RHeaderVariable::Count; ++key) {
        const RVariant before = drawing.document->GetKnownVariable(key, RVariant());
        const RVariant after = read->GetKnownVariable(key, RVariant());
        if (before.GetTypeId() == RVariant::Invalid)
            continue;
        EXPECT_EQ(after.GetTypeId(), before.GetTypeId()) << RDxfHelper::VariableName(key);
        EXPECT_TRUE(after == before)
            << RDxfHelper::VariableName(key) << " " << after.AsString() << " instead of "
            << before.AsString();
    }
    for (const std::string& name : drawing.document->GetVariableNames()) {
        const RVariant before = drawing.document->GetVariable(name, RVariant());
        const RVariant after = read->GetVariable(name, RVariant());
        EXPECT_EQ(after.GetTypeId(), before.GetTypeId()) << name;
        EXPECT_TRUE(after == before) << name;
    }
}

} // namespace
