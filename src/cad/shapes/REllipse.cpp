/*
 * Keeps an ellipse or elliptic arc as a centre, a major-axis vector relative to it, a ratio, two
 * parameters and a direction flag, and derives all other values from these on demand. Points pass
 * through a Frame, a snapshot of centre, radii and axis angle: its pointAt turns a parameter into
 * a world point, and ParamAtPoint goes the other way. The constructor, SetMajorPoint and SetRatio
 * end in Normalize, which swaps the axes when the ratio exceeds 1. Translation, rotation and
 * scaling by positive factors leave the parameters alone, whereas mirroring an arc carries its end
 * points over and reads the parameters back from them.
 */
#include "cad/shapes/REllipse.h"

#include "cad/shapes/EllipseIntersections.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/ShapeHelpers_p.h"

#include <algorithm>
#include <cmath>

using namespace ShapeHelpers;

namespace {

// The tangents from `point` to the ellipse of centre `centre`, axis angle `angle` and radii
// a (along that angle) and b, each from the point to its touching point. The touching
// points solve the ellipse equation together with the polar line of the point; the point
// must not lie on the ellipse's b axis (x0 = 0).
std::vector<RLine> tangentsInFrame(
    const RVector& point, const RVector& centre, double angle, double a, double b)
{
    // Turning by -angle about the centre makes the equation x²/a² + y²/b² = 1. The polar line
    // x·x0/a² + y·y0/b² = 1 then reads x = o - u·y, and putting that into the ellipse equation
    // leaves bigU·y² + bigV·y + bigW = 0.
    const RVector local = rotated(point.Minus(centre), -angle);
    const double x0 = local.GetX();
    const double y0 = local.GetY();
    const double a2 = a * a;
    const double b2 = b * b;
    const double o = a2 / x0;
    const double u = (a2 / b2) * (y0 / x0);
    const double bigU = b2 * u * u + a2;
    const double bigV = -2 * b2 * u * o;
    const double bigW = b2 * o * o - b2 * a2;
    // For a = 2, b = 1 and the local point (4, 0): o = 1, u = 0, bigU = 4, bigV = 0, bigW = -3, so
    // root = √48 and y = ±0.866 with x = 1. A point inside makes the radicand negative and the
    // root NaN.
    const double root = std::sqrt(bigV * bigV - 4 * bigU * bigW);
    if (std::isnan(root))
        return {}; // the point lies inside
    const double y2 = (root - bigV) / (2 * bigU);
    const double y1 = (-root - bigV) / (2 * bigU);
    std::vector<RLine> tangents;
    for (const double y : { y2, y1 }) {
        const RVector touching = rotated(RVector(o - y * u, y, 0), angle).Plus(centre);
        if (touching.IsValid())
            tangents.emplace_back(point, touching);
    }
    return tangents;
}

} // namespace

// Compares polar angles seen from the centre, not parameters. Around one ellipse both grow
// together, so the order of start, point and end is the same and no parameter has to be worked
// out.
bool ShapeHelpers::isInEllipseSweep(const REllipse& ellipse, const RVector& point)
{
    const RVector centre = ellipse.GetCenter();
    return IsAngleBetween(centre.AngleTowards(point), centre.AngleTowards(ellipse.StartPoint()),
        centre.AngleTowards(ellipse.EndPoint()), ellipse.IsReversed());
}

double ShapeHelpers::ellipseBoxShortfall(const REllipse& ellipse)
{
    return 2e-4 * ellipse.MajorRadius();
}

REllipse::REllipse(const RVector& centre, const RVector& majorPoint, double ratio,
    double startParam, double endParam, bool reversed)
    : m_centre(centre)
    , m_majorPoint(majorPoint)
    , m_ratio(ratio)
    , m_startParam(startParam)
    , m_endParam(endParam)
    , m_reversed(reversed)
{
    Normalize();
}

