/*
 * Checks the vector type on which the shapes are built: validity, arithmetic, lengths, angles,
 * nearest-point search, transforms and tests against areas. Validity is a flag carried beside the
 * components, and operations differ in whether they read it, pass it on or set it anew, so a table
 * pins the outcome for each. Functions that return plain numbers signal an invalid operand in
 * their own ways, among them NaN, 0 and 1e300. Many operations work in place and return the
 * vector, which is why the constants are copied before being changed.
 */
#include "cad/shapes/RVector.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RVector, ValidityComesFromTheFlagAndFiniteComponents)
{
    // Finiteness is judged when a vector is built from components. A later change in place can
    // leave an infinite component with the flag still set, as the ScaleBy row of the next test
    // shows.
    const RVector infinite(1, 2, kInf);
    EXPECT_FALSE(infinite.IsValid());
    EXPECT_FALSE(RVector(kNaN, 0).IsValid());
    EXPECT_FALSE(RVector(1, 2, 0, false).IsValid());
    EXPECT_FALSE(RVector().IsValid());
    EXPECT_TRUE(RVector(1, 2).IsValid());

    // Invalid vectors are all equal, whatever their components.
    EXPECT_EQ(infinite, RVector(1, 2, kInf));
    EXPECT_EQ(infinite, RVector::Invalid);
    EXPECT_EQ(RVector(0, 0, 0), RVector::Null);
    // Both have zero components, so the flag alone keeps them apart. AlmostEquals ignores the flag
    // and takes them for the same point; callers who care must test validity first.
    EXPECT_FALSE(RVector::Null.Equals(RVector::Invalid));
    EXPECT_FALSE(RVector(1, 2, 3).Equals(RVector(1, 2, 3.0000001)));

    EXPECT_FALSE(RVector::Null.AlmostEquals(RVector(1e-9, 0, 0), 1e-9)); // strict
    EXPECT_TRUE(RVector::Null.AlmostEquals(RVector(0, 0, 9e-10), 1e-9));
    EXPECT_TRUE(RVector::Null.AlmostEquals(RVector::Invalid, 1e-9)); // flags not consulted
}

