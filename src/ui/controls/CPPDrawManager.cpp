/*
 * Paints gradients, textures, bitmaps with effects, shadows, borders and lines. Gradients go
 * straight to the painter as bands, while textures are computed as palette indices in m_texture
 * and then blitted. PaintStripCell cuts out a cell for PaintBitmap, which scales the picture,
 * derives a mask and a recoloured copy through MakeEffectImage, paints a requested shadow first
 * and then blends by alpha or copies through the mask. MakeEffectImage reports alpha through the
 * shared flag m_alphaSeen, which PaintBitmap clears beforehand. Target images are written as QRgb
 * rows, so they need 32-bit pixels.
 */
#include "ui/controls/CPPDrawManager.h"

#include <QPainter>

#include <algorithm>
#include <random>

namespace {

// Keeps the low byte of the truncated value: 255.9 gives 255, but 256 wraps to 0. Callers
// therefore need factors below 1 or weights that add up to no more than 1.
uint8_t channel(double value)
{
    return uint8_t(int(value) & 0xFF);
}

QRgb rgbOf(const QColor& colour)
{
    // The alpha is dropped so that the result can be compared with, or merged into, the lower 24
    // bits of a pixel.
    return colour.rgb() & 0xFFFFFF;
}

/// cube(v) of the bump textures: v³ / 16384, truncated.
int cube(int value)
{
    // The curve is flat around zero and steep at the ends: 64 gives 16 and 128 gives 128. The
    // division truncates toward zero, so -127 gives -125, the mirror of 127.
    return value * value * value / 16384;
}

Qt::PenStyle penStyle(int style)
{
    switch (style) {
    case CPPDrawManager::DashedBorder:
        return Qt::DashLine;
    case CPPDrawManager::DottedBorder:
        return Qt::DotLine;
    case CPPDrawManager::DashDotBorder:
        return Qt::DashDotLine;
    case CPPDrawManager::DashDotDotBorder:
        return Qt::DashDotDotLine;
    // A double border is solid too; its second line comes from the loops in PaintBorder.
    default:
        return Qt::SolidLine;
    }
}

/// A picture as 32-bit pixels; a picture without alpha gets alpha 0, as its copy into a
/// 32-bit bitmap has.
QImage pixelsOf(const QImage& bitmap)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    // Qt gives such a picture alpha 255 in this format. Left in place, that would set m_alphaSeen
    // and send the picture down the alpha path of PaintBitmap, where the mask colour is not
    // consulted.
    if (!bitmap.hasAlphaChannel()) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] &= 0xFFFFFF;
        }
    }
    return image;
}

} // namespace

QRgb CPPDrawManager::Luminance(QRgb pixel)
{
    // The weights follow the eye's sensitivity to each colour: pure green 255 becomes 149, pure
    // red 76. The alpha byte is kept.
    const int grey = int(0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel));
    return (pixel & 0xFF000000) | QRgb(grey << 16 | grey << 8 | grey);
}

QRgb CPPDrawManager::Negative(QRgb pixel)
{
    return (pixel & 0xFF000000) | (~pixel & 0xFFFFFF);
}

QRgb CPPDrawManager::Shade(double factor, QRgb pixel)
{
    // A factor of 1 or more leaves the pixel as it is, which PaintShadow relies on where its
    // shadow is white. With 0.75 a channel of 200 becomes 150.
    if (factor < 0 || factor >= 1)
        return pixel;
    return (pixel & 0xFF000000) | QRgb(channel(qRed(pixel) * factor) << 16 | channel(qGreen(pixel) * factor) << 8
                                       | channel(qBlue(pixel) * factor));
}

QRgb CPPDrawManager::Brighten(double factor, QRgb pixel)
{
    if (factor <= 0 || factor > 1)
        return pixel;
    // Clamped and not wrapped: with 0.25 a channel of 200 becomes 250, while 220 would reach 275
    // and stops at 255. Black stays black, since the channel is multiplied.
    const auto up = [factor](int value) { return std::min(int(value * (1 + factor)), 255); };
    return (pixel & 0xFF000000) | QRgb(up(qRed(pixel)) << 16 | up(qGreen(pixel)) << 8 | up(qBlue(pixel)));
}

