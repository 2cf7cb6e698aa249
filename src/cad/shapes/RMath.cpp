/*
 * Converts, folds and compares angles and solves polynomials of degree two to four, keeping
 * nothing between calls. The arc and readability tests first fold their angles with
 * NormalizeAngle, while the delta functions and IsSameAngle work on the raw values. The solvers
 * build on one another: SolveQuartic takes a root of a resolvent cubic from SolveCubic, splits the
 * quartic into two quadratics with it and hands both to SolveQuadratic. A leading coefficient of 0
 * ends a solver at once, with NaN in every root slot.
 */
#include "cad/shapes/RMath.h"

#include "cad/shapes/ShapeHelpers_p.h"
#include "platform/InternalCheck.h"

#include <cerrno>
#include <cmath>

using namespace ShapeHelpers;

namespace {

constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kAngleTolerance = 1e-9;

// The truncating remainder; a rem −1 is 0, which the hardware division would trap on for
// the smallest int.
int truncatingRemainder(int a, int b)
{
    // b must not be 0; both callers test for that before they get here.
    return b == -1 ? 0 : a % b;
}

// Writes one slot only, so slots beyond a polynomial's degree keep whatever the caller had in
// them.
void setRoot(PolynomialRoots& roots, int index, double real, double imag)
{
    roots.real[index] = real;
    roots.imag[index] = imag;
}

// A leading coefficient of 0 is a caller's error: report it and give no roots.
bool hasLeadingCoefficient(double leading, PolynomialRoots& roots)
{
    // NaN passes this test, since NaN != 0 holds, and then spreads through the arithmetic.
    if (KVX_CHECK(leading != 0.0))
        return true;
    roots.real.fill(kNaN);
    roots.imag.fill(kNaN);
    return false;
}

} // namespace

double DegreesToRadians(double degrees)
{
    return degrees / 360.0 * kTwoPi;
}

double RadiansToDegrees(double radians)
{
    return radians / kTwoPi * 360.0;
}

double RadiansToGon(double radians)
{
    return radians / kTwoPi * 400.0;
}

double NormalizeAngle(double angle)
{
    // Whole turns are removed with floor or ceil, so any number of turns folds in one step: −π/2
    // gives ceil(0.25) = 1 turn to add, hence 3π/2.
    const double folded = angle >= 0 ? angle - std::floor(angle / kTwoPi) * kTwoPi
                                     : angle + std::ceil(angle / -kTwoPi) * kTwoPi;
    // Rounding can leave an angle just short of a full turn; snapping it to 0 keeps equal
    // directions from ending up at opposite ends of the range.
    return folded > kTwoPi - kAngleTolerance ? 0.0 : folded;
}

double SignedAngleDelta(double a, double b)
{
    // From 350° to 10° the raw difference is −340°, which becomes +20°. One turn at most is added
    // or taken away, so the inputs must lie less than 3π apart for the result to be in range.
    double delta = b - a;
    if (delta > kPi)
        delta -= kTwoPi;
    if (delta < -kPi)
        delta += kTwoPi;
    return delta;
}

double CounterClockwiseAngleDelta(double a, double b)
{
    const double delta = a >= b ? (b + kTwoPi) - a : b - a;
    return delta >= kTwoPi ? 0.0 : delta;
}

bool IsAngleBetween(double angle, double start, double end, bool reversed)
{
    const double a = NormalizeAngle(angle);
    // A clockwise arc from start to end covers the same angles as the counter-clockwise arc from
    // end to start, so swapping the ends is enough.
    const double lo = NormalizeAngle(reversed ? end : start);
    const double hi = NormalizeAngle(reversed ? start : end);
    // The arc passes angle 0, or start and end coincide (the whole circle).
    if (lo >= hi - kAngleTolerance)
        return a >= lo - kAngleTolerance || a <= hi + kAngleTolerance;
    return a >= lo - kAngleTolerance && a <= hi + kAngleTolerance;
}

bool IsSameAngle(double a, double b, double tolerance)
{
    const double delta = std::fabs(a - b);
    return delta < tolerance || delta > kTwoPi - tolerance;
}

bool IsReadableAngle(double angle, double tolerance)
{
    // The tolerance shifts both limits the same way, which keeps the window half a turn wide: with
    // a small positive tolerance, text at exactly π/2 is readable and text at 3π/2 is not.
    const double normalized = NormalizeAngle(angle);
    return normalized > kThreeHalfPi + tolerance || normalized < kHalfPi + tolerance;
}

double ReadableTextAngle(double angle, bool readable, bool* turned)
{
    const bool turn = IsReadableAngle(angle, 0.01) != readable;
    if (turned)
        *turned = turn;
    return turn ? angle + kPi : angle;
}

