/*
 * Checks turning, mirroring, shifting, combining, inverting and triangle fitting of affine
 * matrices by comparing their six elements or the points they map. The elements are floats, so
 * results are compared within a tolerance. A failed combination or inversion must leave the matrix
 * as it was.
 */
#include "picture/CAffineMatrix.h"

#include <gtest/gtest.h>

namespace {

void expectMatrix(const CAffineMatrix& m, std::initializer_list<float> values, const char* what)
{
    // Reads six values without looking at the list's size, so callers must pass all six, in the
    // order of `actual` below.
    const float* expected = values.begin();
    const float actual[] = {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
    for (int index = 0; index < 6; ++index)
        EXPECT_NEAR(actual[index], expected[index], 1e-5) << what << " element " << index;
}

TEST(CAffineMatrix, TurnsMirrorsAndShifts)
{
    CAffineMatrix turn;
    turn.Turn(90, 0, 0);
    const QPointF mapped = turn.Map(1, 0);
    EXPECT_NEAR(mapped.x(), 0, 1e-6);
    EXPECT_NEAR(mapped.y(), 1, 1e-6);

    CAffineMatrix mirror;
    mirror.Mirror(0, 0);
    expectMatrix(mirror, {-1, 0, 0, 1, 0, 0}, "mirrored once");
    mirror.Mirror(0, 0);
    expectMatrix(mirror, {1, 0, 0, 1, 0, 0}, "mirrored twice");

    CAffineMatrix turned;
    turned.Turn(30, 0, 0);
    CAffineMatrix mirroredTurn = turned;
    mirroredTurn.Mirror(0, 0);
    // On a turned matrix the mirror flips m21 and leaves m11, where the unturned one above had m11
    // flipped.
    expectMatrix(mirroredTurn, {turned.m11, turned.m12, -turned.m21, turned.m22, 0, 0}, "turned by 30");

    // About a centre: turning (10, 5) by 180 degrees about (7, 3) gives (4, 1).
    CAffineMatrix aboutCentre;
    aboutCentre.Turn(180, 7, 3);
    EXPECT_NEAR(aboutCentre.Map(10, 5).x(), 4, 1e-5);
    EXPECT_NEAR(aboutCentre.Map(10, 5).y(), 1, 1e-5);

    CAffineMatrix shifted;
    shifted.Shift(12.5, -3);
    expectMatrix(shifted, {1, 0, 0, 1, 12.5f, -3}, "shifted");
}

TEST(CAffineMatrix, SingularMatricesChangeNothing)
{
    // The determinant is 2 * 2 - 4 * 1 = 0, so this matrix has no inverse.
    CAffineMatrix flat;
    flat.m11 = 2;
    flat.m12 = 4;
    flat.m21 = 1;
    flat.m22 = 2;
    CAffineMatrix m;
    m.Turn(37, 3, 4);
    const CAffineMatrix before = m;
    EXPECT_FALSE(m.Combine(flat));
    expectMatrix(m, {before.m11, before.m12, before.m21, before.m22, before.dx, before.dy}, "combined");
    CAffineMatrix inverse = flat;
    EXPECT_FALSE(inverse.Inverse());
    expectMatrix(inverse, {2, 4, 1, 2, 0, 0}, "inverted");
    // The source corners lie on one line, so they span no area and no matrix can be derived from
    // them.
    EXPECT_FALSE(m.FromTriangles({0, 0}, {1, 1}, {2, 2}, {0, 0}, {1, 0}, {0, 1}));
    EXPECT_FALSE(m.FromUnitTriangle({5, 5}, {6, 6}, {7, 7}));
}

TEST(CAffineMatrix, TrianglesMapOntoEachOther)
{
    const QPointF p[] = {{3, 7}, {41, 9.5}, {-2, 30}};
    const QPointF q[] = {{0, 0}, {120, 0}, {0, 64}};
    CAffineMatrix m;
    ASSERT_TRUE(m.FromTriangles(p[0], p[1], p[2], q[0], q[1], q[2]));
    for (int corner = 0; corner < 3; ++corner) {
        const QPointF mapped = m.Map(p[corner].x(), p[corner].y());
        EXPECT_NEAR(mapped.x(), q[corner].x(), 1e-3) << corner;
        EXPECT_NEAR(mapped.y(), q[corner].y(), 1e-3) << corner;
    }
    CAffineMatrix inverse = m;
    ASSERT_TRUE(inverse.Inverse());
    ASSERT_TRUE(inverse.Combine(m));
    expectMatrix(inverse, {1, 0, 0, 1, 0, 0}, "inverse then the matrix");
    EXPECT_EQ(CAffineMatrix::MinMaxOf4(5, -3, 12, 0), std::make_pair(-3, 12));
    // The point (-1, -1) maps to about (-17.87, -21.22), so truncating gives (-17, -21) where
    // rounding down would give (-18, -22).
    EXPECT_EQ(m.Apply(-1, -1), QPoint(int(m.Map(-1, -1).x()), int(m.Map(-1, -1).y()))) << "truncated towards zero";
}

} // namespace
