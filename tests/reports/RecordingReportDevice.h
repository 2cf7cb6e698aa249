#ifndef KVX_TESTS_REPORTS_RECORDINGREPORTDEVICE_H
#define KVX_TESTS_REPORTS_RECORDINGREPORTDEVICE_H

#include "reports/ReportDevice.h"

#include <QFont>
#include <QLine>
#include <QPen>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

/// A report device of fixed font measures that records what is drawn, in logical units. A
/// font's line height is its pixel size, its ascent four fifths of that and its average
/// character width half of it.
class RecordingReportDevice : public ReportDevice {
public:
    struct Text {
        int x;
        int y;
        QString text;
        /// The line height of the font it was drawn in.
        int height;
    };
    struct Line {
        QLine line;
        int penWidth;
    };

    RecordingReportDevice(int dpi, QSize pagePixels) : m_dpi(dpi), m_page(pagePixels) {}

    int HorizontalDpi() const override { return m_dpi; }
    QSize PagePixels() const override { return m_page; }
    void DrawPicture(const CJpegDrawing&, const QRect& rect) override { pictures.push_back(rect); }

    void clear()
    {
        texts.clear();
        lines.clear();
        pictures.clear();
    }
    /// The texts drawn, in order.
    QStringList drawnTexts() const
    {
        QStringList drawn;
        for (const Text& text : texts)
            drawn << text.text;
        return drawn;
    }
    /// The first text drawn that equals `text`; null when none.
    const Text* find(const QString& text) const
    {
        for (const Text& drawn : texts) {
            if (drawn.text == text)
                return &drawn;
        }
        return nullptr;
    }

    /// Pixels per logical unit of the last mapping.
    double scale = 1.0;
    /// Cleared, fonts cannot be measured.
    bool metricsReadable = true;
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<QRect> pictures;

protected:
    void applyMapping(double pixelsPerUnit) override { scale = pixelsPerUnit; }
    bool measure(const QFont& font, ReportTextMetrics& metrics) const override
    {
        metrics.height = font.pixelSize();
        metrics.ascent = font.pixelSize() * 4 / 5;
        metrics.averageCharWidth = font.pixelSize() / 2;
        return metricsReadable;
    }
    int measureWidth(const QFont& font, const QString& text) const override
    {
        return int(text.size()) * (font.pixelSize() / 2);
    }
    void drawText(const QFont& font, int x, int y, const QString& text) override
    {
        texts.push_back({x, y, text, font.pixelSize()});
    }
    void drawLine(const QPen* pen, const QPoint& from, const QPoint& to) override
    {
        lines.push_back({QLine(from, to), pen ? int(pen->widthF()) : 0});
    }

private:
    int m_dpi;
    QSize m_page;
};

#endif
