// The entity writers of the DXF exporter: one DXF record (or a short sequence) per entity.

#include "cad/dxf/RDxfExporter.h"

#include "cad/document/RBlockReferenceData.h"
#include "cad/document/RDocument.h"
#include "cad/document/RStorage.h"
#include "cad/dxf/DxfFileWriter.h"
#include "cad/dxf/DxfTextChunks.h"
#include "cad/dxf/RDxfHelper.h"
#include "cad/entities/RArcData.h"
#include "cad/entities/RAttributeData.h"
#include "cad/entities/RCircleData.h"
#include "cad/entities/RDimAlignedData.h"
#include "cad/entities/RDimAngularData.h"
#include "cad/entities/RDimDiametricData.h"
#include "cad/entities/RDimOrdinateData.h"
#include "cad/entities/RDimRadialData.h"
#include "cad/entities/RDimRotatedData.h"
#include "cad/entities/RDimensionEntity.h"
#include "cad/entities/REllipseData.h"
#include "cad/entities/RHatchEntity.h"
#include "cad/entities/RImageEntity.h"
#include "cad/entities/RLeaderData.h"
#include "cad/entities/RLineData.h"
#include "cad/entities/RPointData.h"
#include "cad/entities/RPolylineData.h"
#include "cad/entities/RRayData.h"
#include "cad/entities/RSolidData.h"
#include "cad/entities/RSplineData.h"
#include "cad/entities/RTextBasedEntity.h"
#include "cad/entities/RXLineData.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RTriangle.h"
#include "cad/shapes/ShapeCasts.h"
#include "cad/variant/RTextHelpers.h"

#include <dxflib/dl_codes.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

// Turns are scaled, not normalised: a quarter turn of kTwoPi / 4 gives 0.25 * 360 = 90, and a
// negative angle or one beyond a full turn keeps its sign and size.
double degrees(double radians)
{
    return radians / kTwoPi * 360.0;
}

/// An ARC record of the arc: counter-clockwise from start to end, a reversed arc from its end.
DL_ArcData arcRecord(const RArc& arc)
{
    // The ARC record has no direction flag, so swapping the ends is what keeps a reversed arc on
    // the same points: one running clockwise from 90 to 0 degrees is written as 0 to 90. Without
    // the swap a reader would draw the other three quarters of the circle.
    const double a1 = arc.IsReversed() ? arc.GetEndAngle() : arc.GetStartAngle();
    const double a2 = arc.IsReversed() ? arc.GetStartAngle() : arc.GetEndAngle();
    return DL_ArcData(
        arc.GetCenter().GetX(), arc.GetCenter().GetY(), 0, arc.GetRadius(), degrees(a1), degrees(a2));
}

/// The knot vector as a DXF record carries it: the first and the last value once more.
std::vector<double> extendedKnots(std::vector<double> knots)
{
    // front() and back() need at least one element, so an empty vector goes back as it came.
    // Otherwise the result is two longer: for degree 3 with 4 control points, {0,0,0,1,1,1}
    // becomes {0,0,0,0,1,1,1,1}, which is the 4 + 3 + 1 knots the format counts.
    if (knots.empty())
        return knots;
    knots.insert(knots.begin(), knots.front());
    knots.push_back(knots.back());
    return knots;
}

/// `text` with the hexadecimal digits of its "\U+xxxx" escapes in upper case, the form other
/// readers of DXF files require; the drawing's texts hold them in lower case.
std::string withUpperCaseEscapes(std::string text)
{
    // The prefix is three characters long, so the four digits lie at at + 3 to at + 6, and the
    // search resumes behind the prefix. "\U+00e9" becomes "\U+00E9"; an escape cut short by the
    // end of the text is handled up to that end, and text outside the escapes keeps its case.
    for (std::size_t at = text.find("\\U+"); at != std::string::npos; at = text.find("\\U+", at + 3)) {
        for (std::size_t i = at + 3; i < text.size() && i < at + 7; ++i) {
            if (text[i] >= 'a' && text[i] <= 'f')
                text[i] = static_cast<char>(text[i] - 'a' + 'A');
        }
    }
    return text;
}

/// Whether DXF R12 knows the record of the entity; the later kinds (multi-line texts,
/// ellipses, construction lines, rays, splines, dimensions, hatches, images, leaders) are
/// passed over in R12 files.
bool knownToR12(const REntity& entity)
{
    // WriteEntity asks this before it picks a writer. A text passes when it is simple, that is
    // when WriteText makes a TEXT record of it; any other would become an MTEXT, which R12 lacks.
    // A kind newly added to WriteEntity stays out of R12 files until it is listed here.
    switch (entity.getType()) {
    case REntity::TypeBlockReference:
    case REntity::TypePoint:
    case REntity::TypeLine:
    case REntity::TypePolyline:
    case REntity::TypeArc:
    case REntity::TypeCircle:
    case REntity::TypeSolid:
    case REntity::TypeTrace:
        return true;
    case REntity::TypeText:
        return static_cast<const RTextBasedEntity&>(entity).getTextData().isSimple();
    default:
        return false;
    }
}