void REllipse::Normalize()
{
    if (m_ratio <= 1)
        return;
    // The minor vector depends on the old major point and ratio, so it is taken before either
    // changes. Major point (1, 0) with ratio 2 becomes major point (0, 2) with ratio 0.5; the
    // point (0, 2), formerly at parameter π/2, is now at 0, hence the quarter turn back of both
    // parameters.
    const RVector minor = MinorPoint();
    m_ratio = 1 / m_ratio;
    m_majorPoint = minor;
    m_startParam = NormalizeAngle(m_startParam - kHalfPi);
    m_endParam = NormalizeAngle(m_endParam - kHalfPi);
}

double REllipse::MajorRadius() const
{
    return m_majorPoint.Length();
}

double REllipse::MinorRadius() const
{
    return MajorRadius() * m_ratio;
}

double REllipse::MajorAxisAngle() const
{
    return m_majorPoint.DirectionAngle();
}

RVector REllipse::MinorPoint() const
{
    return polar(MinorRadius(), NormalizeAngle(MajorAxisAngle() + kHalfPi));
}

std::vector<RVector> REllipse::FocusPoints() const
{
    // The square root needs a ratio of at most 1, which Normalize provides. With major radius 5
    // and ratio 0.8 the factor is 0.6, so the foci lie 3 from the centre.
    const RVector offset = m_majorPoint.Scaled(std::sqrt(1 - m_ratio * m_ratio));
    return { m_centre.Plus(offset), m_centre.Minus(offset) };
}

bool REllipse::IsFullEllipse() const
{
    const double start = NormalizeAngle(m_startParam);
    const double end = NormalizeAngle(m_endParam);
    // The two tests together recognise the run from 0 to 2π whether NormalizeAngle keeps 2π or
    // folds it to 0.
    return (start < 1e-9 && end > kTwoPi - 1e-9) || std::fabs(start - end) < 1e-9;
}

double REllipse::StartPointAngle() const
{
    // Goes through the actual point because a parameter is not a polar angle: with ratio 0.5 the
    // parameter π/4 gives atan(0.5), about 0.464.
    return NormalizeAngle(m_centre.AngleTowards(StartPoint()) - MajorAxisAngle());
}

double REllipse::EndPointAngle() const
{
    return NormalizeAngle(m_centre.AngleTowards(EndPoint()) - MajorAxisAngle());
}

void REllipse::SetMajorPoint(const RVector& majorPoint)
{
    // The ratio stays, so the minor radius grows or shrinks along with the major one.
    m_majorPoint = majorPoint;
    Normalize();
}

void REllipse::SetRatio(double ratio)
{
    m_ratio = ratio;
    Normalize();
}

void REllipse::SetMinorPoint(const RVector& minorPoint)
{
    // The radius is kept aside because SetRatio may swap the axes. With major radius 2 and minor
    // point (0, 3) the major point becomes (2, 0) and the ratio 1.5, which Normalize turns into
    // major point (0, 3) and ratio 2/3.
    const double majorRadius = MajorRadius();
    m_majorPoint = polar(majorRadius, NormalizeAngle(minorPoint.DirectionAngle() - kHalfPi));
    SetRatio(minorPoint.Length() / majorRadius);
}

bool REllipse::SetStartAngle(double angle)
{
    return setParamFromAngle(angle, m_startParam);
}

bool REllipse::SetEndAngle(double angle)
{
    return setParamFromAngle(angle, m_endParam);
}

// Can be const although it changes the ellipse, because the caller passes its own member in as
// `parameter`.
bool REllipse::setParamFromAngle(double angle, double& parameter) const
{
    const double fromAngle = ParamFromAngle(angle);
    if (std::isnan(fromAngle))
        return true;
    parameter = fromAngle;
    return false;
}

