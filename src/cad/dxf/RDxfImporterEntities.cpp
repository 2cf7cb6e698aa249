// The callbacks of the DXF importer for the geometric entities, hatches and images.

#include "cad/dxf/RDxfImporter.h"

#include "cad/document/RDocument.h"
#include "cad/dxf/DxfCheckedInput.h"
#include "cad/entities/RArcEntity.h"
#include "cad/entities/RCircleEntity.h"
#include "cad/entities/REllipseEntity.h"
#include "cad/entities/RImageEntity.h"
#include "cad/entities/RLineEntity.h"
#include "cad/entities/RPointEntity.h"
#include "cad/entities/RRayEntity.h"
#include "cad/entities/RSolidEntity.h"
#include "cad/entities/RTraceEntity.h"
#include "cad/entities/RXLineEntity.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace {

// Turns the records the DXF parser hands over into drawing entities. Records complete in one
// callback, such as lines, arcs and solids, become an entity at once and go through
// `ImportEntity`, which adds the attributes of the current record. Polylines, splines, leaders and
// hatches arrive in pieces: the opening callback resets a member of the importer and the later
// ones append to it, so their order matters. Images are stored without a file name and receive it
// when their definition arrives, matched by handle.
constexpr double kTwoPi = 2 * std::numbers::pi;

// Each axis is compared on its own against an absolute 1e-9, so the tolerance does not grow with
// large coordinates.
bool almostEqual3(const RVector& a, const RVector& b)
{
    return std::fabs(a.GetX() - b.GetX()) < 1e-9 && std::fabs(a.GetY() - b.GetY()) < 1e-9
        && std::fabs(a.GetZ() - b.GetZ()) < 1e-9;
}

// `i` must be 0 to 3; it is not checked.
RVector corner(const DL_TraceData& data, int i)
{
    return RVector(data.x[i], data.y[i], data.z[i]);
}

/// A DXF handle (hexadecimal); 0 for text that is none.
int handleValue(const std::string& handle)
{
    // Parsing stops at the first character that is no hexadecimal digit; "1F" gives 31.
    return static_cast<int>(std::strtol(handle.c_str(), nullptr, 16));
}

// A vertex of two numbers starts a straight segment; a third number is its bulge, where 1 makes a
// half circle. Vertices of any other size are skipped.
std::shared_ptr<RShape> polylineEdge(const DL_HatchEdgeData& data)
{
    auto polyline = std::make_shared<RPolyline>();
    for (const std::vector<double>& vertex : data.vertices) {
        if (vertex.size() == 2)
            polyline->AppendVertex(RVector(vertex[0], vertex[1]), 0);
        else if (vertex.size() == 3)
            polyline->AppendVertex(RVector(vertex[0], vertex[1]), vertex[2]);
    }
    // A boundary must enclose an area, so the outline is closed whatever the record says.
    polyline->SetClosed(true);
    return polyline;
}

std::shared_ptr<RShape> arcEdge(const DL_HatchEdgeData& data)
{
    const RVector centre(data.cx, data.cy);
    // A clockwise edge has its angles measured the other way round, so they are mirrored and the
    // arc is marked reversed: 90 to 180 degrees becomes 270 running back to 180.
    if (!data.ccw) {
        return std::make_shared<RArc>(centre, data.radius, NormalizeAngle(kTwoPi - data.angle1),
            NormalizeAngle(kTwoPi - data.angle2), true);
    }
    // A full circle keeps its exact limits, since normalising 0 and a full turn could bring both
    // to the same angle and leave an arc of no length.
    if (data.angle1 < 1e-9 && data.angle2 > kTwoPi - 1e-9)
        return std::make_shared<RArc>(centre, data.radius, 0.0, kTwoPi, false);
    return std::make_shared<RArc>(
        centre, data.radius, NormalizeAngle(data.angle1), NormalizeAngle(data.angle2), false);
}

std::shared_ptr<RShape> ellipseEdge(const DL_HatchEdgeData& data)
{
    auto ellipse = std::make_shared<REllipse>(
        RVector(data.cx, data.cy), RVector(data.mx, data.my), data.ratio, 0.0, 0.0, !data.ccw);
    // Clockwise angles are mirrored by their sign: 1 to 2 becomes -1 to -2 on an ellipse marked
    // reversed.
    const double sign = data.ccw ? 1.0 : -1.0;
    ellipse->SetStartAngle(sign * data.angle1);
    ellipse->SetEndAngle(sign * data.angle2);
    return ellipse;
}

