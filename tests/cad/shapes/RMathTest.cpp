/*
 * Checks the angle helpers, number helpers and polynomial solvers with tables of inputs, including
 * wraps through zero, NaN, overflow and zero divisors. The solvers are tested in two ways. A table
 * fixes the order of the roots, then random roots are multiplied out to coefficients by fromRoots,
 * solved again through solve, and matched in whatever order they come. The cubic and quartic
 * solvers overwrite the array they are given, which is tested too and is why solve builds local
 * arrays.
 */
#include "cad/shapes/RMath.h"

#include "ShapeTestSupport.h"
#include "platform/InternalCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <limits>
#include <random>

namespace {

TEST(RMath, NormalizeAngleFoldsIntoOneTurn)
{
    // An angle just under a full turn snaps to 0: kTwoPi - 1e-10 must come out within 1e-12 of 0,
    // so nearly equal directions do not end at opposite ends of the range.
    const struct {
        double angle;
        double expected;
    } cases[] = {
        { -0.1, kTwoPi - 0.1 },
        { kTwoPi, 0 },
        { kTwoPi - 1e-10, 0 },
        { -kTwoPi, 0 },
        { 7, 7 - kTwoPi },
        { 3 * kTwoPi + 1, 1 },
        { 0, 0 },
        { kPi, kPi },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(NormalizeAngle(c.angle), c.expected, 1e-12) << c.angle;
    EXPECT_TRUE(std::isnan(NormalizeAngle(kNaN)));
}

TEST(RMath, IsAngleBetweenFollowsTheArcDirectionAndWrapsThroughZero)
{
    // From 0 to π the arc covers the upper half, and the same limits reversed cover the lower
    // half, which holds 3π/2. An arc from 3π/2 to π/4 passes zero and holds 0.1 but not π.
    const struct {
        double angle, start, end;
        bool reversed, expected;
    } cases[] = {
        { kHalfPi, 0, kPi, false, true }, { 3 * kHalfPi, 0, kPi, false, false },
        { 3 * kHalfPi, 0, kPi, true, true }, { 0.1, 3 * kHalfPi, kPi / 4, false, true },
        { kPi, 3 * kHalfPi, kPi / 4, false, false },
        { 2.5, 1.0, 1.0, false, true }, // start equals end: the whole circle
        { kPi + 5e-10, 0, kPi, false, true }, // within the tolerance of the end
        { kPi + 1e-8, 0, kPi, false, false },
        { -kHalfPi, 0, kPi, false, false }, // inputs are normalised first
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAngleBetween(c.angle, c.start, c.end, c.reversed), c.expected)
            << c.angle << " on " << c.start << ".." << c.end << (c.reversed ? " reversed" : "");
}

TEST(RMath, AngleDifferencesAndReadability)
{
    // The signed difference goes from the first angle to the second by the shorter way: from 0.1
    // to just under a full turn is 0.2 clockwise, hence negative.
    EXPECT_NEAR(SignedAngleDelta(0.1, kTwoPi - 0.1), -0.2, 1e-12);
    EXPECT_NEAR(SignedAngleDelta(kTwoPi - 0.1, 0.1), 0.2, 1e-12);
    // Equal angles give no turn here, whereas IsAngleBetween takes equal limits as the whole
    // circle.
    EXPECT_EQ(CounterClockwiseAngleDelta(0.1, 0.1), 0);
    EXPECT_NEAR(CounterClockwiseAngleDelta(kTwoPi - 0.1, 0.1), 0.2, 1e-12);
    EXPECT_NEAR(CounterClockwiseAngleDelta(0.1, kTwoPi - 0.1), kTwoPi - 0.2, 1e-12);

    // The two angles lie on either side of the seam at zero, where a plain subtraction would give
    // nearly a full turn.
    EXPECT_TRUE(IsSameAngle(0.0, kTwoPi - 1e-10, 1e-9));
    EXPECT_FALSE(IsSameAngle(0.0, 1e-8, 1e-9));

    EXPECT_TRUE(IsReadableAngle(kHalfPi, 0.01));
    EXPECT_FALSE(IsReadableAngle(kPi, 0.01));
    EXPECT_TRUE(IsReadableAngle(-0.5, 0.01));
    bool turned = false;
    // An unreadable angle gets half a turn added and is not folded back, so the result is 2π and
    // not 0.
    EXPECT_DOUBLE_EQ(ReadableTextAngle(kPi, true, &turned), kTwoPi);
    EXPECT_TRUE(turned);
    // The flag must be written in both cases; it still holds true from the call above.
    EXPECT_EQ(ReadableTextAngle(0.3, true, &turned), 0.3);
    EXPECT_FALSE(turned);
    // Passing false asks for the opposite reading direction, so a readable angle is the one that
    // gets turned.
    EXPECT_EQ(ReadableTextAngle(0.3, false), 0.3 + kPi);
}

TEST(RMath, ConversionsAndNumberHelpers)
{
    EXPECT_DOUBLE_EQ(DegreesToRadians(180), kPi);
    EXPECT_DOUBLE_EQ(RadiansToDegrees(kHalfPi), 90);
    EXPECT_DOUBLE_EQ(RadiansToGon(kPi), 200);
    EXPECT_TRUE(FuzzyCompare(1.0, 1.0 + 1e-10, 1e-9));
    EXPECT_FALSE(FuzzyCompare(1.0, 2.0, 1.0)); // strict

    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(IsNaN(kNaN));
    EXPECT_TRUE(IsInfinite(-inf));
    EXPECT_FALSE(IsFiniteNumber(inf));
    EXPECT_TRUE(IsFiniteNumber(1e308));

    // Both failures give 0 instead of NaN or infinity, so a caller cannot tell them from a true
    // zero.
    EXPECT_EQ(GuardedPower(-8, 0.3333333333333333), 0); // domain error
    EXPECT_EQ(GuardedPower(1e200, 2), 0); // range error
    EXPECT_EQ(GuardedPower(2, 10), 1024);

    EXPECT_EQ(Truncate(2.7), 2);
    EXPECT_EQ(Truncate(-2.7), -2);
    EXPECT_TRUE(std::isnan(Truncate(kNaN)));
    // Infinity and NaN pass through, so truncating does not hide a bad value.
    EXPECT_EQ(Truncate(-inf), -inf);
}

TEST(RMath, IntegerRemainderAndDivisorNeverTrap)
{
    // The modulo takes the sign of the divisor: -7 = -3 · 3 + 2 gives 2, and 7 with -3 gives -2. A
    // zero divisor returns the first operand. The divisor keeps the signs left by truncated
    // remainders: -7 % 3 = -1 and then 3 % -1 = 0, so the result is -1.
    const struct {
        int a, b, modulo, gcd;
    } cases[] = {
        { -7, 3, 2, -1 }, { 7, -3, -2, 1 }, { 7, 0, 7, 7 }, { 12, 18, 12, 6 }, { 6, 3, 0, 3 },
        { 0, 5, 0, 5 }, { -12, -18, -12, -6 },
        { INT_MIN, -1, 0, -1 }, // the hardware division traps here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlooredModulo(c.a, c.b), c.modulo) << c.a << " mod " << c.b;
        EXPECT_EQ(GreatestCommonDivisor(c.a, c.b), c.gcd) << "gcd " << c.a << ", " << c.b;
    }
}

// One row of the solver table: coefficients with the leading one first, and the roots at the
// positions where the solver must put them.
struct RootCase {
    const char* name;
    std::vector<double> coefficients;
    std::vector<std::complex<double>> roots; // in the solver's order
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of RootCase;
// failures then show the name instead of raw bytes.
void PrintTo(const RootCase& c, std::ostream* out)
{
    *out << c.name;
}

// Chooses the solver by the number of coefficients: 3 for quadratic, 4 for cubic, 5 for quartic.
// Another count leaves the roots as they were constructed.
PolynomialRoots solve(std::vector<double> c)
{
    PolynomialRoots roots;
    if (c.size() == 3)
        SolveQuadratic({ c[0], c[1], c[2] }, roots);
    if (c.size() == 4) {
        // The solver writes into its argument, so it gets a local array and the caller's
        // coefficients stay intact.
        std::array<double, 4> a { c[0], c[1], c[2], c[3] };
        SolveCubic(a, roots);
    }
    if (c.size() == 5) {
        std::array<double, 5> a { c[0], c[1], c[2], c[3], c[4] };
        SolveQuartic(a, roots);
    }
    return roots;
}

class SolverTable : public ::testing::TestWithParam<RootCase> { };

TEST_P(SolverTable, GivesTheRootsInTheContractOrder)
{
    const RootCase& c = GetParam();
    const PolynomialRoots roots = solve(c.coefficients);
    // Roots are compared position by position, since the order is part of what is tested. It need
    // not be sorted: the quartic with roots 1 to 4 gives 4, 1, 3, 2.
    for (std::size_t k = 0; k < c.roots.size(); ++k) {
        EXPECT_NEAR(roots.real[k], c.roots[k].real(), 1e-9) << "root " << k;
        EXPECT_NEAR(roots.imag[k], c.roots[k].imag(), 1e-9) << "root " << k;
    }
}

// √3 / 2, the imaginary part of the complex cube roots of one. It must be defined before the table
// below, because initialisation within a file follows the order of definition.
const double h = std::sqrt(0.75);

// The lambda at the end turns each row's name into the test name, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(RMath, SolverTable,
    ::testing::Values(RootCase { "QuadraticTwoReal", { 1, -3, 2 }, { 1, 2 } },
        RootCase { "QuadraticComplexPair", { 1, 0, 1 }, { { 0, 1 }, { 0, -1 } } },
        // The double root of x² = 0 is 0 twice, not 0/0.
        RootCase { "QuadraticDoubleZero", { 1, 0, 0 }, { 0, 0 } },
        RootCase { "QuadraticScaled", { 2, -6, 4 }, { 1, 2 } },
        RootCase { "CubicThreeReal", { 1, -6, 11, -6 }, { 1, 2, 3 } },
        RootCase { "CubicCubeRootOfOne", { 1, 0, 0, -1 }, { { -0.5, -h }, { -0.5, h }, { 1, 0 } } },
        RootCase {
            "CubicCubeRootOfMinusOne", { 1, 0, 0, 1 }, { { -1, 0 }, { 0.5, -h }, { 0.5, h } } },
        RootCase { "CubicTripleRoot", { 1, -3, 3, -1 }, { 1, 1, 1 } },
        RootCase { "QuarticFourReal", { 1, -10, 35, -50, 24 }, { 4, 1, 3, 2 } },
        RootCase { "QuarticBiquadratic", { 1, 0, -5, 0, 4 }, { 2, -2, 1, -1 } },
        RootCase { "QuarticFourfoldRoot", { 1, -4, 6, -4, 1 }, { 1, 1, 1, 1 } },
        RootCase { "QuarticZero", { 1, 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
        // x⁴ + x² = x²(x² + 1): the double root 0 survives.
        RootCase { "QuarticDoubleZeroAndPair", { 1, 0, 1, 0, 0 }, { { 0, 1 }, { 0, -1 }, 0, 0 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RMath, CubicAndQuarticNormaliseTheCallersArray)
{
    // 2x³ − 2x is divided by its leading 2, and the result stays in the caller's array.
    std::array<double, 4> cubic { 2, 0, -2, 0 };
    PolynomialRoots roots;
    SolveCubic(cubic, roots);
    EXPECT_EQ(cubic, (std::array<double, 4> { 1, 0, -1, 0 }));

    // The quartic array ends as the resolvent cubic y³ + g·y² + o·y + m (here P = −5, Rd = 4).
    std::array<double, 5> quartic { 2, 0, -10, 0, 8 };
    SolveQuartic(quartic, roots);
    // After division by 2 the equation is x⁴ − 5x² + 4, so g = P / 2 = -2.5 and o = (P² / 4 − Rd)
    // / 4 = 0.5625. The fifth element keeps the constant 4. The sign of -0.0 is not tested, as it
    // compares equal to 0.
    EXPECT_EQ(quartic, (std::array<double, 5> { 1, -2.5, (6.25 - 4) * 0.25, -0.0, 4 }));
}

TEST(RMath, ZeroLeadingCoefficientIsReportedAndGivesNoRoots)
{
    // The capture has to exist before the solver runs, so that the reported failure is collected
    // and can be counted.
    const InternalCheck::Capture capture;
    std::array<double, 4> cubic { 0, 1, 2, 3 };
    PolynomialRoots roots;
    SolveCubic(cubic, roots);
    EXPECT_EQ(capture.failures().size(), 1u);
    // NaN marks the missing root; callers that ignore the report would otherwise read a plausible
    // number.
    EXPECT_TRUE(std::isnan(roots.real[0]));
}

std::complex<double> evaluate(const std::vector<double>& c, std::complex<double> x)
{
    // Horner's scheme, leading coefficient first. For x² − 3x + 2 at 2 the value goes 1, -1, 0.
    std::complex<double> value = 0;
    for (double coefficient : c)
        value = value * x + coefficient;
    return value;
}

// |p(x)| relative to the size of its terms: near the rounding error for a computed root.
double relativeResidual(const std::vector<double>& c, std::complex<double> x)
{
    // The same scheme with absolute values gives the size the terms have before they cancel: for
    // x² − 3x + 2 at 2 it goes 1, 5, 12. Dividing by it makes residuals comparable between small
    // and large coefficients.
    double scale = 0;
    for (double coefficient : c)
        scale = scale * std::abs(x) + std::fabs(coefficient);
    return std::abs(evaluate(c, x)) / scale;
}

// Coefficients, leading first, of the monic polynomial with these roots.
std::vector<double> fromRoots(const std::vector<std::complex<double>>& roots)
{
    // Starts from the constant 1 and multiplies by (x − root) for each root. Roots 1 and 2 give
    // {1}, {1, -1}, {1, -3, 2}.
    std::vector<std::complex<double>> c { 1 };
    for (const auto& root : roots) {
        c.push_back(0);
        // Runs from the back so that c[i - 1] still holds its value from before this root.
        for (std::size_t i = c.size() - 1; i > 0; --i)
            c[i] -= root * c[i - 1];
    }
    std::vector<double> real;
    // Dropping the imaginary parts is correct when complex roots come with their conjugates, which
    // cancels those parts up to rounding.
    for (const auto& value : c)
        real.push_back(value.real());
    return real;
}

// Every expected root is matched by a distinct computed one within `tolerance`.
::testing::AssertionResult rootsMatch(
    const PolynomialRoots& roots, std::vector<std::complex<double>> expected, double tolerance)
{
    std::vector<std::complex<double>> found;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // Checked first because a NaN distance compares false with everything and would slip past
        // the tolerance test below.
        if (!std::isfinite(roots.real[k]) || !std::isfinite(roots.imag[k]))
            return ::testing::AssertionFailure() << "root " << k << " is not finite";
        found.emplace_back(roots.real[k], roots.imag[k]);
    }
    for (const auto& root : expected) {
        const auto nearest = std::min_element(found.begin(), found.end(),
            [&](auto a, auto b) { return std::abs(a - root) < std::abs(b - root); });
        if (std::abs(*nearest - root) > tolerance)
            return ::testing::AssertionFailure()
                << "no root near " << root << ", nearest " << *nearest;
        // Removing the match makes a double root need two computed roots. One is removed for each
        // expected root, so the list cannot run empty before the search.
        found.erase(nearest);
    }
    return ::testing::AssertionSuccess();
}

// Random real roots and complex pairs fed back through the coefficients; the solvers must find
// them again. Simple roots at least 0.5 apart are found to 1e-8; repeated roots, where the
// precision falls to the square root of the machine epsilon, to 1e-4.
TEST(RMath, SolversRecoverRandomRoots)
{
    std::mt19937 random(20240516);
    std::uniform_real_distribution<double> value(-10, 10);
    const auto separated = [](const std::vector<std::complex<double>>& roots) {
        for (std::size_t i = 0; i < roots.size(); ++i)
            for (std::size_t j = i + 1; j < roots.size(); ++j)
                if (std::abs(roots[i] - roots[j]) < 0.5)
                    return false;
        return true;
    };
    // Counts accepted cases. A rejected draw leaves it unchanged, so the same degree and shape are
    // tried again with new numbers.
    int checked = 0;
    while (checked < 3000) {
        // The degree changes with each case and the shape after every three, so twelve cases go
        // through all combinations.
        const int degree = 2 + checked % 3;
        const int shape = (checked / 3) % 4; // 0 real, 1 complex pair, 2 double root, 3 two pairs
        std::vector<std::complex<double>> roots;
        if (shape == 1 || shape == 3) {
            // An imaginary part of at least 0.5 keeps the pair at least 1 apart, so it passes the
            // separation test by itself.
            const std::complex<double> pair(value(random), std::fabs(value(random)) + 0.5);
            roots = { pair, std::conj(pair) };
            // Two pairs need degree 4; at lower degrees shape 3 gives the same kind of roots as
            // shape 1.
            if (shape == 3 && degree == 4) {
                const std::complex<double> second(value(random), std::fabs(value(random)) + 0.5);
                roots.push_back(second);
                roots.push_back(std::conj(second));
            }
        }
        if (shape == 2)
            roots = { value(random) };
        // For a double root the second entry copies the first; the remaining places get fresh real
        // roots.
        while (static_cast<int>(roots.size()) < degree)
            roots.push_back(shape == 2 && roots.size() == 1 ? roots[0] : value(random));
        if (static_cast<int>(roots.size()) != degree)
            continue;
        const bool repeated = shape == 2;
        // One copy of the double root is left out, otherwise its distance of 0 would reject each
        // such case.
        std::vector<std::complex<double>> distinct = roots;
        if (repeated)
            distinct.erase(distinct.begin());
        if (!separated(distinct))
            continue;
        const std::vector<double> coefficients = fromRoots(roots);
        const PolynomialRoots found = solve(coefficients);
        const double tolerance = repeated ? 1e-4 : 1e-8;
        // The tolerance grows with the size of the first root but does not fall below its base
        // value for roots near zero.
        ASSERT_TRUE(rootsMatch(found, roots, tolerance * std::max(1.0, std::abs(roots[0]))))
            << "degree " << degree << " shape " << shape << " case " << checked;
        // The residual bound stays tight for double roots as well: near one, the polynomial
        // changes with the square of the error, so an inexact root still gives a tiny residual.
        for (int k = 0; k < degree; ++k) {
            const std::complex<double> x(found.real[k], found.imag[k]);
            EXPECT_LT(relativeResidual(coefficients, x), 1e-9)
                << "root " << k << " of case " << checked;
        }
        ++checked;
    }
}

} // namespace
