/*
 * Measures the distance between two extension points along a fixed direction and draws the
 * dimension for it. Both points are projected onto the infinite line through the definition point,
 * and the value, the dimension line and the extension lines all follow from these projections.
 * Changes to the points or the rotation mark the data dirty; the next shape request rebuilds the
 * cached list.
 */
#include "cad/entities/RDimRotatedData.h"

#include "cad/entities/DimensionHelpers_p.h"
#include "cad/entities/EntityDataHelpers_p.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"

#include <limits>
#include <memory>

RDimRotatedData::RDimRotatedData(RDocument* document, const RDimRotatedData& other)
    : RDimRotatedData(other)
{
    placeInDocument(*this, document, true);
}

RDimRotatedData::RDimRotatedData(const RDimensionData& data, const RVector& extensionPoint1,
    const RVector& extensionPoint2, double rotation)
    : RDimLinearData(data, extensionPoint1, extensionPoint2)
    , m_rotation(rotation)
{
}

std::vector<RVector> RDimRotatedData::getReferencePoints(int hint) const
{
    std::vector<RVector> points = RDimLinearData::getReferencePoints(hint);
    points.push_back(m_extensionPoint1);
    points.push_back(m_extensionPoint2);
    return points;
}

bool RDimRotatedData::rotate(double angle, const RVector& centre)
{
    RDimLinearData::rotate(angle, centre);
    // The base class turns the points but does not know this angle; without this step the
    // dimension line would keep its old direction.
    m_rotation = NormalizeAngle(m_rotation + angle);
    update();
    return true;
}

bool RDimRotatedData::mirror(const RLine& axis)
{
    RDimLinearData::mirror(axis);
    const RVector origin = axis.StartPoint();
    // A direction has no position, so the axis is shifted to the origin first. An axis from (2, 0)
    // to (3, 1) becomes one through (1, 1), and rotation 0 turns into a quarter turn.
    const RLine axisThroughOrigin(RVector::Null, axis.EndPoint().Minus(origin));
    RVector direction = polar(1, m_rotation);
    direction.MirrorAcross(axisThroughOrigin);
    m_rotation = direction.DirectionAngle();
    update();
    return true;
}

bool RDimRotatedData::isValid() const
{
    return RDimLinearData::isValid() && IsFiniteNumber(m_rotation);
}

RLine RDimRotatedData::dimensionLine() const
{
    // One unit long; the length does not matter because the projection treats the line as
    // unlimited.
    return RLine(m_definitionPoint, m_definitionPoint.Plus(polar(1, m_rotation)));
}

RVector RDimRotatedData::projected(const RVector& point) const
{
    return dimensionLine().NearestPointOnShape(
        point, false, std::numeric_limits<double>::infinity());
}

double RDimRotatedData::getMeasuredValue() const
{
    // With rotation 0, the points (0, 0) and (3, 4) measure 3, not 5, however far away the
    // dimension line lies.
    return projected(m_extensionPoint1).DistanceTo(projected(m_extensionPoint2));
}

std::string RDimRotatedData::getMeasuredValueText() const
{
    return measuredLengthText();
}

void RDimRotatedData::updateShapes() const
{
    if (!isDirty())
        return;
    m_shapes.clear();
    const double offset = GetExtensionLineOffset();
    const double extension = GetExtensionLineExtension();
    const RVector q1 = projected(m_extensionPoint1);
    const RVector q2 = projected(m_extensionPoint2);
    // Runs before the label is fetched, as it sets the text angle and an automatic text position.
    m_shapes = GetDimensionLineShapes(q1, q2, true, true);

    // An extension point on the dimension line has no direction of its own to the line.
    const auto direction = [&](const RVector& extensionPoint, const RVector& onLine) {
        return extensionPoint.DistanceTo(onLine) < 1e-9
            ? m_definitionPoint.AngleTowards(onLine) - kDimHalfPi
            : extensionPoint.AngleTowards(onLine);
    };
    const double c1 = direction(m_extensionPoint1, q1);
    const double c2 = direction(m_extensionPoint2, q2);
    // Leaves a gap at the measured point and overshoots the dimension line: from (0, 0) to a
    // projection at (0, 10), offset 0.625 and extension 1.25 give y 0.625 to 11.25.
    m_shapes.push_back(std::make_shared<RLine>(
        m_extensionPoint1.Plus(polar(offset, c1)), q1.Plus(polar(extension, c1))));
    m_shapes.push_back(std::make_shared<RLine>(
        m_extensionPoint2.Plus(polar(offset, c2)), q2.Plus(polar(extension, c2))));

    const RShapeList glyphs = labelShapes();
    if (HasArrowsOutside(q1, q2)) {
        // On a short line the glyphs shift two arrow sizes towards the second point; the stored
        // text position stays as it is.
        const RVector shift = polar(2 * GetArrowSize(), q1.AngleTowards(q2));
        for (const auto& glyph : glyphs) {
            if (glyph != nullptr)
                glyph->Translate(shift);
        }
    }
    m_shapes.insert(m_shapes.end(), glyphs.begin(), glyphs.end());
    // Cleared at the end, since laying out the label sets the flag again.
    setDirty(false);
}

bool RDimRotatedData::projectDefinitionPoint(const RVector& point)
{
    // The line already passes through the definition point, so this slides the point along it and
    // leaves the measured value alone.
    const RVector projection = projected(point);
    if (!projection.IsValid())
        return false;
    m_definitionPoint = projection;
    update();
    return true;
}