/// A spline edge; null for one of degree 0 or with fewer control points than its degree
/// needs.
std::shared_ptr<RShape> splineEdge(const DL_HatchEdgeData& data)
{
    const std::size_t degree = data.degree;
    std::vector<RVector> points;
    // A missing coordinate counts as 0.
    for (const std::vector<double>& point : data.controlPoints)
        points.emplace_back(point.size() > 0 ? point[0] : 0.0, point.size() > 1 ? point[1] : 0.0);
    // Degree 3 needs at least four points. The test also keeps `n - degree` below from wrapping
    // around, as sizes are unsigned.
    if (degree < 1 || points.size() < degree + 1)
        return nullptr;
    auto spline = std::make_shared<RSpline>();
    spline->SetDegree(static_cast<int>(degree));
    // A closed spline repeats its first `degree` control points at its end.
    const std::size_t n = points.size();
    bool periodic = true;
    // With degree 3 and seven points, points 0, 1 and 2 are compared with 4, 5 and 6; one mismatch
    // makes the spline open.
    for (std::size_t i = 0; i < degree && periodic; ++i)
        periodic = almostEqual3(points[i], points[n - degree + i]);
    if (periodic) {
        // The repeated points go, as the periodic flag stands for them: seven points of degree 3
        // leave four. The knots of the record are not used here.
        points.resize(n - degree);
        spline->SetControlPoints(points);
        spline->SetPeriodic(true);
        return spline;
    }
    spline->SetControlPoints(points);
    // DXF lists one knot more at each end than is passed on: 0 0 0 0 1 1 1 1 becomes 0 0 0 1 1 1.
    // With fewer than two knots the range would be invalid, so none are set.
    if (data.knots.size() >= 2)
        spline->SetKnots(std::vector<double>(data.knots.begin() + 1, data.knots.end() - 1));
    return spline;
}

/// The shape of a hatch edge; null for an edge that cannot be used.
std::shared_ptr<RShape> edgeShape(const DL_HatchEdgeData& data)
{
    switch (data.type) {
    case 0:
        return polylineEdge(data);
    case 1:
        return std::make_shared<RLine>(RVector(data.x1, data.y1), RVector(data.x2, data.y2));
    case 2:
        return arcEdge(data);
    case 3:
        return ellipseEdge(data);
    case 4:
        return splineEdge(data);
    default:
        return nullptr;
    }
}

} // namespace

void RDxfImporter::addPoint(const DL_PointData& data)
{
    // Only x and y are kept; the z of the record is dropped.
    ImportEntity(std::make_shared<RPointEntity>(GetDocument(), RPointData(RVector(data.x, data.y))));
}

void RDxfImporter::addLine(const DL_LineData& data)
{
    ImportEntity(std::make_shared<RLineEntity>(
        GetDocument(), RLineData(RVector(data.x1, data.y1), RVector(data.x2, data.y2))));
}

void RDxfImporter::addXLine(const DL_XLineData& data)
{
    // The second vector is a direction from the base point, not a second point.
    ImportEntity(std::make_shared<RXLineEntity>(
        GetDocument(), RXLineData(RVector(data.bx, data.by), RVector(data.dx, data.dy))));
}

void RDxfImporter::addRay(const DL_RayData& data)
{
    ImportEntity(std::make_shared<RRayEntity>(
        GetDocument(), RRayData(RVector(data.bx, data.by), RVector(data.dx, data.dy))));
}

void RDxfImporter::addArc(const DL_ArcData& data)
{
    // The record gives degrees, the entity takes radians: 90 becomes half of pi. DXF arcs run
    // counter-clockwise, hence never reversed.
    ImportEntity(std::make_shared<RArcEntity>(GetDocument(),
        RArcData(RVector(data.cx, data.cy), data.radius, DegreesToRadians(data.angle1),
            DegreesToRadians(data.angle2), false)));
}

void RDxfImporter::addCircle(const DL_CircleData& data)
{
    ImportEntity(std::make_shared<RCircleEntity>(
        GetDocument(), RCircleData(RVector(data.cx, data.cy), data.radius)));
}

void RDxfImporter::addEllipse(const DL_EllipseData& data)
{
    // Unlike those of an arc, these angles are already in radians and must not be converted.
    ImportEntity(std::make_shared<REllipseEntity>(GetDocument(),
        REllipseData(RVector(data.cx, data.cy), RVector(data.mx, data.my), data.ratio,
            data.angle1, data.angle2, false)));
}

void RDxfImporter::addSolid(const DL_SolidData& data)
{
    const RVector c3 = corner(data, 2);
    const RVector c4 = corner(data, 3);
    // DXF writes a triangle by repeating the third corner as the fourth, so equal corners give a
    // solid of three points.
    const RSolidData solid = almostEqual3(c3, c4)
        ? RSolidData(corner(data, 0), corner(data, 1), c3)
        : RSolidData(corner(data, 0), corner(data, 1), c3, c4);
    ImportEntity(std::make_shared<RSolidEntity>(GetDocument(), solid));
}

void RDxfImporter::addTrace(const DL_TraceData& data)
{
    ImportEntity(std::make_shared<RTraceEntity>(GetDocument(),
        RTraceData(corner(data, 0), corner(data, 1), corner(data, 2), corner(data, 3))));
}

void RDxfImporter::addPolyline(const DL_PolylineData& data)
{
    m_polyline = RPolyline();
    // Bit 0x01 closes the polyline and bit 0x80 runs the linetype pattern on across its vertices;
    // flags of 129 set both.
    m_polyline.SetClosed((data.flags & 0x01) != 0);
    m_polylineGen = (data.flags & 0x80) != 0;
    // Room for the vertices a light polyline declares, which the check has found in its record:
    // a polyline of millions of vertices then takes them once, without the slack and the copies
    // of a growing store. The count the parser hands on for any other polyline is not its own.
    if (const std::optional<long long> vertices = m_checked ? m_checked->GetCompletedPolylineVertices() : std::nullopt)
        m_polyline.ReserveVertices(static_cast<std::size_t>(std::min<long long>(*vertices, data.number)));
}