TEST(RVector, ResultsCarryTheValidityTheirOperationGives)
{
    const RVector a(1, 2, 3);
    // Doubling 1e308 exceeds the largest double, about 1.8e308. Minus builds a new vector and
    // turns invalid, while Add in place keeps its flag.
    const RVector huge(1e308, 0, 0);
    // Some rows are easy to get wrong. MultipliedBy reads the flag of its left operand but not of
    // the factor, and Interpolate reads neither. UnitVector refuses a length of 1e-10 although it
    // is not zero. AssignPolar and SetLength2D write new components and so make an invalid vector
    // valid again.
    const struct {
        const char* operation;
        RVector result;
        bool valid;
    } cases[] = {
        { "Plus of an invalid operand", a.Plus(RVector::Invalid), false },
        { "Minus overflowing", huge.Minus(huge.Negate()), false },
        { "Scaled by infinity", a.Scaled(kInf), false },
        { "Divided by zero", a.Divided(0), false },
        { "Negate of invalid", RVector::Invalid.Negate(), false },
        { "MultipliedBy an invalid factor vector", a.MultipliedBy(RVector(2, 2, 2, false)), true },
        { "MultipliedBy of invalid", RVector::Invalid.MultipliedBy(a), false },
        { "Interpolate of invalid operands", RVector::Invalid.Interpolate(RVector::Invalid, 0.5),
            true },
        { "Cross with invalid", RVector::Cross(a, RVector::Invalid), false },
        { "Maximum with invalid", RVector::Maximum(a, RVector::Invalid), false },
        { "UnitVector of (1e-10, 0, 0)", RVector(1e-10, 0, 0).UnitVector(), false },
        { "UnitVector of invalid", RVector::Invalid.UnitVector(), false },
        { "Normalized of zero", RVector::Null.Normalized(), false },
        { "MaximumOf empty", RVector::MaximumOf({}), true },
        { "MaximumOf one invalid", RVector::MaximumOf({ RVector::Invalid }), false },
        { "MinimumOf with invalid last", RVector::MinimumOf({ a, a, RVector::Invalid }), false },
        { "Add of invalid", RVector(a).Add(RVector::Invalid), false },
        // In-place addition tests only the flags, not finiteness.
        { "Add overflowing", RVector(huge).Add(huge), true },
        { "ScaleBy infinity keeps the flag", RVector(a).ScaleBy(kInf), true },
        { "AssignPolar NaN angle", RVector(a).AssignPolar(1, kNaN), false },
        { "AssignPolar on invalid", RVector(RVector::Invalid).AssignPolar(1, 0), true },
        { "SetLength2D of invalid", RVector(RVector::Invalid).SetLength2D(2), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result.IsValid(), c.valid) << c.operation;

    // An empty list gives a valid zero vector, which a caller cannot tell from a true maximum at
    // the origin.
    EXPECT_EQ(RVector::MaximumOf({}), RVector::Null);
    EXPECT_EQ(RVector::Invalid.GetX(), 0); // the invalid constant keeps zero components
    EXPECT_TRUE(vectorNear(RVector(3, 4, 0).UnitVector(), RVector(0.6, 0.8, 0)));
    // The extremes are taken for each component separately, so the result need not be one of the
    // listed vectors.
    EXPECT_TRUE(
        vectorNear(RVector::MaximumOf({ RVector(1, 5, 0), RVector(3, -2, 7) }), RVector(3, 5, 7)));
    EXPECT_TRUE(
        vectorNear(RVector::MinimumOf({ RVector(1, 5, 0), RVector(3, -2, 7) }), RVector(1, -2, 0)));
    EXPECT_TRUE(
        vectorNear(RVector(2, 4, 6).Interpolate(RVector(4, 0, 6), 0.25), RVector(2.5, 3, 6)));
    EXPECT_TRUE(vectorNear(RVector::Cross(RVector(1, 0, 0), RVector(0, 1, 0)), RVector(0, 0, 1)));
    // 4 + 10 + 18 = 32: the dot product does not consult the second operand's flag.
    EXPECT_EQ(RVector::Dot(RVector(1, 2, 3), RVector(4, 5, 6, false)), 32);
    EXPECT_TRUE(vectorNear(RVector(1, 2, 3).MultipliedBy(RVector(2, 3, 4)), RVector(2, 6, 12)));
    // The direction in x-y is kept and z is dropped. An invalid vector has zero components, whose
    // direction reads as 0, so the length is laid along x.
    EXPECT_TRUE(vectorNear(RVector(0, 5, 9).SetLength2D(2), RVector(0, 2, 0)));
    EXPECT_TRUE(vectorNear(RVector(RVector::Invalid).SetLength2D(2), RVector(2, 0, 0)));
}

TEST(RVector, LengthsAndDistances)
{
    EXPECT_EQ(RVector(3, 4, 12).Length(), 13);
    EXPECT_EQ(RVector(3, 4, 12).Length2D(), 5);
    EXPECT_TRUE(std::isnan(RVector::Invalid.Length()));
    EXPECT_TRUE(std::isnan(RVector::Invalid.Length2D()));
    EXPECT_EQ(RVector(1, 1).DistanceTo(RVector(4, 5)), 5);
    // Unlike the NaN of Length, 1e300 still works in comparisons and loses against any ordinary
    // distance in a search for the nearest point.
    EXPECT_EQ(RVector(1, 1).DistanceTo(RVector::Invalid), 1e300);
    // Squares that overflow or fall below the normal range do not lose the length.
    EXPECT_DOUBLE_EQ(RVector(1e200, 0, 0).Length(), 1e200);
    // Squaring 3e200 would give infinity, and squaring 3e-170 below would give 0, so a plain root
    // of the sum of squares would fail both ways.
    EXPECT_DOUBLE_EQ(RVector(3e200, 4e200, 0).Length2D(), 5e200);
    EXPECT_DOUBLE_EQ(RVector(3e-170, 4e-170, 0).Length(), 5e-170);
}

TEST(RVector, DirectionAngles)
{
    // Angles run from 0 up to a full turn, so straight down is 3 * kHalfPi and not -kHalfPi. Only
    // x and y count: (0, 0, 5) has no direction there and reads as 0.
    const struct {
        RVector v;
        double angle;
    } cases[] = {
        { RVector(1, 0), 0 },
        { RVector(1, 1), kPi / 4 },
        { RVector(-1, 0), kPi },
        { RVector(0, -1), 3 * kHalfPi },
        { RVector(5e-7, 5e-7), 0 }, // shorter than 1e-6 in x-y
        { RVector(0, 0, 5), 0 },
        { RVector::Invalid, 0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.v.DirectionAngle(), c.angle, 1e-12) << ::testing::PrintToString(c.v);

    EXPECT_NEAR(RVector(1, 1).AngleTowards(RVector(1, 3)), kHalfPi, 1e-12);
    // An invalid point gives NaN here, whereas DirectionAngle of an invalid vector gives 0.
    EXPECT_TRUE(std::isnan(RVector(1, 1).AngleTowards(RVector::Invalid)));
    EXPECT_TRUE(std::isnan(RVector::Invalid.AngleTowards(RVector(1, 1))));
}

TEST(RVector, ClosestIndexSkipsInvalidEntriesAndPrefersTheFirst)
{
    // The index refers to the whole list, skipped entries included: (1, 1) is found at 3. Two
    // points at distance 1 tie, and the first one stays.
    const RVector origin(0, 0);
    const struct {
        std::vector<RVector> list;
        int index;
    } cases[] = {
        { { RVector::Invalid, RVector(5, 0), RVector(-5, 0), RVector(1, 1) }, 3 },
        { { RVector(1, 0), RVector(-1, 0) }, 0 },
        { { RVector::Invalid, RVector::Invalid }, -1 },
        { {}, -1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(origin.ClosestIndexOf(c.list), c.index);
        // The test for a negative index must come first, as -1 cannot index the list.
        EXPECT_EQ(origin.ClosestOf(c.list), c.index < 0 ? RVector::Invalid : c.list[c.index]);
    }
}

TEST(RVector, RotationScalingAndMirroring)
{
    EXPECT_TRUE(vectorNear(RVector(1, 0, 7).Rotate(kHalfPi), RVector(0, 1, 7), 1e-12));
    RVector invalid = RVector::Invalid;
    invalid.Rotate(1);
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_EQ(invalid.GetX(), 0);
    EXPECT_EQ(invalid.GetY(), 0);
    EXPECT_TRUE(vectorNear(RVector(2, 1).RotateAround(kPi, RVector(1, 1)), RVector(0, 1), 1e-12));
    // Shorter than 1e-6 in x-y: the direction reads as 0, so the vector ends at the angle.
    EXPECT_TRUE(vectorNear(RVector(0, -5e-7).Rotate(kHalfPi), RVector(0, 5e-7), 1e-15));

    EXPECT_TRUE(vectorNear(
        RVector(1, 1, 5).ScaleAround(RVector(2, 3, 1), RVector::Null), RVector(2, 3, 5)));
    // Each offset from the centre is scaled by its own factor: x = 1 + 1 * 2 = 3 and y = 1 + 1 * 3
    // = 4.
    EXPECT_TRUE(vectorNear(
        RVector(2, 2, 0).ScaleAround(RVector(2, 3, 1), RVector(1, 1, 0)), RVector(3, 4, 0)));
    EXPECT_FALSE(RVector(2, 2).ScaleAround(RVector(2, 2, 2), RVector::Invalid).IsValid());
    EXPECT_TRUE(vectorNear(RVector(2, 2).ScaleUniformAround(3, RVector(1, 1)), RVector(4, 4)));

    // The list is changed in place, step upon step. In the last one x doubles its distance from
    // -1, so -2 becomes -3, while the second point, at x = -1, stays.
    std::vector<RVector> list { RVector(1, 0), RVector(0, 2) };
    RVector::TranslateAll(list, RVector(1, 1));
    EXPECT_TRUE(pointsNear(list, { RVector(2, 1), RVector(1, 3) }));
    RVector::RotateAll(list, kPi);
    EXPECT_TRUE(pointsNear(list, { RVector(-2, -1), RVector(-1, -3) }, 1e-12));
    RVector::ScaleAll(list, RVector(2, 1, 1), RVector(-1, 0));
    EXPECT_TRUE(pointsNear(list, { RVector(-3, -1), RVector(-1, -3) }, 1e-12));

    EXPECT_TRUE(vectorNear(RVector(2, 3).MirrorLeftRight(), RVector(-2, 3), 1e-7));
    EXPECT_TRUE(vectorNear(RVector(2, 3).MirrorUpDown(), RVector(2, -3), 1e-7));
    EXPECT_TRUE(
        vectorNear(RVector(3, 0).MirrorAbout(RVector(0, 0), RVector(1, 1)), RVector(0, 3), 1e-7));
    // A point at an end of the axis stays exactly where it is.
    EXPECT_EQ(RVector(0, 1).MirrorLeftRight(), RVector(0, 1));
    EXPECT_EQ(RVector(0, 0).MirrorUpDown(), RVector(0, 0));
    EXPECT_FALSE(RVector(RVector::Invalid).MirrorLeftRight().IsValid());
}

TEST(RVector, InsideBoxAndArea)
{
    // The corners are given upper one first, and the box still contains (3, 3), so their order
    // does not matter. Its border counts as inside, and z is tested too.
    const RBoundingBox box(RVector(5, 5, 0), RVector(1, 1, 0));
    EXPECT_TRUE(RVector(3, 3).IsInside(box));
    EXPECT_TRUE(RVector(1, 5).IsInside(box));
    EXPECT_FALSE(RVector(3, 3, 1).IsInside(box));

    const RPolyline square = RBoundingBox(RVector(0, 0), RVector(10, 10)).ToPolyline();
    const RVector offset(1, 2);
    // The area test is stricter than the box test above: a point on the border is not moved.
    EXPECT_EQ(RVector(5, 5).MoveIfInside(square, offset), RVector(6, 7));
    EXPECT_EQ(RVector(10, 5).MoveIfInside(square, offset), RVector(10, 5)); // on the border
    EXPECT_EQ(RVector(15, 5).MoveIfInside(square, offset), RVector(15, 5));
}

} // namespace
