#ifndef KVX_PICTURE_CAFFINEMATRIX_H
#define KVX_PICTURE_CAFFINEMATRIX_H

#include <QPoint>
#include <QPointF>

/// A 2-D affine mapping in the row-vector convention: a point (x, y) maps to
/// (x·m11 + y·m21 + dx, x·m12 + y·m22 + dy). The identity after construction.
class CAffineMatrix {
public:
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    void SetIdentity();
    /// This mapping followed by `other`; false, changing nothing, when `other` is singular.
    bool Combine(const CAffineMatrix& other);
    /// The inverse mapping; false, changing nothing, when this one is singular.
    bool Inverse();
    /// Moves the result by (x, y).
    void Shift(double x, double y);
    /// Turns the result by `degrees` about (cx, cy).
    void Turn(double degrees, double cx, double cy);
    /// Mirrors the result about (cx, cy): left to right when m11 is exactly 1 or -1, else
    /// m21 changes sign.
    void Mirror(double cx, double cy);
    /// The mapping of the unit triangle (0,0), (1,0), (0,1) onto `p0`, `p1`, `p2`; false when
    /// they lie on one line.
    bool FromUnitTriangle(const QPointF& p0, const QPointF& p1, const QPointF& p2);
    /// The mapping that takes each `p` to its `q`; false when either triangle is degenerate.
    bool FromTriangles(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& q0, const QPointF& q1,
                       const QPointF& q2);
    /// The mapped point, each coordinate truncated towards zero.
    QPoint Apply(int x, int y) const;
    /// The mapped point.
    QPointF Map(double x, double y) const;
    /// The smallest and the largest of four numbers.
    static std::pair<int, int> MinMaxOf4(int a, int b, int c, int d);
};

#endif
