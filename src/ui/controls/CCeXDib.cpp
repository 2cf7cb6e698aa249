/*
 * Keeps an 8-bit image whose pixels are indexes into a 256-colour palette. Allocate must succeed
 * before there is anything to draw or read; changing a palette entry recolours all pixels that use
 * its index without touching them.
 */
#include "ui/controls/CCeXDib.h"

#include <QPainter>

#include <algorithm>

bool CCeXDib::Allocate(int width, int height)
{
    Release();
    if (width <= 0 || height <= 0)
        return false;
    m_image = QImage(width, height, QImage::Format_Indexed8);
    if (m_image.isNull())
        return false;
    m_image.setColorTable(QList<QRgb>(256, qRgb(0, 0, 0)));
    // A new QImage has uninitialised pixels, so they are set to index 0.
    ZeroPixels();
    return true;
}

void CCeXDib::Release()
{
    m_image = QImage();
}

void CCeXDib::TintPalette(const QColor& colour, unsigned percent)
{
    if (m_image.isNull())
        return;
    // Each channel is a weighted mean: 25 percent of 200 over 100 gives (5000 + 7500) / 100 = 125.
    // Tinting starts from the current palette, so repeated calls add up.
    const int p = int(std::min(percent, 100u));
    QList<QRgb> table = m_image.colorTable();
    for (QRgb& entry : table)
        entry = qRgb((colour.red() * p + qRed(entry) * (100 - p)) / 100,
                     (colour.green() * p + qGreen(entry) * (100 - p)) / 100,
                     (colour.blue() * p + qBlue(entry) * (100 - p)) / 100);
    m_image.setColorTable(table);
}

void CCeXDib::ZeroPixels()
{
    if (!m_image.isNull())
        m_image.fill(0);
}

void CCeXDib::PutIndex(int x, int y, uint8_t index)
{
    if (m_image.isNull() || x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return;
    m_image.scanLine(y)[x] = index;
}

uint8_t CCeXDib::GetIndex(int x, int y) const
{
    // The caller must pass a point inside an allocated image.
    return m_image.constScanLine(y)[x];
}

void CCeXDib::PutPaletteColor(int index, int red, int green, int blue)
{
    if (!m_image.isNull() && index >= 0 && index < 256)
        m_image.setColor(index, qRgb(red, green, blue));
}

QColor CCeXDib::GetPaletteColor(int index) const
{
    return QColor::fromRgb(m_image.color(index));
}

void CCeXDib::BlitTo(QPainter& painter, int x, int y) const
{
    if (!m_image.isNull())
        painter.drawImage(x, y, m_image);
}
