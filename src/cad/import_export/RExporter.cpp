#include "cad/import_export/RExporter.h"

#include "cad/document/RBlock.h"
#include "cad/document/RDocument.h"
#include "cad/document/REntity.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RStorage.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RExplodable.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RSpline.h"
#include "cad/shapes/RTriangle.h"
#include "cad/shapes/ShapeCasts.h"
#include "platform/InternalCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

RVector polar(double length, double angle)
{
    RVector v(0, 0);
    v.AssignPolar(length, angle);
    return v;
}

} // namespace

RExporter::RExporter(RDocument* document) : m_document(document) { }

RExporter::~RExporter() = default;

RDocument* RExporter::GetDocument() const
{
    KVX_CHECK(m_document != nullptr);
    return m_document;
}

void RExporter::SetEntityAttributes(bool)
{
    const REntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    SetLineweight(entity->getLineweight(true, m_blockRefStack));
    SetLinetypeId(entity->getLinetypeId(true, m_blockRefStack));
}

void RExporter::SetColor(const RColor&) { }

void RExporter::SetColorRgba(float red, float green, float blue, float alpha)
{
    RColorValue value;
    value.SetRgbaUnit(red, green, blue, alpha);
    SetColor(RColor(value, RColor::Fixed));
}

void RExporter::SetLineweight(int weight)
{
    KVX_CHECK(weight >= 0);
}

void RExporter::SetLinetypeId(int linetypeId)
{
    const REntity* entity = GetEntity();
    RDocument* document = entity != nullptr && entity->getDocument() != nullptr
        ? entity->getDocument()
        : m_document;
    if (document == nullptr)
        return;
    // Continuous linetypes have no dashes: taking them over is no misuse, so no check here.
    if (auto linetype = document->QueryLinetype(linetypeId))
        m_pattern = linetype->GetPattern();
}

void RExporter::SetLinetypePattern(const RDashPattern& pattern)
{
    KVX_CHECK(pattern.isValid());
    m_pattern = pattern;
}

RDashPattern RExporter::GetLinetypePattern() const
{
    return m_pattern;
}

const REntity* RExporter::GetBlockRefOrEntity() const
{
    return m_blockRefStack.empty() ? GetEntity() : m_blockRefStack.back();
}

const REntity* RExporter::GetEntity() const
{
    return m_entityStack.empty() ? nullptr : m_entityStack.back();
}

bool RExporter::IsEntityFlagged() const
{
    const REntity* entity = GetEntity();
    return entity != nullptr && entity->getData().getFlag();
}

void RExporter::PrepareExport() { }

void RExporter::EndExport() { }

bool RExporter::ExportDocument()
{
    PrepareExport();
    if (!StartExport())
        return false;
    ExportLinetypes();
    ExportLayers();
    ExportBlocks();
    BeforeEntities();
    ExportEntities(true, false);
    EndExport();
    return true;
}

bool RExporter::StartExport()
{
    return true;
}

void RExporter::ExportLayers()
{
    RDocument* document = GetDocument();
    if (document == nullptr)
        return;
    for (int id : document->QueryAllLayers()) {
        if (auto layer = document->QueryLayer(id))
            ExportLayer(*layer);
    }
}

void RExporter::ExportBlocks()
{
    RDocument* document = GetDocument();
    if (document == nullptr)
        return;
    for (int id : document->QueryAllBlocks()) {
        if (auto block = document->QueryBlock(id))
            ExportBlock(block.get());
    }
}

void RExporter::BeforeEntities() { }

void RExporter::ExportLinetypes()
{
    RDocument* document = GetDocument();
    if (document == nullptr)
        return;
    for (int id : document->QueryAllLinetypes()) {
        if (auto linetype = document->QueryLinetype(id))
            ExportLinetype(*linetype);
    }
}

void RExporter::ExportLayer(const RLayer&) { }

void RExporter::ExportBlockById(int blockId)
{
    RDocument* document = GetDocument();
    const auto block = document != nullptr ? document->QueryBlock(blockId) : nullptr;
    if (block && block->isFrozen())
        return;
    ExportBlock(block.get());
}

