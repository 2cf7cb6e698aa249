#ifndef KVX_CAD_SHAPES_RSPLINEEVALUATOR_H
#define KVX_CAD_SHAPES_RSPLINEEVALUATOR_H

#include "cad/shapes/RVector.h"

#include <memory>
#include <vector>

class RSpline;

/// The curve mathematics a spline consults when one is installed (`RSpline::SetEvaluator`).
/// The program installs none: splines then keep and transform their data without geometry.
class RSplineEvaluator {
public:
    virtual ~RSplineEvaluator() = default;

    /// The control data (control points, knots, weights, degree, periodic flag, tangents) of
    /// the curve through the spline's fit points.
    virtual RSpline FitSpline(const RSpline& spline, int flag) const = 0;
    /// The pieces of the spline cut at the points, in order along the curve.
    virtual std::vector<RSpline> SplitSpline(
        const RSpline& spline, const std::vector<RVector>& points) const = 0;
    /// The parameter of the curve point nearest to `point`.
    virtual double ParameterAtPoint(const RSpline& spline, const RVector& point) const = 0;
    /// The parameter `distance` along the curve from its start.
    virtual double ParameterAtDistance(const RSpline& spline, double distance) const = 0;

protected:
    RSplineEvaluator() = default;
    RSplineEvaluator(const RSplineEvaluator&) = default;
    RSplineEvaluator& operator=(const RSplineEvaluator&) = default;
};

#endif
