#ifndef KVX_CAD_GUI_RPAINTER_H
#define KVX_CAD_GUI_RPAINTER_H

#include "cad/gui/RPen.h"
#include "cad/shapes/RVector.h"
#include "cad/variant/RColor.h"

#include <vector>

class CJpegDrawing;

/// A whole device pixel.
struct RDevicePoint {
    int x = 0;
    int y = 0;
    bool operator==(const RDevicePoint&) const = default;
};

/// The nearest whole number, halves rounded up (2.5 gives 3, -2.5 gives -2). NaN gives 0 and
/// values beyond the int range are clamped, so hostile coordinates cannot overflow.
int NearestInteger(double v);

/// The drawing surface the graphic view paints on: primitives in device coordinates held as
/// doubles, a current pen and brush, and a device offset added before coordinates become
/// whole pixels.
class RPainter {
public:
    virtual ~RPainter() = default;

    virtual void DrawPixel(const RVector& point) = 0;
    virtual void DrawPoint(const RVector& point) = 0;
    virtual void DrawLine(const RVector& from, const RVector& to) = 0;
    /// Outline through the four corners; device painters fill it with the brush as well.
    virtual void DrawRectangle(const RVector& c1, const RVector& c2);
    virtual void DrawTriangle(const RVector& p1, const RVector& p2, const RVector& p3) = 0;
    /// A circular arc; angles in radians count counter-clockwise with device y downwards.
    virtual void DrawArc(const RVector& center, double radius, double startAngle, double endAngle,
                         bool reversed) = 0;
    virtual void PointRadiusHook(const RVector& point, double radius) = 0;
    virtual void DrawEllipseArc(const RVector& center, double majorRadius, double minorRadius,
                                double rotation, double startParam, double endParam,
                                bool reversed) = 0;
    virtual void DrawPolyline(const std::vector<RDevicePoint>& points) = 0;
    /// `picture` with its corner at `position`, `width` x `height` scaled by the x and y of
    /// `scale`, turned by `angle`; `unused` is not read.
    virtual void DrawPicture(const CJpegDrawing& picture, const RVector& position, double angle,
                             const RVector& scale, double unused, int width, int height) = 0;
    // Boxes in device pixels that other painters may mark; `DrawPointMark` hands its box to C.
    virtual void DeviceBoxHookA(int x, int y, int width, int height, int flag) = 0;
    virtual void DeviceBoxHookB(int x, int y, int width, int height, int flag) = 0;
    virtual void DeviceBoxHookC(int x, int y, int width, int height, int flag) = 0;
    /// The 4 x 4 device box whose corner lies 2 pixels left of and above `point`, to hook C.
    virtual void DrawPointMark(const RVector& point, int flag);

    virtual RPen GetPen() const = 0;
    virtual void SetPen(const RPen& pen) = 0;
    /// The current pen becomes one that draws nothing.
    virtual void ClearPen() = 0;
    virtual void SetBrush(const RColor& color) = 0;
    virtual void DrawPolygon(const std::vector<RDevicePoint>& points) = 0;
    virtual void PainterHookA() = 0;
    virtual void PainterHookB() = 0;

    void SetOffset(const RVector& offset) { m_offset = offset; }
    virtual void PainterHookC() = 0;
    void SetBackgroundColor(const RColor& color) { m_background = color; }
    const RColor& GetBackgroundColor() const { return m_background; }

    int ToDeviceX(double x) const { return NearestInteger(x + m_offset.GetX()); }
    int ToDeviceY(double y) const { return NearestInteger(y + m_offset.GetY()); }

protected:
    RColor m_background;
    RVector m_offset{0, 0, 0, true};
};

#endif