void RExporter::ExportBlock(const RBlock*) { }

void RExporter::ExportLinetype(const RLinetype&) { }

void RExporter::ExportEntityIds(const std::set<int>& entityIds, bool allBlocks)
{
    for (int id : entityIds)
        ExportEntityById(id, allBlocks, false);
}

void RExporter::ExportIntersectedEntities(const RBoundingBox& box)
{
    RDocument* document = GetDocument();
    if (document == nullptr)
        return;
    for (const auto& [id, boxes] : document->QueryIntersectedEntitiesXY(box, false, true, RObject::InvalidId, {}))
        ExportEntityById(id, true, false);
}

void RExporter::ExportEntities(bool allBlocks, bool includeUndone)
{
    RDocument* document = GetDocument();
    if (document == nullptr)
        return;
    const std::set<int> ids = document->QueryAllEntities(includeUndone, allBlocks, 0);
    for (int id : document->GetStorage()->sortByDrawOrder(ids)) {
        if (auto entity = document->QueryEntityDirect(id))
            ExportEntity(*entity, false, true, false);
    }
}

void RExporter::ExportEntityById(int entityId, bool allBlocks, bool forceSelected)
{
    RDocument* document = GetDocument();
    const auto entity = document != nullptr ? document->QueryEntityDirect(entityId) : nullptr;
    if (!entity) {
        UnexportEntity(entityId);
        return;
    }
    ExportEntity(*entity, false, allBlocks, forceSelected);
}

void RExporter::ExportEntity(const REntity& entity, bool preview, bool allBlocks,
    bool forceSelected)
{
    RDocument* document = entity.getDocument() != nullptr ? entity.getDocument() : m_document;
    if (!allBlocks && document != nullptr
        && entity.getData().getBlockId() != document->GetCurrentBlockId())
        return;

    m_entityStack.push_back(&entity);
    if (document != nullptr)
        m_currentLayer = document->QueryLayerDirect(entity.getLayerId());
    const bool isBlockReference = entity.getType() == REntity::TypeBlockReference;
    if (isBlockReference)
        m_blockRefStack.push_back(&entity);
    const bool topLevel = isBlockReference || m_blockRefStack.empty();

    StartEntity(topLevel);
    ExportCurrentEntity(preview, forceSelected);
    EndEntity();

    if (isBlockReference)
        m_blockRefStack.pop_back();
    m_entityStack.pop_back();
    m_currentLayer.reset();
}

void RExporter::StartEntity(bool) { }

void RExporter::EndEntity() { }

void RExporter::ExportCurrentEntity(bool preview, bool forceSelected)
{
    const REntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    SetEntityAttributes(forceSelected);
    entity->exportEntity(*this, preview, forceSelected);
}

void RExporter::UnexportEntity(int) { }

void RExporter::ExportShapes(const RShapeList& shapes)
{
    for (const auto& shape : shapes) {
        if (shape)
            ExportShape(shape);
    }
}

void RExporter::ExportShape(const std::shared_ptr<RShape>& shape)
{
    if (auto line = CastShapeToLine(shape)) {
        ExportLine(*line, NaN);
    } else if (auto arc = CastShapeToArc(shape)) {
        ExportArc(*arc, NaN);
    } else if (auto circle = CastShapeToCircle(shape)) {
        ExportCircle(*circle);
    } else if (auto triangle = std::dynamic_pointer_cast<RTriangle>(shape)) {
        ExportTriangle(*triangle);
    }
}

void RExporter::ExportShapeSegment(const std::shared_ptr<RShape>& shape)
{
    if (auto line = CastShapeToLine(shape)) {
        ExportLineSegment(*line, NaN);
    } else if (auto arc = CastShapeToArc(shape)) {
        ExportArcSegment(*arc, false);
    } else if (auto spline = CastShapeToSpline(shape)) {
        ExportSplineSegment(*spline);
    }
}

bool RExporter::scaledPattern(RDashPattern& scaled) const
{
    if (!m_pattern.isValid() || m_pattern.DashCount() < 2)
        return false;
    scaled = m_pattern;
    scaled.ScaleBy(GetPatternFactor(m_pattern));
    return true;
}