QRgb CPPDrawManager::Mix(QRgb a, QRgb b, double weightA, double weightB)
{
    const auto mix = [&](int first, int second) { return channel(first * weightA + second * weightB); };
    // The alpha comes from the first pixel; the copy methods below mask it off and keep the
    // target's. Channels 200 and 100 with weights 0.25 and 0.75 give 125.
    return (a & 0xFF000000) | QRgb(mix(qRed(a), qRed(b)) << 16 | mix(qGreen(a), qGreen(b)) << 8 | mix(qBlue(a), qBlue(b)));
}

void CPPDrawManager::PaintRamp(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to, bool horizontal)
{
    const int span = horizontal ? rect.width() : rect.height();
    for (int band = 0; band < 64; ++band) {
        // Both edges come from the same formula, so neighbouring bands meet without gaps and the
        // last one ends exactly at the span. A span of 100 gives bands 0 to 1, 1 to 3 and so on up
        // to 98 to 100. A span below 64 leaves some bands empty, and these are skipped.
        const int start = band * span / 64;
        const int end = (band + 1) * span / 64;
        if (end <= start)
            continue;
        // The weights add up to 64, so the shift by 6 divides them out. The last band still holds
        // one part of the first colour: from 0 to 255 it reaches 251.
        const QColor colour(((64 - band) * from.red() + band * to.red()) >> 6,
                            ((64 - band) * from.green() + band * to.green()) >> 6,
                            ((64 - band) * from.blue() + band * to.blue()) >> 6);
        const QRect part = horizontal ? QRect(rect.left() + start, rect.top(), end - start, rect.height())
                                      : QRect(rect.left(), rect.top() + start, rect.width(), end - start);
        painter.fillRect(part, colour);
    }
}

void CPPDrawManager::PaintBackground(QPainter& painter, int effect, const QRect& rect, const QColor& colour1,
                                     const QColor& colour2, const QColor& colour3, int granularity, int percent)
{
    if (rect.isEmpty())
        return;
    // The second half takes the odd pixel, so the halves cover the whole rectangle: a width of 101
    // splits into 50 and 51.
    const int halfWidth = rect.width() / 2;
    const int halfHeight = rect.height() / 2;
    const QRect left(rect.left(), rect.top(), halfWidth, rect.height());
    const QRect right(rect.left() + halfWidth, rect.top(), rect.width() - halfWidth, rect.height());
    const QRect top(rect.left(), rect.top(), rect.width(), halfHeight);
    const QRect bottom(rect.left(), rect.top() + halfHeight, rect.width(), rect.height() - halfHeight);
    switch (effect) {
    case HGradient:
    case VGradient:
        PaintRamp(painter, rect, colour1, colour3, effect == HGradient);
        return;
    case HCGradient:
    case VCGradient: {
        const bool horizontal = effect == HCGradient;
        // The second ramp runs backwards, so both halves meet at colour3 in the middle; colour2
        // plays no part in these effects.
        PaintRamp(painter, horizontal ? left : top, colour1, colour3, horizontal);
        PaintRamp(painter, horizontal ? right : bottom, colour3, colour1, horizontal);
        return;
    }
    case H3Gradient:
    case V3Gradient: {
        const bool horizontal = effect == H3Gradient;
        PaintRamp(painter, horizontal ? left : top, colour1, colour2, horizontal);
        PaintRamp(painter, horizontal ? right : bottom, colour2, colour3, horizontal);
        return;
    }
    default:
        break;
    }
    // A range test, so the texture effects have to stay between these two enumerators. Other
    // unmatched numbers fall through to the plain fill with colour1.
    if (effect >= Noise && effect <= Metal) {
        // The texture is built at the origin from the size alone; BlitTo then puts it at the
        // rectangle's corner.
        PaintTexture(QRect(QPoint(0, 0), rect.size()), effect, granularity, percent, colour1, colour2, colour3);
        m_texture.BlitTo(painter, rect.left(), rect.top());
        return;
    }
    painter.fillRect(rect, colour1);
}