double REllipse::ParamFromAngle(double angle) const
{
    // 2π and 0 are answered apart, so that an end angle of 2π gives the end parameter 2π and not
    // 0.
    if (std::fabs(angle - kTwoPi) < 1e-9)
        return kTwoPi;
    if (std::fabs(angle) < 1e-9)
        return 0;
    // The full ellipse in its own frame, met by the ray at that angle (long enough to leave
    // the ellipse).
    const double a = MajorRadius();
    const REllipse inFrame(RVector(0, 0, 0), RVector(a, 0, 0), m_ratio, 0, kTwoPi, false);
    const RLine ray(RVector(0, 0, 0), polar(2 * a, angle));
    const std::vector<RVector> points = IntersectLineEllipse(ray, inFrame, true, true);
    if (points.size() != 1)
        return kNaN;
    // The rounded x may exceed the radius by an ulp; the arc cosine would give NaN.
    const double t = std::acos(std::clamp(points.front().GetX() / a, -1.0, 1.0));
    // The arc cosine covers only [0, π], so angles in the lower half take the mirrored value. With
    // a = 2, ratio 0.5 and angle π/4 the ray meets the ellipse at x = 0.894, giving acos(0.447) =
    // 1.107.
    return NormalizeAngle(angle) > kPi ? kTwoPi - t : t;
}

double REllipse::ParamAtPoint(const RVector& point) const
{
    // Dividing y by the ratio stretches the ellipse to a circle of radius a, on which the polar
    // angle is the parameter. With a = 2 and b = 1 the point (√2, 1/√2) becomes (√2, √2),
    // parameter π/4. The point need not lie on the ellipse, but the ratio must not be 0.
    const RVector local = frame().toFrame(point);
    return RVector(local.GetX(), local.GetY() / m_ratio, 0).DirectionAngle();
}

double REllipse::ArcLengthBetween(double t0, double t1) const
{
    const double a = MajorRadius();
    const double b = MinorRadius();
    // The integrand is the speed of the point (a·cos t, b·sin t). The interval count must stay
    // even for the weights 1, 4, 2, ..., 4, 1. On a circle they add up to 60, so the result is
    // exactly a·(t1 - t0); it is negative when t1 lies below t0.
    const double h = (t1 - t0) / 20;
    double sum = 0;
    for (int i = 0; i <= 20; ++i) {
        const double t = t0 + i * h;
        const double weight = (i == 0 || i == 20) ? 1 : (i % 2 ? 4 : 2);
        sum += weight * std::hypot(b * std::cos(t), a * std::sin(t));
    }
    return h / 3 * sum;
}

void REllipse::MoveStartPoint(const RVector& point, bool parameterOnly)
{
    if (parameterOnly) {
        m_startParam = ParamAtPoint(point);
        return;
    }
    moveAbout(EndPoint(), StartPoint(), point);
}

void REllipse::MoveEndPoint(const RVector& point, bool parameterOnly)
{
    if (parameterOnly) {
        m_endParam = ParamAtPoint(point);
        return;
    }
    moveAbout(StartPoint(), EndPoint(), point);
}

void REllipse::moveAbout(const RVector& fixed, const RVector& moving, const RVector& target)
{
    // Coinciding ends, as on a full ellipse, give no direction to turn from and no length to scale
    // by. A target on the fixed point would shrink the ellipse to nothing, so that is refused as
    // well.
    const double distance = moving.DistanceTo(fixed);
    if (distance < 1e-9)
        return;
    const double factor = target.DistanceTo(fixed) / distance;
    if (factor < 1e-9)
        return;
    const double turn = fixed.AngleTowards(target) - fixed.AngleTowards(moving);
    // The major point is relative to the centre, so it is scaled and turned about the origin
    // instead of about `fixed`. Uniform scaling and turning keep each point's parameter, so both
    // parameters stay. With fixed (0, 0), moving (1, 0) and target (0, 2) the factor is 2 and the
    // turn π/2.
    m_centre.ScaleUniformAround(factor, fixed);
    m_centre.RotateAround(turn, fixed);
    m_majorPoint.ScaleUniformAround(factor, RVector::Null);
    m_majorPoint.Rotate(turn);
}

