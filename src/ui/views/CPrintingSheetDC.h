#ifndef KVX_UI_VIEWS_CPRINTINGSHEETDC_H
#define KVX_UI_VIEWS_CPRINTINGSHEETDC_H

#include "ui/views/CBlankSheetDC.h"

#include <QSizeF>

/// The printed sheet: the packing area scaled to fill the page less 5 mm on each side in the
/// tighter direction and centred, every cable as the cable picture, only objects whose
/// top-left corner lies on the sheet.
class CPrintingSheetDC : public CBlankSheetDC {
public:
    /// Sets the mapping onto a page of `pageMillimetres` at `pixelsPerMillimetre`; false,
    /// with nothing to print, for a sheet of zero width or height or a page no larger than
    /// its margins.
    bool PreparePrinterDC(const QSizeF& pageMillimetres, double pixelsPerMillimetre);
    /// Draws the paper, the objects and the section boundaries.
    void Print(QPainter& painter);

protected:
    PlanRect GetVisibleRect(const PlanRect& rect) const override;
    void OutputPicture(QPainter& painter, const CJpegDrawing& picture, const QString& key,
        const QRect& rect, double angle, QColor colour) override;

private:
    bool m_prepared = false;
};

#endif