void CPPDrawManager::PaintTexture(const QRect& rect, int effect, int granularity, int percent, const QColor& colour1,
                                  const QColor& colour2, const QColor& colour3)
{
    const int W = rect.width();
    const int H = rect.height();
    // An empty rectangle has no pixels, and its sizes would divide by zero below.
    if (W <= 0 || H <= 0 || !m_texture.Allocate(W, H))
        return;
    // Index 0 is colour3 and the indices rise to colour2 at 128. The next loop starts at 128,
    // replaces that entry with the first step toward colour1 and ends with pure colour1 at 255.
    // Pixel values around 128 therefore show close to colour2, higher ones lean to colour1 and
    // lower ones to colour3.
    for (int level = 0; level <= 128; ++level)
        m_texture.PutPaletteColor(level, (colour3.red() * (128 - level) + colour2.red() * level) / 128,
                                  (colour3.green() * (128 - level) + colour2.green() * level) / 128,
                                  (colour3.blue() * (128 - level) + colour2.blue() * level) / 128);
    for (int level = 1; level <= 128; ++level)
        m_texture.PutPaletteColor(127 + level, (colour1.red() * level + colour2.red() * (128 - level)) / 128,
                                  (colour1.green() * level + colour2.green() * (128 - level)) / 128,
                                  (colour1.blue() * level + colour2.blue() * (128 - level)) / 128);
    // Has to follow both loops, which would otherwise overwrite the tinted entries.
    m_texture.TintPalette(colour1, unsigned(percent & 255));

    const int g = granularity & 255;
    // The divisor that turns a random number into noise. With g = 10 it is 1638, so random() / N
    // runs from 0 to 20 and noise() from -10 to 10. A g of 0 takes its own branch to avoid
    // dividing by zero.
    const int N = g == 0 ? 32767 : 32767 / (2 * g);
    // The same texture always gets the same noise.
    std::minstd_rand generator(uint32_t(effect) * 7919u + uint32_t(W) * 104729u + uint32_t(H) * 1299709u + uint32_t(g));
    // Gives 0 to 32767. Each call advances the sequence, so adding, dropping or reordering calls
    // changes the pixels that follow.
    const auto random = [&generator] { return int(generator() % 32768); };
    const auto noise = [&] { return random() / N - g; };
    // The range left for a shade once g is kept free at both ends for noise. With g = 10 it is
    // 235: shades run from 10 to 245, and noise of up to 10 either way stays within a byte.
    const int D = 255 - 2 * g;
    const int O = 128 - g;
    // Rows r count from the bottom, columns m from the left.
    const auto put = [this, H](int m, int r, int value) { m_texture.PutIndex(m, H - 1 - r, uint8_t(value & 0xFF)); };
    const auto value = [this, H](int m, int r) { return int(m_texture.GetIndex(m, H - 1 - r)); };

    if (effect == Metal) {
        // The ramp loop below adds to what is already stored, and the streaks cover only some
        // pixels, so the rest has to start at 0.
        m_texture.ZeroPixels();
        for (int streak = 0; streak < 200; ++streak) {
            const int x0 = random() / std::max(32767 / W, 1);
            const int y0 = random() / std::max(32767 / H, 1);
            const int length = (random() / std::max(32767 / std::min(W, H), 1)) / 2;
            // Streak values run from 0 to 40, the share that E leaves free below.
            const uint8_t index = uint8_t(random() / 819);
            for (int i = 0; i < length; ++i) {
                if (x0 - i > 0 && y0 + i < H)
                    m_texture.PutIndex(x0 - i, y0 + i, index);
                if (x0 + i < W && y0 - i > 0)
                    m_texture.PutIndex(W - x0 + i, y0 - i, index);
            }
        }
        // Two ramps of E each, a streak of up to 40 and the grain have to fit in one byte. With g
        // = 10, E is 97, so the sum is at most 97 + 97 + 40 + 20 = 254. The grain here is random()
        // / N without subtracting g, so it is not negative.
        const int E = (D - 40) / 2;
        for (int r = 0; r < H; ++r) {
            for (int m = 0; m < W; ++m)
                put(m, r, value(m, r) + E * r / H + E * (W - m) / W + random() / N);
        }
        return;
    }
    for (int r = 0; r < H; ++r) {
        for (int m = 0; m < W; ++m) {
            int pixel = 128;
            switch (effect) {
            case Noise:
                pixel = 128 + noise();
                break;
            case DiagShade:
                // Half of the range goes to each direction. As r counts from the bottom, the index
                // is highest, nearest colour1, at the top left.
                pixel = g + (D / 2) * r / H + (D / 2) * (W - m) / W + noise();
                break;
            case HShade:
                pixel = g + D * r / H + noise();
                break;
            case VShade:
                pixel = g + D * (W - m) / W + noise();
                break;
            case HBump:
                // The cube keeps the middle rows near 128 and bends sharply at the edges. With g =
                // 10, O is 118 and the bottom row gets 128 - 115 = 13 before noise.
                pixel = 128 + (cube(255 * r / H - 127) * O) / 128 + noise();
                break;
            case VBump:
                pixel = 128 + (cube(255 * (W - m) / W - 127) * O) / 128 + noise();
                break;
            case SoftBump: {
                int s = 128 + ((cube(255 * r / H - 127) + cube(255 * (W - m) / W - 127)) * O) / 128;
                // The two cubes add up and can leave the byte range. With g = 10, 125 in both
                // directions gives 128 + 230 = 358, which is cut to 245 so that noise does not
                // wrap it.
                s = std::max(s, g);
                pixel = (s > 255 - g ? 255 - g : s) + noise();
                break;
            }
            case HardBump:
                // The amplitude leaves room for 2 * g because this effect receives noise twice,
                // here and in the pass over the edges below.
                pixel = 128 + cube(255 * r / H - 127) * (128 - 2 * g) / 128 + noise();
                break;
            default:
                break;
            }
            put(m, r, pixel);
        }
    }
    if (effect != HardBump)
        return;
    // The widest part of the side edges, at most 16 pixels. It is 0 for a width below 6, and the k
    // > 0 tests then prevent a division by zero.
    const int k = std::min(W / 6, 16);
    const int Q = std::max(H * H / 4, 1);
    for (int r = 0, t = -(H / 2); r < H; ++r, ++t) {
        // A parabola over the height: 0 in the middle row and k at the bottom. With H = 100 and k
        // = 16, Q is 2500, so t = -50 gives 16. The left edge covers columns below k - P, so it is
        // widest in the middle and narrows to nothing toward the corners; the right edge mirrors
        // it.
        const int P = t * (t * k) / Q;
        const int S = P + W / 2 - k;
        for (int m = 0; m < W; ++m) {
            if (P + m - k < 0 && k > 0)
                put(m, r, (255 - g) - 128 * m / k);
            else if (S < m - W / 2 && k > 0)
                put(m, r, g + 128 * (W - m) / k);
            // Reads back what was just stored, so it has to follow the edge writes. The edges get
            // their only noise here.
            put(m, r, value(m, r) + noise());
        }
    }
}

