#ifndef KVX_CAD_ENTITIES_RHATCHDATA_H
#define KVX_CAD_ENTITIES_RHATCHDATA_H

#include "cad/document/REntityData.h"

#include <memory>
#include <string>
#include <vector>

/// The data of a hatch: a fill pattern (solid flag, name, scale, angle, origin) and a
/// boundary of loops, each an ordered list of edges (lines, arcs, circles, ellipses,
/// splines). A hatch is carried for the drawing file: it has no shapes, no box and no
/// distance, so it is never drawn nor hit; the editing operations act on its edges.
///
/// Edges are shared pointers owned by the hatch; copies clone them, `getLoop` hands out the
/// hatch's own.
class RHatchData : public REntityData {
public:
    using Loop = std::vector<std::shared_ptr<RShape>>;

    /// No document, a solid "SOLID" pattern of scale 1 and angle 0 at the origin, no loops.
    RHatchData();
    /// The given pattern, its origin at (0, 0, 0), no loops; no document.
    RHatchData(
        bool solid, double patternScale, double patternAngle, const std::string& patternName);
    /// A copy of `other` (see `assign`) in `document`, which gives it its by-layer linetype.
    RHatchData(RDocument* document, const RHatchData& other);
    /// A copy of the attributes and pattern, the edges cloned (see `assign`).
    RHatchData(const RHatchData& other);
    RHatchData& operator=(const RHatchData& other) { return assign(other); }

    /// Copies the attributes and pattern and rebuilds the loops from clones of `other`'s
    /// edges through `addBoundary`, so that a loop whose edges do not join within 0.001
    /// becomes several. Edges of other kinds than line, arc, circle, ellipse and spline are
    /// left out.
    RHatchData& assign(const RHatchData& other);
    /// Appends an empty loop.
    void newLoop();
    /// Appends `shape` (not copied) to the last loop. A polyline goes in as its segments. An
    /// edge whose start lies more than 0.001 (in x, y or z) from the end of the loop's last
    /// edge opens a new loop first; circles and edges without ends never do. Without a loop
    /// the shape is dropped.
    void addBoundary(const std::shared_ptr<RShape>& shape);
    /// A copy of loop `index`, holding the hatch's own edges; empty for a missing loop.
    Loop getLoop(int index) const;
    int getLoopCount() const { return int(m_loops.size()); }

    bool isSolid() const { return m_solid; }
    double getPatternScale() const { return m_patternScale; }
    double getPatternAngle() const { return m_patternAngle; }
    std::string getPatternName() const { return m_patternName; }
    RVector getOriginPoint() const { return m_originPoint; }
    void setOriginPoint(const RVector& origin) { m_originPoint = origin; }

    /// Invalid: a hatch has no extent.
    RBoundingBox getBoundingBox(bool entityBoxFlag) const override;
    /// Per edge: a line's or arc's start, a circle's centre, a full ellipse's centre or an
    /// elliptic arc's start, a spline's fit points (its control points without fit points).
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// (0, 0, 0).
    RVector getPointOnEntity() const override;
    /// NaN: a hatch is never hit.
    double getDistanceTo(const RVector& point, bool limited, double range, bool option,
        double maxDistance) const override;
    /// False.
    bool intersectsWith(const RShape& shape) const override;
    /// Moves every edge point at `referencePoint`: line and arc ends (an arc keeping its
    /// bulge), circle and full-ellipse centres, elliptic-arc ends (turning the arc), spline
    /// control points. True when one moved.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
    /// Every edge moves; the pattern stays.
    bool move(const RVector& offset) override;
    /// Every edge turns about `centre`, and the pattern angle by `angle`.
    bool rotate(double angle, const RVector& centre) override;
    using REntityData::scale;
    /// Every edge is scaled; the pattern scale by the x factor alone.
    bool scale(const RVector& factors, const RVector& centre) override;
    using REntityData::mirror;
    /// Every edge is mirrored, and the pattern direction with them: the angle becomes twice
    /// the axis angle minus the pattern angle.
    bool mirror(const RLine& axis) override;
    /// Moves the edge points inside `area`; true when one moved.
    bool stretch(const RPolyline& area, const RVector& offset) override;

private:
    /// Runs `change` on every edge of every loop; true when any call answered true.
    template <typename Change> bool forEachEdge(Change&& change);

    bool m_solid = true;
    double m_patternScale = 1.0;
    double m_patternAngle = 0;
    std::string m_patternName = "SOLID";
    RVector m_originPoint = RVector(0, 0, 0);
    std::vector<Loop> m_loops;
};

#endif