bool REllipse::SwitchMajorMinor()
{
    if (std::fabs(m_ratio) < 1e-9)
        return false;
    const RVector start = StartPoint();
    const RVector end = EndPoint();
    SetMajorPoint(RVector(-m_majorPoint.GetY(), m_majorPoint.GetX(), 0).Scaled(m_ratio));
    SetRatio(1 / m_ratio);
    m_startParam = ParamAtPoint(start);
    m_endParam = ParamAtPoint(end);
    return true;
}

std::vector<RLine> REllipse::TangentsThroughPoint(const RVector& point) const
{
    // A point on the ellipse has no separate touching points, and the centre has coordinate 0
    // along both axes, so neither choice of frame could divide by it.
    if (DistanceTo(point, false, 1e300) < 1e-9 || point.DistanceTo(m_centre) < 1e-9)
        return {};
    const double angle = MajorAxisAngle();
    const double a = MajorRadius();
    const double b = MinorRadius();
    const bool onMinorAxis = RLine(m_centre, m_centre.Plus(MinorPoint())).LiesOnShape(point, false, 1e-4);
    const bool onMajorAxis
        = RLine(m_centre, m_centre.Plus(m_majorPoint)).LiesOnShape(point, false, 1e-4);
    // The construction divides by the point's coordinate along the major axis: for a point
    // on the minor axis it runs with the axes exchanged.
    if (onMinorAxis && !onMajorAxis)
        return tangentsInFrame(point, m_centre, NormalizeAngle(angle + kHalfPi), b, a);
    return tangentsInFrame(point, m_centre, angle, a, b);
}

std::unique_ptr<RShape> REllipse::Clone() const
{
    return std::make_unique<REllipse>(*this);
}

RBoundingBox REllipse::ComputeBounds() const
{
    if (!m_centre.IsValid() || !m_majorPoint.IsValid())
        return {};
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const auto extend = [&](const RVector& p) {
        minX = std::min(minX, p.GetX());
        minY = std::min(minY, p.GetY());
        maxX = std::max(maxX, p.GetX());
        maxY = std::max(maxY, p.GetY());
    };
    extend(StartPoint());
    extend(EndPoint());
    // A reversed arc covers the same points as the counter-clockwise run from its end to its
    // start, so swapping the limits lets one upward loop serve both directions.
    const double from = m_reversed ? m_endParam : m_startParam;
    const double to = m_reversed ? m_startParam : m_endParam;
    const Frame inFrame = frame();
    // Every parameter lies on a full ellipse: it is sampled over two turns.
    const bool full = IsFullEllipse();
    // The end points are already in the box, because the steps seldom land on the end parameter.
    // The limit of 4π stops the loop for a full ellipse and still leaves a whole turn when it
    // starts as late as 2π.
    double t = from;
    do {
        extend(inFrame.pointAt(t));
        t += 0.03;
    } while ((full || IsAngleBetween(t, from, to, false)) && t < 2 * kTwoPi);
    return { RVector(minX, minY, 0), RVector(maxX, maxY, 0) };
}

void REllipse::FlattenTo2D()
{
    m_centre = flattened(m_centre);
    m_majorPoint = flattened(m_majorPoint);
}

double REllipse::Length() const
{
    double from = 0;
    double to = kTwoPi;
    if (!IsFullEllipse()) {
        from = NormalizeAngle(m_startParam);
        to = NormalizeAngle(m_endParam);
    }
    if (m_reversed)
        std::swap(from, to);
    if (std::fabs(from - to) < 1e-9)
        return 0;
    // Simpson's rule runs piece by piece, the pieces cut where the run passes π and 2π.
    const auto piece = [this](double t0, double t1) {
        // Each piece gets 20 intervals of its own, so a whole turn is summed in 40 steps of π/20.
        if (t0 < kPi && kPi < t1)
            return ArcLengthBetween(t0, kPi) + ArcLengthBetween(kPi, t1);
        return ArcLengthBetween(t0, t1);
    };
    if (to > from)
        return piece(from, to);
    // The run passes 2π: from 3π/2 to π/2 it is summed as 3π/2 to 2π plus 0 to π/2.
    return piece(from, kTwoPi) + piece(0, to);
}