double RExporter::ExportLine(const RLine& line, double offset)
{
    const RVector start = line.StartPoint();
    const RVector end = line.EndPoint();
    if (!start.IsValid() || !end.IsValid())
        return NaN;
    const double length = line.Length();
    if (length > 1e100 || length < 1e-9)
        return NaN;
    const double angle = start.AngleTowards(end);

    RDashPattern pattern;
    const bool patterned = scaledPattern(pattern);
    const double patternLength = patterned ? pattern.PatternLength() : 0;
    if (!patterned || patternLength < 1e-9 || length > 500 * patternLength) {
        ExportLineSegment(line, angle);
        return NaN;
    }

    const int count = pattern.DashCount();
    std::vector<RVector> dashVectors;
    for (int i = 0; i < count; ++i)
        dashVectors.push_back(polar(std::fabs(pattern.GetDashAt(i)), angle));

    offset = std::isnan(offset) ? pattern.BestStartOffset(length)
                                : offset - std::ceil(offset / patternLength) * patternLength;
    RVector cursor = start.Plus(polar(offset, angle));
    double total = 0;
    bool drawn = false;
    for (int i = 0;; i = (i + 1) % count) {
        const double dash = pattern.GetDashAt(i);
        drawn = dash > -1e-9;
        total = std::fabs(dash) + offset;
        if (total > 0 && drawn) {
            const RVector pieceStart = offset < 0 ? start : cursor;
            const RVector pieceEnd = total >= length - 1e-6 ? end : cursor.Plus(dashVectors[i]);
            ExportLineSegment(RLine(pieceStart, pieceEnd), angle);
        }
        cursor.Add(dashVectors[i]);
        offset = total;
        if (total > length)
            break;
    }
    return drawn ? total : std::numeric_limits<double>::infinity();
}

void RExporter::ExportCircle(const RCircle& circle)
{
    ExportArc(RArc(circle.GetCenter(), circle.GetRadius(), 0, kTwoPi, false), NaN);
}

void RExporter::ExportArc(const RArc& arc, double offset)
{
    if (!arc.GetCenter().IsValid() || arc.GetRadius() <= 0)
        return;
    RDashPattern pattern;
    if (GetEntity() == nullptr || !scaledPattern(pattern)) {
        ExportArcSegment(arc, false);
        return;
    }
    // The pattern runs along the chords as along a polyline, from the arc's start point.
    RPolyline chords;
    chords.AppendVertex(arc.StartPoint(), 0);
    for (const auto& [point, angle] : arcChords(arc))
        chords.AppendVertex(point, 0);
    ExportExplodable(chords, startOffset(arc.Length(), offset));
}

void RExporter::ExportArcSegment(const RArc& arc, bool allowForZeroLength)
{
    if (allowForZeroLength && arc.IsFullCircle()) {
        ExportLineSegment(RLine(arc.StartPoint(), arc.EndPoint()), arc.StartDirection());
        return;
    }
    RVector previous = arc.StartPoint();
    for (const auto& [point, angle] : arcChords(arc)) {
        ExportLineSegment(RLine(previous, point), angle);
        previous = point;
    }
}

std::vector<std::pair<RVector, double>> RExporter::arcChords(const RArc& arc) const
{
    const double radius = arc.GetRadius();
    const double chord = std::max(m_chordHint > 0 ? 2 * m_chordHint : radius / 40, 1e-4);
    const double step = radius < 0.001
        ? 0.1
        : std::clamp(chord / radius, std::numbers::pi / 720, 1.0);
    const double start = arc.GetStartAngle();
    double end = arc.GetEndAngle();
    const double direction = arc.IsReversed() ? -1.0 : 1.0;
    if (!arc.IsReversed() && start > end - 1e-9)
        end += kTwoPi;
    if (arc.IsReversed() && start < end + 1e-9)
        end -= kTwoPi;

    std::vector<std::pair<RVector, double>> chords;
    for (int k = 1;; ++k) {
        const double a = start + direction * k * step;
        if (direction * (end - a) < 0)
            break;
        chords.emplace_back(arc.GetCenter().Plus(polar(radius, a)), a + std::numbers::pi / 2);
    }
    chords.emplace_back(arc.EndPoint(), arc.GetEndAngle() + std::numbers::pi / 2);
    return chords;
}

