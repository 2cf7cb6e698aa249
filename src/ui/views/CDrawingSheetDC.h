#ifndef KVX_UI_VIEWS_CDRAWINGSHEETDC_H
#define KVX_UI_VIEWS_CDRAWINGSHEETDC_H

#include "ui/views/CBlankSheetDC.h"
#include "ui/views/CPicturesCache.h"

#include <QImage>

/// The screen sheet: renders into a back buffer the size of the view's viewport, which the
/// view copies to the window. Pictures come scaled from its own pictures cache; cables of a
/// coloured cable type are filled circles.
class CDrawingSheetDC : public CBlankSheetDC {
public:
    /// Sets the mapping for a sheet shown at `pixelsPerMillimetre` (the screen's physical
    /// resolution times the zoom factor) with the full rectangle's top-left corner at device
    /// (-scrollX, -scrollY); false before `Init`.
    bool PrepareBlankSheetDC(double pixelsPerMillimetre, int scrollX, int scrollY);
    /// Renders the whole visible sheet into the back buffer of `viewport` size; `dirty` is the
    /// device area being repainted.
    void DrawSheet(const QSize& viewport, const QRect& dirty);
    /// The rendered back buffer, in device coordinates of the viewport.
    const QImage& GetBackBuffer() const { return m_backBuffer; }
    /// Forgets the scaled pictures: the zoom changed.
    void ClearPicturesCache() { m_pictures.Clear(); }
    const CPicturesCache& GetPicturesCache() const { return m_pictures; }

protected:
    /// Objects overlapping the repainted area, all of them while the area is empty.
    PlanRect GetVisibleRect(const PlanRect& rect) const override;
    void OutputPicture(QPainter& painter, const CJpegDrawing& picture, const QString& key,
        const QRect& rect, double angle, QColor colour) override;

private:
    CPicturesCache m_pictures;
    QImage m_backBuffer;
    /// The repainted area in device pixels.
    QRect m_clip;
};

#endif