/// The TEXT justification (code 72, code 73) of a text's alignments.
std::pair<int, int> textJustification(int horizontal, int vertical)
{
    // This pair has to be tested first: further down, the bottom alignment would give 1 as the
    // vertical code instead of 0. Elsewhere the two codes are independent, so centre with middle
    // gives {1, 2} and right with top gives {2, 3}; an alignment not named below gives 0.
    if (horizontal == 3 && vertical == RTextBasedData::VAlignBottom)
        return { 0, 0 };
    const int h = horizontal == RTextBasedData::HAlignCenter ? 1
        : horizontal == RTextBasedData::HAlignRight          ? 2
                                                             : 0;
    int v = 0;
    switch (vertical) {
    case RTextBasedData::VAlignTop:
        v = 3;
        break;
    case RTextBasedData::VAlignMiddle:
        v = 2;
        break;
    case RTextBasedData::VAlignBottom:
        v = 1;
        break;
    default:
        break;
    }
    return { h, v };
}

/// The MTEXT attachment point of a text's alignments.
int attachmentPoint(int horizontal, int vertical)
{
    // The nine points are numbered row by row from the top left, so a column of 1 to 3 is added to
    // a row offset of 0, 3 or 6. Centre with middle is 2 + 3 = 5 and right with bottom is 3 + 6 =
    // 9. Alignments not named here fall to the left column or the top row.
    const int h = horizontal == RTextBasedData::HAlignCenter ? 2
        : horizontal == RTextBasedData::HAlignRight          ? 3
                                                             : 1;
    const int v = vertical == RTextBasedData::VAlignMiddle ? 3
        : vertical == RTextBasedData::VAlignBottom         ? 6
                                                           : 0;
    return h + v;
}

/// One boundary edge of a hatch; an undefined edge for shapes of other kinds.
DL_HatchEdgeData hatchEdge(const std::shared_ptr<RShape>& shape)
{
    if (auto line = CastShapeToLine(shape)) {
        return DL_HatchEdgeData(line->StartPoint().GetX(), line->StartPoint().GetY(),
            line->EndPoint().GetX(), line->EndPoint().GetY());
    }
    if (auto arc = CastShapeToArc(shape)) {
        const RVector centre = arc->GetCenter();
        // A clockwise edge carries its angles measured the other way round, hence the mirroring
        // together with the false flag: a reversed arc from a quarter turn to 0 goes out as three
        // quarters to a full turn. The ends are not swapped as in arcRecord, because a hatch edge
        // does have a direction flag. The angles stay in radians here.
        if (arc->IsReversed())
            return DL_HatchEdgeData(centre.GetX(), centre.GetY(), arc->GetRadius(),
                kTwoPi - arc->GetStartAngle(), kTwoPi - arc->GetEndAngle(), false);
        return DL_HatchEdgeData(centre.GetX(), centre.GetY(), arc->GetRadius(),
            arc->GetStartAngle(), arc->GetEndAngle(), true);
    }
    if (auto circle = CastShapeToCircle(shape)) {
        return DL_HatchEdgeData(circle->GetCenter().GetX(), circle->GetCenter().GetY(),
            circle->GetRadius(), 0, kTwoPi, true);
    }
    if (auto ellipse = CastShapeToEllipse(shape)) {
        double a1 = ellipse->StartPointAngle();
        double a2 = ellipse->EndPointAngle();
        // The full ellipse is tested before the reversed one, so that its range is a whole turn
        // whatever start and end angles it holds; equal ones would otherwise give an edge of no
        // length. A reversed part is mirrored like a reversed arc, so a start at three quarters of
        // a turn becomes one quarter. The direction flag comes from IsReversed in both cases.
        if (ellipse->IsFullEllipse()) {
            a1 = 0;
            a2 = kTwoPi;
        } else if (ellipse->IsReversed()) {
            a1 = kTwoPi - NormalizeAngle(a1);
            a2 = kTwoPi - NormalizeAngle(a2);
        }
        return DL_HatchEdgeData(ellipse->GetCenter().GetX(), ellipse->GetCenter().GetY(),
            ellipse->GetMajorPoint().GetX(), ellipse->GetMajorPoint().GetY(),
            ellipse->GetRatio(), a1, a2, !ellipse->IsReversed());
    }
    if (auto spline = CastShapeToSpline(shape)) {
        // The knots go out extended as for a spline entity, so that the edge is complete.
        const std::vector<double> knots = extendedKnots(spline->GetKnots());
        // The library takes points as lists of two coordinates and their counts separately. The
        // counts passed below are taken from these same vectors, the knots after their extension,
        // so that counts and lists agree. The edge is written as non-rational, which is why the
        // list of weights is empty.
        std::vector<std::vector<double>> controlPoints;
        for (const RVector& p : spline->GetControlPoints())
            controlPoints.push_back({ p.GetX(), p.GetY() });
        std::vector<std::vector<double>> fitPoints;
        for (const RVector& p : spline->GetFitPoints())
            fitPoints.push_back({ p.GetX(), p.GetY() });
        return DL_HatchEdgeData(static_cast<unsigned>(spline->GetDegree()), false,
            spline->IsPeriodic(), static_cast<unsigned>(knots.size()),
            static_cast<unsigned>(controlPoints.size()),
            static_cast<unsigned>(fitPoints.size()), knots, controlPoints, fitPoints, {},
            spline->GetStartTangent().GetX(), spline->GetStartTangent().GetY(),
            spline->GetEndTangent().GetX(), spline->GetEndTangent().GetY());
    }
    return DL_HatchEdgeData();
}

} // namespace

