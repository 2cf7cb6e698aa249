#ifndef KVX_UI_CONTROLS_CPPDRAWMANAGER_H
#define KVX_UI_CONTROLS_CPPDRAWMANAGER_H

#include "ui/controls/CCeXDib.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <vector>

class QPainter;

/// The painting effects of the HTML drawer and its tooltip: gradient and textured
/// backgrounds, pictures with colour effects, masks, transparency and shadows, borders and
/// lines. Pictures are combined pixel by pixel in 32-bit images (0xAARRGGBB).
class CPPDrawManager {
public:
    /// Effects on the opaque pixels of a picture, in this order; several may be combined.
    enum EffectFlag : unsigned {
        GreyEffect = 0x0001,
        DarkerEffect = 0x0002,
        LighterEffect = 0x0004,
        OneColourEffect = 0x0008,
        HardShadowEffect = 0x0100,
        SoftShadowEffect = 0x0200,
        NegativeEffect = 0x8000,
    };
    /// Backgrounds; any other number paints as Solid.
    enum Background {
        Solid, HGradient, VGradient, HCGradient, VCGradient, H3Gradient, V3Gradient,
        Noise, DiagShade, HShade, VShade, HBump, VBump, SoftBump, HardBump, Metal
    };
    enum BorderStyle { NoBorder, SolidBorder, DashedBorder, DottedBorder, DashDotBorder, DashDotDotBorder, DoubleBorder };

    /// Grey of the same luminance: trunc(0.299 red + 0.587 green + 0.114 blue); alpha kept.
    static QRgb Luminance(QRgb pixel);
    /// Each channel c becomes 255 - c; alpha kept.
    static QRgb Negative(QRgb pixel);
    /// Each channel times `factor` when 0 <= factor < 1, else the pixel unchanged.
    static QRgb Shade(double factor, QRgb pixel);
    /// Each channel times 1 + `factor`, at most 255, when 0 < factor <= 1.
    static QRgb Brighten(double factor, QRgb pixel);
    /// Each channel trunc(a · weightA + b · weightB), kept to its low 8 bits.
    static QRgb Mix(QRgb a, QRgb b, double weightA, double weightB);

    /// A gradient of 64 bands from `from` to `to`, left to right or top to bottom; bands that
    /// get no pixel are left out.
    static void PaintRamp(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to, bool horizontal);
    /// Paints background `effect` into `rect`; an empty rectangle paints nothing.
    void PaintBackground(QPainter& painter, int effect, const QRect& rect, const QColor& colour1,
                         const QColor& colour2, const QColor& colour3, int granularity, int percent);
    /// Computes texture `effect` (Noise .. Metal) of the size of `rect` into texture(); its
    /// noise is the same for the same texture. Nothing for an empty rectangle.
    void PaintTexture(const QRect& rect, int effect, int granularity, int percent, const QColor& colour1,
                      const QColor& colour2, const QColor& colour3);
    const CCeXDib& texture() const { return m_texture; }

    /// A 32-bit copy of `bitmap` with `flags` applied; with `useMask`, pixels of `maskColour`
    /// are transparent (colour part 0). Notes in AlphaSeen() whether a pixel has alpha.
    QImage MakeEffectImage(const QImage& bitmap, unsigned flags, bool useMask, const QColor& maskColour,
                           const QColor& colour);
    /// Paints `bitmap` stretched to `cx` x `cy` at (x, y) of `target` with `flags`: through
    /// its mask, or, when one of its pixels has alpha, blended pixel by pixel. With `shadow`,
    /// a shadow flag paints a shadow at (x + dx, y + dy); without one the picture itself moves
    /// there.
    void PaintBitmap(QImage& target, int x, int y, int cx, int cy, const QImage& bitmap, bool useMask,
                     const QColor& maskColour, unsigned flags, bool shadow, int dx, int dy, int blurX, int blurY,
                     const QColor& colour);
    /// PaintBitmap() of cell `cell` of `strip`, whose cells of `cellWidth` x `cellHeight` run
    /// in rows; nothing for an empty cell size or a cell number past the last cell.
    void PaintStripCell(QImage& target, int x, int y, int cx, int cy, const QImage& strip, int cell, int cellWidth,
                        int cellHeight, bool useMask, const QColor& maskColour, unsigned flags, bool shadow, int dx,
                        int dy, int blurX, int blurY, const QColor& colour);
    bool AlphaSeen() const { return m_alphaSeen; }
    /// `source` over `target` at (x, y) with opacity `percent`; 100 or more copies it.
    static void BlendCopy(QImage& target, int x, int y, const QImage& source, int percent);
    /// `source` over `target` at (x, y), each pixel with the opacity of its alpha byte.
    static void PixelAlphaCopy(QImage& target, int x, int y, const QImage& source);
    /// Fills `area` with copies of `tile`, left to right and top to bottom, cut at the
    /// area's right and bottom edges.
    static void TileCopy(QPainter& painter, const QRect& area, const QImage& tile);
    /// Darkens the `cx` x `cy` area at (x, y) of `target` by `shadowImage` (white: no change);
    /// soft shadows are blurred over a window of `blurX` x `blurY` (made odd).
    static void PaintShadow(QImage& target, int x, int y, int cx, int cy, const QImage& shadowImage, bool soft,
                            int blurX, int blurY);
    /// The average of every `windowX` x `windowY` window around each pixel of `image` (its blue
    /// byte, 255 beyond its edges), as a factor 0 .. 1 per pixel, rows from the top.
    static std::vector<double> BoxBlur(const QImage& image, int windowX, int windowY);

    /// The border of `rect` (its right and bottom edges just outside it): the left and top
    /// sides in `light`, the right and bottom ones in `dark`; a double border adds a second
    /// one 2 x `width` inside. Nothing for NoBorder or a width of 0 or less.
    static void PaintBorder(QPainter& painter, const QRect& rect, const QColor& light, const QColor& dark, int style,
                            int width);
    /// A solid line from (x1, y1) to (x2, y2), its end point left out; nothing for a width of
    /// 0 or less.
    static void PaintLine(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour, int width);

private:
    CCeXDib m_texture;
    bool m_alphaSeen = false;
};

#endif
