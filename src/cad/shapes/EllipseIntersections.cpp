#include "cad/shapes/EllipseIntersections.h"

#include "cad/shapes/IntersectionHelpers_p.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/ShapeHelpers_p.h"
#include "cad/shapes/ShapeIntersections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

using namespace IntersectionHelpers;
using namespace ShapeHelpers;

namespace {

using Points = std::vector<RVector>;

// A leading coefficient of the intersection polynomial of at most this share of the largest
// coefficient below it counts as 0 (`realRoots`).
constexpr double kNegligibleLeading = 1e-6;

// The points that lie within the ellipse's arc (all of them for a full ellipse), in order.
Points inSweep(const REllipse& ellipse, Points points)
{
    if (ellipse.IsFullEllipse())
        return points;
    std::erase_if(points, [&](const RVector& p) { return !isInEllipseSweep(ellipse, p); });
    return points;
}

// The full ellipse of the circle.
REllipse asEllipse(const RCircle& circle)
{
    return REllipse(circle.GetCenter(), RVector(circle.GetRadius(), 0, 0), 1, 0, kTwoPi, false);
}

// A working copy for the two-ellipse method: the larger radius as major radius, the major
// axis in the upper half-plane (angle in [0, π)).
REllipse canonical(const REllipse& ellipse)
{
    REllipse copy = ellipse;
    if (copy.MinorRadius() > copy.MajorRadius())
        copy.SwitchMajorMinor();
    const RVector major = copy.GetMajorPoint();
    const bool horizontal = std::fabs(major.GetY()) < 1e-9;
    if ((horizontal && major.GetX() < 0) || (!horizontal && major.GetY() < 0))
        copy.SetMajorPoint(major.Negate());
    return copy;
}

// Two similar ellipses with parallel axes, not concentric: scaling the reference's minor axis
// up to its major radius turns both into circles.
Points similarAlignedEllipses(const REllipse& reference, const REllipse& other)
{
    const double angle = reference.MajorAxisAngle();
    const RVector stretch(1, 1 / reference.GetRatio(), 0);
    const auto toCircleCentre = [&](const REllipse& ellipse) {
        return rotated(ellipse.GetCenter(), -angle).MultipliedBy(stretch);
    };
    Points points = IntersectCircleCircle(
        RCircle(toCircleCentre(reference), reference.MajorRadius()),
        RCircle(toCircleCentre(other), other.MajorRadius()));
    for (RVector& point : points)
        point = rotated(point.MultipliedBy(RVector(1, reference.GetRatio(), 0)), angle);
    return points;
}

// P(s) = k[4]·s⁴ + … + k[0] and its derivative at s.
std::pair<double, double> polynomialAt(const std::array<double, 5>& k, double s)
{
    double value = 0;
    double slope = 0;
    for (int i = 4; i >= 0; --i) {
        slope = slope * s + value;
        value = value * s + k[i];
    }
    return { value, slope };
}

// Newton steps on the whole polynomial from `root`, each kept only while it brings P closer
// to 0: a root taken from a polynomial with its negligible leading terms dropped, or from a
// solver that lost digits, ends on the root of the polynomial itself.
double polished(const std::array<double, 5>& k, double root)
{
    auto [value, slope] = polynomialAt(k, root);
    for (int step = 0; step < 8 && value != 0 && slope != 0; ++step) {
        const double next = root - value / slope;
        const auto [nextValue, nextSlope] = polynomialAt(k, next);
        if (!(std::fabs(nextValue) < std::fabs(value)))
            break;
        root = next;
        value = nextValue;
        slope = nextSlope;
    }
    return root;
}

// The real roots (imaginary part below 1e-4) of K4·s⁴ + K3·s³ + K2·s² + K1·s + K0 = 0, solved
// at the highest degree whose leading coefficient is not negligible beside the others (below
// kNegligibleLeading of the largest); none when only K0 is left. A dropped leading term has
// its roots far beyond |s| = 1, where no intersection lies, and shifts the others only
// slightly; solving with it would divide by it and lose them all (nearly circular ellipses).
std::vector<double> realRoots(const std::array<double, 5>& k)
{
    int degree = 4;
    while (degree > 0) {
        double largest = 0;
        for (int i = 0; i < degree; ++i)
            largest = std::max(largest, std::fabs(k[i]));
        if (std::fabs(k[degree]) > kNegligibleLeading * largest)
            break;
        --degree;
    }
    PolynomialRoots roots;
    const double lead = k[degree];
    if (degree == 4) {
        std::array<double, 5> c { 1, k[3] / lead, k[2] / lead, k[1] / lead, k[0] / lead };
        SolveQuartic(c, roots);
    } else if (degree == 3) {
        std::array<double, 4> c { 1, k[2] / lead, k[1] / lead, k[0] / lead };
        SolveCubic(c, roots);
    } else if (degree == 2) {
        SolveQuadratic({ 1, k[1] / lead, k[0] / lead }, roots);
    } else if (degree == 1) {
        roots.real[0] = -k[0] / lead;
        roots.imag[0] = 0;
    }
    std::vector<double> real;
    for (int i = 0; i < degree; ++i) {
        if (std::fabs(roots.imag[i]) < 1e-4)
            real.push_back(polished(k, roots.real[i]));
    }
    return real;
}

} // namespace

