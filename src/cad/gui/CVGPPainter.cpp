/*
 * Draws lines, shapes, arcs and pictures on a borrowed QPainter, in coordinates that ToDeviceX and
 * ToDeviceY turn into whole pixels. SetDeviceContext must come first for each paint, because it
 * resets the brush and rebuilds the Qt pen from the stored one. SetPen and ClearPen change the
 * stored pen and the cached Qt pen together, and WithPen puts the cached pen on the device for one
 * drawing call. Arcs and ellipses are broken into short chords and end in DrawPolyline, while
 * triangles go through DrawPolygon and so take the current brush.
 */
#include "cad/gui/CVGPPainter.h"

#include "cad/shapes/RMath.h"
#include "picture/CJpegDrawing.h"
#include "platform/InternalCheck.h"

#include <QPainter>
#include <QPaintDevice>
#include <QPoint>
#include <QPolygon>

#include <cmath>

namespace {

QColor ToQColor(const RColor& color) {
    return QColor(color.GetRed(), color.GetGreen(), color.GetBlue());
}

/// Angle step for a radius: asin(k / r) when defined, otherwise one radian, at least 0.05.
double AngleStep(double k, double radius) {
    // The step narrows as the radius grows: with k = 2, radius 1 gives the fallback of 1 radian,
    // radius 10 gives asin(0.2) = 0.201, and radius 100 gives 0.02, raised to 0.05. The floor
    // keeps a full turn to about 126 steps however large the radius.
    const double ratio = k / radius;
    const double step = std::fabs(ratio) <= 1 ? std::asin(ratio) : 1.0;
    return std::max(step, 0.05);
}

Qt::PenStyle StyleOf(int style) {
    switch (style) {
    case 0: return Qt::NoPen;
    case 2: case 4: return Qt::DotLine;
    case 5: case 6: case 7: return Qt::DashLine;
    case 8: case 9: case 10: return Qt::DashDotLine;
    case 11: case 12: case 13: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

QPolygon ToPolygon(const std::vector<RDevicePoint>& points) {
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const RDevicePoint& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

} // namespace

void CVGPPainter::SetDeviceContext(QPainter* device) {
    m_device = device;
    // A brush saved from the previous device must not be put back on this one.
    m_hasDisplacedBrush = false;
    if (!m_device)
        return;
    m_device->setRenderHint(QPainter::Antialiasing, false);
    m_device->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    m_device->setBackgroundMode(Qt::OpaqueMode);
    CreateDevicePen();
}

int CVGPPainter::DeviceWidth(const RPen& pen) const {
    if (pen.m_lineweight >= -3 && pen.m_lineweight <= -1)
        return NearestInteger(pen.m_width);
    if (!m_device || !m_device->device())
        return 0;
    const QPaintDevice* device = m_device->device();
    const int millimetres = device->widthMM();
    if (millimetres <= 0)
        return 0;
    // The lineweight counts hundredths of a millimetre here: 50 on a device 1920 pixels and 480 mm
    // wide gives 50 * 1920 / 48000 = 2 pixels. The 64-bit product avoids overflow, and the
    // division truncates, so thin lines can come out as 0, which Qt draws one pixel wide.
    const long long width =
        static_cast<long long>(pen.m_lineweight) * device->width() / (millimetres * 100LL);
    return static_cast<int>(width);
}

bool CVGPPainter::CreateDevicePen() {
    if (!m_device)
        return false;
    if (m_pen.m_flags & RPen::NoDraw) {
        m_devicePen = QPen(Qt::NoPen);
    } else {
        const int width = std::max(DeviceWidth(m_pen), 0);
        // Line styles show only on pens one pixel wide; wider styled pens draw solid.
        Qt::PenStyle style = StyleOf(m_pen.m_style);
        if (width > 1 && style != Qt::NoPen)
            style = Qt::SolidLine;
        m_devicePen = QPen(QBrush(ToQColor(m_pen.m_color)), width, style, Qt::RoundCap,
                           Qt::RoundJoin);
        m_devicePen.setCosmetic(true);
    }
    m_hasDevicePen = true;
    return true;
}

void CVGPPainter::SetPen(const RPen& pen) {
    if (m_hasDevicePen && pen == m_pen)
        return;
    // Without a device the new pen is only stored and the flag stays false; the next
    // SetDeviceContext builds the Qt pen from it.
    m_pen = pen;
    m_hasDevicePen = false;
    CreateDevicePen();
}

void CVGPPainter::ClearPen() {
    m_pen = RPen();
    m_pen.m_flags = RPen::NoDraw;
    m_hasDevicePen = false;
    CreateDevicePen();
}

void CVGPPainter::SetBrush(const RColor& color) {
    if (!m_device)
        return;
    // Putting the earlier brush back first means the one saved below is the device's original, so
    // several SetBrush calls in a row need a single RestoreOldObject.
    RestoreOldObject();
    m_displacedBrush = m_device->brush();
    m_hasDisplacedBrush = true;
    m_device->setBrush(QBrush(ToQColor(color), Qt::SolidPattern));
}

void CVGPPainter::RestoreOldObject() {
    if (!m_hasDisplacedBrush || !m_device)
        return;
    m_device->setBrush(m_displacedBrush);
    m_hasDisplacedBrush = false;
}

// The caller must have checked the device, as it is used here without a test. The background is
// set each time because opaque mode fills dash gaps with it; it is not put back afterwards.
template <typename Draw>
void CVGPPainter::WithPen(Draw draw) {
    const QPen displaced = m_device->pen();
    m_device->setBackground(QBrush(ToQColor(m_background)));
    m_device->setPen(m_devicePen);
    draw();
    m_device->setPen(displaced);
}

void CVGPPainter::DrawPixel(const RVector& point) {
    if (!m_device)
        return;
    // One pixel in the pen's colour whatever the pen's width or style.
    const QPen displaced = m_device->pen();
    m_device->setPen(QPen(ToQColor(m_pen.m_color), 0));
    m_device->drawPoint(ToDeviceX(point.GetX()), ToDeviceY(point.GetY()));
    m_device->setPen(displaced);
}

void CVGPPainter::DrawPoint(const RVector& point) {
    DrawPixel(point);
}

void CVGPPainter::DrawLine(const RVector& from, const RVector& to) {
    if (!m_device)
        return;
    WithPen([&] {
        m_device->drawLine(ToDeviceX(from.GetX()), ToDeviceY(from.GetY()), ToDeviceX(to.GetX()),
                           ToDeviceY(to.GetY()));
    });
}

void CVGPPainter::DrawRectangle(const RVector& c1, const RVector& c2) {
    if (!m_device)
        return;
    const QRect rect(QPoint(ToDeviceX(c1.GetX()), ToDeviceY(c1.GetY())),
                     QPoint(ToDeviceX(c2.GetX()), ToDeviceY(c2.GetY())));
    WithPen([&] { m_device->drawRect(rect.normalized()); });
}

void CVGPPainter::DrawTriangle(const RVector& p1, const RVector& p2, const RVector& p3) {
    DrawPolygon({{ToDeviceX(p1.GetX()), ToDeviceY(p1.GetY())},
                 {ToDeviceX(p2.GetX()), ToDeviceY(p2.GetY())},
                 {ToDeviceX(p3.GetX()), ToDeviceY(p3.GetY())}});
}

void CVGPPainter::DrawPolyline(const std::vector<RDevicePoint>& points) {
    if (!m_device || points.empty())
        return;
    const QPolygon polygon = ToPolygon(points);
    WithPen([&] { m_device->drawPolyline(polygon); });
}

void CVGPPainter::DrawPolygon(const std::vector<RDevicePoint>& points) {
    if (!m_device || points.empty())
        return;
    const QPolygon polygon = ToPolygon(points);
    WithPen([&] { m_device->drawPolygon(polygon, Qt::OddEvenFill); });
}

void CVGPPainter::DrawPicture(const CJpegDrawing& picture, const RVector& position, double angle,
                              const RVector& scale, double, int width, int height) {
    if (!m_device)
        return;
    KVX_CHECK(angle == 0.0);
    // The position is the top-left corner, and the size rounds to whole pixels: 101 pixels at
    // scale 0.25 become 25.
    picture.Draw(*m_device, QRect(ToDeviceX(position.GetX()), ToDeviceY(position.GetY()),
                                  NearestInteger(width * scale.GetX()),
                                  NearestInteger(height * scale.GetY())));
}

void CVGPPainter::ArcPoints(std::vector<RDevicePoint>& points, const RVector& center,
                            double radius, double startAngle, double endAngle,
                            bool reversed) const {
    // Non-finite input would never reach the end angle.
    if (radius < 1e-6 || !std::isfinite(radius) || !std::isfinite(startAngle)
        || !std::isfinite(endAngle))
        return;
    // With radius 10 from 0 to pi/2 the step is 0.201, so the start is followed by seven points up
    // to 1.41 and then the exact end, nine in all.
    const double step = AngleStep(2, radius);
    const auto add = [&](double t) {
        // Device y grows downwards, so the sine is subtracted to make growing angles turn
        // counter-clockwise on screen.
        points.push_back({ToDeviceX(center.GetX() + radius * std::cos(t)),
                          ToDeviceY(center.GetY() - radius * std::sin(t))});
    };
    add(startAngle);
    double end = endAngle;
    if (!reversed) {
        // An end at or before the start moves on by one turn, as with 350 to 10 degrees, which
        // runs to 370; the tolerance lets nearly equal angles count as a full circle.
        if (startAngle > end - 1e-10)
            end += kTwoPi;
        for (int i = 1;; ++i) {
            const double t = startAngle + i * step;
            if (t > end)
                break;
            add(t);
        }
    } else {
        if (end + 1e-10 > startAngle)
            end -= kTwoPi;
        for (int i = 1;; ++i) {
            const double t = startAngle - i * step;
            if (t < end)
                break;
            add(t);
        }
    }
    add(end);
}

void CVGPPainter::DrawArc(const RVector& center, double radius, double startAngle,
                          double endAngle, bool reversed) {
    if (radius <= 0.5) {
        DrawPixel(center);
        return;
    }
    std::vector<RDevicePoint> points;
    // A non-finite radius or angle leaves the list empty, and DrawPolyline then draws nothing.
    ArcPoints(points, center, radius, startAngle, endAngle, reversed);
    DrawPolyline(points);
}

void CVGPPainter::DrawEllipseArc(const RVector& center, double majorRadius, double minorRadius,
                                 double rotation, double startParam, double endParam,
                                 bool reversed) {
    if (majorRadius <= 0.5 && minorRadius <= 0.5) {
        DrawPixel(center);
        return;
    }
    if (!std::isfinite(majorRadius) || !std::isfinite(startParam) || !std::isfinite(endParam))
        return;
    const double step = AngleStep(6, majorRadius);
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    std::vector<RDevicePoint> points;
    const auto add = [&](double t) {
        // The point is found on the unrotated ellipse and then turned by the rotation; t is the
        // ellipse parameter, not the angle seen from the centre.
        const double a = majorRadius * std::cos(t);
        const double b = minorRadius * std::sin(t);
        points.push_back({ToDeviceX(center.GetX() + a * c - b * s),
                          ToDeviceY(center.GetY() - a * s - b * c)});
    };
    double end = endParam;
    if (!reversed) {
        if (startParam > end - 1e-10)
            end += kTwoPi;
        for (int i = 0; startParam + i * step <= end; ++i)
            add(startParam + i * step);
    } else {
        if (end + 1e-10 > startParam)
            end -= kTwoPi;
        for (int i = 0; startParam - i * step >= end; ++i)
            add(startParam - i * step);
    }
    DrawPolyline(points);
}
