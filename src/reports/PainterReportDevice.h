#ifndef KVX_REPORTS_PAINTERREPORTDEVICE_H
#define KVX_REPORTS_PAINTERREPORTDEVICE_H

#include "reports/ReportDevice.h"

class QPainter;

/// A report device over a painter that is active on a printer, a preview page or an image:
/// the painter's device gives resolution and page, fonts are measured by the font engine,
/// and texts and lines are drawn in black.
class PainterReportDevice : public ReportDevice {
public:
    /// `painter` is not owned and must stay active while the device is used.
    explicit PainterReportDevice(QPainter& painter);

    int HorizontalDpi() const override;
    QSize PagePixels() const override;
    void DrawPicture(const CJpegDrawing& picture, const QRect& rect) override;

protected:
    void applyMapping(double scale) override;
    bool measure(const QFont& font, ReportTextMetrics& metrics) const override;
    int measureWidth(const QFont& font, const QString& text) const override;
    void drawText(const QFont& font, int x, int y, const QString& text) override;
    void drawLine(const QPen* pen, const QPoint& from, const QPoint& to) override;

private:
    QPainter& m_painter;
};

#endif