double EvaluateConic(
    double x, double y, double cxx, double cxy, double cyy, double cx, double cy, double c0)
{
    return cxx * x * x + cxy * x * y + cyy * y * y + cx * x + cy * y + c0;
}

std::vector<RVector> IntersectLineEllipse(
    const RLine& line, const REllipse& ellipse, bool limitedLine, bool limitedEllipse)
{
    const auto accepted = [&](const RVector& p) {
        return p.IsValid() && (!limitedLine || line.LiesOnShape(p, true, kOnShapeTolerance))
            && (!limitedEllipse || ellipse.LiesOnShape(p, true, kOnShapeTolerance));
    };

    // A line along a tangent through its middle point touches the ellipse there.
    for (const RLine& tangent : ellipse.TangentsThroughPoint(line.MiddlePoint())) {
        const double angle = tangent.Angle();
        if (std::fabs(SignedAngleDelta(angle, line.StartDirection())) < 0.01
            || std::fabs(SignedAngleDelta(angle, line.EndDirection())) < 0.01) {
            const RVector touching = tangent.EndPoint();
            return accepted(touching) ? Points { touching } : Points {};
        }
    }

    // The line in the ellipse's frame, where the ellipse is x²/a² + y²/b² = 1.
    const RVector centre = ellipse.GetCenter();
    const double angle = ellipse.MajorAxisAngle();
    const double a = ellipse.MajorRadius();
    const double b = ellipse.MinorRadius();
    const RVector start = rotated(line.StartPoint().Minus(centre), -angle).Plus(centre);
    const RVector end = rotated(line.EndPoint().Minus(centre), -angle).Plus(centre);
    const RVector m = end.Minus(start);
    const RVector o = start.Minus(centre);
    const RVector mScaled(m.GetX() / (a * a), m.GetY() / (b * b), 0);
    const RVector oScaled(o.GetX() / (a * a), o.GetY() / (b * b), 0);
    const double alpha = RVector::Dot(m, mScaled);
    const double beta = RVector::Dot(m, oScaled);
    const double gamma = RVector::Dot(o, oScaled);
    const double discriminant = beta * beta - alpha * (gamma - 1);
    if (discriminant < 0)
        return {};
    const auto pointAt = [&](double t) {
        return rotated(start.Interpolate(end, t).Minus(centre), angle).Plus(centre);
    };
    Points candidates;
    if (discriminant > 0) {
        const double root = std::sqrt(discriminant);
        candidates = { pointAt((-beta - root) / alpha), pointAt((-beta + root) / alpha) };
    } else if (const double t = -beta / alpha; t >= 0 && t <= 1) {
        candidates = { pointAt(t) };
    }
    Points points;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(points), accepted);
    return points;
}

std::vector<RVector> IntersectCircleEllipse(
    const RCircle& circle, const REllipse& ellipse, bool limited)
{
    const Points points = IntersectFullEllipses(asEllipse(circle), ellipse);
    return limited ? inSweep(ellipse, points) : points;
}

std::vector<RVector> IntersectArcEllipse(const RArc& arc, const REllipse& ellipse, bool limited)
{
    const Points points
        = IntersectCircleEllipse(RCircle(arc.GetCenter(), arc.GetRadius()), ellipse, false);
    if (!limited)
        return points;
    return inSweep(ellipse, arc.FilterPointsOnShape(points, true, kOnShapeTolerance));
}

std::vector<RVector> IntersectEllipseEllipse(
    const REllipse& reference, const REllipse& other, bool limited)
{
    const Points points = IntersectFullEllipses(reference, other);
    return limited ? inSweep(other, inSweep(reference, points)) : points;
}