// An id for which the document returns no entity writes nothing and raises no error, so a set of
// ids may be walked without checking it first.
void RDxfExporter::WriteEntityById(int entityId)
{
    // The stored entity itself, only read: a copy of each would cost a large drawing as much
    // again as its writing.
    if (auto entity = GetDocument()->QueryEntityDirect(entityId))
        WriteEntity(*entity);
}

// Writes one entity by its type; an undone entity, or a kind with no case below, leaves no record.
// Each case casts the data to the class that belongs to the type, unchecked, so a new case must
// pair the two correctly.
void RDxfExporter::WriteEntity(const REntity& entity)
{
    if (entity.isUndone())
        return;
    // The writers called below read the attributes from this member and do not take them as an
    // argument, so it has to be set before the switch. writeAttributesOf and writeDimensionBlock
    // overwrite it, so nothing may count on the value left by an earlier entity.
    m_attributes = EntityAttributes(entity);
    if (isR12() && !knownToR12(entity))
        return;
    DL_WriterA& dw = *m_dw;
    const REntityData& data = entity.getData();

    switch (entity.getType()) {
    case REntity::TypeBlockReference:
        writeInsert(entity);
        break;
    case REntity::TypePoint: {
        const RVector p = static_cast<const RPointData&>(data).GetPosition();
        m_dxf.writePoint(dw, DL_PointData(p.GetX(), p.GetY(), 0), m_attributes);
        break;
    }
    case REntity::TypeLine: {
        // Lines, construction lines, rays and solids keep their z coordinate; points, polylines,
        // arcs, circles and ellipses are written at height 0.
        const auto& line = static_cast<const RLineData&>(data);
        const RVector s = line.StartPoint();
        const RVector e = line.EndPoint();
        m_dxf.writeLine(dw,
            DL_LineData(s.GetX(), s.GetY(), s.GetZ(), e.GetX(), e.GetY(), e.GetZ()),
            m_attributes);
        break;
    }
    case REntity::TypeXLine:
    case REntity::TypeRay: {
        // The inner cast goes from the general entity data to the class of the type, the outer one
        // to the RXLine part that both classes have. This lets the two kinds share the reading of
        // base point and direction and differ in the record alone.
        const auto& xline = entity.getType() == REntity::TypeXLine
            ? static_cast<const RXLine&>(static_cast<const RXLineData&>(data))
            : static_cast<const RXLine&>(static_cast<const RRayData&>(data));
        const RVector b = xline.GetBasePoint();
        // The record holds a base point and a direction, not two points: a base of (2, 1) with a
        // second point of (5, 5) gives the direction (3, 4).
        const RVector d = xline.SecondPoint().Minus(b);
        if (entity.getType() == REntity::TypeXLine) {
            m_dxf.writeXLine(dw,
                DL_XLineData(b.GetX(), b.GetY(), b.GetZ(), d.GetX(), d.GetY(), d.GetZ()),
                m_attributes);
        } else {
            m_dxf.writeRay(dw,
                DL_RayData(b.GetX(), b.GetY(), b.GetZ(), d.GetX(), d.GetY(), d.GetZ()),
                m_attributes);
        }
        break;
    }
    case REntity::TypePolyline: {
        const auto& polyline = static_cast<const RPolylineData&>(data);
        WritePolylineShape(polyline, polyline.getPolylineGen());
        break;
    }
    case REntity::TypeArc:
        m_dxf.writeArc(dw, arcRecord(static_cast<const RArcData&>(data)), m_attributes);
        break;
    case REntity::TypeCircle: {
        const auto& circle = static_cast<const RCircleData&>(data);
        m_dxf.writeCircle(dw,
            DL_CircleData(
                circle.GetCenter().GetX(), circle.GetCenter().GetY(), 0, circle.GetRadius()),
            m_attributes);
        break;
    }
    case REntity::TypeEllipse: {
        const auto& ellipse = static_cast<const REllipseData&>(data);
        double p1 = ellipse.GetStartParam();
        double p2 = ellipse.GetEndParam();
        // An ELLIPSE record runs counter-clockwise from its first parameter to its second, so a
        // reversed one is written with the two swapped, as arcRecord does for arcs. The full
        // ellipse comes first and gets a whole turn, since its stored parameters need not span
        // one.
        if (ellipse.IsFullEllipse()) {
            p1 = 0;
            p2 = kTwoPi;
        } else if (ellipse.IsReversed()) {
            std::swap(p1, p2);
        }
        m_dxf.writeEllipse(dw,
            DL_EllipseData(ellipse.GetCenter().GetX(), ellipse.GetCenter().GetY(), 0,
                ellipse.GetMajorPoint().GetX(), ellipse.GetMajorPoint().GetY(), 0,
                ellipse.GetRatio(), p1, p2),
            m_attributes);
        break;
    }
    case REntity::TypeSolid:
        writeSolid(entity, false);
        break;
    case REntity::TypeTrace:
        writeSolid(entity, true);
        break;
    case REntity::TypeText:
        WriteText(static_cast<const RTextBasedEntity&>(entity));
        break;
    case REntity::TypeDimAligned:
    case REntity::TypeDimRotated:
    case REntity::TypeDimRadial:
    case REntity::TypeDimDiametric:
    case REntity::TypeDimAngular:
    case REntity::TypeDimOrdinate:
        WriteDimension(static_cast<const RDimensionEntity&>(entity));
        break;
    case REntity::TypeHatch:
        WriteHatch(static_cast<const RHatchEntity&>(entity));
        break;
    case REntity::TypeImage:
        WriteImage(static_cast<const RImageEntity&>(entity));
        break;
    case REntity::TypeLeader:
        writeLeader(entity);
        break;
    case REntity::TypeSpline:
        writeSpline(entity);
        break;
    default:
        break;
    }
}

