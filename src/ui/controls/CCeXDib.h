#ifndef KVX_UI_CONTROLS_CCEXDIB_H
#define KVX_UI_CONTROLS_CCEXDIB_H

#include <QColor>
#include <QImage>

class QPainter;

/// A small 8-bit bitmap with a 256-colour palette, in which textured backgrounds are
/// computed. Rows are addressed from the top.
class CCeXDib {
public:
    /// Starts a new bitmap of `width` x `height`, every pixel index 0 and every palette entry
    /// black; false (and no bitmap) for an empty size or when memory is short.
    bool Allocate(int width, int height);
    void Release();
    bool IsEmpty() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    /// Bytes per pixel row: the width padded to a multiple of 4.
    int RowStride() const { return m_image.isNull() ? 0 : int(m_image.bytesPerLine()); }
    /// Mixes every palette entry with `colour`: `percent` (at most 100) of the colour.
    void TintPalette(const QColor& colour, unsigned percent);
    void ZeroPixels();
    /// The palette index of pixel (x, y); nothing outside the bitmap.
    void PutIndex(int x, int y, uint8_t index);
    uint8_t GetIndex(int x, int y) const;
    void PutPaletteColor(int index, int red, int green, int blue);
    QColor GetPaletteColor(int index) const;
    /// Draws the whole bitmap with its top-left corner at (x, y).
    void BlitTo(QPainter& painter, int x, int y) const;

private:
    QImage m_image;
};

#endif
