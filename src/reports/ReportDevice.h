#ifndef KVX_REPORTS_REPORTDEVICE_H
#define KVX_REPORTS_REPORTDEVICE_H

#include <QPoint>
#include <QSize>
#include <QString>

class CJpegDrawing;
class QFont;
class QPen;
class QRect;

/// The measures of a font in logical units: the height of a text line (ascent and descent),
/// the ascent above the baseline and the average width of a character.
struct ReportTextMetrics {
    int height = 0;
    int ascent = 0;
    int averageCharWidth = 0;
};

/// The output of one pass of a printed report: a page of a printer, a preview or a file,
/// with its resolution, the selected font and pen, and a mapping from logical units to its
/// pixels that scales both axes alike and keeps the origin. Texts are placed by their
/// top-left corner. Fonts give their line height in logical units as their pixel size.
class ReportDevice {
public:
    virtual ~ReportDevice() = default;

    /// Dots per inch across the page.
    virtual int HorizontalDpi() const = 0;
    /// The printable page in device pixels.
    virtual QSize PagePixels() const = 0;

    /// From now on `window` logical units are `viewport` pixels on both axes (both above 0).
    void SetMapping(int window, int viewport);
    /// A point in pixels in logical units of the current mapping, rounded.
    QPoint DeviceToLogical(const QPoint& point) const;

    /// Selects `font` (not owned; null selects none) for texts and returns the font selected
    /// before. Without a font no text can be measured or drawn.
    const QFont* SelectFont(const QFont* font);
    /// Selects `pen` (not owned; null the default thin black pen) for lines and returns the
    /// pen selected before.
    const QPen* SelectPen(const QPen* pen);

    /// The measures of the selected font; false without one or when the device cannot tell.
    bool GetTextMetrics(ReportTextMetrics& metrics) const;
    /// The width of `text` in the selected font, in logical units; 0 without a font.
    int TextWidth(const QString& text) const;
    /// Draws `text` in the selected font with its top-left corner at (x, y); nothing without
    /// a font.
    void TextOut(int x, int y, const QString& text);
    /// A line in the selected pen.
    void DrawLine(const QPoint& from, const QPoint& to);
    /// `picture` stretched into `rect` (logical units).
    virtual void DrawPicture(const CJpegDrawing& picture, const QRect& rect) = 0;

protected:
    /// The device's own mapping: `scale` pixels per logical unit.
    virtual void applyMapping(double scale) = 0;
    virtual bool measure(const QFont& font, ReportTextMetrics& metrics) const = 0;
    virtual int measureWidth(const QFont& font, const QString& text) const = 0;
    /// `text` with its top-left corner at (x, y).
    virtual void drawText(const QFont& font, int x, int y, const QString& text) = 0;
    /// `pen` is null for the default pen.
    virtual void drawLine(const QPen* pen, const QPoint& from, const QPoint& to) = 0;

private:
    int m_window = 1;
    int m_viewport = 1;
    const QFont* m_font = nullptr;
    const QPen* m_pen = nullptr;
};

#endif