void RDxfImporter::addVertex(const DL_VertexData& data)
{
    m_polyline.AppendVertex(RVector(data.x, data.y), data.bulge);
}

void RDxfImporter::addSpline(const DL_SplineData& data)
{
    // Whatever came before belongs to no spline the file completed.
    m_spline = RSpline();
    // Points and knots that follow are appended even for another degree, so this flag, not an
    // empty spline, marks one that cannot be used.
    m_splineUsable = data.degree == 2 || data.degree == 3;
    if (!m_splineUsable)
        return;
    m_spline.SetDegree(static_cast<int>(data.degree));
    m_spline.SetPeriodic((data.flags & 0x02) != 0);
    const RVector start(data.tangentStartX, data.tangentStartY, data.tangentStartZ);
    // A zero vector stands for a tangent the record does not give, and has no direction to set.
    if (start.Length() > 1e-9)
        m_spline.SetStartTangent(start);
    const RVector end(data.tangentEndX, data.tangentEndY, data.tangentEndZ);
    if (end.Length() > 1e-9)
        m_spline.SetEndTangent(end);
}

void RDxfImporter::addControlPoint(const DL_ControlPointData& data)
{
    m_spline.AppendControlPoint(RVector(data.x, data.y));
}

void RDxfImporter::addFitPoint(const DL_FitPointData& data)
{
    m_spline.AppendFitPoint(RVector(data.x, data.y));
}

void RDxfImporter::addKnot(const DL_KnotData& data)
{
    m_spline.AppendKnot(data.k);
}

void RDxfImporter::addLeader(const DL_LeaderData& data)
{
    // A fresh value drops the vertices of the leader before.
    m_leader = RLeaderData();
    m_leader.setArrowHead(data.arrowHeadFlag == 1);
}

void RDxfImporter::addLeaderVertex(const DL_LeaderVertexData& data)
{
    m_leader.AppendVertex(RVector(data.x, data.y), 0);
}

void RDxfImporter::addHatch(const DL_HatchData& data)
{
    m_hatch = RHatchData(data.solid, data.scale, DegreesToRadians(data.angle), data.pattern);
    // The pattern origin comes from the extended data, which must have been read by now. Without
    // an ACAD entry the hatch keeps its default origin.
    const auto* acad = xDataOf("ACAD");
    if (acad == nullptr)
        return;
    double x = 0.0;
    double y = 0.0;
    // The last item of each code wins, and a missing one leaves 0: a lone 1010 of 5 gives the
    // origin (5, 0).
    for (const auto& [code, value] : *acad) {
        if (code == 1010)
            x = value.AsDouble();
        else if (code == 1020)
            y = value.AsDouble();
    }
    m_hatch.setOriginPoint(RVector(x, y, 0));
    m_hatch.update();
}

void RDxfImporter::addHatchLoop(const DL_HatchLoopData&)
{
    // The parser opens a polyline boundary twice; a loop without edges is no boundary.
    const int loops = m_hatch.getLoopCount();
    // Testing for zero first avoids asking for loop -1. An empty last loop is reused, so two
    // openings in a row make one loop.
    if (loops == 0 || !m_hatch.getLoop(loops - 1).empty())
        m_hatch.newLoop();
}

void RDxfImporter::addHatchEdge(const DL_HatchEdgeData& data)
{
    // An edge without a usable shape is left out, while the loop keeps its others.
    if (auto shape = edgeShape(data))
        m_hatch.addBoundary(shape);
}

void RDxfImporter::addImage(const DL_ImageData& data)
{
    auto image = std::make_shared<RImageEntity>(GetDocument(),
        RImageData(std::string(), RVector(data.ipx, data.ipy), RVector(data.ux, data.uy),
            RVector(data.vx, data.vy), data.brightness, data.contrast, data.fade));
    ImportEntity(image);
    // The link is made after the import, so that it holds the id of the stored image. Several
    // images may share one definition, hence the multimap.
    m_imageLinks.emplace(handleValue(data.ref), image->getId());
}

void RDxfImporter::linkImage(const DL_ImageDefData& data)
{
    const auto [first, last] = m_imageLinks.equal_range(handleValue(data.ref));
    for (auto link = first; link != last; ++link) {
        // The link holds only an id, so the entity is looked up again; one that is gone or is no
        // image is skipped.
        auto image = std::dynamic_pointer_cast<RImageEntity>(GetDocument()->QueryEntity(link->second));
        if (image == nullptr)
            continue;
        image->getData().setFileName(data.file);
        // The image is stored again to bring the file name into the document.
        ImportObject(image);
    }
    // The links are used up, so a later definition with the same handle does not change these
    // images.
    m_imageLinks.erase(first, last);
}