QImage CPPDrawManager::MakeEffectImage(const QImage& bitmap, unsigned flags, bool useMask, const QColor& maskColour,
                                       const QColor& colour)
{
    QImage image = pixelsOf(bitmap);
    const QRgb mask = rgbOf(maskColour);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb pixel = row[x];
            // The flag is only set here, not cleared, so it gathers over several calls until
            // PaintBitmap resets it.
            if (pixel >> 24)
                m_alphaSeen = true;
            if (useMask && (pixel & 0xFFFFFF) == mask) {
                // A masked pixel turns black and skips the colour effects, but the negative below
                // still applies and turns it white. PaintBitmap builds its mask from this.
                pixel &= 0xFF000000;
            } else {
                if (flags & GreyEffect)
                    pixel = Luminance(pixel);
                if (flags & DarkerEffect)
                    pixel = Shade(0.75, pixel);
                if (flags & LighterEffect)
                    pixel = Brighten(0.25, pixel);
                // Comes after grey, darker and lighter and replaces their result; only the pixel's
                // alpha survives.
                if (flags & OneColourEffect)
                    pixel = (pixel & 0xFF000000) | rgbOf(colour);
            }
            if (flags & NegativeEffect)
                pixel = Negative(pixel);
            row[x] = pixel;
        }
    }
    return image;
}

