#ifndef KVX_DRAWINGS_CFRAMEDRAWINGPROCESSOR_H
#define KVX_DRAWINGS_CFRAMEDRAWINGPROCESSOR_H

#include "drawings/CBaseDrawingProcessor.h"

#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RVector.h"
#include "catalogue/CDRNDictionary.h"

#include <string>

class CDRNStorage;
class CJBSPackingPlan;
class CJBSSealedObject;
class CJBSSealedModule;
class CJBSTransit;
class CJBSTransitUIConfig;
class CSpecTableProcessor;

/// A view of a transit's frame on a drawing sheet, imported from the catalogue's templates:
/// the front view, which receives the packing plan, the side views and the position notes,
/// or one of the two side views. Lengths are millimetres, y upwards.
class CFrameDrawingProcessor : public CBaseDrawingProcessor {
public:
    /// Layers of the packing plan's outlines and symbols, and of its texts.
    static constexpr const char* PackingPlanLayer = "PACKING_PLAN";
    static constexpr const char* PackingPlanTextLayer = "PACKING_PLAN_TEXT";

    /// Opens its catalogue sets on `storage` and takes position numbers from `table`;
    /// neither owned.
    CFrameDrawingProcessor(CDRNStorage* storage, CSpecTableProcessor* table);

    /// Mirrors the drawing about the y axis (the box's left edge goes to minus its right).
    void MirrorAboutYAxis();
    /// Moves the drawing so that its right (left) edge stands at x = 0.
    void AlignRightEdgeToOrigin();
    void AlignLeftEdgeToOrigin();
    /// Inverts the frozen flag of the sleeve's hidden lines, "VS_SL_INVIS".
    void ToggleSleeveInvisibleLayer();

    /// Scales `side` by `scale` about the origin, moves it by `offset`, spreads its
    /// dimension levels and merges it into this view.
    void PlaceFirstSideView(
        CFrameDrawingProcessor* side, CJBSTransit* transit, double scale, const RVector& offset);
    /// The same, with the depth note when the transit's installation has a depth frame.
    void PlaceSecondSideView(
        CFrameDrawingProcessor* side, CJBSTransit* transit, double scale, const RVector& offset);
    /// The position number of the depth frame's extra part over a leader from the top-right
    /// corner of the view (dimensions left out of the corner), on "NOTES_LAYER".
    void DrawDepthNote();

    /// Scales the drawing by the largest standard scale at which `views` fits `rectangle`
    /// and centres `views` in it; returns the scale and the offset through the pointers.
    /// With a rectangle or views box that has no width or height the drawing keeps scale 1
    /// and its place.
    void FitIntoRectangle(const RBoundingBox& rectangle, const RBoundingBox& views,
        double* scale, RVector* offset);
    /// The largest standard scale not above `fit`; `fit` itself below the smallest one.
    static double StandardScale(double fit);

    /// Draws the transit's placed sealed objects, mapped by `scale` and `origin` from
    /// packing coordinates, and sets the legend layers. 0 for a null transit, else 1.
    int DrawPackingPlan(CJBSTransit* transit, const double& scale, const RVector& origin);
    /// Freezes or thaws the template's legends by the options' legend flag and language.
    void SetLegendLayers(const CJBSTransitUIConfig& options);

    /// A cross of two diagonals about (x, y) with half size `s`, on the current layer.
    void DrawCross(double x, double y, double s);

    /// A rectangle of the drawing, top above bottom.
    struct Area {
        double top = 0.0;
        double bottom = 0.0;
        double left = 0.0;
        double right = 0.0;
    };
    /// One placed object: outline, cable places or symbols and its catalogue name, mapped
    /// by `scale` and `origin`; an object with a cut-out gets its outline only.
    void DrawSealedObject(CJBSSealedObject* object, CJBSPackingPlan& plan, double scale,
        const RVector& origin, bool ex);
    /// The outer rectangle without the sides whose `mask` bit is set (`CJBSPackingPlan`'s
    /// frame edges) and, around a cut-out `inner` of some area, without the stretches the
    /// cut-out spans, then the cut-out's sides that lie inside.
    void DrawObjectOutline(const Area& outer, const Area& inner, int mask);
    /// The module's cable places in `area`: circles, crosses for the cables and the cables'
    /// ids, as the options taken by the last `DrawPackingPlan` ask.
    void DrawModule(const CJBSSealedModule& module, const Area& area, double textHeight);
    /// Hexagons with circles of a compression unit of the frame's `unitType`; their number
    /// (0 for type 1).
    int DrawComprUnitSymbols(const CJBSSealedObject& object, const Area& area, int unitType);

private:
    /// Undoes `scale` on the heights of the legend's texts, which are read on the paper.
    void keepLegendHeight(double scale);
    void placeSideView(CFrameDrawingProcessor* side, double scale, const RVector& offset);
    void addLine(double x1, double y1, double x2, double y2);

    CDRNStorage* m_storage;
    CSpecTableProcessor* m_table;
    CDRNDictionary m_dictionary;
    bool m_useCableIds = false;
    bool m_noCableIndicator = false;
};

#endif
