#ifndef KVX_CAD_GUI_RGRAPHICVIEW_H
#define KVX_CAD_GUI_RGRAPHICVIEW_H

#include "cad/gui/RPainter.h"
#include "cad/shapes/RVector.h"
#include "cad/variant/RColor.h"

#include <memory>

class RDocument;
class REntity;
class RLinetype;
class RShape;

/// Shows a drawing document in a rectangle of device pixels: factors fx, fy (pixels per drawing
/// unit) and an integer offset of the drawing origin from the left and bottom edges.
/// device x = x * fx + offset x, device y = H - y * fy - offset y.
/// A derived view supplies the area's size and the repaint of its window.
class RGraphicView {
public:
    virtual ~RGraphicView() = default;

    virtual int GetViewWidth() const = 0;
    virtual int GetViewHeight() const = 0;
    virtual void Repaint() = 0;
    virtual void ViewChangedHookA() {}
    virtual void ViewChangedHookB() {}
    /// Makes the view's painter (`m_painter`) and answers it.
    virtual RPainter* CreatePainter() = 0;
    RPainter* GetPainter() const { return m_painter.get(); }
    void DeletePainter() { m_painter.reset(); }

    void SetDocument(RDocument* document) { m_document = document; }
    RDocument* GetDocument() const { return m_document; }

    /// fx becomes |f|; a zero or non-finite factor becomes 1.0 so no conversion divides by 0.
    void SetFactorX(double f);
    void SetFactorY(double f);
    const RVector& GetFactor() const { return m_factor; }
    int GetOffsetX() const { return m_offsetX; }
    int GetOffsetY() const { return m_offsetY; }

    double ScaleLengthX(double l) const { return m_factor.GetX() * l; }
    double ScaleLengthY(double l) const { return m_factor.GetY() * l; }
    RVector ModelToScreen(double x, double y) const;
    double ModelYToScreen(double y) const;
    /// The drawing point under a device point, taken to whole pixels first (halves upward).
    RVector ScreenToModel(const RVector& device) const;
    double ScreenXToModel(int xi) const;
    double ScreenYToModel(int yi) const;

    /// Fits the document's box (with the origin when `includeOrigin`) into the area and
    /// centres the box.
    void FitToWindow(bool includeOrigin, bool keepAspect);
    void CenterHorizontally();
    void CenterVertically();
    /// Makes the rectangle spanned by the two corners fill the area.
    void ShowArea(const RVector& c1, const RVector& c2, bool keepAspect);
    /// Magnifies by `f` about `center` (the middle of the area when invalid).
    void ZoomAbout(double f, const RVector& center);
    void ZoomOutAbout(double f, const RVector& center);
    /// Stretches by `f` about the middle of the area.
    void ZoomX(double f);
    void ZoomY(double f);
    /// Shrinks by `f` toward the left (bottom) edge.
    void ZoomOutX(double f);
    void ZoomOutY(double f);
    void MoveView(int dx, int dy);
    /// 0 moves the picture up, 1 left, 2 right, 3 down by 50 pixels; other values only repaint.
    void ScrollStep(int direction);
    /// Runs hook B, then hook A, and repaints once the outermost refresh of any view returns:
    /// refreshes the hooks start repaint once, and hooks nested 100 deep are not run.
    void Refresh();

    /// 4 draws black on white; any other value draws each entity's own colour on the
    /// background colour.
    void SetColorMode(int mode) { m_colorMode = mode; }
    void SetBackgroundColor(const RColor& color) { m_background = color; }

    /// Paints the current block's entities in ascending id order, skipping those outside the
    /// area; makes a painter for the pass when the view has none.
    void DrawAllEntities();
    /// Draws `entity` unless it is hidden or its box lies wholly outside the area widened by
    /// one pixel.
    virtual void DrawEntityIfVisible(const REntity* entity, int unused);
    /// Points, lines, polylines, arcs, circles, texts and rotated, radial and diametric
    /// dimensions are drawn, each by its own operation below; other kinds are not.
    void DrawEntity(const REntity* entity);

    // One operation per kind; each does nothing without a painter or for a null entity.
    // Lines, arcs and circles are drawn only when their linetype has no dashes.
    void DrawPointEntity(const REntity* entity);
    void DrawLineEntity(const REntity* entity);
    /// Each segment of the polyline, as `DrawShape` draws it.
    void DrawPolylineEntity(const REntity* entity);
    void DrawArcEntity(const REntity* entity);
    void DrawCircleEntity(const REntity* entity);
    /// The entity's shapes (its glyphs laid out).
    void DrawTextEntity(const REntity* entity);
    /// The shapes of the dimension's data.
    void DrawDimensionEntity(const REntity* entity);

    /// Pen and brush for an entity: black in colour mode 4, otherwise its colour (its layer's
    /// when by layer) as `ShownColor` shows it on the background.
    void ApplyEntityPen(const REntity* entity);
    /// Black and white, and a colour left by layer or by block (a layer made without a colour
    /// of its own), stand for "the colour of the pen": they are shown in whichever of the two
    /// contrasts with `background`. Any other colour is shown as it is.
    static RColor ShownColor(const RColor& color, const RColor& background);
    /// The entity's linetype, "CONTINUOUS" when its id names none.
    std::shared_ptr<RLinetype> FindEntityLinetype(const REntity* entity) const;
    /// Lines, arcs and triangles; other shapes are skipped. The pen is left as it is.
    void DrawShape(const RShape& shape);
    void DrawShapes(const std::vector<std::shared_ptr<RShape>>& shapes);

protected:
    /// Applies the pen and answers whether the entity's linetype is solid; false, leaving the
    /// pen, when the entity has no linetype.
    bool ApplyPenForSolidLinetype(const REntity* entity);
    /// The first shape of class `Shape` among the entity data's shapes; null when none.
    template <typename Shape>
    std::shared_ptr<const Shape> DataShape(const REntity* entity) const;

    /// The hooks and the repaint that end every change of the transform.
    void ViewChanged();

    RDocument* m_document = nullptr;
    std::unique_ptr<RPainter> m_painter;
    RColor m_background{0, 0, 0, 255, RColor::Fixed};
    int m_colorMode = 0;
    int m_suppression = 0;
    RVector m_factor{1.0, 1.0, 0, true};
    int m_offsetX = 0;
    int m_offsetY = 0;
};

#endif
