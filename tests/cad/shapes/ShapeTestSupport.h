/*
 * Helpers for the shape tests: readable output and tolerant comparison of points, and an
 * independent formula for points on an ellipse. The comparisons return an AssertionResult, so
 * EXPECT_TRUE prints the values that differ. pointsNear builds on vectorNear and compares index by
 * index, while samePoints accepts any order; both demand equal counts, so a point reported twice
 * has to be expected twice.
 */
#ifndef KVX_TESTS_CAD_SHAPES_SHAPETESTSUPPORT_H
#define KVX_TESTS_CAD_SHAPES_SHAPETESTSUPPORT_H

#include "cad/AngleConstants.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <sstream>
#include <vector>

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RVector. Validity is printed because two vectors with equal coordinates can still differ in it.
inline void PrintTo(const RVector& v, std::ostream* out)
{
    *out << "(" << v.GetX() << ", " << v.GetY() << ", " << v.GetZ()
         << (v.IsValid() ? ")" : ", invalid)");
}

/// Both valid and within `tolerance` in x, y and z.
inline ::testing::AssertionResult vectorNear(
    const RVector& actual, const RVector& expected, double tolerance = 1e-9)
{
    // Two invalid vectors do not count as near, so a failed computation cannot match by accident.
    if (actual.IsValid() && expected.IsValid() && actual.AlmostEquals(expected, tolerance))
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    PrintTo(actual, &text);
    text << " is not within " << tolerance << " of ";
    PrintTo(expected, &text);
    return ::testing::AssertionFailure() << text.str();
}

inline ::testing::AssertionResult pointsNear(const std::vector<RVector>& actual,
    const std::vector<RVector>& expected, double tolerance = 1e-9)
{
    // The counts are compared first, since the loop below indexes both lists together.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
            << actual.size() << " points where " << expected.size() << " were expected";
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ::testing::AssertionResult near = vectorNear(actual[i], expected[i], tolerance);
        if (!near)
            return near << " (point " << i << ")";
    }
    return ::testing::AssertionSuccess();
}

/// The same points in any order, each matched once within `tolerance`.
inline ::testing::AssertionResult samePoints(
    const std::vector<RVector>& actual, const std::vector<RVector>& expected, double tolerance)
{
    // Marks expected points already taken. Without it, a single expected (5, 5) could serve two
    // actual ones and hide a missing partner.
    std::vector<bool> used(expected.size(), false);
    bool matchedAll = actual.size() == expected.size();
    for (const RVector& p : actual) {
        bool matched = false;
        for (std::size_t i = 0; i < expected.size() && !matched; ++i) {
            if (!used[i] && p.IsValid() && p.AlmostEquals(expected[i], tolerance))
                used[i] = matched = true;
        }
        matchedAll = matchedAll && matched;
    }
    if (matchedAll)
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << "got";
    for (const RVector& q : actual)
        PrintTo(q, &text);
    text << " where the expected points are";
    for (const RVector& q : expected)
        PrintTo(q, &text);
    return ::testing::AssertionFailure() << text.str();
}

// The point of parameter t, computed here from the definition: centre + major·cos t +
// minor·sin t, the minor vector being the major one turned by π/2 and scaled by the ratio.
inline RVector pointOn(const REllipse& e, double t)
{
    // The major point is relative to the centre. With major (2, 0) and ratio 0.5 the minor vector
    // is (0, 1), so t = π/2 gives the centre plus (0, 1).
    const RVector major = e.GetMajorPoint();
    const RVector minor = RVector(-major.GetY(), major.GetX(), 0).Scaled(e.GetRatio());
    return e.GetCenter().Plus(major.Scaled(std::cos(t))).Plus(minor.Scaled(std::sin(t)));
}

#endif
