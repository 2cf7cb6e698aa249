#ifndef KVX_CAD_SHAPES_RMATH_H
#define KVX_CAD_SHAPES_RMATH_H

#include <array>
#include <numbers>

// Stateless helpers of the CAD core: angles (radians, counter-clockwise from the positive
// x axis), floating-point classification and the polynomial root solvers.

/// A whole turn in radians: 2π.
inline constexpr double kTwoPi = 2 * std::numbers::pi;

double DegreesToRadians(double degrees);
double RadiansToDegrees(double radians);
double RadiansToGon(double radians);

/// The angle folded into [0, 2π); a result above 2π − 1e-9 becomes 0. NaN stays NaN.
double NormalizeAngle(double angle);

/// b − a folded once into [−π, π].
double SignedAngleDelta(double a, double b);

/// The counter-clockwise sweep from a to b in [0, 2π); equal angles give 0.
double CounterClockwiseAngleDelta(double a, double b);

/// Whether `angle` lies on the arc from `start` to `end` (counter-clockwise, or clockwise when
/// `reversed`), with a tolerance of 1e-9. An arc whose start equals its end holds every angle.
bool IsAngleBetween(double angle, double start, double end, bool reversed);

/// Whether the raw angles differ by less than `tolerance`, or by more than 2π − `tolerance`.
bool IsSameAngle(double a, double b, double tolerance);

/// Whether text at this angle reads from left to right: the normalised angle is above
/// 3π/2 + `tolerance` or below π/2 + `tolerance`.
bool IsReadableAngle(double angle, double tolerance);

/// `angle`, or `angle` + π (not normalised) when its readability (tolerance 0.01) differs
/// from `readable`; `turned`, when given, receives whether π was added.
double ReadableTextAngle(double angle, bool readable, bool* turned = nullptr);

/// |a − b| < tolerance.
bool FuzzyCompare(double a, double b, double tolerance);

bool IsNaN(double x);
bool IsInfinite(double x);
bool IsFiniteNumber(double x);

/// pow(base, exponent), or 0 when the power reports a domain or range error.
double GuardedPower(double base, double exponent);

/// The integral part, cut toward zero; NaN and infinities come back unchanged.
double Truncate(double x);

/// a mod b with the sign of b; a when b is 0.
int FlooredModulo(int a, int b);

/// Euclid's greatest common divisor; the sign follows the truncating remainder.
int GreatestCommonDivisor(int a, int b);

/// Roots of a polynomial: root k (0-based) is real[k] + i·imag[k].
struct PolynomialRoots {
    std::array<double, 4> real {};
    std::array<double, 4> imag {};
};

/// a·x² + b·x + c = 0 into roots 0 and 1: real roots with root 1 the one of larger magnitude
/// (x² = 0 gives 0 twice), or the complex pair with the positive imaginary part first.
/// `coefficients[0]` must not be 0.
void SolveQuadratic(const std::array<double, 3>& coefficients, PolynomialRoots& roots);

/// The cubic c0·x³ + … + c3 = 0 into roots 0 to 2, in the order of the solver's contract.
/// The coefficients are divided by c0 in place; c0 must not be 0.
void SolveCubic(std::array<double, 4>& coefficients, PolynomialRoots& roots);

/// The quartic c0·x⁴ + … + c4 = 0 into roots 0 to 3 (Ferrari's method), in the order of the
/// solver's contract. The array is overwritten with the resolvent cubic; c0 must not be 0.
void SolveQuartic(std::array<double, 5>& coefficients, PolynomialRoots& roots);

#endif
