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

// A line meeting an ellipse at less than this angle (0.01 rad) touches it.
const double kTangentSine = std::sin(0.01);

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

// A root of the intersection polynomial with an imaginary part below this may stand for a
// real one that rounding made complex (`candidateRoots`).
constexpr double kNearlyReal = 0.1;

// The second ellipse's equation is this close to 0 on a crossing that a refined candidate
// reached.
constexpr double kOnCrossing = 1e-12;

// Ratios closer than this are one ratio: the ellipses are similar.
constexpr double kSameRatio = 1e-12;

// Crossings closer than this share of the larger major radius are one.
constexpr double kSameCrossing = 1e-9;

// The second ellipse's equation in the frame of the first: cxx·x² + cxy·x·y + cyy·y² + cx·x +
// cy·y + c0 = 0.
struct Conic {
    double cxx, cxy, cyy, cx, cy, c0;

    double value(double x, double y) const { return EvaluateConic(x, y, cxx, cxy, cyy, cx, cy, c0); }
    RVector gradient(double x, double y) const
    {
        return RVector(2 * cxx * x + cxy * y + cx, cxy * x + 2 * cyy * y + cy, 0);
    }
};

// Newton steps along the ellipse x²/a² + y²/b² = 1 from its point `p` towards where `other`
// is 0, each shortened until it brings `other` closer to 0: a candidate from a root that the
// solver found only roughly (nearly circular or symmetric pairs split a double root) ends on
// the crossing itself, and so does one that only stood near `other` (nearly circular pairs
// stay near each other all round). Where the ellipses only come close, the steps end at the
// closest point.
RVector refinedCrossing(const RVector& p, double a, double b, const Conic& other)
{
    const auto valueAt = [&](double t) { return other.value(a * std::cos(t), b * std::sin(t)); };
    double t = std::atan2(p.GetY() / b, p.GetX() / a);
    double value = valueAt(t);
    for (int step = 0; step < 32 && value != 0; ++step) {
        const RVector along(-a * std::sin(t), b * std::cos(t), 0);
        const double slope = RVector::Dot(other.gradient(a * std::cos(t), b * std::sin(t)), along);
        if (slope == 0)
            break;
        double change = -value / slope;
        double nextValue = valueAt(t + change);
        for (int halving = 0; halving < 40 && !(std::fabs(nextValue) < std::fabs(value)); ++halving) {
            change /= 2;
            nextValue = valueAt(t + change);
        }
        if (!(std::fabs(nextValue) < std::fabs(value)))
            break;
        t += change;
        value = nextValue;
    }
    return RVector(a * std::cos(t), b * std::sin(t), 0);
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

// The roots of the intersection polynomial that may give crossings: the real ones, and those
// whose imaginary part is small enough that the coefficients' rounding may have made a real
// (double) root complex, as it does for nearly circular ellipses.
struct CandidateRoots {
    std::vector<double> real; ///< imaginary part below 1e-4
    std::vector<double> nearlyReal; ///< the real parts of the others below kNearlyReal
};

// The roots of K4·s⁴ + K3·s³ + K2·s² + K1·s + K0 = 0 that may give crossings, solved at the
// highest degree whose leading coefficient is not negligible beside the others (below
// kNegligibleLeading of the largest); none when only K0 is left. A dropped leading term has
// its roots far beyond |s| = 1, where no intersection lies, and shifts the others only
// slightly; solving with it would divide by it and lose them all (nearly circular ellipses).
CandidateRoots candidateRoots(const std::array<double, 5>& k)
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
    CandidateRoots candidates;
    for (int i = 0; i < degree; ++i) {
        const double imaginary = std::fabs(roots.imag[i]);
        if (imaginary < 1e-4)
            candidates.real.push_back(polished(k, roots.real[i]));
        else if (imaginary < kNearlyReal)
            candidates.nearlyReal.push_back(roots.real[i]);
    }
    return candidates;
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
    // A line of no length has no direction to cross or touch the ellipse along.
    if (!(alpha > 0))
        return {};
    const double discriminant = beta * beta - alpha * (gamma - 1);
    const auto pointAt = [&](double t) {
        return rotated(start.Interpolate(end, t).Minus(centre), angle).Plus(centre);
    };
    // Scaled so that the ellipse is the unit circle, the line meets it at the crossings at an
    // angle whose sine is √(discriminant / α). A line that meets it at less than the tangent
    // angle, or misses it by as little, touches it: at the one point where the crossings
    // merge, on the line.
    if (std::fabs(discriminant) / alpha < kTangentSine * kTangentSine) {
        const RVector touching = pointAt(-beta / alpha);
        return accepted(touching) ? Points { touching } : Points {};
    }
    if (discriminant < 0)
        return {};
    const double root = std::sqrt(discriminant);
    Points points;
    for (const RVector& crossing : { pointAt((-beta - root) / alpha), pointAt((-beta + root) / alpha) }) {
        if (accepted(crossing))
            points.push_back(crossing);
    }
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
    // Only ellipses of one ratio are similar: taking ratios a little apart for one would move
    // the crossings of nearly circular ellipses by as much, or lose them.
    const bool sameRatio = std::fabs(w1.GetRatio() - w2.GetRatio()) < kSameRatio;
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
    const CandidateRoots roots = candidateRoots(k);
    std::vector<double> ys = roots.real;
    for (double& y : ys)
        y *= b1;
    std::stable_sort(ys.begin(), ys.end());

    const Conic second { cxx, cxy, cyy, cx, cy, c0 };
    const auto onOther = [&](double x, double y) { return std::fabs(second.value(x, y)) < 5e-5; };
    // Each candidate ends on the crossing itself; two that end on one crossing (a root that
    // the solver split in two, as it does for nearly circular or symmetric pairs) are one.
    Points local;
    const auto keep = [&](const RVector& crossing) {
        const bool known = std::any_of(local.begin(), local.end(), [&](const RVector& p) {
            return p.DistanceTo(crossing) < kSameCrossing * std::max(a1, a2);
        });
        if (!known)
            local.push_back(crossing);
    };
    const auto xAt = [&](double y) { return std::fabs(y) <= b1 ? a1 * std::sqrt(1 - y * y / b12) : 0; };
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const double y = ys[i];
        if (i > 0 && std::fabs(y - ys[i - 1]) < 5e-5)
            continue;
        const double x = xAt(y);
        if (onOther(x, y))
            keep(refinedCrossing(RVector(x, y), a1, b1, second));
        if (onOther(-x, y) && std::fabs(2 * x) > 5e-5)
            keep(refinedCrossing(RVector(-x, y), a1, b1, second));
    }
    // A nearly real root gives a point only where its refinement reaches a crossing.
    for (const double s : roots.nearlyReal) {
        const double y = std::clamp(s, -1.0, 1.0) * b1;
        for (const double x : { xAt(y), -xAt(y) }) {
            const RVector crossing = refinedCrossing(RVector(x, y), a1, b1, second);
            if (std::fabs(second.value(crossing.GetX(), crossing.GetY())) < kOnCrossing)
                keep(crossing);
        }
    }
    // More than four common points: the ellipses coincide.
    if (local.size() > 4)
        return {};
    // A candidate may have ended on a crossing of another y: ascending y again, +x first
    // where two share one.
    std::stable_sort(local.begin(), local.end(),
        [](const RVector& p, const RVector& q) { return p.GetY() < q.GetY() - 5e-5; });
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