// The colour goes out twice, as the index from the palette dxfColors and as a 24-bit value, both
// from the same source. The linetype is looked up by name because DXF records refer to linetypes
// by name, not by the document's id.
DL_Attributes RDxfExporter::EntityAttributes(const REntity& entity) const
{
    const REntityData& data = entity.getData();
    DL_Attributes attributes(data.getLayerName(),
        RDxfHelper::ColorToAci(data.getColor(), dxfColors),
        RDxfHelper::ColorToRgb24(data.getColor()),
        RDxfHelper::LineweightToDxf(data.getLineweight()),
        GetDocument()->GetLinetypeName(data.getLinetypeId()));
    attributes.setLinetypeScale(data.getLinetypeScale());
    return attributes;
}

// Serves both TEXT records and the attributes of inserts. The angle is handed over in radians,
// since the library converts it for these records; the MTEXT writer below has to convert it
// itself.
DL_TextData RDxfExporter::TextData(const RTextBasedData& data, const std::string& style) const
{
    const RVector position = data.getPosition();
    // A text read without an alignment point (one aligned at its insertion point) has none
    // to write: the insertion point stands for it.
    const RVector stored = data.getAlignmentPoint();
    // Both coordinates are checked as well as the validity, so that no NaN or infinity reaches the
    // file. The z coordinate needs no check, as 0 is written in its place.
    const RVector alignment
        = stored.IsValid() && IsFiniteNumber(stored.GetX()) && IsFiniteNumber(stored.GetY())
        ? stored
        : position;
    const auto [h, v]
        = textJustification(data.getHorizontalAlignment(), data.getVerticalAlignment());
    return DL_TextData(position.GetX(), position.GetY(), 0, alignment.GetX(), alignment.GetY(),
        0, data.getHeight(), 1.0, 0, h, v, withUpperCaseEscapes(data.getFormattedText()), style,
        data.getAngle());
}

// Flag 1 marks a closed polyline and 128 a linetype pattern that runs on through the vertices, so
// a closed one with both gives 129. The second comes as a parameter because it belongs to the
// entity's data and not to the shape.
void RDxfExporter::WritePolylineShape(const RPolyline& polyline, bool polylineGen)
{
    const int flags = (polyline.IsClosed() ? 1 : 0) + (polylineGen ? 128 : 0);
    // The library makes one LWPOLYLINE of these calls in R2000 and a POLYLINE with VERTEX records
    // and a SEQEND in R12. Head, vertices and end must therefore follow each other with no other
    // record between them, and the count in the head must match the vertices written.
    m_dxf.writePolyline(*m_dw, DL_PolylineData(polyline.VertexCount(), 0, 0, flags),
        m_attributes);
    for (int i = 0; i < polyline.VertexCount(); ++i) {
        const RVector vertex = polyline.GetVertexAt(i);
        m_dxf.writeVertex(
            *m_dw, DL_VertexData(vertex.GetX(), vertex.GetY(), 0, polyline.GetBulgeAt(i)));
    }
    m_dxf.writePolylineEnd(*m_dw);
}

