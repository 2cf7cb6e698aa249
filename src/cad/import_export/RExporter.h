#ifndef KVX_CAD_IMPORT_EXPORT_REXPORTER_H
#define KVX_CAD_IMPORT_EXPORT_REXPORTER_H

#include "cad/document/REntityData.h"
#include "cad/linetypes/RDashPattern.h"

#include <deque>
#include <memory>

class RArc;
class RCircle;
class RDocument;
class REllipse;
class REntity;
class RLayer;
class RLine;
class RPoint;
class RPolyline;
class RRay;
class RSpline;
class RTriangle;
class RXLine;

/// The base of every exporter of a drawing: it keeps the state of the entity being exported
/// (entity stack, its layer, the enclosing block references, the current linetype pattern)
/// and breaks shapes down into the primitives a concrete exporter implements: line segments,
/// construction lines, rays, points and triangles. Entities hand their geometry over through
/// `REntity::exportEntity`, calling the shape operations here.
class RExporter {
public:
    /// `document` is not owned and must outlive the exporter.
    explicit RExporter(RDocument* document);
    virtual ~RExporter();
    RExporter(const RExporter&) = delete;
    RExporter& operator=(const RExporter&) = delete;

    /// The exported document; a missing one is reported.
    RDocument* GetDocument() const;

    /// Takes the current entity's lineweight and linetype, resolved through its layer and the
    /// enclosing block references; nothing without a current entity.
    virtual void SetEntityAttributes(bool forceSelected);
    virtual void SetColor(const RColor& color);
    /// Only checks that `weight` is not negative; the base keeps no lineweight.
    virtual void SetLineweight(int weight);
    /// The pattern of that linetype of the current entity's document (the exporter's without
    /// one) becomes current; an unknown id keeps the current pattern.
    virtual void SetLinetypeId(int linetypeId);
    /// Copies `pattern` into the current pattern; one without dashes is reported first.
    virtual void SetLinetypePattern(const RDashPattern& pattern);
    virtual RDashPattern GetLinetypePattern() const;
    /// The innermost block reference being exported, else the current entity, else null.
    virtual const REntity* GetBlockRefOrEntity() const;
    /// The entity being exported, null outside `ExportEntity`.
    virtual const REntity* GetEntity() const;

    /// Exports one entity: without `allBlocks` only one of its document's current block.
    /// While its geometry is handed over it is on the entity stack (a block reference also on
    /// the block-reference stack) and its layer is current.
    virtual void ExportEntity(const REntity& entity, bool preview, bool allBlocks,
        bool forceSelected);
    /// `topLevel` is false for entities exported inside a block reference.
    virtual void StartEntity(bool topLevel);
    virtual void EndEntity();
    /// Sets the current entity's attributes and has it hand over its geometry.
    virtual void ExportCurrentEntity(bool preview, bool forceSelected);

    /// `ExportShape` for each non-null shape, in order.
    virtual void ExportShapes(const RShapeList& shapes);
    /// Lines, arcs, circles and triangles go to their own export; other shapes are ignored.
    virtual void ExportShape(const std::shared_ptr<RShape>& shape);
    /// Exports `line` dashed by the current pattern, starting the pattern at `offset` (NaN:
    /// the pattern is centred on the line). Answers the pattern position reached: the total
    /// of the last dash when it is drawn, infinity when it is a gap, NaN when the line went
    /// out whole or not at all.
    virtual double ExportLine(const RLine& line, double offset);
    /// One solid piece of a line; `angle` is the direction of the whole line.
    virtual void ExportLineSegment(const RLine& line, double angle) = 0;
    virtual void ExportXLine(const RXLine& xline) = 0;
    virtual void ExportRay(const RRay& ray) = 0;
    virtual void ExportPoint(const RPoint& point) = 0;
    /// The circle as a full counter-clockwise arc from 0 to 2π.
    virtual void ExportCircle(const RCircle& circle);
    /// Arcs without a valid centre or with a radius of 0 or less are ignored; every other
    /// arc goes out as chords.
    virtual void ExportArc(const RArc& arc, double offset);
    /// The arc as chords of about twice the chord hint; with `allowForZeroLength` a full
    /// circle is one zero-length line.
    virtual void ExportArcSegment(const RArc& arc, bool allowForZeroLength);
    /// The ellipse or elliptic arc as a polyline through its points every 0.05 of its
    /// parameter (from the start to the end parameter, the way the arc runs), exported whole
    /// with `offset`. An ellipse with a radius below 1e-9 is ignored.
    virtual void ExportEllipse(const REllipse& ellipse, double offset);
    /// Nothing in the base: a spline carries no evaluated curve to break down.
    virtual void ExportSpline(const RSpline& spline, double offset);
    /// With `polylineGen` the pattern runs on along the whole polyline, otherwise it starts
    /// again on each segment.
    virtual void ExportPolyline(const RPolyline& polyline, bool polylineGen, double offset);
    /// The polyline's lines and arcs in order; with a pattern, `offset` carries on from one
    /// segment to the next.
    virtual void ExportExplodable(const RPolyline& polyline, double offset);
    virtual void ExportTriangle(const RTriangle& triangle) = 0;
    /// The factor by which patterns are scaled for export; 1.0 here.
    virtual double GetPatternFactor(const RDashPattern& pattern) const;

private:
    /// The current pattern scaled by `GetPatternFactor`, when it has at least two dashes.
    bool scaledPattern(RDashPattern& scaled) const;
    void exportSegment(const RShape& segment, double offset);

    RDocument* m_document;
    RDashPattern m_pattern;
    std::deque<const REntity*> m_entityStack;
    std::shared_ptr<RLayer> m_currentLayer;
    RBlockReferenceStack m_blockRefStack;
    double m_chordHint = 0.5;
};

#endif