RVector REllipse::VectorFromShape(const RVector& point, bool limited, double) const
{
    const Frame inFrame = frame();
    const RVector local = inFrame.toFrame(point);
    const double a = inFrame.a;
    const double b = inFrame.b;
    const double alpha = local.DirectionAngle();
    RVector foot;
    if (std::fabs(alpha) < 1e-9 || std::fabs(alpha) > kTwoPi - 1e-9) {
        foot = RVector(a, 0, 0);
    } else if (std::fabs(alpha - kPi) < 1e-9) {
        foot = RVector(-a, 0, 0);
    } else {
        // Newton's method on t for (L·pL / (L² + t))² + (S·pS / (S² + t))² = 1, where L and S
        // are the larger and smaller radius and pL, pS the point's coordinates along them,
        // pS taken positive; the foot is (L²·pL / (L² + t), S²·pS / (S² + t)).
        const bool swapped = b > a;
        const double big = swapped ? b : a;
        const double small = swapped ? a : b;
        const double pBig = swapped ? local.GetY() : local.GetX();
        const double pSmallSigned = swapped ? local.GetX() : local.GetY();
        const double pSmall = std::fabs(pSmallSigned);
        // This start makes w exactly 1 and so f = u², at or above 0. From there f falls and
        // flattens as t grows, so the steps approach the root from one side without overshooting.
        // For radii 2 and 1 and the point (0, 3), t = 2, w = 1, u = 0 and f = 0: it settles at
        // once on the foot (0, 1).
        double t = (pSmall - small) * small;
        double u = 0;
        double w = 0;
        bool settled = false;
        for (int step = 0; step < 32 && !settled; ++step) {
            const double r1 = 1 / (big * big + t);
            const double r2 = 1 / (small * small + t);
            u = big * pBig * r1;
            w = small * pSmall * r2;
            const double f = w * w + u * u - 1;
            if (std::fabs(f) < 1e-8) {
                settled = true;
                break;
            }
            // This is -f / f'(t), since u and w have the derivatives -u·r1 and -w·r2.
            const double change = f / (2 * (w * w * r2 + u * u * r1));
            if (std::fabs(change) < 1e-8) {
                settled = true;
                break;
            }
            t += change;
        }
        if (!settled)
            return RVector::Invalid;
        const double footBig = u * big;
        // The iteration worked with the absolute value, so the foot is put back on the point's own
        // side.
        const double footSmall = pSmallSigned < 0 ? -w * small : w * small;
        foot = swapped ? RVector(footSmall, footBig, 0) : RVector(footBig, footSmall, 0);
    }
    const RVector worldFoot = inFrame.fromFrame(foot);
    // An arc does not fall back to its nearer end as a line does; a foot outside the sweep gives
    // the invalid vector.
    if (limited && !isInEllipseSweep(*this, worldFoot))
        return RVector::Invalid;
    return point.Minus(worldFoot);
}

std::vector<RVector> REllipse::EndPointList() const
{
    return { StartPoint(), EndPoint() };
}

std::vector<RVector> REllipse::MidPointList() const
{
    return {};
}

std::vector<RVector> REllipse::CentrePointList() const
{
    return { m_centre };
}

std::vector<RVector> REllipse::PointsAtDistanceFromEnds(double, int) const
{
    return {};
}

bool REllipse::Translate(const RVector& offset)
{
    if (isNegligibleOffset(offset))
        return false;
    m_centre.Add(offset);
    return true;
}

bool REllipse::RotateAbout(double angle, const RVector& centre)
{
    if (isNegligibleAngle(angle))
        return false;
    m_centre.RotateAround(angle, centre);
    // The parameters count from the major axis, so turning that vector turns the whole arc.
    m_majorPoint.Rotate(angle);
    return true;
}

