/*
 * Gives the HTML drawer tests one fixed font and 96-dpi pictures, so that text is measured and
 * drawn at the same resolution.
 */
#include "PinnedHtmlDrawer.h"

#include <QPainter>

QFont pinnedFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    return font;
}

PinnedHtmlDrawer::PinnedHtmlDrawer(int maxWidth)
{
    AddStyle(QStringLiteral("body"), QStringLiteral("font-size: 16px; font-family: \"DejaVu Sans\""));
    SetMaxWidth(maxWidth);
}

QImage whitePage(const QSize& size)
{
    // A null image takes no painter, so a text measuring 0 wide still gets one pixel.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // 3780 dots per metre x 0.0254 = 96 dpi.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

QSize measureHtml(CPPHtmlDrawer& drawer, const QString& text)
{
    QImage image = whitePage(QSize(1, 1));
    QPainter painter(&image);
    return drawer.MeasureHtml(painter, text);
}

QImage measureAndDrawHtml(CPPHtmlDrawer& drawer, const QString& text, int width)
{
    const QSize size = measureHtml(drawer, text);
    QImage image = whitePage(QSize(width ? width : size.width(), size.height()));
    QPainter painter(&image);
    // DrawHtml gets no text: it draws what measureHtml gave the drawer.
    drawer.DrawHtml(painter, image.rect());
    return image;
}
