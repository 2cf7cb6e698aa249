#ifndef KVX_CAD_SHAPES_RELLIPSE_H
#define KVX_CAD_SHAPES_RELLIPSE_H

#include "cad/shapes/RDirected.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RShape.h"

/// A full ellipse or an elliptic arc. The major point is the major-axis vector relative to
/// the centre; the ratio is minor radius / major radius and is kept at most 1. In the
/// ellipse's own frame (origin at the centre, x along the major point) parameter t is the
/// point (a·cos t, b·sin t), a and b the major and minor radius: a parameter is the polar
/// angle only on a circle. The arc runs from the start to the end parameter counter-clockwise,
/// or clockwise when reversed; start 0 and end 2π (or equal parameters) make a full ellipse.
class REllipse : public RShape, public RDirected {
public:
    /// Invalid centre and major point, ratio 0, both parameters 0, not reversed.
    REllipse() = default;
    /// A ratio above 1 swaps the axes (the shape stays; see `SetRatio`).
    REllipse(const RVector& centre, const RVector& majorPoint, double ratio, double startParam,
        double endParam, bool reversed);

    RVector GetCenter() const { return m_centre; }
    void SetCenter(const RVector& centre) { m_centre = centre; }
    RVector GetMajorPoint() const { return m_majorPoint; }
    double GetRatio() const { return m_ratio; }
    double GetStartParam() const { return m_startParam; }
    double GetEndParam() const { return m_endParam; }
    bool IsReversed() const { return m_reversed; }

    /// 3-D length of the major point.
    double MajorRadius() const;
    /// Major radius × ratio.
    double MinorRadius() const;
    /// Direction angle of the major point.
    double MajorAxisAngle() const;
    /// The minor-axis vector: minor radius at the major-axis angle + π/2, z 0.
    RVector MinorPoint() const;
    /// [centre + major point·√(1 − ratio²), centre − the same].
    std::vector<RVector> FocusPoints() const;
    /// Normalised parameters from 0 to 2π, or equal within 1e-9.
    bool IsFullEllipse() const;
    /// The polar angle of the start point in the ellipse's frame, in [0, 2π).
    double StartPointAngle() const;
    /// The polar angle of the end point in the ellipse's frame, in [0, 2π).
    double EndPointAngle() const;

    /// A ratio above 1 then swaps the axes.
    void SetMajorPoint(const RVector& majorPoint);
    /// A ratio above 1 swaps the axes: the minor point becomes the major point, the ratio its
    /// reciprocal, and both parameters turn back by π/2.
    void SetRatio(double ratio);
    /// Turns the major axis to the direction of `minorPoint` − π/2, keeping the major radius,
    /// then sets the ratio to |minorPoint| / major radius.
    void SetMinorPoint(const RVector& minorPoint);
    void SetStartParam(double parameter) { m_startParam = parameter; }
    void SetEndParam(double parameter) { m_endParam = parameter; }
    /// Sets the start parameter to `ParamFromAngle(angle)`. Returns true when that failed
    /// (not a number) and the parameter was left alone, false when it was set.
    bool SetStartAngle(double angle);
    /// As `SetStartAngle`, for the end parameter: true means it failed.
    bool SetEndAngle(double angle);

    /// The parameter of the ellipse point whose polar angle in the ellipse's frame is
    /// `angle`; NaN when the ray at that angle does not meet the ellipse exactly once.
    double ParamFromAngle(double angle) const;
    /// The parameter of the ellipse point in the direction of `point`, in [0, 2π].
    double ParamAtPoint(const RVector& point) const;
    /// The length of the ellipse from parameter t0 to t1 (Simpson's rule, 20 intervals).
    double ArcLengthBetween(double t0, double t1) const;
    /// With `parameterOnly` the start parameter becomes that of `point`; otherwise the
    /// ellipse is scaled and turned about its end point so that its start lands on `point`
    /// (nothing happens when the ends or the point and the end are within 1e-9).
    void MoveStartPoint(const RVector& point, bool parameterOnly);
    /// As `MoveStartPoint`, for the end, about the start point.
    void MoveEndPoint(const RVector& point, bool parameterOnly);
    /// Gives the ellipse the minor axis as major axis without changing its points or its
    /// extent; false, and nothing changes, for a ratio below 1e-9.
    bool SwitchMajorMinor();
    /// The tangents from `point` to the full ellipse, each from the point to its touching
    /// point; empty for a point on or inside the ellipse or at its centre.
    std::vector<RLine> TangentsThroughPoint(const RVector& point) const;