void RDxfExporter::writeSpline(const REntity& entity)
{
    const auto& spline = static_cast<const RSplineData&>(entity.getData());
    std::vector<RVector> controlPoints = spline.GetControlPoints();
    std::vector<RVector> fitPoints = spline.GetFitPoints();
    const int degree = spline.GetDegree();
    std::vector<double> knots = extendedKnots(spline.GetKnots());
    // A spline of degree d needs d + 1 control points, so a cubic one needs 4. With fewer, the
    // control points and the knots are dropped together, since knots without control points would
    // describe nothing. With fewer than two fit points as well there is no curve to write.
    if (static_cast<int>(controlPoints.size()) < degree + 1) {
        // A spline given by its fit points alone is written by them, as the format allows.
        if (fitPoints.size() < 2)
            return;
        controlPoints.clear();
        knots.clear();
    }
    // A periodic spline closes by repeating its first fit point: A, B, C becomes A, B, C, A. This
    // must happen before the record below is made, because that record states the number of fit
    // points.
    if (spline.IsPeriodic() && !fitPoints.empty())
        fitPoints.push_back(fitPoints.front());

    // Flag 8 says planar, and 11 adds closed (1) and periodic (2) to it. The three counts come
    // first, then the knots, control points and fit points in that order; the control points carry
    // the weight 1.0.
    m_dxf.writeSpline(*m_dw,
        DL_SplineData(degree, static_cast<int>(knots.size()),
            static_cast<int>(controlPoints.size()), static_cast<int>(fitPoints.size()),
            spline.IsPeriodic() ? 11 : 8),
        m_attributes);
    for (double knot : knots)
        m_dxf.writeKnot(*m_dw, DL_KnotData(knot));
    for (const RVector& p : controlPoints)
        m_dxf.writeControlPoint(*m_dw, DL_ControlPointData(p.GetX(), p.GetY(), 0, 1.0));
    for (const RVector& p : fitPoints)
        m_dxf.writeFitPoint(*m_dw, DL_FitPointData(p.GetX(), p.GetY(), 0));
}

void RDxfExporter::writeSolid(const REntity& entity, bool trace)
{
    const auto& solid = static_cast<const RSolidData&>(entity.getData());
    const RVector c1 = solid.GetVertexAt(0);
    const RVector c2 = solid.GetVertexAt(1);
    const RVector c3 = solid.GetVertexAt(2);
    // The record has four corners, so a triangle repeats its third one. The solid must have at
    // least three vertices, which is not checked here.
    const RVector c4 = solid.VertexCount() > 3 ? solid.GetVertexAt(3) : c3;
    const DL_SolidData data(c1.GetX(), c1.GetY(), c1.GetZ(), c2.GetX(), c2.GetY(), c2.GetZ(),
        c3.GetX(), c3.GetY(), c3.GetZ(), c4.GetX(), c4.GetY(), c4.GetZ(), 0);
    if (trace)
        m_dxf.writeTrace(*m_dw, data, m_attributes);
    else
        m_dxf.writeSolid(*m_dw, data, m_attributes);
}

// A simple text fits a TEXT record and anything else needs an MTEXT. R12 files do not reach the
// second branch, because knownToR12 has already turned such texts away.
void RDxfExporter::WriteText(const RTextBasedEntity& entity)
{
    if (!entity.getTextData().isSimple()) {
        WriteMText(entity);
        return;
    }
    m_dxf.writeText(*m_dw, TextData(entity.getTextData(), StyleNameOf(entity)), m_attributes);
}

void RDxfExporter::WriteMText(const RTextBasedEntity& entity)
{
    writeMTextOf(entity.getTextData(), StyleNameOf(entity));
}

// Also writes the label of a dimension block, which is no entity of its own; hence the style is a
// parameter and the attributes are those the caller left in m_attributes. The subclass markers are
// written without asking for the version, since MTEXT does not exist in R12.
void RDxfExporter::writeMTextOf(const RTextBasedData& data, const std::string& style)
{
    // The record is written here rather than by the library so that its text is cut into
    // pieces between whole characters and escapes.
    const RVector point = data.getAlignmentPoint();
    const int direction = data.getDrawingDirection();
    DL_WriterA& dw = *m_dw;
    dw.entity("MTEXT");
    dw.subClass("AcDbEntity");
    dw.entityAttributes(m_attributes);
    dw.subClass("AcDbMText");
    dw.coord(10, point.GetX(), point.GetY(), 0);
    dw.dxfReal(40, data.getHeight());
    dw.dxfReal(41, data.getWidth());
    dw.dxfInt(71, attachmentPoint(data.getHorizontalAlignment(), data.getVerticalAlignment()));
    // The values 3 and 5 pass through and any other becomes 1, left to right, so a direction of 0
    // is written as 1.
    dw.dxfInt(72, direction == 3 || direction == 5 ? direction : 1);
    const std::vector<std::string> chunks
        = DxfTextChunks(withUpperCaseEscapes(data.getFormattedText()));
    // The pieces before the last go out under code 3 and the last under code 1, which ends the
    // text: three pieces give the codes 3, 3, 1. There must be at least one piece, even for an
    // empty text, as back() needs an element.
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i)
        dw.dxfString(3, chunks[i]);
    dw.dxfString(1, chunks.back());
    dw.dxfString(7, style);
    dw.dxfReal(50, degrees(data.getAngle()));
    dw.dxfInt(73, data.getLineSpacingStyle() == 1 ? 1 : 2);
    dw.dxfReal(44, data.getLineSpacingFactor());
}

