#ifndef KVX_CAD_ENTITIES_ENTITYDATAHELPERS_P_H
#define KVX_CAD_ENTITIES_ENTITYDATAHELPERS_P_H

#include "cad/document/RDocument.h"
#include "cad/document/REntityData.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RXLine.h"

#include <algorithm>
#include <vector>

/// Puts copied entity data into `document`; with `byLayerLinetype` and a document the data
/// takes the document's by-layer linetype, whatever it held.
inline void placeInDocument(REntityData& data, RDocument* document, bool byLayerLinetype)
{
    data.setDocument(document);
    if (byLayerLinetype && document != nullptr)
        data.setLinetypeId(document->GetLinetypeId("BYLAYER"));
}

/// Whether `a` and `b` are the same point within 1e-9 in x, y and z: how grips are matched.
inline bool isSameGrip(const RVector& a, const RVector& b)
{
    return a.AlmostEquals(b, 1e-9);
}

/// The points c + (r, 0), c + (0, r), c - (r, 0), c - (0, r) at 0, 90, 180 and 270 degrees.
inline std::vector<RVector> quadrantPoints(const RVector& centre, double radius)
{
    const double x = centre.GetX();
    const double y = centre.GetY();
    const double z = centre.GetZ();
    const bool valid = centre.IsValid();
    return { RVector(x + radius, y, z, valid), RVector(x, y + radius, z, valid),
        RVector(x - radius, y, z, valid), RVector(x, y - radius, z, valid) };
}

/// Whether `point` is one of the four quadrant points of the circle (`centre`, `radius`).
inline bool isQuadrantGrip(const RVector& point, const RVector& centre, double radius)
{
    const auto quadrants = quadrantPoints(centre, radius);
    return std::any_of(quadrants.begin(), quadrants.end(),
        [&](const RVector& quadrant) { return isSameGrip(point, quadrant); });
}

/// The vertices of `polyline` in order.
inline std::vector<RVector> vertexList(const RPolyline& polyline)
{
    std::vector<RVector> vertices;
    for (int i = 0; i < polyline.VertexCount(); ++i)
        vertices.push_back(polyline.GetVertexAt(i));
    return vertices;
}

/// Moves every vertex of `polyline` at `referencePoint` to `targetPoint`; true when one moved.
inline bool moveMatchingVertices(
    RPolyline& polyline, const RVector& referencePoint, const RVector& targetPoint)
{
    bool moved = false;
    for (int i = 0; i < polyline.VertexCount(); ++i) {
        if (isSameGrip(referencePoint, polyline.GetVertexAt(i))) {
            polyline.SetVertexAt(i, targetPoint);
            moved = true;
        }
    }
    return moved;
}

/// Moves every point of `points` at `referencePoint` to `targetPoint`; true when one moved.
inline bool moveMatchingPoints(
    std::vector<RVector>& points, const RVector& referencePoint, const RVector& targetPoint)
{
    bool moved = false;
    for (RVector& point : points) {
        if (isSameGrip(referencePoint, point)) {
            point = targetPoint;
            moved = true;
        }
    }
    return moved;
}

/// The grips of a construction line or ray: the base point moves the whole line, then the
/// second point (taken after that move) turns and stretches it about the base point. True
/// when either changed it.
inline bool moveLineGrips(RXLine& line, const RVector& referencePoint, const RVector& targetPoint)
{
    bool moved = false;
    if (isSameGrip(referencePoint, line.GetBasePoint())) {
        line = RXLine(targetPoint, line.GetDirection());
        moved = true;
    }
    if (isSameGrip(referencePoint, line.SecondPoint())) {
        line.SetSecondPoint(targetPoint);
        moved = true;
    }
    return moved;
}

#endif