    std::unique_ptr<RShape> Clone() const override;
    /// The box of the end points and of points sampled every 0.03 along the arc (z 0).
    RBoundingBox ComputeBounds() const override;
    void FlattenTo2D() override;
    double Length() const override;
    /// From the nearest point of the full ellipse (Newton's method, at most 32 steps; invalid
    /// when it does not settle); with `limited` invalid unless that point lies within the arc's
    /// polar-angle range. `maximumDistance` plays no part.
    RVector VectorFromShape(
        const RVector& point, bool limited, double maximumDistance) const override;
    /// [start point, end point], also for a full ellipse.
    std::vector<RVector> EndPointList() const override;
    /// Empty.
    std::vector<RVector> MidPointList() const override;
    /// [centre].
    std::vector<RVector> CentrePointList() const override;
    /// Empty.
    std::vector<RVector> PointsAtDistanceFromEnds(double distance, int from) const override;
    /// False for an invalid offset or one shorter than 1e-9.
    bool Translate(const RVector& offset) override;
    /// False for an angle below 1e-9 in absolute value; the parameters stay.
    bool RotateAbout(double angle, const RVector& centre) override;
    /// Uniform scaling only: false, and nothing changes, when |x| and |y| factor differ by
    /// more than 1e-9. A negative factor mirrors the ellipse across its own axis first.
    bool ScaleAbout(const RVector& factors, const RVector& centre) override;
    /// An elliptic arc also toggles its reversed flag so that it keeps its (mirrored) points.
    bool MirrorAcross(const RLine& axis) override;

    /// The direction at the start taking the start parameter as a polar angle (the true
    /// tangent only on a circle).
    double StartDirection() const override;
    /// As `StartDirection`, at the end, pointing back into the arc.
    double EndDirection() const override;
    RVector StartPoint() const override;
    RVector EndPoint() const override;
    /// Swaps the parameters and toggles the reversed flag.
    bool Reverse() override;
    /// The start parameter becomes that of `point`.
    void TrimStartTo(const RVector& point) override;
    /// The end parameter becomes that of `point`.
    void TrimEndTo(const RVector& point) override;
    /// 1 when the click point's parameter lies at most π counter-clockwise from the trim
    /// point's, else 0; the reversed flag plays no part.
    int TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const override;

private:
    /// The ellipse's own frame (origin at the centre, x along the major axis) with its radii,
    /// worked out once for the operations that map many points.
    struct Frame {
        RVector centre;
        double a = 0;
        double b = 0;
        double cosAngle = 1;
        double sinAngle = 0;

        /// The world point of parameter t.
        RVector pointAt(double t) const;
        /// A world point in the frame.
        RVector toFrame(const RVector& point) const;
        /// A point of the frame in world coordinates.
        RVector fromFrame(const RVector& local) const;
    };

    Frame frame() const;
    void Normalize();
    /// `parameter` := `ParamFromAngle(angle)` unless that is NaN; true when it is.
    bool setParamFromAngle(double angle, double& parameter) const;
    /// Scales and turns the ellipse about `fixed` so that `moving` lands on `target`.
    void moveAbout(const RVector& fixed, const RVector& moving, const RVector& target);

    RVector m_centre = RVector::Invalid;
    RVector m_majorPoint = RVector::Invalid;
    double m_ratio = 0;
    double m_startParam = 0;
    double m_endParam = 0;
    bool m_reversed = false;
};

#endif