void RDxfExporter::writeInsert(const REntity& entity)
{
    // A reference without its block would name nothing: it is left out.
    const auto& reference = static_cast<const RBlockReferenceData&>(entity.getData());
    std::string name = reference.getTargetBlockName();
    // The block is looked up by its id while the record refers to it by name, so both have to be
    // present.
    if (name.empty() || !GetDocument()->QueryBlock(reference.getTargetBlockId()))
        return;
    // In R12 the leading star of an anonymous block's name is replaced, so "*U3" is referred to as
    // "_U3". The block itself must be written under the same changed name, or the reference would
    // find nothing.
    if (isR12() && name.front() == '*')
        name.front() = '_';
    const RVector position = reference.getPosition();
    const RVector scale = reference.getScaleFactors();
    m_dxf.writeInsert(*m_dw,
        DL_InsertData(name, position.GetX(), position.GetY(), 0, scale.GetX(), scale.GetY(), 0,
            degrees(reference.getRotation()), 1, 1, 0, 0),
        m_attributes);
    // This has to come directly after the insert, because the first thing it writes is a further
    // group of the INSERT record that is still open.
    writeAttributesOf(entity);
}

void RDxfExporter::writeAttributesOf(const REntity& insert)
{
    // Attributes belong to their insert: they follow it, the insert says so (66), and a
    // sequence end closes them. An attribute written anywhere else would be no part of it.
    const auto ids = m_attributesOf.find(insert.getId());
    if (ids == m_attributesOf.end())
        return;
    RDocument& document = *GetDocument();
    DL_WriterA& dw = *m_dw;
    // Kept before the loop, which replaces m_attributes with those of each attribute; the sequence
    // end belongs on the layer of the insert, not on that of the last attribute.
    const std::string layer = m_attributes.getLayer();
    dw.dxfInt(66, 1);
    for (int id : document.GetStorage()->sortByDrawOrder(ids->second)) {
        const auto attribute = document.QueryEntity(id);
        // A missing attribute is passed over, but the sequence end below is written regardless,
        // since code 66 has already promised one.
        if (!attribute)
            continue;
        m_attributes = EntityAttributes(*attribute);
        const auto& text = static_cast<const RAttributeData&>(attribute->getData());
        m_dxf.writeAttribute(dw,
            DL_AttributeData(TextData(text, StyleNameOf(*attribute)), text.getTag()),
            m_attributes);
    }
    dw.dxfString(0, "SEQEND");
    dw.handle();
    if (!isR12())
        dw.dxfString(100, "AcDbEntity");
    dw.dxfString(8, layer);
}

