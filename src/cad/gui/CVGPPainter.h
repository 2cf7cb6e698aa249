#ifndef KVX_CAD_GUI_CVGPPAINTER_H
#define KVX_CAD_GUI_CVGPPAINTER_H

#include "cad/gui/RPainter.h"

#include <QBrush>
#include <QPen>

class QPainter;

/// The painter on a `QPainter` that its owner hands over for each paint and keeps owning.
/// Pens are cosmetic with round caps and joins; line styles apply only to pens one pixel wide;
/// dash gaps are filled with the background colour; the brush starts white and solid.
/// Without a device every operation does nothing.
class CVGPPainter : public RPainter {
public:
    /// Starts painting on `device` (null stops): the brush becomes white and solid, the
    /// device pen is made from the current pen and antialiasing is switched off.
    void SetDeviceContext(QPainter* device);
    QPainter* GetDeviceContext() const { return m_device; }

    void DrawPixel(const RVector& point) override;
    void DrawPoint(const RVector& point) override;
    void DrawLine(const RVector& from, const RVector& to) override;
    void DrawRectangle(const RVector& c1, const RVector& c2) override;
    void DrawTriangle(const RVector& p1, const RVector& p2, const RVector& p3) override;
    /// A pixel for radii up to half a pixel, otherwise the polyline of `ArcPoints`.
    void DrawArc(const RVector& center, double radius, double startAngle, double endAngle,
                 bool reversed) override;
    /// A pixel when both radii are up to half a pixel; otherwise points every step from the
    /// start parameter, not closed by an extra point at the end.
    void DrawEllipseArc(const RVector& center, double majorRadius, double minorRadius,
                        double rotation, double startParam, double endParam,
                        bool reversed) override;
    void PointRadiusHook(const RVector&, double) override {}
    void DrawPolyline(const std::vector<RDevicePoint>& points) override;
    void DrawPolygon(const std::vector<RDevicePoint>& points) override;
    /// The picture stretched over whole pixels from the converted position; a turned picture
    /// is reported and drawn unturned.
    void DrawPicture(const CJpegDrawing& picture, const RVector& position, double angle,
                     const RVector& scale, double unused, int width, int height) override;
    void DeviceBoxHookA(int, int, int, int, int) override {}
    void DeviceBoxHookB(int, int, int, int, int) override {}
    void DeviceBoxHookC(int, int, int, int, int) override {}
    void PainterHookA() override {}
    void PainterHookB() override {}
    void PainterHookC() override {}

    RPen GetPen() const override { return m_pen; }
    /// Remakes the device pen unless every attribute of `pen` equals the current pen.
    void SetPen(const RPen& pen) override;
    void ClearPen() override;
    void SetBrush(const RColor& color) override;
    /// Puts back the brush that `SetBrush` displaced.
    void RestoreOldObject();

    /// The device points of a circular arc: the start, points every step (asin(2 / r), at
    /// least 0.05 rad) towards the end, and the end; equal angles give a full circle.
    void ArcPoints(std::vector<RDevicePoint>& points, const RVector& center, double radius,
                   double startAngle, double endAngle, bool reversed) const;
    /// The pen width in pixels: the width for lineweights -1 … -3, otherwise the lineweight
    /// scaled by the device's pixels per millimetre (0 when the device reports no size).
    int DeviceWidth(const RPen& pen) const;
    /// The Qt pen the current pen stands for on the device.
    QPen DevicePen() const { return m_devicePen; }

private:
    bool CreateDevicePen();
    /// Sets the background and pen, runs `draw`, and restores the previous pen.
    template <typename Draw>
    void WithPen(Draw draw);

    QPainter* m_device = nullptr;
    RPen m_pen;
    QPen m_devicePen;
    bool m_hasDevicePen = false;
    QBrush m_displacedBrush;
    bool m_hasDisplacedBrush = false;
};

#endif
