#ifndef KVX_CAD_GUI_RGRAPHICVIEW_H
#define KVX_CAD_GUI_RGRAPHICVIEW_H

#include "cad/shapes/RVector.h"

class RDocument;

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

protected:
    /// The hooks and the repaint that end every change of the transform.
    void ViewChanged();

    RDocument* m_document = nullptr;
    int m_suppression = 0;
    RVector m_factor{1.0, 1.0, 0, true};
    int m_offsetX = 0;
    int m_offsetY = 0;
};

#endif