bool FuzzyCompare(double a, double b, double tolerance)
{
    // The comparison is strict, so a tolerance of 0 rejects even identical values.
    return tolerance > std::fabs(a - b);
}

bool IsNaN(double x)
{
    return std::isnan(x);
}

bool IsInfinite(double x)
{
    return std::isinf(x);
}

bool IsFiniteNumber(double x)
{
    return std::isfinite(x);
}

double GuardedPower(double base, double exponent)
{
    // pow sets errno on failure but does not clear it on success, so an error left by earlier code
    // would otherwise turn a good result into 0.
    errno = 0;
    const double result = std::pow(base, exponent);
    if (errno == EDOM || errno == ERANGE)
        return 0.0;
    return result;
}

double Truncate(double x)
{
    return std::trunc(x);
}

int FlooredModulo(int a, int b)
{
    if (b == 0)
        return a;
    const int r = truncatingRemainder(a, b);
    // The remainder takes the sign of a; adding b moves it to b's side. −7 and 3 give −1, then 2;
    // 7 and −3 give 1, then −2.
    return r != 0 && (r < 0) != (b < 0) ? r + b : r;
}

int GreatestCommonDivisor(int a, int b)
{
    // The result can be negative: 4 and −6 pass through (−6, 4) and (4, −2) to −2. Two zeros give
    // 0.
    while (b != 0) {
        const int r = truncatingRemainder(a, b);
        a = b;
        b = r;
    }
    return a;
}

void SolveQuadratic(const std::array<double, 3>& coefficients, PolynomialRoots& roots)
{
    const double a = coefficients[0];
    if (!hasLeadingCoefficient(a, roots))
        return;
    // p is half the sum of the roots and q their product. For x² − 5x + 6, p = 2.5, q = 6 and d =
    // 0.25, so r = 3 goes to slot 1 and 6 / 3 = 2 to slot 0.
    const double p = -coefficients[1] / (2 * a);
    const double q = coefficients[2] / a;
    const double d = p * p - q;
    if (d < 0) {
        const double s = std::sqrt(-d);
        setRoot(roots, 0, p, s);
        setRoot(roots, 1, p, -s);
        return;
    }
    // The root of larger magnitude first, free of cancellation; the other from the product
    // of the roots. r is 0 only for x² = 0, whose other root is 0 as well.
    const double s = std::sqrt(d);
    const double r = p > 0 ? p + s : p - s;
    setRoot(roots, 1, r, 0);
    setRoot(roots, 0, r == 0 ? 0.0 : q / r, 0);
}

void SolveCubic(std::array<double, 4>& c, PolynomialRoots& roots)
{
    if (!hasLeadingCoefficient(c[0], roots))
        return;
    if (c[0] != 1) {
        c[1] /= c[0];
        c[2] /= c[0];
        c[3] /= c[0];
        c[0] = 1;
    }
    // With x = y − t the cubic becomes y³ − 3q·y + 2r = 0, and the sign of disc = r² − q³ tells
    // one real root from three.
    const double t = c[1] / 3;
    const double q = (c[1] * t - c[2]) / 3;
    const double r = ((c[1] * t / 1.5 - c[2]) * t + c[3]) * 0.5;
    const double q3 = q * q * q;
    const double disc = r * r - q3;
    const double s = std::sqrt(0.75);

    if (disc >= 0) {
        // One real root and a complex pair, or repeated real roots.
        double a = GuardedPower(std::sqrt(disc) + std::fabs(r), 0.3333333333333333);
        double b;
        // Adding |r| avoids cancellation, and the sign opposite to r is put back afterwards. If a
        // is 0, then r and q³ are 0 too, and all three roots fall on −t.
        if (a != 0) {
            if (r > 0)
                a = -a;
            b = q / a;
        } else {
            a = r;
            b = q3;
        }
        const double pairReal = -(a + b) * 0.5 - t;
        const double pairImag = s * (a - b);
        const double real = (a + b) - t;
        // The real root goes last when y = a + b and the shift −t pull the same way, otherwise
        // first. x³ − 1 has a = 1, b = 0 and t = 0, so 1 lands in slot 2 after the pair −0.5 ∓
        // 0.866i.
        if ((a + b > 0 && t <= 0) || (a + b < 0 && t > 0)) {
            setRoot(roots, 0, pairReal, -pairImag);
            setRoot(roots, 1, pairReal, pairImag);
            setRoot(roots, 2, real, 0);
        } else {
            setRoot(roots, 0, real, 0);
            setRoot(roots, 1, pairReal, pairImag);
            setRoot(roots, 2, pairReal, -pairImag);
        }
        return;
    }

    // Three distinct real roots (trigonometric form).
    const double theta
        = r == 0 ? std::atan(1.0) / 1.5 : std::atan(std::sqrt(-disc) / std::fabs(r)) / 3;
    const double k = r < 0 ? 2 * std::sqrt(q) : -2 * std::sqrt(q);
    const double u = k * std::cos(theta);
    const double v = -s * std::sin(theta) * k - u * 0.5;
    const double p1 = v - t;
    const double p2 = u - t;
    const double p3 = -v - u - t;
    // u and v are the outermost roots before the shift and the third lies between them, so the
    // largest magnitude is p1 or p2, and p3 need only be compared with the other. For roots 1, 2
    // and 3: p1 = 3, p2 = 1, p3 = 2, stored as 1, 2, 3.
    const bool p2Last = std::fabs(p2) > std::fabs(p1);
    const double last = p2Last ? p2 : p1;
    const double other = p2Last ? p1 : p2;
    const bool p3Middle = std::fabs(p3) > std::fabs(other);
    setRoot(roots, 2, last, 0);
    setRoot(roots, 1, p3Middle ? p3 : other, 0);
    setRoot(roots, 0, p3Middle ? other : p3, 0);
}