void RDxfExporter::WriteDimension(const RDimensionEntity& entity)
{
    const RDimensionData& data = entity.getData();
    // Laying the dimension out gives its label's angle, which a fresh one does not have yet.
    data.getShapes(RBoundingBox(), false);
    data.GetTextData();
    const RVector definition = data.getDefinitionPoint();
    // The side position takes precedence when the dimension has one; otherwise the label's
    // ordinary position is the middle point of the text.
    const RVector middle
        = data.getSideTextPosition().IsValid() ? data.getSideTextPosition() : data.getTextPosition();
    // The type codes are those of the DXF format; 0 stands for the rotated dimension, which
    // therefore needs no case below.
    int type = 0;
    switch (entity.getType()) {
    case REntity::TypeDimAligned:
        type = 1;
        break;
    case REntity::TypeDimRadial:
        type = 4;
        break;
    case REntity::TypeDimDiametric:
        type = 3;
        break;
    case REntity::TypeDimAngular:
        type = 2;
        break;
    case REntity::TypeDimOrdinate:
        type = 6;
        break;
    default:
        break;
    }
    // 128 is a flag added to the type and says that the label was placed by hand, so that a reader
    // keeps it there: an aligned dimension with a moved label has 1 + 128 = 129.
    if (data.HasCustomTextPosition())
        type += 128;
    // The attachment point 8 is bottom centre, 2 + 6 in the numbering of attachmentPoint. A caret
    // begins a control character in DXF strings and is written as a caret and a space to stand for
    // itself, so "5^2" becomes "5^ 2".
    DL_DimensionData common(definition.GetX(), definition.GetY(), 0, middle.GetX(),
        middle.GetY(), 0, type, 8, data.getLineSpacingStyle(), data.getLineSpacingFactor(),
        withUpperCaseEscapes(ReplaceAll(data.getText(), "^", "^ ")), data.getFontName(),
        data.getTextAngle(),
        data.getLinearFactor());
    common.arrow1Flipped = false;
    common.arrow2Flipped = false;

    // Ties the dimension to the anonymous block that holds its drawn geometry, so the name must be
    // the one given to writeDimensionBlock. It is handed to the writer just before the record,
    // with no other dimension in between, as it applies to the next one.
    if (const auto block = m_dimensionBlocks.find(entity.getId()); block != m_dimensionBlocks.end())
        m_dw->NameBlockOfNextDimension(block->second);
    DL_WriterA& dw = *m_dw;
    switch (entity.getType()) {
    case REntity::TypeDimAligned: {
        const auto& aligned = static_cast<const RDimAlignedData&>(data);
        const RVector p1 = aligned.getExtensionPoint1();
        const RVector p2 = aligned.getExtensionPoint2();
        m_dxf.writeDimAligned(dw, common,
            DL_DimAlignedData(p1.GetX(), p1.GetY(), 0, p2.GetX(), p2.GetY(), 0), m_attributes);
        break;
    }
    case REntity::TypeDimRotated: {
        const auto& rotated = static_cast<const RDimRotatedData&>(data);
        const RVector p1 = rotated.getExtensionPoint1();
        const RVector p2 = rotated.getExtensionPoint2();
        m_dxf.writeDimLinear(dw, common,
            DL_DimLinearData(
                p1.GetX(), p1.GetY(), 0, p2.GetX(), p2.GetY(), 0, rotated.getRotation(), 0),
            m_attributes);
        break;
    }
    case REntity::TypeDimRadial: {
        const RVector chord = static_cast<const RDimRadialData&>(data).getChordPoint();
        m_dxf.writeDimRadial(
            dw, common, DL_DimRadialData(chord.GetX(), chord.GetY(), 0, 0), m_attributes);
        break;
    }
    case REntity::TypeDimDiametric: {
        const RVector chord = static_cast<const RDimDiametricData&>(data).getChordPoint();
        m_dxf.writeDimDiametric(
            dw, common, DL_DimDiametricData(chord.GetX(), chord.GetY(), 0, 0), m_attributes);
        break;
    }
    case REntity::TypeDimAngular: {
        // The record adds four points of its own. The end of the second line is not among them:
        // for this kind of dimension the format keeps it in the definition point, which is already
        // part of the common data.
        const auto& angular = static_cast<const RDimAngularData&>(data);
        const RVector p1 = angular.getLine1Start();
        const RVector p2 = angular.getLine1End();
        const RVector p3 = angular.getLine2Start();
        const RVector p4 = angular.getArcPoint();
        m_dxf.writeDimAngular2L(dw, common,
            DL_DimAngular2LData(p1.GetX(), p1.GetY(), 0, p2.GetX(), p2.GetY(), 0, p3.GetX(),
                p3.GetY(), 0, p4.GetX(), p4.GetY(), 0),
            m_attributes);
        break;
    }
    case REntity::TypeDimOrdinate: {
        const auto& ordinate = static_cast<const RDimOrdinateData&>(data);
        const RVector feature = ordinate.getFeaturePoint();
        const RVector leaderEnd = ordinate.getLeaderEndPoint();
        m_dxf.writeDimOrdinate(dw, common,
            DL_DimOrdinateData(feature.GetX(), feature.GetY(), 0, leaderEnd.GetX(),
                leaderEnd.GetY(), 0, ordinate.measuresX()),
            m_attributes);
        break;
    }
    default:
        break;
    }
}

void RDxfExporter::writeDimensionBlock(const RDimensionEntity& entity, const std::string& name)
{
    const RDimensionData& data = entity.getData();
    DL_WriterA& dw = *m_dw;
    // Flag 1 marks the block as anonymous. Its base point is the origin, so the geometry below
    // keeps the drawing's own coordinates.
    m_dxf.writeBlock(dw, DL_BlockData(name, 1, 0, 0, 0));
    m_attributes = EntityAttributes(entity);
    // The dimension's shapes hold the strokes of its label's letters as well; the label goes
    // into the block as text instead.
    const RShapeList shapes = data.getShapes(RBoundingBox(), false);
    // The letters are recognised by the identity of the shape objects and not by their geometry.
    // This works as long as the dimension and its label hand out the same objects; copies would
    // put the strokes into the block beside the MTEXT. The dimension's shapes are fetched first,
    // since that lays the label out.
    std::set<const RShape*> glyphs;
    for (const auto& glyph : data.GetTextData().getShapes(RBoundingBox(), false))
        glyphs.insert(glyph.get());
    for (const auto& shape : shapes) {
        if (glyphs.count(shape.get()) != 0)
            continue;
        if (auto line = CastShapeToLine(shape)) {
            const RVector s = line->StartPoint();
            const RVector e = line->EndPoint();
            m_dxf.writeLine(dw, DL_LineData(s.GetX(), s.GetY(), 0, e.GetX(), e.GetY(), 0), m_attributes);
        } else if (auto arc = CastShapeToArc(shape)) {
            m_dxf.writeArc(dw, arcRecord(*arc), m_attributes);
        } else if (auto triangle = std::dynamic_pointer_cast<RTriangle>(shape)) {
            // An arrow head has three corners, and the third is given twice to fill the four of a
            // SOLID, as in writeSolid. Shapes that are neither line, arc nor triangle are not
            // written.
            const RVector c1 = triangle->GetCorner(0);
            const RVector c2 = triangle->GetCorner(1);
            const RVector c3 = triangle->GetCorner(2);
            m_dxf.writeSolid(dw,
                DL_SolidData(c1.GetX(), c1.GetY(), 0, c2.GetX(), c2.GetY(), 0, c3.GetX(), c3.GetY(),
                    0, c3.GetX(), c3.GetY(), 0, 0),
                m_attributes);
        }
    }
    // An empty label gets no MTEXT record. The label uses the standard style because the styles in
    // m_textStyles are kept by the id of a text entity, and the label has none.
    if (!data.GetTextData().getFormattedText().empty())
        writeMTextOf(data.GetTextData(), "Standard");
    m_dxf.writeEndBlock(dw, name);
}

