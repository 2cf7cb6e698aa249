// Measures arbitrary markup with the HTML drawer and draws it into a picture, at a wrapping
// width taken from the first byte. Pictures 1 (a strip of four cells) and 2 (a small tile) are
// the program's own, for the image and table-background tags to find.
#include "ui/controls/CPPHtmlDrawer.h"
#include "ui/controls/HtmlPictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <memory>

// The font library keeps its caches for the whole process; they are not the drawer's leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> application(new QGuiApplication(*argc, *argv));
    QImage strip(64, 16, QImage::Format_RGB32);
    strip.fill(Qt::magenta);
    HtmlPictures::Register(1, strip);
    QImage tile(5, 3, QImage::Format_ARGB32);
    tile.fill(QColor(0, 128, 255, 100));
    HtmlPictures::Register(2, tile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    static CPPHtmlDrawer drawer;
    drawer.SetMaxWidth(data[0] % 4 == 0 ? 0 : data[0] * 2);
    const QString markup = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QSize measured = drawer.MeasureHtml(painter, markup);
    drawer.DrawHtml(painter, QRect(QPoint(0, 0), measured));
    drawer.DrawHtml(painter, QRect(0, 0, 40, 40));
    drawer.UpdateLinkCursor(QPoint(10, 10));
    drawer.AdvanceAnimations();
    return 0;
}
