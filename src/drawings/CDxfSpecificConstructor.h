#ifndef KVX_DRAWINGS_CDXFSPECIFICCONSTRUCTOR_H
#define KVX_DRAWINGS_CDXFSPECIFICCONSTRUCTOR_H

#include "drawings/CDxfGView.h"

#include <QSizeF>

/// The builder every caller makes: the drawing of a transit from its frame, sleeve and
/// installation, and the preparation of a printing device.
class CDxfSpecificConstructor : public CDxfGView {
public:
    using CDxfGView::CDxfGView;

    /// Front view of the frame and the sleeve, the side views the installation asks for,
    /// then the framed or unframed layout and the merge. Nothing without a complete frame or
    /// its template's name; a sleeve type without template leaves the front view alone.
    void BuildDrawing(CJBSTransit* transit, bool stack, bool framed) override;

    /// Sets the scales for `device` before painting: with a sheet `format` (millimetres) the
    /// drawing is scaled to it and drawn at 0.96 of the device's pixels per millimetre;
    /// without, at the device's own pixels per millimetre, moved to start at the origin and
    /// shifted by the device's `physicalOffset` (pixels).
    void PrepareDevice(QPainter* device, const QSizeF* format, const QPoint& physicalOffset);
    /// Forgets the device's size and gives the device its brush back.
    void ReleaseDevice();
};

#endif
