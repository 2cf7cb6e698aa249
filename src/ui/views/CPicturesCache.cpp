/*
 * Draws pictures at device size into images kept by key, so a lookup can return one without
 * drawing it again.
 */
#include "ui/views/CPicturesCache.h"

#include "picture/CJpegDrawing.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

const QImage* CPicturesCache::Select(const QString& key) const
{
    const auto found = m_bitmaps.find(key);
    return found == m_bitmaps.end() ? nullptr : &found->second;
}

const QImage* CPicturesCache::Create(
    const QString& key, const QRect& deviceRect, double angle, const CJpegDrawing& picture)
{
    // An image with a zero side is null and cannot be painted on.
    QImage bitmap(std::max(deviceRect.width(), 1), std::max(deviceRect.height(), 1),
        QImage::Format_RGB888);
    bitmap.fill(Qt::black);
    {
        QPainter painter(&bitmap);
        const QRect whole(0, 0, bitmap.width(), bitmap.height());
        if (std::fabs(angle) < 1e-6)
            picture.Draw(painter, whole);
        else
            picture.DrawStretched(painter, angle, whole);
    }
    // Map nodes stay put, so returned pointers survive later insertions under other keys, until
    // Clear.
    QImage& stored = m_bitmaps[key];
    stored = std::move(bitmap);
    return &stored;
}