void CPPDrawManager::PaintBitmap(QImage& target, int x, int y, int cx, int cy, const QImage& bitmap, bool useMask,
                                 const QColor& maskColour, unsigned flags, bool shadow, int dx, int dy, int blurX,
                                 int blurY, const QColor& colour)
{
    // Cleared first, so that an earlier bitmap with alpha does not choose the path for this one.
    m_alphaSeen = false;
    if (bitmap.isNull() || cx <= 0 || cy <= 0)
        return;
    // Qt's default scaling picks existing pixels and does not smooth, so no blended colours arise
    // that would miss the mask colour.
    const QImage scaled = bitmap.size() == QSize(cx, cy) ? bitmap : bitmap.scaled(cx, cy);
    // Picture pixels become white and are negated to black, while masked ones become black and are
    // negated to white.
    const QImage mask = MakeEffectImage(scaled, NegativeEffect | OneColourEffect, useMask, maskColour, Qt::white);
    const QImage effect = MakeEffectImage(scaled, flags, useMask, maskColour, colour);
    if (shadow) {
        if (flags & (HardShadowEffect | SoftShadowEffect)) {
            // The colour is negated here because NegativeEffect negates it again: picture pixels
            // end up in the given colour and masked ones in white, which means no darkening.
            const QImage shadowImage = MakeEffectImage(scaled, NegativeEffect | OneColourEffect, useMask, maskColour,
                                                       QColor::fromRgb(Negative(colour.rgb())));
            PaintShadow(target, x + dx, y + dy, cx, cy, shadowImage, flags & SoftShadowEffect, blurX, blurY);
        } else {
            // Without a hard or soft shadow flag, the offset moves the picture itself.
            x += dx;
            y += dy;
        }
    }
    // One pixel with non-zero alpha is enough to choose this path, where alpha alone decides how
    // much of the background shows.
    if (m_alphaSeen) {
        PixelAlphaCopy(target, x, y, effect);
        return;
    }
    for (int row = 0; row < cy; ++row) {
        if (y + row < 0 || y + row >= target.height())
            continue;
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y + row));
        const auto* masks = reinterpret_cast<const QRgb*>(mask.constScanLine(row));
        const auto* pixels = reinterpret_cast<const QRgb*>(effect.constScanLine(row));
        for (int column = 0; column < cx; ++column) {
            if (x + column < 0 || x + column >= target.width())
                continue;
            QRgb& destination = out[x + column];
            // The mask is white where the picture is transparent, black where it is opaque;
            // a transparent pixel keeps the background even when an effect turned it white
            // (a plain AND-then-OR would paint it).
            if ((masks[column] & 0xFFFFFF) != 0xFFFFFF)
                destination = (destination & 0xFF000000) | (((destination & masks[column]) | pixels[column]) & 0xFFFFFF);
        }
    }
}

void CPPDrawManager::PaintStripCell(QImage& target, int x, int y, int cx, int cy, const QImage& strip, int cell,
                                    int cellWidth, int cellHeight, bool useMask, const QColor& maskColour,
                                    unsigned flags, bool shadow, int dx, int dy, int blurX, int blurY,
                                    const QColor& colour)
{
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    // Whole cells only: a partial cell at the right or bottom edge is not counted. Cells run left
    // to right, then down, so with 4 columns cell 5 is the second cell of the second row.
    const int columns = strip.width() / cellWidth;
    const int rows = strip.height() / cellHeight;
    if (columns == 0 || rows == 0 || cell < 0 || cell >= columns * rows)
        return;
    const QImage picture =
        strip.copy((cell % columns) * cellWidth, (cell / columns) * cellHeight, cellWidth, cellHeight);
    PaintBitmap(target, x, y, cx, cy, picture, useMask, maskColour, flags, shadow, dx, dy, blurX, blurY, colour);
}