std::vector<RVector> IntersectFullEllipses(const REllipse& reference, const REllipse& other)
{
    if (reference.IsFullEllipse() && other.IsFullEllipse()) {
        RBoundingBox referenceBox = reference.ComputeBounds();
        RBoundingBox otherBox = other.ComputeBounds();
        referenceBox.Grow(ellipseBoxShortfall(reference));
        otherBox.Grow(ellipseBoxShortfall(other));
        if (!referenceBox.Overlaps(otherBox))
            return {};
    }
    const REllipse w1 = canonical(reference);
    const REllipse w2 = canonical(other);
    const RVector c1 = w1.GetCenter();
    const RVector c2 = w2.GetCenter();
    const double phi1 = w1.MajorAxisAngle();
    const double phi2 = w2.MajorAxisAngle();

    const bool concentric = c1.DistanceTo(c2) < 1e-9;
    const bool sameRatio = std::fabs(w1.GetRatio() - w2.GetRatio()) < 1e-4;
    const double turn = std::fabs(SignedAngleDelta(phi1, phi2));
    const bool aligned = turn < 1e-4 || turn > 3.141492653589793;
    // Stretching a flat reference into a circle would divide by its ratio: flat ellipses go
    // on to the major-axis treatment below.
    const bool flat = w1.MinorRadius() < 1e-9 || w1.GetRatio() < 1e-9;
    if (sameRatio && aligned && !flat) {
        if (concentric)
            return {};
        return similarAlignedEllipses(w1, w2);
    }

    // A flat ellipse is its major-axis segment.
    for (const auto& [flatOne, partner] : { std::pair { &w1, &w2 }, std::pair { &w2, &w1 } }) {
        if (flatOne->MinorRadius() < 1e-9 || flatOne->GetRatio() < 1e-9) {
            const RVector centre = flatOne->GetCenter();
            const RVector major = flatOne->GetMajorPoint();
            return IntersectLineEllipse(
                RLine(centre.Minus(major), centre.Plus(major)), *partner, true, false);
        }
    }

    const double a1 = w1.MajorRadius();
    const double b1 = w1.MinorRadius();
    const double a2 = w2.MajorRadius();
    const double b2 = w2.MinorRadius();
    if (!(a1 > 0 && b1 > 0 && a2 > 0 && b2 > 0))
        return {};

    // The second ellipse's equation in the frame of the first (centre at the origin, major
    // axis along x).
    const double dx = c2.GetX() - c1.GetX();
    const double dy = c2.GetY() - c1.GetY();
    const double hx = dx * std::cos(phi1) + dy * std::sin(phi1);
    const double hy = -dx * std::sin(phi1) + dy * std::cos(phi1);
    const double t = phi2 - phi1;
    const double cosT = std::cos(t);
    const double sinT = std::sin(t);
    const double u = hx * cosT + hy * sinT;
    const double v = hx * sinT - hy * cosT;
    const double a22 = a2 * a2;
    const double b22 = b2 * b2;
    const double cxx = cosT * cosT / a22 + sinT * sinT / b22;
    const double cxy = 2 * cosT * sinT / a22 - 2 * cosT * sinT / b22;
    const double cyy = sinT * sinT / a22 + cosT * cosT / b22;
    const double cx = -2 * cosT * u / a22 - 2 * sinT * v / b22;
    const double cy = 2 * cosT * v / b22 - 2 * sinT * u / a22;
    const double c0 = u * u / a22 + v * v / b22 - 1;

    // x²/a1² + y²/b1² = 1 eliminated: a quartic in s = y / b1.
    const double a12 = a1 * a1;
    const double a14 = GuardedPower(a1, 4);
    const double b12 = b1 * b1;
    const std::array<double, 5> k {
        (cxx * a12 - cx * a1 + c0) * (cxx * a12 + cx * a1 + c0),
        2 * b1 * (a12 * (cxx * cy - cxy * cx) + cy * c0),
        a12 * ((2 * cxx * cyy - cxy * cxy) * b12 + cx * cx - 2 * cxx * c0 - 2 * a12 * cxx * cxx)
            + b12 * (2 * cyy * c0 + cy * cy),
        2 * b1 * (a12 * (cxy * cx - cxx * cy) + b12 * cyy * cy),
        a14 * cxx * cxx + a12 * b12 * (cxy * cxy - 2 * cxx * cyy) + b12 * b12 * cyy * cyy,
    };
    std::vector<double> ys = realRoots(k);
    for (double& y : ys)
        y *= b1;
    std::stable_sort(ys.begin(), ys.end());

    const auto onOther = [&](double x, double y) {
        return std::fabs(EvaluateConic(x, y, cxx, cxy, cyy, cx, cy, c0)) < 5e-5;
    };
    Points local;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const double y = ys[i];
        if (i > 0 && std::fabs(y - ys[i - 1]) < 5e-5)
            continue;
        const double x = std::fabs(y) <= b1 ? a1 * std::sqrt(1 - y * y / b12) : 0;
        if (onOther(x, y))
            local.emplace_back(x, y, 0);
        if (onOther(-x, y) && std::fabs(2 * x) > 5e-5)
            local.emplace_back(-x, y, 0);
    }
    // More than four common points: the ellipses coincide.
    if (local.size() > 4)
        return {};
    Points points;
    for (const RVector& p : local)
        points.push_back(rotated(p, phi1).Plus(c1));
    return points;
}

std::vector<RVector> IntersectEllipseExplodable(
    const REllipse& ellipse, const RExplodable& explodable)
{
    return overSegments(
        explodable,
        [&](const RLine& segment) { return IntersectLineEllipse(segment, ellipse, true, true); },
        [&](const RArc& segment) { return IntersectArcEllipse(segment, ellipse, true); });
}