bool REllipse::ScaleAbout(const RVector& factors, const RVector& centre)
{
    if (std::fabs(std::fabs(factors.GetX()) - std::fabs(factors.GetY())) > 1e-9)
        return false;
    if (factors.GetX() < 0)
        MirrorAcross(RLine(m_centre, m_centre.Plus(RVector(0, 1, 0))));
    if (factors.GetY() < 0)
        MirrorAcross(RLine(m_centre, m_centre.Plus(RVector(1, 0, 0))));
    // The centre takes the signed factors, the major point their absolute values, since the
    // mirroring above has already dealt with the signs. Factors (-2, 2) about the origin take
    // centre (3, 0) and major point (1, 0) to (-6, 0) and (-2, 0).
    m_centre.ScaleAround(factors, centre);
    m_majorPoint.ScaleAround(RVector(std::fabs(factors.GetX()), std::fabs(factors.GetY()),
                                 std::fabs(factors.GetZ())),
        RVector::Null);
    return true;
}

bool REllipse::MirrorAcross(const RLine& axis)
{
    // The ends are read before the centre and major point change, because they are computed from
    // both.
    RVector start = StartPoint();
    RVector end = EndPoint();
    RVector majorEnd = m_centre.Plus(m_majorPoint);
    m_centre.MirrorAcross(axis);
    majorEnd.MirrorAcross(axis);
    m_majorPoint = majorEnd.Minus(m_centre);
    if (IsFullEllipse())
        return true;
    m_reversed = !m_reversed;
    // ParamAtPoint must see the mirrored centre and axis, so this comes last. Mirroring turns
    // parameter t into 2π - t: an arc from 0 to π/2 becomes one from 0 to 3π/2, run clockwise.
    m_startParam = ParamAtPoint(start.MirrorAcross(axis));
    m_endParam = ParamAtPoint(end.MirrorAcross(axis));
    return true;
}

double REllipse::StartDirection() const
{
    return NormalizeAngle(
        MajorAxisAngle() + m_startParam + (m_reversed ? -kHalfPi : kHalfPi));
}

double REllipse::EndDirection() const
{
    return NormalizeAngle(MajorAxisAngle() + m_endParam + (m_reversed ? kHalfPi : -kHalfPi));
}

RVector REllipse::StartPoint() const
{
    return frame().pointAt(m_startParam);
}

RVector REllipse::EndPoint() const
{
    return frame().pointAt(m_endParam);
}

bool REllipse::Reverse()
{
    std::swap(m_startParam, m_endParam);
    m_reversed = !m_reversed;
    return true;
}

void REllipse::TrimStartTo(const RVector& point)
{
    m_startParam = ParamAtPoint(point);
}

void REllipse::TrimEndTo(const RVector& point)
{
    m_endParam = ParamAtPoint(point);
}

int REllipse::TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const
{
    // With the trim point at parameter 0, a click at π/2 gives 1 and a click at 3π/2 gives 0.
    return CounterClockwiseAngleDelta(ParamAtPoint(trimPoint), ParamAtPoint(clickPoint)) <= kPi
        ? 1
        : 0;
}

// The result is a copy, so a frame taken before the centre, major point or ratio changes keeps
// mapping the old ellipse.
REllipse::Frame REllipse::frame() const
{
    const double angle = MajorAxisAngle();
    return { m_centre, MajorRadius(), MinorRadius(), std::cos(angle), std::sin(angle) };
}

RVector REllipse::Frame::pointAt(double t) const
{
    return fromFrame(RVector(a * std::cos(t), b * std::sin(t), 0));
}

RVector REllipse::Frame::toFrame(const RVector& point) const
{
    const RVector d = point.Minus(centre);
    // The inverse of the rotation in fromFrame; the validity of the point is handed on so that an
    // invalid input stays invalid.
    return RVector(d.GetX() * cosAngle + d.GetY() * sinAngle,
        d.GetY() * cosAngle - d.GetX() * sinAngle, d.GetZ(), d.IsValid());
}

RVector REllipse::Frame::fromFrame(const RVector& local) const
{
    return RVector(local.GetX() * cosAngle - local.GetY() * sinAngle,
        local.GetX() * sinAngle + local.GetY() * cosAngle, local.GetZ(), local.IsValid())
        .Plus(centre);
}