void CPPDrawManager::BlendCopy(QImage& target, int x, int y, const QImage& source, int percent)
{
    // Percentages above 100 count as 100, since larger weights would wrap the channels. The
    // source's own alpha has no influence; the target keeps its alpha byte.
    const double p = std::min(percent, 100) / 100.0;
    const QImage pixels = source.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < pixels.height(); ++row) {
        if (y + row < 0 || y + row >= target.height())
            continue;
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y + row));
        const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
        for (int column = 0; column < pixels.width(); ++column) {
            if (x + column >= 0 && x + column < target.width())
                out[x + column] = (out[x + column] & 0xFF000000) | (Mix(in[column], out[x + column], p, 1 - p) & 0xFFFFFF);
        }
    }
}

void CPPDrawManager::PixelAlphaCopy(QImage& target, int x, int y, const QImage& source)
{
    // This format stores colours not yet multiplied by alpha. Mix does that multiplication, so
    // premultiplied pixels would come out too dark.
    const QImage pixels = source.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < pixels.height(); ++row) {
        if (y + row < 0 || y + row >= target.height())
            continue;
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y + row));
        const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
        for (int column = 0; column < pixels.width(); ++column) {
            if (x + column < 0 || x + column >= target.width())
                continue;
            const double p = qAlpha(in[column]) / 255.0;
            out[x + column] = (out[x + column] & 0xFF000000) | (Mix(in[column], out[x + column], p, 1 - p) & 0xFFFFFF);
        }
    }
}

void CPPDrawManager::TileCopy(QPainter& painter, const QRect& area, const QImage& tile)
{
    // A null tile has width and height 0, so the loops below would not advance.
    if (tile.isNull())
        return;
    painter.save();
    // Cuts the last row and column of tiles at the area's edge; restore() brings back the caller's
    // clip.
    painter.setClipRect(area);
    for (int y = area.top(); y <= area.bottom(); y += tile.height()) {
        for (int x = area.left(); x <= area.right(); x += tile.width())
            painter.drawImage(x, y, tile);
    }
    painter.restore();
}

std::vector<double> CPPDrawManager::BoxBlur(const QImage& image, int windowX, int windowY)
{
    const int w = image.width();
    const int h = image.height();
    const int padX = windowX / 2;
    const int padY = windowY / 2;
    const int paddedWidth = w + windowX - 1;
    const int paddedHeight = h + windowY - 1;
    // The border is filled with white, so windows reaching over the edge fade toward no shadow. A
    // window of 5 on a width of 10 pads 2 on each side, 14 in all.
    std::vector<double> padded(size_t(paddedWidth) * size_t(paddedHeight), 255.0);
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < w; ++x)
            padded[size_t(y + padY) * size_t(paddedWidth) + size_t(x + padX)] = qBlue(row[x]);
    }
    // Running sums along the rows, then down the columns.
    std::vector<double> rowSums(size_t(paddedHeight) * size_t(w), 0.0);
    // Padding rows are summed as well, because the column pass starts and ends in them. Each step
    // adds the entering value and drops the leaving one, so the cost per pixel does not grow with
    // the window.
    for (int y = 0; y < paddedHeight; ++y) {
        const double* in = &padded[size_t(y) * size_t(paddedWidth)];
        double sum = 0;
        for (int x = 0; x < windowX; ++x)
            sum += in[x];
        for (int x = 0; x < w; ++x) {
            rowSums[size_t(y) * size_t(w) + size_t(x)] = sum;
            // The last pixel has no next window; without the test its step would read past the
            // row.
            if (x + windowX < paddedWidth)
                sum += in[x + windowX] - in[x];
        }
    }
    std::vector<double> factors(size_t(w) * size_t(h), 0.0);
    for (int x = 0; x < w; ++x) {
        double sum = 0;
        for (int y = 0; y < windowY; ++y)
            sum += rowSums[size_t(y) * size_t(w) + size_t(x)];
        for (int y = 0; y < h; ++y) {
            // The mean of the window as a factor from 0 to 1. The sums hold whole numbers, so
            // running them adds no rounding drift, and an all-white window gives exactly 1, which
            // Shade leaves unchanged.
            factors[size_t(y) * size_t(w) + size_t(x)] = sum / (double(windowX) * windowY * 255);
            if (y + windowY < paddedHeight)
                sum += rowSums[size_t(y + windowY) * size_t(w) + size_t(x)] - rowSums[size_t(y) * size_t(w) + size_t(x)];
        }
    }
    return factors;
}

