/*
 * Composes, inverts and applies 2-D mappings held in six floats. Turn and FromTriangles build a
 * second matrix and multiply it in through Combine. Changes act after the mapping already held, so
 * the order of calls matters.
 */
#include "picture/CAffineMatrix.h"

#include <algorithm>
#include <cmath>

void CAffineMatrix::SetIdentity()
{
    *this = CAffineMatrix();
}

bool CAffineMatrix::Combine(const CAffineMatrix& o)
{
    if (o.m11 * o.m22 == o.m21 * o.m12)
        return false;
    // The copy keeps the old values, which later assignments still need after the members are
    // overwritten. For example, a shift by (2, 0) followed by a scale of 3 gives dx = 2 * 3 = 6.
    const CAffineMatrix t = *this;
    m11 = t.m11 * o.m11 + t.m12 * o.m21;
    m12 = t.m11 * o.m12 + t.m12 * o.m22;
    m21 = t.m21 * o.m11 + t.m22 * o.m21;
    m22 = t.m21 * o.m12 + t.m22 * o.m22;
    dx = t.dx * o.m11 + t.dy * o.m21 + o.dx;
    dy = t.dx * o.m12 + t.dy * o.m22 + o.dy;
    return true;
}

bool CAffineMatrix::Inverse()
{
    const float determinant = m11 * m22 - m12 * m21;
    if (determinant == 0)
        return false;
    CAffineMatrix inverse;
    inverse.m11 = m22 / determinant;
    inverse.m12 = -m12 / determinant;
    inverse.m21 = -m21 / determinant;
    inverse.m22 = m11 / determinant;
    // The shift is undone in the inverse's own scale: m11 = 2 with dx = 6 inverts to m11 = 0.5
    // with dx = -3, so 8 maps back to 1.
    inverse.dx = -(dx * inverse.m11 + dy * inverse.m21);
    inverse.dy = -(dx * inverse.m12 + dy * inverse.m22);
    *this = inverse;
    return true;
}

void CAffineMatrix::Shift(double x, double y)
{
    dx += float(x);
    dy += float(y);
}

void CAffineMatrix::Turn(double degrees, double cx, double cy)
{
    const double angle = degrees * 0.017453292519944444;
    Shift(-cx, -cy);
    CAffineMatrix turn;
    turn.m11 = float(std::cos(angle));
    turn.m12 = float(std::sin(angle));
    turn.m21 = float(-std::sin(angle));
    turn.m22 = float(std::cos(angle));
    Combine(turn);
    Shift(cx, cy);
}

void CAffineMatrix::Mirror(double cx, double cy)
{
    Shift(-cx, -cy);
    if (m11 == 1 || m11 == -1)
        m11 = -m11;
    else
        m21 = -m21;
    Shift(cx, cy);
}

bool CAffineMatrix::FromUnitTriangle(const QPointF& p0, const QPointF& p1, const QPointF& p2)
{
    m11 = float(p1.x() - p0.x());
    m12 = float(p1.y() - p0.y());
    m21 = float(p2.x() - p0.x());
    m22 = float(p2.y() - p0.y());
    dx = float(p0.x());
    dy = float(p0.y());
    // The members are already overwritten when this returns false.
    return m11 * m22 != m12 * m21;
}

bool CAffineMatrix::FromTriangles(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& q0,
                                  const QPointF& q1, const QPointF& q2)
{
    CAffineMatrix from;
    CAffineMatrix to;
    // Goes from p back to the unit triangle, then on to q; working in locals leaves this matrix
    // unchanged on failure.
    if (!from.FromUnitTriangle(p0, p1, p2) || !to.FromUnitTriangle(q0, q1, q2) || !from.Inverse()
        || !from.Combine(to))
        return false;
    *this = from;
    return true;
}

QPointF CAffineMatrix::Map(double x, double y) const
{
    return {x * m11 + y * m21 + dx, x * m12 + y * m22 + dy};
}

QPoint CAffineMatrix::Apply(int x, int y) const
{
    const QPointF mapped = Map(x, y);
    return {int(mapped.x()), int(mapped.y())};
}

std::pair<int, int> CAffineMatrix::MinMaxOf4(int a, int b, int c, int d)
{
    return {std::min({a, b, c, d}), std::max({a, b, c, d})};
}
