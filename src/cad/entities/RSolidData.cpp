/*
 * Stores the corners of a filled triangle or quadrilateral as a closed polyline with straight
 * edges. Shape queries and grips use the corners in stored order, whereas export reorders them so
 * that the outline runs round the area. Code that needs the drawn outline has to go through
 * exportOutline, not getShapes.
 */
#include "cad/entities/RSolidData.h"

#include "cad/entities/EntityDataHelpers_p.h"
#include "cad/import_export/RExporter.h"

#include <limits>

RSolidData::RSolidData() : REntityData(nullptr) { }

RSolidData::RSolidData(const RVector& first, const RVector& second, const RVector& third,
    const RVector& fourth)
    : RSolidData()
{
    for (const RVector& corner : { first, second, third, fourth })
        AppendVertex(corner, 0);
    // Closing supplies the edge from the last corner back to the first, so the first corner is not
    // stored twice.
    SetClosed(true);
}

RSolidData::RSolidData(const RVector& first, const RVector& second, const RVector& third)
    : RSolidData()
{
    for (const RVector& corner : { first, second, third })
        AppendVertex(corner, 0);
    SetClosed(true);
}

RSolidData::RSolidData(RDocument* document, const RSolidData& other) : RSolidData(other)
{
    placeInDocument(*this, document, /*byLayerLinetype=*/true);
}

RShapeList RSolidData::getShapes(const RBoundingBox&, bool) const
{
    auto outline = std::make_shared<RPolyline>();
    for (const RVector& corner : vertexList(*this))
        outline->AppendVertex(corner, 0);
    outline->SetClosed(true);
    return { outline };
}

std::vector<RVector> RSolidData::getReferencePoints(int) const
{
    return vertexList(*this);
}

bool RSolidData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    return moveMatchingVertices(*this, referencePoint, targetPoint);
}

// Stored corners run in a zigzag: (0,0), (1,0), (0,1), (1,1) joined in that order would cross
// themselves. Taking them as 1, 2, 4, 3 gives (0,0), (1,0), (1,1), (0,1), the square's border.
void RSolidData::exportOutline(RExporter& exporter) const
{
    const int count = VertexCount();
    if (count < 3)
        return;
    RPolyline outline;
    outline.AppendVertex(GetVertexAt(0), 0);
    outline.AppendVertex(GetVertexAt(1), 0);
    // The fourth corner goes in before the third; a triangle skips it and keeps the order 1, 2, 3.
    if (count > 3)
        outline.AppendVertex(GetVertexAt(3), 0);
    outline.AppendVertex(GetVertexAt(2), 0);
    outline.SetClosed(true);
    exporter.ExportPolyline(outline, /*polylineGen=*/true,
        std::numeric_limits<double>::quiet_NaN());
}
