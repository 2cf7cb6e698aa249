#ifndef KVX_CAD_IMPORT_EXPORT_REXPORTER_H
#define KVX_CAD_IMPORT_EXPORT_REXPORTER_H

#include "cad/document/REntityData.h"
#include "cad/linetypes/RDashPattern.h"

#include <deque>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class RArc;
class RBlock;
class RCircle;
class RDocument;
class REllipse;
class REntity;
class RExplodable;
class RLayer;
class RLine;
class RLinetype;
class RPoint;
class RPolyline;
class RRay;
class RSpline;
class RTriangle;
class RXLine;

/// The base of every exporter of a drawing: it walks the document (linetypes, layers, blocks,
/// then the entities in draw order), keeps the state of the entity being exported (entity
/// stack, its layer, the enclosing block references, the current linetype pattern) and breaks
/// shapes down into the primitives a concrete exporter implements: line segments,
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
    /// enclosing block references; nothing without a current entity. The colour is not set.
    virtual void SetEntityAttributes(bool forceSelected);
    virtual void SetColor(const RColor& color);
    /// A fixed colour from components 0 … 1 (any other component gives the invalid value),
    /// handed to `SetColor`.
    virtual void SetColorRgba(float red, float green, float blue, float alpha);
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
    /// The flag of the current entity's data; false without a current entity.
    virtual bool IsEntityFlagged() const;

    virtual void PrepareExport();
    virtual void EndExport();
    /// The whole walk: `PrepareExport`, `StartExport` (its refusal ends the walk with false),
    /// the linetypes, layers and blocks, `BeforeEntities`, every live entity of every block in
    /// draw order, `EndExport`.
    virtual bool ExportDocument();
    /// True here; false stops `ExportDocument`.
    virtual bool StartExport();
    /// `ExportLayer` for each layer of the document, by ascending id.
    virtual void ExportLayers();
    /// `ExportBlock` for each block of the document, by ascending id.
    virtual void ExportBlocks();
    virtual void BeforeEntities();
    /// `ExportLinetype` for each linetype of the document, by ascending id.
    virtual void ExportLinetypes();
    virtual void ExportLayer(const RLayer& layer);
    /// `ExportBlock` with the block of that id unless it is frozen; with null when there is
    /// no such block.
    virtual void ExportBlockById(int blockId);
    /// `block` is null for an unknown block; the base ignores both.
    virtual void ExportBlock(const RBlock* block);
    virtual void ExportLinetype(const RLinetype& linetype);

    /// `ExportEntityById` for each id, ascending, not forced selected.
    virtual void ExportEntityIds(const std::set<int>& entityIds, bool allBlocks);
    /// The entities of the current block that meet `box` (locked layers included), by
    /// ascending id, each from any block.
    virtual void ExportIntersectedEntities(const RBoundingBox& box);
    /// Every entity of the document (of every block with `allBlocks`; undone ones with
    /// `includeUndone`) in draw order.
    virtual void ExportEntities(bool allBlocks, bool includeUndone);
    /// Exports the entity of that id; an id without an entity goes to `UnexportEntity`.
    virtual void ExportEntityById(int entityId, bool allBlocks, bool forceSelected);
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
    /// Told of an entity id that has no entity; nothing here.
    virtual void UnexportEntity(int entityId);

    /// `ExportShape` for each non-null shape, in order.
    virtual void ExportShapes(const RShapeList& shapes);
    /// Lines, arcs, circles and triangles go to their own export; other shapes are ignored.
    virtual void ExportShape(const std::shared_ptr<RShape>& shape);
    /// One piece of a shape without any pattern: a line as one segment, an arc as chords, a
    /// spline to `ExportSplineSegment`; other shapes are ignored.
    virtual void ExportShapeSegment(const std::shared_ptr<RShape>& shape);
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
    /// Arcs without a valid centre or with a radius of 0 or less are ignored. An arc of an
    /// entity with a pattern goes out as chords along which the pattern runs on, starting at
    /// `offset` (NaN: centred on the arc); any other arc goes out as solid chords.
    virtual void ExportArc(const RArc& arc, double offset);
    /// The arc as chords of about twice the chord hint; with `allowForZeroLength` a full
    /// circle is one zero-length line.
    virtual void ExportArcSegment(const RArc& arc, bool allowForZeroLength);
    /// The ellipse or elliptic arc as a polyline through its points every 0.05 of its
    /// parameter (from the start to the end parameter, the way the arc runs), exported whole
    /// with `offset`. An ellipse with a radius below 1e-9 is ignored.
    virtual void ExportEllipse(const REllipse& ellipse, double offset);
    /// With `polylineGen` the pattern runs on along the whole polyline, otherwise it starts
    /// again on each segment.
    virtual void ExportPolyline(const RPolyline& polyline, bool polylineGen, double offset);
    /// The spline's approximating segments with the pattern running on along them, as a
    /// polyline with `polylineGen`. A spline without curve evaluation has none.
    virtual void ExportSpline(const RSpline& spline, double offset);
    /// Nothing here.
    virtual void ExportSplineSegment(const RSpline& spline);
    /// The shape's lines and arcs in order; with a pattern, `offset` carries on from one
    /// segment to the next.
    virtual void ExportExplodable(const RExplodable& shape, double offset);
    /// The triangles (p1, p2, p3) and (p3, p4, p1).
    virtual void ExportQuad(const RVector& p1, const RVector& p2, const RVector& p3,
        const RVector& p4);
    /// The upright quad over p1 → p2, `height` high in z.
    virtual void ExportVerticalQuad(const RVector& p1, const RVector& p2, double height);
    /// The box's surface as twelve triangles.
    virtual void ExportBox(const RBoundingBox& box);
    virtual void ExportTriangle(const RTriangle& triangle) = 0;
    /// The axis-parallel rectangle with the opposite corners p1 and p2, at z 0.
    virtual void ExportRectangle(const RVector& p1, const RVector& p2);
    /// The factor by which patterns are scaled for export; 1.0 here.
    virtual double GetPatternFactor(const RDashPattern& pattern) const;

private:
    /// The current pattern scaled by `GetPatternFactor`, when it has at least two dashes.
    bool scaledPattern(RDashPattern& scaled) const;
    /// `offset`, or where the scaled pattern is centred on `length` when `offset` is NaN and
    /// an entity with a pattern is being exported.
    double startOffset(double length, double offset) const;
    /// The chord points of `arc` from its start to its end point, each with the direction
    /// that its chord is exported with.
    std::vector<std::pair<RVector, double>> arcChords(const RArc& arc) const;
    void exportSegment(const RShape& segment, double offset);

    RDocument* m_document;
    RDashPattern m_pattern;
    std::deque<const REntity*> m_entityStack;
    std::shared_ptr<RLayer> m_currentLayer;
    RBlockReferenceStack m_blockRefStack;
    double m_chordHint = 0.5;
};

#endif