void SolveQuartic(std::array<double, 5>& c, PolynomialRoots& roots)
{
    if (!hasLeadingCoefficient(c[0], roots))
        return;
    if (c[0] != 1) {
        for (int i = 1; i < 5; ++i)
            c[i] /= c[0];
        c[0] = 1;
    }
    // Depressed quartic z⁴ + P·z² + Qd·z + Rd with x = z − e.
    const double e = c[1] * 0.25;
    const double h = (2 * e) * (2 * e);
    const double p = c[2] - 0.75 * h - 0.75 * h;
    const double qd = (h - c[2]) * 2 * e + c[3];
    const double rd = ((c[2] - 0.75 * h) * e - c[3]) * e + c[4];

    // Resolvent cubic y³ + g·y² + o·y + m.
    const double g = p * 0.5;
    c[1] = g;
    c[2] = (g * g - rd) * 0.25;
    c[3] = -qd * qd * 0.015625;
    const double m = c[3];

    double s = 0;
    double x = 0;
    bool factored = false;
    // m is negative only when Qd is not 0. The cubic is then below 0 at y = 0 and rises without
    // bound, so it has a positive real root.
    if (m < 0) {
        std::array<double, 4> cubic { c[0], c[1], c[2], c[3] };
        // `roots` serves as scratch space here; the final quartic roots overwrite it.
        SolveCubic(cubic, roots);
        for (int i = 0; i < 3 && !factored; ++i) {
            const double y = roots.real[i];
            if (roots.imag[i] != 0 || !(y > 0))
                continue;
            const double p4y = p + 4 * y;
            // S² is 4y, and the sign of S makes Qd/S agree with P + 4y, so the sum for X adds
            // magnitudes instead of cancelling.
            s = (p4y >= 0 && qd >= 0) || (p4y <= 0 && qd <= 0) ? std::sqrt(4 * y)
                                                               : -std::sqrt(4 * y);
            x = (qd / s + p + 4 * y) * 0.5;
            factored = true;
        }
    }
    if (!factored) {
        const double o = c[2];
        // Without a usable resolvent root the quartic is treated as a quadratic in z². Here Rd >
        // g², so z² would be complex and two real factors are formed instead: z⁴ + 4 gives X = 2,
        // S = 2.
        if (o < 0) {
            x = std::sqrt(rd);
            s = 2 * x - p > 0 ? std::sqrt(2 * x - p) : 0;
        } else {
            // Picks the larger magnitude, as SolveQuadratic does. z⁴ − 5z² + 4 gives t = −4 and
            // the other constant 4 / −4 = −1, so (z² − 1)(z² − 4). t is 0 only for z⁴ = 0.
            const double t = g > 0 ? 2 * std::sqrt(o) + g : g - 2 * std::sqrt(o);
            if (t == 0) {
                for (int i = 0; i < 4; ++i)
                    setRoot(roots, i, -e, 0);
                return;
            }
            s = 0;
            x = t;
        }
    }

    // z⁴ + P·z² + Qd·z + Rd = (z² + S·z + Rd/X)(z² − S·z + X). When X is 0 the constant of
    // the first factor follows from the z² coefficient instead (Rd/X would be 0/0).
    const double constant = x != 0 ? rd / x : p + s * s - x;
    PolynomialRoots pair;
    SolveQuadratic({ 1, s, constant }, pair);
    setRoot(roots, 2, pair.real[0], pair.imag[0]);
    setRoot(roots, 3, pair.real[1], pair.imag[1]);
    SolveQuadratic({ 1, -s, x }, pair);
    setRoot(roots, 0, pair.real[0], pair.imag[0]);
    setRoot(roots, 1, pair.real[1], pair.imag[1]);
    // The shift e is real, so imaginary parts stay as they are.
    for (int i = 0; i < 4; ++i)
        roots.real[i] -= e;
}
