/*
 * Draws a bent leader from a feature point to a leader end point with a level label beyond it, and
 * measures the x or y distance from the definition point. The measured axis decides both the value
 * and the way the leader runs. Each shape request computes the leader anew and places the label as
 * a side effect. The base class transforms and checks the two points through the list handed to it
 * here.
 */
#include "cad/entities/RDimOrdinateData.h"

#include "cad/entities/EntityDataHelpers_p.h"
#include "cad/shapes/RLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// The bends of the leader in drawing units, whatever the dimension style.
constexpr double kKnee = 0.36;
// Twice the knee: the bend nearer the feature point lies this far before the leader end, the other
// bend one knee before it.
constexpr double kTwoKnees = 0.72;

} // namespace

RDimOrdinateData::RDimOrdinateData(RDocument* document, const RDimOrdinateData& other)
    : RDimOrdinateData(other)
{
    placeInDocument(*this, document, true);
}

RDimOrdinateData::RDimOrdinateData(
    const RDimensionData& data, const RVector& leaderEndPoint, const RVector& featurePoint)
    : RDimensionData(data)
    , m_featurePoint(featurePoint)
    , m_leaderEndPoint(leaderEndPoint)
{
}

RShapeList RDimOrdinateData::getShapes(const RBoundingBox&, bool) const
{
    // Set before the label is laid out, because the layout turns the text by this angle.
    m_textAngle = 0;
    const double offset = GetExtensionLineOffset();
    const RVector& f = m_featurePoint;
    const RVector& e = m_leaderEndPoint;
    const double fx = f.GetX();
    const double fy = f.GetY();
    const double ex = e.GetX();
    const double ey = e.GetY();
    RVector direction;
    RVector knee1;
    RVector knee2;
    if (m_measuresX) {
        const bool up = ey > fy;
        direction = RVector(0, up ? 1 : -1);
        // The larger value keeps the first bend at least one knee away from the feature point.
        // With fy = 0 and ey = 3 the bends lie at y 2.28 and 2.64; with ey = 0.5 the first stays
        // at 0.36 instead of falling to -0.22.
        knee1 = RVector(
            fx, up ? std::max(ey - kTwoKnees, fy + kKnee) : std::min(ey + kTwoKnees, fy - kKnee));
        knee2 = RVector(ex, up ? ey - kKnee : ey + kKnee);
    } else {
        const bool right = ex > fx;
        direction = RVector(right ? 1 : -1, 0);
        knee1 = RVector(
            right ? std::max(ex - kTwoKnees, fx + kKnee) : std::min(ex + kTwoKnees, fx - kKnee),
            fy);
        knee2 = RVector(right ? ex - kKnee : ex + kKnee, ey);
    }
    RShapeList shapes;
    // The first segment starts after the extension line offset; when the offset reaches or passes
    // the bend, the segment would have no length or run backwards, so it is left out.
    if (offset < f.DistanceTo(knee1))
        shapes.push_back(std::make_shared<RLine>(f.Plus(direction.Scaled(offset)), knee1));
    shapes.push_back(std::make_shared<RLine>(knee1, knee2));
    shapes.push_back(std::make_shared<RLine>(knee2, e));

    // No side text position: the label sits at the end of the leader.
    m_dimensionLineLength = std::numeric_limits<double>::quiet_NaN();
    const RVector textPosition = m_textPosition;
    // The label is laid out with a null text position, so that the final move does not add the
    // position a second time.
    m_textPosition = RVector::Null;
    const RTextData& label = GetTextData();
    m_textPosition = textPosition;
    if (m_autoTextPosition) {
        // Half the label's extent along the leader, plus the gap, separates its middle from the
        // leader end: height 2.5 and gap 0.625 give 1.875.
        const double along = m_measuresX ? GetTextHeight() : label.getLaidOutWidth();
        m_textPosition = e.Plus(direction.Scaled(0.5 * along + GetDimensionGap()));
    }
    m_textData.move(m_textPosition);
    return shapes;
}

std::vector<RVector> RDimOrdinateData::getReferencePoints(int hint) const
{
    std::vector<RVector> points = RDimensionData::getReferencePoints(hint);
    points.push_back(m_leaderEndPoint);
    points.push_back(m_featurePoint);
    return points;
}

bool RDimOrdinateData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    const bool moved = RDimensionData::moveReferencePoint(referencePoint, targetPoint);
    // The base class has already tried its own grips; where two grips coincide both points move,
    // and the leader end point goes before the feature point.
    RVector* point = isSameGrip(referencePoint, m_leaderEndPoint) ? &m_leaderEndPoint
        : isSameGrip(referencePoint, m_featurePoint)              ? &m_featurePoint
                                                                  : nullptr;
    if (point == nullptr) {
        if (moved)
            update();
        return moved;
    }
    *point = targetPoint;
    // Overrides a label placed by hand, even one the base call has just placed.
    m_autoTextPosition = true;
    update();
    return true;
}

bool RDimOrdinateData::stretch(const RPolyline& area, const RVector& offset)
{
    return stretchAddedPoints(area, offset);
}

double RDimOrdinateData::getMeasuredValue() const
{
    return m_measuresX ? std::fabs(m_featurePoint.GetX() - m_definitionPoint.GetX())
                       : std::fabs(m_featurePoint.GetY() - m_definitionPoint.GetY());
}

std::string RDimOrdinateData::getMeasuredValueText() const
{
    return FormatLength(getMeasuredValue());
}

void RDimOrdinateData::setMeasuresX(bool measuresX)
{
    m_measuresX = measuresX;
    update();
}

std::vector<RVector*> RDimOrdinateData::addedPoints()
{
    // A point missing from this list would stay behind in transformations and escape the validity
    // check.
    return { &m_featurePoint, &m_leaderEndPoint };
}
