/*
 * Measures and draws the angle between two lines. GetCenter finds their crossing, ChooseArc picks
 * the arc that the arc point lies on, and both the measured value and the shapes are built from
 * that choice. getShapes also writes the label's angle and, while the text position is automatic,
 * the position itself, although it is const. Dragging one of the added points returns the label to
 * its automatic position.
 */
#include "cad/entities/RDimAngularData.h"

#include "cad/entities/DimensionHelpers_p.h"
#include "cad/entities/EntityDataHelpers_p.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"

#include <memory>

namespace {

/// The sweep from `start` to `end` in the arc's sense, both angles taken as they are.
double sweepOf(double start, double end, bool reversed)
{
    // A full turn is added when the sweep crosses angle 0: counter-clockwise from 350 to 10
    // degrees gives 10 + 360 - 350 = 20. Equal angles give 0, not a full turn.
    if (!reversed)
        return start > end ? end + 2 * kDimPi - start : end - start;
    return end > start ? start + 2 * kDimPi - end : start - end;
}

} // namespace

RDimAngularData::RDimAngularData(RDocument* document, const RDimAngularData& other)
    : RDimAngularData(other)
{
    placeInDocument(*this, document, true);
}

RDimAngularData::RDimAngularData(const RDimensionData& data, const RVector& line1Start,
    const RVector& line1End, const RVector& line2Start, const RVector& arcPoint)
    : RDimensionData(data)
    , m_line1Start(line1Start)
    , m_line1End(line1End)
    , m_line2Start(line2Start)
    , m_arcPoint(arcPoint)
{
}

RVector RDimAngularData::GetCenter() const
{
    const auto points = RLine(m_line1End, m_line1Start)
                            .IntersectionsWith(RLine(m_line2Start, m_definitionPoint), false);
    return points.empty() ? RVector::Invalid : points.front();
}

RDimAngularData::ArcChoice RDimAngularData::ChooseArc() const
{
    const double arcPointAngle = GetCenter().AngleTowards(m_arcPoint);
    ArcChoice choice;
    for (int i = 0; i < 2; ++i) {
        // Each line can be taken in two directions from the centre, and adding half a turn selects
        // the opposite one. Normalising matters because sweepOf corrects by one full turn at most.
        const double start = NormalizeAngle(m_line1End.AngleTowards(m_line1Start) + i * kDimPi);
        for (int j = 0; j < 2; ++j) {
            const double end
                = NormalizeAngle(m_line2Start.AngleTowards(m_definitionPoint) + j * kDimPi);
            for (const bool reversed : { false, true }) {
                // Filled in before the test, so that the last candidate is what remains when none
                // fits.
                choice = { start, end, reversed, i == 0 ? m_line1Start : m_line1End,
                    j == 0 ? m_definitionPoint : m_line2Start, false };
                if (IsAngleBetween(arcPointAngle, start, end, reversed)
                    && sweepOf(start, end, reversed) <= kDimPi) {
                    choice.found = true;
                    return choice;
                }
            }
        }
    }
    return choice;
}

double RDimAngularData::getMeasuredValue() const
{
    const ArcChoice choice = ChooseArc();
    return sweepOf(choice.startAngle, choice.endAngle, choice.reversed);
}

std::string RDimAngularData::getMeasuredValueText() const
{
    return FormatAngle(getMeasuredValue());
}

RShapeList RDimAngularData::getShapes(const RBoundingBox&, bool) const
{
    const double offset = GetExtensionLineOffset();
    const double extension = GetExtensionLineExtension();
    const double textHeight = GetTextHeight();
    const double gap = GetDimensionGap();
    const double arrowSize = GetArrowSize();
    const RVector centre = GetCenter();
    // Without a centre nothing below can be computed; the label's angle and position keep their
    // former values.
    if (!centre.IsValid())
        return {};
    const ArcChoice choice = ChooseArc();
    const double radius = centre.DistanceTo(m_arcPoint);

    const auto extensionLine = [&](const RVector& measured, double angle) {
        // With the measured point 20 from the centre, offset 1, radius 30 and extension 2, the
        // line runs from 21 to 32 along its angle.
        const double from = centre.DistanceTo(measured) + offset;
        return std::make_shared<RLine>(
            centre.Plus(polar(from, angle)), centre.Plus(polar(radius + extension, angle)));
    };
    auto arc = std::make_shared<RArc>(
        centre, radius, choice.startAngle, choice.endAngle, choice.reversed);
    RShapeList shapes { extensionLine(choice.point1, choice.startAngle),
        extensionLine(choice.point2, choice.endAngle), arc };

    // Arcs use 2 arrow sizes as their limit, where straight dimension lines use 2.5.
    double direction1 = arc->StartDirection();
    double direction2 = arc->EndDirection();
    if (2 * arrowSize <= arc->Length()) {
        // The angle that one arrow length covers on the arc, negative when clockwise so that it
        // leads from the start into the arc: arrow size 2.5 on radius 10 gives 0.25 radians. The
        // radius test avoids dividing by zero.
        const double step = (radius > 1e-6 ? arrowSize / radius : 0) * (choice.reversed ? -1 : 1);
        const RVector q1 = centre.Plus(polar(radius, choice.startAngle + step));
        const RVector q2 = centre.Plus(polar(radius, choice.endAngle - step));
        // Follows the chord under the arrow rather than the tangent, turned by half a turn so that
        // it points away from the arc.
        direction1 = arc->StartPoint().AngleTowards(q1) + kDimPi;
        direction2 = arc->EndPoint().AngleTowards(q2) + kDimPi;
    }
    for (const auto& shape : getArrow(arc->StartPoint(), direction1))
        shapes.push_back(shape);
    for (const auto& shape : getArrow(arc->EndPoint(), direction2))
        shapes.push_back(shape);

    const RVector middle = arc->MiddlePoint();
    const double turned = m_autoTextPosition ? centre.AngleTowards(middle) - kDimHalfPi
                                             : centre.AngleTowards(m_textPosition) - kDimHalfPi;
    // Keeps the label from standing upside down. An arc middle at 90 degrees gives a turn of 0,
    // which is kept; one at 270 gives 180, so the text is turned on to 360 and its offset points
    // to 90 degrees, towards the centre.
    const bool readable = turned > 3 * kDimHalfPi + 0.001 || turned < kDimHalfPi + 0.001;
    m_textAngle = readable ? turned : turned + kDimPi;
    const double offsetAngle = readable ? turned + kDimHalfPi : turned - kDimHalfPi;
    if (m_autoTextPosition)
        m_textPosition = middle.Plus(polar(0.5 * textHeight + gap, offsetAngle));
    return shapes;
}

std::vector<RVector> RDimAngularData::getReferencePoints(int hint) const
{
    std::vector<RVector> points = RDimensionData::getReferencePoints(hint);
    for (const RVector& point :
        { labelPoint(), m_line1Start, m_line1End, m_line2Start, m_arcPoint })
        points.push_back(point);
    return points;
}

bool RDimAngularData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    for (RVector* point : addedPoints()) {
        if (isSameGrip(referencePoint, *point)) {
            *point = targetPoint;
            m_autoTextPosition = true;
            update();
            return true;
        }
    }
    return RDimensionData::moveReferencePoint(referencePoint, targetPoint);
}

std::vector<RVector*> RDimAngularData::addedPoints()
{
    return { &m_line1Start, &m_line1End, &m_line2Start, &m_arcPoint };
}