void CPPDrawManager::PaintShadow(QImage& target, int x, int y, int cx, int cy, const QImage& shadowImage, bool soft,
                                 int blurX, int blurY)
{
    if (cx <= 0 || cy <= 0)
        return;
    QImage shadow(cx, cy, QImage::Format_ARGB32);
    std::vector<double> factors;
    if (soft) {
        // Setting the lowest bit makes the window odd, so it is centred on its pixel: 4 becomes 5,
        // and 0 becomes 1, which is no blur.
        blurX |= 1;
        blurY |= 1;
        shadow.fill(Qt::white);
        QPainter painter(&shadow);
        painter.drawImage(QRect(blurX / 2, blurY / 2, cx - blurX, cy - blurY), shadowImage);
        painter.end();
        factors = BoxBlur(shadow, blurX, blurY);
    } else {
        const QImage pixels = shadowImage.convertToFormat(QImage::Format_ARGB32);
        // Fills the factors row by row, the order in which the loop below reads them. The blue
        // channel alone sets the darkness: 128 about halves the background, and places outside the
        // shadow picture get 1.0, no change.
        for (int row = 0; row < cy; ++row) {
            for (int column = 0; column < cx; ++column)
                factors.push_back(row < pixels.height() && column < pixels.width()
                                      ? qBlue(pixels.pixel(column, row)) / 255.0
                                      : 1.0);
        }
    }
    for (int row = 0; row < cy; ++row) {
        if (y + row < 0 || y + row >= target.height())
            continue;
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y + row));
        for (int column = 0; column < cx; ++column) {
            if (x + column >= 0 && x + column < target.width())
                out[x + column] = Shade(factors[size_t(row) * size_t(cx) + size_t(column)], out[x + column]);
        }
    }
}

void CPPDrawManager::PaintBorder(QPainter& painter, const QRect& rect, const QColor& light, const QColor& dark,
                                 int style, int width)
{
    // Qt draws a pen of width 0 as a line one pixel wide, so a zero width has to be stopped here.
    if (style == NoBorder || width <= 0)
        return;
    const int left = rect.left();
    const int top = rect.top();
    // QRect's right and bottom are the last pixels inside; the + 1 gives the outer edges from
    // which half the pen width is taken.
    const int right = rect.right() + 1;
    const int bottom = rect.bottom() + 1;
    const int half = width / 2;
    // For a double border this is both the inset of the second line and the loop step: width 2
    // draws at insets 0 and 4. For the other styles -1 makes the loops run once, at inset 0.
    const int inside = style == DoubleBorder ? 2 * width : -1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(light, width, penStyle(style), Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    for (int inset = 0; inset <= std::max(inside, 0); inset += std::max(inside, 1)) {
        painter.drawPolyline(QPolygon({QPoint(left + half + inset, bottom - half - inset),
                                       QPoint(left + half + inset, top + half + inset),
                                       QPoint(right - half - inset, top + half + inset)}));
    }
    // The dark half is drawn second, so it covers the light one at the top right and bottom left
    // corners, where both end.
    pen.setColor(dark);
    painter.setPen(pen);
    for (int inset = 0; inset <= std::max(inside, 0); inset += std::max(inside, 1)) {
        painter.drawPolyline(QPolygon({QPoint(right - half - inset, top + half + inset),
                                       QPoint(right - half - inset, bottom - half - inset),
                                       QPoint(left + half + inset, bottom - half - inset)}));
    }
    painter.restore();
}

void CPPDrawManager::PaintLine(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour, int width)
{
    // As in PaintBorder, a width of 0 would otherwise still draw a thin line.
    if (width <= 0)
        return;
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
    painter.restore();
}
