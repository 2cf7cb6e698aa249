#ifndef KVX_CAD_SHAPES_RPOLYLINE_H
#define KVX_CAD_SHAPES_RPOLYLINE_H

#include "cad/shapes/RDirected.h"
#include "cad/shapes/RExplodable.h"
#include "cad/shapes/RShape.h"

/// A chain of straight and circular-arc segments: vertices, one bulge per vertex for the
/// segment that leaves it (tan(sweep / 4); positive counter-clockwise, below 1e-6 in absolute
/// value straight) and a closed flag that adds a segment from the last vertex to the first.
/// Segments are built on demand; none is stored. Also the area type of the stretch operations.
class RPolyline : public RShape, public RExplodable, public RDirected {
public:
    /// Empty and open.
    RPolyline() = default;

    void AppendVertex(const RVector& vertex, double bulge);
    /// Makes room for `count` vertices in all, so that appending them allocates no more.
    void ReserveVertices(std::size_t count);
    /// Gives back the room reserved beyond the vertices held.
    void ShrinkToFit();
    /// Appends a line, arc or polyline (segment by segment) at the end: the new segment runs
    /// from the current last vertex to the shape's end point with the shape's bulge. Shapes
    /// without a direction (circle, point, triangle) are ignored.
    void AppendShape(const RShape& shape);
    int VertexCount() const;
    /// The vertex count when closed, one less when open (−1 for an empty open polyline).
    int SegmentCount() const;
    /// The invalid vector, reported as a failed check, for an index outside the list.
    RVector GetVertexAt(int index) const;
    /// Changes nothing, reported as a failed check, for an index outside the list.
    void SetVertexAt(int index, const RVector& vertex);
    /// NaN for an index outside the list.
    double GetBulgeAt(int index) const;
    /// Changes nothing for an index outside the list.
    void SetBulgeAt(int index, double bulge);
    bool IsClosed() const;
    void SetClosed(bool closed);
    /// Closed, or its start and end points are closer than `tolerance`.
    bool IsLogicallyClosed(double tolerance) const;
    /// Segment `index` from vertex `index` to the next (the first after the last): a line or
    /// an arc; empty when there is no such segment or its sweep reaches 2π − 1e-9.
    std::shared_ptr<RShape> GetSegmentAt(int index) const;
    /// The box of each segment that `SplitIntoSegments` answers, in the same order, made
    /// without building the segments as shapes of their own.
    std::vector<RBoundingBox> SegmentBounds() const;
    /// Even-odd containment over the vertices (arc segments count as their chords); a point
    /// on the polyline (within `tolerance`) gives `borderResult`, an open polyline contains
    /// nothing.
    bool Contains(const RVector& point, bool borderResult, double tolerance) const;
    /// |bulge| < 1e-6.
    static bool IsStraightBulge(double bulge);

    std::unique_ptr<RShape> Clone() const override;
    /// Invalid without vertices; the vertex's box for one; else the union of the segments'.
    RBoundingBox ComputeBounds() const override;
    void FlattenTo2D() override;
    /// The sum of the segments' finite lengths.
    double Length() const override;
    /// The shortest valid vector from a segment (the first of equal ones).
    RVector VectorFromShape(
        const RVector& point, bool limited, double maximumDistance) const override;
    /// The vertices.
    std::vector<RVector> EndPointList() const override;
    std::vector<RVector> MidPointList() const override;
    std::vector<RVector> CentrePointList() const override;
    /// Without bit 4 of `from`, every segment's points; with it, the distance is walked along
    /// the whole chain from the start (bit 1) and from the end (bit 2).
    std::vector<RVector> PointsAtDistanceFromEnds(double distance, int from) const override;
    /// NaN without bit 4 of `from`; with it, the tangent of the walk from the start (bit 1),
    /// else from the end (bit 2).
    double TangentAngleAt(double distance, int from) const override;
    bool Translate(const RVector& offset) override;
    bool RotateAbout(double angle, const RVector& centre) override;
    /// Negates the bulges when exactly one of the x and y factors is negative.
    bool ScaleAbout(const RVector& factors, const RVector& centre) override;
    bool MirrorAcross(const RLine& axis) override;
    /// Moves the vertices that `area` contains (border excluded); true.
    bool StretchInside(const RPolyline& area, const RVector& offset) override;

    /// The segments in order, the closing one last; missing segments are left out.
    std::vector<std::shared_ptr<RShape>> SplitIntoSegments(int segments) const override;

    double StartDirection() const override;
    double EndDirection() const override;
    RVector StartPoint() const override;
    RVector EndPoint() const override;
    /// Reverses the vertex order; each segment keeps its shape with its bulge negated.
    bool Reverse() override;
    /// Not supported: reported as a failed check, the polyline stays as it is.
    void TrimStartTo(const RVector& point) override;
    /// Not supported: reported as a failed check, the polyline stays as it is.
    void TrimEndTo(const RVector& point) override;
    /// Always 2.
    int TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const override;

private:
    int existingSegmentCandidates() const;
    template <typename Visit> bool visitSegment(int index, Visit&& visit) const;
    template <typename Answer> bool walk(double distance, bool fromEnd, Answer&& answer) const;

    std::vector<RVector> m_vertices;
    std::vector<double> m_bulges;
    bool m_closed = false;
};

#endif
