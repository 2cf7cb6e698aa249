/*
 * Maps a bitmap through an affine matrix into a new image. ReadInfo must accept an image first;
 * MakeTransformed then sizes the result from the mapped corners, fills it with white and looks up
 * a source pixel for each target pixel. Working backwards leaves no holes where the bitmap is
 * enlarged.
 */
#include "picture/KDIB.h"

#include "picture/BitmapInfoHeader.h"
#include "picture/CAffineMatrix.h"

#include <algorithm>
#include <cstring>

namespace {

/// The colour index closest to white in `image`'s table.
int whiteIndex(const QImage& image)
{
    const QList<QRgb> table = image.colorTable();
    int best = 0;
    // One more than the largest possible distance, so the first entry is always taken; an empty
    // table gives index 0.
    int bestDistance = 3 * 255 + 1;
    for (int index = 0; index < table.size(); ++index) {
        const int distance = 765 - qRed(table[index]) - qGreen(table[index]) - qBlue(table[index]);
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

bool KDIB::ReadInfo(const QImage& image)
{
    const bool known = image.format() == QImage::Format_Indexed8 || image.depth() == 24 || image.depth() == 32;
    // A refused image also drops the one described before.
    m_image = known && !image.isNull() ? image : QImage();
    return !m_image.isNull();
}

QImage KDIB::MakeTransformed(const CAffineMatrix& m) const
{
    if (m_image.isNull())
        return QImage();
    const int width = m_image.width();
    const int height = m_image.height();
    const QPoint p0 = m.Apply(0, 0);
    const QPoint p1 = m.Apply(width, 0);
    const QPoint p2 = m.Apply(0, height);
    const QPoint p3 = m.Apply(width, height);
    // Mapped corners may be negative: 100 by 50 turned by 90 degrees spans x from -50 to 0 and y
    // from 0 to 100, a result 50 wide and 100 high.
    const auto [xMin, xMax] = CAffineMatrix::MinMaxOf4(p0.x(), p1.x(), p2.x(), p3.x());
    const auto [yMin, yMax] = CAffineMatrix::MinMaxOf4(p0.y(), p1.y(), p2.y(), p3.y());
    const size_t resultBytes = size_t(xMax - xMin) * size_t(yMax - yMin) * size_t(m_image.depth() / 8);
    // Checked before the image is made, so an enlarging matrix cannot demand the memory first.
    if (resultBytes > MaxBitmapBytes)
        return QImage();
    QImage result(xMax - xMin, yMax - yMin, m_image.format());
    if (result.isNull())
        return result;
    result.setColorTable(m_image.colorTable());
    if (m_image.format() == QImage::Format_Indexed8)
        result.fill(uint(whiteIndex(m_image)));
    else
        result.fill(Qt::white);

    // The parallelogram of the mapped corners, taken back onto the bitmap pixel by pixel.
    const QPoint origin(xMin, yMin);
    const QPointF q0 = p0 - origin;
    const QPointF q1 = p1 - origin;
    const QPointF q2 = p2 - origin;
    CAffineMatrix back;
    // Fails when the truncated corners fall on one line; the result then stays white.
    if (!back.FromTriangles(q0, q1, q2, QPointF(0, 0), QPointF(width, 0), QPointF(0, height)))
        return result;
    const auto [left, right] = CAffineMatrix::MinMaxOf4(int(q0.x()), int(q1.x()), int(q2.x()), int(q1.x() + q2.x() - q0.x()));
    const auto [top, bottom] = CAffineMatrix::MinMaxOf4(int(q0.y()), int(q1.y()), int(q2.y()), int(q1.y() + q2.y() - q0.y()));
    const int pixelBytes = m_image.depth() / 8;
    // The corner box includes its far edge, so the loops are clamped to the last row and column.
    for (int y = std::max(top, 0); y <= std::min(bottom, result.height() - 1); ++y) {
        uchar* target = result.scanLine(y);
        for (int x = std::max(left, 0); x <= std::min(right, result.width() - 1); ++x) {
            const QPointF source = back.Map(x, y);
            // The parallelogram need not fill its box. Skipping outside points keeps them white
            // and keeps the copy within the bitmap.
            if (source.x() < 0 || source.x() >= width || source.y() < 0 || source.y() >= height)
                continue;
            std::memcpy(target + x * pixelBytes, m_image.constScanLine(int(source.y())) + int(source.x()) * pixelBytes,
                        size_t(pixelBytes));
        }
    }
    return result;
}