void RDxfExporter::writeLeader(const REntity& entity)
{
    const auto& leader = static_cast<const RLeaderData&>(entity.getData());
    if (leader.SegmentCount() < 1)
        return;
    // Arc segments (bulged vertices) give no vertex.
    std::vector<RVector> vertices;
    for (int i = 0; i < leader.SegmentCount(); ++i) {
        auto line = CastShapeToLine(leader.GetSegmentAt(i));
        if (!line)
            continue;
        // Neighbouring segments share a point, so a start is taken for the first line alone: the
        // lines A-B and B-C give the vertices A, B, C.
        if (vertices.empty())
            vertices.push_back(line->StartPoint());
        vertices.push_back(line->EndPoint());
    }
    // The record states the number of vertices before they follow, which is why they are gathered
    // first. The path type 0 means straight segments, and the creation flag 3 means a leader
    // without annotation.
    const DL_LeaderData data(leader.hasArrowHead() ? 1 : 0, 0, 3, 0, 0, 1.0, 10.0,
        static_cast<int>(vertices.size()));
    m_dxf.writeLeader(*m_dw, data, m_attributes);
    for (const RVector& vertex : vertices)
        m_dxf.writeLeaderVertex(*m_dw, DL_LeaderVertexData(vertex.GetX(), vertex.GetY(), 0));
}

void RDxfExporter::WriteHatch(const RHatchEntity& entity)
{
    const RHatchData& hatch = entity.getData();
    if (hatch.getLoopCount() == 0)
        return;
    const RVector origin = hatch.getOriginPoint();
    const DL_HatchData data(hatch.getLoopCount(), hatch.isSolid(), hatch.getPatternScale(),
        degrees(hatch.getPatternAngle()), hatch.getPatternName(), origin.GetX(), origin.GetY());
    DL_WriterA& dw = *m_dw;
    // The head announces the number of loops and writeHatch2 closes the record with the pattern,
    // so the loops must come between the two. In the same way writeHatchLoop1 and writeHatchLoop2
    // enclose the edges of one loop.
    m_dxf.writeHatch1(dw, data, m_attributes);
    for (int i = 0; i < hatch.getLoopCount(); ++i) {
        const RHatchData::Loop loop = hatch.getLoop(i);
        const DL_HatchLoopData loopData(static_cast<int>(loop.size()));
        m_dxf.writeHatchLoop1(dw, loopData);
        for (const auto& shape : loop) {
            const DL_HatchEdgeData edge = hatchEdge(shape);
            if (edge.defined)
                m_dxf.writeHatchEdge(dw, edge);
        }
        m_dxf.writeHatchLoop2(dw, loopData);
    }
    m_dxf.writeHatch2(dw, data, m_attributes);
}

namespace {

// Used for the IMAGE record and for its definition alike, so that both state the same size. The
// file name is passed for the definition; the image itself is tied to it by handle.
DL_ImageData imageData(
    const RImageData& image, const std::string& reference, const DxfFileWriter& writer)
{
    const RVector p = image.getInsertionPoint();
    const RVector u = image.getU();
    const RVector v = image.getV();
    return DL_ImageData(reference, p.GetX(), p.GetY(), 0, u.GetX(), u.GetY(), 0, v.GetX(),
        v.GetY(), 0, writer.WholeNumber(13, image.getWidth()), writer.WholeNumber(23, image.getHeight()),
        image.getBrightness(), image.getContrast(), image.getFade());
}

} // namespace

// The library returns the handle that the image's definition must later carry, and it is kept by
// entity id until WriteImageDef needs it. The image therefore has to be written before its
// definition.
void RDxfExporter::WriteImage(const RImageEntity& entity)
{
    m_imageHandles[entity.getId()] = static_cast<int>(
        m_dxf.writeImage(*m_dw, imageData(entity.getData(), "", *m_dw), m_attributes));
}

void RDxfExporter::WriteImageDef(const RImageEntity& entity)
{
    // An image that was not written, for instance because it is undone or the file is R12, has no
    // handle here, and so no definition is written that nothing would refer to.
    const auto found = m_imageHandles.find(entity.getId());
    if (found == m_imageHandles.end())
        return;
    m_dxf.writeImageDef(
        *m_dw, found->second, imageData(entity.getData(), entity.getData().getFileName(), *m_dw));
}