void RExporter::ExportEllipse(const REllipse& ellipse, double offset)
{
    const double major = ellipse.MajorRadius();
    const double minor = ellipse.MinorRadius();
    if (!(major >= 1e-9) || !(minor >= 1e-9))
        return;
    const RVector centre = ellipse.GetCenter();
    const double axisAngle = ellipse.MajorAxisAngle();
    const auto pointAt = [&](double t) {
        RVector point(centre.GetX() + std::cos(t) * major, centre.GetY() + std::sin(t) * minor);
        point.RotateAround(axisAngle, RVector(centre.GetX(), centre.GetY()));
        return point;
    };

    // The arc runs at most one turn from its start parameter; a sweep of nothing is a
    // full turn. Parameters that are no numbers give nothing to walk along.
    const double start = ellipse.GetStartParam();
    const double end = ellipse.GetEndParam();
    if (!IsFiniteNumber(start) || !IsFiniteNumber(end))
        return;
    const double direction = ellipse.IsReversed() ? -1.0 : 1.0;
    double sweep = NormalizeAngle(direction * (end - start));
    if (sweep < 1e-9)
        sweep = kTwoPi;

    constexpr double step = 0.05;
    RPolyline polyline;
    for (int k = 0; k * step < sweep; ++k)
        polyline.AppendVertex(pointAt(start + direction * k * step), 0);
    polyline.AppendVertex(pointAt(start + direction * sweep), 0);
    ExportPolyline(polyline, true, offset);
}

void RExporter::ExportPolyline(const RPolyline& polyline, bool polylineGen, double offset)
{
    if (polylineGen) {
        ExportExplodable(polyline, startOffset(polyline.Length(), offset));
        return;
    }
    for (int i = 0; i < polyline.SegmentCount(); ++i) {
        if (auto segment = polyline.GetSegmentAt(i))
            exportSegment(*segment, NaN);
    }
}

void RExporter::ExportSpline(const RSpline& spline, double offset)
{
    ExportExplodable(spline, startOffset(spline.Length(), offset));
}

void RExporter::ExportSplineSegment(const RSpline&) { }

void RExporter::ExportExplodable(const RExplodable& shape, double offset)
{
    RDashPattern pattern;
    const bool patterned = scaledPattern(pattern);
    for (const auto& segment : shape.SplitIntoSegments(-1)) {
        exportSegment(*segment, patterned ? offset : NaN);
        offset -= segment->Length();
    }
}

double RExporter::startOffset(double length, double offset) const
{
    RDashPattern pattern;
    if (GetEntity() != nullptr && std::isnan(offset) && scaledPattern(pattern))
        return pattern.BestStartOffset(length);
    return offset;
}

void RExporter::exportSegment(const RShape& segment, double offset)
{
    if (auto line = dynamic_cast<const RLine*>(&segment)) {
        ExportLine(*line, offset);
    } else if (auto arc = dynamic_cast<const RArc*>(&segment)) {
        ExportArc(*arc, offset);
    }
}

void RExporter::ExportQuad(
    const RVector& p1, const RVector& p2, const RVector& p3, const RVector& p4)
{
    ExportTriangle(RTriangle(p1, p2, p3));
    ExportTriangle(RTriangle(p3, p4, p1));
}

void RExporter::ExportVerticalQuad(const RVector& p1, const RVector& p2, double height)
{
    const RVector up(0, 0, height);
    ExportQuad(p1, p2, p2.Plus(up), p1.Plus(up));
}

void RExporter::ExportBox(const RBoundingBox& box)
{
    for (const RTriangle& triangle : box.ToTriangles())
        ExportTriangle(triangle);
}

void RExporter::ExportRectangle(const RVector& p1, const RVector& p2)
{
    ExportQuad(p1, RVector(p2.GetX(), p1.GetY(), 0), p2, RVector(p1.GetX(), p2.GetY(), 0));
}

double RExporter::GetPatternFactor(const RDashPattern&) const
{
    return 1.0;
}
